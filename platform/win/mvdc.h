// A device context: the drawing attributes (selected objects, colours,
// modes, mapping, clipping, current position) with their saved states, and
// the device they draw on through a driver. A window's context draws into
// its top-level window's surface, limited to what of the window is visible
// (and, between BeginPaint and EndPaint, to the area being painted); a
// memory context draws into its selected bitmap; the screen context draws
// nowhere but answers for the screen; a printer's context draws into the
// band of the page being printed (mvprinterstate). A print preview's context
// draws on a window while its user works in the printer's dots: its device
// map takes those device units to the window's pixels.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/mvdcdriver.h"
#include "platform/win/mvgdibrush.h"
#include "platform/win/mvgdipen.h"
#include "platform/win/mvhandletable.h"
#include "platform/win/mvregiondata.h"
#include "platform/win/wingdi.h"

typedef struct _cairo_surface cairo_surface_t;

class mvprinterstate;

enum class mvdckind { Screen, Client, WholeWindow, Memory, Printer };

// How the device units a context's user sees reach the pixels it draws on
// (its target): the same everywhere but in a print preview.
struct mvdevicemap {
    double scaleX = 1;
    double scaleY = 1;
    double originX = 0;
    double originY = 0;

    bool IsIdentity() const { return scaleX == 1 && scaleY == 1 && originX == 0 && originY == 0; }
    POINT ToTarget(POINT device) const;
    POINT FromTarget(POINT target) const;
    // Each rectangle of a region, mapped.
    mvregiondata ToTarget(const mvregiondata& device) const;
    mvregiondata FromTarget(const mvregiondata& target) const;
};

struct mvdcstate {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    int mapMode = MM_TEXT;
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = 0x00FFFFFF;
    COLORREF textColor = 0;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    POINT position{};
    POINT brushOrigin{};
    COLORREF dcBrushColor = 0x00FFFFFF;
    COLORREF dcPenColor = 0;
    // The application's clip region in device coordinates, when it set one.
    bool hasClip = false;
    mvregiondata clip;
};

class mvdc {
public:
    HDC handle = nullptr;
    mvdckind kind = mvdckind::Screen;
    HWND window = nullptr;
    // The context of a CS_OWNDC window: it keeps its attributes for the window's life.
    bool ownedByWindow = false;
    // Between BeginPaint and EndPaint: the pixels being painted (device coordinates).
    bool painting = false;
    mvregiondata paintRegion;
    mvdcstate state;
    std::vector<mvdcstate> saved;
    std::unique_ptr<mvdcdriver> driver;
    // Printer and print-preview contexts: the printer they answer for.
    std::shared_ptr<mvprinterstate> printer;
    mvdevicemap deviceMap;

    ~mvdc();

    static mvhandletable<HDC, mvdc>& Table();
    static mvdc* Find(HDC dc);
    static HDC Create(mvdckind kind, HWND window);
    static void Destroy(HDC dc);

    bool IsMemory() const { return kind == mvdckind::Memory; }

    // Selection. Returns the previous object, or null when the object cannot be selected.
    HGDIOBJ Select(HGDIOBJ object);
    mvdrawpen DrawPen() const;
    mvdrawbrush DrawBrush() const;
    const LOGFONTW& Font() const;
    int Dpi() const;

    // Mapping between logical coordinates and the pixels drawn on (device
    // coordinates but in a print preview), rounded as the platform does.
    double ScaleX() const;
    double ScaleY() const;
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    POINT ToDevice(POINT point) const;
    POINT ToLogical(POINT point) const;
    RECT ToDevice(const RECT& rect) const;
    // The same between logical coordinates and the device units the
    // context's user sees (LPtoDP and DPtoLP).
    POINT ToUserDevice(POINT logical) const;
    POINT FromUserDevice(POINT device) const;
    void SetMapMode(int mode);
    void SetViewportExtent(SIZE extent);
    void SetWindowExtent(SIZE extent);

    // The pixels the context may change, in device coordinates.
    mvregiondata EffectiveClip();
    // The surface drawn on and where device (0, 0) lies in it; null when there is none.
    cairo_surface_t* TargetSurface(POINT* origin);
    // Drawing changed these device pixels (shown on screen later).
    void TargetChanged(const RECT& deviceArea);

    int Save();
    bool Restore(int index);

private:
    mvregiondata SystemRegion();
    void Retain(const mvdcstate& held);
    void Release(const mvdcstate& held);

    unsigned long visibleGeneration_ = 0;
    mvregiondata visible_;
};

// Rounds a device or logical coordinate as the platform does (halves up), within the int range.
int mvRoundCoordinate(double value);
