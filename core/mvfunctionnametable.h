// mvfunctionnametable: the function, constant and variable names of a
// right-to-left interface language, loaded from the language module's string
// table, and the conversions between them and the internal (English) names.
// The internal name of each entry is the text the library's own string table
// gives the same id. Tables are used only when IsRightToLeftInterface() holds;
// elsewhere texts pass unchanged and no table is built.
//
// Every expression holds a table, so loaded entries are shared, never
// changed: the library's own names are one array for the process, and a
// table loaded from a language module is an array of its own that copies
// of the table share.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "core/mvstring.h"
#include "platform/win/windef.h"

class mvfunctionnametable {
public:
    static constexpr int EntryCount = 100;
    // String id of entry 0; see EntryStringId for the whole mapping.
    static constexpr int FirstStringId = 19000;

    // Entries named apart from the blocks of the table.
    enum Entry {
        EntryPi = 58, // also read on its own (string 19058) for multiples of pi
        EntryPhi = 94,
        EntryFirstDerivative = 96,
        EntrySecondDerivative = 97,
        EntryPrime = 98,
        EntrySecondPrime = 99,
    };

    // 100 empty entries.
    mvfunctionnametable();

    // Loads every entry from the current language module; without one
    // nothing is loaded. A missing string leaves its entry empty. Returns 1.
    int LoadLocalisedNames();
    // Loads every entry from the given module (null: nothing is loaded).
    int LoadLocalisedNames(HINSTANCE module);

    // Localised names to internal ones.
    mvstring ToInternalNames(const mvstring& text) const;
    // Internal constant letters to localised ones.
    mvstring LocaliseConstantNames(const mvstring& text) const;
    // Internal variable letters to localised ones.
    mvstring LocaliseVariableNames(const mvstring& text) const;

    const mvstring& GetEntry(int index) const;
    // The string id entry index is loaded from.
    static int EntryStringId(int index);
    // The internal name of an entry: the library's own text for its id.
    static mvstring InternalName(int index);

private:
    using entries = std::array<mvstring, EntryCount>;

    mvstring LocaliseLetters(const mvstring& text, std::span<const int> entries) const;

    std::shared_ptr<const entries> entries_; // null: every entry empty
};
