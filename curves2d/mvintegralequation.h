// mvintegralequation: the integral function of an equation y = f(x), its
// source (type code 33): the family of curves whose gradient is f, drawn
// as the solutions of y' = f(x) through the start points of first-order
// differential options, over the slope field of that equation when it is
// shown. It is made by the page's "Integral Function" command with the
// source as its single parent and follows it: each change of the source
// gives it the source's internal form again with y turned into y', the
// source's constants, and its description "Integral Function of ...".
#pragma once

#include <cstdint>

#include "expressions/mvequation.h"

class mvintegralequation : public mvequation {
public:
    static constexpr int32_t TypeCode = TYPE_INTEGRAL;
    static constexpr int DescriptionStringId = 16391;
    static constexpr int OptionsCaptionStringId = 16067;

    // No source (for reading: the record's parent gives it).
    mvintegralequation();
    explicit mvintegralequation(mvequation* source);
    explicit mvintegralequation(StreamableInit);

    // mvobject: the "Edit Integral Function" dialog; 1 on OK.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetCurveKind() const override { return curveKind_; }
    // An equation given as parent becomes the source.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;

    // mvequation, in slot order
    // The options' dialog as "Edit Integral Function Options".
    int EditStartupOptions(TWindow* parent, mvstring& caption) override;
    // The slope field at index 0 (always), then a solution a start point:
    // 1, or 0 without a source or first-order options.
    int BuildBranches() override;
    void RebuildDependentBranches() override;
    // The source's internal form with y turned into y': 1, 0 without a source.
    int PrepareText(int flag) override;
    // The source's constants: 2 (0 without a source).
    int BuildConstants() override;

    // The description "Integral Function of " + the source's text.
    void UpdateDescription();
    mvequation* GetSource() const { return source_; }

    DECLARE_STREAMER(mvintegralequation, 1);

private:
    mvequation* source_ = nullptr; // not owned
};
