// Device-independent bitmap sections, constant-alpha blending and
// monochrome pattern brushes of the platform's GDI (wingdi.h has the rest).
// A DIB section is a 32-bit bitmap with its rows top-down whose pixels
// (0x00RRGGBB) the caller writes in place; AlphaBlend mixes a source into
// the destination with one constant alpha; a pattern brush repeats the
// top-left 8 x 8 pixels of a bitmap, black pixels taking the context's
// text colour and the others its background colour whatever the
// background mode (a colour bitmap is read as black or not).
//
// GetDIBits reads a bitmap's pixels back in that 32-bit form.
//
// Not here: DIB sections of other depths, compressions or bottom-up rows,
// file-mapping sections, colour tables, per-pixel alpha (AC_SRC_ALPHA) and
// colour pattern brushes.
#pragma once

#include "platform/win/wingdi.h"

constexpr DWORD BI_RGB = 0;
// Pixels of 16 or 32 bits whose channels three colour masks pick out.
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT BS_PATTERN = 3;

struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0; // negative for rows top-down
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

struct BLENDFUNCTION {
    BYTE BlendOp = AC_SRC_OVER;
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;
};

// A 32-bit BI_RGB bitmap with rows top-down (negative height), its pixels
// cleared to black, whose rows start at *bits; null (and *bits null) for
// another format, a side beyond 32767 or a section handle.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);
// dst = src x alpha + dst x (1 - alpha) with the constant alpha, stretching
// by nearest pixel and mirroring where the two rectangles run opposite
// ways on their devices; FALSE for per-pixel alpha or another operation.
BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// Rows start to start + lines of a bitmap as 32-bit BI_RGB pixels (B, G,
// R and the fourth byte as the bitmap holds it), top row first for a
// negative height in info, else bottom row first; returns the rows copied,
// 0 for any other format, a width other than the bitmap's or rows beyond it.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
