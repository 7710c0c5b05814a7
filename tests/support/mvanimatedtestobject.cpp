/*
 * Keeps a list of parameters that an animation window can step, set or read from typed text, and
 * records the changes. EditAnimation picks the window by the number of parameters, and each window
 * works by pointer on one of the object's own records, texts or comboTexts. AdjustStep changes a
 * value, then logs the result and rewrites texts. Index arguments are checked with HasParameter,
 * so an index out of range changes nothing and reads as 0. The Streamer writes and reads the
 * parameters, texts and windows in one fixed order.
 */
#include "mvanimatedtestobject.h"

#include <string>
#include <utility>

#include "core/mvstreams.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

mvanimatedtestobject::mvanimatedtestobject(std::vector<parameter> initial) : parameters(std::move(initial)) {
    flags_ |= FLAG_ANIMATABLE;
    NameParameters();
    // For an empty list HasParameter(0) is false, and the texts stay as they were constructed.
    ShowTexts(0);
}

mvanimatedtestobject::mvanimatedtestobject() : mvanimatedtestobject(std::vector<parameter>{parameter()}) {}

// Leaves the parameters, their names and the texts for Streamer::Read to fill.
mvanimatedtestobject::mvanimatedtestobject(StreamableInit) : mvaxisobject(streamableInit) {}

// One parameter: the one-parameter window, an angle with its angle defaults
// in the page's unit; more: the several-parameter window.
int mvanimatedtestobject::EditAnimation(TWindow* page, mvstring&) {
    if (grid_ == nullptr) {
        return 0;
    }
    // An empty list goes on to the one-parameter window too, which is why MakeWindow tests for
    // empty before it reads parameters[0].
    if (parameters.size() > 1) {
        return multiWindow_.Ensure([this] { return MakeMultiWindow(); }) != nullptr ? multiWindow_.Show(page)
                                                                                    : 0;
    }
    mvparameteranimationdialog* window = window_.Ensure([this] { return MakeWindow(); });
    if (window == nullptr) {
        return 0;
    }
    // Set at each call, because MakeWindow gives the window no caption, nor does the maker used in
    // Streamer::Read.
    window->SetCaption(Caption);
    return window_.Show(page);
}

// The step text of the window's record, when it evaluates.
void mvanimatedtestobject::ApplyAnimationTexts() {
    // The index and the text are chosen by the same test, so both belong to the same window.
    // Without a several-parameter window they are parameter 0 and the second of the texts.
    const int index = multiWindow_.Get() != nullptr ? multiWindow_.Get()->GetCurrentIndex() : 0;
    const mvequationstring& stepText = multiWindow_.Get() != nullptr ? comboTexts.stepText : texts.second;
    double step = 0.0;
    // A text that does not evaluate leaves the step as it was.
    if (HasParameter(index) && EvaluateTypedNumber(stepText, step)) {
        parameters[static_cast<size_t>(index)].step = step;
    }
}

// Changes one parameter, logs the value it ended with and shows it. From value 0 and step 1,
// ANIMATE_STEP_UP logs 1 and the texts then show 1 and 1.
void mvanimatedtestobject::AdjustStep(TWindow*, int action, double value, int index) {
    if (!HasParameter(index)) {
        return;
    }
    parameter& changed = parameters[static_cast<size_t>(index)];
    double typed = 0.0;
    switch (action) {
    case ANIMATE_STEP_UP:
        changed.value += changed.step;
        break;
    case ANIMATE_STEP_DOWN:
        changed.value -= changed.step;
        break;
    case ANIMATE_SET_VALUE:
        changed.value = value;
        break;
    case ANIMATE_READ_TEXTS:
        // The value and the step are read independently: a value text that fails keeps the old
        // value, and the step can still change.
        if (EvaluateTypedNumber(texts.first, typed)) {
            changed.value = typed;
        }
        ApplyAnimationTexts();
        break;
    default:
        // An unknown action returns here, so it is neither logged nor shown.
        return;
    }
    // Logged after the change, so ValuesOf gives results and not requests. A text that failed to
    // evaluate still adds an entry, with the value unchanged.
    adjustments.push_back({action, changed.value, index});
    ShowTexts(index);
}

double mvanimatedtestobject::GetValue(int index) {
    return HasParameter(index) ? parameters[static_cast<size_t>(index)].value : 0.0;
}

double mvanimatedtestobject::GetAltValue(int index) {
    return HasParameter(index) ? parameters[static_cast<size_t>(index)].step : 0.0;
}

