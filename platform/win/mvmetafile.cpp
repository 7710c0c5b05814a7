/*
 * Turns the bytes of an enhanced metafile (EMF) or a placeable Windows metafile (WMF) into a cairo
 * image by playing its records on a device context. FromBytes checks the header and works out the
 * frame and the size to show; Render maps that frame into the asked rectangle and plays the
 * records twice, on white and on black, to find each pixel's coverage. A playing walks the kept
 * bytes record by record, copies each into aligned memory with zeros after it and offers it to the
 * state, drawing and object functions in turn until one knows its type. Objects made by records
 * live in a table that lasts for one playing.
 */
#include "platform/win/mvmetafile.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>

#include "platform/win/mvdc.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvpicturelimit.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdiblend.h"

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>
}

namespace {

// Read as a little-endian number, so the file holds the bytes 20 45 4D 46 in this order.
constexpr uint32_t EnhancedSignature = 0x464D4520; // " EMF"
// The first four bytes of a placeable WMF, whose extra header gives the picture's box and its
// units per inch. FromBytes refuses a WMF that starts otherwise, as nothing in it would tell the
// size.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
// 67,108,864 pixels, so 8192 by 8192 just passes. At four bytes a pixel that is 256 MiB, and
// Render holds three buffers of this size at once: the bitmap played on, the copy on white and the
// result.
constexpr int MaxRenderPixels = 1 << 26;
// The type and the size of an EMF record, four bytes each. A record that claims to be smaller ends
// the playing, so every step through the file moves forward by at least this much.
constexpr size_t RecordHeader = 8;
// The object count of a WMF header is cut to this, which bounds both the table and the linear
// search that FirstFree makes for each created object.
constexpr int WindowsObjectSlots = 4096;
// Pixels at 96 per inch in a hundredth of a millimetre.
constexpr double ScreenPerHundredth = 96.0 / 2540.0;
// Zero bytes after each record copied: the readers of fixed fields may look
// past a record cut short.
constexpr size_t RecordSlack = 64;
// Clip regions of more rectangles are skipped: each is added on its own,
// and no picture's clip needs this many.
constexpr uint32_t MaxClipRectangles = 4096;
// A user-styled pen has at most this many dash lengths, as on the platform;
// a pen with more is drawn solid.
constexpr uint32_t MaxDashEntries = 16;

// Takes the three channels by name and leaves the record's fourth byte out, since the high byte of
// a COLORREF can turn it into a palette reference on the platform.
COLORREF ColourOf(const U_COLORREF& colour) {
    return RGB(colour.Red, colour.Green, colour.Blue);
}

// Copies the value because the address may not be aligned for T, where reading through a cast
// pointer would be undefined. It checks no bounds: the caller must know that sizeof(T) bytes can
// be read there.
template <class T> T ReadAt(const uint8_t* data) {
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

// The created objects of a metafile, by their index; each is deleted when
// it is replaced, deleted by a record or when playing ends.
class mvobjecttable {
public:
    // The table never grows: count comes from the metafile's header, and an object made for an
    // index past it is dropped by Put.
    explicit mvobjecttable(size_t count) : objects_(count, nullptr) {}
    // None of the objects may still be selected here, so the players restore the context before
    // the table goes out of scope. Slots may hold null or the stock brush that Reserve puts in,
    // and DeleteObject is given these too.
    ~mvobjecttable() {
        for (HGDIOBJ object : objects_) {
            DeleteObject(object);
        }
    }
    // Takes over the object in every case, so a caller need not check the index: one outside the
    // table has its object deleted at once. A null handle, from a creation that failed, just
    // leaves the slot free.
    template <class Handle> void Put(size_t index, Handle made) {
        auto object = reinterpret_cast<HGDIOBJ>(made);
        if (index >= objects_.size()) {
            DeleteObject(object);
            return;
        }
        DeleteObject(objects_[index]);
        objects_[index] = object;
    }
    // The lowest free index (WMF numbering), or the table's size when full.
    size_t FirstFree() const {
        // A WMF creation record names no index; its object gets the lowest free slot, and later
        // records count on that. With a pen in slot 0, nothing in 1 and a brush in 2 the next
        // object goes to 1. The table's size, given when it is full, makes Put drop the object.
        return static_cast<size_t>(std::find(objects_.begin(), objects_.end(), nullptr) - objects_.begin());
    }
    HGDIOBJ Get(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    // An index that is free or outside the table does nothing, so a repeated deletion has no
    // effect. Pen, brush and font are the kinds looked for in the context because the records
    // create no others.
    void Delete(HDC dc, size_t index) {
        HGDIOBJ object = Get(index);
        if (object == nullptr) {
            return;
        }
        // An object still selected is replaced by the stock one first.
        if (GetCurrentObject(dc, OBJ_PEN) == object) {
            SelectObject(dc, GetStockObject(BLACK_PEN));
        }
        if (GetCurrentObject(dc, OBJ_BRUSH) == object) {
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
        }
        if (GetCurrentObject(dc, OBJ_FONT) == object) {
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
        }
        DeleteObject(object);
        // Clearing the slot lets FirstFree hand it out again and keeps the destructor from
        // deleting the same handle twice.
        objects_[index] = nullptr;
    }
    // Marks a slot taken by an object we do not play (WMF numbering).
    void Reserve(size_t index) { Put(index, GetStockObject(NULL_BRUSH)); }

private:
    // Owned handles, held as one type for pens, brushes and fonts alike; null marks a free slot.
    std::vector<HGDIOBJ> objects_;
};

// The top bit of the index tells a stock object from one in the table: 0x80000007 becomes stock
// object 7, the black pen, while 7 is slot 7. An unknown stock number or a free slot leaves the
// selection as it was.
void SelectEnhancedObject(HDC dc, const mvobjecttable& objects, uint32_t index) {
    if ((index & U_STOCK_OBJECT) != 0) {
        HGDIOBJ stock = GetStockObject(static_cast<int>(index & ~U_STOCK_OBJECT));
        if (stock != nullptr) {
            SelectObject(dc, stock);
        }
        return;
    }
    if (HGDIOBJ object = objects.Get(index)) {
        SelectObject(dc, object);
    }
}

// Widens points of 16 or 32 bits to POINT. The pointer serves only as an address to copy from, so
// it need not be aligned; the caller must have checked that count points lie within the record.
template <class PointType> std::vector<POINT> Points(const PointType* points, size_t count) {
    std::vector<POINT> result(count);
    for (size_t i = 0; i < count; ++i) {
        const PointType p = ReadAt<PointType>(reinterpret_cast<const uint8_t*>(points + i));
        result[i] = {p.x, p.y};
    }
    return result;
}

// Polygons or polylines of a poly-poly record: counts and points follow
// the fixed part; false when they do not fit the record.
template <class PointType>
bool PlayPolyPoly(HDC dc, const uint8_t* record, size_t size, size_t fixed, uint32_t polygons, uint32_t total,
                  bool closed) {
    // Each test compares with what is left of the record instead of adding to an offset, and its
    // order keeps the subtractions from wrapping. For example, a record of 60 bytes with a fixed
    // part of 32 and two polygons has 60 - 32 - 8 = 20 bytes left, room for exactly five 16-bit
    // points of four bytes.
    const size_t countBytes = static_cast<size_t>(polygons) * sizeof(uint32_t);
    if (fixed > size || countBytes > size - fixed ||
        static_cast<size_t>(total) * sizeof(PointType) > size - fixed - countBytes) {
        return false;
    }
    const uint8_t* counts = record + fixed;
    const auto* points = reinterpret_cast<const PointType*>(counts + countBytes);
    size_t used = 0;
    for (uint32_t i = 0; i < polygons; ++i) {
        const uint32_t count = ReadAt<uint32_t>(counts + i * sizeof(uint32_t));
        // The counts need not add up to the total, so each is held against the points still
        // unused; used never passes total, so the difference cannot wrap. With a total of 5 and
        // counts of 3 and 4 the first figure is drawn, then 4 > 2 ends the record. Figures already
        // drawn stay.
        if (count > total - used) {
            return false;
        }
        const std::vector<POINT> figure = Points(points + used, count);
        if (closed) {
            Polygon(dc, figure.data(), static_cast<int>(figure.size()));
        } else {
            Polyline(dc, figure.data(), static_cast<int>(figure.size()));
        }
        used += count;
    }
    return true;
}

// The colour of a pixel of an uncompressed bitmap's row: B, G, R from 32-
// and 24-bit pixels, five bits each from 16-bit ones, and from the colour
// table for 1 to 8 bits (black past its end).
uint32_t DibPixel(const uint8_t* row, uint32_t column, uint32_t bitCount, const uint8_t* table,
                  uint32_t tableSize) {
    // Alpha is set to full for every depth; the fourth byte of a 32-bit pixel is not read.
    const auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; };
    if (bitCount == 32 || bitCount == 24) {
        const uint8_t* p = row + static_cast<size_t>(column) * (bitCount / 8);
        return rgb(p[2], p[1], p[0]);
    }
    if (bitCount == 16) {
        const uint32_t v = ReadAt<uint16_t>(row + static_cast<size_t>(column) * 2);
        // Masks off the neighbouring channels, then stretches 0 to 31 over 0 to 255: 31 gives 255
        // and 16 gives 131.
        const auto five = [](uint32_t bits) { return (bits & 31) * 255 / 31; };
        return rgb(five(v >> 10), five(v >> 5), five(v));
    }
    // Pixels are packed from the high bits of each byte down. At 4 bits, column 3 starts at bit
    // 12: byte 1, shifted right by 8 - 4 - 4 = 0, so its low half. Column 2 is shifted by 4 and
    // gives the high half.
    const size_t bit = static_cast<size_t>(column) * bitCount;
    const uint32_t index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
    if (index >= tableSize) {
        return rgb(0, 0, 0);
    }
    // Table entries are four bytes, blue first; the fourth is not used.
    const uint8_t* entry = table + static_cast<size_t>(index) * 4;
    return rgb(entry[2], entry[1], entry[0]);
}

// Whether start and length give a part of a side of that many pixels.
bool IsPartOf(int32_t start, int32_t length, int64_t side) {
    // The sum is made in 64 bits, since two large 32-bit values would overflow. For a side of 100,
    // start 10 with length 90 passes and with 91 does not; an empty or mirrored source part is
    // refused.
    return start >= 0 && length > 0 && static_cast<int64_t>(start) + length <= side;
}

// Whether a destination's start and length are small enough for the
// context's rectangles: far beyond any page, and their sum still an int.
bool IsPlaceable(int32_t start, int32_t length) {
    // At 134,217,728 each, start and length add up to at most 268,435,456, well inside an int.
    // Negative lengths pass. The values are widened before std::abs because the lowest 32-bit
    // number has no positive counterpart in 32 bits.
    constexpr int32_t Reach = 1 << 27;
    return std::abs(static_cast<int64_t>(start)) <= Reach && std::abs(static_cast<int64_t>(length)) <= Reach;
}

// A bitmap record's picture drawn over the destination from its source
// part, as StretchDIBits does, through a 32-bit section. Only uncompressed
// bitmaps of 1, 4, 8, 16, 24 or 32 bits with their colours in the record
// are drawn; one whose table or rows do not fit the record, or beyond the
// picture limit, is skipped.
void PlayDeviceIndependentBitmap(HDC dc, const U_EMRSTRETCHDIBITS& bits, const uint8_t* record, size_t size) {
    // Offsets count from the start of the record. The bitmap header and the colour table after it
    // must both end within the record before any of it is read.
    const size_t infoEnd = static_cast<size_t>(bits.offBmiSrc) + bits.cbBmiSrc;
    if (bits.iUsageSrc != U_DIB_RGB_COLORS || bits.cbBmiSrc < sizeof(U_BITMAPINFOHEADER) || infoEnd > size) {
        return;
    }
    const auto header = ReadAt<U_BITMAPINFOHEADER>(record + bits.offBmiSrc);
    const uint32_t bitCount = header.biBitCount;
    const int64_t width = header.biWidth;
    // Widened first, as the height may be the lowest 32-bit number. The sign is looked at again
    // below to tell the order of the rows.
    const int64_t height = std::abs(static_cast<int64_t>(header.biHeight));
    // The colour table begins biSize bytes into the header block, so biSize must lie between the
    // fixed header's size and cbBmiSrc; the subtraction for the table's size relies on it. The
    // limits on the sides come before any product of them is used, which keeps the row and buffer
    // sizes small enough to compute.
    if (header.biCompression != U_BI_RGB || header.biSize < sizeof(U_BITMAPINFOHEADER) ||
        header.biSize > bits.cbBmiSrc ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
         bitCount != 32) ||
        width <= 0 || height <= 0 || width > mvmetafile::MaxSide || height > mvmetafile::MaxSide ||
        width * height > mvPicturePixelLimit()) {
        return;
    }
    // The number of entries that are really there: the count used, or the full 2 to the power of
    // the depth when that is 0, but no more than fit the header block. An 8-bit bitmap with
    // biClrUsed 0, biSize 40 and cbBmiSrc 104 gets min(256, 64 / 4) = 16 entries, and DibPixel
    // draws indexes from 16 on as black.
    const uint32_t tableSize =
        std::min<uint32_t>(bitCount <= 8 ? (header.biClrUsed != 0 ? header.biClrUsed : 1u << bitCount) : 0,
                           static_cast<uint32_t>((bits.cbBmiSrc - header.biSize) / 4));
    // Rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 groups, so 16 bytes.
    const size_t stride = static_cast<size_t>((width * bitCount + 31) / 32 * 4);
    // The offset is tested first so that size - offBitsSrc cannot wrap; after this test every row
    // the loop below reads lies within the record.
    if (bits.offBitsSrc > size || stride * static_cast<size_t>(height) > size - bits.offBitsSrc ||
        !IsPartOf(bits.Src.x, bits.cSrc.x, width) || !IsPartOf(bits.Src.y, bits.cSrc.y, height) ||
        !IsPlaceable(bits.Dest.x, bits.cDest.x) || !IsPlaceable(bits.Dest.y, bits.cDest.y)) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height asks for a section with its top row first in memory, whichever way the
    // record stores its rows.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* sectionBits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    if (section == nullptr || sectionBits == nullptr) {
        DeleteObject(section);
        return;
    }
    // Rows are stored bottom-up unless the height is negative.
    const bool bottomUp = header.biHeight > 0;
    const uint8_t* table = record + bits.offBmiSrc + header.biSize;
    auto* out = static_cast<uint32_t*>(sectionBits);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* in = record + bits.offBitsSrc + static_cast<size_t>(row) * stride;
        // Turns a bottom-up bitmap over while copying: with a height of 3, stored row 0 goes to
        // row 2 of the section and stored row 2 to row 0.
        uint32_t* to = out + static_cast<size_t>(bottomUp ? height - 1 - row : row) * width;
        for (int64_t column = 0; column < width; ++column) {
            to[column] = DibPixel(in, static_cast<uint32_t>(column), bitCount, table, tableSize);
        }
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, section);
    // The source part is given from the bitmap's bottom-left corner.
    const auto sourceTop = static_cast<int>(height - bits.Src.y - bits.cSrc.y);
    // StretchBlt counts from the top. In a bottom-up bitmap of 100 rows, a part 30 high that
    // starts 10 above the bottom has its top at 100 - 10 - 30 = 60; IsPartOf has made sure that
    // this is not negative. For a top-down bitmap Src.y is passed as it is.
    StretchBlt(dc, bits.Dest.x, bits.Dest.y, bits.cDest.x, bits.cDest.y, source, bits.Src.x,
               bottomUp ? sourceTop : bits.Src.y, bits.cSrc.x, bits.cSrc.y, bits.dwRop);
    // The section leaves the context before it is deleted, because the platform does not delete a
    // bitmap that is still selected.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(section);
}

