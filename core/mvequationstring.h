// mvequationstring: typed mathematics (an equation, a parameter, a start
// value, a function definition) exactly as entered, together with its
// internal form: the one strict grammar that the classifier, the
// rearrangement and the evaluator read. ToInternalForm derives the internal
// form (localised and alternative names, superscripts, maths-font symbols,
// implicit products, unbracketed arguments, moduli, factorials); TidyMathText
// goes the other way for texts the system composes itself.
//
// The internal form is not kept in step with the typed text: the owner calls
// ToInternalForm after every change of the typed text.
#pragma once

#include "core/mvstring.h"

class mvequationstring : public mvstring {
public:
    // The four rewritings of TidyMathText.
    static constexpr int TidySigns = 1;
    static constexpr int TidySmallPowers = 2;
    static constexpr int TidyZeroTerms = 4;
    static constexpr int TidyUnitCoefficients = 8;
    static constexpr int TidyAll = 255;

    mvequationstring();
    explicit mvequationstring(const WCHAR* text);
    // The typed text shares the string's text; the internal form is empty.
    explicit mvequationstring(const mvstring& text);
    mvequationstring(const mvequationstring& other);
    // Streaming constructor: both texts empty until the record is read.
    explicit mvequationstring(StreamableInit);
    ~mvequationstring() override;
    // Assigns the typed text and the internal form.
    mvequationstring& operator=(const mvequationstring& other);

    // A copy (sharing) of the internal form.
    mvstring GetInternalForm() const { return internalForm_; }
    // Rebuilds the internal form from the typed text, which stays unchanged.
    void ToInternalForm();
    // Rewrites the typed text for display and empties the internal form.
    void TidyMathText(int flags);

    // The passes of ToInternalForm, each over the internal form.
    void NormaliseNames();
    void InsertImplicitProducts();
    void BracketFunctionArguments();

    DECLARE_STREAMER(mvequationstring, 1);

private:
    void ReplaceModuli();
    void ReplaceFactorials();

    mvstring internalForm_;
};

// Two or three entered expressions side by side; their owners read and
// write the members.
struct mvequationstringpair {
    mvequationstring first;
    mvequationstring second;
};

struct mvequationstringtriple {
    mvequationstring first;
    mvequationstring second;
    mvequationstring third;
};
