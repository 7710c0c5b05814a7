/*
 * Turns the bytes of a text into UTF-16 piece by piece. The constructor settles the encoding from
 * a byte order mark, or else by trying UTF-8 and falling back to Windows-1252. AppendNext then
 * repeats three steps: PieceEnd picks a cut that splits no character, AppendPiece decodes up to
 * it, and at_ moves there. The counting methods scan the whole text wherever at_ stands and leave
 * it unchanged.
 */
#include "platform/win/mvdatafiletext.h"

#include <algorithm>

#include "platform/win/textdecoding.h"

namespace {

constexpr unsigned char FirstNonAscii = 0x80;

bool IsContinuation(char byte) {
    // Continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3
    // gives 0xC0.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A surrogate without its partner becomes U+FFFD, as UTF-8 would write it.
void ReplaceUnpairedSurrogates(char16_t* units, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // A full pair is stepped over whole, or its low half would next be taken for a lone one.
        // D83D DE00 stays; DE00 D83D becomes two U+FFFD.
        if (IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) {
            units[i] = 0xFFFD;
        }
    }
}

} // namespace

// The minimum of two units keeps a piece from becoming empty when PieceEnd rounds it down to whole
// units.
mvdatafiletext::mvdatafiletext(std::string_view bytes, size_t pieceBytes)
    : pieceBytes_(std::max<size_t>(pieceBytes, 2 * UnitBytes)) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        bytes.remove_prefix(UnitBytes);
        form_ = littleEndian ? mvform::Utf16Little : mvform::Utf16Big;
        // An odd number of bytes cannot be whole units; the text then counts as unreadable and is
        // left empty, with units_ at 0.
        readable_ = bytes.size() % UnitBytes == 0;
        bytes_ = readable_ ? bytes : std::string_view();
        units_ = bytes_.size() / UnitBytes;
        return;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    bytes_ = bytes;
    units_ = Utf16LengthOfUtf8(bytes);
    if (units_ == std::string_view::npos) {
        form_ = mvform::Windows1252;
        // Each Windows-1252 byte makes one UTF-16 unit.
        units_ = bytes.size();
    }
}

mvdatafiletext::mvdatafiletext(std::u16string_view text)
    : decoded_(text), form_(mvform::Decoded), pieceBytes_(PieceBytes), units_(text.size()) {}

bool mvdatafiletext::AppendNext(std::u16string& out, size_t atLeast) {
    if (form_ == mvform::Decoded) {
        // Given whole: one piece, once.
        if (decoded_.empty() || at_ > 0) {
            return false;
        }
        out.append(decoded_);
        // For decoded text at_ is a mark that the text was given, not an offset.
        at_ = 1;
        return true;
    }
    if (AtEnd()) {
        return false;
    }
    const size_t before = out.size();
    // At least one piece is appended, even for atLeast 0, and more follow until atLeast new units
    // are there. What out held before does not count.
    while (!AtEnd() && (out.size() == before || out.size() - before < atLeast)) {
        const size_t end = PieceEnd();
        AppendPiece(out, end);
        at_ = end;
    }
    return true;
}

// Gives an upper bound without decoding. In UTF-8 one U+00E9 is stored as C3 A9, so it counts as
// 2.
size_t mvdatafiletext::CountAtMost(char16_t unit) const {
    switch (form_) {
    case mvform::Decoded:
        return static_cast<size_t>(std::count(decoded_.begin(), decoded_.end(), unit));
    case mvform::Utf16Little:
    case mvform::Utf16Big: {
        size_t count = 0;
        for (size_t at = 0; at < bytes_.size(); at += UnitBytes) {
            count += WideUnit(at) == unit ? 1 : 0;
        }
        return count;
    }
    default:
        // A unit beyond ASCII comes from at least one byte beyond it.
        if (unit >= FirstNonAscii) {
            return static_cast<size_t>(std::count_if(bytes_.begin(), bytes_.end(), [](char byte) {
                return static_cast<unsigned char>(byte) >= FirstNonAscii;
            }));
        }
        // Exact in both byte encodings, where a byte below 0x80 stands only for its own character.
        return static_cast<size_t>(std::count(bytes_.begin(), bytes_.end(), static_cast<char>(unit)));
    }
}

