/*
 * Builds an enhanced metafile in memory as a run of EMF records in one byte vector. The Use calls
 * set the state that later shapes are played back with, so they come before the shape; each
 * remembers its last value and records nothing when it is repeated. Shape calls append a drawing
 * record and widen the picture's bounds. Pens, brushes and fonts share one handle table, split
 * into fixed slot ranges whose entries are reused when full. Finish deletes the objects, adds the
 * end record and writes into the header the bounds and totals known only then; after that nothing
 * more is recorded.
 */
#include "platform/win/mvemfrecorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" {
#include <uemf.h>
}

namespace {

constexpr int HundredthsPerInch = 2540;
// Object slots of each kind, after the reserved index 0.
constexpr size_t PenSlots = 8;
constexpr size_t BrushSlots = 8;
constexpr size_t FontSlots = 4;
// Index 0 plus 8 pens, 8 brushes and 4 fonts make 21 handles: pens take 1 to 8, brushes 9 to 16,
// fonts 17 to 20. The constructor derives the same ranges from these constants, and the header
// declares this count.
constexpr uint32_t HandleCount = 1 + PenSlots + BrushSlots + FontSlots;
// Five 32-bit words, as Finish writes them.
constexpr uint32_t EndRecordSize = 20;
constexpr size_t MaxDashEntries = 16;
constexpr int Unit = mvemfrecorder::UnitsPerPixel;

// Rebuilt from the three channels, so whatever the COLORREF holds in its top byte is dropped.
U_COLORREF ColourOf(COLORREF colour) {
    return colorref3_set(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Edges are copied as they stand; whether right and bottom are inclusive is up to the caller.
U_RECTL RectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

U_POINTL PointOf(POINT point) {
    return {point.x, point.y};
}

// An EMF record starts with its type and then its size in bytes, each 32 bits; memcpy avoids
// assuming that the buffer is aligned.
uint32_t SizeOf(const char* record) {
    uint32_t size;
    std::memcpy(&size, record + 4, sizeof(size));
    return size;
}

// Lowest byte first, the order EMF files use, whatever the host's own order.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Overwrites bytes that already exist and does not extend the vector, so offset plus the value's
// size must lie within it.
template <class T> void PutAt(std::vector<uint8_t>& out, size_t offset, T value) {
    std::memcpy(out.data() + offset, &value, sizeof(T));
}

// The box of points, inclusive, grown by a reach on every side.
RECT BoxOf(const std::vector<POINT>& points, int reach) {
    // The limits start inverted so that the first point replaces all four. With no points the box
    // stays inverted, which Grow discards.
    RECT box{std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max(),
             std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min()};
    for (const POINT& p : points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    // The sum is made in 64 bits and held to the range of LONG, so that a point near either limit
    // does not wrap to the other side when the reach is added.
    const auto grow = [](LONG value, int by) {
        return static_cast<LONG>(std::clamp<int64_t>(static_cast<int64_t>(value) + by,
                                                     std::numeric_limits<LONG>::min(),
                                                     std::numeric_limits<LONG>::max()));
    };
    return {grow(box.left, -reach), grow(box.top, -reach), grow(box.right, reach), grow(box.bottom, reach)};
}

// Decides between the compact 16-bit point records and the 32-bit ones. A single coordinate such
// as 32768 sends the whole shape to the 32-bit form, since ShortPoints would cut it.
bool FitsShort(const std::vector<POINT>& points) {
    return std::all_of(points.begin(), points.end(), [](const POINT& p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
}

// Narrows without checking; callers ask FitsShort first.
std::vector<U_POINT16> ShortPoints(const std::vector<POINT>& points) {
    std::vector<U_POINT16> result;
    result.reserve(points.size());
    for (const POINT& p : points) {
        result.push_back({static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)});
    }
    return result;
}

std::vector<U_POINTL> LongPoints(const std::vector<POINT>& points) {
    std::vector<U_POINTL> result;
    result.reserve(points.size());
    for (const POINT& p : points) {
        result.push_back(PointOf(p));
    }
    return result;
}

U_LOGFONT_PANOSE FontRecordOf(const LOGFONTW& font) {
    U_LOGFONT_PANOSE record;
    std::memset(&record, 0, sizeof(record));
    U_LOGFONT& logical = record.elfLogFont;
    logical.lfHeight = font.lfHeight;
    logical.lfWidth = font.lfWidth;
    logical.lfEscapement = font.lfEscapement;
    logical.lfOrientation = font.lfOrientation;
    logical.lfWeight = font.lfWeight;
    logical.lfItalic = font.lfItalic;
    logical.lfUnderline = font.lfUnderline;
    logical.lfStrikeOut = font.lfStrikeOut;
    logical.lfCharSet = font.lfCharSet;
    logical.lfPitchAndFamily = font.lfPitchAndFamily;
    // Stops one short of the field's size, so the zeroed record always keeps a terminator.
    for (size_t i = 0; i < U_LF_FACESIZE - 1 && font.lfFaceName[i] != 0; ++i) {
        logical.lfFaceName[i] = static_cast<uint16_t>(font.lfFaceName[i]);
    }
    // No fit: what a font made from a LOGFONT alone carries.
    std::memset(&record.elfPanose, 1, sizeof(record.elfPanose));
    return record;
}

// Compares the fields that FontRecordOf carries over and no others, so fonts that would give the
// same record share a slot. The name is compared over its whole array: different characters after
// the terminator only cost another object.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::equal(a.lfFaceName, a.lfFaceName + LF_FACESIZE, b.lfFaceName);
}

} // namespace

// A size below one pixel becomes one and a resolution of zero or less becomes 96, so the divisions
// below are sound. The header has to be the first record, because Finish patches it at the start
// of the bytes.
mvemfrecorder::mvemfrecorder(int width, int height, int dpiX, int dpiY)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), dpiX_(dpiX > 0 ? dpiX : 96),
      dpiY_(dpiY > 0 ? dpiY : 96), pens_(1, PenSlots, U_BLACK_PEN),
      brushes_(1 + PenSlots, BrushSlots, U_WHITE_BRUSH),
      fonts_(1 + PenSlots + BrushSlots, FontSlots, U_DEVICE_DEFAULT_FONT) {
    // The frame in hundredths of a millimetre, inclusive. The reference
    // device, from which readers take the resolution, is a whole number of
    // ten-inch spans (254 mm each), so that its units per millimetre are
    // exact and the picture plays back at its own size.
    const auto hundredths = [](int pixels, int dpi) {
        // Rounded to the nearest hundredth, then less one because the frame includes its last
        // unit: 96 pixels at 96 dpi give (243840 + 48) / 96 = 2540, so 2539.
        return static_cast<int32_t>((static_cast<int64_t>(pixels) * HundredthsPerInch + dpi / 2) / dpi - 1);
    };
    const auto spans = [](int pixels, int dpi) {
        // Rounded up: at 96 dpi a span is 960 pixels, so 800 pixels need one and 1000 need two.
        return (static_cast<int64_t>(pixels) + dpi * 10 - 1) / (dpi * 10);
    };
    // The larger count serves both axes, so the reference device covers the picture either way.
    // For 1000 by 800 pixels at 96 dpi it is 1920 pixels, in units, over 508 mm each way.
    const int64_t across = std::max(spans(width_, dpiX_), spans(height_, dpiY_));
    const U_RECTL frame{0, 0, hundredths(width_, dpiX_), hundredths(height_, dpiY_)};
    Append(U_EMRHEADER_set(U_RCL_DEF, frame, nullptr, 0, nullptr,
                           U_SIZEL{static_cast<int32_t>(dpiX_ * 10 * across * Unit),
                                   static_cast<int32_t>(dpiY_ * 10 * across * Unit)},
                           U_SIZEL{static_cast<int32_t>(254 * across), static_cast<int32_t>(254 * across)},
                           0));
}

// Records

void mvemfrecorder::Append(char* record) {
    if (record == nullptr || finished_) {
        std::free(record);
        return;
    }
    const uint32_t size = SizeOf(record);
    bytes_.insert(bytes_.end(), record, record + size);
    ++records_;
    std::free(record);
}

// For records put together here by hand; they count towards the header's record total just as the
// library's do.
void mvemfrecorder::AppendOwned(const std::vector<uint8_t>& record) {
    if (finished_) {
        return;
    }
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    ++records_;
}

// Widens the picture's bounds by an inclusive box in metafile units. The box is first cut to the
// picture, so drawing that lies wholly outside leaves the bounds alone.
void mvemfrecorder::Grow(RECT box) {
    box = {std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0),
           std::min<LONG>(box.right, width_ * Unit - 1), std::min<LONG>(box.bottom, height_ * Unit - 1)};
    if (box.left > box.right || box.top > box.bottom) {
        return;
    }
    // Left beyond right means that nothing has been drawn yet, so the first box is taken whole
    // instead of being merged with the empty marker.
    if (bounds_.left > bounds_.right) {
        bounds_ = box;
        return;
    }
    bounds_ = {std::min(bounds_.left, box.left), std::min(bounds_.top, box.top),
               std::max(bounds_.right, box.right), std::max(bounds_.bottom, box.bottom)};
}

// Selecting what is already selected adds no record. The index may be a slot or a stock object.
template <class T> void mvemfrecorder::Select(mvslots<T>& slots, uint32_t index) {
    if (slots.selected != index) {
        Append(U_EMRSELECTOBJECT_set(index));
        slots.selected = index;
    }
}

// A new object goes into a free slot, else into the one used longest ago
// that is not selected: an object is never deleted while selected.
template <class T, class Make> void mvemfrecorder::UseObject(mvslots<T>& slots, const T& wanted, Make make) {
    ++uses_;
    std::optional<size_t> chosen;
    for (size_t i = 0; i < slots.held.size(); ++i) {
        // An empty slot never equals the wanted object, so only a live one is reused, and its age
        // is renewed.
        if (slots.held[i] == wanted) {
            slots.lastUsed[i] = uses_;
            Select(slots, slots.first + static_cast<uint32_t>(i));
            return;
        }
        // At most one slot of a kind is selected, so with two or more slots one can always be
        // chosen. The first free slot wins and is not displaced. If eight pens were made in turn
        // and the eighth is selected, a ninth takes the first slot: index 1 is deleted, created
        // anew and selected.
        const bool selected = slots.selected == slots.first + i;
        if (!selected && (!chosen || (slots.held[*chosen] &&
                                      (!slots.held[i] || slots.lastUsed[i] < slots.lastUsed[*chosen])))) {
            chosen = i;
        }
    }
    const auto index = slots.first + static_cast<uint32_t>(*chosen);
    // The delete has to come before make, which creates the new object under the same index.
    if (slots.held[*chosen]) {
        Append(U_EMRDELETEOBJECT_set(index));
    }
    make(index);
    slots.held[*chosen] = wanted;
    slots.lastUsed[*chosen] = uses_;
    Select(slots, index);
}

// The stock object is selected first so that none of the slots is still selected when it is
// deleted.
template <class T> void mvemfrecorder::DeleteAll(mvslots<T>& slots, uint32_t stock) {
    Select(slots, stock);
    for (size_t i = 0; i < slots.held.size(); ++i) {
        if (slots.held[i]) {
            Append(U_EMRDELETEOBJECT_set(slots.first + static_cast<uint32_t>(i)));
            slots.held[i].reset();
        }
    }
}

bool mvemffont::operator==(const mvemffont& other) const {
    return SameFont(font, other.font);
}

// Attributes

void mvemfrecorder::UsePen(const mvemfpen& pen) {
    if (pen_ == pen) {
        return;
    }
    pen_ = pen;
    if (!pen.visible) {
        Select(pens_, U_NULL_PEN);
        return;
    }
    UseObject(pens_, pen, [this, &pen](uint32_t index) {
        // Every pen is geometric: a cosmetic one is a device pixel wide,
        // which is a pixel's units here, with square ends as its pixels have.
        const uint32_t ends = pen.cosmetic ? PS_ENDCAP_FLAT | PS_JOIN_MITER : pen.endCap | pen.join;
        const uint32_t style = (pen.dashes.empty() ? PS_SOLID : PS_USERSTYLE) | PS_GEOMETRIC | ends;
        // A geometric width of zero is raised to one unit.
        const int width = pen.cosmetic ? Unit : std::max(pen.width, 1);
        // Readers take at most sixteen dash lengths, as the platform makes pens.
        std::vector<U_STYLEENTRY> entries(
            pen.dashes.begin(),
            pen.dashes.begin() + static_cast<ptrdiff_t>(std::min<size_t>(pen.dashes.size(), MaxDashEntries)));
        PU_EXTLOGPEN logical = extlogpen_set(
            style, static_cast<uint32_t>(width), U_BS_SOLID, ColourOf(pen.color), 0,
            static_cast<U_NUM_STYLEENTRY>(entries.size()), entries.empty() ? nullptr : entries.data());
        // The record holds its own copy of the pen description, which is why the description is
        // freed separately.
        Append(U_EMREXTCREATEPEN_set(index, nullptr, 0, nullptr, logical));
        std::free(logical);
    });
}

void mvemfrecorder::UseBrush(const mvemfbrush& brush) {
    if (brush_ == brush) {
        return;
    }
    brush_ = brush;
    if (brush.style == BS_NULL) {
        Select(brushes_, U_NULL_BRUSH);
        return;
    }
    UseObject(brushes_, brush, [this, &brush](uint32_t index) {
        Append(U_EMRCREATEBRUSHINDIRECT_set(index,
                                            logbrush_set(brush.style, ColourOf(brush.color), brush.hatch)));
    });
}

void mvemfrecorder::UseFont(const LOGFONTW& font) {
    const mvemffont wanted{font};
    if (font_ == wanted) {
        return;
    }
    font_ = wanted;
    UseObject(fonts_, wanted, [this, &font](uint32_t index) {
        U_LOGFONT_PANOSE record = FontRecordOf(font);
        Append(U_EMREXTCREATEFONTINDIRECTW_set(index, nullptr, reinterpret_cast<const char*>(&record)));
    });
}

// The clip comes in device pixels and is recorded in metafile units. No value means no clipping,
// while a region without rectangles means that everything is clipped away; the two must not be
// confused.
void mvemfrecorder::UseClip(const std::optional<mvregiondata>& clip) {
    if (clip.has_value() == clip_.has_value() && (!clip || clip->Equals(*clip_))) {
        return;
    }
    clip_ = clip;
    if (!clip) {
        // No region data: the clip goes back to the whole picture.
        std::vector<uint8_t> record;
        // Four 32-bit words, 16 bytes in all: type, size, length of the region data (zero) and the
        // copy mode.
        Put32(record, U_EMR_EXTSELECTCLIPRGN);
        Put32(record, 16);
        Put32(record, 0);
        Put32(record, U_RGN_COPY);
        AppendOwned(record);
        return;
    }
    const auto inUnits = [](const RECT& rect) {
        // Multiplied in 64 bits and then clamped, so a very large clip rectangle stays large
        // instead of wrapping.
        const auto units = [](LONG pixels) {
            return static_cast<int32_t>(
                std::clamp<int64_t>(static_cast<int64_t>(pixels) * Unit, INT32_MIN, INT32_MAX));
        };
        return U_RECTL{units(rect.left), units(rect.top), units(rect.right), units(rect.bottom)};
    };
    std::vector<U_RECTL> rects;
    for (const RECT& rect : clip->Rectangles()) {
        rects.push_back(inUnits(rect));
    }
    const U_RECTL bound = rects.empty() ? U_RECTL{0, 0, 0, 0} : inUnits(clip->Bounds());
    // An empty region is kept as one empty rectangle: no rectangles at all
    // would read as no clipping.
    if (rects.empty()) {
        rects.push_back(bound);
    }
    PU_RGNDATA region =
        rgndata_set(rgndataheader_set(static_cast<U_NUM_RECTL>(rects.size()), bound), rects.data());
    Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region));
    std::free(region);
}

