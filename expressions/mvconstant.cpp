#include "expressions/mvconstant.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/mvequationstring.h"
#include "core/mvfunctionnametable.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"

namespace {

// Steps are snapped to a whole number within this fraction of the step, so
// that ten steps of 0.1 land on 1.
constexpr double SnapFraction = 1e-8;
// Values this close to 0 are 0.
constexpr double Negligible = 1e-15;

mvstring ListSeparator() {
    return GetListSeparator(LOCALE_USER_DEFAULT);
}

// "0, ½, 1, √2, 2" with the user's list separator.
mvstring DefaultValueList() {
    mvstring list(u"0, \u00BD, 1, \u221A2, 2");
    list.Replace(mvstring(u","), ListSeparator());
    return list;
}

mvstring LoadWord(int id) {
    mvstring word;
    word.LoadString(id, GetLanguageModule());
    return word;
}

double Snap(double value, double amount) {
    return mvnumericutilities().SnapToInteger(value, amount * SnapFraction);
}

} // namespace

// Construction.

mvconstant::mvconstant() : valueList(DefaultValueList()) {}

mvconstant::mvconstant(WCHAR character) : letter(character), valueList(DefaultValueList()) {}

mvconstant::mvconstant(WCHAR character, const mvstring& owner)
    : letter(character), valueList(DefaultValueList()), ownerText(owner) {}

mvconstant::mvconstant(StreamableInit) : mvobject(streamableInit) {}

mvconstant::~mvconstant() = default;

// Overridden operations.

mvstring mvconstant::GetName() const {
    return mvstring(letter);
}

mvstring mvconstant::GetDescription() const {
    const mvstring separator = ListSeparator() + mvstring(u" ");
    const mvstring colon(u": ");
    switch (familyMode) {
    case FAMILY_SINGLE:
        return mvstring(value);
    case FAMILY_RANGE_BY_STEP:
    case FAMILY_RANGE_BY_COUNT: {
        const bool byStep = familyMode == FAMILY_RANGE_BY_STEP;
        return LoadWord(MinimumWordId) + colon + mvstring(minimum) + separator + LoadWord(MaximumWordId) +
               colon + mvstring(maximum) + separator + LoadWord(byStep ? StepWordId : NumberWordId) + colon +
               mvstring(byStep ? step : (maximum - minimum) / step);
    }
    case FAMILY_LIST:
        return valueList;
    default:
        return mvstring();
    }
}

// New operations.

mvstring mvconstant::GetDisplayName() const {
    if (!IsRightToLeftInterface()) {
        return GetName();
    }
    mvfunctionnametable names;
    names.LoadLocalisedNames();
    return names.LocaliseConstantNames(GetName());
}

int mvconstant::AddPosition(int32_t position) {
    if (positionCount >= MaxPositions) {
        return 0;
    }
    positions[positionCount++] = position;
    return 1;
}

int mvconstant::GetFamilyRange(double* outMinimum, double* outMaximum, double* outStep) const {
    *outMinimum = minimum;
    *outMaximum = maximum;
    *outStep = step;
    return 1;
}

void mvconstant::SetFamilyRange(double newMinimum, double newMaximum, double newStep) {
    minimum = newMinimum;
    maximum = newMaximum;
    step = newStep;
    ComputeFamilyValues();
}

void mvconstant::SetValueList(const mvstring& list) {
    valueList = list;
    ComputeFamilyValues();
}

int32_t mvconstant::GetFamilyCount() const {
    return familyMode == FAMILY_SINGLE ? 1 : familyValueCount;
}

// A single-value constant's family is the value, whatever table it holds.
double mvconstant::GetFamilyValue(int32_t index) const {
    if (familyMode == FAMILY_SINGLE || familyValues == nullptr || index < 0 || index >= familyValueCount) {
        return value;
    }
    return familyValues[index];
}

int mvconstant::ComputeFamilyValues() {
    familyValues.reset();
    if (familyMode == FAMILY_SINGLE) {
        return 1;
    }
    const int32_t count = CountFamilyMembers();
    if (count < 0) {
        // No family can be made from this range: the minimum alone.
        familyValueCount = 1;
        familyValues.reset(new (std::nothrow) double[1]{minimum});
        return 0;
    }
    familyValueCount = count;
    familyValues.reset(new (std::nothrow) double[count]);
    if (familyValues == nullptr) {
        return 0;
    }
    if (familyMode == FAMILY_LIST) {
        FillList(familyValues.get(), count);
    } else {
        FillRange(familyValues.get(), count);
    }
    return 1;
}

