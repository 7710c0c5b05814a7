// Editing draw options through their dialogs, as a user does it: what the
// controls show, which groups the option bits, the drawing mode and the
// capabilities leave enabled, what OK stores with its change bits and that
// Cancel stores nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/mvstring.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TComboBox.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/ui/mvdrawoptionstesting.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvcursordrawoptionsdialog.h"
#include "ui/mvlineselectorcombobox.h"

namespace {

using Dialog = mvaxisobjectdrawoptionsdialog;
// The five group bits of Edit. As the enabling cases below show, 0x1 is the line, 0x2 the dash
// style, 0x4 the fill, and 0x8 and 0x10 stand for transparency and gradient. The marker bit 0x20
// is left out.
constexpr int AllGroups = 0x1F;

std::u16string TextOfItem(HWND dialog, int id) {
    // The buffer starts zeroed, so a control that is not there reads as an empty text. A text of
    // more than 63 characters is cut.
    WCHAR text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

void SetTextOfItem(HWND dialog, int id, const char16_t* text) {
    SetDlgItemTextW(dialog, id, text);
}

// The combo box object of a control of the running dialog.
template <class T> T* ControlOf(HWND dialog, int id) {
    // The result is null when the object behind the control is of another class, so T must match
    // the class the dialog itself created.
    return dynamic_cast<T*>(TWindow::GetWindowPtr(GetDlgItem(dialog, id)));
}

bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The colour inside a colour button's swatch, left of its arrow.
COLORREF SwatchOf(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    RECT client;
    GetClientRect(button, &client);
    // The pixel is taken a third of the way across at half height: in a button of 60 by 24 that is
    // (20, 12). It is what has been painted, so a colour changed a moment ago shows only after the
    // paint has been handled.
    return mvReadWindowPixel(button, {client.right / 3, client.bottom / 2});
}

using DrawOptionsDialog = mvdialogtest;

TEST_F(DrawOptionsDialog, TheDefaultsShowAsAQuarterPointAndOkWithoutChangesStoresNothing) {
    mvaxisobjectdrawoptions options;
    const mvaxisobjectdrawoptions before = options;
    std::u16string caption, thickness, angle, transparency;
    double shownThickness = 0;
    // No combo box selection a test expects is -1, so a script step that did not run cannot pass
    // by chance.
    int dashStyle = -1;
    COLORREF line = 0;
    mvscripteddialogs script;
    // The script has to stand before Edit is called: Edit returns only once the dialog has closed,
    // and the steps run while it is open. They write to the locals above, which the checks read
    // afterwards.
    script
        .Act([&](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            caption = text;
            auto* list = ControlOf<mvlineselectorcombobox>(dialog, Dialog::IdThickness);
            // A failed ASSERT leaves only this lambda, not the test. The OK step still closes the
            // dialog.
            ASSERT_NE(list, nullptr);
            shownThickness = list->GetSelectedThickness();
            thickness = list->GetText();
            dashStyle =
                static_cast<int>(SendDlgItemMessageW(dialog, Dialog::IdDashStyle, CB_GETCURSEL, 0, 0));
            angle = TextOfItem(dialog, Dialog::IdGradientAngle);
            transparency = TextOfItem(dialog, Dialog::IdTransparencyText);
            line = SwatchOf(dialog, Dialog::IdLineColour);
        })
        .Press(IDOK);
    int changed = -1;
    // Edit returns 1 for OK and 2 for Cancel. The change bits start at -1, so the 0 expected below
    // must have been written by Edit.
    EXPECT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    EXPECT_EQ(caption, u"Edit Draw Options");
    EXPECT_EQ(shownThickness, 0.25);
    EXPECT_EQ(thickness, u"\u00BC pt");
    EXPECT_EQ(dashStyle, 0);
    EXPECT_EQ(angle, u"0\u00B0");
    EXPECT_EQ(transparency, u"0 %");
    EXPECT_EQ(line, RGB(255, 0, 0));
    EXPECT_EQ(changed, 0);
    ExpectSameDrawOptions(options, before);
    // The thickness is shown in points but kept in millimetres. Untouched, it must stay exactly
    // the stored number and not a value converted there and back.
    EXPECT_EQ(options.lineThickness, 0.08786495);
}

TEST_F(DrawOptionsDialog, AThicknessChosenInPointsIsStoredInMillimetres) {
    mvaxisobjectdrawoptions options;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            ControlOf<mvlineselectorcombobox>(dialog, Dialog::IdThickness)->SelectThickness(1.5);
            SendDlgItemMessageW(dialog, Dialog::IdDashStyle, CB_SETCURSEL, 3, 0);
        })
        .Press(IDOK);
    int changed = 0;
    EXPECT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    // The factor is millimetres per point: 1.5 * 0.3514598 = 0.5271897.
    EXPECT_DOUBLE_EQ(options.lineThickness, 1.5 * 0.3514598);
    EXPECT_EQ(options.dashStyle, 3);
    // Two fields were edited, thickness and dash style, and each reports its own bit.
    EXPECT_EQ(changed, 0x20 | 0x40);
}

