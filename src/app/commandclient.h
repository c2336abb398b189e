#pragma once

class CommandLine;
class Scheduler;
class SystemLog;

// The command line's side of the socket: checks what the line names, reads standard input, hands
// the request to the running instance and, for `add`, starts one first when none runs. Needs a
// QCoreApplication, never a display.
namespace CommandClient {

/// Prints help, the version or the one-line error, or sends the request; the exit status.
int run(const CommandLine& line, Scheduler& scheduler, SystemLog& log);

} // namespace CommandClient
