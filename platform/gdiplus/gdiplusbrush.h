// Gdiplus::Brush: the base of the brushes that fill shapes, with the last
// status of its calls.
//
// Only solid brushes (SolidBrush) exist; hatch, texture and gradient brushes
// are not here.
#pragma once

#include "platform/gdiplus/gdiplustypes.h"

namespace Gdiplus {

class Brush {
public:
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    // The last failure since the previous call (then Ok again).
    Status GetLastStatus() const;

protected:
    Brush() = default;
    Status SetStatus(Status status) const;

private:
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus
