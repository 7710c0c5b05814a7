/*
 * Holds a picture either as cairo ARGB32 pixels or as shared metafile data, and converts it to and
 * from files, streams, raw memory and GDI bitmaps. When loading, the bytes are gathered first,
 * then Load tries them as a metafile and after that as a raster picture. SetPixels and
 * SetMetafileData switch between the two forms, each dropping the other, so at most one is held at
 * a time. Saving looks up an encoder in a fixed table and encodes what RenderPixels gives at the
 * picture's own size. Constructors cannot return a failure, so they record it with SetStatus, and
 * it stays until GetLastStatus reads and clears it.
 */
#include "platform/gdiplus/gdiplusimage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/com/comerror.h"
#include "platform/com/objidl.h"
#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvmetafile.h"
#include "platform/win/mvpicturelimit.h"
#include "platform/win/unicode.h"
#include "platform/win/wingdi.h"

namespace Gdiplus {

namespace {

// Longest side, in pixels, of a surface made by NewPixels; the total pixel count is limited there
// as well.
constexpr int MaxSide = 32767;
// A stream is read in pieces of this many bytes.
constexpr ULONG StreamPiece = 1 << 16;

// One row per output format: the clsid selects it, the wide strings are what GetImageEncoders
// reports, and saver is the format name handed to mvEncodeImage.
struct mvencoder {
    CLSID clsid;
    const WCHAR* name;
    const WCHAR* description;
    const WCHAR* extensions;
    const WCHAR* mimeType;
    const char* saver;
};

// Both encoder queries take their count from this array, so a new row changes the numEncoders and
// size that callers must pass.
const mvencoder Encoders[] = {
    {mvguid("557CF400-1A04-11D3-9A73-0000F81EF32E"), u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE",
     u"image/bmp", "bmp"},
    {mvguid("557CF401-1A04-11D3-9A73-0000F81EF32E"), u"Built-in JPEG Codec", u"JPEG",
     u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg", "jpeg"},
    {mvguid("557CF405-1A04-11D3-9A73-0000F81EF32E"), u"Built-in TIFF Codec", u"TIFF", u"*.TIF;*.TIFF",
     u"image/tiff", "tiff"},
    {mvguid("557CF406-1A04-11D3-9A73-0000F81EF32E"), u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png",
     "png"},
};

// Returns null for a null or unlisted CLSID, which Encode turns into FileNotFound. The result
// points into the static table and is not to be freed.
const mvencoder* FindEncoder(const CLSID* clsid) {
    if (clsid == nullptr) {
        return nullptr;
    }
    for (const mvencoder& encoder : Encoders) {
        if (IsEqualCLSID(encoder.clsid, *clsid)) {
            return &encoder;
        }
    }
    return nullptr;
}

// The bytes are read in binary mode and replace what the vector held. An empty file still counts
// as read, leaving it to Load to judge the zero bytes.
bool ReadFile(const WCHAR* filename, std::vector<BYTE>& bytes) {
    if (filename == nullptr) {
        return false;
    }
    std::ifstream file(Utf16ToUtf8(filename), std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// What is left of the stream from its position.
bool ReadStream(IStream* stream, std::vector<BYTE>& bytes) {
    if (stream == nullptr) {
        return false;
    }
    bytes.clear();
    // The end is recognised by S_FALSE or by a piece that is not full. A stream of 150000 bytes
    // arrives as 65536, 65536 and 18928, and the last ends the loop; one of exactly 65536 needs a
    // second read that yields 0.
    std::vector<BYTE> piece(StreamPiece);
    for (;;) {
        ULONG read = 0;
        const HRESULT result = stream->Read(piece.data(), StreamPiece, &read);
        if (FAILED(result)) {
            return false;
        }
        // Only the bytes reported as read are appended, since the rest of the piece may hold data
        // from the round before.
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + read);
        if (result == S_FALSE || read < StreamPiece) {
            return true;
        }
    }
}

// Gives a fully transparent surface owned by the caller, or null when a side is outside 1 to
// MaxSide, the area is above mvPicturePixelLimit, or cairo fails. Cairo reports failure through an
// error surface rather than null, so its status is checked and that surface released.
cairo_surface_t* NewPixels(int width, int height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        static_cast<int64_t>(width) * height > mvPicturePixelLimit()) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// The source must be an image surface, as its size is read from it. The SOURCE operator replaces
// the target's pixels, alpha included, and the caller owns the copy.
cairo_surface_t* CopyPixels(cairo_surface_t* source) {
    cairo_surface_t* copy =
        NewPixels(cairo_image_surface_get_width(source), cairo_image_surface_get_height(source));
    if (copy == nullptr) {
        return nullptr;
    }
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

// The pixel layouts the Bitmap constructors accept. All are stored as ARGB32; the format kept
// beside the pixels tells whether alpha has a meaning.
bool IsKnownFormat(PixelFormat format) {
    return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB;
}

} // namespace

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
    if (numEncoders == nullptr || size == nullptr) {
        return InvalidParameter;
    }
    *numEncoders = static_cast<UINT>(std::size(Encoders));
    *size = static_cast<UINT>(std::size(Encoders) * sizeof(ImageCodecInfo));
    return Ok;
}

// Both numbers must equal what GetImageEncodersSize gave; a larger buffer is refused too, and
// nothing is written then.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
    if (encoders == nullptr || numEncoders != std::size(Encoders) ||
        size != std::size(Encoders) * sizeof(ImageCodecInfo)) {
        return InvalidParameter;
    }
    for (size_t i = 0; i < std::size(Encoders); ++i) {
        ImageCodecInfo info;
        info.Clsid = Encoders[i].clsid;
        info.CodecName = Encoders[i].name;
        info.FormatDescription = Encoders[i].description;
        info.FilenameExtension = Encoders[i].extensions;
        info.MimeType = Encoders[i].mimeType;
        encoders[i] = info;
    }
    return Ok;
}

// Image

Image::Image(const WCHAR* filename, BOOL) {
    std::vector<BYTE> bytes;
    if (!ReadFile(filename, bytes)) {
        SetStatus(FileNotFound);
        return;
    }
    Load(bytes.data(), bytes.size());
}

Image::Image(IStream* stream, BOOL) {
    std::vector<BYTE> bytes;
    if (!ReadStream(stream, bytes)) {
        // A null stream is the caller's mistake, while a failed read is reported as a system
        // error.
        SetStatus(stream == nullptr ? InvalidParameter : Win32Error);
        return;
    }
    Load(bytes.data(), bytes.size());
}

Image::~Image() {
    if (pixels_ != nullptr) {
        cairo_surface_destroy(pixels_);
    }
}

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
    return new Image(filename, useEmbeddedColorManagement);
}

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
    return new Image(stream, useEmbeddedColorManagement);
}

