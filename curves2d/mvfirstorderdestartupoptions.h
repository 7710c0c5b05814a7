// mvfirstorderdestartupoptions: the start-up options of a first-order
// differential equation y' = f(x, y) and of an integral function: the
// start points (mvdestartupoptions), the x and y steps of the integration
// (or 1/200 of the window's ranges), the steps a pass may take, and
// whether the slope field is shown and curves stop at their first point
// off the window. Edit runs "Edit 1st Order D.E. Options" (5050).
#pragma once

#include <cstdint>

#include "expressions/mvdestartupoptions.h"

class mvfirstorderdestartupoptions : public mvdestartupoptions {
public:
    enum : int32_t {
        FLAG_AUTO_X_STEP = 0x1,
        FLAG_AUTO_Y_STEP = 0x2,
        FLAG_SLOPE_FIELD = 0x4,     // "Show Slope Field"
        FLAG_STOP_OFF_SCREEN = 0x8, // "Stop at first off screen"
        DIALOG_FLAGS = 0xF,         // the switches the dialog shows
        DEFAULT_FLAGS = DIALOG_FLAGS,
    };
    static constexpr int32_t DefaultIterations = 1000;
    // Steps a pass may take: the dialog's up-down offers 1 to MaxIterations,
    // and typed or stored counts are held to 0..MaxIterations, so that a
    // page cannot ask for a buffer of no room or of millions of records.
    static constexpr int32_t MaxIterations = 10000;

    mvfirstorderdestartupoptions() = default;
    explicit mvfirstorderdestartupoptions(StreamableInit);
    mvfirstorderdestartupoptions(const mvfirstorderdestartupoptions&) = default;
    mvfirstorderdestartupoptions& operator=(const mvfirstorderdestartupoptions&) = default;
    ~mvfirstorderdestartupoptions() override = default;

    // mvobject: the settings dialog (a non-empty caption replaces its
    // title); 1 on OK, after the options took the fields.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvequationstartupoptions: the equation's page; an integral function's
    // options (type code 33) start without the slope field.
    void TakeEquationSettings(int32_t typeCode, int32_t curveKind, mvgrid* pageGrid) override;
    // mvdestartupoptions
    bool ShowsSlopeField() const override { return (flags & FLAG_SLOPE_FIELD) != 0; }

    // Empties the start points and, in mode "Point Set", reads them from
    // the text (internal form): a point (x, y, 0) an entry, a number that
    // does not evaluate counting as 0.
    void ParseStartPoints(const mvstring& text);
    // A typed or stored iteration count as a pass can take it.
    static int32_t HeldIterations(double count);

    double xStep = 0.1;
    double yStep = 0.1;
    int32_t iterations = DefaultIterations;
    int32_t flags = DEFAULT_FLAGS;

    DECLARE_STREAMER(mvfirstorderdestartupoptions, 2);
};
