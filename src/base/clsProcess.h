// Starting external programs from an argument vector (never through a shell).
#pragma once

#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

// Ends a program that Process_cls::Run started, from any thread: the run's
// thread waits on the program while another one may stop it.
class ProcessStop_cls {
public:
    // Sends the signal to the program and everything it started; a program
    // not started yet is sent SIGTERM as soon as it starts. Nothing once
    // the program has ended.
    void Stop(int signal);
    bool IsStopped() const;

private:
    friend class Process_cls;
    mutable std::mutex mMutex;
    // The program's process group while it runs and is not reaped yet.
    pid_t mPid = 0;
    bool mbStopped = false;
};

class Process_cls {
public:
    struct Result_cls {
        bool mbStarted = false; // false: the program could not be started
        int mStartError = 0;    // why not (an errno value), when known
        int mExitStatus = -1;   // exit status, or 128 + signal number
        std::string mStrOutput; // standard output and error, when captured
    };

    // Runs argv[0] (searched on PATH) with the given arguments in the given
    // working directory (empty: the current one) and waits for it.
    // Standard input is closed; standard output and error are captured into
    // the result when captureOutput is true, else inherited.
    // With a stop, the program runs in a process group of its own, which
    // the stop ends.
    static Result_cls Run(const std::vector<std::string>& argv,
                          const std::string& workingDir = std::string(),
                          bool captureOutput = true,
                          ProcessStop_cls* stop = nullptr);
};