void mvemfrecorder::UseRop2(int rop) {
    if (rop != rop2_) {
        rop2_ = rop;
        Append(U_EMRSETROP2_set(static_cast<uint32_t>(rop)));
    }
}

void mvemfrecorder::UseFillMode(int mode) {
    if (mode != fillMode_) {
        fillMode_ = mode;
        Append(U_EMRSETPOLYFILLMODE_set(static_cast<uint32_t>(mode)));
    }
}

void mvemfrecorder::UseArcDirection(int direction) {
    if (direction != arcDirection_) {
        arcDirection_ = direction;
        Append(U_EMRSETARCDIRECTION_set(static_cast<uint32_t>(direction)));
    }
}

// Mode and colour are tracked apart, so changing one records only that one.
void mvemfrecorder::UseBackground(int mode, COLORREF color) {
    if (mode != bkMode_) {
        bkMode_ = mode;
        Append(U_EMRSETBKMODE_set(static_cast<uint32_t>(mode)));
    }
    if (color != bkColor_) {
        bkColor_ = color;
        Append(U_EMRSETBKCOLOR_set(ColourOf(color)));
    }
}

void mvemfrecorder::UseTextColor(COLORREF color) {
    if (color != textColor_) {
        textColor_ = color;
        Append(U_EMRSETTEXTCOLOR_set(ColourOf(color)));
    }
}

