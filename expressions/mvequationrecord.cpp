// The record of an equation (mvequation): its texts and codes, its start-up
// options, its branches and its constants; and the class's registration for
// streaming.
#include <new>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationstartupoptions.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// The least an object reference or id takes.
constexpr size_t ReferenceMinimumBytes = 4;
// The least an embedded object takes: name length, one name byte, class
// version and body length.
constexpr size_t EmbeddedObjectMinimumBytes = 13;

template <class Visit> void ForEachBranchNode(const mvdoublelist& branches, Visit visit) {
    for (const mvdoublelistnode* node = branches.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* branch = dynamic_cast<mvexpression*>(node->object)) {
            visit(*branch);
        }
    }
}

// A definition stored as its typed text alone (versions 1 and 2): its
// internal form is made again.
void ReadDefinitionText(ipstream& is, mvequationstring& definition) {
    mvstring typed;
    ReadEmbeddedObject(is, typed);
    definition = mvequationstring(typed);
    definition.ToInternalForm();
}

// Version 1 stored each constant's record alone, on every kind of stream.
void ReadConstantRecords(ipstream& is, mvconstantlist& constants) {
    const uint32_t count = is.readWord32();
    is.readWord32(); // the cursor
    if (!is.checkCount(count, EmbeddedObjectMinimumBytes)) {
        return;
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        auto* constant = new (std::nothrow) mvconstant();
        if (constant == nullptr || constants.GetInstance()->Append(constant) < 0) {
            delete constant;
            is.setError(MV_OUT_OF_MEMORY);
            return;
        }
        ReadEmbeddedObject(is, *constant);
    }
}

// The branch joins the equation's page and constants.
void AttachBranch(mvequation& equation, mvexpression& branch) {
    branch.AttachToEquation(equation.GetGrid(), &equation.GetConstantList(), equation.GetTrigCode(),
                            equation.GetCurveKind());
}

// The options that the stream names, or, when it names none (or the stream
// carries no references), default options for the type code.
int ReadStartupOptions(ipstream& is, mvequation& equation) {
    ReadOwnedObject(is, [&equation]() -> TStreamableBase* {
        equation.CreateStartupOptions();
        return equation.GetStartupOptions();
    });
    if (is.good() && equation.GetStartupOptions() == nullptr) {
        equation.CreateStartupOptions();
    }
    return is.result();
}

// The branches stored by reference, appended to the list; each points back
// to the equation and takes its options.
int ReadBranches(ipstream& is, mvequation& equation, bool attachAtOnce) {
    const uint32_t count = is.readWord32();
    is.readWord32(); // the cursor
    if (dynamic_cast<mvinstream*>(&is) == nullptr || !is.checkCount(count, ReferenceMinimumBytes)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvaxisobject* object = nullptr;
        const int result = ReadObjectReference(is, object);
        if (result == MV_UNKNOWN_OBJECT_TYPE) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
        }
        if (object == nullptr || !is.good()) {
            continue;
        }
        auto* branch = dynamic_cast<mvexpression*>(object);
        if (branch == nullptr) {
            is.setError(PS_CLASS_MISMATCH);
            break;
        }
        // A branch whose record encloses this equation's would hold the
        // equation among its dependants and be held by it: only a corrupt
        // stream points back to it.
        if (is.isBeingRead(branch)) {
            is.setError(PS_BAD_REFERENCE);
            break;
        }
        branch->equation = &equation;
        branch->CopyStartupOptions();
        if (attachAtOnce) {
            AttachBranch(equation, *branch);
        }
        if (equation.GetBranches().GetInstance()->Append(branch) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    return is.result();
}

} // namespace