TEST_F(DrawOptionsDialog, TypedTransparencySetsTheFlagAndPreviewsTheFillsAndZeroClearsIt) {
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(255, 0, 0);
    options.fillColour2 = TColor(0, 0, 255);
    options.gradientFill = true; // colour 2 shows only with a gradient
    COLORREF preview1 = 0, preview2 = 0;
    int slider = -1;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // The edit needs the focus first, because the slider and previews follow when the
            // focus leaves it. Setting the text alone would not be enough.
            SetFocus(GetDlgItem(dialog, Dialog::IdTransparencyText));
            SetTextOfItem(dialog, Dialog::IdTransparencyText, u"40");
            // Leaving the edit moves the slider and recolours the previews.
            SetFocus(GetDlgItem(dialog, Dialog::IdThickness));
            slider = static_cast<int>(SendDlgItemMessageW(dialog, Dialog::IdTransparency, TBM_GETPOS, 0, 0));
            // The slider position can be asked for at once, but the swatches are read from the
            // screen, so their pending paints have to be handled first.
            mvmessagepump::PumpPending();
            preview1 = SwatchOf(dialog, Dialog::IdFillColour1);
            preview2 = SwatchOf(dialog, Dialog::IdFillColour2);
        })
        .Press(IDOK);
    int changed = 0;
    ASSERT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    EXPECT_EQ(slider, 40);
    // At 40 % a channel c shows as 153c/255 + 102.
    EXPECT_EQ(preview1, RGB(255, 102, 102));
    // For blue, the two zero channels rise to 102 and the full one stays at 153 + 102 = 255.
    EXPECT_EQ(preview2, RGB(102, 102, 255));
    EXPECT_EQ(options.transparency, 40.0);
    EXPECT_TRUE(options.transparent);
    // One typed number changes two fields, the percentage and the transparent flag, so two bits
    // are reported.
    EXPECT_EQ(changed, 0x400 | 0x200);
    EXPECT_EQ(options.fillColour1, TColor(255, 0, 0)) << "the preview is not the colour";
    EXPECT_TRUE(options.gradientFill);

    mvscripteddialogs again;
    std::u16string shown;
    again
        .Act([&](HWND dialog) {
            shown = TextOfItem(dialog, Dialog::IdTransparencyText);
            // The focus does not leave the edit this time. OK has to read the text itself, and a 0
            // also clears the flag.
            SetTextOfItem(dialog, Dialog::IdTransparencyText, u"0");
        })
        .Press(IDOK);
    ASSERT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    EXPECT_EQ(shown, u"40 %");
    EXPECT_EQ(options.transparency, 0.0);
    EXPECT_FALSE(options.transparent);
    EXPECT_EQ(changed, 0x400 | 0x200);
}

TEST_F(DrawOptionsDialog, MovingTheSliderWritesThePercentage) {
    mvaxisobjectdrawoptions options;
    std::u16string shown;
    int upDown = -1;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SetFocus(GetDlgItem(dialog, Dialog::IdTransparency));
            // End takes a trackbar to its maximum, here 100.
            mvuserinput::PressKey(VK_END);
        })
        .Act([&](HWND dialog) {
            // The reading is a step of its own, so that the key press has been handled before the
            // text and the up-down are looked at.
            shown = TextOfItem(dialog, Dialog::IdTransparencyText);
            upDown = static_cast<int>(
                SendDlgItemMessageW(dialog, Dialog::IdTransparencyUpDown, UDM_GETPOS32, 0, 0));
        })
        .Press(IDOK);
    int changed = 0;
    ASSERT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    EXPECT_EQ(shown, u"100 %");
    // Three controls show one percentage. The up-down must follow the slider, or its next click
    // would step from an old position.
    EXPECT_EQ(upDown, 100);
    EXPECT_EQ(options.transparency, 100.0);
    EXPECT_EQ(changed, 0x400 | 0x200);
}

