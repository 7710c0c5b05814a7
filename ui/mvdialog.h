// mvdialog: the base of the program's dialogs and of the modeless tool
// windows that belong to a page. Its template and texts come from the
// current language module unless a module is given; after its set-up it
// holds the common font (8-point "Arial for Mirovanta Uni"), which derived
// dialogs give to the controls that show mathematics (SetControlFont). The
// Help button and the caption's "?" open the help topic of the template
// (its id minus 2000). Tool windows write this part (visibility and place)
// with their page through the Streamer.
//
// The statics serve the three dialog bases (this, mvpropertysheet and
// mvpropertypage) alike.
#pragma once

#include <initializer_list>

#include <memory>

#include "core/mvstring.h"
#include "platform/owl/TDialog.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TSize.h"
#include "platform/owl/TStreamer.h"

class mvdialog : public TDialog {
public:
    // The face of the program's private font, which holds the mathematical symbols.
    static constexpr LPCWSTR CommonFontFace = u"Arial for Mirovanta Uni";
    static constexpr int CommonFontPoints = 8;
    // A dialog's help topic is its template id less this.
    static constexpr int HelpTopicOffset = 2000;

    // A null module takes the current language module.
    mvdialog(TWindow* parent, TResId resId, TModule* module = nullptr);
    // The streaming constructor: no parent, no template.
    explicit mvdialog(StreamableInit);
    ~mvdialog() override;

    // The dialog's set-up, then the common font (made anew on each set-up).
    void SetupWindow() override;
    // The set-up; the dialog manager then gives the keyboard to the first
    // control, unless the set-up gave it to one (SetInitialFocus).
    bool EvInitDialog(HWND focus) override;
    // Gives the control the keyboard as the dialog opens (from SetupWindow),
    // where it stays, so that what is typed at once goes there.
    void SetInitialFocus(TWindow& control);
    // Gives a control the common font (no redraw); nothing before the set-up.
    void SetControlFont(HWND control);
    // In a right-to-left layout the controls (those the template has) take
    // the common font, whose glyphs their translated texts use.
    void SetRightToLeftControlFonts(std::initializer_list<int> ids);
    // Rescales a rectangle laid out in pixels at 96 dpi to the screen's
    // resolution, by the dialog font's growth from 96 dpi to the screen's,
    // so that it keeps its place among the controls. Unchanged at 96 dpi or
    // before the dialog exists.
    void ScaleRectForDpi(TRect& rect);
    int GetHelpTopic() const { return HelpTopicOf(GetResId()); }
    // The common font; null before the set-up.
    const TFont* GetCommonFont() const { return font_.get(); }
    // Whether msg is a key-down for this window or one of its controls (the
    // keys a tool window handles in PreProcessMsg wherever its focus is).
    bool IsOwnKeyDown(const MSG& msg) const;

    // The module a dialog base takes its template from: the given one, or a
    // module object for the current language module kept in holder.
    static TModule* ResourceModule(TModule* module, std::unique_ptr<TModule>& holder);
    // The common font on the device of the window's client area (at
    // another size for fields that show mathematics larger).
    static std::unique_ptr<TFont> CreateCommonFont(HWND window, int points = CommonFontPoints);
    static void SetControlFont(const TFont* font, HWND control);
    static int HelpTopicOf(TResId resId) { return resId.GetInt() - HelpTopicOffset; }
    // A caption that names a page: the text, then " - [" and the page's
    // title (the page window's own, else that of the frame that holds it)
    // and "]"; the text alone when the page has no title.
    static mvstring CaptionForPage(const mvstring& text, const TWindow* page);
    // Opens a help topic through the window's application when it is the program's own.
    static void ShowHelpTopic(const TWindow& window, int topic);
    static bool IsContextHelpCommand(UINT command);
    // The arithmetic of ScaleRectForDpi: each coordinate times the growth
    // of the base units, truncated toward zero.
    static TRect ScaleRect(const TRect& rect, const TSize& baseUnits, const TSize& baseUnitsAt96Dpi);

protected:
    void EvSysCommand(UINT command, const TPoint& point);
    void CmHelp();

private:
    // The base units the dialog's font has at 96 dpi: its alphabet's width and its height.
    TSize BaseUnitsAt96Dpi() const;

    std::unique_ptr<TModule> languageModule_;
    std::unique_ptr<TFont> font_;
    bool initialFocusSet_ = false;

    DECLARE_RESPONSE_TABLE(mvdialog);
    DECLARE_STREAMER(mvdialog, 1);
};