// Pairs may overlap: "aaa" holds the pair a, a twice. In the byte forms both units are narrowed to
// char, so they must be ASCII, such as CR and LF.
size_t mvdatafiletext::CountPairs(char16_t first, char16_t second) const {
    size_t count = 0;
    if (form_ == mvform::Decoded) {
        for (size_t at = 0; at + 1 < decoded_.size(); ++at) {
            count += decoded_[at] == first && decoded_[at + 1] == second ? 1 : 0;
        }
    } else if (IsWide()) {
        for (size_t at = 0; at + UnitBytes < bytes_.size(); at += UnitBytes) {
            count += WideUnit(at) == first && WideUnit(at + UnitBytes) == second ? 1 : 0;
        }
    } else {
        for (size_t at = 0; at + 1 < bytes_.size(); ++at) {
            count +=
                bytes_[at] == static_cast<char>(first) && bytes_[at + 1] == static_cast<char>(second) ? 1 : 0;
        }
    }
    return count;
}

char16_t mvdatafiletext::WideUnit(size_t at) const {
    // Bytes 41 00 give 0x0041 in little-endian form and 0x4100 in big-endian. The unsigned casts
    // stop bytes from 0x80 up being sign-extended into the other half.
    const auto first = static_cast<unsigned char>(bytes_[at]);
    const auto second = static_cast<unsigned char>(bytes_[at + 1]);
    return static_cast<char16_t>(form_ == mvform::Utf16Little ? first | (second << 8)
                                                              : (first << 8) | second);
}

size_t mvdatafiletext::PieceEnd() const {
    // Past this test end lies below bytes_.size(), so reading the byte at end is in range.
    if (bytes_.size() - at_ <= pieceBytes_) {
        return bytes_.size();
    }
    size_t end = at_ + pieceBytes_;
    if (IsWide()) {
        // Keeps at_ on a unit boundary: from 0 with pieces of 5 bytes, end becomes 4.
        end -= (end - at_) % UnitBytes;
        // A pair is never split; a high surrogate followed by anything but
        // a low one stands alone, as it does in the whole text.
        if (IsHighSurrogate(WideUnit(end - UnitBytes)) && end < bytes_.size() &&
            IsLowSurrogate(WideUnit(end))) {
            end += UnitBytes;
        }
    } else if (form_ == mvform::Utf8) {
        // A sequence is never split: the piece ends before it, or after it
        // when it is all the piece would hold.
        while (end > at_ && IsContinuation(bytes_[end])) {
            --end;
        }
        // An end equal to at_ would keep AppendNext looping without progress.
        if (end == at_) {
            end = at_ + 1;
            while (end < bytes_.size() && IsContinuation(bytes_[end])) {
                ++end;
            }
        }
    }
    return end;
}

void mvdatafiletext::AppendPiece(std::u16string& out, size_t end) const {
    const std::string_view piece = bytes_.substr(at_, end - at_);
    switch (form_) {
    case mvform::Utf8:
        AppendUtf8AsUtf16(piece, out);
        break;
    case mvform::Windows1252:
        AppendWindows1252AsUtf16(piece, out);
        break;
    default: {
        const size_t start = out.size();
        out.resize(start + piece.size() / UnitBytes);
        for (size_t i = start; i < out.size(); ++i) {
            out[i] = WideUnit(at_ + (i - start) * UnitBytes);
        }
        // Only the new units are repaired. This works piece by piece because PieceEnd keeps pairs
        // together; a split pair would turn into two U+FFFD.
        ReplaceUnpairedSurrogates(out.data() + start, out.size() - start);
        break;
    }
    }
}