TEST(DrawOptionsPreview, TransparencyFadesEachChannelTowardsWhite) {
    // Each channel moves towards 255 by the given percentage: 0 becomes 255 * 0.4 = 102 and 255
    // stays. At 100 every colour is white.
    EXPECT_EQ(Dialog::TransparencyPreviewColour(TColor(255, 0, 0), 40), TColor(255, 102, 102));
    EXPECT_EQ(Dialog::TransparencyPreviewColour(TColor(10, 20, 30), 0), TColor(10, 20, 30));
    EXPECT_EQ(Dialog::TransparencyPreviewColour(TColor(10, 20, 30), 100), TColor(255, 255, 255));
    // No colour has no channels to fade, so it must come back as no colour and not as a shade of
    // grey.
    EXPECT_TRUE(Dialog::TransparencyPreviewColour(TColor::None, 50).IsNone());
}

TEST_F(DrawOptionsDialog, CancelLeavesTheOptionsAsTheyWere) {
    mvaxisobjectdrawoptions options;
    options.dashStyle = 2;
    const mvaxisobjectdrawoptions before = options;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SetTextOfItem(dialog, Dialog::IdTransparencyText, u"70");
            ControlOf<mvlineselectorcombobox>(dialog, Dialog::IdThickness)->SelectThickness(6.0);
            CheckDlgButton(dialog, Dialog::IdGradientFill, BST_CHECKED);
        })
        .Cancel();
    int changed = -1;
    EXPECT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 2);
    // On Cancel the caller's change bits are not written at all, not even with 0, so a caller must
    // look at the result before using them.
    EXPECT_EQ(changed, -1);
    ExpectSameDrawOptions(options, before);
}

TEST_F(DrawOptionsDialog, PickingALineColourFromThePopupStoresIt) {
    mvaxisobjectdrawoptions options;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            // The click opens the colour popup, and the keys that follow go to it and not to the
            // dialog.
            mvuserinput::Click(GetDlgItem(dialog, Dialog::IdLineColour), {10, 5});
            // From no entry: Automatic, then the first cell (black).
            mvuserinput::PressKey(VK_RIGHT);
            mvuserinput::PressKey(VK_RIGHT);
            mvuserinput::PressKey(VK_RETURN);
        })
        .Press(IDOK);
    int changed = 0;
    ASSERT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    EXPECT_EQ(options.lineColour, TColor(0, 0, 0));
    // By default both fill colours equal the line colour. Only the line's bit is reported, so the
    // fills do not follow when the line is changed.
    EXPECT_EQ(changed, 0x1);
}

TEST_F(DrawOptionsDialog, TheGradientCheckBoxEnablesTheSecondColourAndTheAngle) {
    mvaxisobjectdrawoptions options;
    bool before = true, after = false, angleAfter = false;
    std::u16string angle;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // The two are joined with or, so before becomes false only if both controls are
            // disabled. It starts as true to show that the step ran.
            before = Enabled(dialog, Dialog::IdFillColour2) || Enabled(dialog, Dialog::IdGradientAngle);
            mvuserinput::Click(GetDlgItem(dialog, Dialog::IdGradientFill), {4, 4});
        })
        .Act([&](HWND dialog) {
            after = Enabled(dialog, Dialog::IdFillColour2);
            angleAfter =
                Enabled(dialog, Dialog::IdGradientAngle) && Enabled(dialog, Dialog::IdGradientAngleUpDown);
            // The up-down's upper arrow steps the angle by one degree.
            HWND upDown = GetDlgItem(dialog, Dialog::IdGradientAngleUpDown);
            RECT arrows;
            GetClientRect(upDown, &arrows);
            // A point 2 pixels from the top, halfway across, lies in the upper arrow whatever the
            // control's size.
            mvuserinput::Click(upDown, {arrows.right / 2, 2});
        })
        .Act([&](HWND dialog) { angle = TextOfItem(dialog, Dialog::IdGradientAngle); })
        .Press(IDOK);
    int changed = 0;
    ASSERT_EQ(options.Edit(nullptr, mvstring(), AllGroups, &changed), 1);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(angleAfter);
    // The up-down writes a space before the degree sign, unlike the text at opening, which is 0
    // and the sign without one. Both read back as the number.
    EXPECT_EQ(angle, u"1 \u00B0");
    EXPECT_TRUE(options.gradientFill);
    EXPECT_EQ(options.gradientAngle, 1.0);
    EXPECT_EQ(changed, 0x80 | 0x100);
}

