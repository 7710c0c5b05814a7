// The class library's font and file-open dialogs over their records: the
// record filled from the user's choice, left whole by a cancel, and the
// filter handed on in the platform's form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/owl/TChooseFontDialog.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/win/unicode.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using OwlCommonDialogs = mvdialogtest;

// Each test queues a cancel and then a choice in an mvscripteddialogs script and runs the dialog
// twice over one record. The first run must return IDCANCEL and leave the checked fields alone;
// the second must return IDOK and fill the record in place. Asked() then lists what the runs
// requested, in order.
TEST_F(OwlCommonDialogs, TheFontRecordTakesTheChoiceAndACancelLeavesItWhole) {
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    data.LogFont.lfHeight = -11;
    // Sixteen units are the name's 15 characters and its terminating null.
    std::copy_n(u"Liberation Sans", 16, data.LogFont.lfFaceName);
    // Point sizes here are tenths of a point: 80 is 8 points, which at 96 pixels per inch is 8 *
    // 96 / 72 = 10.67, hence the height of -11 above.
    data.PointSize = 80;
    data.Color = TColor::Black;
    const TChooseFontDialog::TData before = data;

    mvscripteddialogs script;
    script.Cancel().ChooseFont({u"Liberation Serif", 120, FW_BOLD, false, false, false, RGB(0, 0, 255)});
    EXPECT_EQ(TChooseFontDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.Error, 0u) << "a cancel is no error";
    EXPECT_EQ(data.LogFont.lfHeight, before.LogFont.lfHeight);
    EXPECT_EQ(data.PointSize, 80);

    EXPECT_EQ(TChooseFontDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(std::u16string(data.LogFont.lfFaceName), u"Liberation Serif");
    EXPECT_EQ(data.LogFont.lfWeight, FW_BOLD);
    EXPECT_EQ(data.PointSize, 120);
    EXPECT_EQ(data.Color, TColor(0, 0, 255));
    EXPECT_NE(data.FontType & SCREEN_FONTTYPE, 0);
    EXPECT_LT(data.LogFont.lfHeight, 0) << "a character height in pixels";
    // Stops the test here if a run is missing, since the next line indexes the second request.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].style, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);
}

TEST_F(OwlCommonDialogs, TheOpenRecordTakesTheChosenPathAndHandsOnItsFilter) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mvowlopen";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.rtf") << "{\\rtf1}";
    const std::u16string path = Utf8ToUtf16((folder / "notes.rtf").string());

    TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                                u"Rich Text (*.rtf)|*.rtf|All (*.*)|*.*|", nullptr, u"", u"*.rtf");
    // A marker value, so that a cancel that cleared or replaced the name would show.
    data.FileName = u"kept";
    mvscripteddialogs script;
    // Filter indexes count from 1, so 2 picks the "All (*.*)" pair.
    script.Cancel().ChooseFile(path, 2);
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.FileName, u"kept");
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.FileName, path);
    EXPECT_EQ(data.FilterIndex, 2);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::OpenFile);
    EXPECT_EQ(script.Asked()[0].text, u"Rich Text (*.rtf)|*.rtf|All (*.*)|*.*|");
    std::filesystem::remove_all(folder);
}

} // namespace
