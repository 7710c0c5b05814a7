#include "expressions/mvevaluatedparameter.h"

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvevaluatedparameter::mvevaluatedparameter() : text(u"0") {}

mvevaluatedparameter::mvevaluatedparameter(double number) : value(number), text(number) {}

mvevaluatedparameter::mvevaluatedparameter(StreamableInit) {}

mvevaluatedparameter::~mvevaluatedparameter() = default;

// Operations.

void mvevaluatedparameter::SetValue(double number) {
    value = number;
    lastResult = 0;
    state = (state | STATE_VALUE_CURRENT) & ~STATE_TEXT_CURRENT;
    if (evaluateOnSet) {
        text = mvstring(number);
        state = (state & ~STATE_PARSED) | STATE_TEXT_CURRENT;
    }
}

mvevaluatedparameter& mvevaluatedparameter::Assign(double number) {
    SetValue(number);
    return *this;
}

int mvevaluatedparameter::SetText(const mvstring& newText) {
    text = newText;
    state = (state & ~(STATE_VALUE_CURRENT | STATE_PARSED)) | STATE_TEXT_CURRENT;
    const int parsed = Reparse();
    if (parsed < 1) {
        return parsed;
    }
    state |= STATE_PARSED;
    if (!evaluateOnSet) {
        return state;
    }
    lastResult = evaluator.Evaluate(&value, 0.0);
    state |= STATE_VALUE_CURRENT;
    return lastResult;
}

int mvevaluatedparameter::Reparse() {
    mvequationstring formula(text);
    formula.ToInternalForm();
    return evaluator.Parse(formula.GetInternalForm());
}

void mvevaluatedparameter::EvaluateIfTextual() {
    if ((state & STATE_PARSED) != 0) {
        lastResult = evaluator.Evaluate(&value, 0.0);
    }
}

// Persistence
//
// Record, version 2:
//   value: double
//   text: an embedded mvstring (the text as typed)
//   state, reserved word, angle mode of the evaluator: word32 each
// Version 1 has no angle mode. The reader takes the stored value and state
// as they are (nothing is evaluated), sets the stored angle mode on the
// evaluator (version 2) and parses the text again against whatever constant
// list the owner has bound by then.

void mvevaluatedparameter::Streamer::Write(opstream& os) const {
    const mvevaluatedparameter& parameter = *GetObject();
    os.writeDouble(parameter.value);
    WriteEmbeddedObject(os, parameter.text);
    os.writeWord32(static_cast<uint32_t>(parameter.state));
    os.writeWord32(static_cast<uint32_t>(parameter.reserved));
    os.writeWord32(static_cast<uint32_t>(parameter.evaluator.GetAngleMode()));
}

int mvevaluatedparameter::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvevaluatedparameter& parameter = *GetObject();
    const double value = is.readDouble();
    mvstring text;
    ReadEmbeddedObject(is, text);
    const auto state = static_cast<int32_t>(is.readWord32());
    const auto reserved = static_cast<int32_t>(is.readWord32());
    const auto angleMode =
        classVersion >= 2 ? static_cast<int>(is.readWord32()) : parameter.evaluator.GetAngleMode();
    if (!is.good()) {
        return is.result();
    }
    parameter.value = value;
    parameter.text = text;
    parameter.state = state;
    parameter.reserved = reserved;
    if (classVersion >= 2) {
        parameter.evaluator.SetAngleMode(angleMode, true);
    }
    parameter.Reparse();
    return is.result();
}

REGISTER_STREAMABLE(mvevaluatedparameter);
