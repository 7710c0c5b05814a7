// mvplotareaclip: while it lives, a device context is clipped to the page
// grid's plot area; its former clip region is selected back when it goes.
// The dependency walks draw dependants through it. Without a context or a
// grid it leaves the clip region as it is.
#pragma once

#include <memory>

class TDC;
class TRegion;
class mvgrid;

class mvplotareaclip {
public:
    mvplotareaclip(TDC* dc, mvgrid* grid);
    ~mvplotareaclip();
    mvplotareaclip(const mvplotareaclip&) = delete;
    mvplotareaclip& operator=(const mvplotareaclip&) = delete;

private:
    TDC* dc_;
    std::unique_ptr<TRegion> saved_; // the clip region before; null when nothing was clipped
};
