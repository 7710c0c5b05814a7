// TScrollBar: a scroll bar control. The platform's scroll bar does not move
// itself: when its parent hears of a scroll (WM_HSCROLL or WM_VSCROLL from
// it), the object first moves the bar (SBLineUp ... SBBottom, by a line
// magnitude of 1 and a page magnitude of 10 unless set), then the parent's
// handlers see the message. Its transfer slot is a TScrollBarData; transfer
// is on.
#pragma once

#include "platform/owl/TControl.h"
#include "platform/owl/TScrollBarData.h"

class TScrollBar : public TControl {
public:
    TScrollBar(TWindow* parent, int id, int x, int y, int width, int height, bool isHScrollBar,
               TModule* module = nullptr);
    TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);

    virtual void GetRange(int& minimum, int& maximum) const;
    virtual void SetRange(int minimum, int maximum, bool redraw = true);
    virtual int GetPosition() const;
    virtual void SetPosition(int position, bool redraw = true);
    // Moves the position by delta within the range; the change made.
    int DeltaPos(int delta);
    int GetLineMagnitude() const { return lineMagnitude_; }
    void SetLineMagnitude(int magnitude) { lineMagnitude_ = magnitude; }
    int GetPageMagnitude() const { return pageMagnitude_; }
    void SetPageMagnitude(int magnitude) { pageMagnitude_ = magnitude; }

    // What each scroll code does to the bar.
    virtual void SBLineUp() { DeltaPos(-lineMagnitude_); }
    virtual void SBLineDown() { DeltaPos(lineMagnitude_); }
    virtual void SBPageUp() { DeltaPos(-pageMagnitude_); }
    virtual void SBPageDown() { DeltaPos(pageMagnitude_); }
    virtual void SBThumbPosition(int thumbPos) { SetPosition(thumbPos); }
    virtual void SBThumbTrack(int thumbPos) { SetPosition(thumbPos); }
    virtual void SBTop();
    virtual void SBBottom();
    virtual void SBEndScroll() {}

    UINT Transfer(void* buffer, TTransferDirection direction) override;

protected:
    LPCWSTR GetClassName() override { return WC_SCROLLBAR; }
    // A scroll from this bar: the bar moves; the parent still handles the message.
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    int lineMagnitude_ = 1;
    int pageMagnitude_ = 10;
};
