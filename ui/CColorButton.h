// CColorButton: a push button of a dialog turned into a colour chooser. The
// button shows the current colour as a swatch beside a drop-down arrow; a
// click opens a borderless pop-up of 40 named colours with an "Automatic"
// entry above and a "More Colors..." entry (the colour common dialog)
// below. The pop-up runs modally on the mouse capture; the parent hears of
// it through WM_NOTIFY records (NMCOLORBUTTON) with the codes below.
//
// The button is subclassed, not wrapped by a class-library object: its
// parent reflects WM_DRAWITEM and its BN_CLICKED command to it as
// OCM_DRAWITEM and OCM_COMMAND (ReflectToButton does that for a dialog).
//
// The platform has no visual-style library, no palette devices and no
// tooltip control, so the button always draws its classic frame, the
// pop-up draws its colours directly, and the cells carry no tooltips (their
// names are still there: CellName). Flat menus and drop shadows are off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/commctrl.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// Messages a parent reflects to the control that sent them.
constexpr UINT OCM__BASE = WM_USER + 0x1C00;
constexpr UINT OCM_COMMAND = OCM__BASE + WM_COMMAND;
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;

// The colour value of the "Automatic" entry.
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// The record of every notification: the current colour, always valid.
struct NMCOLORBUTTON {
    NMHDR hdr;
    int32_t fColorValid = 0;
    COLORREF clr = 0;
};

class CColorButton {
public:
    // Notification codes.
    static constexpr UINT ColourChanged = 0x8000; // the current colour has changed
    static constexpr UINT PopupOpening = 0x8001;  // the pop-up is about to open
    static constexpr UINT PopupClosed = 0x8002;   // the pop-up has closed
    static constexpr UINT ColourChosen = 0x8003;  // the pop-up ended with a choice
    static constexpr UINT NothingChosen = 0x8004; // the pop-up ended without a choice

    static constexpr int ColourCount = 40;
    static constexpr int Columns = 8;
    // Entry indexes besides the cells 0 to 39.
    static constexpr int EntryNone = -1;
    static constexpr int EntryCustom = -2;
    static constexpr int EntryDefault = -3;
    // String ids of the two text entries and of the first cell's name.
    static constexpr int DefaultTextId = 20580;
    static constexpr int CustomTextId = 20590;
    static constexpr int FirstCellNameId = 20600;

    CColorButton();
    ~CColorButton();
    CColorButton(const CColorButton&) = delete;
    CColorButton& operator=(const CColorButton&) = delete;

    // Takes over an existing button of a dialog and makes it owner-drawn.
    BOOL SubclassWindow(HWND button);
    HWND GetHandle() const { return button_; }

    COLORREF GetColor() const { return colour_; }
    // Stores the colour and redraws the button.
    void SetColor(COLORREF colour);
    COLORREF GetDefaultColor() const { return defaultColour_; }
    // The text of an entry from the library's strings: 0 removes the entry;
    // a string that cannot be loaded leaves the text as it was.
    void SetDefaultText(int stringId);
    void SetCustomText(int stringId);
    // Null when the entry is absent.
    const WCHAR* GetDefaultText() const { return TextOrNull(defaultText_); }
    const WCHAR* GetCustomText() const { return TextOrNull(customText_); }
    bool IsMouseOver() const { return mouseOver_; }

    // The table colour of a cell, and its name (the string table's, else the built-in one).
    static COLORREF CellColor(int index);
    static std::u16string CellName(int index);
    // The 16 custom colours of the colour dialog, shared by every button.
    static COLORREF* CustomColors();

    // Sends a WM_DRAWITEM or a BN_CLICKED WM_COMMAND that a parent received
    // to the control it came from, reflected; true when the control is a
    // colour button and took it.
    static bool ReflectToButton(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    class mvpopup;

    static LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Draw(const DRAWITEMSTRUCT& item) const;
    // Runs the pop-up to its end and tells the parent what came of it.
    void RunPopup();
    bool ChooseWithDialog();
    void Notify(UINT code) const;
    static void SetText(std::unique_ptr<std::u16string>& text, int stringId);
    static const WCHAR* TextOrNull(const std::unique_ptr<std::u16string>& text) {
        return text != nullptr && !text->empty() ? text->c_str() : nullptr;
    }

    HWND button_ = nullptr;
    WNDPROC previousProcedure_ = nullptr;
    COLORREF colour_ = CLR_DEFAULT;
    COLORREF defaultColour_;
    std::unique_ptr<std::u16string> defaultText_;
    std::unique_ptr<std::u16string> customText_;
    bool mouseOver_ = false;
};