// A font record: the logical font that follows the object's index (the
// panose part that may follow it is not needed).
void CreateEnhancedFont(const uint8_t* record, size_t size, mvobjecttable& objects) {
    // The logical font begins after the record's type and size and the object's index, 8 + 4 = 12
    // bytes in. Only the plain logical font must fit, so a record that ends right after it is
    // accepted.
    constexpr size_t FontStart = sizeof(U_EMR) + sizeof(uint32_t);
    if (size < FontStart + sizeof(U_LOGFONT)) {
        return;
    }
    const auto font = ReadAt<U_LOGFONT>(record + FontStart);
    LOGFONTW logical;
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
    // The name in the record may fill its field with no zero at the end, so the copy also stops by
    // count, at 31 characters.
    for (size_t i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i] != 0; ++i) {
        logical.lfFaceName[i] = static_cast<WCHAR>(font.lfFaceName[i]);
    }
    objects.Put(ReadAt<uint32_t>(record + sizeof(U_EMR)), CreateFontIndirectW(&logical));
}

// A pen record: a geometric pen keeps its end caps, joins and dashes; the
// dash lengths follow the fixed part and must lie within the record.
void CreateEnhancedPen(const uint8_t* record, size_t size, mvobjecttable& objects) {
    // The cast serves the fixed fields only, for which PlayEnhanced has left zeros behind a short
    // record; the dash lengths, whose number the record itself gives, are held against size.
    const auto* pen = reinterpret_cast<const U_EMREXTCREATEPEN*>(record);
    const U_EXTLOGPEN& logical = pen->elp;
    const auto style = static_cast<DWORD>(logical.elpPenStyle);
    // Kept to 32767 so that a huge width cannot become negative when it is passed to CreatePen as
    // an int.
    const auto width = static_cast<DWORD>(std::min<uint32_t>(logical.elpWidth, 0x7FFF));
    const size_t entriesAt = offsetof(U_EMREXTCREATEPEN, elp) + offsetof(U_EXTLOGPEN, elpStyleEntry);
    std::vector<DWORD> dashes;
    // entriesAt <= size must come before the subtraction, and the room is divided rather than the
    // count multiplied. When any of these tests fails, the list stays empty.
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE && entriesAt <= size &&
        logical.elpNumEntries <= MaxDashEntries &&
        logical.elpNumEntries <= (size - entriesAt) / sizeof(uint32_t)) {
        for (uint32_t i = 0; i < logical.elpNumEntries; ++i) {
            dashes.push_back(ReadAt<uint32_t>(record + entriesAt + i * sizeof(uint32_t)));
        }
    }
    LOGBRUSH brush;
    // Only a null brush is kept apart; a hatched or patterned stroke is drawn solid in the pen's
    // colour, which is why no hatch is passed on.
    brush.lbStyle = logical.elpBrushStyle == U_BS_NULL ? BS_NULL : BS_SOLID;
    brush.lbColor = ColourOf(logical.elpColor);
    brush.lbHatch = 0;
    HPEN made = nullptr;
    // Dashes send a cosmetic pen this way too, as CreatePen has no way to take their lengths.
    if ((style & PS_TYPE_MASK) == PS_GEOMETRIC || !dashes.empty()) {
        made = ExtCreatePen(style, width, &brush, static_cast<DWORD>(dashes.size()),
                            dashes.empty() ? nullptr : dashes.data());
    }
    // Reached for a plain cosmetic pen and also when ExtCreatePen gave nothing. Only the line
    // style, width and colour survive here; end caps and joins are lost.
    if (made == nullptr) {
        made = CreatePen(static_cast<int>(style & PS_STYLE_MASK), static_cast<int>(width), brush.lbColor);
    }
    objects.Put(pen->ihPen, made);
}

