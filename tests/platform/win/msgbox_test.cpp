// Message boxes: real dialogs answered by scripted users; their buttons,
// default button and Escape by type; their layout and drawing; and the loud
// failure of a box that nobody can answer.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/display/mvwindowimage.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// The control id under which GetDlgItem finds the text of the box.
constexpr int MessageTextId = 0xFFFF;

struct mvboxbutton {
    int id;
    std::u16string text;
};

// The buttons of a box in template order.
std::vector<mvboxbutton> ButtonsOf(HWND box) {
    std::vector<mvboxbutton> buttons;
    // Follows the sibling chain from the first child, which keeps the order of the controls. The
    // class name leaves out children that are not buttons, such as the text.
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR className[16] = {};
        GetClassNameW(child, className, 16);
        if (std::u16string(className) == u"Button") {
            WCHAR text[32] = {};
            GetWindowTextW(child, text, 32);
            buttons.push_back({GetDlgCtrlID(child), text});
        }
    }
    return buttons;
}

// GetWindowRect answers in screen coordinates. MapWindowPoints moves both corners, read as two
// POINTs, into the client area of the control's parent, so the result does not depend on where the
// box stands.
RECT ClientPlaceOf(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

class MessageBoxes : public mvdialogtest {};

TEST_F(MessageBoxes, TheScriptedAnswerIsReturnedAndTheBoxIsRecorded) {
    HWND owner = TopLevel(100, 100, 500, 400);
    bool ownerDisabled = false;
    mvscripteddialogs script;
    // Act runs while the box is open and before the button is pressed. The owner is enabled again
    // once MessageBoxW returns, so its state has to be caught here.
    script.Act([&](HWND) { ownerDisabled = !IsWindowEnabled(owner); }).Press(IDNO);
    const UINT type = MB_YESNO | MB_ICONQUESTION;
    EXPECT_EQ(MessageBoxW(owner, u"Delete all objects in current page ?", u"Mirovanta Warning", type), IDNO);
    ASSERT_EQ(script.Asked().size(), 1u);
    const mvaskeddialog& asked = script.Asked()[0];
    EXPECT_EQ(asked.kind, mvdialogkind::MessageBox);
    EXPECT_EQ(asked.text, u"Delete all objects in current page ?");
    EXPECT_EQ(asked.caption, u"Mirovanta Warning");
    EXPECT_EQ(asked.style, type);
    EXPECT_EQ(asked.owner, owner);
    EXPECT_EQ(script.Unused(), 0u);
    // The owner waits while the box is up and is back afterwards.
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxes, EachTypeShowsItsButtonsAndAnswersWithThem) {
    struct {
        UINT type;
        std::vector<mvboxbutton> buttons;
    } cases[] = {
        {MB_OK, {{IDOK, u"OK"}}},
        {MB_OKCANCEL, {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}}},
        {MB_ABORTRETRYIGNORE, {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}}},
        {MB_YESNOCANCEL, {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}}},
        {MB_YESNO, {{IDYES, u"&Yes"}, {IDNO, u"&No"}}},
        {MB_RETRYCANCEL, {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}}},
        {MB_CANCELTRYCONTINUE,
         {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}}},
    };
    for (const auto& c : cases) {
        // Opens a new box for each button of each type, 16 in all, because pressing a button
        // closes the box.
        for (const mvboxbutton& pressed : c.buttons) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", button " << pressed.id);
            std::vector<mvboxbutton> shown;
            mvscripteddialogs script;
            script.Act([&](HWND box) { shown = ButtonsOf(box); }).Press(pressed.id);
            // The icon bits share one argument with the button type and must not change which
            // buttons appear.
            EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", c.type | MB_ICONEXCLAMATION), pressed.id);
            ASSERT_EQ(shown.size(), c.buttons.size());
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(shown[i].id, c.buttons[i].id);
                EXPECT_EQ(shown[i].text, c.buttons[i].text);
            }
        }
    }
}

