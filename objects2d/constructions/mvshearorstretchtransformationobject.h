// mvshearorstretchtransformationobject (type id 244): one class for four
// transformations of a shape, chosen by the variant word: a shear along the
// x-axis (x + ky, y) or the y-axis (x, y + kx), or a stretch along the
// x-axis (kx, y) or the y-axis (x, ky). The factor k is typed over the
// object's own constants and stepped by its tool window. Any other variant
// has no name and copies the source. Its only fixed parent is the source.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvtransformationobject.h"
#include "objects2d/constructions/mvtransformationparameter.h"

class mvparameteranimationdialog;

class mvshearorstretchtransformationobject : public mvtransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_SHEAR_OR_STRETCH;
    // Variant words.
    enum : int32_t {
        SHEAR_ALONG_X = 0,
        SHEAR_ALONG_Y = 1,
        STRETCH_ALONG_X = 2,
        STRETCH_ALONG_Y = 3,
    };
    static constexpr int FirstNameStringId = 15074; // one per variant
    static constexpr int EnterShearStringId = 16059;
    static constexpr int EnterStretchStringId = 16060;
    static constexpr int AdjustShearStringId = 16099;
    static constexpr int AdjustStretchStringId = 16100;
    static constexpr int ShearFactorStringId = 16228;
    static constexpr int StretchFactorStringId = 16229;
    static constexpr int FactorStringId = 16200;
    static constexpr double DefaultFactor = 2.0;
    static constexpr double DefaultStep = 0.1;

    explicit mvshearorstretchtransformationobject(mvgroupobject* source = nullptr,
                                                  double factor = DefaultFactor);
    explicit mvshearorstretchtransformationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // "Enter Shear Factor" or "Enter Stretch Factor": 1 after OK with the
    // factor taken, 2 after cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // "Adjust Shear Factor" or "Adjust Stretch Factor" over the page.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    // "Factor = " and k.
    mvstring GetDetailsText(int flags) override { return FactorDetails(flags); }

    // Takes the factor as the dialog's OK does.
    void SetFactorText(const mvstring& text) { factor_.adjustable.SetText(text); }
    const mvevaluatedparameter& GetFactor() const { return factor_.adjustable.parameter; }
    double GetStep() const { return factor_.GetStep(); }
    mvparameteranimationdialog* GetAnimationWindow() const { return factor_.adjustable.window.Get(); }

    DECLARE_STREAMER(mvshearorstretchtransformationobject, 4);

protected:
    mvtransformationparameter* GetTransformationParameter() override { return &factor_; }

private:
    bool IsStretch() const { return constructionVariant_ > SHEAR_ALONG_Y; }

    mvtransformationparameter factor_;
};