// A clip record: its region's rectangles (device units) combined with the
// clip; no region data with RGN_COPY takes the clip away.
void SelectEnhancedClip(HDC dc, const uint8_t* record, size_t size) {
    const auto* clip = reinterpret_cast<const U_EMREXTSELECTCLIPRGN*>(record);
    const auto mode = static_cast<int>(clip->iMode);
    const size_t regionAt = offsetof(U_EMREXTSELECTCLIPRGN, RgnData);
    // Without region data any mode other than RGN_COPY leaves the clip as it is.
    if (clip->cbRgnData == 0) {
        if (mode == RGN_COPY) {
            ExtSelectClipRgn(dc, nullptr, RGN_COPY);
        }
        return;
    }
    // Both the region's header and the byte count the record claims must fit, so that the
    // subtraction and the read below stay inside the record.
    if (regionAt + sizeof(U_RGNDATAHEADER) > size || clip->cbRgnData > size - regionAt) {
        return;
    }
    const auto header = ReadAt<U_RGNDATAHEADER>(record + regionAt);
    const size_t rectsAt = regionAt + sizeof(U_RGNDATAHEADER);
    // The rectangles are counted against the real size of the record. With the region at byte 16
    // and a header of 32 bytes, a record of 200 bytes has (200 - 48) / 16 = 9 whole rectangles, so
    // a count of 10 skips the record.
    if (header.nCount > (size - rectsAt) / sizeof(U_RECTL) || header.nCount > MaxClipRectangles) {
        return;
    }
    // Starts empty and grows by one rectangle at a time. A count of zero therefore leaves an empty
    // region, which with RGN_COPY clips everything away, unlike a record with no region data at
    // all.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (uint32_t i = 0; i < header.nCount; ++i) {
        const auto rect = ReadAt<U_RECTL>(record + rectsAt + i * sizeof(U_RECTL));
        HRGN part = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    ExtSelectClipRgn(dc, region, mode);
    DeleteObject(region);
}