void mvconstant::Step(int stepDirection, double amount) {
    switch (animationMode) {
    case ANIMATION_MANUAL:
        if (stepDirection == STEP_FORWARD) {
            value = Snap(value + amount, amount);
        } else if (stepDirection == STEP_BACKWARD) {
            value = Snap(value - amount, amount);
        }
        break;
    case ANIMATION_REPEAT:
    case ANIMATION_UP_AND_DOWN:
        if (stepDirection == STEP_RESET) {
            Reset();
        } else if (stepDirection == STEP_FORWARD) {
            animationMode == ANIMATION_REPEAT ? StepRepeat() : StepUpAndDown();
        }
        break;
    default: // a family plot keeps its value
        break;
    }
    if (value >= -Negligible && value <= Negligible) {
        value = 0.0;
    }
}

mvconstant& mvconstant::CopyValues(const mvconstant& other) {
    letter = other.letter;
    positionCount = other.positionCount;
    familyMode = other.familyMode;
    animationMode = other.animationMode;
    used = other.used;
    value = other.value;
    minimum = other.minimum;
    maximum = other.maximum;
    step = other.step;
    valueList = other.valueList;
    familyValueCount = other.familyValueCount;
    listIndex = other.listIndex;
    direction = other.direction;
    changeTime = other.changeTime;
    ownerText = other.ownerText;
    ComputeFamilyValues();
    return *this;
}

// Helpers.

// Lists without a table (its allocation failed) and list indices that a
// record left outside the list do not move the value.
void mvconstant::StepRepeat() {
    if (familyMode == FAMILY_LIST) {
        if (familyValues != nullptr && familyValueCount > 0) {
            listIndex = (std::clamp(listIndex, 0, familyValueCount - 1) + 1) % familyValueCount;
            value = familyValues[listIndex];
        }
        return;
    }
    const double candidate = value + step;
    const bool passed = minimum <= maximum ? candidate > maximum : candidate < maximum;
    value = passed ? minimum : Snap(candidate, step);
}

void mvconstant::StepUpAndDown() {
    if (familyMode == FAMILY_LIST) {
        if (familyValues == nullptr || familyValueCount < 1) {
            return;
        }
        // A single entry has nowhere to turn to.
        listIndex = familyValueCount == 1 ? 0 : std::clamp(listIndex, 0, familyValueCount - 1);
        if (familyValueCount > 1) {
            if (direction == 1 && listIndex + 1 >= familyValueCount) {
                direction = 0;
            }
            if (direction == 0 && listIndex - 1 < 0) {
                direction = 1;
            }
            listIndex += direction == 1 ? 1 : -1;
        }
        value = familyValues[listIndex];
        return;
    }
    const bool ascending = minimum <= maximum;
    if (direction == 1 && (ascending ? value + step > maximum : value + step < maximum)) {
        direction = 0;
    }
    if (direction == 0 && (ascending ? value - step < minimum : value - step > minimum)) {
        direction = 1;
    }
    value = Snap(direction == 1 ? value + step : value - step, step);
}

void mvconstant::Reset() {
    const bool fromList = familyMode == FAMILY_LIST && familyValues != nullptr && familyValueCount > 0;
    value = fromList ? familyValues[0] : minimum;
}

// Entry i is the minimum with the step added i times, as a running sum.
void mvconstant::FillRange(double* values, int32_t count) const {
    double running = minimum;
    for (int32_t i = 0; i < count; ++i) {
        values[i] = running;
        running += step;
    }
}

// Each piece between separators of the list's internal form is evaluated on
// its own. A piece that does not parse or evaluate takes the constant's
// value, so that no undefined or infinite number becomes a member.
void mvconstant::FillList(double* values, int32_t count) const {
    mvequationstring list(valueList);
    list.ToInternalForm();
    const mvstring form = list.GetInternalForm();
    const mvstring separator = ListSeparator();
    mvevaluator evaluator;
    int start = 0;
    for (int32_t i = 0; i < count; ++i) {
        values[i] = value;
        const int next = start <= form.GetLength() ? form.Find(separator, start) : -1;
        const int last = next >= 0 ? next - 1 : form.GetLength() - 1;
        double member = 0.0;
        if (evaluator.Parse(form.Mid(start, last)) > 0 &&
            evaluator.Evaluate(&member, 0.0) == mvexpressionresults::EvaluateOk) {
            values[i] = member;
        }
        start = next >= 0 ? next + separator.GetLength() : form.GetLength() + 1;
    }
}

