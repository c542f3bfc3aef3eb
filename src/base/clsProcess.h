// Starting external programs from an argument vector (never through a shell).
#pragma once

#include <string>
#include <vector>

class Process_cls {
public:
    struct Result_cls {
        bool mbStarted = false; // false: the program could not be started
        int mExitStatus = -1;   // exit status, or 128 + signal number
        std::string mStrOutput; // standard output and error, when captured
    };

    // Runs argv[0] (searched on PATH) with the given arguments in the given
    // working directory (empty: the current one) and waits for it.
    // Standard input is closed; standard output and error are captured into
    // the result when captureOutput is true, else inherited.
    static Result_cls Run(const std::vector<std::string>& argv,
                          const std::string& workingDir = std::string(),
                          bool captureOutput = true);
};
