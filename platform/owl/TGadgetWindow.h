// TGadgetWindow: a window that holds a row of gadgets (TGadget), lays them
// out from its leading edge (the left, or the right when the window's
// layout is right to left) with its font, draws them and hands them the
// mouse. While the application is idle it asks each gadget to take its
// state from the command enablers of its parent window. TGadgetWindowFont
// is the small font its texts use.
//
// Not here: vertical tiling, hints and tool tips, gadgets placed before
// others (each new gadget goes at the end).
#pragma once

#include <memory>
#include <vector>

#include "platform/owl/TFont.h"
#include "platform/owl/TGadget.h"
#include "platform/owl/TWindow.h"

class TGadgetWindowFont : public TFont {
public:
    // The dialog face at the point size, on the screen's resolution.
    explicit TGadgetWindowFont(int pointSize = 10, bool bold = false, bool italic = false);
};

class TGadgetWindow : public TWindow {
public:
    enum TTileDirection { Horizontal };

    // Takes the font (a TGadgetWindowFont when none is given).
    TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
                  TModule* module = nullptr);
    ~TGadgetWindow() override;

    // Takes the gadget and adds it at the end.
    void Insert(TGadget& gadget);
    // Takes the gadget out of the window and gives it back to the caller
    // (null when the window does not hold it).
    TGadget* Remove(TGadget& gadget);
    TGadget* GadgetWithId(int id) const;
    const std::vector<std::unique_ptr<TGadget>>& GetGadgets() const { return gadgets_; }
    const TFont& GetFont() const { return *font_; }
    void EnableFlatStyle(bool flat = true) { flat_ = flat; }
    bool IsFlatStyle() const { return flat_; }
    // The height that shows every gadget, and the width they take in a row.
    TSize GetDesiredSize() const;
    // Places the gadgets along the window.
    void LayoutSession();
    // Every gadget takes its state from the command enablers now.
    void UpdateCommandStates();
    bool RightToLeft() const;

    void SetupWindow() override;
    bool IdleAction(long idleCount) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;

protected:
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvSize(UINT sizeType, const TSize& size);

private:
    TGadget* GadgetAt(const TPoint& point) const;

    std::vector<std::unique_ptr<TGadget>> gadgets_;
    std::unique_ptr<TFont> font_;
    bool flat_ = false;
    // The gadget the left button went down on.
    TGadget* pressed_ = nullptr;

    DECLARE_RESPONSE_TABLE(TGadgetWindow);
};