int32_t mvconstant::CountFamilyMembers() const {
    if (familyMode == FAMILY_LIST) {
        return std::min(valueList.CountOccurrences(ListSeparator()) + 1, MaxFamilyCount);
    }
    const double steps = std::fabs((maximum - minimum) / step);
    if (!std::isfinite(steps)) {
        return -1;
    }
    return steps + 1 >= MaxFamilyCount ? MaxFamilyCount : static_cast<int32_t>(steps) + 1;
}

// Persistence
//
// Record, version 4:
//   letter: an embedded one-character mvstring
//   position count, family mode, animation mode: word32 each
//   value, minimum, maximum, step: doubles
//   value list: an embedded mvstring
//   family value count, list index, direction (0 or 1): word32 each
//   owner text: an embedded mvstring
//   used flag: word32
// The positions and the family values are not stored. The reader also
// accepts:
//   version 1: letter as one byte, position count, family mode, the four
//              doubles, value list, owner text, used flag; the family values
//              are not rebuilt
//   version 2: letter as one byte, then as version 3 from the position count
//   version 3: as version 4 without the direction word
// and rebuilds the family values for versions 2 to 4. A position count
// outside 0..100 is taken as the nearest bound.

void mvconstant::Streamer::Write(opstream& os) const {
    const mvconstant& constant = *GetObject();
    WriteEmbeddedObject(os, mvstring(constant.letter));
    for (int32_t word : {constant.positionCount, constant.familyMode, constant.animationMode}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    for (double number : {constant.value, constant.minimum, constant.maximum, constant.step}) {
        os.writeDouble(number);
    }
    WriteEmbeddedObject(os, constant.valueList);
    for (int32_t word :
         {constant.familyValueCount, constant.listIndex, static_cast<int32_t>(constant.direction)}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    WriteEmbeddedObject(os, constant.ownerText);
    os.writeWord32(static_cast<uint32_t>(constant.used));
}

int mvconstant::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvconstant& constant = *GetObject();
    auto readInt = [&is] { return static_cast<int32_t>(is.readWord32()); };
    WCHAR letter = 0;
    if (classVersion >= 3) {
        mvstring name;
        ReadEmbeddedObject(is, name);
        letter = name.IsEmpty() ? 0 : name[0];
    } else {
        letter = is.readByte();
    }
    const int32_t positionCount = readInt();
    const int32_t familyMode = readInt();
    const int32_t animationMode = classVersion >= 2 ? readInt() : constant.animationMode;
    double numbers[4] = {};
    for (double& number : numbers) {
        number = is.readDouble();
    }
    mvstring valueList;
    ReadEmbeddedObject(is, valueList);
    int32_t familyValueCount = constant.familyValueCount;
    int32_t listIndex = constant.listIndex;
    uint8_t direction = constant.direction;
    if (classVersion >= 2) {
        familyValueCount = readInt();
        listIndex = readInt();
    }
    if (classVersion >= 4) {
        direction = is.readWord32() != 0 ? 1 : 0;
    }
    mvstring ownerText;
    ReadEmbeddedObject(is, ownerText);
    const int32_t used = readInt();
    if (!is.good()) {
        return is.result();
    }

    constant.letter = letter;
    constant.positionCount = std::clamp(positionCount, 0, MaxPositions);
    constant.familyMode = familyMode;
    constant.animationMode = animationMode;
    constant.value = numbers[0];
    constant.minimum = numbers[1];
    constant.maximum = numbers[2];
    constant.step = numbers[3];
    constant.valueList = valueList;
    constant.familyValueCount = familyValueCount;
    constant.listIndex = listIndex;
    constant.direction = direction;
    constant.ownerText = ownerText;
    constant.used = used;
    if (classVersion >= 2) {
        constant.ComputeFamilyValues();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvconstant);