// Shapes

void mvemfrecorder::Polyline(const std::vector<POINT>& points) {
    if (points.size() < 2) {
        return;
    }
    const RECT box = BoxOf(points, 0);
    Grow(BoxOf(points, pen_ && pen_->visible ? pen_->width / 2 + 1 : 0));
    if (FitsShort(points)) {
        const std::vector<U_POINT16> shortPoints = ShortPoints(points);
        Append(U_EMRPOLYLINE16_set(RectOf(box), static_cast<uint32_t>(points.size()), shortPoints.data()));
        return;
    }
    const std::vector<U_POINTL> longPoints = LongPoints(points);
    Append(U_EMRPOLYLINE_set(RectOf(box), static_cast<uint32_t>(points.size()), longPoints.data()));
}

// Figures with fewer than two points are dropped, and the rest are joined into one list with a
// count for each. Polygons of 4, 1 and 3 points give 7 points and the counts 4 and 3.
void mvemfrecorder::Polygons(const std::vector<std::vector<POINT>>& polygons) {
    std::vector<POINT> all;
    std::vector<uint32_t> counts;
    for (const std::vector<POINT>& polygon : polygons) {
        if (polygon.size() >= 2) {
            all.insert(all.end(), polygon.begin(), polygon.end());
            counts.push_back(static_cast<uint32_t>(polygon.size()));
        }
    }
    if (counts.empty()) {
        return;
    }
    const RECT box = BoxOf(all, 0);
    Grow(BoxOf(all, pen_ && pen_->visible ? pen_->width / 2 + 1 : 0));
    const auto total = static_cast<uint32_t>(all.size());
    const auto figures = static_cast<uint32_t>(counts.size());
    if (FitsShort(all)) {
        const std::vector<U_POINT16> shortPoints = ShortPoints(all);
        // Several figures go into a single record so that they are filled together under the fill
        // mode and one can cut a hole in another; separate records would fill each by itself.
        Append(figures == 1
                   ? U_EMRPOLYGON16_set(RectOf(box), total, shortPoints.data())
                   : U_EMRPOLYPOLYGON16_set(RectOf(box), figures, counts.data(), total, shortPoints.data()));
        return;
    }
    const std::vector<U_POINTL> longPoints = LongPoints(all);
    Append(figures == 1
               ? U_EMRPOLYGON_set(RectOf(box), total, longPoints.data())
               : U_EMRPOLYPOLYGON_set(RectOf(box), figures, counts.data(), total, longPoints.data()));
}

