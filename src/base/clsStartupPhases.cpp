#include "base/clsStartupPhases.h"

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Stamp {
    const char* name;
    Clock::time_point at;
};

// A start has a dozen steps; stamps beyond the room are dropped.
constexpr size_t kRoom = 48;

struct Stamps {
    std::mutex mutex;
    std::array<Stamp, kRoom> list{};
    size_t count = 0;
    // The process start on the steady clock, found once.
    bool haveOrigin = false;
    Clock::time_point origin{};
};

Stamps& AllStamps()
{
    // Never destroyed: a stamp taken while the program ends finds it.
    static Stamps* const stamps = new Stamps;
    return *stamps;
}

// True when `name` is stamped; the caller holds the lock.
bool HasLocked(const Stamps& stamps, const char* name)
{
    for (size_t i = 0; i < stamps.count; ++i)
        if (std::strcmp(stamps.list[i].name, name) == 0)
            return true;
    return false;
}

// How long ago the process started, from its start time in /proc (clock
// ticks since boot) and the boot-time clock; negative when unknown.
double ProcessAgeSeconds()
{
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line))
        return -1.0;
    // The command name may hold spaces and parentheses: fields are counted
    // from after its last ')'. starttime is field 22, the 20th after it.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 0; i < 19 && (fields >> field); ++i) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks))
        return -1.0;
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1.0;
    const double age = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
                       static_cast<double>(ticks) / static_cast<double>(perSecond);
    return age >= 0.0 ? age : -1.0;
}

} // namespace

void StartupPhases_cls::Mark(const char* name)
{
    const Clock::time_point now = Clock::now();
    Stamps& stamps = AllStamps();
    std::lock_guard<std::mutex> lock(stamps.mutex);
    if (!HasLocked(stamps, name) && stamps.count < kRoom)
        stamps.list[stamps.count++] = Stamp{name, now};
}

bool StartupPhases_cls::Has(const char* name)
{
    Stamps& stamps = AllStamps();
    std::lock_guard<std::mutex> lock(stamps.mutex);
    return HasLocked(stamps, name);
}

std::vector<std::pair<std::string, double>> StartupPhases_cls::List()
{
    const double age = ProcessAgeSeconds();
    const Clock::time_point now = Clock::now();
    Stamps& stamps = AllStamps();
    std::lock_guard<std::mutex> lock(stamps.mutex);
    std::vector<std::pair<std::string, double>> out;
    if (stamps.count == 0)
        return out;
    if (!stamps.haveOrigin) {
        stamps.haveOrigin = true;
        stamps.origin = stamps.list[0].at;
        if (age >= 0.0) {
            const auto start = now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(age));
            if (start <= stamps.origin)
                stamps.origin = start;
        }
    }
    const Clock::time_point origin = stamps.origin;
    for (size_t i = 0; i < stamps.count; ++i)
        out.emplace_back(stamps.list[i].name,
                         std::chrono::duration<double, std::milli>(stamps.list[i].at - origin).count());
    return out;
}
