#include "objects2d/constructions/mvratioobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvratioobject::mvratioobject() {
    flags_ |= FLAG_ANIMATABLE;
}

mvratioobject::mvratioobject(StreamableInit) : mvplacedpointobject(streamableInit), ratio_(streamableInit) {}

// Overridden operations

mvstring mvratioobject::GetName() const {
    return mvstring::LoadLanguageText(mvratio::NameStringId);
}

void mvratioobject::Recalculate() {
    ratio_.Place(x_, y_);
}

int mvratioobject::Edit(TWindow* parent, mvstring&) {
    return ratio_.Edit(parent);
}

void mvratioobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    if (ratio_.FollowConstant(name)) {
        Recalculate();
        ShowConstantChange(*this, dc);
    }
}

void mvratioobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(ratio_.constants);
}

int mvratioobject::EditAnimation(TWindow* window, mvstring&) {
    return ratio_.OpenWindow(*this, window);
}

void mvratioobject::ApplyAnimationTexts() {
    ratio_.lambda.ApplyTexts();
}

void mvratioobject::AdjustStep(TWindow* window, int action, double value, int) {
    ratio_.lambda.StepOnPage(*this, window, action, value, false);
}

void mvratioobject::SetParent(mvaxisobject* parent, int index) {
    ratio_.SetParent(parent, index);
}

void mvratioobject::RemoveParent(mvaxisobject* parent, int) {
    ratio_.RemoveParent(parent);
}

// Persistence
//
// Record, version 4: word32 4 and the mvaxisobject part (A and B); the
// constants (embedded mvconstantlist); λ (embedded mvevaluatedparameter);
// x and y (doubles); the "Adjust Ratio" window (word32 present, then its
// record). Older versions:
//   1: the mvaxisobject part; λ's value, x and y (doubles)
//   2: the mvaxisobject part; λ; x; y
//   3: the mvaxisobject part; constants; λ; x; y
// The step is not stored.

void mvratioobject::Streamer::Write(opstream& os) const {
    const mvratioobject& ratio = *GetObject();
    WriteBaseObject<mvaxisobject>(&ratio, os);
    ratio.ratio_.WriteValue(os);
    os.writeDouble(ratio.x_);
    os.writeDouble(ratio.y_);
    ratio.ratio_.lambda.WriteWindow(os);
}

int mvratioobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvratioobject& ratio = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&ratio, is) != PS_OK) {
        return is.result();
    }
    mvevaluatedparameter& lambda = ratio.ratio_.lambda.parameter;
    if (classVersion == 1) {
        lambda.SetValue(is.readDouble());
    } else if (classVersion == 2) {
        ReadEmbeddedObject(is, lambda);
    } else {
        ratio.ratio_.ReadValue(is);
    }
    ratio.x_ = is.readDouble();
    ratio.y_ = is.readDouble();
    if (classVersion >= 4 && is.good()) {
        ratio.ratio_.lambda.ReadWindow(is, ratio);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvratioobject);
REGISTER_OBJECT_TYPE(mvratioobject, mvratioobject::TypeId);
