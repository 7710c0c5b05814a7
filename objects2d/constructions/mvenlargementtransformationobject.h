// mvenlargementtransformationobject (type id 240): the image of a shape
// enlarged from a centre point (parent 1) by a factor k typed over the
// enlargement's own constants (negative and fractional factors included):
// (x, y) goes to k(x - cx, y - cy) + (cx, cy). With "Show Construction
// Lines" two dashed rays through the centre and the source vertices of the
// smallest and largest polar angle about it are drawn across the plot
// area; a vertex at the centre gives no ray and is passed over. "Adjust
// Factor" steps k.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvtransformationparameter.h"
#include "objects2d/constructions/mvtwoparenttransformationobject.h"

class mvparameteranimationdialog;

class mvenlargementtransformationobject : public mvtwoparenttransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_ENLARGEMENT;
    static constexpr int NameStringId = 15069;         // "Enlargement Transformation"
    static constexpr int AdjustFactorStringId = 16091; // "Adjust Factor"
    static constexpr int FactorStringId = 16200;       // "Factor"
    static constexpr double DefaultFactor = 2.0;
    static constexpr double DefaultStep = 0.1;

    // A construction line: y = mx + c (FORM_Y_OF_X) or x = my + c.
    struct mvray {
        enum : int32_t { FORM_X_OF_Y = 0, FORM_Y_OF_X = 1 };
        double gradient = 1.0;
        double intercept = 0.0;
        int32_t form = FORM_Y_OF_X;
    };

    explicit mvenlargementtransformationobject(mvgroupobject* source = nullptr,
                                               double factor = DefaultFactor);
    explicit mvenlargementtransformationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Enlarges the source's pairs; the rays follow the source while shown.
    void Recalculate() override;
    // "Enter Enlargement Factor": its result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // The shape, then the rays.
    void Draw(TDC* dc, int mode, int drawMode) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    // "Factor = " and k.
    mvstring GetDetailsText(int flags) override { return FactorDetails(flags); }

    // The dialog's OK: the typed factor and the construction lines.
    void TakeSettings(const mvstring& factor, bool showConstructionLines);
    // The part of the ray inside the page's ranges: false when none shows.
    bool VisibleSegment(const mvray& ray, mvpoint& from, mvpoint& to) const;

    const mvevaluatedparameter& GetFactor() const { return factor_.adjustable.parameter; }
    double GetStep() const { return factor_.GetStep(); }
    const mvray& GetRay(int index) const { return rays_[index == 0 ? 0 : 1]; }
    bool ShowsConstructionLines() const { return showLines_ != 0; }
    mvparameteranimationdialog* GetAnimationWindow() const { return factor_.adjustable.window.Get(); }

    DECLARE_STREAMER(mvenlargementtransformationobject, 4);

protected:
    bool AcceptsSecondParent(const mvaxisobject& parent) const override;
    mvtransformationparameter* GetTransformationParameter() override { return &factor_; }

private:
    mvtransformationparameter factor_;
    mvray rays_[2]; // through the vertices of the smallest and the largest angle
    int32_t showLines_ = 1;
};
