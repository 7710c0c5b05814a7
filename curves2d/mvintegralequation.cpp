/*
 * Implements a curve that is derived wholly from another equation: its text, constants and
 * description are taken from the source again whenever it is rebuilt. The source is a borrowed
 * pointer that SetParent and RemoveParent maintain, and most steps do nothing while it is null. A
 * rebuild runs constants, text, branches and preparation in that order, since the branches are
 * made from the internal form that PrepareText leaves behind.
 */
#include "curves2d/mvintegralequation.h"

#include <new>

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvintegralequationdialog.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvequationlist.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"

namespace {

// The derived-equation command of the equation list makes integral functions.
mvequation* BuildIntegral(mvequation* source) {
    // An allocation failure comes back as null instead of an exception, so the caller has to allow
    // for it.
    return new (std::nothrow) mvintegralequation(source);
}

// The initialiser is there for its effect: it registers the builder during static initialisation,
// and the stored value is not read here.
[[maybe_unused]] const mvequationlist::DerivedBuilder integralReplacedBuilder =
    mvequationlist::SetDerivedBuilder(mvintegralequation::TypeCode, BuildIntegral);

} // namespace

// Construction.

mvintegralequation::mvintegralequation() : mvequation(TypeCode) {
    curveKind_ = CURVE_IMPLICIT;
}

// The source is stored before the description is made, because UpdateDescription returns at once
// while there is none.
mvintegralequation::mvintegralequation(mvequation* source) : mvintegralequation() {
    source_ = source;
    UpdateDescription();
}

mvintegralequation::mvintegralequation(StreamableInit) : mvequation(streamableInit) {
    SetTypeCode(TypeCode);
    curveKind_ = CURVE_IMPLICIT;
}

// Overridden operations, in the base's slot order.

int mvintegralequation::Edit(TWindow* parent, mvstring&) {
    UpdateDescription();
    mvintegralequationdialog::TTransfer transfer;
    transfer.Fill(GetName(), source_ != nullptr ? source_->GetText() : mvstring());
    const int result = mvintegralequationdialog::Run(*this, parent, transfer);
    // Cancelling leaves the name alone, but changes made through the dialog's two option buttons
    // went straight to the equation and stay.
    if (result != IDOK) {
        return result;
    }
    SetName(mvstring(transfer.name, mvintegralequationdialog::TTransfer::NameLength));
    BuildConstants();
    PrepareText(1);
    // The options exist already if the dialog's Startup Options button was used; otherwise they
    // are made here so that the start mode can be read below.
    if (GetStartupOptions() == nullptr) {
        CreateStartupOptions();
    }
    const auto* options = dynamic_cast<const mvdestartupoptions*>(GetStartupOptions());
    mvapplicationlink* application = mvapplicationlink::Get();
    if (options != nullptr && options->startPointMode == mvdestartupoptions::MODE_MANUAL &&
        application != nullptr) {
        application->SetPlacementMode(mvapplicationlink::PlaceStartPoints);
    }
    SetPlotState(PLOT_IDLE);
    return result;
}

void mvintegralequation::SetParent(mvaxisobject* parent, int) {
    // A parent that is not an equation is ignored, and so is null: clearing the source is left to
    // RemoveParent.
    if (auto* equation = dynamic_cast<mvequation*>(parent)) {
        source_ = equation;
    }
}

void mvintegralequation::RemoveParent(mvaxisobject* parent, int) {
    // Removing some other object must not cut the link to the present source.
    if (parent == source_) {
        source_ = nullptr;
    }
}

mvaxisobject* mvintegralequation::GetParent(int) const {
    return source_;
}

int mvintegralequation::EditStartupOptions(TWindow* parent, mvstring&) {
    mvstring caption = mvstring::LoadLanguageText(OptionsCaptionStringId);
    return mvequation::EditStartupOptions(parent, caption);
}

int mvintegralequation::BuildBranches() {
    const auto* options = dynamic_cast<const mvfirstorderdestartupoptions*>(GetStartupOptions());
    if (source_ == nullptr || options == nullptr) {
        return 0;
    }
    const int count = options->GetStartPointCount();
    int index = 0;
    // Branch 0 is made even when there are no start points; the loop then adds one branch for each
    // point. With 3 points the indexes run from 0 to 3 and everything from 4 on is removed. All
    // branches get the same text, and the first failure ends the loop.
    bool built = ReplaceBranch(index, GetInternalForm(), mvstring(), false);
    while (built && index < count) {
        ++index;
        built = ReplaceBranch(index, GetInternalForm(), mvstring(), false);
    }
    RemoveBranchesFrom(index + 1);
    return built ? 1 : 0;
}

void mvintegralequation::RebuildDependentBranches() {
    // Constants and text must be renewed before BuildBranches, which copies the internal form into
    // each branch.
    BuildConstants();
    PrepareText(1);
    BuildBranches();
    PrepareBranches();
    UpdateDescription();
}

int mvintegralequation::PrepareText(int) {
    if (source_ == nullptr) {
        return 0;
    }
    // Starting afresh from the source's form keeps repeated calls from piling up primes: y=2x
    // gives y'=2x each time, never y''=2x.
    SetInternalForm(source_->GetInternalForm());
    EditInternalForm().Replace(mvstring(u"y"), mvstring(u"y'"));
    return 1;
}

int mvintegralequation::BuildConstants() {
    if (source_ == nullptr) {
        return mvconstantlist::NO_CONSTANTS;
    }
    // The old constants go first so that the source's list replaces them and is not added to them.
    GetConstantList().GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    source_->GetConstants(GetConstantList());
    return mvconstantlist::NEW_CONSTANTS;
}

// New operations.

void mvintegralequation::UpdateDescription() {
    // Without a source the last description is kept.
    if (source_ == nullptr) {
        return;
    }
    SetText(mvstring::LoadLanguageText(DescriptionStringId) + mvstring(u" ") + source_->GetDescription());
}

// Persistence
//
// Record, version 1: the mvequation part (word32 3, then its record). The
// source is not written here: it comes back as the parent of the
// mvaxisobject part.

void mvintegralequation::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvequation>(GetObject(), os);
}

int mvintegralequation::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvintegralequation& equation = *GetObject();
    ReadBaseObject<mvequation>(&equation, is);
    // Whatever the record says, the class is the integral function.
    equation.SetTypeCode(TypeCode);
    equation.curveKind_ = CURVE_IMPLICIT;
    // Errors met while reading the base part show up here through the stream's state.
    return is.result();
}

REGISTER_STREAMABLE(mvintegralequation);
REGISTER_OBJECT_TYPE(mvintegralequation, mvintegralequation::TypeCode);
