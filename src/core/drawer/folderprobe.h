#pragma once

#include <chrono>
#include <functional>
#include <optional>

// A question to the file system asked on a thread of its own and waited for a bounded time, for the
// few places that need an answer before they go on (which recent folder a drawer opens on).
namespace FolderProbe {

/// What `check` answers, if it answers within `wait`; none otherwise. Its thread is never waited for
/// beyond that: it ends whenever `check` returns.
std::optional<bool> within(std::function<bool()> check, std::chrono::milliseconds wait);

} // namespace FolderProbe