TEST_F(MessageBoxes, EnterTakesTheDefaultButtonAndEscapeTheCancellingOne) {
    // Types a real key instead of naming a button, so the box itself has to find its default.
    auto enter = [](HWND) { mvuserinput::PressKey(VK_RETURN); };
    // MB_DEFBUTTON3 on a box with a single button falls back to that button. MB_YESNO has no
    // cancelling button, so Escape leaves it open.
    struct {
        UINT type;
        int onEnter;
        int onEscape; // 0: Escape does nothing
    } cases[] = {
        {MB_OK, IDOK, IDOK},
        {MB_OKCANCEL, IDOK, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, IDCANCEL},
        {MB_YESNO, IDYES, 0},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, 0},
        {MB_OK | MB_DEFBUTTON3, IDOK, IDOK},
        {MB_RETRYCANCEL, IDRETRY, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        {
            mvscripteddialogs script;
            script.Act(enter);
            EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", c.type), c.onEnter);
        }
        mvscripteddialogs script;
        // Where Escape does nothing the box waits for the next answer.
        script.Cancel().Press(IDYES);
        // Where Escape closes the box, the Press is left over and Unused gives 1. With MB_YESNO
        // both answers are used up: Escape has no effect and the box then returns IDYES.
        EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", c.type), c.onEscape != 0 ? c.onEscape : IDYES);
        EXPECT_EQ(script.Unused(), c.onEscape != 0 ? 1u : 0u);
    }
}

TEST_F(MessageBoxes, TheBoxIsLaidOutAroundItsWrappedTextAndDrawnWithItsIcon) {
    HWND owner = TopLevel(300, 200, 600, 400);
    const std::u16string text =
        u"One or more dependent objects will also be deleted. They are the points, lines and curves "
        u"that were made from the object you chose.\nDo you wish to proceed ?";
    std::filesystem::path picture =
        std::filesystem::temp_directory_path() / ("mvmessagebox-" + std::to_string(getpid()) + ".png");
    // These are filled in while the box is open, since its windows are gone once MessageBoxW
    // returns.
    RECT textPlace{};
    RECT boxPlace{};
    std::vector<RECT> buttonPlaces;
    COLORREF iconCentre = 0;
    COLORREF iconCorner = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND box) {
            EXPECT_EQ(GetFocus(), GetDlgItem(box, IDNO));
            textPlace = ClientPlaceOf(GetDlgItem(box, MessageTextId));
            GetWindowRect(box, &boxPlace);
            for (int id : {IDYES, IDNO}) {
                buttonPlaces.push_back(ClientPlaceOf(GetDlgItem(box, id)));
            }
            // The icon is 32 pixels wide and starts at 11, 11, so 16 further is its middle, while
            // 1 further lies in the corner that the disc leaves free.
            iconCentre = mvReadWindowPixel(box, {11 + 16, 11 + 16});
            iconCorner = mvReadWindowPixel(box, {11 + 1, 11 + 1});
            EXPECT_TRUE(mvSaveWindowPng(box, picture.c_str()));
        })
        .Press(IDNO);
    EXPECT_EQ(MessageBoxW(owner, text.c_str(), u"Mirovanta Warning", MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2),
              IDNO);
    // The text wraps beside the 32-pixel icon and sits above the buttons.
    EXPECT_GT(textPlace.left, 11 + 32);
    // The text has only one line break of its own, so a height of three lines of 12 pixels also
    // needs its long first part to wrap.
    EXPECT_GE(textPlace.bottom - textPlace.top, 3 * 12);
    // A horizontal dialog unit is a quarter of the average character width: 280 * 6.42 / 4 =
    // 449.4, which MulDiv rounds to 449.
    EXPECT_LE(textPlace.right - textPlace.left, MulDiv(280, 642, 400)) << "280 units at 6.42 px per 4";
    ASSERT_EQ(buttonPlaces.size(), 2u);
    EXPECT_GT(buttonPlaces[0].top, textPlace.bottom);
    EXPECT_EQ(buttonPlaces[0].top, buttonPlaces[1].top);
    EXPECT_EQ(buttonPlaces[0].right - buttonPlaces[0].left, MulDiv(50, 642, 400));
    // The box is centred over its owner.
    RECT ownerPlace;
    GetWindowRect(owner, &ownerPlace);
    // Left plus right is twice the centre, so a difference of 1 allows half a pixel for sizes that
    // do not divide evenly.
    EXPECT_NEAR(boxPlace.left + boxPlace.right, ownerPlace.left + ownerPlace.right, 1);
    EXPECT_NEAR(boxPlace.top + boxPlace.bottom, ownerPlace.top + ownerPlace.bottom, 1);
    // The error icon: a red disc with a white cross through its centre, on the face colour.
    EXPECT_EQ(iconCentre, RGB(255, 255, 255));
    EXPECT_EQ(iconCorner, GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
    std::filesystem::remove(picture);
}

