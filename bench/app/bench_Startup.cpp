// Time from starting the program to its first idle event: the program
// writes its start-up report there (BRANTHOLM_STARTUP_REPORT). Each
// iteration starts the real binary in a fresh empty folder and ends it with
// a termination request. Needs a display: run under tests/with-display.sh.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_StartToFirstIdle(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (run under tests/with-display.sh)");
        return;
    }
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
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        fs::remove_all(dir);
        if (!seen) {
            state.SkipWithError("no start-up report within 30 s");
            return;
        }
    }
}

BENCHMARK(BM_StartToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
