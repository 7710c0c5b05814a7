// mvaxisrangespage: the Ranges page of the axes settings sheets (template
// 5005): the minimum and maximum of both axes, the spacing of the printed
// numbers and of the ticks ("pips") with their Auto boxes, and four
// buttons that work out ranges on a copy of the axes and change only the
// page's edits. On OK the page evaluates what was typed, refuses an empty
// or reversed range and a step without Auto that is not positive, and
// writes the ranges, their texts, the steps, the Auto options and the pi
// switches into the axes.
#pragma once

#include <array>

#include "scenes2d/mvaxispage.h"

class TCheckBox;
class mvequationeditcontrol;
class mvstring;

class mvaxisrangespage : public mvaxispage {
public:
    static constexpr int ResourceId = 5005;
    // Edits in the order of the axes' range texts (mvaxis::X_MIN, Y_MIN, X_MAX, Y_MAX).
    static constexpr std::array<int, 4> RangeIds = {5405, 5404, 5403, 5402};
    // Steps, their Auto boxes and row labels, in the order x numbers, y numbers, x ticks, y ticks.
    enum : int {
        X_NUMBERS = 0,
        Y_NUMBERS = 1,
        X_TICKS = 2,
        Y_TICKS = 3,
    };
    static constexpr std::array<int, 4> StepIds = {5408, 5409, 5410, 5411};
    static constexpr std::array<int, 4> AutoIds = {5412, 5413, 5414, 5415};
    static constexpr std::array<int, 4> RowLabelIds = {5400, 5401, 5406, 5407};
    static constexpr int IntelligentRangesId = 5416;
    static constexpr int AutoScaleId = 5417;
    static constexpr int EqualRangesId = 5418;
    static constexpr int EqualAspectId = 5419;

    mvaxisrangespage(mvaxis* axes, TPropertySheet* sheet, TModule* module = nullptr);

    void SetupWindow() override;
    // True when Apply wrote the page into the axes.
    bool CanClose() override;

    // Checks the page and writes it into target, or into the page's axes
    // when target is null: 0 when the input was refused (the message has
    // been shown), else the page's validators' answer.
    int Apply(mvaxis* target);

    // One range or step as typed: its value, or false when it does not
    // evaluate to a number (shared with the 3D page's sheet).
    static bool Evaluate(const mvequationeditcontrol& edit, double& value);
    // The message of a result code over a page, with the error caption.
    static void ShowError(HWND page, int code);

protected:
    void EvAutoClicked();
    void CmIntelligentRanges();
    void CmAutoScale();
    void CmEqualAspect();
    void CmEqualRanges();

private:
    // The four range edits take the texts of the axes' range texts.
    void ShowRangeTexts(const mvaxis& axes);
    static void Show(mvequationeditcontrol& edit, const mvstring& text);

    std::array<mvequationeditcontrol*, 4> ranges_{};
    std::array<mvequationeditcontrol*, 4> steps_{};
    std::array<TCheckBox*, 4> autos_{};

    DECLARE_RESPONSE_TABLE(mvaxisrangespage);
};
