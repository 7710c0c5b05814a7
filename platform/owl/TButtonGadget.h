// TButtonGadget: a button of a gadget window showing a bitmap of its
// window's module. A command button sends its command to the gadget
// window's parent when clicked; an exclusive one also goes down and puts up
// the exclusive buttons next to it (one of a row is down). Its enabled
// state, and an exclusive one's down state, come from the command enabler
// of its id. TButtonTextGadget is a button with a
// text beside its bitmap.
#pragma once

#include <string>

#include "platform/owl/TGadget.h"
#include "platform/owl/TResId.h"

class TButtonGadget : public TGadget {
public:
    enum TType { Command, Exclusive };
    enum TState { Up, Down };

    TButtonGadget(TResId glyph, int id, TType type = Command, bool enabled = false, TState state = Up,
                  bool repeat = false);
    ~TButtonGadget() override;

    TType GetButtonType() const { return type_; }
    TState GetButtonState() const { return state_; }
    void SetButtonState(TState state);

    void GetDesiredSize(TSize& size) override;
    void Paint(TDC& dc) override;
    void LButtonDown(UINT keys, const TPoint& point) override;
    void LButtonUp(UINT keys, const TPoint& point) override;
    void CommandEnable() override;

protected:
    // The click: the state changes of the button's type, then the command.
    virtual void Activate();
    // The glyph's size, loaded on first use; (0, 0) without one.
    TSize GlyphSize();
    void PaintGlyph(TDC& dc, const TPoint& at);

private:
    TResId glyphId_;
    HBITMAP glyph_ = nullptr;
    TType type_;
    TState state_;
    bool pressed_ = false;
};

class TButtonTextGadget : public TButtonGadget {
public:
    TButtonTextGadget(int id, TResId glyph, LPCWSTR text, TType type = Command, bool enabled = false,
                      TState state = Up);

    LPCWSTR GetText() const { return text_.c_str(); }
    void SetText(LPCWSTR text);
    void GetDesiredSize(TSize& size) override;
    void Paint(TDC& dc) override;

private:
    std::u16string text_;
};
