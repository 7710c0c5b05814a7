// The 2D graph page's pictures from outside: pasted from the clipboard and
// dropped on the page. Our clipboard holds memory blocks only: a CF_DIB or
// CF_BITMAP block is a packed device-independent bitmap, a CF_ENHMETAFILE
// block the metafile's bytes.
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvpagedroptarget.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TDib.h"
#include "platform/win/winclipboard.h"
#include "platform/win/wingdiblend.h"

namespace {

// Bitmaps with colour masks carry no alpha worth keeping.
int ImageFlagOf(const TDib& dib) {
    return dib.Compression() == BI_BITFIELDS ? 1 : 0;
}

HENHMETAFILE MetafileOfBlock(HGLOBAL block) {
    const auto* bytes = static_cast<const BYTE*>(block != nullptr ? GlobalLock(block) : nullptr);
    if (bytes == nullptr) {
        return nullptr;
    }
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(GlobalSize(block)), bytes);
    GlobalUnlock(block);
    return metafile;
}

} // namespace

// Class-library operations

// The registration holds the target; when it fails the page takes no drops.
void TMVantaMDIGraphChild::SetupWindow() {
    TMVantaMDIAxesChild::SetupWindow();
    auto* target = new mvpagedroptarget(this);
    target->AddRef();
    if (RegisterDragDrop(HWindow, target) == S_OK) {
        dropTarget_ = target;
        dropWindow_ = HWindow;
        dropTarget_->AddPictureFormats();
    }
    target->Release();
}

void TMVantaMDIGraphChild::Destroy(int retVal) {
    RevokeDropTarget();
    TMVantaMDIAxesChild::Destroy(retVal);
}

void TMVantaMDIGraphChild::RevokeDropTarget() {
    if (dropTarget_ != nullptr) {
        dropTarget_ = nullptr;
        RevokeDragDrop(dropWindow_);
        dropWindow_ = nullptr;
    }
}

// Commands

// The page records a step whatever the clipboard held.
void TMVantaMDIGraphChild::CmPasteImage() {
    if (HWindow == nullptr || !OpenClipboard(HWindow)) {
        return;
    }
    PasteClipboardPicture();
    CloseClipboard();
    Invalidate(true);
    SaveUndoState(true);
}

// Page-window operations

int TMVantaMDIGraphChild::DropBitmap(HBITMAP bitmap, POINT& screenPoint) {
    const TPoint at = LogicalPointOfScreen(screenPoint);
    const int result = scene_.InsertImage(bitmap, &at, 0);
    AfterDrop(result);
    return result;
}

int TMVantaMDIGraphChild::DropMetafile(HENHMETAFILE metafile, POINT& screenPoint) {
    const TPoint at = LogicalPointOfScreen(screenPoint);
    const int result = scene_.InsertImageAt(metafile, &at);
    AfterDrop(result);
    return result;
}

// Helpers

int TMVantaMDIGraphChild::PasteClipboardPicture() {
    for (UINT format : {CF_DIB, CF_BITMAP}) {
        if (!IsClipboardFormatAvailable(format)) {
            continue;
        }
        const TDib dib(static_cast<HGLOBAL>(GetClipboardData(format)));
        HBITMAP bitmap = dib.CreateBitmap();
        if (bitmap == nullptr) {
            return 0;
        }
        const int result = scene_.InsertImage(bitmap, nullptr, ImageFlagOf(dib));
        DeleteObject(bitmap);
        return result;
    }
    if (!IsClipboardFormatAvailable(CF_ENHMETAFILE)) {
        return 0;
    }
    HENHMETAFILE metafile = MetafileOfBlock(static_cast<HGLOBAL>(GetClipboardData(CF_ENHMETAFILE)));
    return metafile != nullptr ? scene_.InsertImageAt(metafile, nullptr) : 0;
}

TPoint TMVantaMDIGraphChild::LogicalPointOfScreen(const POINT& screenPoint) {
    TPoint point(screenPoint.x, screenPoint.y);
    ScreenToClient(point);
    TClientDC dc(HWindow);
    dc.DPtoLP(&point);
    return point;
}

void TMVantaMDIGraphChild::AfterDrop(int result) {
    if (result > 0) {
        Invalidate(true);
        SaveUndoState(true);
    }
}
