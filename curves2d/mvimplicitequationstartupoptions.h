// mvimplicitequationstartupoptions: the scan grid of an implicit equation:
// how many columns and rows the window is divided into for the scan of its
// zero contour, and whether the rows follow the columns in the dialog.
#pragma once

#include "expressions/mvequationstartupoptions.h"

class mvimplicitequationstartupoptions : public mvequationstartupoptions {
public:
    static constexpr double DefaultDivisions = 100.0;
    // The divisions the dialog accepts, and what a stored value is held to.
    static constexpr int MinDivisions = 1;
    static constexpr int MaxDivisions = 200;

    mvimplicitequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mvimplicitequationstartupoptions(StreamableInit);
    mvimplicitequationstartupoptions(const mvimplicitequationstartupoptions&) = default;
    mvimplicitequationstartupoptions& operator=(const mvimplicitequationstartupoptions&) = default;
    ~mvimplicitequationstartupoptions() override = default;

    // mvobject: the "Edit Implicit Equation Settings" dialog: 1 OK, 2 Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // A stored number of divisions as the scan can take it: within 1..200,
    // and the default for a value that is not a number.
    static double HeldDivisions(double divisions);

    double xDivisions = DefaultDivisions;
    double yDivisions = DefaultDivisions;
    bool equalDivisions = true;

    DECLARE_STREAMER(mvimplicitequationstartupoptions, 1);
};
