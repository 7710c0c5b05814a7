// Every control in one window on the dialog face colour, saved as a PNG
// (controls-gallery.png in the build folder) for people to look at.
#include <fstream>

#include "mvtestpaths.h"
#include "tests/platform/win/controls_testing.h"

namespace {

// The class is registered inside the initialiser of a static local, so it happens once, on the
// first call; later calls just hand back the name. Registering the same name a second time would
// fail.
LPCWSTR FaceClass() {
    static LPCWSTR name = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = RecordingProcedure;
        // A system colour stands in for a brush when its index plus one is cast to HBRUSH. The
        // added one keeps colour index 0 distinct from a null brush.
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
        description.lpszClassName = u"mvTestFaceWindow";
        RegisterClassExW(&description);
        return u"mvTestFaceWindow";
    }();
    return name;
}

class ControlGallery : public mvcontroltest {
protected:
    void SetUp() override {
        mvcontroltest::SetUp();
        // The base fixture has already put a window in parent_, so it is destroyed before the
        // handle is overwritten. Controls made afterwards then sit on the face-coloured window.
        DestroyWindow(parent_);
        parent_ = CreateWindowExW(0, FaceClass(), u"Controls", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40,
                                  560, 380, nullptr, nullptr, nullptr, nullptr);
        created_.push_back(parent_);
    }
};

TEST(ControlClasses, AreRegisteredUnderThePlatformNamesWithoutCase) {
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES;
    EXPECT_TRUE(InitCommonControlsEx(&init));
    // The size field tells the call which structure it was given, so zero must be refused even
    // though the class flags are unchanged.
    init.dwSize = 0;
    EXPECT_FALSE(InitCommonControlsEx(&init));
    for (LPCWSTR name : {u"BUTTON", u"edit", u"Static", u"listbox", u"ComboBox", u"ComboLBox", u"scrollbar",
                         u"msctls_updown32", u"msctls_trackbar32"}) {
        WNDCLASSEXW description;
        // The failure message narrows the first four characters. "edit" is the shortest name, with
        // exactly four, so a shorter name added to the list would be read past its end.
        EXPECT_TRUE(GetClassInfoExW(nullptr, name, &description)) << std::string(name, name + 4);
    }
}

