#include "objects2d/constructions/mvshearorstretchtransformationobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvshearorstretchtransformationobject::mvshearorstretchtransformationobject(mvgroupobject* source,
                                                                           double factor)
    : mvtransformationobject(source), factor_(factor, DefaultStep) {
    flags_ |= FLAG_ANIMATABLE;
}

mvshearorstretchtransformationobject::mvshearorstretchtransformationobject(StreamableInit)
    : mvtransformationobject(streamableInit), factor_(streamableInit) {}

// Overridden operations, in the base's slot order

mvstring mvshearorstretchtransformationobject::GetName() const {
    if (constructionVariant_ < SHEAR_ALONG_X || constructionVariant_ > STRETCH_ALONG_Y) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(FirstNameStringId + constructionVariant_);
}

void mvshearorstretchtransformationobject::Recalculate() {
    const double k = factor_.GetValue();
    const int32_t variant = constructionVariant_;
    MapSourcePairs([k, variant](double x, double y) {
        switch (variant) {
        case SHEAR_ALONG_X:
            return mvpoint(x + k * y, y, 0.0);
        case SHEAR_ALONG_Y:
            return mvpoint(x, y + k * x, 0.0);
        case STRETCH_ALONG_X:
            return mvpoint(k * x, y, 0.0);
        case STRETCH_ALONG_Y:
            return mvpoint(x, k * y, 0.0);
        default:
            return mvpoint(x, y, 0.0);
        }
    });
}

int mvshearorstretchtransformationobject::Edit(TWindow* parent, mvstring&) {
    return factor_.adjustable.Edit(parent, IsStretch() ? EnterStretchStringId : EnterShearStringId,
                                   FactorStringId, mvstring());
}

int mvshearorstretchtransformationobject::EditAnimation(TWindow* window, mvstring&) {
    return factor_.adjustable.OpenWindow(*this, window,
                                         IsStretch() ? AdjustStretchStringId : AdjustShearStringId,
                                         IsStretch() ? StretchFactorStringId : ShearFactorStringId);
}

// Persistence
//
// Record, version 4:
//   the image's base part (word32 2, the shape record with the source and
//     the vertices as parents; the variant is its variant word)
//   the constants (embedded mvconstantlist), k (embedded
//     mvevaluatedparameter), double step
//   the tool window: word32 present, then its record
// Older versions: 1 has k as a bare double and no constants; 2 k embedded;
// 3 adds the constants.

void mvshearorstretchtransformationobject::Streamer::Write(opstream& os) const {
    const mvshearorstretchtransformationobject& image = *GetObject();
    WriteImageBase(image, os);
    image.factor_.WriteValue(os);
    image.factor_.WriteWindow(os);
}

int mvshearorstretchtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvshearorstretchtransformationobject& image = *GetObject();
    if (ReadImageBase(image, is) != PS_OK) {
        return is.result();
    }
    image.factor_.ReadValue(is, classVersion);
    image.factor_.ReadWindow(is, classVersion, image);
    return is.result();
}

REGISTER_STREAMABLE(mvshearorstretchtransformationobject);
REGISTER_OBJECT_TYPE(mvshearorstretchtransformationobject, mvshearorstretchtransformationobject::TypeId);
