#include "app/mvpagefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "app/mvappresults.h"
#include "core/mvfileoutstream.h"
#include "core/mvresults.h"
#include "core/mvstring.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

constexpr int ErrorCaptionId = 4000;

struct TPageKindEntry {
    // A file belongs to the kind's family when its header text begins with
    // the whole of this text.
    std::string_view header;
    std::u16string_view tag;
};

// Indexed by the page-kind word.
constexpr std::array<TPageKindEntry, 4> PageKinds = {{
    {"Mirovanta Graph Page File", u"mvg2d"},
    {"Mirovanta Statistics Page File", u"mvg1d"},
    {"Mirovanta 3d Graph Page File", u"mvg3d"},
    {"Mirovanta Complex Numbers Page File", u"mvgcn"},
}};

const TPageKindEntry* FindKind(int kind) {
    return kind >= 0 && static_cast<size_t>(kind) < PageKinds.size() ? &PageKinds[static_cast<size_t>(kind)]
                                                                     : nullptr;
}

bool IsPageHeader(std::string_view text) {
    for (const TPageKindEntry& entry : PageKinds) {
        if (text.starts_with(entry.header)) {
            return true;
        }
    }
    return false;
}

// The permissions of the file that a save replaces, or those of a new file
// (what the process's umask leaves of read and write for everyone).
mode_t PermissionsFor(const std::string& target) {
    struct stat status = {};
    if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        return status.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A new file beside the target that the page is written into. Unless it was
// committed, it is closed and removed when it goes.
class TSaveFile {
public:
    explicit TSaveFile(const std::filesystem::path& target) {
        const std::filesystem::path name = "." + target.filename().string() + ".XXXXXX";
        path_ = (target.parent_path() / name).string();
        descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
        created_ = descriptor_ >= 0;
    }
    ~TSaveFile() {
        Close();
        if (created_ && !committed_) {
            unlink(path_.c_str());
        }
    }
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    const std::string& GetPath() const { return path_; }
    bool SetPermissions(mode_t mode) { return fchmod(descriptor_, mode) == 0; }
    // What was written through any handle of the file is on the disk.
    bool SyncAndClose() {
        const bool synced = fsync(descriptor_) == 0;
        return Close() && synced;
    }
    // Takes the target's place; the file is the target's from now on.
    bool Replace(const std::string& target) {
        committed_ = rename(path_.c_str(), target.c_str()) == 0;
        return committed_;
    }

private:
    bool Close() {
        if (descriptor_ < 0) {
            return true;
        }
        const bool closed = close(descriptor_) == 0;
        descriptor_ = -1;
        return closed;
    }

    std::string path_;
    int descriptor_ = -1;
    bool created_ = false;
    bool committed_ = false;
};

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

// Writes the page into the open save file: true when every byte reached the
// file.
bool WritePageInto(const TSaveFile& file, const std::function<int(opstream&)>& writePage) {
    mvfileoutstream stream(mvstring::FromUtf8(file.GetPath()));
    if (!stream.good()) {
        return false;
    }
    const int written = writePage(stream);
    const bool flushed = stream.rdbuf()->pubsync() == 0;
    const bool complete = written >= 1 && flushed && stream.good();
    stream.close();
    return complete;
}

} // namespace

std::string_view mvpagefile::GetHeaderText(int kind) {
    const TPageKindEntry* entry = FindKind(kind);
    return entry != nullptr ? entry->header : std::string_view();
}

std::u16string_view mvpagefile::GetKindTag(int kind) {
    const TPageKindEntry* entry = FindKind(kind);
    return entry != nullptr ? entry->tag : std::u16string_view();
}

void mvpagefile::WriteFrame(opstream& os, int kind) {
    os.writeString(GetHeaderText(kind));
    os.writeWord32(CurrentVersion);
    os.writeWord32(static_cast<uint32_t>(kind));
}

int mvpagefile::ReadFrame(ipstream& is, TFrame& frame) {
    const std::string header = is.readString();
    if (!is.good() || !IsPageHeader(header)) {
        return MV_PAGE_NOT_LOADABLE;
    }
    frame.Version = is.readWord32();
    const uint32_t kind = is.readWord32();
    if (!is.good() || kind >= PageKinds.size()) {
        return MV_PAGE_NOT_LOADABLE;
    }
    frame.Kind = static_cast<int>(kind);
    return 1;
}

int mvpagefile::Save(const mvstring& path, const std::function<int(opstream&)>& writePage) {
    const std::filesystem::path target(path.ToUtf8());
    if (!target.has_filename()) {
        return MV_PAGE_NOT_SAVED;
    }
    TSaveFile file(target);
    const bool saved = file.IsOpen() && file.SetPermissions(PermissionsFor(target.string())) &&
                       WritePageInto(file, writePage) && file.SyncAndClose() && file.Replace(target.string());
    if (!saved) {
        return MV_PAGE_NOT_SAVED;
    }
    SyncFolder(target);
    return 1;
}

void mvpagefile::ReportError(HWND owner, int code, int fallback) {
    const HINSTANCE module = GetLanguageModule();
    mvstring text;
    if (text.LoadString(code, module) != 1 || text.IsEmpty()) {
        text.LoadString(fallback, module);
    }
    mvstring caption;
    caption.LoadString(ErrorCaptionId, module);
    MessageBoxW(owner, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

int mvpagefile::ReadFailure(bool frameRead, const TFrame& frame, int result) {
    if (!frameRead) {
        return MV_PAGE_NOT_A_PAGE;
    }
    if (frame.Version > CurrentVersion) {
        return MV_PAGE_NOT_LOADABLE;
    }
    if (result == MV_OUT_OF_MEMORY) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_PAGE_DAMAGED;
}