// A text record: its UTF-16 characters drawn at the reference point with
// the selected font, colour and alignment (the spacing array is not
// followed). Longer texts than any label are cut.
void PlayEnhancedText(HDC dc, const uint8_t* record, size_t size) {
    constexpr uint32_t LongestText = 4096;
    if (size < sizeof(U_EMREXTTEXTOUTW)) {
        return;
    }
    const auto text = ReadAt<U_EMREXTTEXTOUTW>(record);
    // offString counts from the start of the record, not from the text part.
    const size_t offset = text.emrtext.offString;
    if (offset > size) {
        return;
    }
    // The smallest of the length claimed, the longest text drawn and what the record can hold. A
    // claim of 10 characters at offset 80 of a 96-byte record is cut to (96 - 80) / 2 = 8.
    const size_t count =
        std::min<size_t>({text.emrtext.nChars, LongestText, (size - offset) / sizeof(char16_t)});
    // Copied because the text may begin at an odd offset, where it could not be read as 16-bit
    // units in place; the string also adds the zero at its end.
    std::u16string characters(count, u'\0');
    std::memcpy(characters.data(), record + offset, count * sizeof(char16_t));
    TextOutW(dc, text.emrtext.ptlReference.x, text.emrtext.ptlReference.y, characters.c_str(),
             static_cast<int>(count));
}

// An EMF record that sets a mode, colour or mapping of the device context:
// false when the record is of another kind.
bool PlayEnhancedState(HDC dc, const uint8_t* record) {
    // Reading the record through struct pointers relies on PlayEnhanced, which copies it to memory
    // aligned for 32-bit fields and puts zeros after it. That is also why no size is needed here:
    // these records have only short fixed fields.
    const auto* emr = reinterpret_cast<const U_EMR*>(record);
    switch (emr->iType) {
    case U_EMR_SETMAPMODE:
        // Records that carry a single 32-bit mode share one layout, so this struct also reads the
        // background mode, fill mode, raster operation and arc direction below.
        SetMapMode(dc, static_cast<int>(reinterpret_cast<const U_EMRSETMAPMODE*>(record)->iMode));
        break;
    case U_EMR_SETBKMODE:
        SetBkMode(dc, static_cast<int>(reinterpret_cast<const U_EMRSETMAPMODE*>(record)->iMode));
        break;
    case U_EMR_SETPOLYFILLMODE:
        SetPolyFillMode(dc, static_cast<int>(reinterpret_cast<const U_EMRSETMAPMODE*>(record)->iMode));
        break;
    case U_EMR_SETTEXTCOLOR:
        SetTextColor(dc, ColourOf(reinterpret_cast<const U_EMRSETTEXTCOLOR*>(record)->crColor));
        break;
    case U_EMR_SETBKCOLOR:
        SetBkColor(dc, ColourOf(reinterpret_cast<const U_EMRSETTEXTCOLOR*>(record)->crColor));
        break;
    case U_EMR_SETWINDOWEXTEX: {
        const U_SIZEL extent = reinterpret_cast<const U_EMRSETWINDOWEXTEX*>(record)->szlExtent;
        SetWindowExtEx(dc, extent.cx, extent.cy, nullptr);
        break;
    }
    case U_EMR_SETVIEWPORTEXTEX: {
        // Same layout as the window extent record, hence its struct; the viewport origin below
        // borrows the window origin's in the same way.
        const U_SIZEL extent = reinterpret_cast<const U_EMRSETWINDOWEXTEX*>(record)->szlExtent;
        SetViewportExtEx(dc, extent.cx, extent.cy, nullptr);
        break;
    }
    case U_EMR_SETWINDOWORGEX: {
        const U_POINTL origin = reinterpret_cast<const U_EMRSETWINDOWORGEX*>(record)->ptlOrigin;
        SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
        break;
    }
    case U_EMR_SETVIEWPORTORGEX: {
        const U_POINTL origin = reinterpret_cast<const U_EMRSETWINDOWORGEX*>(record)->ptlOrigin;
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        break;
    }
    case U_EMR_SAVEDC:
        SaveDC(dc);
        break;
    case U_EMR_RESTOREDC:
        // On the platform a negative number counts back from the newest save, so -1 undoes the
        // latest one.
        RestoreDC(dc, reinterpret_cast<const U_EMRRESTOREDC*>(record)->iRelative);
        break;
    case U_EMR_SETTEXTALIGN:
        SetTextAlign(dc, reinterpret_cast<const U_EMRSETTEXTALIGN*>(record)->iMode);
        break;
    case U_EMR_SETROP2:
        SetROP2(dc, static_cast<int>(reinterpret_cast<const U_EMRSETMAPMODE*>(record)->iMode));
        break;
    case U_EMR_SETARCDIRECTION:
        SetArcDirection(dc, static_cast<int>(reinterpret_cast<const U_EMRSETMAPMODE*>(record)->iMode));
        break;
    default:
        // Tells PlayEnhancedRecord to offer the record to the next function.
        return false;
    }
    return true;
}

