// mvevaluatedparameter: a number that the user may type as a number or as a
// formula (coordinates, radii, angles, factors of page objects). It keeps
// the value, the text it came from and an evaluator holding the parsed
// text, so that the value can be computed again when a constant named in
// the text changes (EvaluateIfTextual). Owners embed parameters by value,
// bind the evaluator's constant list and angle mode directly, and write the
// parameters into their records. The formula is evaluated with its main
// variable x at 0.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mvevaluatedparameter : public TStreamableBase {
public:
    // State bits.
    enum : int32_t {
        STATE_VALUE_CURRENT = 0x1,
        STATE_TEXT_CURRENT = 0x2,
        STATE_PARSED = 0x4, // the text has been parsed as a formula
    };

    // Value 0, text "0", state 3.
    mvevaluatedparameter();
    // The number with its "%lG" text (six significant digits).
    explicit mvevaluatedparameter(double number);
    // For reading: empty text and a fresh evaluator; the record gives the rest.
    explicit mvevaluatedparameter(StreamableInit);
    ~mvevaluatedparameter() override;
    mvevaluatedparameter(const mvevaluatedparameter&) = delete;
    mvevaluatedparameter& operator=(const mvevaluatedparameter&) = delete;

    double GetValue() const { return value; }
    // With evaluate on set, the text becomes the number's "%lG" text.
    void SetValue(double number);
    mvevaluatedparameter& Assign(double number);
    mvevaluatedparameter& operator=(double number) { return Assign(number); }
    mvstring GetText() const { return text; }
    // Parses the text and, with evaluate on set, computes the value. A
    // result of 0 or above is success: the evaluation code, or the state
    // word without evaluate on set; a negative result is the parse or
    // evaluation code (a text that does not parse leaves the value alone).
    int SetText(const mvstring& newText);
    // Parses the text's internal form again: the parse code.
    int Reparse();
    // Computes the value again from a text parsed as a formula; a plain
    // number keeps its value.
    void EvaluateIfTextual();

    double value = 0.0;
    mvstring text;
    mvevaluator evaluator;
    bool evaluateOnSet = true;
    int32_t lastResult = 0;
    int32_t state = STATE_VALUE_CURRENT | STATE_TEXT_CURRENT;
    int32_t reserved = 0; // kept in the record only

    DECLARE_STREAMER(mvevaluatedparameter, 2);
};
