// Shared by the 3D equation tests: an equation typed, classified, given
// its options and constants and built on a grid as the dialog and the
// page's list do, and a 3D object that hangs on a branch as a dependant.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"

#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "scene3d/mvdirectx3dgrid.h"

// The equation the dialog's OK and the list's build leave: classified,
// with its options and constants, its branches built and prepared.
inline std::unique_ptr<mv3dequation> BuiltEquation(mvdirectx3dgrid* grid, const char16_t* typed,
                                                   bool plotAs2d = false, int32_t polarKind = 0) {
    auto equation = std::make_unique<mv3dequation>();
    equation->Set3dGrid(grid);
    equation->name = mvstring(u"Equation 1");
    equation->text = mvstring(typed);
    equation->plotAs2d = plotAs2d ? 1 : 0;
    if (plotAs2d) {
        equation->SetFlags(equation->GetFlags() |
                           mv3dequation::FLAG_PLOT_AS_2D); // as the dialog's OK sets it
    }
    equation->polarKind = polarKind;
    EXPECT_GE(equation->PrepareText(1), 1) << std::u16string(typed).size();
    equation->CreateStartupOptions();
    equation->RefreshStartupOptions();
    equation->BuildConstants();
    equation->BuildExpressions();
    equation->PrepareExpressions();
    return equation;
}

// A 3D object built on one parent.
class mv3dtestdependant : public mv3daxisobject {
public:
    void SetParent(mvaxisobject* parent, int index) override {
        if (index == 0) {
            parent_ = parent;
        }
    }
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? parent_ : nullptr; }

private:
    mvaxisobject* parent_ = nullptr;
};

// The branch's value at (a, b), or NaN where it is not defined.
inline double ValueAt(mv3daxisobject& surface, double a, double b) {
    double value = 0.0;
    return surface.EvaluateAt(&value, a, b) == 0 ? value : std::nan("");
}

// An object written as an object stream writes it (class name, version,
// record), and read back into an object.
inline std::string Written(const TStreamableBase& object) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    EXPECT_EQ(os.writeObject(object), PS_OK);
    return buffer.str();
}

inline int ReadInto(const std::string& bytes, TStreamableBase& object) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return is.readObject(object);
}
