// Global atoms: a process-wide table of names, each found again by a 16-bit
// number. Names are matched without regard to ASCII case, as the platform
// matches them; each add of a name counts, and a delete undoes one add.
//
// Not here: integer atoms ("#123"), local atom tables.
#pragma once

#include "platform/win/windef.h"

// Longest name an atom holds, in characters.
constexpr int MaxAtomNameLength = 255;

// The atom of the name (counting one more use), or 0 for an empty or
// too long name or a full table.
ATOM GlobalAddAtomW(LPCWSTR name);
// The atom of the name without counting a use, or 0 when there is none.
ATOM GlobalFindAtomW(LPCWSTR name);
// Undoes one add: 0 on success, the atom back when it is unknown.
ATOM GlobalDeleteAtom(ATOM atom);
// Copies the atom's name into buffer (size characters, terminator
// included; a longer name is cut) and returns the characters copied, or 0
// for an unknown atom or a buffer without room.
UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size);
