// The frame's image manager: its icon collection is what the frame's
// command bars draw with, and without the component the frame reports the
// missing component and makes no docking panes.
#include <gtest/gtest.h>

#include <optional>

#include "app/TMVantaApp.h"
#include "app/mvframewindow.h"
#include "platform/com/mvcomponentregistry.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/commandbars/mvimagemanager.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "support/mvapplicationpump.h"
#include "support/mvfullframestart.h"

namespace {

using mvcommandbarpaint::RowHeight;
constexpr int IconSize = 16;

class FrameImages : public ::testing::Test {
protected:
    // previousHandler_ is the first member, so the handler is in place before the dialogs and the
    // application are constructed. Failures reported by the scripted dialogs then become failures
    // of the test.
    FrameImages()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    // The handler is put back last, so a failure while the application ends and its remaining
    // messages are pumped still counts against this test.
    ~FrameImages() override {
        application_.TermInstance(0);
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }
    // Called by the tests and not by the constructor, because one of them has to change the
    // component registry before the application starts.
    void Start() {
        StartFullFrameQuietly(application_);
        PumpApplication(application_);
    }
    // The frame must exist, so the tests call this after Start(). The cast down from the interface
    // holds as long as the frame's command bars are this program's own class.
    mvcommandbars& Bars() {
        return *static_cast<mvcommandbars*>(application_.Frame->CommandBars.As<ICommandBars>().Get());
    }

    // The first button of the first docked toolbar (drawn at the start of its row) and its row.
    struct mvfirstbutton {
        mvcommandbarcontrol* control;
        int row;
    };
    // Counts a row for each docked bar of whatever kind, and skips bars that are not docked. With
    // a docked menu bar above the first toolbar, the result is row 1. The first visible control
    // decides: if it is not a button, the search leaves that bar and goes on to the next, since
    // the icon's place is known for the start of a row alone.
    std::optional<mvfirstbutton> FirstToolbarButton() {
        int row = 0;
        for (size_t b = 0; b < Bars().BarCount(); ++b) {
            const mvcommandbar& bar = Bars().BarAt(b);
            if (!bar.Docked()) {
                continue;
            }
            for (size_t c = 0; bar.Kind() == BarKindToolbar && c < bar.Controls().Count(); ++c) {
                mvcommandbarcontrol* control = bar.Controls().At(c);
                if (control->Visible()) {
                    if (control->Type() == ControlTypeButton) {
                        return mvfirstbutton{control, row};
                    }
                    break;
                }
            }
            ++row;
        }
        return std::nullopt;
    }

    // The order matters: the locale, the clock and the scripted dialogs are in place before
    // application_ is constructed, and they outlast it.
    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    mvscripteddialogs dialogs_;
    TMVantaApp application_;
};

// The icon as the collection draws it on a face-coloured square, pixel by pixel.
std::vector<COLORREF> DrawnByCollection(IImageManagerIcons& icons, std::u16string_view name, COLORREF face) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(IconSize, IconSize, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(face);
    const RECT all{0, 0, IconSize, IconSize};
    // The square is filled first, so pixels the icon leaves clear have the face colour, as they do
    // on a toolbar.
    FillRect(dc, &all, brush);
    icons.DrawIcon(dc, name, {0, 0}, face, true);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            // Pixels are stored row by row, so (x, y) is at y * 16 + x: (3, 2) is entry 35. The
            // test indexes the result in the same way.
            pixels.push_back(GetPixel(dc, x, y));
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST_F(FrameImages, ToolbarButtonsShowTheIconsOfTheImageManagersCollection) {
    Start();
    ASSERT_NE(application_.Frame, nullptr);
    IImageManagerIcons* icons = Bars().Icons();
    ASSERT_NE(icons, nullptr) << "the frame gave the bars the image manager's collection";
    EXPECT_TRUE(mvcomptr<IDispatch>(icons).As<IImageManagerIcons>());

    const std::optional<mvfirstbutton> button = FirstToolbarButton();
    ASSERT_TRUE(button);
    // The button gets a known icon, then the layout is renewed and the dock painted at once by
    // UpdateWindow. Without that, the pixels read below could still show the earlier picture.
    button->control->SetIcon(u"mirovanta-point");
    Bars().LayoutChanged();
    const HWND dock = Bars().DockWindow();
    UpdateWindow(dock);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::vector<COLORREF> expected = DrawnByCollection(*icons, u"mirovanta-point", face);
    // The icon starts a fixed distance from the row's left edge and is centred in its height: a
    // row 24 high would leave 8 pixels, 4 of them above the icon.
    const POINT corner{2 + mvcommandbarpaint::CaptionPadding,
                       button->row * RowHeight + (RowHeight - IconSize) / 2};
    // Counts the pixels that differ from the face colour. Without this count, an icon that draws
    // nothing would match an empty button and the comparison would pass.
    int inked = 0;
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            const COLORREF shown = mvReadWindowPixel(dock, {corner.x + x, corner.y + y});
            EXPECT_EQ(shown, expected[y * IconSize + x]) << x << "," << y;
            inked += shown != face ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20) << "the icon shows";
}

TEST_F(FrameImages, WithoutTheImageManagerTheComponentIsMissingAndNoPanesAreMade) {
    // This has to come before Start(), because the frame looks for the component while it is being
    // made. OK is scripted for the message box that follows.
    ASSERT_TRUE(mvcomponentregistry::Unregister(ImageManagerComponentProgId));
    dialogs_.Press(IDOK);
    Start();
    // Registered again straight after the start, before the checks: a failed ASSERT leaves the
    // test at once, and the tests that follow in this process need the component.
    mvcomponentregistry::Register(ImageManagerComponentProgId, CLSID_ImageManager,
                                  &mvimagemanager::CreateInstance);

    int boxes = 0;
    // Dialogs of other kinds are passed over. The count then makes sure that the message came
    // exactly once, since the checks in the loop would also pass with no box at all.
    for (const mvaskeddialog& asked : dialogs_.Asked()) {
        if (asked.kind == mvdialogkind::MessageBox) {
            ++boxes;
            EXPECT_EQ(asked.text, u"A component required for Mirovanta cannot be found.\r\nPlease re-run the "
                                  u"installer and select 'Repair'.");
            EXPECT_EQ(asked.caption, u"Mirovanta Error");
            EXPECT_EQ(asked.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        }
    }
    EXPECT_EQ(boxes, 1);
    ASSERT_NE(application_.Frame, nullptr);
    EXPECT_TRUE(application_.Frame->CommandBars) << "made before the image manager";
    // The start does not break off at the missing component: the frame and its command bars are
    // there, the panes are not, and the application has asked to quit.
    EXPECT_FALSE(application_.Frame->DockingPanes);
    EXPECT_TRUE(application_.QuitPosted);
}

} // namespace
