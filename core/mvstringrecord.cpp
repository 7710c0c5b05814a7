// The mvstring record and the conversions of texts read from old records.
#include "core/mvstring.h"

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "core/mvstringlocale.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

namespace {

struct mvlegacyremap {
    WCHAR from;
    WCHAR to;
};

// Version 1 records used older positions of the maths font; each row is
// applied to the whole text in turn, so later rows see earlier results.
constexpr mvlegacyremap Version1Remaps[] = {
    {0xDF, 0xA6}, {0xBB, 0xAD}, {0xB9, 0xBB}, {0xC2, 0xD3}, {0xC3, 0xD4}, {0xC0, 0xC2}, {0xD5, 0xC3},
    {0xC4, 0xD5}, {0xD6, 0xC4}, {0xC5, 0xD6}, {0xC6, 0xC5}, {0xC7, 0xC6}, {0xCB, 0xD0}, {0xD1, 0xD2},
    {0xCC, 0xD1}, {0xC8, 0xC7}, {0xC9, 0xC8}, {0xCA, 0xC9}, {0xB7, 0xCC}, {0xB8, 0xCD},
};
// UTF-16 units put into little-endian order at a time on a big-endian host.
constexpr size_t WriteChunkUnits = 256;

constexpr mvlegacyremap Version2Remaps[] = {{0xD8, 0xD9}, {0xD7, 0xD8}};

// The maths font's single-byte codes from 0xA4 to 0xDE and the characters
// they stand for; 0 marks a code that stands for itself.
constexpr WCHAR FirstLegacyCode = 0xA4;
constexpr std::array<WCHAR, 0xDE - 0xA4 + 1> LegacyCharacters = {
    0x03C0, 0x221E, 0x222B, 0x2264, 0x2265, 0x03B8, 0x2260, 0x2261, 0x221D, 0x2248, 0x22A5, 0x221D, // A4-AF
    0,      0,      0,      0,      0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079, 0xF10C, 0x207F, // B0-BB
    0,      0,      0,      0x2153,                                                                 // BC-BF
    0x2154, 0x2113, 0xF110, 0x221B, 0x221A, 0xF112, 0xF11B, 0x2080, 0x2081, 0x2082, 0xF109, 0xF10B, // C0-CB
    0xF10D, 0xF10E, 0x02B8, 0xF10F,                                                                 // CC-CF
    0x1E8B, 0x1E8D, 0xF108, 0x03C7, 0x03A6, 0x2206, 0x2211, 0,      0x03B1, 0x03B2, 0x03B5, 0x03C6, // D0-DB
    0x03BB, 0x03BC, 0x03C3,                                                                         // DC-DE
};

WCHAR LegacyCharacter(WCHAR code) {
    if (code < FirstLegacyCode || code >= FirstLegacyCode + LegacyCharacters.size()) {
        return code;
    }
    const WCHAR mapped = LegacyCharacters[code - FirstLegacyCode];
    return mapped != 0 ? mapped : code;
}

// The form word of version 4 and 5 records.
constexpr uint32_t NarrowForm = 0;
constexpr uint32_t WideForm = 1;
// Stands for the writer's decimal separator while list separators are
// converted, so that locales using each other's separators convert right.
constexpr std::u16string_view DecimalPlaceholder = u"{#lcd#}";

// A narrow text of at most capacity bytes, terminator included, or an
// error: the stored length is checked against the capacity and the bytes
// left before anything is allocated for it.
int ReadNarrowText(ipstream& is, uint32_t capacity, std::string& narrow) {
    narrow = is.readString();
    if (is.good() && narrow.size() >= capacity) {
        is.setError(PS_BAD_LENGTH);
    }
    return is.result();
}

// A UTF-16 text of the given length, which must be below the capacity and fit
// in what is left of the stream.
int ReadWideText(ipstream& is, uint32_t capacity, std::u16string& text) {
    const uint32_t length = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    if (length >= capacity || !is.checkCount(length, sizeof(char16_t))) {
        is.setError(PS_BAD_LENGTH);
        return is.result();
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length) * 2);
    is.readBytes(bytes.data(), bytes.size());
    text.resize(length);
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return is.result();
}

// Separators written under the writer's locale become the reader's. A
// record of an unknown locale is left as it is: its separators cannot be
// told apart.
void ConvertSeparators(mvstring& text, LCID writerLocale) {
    if (writerLocale == GetUserDefaultLCID() || FindLocaleInfo(writerLocale) == nullptr) {
        return;
    }
    const mvstring placeholder(DecimalPlaceholder);
    text.Replace(GetDecimalSeparator(writerLocale), placeholder);
    text.Replace(GetListSeparator(writerLocale), GetListSeparator(LOCALE_USER_DEFAULT));
    text.Replace(placeholder, GetDecimalSeparator(LOCALE_USER_DEFAULT));
}

} // namespace

