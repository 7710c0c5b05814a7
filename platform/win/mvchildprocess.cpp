#include "platform/win/mvchildprocess.h"

#include <glib.h>

#include <utility>

#include "platform/display/mvdisplay.h"
#include "platform/win/unicode.h"

mvchildprocess::~mvchildprocess() {
    StopWatching();
    if (pid_ > 0) {
        g_spawn_close_pid(pid_);
    }
}

bool mvchildprocess::Start(const std::u16string& file, const std::vector<std::u16string>& arguments) {
    if (pid_ > 0 || file.empty() || file.front() != u'/') {
        return false;
    }
    std::vector<std::string> texts = {Utf16ToUtf8(file)};
    for (const std::u16string& argument : arguments) {
        texts.push_back(Utf16ToUtf8(argument));
    }
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    GPid pid = 0;
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                       &error)) {
        g_clear_error(&error);
        return false;
    }
    pid_ = pid;
    return true;
}

bool mvchildprocess::WatchExit(std::function<void()> ended) {
    if (pid_ <= 0 || watch_ != 0) {
        return false;
    }
    ended_ = std::move(ended);
    watch_ = g_child_watch_add(pid_, &mvchildprocess::Exited, this);
    // The loop waits for GLib's sources while the watch is open, headless too.
    mvHoldOutsideEvents();
    return true;
}

void mvchildprocess::Exited(int /*pid*/, int /*status*/, void* data) {
    auto* process = static_cast<mvchildprocess*>(data);
    // GLib removes the source after this call.
    process->watch_ = 0;
    mvReleaseOutsideEvents();
    g_spawn_close_pid(process->pid_);
    process->pid_ = 0;
    std::function<void()> ended = std::move(process->ended_);
    if (ended) {
        ended();
    }
}

void mvchildprocess::StopWatching() {
    if (watch_ != 0) {
        g_source_remove(watch_);
        watch_ = 0;
        mvReleaseOutsideEvents();
    }
}
