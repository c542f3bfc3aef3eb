/*
 * Runs a program to its end, optionally collecting its output, while another thread may stop it.
 * Run spawns the program, reads the pipe until it closes, then waits and turns the status into a
 * result. A ProcessStop_cls shares the pid and a stopped flag with Run under one mutex.
 */
#include "base/clsProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Nothing resets the flag, so a later Run given the same object is sent SIGTERM right after it
// starts.
void ProcessStop_cls::Stop(int signal)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mbStopped = true;
    // The pid is cleared before the program is reaped: it cannot name
    // another process here.
    if (mPid > 0)
        ::kill(-mPid, signal);
}

bool ProcessStop_cls::IsStopped() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mbStopped;
}

Process_cls::Result_cls Process_cls::Run(const std::vector<std::string>& argv,
                                         const std::string& workingDir,
                                         bool captureOutput,
                                         ProcessStop_cls* stop)
{
    Result_cls result;
    if (argv.empty())
        return result;

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // O_CLOEXEC keeps the pipe's own descriptors out of the program; the copies made by adddup2
    // stay open there.
    int pipeFd[2] = {-1, -1};
    if (captureOutput && pipe2(pipeFd, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 2);
    }
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (stop != nullptr) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group numbered by the program's own pid, which is what kill(-pid)
        // relies on.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc == 0 && stop != nullptr) {
        // Pid and flag are handled under one lock, so a concurrent Stop either finds the pid or is
        // noticed here.
        std::lock_guard<std::mutex> lock(stop->mMutex);
        stop->mPid = pid;
        if (stop->mbStopped)
            ::kill(-pid, SIGTERM);
    }

    // With this end still open here, the read loop would never see the end of the output.
    if (captureOutput)
        close(pipeFd[1]);
    if (rc != 0) {
        if (captureOutput)
            close(pipeFd[0]);
        result.mStartError = rc;
        return result;
    }
    result.mbStarted = true;

    if (captureOutput) {
        // Output is drained before waiting, since a program blocked on a full pipe would never
        // end.
        char buffer[4096];
        for (;;) {
            ssize_t n = read(pipeFd[0], buffer, sizeof buffer);
            if (n > 0)
                result.mStrOutput.append(buffer, static_cast<size_t>(n));
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;
        }
        close(pipeFd[0]);
    }

    if (stop != nullptr) {
        // Ended but not reaped: the stop lets go of the pid before it can
        // be given to another process.
        siginfo_t info{};
        // The wait runs without the lock, so that Stop can get in meanwhile.
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        std::lock_guard<std::mutex> lock(stop->mMutex);
        stop->mPid = 0;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.mExitStatus = -1;
            return result;
        }
    }
    if (WIFEXITED(status))
        result.mExitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.mExitStatus = 128 + WTERMSIG(status);
    return result;
}
