/*
 * Saves an equation's editable state at construction and writes it back in Restore, which is const
 * and leaves the saved state as it was. Plain fields are copied and the start-up options are kept
 * as a stream record. Constants are kept twice: the equation's own objects in one list, and copies
 * of their values in a vector that runs parallel to it.
 */
#include "objects3d/equations/mv3dequationsnapshot.h"

#include <algorithm>
#include <new>
#include <sstream>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationstartupoptions.h"

namespace {

// The record of the options, written as an embedded object.
std::string RecordOf(const mv3dequationstartupoptions& options) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    WriteEmbeddedObject(os, options);
    return buffer.str();
}

} // namespace

mv3dequationsnapshot::mv3dequationsnapshot(const mv3dequation& equation)
    : name_(equation.name), text_(equation.text), internalText_(equation.internalText),
      typeCode_(equation.typeCode), angleUse_(equation.angleUse), polarKind_(equation.polarKind),
      plotAs2d_(equation.plotAs2d), flags_(equation.GetFlags()), drawOptions_(equation.GetDrawOptions()),
      hadOptions_(equation.startupOptions != nullptr) {
    if (hadOptions_) {
        optionsRecord_ = RecordOf(*equation.startupOptions);
    }
    for (const mvdoublelistnode* node = equation.constants.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        auto copy = std::unique_ptr<mvconstant>(new (std::nothrow) mvconstant());
        // The copy is checked before Append, so a skipped constant enters neither container and
        // entry n of the vector always belongs to node n of the list.
        if (constant == nullptr || copy == nullptr || constants_.GetInstance()->Append(constant) < 0) {
            continue;
        }
        copy->CopyValues(*constant);
        copy->positionCount = constant->positionCount;
        std::copy(std::begin(constant->positions), std::end(constant->positions),
                  std::begin(copy->positions));
        constantValues_.push_back(std::move(copy));
    }
}

// Defined here because destroying the unique_ptr elements needs the complete mvconstant, which the
// header only declares.
mv3dequationsnapshot::~mv3dequationsnapshot() = default;

void mv3dequationsnapshot::Restore(mv3dequation& equation) const {
    equation.name = name_;
    equation.text = text_;
    equation.internalText = internalText_;
    equation.typeCode = typeCode_;
    equation.angleUse = angleUse_;
    equation.polarKind = polarKind_;
    equation.plotAs2d = plotAs2d_;
    equation.SetFlags(flags_);
    equation.SetDrawOptions(drawOptions_, mvaxisobjectdrawoptions::CHANGE_ALL);
    // Must follow the type code, which decides the class of the options that the saved record is
    // read into.
    equation.CreateStartupOptions();
    if (hadOptions_ && equation.startupOptions != nullptr) {
        std::stringbuf buffer(optionsRecord_);
        mvmemoryinstream is(&buffer, false);
        ReadEmbeddedObject(is, *equation.startupOptions);
    }

    mvdoublelistinstance* list = equation.constants.GetInstance();
    list->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    size_t index = 0;
    for (const mvdoublelistnode* node = constants_.GetInstance()->GetHead(); node != nullptr;
         node = node->next, ++index) {
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        // The original objects go back, not the copies. If a=1 and b=2 were saved and the dialog
        // set a to 5 and dropped b, both return, with 1 and 2 written into them.
        if (constant == nullptr || list->Append(constant) < 0) {
            continue;
        }
        const mvconstant& saved = *constantValues_[index];
        constant->CopyValues(saved);
        constant->positionCount = saved.positionCount;
        std::copy(std::begin(saved.positions), std::end(saved.positions), std::begin(constant->positions));
    }
    equation.RefreshStartupOptions();
}
