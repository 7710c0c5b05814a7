// The common dialogs as their callers see them: the structures filled from
// a scripted (or back-end) choice as the platform's dialogs fill them, the
// checks a file name must pass, the replace question, cancels, errors, and
// the loud failure of a dialog nobody answers.
#include "platform/win/commdlg.h"
#include "platform/win/winclipboard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/win/mvcommondialogbackend.h"
#include "platform/win/unicode.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// Three filters, as the program writes them: description and patterns, each ended by a zero.
constexpr WCHAR DataFilter[] = u"Comma Separated Values (*.csv)\0*.csv\0Tab Separated Values (*.txt)\0*.txt\0"
                               u"All Files (*.*)\0*.*\0";

class CommonDialogs : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("mvcommdlg-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "data.csv") << "1,2\n";
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        mvdialogtest::TearDown();
    }

    std::u16string PathOf(const std::string& name) const { return Utf8ToUtf16((folder_ / name).string()); }

    // The request points at file_ and title_, which belong to the fixture, so the buffers outlive
    // this call and the tests read the answer there. A later request writes over the same two
    // buffers. The sizes are counted in code units, not bytes, and must match the arrays. The
    // filter index counts from 1.
    OPENFILENAMEW Request(DWORD flags) {
        OPENFILENAMEW request;
        request.lpstrFilter = DataFilter;
        request.nFilterIndex = 1;
        request.lpstrFile = file_;
        request.nMaxFile = 260;
        request.lpstrFileTitle = title_;
        request.nMaxFileTitle = 64;
        request.Flags = flags;
        request.lpstrDefExt = u"*.csv";
        return request;
    }

    std::filesystem::path folder_;
    WCHAR file_[260] = {};
    WCHAR title_[64] = {};
};