// An EMF record that draws: false when the record is of another kind.
bool PlayEnhancedDrawing(HDC dc, const uint8_t* record, size_t size) {
    const auto* emr = reinterpret_cast<const U_EMR*>(record);
    switch (emr->iType) {
    case U_EMR_MOVETOEX: {
        const U_POINTL p = reinterpret_cast<const U_EMRMOVETOEX*>(record)->ptl;
        MoveToEx(dc, p.x, p.y, nullptr);
        break;
    }
    case U_EMR_LINETO: {
        // A line record holds one point, just like a move record, so it is read with the same
        // struct.
        const U_POINTL p = reinterpret_cast<const U_EMRMOVETOEX*>(record)->ptl;
        LineTo(dc, p.x, p.y);
        break;
    }
    case U_EMR_RECTANGLE:
    case U_EMR_ELLIPSE: {
        const U_RECTL box = reinterpret_cast<const U_EMRRECTANGLE*>(record)->rclBox;
        (emr->iType == U_EMR_RECTANGLE ? Rectangle : Ellipse)(dc, box.left, box.top, box.right, box.bottom);
        break;
    }
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE: {
        const auto* poly = reinterpret_cast<const U_EMRPOLYGON*>(record);
        // The count comes from the file and must fit behind the fixed part of the record. A count
        // that does not fit drops the whole figure, but the function still returns true, since the
        // kind was recognised.
        if (poly->cptl > (size - U_SIZE_EMRPOLYGON) / sizeof(U_POINTL)) {
            break;
        }
        const std::vector<POINT> points = Points(poly->aptl, poly->cptl);
        (emr->iType == U_EMR_POLYGON ? Polygon : Polyline)(dc, points.data(),
                                                           static_cast<int>(points.size()));
        break;
    }
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16: {
        const auto* poly = reinterpret_cast<const U_EMRPOLYGON16*>(record);
        // The points begin at apts, and each takes four bytes here instead of eight; Points widens
        // them.
        const size_t fixed = offsetof(U_EMRPOLYGON16, apts);
        if (poly->cpts > (size - fixed) / sizeof(U_POINT16)) {
            break;
        }
        const std::vector<POINT> points = Points(poly->apts, poly->cpts);
        (emr->iType == U_EMR_POLYGON16 ? Polygon : Polyline)(dc, points.data(),
                                                             static_cast<int>(points.size()));
        break;
    }
    case U_EMR_POLYPOLYGON:
    case U_EMR_POLYPOLYLINE: {
        const auto* poly = reinterpret_cast<const U_EMRPOLYPOLYGON*>(record);
        // Polygons and polylines share this layout and differ only in the last argument. The
        // result is not needed: a damaged record has drawn the figures before its bad count and is
        // otherwise done with.
        PlayPolyPoly<U_POINTL>(dc, record, size, U_SIZE_EMRPOLYPOLYGON, poly->nPolys, poly->cptl,
                               emr->iType == U_EMR_POLYPOLYGON);
        break;
    }
    case U_EMR_POLYPOLYGON16:
    case U_EMR_POLYPOLYLINE16: {
        const auto* poly = reinterpret_cast<const U_EMRPOLYPOLYLINE16*>(record);
        PlayPolyPoly<U_POINT16>(dc, record, size, offsetof(U_EMRPOLYPOLYLINE16, aPolyCounts), poly->nPolys,
                                poly->cpts, emr->iType == U_EMR_POLYPOLYGON16);
        break;
    }
    case U_EMR_EXTTEXTOUTW:
        PlayEnhancedText(dc, record, size);
        break;
    case U_EMR_STRETCHDIBITS:
        // The whole struct is copied out, so the record must be at least that long; the bitmap's
        // own offsets are checked by the function called.
        if (size >= sizeof(U_EMRSTRETCHDIBITS)) {
            PlayDeviceIndependentBitmap(dc, ReadAt<U_EMRSTRETCHDIBITS>(record), record, size);
        }
        break;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE: {
        const auto* arc = reinterpret_cast<const U_EMRARC*>(record);
        // The three records share one layout: the box of the ellipse and the two points that bound
        // the arc. Which way round it runs is not in the record but in the context, set by an arc
        // direction record before it.
        const U_RECTL box = arc->rclBox;
        (emr->iType == U_EMR_ARC     ? Arc
         : emr->iType == U_EMR_CHORD ? Chord
                                     : Pie)(dc, box.left, box.top, box.right, box.bottom, arc->ptlStart.x,
                                            arc->ptlStart.y, arc->ptlEnd.x, arc->ptlEnd.y);
        break;
    }
    case U_EMR_SETPIXELV: {
        const auto* pixel = reinterpret_cast<const U_EMRSETPIXELV*>(record);
        SetPixelV(dc, pixel->ptlPixel.x, pixel->ptlPixel.y, ColourOf(pixel->crColor));
        break;
    }
    default:
        return false;
    }
    return true;
}

