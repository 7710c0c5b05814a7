// mvfunctioncalculatorwindow: the "Function Calculator" tool window, a
// small resizable window filled by the calculator's editor. Closing it only
// hides it, so that its text is there when it is shown again.
#pragma once

#include <memory>

#include "platform/owl/TFont.h"
#include "platform/owl/TWindow.h"

class mvcalculatorrichedit;
class mvfunctioncalculator;

class mvfunctioncalculatorwindow : public TWindow {
public:
    static constexpr int Width = 360;
    static constexpr int Height = 180;
    // The gap around the editor.
    static constexpr int Margin = 6;
    static constexpr int FontPoints = 10;

    mvfunctioncalculatorwindow(mvfunctioncalculator* holder, TWindow* parent);
    // Tells the holder, which may outlive it: a parent deletes its child
    // windows with itself.
    ~mvfunctioncalculatorwindow() override;

    // The editor takes its font and the focus, and shows its last line.
    void SetupWindow() override;

    mvcalculatorrichedit* GetEditor() const { return edit_; }

protected:
    void EvSize(UINT sizeType, const TSize& size);
    void EvClose();
    void EvSetFocus(HWND lostFocus);

private:
    mvfunctioncalculator* holder_;
    std::unique_ptr<TFont> font_;
    mvcalculatorrichedit* edit_;

    DECLARE_RESPONSE_TABLE(mvfunctioncalculatorwindow);
};