// Which controls each case leaves enabled.
struct mvenablecase {
    // Each flag stands for controls that must switch together: line for the thickness and line
    // colour, transparency for the slider, edit and up-down, gradient for the check box, second
    // colour, angle and its up-down.
    const char* what;
    int options;
    int drawingMode;
    int capabilities;
    bool line, dash, fill1, transparency, gradient;
};

TEST_F(DrawOptionsDialog, OptionBitsDrawingModeAndCapabilitiesChooseTheEnabledGroups) {
    // Three inputs must agree before a group is enabled. The option bits depend on one another:
    // 0x2 without 0x1 gives no dash style, and 0x18 without 0x4 gives neither transparency nor
    // gradient. Drawing mode 1 leaves only the line and the first fill colour, even with all bits
    // set. Of the capabilities, 1 allows the gradient and 2 the transparency.
    const mvenablecase cases[] = {
        {"everything", AllGroups, 2, 3, true, true, true, true, true},
        {"lines only", 0x3, 2, 3, true, true, false, false, false},
        {"no line options", 0x1C, 2, 3, false, false, true, true, true},
        {"dash style needs line", 0x2 | 0x1C, 2, 3, false, false, true, true, true},
        {"transparency and gradient need fill", 0x3 | 0x18, 2, 3, true, true, false, false, false},
        {"plain drawing", AllGroups, 1, 3, true, false, true, false, false},
        {"gradient only", AllGroups, 2, 1, true, true, true, false, true},
        {"transparency only", AllGroups, 2, 2, true, true, true, true, false},
    };
    for (const mvenablecase& c : cases) {
        mvaxisobjectdrawoptions options;
        options.drawingMode = c.drawingMode;
        options.capabilities = c.capabilities;
        options.gradientFill = true; // so that only the options can disable colour 2
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                EXPECT_EQ(Enabled(dialog, Dialog::IdThickness), c.line) << c.what;
                EXPECT_EQ(Enabled(dialog, Dialog::IdLineColour), c.line) << c.what;
                EXPECT_EQ(Enabled(dialog, Dialog::IdDashStyle), c.dash) << c.what;
                EXPECT_EQ(Enabled(dialog, Dialog::IdFillColour1), c.fill1) << c.what;
                for (int id :
                     {Dialog::IdTransparency, Dialog::IdTransparencyText, Dialog::IdTransparencyUpDown}) {
                    EXPECT_EQ(Enabled(dialog, id), c.transparency) << c.what << " " << id;
                }
                for (int id : {Dialog::IdFillColour2, Dialog::IdGradientFill, Dialog::IdGradientAngle,
                               Dialog::IdGradientAngleUpDown}) {
                    EXPECT_EQ(Enabled(dialog, id), c.gradient) << c.what << " " << id;
                }
            })
            .Cancel();
        // A caller that does not need the change bits may pass null for them.
        EXPECT_EQ(options.Edit(nullptr, mvstring(), c.options, nullptr), 2) << c.what;
    }
}