// Persistence
//
// Record, version 3:
//   the mvaxisobject part (word32 4, then its record)
//   name, text, internal form: embedded mvstring objects
//   f and g definitions: embedded mvequationstring objects
//   x name, y name: embedded mvstring objects
//   word32 type code, word32 trigonometric code
//   the start-up options: word32 object id (0 for none), followed, for
//     options the stream has not met, by their embedded record (no type id:
//     the type code tells their class)
//   word32 branch count, word32 branch cursor index (not used on reading),
//     then each branch as an object reference (id, type id 100-199, record)
//   the constants as the mvconstantlist record: word32 count, word32 cursor
//     index (not used), then each constant's id followed, the first time the
//     stream meets it, by its mvconstant record
// The options, branch and constant entries exist only in program streams; a
// plain platform stream carries the counts alone. Only branches and
// constants are counted and written.
//
// The reader accepts versions 1 to 3:
//   2: the f and g definitions are embedded mvstring objects holding the
//      typed text alone; their internal forms are made again
//   1: as 2, and every constant is its embedded mvconstant record, without
//      an id, on every kind of stream; the branches are connected to the
//      equation as they are read
// Options are made for the type code when none were stored; a stored id
// the stream met before names another object and fails the read
// (PS_BAD_REFERENCE), since options belong to one equation. Stored options
// of a type code that makes none are passed over. A branch type id that no
// class registered fails the read with MV_UNKNOWN_OBJECT_TYPE.

void mvequation::Streamer::Write(opstream& os) const {
    const mvequation& equation = *GetObject();
    WriteBaseObject<mvaxisobject>(&equation, os);
    for (const mvstring* text : {&equation.name_, &equation.text_, &equation.internalForm_}) {
        WriteEmbeddedObject(os, *text);
    }
    WriteEmbeddedObject(os, equation.fDefinition_);
    WriteEmbeddedObject(os, equation.gDefinition_);
    WriteEmbeddedObject(os, equation.xName_);
    WriteEmbeddedObject(os, equation.yName_);
    os.writeWord32(static_cast<uint32_t>(equation.typeCode_));
    os.writeWord32(static_cast<uint32_t>(equation.trigCode_));

    WriteOwnedObject(os, equation.startupOptions_);

    uint32_t branchCount = 0;
    ForEachBranchNode(equation.branches_, [&branchCount](mvexpression&) { ++branchCount; });
    os.writeWord32(branchCount);
    os.writeWord32(static_cast<uint32_t>(equation.branches_.GetStoredIndex()));
    ForEachBranchNode(equation.branches_, [&os](mvexpression& branch) { WriteObjectReference(os, &branch); });

    mvconstantlist::Streamer(const_cast<mvconstantlist*>(&equation.constants_)).Write(os);
}

int mvequation::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvequation& equation = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&equation, is) != PS_OK) {
        return is.result();
    }
    for (mvstring* text : {&equation.name_, &equation.text_, &equation.internalForm_}) {
        ReadEmbeddedObject(is, *text);
    }
    for (mvequationstring* definition : {&equation.fDefinition_, &equation.gDefinition_}) {
        if (classVersion == 3) {
            ReadEmbeddedObject(is, *definition);
        } else {
            ReadDefinitionText(is, *definition);
        }
    }
    ReadEmbeddedObject(is, equation.xName_);
    ReadEmbeddedObject(is, equation.yName_);
    equation.typeCode_ = static_cast<int32_t>(is.readWord32());
    equation.trigCode_ = static_cast<int32_t>(is.readWord32());
    if (!is.good() || ReadStartupOptions(is, equation) != PS_OK) {
        return is.result();
    }
    equation.plotState_ = PLOT_IDLE;

    const bool attachAtOnce = classVersion == 1;
    if (ReadBranches(is, equation, attachAtOnce) != PS_OK) {
        return is.result();
    }
    if (classVersion == 1) {
        ReadConstantRecords(is, equation.constants_);
    } else {
        mvconstantlist::Streamer(&equation.constants_).Read(is, mvconstantlist::Streamer::Version);
    }
    if (!attachAtOnce) {
        equation.ForEachBranch([&equation](mvexpression& branch) { AttachBranch(equation, branch); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvequation);
