// The drawing half of the platform API (GDI) over cairo and pango: device
// contexts for windows, memory bitmaps and the screen; pens (cosmetic and
// geometric, caps, joins, dash styles), brushes (solid, null, hatch), fonts
// from LOGFONT, bitmaps, regions and clipping; mapping modes with the
// platform's rounding; lines, polylines, polygons, rectangles, ellipses,
// arcs, pies and chords, pixels, rectangle fills, text output and layout;
// the binary raster operations (exact per pixel, so that R2_NOTXORPEN drawn
// twice restores every pixel) and the ternary ones of BitBlt and PatBlt.
//
// Not here: world transforms (GM_ADVANCED), paths, metafiles, palettes,
// pattern brushes from bitmaps, monochrome bitmaps (every bitmap is 24-bit
// colour), StretchBlt modes other than nearest pixel, and printing.
#pragma once

#include <type_traits>

#include "platform/win/windef.h"

using ULONG_PTR = uintptr_t;
using LONG_PTR = intptr_t;

// Binary raster operations (SetROP2).
constexpr int R2_BLACK = 1;
// A mode less one is a truth table of four bits: bit 0 is the result for pen 0 and destination 0,
// bit 1 for pen 0 and destination 1, bit 2 for pen 1 and destination 0, bit 3 for both 1.
// R2_XORPEN is 7, so 6 or binary 0110: the result is 1 where exactly one of the two is. SetROP2
// accepts the range R2_BLACK to R2_WHITE, so the numbering must stay without gaps.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations (BitBlt, PatBlt).
constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 hold the truth table of the operation, worked out by applying it to pattern 0xF0,
// source 0xCC and destination 0xAA. For SRCPAINT, 0xCC | 0xAA is 0xEE; for PATINVERT, 0xF0 ^ 0xAA
// is 0x5A. An operation whose table does not change with the source, such as PATCOPY with 0xF0,
// needs no source context.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Pen styles.
constexpr UINT PS_SOLID = 0;
// A pen style packs four fields into one number: the line style in bits 0 to 3, the end cap in
// bits 8 to 11, the join in bits 12 to 15 and the pen type in bits 16 to 19. A geometric dashed
// pen with flat caps and mitred joins is 0x10000 + 0x2000 + 0x200 + 1 = 0x12201.
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;
constexpr UINT PS_NULL = 5;
constexpr UINT PS_INSIDEFRAME = 6;
constexpr UINT PS_USERSTYLE = 7;
constexpr UINT PS_ALTERNATE = 8;
// The line styles are numbers, not flags: PS_DASHDOT (3) has the bits of PS_DASH and PS_DOT. Take
// the field out with the mask and compare it for equality.
constexpr UINT PS_STYLE_MASK = 0x0000000F;
constexpr UINT PS_ENDCAP_ROUND = 0x00000000;
constexpr UINT PS_ENDCAP_SQUARE = 0x00000100;
constexpr UINT PS_ENDCAP_FLAT = 0x00000200;
// Round caps, round joins and the cosmetic type are zero, so testing their bits finds nothing;
// compare the masked field with the constant instead.
constexpr UINT PS_ENDCAP_MASK = 0x00000F00;
constexpr UINT PS_JOIN_ROUND = 0x00000000;
constexpr UINT PS_JOIN_BEVEL = 0x00001000;
constexpr UINT PS_JOIN_MITER = 0x00002000;
constexpr UINT PS_JOIN_MASK = 0x0000F000;
constexpr UINT PS_COSMETIC = 0x00000000;
constexpr UINT PS_GEOMETRIC = 0x00010000;
constexpr UINT PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
// The same value as BS_NULL under a second name, so a switch can list just one of the two.
constexpr UINT BS_HOLLOW = 1;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
// These two stock objects have no fixed colour: they draw in the colour set on the context with
// SetDCBrushColor or SetDCPenColor.
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

// GetObjectType answers.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;
// GetCurrentObject treats this type and OBJ_PEN alike, since a context holds one pen however it
// was created.
constexpr DWORD OBJ_EXTPEN = 11;