TEST_F(MessageBoxes, TheBoxGrowsWithTheResolution) {
    auto sizeAt = [](int dpi) {
        // The resolution has to be in place before the box is created, and it must last through
        // the measuring, which happens while the box is open.
        mvscopeddpi scoped(dpi);
        SIZE size{};
        mvscripteddialogs script;
        script
            .Act([&](HWND box) {
                RECT button;
                GetWindowRect(GetDlgItem(box, IDOK), &button);
                size = {button.right - button.left, button.bottom - button.top};
            })
            .Press(IDOK);
        MessageBoxW(nullptr, u"Text", u"Caption", MB_OK | MB_ICONINFORMATION);
        return size;
    };
    const SIZE at96 = sizeAt(96);
    const SIZE at144 = sizeAt(144);
    // 50 units across at the font's exact average width (6.42 px at 96 dpi,
    // 9.44 at 144), 14 down at its height.
    EXPECT_EQ(at96.cx, MulDiv(50, 642, 400));
    // 50 * 9.44 / 4 = 118, against 80 at 96 dpi. Plain scaling by 1.5 would give 120, so the
    // font's own width decides. The height is 14 * 17 / 8 = 29.75, rounded to 30.
    EXPECT_EQ(at144.cx, 118);
    EXPECT_EQ(at144.cy, MulDiv(14, 17, 8));
}

TEST_F(MessageBoxes, ATypeOrOwnerThatCannotBeShownGivesZero) {
    mvscripteddialogs script;
    // 7 is one past the last button type, MB_CANCELTRYCONTINUE, and 0x50 in the next line is not
    // one of the icon values.
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", 7), 0);
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", MB_OK | 0x50), 0);
    EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(0x7777), u"Text", u"Caption", MB_OK), 0);
    // The script holds no answer yet, so a box that did open would have failed the test. The empty
    // record shows that the three calls gave up before asking.
    EXPECT_TRUE(script.Asked().empty());
    // No caption is the platform's "Error".
    script.Press(IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(script.Asked().at(0).caption, u"Error");
}

// Failures are reported through the handler; each leaves the box answered with 0.
void AskWithNoAnswerLeft() {
    // The EXPECT_EQ has to hold here: EXPECT_NONFATAL_FAILURE accepts exactly one failure, the one
    // about the missing answer, and a second would fail the outer test.
    mvscripteddialogs script;
    EXPECT_EQ(MessageBoxW(nullptr, u"Invalid axis ranges", u"Mirovanta Error", MB_OK), 0);
}
void AskWithAButtonTheBoxLacks() {
    mvscripteddialogs script;
    script.Press(IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"Invalid axis ranges", u"Mirovanta Error", MB_OK), 0);
}
void AskWithAFile() {
    mvscripteddialogs script;
    // An answer meant for a file dialog does not fit a message box and is reported, not skipped.
    script.ChooseFile(u"/tmp/a.csv");
    EXPECT_EQ(MessageBoxW(nullptr, u"Invalid axis ranges", u"Mirovanta Error", MB_OK), 0);
}
void AskWithoutScript() {
    EXPECT_EQ(MessageBoxW(nullptr, u"Invalid axis ranges", u"Mirovanta Error", MB_OK), 0);
}

TEST_F(MessageBoxes, ABoxNobodyCanAnswerFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        AskWithNoAnswerLeft(),
        "\"Mirovanta Error\" (\"Invalid axis ranges\") waits for an answer and no scripted "
        "answer is left");
    EXPECT_NONFATAL_FAILURE(AskWithAButtonTheBoxLacks(), "presses button 6, which the dialog");
    EXPECT_NONFATAL_FAILURE(AskWithAFile(), "answers a file to the dialog \"Mirovanta Error\"");
    EXPECT_NONFATAL_FAILURE(AskWithoutScript(), "no script is installed");
}

using MessageBoxesDeathTest = MessageBoxes;

TEST_F(MessageBoxesDeathTest, WithoutAFailureHandlerTheProcessStopsAndSaysWhy) {
    // The statement runs in a child process, so removing the handler there does not affect the
    // other tests. The expected text is a regular expression, hence the escaped parentheses, which
    // the substring matches above do not need.
    EXPECT_DEATH(
        {
            mvscripteddialogs::SetFailureHandler(nullptr);
            MessageBoxW(nullptr, u"Invalid axis ranges", u"Mirovanta Error", MB_OK | MB_ICONEXCLAMATION);
        },
        "Unanswered dialog: the dialog \"Mirovanta Error\" \\(\"Invalid axis ranges\"\\) waits for an "
        "answer");
}

} // namespace
