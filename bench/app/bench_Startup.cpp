// Time from starting the program to its first idle event: the program
// writes its start-up report there (BRANTHOLM_STARTUP_REPORT). Each
// iteration starts the real binary in a fresh empty folder and ends it with
// a termination request. The report's "phase_<step>_ms=" lines (each step
// of the start, in milliseconds since the process started) become counters:
// the median of each over the iterations. Needs a display: run under
// tests/with-display.sh.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Adds the report's phase lines to `phases` (step name -> one value per run).
void ReadStartupPhases(const fs::path& report, std::map<std::string, std::vector<double>>& phases)
{
    std::ifstream in(report);
    std::string line;
    const std::string head = "phase_", tail = "_ms=";
    while (std::getline(in, line)) {
        const size_t eq = line.find(tail);
        if (line.rfind(head, 0) != 0 || eq == std::string::npos)
            continue;
        try {
            phases[line.substr(0, eq + tail.size() - 1)].push_back(std::stod(line.substr(eq + tail.size())));
        } catch (const std::exception&) {
        }
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void BM_StartToFirstIdle(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (run under tests/with-display.sh)");
        return;
    }
    std::map<std::string, std::vector<double>> phases;
    for (auto _ : state) {
        const fs::path dir = fs::temp_directory_path() / ("bth-start-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path report = dir / "report.txt";
        setenv("BRANTHOLM_STARTUP_REPORT", report.c_str(), 1);
        const std::string program = BRANTHOLM_BINARY;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            std::error_code ec;
            seen = fs::file_size(report, ec) > 0 && !ec;
            if (!seen)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (seen) {
            // The report is written again, whole, once the views have
            // painted: wait for that (outside the timed start) to read the
            // first paint too.
            const auto paintBy = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            std::map<std::string, std::vector<double>> run;
            do {
                run.clear();
                ReadStartupPhases(report, run);
                if (run.count("phase_first_paint_ms") != 0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } while (std::chrono::steady_clock::now() < paintBy);
            for (auto& [name, values] : run)
                phases[name].insert(phases[name].end(), values.begin(), values.end());
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        fs::remove_all(dir);
        if (!seen) {
            state.SkipWithError("no start-up report within 30 s");
            return;
        }
    }
    for (const auto& [name, values] : phases)
        state.counters[name] = Median(values);
}

BENCHMARK(BM_StartToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
