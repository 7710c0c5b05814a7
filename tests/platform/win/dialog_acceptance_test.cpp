// A modal dialog from a template in the resource text format, compiled by
// rcgen into a language module as the build does, driven by a scripted
// user through the real controls: an edit, a check box, two radio buttons
// and a list box.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/unicode.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr UINT SettingsDialog = 100;
constexpr int TitleEdit = 101;
constexpr int GridBox = 102;
constexpr int DegreesButton = 103;
constexpr int RadiansButton = 104;
constexpr int PageList = 105;

// Carries the values into the dialog and back out. The procedure works on the caller's object
// through a pointer, so the object must live until the dialog has ended.
struct mvsettings {
    std::u16string title = u"Untitled";
    UINT grid = BST_UNCHECKED;
    bool radians = false;
    int page = 0;
};

// Must run while the controls still exist, that is before EndDialog. The title is cut to 63
// characters plus the terminator, and LB_GETCURSEL gives -1 when nothing is selected.
void ReadSettings(HWND dialog, mvsettings& settings) {
    WCHAR title[64] = {};
    GetDlgItemTextW(dialog, TitleEdit, title, 64);
    settings.title = title;
    settings.grid = IsDlgButtonChecked(dialog, GridBox);
    settings.radians = IsDlgButtonChecked(dialog, RadiansButton) == BST_CHECKED;
    settings.page = static_cast<int>(SendDlgItemMessageW(dialog, PageList, LB_GETCURSEL, 0, 0));
}