void mvemfrecorder::Rectangle(const RECT& box) {
    // The box excludes its right and bottom edges, whereas Grow takes inclusive ones.
    Grow({box.left, box.top, box.right - 1, box.bottom - 1});
    Append(U_EMRRECTANGLE_set(RectOf(box)));
}

void mvemfrecorder::Ellipse(const RECT& box) {
    Grow({box.left, box.top, box.right - 1, box.bottom - 1});
    Append(U_EMRELLIPSE_set(RectOf(box)));
}

// Start and end set the angles at which the arc begins and stops and need not lie on the ellipse.
// Which way it runs comes from the last UseArcDirection. A kind other than pie or chord is
// recorded as an open arc.
void mvemfrecorder::Arc(uint32_t kind, const RECT& box, POINT start, POINT end) {
    Grow({box.left, box.top, box.right - 1, box.bottom - 1});
    switch (kind) {
    case U_EMR_PIE:
        Append(U_EMRPIE_set(RectOf(box), PointOf(start), PointOf(end)));
        break;
    case U_EMR_CHORD:
        Append(U_EMRCHORD_set(RectOf(box), PointOf(start), PointOf(end)));
        break;
    default:
        Append(U_EMRARC_set(RectOf(box), PointOf(start), PointOf(end)));
        break;
    }
}