// An EMF record that makes, selects or deletes an object, or clips: false
// when the record is of another kind.
bool PlayEnhancedObject(HDC dc, const uint8_t* record, size_t size, mvobjecttable& objects) {
    // Creation records in an EMF name the slot themselves, unlike those of a WMF. The handle goes
    // straight to Put, which owns it from then on and replaces what the slot held.
    const auto* emr = reinterpret_cast<const U_EMR*>(record);
    switch (emr->iType) {
    case U_EMR_CREATEPEN: {
        const auto* pen = reinterpret_cast<const U_EMRCREATEPEN*>(record);
        LOGPEN logical;
        logical.lopnStyle = pen->lopn.lopnStyle;
        logical.lopnWidth = {pen->lopn.lopnWidth.x, pen->lopn.lopnWidth.y};
        logical.lopnColor = ColourOf(pen->lopn.lopnColor);
        objects.Put(pen->ihPen, CreatePenIndirect(&logical));
        break;
    }
    case U_EMR_EXTCREATEPEN:
        CreateEnhancedPen(record, size, objects);
        break;
    case U_EMR_CREATEBRUSHINDIRECT: {
        const auto* brush = reinterpret_cast<const U_EMRCREATEBRUSHINDIRECT*>(record);
        LOGBRUSH logical;
        logical.lbStyle = brush->lb.lbStyle;
        logical.lbColor = ColourOf(brush->lb.lbColor);
        logical.lbHatch = brush->lb.lbHatch;
        objects.Put(brush->ihBrush, CreateBrushIndirect(&logical));
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW:
        CreateEnhancedFont(record, size, objects);
        break;
    case U_EMR_EXTSELECTCLIPRGN:
        SelectEnhancedClip(dc, record, size);
        break;
    case U_EMR_SELECTOBJECT:
        SelectEnhancedObject(dc, objects, reinterpret_cast<const U_EMRSELECTOBJECT*>(record)->ihObject);
        break;
    case U_EMR_DELETEOBJECT:
        objects.Delete(dc, reinterpret_cast<const U_EMRDELETEOBJECT*>(record)->ihObject);
        break;
    default:
        return false;
    }
    return true;
}

// Records of kinds not listed are skipped.
void PlayEnhancedRecord(HDC dc, const uint8_t* record, size_t size, mvobjecttable& objects) {
    // Each function returns true for a type it knows, even when the record's contents made it draw
    // nothing, which ends the search. The three know different types, so their order does not
    // change the outcome, and the last result is dropped because nothing is left to try.
    if (!PlayEnhancedState(dc, record) && !PlayEnhancedDrawing(dc, record, size)) {
        PlayEnhancedObject(dc, record, size, objects);
    }
}

POINT PointOf(const U_POINT16& p) {
    return {p.x, p.y};
}

// The points of a WMF polygon or polyline record.
std::vector<POINT> WindowsPoints(const char* data, uint16_t count) {
    // The count must have been checked against the end of the record by the caller. Each point is
    // copied out, since data is a plain byte pointer; a count of 0 gives an empty list.
    std::vector<POINT> points(count);
    for (uint16_t i = 0; i < count; ++i) {
        points[i] =
            PointOf(ReadAt<U_POINT16>(reinterpret_cast<const uint8_t*>(data) + i * sizeof(U_POINT16)));
    }
    return points;
}

// A WMF record that sets a mode, colour or mapping of the device context:
// false when the record is of another kind.
bool PlayWindowsState(HDC dc, const char* record) {
    // A WMF record starts with a 32-bit size and a 16-bit function number; the low byte of that
    // number, at offset 4, is enough to tell the kinds apart here.
    const auto type = static_cast<uint8_t>(record[4]);
    uint16_t mode = 0;
    U_COLORREF colour{};
    U_POINT16 point{};
    switch (type) {
    case U_WMR_SETMAPMODE:
        // The getters give 0 or less when they cannot read the record. The context then keeps its
        // mode, and the function still returns true because the kind was known.
        if (U_WMRSETMAPMODE_get(record, &mode) > 0) {
            SetMapMode(dc, mode);
        }
        break;
    case U_WMR_SETBKMODE:
        if (U_WMRSETBKMODE_get(record, &mode) > 0) {
            SetBkMode(dc, mode);
        }
        break;
    case U_WMR_SETPOLYFILLMODE:
        if (U_WMRSETPOLYFILLMODE_get(record, &mode) > 0) {
            SetPolyFillMode(dc, mode);
        }
        break;
    case U_WMR_SETBKCOLOR:
        if (U_WMRSETBKCOLOR_get(record, &colour) > 0) {
            SetBkColor(dc, ColourOf(colour));
        }
        break;
    case U_WMR_SETTEXTCOLOR:
        if (U_WMRSETTEXTCOLOR_get(record, &colour) > 0) {
            SetTextColor(dc, ColourOf(colour));
        }
        break;
    case U_WMR_SETWINDOWORG:
        // Replaces the window that PlayWindows took from the placeable box, so points in later
        // records are measured from the picture's own origin.
        if (U_WMRSETWINDOWORG_get(record, &point) > 0) {
            SetWindowOrgEx(dc, point.x, point.y, nullptr);
        }
        break;
    case U_WMR_SETWINDOWEXT:
        if (U_WMRSETWINDOWEXT_get(record, &point) > 0) {
            SetWindowExtEx(dc, point.x, point.y, nullptr);
        }
        break;
    case U_WMR_SETVIEWPORTORG:
        if (U_WMRSETVIEWPORTORG_get(record, &point) > 0) {
            SetViewportOrgEx(dc, point.x, point.y, nullptr);
        }
        break;
    case U_WMR_SETVIEWPORTEXT:
        if (U_WMRSETVIEWPORTEXT_get(record, &point) > 0) {
            SetViewportExtEx(dc, point.x, point.y, nullptr);
        }
        break;
    case U_WMR_SAVEDC:
        SaveDC(dc);
        break;
    case U_WMR_RESTOREDC: {
        int16_t relative = 0;
        if (U_WMRRESTOREDC_get(record, &relative) > 0) {
            RestoreDC(dc, relative);
        }
        break;
    }
    default:
        return false;
    }
    return true;
}

// A WMF record that draws: false when the record is of another kind.
bool PlayWindowsDrawing(HDC dc, const char* record, const char* limit) {
    // limit is the end of the record's real bytes, not of the zeros copied after them, so figures
    // are measured against what the file holds.
    const auto type = static_cast<uint8_t>(record[4]);
    U_POINT16 point{};
    U_RECT16 box{};
    switch (type) {
    case U_WMR_MOVETO:
        if (U_WMRMOVETO_get(record, &point) > 0) {
            MoveToEx(dc, point.x, point.y, nullptr);
        }
        break;
    case U_WMR_LINETO:
        if (U_WMRLINETO_get(record, &point) > 0) {
            LineTo(dc, point.x, point.y);
        }
        break;
    case U_WMR_RECTANGLE:
        if (U_WMRRECTANGLE_get(record, &box) > 0) {
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
        }
        break;
    case U_WMR_ELLIPSE:
        if (U_WMRELLIPSE_get(record, &box) > 0) {
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
        }
        break;
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE: {
        uint16_t count = 0;
        const char* data = nullptr;
        const int got = type == U_WMR_POLYGON ? U_WMRPOLYGON_get(record, &count, &data)
                                              : U_WMRPOLYLINE_get(record, &count, &data);
        // The room is divided by the size of a point: 10 bytes left hold two points, so a count of
        // 3 drops the figure. The difference is signed, so data that lies past the limit leaves no
        // room instead of a huge amount.
        if (got <= 0 || data == nullptr ||
            count > (limit - data) / static_cast<ptrdiff_t>(sizeof(U_POINT16))) {
            break;
        }
        const std::vector<POINT> points = WindowsPoints(data, count);
        (type == U_WMR_POLYGON ? Polygon : Polyline)(dc, points.data(), static_cast<int>(points.size()));
        break;
    }
    case U_WMR_POLYPOLYGON: {
        uint16_t polygons = 0;
        const uint16_t* counts = nullptr;
        const char* data = nullptr;
        // The counts and the points must both lie within the record: a
        // damaged polygon count puts the points past its end.
        if (U_WMRPOLYPOLYGON_get(record, &polygons, &counts, &data) <= 0 || data == nullptr ||
            counts == nullptr || data > limit || reinterpret_cast<const char*>(counts + polygons) > limit) {
            break;
        }
        // data is known not to lie past limit here, so the cast to an unsigned type cannot wrap.
        const auto available = static_cast<size_t>(limit - data) / sizeof(U_POINT16);
        size_t used = 0;
        for (uint16_t i = 0; i < polygons; ++i) {
            const uint16_t count = ReadAt<uint16_t>(reinterpret_cast<const uint8_t*>(counts + i));
            // Leaves the loop over the polygons only. Those already drawn stay, and the rest are
            // given up because their points can no longer be found. used never exceeds available,
            // so the subtraction holds.
            if (count > available - used) {
                break;
            }
            const std::vector<POINT> points = WindowsPoints(data + used * sizeof(U_POINT16), count);
            Polygon(dc, points.data(), static_cast<int>(points.size()));
            used += count;
        }
        break;
    }
    default:
        return false;
    }
    return true;
}

// A WMF record that makes, selects or deletes an object: false when the
// record is of another kind.
bool PlayWindowsObject(HDC dc, const char* record, const char* limit, mvobjecttable& objects) {
    // WMF objects are numbered by order of creation, so every creation handled here must take the
    // lowest free slot for later select and delete records to find the right object.
    const auto type = static_cast<uint8_t>(record[4]);
    switch (type) {
    case U_WMR_CREATEPENINDIRECT: {
        U_PEN pen{};
        if (U_WMRCREATEPENINDIRECT_get(record, &pen) > 0) {
            // Only the style bits that CreatePen knows are passed on, and the first of the two
            // width words is the pen's width.
            objects.Put(objects.FirstFree(),
                        CreatePen(pen.Style & PS_STYLE_MASK, pen.Widthw[0], ColourOf(pen.Color)));
        }
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        const char* brush = nullptr;
        // The getter only points into the record, so the struct must be shown to end before limit
        // ahead of the copy.
        if (U_WMRCREATEBRUSHINDIRECT_get(record, &brush) > 0 && brush != nullptr &&
            limit - brush >= static_cast<ptrdiff_t>(sizeof(U_WLOGBRUSH))) {
            const auto logical = ReadAt<U_WLOGBRUSH>(reinterpret_cast<const uint8_t*>(brush));
            LOGBRUSH made;
            made.lbStyle = logical.Style;
            made.lbColor = ColourOf(logical.Color);
            made.lbHatch = logical.Hatch;
            objects.Put(objects.FirstFree(), CreateBrushIndirect(&made));
        }
        break;
    }
    case U_WMR_CREATEFONTINDIRECT:
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_DIBCREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION:
        // These objects are not made, but the file has counted them. After a font, a pen and a
        // brush, index 1 means the pen; if the font took no slot, index 1 would pick the brush.
        objects.Reserve(objects.FirstFree());
        break;
    case U_WMR_SELECTOBJECT: {
        uint16_t index = 0;
        if (U_WMRSELECTOBJECT_get(record, &index) > 0) {
            // A slot filled by Reserve holds the stock null brush and is passed over; selecting it
            // would take away the brush in use when the file only meant to choose, say, a font.
            if (HGDIOBJ object = objects.Get(index);
                object != nullptr && object != GetStockObject(NULL_BRUSH)) {
                SelectObject(dc, object);
            }
        }
        break;
    }
    case U_WMR_DELETEOBJECT: {
        uint16_t index = 0;
        if (U_WMRDELETEOBJECT_get(record, &index) > 0) {
            objects.Delete(dc, index);
        }
        break;
    }
    default:
        return false;
    }
    return true;
}

// Records of kinds not listed are skipped.
void PlayWindowsRecord(HDC dc, const char* record, const char* limit, mvobjecttable& objects) {
    // Works as PlayEnhancedRecord does. State records get no limit, as their fields are read by
    // the getters alone; figures and brushes need it for the data they reach through pointers.
    if (!PlayWindowsState(dc, record) && !PlayWindowsDrawing(dc, record, limit)) {
        PlayWindowsObject(dc, record, limit, objects);
    }
}

} // namespace

