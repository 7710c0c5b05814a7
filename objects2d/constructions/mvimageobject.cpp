/*
 * Holds a picture anchored in world coordinates, paints it, lets the mouse move and resize it, and
 * streams it. Files, handles and records end up in picture_, from which PrepareDrawing makes first
 * the working bitmap and then the texture brush that carries the colour adjustments. DrawImage
 * works out the logical rectangle rect_ again from the world corners or the centre, so a change
 * made to rect_ lasts only once it is written back to them. Without a grid from SetAxis the
 * picture has no place on the page. The encoded bytes are kept beside the picture and shared
 * between undo and page records where possible.
 */
#include "objects2d/constructions/mvimageobject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "core/mvundooutstream.h"
#include "objects2d/calculus/mvcolormatrix.h"
#include "objects2d/constructions/mvimageobjectdialog.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvmemorystream.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/unicode.h"
#include "platform/win/wingdiblend.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr UINT MouseMove = 512;
constexpr UINT LeftButtonDown = 513;
constexpr char16_t PngType[] = u"image/png";
constexpr uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int BitsOfArgb = 32;

// The length is tested first, so the comparison cannot run past the end of a short or empty
// buffer.
bool IsPng(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= sizeof PngSignature &&
           std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin());
}

// The installed encoder of the MIME type, found by comparing each one's.
bool FindEncoder(const char16_t* mimeType, CLSID& clsid) {
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) {
        return false;
    }
    std::vector<Gdiplus::ImageCodecInfo> encoders(count);
    if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) {
        return false;
    }
    for (const Gdiplus::ImageCodecInfo& encoder : encoders) {
        if (std::u16string_view(encoder.MimeType) == mimeType) {
            clsid = encoder.Clsid;
            return true;
        }
    }
    return false;
}

// A decode can fail in two ways, with no object or with an object of unknown type; both count as
// having no picture. Code that needs the picture's size, pixels or encoding asks this first.
bool IsUsable(const Gdiplus::Image* picture) {
    return picture != nullptr && picture->GetType() != Gdiplus::ImageTypeUnknown;
}

// A file that cannot be opened gives an empty vector, not a null pointer, so LoadPicture can
// dereference the result and ends up without a picture.
std::shared_ptr<std::vector<uint8_t>> ReadFileBytes(const mvstring& file) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::ifstream in(Utf16ToUtf8(file.View()), std::ios::binary);
    if (in) {
        bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return bytes;
}

// A copy of a 32-bit bitmap through its bits, top-down.
Gdiplus::Image* CopyThroughBits(HBITMAP bitmap, int width, int height, bool ignoreAlpha) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for the rows from top to bottom, the order in which the
    // bitmap is built below.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = BitsOfArgb;
    info.bmiHeader.biCompression = BI_RGB;
    // The cast comes first so that the product is formed in size_t: 30000 by 30000 pixels need
    // 3,600,000,000 bytes, more than an int can hold.
    std::vector<BYTE> bits(static_cast<size_t>(width) * height * 4);
    HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // When not every row could be read, the conversion is left to GDI+ from the handle itself.
    if (rows != height) {
        return new Gdiplus::Bitmap(bitmap, nullptr);
    }
    // The fourth byte of each pixel (offsets 3, 7, 11 and so on) is its alpha. GDI drawing
    // commonly leaves these at zero, and read as ARGB such a bitmap would be wholly invisible, so
    // one non-zero byte is required before the alpha is believed.
    bool alpha = false;
    if (!ignoreAlpha) {
        for (size_t i = 3; i < bits.size() && !alpha; i += 4) {
            alpha = bits[i] != 0;
        }
    }
    return new Gdiplus::Bitmap(width, height, width * 4,
                               alpha ? Gdiplus::PixelFormat32bppARGB : Gdiplus::PixelFormat32bppRGB,
                               bits.data());
}

} // namespace

// Construction

mvimageobject::mvimageobject() : tracker_(TRect(0, 0, 0, 0), TrackerStyle) {
    tracker_.handleSize = TrackerHandleSize;
}

mvimageobject::mvimageobject(StreamableInit)
    : mvaxisobject(streamableInit), tracker_(TRect(0, 0, 0, 0), TrackerStyle) {
    tracker_.handleSize = TrackerHandleSize;
}

