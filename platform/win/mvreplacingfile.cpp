/*
 * Writes new content to a temporary file beside the target, then renames it over the target, so
 * that a reader finds either the old file or the complete new one. SetPermissions and WriteAll
 * need the open descriptor, so they come before SyncAndClose; Replace comes last. Without a
 * successful Replace the destructor removes the temporary file.
 */
#include "platform/win/mvreplacingfile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder's entry for the renamed file reaches the disk too. A folder
// that cannot be synced still holds the complete new file.
void SyncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

mvreplacingfile::mvreplacingfile(const std::filesystem::path& target) {
    std::string name(1, '.');
    name.append(target.filename().string()).append(".XXXXXX");
    // The target's own folder keeps the rename within one file system. mkostemp writes the real
    // name over the X's in path_, which Replace and the destructor use later.
    path_ = (target.parent_path() / name).string();
    descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
    created_ = descriptor_ >= 0;
}

mvreplacingfile::~mvreplacingfile() {
    Close();
    if (created_ && !committed_) {
        unlink(path_.c_str());
    }
}

bool mvreplacingfile::SetPermissions(mode_t mode) {
    return fchmod(descriptor_, mode) == 0;
}

bool mvreplacingfile::WriteAll(std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(descriptor_, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                // A return of 0 sets no errno, so callers would otherwise read a stale one.
                errno = EIO;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool mvreplacingfile::SyncAndClose() {
    const bool synced = fsync(descriptor_) == 0;
    // Close runs first so that the descriptor is released even when the sync failed.
    return Close() && synced;
}

bool mvreplacingfile::Replace(const std::filesystem::path& target) {
    committed_ = rename(path_.c_str(), target.c_str()) == 0;
    if (committed_) {
        SyncFolder(target);
    }
    return committed_;
}

mode_t mvreplacingfile::PermissionsFor(const std::filesystem::path& target) {
    struct stat status = {};
    if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        return status.st_mode & 07777;
    }
    // The mask can only be read by setting it, so it is put back at once; 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool mvreplacingfile::Close() {
    if (descriptor_ < 0) {
        return true;
    }
    const bool closed = close(descriptor_) == 0;
    // Reset even when close fails, so that a second call does not close a reused number.
    descriptor_ = -1;
    return closed;
}
