#include "platform/owl/TDC.h"

#include "platform/owl/TFont.h"
#include "platform/owl/TRegion.h"

TDC::~TDC() {
    RestoreFont();
}

void TDC::SelectObject(const TFont& font) {
    HGDIOBJ previous = ::SelectObject(handle_, font.GetHandle());
    if (originalFont_ == nullptr) {
        originalFont_ = previous;
    }
}

void TDC::RestoreFont() {
    if (originalFont_ != nullptr) {
        ::SelectObject(handle_, originalFont_);
        originalFont_ = nullptr;
    }
}

TSize TDC::GetTextExtent(LPCWSTR text, int length) const {
    SIZE size{};
    if (!GetTextExtentPoint32W(handle_, text, length, &size)) {
        return {};
    }
    return size;
}

bool TDC::GetTextMetrics(TEXTMETRICW& metrics) const {
    return GetTextMetricsW(handle_, &metrics) != FALSE;
}

TSize TDC::GetWindowExt() const {
    SIZE extent{};
    GetWindowExtEx(handle_, &extent);
    return extent;
}

TSize TDC::GetViewportExt() const {
    SIZE extent{};
    GetViewportExtEx(handle_, &extent);
    return extent;
}

bool TDC::LPtoDP(TPoint* points, int count) const {
    return ::LPtoDP(handle_, points, count) != FALSE;
}

bool TDC::GetClipRgn(TRegion& region) const {
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (clip != nullptr && ::GetClipRgn(handle_, clip) == 1) {
        region = TRegion(clip);
        return true;
    }
    if (clip != nullptr) {
        DeleteObject(clip);
    }
    region = TRegion();
    return false;
}

int TDC::SelectClipRgn(const TRegion& region) {
    return ::SelectClipRgn(handle_, region.GetHandle());
}

bool TDC::MoveTo(int x, int y) {
    return MoveToEx(handle_, x, y, nullptr) != FALSE;
}

bool TDC::LineTo(int x, int y) {
    return ::LineTo(handle_, x, y) != FALSE;
}

bool TDC::Polygon(const TPoint* points, int count) {
    return ::Polygon(handle_, points, count) != FALSE;
}

int TDC::GetROP2() const {
    return ::GetROP2(handle_);
}
