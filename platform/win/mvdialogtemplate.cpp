/*
 * Turns a dialog template into one flat little-endian record and back. Write sends the fields
 * through a writer that appends bytes, then fills in the total length; Read takes the same fields
 * in the same order through a reader that checks the bytes left before each step. RecordAt finds
 * the extent of a record in memory from its head alone, giving the span that Read expects. A
 * change to the field order has to be made on both sides, along with the version.
 */
#include "platform/win/mvdialogtemplate.h"

#include <algorithm>
#include <limits>

namespace {

constexpr WORD OrdinalMarker = 0xFFFF;
// Version, control count and length: the part that has to be present before the length can be
// read.
constexpr size_t HeadSize = 8;
// A dialog holds a few dozen controls; a length past this is not a template.
constexpr DWORD LargestRecord = 16 * 1024 * 1024;

class mvrecordwriter {
public:
    void Word16(WORD value) { Unsigned(value, 2); }
    void Word32(DWORD value) { Unsigned(value, 4); }
    void Int16(int16_t value) { Word16(static_cast<WORD>(value)); }
    void Int32(int32_t value) { Word32(static_cast<DWORD>(value)); }
    void Byte(BYTE value) { bytes.push_back(value); }
    // An ordinal of 0 or more wins over the text, which is then not written at all.
    void Text(const std::u16string& text, int32_t ordinal = -1) {
        if (ordinal >= 0) {
            Word16(OrdinalMarker);
            Word16(static_cast<WORD>(ordinal));
            return;
        }
        // Longer texts are cut below the ordinal marker; no template text comes near it.
        const size_t length = std::min<size_t>(text.size(), OrdinalMarker - 1);
        Word16(static_cast<WORD>(length));
        for (size_t i = 0; i < length; ++i) {
            Word16(text[i]);
        }
    }
    std::vector<BYTE> bytes;

private:
    // Lowest byte first, whatever the byte order of the machine: 0x1234 with a count of 2 becomes
    // 34 12.
    void Unsigned(DWORD value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<BYTE>((value >> (8 * i)) & 0xFF));
        }
    }
};

// Reads values from the front of a span. Each call returns false when too few bytes remain, and
// at_ never passes the end, so the subtractions from the size cannot wrap around.
class mvrecordreader {
public:
    explicit mvrecordreader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    bool Word16(WORD& value) {
        DWORD wide = 0;
        bool ok = Unsigned(wide, 2);
        value = static_cast<WORD>(wide);
        return ok;
    }
    bool Word32(DWORD& value) { return Unsigned(value, 4); }
    bool Int16(int16_t& value) {
        WORD word = 0;
        bool ok = Word16(word);
        value = static_cast<int16_t>(word);
        return ok;
    }
    bool Int32(int32_t& value) {
        DWORD word = 0;
        bool ok = Word32(word);
        value = static_cast<int32_t>(word);
        return ok;
    }
    bool Byte(BYTE& value) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        value = bytes_[at_++];
        return true;
    }
    bool Text(std::u16string& text, int32_t* ordinal = nullptr) {
        WORD length = 0;
        if (!Word16(length)) {
            return false;
        }
        text.clear();
        if (length == OrdinalMarker) {
            WORD id = 0;
            // Only a caller that passes a place for an ordinal accepts one, so a caption, font
            // face or class name holding the marker makes the read fail.
            if (ordinal == nullptr || !Word16(id)) {
                return false;
            }
            *ordinal = id;
            return true;
        }
        // Checked once for the whole text, which is why the result of Word16 in the loop can be
        // ignored. The length counts code units, so 5 of them need 10 bytes.
        if (bytes_.size() - at_ < 2u * length) {
            return false;
        }
        for (WORD i = 0; i < length; ++i) {
            WORD unit = 0;
            Word16(unit);
            text.push_back(static_cast<char16_t>(unit));
        }
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    bool Unsigned(DWORD& value, int count) {
        if (bytes_.size() - at_ < static_cast<size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            value |= static_cast<DWORD>(bytes_[at_++]) << (8 * i);
        }
        return true;
    }

    std::span<const BYTE> bytes_;
    size_t at_ = 0;
};

