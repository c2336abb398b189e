// The CPU time of whole processes, for bench/idle.sh: per process id given, one line
//   NANOSECONDS OWN_TICKS CHILDREN_TICKS
// NANOSECONDS from the process's CPU-time clock (clock_getcpuclockid); OWN_TICKS, user plus system
// time, from fields 14 and 15 of /proc/PID/stat, CHILDREN_TICKS from fields 16 and 17 (the children
// it waited for). The clock and the own ticks count the same, every thread the process has had,
// those that ended included: the clock to the nanosecond, the ticks only to 1/CLK_TCK s, too
// coarse for an idle program. Exits 1 when a process is gone.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/types.h>

namespace {

// Fields 14 to 17, counted after the command name, which may hold spaces and parentheses.
bool statTicks(pid_t pid, long long& own, long long& children)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t end = stat.rfind(") ");
    if (end == std::string::npos)
        return false;
    std::istringstream rest(stat.substr(end + 2));
    std::vector<std::string> fields((std::istream_iterator<std::string>(rest)),
                                    std::istream_iterator<std::string>());
    // The rest starts at field 3 (the state).
    if (fields.size() < 15)
        return false;
    const auto field = [&fields](std::size_t number) { return std::stoll(fields[number - 3]); };
    own = field(14) + field(15);
    children = field(16) + field(17);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: proc_cpu PID…\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const pid_t pid = static_cast<pid_t>(std::atoi(argv[i]));
        clockid_t clock = 0;
        timespec now{};
        long long own = 0;
        long long children = 0;
        if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0 ||
            !statTicks(pid, own, children)) {
            std::fprintf(stderr, "proc_cpu: no process %s\n", argv[i]);
            return 1;
        }
        std::printf("%lld %lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, own,
                    children);
    }
    return 0;
}
