// The stored form of an accelerator table (resource type RT_ACCELERATOR):
// a run of entries of four little-endian 16-bit words (flags, key, command,
// zero), the last entry marking itself with LastEntry in its flags. The key
// is a virtual-key code when the flags hold VirtualKey, else a character.
// The resource compiler writes it; the accelerator functions read it.
#pragma once

#include <cstddef>

#include "platform/win/windef.h"

struct mvacceleratorrecord {
    // Flags of an entry.
    static constexpr WORD VirtualKey = 0x01; // the key is a virtual-key code
    static constexpr WORD NoInvert = 0x02;   // no menu highlight (kept, unused)
    static constexpr WORD Shift = 0x04;      // Shift must be down
    static constexpr WORD Control = 0x08;    // Ctrl must be down
    static constexpr WORD Alt = 0x10;        // Alt must be down
    static constexpr WORD LastEntry = 0x80;  // the table's last entry
    static constexpr size_t EntrySize = 8;

    WORD flags = 0;
    WORD key = 0;
    WORD command = 0;
};