void WriteItem(mvrecordwriter& out, const mvdialogitem& item) {
    out.Word32(item.style);
    out.Word32(item.exStyle);
    out.Int16(item.x);
    out.Int16(item.y);
    out.Int16(item.width);
    out.Int16(item.height);
    out.Int32(item.id);
    out.Text(item.className);
    out.Text(item.text, item.ordinal);
}

// The && chain runs from left to right and stops at the first failure, so its order is the
// record's order and must match WriteItem. A title that is plain text leaves the ordinal at its
// initial -1.
bool ReadItem(mvrecordreader& in, mvdialogitem& item) {
    return in.Word32(item.style) && in.Word32(item.exStyle) && in.Int16(item.x) && in.Int16(item.y) &&
           in.Int16(item.width) && in.Int16(item.height) && in.Int32(item.id) && in.Text(item.className) &&
           in.Text(item.text, &item.ordinal);
}

} // namespace

// Record format: see the header.
std::vector<BYTE> mvdialogtemplate::Write() const {
    mvrecordwriter out;
    out.Word16(Version);
    // The count is capped at 65535 and the loop over the items stops at the same number, so the
    // two agree even for a longer list.
    out.Word16(static_cast<WORD>(std::min<size_t>(items.size(), std::numeric_limits<WORD>::max())));
    out.Word32(0); // the length, filled in below
    out.Word32(style);
    out.Word32(exStyle);
    out.Int16(x);
    out.Int16(y);
    out.Int16(width);
    out.Int16(height);
    out.Word16(pointSize);
    out.Word16(weight);
    out.Byte(italic);
    out.Byte(charSet);
    out.Text(caption);
    out.Text(fontFace);
    out.Text(className);
    for (size_t i = 0; i < items.size() && i < std::numeric_limits<WORD>::max(); ++i) {
        WriteItem(out, items[i]);
    }
    const auto length = static_cast<DWORD>(out.bytes.size());
    for (int i = 0; i < 4; ++i) {
        // The length sits at offset 4, after the two words for version and count. It covers the
        // whole record, head included, as Read compares it with the size of its span.
        out.bytes[4 + static_cast<size_t>(i)] = static_cast<BYTE>((length >> (8 * i)) & 0xFF);
    }
    return out.bytes;
}

bool mvdialogtemplate::Read(std::span<const BYTE> bytes) {
    mvrecordreader in(bytes);
    WORD version = 0;
    WORD count = 0;
    DWORD length = 0;
    if (!in.Word16(version) || version != Version || !in.Word16(count) || !in.Word32(length) ||
        length != bytes.size()) {
        return false;
    }
    // Everything is read into a local template first, so a record that fails halfway leaves this
    // object as it was.
    mvdialogtemplate read;
    if (!in.Word32(read.style) || !in.Word32(read.exStyle) || !in.Int16(read.x) || !in.Int16(read.y) ||
        !in.Int16(read.width) || !in.Int16(read.height) || !in.Word16(read.pointSize) ||
        !in.Word16(read.weight) || !in.Byte(read.italic) || !in.Byte(read.charSet) ||
        !in.Text(read.caption) || !in.Text(read.fontFace) || !in.Text(read.className)) {
        return false;
    }
    read.items.resize(count);
    for (mvdialogitem& item : read.items) {
        if (!ReadItem(in, item)) {
            return false;
        }
    }
    // Bytes left over after the last control mean that count and contents disagree, and the record
    // is refused.
    if (!in.AtEnd()) {
        return false;
    }
    *this = std::move(read);
    return true;
}

// The pointer must lead to at least eight readable bytes, and to as many as the length in them
// says; only the range of that length is checked here.
std::span<const BYTE> mvdialogtemplate::RecordAt(const DLGTEMPLATE* head) {
    if (head == nullptr) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(head);
    DWORD length = 0;
    for (int i = 0; i < 4; ++i) {
        length |= static_cast<DWORD>(bytes[4 + i]) << (8 * i);
    }
    if (length < HeadSize || length > LargestRecord) {
        return {};
    }
    return {bytes, length};
}