// Mapping modes.
constexpr int MM_TEXT = 1;
// SetMapMode checks for a value between MM_TEXT and MM_ANISOTROPIC, so the modes must stay
// consecutive. The five modes from here to MM_TWIPS have a fixed physical scale, and y grows
// upwards in them.
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
// In this mode and the next the caller chooses the scale through the window and viewport extents;
// in the others, setting an extent succeeds without any effect.
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Background modes, polygon fill modes, arc directions.
constexpr int TRANSPARENT = 1;
// The modes in this group start at 1, which leaves 0 free as the setters' and getters' answer for
// an unknown context.
constexpr int OPAQUE = 2;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// Centring includes the bit of TA_RIGHT (6 & 2 is 2), and TA_BASELINE likewise includes TA_BOTTOM
// (24 & 8 is 8). Test the horizontal field as align & TA_CENTER and the vertical one as align &
// TA_BASELINE, then compare for equality, or centred text is taken for right-aligned.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
// Zero is a valid alignment (left, top, no update of the current position), so failure needs a
// value of its own.
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
// These are flags to be combined: DT_CENTER | DT_VCENTER | DT_SINGLELINE is 0x25. Left and top are
// zero and so apply when no other alignment bit is given. On the platform DT_VCENTER and DT_BOTTOM
// take effect only together with DT_SINGLELINE.
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;

// Region kinds and combination modes.
constexpr int ERROR = 0;
// An empty region is a valid result and differs from ERROR, so callers must not take NULLREGION
// for a failure.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
// The one mode here whose operands cannot be swapped without changing the result: it keeps what is
// in the first region and not in the second.
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// GetDeviceCaps indices and answers.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int COLORRES = 108;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_PLOTTER = 0;
// Answers to the TECHNOLOGY index. They share the DT_ prefix with the DrawText formats but not
// their meaning: DT_RASDISPLAY and DT_CENTER are both 1, and the compiler will not notice a
// mix-up.
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
// The RC_ values are bits of the answer to RASTERCAPS and are tested with &, not compared.
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_STRETCHBLT = 0x0800;

// Font attributes.
constexpr int LF_FACESIZE = 32;
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
// Not the value of a zeroed LOGFONTW, whose lfCharSet is 0 and therefore ANSI_CHARSET; a caller
// who wants the default character set has to set it.
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
// The pitch takes the low two bits and the family the high four of one byte, so a proportional
// sans-serif font is VARIABLE_PITCH | FF_SWISS, 0x22.
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
// In the platform's text metrics this bit is set for a font of variable pitch and clear for a
// fixed one, contrary to its name.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// The failure answer of the colour functions. The colour setters keep just the low 24 bits, so a
// colour stored through them can never equal it.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The width is a POINT for the platform's layout; the pen's width is in x, and y is not used.
struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};

// What lbHatch means depends on lbStyle: for BS_HATCHED it is one of the HS_ values. It is as wide
// as a pointer because other platform brush styles put a handle there.
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;
};

// A structure of variable length: elpStyleEntry is the first of elpNumEntries lengths that follow
// one another in memory. A pen with four entries needs sizeof(EXTLOGPEN) plus three more DWORDs,
// 12 bytes, so ask GetObjectW for the size before supplying the buffer.
struct EXTLOGPEN {
    DWORD elpPenStyle = 0;
    DWORD elpWidth = 0;
    UINT elpBrushStyle = 0;
    COLORREF elpColor = 0;
    ULONG_PTR elpHatch = 0;
    DWORD elpNumEntries = 0;
    DWORD elpStyleEntry[1] = {};
};

// On the platform a positive lfHeight is the height of the whole cell, a negative one the height
// of the characters without internal leading, and 0 asks for a default. Angles are in tenths of a
// degree, so 900 is a quarter turn. The face name has room for 31 characters and the terminating
// zero.
struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};
using LOGFONT = LOGFONTW;

