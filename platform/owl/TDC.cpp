/*
 * Wraps a device context handle so that drawing code works with library types and can undo its
 * selections. Drawing methods pass their arguments to the platform and turn its BOOL into bool,
 * while attribute setters return the previous value the platform reports. Every SelectObject
 * overload and SelectStockObject end in Select, and the Restore operations end in Restore; the two
 * share originals_, which has one slot for each kind of object.
 */
#include "platform/owl/TDC.h"

#include <string>

#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"

namespace {

// Gives TextOut and DrawText an explicit character count. Null text counts as 0 whatever the
// length says; u"Open" with -1 gives 4, and with 2 gives 2. A length of 0 or more is taken as it
// is, so it must not run past the text.
int TextLength(LPCWSTR text, int length) {
    if (text == nullptr) {
        return 0;
    }
    return length >= 0 ? length : static_cast<int>(std::char_traits<char16_t>::length(text));
}

} // namespace

TDC::~TDC() {
    // The handle must still be valid here. A derived destructor runs before this one, so a class
    // that deletes its context there has to restore the selections first.
    RestoreObjects();
    RestoreBitmap();
}

void TDC::SelectObject(const TPen& pen) {
    Select(PenKind, reinterpret_cast<HGDIOBJ>(pen.GetHandle()));
}

void TDC::SelectObject(const TBrush& brush) {
    Select(BrushKind, reinterpret_cast<HGDIOBJ>(brush.GetHandle()));
}

void TDC::SelectObject(const TFont& font) {
    Select(FontKind, reinterpret_cast<HGDIOBJ>(font.GetHandle()));
}

void TDC::SelectObject(const TBitmap& bitmap) {
    Select(BitmapKind, reinterpret_cast<HGDIOBJ>(bitmap.GetHandle()));
}

void TDC::SelectStockObject(int index) {
    HGDIOBJ object = GetStockObject(index);
    // The object's type picks the slot, so that RestorePen, RestoreBrush or RestoreFont later
    // undoes the right selection. Stock objects of another type, and an index that yields no
    // object, are ignored.
    switch (GetObjectType(object)) {
    case OBJ_PEN:
        Select(PenKind, object);
        break;
    case OBJ_BRUSH:
        Select(BrushKind, object);
        break;
    case OBJ_FONT:
        Select(FontKind, object);
        break;
    default:
        break;
    }
}

void TDC::RestorePen() {
    Restore(PenKind);
}

void TDC::RestoreBrush() {
    Restore(BrushKind);
}

void TDC::RestoreFont() {
    Restore(FontKind);
}

void TDC::RestoreBitmap() {
    Restore(BitmapKind);
}

// The bitmap is the memory context's drawing surface, not a drawing tool:
// code that restores the tools it used must not take the surface away from
// the code that selected it (a back buffer painted by many objects).
void TDC::RestoreObjects() {
    for (const ObjectKind kind : {PenKind, BrushKind, FontKind}) {
        Restore(kind);
    }
}

int TDC::SaveDC() const {
    // The platform's saved state includes the selected objects, but originals_ is not part of it.
    // After RestoreDC, a slot filled earlier still holds its object, and the next Restore of that
    // kind selects it.
    return ::SaveDC(handle_);
}

bool TDC::RestoreDC(int savedIndex) {
    return ::RestoreDC(handle_, savedIndex) != FALSE;
}

int TDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(handle_, index);
}

int TDC::SetROP2(int mode) {
    return ::SetROP2(handle_, mode);
}

int TDC::GetROP2() const {
    return ::GetROP2(handle_);
}

int TDC::SetBkMode(int mode) {
    return ::SetBkMode(handle_, mode);
}

int TDC::GetBkMode() const {
    return ::GetBkMode(handle_);
}

TColor TDC::SetBkColor(const TColor& color) {
    // The platform returns the old colour as a plain COLORREF, which converts to TColor on return.
    return ::SetBkColor(handle_, color.GetValue());
}

