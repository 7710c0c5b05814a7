// mvpagedroptarget: the drop target of a 2D graph page. It takes a bitmap,
// a device-independent bitmap, a picture file (the first of the files
// dropped) or an enhanced metafile, and hands it to the page as a bitmap
// or a metafile with the drop point; the page adds a picture object there.
// Dropped page files are no pictures: they go on to be opened as pages.
// A dropped DIB is checked against its block before it is read: a short
// block or a lying header adds nothing.
#pragma once

#include "app/CIDropTarget.h"

class TMVantaMDIBaseChild;

class mvpagedroptarget : public CIDropTarget {
public:
    explicit mvpagedroptarget(TMVantaMDIBaseChild* page);

    // The four formats of pictures, in the order they are preferred.
    void AddPictureFormats();

protected:
    bool AcceptData(const FORMATETC& format, STGMEDIUM& medium, DWORD* effect, POINT point) override;

private:
    void DropDib(HGLOBAL block, POINT point);
    void DropFirstFile(HGLOBAL block, POINT point);
    // True when the files begin with a page file and were handed on
    // (the block with them).
    bool HandOnPageFiles(HGLOBAL block);

    TMVantaMDIBaseChild* page_;
};
