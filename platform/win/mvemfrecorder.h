// mvemfrecorder: builds an enhanced metafile (EMF) record by record, with
// libuemf, from drawing given in metafile units (MM_TEXT, no transform).
// A unit is a sixteenth of a device pixel: the reference device in the
// header is that much finer than the picture's own for the same size in
// millimetres, so that a curve keeps its points between pixels and every
// reader draws shapes, pen widths and fonts alike (a mapping mode would
// leave pen widths to each reader's taste).
// Drawing attributes are asked for as they are needed (UsePen, UseBrush,
// ...); a record is written only when one differs from what the metafile
// already holds, so a long run of shapes in one pen costs one pen record.
// Pens, brushes and fonts made are kept in a few slots of each kind and
// selected again when asked for again (a grid's lines and ticks alternate
// two pens); when the slots are full the one used longest ago, never the
// one selected, is deleted to make room.
//
// The header's bounds (the units drawn, inclusive), record count, size and
// handle count are written by Finish, with the end record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/mvregiondata.h"
#include "platform/win/windef.h"
#include "platform/win/wingdi.h"

// A pen as the metafile keeps it: cosmetic (one pixel) or geometric, its
// width in metafile units.
struct mvemfpen {
    bool visible = true;
    bool cosmetic = true;
    int width = 1;
    COLORREF color = 0;
    UINT endCap = PS_ENDCAP_ROUND;
    UINT join = PS_JOIN_ROUND;
    // Alternating on and off lengths in metafile units; empty for a solid pen.
    std::vector<uint32_t> dashes;

    bool operator==(const mvemfpen&) const = default;
};

// A font as the metafile keeps it, its height in metafile units.
struct mvemffont {
    LOGFONTW font;

    bool operator==(const mvemffont& other) const;
};

// A brush as the metafile keeps it: hollow, solid or one of the hatches.
struct mvemfbrush {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;

    bool operator==(const mvemfbrush&) const = default;
};

class mvemfrecorder {
public:
    // Metafile units in a device pixel.
    static constexpr int UnitsPerPixel = 16;

    // A picture of width by height pixels of a device with these dots per inch.
    mvemfrecorder(int width, int height, int dpiX, int dpiY);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Attributes; each records only a change.
    void UsePen(const mvemfpen& pen);
    void UseBrush(const mvemfbrush& brush);
    // The font with its height in units (negative: the character height).
    void UseFont(const LOGFONTW& font);
    // The region in device pixels; no region: drawing is clipped to the
    // picture only.
    void UseClip(const std::optional<mvregiondata>& clip);
    void UseRop2(int rop);
    void UseFillMode(int mode);
    void UseArcDirection(int direction);
    void UseBackground(int mode, COLORREF color);
    void UseTextColor(COLORREF color);

    // Shapes, with the pen and brush in use, in metafile units.
    void Polyline(const std::vector<POINT>& points);
    void Polygons(const std::vector<std::vector<POINT>>& polygons);
    void Rectangle(const RECT& box);
    void Ellipse(const RECT& box);
    // kind: EMR_ARC, EMR_PIE or EMR_CHORD.
    void Arc(uint32_t kind, const RECT& box, POINT start, POINT end);
    // The device pixel at the point (in units), filled in the colour.
    void SetPixel(POINT point, COLORREF color);
    // One line of text in the font in use from the start of its baseline,
    // with each character's advance in units (as many as characters); an
    // opaque background fills its cell. `cell` is the box it may cover.
    void Text(POINT baseline, std::u16string_view text, const std::vector<int32_t>& advances,
              const RECT& cell);
    // 32-bit pixels (B, G, R, X; rows top first, width by height) stretched
    // over the box with the raster operation.
    void Bitmap(const RECT& box, const uint32_t* pixels, int width, int height, DWORD rop);

    // The metafile's bytes; nothing more can be recorded after.
    std::vector<uint8_t> Finish();

private:
    // The objects of one kind the metafile holds, slot by slot, from the
    // index of the first slot; the one selected is an object's index or a
    // stock object.
    template <class T> struct mvslots {
        uint32_t first;
        uint32_t selected;
        std::vector<std::optional<T>> held;
        std::vector<uint64_t> lastUsed;

        mvslots(uint32_t firstIndex, size_t count, uint32_t stock)
            : first(firstIndex), selected(stock), held(count), lastUsed(count, 0) {}
    };

    void Append(char* record);
    void AppendOwned(const std::vector<uint8_t>& record);
    void Grow(RECT box);
    // Selects the held object equal to the wanted one, or makes it with
    // `make` (which writes its record given the slot's index) first.
    template <class T, class Make> void UseObject(mvslots<T>& slots, const T& wanted, Make make);
    template <class T> void Select(mvslots<T>& slots, uint32_t index);
    template <class T> void DeleteAll(mvslots<T>& slots, uint32_t stock);

    int width_;
    int height_;
    int dpiX_;
    int dpiY_;
    std::vector<uint8_t> bytes_;
    uint32_t records_ = 0;
    bool finished_ = false;
    // The units drawn so far, inclusive; empty while left > right.
    RECT bounds_{0, 0, -1, -1};

    // What was last asked for, to answer a repeat at once.
    std::optional<mvemfpen> pen_;
    std::optional<mvemfbrush> brush_;
    std::optional<mvemffont> font_;
    mvslots<mvemfpen> pens_;
    mvslots<mvemfbrush> brushes_;
    mvslots<mvemffont> fonts_;
    uint64_t uses_ = 0;
    std::optional<mvregiondata> clip_;
    int rop2_ = R2_COPYPEN;
    int fillMode_ = ALTERNATE;
    int arcDirection_ = AD_COUNTERCLOCKWISE;
    int bkMode_ = OPAQUE;
    COLORREF bkColor_ = 0x00FFFFFF;
    COLORREF textColor_ = 0;
    bool textAlignSet_ = false;
};
