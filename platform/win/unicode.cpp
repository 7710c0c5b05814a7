/*
 * Converts text between UTF-16, UTF-8 and Windows-1252, keeping no state between calls. The UTF-8
 * readers all leave non-ASCII bytes to DecodeUtf8, which checks one sequence and moves the
 * caller's index past it. They differ in their answer to ILL_FORMED: Utf8ToUtf16 writes U+FFFD and
 * goes on, AppendUtf8AsUtf16 stops and returns false, and Utf16LengthOfUtf8 returns npos. In the
 * other direction, Utf16ToUtf8 joins surrogate pairs before encoding them.
 */
#include "platform/win/unicode.h"
#include "platform/win/textdecoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
// What DecodeUtf8 gives for an ill-formed sequence: no character is this.
constexpr char32_t ILL_FORMED = 0xFFFFFFFF;

// Windows-1252 bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, gives E2 82 AC: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split in two halves: U+1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Decodes one UTF-8 sequence starting at text[i]; advances i past what it
// used. ILL_FORMED for a broken sequence.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    // The caller must ensure i < text.size(). At least this byte is used up even on failure, so
    // loops that go on after an error still end.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this length; anything below it is an overlong form, as C0 80
    // would be for 0.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return ILL_FORMED;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a lead:
        // E2 41 gives ILL_FORMED, then the letter A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return ILL_FORMED;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Here the whole sequence has been consumed, so a surrogate such as ED A0 80 gives a single
    // ILL_FORMED.
    if (c < minimum || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) {
        return ILL_FORMED;
    }
    return c;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            // An unpaired surrogate has no UTF-8 form, so it is replaced and the unit after it is
            // still read on its own.
            c = REPLACEMENT;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = DecodeUtf8(text, i);
        AppendUtf16(out, c == ILL_FORMED ? REPLACEMENT : c);
    }
    return out;
}

bool TryUtf8ToUtf16(std::string_view text, std::u16string& out) {
    out.clear();
    return AppendUtf8AsUtf16(text, out);
}

// Room for one unit a byte (a four-byte sequence gives two units), cut to
// what was decoded.
bool AppendUtf8AsUtf16(std::string_view text, std::u16string& out) {
    const size_t start = out.size();
    out.resize(start + text.size());
    // Taken only after the resize, which may move the string's storage.
    char16_t* to = out.data() + start;
    size_t i = 0;
    bool wellFormed = true;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            *to++ = byte;
            ++i;
            continue;
        }
        const char32_t c = DecodeUtf8(text, i);
        if (c == ILL_FORMED) {
            wellFormed = false;
            break;
        }
        if (c < 0x10000) {
            *to++ = static_cast<char16_t>(c);
        } else {
            *to++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            *to++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    // This also runs after a failure, keeping the earlier content of out and the part decoded
    // before the bad sequence.
    out.resize(static_cast<size_t>(to - out.data()));
    return wellFormed;
}

size_t Utf16LengthOfUtf8(std::string_view text) {
    constexpr uint64_t HighBits = 0x8080808080808080;
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        // Eight ASCII bytes at a time, the common case.
        uint64_t word = 0;
        // The size check must come first, as it keeps memcpy inside the text. memcpy allows any
        // alignment, and the mask test does not depend on byte order.
        if (i + sizeof word <= text.size() &&
            (std::memcpy(&word, text.data() + i, sizeof word), (word & HighBits) == 0)) {
            i += sizeof word;
            units += sizeof word;
            continue;
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            ++units;
            continue;
        }
        const char32_t c = DecodeUtf8(text, i);
        if (c == ILL_FORMED) {
            return std::string_view::npos;
        }
        // Must agree with what AppendUtf8AsUtf16 writes: two units from U+10000 up, otherwise one.
        units += c < 0x10000 ? 1 : 2;
    }
    return units;
}

char16_t FromWindows1252(unsigned char byte) {
    // No byte fails: 0x80 gives U+20AC, while 0x81, like the table's other unassigned places,
    // keeps its own value.
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

std::u16string Windows1252ToUtf16(std::string_view text) {
    std::u16string out;
    AppendWindows1252AsUtf16(text, out);
    return out;
}

void AppendWindows1252AsUtf16(std::string_view text, std::u16string& out) {
    const size_t start = out.size();
    out.resize(start + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Each byte gives exactly one unit, so positions match.
        out[start + i] = FromWindows1252(static_cast<unsigned char>(text[i]));
    }
}

size_t WideLength(const WCHAR* text) {
    // Null counts as an empty text.
    if (text == nullptr) {
        return 0;
    }
    size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}
