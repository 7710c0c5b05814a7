// mvparametricequationstartupoptions: the parameter range of a parametric
// equation: start, finish and step of t, either automatic (chosen from the
// page's angle unit and whether the equation uses trigonometry) or as the
// user typed them (manual). The polar options derive from it with their own
// automatic range and dialog; both keep the same record. The equation owns
// one and every branch samples from its own copy.
#pragma once

#include <cstdint>

#include "core/mvangles.h"
#include "expressions/mvequationstartupoptions.h"

class mvparametricequationstartupoptions : public mvequationstartupoptions {
public:
    enum : int32_t {
        RANGE_AUTOMATIC = 0,
        RANGE_MANUAL = 1,
    };
    // A full turn and one degree, in radians, as the automatic ranges have them.
    static constexpr double FullTurn = mvangles::FullTurn;
    static constexpr double OneDegree = mvangles::DegreesToRadians;
    // The same in degrees.
    static constexpr double FullTurnDegrees = 360.0;
    static constexpr double OneDegreeStep = 1.0;
    // The automatic range of an equation without trigonometry.
    static constexpr double PlainStart = -5.0;
    static constexpr double PlainFinish = 5.0;
    static constexpr double PlainStep = 0.1;

    mvparametricequationstartupoptions() = default;
    // For reading: the record gives the range.
    explicit mvparametricequationstartupoptions(StreamableInit);
    mvparametricequationstartupoptions(const mvparametricequationstartupoptions&) = default;
    mvparametricequationstartupoptions& operator=(const mvparametricequationstartupoptions&) = default;
    ~mvparametricequationstartupoptions() override = default;

    // mvobject: the "Edit Parametric Equation Settings" dialog (5025): 1 after
    // OK with the range stored, 2 when cancelled or without a page.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvequationstartupoptions: stores the page and the trigonometric code,
    // then, in the automatic mode, takes the automatic range.
    void SetPage(mvgrid* pageGrid, int32_t code) override;

    // New operations.
    // Nothing without a page. With trigonometry (code 1 or 2) a full turn in
    // one-degree steps in the page's angle unit, else -5 to 5 by 0.1.
    virtual void SetAutomaticRange();

    bool IsAutomatic() const { return rangeMode == RANGE_AUTOMATIC; }
    // Whether two options give the same range (what the branches sample).
    bool SameRange(const mvparametricequationstartupoptions& other) const;

    double start = 0.0;
    double finish = FullTurn;
    double step = OneDegree;
    int32_t rangeMode = RANGE_AUTOMATIC;

    DECLARE_STREAMER(mvparametricequationstartupoptions, 2);

protected:
    // The full turn in the page's angle unit; false without a page.
    bool SetFullTurn();
    // The settings dialog of the template over these options: Edit's work.
    int EditRange(TWindow* parent, mvstring& caption, int resourceId);
    // The range record that both option classes write after their base part.
    void WriteRange(opstream& os) const;
    int ReadRange(ipstream& is, uint32_t classVersion);
};
