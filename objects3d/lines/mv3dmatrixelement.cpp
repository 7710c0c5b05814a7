/*
 * Keeps a matrix entry's typed formula, its parsed form and its number in step. SetText evaluates
 * only after a successful parse, so a bad formula changes the text but not the value. Reading
 * restores the text and value alone, so Reparse must come before Evaluate on an entry just read.
 */
#include "objects3d/lines/mv3dmatrixelement.h"

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mv3dmatrixelement::mv3dmatrixelement() : text(u"0") {}

mv3dmatrixelement::mv3dmatrixelement(StreamableInit) : text(streamableInit) {}

// Operations

void mv3dmatrixelement::SetText(const mvstring& newText) {
    text = newText;
    if (Reparse()) {
        Evaluate();
    }
}

bool mv3dmatrixelement::Reparse() {
    // The conversion works on a copy, so the text stays as it was typed.
    mvequationstring typed(text);
    typed.ToInternalForm();
    return evaluator.Parse(typed.GetInternalForm()) > 0;
}

void mv3dmatrixelement::Evaluate() {
    // A local result keeps a failed evaluation from disturbing the last good value.
    double result = 0.0;
    if (evaluator.Evaluate(&result, 0.0) == mvexpressionresults::EvaluateOk) {
        value = result;
    }
}

// Persistence
//
// Record, version 1: double value, then the text (embedded mvstring).
// Other versions are not read.

void mv3dmatrixelement::Streamer::Write(opstream& os) const {
    const mv3dmatrixelement& element = *GetObject();
    os.writeDouble(element.value);
    WriteEmbeddedObject(os, element.text);
}

int mv3dmatrixelement::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dmatrixelement& element = *GetObject();
    element.value = is.readDouble();
    ReadEmbeddedObject(is, element.text);
    return is.result();
}

REGISTER_STREAMABLE(mv3dmatrixelement);
