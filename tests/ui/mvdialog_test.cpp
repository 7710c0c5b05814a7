// The dialog base: a dialog made from a template of the current language
// module, the common font given to its mathematics, right-to-left layout
// from a right-to-left module, help routing, scaling of 96-dpi layouts and
// the tool-window part of a page record.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TStreamableClass.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/ui/mvuitesting.h"
#include "ui/mvdialog.h"
#include "ui/mvsavedtoolwindow.h"

namespace {

constexpr int DialogId = 5074;
constexpr int MathsId = 101;
constexpr int PlainId = 102;
constexpr int EditId = 103;

// A dialog whose mathematics (a static and an edit) take the common font.
class mvtestmathsdialog : public mvdialog {
public:
    explicit mvtestmathsdialog(TWindow* parent = nullptr, TModule* module = nullptr)
        : mvdialog(parent, DialogId, module) {}

    void SetupWindow() override {
        mvdialog::SetupWindow();
        SetControlFont(GetDlgItem(MathsId));
        SetControlFont(GetDlgItem(EditId));
    }
};

// An application that would take the Help command if a dialog left it.
class mvtesthelpapplication : public TApplication {
public:
    int helps = 0;
    void CmHelp() { ++helps; }
    DECLARE_RESPONSE_TABLE(mvtesthelpapplication);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvtesthelpapplication, TApplication)
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

LOGFONTW DescriptionOf(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description;
}

class DialogBase : public mvdialogtest {
protected:
    // Makes the dialog modeless and shows it.
    static void Show(mvdialog& dialog) {
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(SW_SHOW);
        Pump(dialog.GetHandle());
    }
};

TEST_F(DialogBase, ComesUpFromTheLanguageModuleWithItsMathematicsInTheCommonFont) {
    mvtestuilanguage language(mvtestuilanguage::English());
    ASSERT_NE(language.Handle(), nullptr);
    mvtestmathsdialog dialog;
    Show(dialog);

    EXPECT_EQ(TextOf(dialog.GetHandle()), u"Adjust Parameter");
    ASSERT_NE(dialog.GetCommonFont(), nullptr);
    const HFONT common = dialog.GetCommonFont()->GetHandle();
    EXPECT_EQ(FontOf(dialog.GetDlgItem(MathsId)), common);
    EXPECT_EQ(FontOf(dialog.GetDlgItem(EditId)), common);
    EXPECT_NE(FontOf(dialog.GetDlgItem(PlainId)), common);
    const LOGFONTW description = DescriptionOf(common);
    EXPECT_EQ(std::u16string(description.lfFaceName), u"Arial for Mirovanta Uni");
    EXPECT_EQ(description.lfHeight, -MulDiv(8, 96, 72));
    EXPECT_EQ(description.lfWeight, FW_NORMAL);
    EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(dialog.GetExStyle() & WS_EX_LAYOUTRTL, 0u);

    ASSERT_TRUE(
        mvSaveWindowPng(dialog.GetHandle(), (std::string(MV_BINARY_DIR) + "/ui-dialog-base.png").c_str()));
}

TEST_F(DialogBase, ARightToLeftModuleGivesItsRightToLeftLayout) {
    mvtestuilanguage language(mvtestuilanguage::Arabic());
    ASSERT_NE(language.Handle(), nullptr);
    EXPECT_TRUE(IsRightToLeft());
    mvtestmathsdialog dialog;
    Show(dialog);

    EXPECT_NE(dialog.GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    EXPECT_EQ(TextOf(dialog.GetHandle()), u"\u0636\u0628\u0637 \u0627\u0644\u0645\u0639\u0627\u0645\u0644");
    EXPECT_EQ(FontOf(dialog.GetDlgItem(MathsId)), dialog.GetCommonFont()->GetHandle());
}

TEST_F(DialogBase, TheFontComesOnlyWithTheSetUpAndIsMadeAnewEachTime) {
    mvtestuilanguage language(mvtestuilanguage::English());
    HWND parent = TopLevel();
    HWND control = Child(parent, 7, {0, 0, 50, 20});
    const HFONT before = FontOf(control);
    mvtestmathsdialog dialog;
    dialog.SetControlFont(control);
    EXPECT_EQ(FontOf(control), before);
    EXPECT_EQ(dialog.GetCommonFont(), nullptr);

    Show(dialog);
    const HFONT first = dialog.GetCommonFont()->GetHandle();
    dialog.Destroy();
    Show(dialog);
    const HFONT second = dialog.GetCommonFont()->GetHandle();
    EXPECT_NE(second, first);
    LOGFONTW gone;
    EXPECT_EQ(GetObjectW(first, sizeof gone, &gone), 0) << "the first set-up's font is deleted";
    EXPECT_EQ(FontOf(dialog.GetDlgItem(MathsId)), second);
}

TEST_F(DialogBase, HelpIsTheTemplatesTopicAndNeverReachesAnotherApplication) {
    mvtestuilanguage language(mvtestuilanguage::English());
    mvtesthelpapplication application;
    mvtestmathsdialog dialog;
    EXPECT_EQ(dialog.GetHelpTopic(), 3074);
    Show(dialog);

    mvuserinput::Click(dialog.GetDlgItem(IDHELP), {10, 5});
    Pump(dialog.GetHandle());
    dialog.SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    EXPECT_EQ(application.helps, 0) << "the dialog takes Help itself";
    EXPECT_TRUE(dialog.IsWindow());

    // Other system commands keep their default processing: Close ends the dialog.
    dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump(dialog.GetHandle());
    EXPECT_FALSE(dialog.IsWindow());
}

// Scaling a layout made in pixels at 96 dpi.

TEST(DialogBaseScaling, TruncatesEachCoordinateByTheGrowthOfTheBaseUnits) {
    struct Case {
        TRect rect;
        TSize units;
        TSize unitsAt96;
        TRect expected;
    };
    const Case cases[] = {
        // The platform this layout was made for: 6 by 13 at 96 dpi, 9 by 20 at 144.
        {{10, 10, 110, 60}, {9, 20}, {6, 13}, {15, 15, 165, 92}},
        {{-10, -10, 0, 1}, {9, 20}, {6, 13}, {-15, -15, 0, 1}},
        // This platform's dialog font: 6 by 12 at 96 dpi, 9 by 17 at 144.
        {{10, 10, 110, 60}, {9, 17}, {6, 12}, {15, 14, 165, 85}},
        {{10, 10, 110, 60}, {6, 12}, {6, 12}, {10, 10, 110, 60}},
        {{10, 10, 110, 60}, {9, 17}, {0, 0}, {10, 10, 110, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvdialog::ScaleRect(c.rect, c.units, c.unitsAt96), c.expected)
            << c.units.cx << "x" << c.units.cy << " over " << c.unitsAt96.cx << "x" << c.unitsAt96.cy;
    }
}

TEST_F(DialogBase, At96DpiALayoutStaysAsItIs) {
    mvtestuilanguage language(mvtestuilanguage::English());
    mvtestmathsdialog dialog;
    TRect rect(10, 10, 110, 60);
    dialog.ScaleRectForDpi(rect);
    EXPECT_EQ(rect, TRect(10, 10, 110, 60)) << "before the dialog exists";
    Show(dialog);
    dialog.ScaleRectForDpi(rect);
    EXPECT_EQ(rect, TRect(10, 10, 110, 60));
}

TEST_F(DialogBase, At144DpiALayoutKeepsItsPlaceAmongTheControls) {
    mvtestuilanguage language(mvtestuilanguage::English());
    mvscopeddpi dpi(144);
    mvtestmathsdialog dialog;
    Show(dialog);
    RECT units{4, 8, 0, 0};
    MapDialogRect(dialog.GetHandle(), &units);
    EXPECT_EQ(units.left, 9);
    EXPECT_EQ(units.top, 17);

    // The units grow 1.47 times across (the alphabet 9.44 px a letter
    // against 6.42) and 17 / 12 times down.
    TRect rect(10, 10, 110, 60);
    dialog.ScaleRectForDpi(rect);
    EXPECT_EQ(rect, TRect(14, 14, 161, 85));

    // A control at (8, 8, 80, 40) dialog units lies at (13, 12, 128, 60)
    // pixels at 96 dpi (6.42 px per 4 units across, 12 per 8 down); scaled,
    // it is where the dialog puts it at 144, but for the pixel the 96-dpi
    // rounding may have lost.
    TRect laidOut(13, 12, 128, 60);
    dialog.ScaleRectForDpi(laidOut);
    RECT control{8, 8, 80, 40};
    MapDialogRect(dialog.GetHandle(), &control);
    EXPECT_NEAR(laidOut.left, control.left, 1);
    EXPECT_NEAR(laidOut.top, control.top, 1);
    EXPECT_NEAR(laidOut.right, control.right, 1);
    EXPECT_NEAR(laidOut.bottom, control.bottom, 1);
}

// The tool-window part of a page record.

std::string WritePart(const mvdialog& dialog) {
    std::stringbuf buffer;
    opstream os(&buffer);
    WriteBaseObject<mvdialog>(&dialog, os);
    return buffer.str();
}

uint32_t WordAt(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i))) << (8 * i);
    }
    return value;
}

