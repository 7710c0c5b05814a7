// TSplashWindow: the class library's splash screen: a borderless popup
// centred on the screen, over the program's other windows, that shows a
// picture while a program starts, and goes by itself after its time-out. With the CaptureMouse style it holds
// the mouse, and a click anywhere ends it at once. With ShrinkToFit the
// window takes the picture's size, else the size it was given (the picture
// then drawn from the top left corner).
//
// Not here: the gauge (MakeGauge) and the text line (MakeStatic) under the
// picture; no caller asks for them.
#pragma once

#include <memory>

#include "platform/owl/TDib.h"
#include "platform/owl/TWindow.h"

class TBitmap;

class TSplashWindow : public TWindow {
public:
    enum TStyle { None = 0, ShrinkToFit = 1, MakeGauge = 2, MakeStatic = 4, CaptureMouse = 8 };
    static constexpr UINT_PTR TimerId = 1;

    // timeOut in milliseconds; 0 keeps the window until it is clicked or destroyed.
    TSplashWindow(const TDib& dib, int width, int height, int style = None, UINT timeOut = 0,
                  LPCWSTR title = nullptr, TModule* module = nullptr);
    ~TSplashWindow() override;

    // Shows the picture on the screen before it returns.
    bool Create() override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    bool HasStyle(TStyle style) const { return (style_ & style) != 0; }
    const TDib& GetDib() const { return dib_; }
    UINT GetTimeOut() const { return timeOut_; }

protected:
    void EvTimer(UINT id);
    void EvLButtonDown(UINT modifiers, const TPoint& point);
    void EvRButtonDown(UINT modifiers, const TPoint& point);

private:
    TDib dib_;
    int style_;
    UINT timeOut_;
    std::unique_ptr<TBitmap> picture_; // made from the DIB with the window

    DECLARE_RESPONSE_TABLE(TSplashWindow);
};
