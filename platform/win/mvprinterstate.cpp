/*
 * Cuts a page into bands from top to bottom: BeginPage starts at row 0, and NextBand paints the
 * finished band before making the one below it. The page's cairo context is held without a
 * reference, so it must live until EndPage has painted the last band. The pixel limit is shared by
 * all instances.
 */
#include "platform/win/mvprinterstate.h"

#include <algorithm>
#include <cairo.h>

namespace {

constexpr double PointsPerInch = 72.0;

long& BandPixelLimit() {
    static long limit = mvprinterstate::DefaultBandPixels;
    return limit;
}

} // namespace

long mvprinterstate::SetBandPixels(long pixels) {
    const long previous = BandPixelLimit();
    BandPixelLimit() = std::max(1L, pixels);
    return previous;
}

mvprinterstate::~mvprinterstate() {
    if (band_ != nullptr) {
        cairo_surface_destroy(band_);
    }
}

void mvprinterstate::BeginPage(cairo_t* page) {
    EndPage();
    page_ = page;
    nextRow_ = 0;
}

void mvprinterstate::EndPage() {
    // Must come before page_ is cleared: without a page, FlushBand discards the band unpainted.
    FlushBand();
    page_ = nullptr;
    bandRect_ = {};
}

int mvprinterstate::NextBand(RECT& band) {
    band = {};
    if (page_ == nullptr) {
        return SP_ERROR;
    }
    FlushBand();
    const int width = device_.DeviceCaps(HORZRES);
    const int height = device_.DeviceCaps(VERTRES);
    if (nextRow_ >= height) {
        bandRect_ = {};
        return 1;
    }
    // With the default limit, a width of 2400 dots gives 8388608 / 2400 = 3495 rows; at least one
    // row keeps nextRow_ advancing.
    const int rows = static_cast<int>(std::max(1L, BandPixelLimit() / std::max(width, 1)));
    bandRect_ = {0, nextRow_, width, std::min(height, nextRow_ + rows)};
    band_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, bandRect_.bottom - bandRect_.top);
    if (cairo_surface_status(band_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(band_);
        band_ = nullptr;
        bandRect_ = {};
        return SP_OUTOFMEMORY;
    }
    cairo_t* white = cairo_create(band_);
    cairo_set_source_rgb(white, 1, 1, 1);
    cairo_paint(white);
    cairo_destroy(white);
    // Moved on only once the band exists, so a call after SP_OUTOFMEMORY tries the same rows
    // again.
    nextRow_ = bandRect_.bottom;
    band = bandRect_;
    return 1;
}

void mvprinterstate::FlushBand() {
    if (band_ == nullptr) {
        return;
    }
    if (page_ != nullptr) {
        cairo_surface_flush(band_);
        const double scale = PointsPerInch / device_.Resolution();
        cairo_save(page_);
        cairo_scale(page_, scale, scale);
        // The offset is in dots, under the scale: at 300 dots per inch, row 3495 lands at 838.8
        // points.
        cairo_set_source_surface(page_, band_, bandRect_.left, bandRect_.top);
        cairo_paint(page_);
        cairo_restore(page_);
    }
    cairo_surface_destroy(band_);
    band_ = nullptr;
}
