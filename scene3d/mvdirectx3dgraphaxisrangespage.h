// mvdirectx3dgraphaxisrangespage: the Ranges page of the 3D axes settings
// sheet (template 5100): the minimum and maximum of each axis, the spacing
// of the numbers and of the pips with their Auto boxes, and four buttons
// that work out ranges on a copy of the scene and change only the page's
// fields. On OK (or when the page is left) the typed mathematics is
// evaluated; reversed, empty or unreadable ranges and spacings that are
// not above 0 are refused with a message, and the page then writes nothing
// (yet lets the sheet close); otherwise the ranges, steps, Auto switches
// and pi switches (any of an axis's texts holding pi) go into the grid.
#pragma once

#include <array>

#include "scene3d/mvdirectx3dgraphaxispage.h"

class TCheckBox;
class mvequationeditcontrol;

class mvdirectx3dgraphaxisrangespage : public mvdirectx3dgraphaxispage {
public:
    static constexpr int ResourceId = 5100;
    // x, y and z minimum, then x, y and z maximum.
    static constexpr std::array<int, 6> RangeIds = {7600, 7601, 7602, 7603, 7604, 7605};
    // Per axis x, y, z.
    static constexpr std::array<int, 3> NumbersIds = {7606, 7607, 7608};
    static constexpr std::array<int, 3> PipsIds = {7609, 7610, 7611};
    static constexpr std::array<int, 3> AutoNumbersIds = {7612, 7613, 7614};
    static constexpr std::array<int, 3> AutoPipsIds = {7615, 7616, 7617};
    static constexpr int IntelligentRangesId = 7618;
    static constexpr int AutoScaleId = 7619;
    static constexpr int EqualAspectId = 7620;
    static constexpr int EqualRangesId = 7621;

    mvdirectx3dgraphaxisrangespage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet,
                                   TModule* module = nullptr);

    void SetupWindow() override;
    // Writes the page into the page's scene; true also after a refusal.
    bool CanClose() override;

    // The fields from a scene's grid.
    void LoadFromScene(const mvdirectx3dgraphaxis& scene);
    // Each spacing edit is enabled while its Auto box is clear.
    void UpdateEnabling();
    // Checks the fields and writes them into a scene's grid; a refusal shows
    // its message and writes nothing. The page's answer (1 also after a
    // refusal).
    int ApplyToScene(mvdirectx3dgraphaxis& scene);

protected:
    void CmIntelligentRanges();
    void CmAutoScale();
    void CmEqualAspect();
    void CmEqualRanges();

private:
    // The operation runs on a copy of the scene, after the fields when
    // asked; the fields then show the copy's ranges.
    void RunOnCopy(void (*operation)(mvdirectx3dgraphaxis&), bool applyFieldsFirst);

    std::array<mvequationeditcontrol*, 6> ranges_{};
    std::array<mvequationeditcontrol*, 3> numbers_{};
    std::array<mvequationeditcontrol*, 3> pips_{};
    std::array<TCheckBox*, 3> autoNumbers_{};
    std::array<TCheckBox*, 3> autoPips_{};

    DECLARE_RESPONSE_TABLE(mvdirectx3dgraphaxisrangespage);
};