// Construction

std::shared_ptr<const mvmetafile> mvmetafile::FromBytes(const void* data, size_t size) {
    // Eight bytes are needed at least, since the first four are read below to tell the formats
    // apart. Each refusal further down gives null as well, so a metafile that exists has a usable
    // frame and size.
    if (data == nullptr || size < RecordHeader) {
        return nullptr;
    }
    std::shared_ptr<mvmetafile> metafile(new mvmetafile);
    // The bytes are copied, so the caller may free its own at once; every later playing reads this
    // copy.
    metafile->bytes_.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    const uint8_t* bytes = metafile->bytes_.data();
    double width = 0;
    double height = 0;
    // The size it is shown at, in pixels at 96 per inch.
    double shownWidth = 0;
    double shownHeight = 0;
    // A zeroed struct receives only the smallest form of the header, as older files end it there;
    // nothing past that form is used.
    if (ReadAt<uint32_t>(bytes) == U_EMR_HEADER && size >= U_SIZE_EMRHEADER_MIN) {
        U_EMRHEADER header{};
        std::memcpy(&header, bytes, U_SIZE_EMRHEADER_MIN);
        // The device's size in pixels and in millimetres must be positive because the scale is a
        // quotient of the two.
        if (header.dSignature != EnhancedSignature || header.emr.nSize > size || header.szlDevice.cx <= 0 ||
            header.szlDevice.cy <= 0 || header.szlMillimeters.cx <= 0 || header.szlMillimeters.cy <= 0) {
            return nullptr;
        }
        // The frame is in hundredths of a millimetre; the reference device
        // gives pixels per millimetre.
        const double perX = static_cast<double>(header.szlDevice.cx) / header.szlMillimeters.cx / 100.0;
        // For a device of 1920 pixels over 480 millimetres the scale is 1920 / 480 / 100 = 0.04
        // pixels per hundredth, so a frame 10000 hundredths wide spans 400 device pixels.
        // Coordinates in the records are of this kind, so the frame is kept in device pixels for
        // Render.
        const double perY = static_cast<double>(header.szlDevice.cy) / header.szlMillimeters.cy / 100.0;
        metafile->kind_ = mvmetafilekind::Enhanced;
        metafile->frameLeft_ = header.rclFrame.left * perX;
        metafile->frameTop_ = header.rclFrame.top * perY;
        width = (static_cast<double>(header.rclFrame.right) - header.rclFrame.left) * perX;
        height = (static_cast<double>(header.rclFrame.bottom) - header.rclFrame.top) * perY;
        // Shown at the frame's own size: a reference device finer than the
        // screen's pixels (as our own metafiles have) makes no larger picture.
        shownWidth = (static_cast<double>(header.rclFrame.right) - header.rclFrame.left) * ScreenPerHundredth;
        // The same frame of 10000 hundredths is 10000 * 96 / 2540 = 377.95 and is shown 378 pixels
        // wide, whatever its device.
        shownHeight =
            (static_cast<double>(header.rclFrame.bottom) - header.rclFrame.top) * ScreenPerHundredth;
        metafile->handleCount_ = header.nHandles;
    } else if (ReadAt<uint32_t>(bytes) == PlaceableKey) {
        U_WMRPLACEABLE placeable{};
        U_WMRHEADER header{};
        const char* start = reinterpret_cast<const char*>(bytes);
        const int used = wmfheader_get(start, start + size, &placeable, &header);
        // used is the length of the headers and becomes the place where the records start. Units
        // per inch divide the box below, so zero is refused.
        if (used <= 0 || static_cast<size_t>(used) > size || placeable.Inch == 0) {
            return nullptr;
        }
        metafile->kind_ = mvmetafilekind::Windows;
        metafile->box_ = {placeable.Dst.left, placeable.Dst.top, placeable.Dst.right, placeable.Dst.bottom};
        metafile->recordsStart_ = static_cast<size_t>(used);
        // A box 2880 units wide at 1440 units per inch is 2880 * 96 / 1440 = 192 pixels. Frame and
        // shown size are the same here, as no reference device is involved.
        width = (static_cast<double>(placeable.Dst.right) - placeable.Dst.left) * 96.0 / placeable.Inch;
        height = (static_cast<double>(placeable.Dst.bottom) - placeable.Dst.top) * 96.0 / placeable.Inch;
        shownWidth = width;
        shownHeight = height;
        metafile->handleCount_ = std::min<int>(header.nObjects, WindowsObjectSlots);
    } else {
        return nullptr;
    }
    // Written as the opposite of what is wanted so that a value that is not a number fails too. A
    // frame whose right lies left of its left edge has a negative width and is let through by its
    // absolute size; the unscaled sizes must not be zero because Render divides by them.
    if (!(std::fabs(shownWidth) >= 1 && std::fabs(shownHeight) >= 1 && std::fabs(shownWidth) <= MaxSide &&
          std::fabs(shownHeight) <= MaxSide && width != 0 && height != 0)) {
        return nullptr;
    }
    if (std::fabs(shownWidth) * std::fabs(shownHeight) > static_cast<double>(mvPicturePixelLimit())) {
        return nullptr;
    }
    // The frame keeps its sign and fraction for the mapping, while the size reported is positive
    // and rounded to whole pixels.
    metafile->frameWidth_ = width;
    metafile->frameHeight_ = height;
    metafile->width_ = static_cast<int>(std::lround(std::fabs(shownWidth)));
    metafile->height_ = static_cast<int>(std::lround(std::fabs(shownHeight)));
    return metafile;
}

// Rendering

