// mvrangecheck: the check that the range settings dialogs (cartesian,
// polar and parametric) make on OK: start, finish and step as typed must
// each evaluate, with start below finish and the step above zero.
#pragma once

#include "core/mvequationstring.h"
#include "platform/win/windef.h"

class mvrangecheck {
public:
    mvrangecheck(const mvequationstring& start, const mvequationstring& finish, const mvequationstring& step)
        : start_(start), finish_(finish), step_(step) {}

    // 1 for a valid range, else mvcurves2dresults::InvalidRange.
    int Validate() const;
    // True when the dialog may close; otherwise the refusal's message
    // (string -316, caption 4000, exclamation icon) is shown over owner.
    bool ConfirmClose(HWND owner) const;

private:
    const mvequationstring& start_;
    const mvequationstring& finish_;
    const mvequationstring& step_;
};
