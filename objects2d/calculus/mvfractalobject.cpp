/*
 * Shows a fractal over the whole plot area as a bitmap blended onto the page. Prepare builds the
 * bitmap when there is none, Draw only copies it, and Invalidate discards it so that the next
 * Prepare computes it for the grid's ranges at that time. The bitmap handle, the pixel pointer and
 * the size are set and cleared together.
 */
#include "objects2d/calculus/mvfractalobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/calculus/mvfractalpicture.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdiblend.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvfractalobject, mvfractalobject::TypeId);

namespace {

// Whole pixels that cover a logical length.
int PixelsOf(double logical, double unitsPerPixel) {
    // Also turns away a NaN scale. A length of 1001 at 10 units a pixel gives 101, and the upper
    // limit below keeps the cast within an int.
    if (!(unitsPerPixel > 0.0)) {
        return 0;
    }
    const double pixels = std::ceil(logical / unitsPerPixel);
    return pixels > 0.0 && pixels < 1e9 ? static_cast<int>(pixels) : 0;
}

} // namespace

// Construction

mvfractalobject::mvfractalobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvfractalobject::~mvfractalobject() {
    DeletePicture();
}

// Overridden operations

mvstring mvfractalobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// When no picture can be built, the base class is not prepared and the result is BuildImage's 0.
int mvfractalobject::Prepare(int flags) {
    if (picture_ == nullptr) {
        const int built = BuildImage();
        if (picture_ == nullptr) {
            return built;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvfractalobject::Invalidate(int flags) {
    DeletePicture();
    return mvaxisobject::Invalidate(flags);
}

// The memory context maps the plot area's logical units onto the picture
// with y downwards, so that the blend, running opposite ways on the two
// devices, turns the picture's rows (lowest y first) the right way up.
void mvfractalobject::Draw(TDC* dc, int, int) {
    if (dc == nullptr || grid_ == nullptr || picture_ == nullptr) {
        return;
    }
    // The clip region is replaced for the blend and put back at the end.
    TRegion saved;
    dc->GetClipRgn(saved);
    dc->SelectClipRgn(TRegion());
    const TRect plot = grid_->GetPlotRect().Normalized();
    {
        TMemoryDC memory(*dc);
        memory.SetMapMode(dc->GetMapMode());
        const TSize windowExtent = dc->GetWindowExt();
        memory.SetWindowExt(TSize(windowExtent.cx, -windowExtent.cy));
        memory.SetViewportExt(dc->GetViewportExt());
        memory.SetWindowOrg(TPoint(plot.left, plot.top));
        const HGDIOBJ previous = SelectObject(memory.GetHDC(), picture_);
        BLENDFUNCTION blend;
        blend.BlendOp = AC_SRC_OVER;
        blend.SourceConstantAlpha = BlendAlpha;
        AlphaBlend(dc->GetHDC(), plot.left, plot.top, plot.Width(), plot.Height(), memory.GetHDC(), plot.left,
                   plot.top, plot.Width(), plot.Height(), blend);
        // The picture must leave the memory context before that is destroyed, and GDI cannot
        // delete a bitmap that is still selected.
        SelectObject(memory.GetHDC(), previous);
    }
    dc->SelectClipRgn(saved);
}

mvstring mvfractalobject::GetDetailsText(int) {
    return mvstring();
}

// New operations

int mvfractalobject::BuildImage() {
    DeletePicture();
    if (grid_ == nullptr) {
        return 0;
    }
    const TRect plot = grid_->GetPlotRect().Normalized();
    mvfractalview view;
    view.width = PixelsOf(plot.Width(), std::fabs(grid_->GetXPixelExact()));
    view.height = PixelsOf(plot.Height(), std::fabs(grid_->GetYPixelExact()));
    // One pixel across has no spacing between pixel centres.
    if (view.width < 2 || view.height < 2) {
        return 0;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = view.width;
    // A negative height makes row 0 the first in memory, the order in which GetPixel counts rows.
    info.bmiHeader.biHeight = -view.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    picture_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture_ == nullptr) {
        return 0;
    }
    // The bitmap owns this memory, so the pointer dies with it in DeletePicture.
    pixels_ = static_cast<uint32_t*>(bits);
    width_ = view.width;
    height_ = view.height;
    view.xMin = grid_->xMin;
    view.xMax = grid_->xMax;
    view.yMin = grid_->yMin;
    view.yMax = grid_->yMax;
    FillFractalPicture(view, pixels_);
    return 1;
}

uint32_t mvfractalobject::GetPixel(int column, int row) const {
    if (pixels_ == nullptr || column < 0 || row < 0 || column >= width_ || row >= height_) {
        return 0;
    }
    // Pixels of 32 bits leave no padding between rows: with a width of 100, column 5 of row 2 is
    // element 205.
    return pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)];
}

// Helpers

void mvfractalobject::DeletePicture() {
    // Clearing the fields afterwards makes repeated calls harmless, as when Invalidate is followed
    // by the destructor.
    if (picture_ != nullptr) {
        DeleteObject(picture_);
    }
    picture_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = 0;
}

// Persistence
//
// Record, version 1 (the reader knows no other): the mvaxisobject part
// (word32 4, then its record). Nothing of the picture is stored.

void mvfractalobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvfractalobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvaxisobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvfractalobject);