TColor TDC::GetBkColor() const {
    return ::GetBkColor(handle_);
}

TColor TDC::SetTextColor(const TColor& color) {
    return ::SetTextColor(handle_, color.GetValue());
}

TColor TDC::GetTextColor() const {
    return ::GetTextColor(handle_);
}

UINT TDC::SetTextAlign(UINT align) {
    return ::SetTextAlign(handle_, align);
}

UINT TDC::GetTextAlign() const {
    return ::GetTextAlign(handle_);
}

int TDC::SetPolyFillMode(int mode) {
    return ::SetPolyFillMode(handle_, mode);
}

int TDC::GetPolyFillMode() const {
    return ::GetPolyFillMode(handle_);
}

bool TDC::SetBrushOrg(const TPoint& origin, TPoint* previous) {
    return SetBrushOrgEx(handle_, origin.x, origin.y, previous) != FALSE;
}

int TDC::SetMapMode(int mode) {
    return ::SetMapMode(handle_, mode);
}

int TDC::GetMapMode() const {
    return ::GetMapMode(handle_);
}

bool TDC::SetWindowExt(const TSize& extent, TSize* previous) {
    // Window and viewport extents take effect only in the MM_ISOTROPIC and MM_ANISOTROPIC modes,
    // so SetMapMode has to come first. In MM_ISOTROPIC the window extent should also be set before
    // the viewport extent.
    return SetWindowExtEx(handle_, extent.cx, extent.cy, previous) != FALSE;
}

bool TDC::SetViewportExt(const TSize& extent, TSize* previous) {
    return SetViewportExtEx(handle_, extent.cx, extent.cy, previous) != FALSE;
}

bool TDC::SetWindowOrg(const TPoint& origin, TPoint* previous) {
    return SetWindowOrgEx(handle_, origin.x, origin.y, previous) != FALSE;
}

bool TDC::SetViewportOrg(const TPoint& origin, TPoint* previous) {
    return SetViewportOrgEx(handle_, origin.x, origin.y, previous) != FALSE;
}

bool TDC::OffsetWindowOrg(const TPoint& delta, TPoint* previous) {
    // Moves the origin relative to where it is: from (10, 10), a delta of (5, -3) gives (15, 7).
    return OffsetWindowOrgEx(handle_, delta.x, delta.y, previous) != FALSE;
}

bool TDC::OffsetViewportOrg(const TPoint& delta, TPoint* previous) {
    return OffsetViewportOrgEx(handle_, delta.x, delta.y, previous) != FALSE;
}

TSize TDC::GetWindowExt() const {
    // Zeroed first, so that a call that fails without writing gives (0, 0) and not stray values.
    SIZE extent{};
    GetWindowExtEx(handle_, &extent);
    return extent;
}

TSize TDC::GetViewportExt() const {
    SIZE extent{};
    GetViewportExtEx(handle_, &extent);
    return extent;
}

TPoint TDC::GetWindowOrg() const {
    POINT origin{};
    GetWindowOrgEx(handle_, &origin);
    return origin;
}

TPoint TDC::GetViewportOrg() const {
    POINT origin{};
    GetViewportOrgEx(handle_, &origin);
    return origin;
}

bool TDC::LPtoDP(TPoint* points, int count) const {
    return ::LPtoDP(handle_, points, count) != FALSE;
}

bool TDC::DPtoLP(TPoint* points, int count) const {
    return ::DPtoLP(handle_, points, count) != FALSE;
}

bool TDC::LPtoDP(TRect& rect) const {
    // Reads the rectangle as two adjacent points, (left, top) and (right, bottom), which relies on
    // TRect having the layout of RECT. The corners are not reordered: under a mapping that flips
    // the y axis, top can end up greater than bottom.
    return ::LPtoDP(handle_, reinterpret_cast<POINT*>(&rect), 2) != FALSE;
}

