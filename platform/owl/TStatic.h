// TStatic: a static text control. Its transfer is off unless enabled; its
// slot is then a text buffer of its text limit in characters, terminator
// included (a limit of 0 gives no slot).
#pragma once

#include <string>

#include "platform/owl/TControl.h"

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, UINT textLimit = 0,
            TModule* module = nullptr);
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    UINT GetTextLimit() const { return textLimit_; }
    void SetTextLimit(UINT textLimit) { textLimit_ = textLimit; }
    // The text: at most size - 1 characters and a terminator; the number copied.
    int GetText(LPWSTR buffer, int size) const { return GetWindowText(buffer, size); }
    std::u16string GetText() const;
    int GetTextLen() const { return GetWindowTextLength(); }
    void SetText(LPCWSTR text) { SetWindowText(text); }
    void Clear() { SetText(u""); }

    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override { return alignof(WCHAR); }

protected:
    LPCWSTR GetClassName() override { return WC_STATIC; }

private:
    UINT textLimit_;
};
