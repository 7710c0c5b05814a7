// Fuzz harness: the texts the full application's command-bar layouts are
// read from: designer files (mvcommandbarslayout, the command bars' own
// layout text), toolbar layout files (".mvc", INI text read through
// TProfile) and docking-pane layouts (mvdockingpaneslayout). The first
// byte chooses which (fuzzformats.h).
//
// Besides "no crash, hang or leak":
// - a designer text that is read and written again reads back to the same
//   layout, and writing that gives the same text;
// - a docking layout that is read and written again reads back to the
//   same text;
// - a toolbar layout file reads its values whatever they hold, and a value
//   written into it reads back as written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzpage.h"
#include "platform/commandbars/mvcommandbarslayout.h"
#include "platform/dockingpanes/mvdockingpaneslayout.h"
#include "platform/owl/TProfile.h"
#include "platform/win/unicode.h"

namespace {

constexpr std::u16string_view Section = u"DesignerFile";

void CheckDesigner(std::string_view text) {
    const std::optional<mvcommandbarslayout> layout = mvcommandbarslayout::Parse(Utf8ToUtf16(text), Section);
    if (!layout) {
        return;
    }
    const std::u16string written = layout->Format(Section);
    const std::optional<mvcommandbarslayout> again = mvcommandbarslayout::Parse(written, Section);
    FuzzCheck(again.has_value(), "what the writer writes reads");
    FuzzCheck(again->Format(Section) == written, "a layout written and read again is the same");
}

void CheckDocking(std::string_view text) {
    const std::optional<mvdockingpaneslayout> layout = mvdockingpaneslayout::Parse(Utf8ToUtf16(text));
    if (!layout) {
        return;
    }
    const std::u16string written = layout->Format();
    const std::optional<mvdockingpaneslayout> again = mvdockingpaneslayout::Parse(written);
    FuzzCheck(again.has_value(), "what the writer writes reads");
    FuzzCheck(again->Format() == written, "a layout written and read again is the same");
}

void CheckToolbarFile(std::string_view text) {
    static fuzzsettingfolder folder;
    const std::filesystem::path file = folder.File("layout.mvc");
    if (!WriteFileBytes(file, text)) {
        return;
    }
    const std::u16string name = Utf8ToUtf16(file.string());
    {
        const TProfile mainWindow(u"MainWindow", name.c_str());
        for (const char16_t* key : {u"Version", u"Left", u"Top", u"Right", u"Bottom", u"CmdShow"}) {
            mainWindow.GetInt(key, -1);
        }
        WCHAR buffer[8];
        TProfile(u"Toolbars", name.c_str()).GetString(u"ConfigFile", buffer, std::size(buffer));
    }
    TProfile layout(u"Layout", name.c_str());
    if (layout.WriteString(u"ConfigFile", u"Class 1_layout.xml")) {
        FuzzCheck(TProfile(u"Layout", name.c_str()).GetString(u"ConfigFile") == u"Class 1_layout.xml",
                  "a value written reads back as written");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % FuzzLayoutKindCount) {
    case FuzzLayoutDesigner:
        CheckDesigner(text);
        break;
    case FuzzLayoutDocking:
        CheckDocking(text);
        break;
    default:
        CheckToolbarFile(text);
        break;
    }
    return 0;
}