bool TDC::DPtoLP(TRect& rect) const {
    return ::DPtoLP(handle_, reinterpret_cast<POINT*>(&rect), 2) != FALSE;
}

bool TDC::MoveTo(int x, int y) {
    // Draws nothing; it sets the current position from which the next LineTo starts.
    return MoveToEx(handle_, x, y, nullptr) != FALSE;
}

bool TDC::LineTo(int x, int y) {
    // The end point becomes the new current position but is not itself drawn, so chained calls do
    // not draw the joints twice.
    return ::LineTo(handle_, x, y) != FALSE;
}

TPoint TDC::GetCurrentPosition() const {
    POINT position{};
    GetCurrentPositionEx(handle_, &position);
    return position;
}

bool TDC::Polyline(const TPoint* points, int count) {
    return ::Polyline(handle_, points, count) != FALSE;
}

bool TDC::Polygon(const TPoint* points, int count) {
    // Joins the last point to the first and fills the shape with the selected brush by the current
    // fill mode; Polyline does neither.
    return ::Polygon(handle_, points, count) != FALSE;
}

bool TDC::PolyPolygon(const TPoint* points, const int* counts, int polygonCount) {
    // The points of all polygons lie one after another: counts of {4, 3} with polygonCount 2 read
    // 7 points, the first 4 for the first polygon.
    return ::PolyPolygon(handle_, points, counts, polygonCount) != FALSE;
}

bool TDC::Rectangle(int left, int top, int right, int bottom) {
    // Outlined with the selected pen and filled with the selected brush. The right and bottom
    // edges are excluded: (0, 0, 10, 10) covers 0 to 9 each way.
    return ::Rectangle(handle_, left, top, right, bottom) != FALSE;
}

bool TDC::Ellipse(int left, int top, int right, int bottom) {
    return ::Ellipse(handle_, left, top, right, bottom) != FALSE;
}

bool TDC::Arc(const TRect& rect, const TPoint& start, const TPoint& end) {
    // The start and end points need not lie on the ellipse: the curve runs between the places
    // where the lines from the centre through them cross it.
    return ::Arc(handle_, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y) !=
           FALSE;
}

bool TDC::Pie(const TRect& rect, const TPoint& start, const TPoint& end) {
    return ::Pie(handle_, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y) !=
           FALSE;
}

bool TDC::Chord(const TRect& rect, const TPoint& start, const TPoint& end) {
    return ::Chord(handle_, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y) !=
           FALSE;
}

bool TDC::FillRect(const TRect& rect, const TBrush& brush) {
    // The brush is passed along and not selected, so originals_ and the current brush stay as they
    // are.
    return ::FillRect(handle_, &rect, brush.GetHandle()) != 0;
}

bool TDC::FrameRect(const TRect& rect, const TBrush& brush) {
    return ::FrameRect(handle_, &rect, brush.GetHandle()) != 0;
}

bool TDC::InvertRect(const TRect& rect) {
    return ::InvertRect(handle_, &rect) != FALSE;
}

bool TDC::DrawFocusRect(const TRect& rect) {
    // Drawn by XOR, so a second call with the same rectangle removes the focus mark.
    return ::DrawFocusRect(handle_, &rect) != FALSE;
}

bool TDC::FillRgn(const TRegion& region, const TBrush& brush) {
    return ::FillRgn(handle_, region.GetHandle(), brush.GetHandle()) != FALSE;
}

TColor TDC::SetPixel(int x, int y, const TColor& color) {
    return ::SetPixel(handle_, x, y, color.GetValue());
}

TColor TDC::GetPixel(int x, int y) const {
    return ::GetPixel(handle_, x, y);
}

bool TDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(handle_, x, y, width, height, rop) != FALSE;
}

bool TDC::PatBlt(const TRect& rect, DWORD rop) {
    return PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), rop);
}

