// mvpiecewiseequationstartupoptions: the start-up options of a piecewise
// equation (type code 4): the boundary values of x as the user typed them,
// one more than there are pieces (the left limit of every piece and the
// right limit of the last), separated by the locale's list separator. Each
// branch reads the values from its copy when it builds its pieces. Edited
// in "Edit Piecewise Equation Settings" (mvpiecewisesettingsdialog).
#pragma once

#include "core/mvstring.h"
#include "expressions/mvequationstartupoptions.h"

class mvpiecewiseequationstartupoptions : public mvequationstartupoptions {
public:
    // "-6, -2, 2, 6" with the locale's list separator for each ",": three
    // pieces on [-6, -2), [-2, 2) and [2, 6].
    mvpiecewiseequationstartupoptions();
    // For reading: an empty boundary text; the record gives it.
    explicit mvpiecewiseequationstartupoptions(StreamableInit);
    mvpiecewiseequationstartupoptions(const mvpiecewiseequationstartupoptions&) = default;
    mvpiecewiseequationstartupoptions& operator=(const mvpiecewiseequationstartupoptions&) = default;
    ~mvpiecewiseequationstartupoptions() override = default;

    // mvobject: the settings dialog: 1 (OK, the boundary text is then the
    // one typed) or the dialog's other result.
    int Edit(TWindow* parent, mvstring& caption) override;

    mvstring boundaryText;

    DECLARE_STREAMER(mvpiecewiseequationstartupoptions, 1);
};
