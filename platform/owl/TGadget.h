// TGadget: one item of a gadget window (a tool bar's button, text or
// separator): its id, its place in the window, whether it is enabled, its
// border, and the hooks through which the window lays it out (desired
// size), draws it, hands it the mouse and asks it to update its state from
// the command enablers. TSeparatorGadget is empty room between gadgets.
#pragma once

#include "platform/owl/TRect.h"
#include "platform/owl/TSize.h"

class TDC;
class TGadgetWindow;

class TGadget {
public:
    // The class library's numbers of the borders the tool bars here use.
    enum TBorderStyle { None = 0, Recessed = 3 };

    explicit TGadget(int id = 0, TBorderStyle borderStyle = None);
    virtual ~TGadget() = default;
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    int GetId() const { return id_; }
    const TRect& GetBounds() const { return bounds_; }
    void SetBounds(const TRect& bounds) { bounds_ = bounds; }
    bool GetEnabled() const { return enabled_; }
    // Enables or disables the gadget and redraws it when that changes.
    virtual void SetEnabled(bool enabled);
    TGadgetWindow* GetGadgetWindow() const { return window_; }

    // The size the gadget asks for, in pixels, with the window's font.
    virtual void GetDesiredSize(TSize& size);
    virtual void Paint(TDC& dc);
    virtual void LButtonDown(UINT keys, const TPoint& point);
    virtual void LButtonUp(UINT keys, const TPoint& point);
    // Asks the command enablers for the gadget's state; nothing for plain gadgets.
    virtual void CommandEnable();
    // Redraws the gadget's place.
    void Invalidate();

protected:
    // The border's width on each side.
    int BorderWidth() const;
    void PaintBorder(TDC& dc);

private:
    friend class TGadgetWindow;

    int id_;
    TBorderStyle borderStyle_;
    TRect bounds_;
    bool enabled_ = true;
    TGadgetWindow* window_ = nullptr;
};

class TSeparatorGadget : public TGadget {
public:
    // size: the room in pixels along the window.
    explicit TSeparatorGadget(int size = 6);
    void GetDesiredSize(TSize& size) override;

private:
    int size_;
};
