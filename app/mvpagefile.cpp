/*
 * Saves pages to disk, opens and checks page files, and turns the outcome into messages for the
 * user. A result of 1 is success and anything lower is a failure code, which also serves as the id
 * of its message string. Saving writes a separate file and puts it in the target's place as the
 * last step; opening checks the file's state first, then reads the frame of header text, version
 * and kind. The PageKinds table ties the kind word to its header, extension and page type. The
 * save steps report their reason through errno, so it is cleared before they run.
 */
#include "app/mvpagefile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/mvappresults.h"
#include "core/mvfileinstream.h"
#include "core/mvfileoutstream.h"
#include "core/mvinstream.h"
#include "core/mvresults.h"
#include "core/mvstring.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/mvfilecheck.h"
#include "platform/win/mvreplacingfile.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

constexpr int ErrorCaptionId = 4000;

struct TPageKindEntry {
    // A file belongs to the kind's family when its header text begins with
    // the whole of this text.
    std::string_view header;
    // Also the kind's file extension, without the dot. It must be lower case, because
    // EndsWithExtension folds only the file name.
    std::u16string_view tag;
    // The control's PageType value that shows the kind.
    std::u16string_view pageType;
};

// Indexed by the page-kind word.
constexpr std::array<TPageKindEntry, 4> PageKinds = {{
    {"Mirovanta Graph Page File", u"mvg2d", u"2D"},
    {"Mirovanta Statistics Page File", u"mvg1d", u"1D"},
    {"Mirovanta 3d Graph Page File", u"mvg3d", u"3D"},
    {"Mirovanta Complex Numbers Page File", u"mvgcn", u"CN"},
}};

// The extensions of the pages of earlier versions, which still open.
constexpr std::u16string_view OlderExtensions[] = {u"mvg", u"mvs"};

// Where a damaged page broke, told by the innermost record whose class
// name holds one of these words (in this order), else the page's objects.
struct TDamagePlace {
    std::string_view word;
    int textId;
};
// The sentence FailureText adds for a damaged page; its "%s" takes the name of the place.
constexpr int DamageTextId = 16900;
// Why a save failed, in the system's words: "%s" takes them.
constexpr int SaveReasonId = 16926;
constexpr int ObjectsPlaceId = 16901;
// The order decides when a class name holds several words: one with both "tangent" and "line"
// gives 16912, since "line" stands earlier. Put a more specific word before a general one that it
// could occur with.
constexpr TDamagePlace DamagePlaces[] = {
    {"undolist", 16902},      {"constant", 16903},       {"equation", 16904},    {"textbox", 16905},
    {"picture", 16906},       {"metafile", 16906},       {"dib", 16906},         {"table", 16907},
    {"dataset", 16908},       {"cursor", 16909},         {"point", 16909},       {"plane", 16910},
    {"vector", 16911},        {"line", 16912},           {"segment", 16912},     {"circle", 16913},
    {"ellipse", 16913},       {"conic", 16913},          {"sphere", 16914},      {"cone", 16914},
    {"cylinder", 16914},      {"parallelepiped", 16914}, {"area", 16915},        {"tangent", 16916},
    {"graphaxis", 16917},     {"statisticsaxis", 16917}, {"complexaxis", 16917}, {"mvgrid", 16917},
    {"graphsettings", 16918},
};

// The text with its "%s" replaced by the system's words for the error.
mvstring WithSystemReason(const mvstring& text, int systemError) {
    std::u16string format(text.View());
    const size_t at = format.find(u"%s");
    // Only the first "%s" is replaced, and as plain text, so a percent sign elsewhere is never
    // taken for a format. A text without "%s" comes back unchanged.
    if (at != std::u16string::npos) {
        format.replace(at, 2, mvstring::FromUtf8(std::strerror(systemError)).View());
    }
    return mvstring(format);
}

// One line for each kind left out: the text for one, else for %i of them.
constexpr int LeftOutLineTextId[mvinstream::LeftOutKinds] = {16920, 16922, 16924};

// Goes from the last record to the first and tries every word on one record before moving
// outwards. With a record holding "undolist" followed by one holding "point", the answer is 16909,
// the inner one.
int DamagePlaceId(const std::vector<std::string>& records) {
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        for (const TDamagePlace& place : DamagePlaces) {
            if (record->find(place.word) != std::string::npos) {
                return place.textId;
            }
        }
    }
    return ObjectsPlaceId;
}

