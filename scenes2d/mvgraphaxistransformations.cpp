// Transformations of shapes on the 2D graph page: rotation and enlargement
// about a selected free point, reflection in a selected line, translation
// by a selected vector, reflections in the axes, shears and stretches, and
// matrix transformations. The image is an object of the type id's class,
// made through the type-id factory (a kind whose class is not built yet
// gives nothing), with the source shape as its parent 0, the kind's extra
// parent as its parent 1 and then its own vertex points, which are fixed
// and go only with the image.
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// The extra parent a kind takes between its source and its vertices.
enum class mvextraparent { None, Centre, Mirror, Vector };

struct mvtransformationkind {
    int typeId;
    mvextraparent extra;
    bool storesVariant; // the command's variant goes into the variant word
    bool dialog;        // the dialog runs before the image is completed
};

// clang-format off
constexpr mvtransformationkind Kinds[] = {
    {239, mvextraparent::Centre, false, true},  // rotation
    {240, mvextraparent::Centre, false, true},  // enlargement
    {241, mvextraparent::Mirror, false, false}, // reflection in a line
    {242, mvextraparent::Vector, false, false}, // translation
    {243, mvextraparent::None, true, true},     // reflection in an axis
    {244, mvextraparent::None, true, true},     // shear or stretch
    {245, mvextraparent::None, true, true},     // matrix
};
// clang-format on

constexpr int NewImageColours =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;

const mvtransformationkind* FindKind(int typeId) {
    for (const mvtransformationkind& kind : Kinds) {
        if (kind.typeId == typeId) {
            return &kind;
        }
    }
    return nullptr;
}

bool IsVectorLike(const mvaxisobject& object) {
    return IsFlaggedVector(&object) || object.GetTypeId() == TYPE_LINE_FROM_TWO_POINTS;
}

// The mirror line among the selected objects: the first straight line
// that is not the source shape itself; null when there is none.
mvaxisobject* ChooseMirror(const std::vector<mvaxisobject*>& objects, const mvaxisobject* source) {
    for (mvaxisobject* object : objects) {
        if (object != source && IsStraightLine(object)) {
            return object;
        }
    }
    return nullptr;
}

// The vector among one or two selected objects: the first, else the
// second when the first does not fit; null when none fits.
mvaxisobject* ChooseVector(const std::vector<mvaxisobject*>& objects) {
    if (objects.empty() || objects.size() > 2) {
        return nullptr;
    }
    if (objects.size() == 2 && !IsVectorLike(*objects[0])) {
        return IsVectorLike(*objects[1]) ? objects[1] : nullptr;
    }
    return IsVectorLike(*objects[0]) ? objects[0] : nullptr;
}

} // namespace

int mvgraphaxis::AddTransformation(TWindow* window, TDC& dc, int typeId, int variant) {
    const mvtransformationkind* kind = FindKind(typeId);
    if (kind == nullptr) {
        return 0;
    }
    // The source is the shape of the last vertex met before both a vertex
    // and a free point have been seen; the centre is the first free point.
    mvgroupobject* source = nullptr;
    mvaxisobject* freePoint = nullptr;
    ForEachMember<mvcursor>(selectedPoints, [&](mvcursor& point) {
        if (point.GetOwningShape() != nullptr) {
            source = point.GetOwningShape();
        } else if (freePoint == nullptr) {
            freePoint = &point;
        }
        return source == nullptr || freePoint == nullptr;
    });
    if (source == nullptr) {
        return 0;
    }
    mvaxisobject* extra = nullptr;
    if (kind->extra == mvextraparent::Centre) {
        extra = freePoint;
    } else if (kind->extra != mvextraparent::None) {
        std::vector<mvaxisobject*> chosen;
        ForEachMember<mvaxisobject>(selectedObjects,
                                    [&](mvaxisobject& object) { chosen.push_back(&object); });
        extra = kind->extra == mvextraparent::Mirror ? ChooseMirror(chosen, source) : ChooseVector(chosen);
    }
    if (kind->extra != mvextraparent::None && extra == nullptr) {
        return 0;
    }
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(typeId);
    auto* image = dynamic_cast<mvgroupobject*>(made);
    if (image == nullptr) {
        delete made;
        return 0;
    }
    image->SetParent(source, 0);
    image->SetAxis(&grid);
    if (kind->storesVariant) {
        image->SetConstructionVariant(variant);
    }
    if (kind->dialog) {
        mvstring caption;
        if (image->Edit(window, caption) != IDOK) {
            delete image;
            return 0;
        }
    }
    if (extra != nullptr) {
        image->SetParent(extra, 1);
        extra->AddChild(image);
    }
    image->SetStyle(source->GetStyle());
    image->SetShapeFlags(source->GetShapeFlags());
    image->SetEndIndex(source->GetEndIndex());
    mvaxisobjectdrawoptions colours;
    colours.lineColour = GetNextTransformationColour();
    colours.fillColour1 = colours.lineColour;
    image->SetDrawOptions(colours, NewImageColours);
    source->AddChild(image);
    RebuildShapeVertices(dc, image, false);
    image->Recalculate();
    ForEachMember<mvaxisobject>(image->GetVertices(),
                                [&](mvaxisobject& point) { ShowPoint(point, dc, true, true); });
    objects.GetInstance()->Append(image);
    return 1;
}