TEST_F(CommonDialogs, AnOpenedFileFillsPathNameOffsetsAndFilter) {
    mvscripteddialogs script;
    // The second argument is the filter the user picks, the Tab Separated one; it replaces the 1
    // that Request put into nFilterIndex.
    script.ChooseFile(PathOf("data.csv"), 2);
    OPENFILENAMEW request = Request(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    request.lpstrTitle = u"Import Data";
    ASSERT_TRUE(GetOpenFileNameW(&request));
    const std::u16string path = PathOf("data.csv");
    EXPECT_EQ(std::u16string(file_), path);
    EXPECT_EQ(std::u16string(title_), u"data.csv");
    // The offsets count code units from the start of the path. "data.csv" has 8 and its extension
    // 3, so in a path of 30 the name starts at 22 and the extension, after its dot, at 27.
    EXPECT_EQ(request.nFileOffset, path.size() - 8);
    EXPECT_EQ(request.nFileExtension, path.size() - 3);
    EXPECT_EQ(request.nFilterIndex, 2u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(script.Asked().size(), 1u);
    const mvaskeddialog& asked = script.Asked()[0];
    EXPECT_EQ(asked.kind, mvdialogkind::OpenFile);
    EXPECT_EQ(asked.caption, u"Import Data");
    // The script records the filter list as text, with a bar in place of each zero that ends a
    // description or pattern.
    EXPECT_EQ(asked.text, u"Comma Separated Values (*.csv)|*.csv|Tab Separated Values (*.txt)|*.txt|"
                          u"All Files (*.*)|*.*|");
    EXPECT_EQ(asked.style, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
}

TEST_F(CommonDialogs, ANameWithoutExtensionTakesTheFiltersOrTheDefaultOne) {
    // The flag in the last column tells whether the saved name's extension differs from the
    // default one, ignoring case. "table" under filter 2 becomes table.txt, and txt is not csv, so
    // it is set; TABLE.CSV leaves it clear. An extension the user typed is kept: table.dat stays
    // as it is although filter 1 stands for *.csv.
    struct {
        const char* typed;
        DWORD filterIndex;
        const char* saved;
        bool extensionDifferent;
    } cases[] = {
        {"table", 2, "table.txt", true},  // the chosen filter's extension
        {"table", 3, "table.csv", false}, // "*.*" has none: the default "*.csv" counts as "csv"
        {"table", 0, "table.csv", false}, // the caller's filter index (1) stays
        {"table.dat", 1, "table.dat", true}, {"TABLE.CSV", 1, "TABLE.CSV", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        mvscripteddialogs script;
        script.ChooseFile(PathOf(c.typed), c.filterIndex);
        // None of the saved names exists in the folder, yet each call succeeds, so
        // OFN_FILEMUSTEXIST does not stop a save. For the same reason OFN_OVERWRITEPROMPT asks
        // nothing here, and the script needs no button press.
        OPENFILENAMEW request = Request(OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST);
        ASSERT_TRUE(GetSaveFileNameW(&request));
        EXPECT_EQ(std::u16string(file_), PathOf(c.saved));
        EXPECT_EQ((request.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.extensionDifferent);
        EXPECT_EQ(request.nFilterIndex, c.filterIndex != 0 ? c.filterIndex : 1u);
    }
}

TEST_F(CommonDialogs, ReplacingAFileIsAskedFirst) {
    mvscripteddialogs script;
    // No to replacing data.csv: the dialog stays and takes another name.
    script.ChooseFile(PathOf("data.csv")).Press(IDNO).ChooseFile(PathOf("other.csv"));
    OPENFILENAMEW request = Request(OFN_OVERWRITEPROMPT);
    ASSERT_TRUE(GetSaveFileNameW(&request));
    EXPECT_EQ(std::u16string(file_), PathOf("other.csv"));
    // Three answers were used but only two dialogs are recorded: the file dialog, which stayed
    // open and took the second name, and the question between them.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(script.Asked()[1].text, u"data.csv already exists.\nDo you want to replace it?");
    EXPECT_EQ(script.Asked()[1].style, MB_YESNO | MB_ICONEXCLAMATION);

    // Answers can be added once the earlier ones are used up. If the question were not asked this
    // time, IDYES would be left over and the Unused check below would fail.
    script.ChooseFile(PathOf("data.csv")).Press(IDYES);
    ASSERT_TRUE(GetSaveFileNameW(&request));
    EXPECT_EQ(std::u16string(file_), PathOf("data.csv"));
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(CommonDialogs, CancelsAndBadRequestsReturnFalse) {
    mvscripteddialogs script;
    script.Cancel();
    // A marker in the buffer shows that a cancel leaves the caller's text alone. The error code of
    // 0 is what tells a cancel from a failure, since both return FALSE.
    file_[0] = u'k';
    OPENFILENAMEW request = Request(0);
    EXPECT_FALSE(GetOpenFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(file_[0], u'k');

    // A path longer than the buffer: its length is left in the first code unit.
    script.ChooseFile(PathOf("data.csv"));
    // Five code units cannot hold the path. The length reported back includes the ending zero,
    // hence the size plus 1, so a caller can allocate exactly that many units and ask again.
    request.nMaxFile = 5;
    EXPECT_FALSE(GetOpenFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(file_[0], static_cast<WCHAR>(PathOf("data.csv").size() + 1));

    // The script has no answers left from here on, so these requests have to be turned down on the
    // structure alone, before a choice is needed.
    request.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    // A new request restores the structure size and the buffer length spoiled above, so the
    // missing file buffer is the only thing wrong with it.
    request = Request(0);
    request.lpstrFile = nullptr;
    EXPECT_FALSE(GetSaveFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(CommonDialogs, TheColourIsChosenAndTheCustomColoursKept) {
    COLORREF custom[16] = {RGB(9, 9, 9)};
    CHOOSECOLORW request;
    request.rgbResult = RGB(255, 0, 0);
    request.lpCustColors = custom;
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    mvscripteddialogs script;
    // Two answers for two calls: the first sets rgbResult, and the cancel must leave that colour
    // in place, not bring back the red the request began with.
    script.ChooseColor(RGB(10, 20, 30)).Cancel();
    ASSERT_TRUE(ChooseColorW(&request));
    EXPECT_EQ(request.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));
    EXPECT_FALSE(ChooseColorW(&request));
    EXPECT_EQ(request.rgbResult, RGB(10, 20, 30));
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::Color);
    EXPECT_EQ(script.Asked()[0].style, CC_RGBINIT | CC_FULLOPEN);
    // The array of 16 custom colours is required even when the caller has no use for it.
    request.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorW(&request));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(CommonDialogs, TheFontIsFilledAtTheScreensResolution) {
    // The scripted size is 120 tenths of a point, or 12 points. At 96 dots per inch that is 12 *
    // 96 / 72 = 16 pixels, and at 144 it is 24. The height is negative because LOGFONT uses the
    // sign to mean the height of the characters, not of the whole cell.
    struct {
        int dpi;
        DWORD flags;
        LONG height;
        BYTE underline;
        COLORREF color;
    } cases[] = {
        {96, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS, -16, 1, RGB(0, 0, 255)},
        {144, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS, -24, 1, RGB(0, 0, 255)},
        {96, CF_SCREENFONTS, -16, 0, RGB(1, 1, 1)}, // without CF_EFFECTS: no underline, colour kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        mvscopeddpi dpi(c.dpi);
        LOGFONTW font;
        font.lfCharSet = DEFAULT_CHARSET;
        CHOOSEFONTW request;
        request.lpLogFont = &font;
        request.Flags = c.flags;
        request.rgbColors = RGB(1, 1, 1);
        mvscripteddialogs script;
        // Underline and blue are chosen in every case, but they reach the caller only with
        // CF_EFFECTS. In the third case the underline stays 0 and the colour remains the RGB(1, 1,
        // 1) set in the request.
        script.ChooseFont({u"Liberation Serif", 120, FW_BOLD, true, true, false, RGB(0, 0, 255)});
        ASSERT_TRUE(ChooseFontW(&request));
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, FW_BOLD);
        EXPECT_EQ(font.lfItalic, 1);
        EXPECT_EQ(font.lfUnderline, c.underline);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(std::u16string(font.lfFaceName), u"Liberation Serif");
        EXPECT_EQ(request.iPointSize, 120);
        EXPECT_EQ(request.rgbColors, c.color);
        EXPECT_EQ(request.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
    }
}

TEST_F(CommonDialogs, TheBackEndsDialogAnswersWhenNoScriptDoes) {
    class mvfakebackend : public mvcommondialogbackend {
    public:
        std::optional<mvfilechoice> ChooseFile(const OPENFILENAMEW&, bool save) override {
            saves += save ? 1 : 0;
            return mvfilechoice{path, 1};
        }
        std::optional<COLORREF> ChooseColor(const CHOOSECOLORW&) override { return std::nullopt; }
        std::optional<mvfontchoice> ChooseFont(const CHOOSEFONTW&) override { return std::nullopt; }
        std::optional<mvprintchoice> ChoosePrinter(const PRINTDLGW&,
                                                   const mvprinterdevice& current) override {
            // The choice starts from the printer currently set, so whatever is not overwritten
            // here carries over from it.
            mvprintchoice choice{current};
            choice.setup.driver = u"office";
            choice.setup.device = u"Office printer";
            return choice;
        }
        std::optional<mvprinterdevice> ChoosePageSetup(const PAGESETUPDLGW&,
                                                       const mvprinterdevice&) override {
            return std::nullopt;
        }
        mvprinterdevice DefaultPrinter() override {
            mvprinterdevice setup = mvprinterdevice::Default();
            setup.device = u"Default printer";
            return setup;
        }
        std::u16string path;
        int saves = 0;
    } backend;
    backend.path = PathOf("new.csv");
    // The call returns the back end it replaces, which is kept so that it can be put back at the
    // end.
    mvcommondialogbackend* previous = SetCommonDialogBackend(&backend);
    OPENFILENAMEW request = Request(OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(GetSaveFileNameW(&request));
    EXPECT_EQ(std::u16string(file_), backend.path);
    EXPECT_EQ(backend.saves, 1);
    COLORREF custom[16] = {};
    CHOOSECOLORW colour;
    colour.lpCustColors = custom;
    EXPECT_FALSE(ChooseColorW(&colour));
    PRINTDLGW print;
    // With this flag PrintDlgW takes the answer from DefaultPrinter; with the flags cleared below
    // it goes through ChoosePrinter, and the device name tells the two apart.
    print.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgW(&print));
    EXPECT_EQ(mvprinterdevice::FromHandles(print.hDevNames, print.hDevMode)->device, u"Default printer");
    print.Flags = 0;
    ASSERT_TRUE(PrintDlgW(&print));
    EXPECT_EQ(mvprinterdevice::FromHandles(print.hDevNames, print.hDevMode)->device, u"Office printer");
    // The memory blocks filled in by PrintDlgW belong to the caller, who frees them once the names
    // have been read.
    GlobalFree(print.hDevNames);
    GlobalFree(print.hDevMode);
    {
        // A test's script takes precedence.
        mvscripteddialogs script;
        script.ChooseFile(PathOf("scripted.csv"));
        EXPECT_TRUE(GetSaveFileNameW(&request));
        EXPECT_EQ(std::u16string(file_), PathOf("scripted.csv"));
    }
    // The back end is a local object, so it must be taken out before the test returns. The
    // returned pointer also shows that it was still the one in place.
    EXPECT_EQ(SetCommonDialogBackend(previous), &backend);
}

// The helpers from here on each make one mistake in answering a dialog. EXPECT_NONFATAL_FAILURE
// wants exactly one failure, so the dialog must report the mistake once and also return FALSE; if
// it returned TRUE, the expectation inside the helper would add a second failure.
void ChooseFileThatIsRefused(const std::u16string& path, DWORD flags, bool save) {
    mvscripteddialogs script;
    script.ChooseFile(path);
    WCHAR file[260] = {};
    OPENFILENAMEW request;
    request.lpstrFile = file;
    request.nMaxFile = 260;
    request.Flags = flags;
    EXPECT_FALSE(save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request));
}
void ChooseAFontTooLarge() {
    mvscripteddialogs script;
    // 400 tenths are 40 points, above the limit of 36. The size limits in the request are in whole
    // points, unlike the scripted size.
    script.ChooseFont({u"Liberation Sans", 400});
    LOGFONTW font;
    CHOOSEFONTW request;
    request.lpLogFont = &font;
    request.Flags = CF_LIMITSIZE;
    request.nSizeMin = 8;
    request.nSizeMax = 36;
    EXPECT_FALSE(ChooseFontW(&request));
}
void AnswerAColourDialogWithAButton() {
    mvscripteddialogs script;
    // A button press is the answer to a message box; a colour dialog needs a colour or a cancel.
    script.Press(IDOK);
    COLORREF custom[16] = {};
    CHOOSECOLORW request;
    request.lpCustColors = custom;
    EXPECT_FALSE(ChooseColorW(&request));
}
void AskAFontWithoutScript() {
    LOGFONTW font;
    CHOOSEFONTW request;
    request.lpLogFont = &font;
    EXPECT_FALSE(ChooseFontW(&request));
}

TEST_F(CommonDialogs, AnswersTheDialogWouldRefuseAndMissingAnswersFailTheTest) {
    // missing.csv was never created in the folder. In the save case below it is the folder
    // "nowhere" that is missing: a new file is fine there, but its path must exist.
    EXPECT_NONFATAL_FAILURE(ChooseFileThatIsRefused(PathOf("missing.csv"), OFN_FILEMUSTEXIST, false),
                            "open dialog was given a file that does not exist");
    EXPECT_NONFATAL_FAILURE(ChooseFileThatIsRefused(PathOf("nowhere/new.csv"), OFN_PATHMUSTEXIST, true),
                            "save dialog was given a folder that does not exist");
    EXPECT_NONFATAL_FAILURE(ChooseAFontTooLarge(), "font dialog was given a size outside 8 to 36 points");
    EXPECT_NONFATAL_FAILURE(AnswerAColourDialogWithAButton(), "answers a button press to the colour dialog");
    EXPECT_NONFATAL_FAILURE(AskAFontWithoutScript(), "the font dialog waits for an answer and no script");
}

} // namespace
