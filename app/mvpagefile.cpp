#include "app/mvpagefile.h"

#include <array>
#include <filesystem>
#include <string>

#include "app/mvappresults.h"
#include "core/mvfileoutstream.h"
#include "core/mvresults.h"
#include "core/mvstring.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/mvreplacingfile.h"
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

// Writes the page into the open save file: true when every byte reached the
// file.
bool WritePageInto(const mvreplacingfile& file, const std::function<int(opstream&)>& writePage) {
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
    mvreplacingfile file(target);
    const bool saved = file.IsOpen() && file.SetPermissions(mvreplacingfile::PermissionsFor(target)) &&
                       WritePageInto(file, writePage) && file.SyncAndClose() && file.Replace(target);
    return saved ? 1 : MV_PAGE_NOT_SAVED;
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
