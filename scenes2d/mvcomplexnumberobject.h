// mvcomplexnumberobject: a complex number on the complex-numbers page (type
// id 290), a point whose x is the real part and y the imaginary part. It is
// typed in one of three forms: cartesian (x and y texts), polar (r and θ
// texts, θ in the page's angle unit) or one complex expression ("3+2i",
// "2(cos(π/3)+isin(π/3))", "(1+i)^5") evaluated by CxTranslator. Named
// constants in any of the texts move the number when they change. Unless all
// its texts are plain unsigned numbers the number is locked (STATE_FIXED)
// and cannot be dragged. It draws the vector from the origin under its
// marker, and the vector is hit whether or not it is shown.
//
// A number whose value is not finite (a quotient by 0 of a calculation) is
// undefined: not drawn, not hit, never turned into pixels.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/mvlib/CxTranslator.h"

class mvequationstring;
struct mvcomplexnumbertransfer;

class mvcomplexnumberobject : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_COMPLEX_NUMBER;
    static constexpr int NameStringId = 15300; // "Complex Number"
    // The state every number starts with: free, drawn as a marker, locked.
    static constexpr int32_t DefaultState = STATE_CONSTRUCTED;
    enum : int32_t { MODE_CARTESIAN = 0, MODE_POLAR = 1, MODE_EXPRESSION = 2 };
    // The plus-or-minus sign that also adds the conjugate.
    static constexpr char16_t PlusMinus = u'\u00B1';

    mvcomplexnumberobject();
    explicit mvcomplexnumberobject(StreamableInit);
    ~mvcomplexnumberobject() override;

    // mvobject
    mvstring GetName() const override;
    // "Edit Complex Number": 1 after OK, 2 after cancel or without a page.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The vector (when shown), then the marker.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // The marker, then the segment from the origin (shown or not).
    int HitTest(TPoint* point) override;
    int IsInRect(TRect* rect) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    int GetParentCount() const override { return 0; }
    mvstring GetDetailsText(int flags) override;

    // mvcursor: notes whether the position changed outside a recalculation.
    void MoveTo(TDC* dc, double x, double y, int flags) override;

    // The value of a text in the internal form (the page's replacements made
    // first): 1 with it in re and im, or -119 when the evaluator refuses it
    // (the outputs untouched).
    int EvaluateExpression(const mvstring& text, double* re, double* im);
    // Prepares translator for text as the page gives it: "j" → "i", "SQR" →
    // "SQRT", "π" → "pi", "±" → "+", lower case, the constants of the list
    // defined at their values. 1, or -119 when the text is refused.
    static int BuildTranslator(CxTranslator& translator, const mvconstantlist& constants,
                               const WCHAR* variables, const mvstring& text);
    // Defines the constant of the list called name (its value as a real
    // number) in translator: false when the list has none.
    static bool UpdateTranslatorConstant(CxTranslator& translator, const mvconstantlist& constants,
                                         const mvstring& name);
    // Whether a typed expression can be evaluated, its new letters counted
    // as constants: 1, or -119. Nothing of the number changes.
    static int CheckExpression(const mvequationstring& expression);
    bool HasPlusMinusExpression() const;
    // One of the number's dependants is its conjugate calculation.
    bool HasConjugateChild() const;
    // The part of the vector from the origin inside the visible ranges: 1
    // with its ends, 0 when it misses the view.
    int ClipVectorToView(double* x1, double* y1, double* x2, double* y2) const;
    // The value is finite.
    bool IsDefined() const;

    // What the dialog's OK gives each form (also the tests' way in).
    void SetCartesianTexts(const mvstring& xText, const mvstring& yText);
    void SetPolarTexts(const mvstring& rText, const mvstring& thetaText);
    // The expression's value: EvaluateExpression's result; when refused x
    // and y take empty texts.
    int SetExpressionText(const mvequationstring& expression);

    int32_t GetMode() const { return mode_; }
    mvstring GetExpression() const { return expression_; }
    bool IsVectorShown() const { return showVector_ != 0; }
    void SetVectorShown(bool shown) { showVector_ = shown ? 1 : 0; }
    bool IsMovedSinceEdit() const { return movedSinceEdit_; }

    DECLARE_STREAMER(mvcomplexnumberobject, 1);

protected:
    // Binds an evaluated parameter to the constants and the page's angle unit.
    void Bind(mvevaluatedparameter& parameter);
    // Rescans the constants from the internal form of typed text.
    void UpdateConstants(const mvstring& typedText, const mvstring& excluded);
    // Sets the locked bit unless every text is a plain unsigned number.
    void LockUnlessPlainNumbers(std::initializer_list<mvstring> texts);
    // x and y take their texts (step common to the three forms).
    void SetCoordinateTexts(const mvstring& xText, const mvstring& yText);
    // The translator built again from the stored expression (after reading).
    void RebuildTranslator();
    // x and y take the value of z.
    void SetValue(std::complex<double> z);

    int32_t mode_ = MODE_CARTESIAN;
    CxTranslator evaluator_;
    mvstring expression_;
    int32_t showVector_ = 1;
    bool movedSinceEdit_ = false;
    bool recalculating_ = false;

private:
    void FillTransfer(mvcomplexnumbertransfer& transfer) const;
    void DrawVector(TDC& dc);
};