// Readable leaves the switch and gives 1. A state without a case of its own would do the same and
// count as success, so a new state needs its case here.
int CodeOfFileState(mvfilestate state) {
    switch (state) {
    case mvfilestate::Missing:
        return MV_PAGE_NOT_FOUND;
    case mvfilestate::Unreadable:
        return MV_PAGE_NOT_READABLE;
    case mvfilestate::NotRegular:
        return MV_PAGE_NOT_A_FILE;
    case mvfilestate::TooLarge:
        return MV_PAGE_TOO_LARGE;
    case mvfilestate::LinkLoop:
        return MV_PAGE_LINK_LOOP;
    case mvfilestate::Failed:
        return MV_PAGE_NOT_READ;
    case mvfilestate::Readable:
        break;
    }
    return 1;
}

const TPageKindEntry* FindKind(int kind) {
    return kind >= 0 && static_cast<size_t>(kind) < PageKinds.size() ? &PageKinds[static_cast<size_t>(kind)]
                                                                     : nullptr;
}

// Text after the known header is allowed. The match does not say which kind the page is; that
// comes from the kind word alone.
bool IsPageHeader(std::string_view text) {
    for (const TPageKindEntry& entry : PageKinds) {
        if (text.starts_with(entry.header)) {
            return true;
        }
    }
    return false;
}

// The system's error number of a step that has just failed; a step that
// failed without one failed in its input or output.
int FailedStep() {
    return errno != 0 ? errno : EIO;
}

// Writes the page into the open save file: true when every byte reached the
// file; else error is the system's reason, or 0 when the page's writer
// failed on its own.
bool WritePageInto(const mvreplacingfile& file, const std::function<int(opstream&)>& writePage, int& error) {
    // Cleared so that FailedStep cannot report a number left behind by some earlier call.
    errno = 0;
    mvfileoutstream stream(mvstring::FromUtf8(file.GetPath()));
    if (!stream.good()) {
        error = FailedStep();
        return false;
    }
    const bool written = writePage(stream) >= 1;
    // Pushes the buffered bytes out now, so that a full disk shows up here, before the target is
    // replaced.
    const bool flushed = stream.rdbuf()->pubsync() == 0 && stream.good();
    if (!written || !flushed) {
        // Read before the stream is closed, since closing may change errno. A flush failure takes
        // precedence over the writer's own; 0 tells SaveFailureText that there is no system reason
        // to add.
        error = flushed ? 0 : FailedStep();
    }
    stream.close();
    return written && flushed;
}

// Writes the page beside the target and puts it in the target's place: 1,
// or MV_PAGE_NOT_SAVED with error the reason of the step that failed.
int SaveReplacing(const std::filesystem::path& target, const std::function<int(opstream&)>& writePage,
                  int& error) {
    // A path that ends in a slash, or is empty, names no file to replace.
    if (!target.has_filename()) {
        error = EISDIR;
        return MV_PAGE_NOT_SAVED;
    }
    errno = 0;
    mvreplacingfile file(target);
    // The permissions are settled before any of the page is written. Every failure from here to
    // the last step returns before Replace is called.
    if (!file.IsOpen() || !file.SetPermissions(mvreplacingfile::PermissionsFor(target))) {
        error = FailedStep();
        return MV_PAGE_NOT_SAVED;
    }
    if (!WritePageInto(file, writePage, error)) {
        return MV_PAGE_NOT_SAVED;
    }
    errno = 0;
    // The order matters: the contents must be on the disk before the file takes the target's name,
    // or a crash could leave a damaged page there. When the sync fails, Replace is not tried.
    if (!file.SyncAndClose() || !file.Replace(target)) {
        error = FailedStep();
        return MV_PAGE_NOT_SAVED;
    }
    return 1;
}

bool EndsWithExtension(std::u16string_view name, std::u16string_view extension) {
    // At least one character must stand before the dot: ".mvg" has 4 characters, not more than 3 +
    // 1, and is refused, while "a.mvg" has 5 and its dot at index 5 - 3 - 1 = 1. The size test
    // also keeps that index in range.
    if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != u'.') {
        return false;
    }
    const std::u16string_view end = name.substr(name.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char16_t a, char16_t b) {
        return (a >= u'A' && a <= u'Z' ? static_cast<char16_t>(a + 32) : a) == b;
    });
}

// Each kind's extension, then the older ones.
std::vector<std::u16string_view> PageExtensions() {
    std::vector<std::u16string_view> extensions;
    for (const TPageKindEntry& entry : PageKinds) {
        extensions.push_back(entry.tag);
    }
    extensions.insert(extensions.end(), std::begin(OlderExtensions), std::end(OlderExtensions));
    return extensions;
}

} // namespace

