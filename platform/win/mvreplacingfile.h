// mvreplacingfile: a new file written beside its target under a hidden
// name (".<name>.XXXXXX") that takes the target's place only when
// Replace succeeds. Until then the target stays as it was (or absent),
// and a file that is dropped, however its writing ended, is closed and
// removed: no partly written output is ever left behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

class mvreplacingfile {
public:
    explicit mvreplacingfile(const std::filesystem::path& target);
    ~mvreplacingfile();
    mvreplacingfile(const mvreplacingfile&) = delete;
    mvreplacingfile& operator=(const mvreplacingfile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int GetDescriptor() const { return descriptor_; }
    const std::string& GetPath() const { return path_; }
    bool SetPermissions(mode_t mode);
    // All of the data written on from where the file stands; false (errno
    // set) when the disk refused some of it.
    bool WriteAll(std::string_view data);
    // What was written through any handle of the file is on the disk.
    bool SyncAndClose();
    // Takes the target's place; the file is the target's from now on, and
    // the folder's entry for it is synced as well as it can be.
    bool Replace(const std::filesystem::path& target);

    // The permissions of the file a new one replaces, or those of a new
    // file (what the process's umask leaves of read and write for everyone).
    static mode_t PermissionsFor(const std::filesystem::path& target);

private:
    bool Close();

    std::string path_;
    int descriptor_ = -1;
    bool created_ = false;
    bool committed_ = false;
};
