// The ACCELERATORS block of the resource format:
//
//   ACCELERATORS 110
//   {
//       VK_RETURN, 2101, VIRTKEY
//       "I", 2126, VIRTKEY, CONTROL
//   }
//
// Each entry is a key, a command id (0 to 65535) and options. The key is a
// virtual-key name (VK_...), a number, or a string of one character (with
// VIRTKEY, a letter or digit names its key). Options: VIRTKEY, NOINVERT,
// SHIFT, CONTROL, ALT. The table is written as the platform's accelerator
// record (platform/win/mvacceleratorrecord.h).
#include <array>

#include "platform/win/mvacceleratorrecord.h"
#include "rcnames.h"
#include "rcparser.h"

namespace rcgen {
namespace {

constexpr uint32_t AcceleratorType = 9; // RT_ACCELERATOR
constexpr uint32_t MaxTableId = 0xFFFF;
constexpr uint32_t MaxCommandId = 0xFFFF;

struct acceleratoroption {
    std::string_view name;
    WORD flag;
};

constexpr std::array<acceleratoroption, 5> Options = {{
    {"VIRTKEY", mvacceleratorrecord::VirtualKey},
    {"NOINVERT", mvacceleratorrecord::NoInvert},
    {"SHIFT", mvacceleratorrecord::Shift},
    {"CONTROL", mvacceleratorrecord::Control},
    {"ALT", mvacceleratorrecord::Alt},
}};

} // namespace

void parser::ParseAccelerators() {
    const int line = current_.line;
    const uint32_t id = ParseId(MaxTableId);
    Expect("{");
    std::vector<mvacceleratorrecord> entries;
    while (!IsPunctuation("}")) {
        mvacceleratorrecord entry;
        entry.key = ParseAcceleratorKey();
        ExpectComma();
        entry.command = static_cast<WORD>(ParseUnsigned("a command id", MaxCommandId));
        while (SkipComma()) {
            const acceleratoroption* found = nullptr;
            for (const acceleratoroption& option : Options) {
                found = IsKeyword(option.name) ? &option : found;
            }
            if (found == nullptr) {
                Fail("an accelerator option (VIRTKEY, NOINVERT, SHIFT, CONTROL, ALT) was expected");
            }
            entry.flags |= found->flag;
            Advance();
        }
        entries.push_back(entry);
    }
    Advance();
    if (entries.empty()) {
        tokens_.FailAt(line, "accelerator table " + std::to_string(id) + " is empty (leave it out instead)");
    }
    entries.back().flags |= mvacceleratorrecord::LastEntry;
    resource table{AcceleratorType, id, {}, tokens_.Origin(line)};
    for (const mvacceleratorrecord& entry : entries) {
        AppendWord16(table.bytes, entry.flags);
        AppendWord16(table.bytes, entry.key);
        AppendWord16(table.bytes, entry.command);
        AppendWord16(table.bytes, 0);
    }
    out_.push_back(std::move(table));
}

uint16_t parser::ParseAcceleratorKey() {
    if (current_.kind == tokenkind::string) {
        if (current_.value.size() != 1) {
            Fail("an accelerator key string holds one character");
        }
        const char16_t key = current_.value[0];
        Advance();
        return key;
    }
    if (current_.kind == tokenkind::identifier) {
        const std::optional<uint32_t> key = FindKeyName(current_.text);
        if (!key) {
            Fail("unknown key " + current_.text);
        }
        Advance();
        return static_cast<uint16_t>(*key);
    }
    return static_cast<uint16_t>(ParseUnsigned("a key", 0xFFFF));
}

} // namespace rcgen
