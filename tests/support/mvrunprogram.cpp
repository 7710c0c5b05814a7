/*
 * Starts a program with posix_spawn and blocks until it has ended, so its output files can be read
 * once RunProgram returns.
 */
#include "support/mvrunprogram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    // A child ended by a signal counts as a failure, since WIFEXITED is then false.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
