// mvreflectionyequalsxequation: the reflection of an equation, its source,
// in the line y = x (type code 63). It is made by the page's "reflect in
// y=x" command with the source as its single parent and follows it: each
// change of the source gives it the source's internal form and typed text
// again with x and y exchanged, and its branches are x=f(y) curves
// (mvxfyexpression). It samples y over the source's range of x as far as
// the window's y range reaches, takes the source's constants, and draws the
// mirror line y = x across the window when "Reflection Axis" is set.
#pragma once

#include <cstdint>

#include "expressions/mvequation.h"

class mvreflectionyequalsxequation : public mvequation {
public:
    static constexpr int32_t TypeCode = TYPE_REFLECTION;

    // No source (for reading: the record's parent gives it).
    mvreflectionyequalsxequation();
    explicit mvreflectionyequalsxequation(mvequation* source);
    explicit mvreflectionyequalsxequation(StreamableInit);

    // mvobject: the "Edit Reflection y=x Equation" dialog; 1 on OK.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Joins the page, and makes options when it has none.
    void SetAxis(mvgrid* grid) override;
    int GetCurveKind() const override { return curveKind_; }
    // The branches, then the mirror line when it is shown.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Nothing: the source reacts and rebuilds its dependants.
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    // An equation given as parent becomes the source.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;

    // mvequation, in slot order
    // Cartesian options along y over the source's range of x within the
    // window's y range: 1 when the equation has options (not without a source).
    int CreateStartupOptions() override;
    void FitStartupRangeToWindow() override;
    // Takes the source's form and constants again and rebuilds the branches
    // and the typed text.
    void RebuildDependentBranches() override;
    // The source's internal form with x and y exchanged: 1, 0 without a source.
    int PrepareText(int flag) override;
    // The source's constants: 2 (0 without a source).
    int BuildConstants() override;

    // The source's typed text with its x and y letters and their raised
    // forms exchanged; nothing without a source.
    void RebuildUserText();
    mvequation* GetSource() const { return source_; }

    // Draw the line y = x.
    int32_t showAxis = 1;

    DECLARE_STREAMER(mvreflectionyequalsxequation, 1);

private:
    void DrawMirrorLine(TDC& dc) const;
    // Start, finish and step from the source's options within the window.
    void FitRangeToSource();

    mvequation* source_ = nullptr; // not owned
};
