#include "app/mvpagedroptarget.h"

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvpagefile.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDib.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"
#include "platform/win/wingdi.h"

namespace {

// The longest file name taken from a drop, terminator included.
constexpr UINT LongestDroppedName = 520;

FORMATETC PictureFormat(UINT clipboardFormat, DWORD medium) {
    FORMATETC format;
    format.cfFormat = static_cast<WORD>(clipboardFormat);
    format.ptd = nullptr;
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    format.tymed = medium;
    return format;
}

} // namespace

// Construction

mvpagedroptarget::mvpagedroptarget(TMVantaMDIBaseChild* page)
    : CIDropTarget(page != nullptr ? page->GetHandle() : nullptr), page_(page) {}

void mvpagedroptarget::AddPictureFormats() {
    AddSupportedFormat(PictureFormat(CF_BITMAP, TYMED_GDI));
    AddSupportedFormat(PictureFormat(CF_DIB, TYMED_HGLOBAL));
    AddSupportedFormat(PictureFormat(CF_HDROP, TYMED_HGLOBAL));
    AddSupportedFormat(PictureFormat(CF_ENHMETAFILE, TYMED_ENHMF));
}

// Overridden operations

// A metafile handed over is the page's from then on; every other medium is
// released by the base.
bool mvpagedroptarget::AcceptData(const FORMATETC& format, STGMEDIUM& medium, DWORD*, POINT point) {
    if (page_ == nullptr) {
        return true;
    }
    if (format.cfFormat == CF_DIB && medium.tymed == TYMED_HGLOBAL) {
        DropDib(medium.hGlobal, point);
    } else if (format.cfFormat == CF_BITMAP && medium.tymed == TYMED_GDI && medium.hBitmap != nullptr) {
        page_->DropBitmap(medium.hBitmap, point);
    } else if (format.cfFormat == CF_ENHMETAFILE && medium.tymed == TYMED_ENHMF) {
        page_->DropMetafile(medium.hEnhMetaFile, point);
        return false;
    } else if (format.cfFormat == CF_HDROP && medium.tymed == TYMED_HGLOBAL) {
        if (HandOnPageFiles(medium.hGlobal)) {
            return false;
        }
        DropFirstFile(medium.hGlobal, point);
    }
    return true;
}

// Helpers

void mvpagedroptarget::DropDib(HGLOBAL block, POINT point) {
    const TDib dib(block);
    HBITMAP bitmap = dib.CreateBitmap();
    if (bitmap != nullptr) {
        page_->DropBitmap(bitmap, point);
        DeleteObject(bitmap);
    }
}

// Page files dropped on a page open as pages of their own: the drop goes
// on, as dropped files, to the nearest window around the page that takes
// them (the main window's side), which frees it. Where none does (a page
// of the control), they are tried as pictures.
bool mvpagedroptarget::HandOnPageFiles(HGLOBAL block) {
    auto drop = reinterpret_cast<HDROP>(block);
    WCHAR name[LongestDroppedName] = {};
    if (DragQueryFileW(drop, 0, name, LongestDroppedName) == 0 || !mvpagefile::IsPageFileName(name)) {
        return false;
    }
    for (HWND window = GetParent(page_->GetHandle()); window != nullptr; window = GetParent(window)) {
        if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0) {
            return PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0) != FALSE;
        }
    }
    return false;
}

// A picture file opens as a raster picture (on white) when it is one, else
// as a metafile; a file that is neither adds nothing.
void mvpagedroptarget::DropFirstFile(HGLOBAL block, POINT point) {
    auto drop = reinterpret_cast<HDROP>(block);
    WCHAR name[LongestDroppedName] = {};
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 0 ||
        DragQueryFileW(drop, 0, name, LongestDroppedName) == 0) {
        return;
    }
    Gdiplus::Image image(name);
    if (image.GetType() == Gdiplus::ImageTypeBitmap) {
        Gdiplus::Bitmap picture(name);
        HBITMAP bitmap = nullptr;
        if (picture.GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &bitmap) == Gdiplus::Ok &&
            bitmap != nullptr) {
            page_->DropBitmap(bitmap, point);
            DeleteObject(bitmap);
        }
        return;
    }
    Gdiplus::Metafile picture(name);
    HENHMETAFILE metafile = picture.GetHENHMETAFILE();
    if (metafile != nullptr) {
        page_->DropMetafile(metafile, point);
    }
}
