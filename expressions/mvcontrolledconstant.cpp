/*
 * Drives the constants on one list as a single parameter. Setters go through ForEachConstant,
 * while settings are read from First and the value from the constant with the latest change time.
 * Tick turns timer calls into steps and tells the page by message. Edit copies the settings into a
 * record, lets an installed runner show the dialog, and on OK spreads the record over the
 * constants. The runner and the plotting mode reader are shared by all objects of the class and
 * start out empty, so both are tested before a call.
 */
#include "expressions/mvcontrolledconstant.h"

#include <new>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"

namespace {

mvcontrolledconstant::optionsdialogrunner& OptionsDialogRunner() {
    static mvcontrolledconstant::optionsdialogrunner runner;
    return runner;
}

mvcontrolledconstant::plottingmodereader& PlottingModeReader() {
    static mvcontrolledconstant::plottingmodereader reader;
    return reader;
}

// Places of the options record's texts and radio buttons.
using enum mvccfamilysetuptransfer::textplace;
using enum mvccfamilysetuptransfer::radioplace;

} // namespace

// Construction.

mvcontrolledconstant::mvcontrolledconstant(int32_t modeWord)
    : stepAmount(modeWord == StandardLevelMode ? 1.0 : 0.1), optionFlags(modeWord) {}

mvcontrolledconstant::mvcontrolledconstant(StreamableInit) : mvdoublelist() {}

mvcontrolledconstant::optionsdialogrunner
mvcontrolledconstant::SetOptionsDialogRunner(optionsdialogrunner runner) {
    // The swap leaves the previous runner in the parameter, so the caller gets it back and can
    // install it again later.
    std::swap(OptionsDialogRunner(), runner);
    return runner;
}

mvcontrolledconstant::plottingmodereader
mvcontrolledconstant::SetPlottingModeReader(plottingmodereader reader) {
    std::swap(PlottingModeReader(), reader);
    return reader;
}

// Overridden operations.

mvstring mvcontrolledconstant::GetName() const {
    const mvconstant* first = First();
    return first != nullptr ? first->GetName() : mvstring();
}

void mvcontrolledconstant::Recalculate() {
    // GetValue ends its search before the first write, so the value spread is the latest one.
    // Change times stay as they are, so the same constant still counts as the latest afterwards.
    SetValue(GetValue());
}

// Algorithm of the Edit Constant Options dialog: the first constant's
// settings go into the record, and OK sets the numbers that count on every constant.
int mvcontrolledconstant::Edit(TWindow* parent, mvstring& caption) {
    // FillOptionsRecord and ApplyOptionsRecord use First without testing it, so an empty list has
    // to be turned away here.
    if (!OptionsDialogRunner() || First() == nullptr) {
        return 2;
    }
    mvccfamilysetuptransfer record;
    FillOptionsRecord(record);
    const int result = OptionsDialogRunner()(parent, caption, optionFlags, record);
    if (result != 1) {
        return result;
    }
    ApplyOptionsRecord(record);
    return 1;
}

// New operations.

mvstring mvcontrolledconstant::GetDisplayName() const {
    const mvconstant* first = First();
    return first != nullptr ? first->GetDisplayName() : mvstring();
}

int32_t mvcontrolledconstant::GetFamilyMode() const {
    const mvconstant* first = First();
    return first != nullptr ? first->familyMode : 399;
}

void mvcontrolledconstant::SetFamilyMode(int32_t mode) {
    ForEachConstant([mode](mvconstant& constant) { constant.familyMode = mode; });
}

int32_t mvcontrolledconstant::GetAnimationMode() const {
    const mvconstant* first = First();
    return first != nullptr ? first->animationMode : -1;
}

void mvcontrolledconstant::SetAnimationMode(int32_t mode) {
    ForEachConstant([mode](mvconstant& constant) { constant.SetAnimationMode(mode); });
}

// Of equal change times the first in the list wins; times compare unsigned.
double mvcontrolledconstant::GetValue() const {
    const mvconstant* latest = nullptr;
    ForEachConstant([&latest](mvconstant& constant) {
        // Unsigned, 0x80000000 is later than 0x7FFFFFFF, where a signed test would take it for a
        // negative time. The strict > is what lets the first of two equal times win.
        if (latest == nullptr ||
            static_cast<uint32_t>(constant.changeTime) > static_cast<uint32_t>(latest->changeTime)) {
            latest = &constant;
        }
    });
    return latest != nullptr ? latest->value : 0.0;
}