REGISTER_STREAMABLE(mvstring);

// ---------------------------------------------------------------------------
// Conversions of old texts

void mvstring::ConvertLegacySymbols(int version) {
    auto apply = [this](const auto& remaps) {
        for (const mvlegacyremap& remap : remaps) {
            Replace(mvstring(remap.from), mvstring(remap.to));
        }
    };
    if (version == 1) {
        apply(Version1Remaps);
    } else if (version == 2) {
        apply(Version2Remaps);
    }
}

int mvstring::SetFromLegacyText(std::string_view narrow) {
    std::u16string text = AnsiToWide(narrow, GetThreadAnsiCodePage());
    for (char16_t& c : text) {
        c = LegacyCharacter(c);
    }
    *this = mvstring(text);
    return 1;
}

// ---------------------------------------------------------------------------
// Persistence

/* Record, class version 5 (word32 little-endian):
     form           1: UTF-16 text follows (always written); 0: a narrow text
     writer locale  the writer's user locale id
     capacity       length + 1
     length         UTF-16 code units (form 1 only)
     text           length x 2 bytes UTF-16LE, no terminator (form 1 only)
   Form 0 has, after the capacity, a narrow text in the stream's string
   encoding of at most capacity bytes with its terminator.
   Older versions read: 1 to 3 (capacity and a narrow text in the old maths
   font's codes), 4 (as 5 without the locale). A length that is not below
   the capacity, or longer than the bytes left, fails with PS_BAD_LENGTH; an
   unknown form or version with PS_UNKNOWN_VERSION. A failed read leaves the
   text as it was. */
void mvstring::Streamer::Write(opstream& os) const {
    const mvstring& text = *GetObject();
    const uint32_t length = static_cast<uint32_t>(text.GetLength());
    os.writeWord32(WideForm);
    os.writeWord32(GetUserDefaultLCID());
    os.writeWord32(length + 1);
    os.writeWord32(length);
    const std::u16string_view units = text.View();
    if constexpr (std::endian::native == std::endian::little) {
        // Every page, undo snapshot and copy writes many texts: no copy.
        os.writeBytes(units.data(), units.size() * sizeof(char16_t));
    } else {
        std::array<uint8_t, 2 * WriteChunkUnits> bytes;
        for (size_t start = 0; start < units.size(); start += WriteChunkUnits) {
            const std::u16string_view chunk = units.substr(start, WriteChunkUnits);
            for (size_t index = 0; index < chunk.size(); ++index) {
                bytes[2 * index] = static_cast<uint8_t>(chunk[index] & 0xFF);
                bytes[2 * index + 1] = static_cast<uint8_t>(chunk[index] >> 8);
            }
            os.writeBytes(bytes.data(), 2 * chunk.size());
        }
    }
}

int mvstring::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    mvstring& text = *GetObject();
    if (classVersion < 1 || classVersion > Version) {
        is.setError(PS_UNKNOWN_VERSION);
        return is.result();
    }
    if (classVersion <= 3) {
        const uint32_t capacity = is.readWord32();
        std::string narrow;
        if (!is.good() || ReadNarrowText(is, capacity, narrow) != PS_OK) {
            return is.result();
        }
        const UINT codePage = GetThreadAnsiCodePage();
        mvstring converted(AnsiToWide(narrow, codePage));
        converted.ConvertLegacySymbols(static_cast<int>(classVersion));
        text.SetFromLegacyText(WideToAnsi(converted.View(), codePage));
        return is.result();
    }
    const uint32_t form = is.readWord32();
    const LCID writerLocale = classVersion == 5 ? is.readWord32() : GetUserDefaultLCID();
    const uint32_t capacity = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    mvstring read;
    if (form == WideForm) {
        std::u16string wide;
        if (ReadWideText(is, capacity, wide) != PS_OK) {
            return is.result();
        }
        read = mvstring(wide);
    } else if (form == NarrowForm) {
        std::string narrow;
        if (ReadNarrowText(is, capacity, narrow) != PS_OK) {
            return is.result();
        }
        read.SetFromLegacyText(narrow);
    } else {
        is.setError(PS_UNKNOWN_VERSION);
        return is.result();
    }
    if (classVersion == 5) {
        ConvertSeparators(read, writerLocale);
    }
    text = read;
    return is.result();
}

void WriteString(opstream& os, const mvstring& text) {
    os.writeWord32(mvstring::Streamer::Version);
    mvstring::Streamer(const_cast<mvstring*>(&text)).Write(os);
}

int ReadString(ipstream& is, mvstring& text) {
    const uint32_t version = is.getVersion() > 0 ? is.readWord32() : 0;
    if (!is.good()) {
        return is.result();
    }
    return mvstring::Streamer(&text).Read(is, version);
}
