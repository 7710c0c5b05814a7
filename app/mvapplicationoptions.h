// mvapplicationoptions: the user's application-wide preferences, one record
// held by the application object and read by pages, scenes and objects
// through it. Every start begins from the defaults below; the record is
// written to the settings store under <key path>\Options when the full-frame
// application closes. The default text-box style joins the record with the
// text-box classes.
#pragma once

#include <cstdint>

#include "core/mvstring.h"

class TWindow;

class mvapplicationoptions {
public:
    // Thick-line width of 2.25 points, in millimetres (1 point = 0.3514598 mm).
    static constexpr double DefaultThickLineThickness = 0.79078455;

    // The defaults; the key path stays empty until the owner assigns it.
    mvapplicationoptions() = default;

    // Writes the record to HKEY_CURRENT_USER\<key path>\Options, replacing
    // whatever that key held. Store errors are not reported: the remaining
    // values are still attempted.
    void Save() const;
    // Reads the values Save writes back from that key (the full
    // application's start); a value missing or of another type or size
    // keeps what the record holds.
    void Load();
    // Runs the Preferences sheet over this record: 1 for OK (the record
    // holds what the pages shown hold), 2 for Cancel (nothing changed).
    int Edit(TWindow* parent);

    // The bits of a preferences application (the pages', the frame's) that
    // stand for the preferences: the slow-plot speed, the plotting mode,
    // the line thickness (both bits), the level and the significant
    // figures; every other bit stands for the other preferences together.
    static constexpr unsigned SlowPlotSpeedFlag = 0x1;
    static constexpr unsigned PlottingModeFlag = 0x2;
    static constexpr unsigned LineThicknessFlags = 0x4 | 0x8;
    static constexpr unsigned LevelFlag = 0x20;
    static constexpr unsigned SignificantFiguresFlag = 0x200;
    static constexpr unsigned OtherPreferencesFlags =
        ~(SlowPlotSpeedFlag | PlottingModeFlag | LineThicknessFlags | LevelFlag | SignificantFiguresFlag);
    // The bits of the preferences in which this record differs from before:
    // only those are applied again, so that a page keeps what the user set
    // on it (a line's thickness, its snap step) through a change of others.
    unsigned ChangedFlags(const mvapplicationoptions& before) const;

    mvstring KeyPath;
    int32_t SlowPlotSpeed = 5;    // progressive plotting speed, 1 to 10
    int32_t PlottingMode = 2;     // 0 normal, 1 straight onto the window, 2 enhanced
    int32_t GlobalThickLines = 1; // every drawn object uses the thick-line width
    double GlobalThickLineThickness = DefaultThickLineThickness; // millimetres
    int32_t InequalityShadeRegion = 0;   // 1 shade the accepted region, 0 the rejected one
    int32_t ComplexityMode = 1;          // level: 0 Standard, 1 Advanced
    int32_t ShowComplexitySelector = 1;  // offer the opening-mode (level) dialog at start
    int32_t NoShiftMultiSelect = 0;      // clicks add to the selection without Shift
    int32_t UseSymbolicCalculations = 0; // symbolic calculations are in use
    int32_t DisableUnhide = 0;           // hidden equations cannot be unhidden
    int32_t GlobalAccuracy = 4;          // significant figures of displayed results
    int32_t IWBMode = 0;                 // interactive-whiteboard mode
    // Whiteboard option bits, applied only in whiteboard mode.
    static constexpr int32_t WhiteboardNoShiftMultiSelect = 1;
    static constexpr int32_t WhiteboardShowKeyboard = 2;
    static constexpr int32_t WhiteboardTheme = 4;
    static constexpr int32_t WhiteboardThickLines = 8;
    int32_t IWBModeOptions = 15;
    int32_t AntiAliasingQuality = -2;   // 3D multisampling: -2 best offered, -1 none, 0.. a quality level
    int32_t ForceSoftwareRendering = 0; // the 3D page uses the software rasteriser
    int32_t TabbedWorkspace = 1;        // page windows are tabs of the MDI client
    int32_t ArabicHybridVersion = 0;    // load the "_Hybrid" variant of the language module
};