cairo_surface_t* mvmetafile::Render(double x, double y, double w, double h, int width, int height) const {
    // x, y, w and h say where the frame lies in a surface of width by height pixels; it may reach
    // past the edges, so that only a part is rendered. The pixel count is made in 64 bits because
    // the product of two ints could overflow. The caller owns the surface returned and must
    // destroy it.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > MaxRenderPixels ||
        !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
        return nullptr;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = mvgdibitmap::Create(width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    mvdc* context = mvdc::Find(dc);
    // The map scales first and then shifts, so that the frame's corner lands on x and y. With a
    // frame from 100, 400 wide, drawn at x = 10 and 200 wide, the scale is 0.5 and the shift 10 -
    // 50 = -40: 100 goes to 10 and 500 to 210.
    const double scaleX = w / frameWidth_;
    const double scaleY = h / frameHeight_;
    context->deviceMap = {scaleX, scaleY, x - frameLeft_ * scaleX, y - frameTop_ * scaleY};
    cairo_surface_t* target = mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(bitmap))->surface;
    // Played once on white and once on black: where the two differ the
    // background shows through, which gives each pixel's coverage.
    std::vector<uint32_t> onWhite;
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // White must come first: its pixels are kept aside, and the pass on black then combines both.
    // The background is painted straight on the surface, which covers all of it whatever clip the
    // context has.
    for (const double background : {1.0, 0.0}) {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, background, background, background);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Saved around each playing so that the modes, mapping and clip set by the records do not
        // carry over to the second pass, which must draw the same as the first.
        const int saved = SaveDC(dc);
        Play(dc);
        RestoreDC(dc, saved);
        // Cairo requires this before the pixels are read directly, as drawing may still be
        // pending.
        cairo_surface_flush(target);
        const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target));
        const int stride = cairo_image_surface_get_stride(target) / 4;
        // Both passes draw on the same surface, so the first picture has to be copied before it is
        // painted over. Rows are copied one by one because the surface may pad them, while the
        // copy is packed.
        if (background == 1.0) {
            onWhite.resize(static_cast<size_t>(width) * height);
            for (int row = 0; row < height; ++row) {
                std::copy_n(pixels + static_cast<size_t>(row) * stride, width,
                            onWhite.begin() + static_cast<ptrdiff_t>(row) * width);
            }
            continue;
        }
        auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(result));
        const int outStride = cairo_image_surface_get_stride(result) / 4;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const uint32_t white = onWhite[static_cast<size_t>(row) * width + column];
                const uint32_t black = pixels[static_cast<size_t>(row) * stride + column];
                // Coverage from the largest difference of a channel; the
                // colour on black is the premultiplied colour.
                int difference = 0;
                // Half-covering red leaves 255, 127, 127 on white and 128, 0, 0 on black: each
                // channel differs by 127, so alpha is 128 and the premultiplied colour is 128, 0,
                // 0. An untouched pixel differs by 255 and gets alpha 0; an opaque one is equal on
                // both and gets 255. The alpha bytes themselves are not compared.
                for (int shift = 0; shift < 24; shift += 8) {
                    difference = std::max(difference, static_cast<int>((white >> shift) & 0xFF) -
                                                          static_cast<int>((black >> shift) & 0xFF));
                }
                // A raster operation that depends on the background can come out brighter on black
                // than on white. An inverted pixel is 0 on white and 255 on black; the difference
                // then stays at 0 and the pixel counts as opaque.
                const uint32_t alpha = static_cast<uint32_t>(255 - std::clamp(difference, 0, 255));
                uint32_t pixel = alpha << 24;
                for (int shift = 0; shift < 24; shift += 8) {
                    // Premultiplied colours may not exceed their alpha, so rounding or an odd
                    // raster operation is capped here.
                    pixel |= std::min((black >> shift) & 0xFF, alpha) << shift;
                }
                out[static_cast<size_t>(row) * outStride + column] = pixel;
            }
        }
    }
    // The result was written past cairo, which has to be told before it uses the surface again.
    cairo_surface_mark_dirty(result);
    // The bitmap is taken out of the context before both are deleted; target goes with it and must
    // not be used after this.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return result;
}

// Playing

void mvmetafile::Play(HDC dc) const {
    if (kind_ == mvmetafilekind::Enhanced) {
        PlayEnhanced(dc);
    } else {
        PlayWindows(dc);
    }
}

void mvmetafile::PlayEnhanced(HDC dc) const {
    // Made afresh for each playing, so the second pass creates its objects again from the records.
    // A header that counts no objects still gets one slot.
    mvobjecttable objects(static_cast<size_t>(std::max(handleCount_, 1)));
    // Restored before the objects go, so that none is still selected then.
    const int saved = SaveDC(dc);
    const size_t size = bytes_.size();
    // Records are copied to aligned memory: a record's size is a multiple
    // of four, but the bytes may come from anywhere.
    std::vector<uint32_t> record;
    // The walk starts at the header, which is itself a record and is skipped as a kind not listed.
    // offset grows only by sizes already checked against the bytes left, so size - offset cannot
    // wrap.
    for (size_t offset = 0; size - offset >= RecordHeader;) {
        const uint32_t type = ReadAt<uint32_t>(bytes_.data() + offset);
        const uint32_t recordSize = ReadAt<uint32_t>(bytes_.data() + offset + 4);
        // Sizes that are too small, uneven or too long end the playing, as the start of the next
        // record can no longer be known; a size of 0 would otherwise repeat for ever. What was
        // drawn before stays.
        if (recordSize < RecordHeader || recordSize % 4 != 0 || recordSize > size - offset ||
            type == U_EMR_EOF) {
            break;
        }
        // Filled with zeros anew each time, because the memory may still hold a longer record from
        // before. A 12-byte record takes 3 + 16 words, of which the last 16 stay zero.
        record.assign(recordSize / 4 + RecordSlack / 4, 0);
        std::memcpy(record.data(), bytes_.data() + offset, recordSize);
        // A record that fails the library's check is passed over, and the playing goes on behind
        // it, since its size was already found to fit.
        if (U_emf_record_safe(reinterpret_cast<const char*>(record.data())) != 0) {
            PlayEnhancedRecord(dc, reinterpret_cast<const uint8_t*>(record.data()), recordSize, objects);
        }
        offset += recordSize;
    }
    // Going back to this numbered save also undoes any saves the records made and did not restore
    // themselves.
    RestoreDC(dc, saved);
}

void mvmetafile::PlayWindows(HDC dc) const {
    // The placeable box is the window; the picture's pixels the viewport.
    SetMapMode(dc, MM_ANISOTROPIC);
    // The mapping mode has to be set before the extents, which the platform ignores in the modes
    // of fixed scale.
    SetWindowOrgEx(dc, box_.left, box_.top, nullptr);
    SetWindowExtEx(dc, box_.right - box_.left, box_.bottom - box_.top, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // With a box from 0 to 2880 and a viewport 192 wide, the unit 1440 falls on pixel 96. Render's
    // device map then takes these pixels to the place asked for, so the viewport starts at 0.
    SetViewportExtEx(dc, static_cast<int>(std::lround(frameWidth_)),
                     static_cast<int>(std::lround(frameHeight_)), nullptr);
    mvobjecttable objects(static_cast<size_t>(std::max(handleCount_, 1)));
    // Saved after the mapping is set and restored before the table goes, so no object of the table
    // is still selected when it is deleted.
    const int saved = SaveDC(dc);
    std::vector<uint16_t> record;
    const char* start = reinterpret_cast<const char*>(bytes_.data());
    const char* end = start + bytes_.size();
    // Six bytes are the shortest record: the size and the function number with no parameters. at
    // never passes end, as each step was checked against the bytes left.
    for (const char* at = start + recordsStart_; end - at >= 6;) {
        const size_t recordSize = U_WMRRECSAFE_get(at, end);
        // A size below six, which includes 0 for a record the library refuses, ends the playing,
        // since the next record could not be found.
        if (recordSize < 6 || recordSize > static_cast<size_t>(end - at) ||
            static_cast<uint8_t>(at[4]) == U_WMR_EOF) {
            break;
        }
        // Rounded up to whole 16-bit units, then 32 units of zeros follow. The copy gives the
        // getters aligned memory, wherever the record lay in the file.
        record.assign((recordSize + 1) / 2 + RecordSlack / 2, 0);
        std::memcpy(record.data(), at, recordSize);
        const char* copy = reinterpret_cast<const char*>(record.data());
        PlayWindowsRecord(dc, copy, copy + recordSize, objects);
        at += recordSize;
    }
    RestoreDC(dc, saved);
}
