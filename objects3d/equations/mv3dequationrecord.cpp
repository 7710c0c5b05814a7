// The record of a 3D equation (mv3dequation): its texts and codes, its
// start-up options, its branches and its constants; and the class's
// registration for streaming and with the 3D factory.
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationstartupoptions.h"
#include "objects3d/equations/mv3dexpression.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// The least a reference takes: its 4-byte id.
constexpr size_t ReferenceMinimumBytes = 4;

bool HoldsBranch(const mv3dequation& equation, const mv3dexpression& branch) {
    for (const mvdoublelistnode* node = equation.expressions.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (node->object == &branch) {
            return true;
        }
    }
    return false;
}

// The branches, each given the equation as owner and its context.
int ReadExpressions(ipstream& is, mv3dequation& equation, bool contextFirst) {
    const uint32_t count = is.readWord32();
    is.readWord32(); // the current branch: the last one read becomes it
    if (dynamic_cast<mvinstream*>(&is) == nullptr || !is.checkCount(count, ReferenceMinimumBytes)) {
        return is.result();
    }
    mvdirectx3dgrid* grid = equation.Get3dGrid();
    const int32_t curveKind = equation.GetCurveKind();
    auto giveContext = [&equation, grid, curveKind](mvaxisobject& made) {
        auto* branch = dynamic_cast<mv3dexpression*>(&made);
        if (branch == nullptr) {
            static_cast<mv3daxisobject&>(made).Set3dGrid(grid);
            return;
        }
        branch->SetContext(grid, &equation.constants, equation.startupOptions, equation.angleUse, curveKind);
    };
    auto justGrid = [grid](mvaxisobject& made) { static_cast<mv3daxisobject&>(made).Set3dGrid(grid); };
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvaxisobject* object = nullptr;
        const int result = ReadObjectReference(
            is, object, [](int32_t typeId) -> mvaxisobject* { return Create3dObjectOfType(typeId); },
            contextFirst ? std::function<void(mvaxisobject&)>(giveContext)
                         : std::function<void(mvaxisobject&)>(justGrid));
        if (result == MV_UNKNOWN_OBJECT_TYPE) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
        }
        if (object == nullptr || !is.good()) {
            continue;
        }
        auto* branch = dynamic_cast<mv3dexpression*>(object);
        if (branch == nullptr) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
            break;
        }
        // A branch whose record encloses this equation's would hold the
        // equation among its dependants and be held by it.
        if (is.isBeingRead(branch) || HoldsBranch(equation, *branch)) {
            is.setError(PS_BAD_REFERENCE);
            break;
        }
        branch->owner = &equation;
        if (equation.expressions.GetInstance()->Append(branch) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    return is.result();
}

} // namespace

// Persistence
//
// Record, version 2:
//   the mv3daxisobject part (word32 1, then its record)
//   name, text, internal text: embedded mvstring objects
//   word32 type code, word32 angle-use code, word32 polar kind, word32
//     plot-as-2D (0 or 1)
//   the start-up options: word32 object id (0 for none), followed, the
//     first time the stream meets them, by their embedded record (their
//     class comes from the type code)
//   word32 branch count, word32 current branch (not used on reading), then
//     each branch as an object reference (id, type id 170-196, record)
//   the constants as the mvconstantlist record (count, cursor, then each
//     constant's id and, on first meeting, its record)
// Options, branch and constant entries exist only in program streams.
//
// The reader accepts versions 1 and 2; version 1 has no polar kind and no
// plot-as-2D word, and gives its branches their context only after they
// are read. A branch that is not a 3D branch fails the read with -204;
// options met before (another equation's) and a branch the equation holds
// already or whose record encloses the equation's fail with
// PS_BAD_REFERENCE. The last branch read is the current one.

void mv3dequation::Streamer::Write(opstream& os) const {
    const mv3dequation& equation = *GetObject();
    WriteBaseObject<mv3daxisobject>(&equation, os);
    for (const mvstring* part : {&equation.name, &equation.text, &equation.internalText}) {
        WriteEmbeddedObject(os, *part);
    }
    os.writeWord32(static_cast<uint32_t>(equation.typeCode));
    os.writeWord32(static_cast<uint32_t>(equation.angleUse));
    os.writeWord32(static_cast<uint32_t>(equation.polarKind));
    os.writeWord32(equation.plotAs2d != 0 ? 1 : 0);

    WriteOwnedObject(os, equation.startupOptions);

    uint32_t count = 0;
    equation.ForEachExpression([&count](mv3dexpression&) { ++count; });
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(equation.expressions.GetStoredIndex()));
    equation.ForEachExpression([&os](mv3dexpression& branch) { WriteObjectReference(os, &branch); });

    mvconstantlist::Streamer(const_cast<mvconstantlist*>(&equation.constants)).Write(os);
}

int mv3dequation::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dequation& equation = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&equation, is) != PS_OK) {
        return is.result();
    }
    for (mvstring* part : {&equation.name, &equation.text, &equation.internalText}) {
        ReadEmbeddedObject(is, *part);
    }
    equation.typeCode = static_cast<int32_t>(is.readWord32());
    equation.angleUse = static_cast<int32_t>(is.readWord32());
    if (classVersion >= 2) {
        equation.polarKind = static_cast<int32_t>(is.readWord32());
        equation.plotAs2d = is.readWord32() != 0 ? 1 : 0;
    }
    if (!is.good() || ReadOwnedObject(is, [&equation]() -> TStreamableBase* {
                          equation.CreateStartupOptions();
                          return equation.startupOptions;
                      }) != PS_OK) {
        return is.result();
    }
    if (ReadExpressions(is, equation, classVersion >= 2) != PS_OK) {
        return is.result();
    }
    mvconstantlist::Streamer(&equation.constants).Read(is, mvconstantlist::Streamer::Version);
    equation.ForEachExpression([&equation](mv3dexpression& branch) { equation.GiveContext(branch); });
    return is.result();
}

REGISTER_STREAMABLE(mv3dequation);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_Z_OF_XY);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_X_OF_YZ);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_Y_OF_XZ);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_PARAMETRIC_SURFACE);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_CYLINDRICAL);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_SPACE_CURVE);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_IMPLICIT);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_Y_OF_X_IN_PLANE);
REGISTER_3D_OBJECT_TYPE(mv3dequation, mv3dequation::TYPE_X_OF_Y_IN_PLANE);
