// mvplotareaclip: while it lives, a device context is clipped to the page
// grid's plot area; its former clip region is selected back when it goes.
// The dependency walks draw dependants through it. Completed by the page
// scenes (mvgrid::ClipToPlotArea) together with the device contexts; until
// then it leaves the clip region as it is.
#pragma once

class TDC;
class mvgrid;

class mvplotareaclip {
public:
    mvplotareaclip(TDC* dc, mvgrid* grid);
    ~mvplotareaclip();
    mvplotareaclip(const mvplotareaclip&) = delete;
    mvplotareaclip& operator=(const mvplotareaclip&) = delete;

private:
    TDC* dc_;
    mvgrid* grid_;
};
