// mvapplicationlink: what equations and their branches read and set in the
// running application object (TMVantaApp): the progressive-draw chunk, the
// selection-drawing and fast-plotting settings, the placement mode and the
// main message bar. The application installs its link while it runs; with
// none installed there is no application, and the callers take the paths
// they define for that case (an equation then draws nothing). Tests install
// their own.
#pragma once

class mvstring;

class mvapplicationlink {
public:
    // The placement mode in which left-button presses on a 2D page place
    // start points of a differential equation.
    static constexpr int PlaceStartPoints = 19;

    virtual ~mvapplicationlink() = default;

    // Points a branch draws per step of progressive plotting.
    virtual int GetDrawChunk() const = 0;
    // 1 when a branch is drawn before and after its selection changes.
    virtual int GetSelectionDrawing() const = 0;
    // 1 fast plotting, 0 slow (progressive) plotting.
    virtual int GetFastPlotting() const = 0;
    virtual int GetPlacementMode() const = 0;
    virtual void SetPlacementMode(int mode) = 0;
    // Shows the text on the main message bar (repainted at once when asked);
    // nothing happens without a message bar.
    virtual void ShowStatusText(const mvstring& text, bool updateNow) = 0;
    // Which side of an inequality is dotted: 0 the points that fail it (the
    // preferences' default), 1 those that satisfy it.
    virtual int GetInequalityShadeRegion() const { return 0; }

    // The running application's link, or null when no application runs.
    static mvapplicationlink* Get();
    // Installs a link (null: none) and returns the one it replaces.
    static mvapplicationlink* Install(mvapplicationlink* link);
};