// A pixel record would set one unit: the pixel is its square (the point its
// top left corner) filled without an outline, as a filled rectangle covers it.
void mvemfrecorder::SetPixel(POINT point, COLORREF color) {
    mvemfpen none;
    none.visible = false;
    UsePen(none);
    UseBrush({BS_SOLID, color, 0});
    Polygons(
        {{point, {point.x + Unit, point.y}, {point.x + Unit, point.y + Unit}, {point.x, point.y + Unit}}});
}

// There must be one advance for each UTF-16 unit, so a surrogate pair needs two; otherwise nothing
// is recorded.
void mvemfrecorder::Text(POINT baseline, std::u16string_view text, const std::vector<int32_t>& advances,
                         const RECT& cell) {
    if (text.empty() || advances.size() != text.size()) {
        return;
    }
    // Recorded once, before the first text, so that readers take the given point as the left end
    // of the baseline.
    if (!textAlignSet_) {
        textAlignSet_ = true;
        Append(U_EMRSETTEXTALIGN_set(TA_BASELINE | TA_LEFT | TA_NOUPDATECP));
    }
    std::vector<uint16_t> characters(text.begin(), text.end());
    std::vector<uint32_t> spacing(advances.begin(), advances.end());
    const RECT inclusive{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
    Grow(inclusive);
    char* run = emrtext_set(PointOf(baseline), static_cast<U_NUM_STR>(characters.size()), 2,
                            characters.data(), U_ETO_NONE, U_RCL_DEF, spacing.data());
    Append(U_EMREXTTEXTOUTW_set(RectOf(inclusive), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                reinterpret_cast<PU_EMRTEXT>(run)));
    std::free(run);
}

// Pixels are read as rows from the top down with no gap between them, width times height values in
// all.
void mvemfrecorder::Bitmap(const RECT& box, const uint32_t* pixels, int width, int height, DWORD rop) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // 24-bit rows bottom up, each padded to four bytes: what every reader takes.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<char> rows(rowBytes * static_cast<size_t>(height), 0);
    for (int row = 0; row < height; ++row) {
        const uint32_t* from = pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
        // The first source row lands in the last stored one, which turns the picture bottom up.
        char* to = rows.data() + static_cast<size_t>(height - 1 - row) * rowBytes;
        for (int x = 0; x < width; ++x) {
            // The lowest byte comes first, as blue does in a 24-bit bitmap; the top byte of each
            // pixel is left out.
            to[x * 3] = static_cast<char>(from[x]);
            to[x * 3 + 1] = static_cast<char>(from[x] >> 8);
            to[x * 3 + 2] = static_cast<char>(from[x] >> 16);
        }
    }
    const auto perMetre = [](int dpi) {
        // An inch is 0.0254 m, so this is dpi * 10000 / 254, rounded: 96 dpi gives 3780.
        return static_cast<int32_t>((static_cast<int64_t>(dpi) * 10000 + 127) / 254);
    };
    U_BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader = bitmapinfoheader_set(width, height, 1, 24, U_BI_RGB, static_cast<uint32_t>(rows.size()),
                                          perMetre(dpiX_), perMetre(dpiY_), 0, 0);
    Grow({box.left, box.top, box.right - 1, box.bottom - 1});
    Append(U_EMRSTRETCHDIBITS_set(
        RectOf({box.left, box.top, box.right - 1, box.bottom - 1}), U_POINTL{box.left, box.top},
        U_POINTL{box.right - box.left, box.bottom - box.top}, U_POINTL{0, 0}, U_POINTL{width, height},
        U_DIB_RGB_COLORS, rop, &info, static_cast<uint32_t>(rows.size()), rows.data()));
}