// A metafile clone shares the immutable metafile data, whereas a raster clone gets pixels of its
// own, so drawing on one does not show in the other. If the pixels cannot be copied, the clone is
// empty and SetPixels records OutOfMemory in it. An empty image gives an empty Bitmap.
Image* Image::Clone() const {
    if (metafile_ != nullptr) {
        auto* copy = new Metafile;
        copy->SetMetafileData(metafile_);
        return copy;
    }
    auto* copy = new Bitmap;
    if (pixels_ != nullptr) {
        copy->SetPixels(CopyPixels(pixels_), format_);
    }
    return copy;
}

ImageType Image::GetType() const {
    return metafile_ != nullptr ? ImageTypeMetafile : pixels_ != nullptr ? ImageTypeBitmap : ImageTypeUnknown;
}

UINT Image::GetWidth() const {
    return metafile_ != nullptr ? static_cast<UINT>(metafile_->Width())
           : pixels_ != nullptr ? static_cast<UINT>(cairo_image_surface_get_width(pixels_))
                                : 0;
}

UINT Image::GetHeight() const {
    return metafile_ != nullptr ? static_cast<UINT>(metafile_->Height())
           : pixels_ != nullptr ? static_cast<UINT>(cairo_image_surface_get_height(pixels_))
                                : 0;
}

// The encoder parameters are ignored. The picture is encoded in memory first, so nothing reaches
// the stream when encoding fails, and a write that takes fewer bytes than offered counts as a
// failure.
Status Image::Save(IStream* stream, const CLSID* encoder, const EncoderParameters*) {
    std::vector<uint8_t> bytes;
    const Status status = stream == nullptr ? InvalidParameter : Encode(encoder, bytes);
    if (status != Ok) {
        return SetStatus(status);
    }
    ULONG written = 0;
    if (bytes.size() > UINT32_MAX ||
        FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
        written != bytes.size()) {
        return SetStatus(Win32Error);
    }
    return Ok;
}

