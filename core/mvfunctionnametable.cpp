#include "core/mvfunctionnametable.h"

#include <array>
#include <span>
#include <vector>

#include "platform/win/resource.h"
#include "resources/mvresources.h"

namespace {

// Entries and the string ids they are loaded from, where the id is not
// FirstStringId + entry: the letters λ μ σ r θ sit one id higher, φ sits at
// 19089, and id 19095 is not loaded.
constexpr int ShiftedBlockStart = 89;
constexpr int ShiftedBlockEnd = 93;
constexpr int PhiStringId = 19089;

// The order of ToInternalNames: longer names before the shorter names they
// contain, the derivative notations before their letters; the constant
// letters r and t (75, 77) are left alone.
std::vector<int> InternalNameOrder() {
    std::vector<int> order;
    auto appendRange = [&order](int first, int last) {
        for (int i = first; i <= last; ++i) {
            order.push_back(i);
        }
    };
    appendRange(0, 43);
    appendRange(mvfunctionnametable::EntryFirstDerivative, mvfunctionnametable::EntrySecondDerivative);
    appendRange(44, 74);
    order.push_back(76);
    appendRange(78, 95);
    order.push_back(mvfunctionnametable::EntryPrime);
    order.push_back(mvfunctionnametable::EntrySecondPrime);
    return order;
}

// Constant letters that are shown localised: a b c f g h k l m n p q r t u v
// w z α β ε λ μ σ θ (d, e, i, j, s, x and y stay as they are).
constexpr int ConstantLetterEntries[] = {61, 62, 63, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
                                         77, 78, 79, 80, 83, 86, 87, 88, 89, 90, 91, 93};

// Variable letters x y z r θ φ. The variable t has no entry of its own and
// is shown as typed.
constexpr int VariableLetterEntries[] = {81, 82, 83, 92, 93, 94};

using entryarray = std::array<mvstring, mvfunctionnametable::EntryCount>;

// Every entry loaded from the module over a copy of the entries given.
std::shared_ptr<const entryarray> LoadedOver(const entryarray& previous, HINSTANCE module) {
    auto loaded = std::make_shared<entryarray>(previous);
    for (int i = 0; i < mvfunctionnametable::EntryCount; ++i) {
        (*loaded)[i].LoadString(mvfunctionnametable::EntryStringId(i), module);
    }
    return loaded;
}

const entryarray& EmptyEntries() {
    static const entryarray empty;
    return empty;
}

// The library's own texts, loaded once: the library's resources never change.
const std::shared_ptr<const entryarray>& SharedInternalNames() {
    static const std::shared_ptr<const entryarray> names = LoadedOver(EmptyEntries(), GetLibraryInstance());
    return names;
}

const entryarray& InternalNames() {
    return *SharedInternalNames();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvfunctionnametable::mvfunctionnametable() = default;

// ---------------------------------------------------------------------------
// Loading and conversions

int mvfunctionnametable::LoadLocalisedNames() {
    return LoadLocalisedNames(GetLanguageModule());
}

int mvfunctionnametable::LoadLocalisedNames(HINSTANCE module) {
    if (module == nullptr) {
        return 1;
    }
    // An empty table loading the library's names gets the process's array.
    if (entries_ == nullptr && module == GetLibraryInstance()) {
        entries_ = SharedInternalNames();
        return 1;
    }
    entries_ = LoadedOver(entries_ != nullptr ? *entries_ : EmptyEntries(), module);
    return 1;
}

const mvstring& mvfunctionnametable::GetEntry(int index) const {
    return (entries_ != nullptr ? *entries_ : EmptyEntries())[static_cast<size_t>(index)];
}

mvstring mvfunctionnametable::ToInternalNames(const mvstring& text) const {
    static const std::vector<int> order = InternalNameOrder();
    mvstring converted(text.View());
    for (int entry : order) {
        converted.Replace(GetEntry(entry), InternalName(entry));
    }
    return converted;
}

mvstring mvfunctionnametable::LocaliseConstantNames(const mvstring& text) const {
    return LocaliseLetters(text, ConstantLetterEntries);
}

mvstring mvfunctionnametable::LocaliseVariableNames(const mvstring& text) const {
    return LocaliseLetters(text, VariableLetterEntries);
}

// ---------------------------------------------------------------------------
// Helpers

// A letter whose localised name is missing stays as it is rather than
// vanishing from the text.
mvstring mvfunctionnametable::LocaliseLetters(const mvstring& text, std::span<const int> entries) const {
    mvstring converted(text.View());
    for (int entry : entries) {
        if (!GetEntry(entry).IsEmpty()) {
            converted.Replace(InternalName(entry), GetEntry(entry));
        }
    }
    return converted;
}

int mvfunctionnametable::EntryStringId(int index) {
    if (index >= ShiftedBlockStart && index <= ShiftedBlockEnd) {
        return FirstStringId + index + 1;
    }
    if (index == EntryPhi) {
        return PhiStringId;
    }
    if (index > EntryPhi) {
        return FirstStringId + index + 1;
    }
    return FirstStringId + index;
}

mvstring mvfunctionnametable::InternalName(int index) {
    return InternalNames()[static_cast<size_t>(index)];
}