TEST_F(DrawOptionsDialog, PointsGetTheMarkerTypeAndSize) {
    mvaxisobjectdrawoptions options;
    // The type is also the position in the list: 3 shows Diamond, and choosing entry 1 below
    // stores 1.
    options.pointType = 3;
    std::u16string shownType, shownSize, steppedSize;
    int count = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            auto* types = ControlOf<TComboBox>(dialog, mvcursordrawoptionsdialog::IdPointType);
            ASSERT_NE(types, nullptr);
            count = types->GetCount();
            shownType = types->GetText();
            shownSize = TextOfItem(dialog, mvcursordrawoptionsdialog::IdPointSize);
            types->SetSelIndex(1);
            // The size's up-down steps the whole number in its text.
            HWND upDown = GetDlgItem(dialog, mvcursordrawoptionsdialog::IdPointSizeUpDown);
            RECT arrows;
            GetClientRect(upDown, &arrows);
            mvuserinput::Click(upDown, {arrows.right / 2, 2});
        })
        .Act([&](HWND dialog) {
            steppedSize = TextOfItem(dialog, mvcursordrawoptionsdialog::IdPointSize);
            // The arrows step by whole numbers, 3 to 4 here, but a typed fraction is kept: 5.5 is
            // stored as it stands.
            SetTextOfItem(dialog, mvcursordrawoptionsdialog::IdPointSize, u"5.5");
        })
        .Press(IDOK);
    int changed = 0;
    // Bit 0x20 asks for the marker controls, whose ids come from the cursor options dialog, next
    // to the line and dash style groups.
    ASSERT_EQ(options.Edit(nullptr, mvstring(), 3 | 0x20, &changed), 1);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(shownType, u"Diamond");
    EXPECT_EQ(shownSize, u"3");
    EXPECT_EQ(steppedSize, u"4");
    EXPECT_EQ(options.pointType, 1);
    EXPECT_EQ(options.pointSize, 5.5);
    EXPECT_EQ(changed, 0x1000 | 0x2000);
}

TEST_F(DrawOptionsDialog, InARightToLeftLocaleTheThicknessesReadAsDecimals) {
    // The locale has to be set before Edit, since the list's texts are made while the dialog is
    // set up. It is restored when the test ends.
    const mvscopedlocale arabic(0x0401);
    mvaxisobjectdrawoptions options;
    std::u16string first, fifth;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            auto* list = ControlOf<mvlineselectorcombobox>(dialog, Dialog::IdThickness);
            first = list->GetString(0);
            fifth = list->GetString(4);
        })
        .Cancel();
    EXPECT_EQ(options.Edit(nullptr, mvstring(), AllGroups, nullptr), 2);
    // The same entry reads as the quarter sign in the default test above. Here the fraction is
    // spelled out, while the order of the entries stays the same.
    EXPECT_EQ(first, u"0.25 pt");
    EXPECT_EQ(fifth, u"1.5 pt");
}

TEST_F(DrawOptionsDialog, TextsThatAreNotNumbersReadAsZeroAndPercentagesStayWithinTheirRange) {
    mvaxisobjectdrawoptions options;
    options.gradientAngle = 30;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SetTextOfItem(dialog, Dialog::IdGradientAngle, u"abc");
            // Neither edit is left before OK, so OK itself must bring 250 down to 100, and abc
            // turns the angle from 30 to 0 instead of leaving it.
            SetTextOfItem(dialog, Dialog::IdTransparencyText, u"250 %");
        })
        .Press(IDOK);
    ASSERT_EQ(options.Edit(nullptr, mvstring(), AllGroups, nullptr), 1);
    EXPECT_EQ(options.gradientAngle, 0.0);
    EXPECT_EQ(options.transparency, 100.0);
    EXPECT_TRUE(options.transparent);
}

TEST(DrawOptionsNumbers, ATextGivesTheNumberItStartsWith) {
    // Whatever follows the number is ignored, so texts with their degree or percent sign can be
    // read back directly.
    EXPECT_EQ(Dialog::NumberOfText(u"45\u00B0"), 45.0);
    EXPECT_EQ(Dialog::NumberOfText(u"  -2.5 %"), -2.5);
    // An exponent counts as part of the number: 1e2 is 100, not 1.
    EXPECT_EQ(Dialog::NumberOfText(u"1e2"), 100.0);
    EXPECT_EQ(Dialog::NumberOfText(u""), 0.0);
    // The number has to come first, after spaces at most. A digit behind a letter does not count.
    EXPECT_EQ(Dialog::NumberOfText(u"x1"), 0.0);
}

} // namespace