int mvanimatedtestobject::GetParameterFlags(int index) {
    return HasParameter(index) ? parameters[static_cast<size_t>(index)].flags : 0;
}

std::vector<double> mvanimatedtestobject::ValuesOf(int index) const {
    std::vector<double> values;
    for (const adjustment& change : adjustments) {
        if (change.index == index) {
            values.push_back(change.value);
        }
    }
    return values;
}

void mvanimatedtestobject::ShowTexts(int index) {
    if (!HasParameter(index)) {
        return;
    }
    const parameter& shown = parameters[static_cast<size_t>(index)];
    texts.first = mvequationstring(mvstring(shown.value));
    texts.second = mvequationstring(mvstring(shown.step));
}

// "p1", "p2"... in the several-parameter window's combo box.
void mvanimatedtestobject::NameParameters() {
    // Streamer::Read calls this again after the constructor, so the old names are cleared first.
    comboTexts.letters.Clear();
    for (size_t index = 0; index < parameters.size(); ++index) {
        // The number is a single digit: index 8 gives p9, and index 9 starts again at p1.
        const std::u16string name = u"p" + std::u16string(1, static_cast<char16_t>(u'1' + index % 9));
        comboTexts.letters.AddString(name.c_str(), index == 0);
    }
}

int mvanimatedtestobject::PageAngleUnit() const {
    return grid_ != nullptr ? grid_->angleUnit : mvparameteranimationdialog::Radians;
}

mvparameteranimationdialog* mvanimatedtestobject::MakeWindow() {
    auto* window = new mvparameteranimationdialog(this, nullptr, &texts);
    int rangeFlags = mvanimationrange::DefaultFlags;
    if (!parameters.empty() && (parameters[0].flags & PARAMETER_ANGLE) != 0) {
        rangeFlags |= mvanimationrange::ANGLE;
    }
    if (!parameters.empty() && (parameters[0].flags & PARAMETER_WHOLE_NUMBERS) != 0) {
        rangeFlags |= mvanimationrange::WHOLE_NUMBERS;
    }
    window->SetDefaultRange(rangeFlags, PageAngleUnit());
    window->parameterName = mvstring(u"Test");
    return window;
}

mvmultiparameteranimationdialog* mvanimatedtestobject::MakeMultiWindow() {
    auto* window = new mvmultiparameteranimationdialog(this, nullptr, &comboTexts);
    window->SetParameters(static_cast<int>(parameters.size()), PageAngleUnit());
    return window;
}

// Record, version 1: the mvaxisobject part; word32 count, then each
// parameter's double value, double step and word32 flags; the value and
// step texts; the one-parameter window, then the several-parameter window
// (each as mvanimationwindowslot stores it).
void mvanimatedtestobject::Streamer::Write(opstream& os) const {
    const mvanimatedtestobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeWord32(static_cast<uint32_t>(object.parameters.size()));
    for (const parameter& stored : object.parameters) {
        os.writeDouble(stored.value);
        os.writeDouble(stored.step);
        os.writeWord32(static_cast<uint32_t>(stored.flags));
    }
    WriteEmbeddedObject(os, object.texts.first);
    WriteEmbeddedObject(os, object.texts.second);
    object.window_.Write(os);
    object.multiWindow_.Write(os);
}

int mvanimatedtestobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvanimatedtestobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    // The fields must be read in the order and widths in which Write stored them.
    const uint32_t count = is.readWord32();
    // One parameter takes 20 bytes: two doubles of 8 and a word of 4. The count is checked before
    // the list is sized by it.
    if (!is.checkCount(count, 20)) {
        return is.result();
    }
    object.parameters.assign(count, parameter());
    for (parameter& stored : object.parameters) {
        stored.value = is.readDouble();
        stored.step = is.readDouble();
        stored.flags = static_cast<int>(is.readWord32());
    }
    // The names are not stored but rebuilt from the number of parameters, before the
    // several-parameter window that uses comboTexts is read.
    object.NameParameters();
    ReadEmbeddedObject(is, object.texts.first);
    ReadEmbeddedObject(is, object.texts.second);
    object.window_.Read(
        is, [&object] { return new mvparameteranimationdialog(&object, nullptr, &object.texts); });
    // MakeMultiWindow passes on parameters.size(), so the parameters must already have been read.
    object.multiWindow_.Read(is, [&object] { return object.MakeMultiWindow(); });
    return is.result();
}

REGISTER_STREAMABLE(mvanimatedtestobject);

mvaxisobject* mvanimatedtestobject::TypeRegistration::Build() {
    return new mvanimatedtestobject();
}
