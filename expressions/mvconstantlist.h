// mvconstantlist: the named constants (mvconstant) of one equation, point or
// object, in the order their letters first occurred. The owner rescans its
// text whenever it changes (UpdateFromText): letters that stay keep their
// settings, new letters come with defaults, and, when asked, letters no
// longer used are dropped. The same constant may stand in several lists
// (the controlled constant of its letter holds it too); a list read from a
// stream shares the constants that the stream names twice.
#pragma once

#include <functional>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"

class mvconstant;

class mvconstantlist : public mvdoublelist {
public:
    // UpdateFromText results.
    enum : int {
        NO_CONSTANTS = 0,    // the text uses no constant letter
        KNOWN_CONSTANTS = 1, // every letter it uses was in the list already
        NEW_CONSTANTS = 2,   // at least one constant was created
    };

    mvconstantlist() = default;
    explicit mvconstantlist(StreamableInit);

    // Rescans text for constant letters (a to w, z and eight Greek letters,
    // skipping those in excluded) and records where each occurs; with prune
    // the constants that the text no longer uses are removed.
    int UpdateFromText(const mvstring& text, const mvstring& excluded, bool prune);
    // How an equation reads a character of its internal form.
    enum class letteruse { Other, Constant, Refused };
    using LetterReader = std::function<letteruse(const mvstring& form, int index)>;
    // Rebuilds the list from an equation's internal form: every character
    // that read calls a constant gets its constant (made with ownerText
    // when the list has none) and the position recorded; a refused one
    // (an imaginary unit, a function call) is reported in a message box
    // ("i cannot be used as a constant") and passed over; constants no
    // longer used are removed, the others take ownerText. Returns
    // NO_CONSTANTS, KNOWN_CONSTANTS or NEW_CONSTANTS.
    int CollectFromForm(const mvstring& form, const mvstring& ownerText, const LetterReader& read);
    // 1 when a constant of the list is called name, else 0. Walks with the
    // list's cursor, which stays where the walk stopped.
    int Contains(const mvstring& name);
    // The first constant called name; null when there is none. The cursor
    // does not move.
    mvconstant* Find(const mvstring& name) const;

    // Whether the character may be a constant's letter in an internal form.
    static bool IsConstantLetter(WCHAR character);

    DECLARE_STREAMER(mvconstantlist, 1);
};
