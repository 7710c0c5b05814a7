// mvrotationtransformationobject (type id 239): the image of a shape turned
// anticlockwise about a centre point (parent 1) through an angle typed over
// the rotation's own constants and held in the page's angle unit. A new
// rotation takes 90° with a step of 22.5° (π/2 and π/8 on a radians page)
// when it first joins a page. When the page changes its unit, a plain
// angle (and the step) is converted so the image stays put; an angle that
// names constants is evaluated again in the new unit. With "Show
// Construction Lines" two dashed circles about the centre pass through the
// nearest and the farthest image vertex. "Adjust Angle" steps the angle.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvtransformationparameter.h"
#include "objects2d/constructions/mvtwoparenttransformationobject.h"

class mvparameteranimationdialog;

class mvrotationtransformationobject : public mvtwoparenttransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_ROTATION;
    static constexpr int NameStringId = 15068;        // "Rotation Transformation"
    static constexpr int AdjustAngleStringId = 16098; // "Adjust Angle"
    static constexpr int AngleStringId = 16201;       // "Angle"
    static constexpr double DefaultAngle = 1.570796327;
    static constexpr double DefaultStep = 0.39269908175;
    static constexpr double DegreesAngle = 90.0;
    static constexpr double DegreesStep = 22.5;
    // The unit the angle is held in.
    enum : int32_t { UNIT_UNKNOWN = -1, UNIT_DEGREES = 0, UNIT_RADIANS = 1 };

    // The angle, and a step of a quarter of it; the unit waits for a page.
    explicit mvrotationtransformationobject(mvgroupobject* source = nullptr, double angle = DefaultAngle);
    explicit mvrotationtransformationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Follows the page's unit, then turns the source's pairs; the circles'
    // radii follow the image while they are shown.
    void Recalculate() override;
    // "Enter Rotation Angle": its result; 2 without a page.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // The first page sets the unit and the angle's default in it.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    // The shape, then the construction circles.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // "Adjust Angle" over the page: 1; 0 without a page.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    // "θ=" and the angle in the page's unit.
    mvstring GetDetailsText(int flags) override;

    // The dialog's OK: the typed angle in the page's angle mode, and the
    // construction lines.
    void TakeSettings(const mvstring& angle, bool showConstructionLines);
    // The angle as the rotation writes it: a multiple of π in radians,
    // "%lG" and "°" in degrees.
    mvstring AngleText(double angle) const;

    const mvevaluatedparameter& GetAngle() const { return angle_.adjustable.parameter; }
    double GetStep() const { return angle_.GetStep(); }
    double GetNearest() const { return nearest_; }
    double GetFarthest() const { return farthest_; }
    bool ShowsConstructionLines() const { return showLines_ != 0; }
    int32_t GetAngleUnit() const { return unit_; }
    mvparameteranimationdialog* GetAnimationWindow() const { return angle_.adjustable.window.Get(); }

    DECLARE_STREAMER(mvrotationtransformationobject, 5);

protected:
    bool AcceptsSecondParent(const mvaxisobject& parent) const override;
    mvtransformationparameter* GetTransformationParameter() override { return &angle_; }
    // The tool window shows the new texts.
    void ParameterFollowedConstant() override;

private:
    void FollowPageUnit();
    void ShowWindowTexts();

    mvtransformationparameter angle_;
    double nearest_ = 0.0;
    double farthest_ = 0.0;
    int32_t showLines_ = 1;
    int32_t unit_ = UNIT_UNKNOWN;
    // Values came from a record: the first page gives only the unit.
    bool valuesRead_ = false;
};
