/*
 * Runs a check on a detached thread and collects its result through a block both sides own, so a
 * late answer still has somewhere to go.
 */
#include "core/drawer/folderprobe.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace FolderProbe {

std::optional<bool> within(std::function<bool()> check, std::chrono::milliseconds wait)
{
    struct Answer
    {
        std::mutex mutex;
        std::condition_variable given;
        std::optional<bool> value;
    };
    const auto answer = std::make_shared<Answer>();
    std::thread([answer, check = std::move(check)] {
        const bool value = check();
        const std::lock_guard lock(answer->mutex);
        answer->value = value;
        answer->given.notify_all();
    }).detach();
    std::unique_lock lock(answer->mutex);
    // The predicate is tested before waiting, so an answer already given returns at once.
    answer->given.wait_for(lock, wait, [&answer] { return answer->value.has_value(); });
    return answer->value;
}

} // namespace FolderProbe
