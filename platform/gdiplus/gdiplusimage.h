// Gdiplus::Image, Bitmap and Metafile: pictures read from files and
// streams (PNG, JPEG with EXIF, BMP, GIF, TIFF through gdk-pixbuf; EMF and
// placeable WMF through our metafile player), made empty, from pixels or
// from a GDI bitmap, cloned and saved with an encoder.
//
// A raster picture keeps ARGB32 pixels; a metafile keeps its records and is
// played at the size it is drawn. Saving a metafile with a raster encoder
// writes it played at its own size.
//
// Not here: frames, properties (EXIF tags are read past, not kept;
// orientation is not applied), thumbnails, palettes, LockBits, encoder
// parameters, GIF writing, recording metafiles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdiplus/gdipluscolor.h"
#include "platform/gdiplus/gdiplusimaging.h"
#include "platform/win/winmetafile.h"

typedef struct _cairo_surface cairo_surface_t;
class IStream;
class mvmetafile;
MV_DECLARE_HANDLE(HPALETTE);

namespace Gdiplus {

class Image {
public:
    // The picture in a file or stream; on failure an image of no type whose
    // last status says why (FileNotFound, UnknownImageFormat, OutOfMemory).
    explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    // A copy of the same kind (a Bitmap for a raster, a Metafile for a metafile).
    virtual Image* Clone() const;
    ImageType GetType() const;
    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const { return format_; }
    // Writes the picture with the encoder of the class id (see
    // GetImageEncoders) at the stream's position.
    Status Save(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters = nullptr);
    Status Save(const WCHAR* filename, const CLSID* encoder, const EncoderParameters* parameters = nullptr);
    // The last failure since the previous call (then Ok again).
    Status GetLastStatus() const;

    // Of the platform layer, for drawing: a raster picture's pixels (owned
    // by the image), null for a metafile or no picture.
    cairo_surface_t* Pixels() const { return pixels_; }
    // The metafile, null for a raster picture.
    const std::shared_ptr<const mvmetafile>& GetMetafileData() const { return metafile_; }
    // The picture as width by height ARGB32 pixels: a raster scaled, a
    // metafile played; a new surface the caller destroys, null on failure.
    cairo_surface_t* RenderPixels(int width, int height) const;

protected:
    Image() = default;
    // Takes over the pixels.
    void SetPixels(cairo_surface_t* pixels, PixelFormat format);
    void SetMetafileData(std::shared_ptr<const mvmetafile> metafile);
    // The picture encoded in the bytes.
    void Load(const BYTE* data, size_t size);
    Status SetStatus(Status status) const;

private:
    // The picture's bytes as the encoder writes them.
    Status Encode(const CLSID* encoder, std::vector<uint8_t>& bytes) const;

    cairo_surface_t* pixels_ = nullptr;
    std::shared_ptr<const mvmetafile> metafile_;
    PixelFormat format_ = 0;
    mutable Status lastStatus_ = Ok;
};

class Bitmap : public Image {
public:
    // Cleared to transparent black; InvalidParameter for a size under 1 or
    // beyond 32767 or a format other than the three named ones.
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // A copy of the pixels (B, G, R, A bytes per pixel for the 32-bit formats,
    // B, G, R for 24-bit; rows stride bytes apart, top row first). Alpha is
    // read only for PixelFormat32bppARGB.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* scan0);
    // A copy of a GDI bitmap's pixels (opaque; the palette is not used).
    Bitmap(HBITMAP bitmap, HPALETTE palette);
    explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

    // A new GDI bitmap (the caller deletes it) of the pixels laid over an
    // opaque background colour; InvalidParameter without pixels.
    Status GetHBITMAP(const Color& background, HBITMAP* out) const;
    Image* Clone() const override;
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);

private:
    Bitmap() = default;
    // A metafile read from a file or stream becomes its pixels.
    void RasteriseMetafile();
    friend class Image;
};

class Metafile : public Image {
public:
    // Over an enhanced-metafile handle; with deleteEmf the handle is
    // deleted when the metafile is.
    Metafile(HENHMETAFILE metafile, BOOL deleteEmf = FALSE);
    explicit Metafile(const WCHAR* filename);
    explicit Metafile(IStream* stream);
    ~Metafile() override;

    // An enhanced-metafile handle of the picture, which the caller deletes:
    // the handle the metafile was made over (no longer deleted with it), or
    // a new one. Null without a metafile.
    HENHMETAFILE GetHENHMETAFILE();
    Image* Clone() const override;

private:
    Metafile() = default;
    friend class Image;
    HENHMETAFILE handle_ = nullptr;
};

} // namespace Gdiplus