TEST_F(DialogBase, AHiddenToolWindowStoresOneWordAndAVisibleOneItsPlace) {
    mvtestuilanguage language(mvtestuilanguage::English());
    mvtestmathsdialog dialog;
    std::string notMade = WritePart(dialog);
    ASSERT_EQ(notMade.size(), 8u);
    EXPECT_EQ(WordAt(notMade, 0), 1u) << "version";
    EXPECT_EQ(WordAt(notMade, 4), 0u);

    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(WritePart(dialog).size(), 8u) << "made but not shown";
    dialog.ShowWindow(SW_SHOW);
    dialog.MoveWindow(40, 50, 300, 200);
    const std::string shown = WritePart(dialog);
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(WordAt(shown, 4), 1u);
    EXPECT_EQ(static_cast<int32_t>(WordAt(shown, 8)), 40);
    EXPECT_EQ(static_cast<int32_t>(WordAt(shown, 12)), 50);
    EXPECT_EQ(static_cast<int32_t>(WordAt(shown, 16)), 340);
    EXPECT_EQ(static_cast<int32_t>(WordAt(shown, 20)), 250);

    // Reading either back leaves the window where it is.
    dialog.MoveWindow(5, 6, 300, 200);
    dialog.ShowWindow(SW_HIDE);
    for (const std::string& bytes : {notMade, shown}) {
        std::stringbuf buffer(bytes);
        ipstream is(&buffer);
        EXPECT_EQ(ReadBaseObject<mvdialog>(&dialog, is), PS_OK);
        EXPECT_EQ(is.bytesLeft(), 0u);
        EXPECT_EQ(dialog.GetWindowRect(), TRect(5, 6, 305, 206));
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
}

// The part of a window that was saved open at the corner (left, top); the
// far corner is taken from no record.
std::string OpenPart(int32_t left, int32_t top) {
    std::string bytes;
    for (int32_t word : {1, 1, left, top, INT32_MIN, INT32_MAX}) {
        bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return bytes;
}

// A window not yet on the screen keeps what was saved for an owner that
// opens it again with the page: at its saved corner, held within 16-bit
// coordinates, with the size its template gives it; once only. A window
// saved closed stays closed.
TEST_F(DialogBase, AWindowReadBeforeItIsMadeOpensAgainAtItsSavedCorner) {
    mvtestuilanguage language(mvtestuilanguage::English());
    const struct {
        int32_t left, top;
        TPoint corner;
    } cases[] = {
        {40, 50, TPoint(40, 50)},
        {-120, 7, TPoint(-120, 7)},
        {INT32_MAX - 10, INT32_MIN + 10, TPoint(32767, -32768)},
    };
    for (const auto& c : cases) {
        mvtestmathsdialog dialog;
        std::stringbuf buffer(OpenPart(c.left, c.top));
        ipstream is(&buffer);
        ASSERT_EQ(ReadBaseObject<mvdialog>(&dialog, is), PS_OK);
        EXPECT_TRUE(mvWasSavedOpen(dialog));
        int opened = 0;
        const auto open = [&] {
            ++opened;
            return dialog.Create() ? 1 : 0;
        };
        ASSERT_EQ(mvReopenSavedToolWindow(&dialog, open), 1) << c.left;
        EXPECT_EQ(dialog.GetWindowRect().TopLeft(), c.corner);
        TRect client = dialog.GetClientRect();
        EXPECT_GT(client.Width(), 0) << "the template's size";
        dialog.Destroy(IDCANCEL);
        EXPECT_EQ(mvReopenSavedToolWindow(&dialog, open), 0) << "asked once";
        EXPECT_EQ(opened, 1);
    }
    mvtestmathsdialog closed;
    std::stringbuf buffer(std::string("\x01\0\0\0\0\0\0\0", 8));
    ipstream is(&buffer);
    ASSERT_EQ(ReadBaseObject<mvdialog>(&closed, is), PS_OK);
    EXPECT_FALSE(mvWasSavedOpen(closed));
    EXPECT_EQ(mvReopenSavedToolWindow(&closed, [] { return 1; }), 0);
    EXPECT_EQ(closed.GetHandle(), nullptr);
}

TEST_F(DialogBase, APartOfAnotherVersionFailsTheRead) {
    std::stringbuf buffer(std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8));
    ipstream is(&buffer);
    mvdialog dialog(streamableInit);
    EXPECT_EQ(ReadBaseObject<mvdialog>(&dialog, is), PS_UNKNOWN_VERSION);
}

TEST(DialogBaseRegistry, TheStreamRegistryBuildsAnEmptyDialog) {
    const TStreamableClass* registered = TStreamableClass::Find("mvdialog");
    ASSERT_NE(registered, nullptr);
    std::unique_ptr<TStreamer> streamer(registered->GetBuilder()(nullptr));
    ASSERT_NE(streamer, nullptr);
    std::unique_ptr<TStreamableBase> built(streamer->GetStreamable());
    auto* dialog = dynamic_cast<mvdialog*>(built.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParentO(), nullptr);
    EXPECT_FALSE(dialog->IsWindow());
}

} // namespace