INT_PTR SettingsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The slot is zero until WM_INITDIALOG fills it, so messages sent before that, such as
    // WM_SETFONT, find a null pointer here. Those fall to the default branch, which does not use
    // it.
    auto* settings = reinterpret_cast<mvsettings*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        settings = reinterpret_cast<mvsettings*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetDlgItemTextW(dialog, TitleEdit, settings->title.c_str());
        CheckDlgButton(dialog, GridBox, settings->grid);
        // This works on the range of ids between the two, so the radio buttons need neighbouring
        // numbers.
        CheckRadioButton(dialog, DegreesButton, RadiansButton,
                         settings->radians ? RadiansButton : DegreesButton);
        for (const char16_t* page : {u"Graph", u"Statistics", u"Space"}) {
            SendDlgItemMessageW(dialog, PageList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page));
        }
        // The strings must already be in the list, because an index cannot be selected in an empty
        // list box.
        SendDlgItemMessageW(dialog, PageList, LB_SETCURSEL, static_cast<WPARAM>(settings->page), 0);
        // TRUE lets the dialog manager give the focus to the first tab stop, the title edit. The
        // scripted typing counts on that.
        return TRUE;
    case WM_COMMAND:
        // OK copies the controls into the settings before the dialog ends; Cancel skips this, so
        // the caller's values stay as they were. In both cases the command id becomes the result
        // of DialogBoxParamW.
        if (LOWORD(wParam) == IDOK) {
            ReadSettings(dialog, *settings);
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class DialogAcceptance : public mvdialogtest {
protected:
    // Compiles the template once for the whole suite. The process id in the folder name keeps test
    // processes running side by side apart, and the quotes keep paths with spaces in one piece.
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / ("mvdialogs-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const std::filesystem::path module = folder_ / "mvantaTST.dll";
        const std::string command = std::string("'") + MV_BINARY_DIR + "/tools/rcgen/rcgen' --module '" +
                                    module.string() + "' '" + MV_FIXTURES_DIR + "/dialogs/settings.rc'";
        const int status = std::system(command.c_str());
        // A failed assertion leaves just this function. The module handle then stays null, and
        // SetUp stops each test at its own check.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        module_ = LoadLibraryW(Utf8ToUtf16(module.string()).c_str());
    }

    // The library is released before the folder holding its file is removed.
    static void TearDownTestSuite() {
        FreeLibrary(module_);
        std::filesystem::remove_all(folder_);
    }

    void SetUp() override {
        mvdialogtest::SetUp();
        ASSERT_NE(module_, nullptr);
        owner_ = TopLevel(40, 40, 700, 500);
    }

    // Blocks until EndDialog is called, so passing the address of the caller's local settings is
    // sound for the whole life of the dialog.
    INT_PTR Run(mvsettings& settings) {
        return DialogBoxParamW(module_, MAKEINTRESOURCEW(SettingsDialog), owner_, SettingsProcedure,
                               reinterpret_cast<LPARAM>(&settings));
    }

    static inline std::filesystem::path folder_;
    static inline HINSTANCE module_ = nullptr;
    HWND owner_ = nullptr;
};

TEST_F(DialogAcceptance, TypedKeysReachTheEditTabWalksTheTemplateAndEnterRunsOk) {
    std::vector<int> focus;
    // Builds a step that notes which control has the focus on entry and then presses the keys. The
    // keys are captured by value because the step runs after this call has returned; the focus
    // list belongs to the test and is shared by reference.
    auto keys = [&focus](std::vector<UINT> pressed) {
        return [&focus, pressed](HWND) {
            focus.push_back(GetDlgCtrlID(GetFocus()));
            for (UINT key : pressed) {
                mvuserinput::PressKey(key);
            }
        };
    };
    mvscripteddialogs script;
    script.Act([&focus](HWND) {
        focus.push_back(GetDlgCtrlID(GetFocus()));
        // The edit's text is selected, so typing replaces it.
        mvuserinput::TypeText(u"Circle");
        mvuserinput::PressKey(VK_TAB);
    });
    script
        .Act(keys({VK_SPACE, VK_TAB})) // the check box: Space checks it
        .Act(keys({VK_DOWN, VK_TAB}))  // the radio group: Down chooses Radians
        .Act(keys({VK_DOWN, VK_TAB}))  // the list box: Down chooses the next page
        .Act(keys({VK_TAB}))           // OK
        .Act(keys({VK_TAB}))           // Cancel, then round to the edit
        .Act(keys({VK_RETURN}));       // Enter runs the default button
    mvsettings settings;
    EXPECT_EQ(Run(settings), IDOK);
    // An entry shows where the Tab of the step before it led. One Tab leaves the radio group as a
    // whole, so RadiansButton does not appear, and the Tab after Cancel wraps round to the edit.
    EXPECT_EQ(focus,
              (std::vector<int>{TitleEdit, GridBox, DegreesButton, PageList, IDOK, IDCANCEL, TitleEdit}));
    EXPECT_EQ(settings.title, u"Circle");
    EXPECT_EQ(settings.grid, BST_CHECKED);
    EXPECT_TRUE(settings.radians);
    // Down moved the list from its first page, index 0, to index 1.
    EXPECT_EQ(settings.page, 1);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::Dialog);
    EXPECT_EQ(script.Asked()[0].caption, u"Page Settings");
    // A modal dialog disables its owner while it is open and has to enable it again when it ends.
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

// The typed text does reach the edit, but Escape arrives as IDCANCEL, for which the procedure does
// not read the controls.
TEST_F(DialogAcceptance, EscapeReturnsCancelAndLeavesTheSettings) {
    mvscripteddialogs script;
    script.Act([](HWND) {
        mvuserinput::TypeText(u"Lost");
        mvuserinput::PressKey(VK_ESCAPE);
    });
    mvsettings settings;
    EXPECT_EQ(Run(settings), IDCANCEL);
    EXPECT_EQ(settings.title, u"Untitled");
    EXPECT_EQ(settings.grid, BST_UNCHECKED);
}

TEST_F(DialogAcceptance, ThePictureShowsTheControlsTextsAndFocus) {
    const std::filesystem::path picture = folder_ / "settings.png";
    RECT box{};
    RECT edit{};
    HWND dialog = nullptr;
    mvscripteddialogs script;
    script.Act([](HWND) {
        mvuserinput::TypeText(u"Circle");
        mvuserinput::PressKey(VK_TAB);
    });
    // A separate step, so that it sees the dialog after the typing and the Tab have taken effect.
    script.Act([&](HWND shown) {
        dialog = shown;
        GetClientRect(shown, &box);
        GetWindowRect(GetDlgItem(shown, TitleEdit), &edit);
        // The rectangle came in screen coordinates. Treated as two points, it is brought into the
        // dialog's client area, where pixels are read.
        MapWindowPoints(nullptr, shown, reinterpret_cast<POINT*>(&edit), 2);
        EXPECT_TRUE(mvSaveWindowPng(shown, picture.c_str()));
        // The check box has the focus; the edit keeps its text on white.
        EXPECT_EQ(GetFocus(), GetDlgItem(shown, GridBox));
        int dark = 0;
        int white = 0;
        // Three pixels are left out on every side to keep the edit's border out of the counts. A
        // pixel is dark when its three channels add up to less than 200, and white must match
        // exactly.
        for (int y = edit.top + 3; y < edit.bottom - 3; ++y) {
            for (int x = edit.left + 3; x < edit.right - 3; ++x) {
                const COLORREF pixel = mvReadWindowPixel(shown, {x, y});
                dark += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200 ? 1 : 0;
                white += pixel == RGB(255, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 20);
        EXPECT_GT(white, dark);
        // Three pixels in from the top right corner the dialog's bare background is expected.
        EXPECT_EQ(mvReadWindowPixel(shown, {box.right - 3, 3}), GetSysColor(COLOR_BTNFACE));
    });
    script.Cancel();
    mvsettings settings;
    EXPECT_EQ(Run(settings), IDCANCEL);
    // The second step sets this handle, so a value here proves that the checks inside it ran.
    EXPECT_NE(dialog, nullptr);
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

} // namespace