void mvcontrolledconstant::SetValue(double value) {
    ForEachConstant([value](mvconstant& constant) { constant.value = value; });
}

void mvcontrolledconstant::SetFamilyRange(double minimum, double maximum, double step) {
    ForEachConstant([=](mvconstant& constant) { constant.SetFamilyRange(minimum, maximum, step); });
}

mvstring mvcontrolledconstant::GetValueList() const {
    const mvconstant* first = First();
    return first != nullptr ? first->GetValueList() : mvstring();
}

void mvcontrolledconstant::SetValueList(const mvstring& text) {
    ForEachConstant([&text](mvconstant& constant) { constant.SetValueList(text); });
}

void mvcontrolledconstant::Step(int direction, double amount) {
    ForEachConstant([=](mvconstant& constant) { constant.Step(direction, amount); });
}

// A running letter steps every 11 - speed ticks.
void mvcontrolledconstant::Tick(TWindow* page) {
    if (state != RUNNING) {
        return;
    }
    // At speed 5 the counter climbs from 0 to 5 over five ticks and the sixth one steps; at speed
    // 10 every tick steps. The counter is left alone while the letter is not running, so a pause
    // resumes in mid-count.
    if (tickCounter < FastestSpeed - speed) {
        ++tickCounter;
        return;
    }
    // In plotting mode 1 the page takes the old drawing away first.
    if (page != nullptr && PlottingModeReader() && PlottingModeReader()() == 1) {
        // This goes out while the constants still hold the old value, so it must come before Step.
        SendChange(page);
    }
    Step(mvconstant::STEP_FORWARD, stepAmount);
    if (page != nullptr) {
        SendChange(page);
    }
    tickCounter = 0;
}

void mvcontrolledconstant::SynchroniseSettings() {
    const mvconstant* first = First();
    if (first == nullptr) {
        return;
    }
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    // The settings are copied out before a setter runs, since the setters write to the first
    // constant as well. The value is not among them, so the constants may still differ in value
    // afterwards.
    first->GetFamilyRange(&minimum, &maximum, &step);
    const int32_t familyMode = first->familyMode;
    const mvstring valueList = first->GetValueList();
    const int32_t animationMode = first->animationMode;
    SetFamilyMode(familyMode);
    SetFamilyRange(minimum, maximum, step);
    SetValueList(valueList);
    SetAnimationMode(animationMode);
}

bool mvcontrolledconstant::Holds(const mvconstant* constant) const {
    return GetInstance() != nullptr && GetInstance()->IndexOf(constant, 0) >= 0;
}

// Helpers.

mvconstant* mvcontrolledconstant::First() const {
    const mvdoublelistinstance* instance = GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            return constant;
        }
    }
    return nullptr;
}

// Walks the nodes, so the shared cursor stays where the tool window put it.
template <class Visit> void mvcontrolledconstant::ForEachConstant(Visit visit) const {
    const mvdoublelistinstance* instance = GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            // The next node is read only after the visit, so a visitor must leave the current node
            // on the list.
            visit(*constant);
        }
    }
}

void mvcontrolledconstant::SendChange(TWindow* page) const {
    // The message carries the address of this local string, which is good only until HandleMessage
    // returns; a receiver that needs the letter later must copy it.
    mvstring name = GetName();
    page->HandleMessage(ConstantChangedMessage, reinterpret_cast<WPARAM>(&name), AnimationTick);
}

void mvcontrolledconstant::FillOptionsRecord(mvccfamilysetuptransfer& record) const {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    First()->GetFamilyRange(&minimum, &maximum, &step);
    // The same range is given in two ways, by step and by count: 0 to 10 with step 2 gives a count
    // of 5. The loop stores by position, so the order here must match the text places that
    // ApplyOptionsRecord reads.
    const mvstring numbers[6] = {mvstring(minimum), mvstring(maximum), mvstring(step),
                                 mvstring(minimum), mvstring(maximum), mvstring((maximum - minimum) / step)};
    for (int i = 0; i < 6; ++i) {
        record.texts[i] = mvequationstring(numbers[i]);
    }
    record.texts[TEXT_LIST] = mvequationstring(GetValueList());
    const int32_t familyMode = GetFamilyMode();
    // A single value has no button of its own here and shows as a range by step, so OK with that
    // button still set turns FAMILY_SINGLE into FAMILY_RANGE_BY_STEP.
    record.radios[RADIO_BY_STEP] =
        familyMode == mvconstant::FAMILY_SINGLE || familyMode == mvconstant::FAMILY_RANGE_BY_STEP;
    record.radios[RADIO_BY_COUNT] = familyMode == mvconstant::FAMILY_RANGE_BY_COUNT;
    record.radios[RADIO_LIST] = familyMode == mvconstant::FAMILY_LIST;
    const int32_t animationMode = GetAnimationMode();
    for (int mode = 0; mode < 4; ++mode) {
        record.radios[RADIO_MANUAL + mode] = animationMode == mode;
    }
    record.speed = {1, FastestSpeed, speed};
}