// The end

std::vector<uint8_t> mvemfrecorder::Finish() {
    if (finished_) {
        return {};
    }
    // Every object goes before the end, as a well-formed metafile has it.
    DeleteAll(pens_, U_BLACK_PEN);
    DeleteAll(brushes_, U_WHITE_BRUSH);
    DeleteAll(fonts_, U_DEVICE_DEFAULT_FONT);
    std::vector<uint8_t> end;
    Put32(end, U_EMR_EOF);
    Put32(end, EndRecordSize);
    Put32(end, 0);  // palette entries
    Put32(end, 16); // where they would start
    Put32(end, EndRecordSize);
    AppendOwned(end);
    // Set only after the end record, which AppendOwned would otherwise drop.
    finished_ = true;
    // Patched last, when the size and record count already include the deletions and the end
    // record.
    PutAt(bytes_, offsetof(U_EMRHEADER, rclBounds), RectOf(bounds_));
    PutAt(bytes_, offsetof(U_EMRHEADER, nBytes), static_cast<uint32_t>(bytes_.size()));
    PutAt(bytes_, offsetof(U_EMRHEADER, nRecords), records_);
    PutAt(bytes_, offsetof(U_EMRHEADER, nHandles), static_cast<uint16_t>(HandleCount));
    return std::move(bytes_);
}