Status Image::Save(const WCHAR* filename, const CLSID* encoder, const EncoderParameters*) {
    std::vector<uint8_t> bytes;
    const Status status = filename == nullptr ? InvalidParameter : Encode(encoder, bytes);
    if (status != Ok) {
        return SetStatus(status);
    }
    // Opening truncates an existing file, so this comes after encoding: an unknown encoder or an
    // empty image leaves the old file as it was.
    std::ofstream file(Utf16ToUtf8(filename), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file ? Ok : SetStatus(Win32Error);
}

// The encoder is looked up before the image is examined, so an unknown CLSID gives FileNotFound
// even for an empty image. The status is only returned here; the Save methods record it.
Status Image::Encode(const CLSID* encoder, std::vector<uint8_t>& bytes) const {
    const mvencoder* found = FindEncoder(encoder);
    if (found == nullptr) {
        return FileNotFound;
    }
    if (GetType() == ImageTypeUnknown) {
        return WrongState;
    }
    // For a raster image this is a further reference to its own pixels, for a metafile a new
    // rendering. Either way one reference is held here and must be released.
    cairo_surface_t* pixels = RenderPixels(static_cast<int>(GetWidth()), static_cast<int>(GetHeight()));
    const bool encoded = mvEncodeImage(pixels, found->saver, bytes);
    if (pixels != nullptr) {
        cairo_surface_destroy(pixels);
    }
    return encoded ? Ok : GenericError;
}

// Reading clears the status, so a second call gives Ok unless something failed in between.
Status Image::GetLastStatus() const {
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

// The caller owns one reference to the result, which is null for an empty image or when no surface
// can be made. At the image's own size a raster result is the same surface, not a copy, so writing
// to it would change the image.
cairo_surface_t* Image::RenderPixels(int width, int height) const {
    if (metafile_ != nullptr) {
        return metafile_->Render(0, 0, width, height, width, height);
    }
    if (pixels_ == nullptr) {
        return nullptr;
    }
    const int ownWidth = cairo_image_surface_get_width(pixels_);
    const int ownHeight = cairo_image_surface_get_height(pixels_);
    if (width == ownWidth && height == ownHeight) {
        return cairo_surface_reference(pixels_);
    }
    cairo_surface_t* scaled = NewPixels(width, height);
    if (scaled == nullptr) {
        return nullptr;
    }
    cairo_t* cr = cairo_create(scaled);
    // The scale is set before the source so that it applies to the picture too: 100 by 50 drawn as
    // 200 by 200 gets the factors 2 and 4.
    cairo_scale(cr, static_cast<double>(width) / ownWidth, static_cast<double>(height) / ownHeight);
    cairo_set_source_surface(cr, pixels_, 0, 0);
    // Without padding, filtering at the borders would mix in the transparency outside the picture
    // and leave faded edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return scaled;
}

// Takes over the caller's reference and releases the old pixels, so the current surface may be
// passed only with an extra reference. Null empties the image and records OutOfMemory; callers
// that empty it on purpose must deal with that status.
void Image::SetPixels(cairo_surface_t* pixels, PixelFormat format) {
    if (pixels_ != nullptr) {
        cairo_surface_destroy(pixels_);
    }
    pixels_ = pixels;
    format_ = pixels != nullptr ? format : 0;
    metafile_.reset();
    if (pixels == nullptr) {
        SetStatus(OutOfMemory);
    }
}

void Image::SetMetafileData(std::shared_ptr<const mvmetafile> metafile) {
    SetPixels(nullptr, 0);
    // SetPixels has just recorded OutOfMemory for the null pixels, which is no failure here. This
    // also clears any earlier status.
    lastStatus_ = Ok;
    metafile_ = std::move(metafile);
    format_ = metafile_ != nullptr ? PixelFormat32bppRGB : 0;
}

// Metafiles are tried first. Raster pixels pass straight to SetPixels, which then owns them, and
// the format records whether the decoder found alpha. When neither reader accepts the bytes, the
// image is left as it was, with UnknownImageFormat recorded.
void Image::Load(const BYTE* data, size_t size) {
    if (std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(data, size)) {
        SetMetafileData(std::move(metafile));
        return;
    }
    const mvdecodedimage decoded = mvDecodeImage(data, size);
    if (decoded.pixels == nullptr) {
        SetStatus(UnknownImageFormat);
        return;
    }
    SetPixels(decoded.pixels, decoded.hasAlpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
}

// Ok does not erase an earlier failure. The status is handed back so that callers can record and
// return it in one statement.
Status Image::SetStatus(Status status) const {
    if (status != Ok) {
        lastStatus_ = status;
    }
    return status;
}

// Bitmap

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
    if (!IsKnownFormat(format)) {
        SetStatus(InvalidParameter);
        return;
    }
    cairo_surface_t* pixels = NewPixels(width, height);
    if (pixels == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    if (format != PixelFormat32bppARGB) {
        // Opaque formats start black.
        cairo_t* cr = cairo_create(pixels);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    SetPixels(pixels, format);
}

// Copies the rows, so the buffer is not needed afterwards. scan0 is the top row, and a negative
// stride means that later rows lie before it in memory. The stride may include padding but must
// cover a row: 5 pixels of 24 bits need 15 bytes, so 16 will do.
Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* scan0) {
    const int bytesPerPixel = format == PixelFormat24bppRGB ? 3 : 4;
    if (!IsKnownFormat(format) || scan0 == nullptr ||
        std::abs(static_cast<int64_t>(stride)) < int64_t{width} * bytesPerPixel) {
        SetStatus(InvalidParameter);
        return;
    }
    cairo_surface_t* pixels = NewPixels(width, height);
    if (pixels == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    const bool alpha = format == PixelFormat32bppARGB;
    unsigned char* target = cairo_image_surface_get_data(pixels);
    const int targetStride = cairo_image_surface_get_stride(pixels);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = scan0 + static_cast<ptrdiff_t>(y) * stride;
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, in += bytesPerPixel) {
            const uint32_t a = alpha ? in[3] : 255;
            // Cairo keeps colours multiplied by alpha. For c = 200 and a = 128 this gives (25600 +
            // 127) / 255 = 100, and at alpha 255 c is unchanged. Input bytes run blue, green, red,
            // then alpha, which counts only for 32bppARGB.
            const auto premultiply = [a](BYTE c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (premultiply(in[2]) << 16) | (premultiply(in[1]) << 8) | premultiply(in[0]);
        }
    }
    // Cairo must be told of pixels written behind its back before it uses the surface again.
    cairo_surface_mark_dirty(pixels);
    SetPixels(pixels, format);
}

// The pixels are copied, so later drawing on the GDI bitmap does not show here and its handle
// stays with the caller. The palette is ignored.
Bitmap::Bitmap(HBITMAP bitmap, HPALETTE) {
    auto* found = mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(bitmap));
    if (found == nullptr || found->surface == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    cairo_surface_t* pixels = NewPixels(found->Width(), found->Height());
    if (pixels == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    // The GDI bitmap is opaque: painted as it is, each pixel takes alpha 255.
    cairo_t* cr = cairo_create(pixels);
    cairo_set_source_surface(cr, found->surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    SetPixels(pixels, PixelFormat32bppRGB);
}

Bitmap::Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement)
    : Image(filename, useEmbeddedColorManagement) {
    RasteriseMetafile();
}

Bitmap::Bitmap(IStream* stream, BOOL useEmbeddedColorManagement) : Image(stream, useEmbeddedColorManagement) {
    RasteriseMetafile();
}

// The metafile is rendered at its own size before SetPixels runs, which is what drops the metafile
// data. If rendering gives null, the bitmap ends up empty with OutOfMemory.
void Bitmap::RasteriseMetafile() {
    if (GetMetafileData() != nullptr) {
        SetPixels(RenderPixels(static_cast<int>(GetWidth()), static_cast<int>(GetHeight())),
                  PixelFormat32bppARGB);
    }
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
    return new Bitmap(bitmap, palette);
}

Image* Bitmap::Clone() const {
    return Image::Clone();
}

// Gives a new GDI bitmap that the caller owns. The background is painted opaque, its own alpha
// ignored, and the picture is blended over it, so transparent parts show the background colour.
// Needs raster pixels; on failure *out is null if out itself is not.
Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) const {
    if (out == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *out = nullptr;
    if (Pixels() == nullptr) {
        return SetStatus(InvalidParameter);
    }
    HBITMAP bitmap = mvgdibitmap::Create(static_cast<int>(GetWidth()), static_cast<int>(GetHeight()));
    cairo_surface_t* target = mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(bitmap))->surface;
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, background.GetR() / 255.0, background.GetG() / 255.0, background.GetB() / 255.0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, Pixels(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    *out = bitmap;
    return Ok;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
    cairo_surface_t* pixels = Pixels();
    if (color == nullptr || pixels == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight())) {
        return SetStatus(InvalidParameter);
    }
    // Drawing still pending in cairo has to reach memory before the pixels are read directly.
    cairo_surface_flush(pixels);
    const auto* row =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pixels) +
                                          static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(pixels));
    const uint32_t pixel = row[x];
    const uint32_t a = pixel >> 24;
    // Undoes the multiplication by alpha, with rounding. Small losses are normal: 200 at alpha 128
    // is stored as 100 and comes back as (25500 + 64) / 128 = 199. Alpha 0 has no colour to
    // recover and would divide by zero, and the cap holds components stored larger than their
    // alpha.
    const auto unpremultiply = [a](uint32_t c) {
        return static_cast<BYTE>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    };
    *color = Color(static_cast<BYTE>(a), unpremultiply((pixel >> 16) & 0xFF),
                   unpremultiply((pixel >> 8) & 0xFF), unpremultiply(pixel & 0xFF));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
    cairo_surface_t* pixels = Pixels();
    if (pixels == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight())) {
        return SetStatus(InvalidParameter);
    }
    cairo_surface_flush(pixels);
    auto* row =
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(pixels) +
                                    static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(pixels));
    // Formats without alpha stay opaque whatever alpha the colour carries.
    const uint32_t a = GetPixelFormat() == PixelFormat32bppARGB ? color.GetA() : 255;
    const auto premultiply = [a](BYTE c) { return (c * a + 127) / 255; };
    row[x] = (a << 24) | (premultiply(color.GetR()) << 16) | (premultiply(color.GetG()) << 8) |
             premultiply(color.GetB());
    cairo_surface_mark_dirty(pixels);
    return Ok;
}

