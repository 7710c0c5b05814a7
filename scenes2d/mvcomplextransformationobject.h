// mvcomplextransformationobject: the image of one object of the
// complex-numbers page under a complex function w = f(z) (type id 292), a
// dependant of that source. It samples the source along its parameter (a
// circle or ellipse over its arc, a curve of x or of y across the view,
// another curve over one turn), maps every sample and draws the images as
// one curve, broken where the source has no value or the image is not
// finite. The function is one of seven presets (conjugation, sine, cosine,
// exponential, 1/z, Joukowski, 2/z), the Möbius form (az + b)/(cz + d) with
// page constants, or an expression in z typed by the user; the last two are
// evaluated by CxTranslator. Points cannot be placed on it.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedmathscreenvalues.h"
#include "expressions/mvconstantlist.h"
#include "platform/mvlib/CxTranslator.h"
#include "platform/owl/TComboBoxData.h"

// The dialog's transfer record: the two radio states, the presets' combo
// box and the typed expression.
struct mvcomplextransformationtransfer {
    uint16_t preset = 1;
    uint16_t expression = 0;
    TComboBoxData presets;
    mvequationstring text;
};

class mvcomplextransformationobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_COMPLEX_TRANSFORMATION;
    static constexpr int NameStringId = 15311;
    static constexpr int FirstPresetStringId = 15570;
    enum : int32_t { MODE_PRESET = 0, MODE_EXPRESSION = 1 };
    enum : int32_t {
        PRESET_CONJUGATE = 0,
        PRESET_SINE = 1,
        PRESET_COSINE = 2,
        PRESET_EXPONENTIAL = 3,
        PRESET_INVERSION = 4,
        PRESET_JOUKOWSKI = 5,
        PRESET_TWO_OVER_Z = 6,
        PRESET_MOEBIUS = 7,
        PresetCount = 8,
    };
    static constexpr const char16_t* MoebiusText = u"(a*z+b)/(c*z+d)";
    // Sampling: one degree along an arc or a turn; 800 steps across a view.
    static constexpr double DegreeStep = 0.017453292522222223;
    static constexpr double FullTurn = 6.283185308;
    static constexpr int ViewSteps = 800;

    mvcomplextransformationobject();
    explicit mvcomplextransformationobject(StreamableInit);
    ~mvcomplextransformationobject() override;

    // mvobject
    mvstring GetName() const override;
    // The function, as the dialog names it.
    mvstring GetDescription() const override;
    // Samples and maps the source; keeps the old samples while the source
    // or the function cannot be evaluated.
    void Recalculate() override;
    // "Edit Complex Transformation": 1 after OK, 2 after cancel (which
    // restores the function the object had).
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? source_ : nullptr; }
    mvstring GetDetailsText(int flags) override;

    // 1, or -119 when the evaluator refuses text (internal form).
    int BuildEvaluator(const mvstring& text);
    // w for z; (0, 0) when the evaluator fails.
    std::complex<double> Map(const std::complex<double>& z) const;
    // Takes the dialog's record: the new evaluatorReady.
    bool ApplyDialogData(const mvcomplextransformationtransfer& transfer);
    // The record the dialog starts from.
    void FillTransfer(mvcomplextransformationtransfer& transfer) const;

    int32_t GetMode() const { return mode_; }
    int32_t GetPreset() const { return preset_; }
    mvstring GetExpression() const { return expression_; }
    bool IsEvaluatorReady() const { return evaluatorReady_ != 0; }
    const std::vector<mvvalidatedmathscreenvalues>& GetSamples() const { return samples_; }

    DECLARE_STREAMER(mvcomplextransformationobject, 1);

private:
    // The source's point at parameter t: its result code (negative: none).
    int SourceAt(double t, std::complex<double>& z) const;
    // The parameter range and step by the source's kind.
    void ParameterRange(double& from, double& to, double& step) const;
    // The evaluator built again from the stored function (after reading).
    void RebuildEvaluator();

    mvaxisobject* source_ = nullptr; // not owned
    mvconstantlist constants_;
    std::vector<mvvalidatedmathscreenvalues> samples_;
    double stored_[3] = {0.0, 1.0, 0.1}; // kept in the record only
    int32_t mode_ = MODE_PRESET;
    int32_t preset_ = PRESET_CONJUGATE;
    mvstring expression_{u"1/z"};
    CxTranslator evaluator_;
    int32_t evaluatorReady_ = 1;
    int32_t sourceValid_ = 1;
};
