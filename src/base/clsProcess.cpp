#include "base/clsProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

Process_cls::Result_cls Process_cls::Run(const std::vector<std::string>& argv,
                                         const std::string& workingDir,
                                         bool captureOutput)
{
    Result_cls result;
    if (argv.empty())
        return result;

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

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

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (captureOutput)
        close(pipeFd[1]);
    if (rc != 0) {
        if (captureOutput)
            close(pipeFd[0]);
        return result;
    }
    result.mbStarted = true;

    if (captureOutput) {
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
