/*
 * Copies the caller's record into a font dialog request, runs it, and copies the choices back only
 * on success. The record is held by reference and must outlive this object.
 */
#include "platform/owl/TChooseFontDialog.h"

#include "platform/owl/TWindow.h"

TChooseFontDialog::TChooseFontDialog(TWindow* parent, TData& data, TResId, LPCWSTR, TModule*)
    : parent_(parent), data_(data) {}

// The dialog works on a copy, so that a cancel leaves the record whole.
int TChooseFontDialog::Execute() {
    LOGFONTW font = data_.LogFont;
    CHOOSEFONTW request;
    request.hwndOwner = parent_ != nullptr ? parent_->GetHandle() : nullptr;
    request.hDC = data_.DC;
    request.lpLogFont = &font;
    request.iPointSize = data_.PointSize;
    request.Flags = data_.Flags;
    request.rgbColors = data_.Color;
    request.lpszStyle = data_.Style;
    request.nFontType = data_.FontType;
    request.nSizeMin = data_.SizeMin;
    request.nSizeMax = data_.SizeMax;
    // FALSE means either a cancel or a failure; CommDlgExtendedError tells them apart and is read
    // at once, before another common dialog call can replace it.
    if (ChooseFontW(&request) == FALSE) {
        data_.Error = CommDlgExtendedError();
        return IDCANCEL;
    }
    data_.Error = 0;
    data_.LogFont = font;
    data_.PointSize = request.iPointSize;
    data_.Color = request.rgbColors;
    data_.FontType = request.nFontType;
    return IDOK;
}