TEST_F(ControlGallery, EveryControlDrawnInOneWindow) {
    Make(WC_BUTTON, u"Plotting", BS_GROUPBOX, {10, 6, 200, 112}, 1);
    // WS_GROUP opens the radio group here, and the next WS_GROUP, on "Show axes", closes it. The
    // radio buttons must therefore be created one after another.
    Make(WC_BUTTON, u"Manual", BS_AUTORADIOBUTTON | WS_GROUP, {20, 26, 190, 44}, 6001);
    HWND family = Make(WC_BUTTON, u"Family Plot", BS_AUTORADIOBUTTON, {20, 46, 190, 64}, 6002);
    HWND animation = Make(WC_BUTTON, u"Animation - Repeat", BS_AUTORADIOBUTTON, {20, 66, 190, 84}, 6003);
    HWND axes = Make(WC_BUTTON, u"Show axes", BS_AUTOCHECKBOX | WS_GROUP, {20, 88, 190, 106}, 6010);
    SendMessageW(family, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(axes, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(animation, FALSE);

    Make(WC_STATIC, u"Name:", SS_RIGHT, {210, 14, 262, 30}, 2);
    HWND name = Make(WC_EDIT, u"Equation 1", ES_AUTOHSCROLL, {266, 10, 540, 32}, 5250, WS_EX_CLIENTEDGE);
    Make(WC_STATIC, u"Equation:", SS_RIGHT, {210, 42, 262, 58}, 3);
    Make(WC_EDIT, u"y=x\u00B2+2x\u22121", ES_AUTOHSCROLL, {266, 38, 540, 60}, 5257, WS_EX_CLIENTEDGE);

    HWND list = Make(WC_LISTBOX, u"", LBS_NOTIFY | WS_VSCROLL, {210, 70, 400, 170}, 5550, WS_EX_CLIENTEDGE);
    for (const char16_t* text :
         {u"a: 1", u"b: 2", u"c: 0.5", u"d: \u03C0", u"e: 3", u"f: 4", u"g: 5", u"h: 6"}) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(list, LB_SETCURSEL, 1, 0);

    HWND letters =
        Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, {410, 70, 540, 170}, 5997);
    for (const char16_t* text : {u"b", u"a", u"c"}) {
        SendMessageW(letters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // CBS_SORT reorders b, a, c on insertion, so index 0 is "a", not the first string added.
    SendMessageW(letters, CB_SETCURSEL, 0, 0);
    HWND presets = Make(WC_COMBOBOX, u"", CBS_DROPDOWN | WS_VSCROLL, {410, 100, 540, 200}, 6056);
    SendMessageW(presets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"User Defined"));
    SendMessageW(presets, CB_SETCURSEL, 0, 0);

    HWND order = Make(WC_EDIT, u"", ES_NUMBER, {410, 134, 480, 156}, 5970, WS_EX_CLIENTEDGE);
    // UDS_AUTOBUDDY takes the window just before it in z-order as its buddy, so the number edit
    // must be created immediately before. UDS_SETBUDDYINT then writes the position into that edit,
    // which is why setting 3 makes its text "3".
    HWND spin = Make(UPDOWN_CLASS, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                     {0, 0, 16, 22}, 5971);
    SendMessageW(spin, UDM_SETRANGE32, 1, 9);
    SendMessageW(spin, UDM_SETPOS32, 0, 3);
    EXPECT_EQ(TextOf(order), u"3");

    Make(WC_STATIC, u"Animation Speed", SS_CENTER, {10, 122, 200, 138}, 4);
    HWND speed = Make(TRACKBAR_CLASS, u"", TBS_AUTOTICKS, {10, 140, 200, 172}, 6004);
    // The low word is the minimum and the high word the maximum, giving 1 to 10 with the thumb at
    // 7.
    SendMessageW(speed, TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
    SendMessageW(speed, TBM_SETPOS, TRUE, 7);

    HWND bar = Make(WC_SCROLLBAR, u"", SBS_HORZ, {10, 184, 400, 201}, 7);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 99;
    info.nPage = 20;
    // With a maximum of 99 and a page of 20 the furthest position is 99 - 20 + 1 = 80, so 30 is
    // kept as given.
    info.nPos = 30;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);

    Make(WC_EDIT, u"n=1\r\nx=0.5\r\nn=2\r\nx=0.6931\r\nn=3\r\nx=0.7998\r\nn=4\r\nx=0.8602",
         ES_MULTILINE | WS_VSCROLL | ES_READONLY, {10, 210, 200, 300}, 7050, WS_EX_CLIENTEDGE);
    Make(WC_STATIC, u"", SS_ETCHEDHORZ, {210, 214, 540, 216}, 5);
    HWND ok = Make(WC_BUTTON, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {210, 306, 285, 330}, 1);
    Make(WC_BUTTON, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, {295, 306, 370, 330}, 2);
    Make(WC_BUTTON, u"Help", BS_PUSHBUTTON | WS_TABSTOP, {380, 306, 455, 330}, 9);
    // An edit without ES_NOHIDESEL shows its selection only while focused, so focus is needed for
    // the highlight count below. Characters 0 to 8 cover "Equation" and leave out " 1".
    SetFocus(name);
    SendMessageW(name, EM_SETSEL, 0, 8);
    Pump();

    // What a user would see: the default button's frame, the chosen list item,
    // the chosen letter, the check mark and the focused edit's selection.
    EXPECT_EQ(mvReadWindowPixel(ok, {30, 0}), GetSysColor(COLOR_HIGHLIGHT));
    RECT item;
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // The pixel counts are loose lower bounds, so small changes in glyph shapes do not break them.
    EXPECT_GT(CountPixels(list, item, GetSysColor(COLOR_HIGHLIGHT)), 100);
    EXPECT_GT(CountDark(letters, {4, 4, 30, 16}), 5);
    EXPECT_GT(CountDark(axes, {2, 5, 11, 13}), 8);
    RECT client;
    GetClientRect(name, &client);
    EXPECT_GT(CountPixels(name, client, GetSysColor(COLOR_HIGHLIGHT)), 100);

    std::string path = std::string(MV_BINARY_DIR) + "/controls-gallery.png";
    ASSERT_TRUE(mvSaveWindowPng(parent_, path.c_str()));
    std::ifstream saved(path, std::ios::binary);
    // A PNG signature is eight bytes with the letters at offsets 1 to 3. If the read falls short,
    // the zero filling stays and the comparison fails.
    std::string header(8, '\0');
    saved.read(header.data(), 8);
    EXPECT_EQ(header.substr(1, 3), "PNG");

    // The dropped list of a combo box is a window of its own.
    SendMessageW(letters, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    // The open list is expected at the top of the top-level z-order, so it has to be looked up
    // while still dropped. If the parent comes back instead, the test stops before saving the
    // wrong window.
    HWND dropped = GetTopWindow(nullptr);
    ASSERT_NE(dropped, parent_);
    EXPECT_GT(CountPixels(dropped, {0, 0, 120, 14}, GetSysColor(COLOR_HIGHLIGHT)), 100);
    EXPECT_TRUE(
        mvSaveWindowPng(dropped, (std::string(MV_BINARY_DIR) + "/controls-gallery-dropped.png").c_str()));
    SendMessageW(letters, CB_SHOWDROPDOWN, FALSE, 0);
}

} // namespace