// The delegated constructor prepares the tracker. No grid is known yet, so only the centre is set
// here; the corners and the rectangle follow in SetAxis.
mvimageobject::mvimageobject(const mvstring& file, const mvpoint& centre) : mvimageobject() {
    centre_ = centre;
    LoadPicture(ReadFileBytes(file));
}

mvimageobject::mvimageobject(HBITMAP bitmap, const mvpoint& centre, bool ignoreAlpha) : mvimageobject() {
    centre_ = centre;
    BITMAP description{};
    // A handle that GDI cannot describe leaves an object without a picture, which draws nothing
    // and is written with a byte count of 0.
    if (GetObject(bitmap, sizeof description, &description) == 0) {
        AdoptPicture(nullptr);
        return;
    }
    if (description.bmBitsPixel == BitsOfArgb) {
        AdoptPicture(CopyThroughBits(bitmap, description.bmWidth, description.bmHeight, ignoreAlpha));
    } else {
        AdoptPicture(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
    }
}

mvimageobject::mvimageobject(HENHMETAFILE metafile, const mvpoint& centre) : mvimageobject() {
    centre_ = centre;
    // TRUE hands the metafile handle to the GDI+ object, which deletes it when it is destroyed;
    // the caller must not delete it as well.
    AdoptPicture(new Gdiplus::Metafile(metafile, TRUE));
}

// Defined here because the header only forward-declares the GDI+ classes, and the unique_ptr
// members need the complete types to delete them.
mvimageobject::~mvimageobject() = default;

// Overridden operations

int mvimageobject::Edit(TWindow* parent, mvstring&) {
    mvimageobjectdialog::mvtransfer transfer;
    transfer.LoadFrom(*this);
    int result = -1;
    {
        // The dialog writes its preview straight into this object while it runs. Its scope ends
        // before the transfer record is read, and the record is declared outside so that it
        // outlives the dialog.
        mvimageobjectdialog dialog(parent, *this, &transfer);
        result = dialog.Execute();
    }
    // A negative result means that the dialog did not run, so there is no preview to undo and the
    // object stays as it was.
    if (result < 0) {
        return IDCANCEL;
    }
    if (result == IDOK || result == IDCANCEL) {
        // On Cancel the texts are those given in, which undoes the preview.
        transfer.StoreInto(*this);
        BuildTextureBrush();
    }
    return result;
}

void mvimageobject::SetAxis(mvgrid* grid) {
    grid_ = grid;
    // Only a picture that has no rectangle yet is fitted to the grid. One read from a record, or
    // given a second grid, keeps the size and place it had.
    if (rect_.IsNull()) {
        UpdatePixelRect(true);
    }
}

// Returns 1 only for a left button press, after the tracker has run and the new place is stored; a
// mouse move changes at most the cursor. The point arrives in logical units, while the tracker
// works in device pixels.
int mvimageobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT, TPoint* point) {
    if (grid_ == nullptr || dc == nullptr || window == nullptr || point == nullptr) {
        return 0;
    }
    TRegion saved;
    // Keeps the tracker's drawing inside the plot area. The former clip region is put back before
    // returning, and the null checks come first so that no early return can skip that.
    grid_->ClipToPlotArea(saved, *dc);
    int result = 0;
    if (message == MouseMove) {
        if (selected_ != 0) {
            tracker_.SetCursor(window->GetHandle(), 1);
        }
    } else if (message == LeftButtonDown) {
        tracker_.rect = DeviceRect(*dc);
        tracker_.Draw(*dc);
        TPoint mouse = *point;
        dc->LPtoDP(&mouse);
        tracker_.Track(window->GetHandle(), mouse.x, mouse.y, true, nullptr);
        TRect logical = tracker_.rect;
        // The tracked rectangle is in device pixels and has to go back to logical units before it
        // becomes rect_.
        dc->DPtoLP(logical);
        rect_ = logical;
        // Without this step the next DrawImage would compute rect_ from the old corners or centre
        // and the picture would jump back.
        SetCornersFromRect();
        window->Invalidate();
        result = 1;
    }
    dc->SelectClipRgn(saved);
    return result;
}