// A kind outside the table gives an empty text, as in the two other lookups by kind. The view
// points into static text, so it stays valid.
std::string_view mvpagefile::GetHeaderText(int kind) {
    const TPageKindEntry* entry = FindKind(kind);
    return entry != nullptr ? entry->header : std::string_view();
}

std::u16string_view mvpagefile::GetKindTag(int kind) {
    const TPageKindEntry* entry = FindKind(kind);
    return entry != nullptr ? entry->tag : std::u16string_view();
}

// Judges the name alone, with ASCII letters in either case; the file is not opened.
bool mvpagefile::IsPageFileName(std::u16string_view name) {
    const std::vector<std::u16string_view> extensions = PageExtensions();
    return std::any_of(extensions.begin(), extensions.end(),
                       [name](std::u16string_view extension) { return EndsWithExtension(name, extension); });
}

// Gives "*.mvg2d;*.mvg1d;*.mvg3d;*.mvgcn;*.mvg;*.mvs", in the form a file dialog's filter takes.
std::u16string mvpagefile::PageFilePatterns() {
    std::u16string patterns;
    for (std::u16string_view extension : PageExtensions()) {
        patterns += (patterns.empty() ? u"*." : u";*.") + std::u16string(extension);
    }
    return patterns;
}

std::u16string_view mvpagefile::GetPageType(int kind) {
    const TPageKindEntry* entry = FindKind(kind);
    return entry != nullptr ? entry->pageType : std::u16string_view();
}

// Text, version and kind go out in the order ReadFrame takes them in. The kind must be in the
// table: any other writes an empty header, which ReadFrame refuses.
void mvpagefile::WriteFrame(opstream& os, int kind) {
    os.writeString(GetHeaderText(kind));
    os.writeWord32(CurrentVersion);
    os.writeWord32(static_cast<uint32_t>(kind));
}

// Does not compare the version with CurrentVersion; that is left to the caller. The version is
// stored before the kind is checked, so it may be set even when the call fails.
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

// systemError may be null. It receives 0 on success; 0 together with a failure means that the
// page's writer gave up without a system error.
int mvpagefile::Save(const mvstring& path, const std::function<int(opstream&)>& writePage, int* systemError) {
    int error = 0;
    const int result = SaveReplacing(std::filesystem::path(path.ToUtf8()), writePage, error);
    if (systemError != nullptr) {
        *systemError = result >= 1 ? 0 : error;
    }
    return result;
}

int mvpagefile::OpenFile(const mvstring& path, std::unique_ptr<mvfileinstream>& stream, TFrame& frame,
                         int* systemError) {
    // An earlier stream is dropped first, so a null stream afterwards means the file check refused
    // the file. When only the frame is refused, the stream stays with the caller.
    stream.reset();
    const int checked = CodeOfFileState(CheckFileForReading(path.ToUtf8(), LargestFile, systemError));
    if (checked < 1) {
        return checked;
    }
    stream = std::make_unique<mvfileinstream>(path);
    return ReadHeaderAndFrame(*stream, frame);
}

int mvpagefile::ReadHeaderAndFrame(ipstream& is, TFrame& frame, bool anyHeaderText) {
    if (!is.good()) {
        switch (is.error()) {
        case PS_OPEN_FAILED:
            return MV_PAGE_NOT_READABLE;
        case PS_UNKNOWN_VERSION:
            // Our header: a stream version above ours was written by a
            // newer program, any other is damage.
            return is.getVersion() > pstream::CurrentVersion ? MV_PAGE_NOT_LOADABLE : MV_PAGE_DAMAGED;
        default:
            return MV_PAGE_NOT_A_PAGE;
        }
    }
    // All three values are read before the stream is tested once, since a failed read leaves the
    // stream failed.
    const bool pageHeader = IsPageHeader(is.readString());
    const uint32_t version = is.readWord32();
    const uint32_t kind = is.readWord32();
    if (!is.good()) {
        return MV_PAGE_DAMAGED;
    }
    // The header text decides what a bad kind means: kind 7 after a known header is a damaged
    // page, after any other text it is no page at all. With anyHeaderText, an unknown header
    // passes if the kind is in the table.
    if (kind >= PageKinds.size()) {
        return pageHeader ? MV_PAGE_DAMAGED : MV_PAGE_NOT_A_PAGE;
    }
    if (!pageHeader && !anyHeaderText) {
        return MV_PAGE_NOT_A_PAGE;
    }
    // Filled in even when the version is too new, so the caller can still see what the file claims
    // to be.
    frame.Version = version;
    frame.Kind = static_cast<int>(kind);
    return version > CurrentVersion ? MV_PAGE_NOT_LOADABLE : 1;
}

mvstring mvpagefile::FailureText(int code, const ipstream* stream, int systemError) {
    const HINSTANCE module = GetLanguageModule();
    mvstring text;
    if (text.LoadString(code, module) != 1 || text.IsEmpty()) {
        text.LoadString(MV_PAGE_NOT_OPENED, module);
    }
    // Only this code carries the system's reason, so systemError is ignored for the others.
    if (code == MV_PAGE_NOT_READ) {
        return WithSystemReason(text, systemError);
    }
    if (code != MV_PAGE_DAMAGED || stream == nullptr) {
        return text;
    }
    mvstring place;
    mvstring where;
    // The place goes on a line of its own, and only if both strings load and the sentence has a
    // "%s"; otherwise the general text stands alone.
    if (place.LoadString(DamagePlaceId(stream->failedRecords()), module) == 1 &&
        where.LoadString(DamageTextId, module) == 1) {
        const std::u16string format(where.View());
        const size_t at = format.find(u"%s");
        if (at != std::u16string::npos) {
            text += mvstring(u"\r\n");
            text += mvstring(std::u16string(format.substr(0, at)) + std::u16string(place.View()) +
                             std::u16string(format.substr(at + 2)));
        }
    }
    return text;
}

mvstring mvpagefile::SaveFailureText(int code, int systemError) {
    const HINSTANCE module = GetLanguageModule();
    mvstring text;
    if (text.LoadString(code, module) != 1 || text.IsEmpty()) {
        text.LoadString(MV_PAGE_NOT_SAVED, module);
    }
    mvstring reason;
    if (systemError != 0 && reason.LoadString(SaveReasonId, module) == 1) {
        text += mvstring(u"\r\n");
        text += WithSystemReason(reason, systemError);
    }
    return text;
}

// A detail that is not empty is shown as it is. Otherwise the code's own string is used, and the
// fallback's when that one is missing or empty.
void mvpagefile::ReportError(HWND owner, int code, int fallback, const mvstring* detail) {
    const HINSTANCE module = GetLanguageModule();
    mvstring text;
    if (detail != nullptr && !detail->IsEmpty()) {
        text = *detail;
    } else if (text.LoadString(code, module) != 1 || text.IsEmpty()) {
        text.LoadString(fallback, module);
    }
    mvstring caption;
    caption.LoadString(ErrorCaptionId, module);
    MessageBoxW(owner, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

mvstring mvpagefile::LeftOutText(const ipstream& is) {
    const auto* program = dynamic_cast<const mvinstream*>(&is);
    std::u16string text;
    // A stream that is not an mvinstream keeps no counts, so the loop does not start and the text
    // is empty.
    for (int kind = 0; program != nullptr && kind < mvinstream::LeftOutKinds; ++kind) {
        const int count = program->LeftOutCount(static_cast<mvinstream::mvleftout>(kind));
        if (count == 0) {
            continue;
        }
        mvstring line;
        // The id of the plural follows that of the singular: kind 1 with a count of 3 loads 16922
        // + 1 = 16923, and its "%i" becomes 3.
        line.LoadString(LeftOutLineTextId[kind] + (count == 1 ? 0 : 1), GetLanguageModule());
        std::u16string lineText(line.View());
        if (const size_t at = lineText.find(u"%i"); at != std::u16string::npos) {
            lineText.replace(at, 2, mvstring(count).View());
        }
        text += (text.empty() ? u"" : u"\r\n") + lineText;
    }
    return mvstring(text);
}

// Takes what LeftOutText gives: an empty text shows no box, and the result tells whether one was
// shown.
bool mvpagefile::ReportLeftOut(HWND owner, const mvstring& text) {
    if (text.IsEmpty()) {
        return false;
    }
    mvstring caption;
    caption.LoadString(ErrorCaptionId, GetLanguageModule());
    MessageBoxW(owner, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// The order of the tests matters. A page from a newer version is reported as such even if memory
// ran out or its objects could not be read, and both memory codes become one. Whatever is left
// counts as damage.
int mvpagefile::ReadFailure(bool frameRead, const TFrame& frame, int result) {
    if (!frameRead) {
        return MV_PAGE_NOT_A_PAGE;
    }
    if (frame.Version > CurrentVersion) {
        return MV_PAGE_NOT_LOADABLE;
    }
    if (result == MV_OUT_OF_MEMORY || result == MV_PAGE_OUT_OF_MEMORY) {
        return MV_PAGE_OUT_OF_MEMORY;
    }
    return MV_PAGE_DAMAGED;
}
