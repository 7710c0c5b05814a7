// mv3dmatrixelement: one entry of a 3D matrix transformation: the formula
// as typed, its value, and the evaluator that holds the parsed formula
// (over the transformation's constants), so that the value follows when a
// constant changes. The evaluator is not stored: an entry read from a page
// keeps its stored value until its formula is parsed again.
#pragma once

#include "core/mvstring.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mv3dmatrixelement : public TStreamableBase {
public:
    // Value 0, text "0".
    mv3dmatrixelement();
    // For reading: an empty text.
    explicit mv3dmatrixelement(StreamableInit);
    mv3dmatrixelement(const mv3dmatrixelement&) = delete;
    mv3dmatrixelement& operator=(const mv3dmatrixelement&) = delete;

    // The formula becomes the text; when it parses, the value is its value
    // (else the value stays).
    void SetText(const mvstring& newText);
    // Parses the text again without touching the value: true when it parses.
    bool Reparse();
    // The value computed again from the parsed formula (kept when it does
    // not evaluate).
    void Evaluate();

    double value = 0.0;
    mvstring text;
    mvevaluator evaluator;

    DECLARE_STREAMER(mv3dmatrixelement, 1);
};