int mvimageobject::HitTest(TPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    // The rectangle's top may be numerically above or below its bottom, depending on the direction
    // of the logical y axis, so it is normalized before the containment test.
    const TRect area = rect_.Normalized();
    if (area.Contains(*point)) {
        return 1;
    }
    if (selected_ == 0 || grid_ == nullptr) {
        return 0;
    }
    // The handles lie outside the frame, so a selected picture also accepts points in a band as
    // wide as a handle; the grid's pixel sizes turn that width into logical units.
    const int marginX = tracker_.handleSize * grid_->GetXPixel();
    const int marginY = tracker_.handleSize * grid_->GetYPixel();
    return area.InflatedBy(marginX, marginY).Contains(*point) ? 1 : 0;
}

// New operations

// Printers draw the full picture through the adjustments at their own
// resolution; screens fill the rectangle with the brush over the working
// bitmap.
void mvimageobject::DrawImage(TDC& dc) {
    // The axes may have changed since the last drawing, so the rectangle is brought up to date
    // before either branch uses it.
    UpdatePixelRect(false);
    Gdiplus::Graphics graphics(dc.GetHDC());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (IsScaledForPrinter(dc)) {
        if (!IsUsable(picture_.get())) {
            return;
        }
        mvgdiplusprintscaler(&graphics).ScaleForPrinter();
        // This branch bypasses the brush, which already contains the adjustments, so the same
        // matrix has to be applied to the full picture here.
        const Gdiplus::ColorMatrix matrix = AdjustmentMatrix(brightness_, contrast_, transparency_);
        Gdiplus::ImageAttributes attributes;
        attributes.SetColorMatrix(&matrix);
        attributes.SetWrapMode(Gdiplus::WrapModeTile, Gdiplus::Color(0, 0, 0), FALSE);
        graphics.DrawImage(
            picture_.get(),
            Gdiplus::Rect(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top), 0, 0,
            static_cast<INT>(picture_->GetWidth()), static_cast<INT>(picture_->GetHeight()),
            Gdiplus::UnitPixel, &attributes);
        // Leaving here also keeps the selection frame off the paper.
        return;
    }
    if (working_ == nullptr || brush_ == nullptr) {
        return;
    }
    const TRect device = DeviceRect(dc);
    // A rectangle without width or height would give the brush a scale of zero, so nothing is
    // painted.
    if (device.IsEmpty()) {
        return;
    }
    // The bitmap scaled to the device rectangle, in logical units, with its
    // first row at the rectangle's top on the device.
    const TSize window = dc.GetWindowExt();
    const TSize viewport = dc.GetViewportExt();
    const double logicalPerPixelX = viewport.cx != 0 ? static_cast<double>(window.cx) / viewport.cx : 1.0;
    const double logicalPerPixelY = viewport.cy != 0 ? static_cast<double>(window.cy) / viewport.cy : 1.0;
    TPoint corner(device.left, device.top);
    dc.DPtoLP(&corner);
    // The brush is reused between drawings, so the last transform has to be cleared or the scales
    // would pile up. The order is bitmap to device pixels, then device to logical units, then the
    // shift to the corner. For example, a 400-pixel bitmap on 200 device pixels scales by 0.5, and
    // with 2 logical units per pixel the total is 1 unit per bitmap pixel.
    brush_->ResetTransform();
    brush_->ScaleTransform(
        static_cast<Gdiplus::REAL>(static_cast<double>(device.Width()) / working_->GetWidth()),
        static_cast<Gdiplus::REAL>(static_cast<double>(device.Height()) / working_->GetHeight()));
    brush_->ScaleTransform(static_cast<Gdiplus::REAL>(logicalPerPixelX),
                           static_cast<Gdiplus::REAL>(logicalPerPixelY), Gdiplus::MatrixOrderAppend);
    brush_->TranslateTransform(static_cast<Gdiplus::REAL>(corner.x), static_cast<Gdiplus::REAL>(corner.y),
                               Gdiplus::MatrixOrderAppend);
    const TRect area = rect_.Normalized();
    graphics.FillRectangle(brush_.get(), area.left, area.top, area.Width(), area.Height());
    if (selected_ != 0) {
        tracker_.rect = device;
        tracker_.Draw(dc);
    }
}