// A text that does not evaluate to a number leaves the number it stands for
// as it was (1/0 must not become a huge value).
void mvcontrolledconstant::ApplyOptionsRecord(const mvccfamilysetuptransfer& record) {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    // Starting from the first constant's range and list means that whatever the chosen family kind
    // does not set is written back below, and so also reaches the other constants.
    First()->GetFamilyRange(&minimum, &maximum, &step);
    mvstring valueList = GetValueList();
    const auto evaluate = [&record](int text, double& value) {
        return EvaluateTypedNumber(record.texts[text], value);
    };
    if (record.radios[RADIO_BY_STEP] != 0) {
        SetFamilyMode(mvconstant::FAMILY_RANGE_BY_STEP);
        evaluate(TEXT_MINIMUM, minimum);
        evaluate(TEXT_MAXIMUM, maximum);
        double newStep = 0.0;
        // The step goes through a local variable so that a typed 0 is dropped and the old step
        // stays.
        if (evaluate(TEXT_STEP, newStep) && newStep != 0.0) {
            step = newStep;
        }
    } else if (record.radios[RADIO_BY_COUNT] != 0) {
        SetFamilyMode(mvconstant::FAMILY_RANGE_BY_COUNT);
        evaluate(TEXT_MINIMUM2, minimum);
        evaluate(TEXT_MAXIMUM2, maximum);
        double count = 0.0;
        if (evaluate(TEXT_COUNT, count) && count > 0.0) {
            // From 0 to 5 with a count of 10 the step becomes 0.5; from 5 to 0 it becomes -0.5, so
            // its sign is already right for the test below.
            step = (maximum - minimum) / count;
        }
    } else if (record.radios[RADIO_LIST] != 0) {
        SetFamilyMode(mvconstant::FAMILY_LIST);
        valueList = record.texts[TEXT_LIST];
    }
    // The step must lead from minimum to maximum: 10 to 0 with step 1 becomes step -1. Equal ends
    // leave the sign alone.
    if ((minimum < maximum && step < 0.0) || (minimum > maximum && step > 0.0)) {
        step = -step;
    }
    SetFamilyRange(minimum, maximum, step);
    SetValueList(valueList);
    for (int mode = 0; mode < 4; ++mode) {
        if (record.radios[RADIO_MANUAL + mode] != 0) {
            SetAnimationMode(mode);
            // Modes up to ANIMATION_FAMILY_PLOT stop a running letter; a later mode keeps the play
            // state.
            state = mode <= mvconstant::ANIMATION_FAMILY_PLOT ? STOPPED : state;
        }
    }
    speed = record.speed.Position;
}

// Persistence.
//
// Record (class version 1): speed (word32); step amount (8 bytes); state
// (word32); then the constants as an mvconstantlist record: count (word32),
// cursor index (word32) and each constant by reference. The tick counter and
// the option flags are not stored.

void mvcontrolledconstant::Streamer::Write(opstream& os) const {
    const mvcontrolledconstant& controlled = *GetObject();
    os.writeWord32(static_cast<uint32_t>(controlled.speed));
    os.writeDouble(controlled.stepAmount);
    os.writeWord32(static_cast<uint32_t>(controlled.state));
    mvconstantlist shared;
    // Assigning the base part makes the temporary share this object's list, so the mvconstantlist
    // streamer can write the constants from it.
    static_cast<mvdoublelist&>(shared) = controlled;
    mvconstantlist::Streamer(&shared).Write(os);
}

int mvcontrolledconstant::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcontrolledconstant& controlled = *GetObject();
    controlled.speed = static_cast<int32_t>(is.readWord32());
    controlled.stepAmount = is.readDouble();
    controlled.state = static_cast<int32_t>(is.readWord32());
    mvconstantlist shared;
    // The list is shared before the read, so the constants read through the temporary arrive in
    // this object's list.
    static_cast<mvdoublelist&>(shared) = controlled;
    return mvconstantlist::Streamer(&shared).Read(is, mvconstantlist::Streamer::Version);
}

REGISTER_STREAMABLE(mvcontrolledconstant);
