/*
 * Evaluates a formula over its own constants and carries both through records of several ages. The
 * formula's evaluator works on the constants list held beside it, so the two stay together.
 */
#include "objects2d/constructions/mvtransformationparameter.h"

#include "core/mvstreams.h"

// Construction

mvtransformationparameter::mvtransformationparameter(double initial, double step)
    : adjustable(initial, constants) {
    adjustable.step = step;
}

// The list is declared before the parameter in the class, so it already exists when the
// parameter's constructor receives it.
mvtransformationparameter::mvtransformationparameter(StreamableInit)
    : constants(streamableInit), adjustable(0.0, constants) {}

// Operations

bool mvtransformationparameter::FollowConstant(const mvstring& name) {
    if (constants.Contains(name) == 0) {
        return false;
    }
    adjustable.parameter.EvaluateIfTextual();
    return true;
}

// Persistence
//
//   the constants (embedded mvconstantlist; from version 3)
//   the parameter (embedded mvevaluatedparameter; a bare double before
//     version 2, taken as a plain value)
//   double step

void mvtransformationparameter::WriteValue(opstream& os) const {
    WriteEmbeddedObject(os, constants);
    WriteEmbeddedObject(os, adjustable.parameter);
    os.writeDouble(adjustable.step);
}

void mvtransformationparameter::ReadValue(ipstream& is, uint32_t version) {
    mvevaluatedparameter& parameter = adjustable.parameter;
    // Bound first, so that a formula read below finds its constants. A version 2 record, for
    // example, skips the list and supplies the embedded parameter and the step.
    parameter.evaluator.SetConstantList(&constants);
    if (version >= FirstWithConstants) {
        ReadEmbeddedObject(is, constants);
    }
    if (version >= FirstWithParameterRecord) {
        ReadEmbeddedObject(is, parameter);
    } else {
        parameter.SetValue(is.readDouble());
    }
    adjustable.step = is.readDouble();
}

void mvtransformationparameter::ReadWindow(ipstream& is, uint32_t version, mvaxisobject& object) {
    // A stream that has already failed is not asked for a window.
    if (version >= FirstWithWindow && is.good()) {
        adjustable.ReadWindow(is, object);
    }
}