// Does nothing until there is both a grid and a working bitmap. A refit derives the world corners
// from the bitmap's size at one bitmap pixel per screen pixel; otherwise the stored corners or
// centre are only converted to logical units.
void mvimageobject::UpdatePixelRect(bool refit) {
    if (grid_ == nullptr || working_ == nullptr) {
        return;
    }
    if (refit) {
        double width = working_->GetWidth() * grid_->GetXPixelWorld();
        double height = working_->GetHeight() * grid_->GetYPixelWorld();
        const double rangeX = grid_->xMax - grid_->xMin;
        const double rangeY = grid_->yMax - grid_->yMin;
        const double shareX = width / rangeX;
        const double shareY = height / rangeY;
        if (shareX > LargestShare || shareY > LargestShare) {
            // One factor for both sides keeps the proportions, and the side with the larger share
            // sets it. A width of 20 on an x range of 10 has a share of 2, so the factor is 0.9 *
            // 10 / 20 = 0.45 and the width becomes 9.
            const double factor =
                shareX > shareY ? LargestShare * rangeX / width : LargestShare * rangeY / height;
            width *= factor;
            height *= factor;
        }
        topLeft_ = mvpoint(centre_.x - width / 2, centre_.y + height / 2, 0);
        bottomRight_ = mvpoint(centre_.x + width / 2, centre_.y - height / 2, 0);
    }
    if (scaleWithAxes_) {
        rect_ = TRect(grid_->WorldToPixelX(topLeft_.x), grid_->WorldToPixelY(topLeft_.y),
                      grid_->WorldToPixelX(bottomRight_.x), grid_->WorldToPixelY(bottomRight_.y));
        return;
    }
    const int halfWidth = (rect_.right - rect_.left) / 2;
    // Taken as top minus bottom so that the sign follows the y direction: top 300 and bottom 100
    // give 100, and around a centre at 200 the rectangle is again 300 to 100. A negative half
    // restores the opposite direction in the same way.
    const int halfHeight = (rect_.top - rect_.bottom) / 2;
    const int x = grid_->WorldToPixelX(centre_.x);
    const int y = grid_->WorldToPixelY(centre_.y);
    rect_ = TRect(x - halfWidth, y + halfHeight, x + halfWidth, y - halfHeight);
}

