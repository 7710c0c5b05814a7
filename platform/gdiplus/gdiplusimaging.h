// The plain types of GDI+ images: image kinds, pixel formats, wrap modes,
// colour matrices and their adjustment kinds, matrix orders, and the
// descriptions of the installed image encoders.
#pragma once

#include "platform/com/guiddef.h"
#include "platform/gdiplus/gdiplustypes.h"

namespace Gdiplus {

enum ImageType {
    ImageTypeUnknown = 0,
    ImageTypeBitmap = 1,
    ImageTypeMetafile = 2,
};

using PixelFormat = INT;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

enum MatrixOrder {
    MatrixOrderPrepend = 0,
    MatrixOrderAppend = 1,
};

enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2,
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
};

// A colour is the row vector (r, g, b, a, 1), components 0 to 1; the
// adjusted colour is that vector times m.
struct ColorMatrix {
    REAL m[5][5];
};

// One installed encoder: its class id (what Image::Save takes) and the
// MIME type it writes. The strings live as long as the process.
struct ImageCodecInfo {
    CLSID Clsid{};
    GUID FormatID{};
    const WCHAR* CodecName = nullptr;
    const WCHAR* DllName = nullptr;
    const WCHAR* FormatDescription = nullptr;
    const WCHAR* FilenameExtension = nullptr;
    const WCHAR* MimeType = nullptr;
    DWORD Flags = 0;
    DWORD Version = 1;
    DWORD SigCount = 0;
    DWORD SigSize = 0;
    const BYTE* SigPattern = nullptr;
    const BYTE* SigMask = nullptr;
};

// Encoder settings: none are read (JPEG is written at quality 90).
struct EncoderParameters;

// The count of encoders (PNG, JPEG, BMP, TIFF) and the bytes their
// descriptions take.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Fills the descriptions; InvalidParameter when the count or the size is
// not what GetImageEncodersSize gives.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

} // namespace Gdiplus
