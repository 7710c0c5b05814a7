// TValidator: the base of the class library's edit validators. An edit
// asks IsValidInput while the user types (a refused character is not
// inserted) and Valid when its value is needed (the edit loses the focus to
// another control of its dialog, or the dialog is closed with OK): Valid
// reports an invalid text with Error over the edit. The base accepts
// everything.
#pragma once

#include "platform/owl/TStreamableBase.h"
#include "platform/win/windef.h"

class TWindow;

class TValidator : public TStreamableBase {
public:
    TValidator() = default;
    ~TValidator() override = default;
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // Tells the user why the text is refused (a message box over owner).
    virtual void Error(TWindow* owner);
    // Whether the text the user is typing may stand (it may be incomplete).
    virtual bool IsValidInput(LPCWSTR text);
    // Whether the complete text is valid.
    virtual bool IsValid(LPCWSTR text);
    // IsValid, with Error when it is not.
    bool Valid(LPCWSTR text, TWindow* owner = nullptr);
};