// Drops the old working bitmap first, so an unusable picture leaves none. The brush still shows
// the former bitmap until BuildTextureBrush runs.
int mvimageobject::PrepareWorkingBitmap() {
    working_.reset();
    if (!IsUsable(picture_.get())) {
        return 0;
    }
    const double width = picture_->GetWidth();
    const double height = picture_->GetHeight();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Only bitmaps are reduced; a metafile is cloned whatever its size.
    if (picture_->GetType() == Gdiplus::ImageTypeBitmap && (width > screenWidth || height > screenHeight)) {
        // The smaller ratio makes both sides fit. A picture of 4000 by 3000 on a screen of 1920 by
        // 1080 has ratios 0.48 and 0.36, so it becomes 1440 by 1080.
        const double k = std::min(screenHeight / height, screenWidth / width);
        const auto reducedWidth = static_cast<INT>(k * width + 0.5);
        const auto reducedHeight = static_cast<INT>(k * height + 0.5);
        auto reduced =
            std::make_unique<Gdiplus::Bitmap>(reducedWidth, reducedHeight, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(reduced.get());
        graphics.DrawImage(picture_.get(), 0, 0, reducedWidth, reducedHeight);
        working_ = std::move(reduced);
        return 1;
    }
    working_.reset(picture_->Clone());
    return 0;
}

// The adjustments are baked into the brush, so a change to one of them shows on screen only after
// this has run. On failure brush_ stays null and DrawImage skips the screen painting.
bool mvimageobject::BuildTextureBrush() {
    brush_.reset();
    if (!IsUsable(working_.get())) {
        return false;
    }
    const Gdiplus::ColorMatrix matrix = AdjustmentMatrix(brightness_, contrast_, transparency_);
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    attributes.SetWrapMode(Gdiplus::WrapModeTile, Gdiplus::Color(0, 0, 0), FALSE);
    brush_ = std::make_unique<Gdiplus::TextureBrush>(
        working_.get(),
        Gdiplus::Rect(0, 0, static_cast<INT>(working_->GetWidth()), static_cast<INT>(working_->GetHeight())),
        &attributes);
    if (brush_->Tile() == nullptr) {
        brush_.reset();
        return false;
    }
    return true;
}

void mvimageobject::SetAdjustments(double brightness, double contrast, double transparency) {
    brightness_ = brightness;
    contrast_ = contrast;
    transparency_ = transparency;
    BuildTextureBrush();
}

// Maps percentages to matrix terms: the brightness is an offset from -1 to 1, the contrast a
// factor from 0 to 4, the transparency an alpha from 1 down to 0. The defaults 50, 25 and 0 give
// 0, 1 and 1, which change nothing; 75, 50 and 40 give 0.5, 2 and 0.6.
Gdiplus::ColorMatrix mvimageobject::AdjustmentMatrix(double brightness, double contrast,
                                                     double transparency) {
    const auto b = static_cast<float>(2 * brightness / 100 - 1);
    const auto c = static_cast<float>(4 * contrast / 100);
    const auto a = static_cast<float>(1 - transparency / 100);
    mvcolormatrix matrix;
    matrix.Scale(c, c, c, 1, mvcolormatrix::PREPEND);
    matrix.Translate(b, b, b, 0, mvcolormatrix::APPEND);
    matrix.Saturate(1.0f, mvcolormatrix::PREPEND);
    matrix.RotateHue(0.0f);
    // Set after the colour steps so that none of them can alter the alpha factor.
    matrix.m[3][3] = a;
    Gdiplus::ColorMatrix result{};
    for (int row = 0; row < mvcolormatrix::Size; ++row) {
        std::copy(std::begin(matrix.m[row]), std::end(matrix.m[row]), std::begin(result.m[row]));
    }
    return result;
}

// Helpers

void mvimageobject::LoadPicture(std::shared_ptr<mvbytes> bytes) {
    sourceBytes_ = std::move(bytes);
    pngBytes_.reset();
    auto stream = mvcomobjectnolock<mvmemorystream>::Create(sourceBytes_);
    picture_.reset(Gdiplus::Image::FromStream(stream.Get()));
    if (!IsUsable(picture_.get())) {
        sourceBytes_.reset();
    } else if (IsPng(*sourceBytes_)) {
        pngBytes_ = sourceBytes_;
    }
    PrepareDrawing();
}

// Takes ownership of the pointer, which may be null. The bytes of a former picture are dropped
// because they would otherwise be written in place of this one.
void mvimageobject::AdoptPicture(Gdiplus::Image* picture) {
    picture_.reset(picture);
    sourceBytes_.reset();
    pngBytes_.reset();
    PrepareDrawing();
}

// The order matters: the brush is made from the working bitmap, so that has to exist first.
void mvimageobject::PrepareDrawing() {
    PrepareWorkingBitmap();
    BuildTextureBrush();
}

// Encodes at most once per picture when it succeeds, and keeps the result in the mutable members;
// a failed encoding gives the empty vector and is tried again at the next write. The reference
// points into those members, so it must not be kept beyond a change of picture.
const mvimageobject::mvbytes& mvimageobject::RecordBytes(bool undo) const {
    static const mvbytes none;
    if (undo && sourceBytes_ != nullptr) {
        return *sourceBytes_;
    }
    if (pngBytes_ == nullptr && IsUsable(picture_.get())) {
        auto stream = mvcomobjectnolock<mvmemorystream>::Create();
        CLSID encoder{};
        if (FindEncoder(PngType, encoder) && picture_->Save(stream.Get(), &encoder) == Gdiplus::Ok) {
            pngBytes_ = std::make_shared<mvbytes>(stream->Bytes());
            // A picture without bytes of its own takes the PNG for undo too, so later snapshots
            // share this buffer. Bytes that were read from a file stay as they are.
            if (sourceBytes_ == nullptr) {
                sourceBytes_ = pngBytes_;
            }
        }
    }
    return pngBytes_ != nullptr ? *pngBytes_ : none;
}

TRect mvimageobject::DeviceRect(TDC& dc) const {
    TRect device = rect_.Normalized();
    dc.LPtoDP(device);
    // Normalized a second time because the mapping to device units can turn an axis around.
    return device.Normalized();
}

// The inverse of UpdatePixelRect. Both the corners and the centre are set, so the new place holds
// whether or not the picture scales with the axes.
void mvimageobject::SetCornersFromRect() {
    if (grid_ == nullptr) {
        return;
    }
    topLeft_ = mvpoint(grid_->PixelToWorldX(rect_.left), grid_->PixelToWorldY(rect_.top), 0);
    bottomRight_ = mvpoint(grid_->PixelToWorldX(rect_.right), grid_->PixelToWorldY(rect_.bottom), 0);
    centre_ = mvpoint((topLeft_.x + bottomRight_.x) / 2, (topLeft_.y + bottomRight_.y) / 2, 0);
}

// Persistence
//
// Record, version 2 (the reader also takes version 1, which begins with
// the mvobject part, word32 version then its record, in place of the
// mvaxisobject part):
//   the mvaxisobject part (word32 4, then its record)
//   word32 n, then n bytes: the picture encoded (0 without a usable
//     picture). Page files hold PNG; undo snapshots hold the bytes the
//     picture was read from, whatever their format
//   centre, top left, bottom right: embedded mvpoint records
//   the rectangle as the class library streams a TRect
//   word32 spare word; word32 scale with axes (0 or 1); word32 selected
//   double brightness, contrast, transparency (per cent)
//   word32 transparent (0 or 1)
// Any non-zero word reads as true. A byte count beyond the bytes left fails
// the read before anything is made; bytes that do not decode leave the
// object without a picture.

void mvimageobject::Streamer::Write(opstream& os) const {
    const mvimageobject& image = *GetObject();
    WriteBaseObject<mvaxisobject>(&image, os);
    // The type of the stream decides which bytes are written, so one writer serves both undo
    // snapshots and page files.
    const mvbytes& bytes = image.RecordBytes(dynamic_cast<const mvundooutstream*>(&os) != nullptr);
    os.writeWord32(static_cast<uint32_t>(bytes.size()));
    os.writeBytes(bytes.data(), bytes.size());
    WriteEmbeddedObject(os, image.centre_);
    WriteEmbeddedObject(os, image.topLeft_);
    WriteEmbeddedObject(os, image.bottomRight_);
    os << image.rect_;
    os.writeWord32(static_cast<uint32_t>(image.spare_));
    os.writeWord32(image.scaleWithAxes_ ? 1u : 0u);
    os.writeWord32(static_cast<uint32_t>(image.selected_));
    os.writeDouble(image.brightness_);
    os.writeDouble(image.contrast_);
    os.writeDouble(image.transparency_);
    os.writeWord32(image.transparent_ ? 1u : 0u);
}

// The fields are read in exactly the order in which Write puts them. The picture is decoded only
// at the end, when the adjustments are already in place, so the brush is built with the values
// from the record.
int mvimageobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != 2) {
        return PS_UNKNOWN_VERSION;
    }
    mvimageobject& image = *GetObject();
    const int base =
        classVersion == 1 ? ReadBaseObject<mvobject>(&image, is) : ReadBaseObject<mvaxisobject>(&image, is);
    if (base != PS_OK) {
        return is.result();
    }
    const uint32_t count = is.readWord32();
    if (!is.good() || !is.checkCount(count, 1)) {
        return is.result();
    }
    auto bytes = std::make_shared<mvbytes>(count);
    is.readBytes(bytes->data(), count);
    ReadEmbeddedObject(is, image.centre_);
    ReadEmbeddedObject(is, image.topLeft_);
    ReadEmbeddedObject(is, image.bottomRight_);
    is >> image.rect_;
    image.spare_ = static_cast<int32_t>(is.readWord32());
    image.scaleWithAxes_ = is.readWord32() != 0;
    image.selected_ = static_cast<int32_t>(is.readWord32());
    image.brightness_ = is.readDouble();
    image.contrast_ = is.readDouble();
    image.transparency_ = is.readDouble();
    image.transparent_ = is.readWord32() != 0;
    // After a failed read the bytes may be incomplete, so they are not decoded and the stream's
    // error is returned.
    if (is.good()) {
        image.LoadPicture(std::move(bytes));
        // A record without a picture it can show (damaged bytes, or none)
        // gives nothing to see or to move: the page leaves it out and says so.
        if (!IsUsable(image.picture_.get())) {
            LeaveOut(is, mvinstream::LeftOutPicture, &image);
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mvimageobject);