bool TDC::BitBlt(int x, int y, int width, int height, const TDC& source, int xSource, int ySource,
                 DWORD rop) {
    return ::BitBlt(handle_, x, y, width, height, source.handle_, xSource, ySource, rop) != FALSE;
}

bool TDC::BitBlt(const TRect& destination, const TDC& source, const TPoint& sourceOrigin, DWORD rop) {
    return BitBlt(destination.left, destination.top, destination.Width(), destination.Height(), source,
                  sourceOrigin.x, sourceOrigin.y, rop);
}

bool TDC::StretchBlt(const TRect& destination, const TDC& source, const TRect& sourceRect, DWORD rop) {
    // The two sizes may differ: a 16 by 16 source drawn into a 32 by 32 destination is doubled
    // each way.
    return ::StretchBlt(handle_, destination.left, destination.top, destination.Width(), destination.Height(),
                        source.handle_, sourceRect.left, sourceRect.top, sourceRect.Width(),
                        sourceRect.Height(), rop) != FALSE;
}

bool TDC::TextOut(int x, int y, LPCWSTR text, int length) {
    return TextOutW(handle_, x, y, text, TextLength(text, length)) != FALSE;
}

int TDC::DrawText(LPCWSTR text, int length, TRect& rect, UINT format) {
    return DrawTextW(handle_, text, TextLength(text, length), &rect, format);
}

TSize TDC::GetTextExtent(LPCWSTR text, int length) const {
    SIZE size{};
    // The length goes to the platform as given, without TextLength, so callers pass the real
    // character count.
    if (!GetTextExtentPoint32W(handle_, text, length, &size)) {
        return {};
    }
    return size;
}

bool TDC::GetTextMetrics(TEXTMETRICW& metrics) const {
    return GetTextMetricsW(handle_, &metrics) != FALSE;
}

bool TDC::GetClipRgn(TRegion& region) const {
    // The platform copies the clip region into an existing region, so an empty one is made to
    // receive it. Only a result of 1 means that there is a clip region; 0 means none and -1 an
    // error.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (clip != nullptr && ::GetClipRgn(handle_, clip) == 1) {
        region = TRegion(clip);
        return true;
    }
    if (clip != nullptr) {
        // The handle was not passed to a TRegion on this path, so it is deleted here.
        DeleteObject(clip);
    }
    region = TRegion();
    return false;
}

int TDC::SelectClipRgn(const TRegion& region) {
    return ::SelectClipRgn(handle_, region.GetHandle());
}

int TDC::GetClipBox(TRect& box) const {
    return ::GetClipBox(handle_, &box);
}

int TDC::IntersectClipRect(const TRect& rect) {
    // Can only narrow the clip region; SelectClipRgn replaces it and can widen it again.
    return ::IntersectClipRect(handle_, rect.left, rect.top, rect.right, rect.bottom);
}

int TDC::ExcludeClipRect(const TRect& rect) {
    return ::ExcludeClipRect(handle_, rect.left, rect.top, rect.right, rect.bottom);
}

bool TDC::PtVisible(const TPoint& point) const {
    return ::PtVisible(handle_, point.x, point.y) != FALSE;
}

// Remembers only the object that the first selection of a kind replaced. With pen P selected at
// the start, selecting A and then B keeps P in the slot, so one Restore goes straight back to P. A
// null object is skipped and leaves the current selection alone.
void TDC::Select(ObjectKind kind, HGDIOBJ object) {
    if (object == nullptr) {
        return;
    }
    HGDIOBJ previous = ::SelectObject(handle_, object);
    if (originals_[kind] == nullptr) {
        originals_[kind] = previous;
    }
}

void TDC::Restore(ObjectKind kind) {
    if (originals_[kind] != nullptr) {
        ::SelectObject(handle_, originals_[kind]);
        // The empty slot makes a second Restore do nothing and lets the next Select remember a new
        // original.
        originals_[kind] = nullptr;
    }
}
