// An X server of the test program's own: Xvfb started on a free display
// number the first time a test asks for it and stopped when the program
// ends. DISPLAY points at it while it runs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/display/mvgtkdisplay.h"

class mvxvfb {
public:
    // How long a live test waits for what it needs (a window mapped, a
    // dialog shown, a picture drawn) before it fails. Every wait ends as soon
    // as the thing shows, so only a failure pays it: a loaded machine, where
    // a sanitized program takes minutes to start, makes a test slower, not red.
    static constexpr auto Patience = std::chrono::minutes(4);

    static mvxvfb& Instance() {
        static mvxvfb server;
        return server;
    }

    static bool Installed() {
        for (const char* folder : {"/usr/bin/", "/usr/local/bin/"}) {
            if (access((std::string(folder) + "Xvfb").c_str(), X_OK) == 0) {
                return true;
            }
        }
        return false;
    }

    // Starts the server (once); the empty text when it started, else why not.
    std::string Start() {
        if (pid_ > 0 || !failure_.empty()) {
            return failure_;
        }
        int channel[2];
        if (pipe(channel) != 0) {
            return failure_ = "no pipe for Xvfb";
        }
        const std::string fd = std::to_string(channel[1]);
        const char* arguments[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                                   "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test program, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(channel[0]);
            execvp("Xvfb", const_cast<char**>(arguments));
            _exit(127);
        }
        close(channel[1]);
        if (pid_ < 0) {
            close(channel[0]);
            pid_ = 0;
            return failure_ = "Xvfb could not be started";
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd ready{channel[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 20000) == 1 && read(channel[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(channel[0]);
        if (number.empty()) {
            Stop();
            return failure_ = "Xvfb gave no display number";
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return failure_;
    }

    // The server with GTK started on it (once): the empty text, else why
    // not. Tests have no session bus: settings stay in memory and no
    // accessibility bus is sought.
    static std::string StartGtk() {
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        std::string failure = Instance().Start();
        if (failure.empty() && !mvgtkdisplay::Available()) {
            failure = "GTK did not start on the X server";
        }
        return failure;
    }

    ~mvxvfb() { Stop(); }

private:
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    pid_t pid_ = 0;
    std::string failure_;
};

// What xdotool printed for the arguments (a shell line of the test's own),
// for real input on the test's X server: pointer, keys, windows by name.
// Each call is bounded: a --sync wait that a busy server never answers ends,
// and the test's own waits decide what that means.
inline std::string mvxdotool(const std::string& arguments) {
    std::string output;
    FILE* pipe = popen(("timeout 30 xdotool " + arguments).c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[256];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    pclose(pipe);
    return output;
}