// The height is ascent plus descent and already contains the internal leading; the external
// leading is extra space between lines. With a height of 16 and an external leading of 4,
// successive lines are 20 units apart.
struct TEXTMETRICW {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    WCHAR tmFirstChar = 0;
    WCHAR tmLastChar = 0;
    WCHAR tmDefaultChar = 0;
    WCHAR tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICW;

// Step from row to row by bmWidthBytes, not by width times pixel size, because rows are padded: 5
// pixels of 24 bits are 15 bytes but take 16.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

// Arithmetic: a * b / c in 64 bits, rounded half away from zero; -1 when
// c is 0 or the result does not fit in 32 bits.
int MulDiv(int a, int b, int c);

// Objects.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
// The styles array is for PS_USERSTYLE and holds alternating dash and gap lengths; the other
// styles need a count of 0 and a null array.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ GetStockObject(int index);
// Returns the object that was selected before, which the caller keeps and selects again before
// deleting its own. A region is the exception: it becomes the clip region and the result is the
// region kind as a number, not a handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
BOOL UnrealizeObject(HGDIOBJ object);

// Device contexts.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// On the platform a positive index is one that SaveDC returned, and a negative one counts back
// from the present, so -1 undoes the latest save.
BOOL RestoreDC(HDC dc, int savedIndex);
int GetDeviceCaps(HDC dc, int index);

// Attributes.
int SetROP2(HDC dc, int rop);
int GetROP2(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetArcDirection(HDC dc, int direction);
int GetArcDirection(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF SetDCPenColor(HDC dc, COLORREF color);

// Mapping.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Choose the mapping mode first, since extents are ignored in the fixed modes. For MM_ISOTROPIC
// set the window extent before the viewport extent, because the viewport is adjusted to keep both
// axes at one scale.
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL OffsetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL OffsetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL GetViewportExtEx(HDC dc, SIZE* extent);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// Lines and shapes.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// As is usual for GDI, the end point itself is not drawn but becomes the current position, so
// joined segments do not touch a shared pixel twice, which matters with the XOR modes.
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL Polygon(HDC dc, const POINT* points, int count);
// The points of all polygons lie one after another: counts of 3 and 4 take points 0 to 2 for the
// first polygon and 3 to 6 for the second.
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygonCount);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The start and end points need not lie on the ellipse; they give the directions from its centre
// at which the arc begins and ends. GetArcDirection tells which way it runs.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// Drawn by inversion on the platform, so a second call with the same rectangle removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop);

// Text.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);
// A length of -1 stands for text that ends in a zero character, as usual on the platform.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
int GetTextFaceW(HDC dc, int length, LPWSTR face);

// Regions and clipping.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The destination must already be a region; its former contents are replaced, and it may be one of
// the operands.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, RECT* box);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// The region must exist beforehand and is filled in. The result is 1 for a copied clip region, 0
// for a context without one and -1 for an invalid handle.
int GetClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, RECT* box);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
BOOL PtVisible(HDC dc, int x, int y);

// Every drawing-object handle passes where HGDIOBJ is asked for, as on the platform.
template <typename Handle>
concept mvgdihandle = std::is_same_v<Handle, HPEN> || std::is_same_v<Handle, HBRUSH> ||
    std::is_same_v<Handle, HFONT> || std::is_same_v<Handle, HBITMAP> || std::is_same_v<Handle, HRGN>;
// The cast makes the argument an HGDIOBJ, for which overload resolution prefers the plain
// function, so the template does not call itself. The concept limits it to the five listed handle
// types.
template <mvgdihandle Handle> inline HGDIOBJ SelectObject(HDC dc, Handle object) {
    return SelectObject(dc, reinterpret_cast<HGDIOBJ>(object));
}
template <mvgdihandle Handle> inline BOOL DeleteObject(Handle object) {
    return DeleteObject(reinterpret_cast<HGDIOBJ>(object));
}
template <mvgdihandle Handle> inline int GetObjectW(Handle object, int size, LPVOID buffer) {
    return GetObjectW(reinterpret_cast<HGDIOBJ>(object), size, buffer);
}
template <mvgdihandle Handle> inline DWORD GetObjectType(Handle object) {
    return GetObjectType(reinterpret_cast<HGDIOBJ>(object));
}
template <mvgdihandle Handle> inline BOOL UnrealizeObject(Handle object) {
    return UnrealizeObject(reinterpret_cast<HGDIOBJ>(object));
}

// The names without the W suffix.
inline HFONT CreateFontIndirect(const LOGFONTW* font) {
    return CreateFontIndirectW(font);
}
inline BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int length) {
    return TextOutW(dc, x, y, text, length);
}
inline int DrawText(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
    return DrawTextW(dc, text, length, rect, format);
}
inline BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int length, SIZE* size) {
    return GetTextExtentPoint32W(dc, text, length, size);
}
inline BOOL GetTextMetrics(HDC dc, TEXTMETRICW* metrics) {
    return GetTextMetricsW(dc, metrics);
}
// Unlike the templates above it is not bound by the concept, so it also takes an HGDIOBJ, for
// which the cast changes nothing.
template <typename Handle> inline int GetObject(Handle object, int size, LPVOID buffer) {
    return GetObjectW(reinterpret_cast<HGDIOBJ>(object), size, buffer);
}
