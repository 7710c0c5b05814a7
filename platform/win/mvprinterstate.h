// mvprinterstate: what a printer's device context holds beyond a screen
// context's: the printer setup it answers for and, while a job prints a
// page, that page's cairo context and the band being drawn. A band is a
// white image of whole rows of the printable area at the printer's
// resolution; drawing goes into it, and it is put on the page (scaled to
// points) when the next band is asked for or the page ends.
//
// A print preview's context holds the setup only, to answer for the
// printer while it draws on the screen.
#pragma once

#include "platform/win/mvprinterdevice.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class mvprinterstate {
public:
    // A band holds at most this many pixels (rows of the page's width).
    static constexpr long DefaultBandPixels = 8L * 1024 * 1024;
    // Sets the most pixels of a band (tests print small pages in several
    // bands); returns the previous limit.
    static long SetBandPixels(long pixels);

    explicit mvprinterstate(mvprinterdevice device) : device_(std::move(device)) {}
    ~mvprinterstate();
    mvprinterstate(const mvprinterstate&) = delete;
    mvprinterstate& operator=(const mvprinterstate&) = delete;

    const mvprinterdevice& Device() const { return device_; }

    // Binds a page of a job: its cairo context (units of points, the origin
    // at the printable area's top-left corner). EndPage puts the last band
    // on it and lets it go.
    void BeginPage(cairo_t* page);
    void EndPage();
    bool HasPage() const { return page_ != nullptr; }
    // The next band (device units): 1, with an empty band when the page is
    // done; SP_ERROR without a page, SP_OUTOFMEMORY when no band can be made.
    int NextBand(RECT& band);

    // The band being drawn and its place on the page; null between bands.
    cairo_surface_t* Band() const { return band_; }
    const RECT& BandRect() const { return bandRect_; }

private:
    // Puts the band drawn so far on the page and lets it go.
    void FlushBand();

    mvprinterdevice device_;
    cairo_t* page_ = nullptr;
    cairo_surface_t* band_ = nullptr;
    RECT bandRect_{};
    // The first row of the next band.
    int nextRow_ = 0;
};
