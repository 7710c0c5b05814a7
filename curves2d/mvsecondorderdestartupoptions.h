// mvsecondorderdestartupoptions: the start-up options of a second-order
// differential equation y'' = f(x, y, y'): the start points (each with its
// initial gradient in z), the step of the integration (or the automatic
// one), the initial gradient of every start point, or with "Multiple" a
// typed list of them (one solution each through every start point), and
// whether y' is drawn too and curves stop at their first point off the
// window. Edit runs "Edit 2nd Order D.E. Options" (5051).
#pragma once

#include <cstdint>

#include "expressions/mvdestartupoptions.h"

class mvsecondorderdestartupoptions : public mvdestartupoptions {
public:
    enum : int32_t {
        FLAG_AUTO_STEP = 0x1,
        FLAG_DRAW_GRADIENT = 0x2,   // "Draw Gradient": y' dashed beside y
        FLAG_STOP_OFF_SCREEN = 0x4, // "Stop at first off screen"
        FLAG_MULTIPLE = 0x8,        // one start point per gradient of the list
        DIALOG_FLAGS = 0xF,
        DEFAULT_FLAGS = FLAG_AUTO_STEP | FLAG_STOP_OFF_SCREEN,
    };

    // The gradient list "-2, -1, 0, 1, 2" in the user's list separator.
    mvsecondorderdestartupoptions();
    explicit mvsecondorderdestartupoptions(StreamableInit);
    mvsecondorderdestartupoptions(const mvsecondorderdestartupoptions&) = default;
    mvsecondorderdestartupoptions& operator=(const mvsecondorderdestartupoptions&) = default;
    ~mvsecondorderdestartupoptions() override = default;

    // mvobject: the settings dialog; 1 on OK, after the options took the fields.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvequationstartupoptions: the equation's page.
    void TakeEquationSettings(int32_t typeCode, int32_t curveKind, mvgrid* pageGrid) override;
    // mvdestartupoptions: (x, y, g) for every gradient g of the list with
    // "Multiple", else (x, y, single gradient): the number added.
    int AddStartPoints(double x, double y) override;

    // Empties the start points, reads the gradients and, in mode "Point
    // Set", reads the start points from the text (internal form) through
    // the scratch point: a part missing from an entry keeps its last value.
    void ParseStartPoints(const mvstring& text);
    // With "Multiple": the gradient list from its text, the text losing its
    // spaces; an item that does not evaluate counts as 0.
    void ParseGradients();
    int GetGradientCount() const;

    mvdoublelist gradients; // mvpoint (0, 0, g), owned
    double scratchX = 0.0;
    double scratchY = 0.0;
    double step = 0.1;
    double singleGradient = 0.0;
    mvstring gradientText;
    int32_t flags = DEFAULT_FLAGS;

    DECLARE_STREAMER(mvsecondorderdestartupoptions, 2);

private:
    template <class Visit> void ForEachGradient(Visit visit) const;
    // The start points of (x, y): one per gradient, or the single one.
    int AppendStartPoints(double x, double y);
};