// Metafile

Metafile::Metafile(HENHMETAFILE metafile, BOOL deleteEmf) {
    // The metafile data is shared with the handle, not tied to it, so the handle may be deleted
    // while this object lives on.
    std::shared_ptr<const mvmetafile> found = mvFindEnhMetaFile(metafile);
    if (found == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    SetMetafileData(std::move(found));
    if (deleteEmf) {
        // Kept only after success; the destructor deletes it unless GetHENHMETAFILE has given it
        // away.
        handle_ = metafile;
    }
}

Metafile::Metafile(const WCHAR* filename) : Image(filename) {
    // The base constructor accepts raster files as well. Their pixels are discarded here, and
    // UnknownImageFormat ends up as the status rather than the OutOfMemory that SetPixels records
    // for null.
    if (GetType() == ImageTypeBitmap) {
        SetPixels(nullptr, 0);
        GetLastStatus();
        SetStatus(UnknownImageFormat);
    }
}

Metafile::Metafile(IStream* stream) : Image(stream) {
    if (GetType() == ImageTypeBitmap) {
        SetPixels(nullptr, 0);
        GetLastStatus();
        SetStatus(UnknownImageFormat);
    }
}

Metafile::~Metafile() {
    if (handle_ != nullptr) {
        DeleteEnhMetaFile(handle_);
    }
}

// The caller owns the handle returned. A handle held by this object is given away once, and
// clearing handle_ keeps the destructor from deleting it; later calls build a new one from the
// metafile's bytes. The picture itself stays usable here.
HENHMETAFILE Metafile::GetHENHMETAFILE() {
    if (handle_ != nullptr) {
        return std::exchange(handle_, nullptr);
    }
    const std::shared_ptr<const mvmetafile>& metafile = GetMetafileData();
    if (metafile == nullptr) {
        return nullptr;
    }
    return SetEnhMetaFileBits(static_cast<UINT>(metafile->Bytes().size()), metafile->Bytes().data());
}

// Only the shared data goes to the copy; the handle to be deleted stays with this object.
Image* Metafile::Clone() const {
    return Image::Clone();
}

} // namespace Gdiplus
