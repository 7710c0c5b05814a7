// Fonts: a LOGFONT kept as given. Face names, sizes and metrics are worked
// out by the text layer (mvtextlayout) when a device context draws or
// measures with the font.
#pragma once

#include "platform/win/mvgdiobject.h"

class mvgdifont : public mvgdiobject {
public:
    static constexpr mvgdikind ObjectKind = mvgdikind::Font;
    mvgdikind Kind() const override { return ObjectKind; }
    int Describe(int size, void* buffer) const override { return mvDescribeRecord(font, size, buffer); }
    DWORD ObjectType() const override { return OBJ_FONT; }

    LOGFONTW font;

    static HFONT Create(const LOGFONTW& font);
};
