// Fuzz harness: a page file from anywhere (a download, a mail attachment)
// opened into a 2D graph page, or a statistics, 3D or complex-numbers page
// when the file says it is one, the input being the whole file.
//
// Opening goes through the functions that opening a file calls, in its
// order: the file stream with its stream header, the frame (header text,
// version, kind) and the page's body reader, which reads the 2D body into
// the page's scene, angle unit, figures, instructions path, constant
// controller and history. A page window per input with the error message of
// a failed open would cost several milliseconds an input; the page here
// gets its window only once it opened, and the one step left out, the
// message box, is the only difference from opening a file.
//
// Besides "no crash, hang or leak":
// - a page whose body fails half way is put back from the snapshot taken
//   before, as opening does, and then holds what it held;
// - a page that opens gets its window, lays itself out in it and paints
//   into a small memory bitmap, so that its curves are sampled and drawn
//   over the stored ranges; saved, the file opens into a second page (a
//   real open, message and all), which shown and painted the same way
//   saves the same bytes;
// - stepping back in the history the file brought reads that snapshot
//   through the same body reader, and the page paints again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/mvappresults.h"
#include "app/mvpagefile.h"
#include "core/mvfileinstream.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzpage.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvpicturelimit.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"

namespace {

fuzzpagesetting& Setting() {
    static fuzzpagesetting setting;
    return setting;
}

// The files of one input go with it (those of an input that failed stay
// for a look).
class inputfiles {
public:
    inputfiles() = default;
    ~inputfiles() { Setting().RemoveFiles(); }
    inputfiles(const inputfiles&) = delete;
    inputfiles& operator=(const inputfiles&) = delete;
};

mvstring PathText(const std::filesystem::path& path) {
    return mvstring::FromUtf8(path.string());
}

// What opening a file keeps of the page to put it back: a snapshot of the
// page, here the only one of its history; and the page's image, whose size
// the page put back must have again. (Bytes may differ where the reader
// deliberately takes nothing: list cursors, sizes the next layout measures.)
size_t KeepAsItWas(TMVantaMDIBaseChild& page) {
    FuzzCheck(page.PushUndoSnapshot(mvstring()) == 1, "a new page takes a snapshot");
    return PageImage(page).size();
}

// The steps of opening a file, short of showing a failure: 1 or the error.
int ReadFile(TMVantaMDIBaseChild& page, const std::filesystem::path& file) {
    mvfileinstream stream(PathText(file));
    if (!stream.good()) {
        return MV_PAGE_NOT_OPENED;
    }
    mvpagefile::TFrame frame;
    const int framed = mvpagefile::ReadFrame(stream, frame);
    if (framed < 1) {
        return framed;
    }
    if (frame.Kind != page.GetPageKind()) {
        return MV_PAGE_NOT_LOADABLE;
    }
    return page.ReadPage(stream, frame.Version);
}

// Opening a file as the user does; an error would show its message, which
// the user answers.
int Open(TMVantaMDIBaseChild& page, const std::filesystem::path& file) {
    mvscripteddialogs user;
    user.Press(IDOK);
    const int result = page.ReadPageFile(PathText(file));
    FuzzCheck(user.Asked().size() == (result < 1 ? 1u : 0u), "a failed open, and only that, shows a message");
    return result;
}

// The window appears (the page lays itself out in it) and is painted.
void Show(TMVantaMDIBaseChild& page) {
    FuzzCheck(page.Create(), "an opened page makes its window");
    mvmessagepump::PumpPending();
    PaintIntoMemory(page);
}

std::string Save(TMVantaMDIBaseChild& page, const std::filesystem::path& file) {
    page.PageFilePath = PathText(file);
    FuzzCheck(page.SavePageFile() == 1, "an opened page saves");
    return ReadFileBytes(file);
}

template <class Page> void CheckRoundTrip(Page& page) {
    const std::string saved = Save(page, Setting().File("saved.mvg2d"));
    Page reopened;
    FuzzCheck(Open(reopened, Setting().File("saved.mvg2d")) == 1, "a saved page opens");
    Show(reopened);
    const std::string again = Save(reopened, Setting().File("saved-again.mvg2d"));
    if (saved != again) {
        std::fprintf(stderr, "saved %zu bytes, opened and saved again %zu\n", saved.size(), again.size());
    }
    FuzzCheck(saved == again, "a saved page, opened and saved again, gives the same bytes");
}

// Undo as the user gives the command: the older snapshot of the stored
// history, if any, is read into the page.
void StepBack(TMVantaMDIBaseChild& page) {
    SendMessageW(page.GetHandle(), WM_COMMAND, CmUndoId, 0);
    mvmessagepump::PumpPending();
    PaintIntoMemory(page);
}

template <class Page> void OpenInto(const std::filesystem::path& file) {
    Page page;
    const size_t sizeAsItWas = KeepAsItWas(page);
    if (ReadFile(page, file) < 1) {
        // Opening puts the page back from the snapshot it took first.
        FuzzCheck(page.GoToSnapshot(0) == 1, "a page whose file failed reads its snapshot back");
        FuzzCheck(PageImage(page).size() == sizeAsItWas, "a page whose file failed is as it was");
        return;
    }
    Show(page);
    CheckRoundTrip(page);
    StepBack(page);
}

// The kind the file's frame names, else the 2D page's.
int FileKind(const std::filesystem::path& file) {
    mvfileinstream stream(PathText(file));
    mvpagefile::TFrame frame;
    return stream.good() && mvpagefile::ReadFrame(stream, frame) >= 1 ? frame.Kind : mvpagefile::GraphPage;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures of a few thousand pixels at most: a larger one costs time in
    // its pixels, not in the reading fuzzed here.
    static const bool pictureLimitSet = (mvSetPicturePixelLimit(FuzzPicturePixelLimit), true);
    (void)pictureLimitSet;
    const inputfiles files;
    const std::filesystem::path file = Setting().File("opened.mvg2d");
    FuzzCheck(WriteFileBytes(file, std::string_view(reinterpret_cast<const char*>(data), size)),
              "the input is written to a file");
    switch (FileKind(file)) {
    case mvpagefile::DirectX3dPage:
        OpenInto<fuzz3dpage>(file);
        break;
    case mvpagefile::ComplexNumbersPage:
        OpenInto<fuzzcomplexpage>(file);
        break;
    case mvpagefile::StatisticsPage:
        OpenInto<fuzzstatisticspage>(file);
        break;
    default:
        OpenInto<fuzzgraphpage>(file);
        break;
    }
    return 0;
}
