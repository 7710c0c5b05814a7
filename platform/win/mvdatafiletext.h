// mvdatafiletext: the text of a data file's bytes, decoded a piece at a
// time, so that a large file is read through a window of a few pieces
// instead of a whole decoded copy (which doubled the memory a read takes
// and, freed at once, gave the heap back to the system on every read).
// The encoding is the byte-order mark's (UTF-8, UTF-16 in either order),
// else UTF-8 when the bytes are well formed throughout, else Windows-1252;
// a UTF-16 surrogate without its partner reads as U+FFFD. A text already
// decoded is read the same way, whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class mvdatafiletext {
public:
    // Bytes decoded at a time: small enough to stay in the cache.
    static constexpr size_t PieceBytes = 16 * 1024;

    explicit mvdatafiletext(std::string_view bytes, size_t pieceBytes = PieceBytes);
    explicit mvdatafiletext(std::u16string_view text);

    // False for a UTF-16 text of an odd number of bytes.
    bool IsReadable() const { return readable_; }
    // The whole text when it was given decoded, else empty.
    std::u16string_view Whole() const { return decoded_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    // Appends the next pieces, at least atLeast units of them when the
    // text has that many; false when nothing was left.
    bool AppendNext(std::u16string& out, size_t atLeast = 0);

    // The units of the whole text.
    size_t Units() const { return units_; }
    // How often the unit occurs in the text, or a larger count.
    size_t CountAtMost(char16_t unit) const;
    // How often the ASCII unit first is followed by second.
    size_t CountPairs(char16_t first, char16_t second) const;

private:
    enum class mvform { Decoded, Utf8, Windows1252, Utf16Little, Utf16Big };
    static constexpr size_t UnitBytes = 2;

    bool IsWide() const { return form_ == mvform::Utf16Little || form_ == mvform::Utf16Big; }
    char16_t WideUnit(size_t at) const;
    // The end of the piece from at_: whole sequences, a surrogate pair
    // never split.
    size_t PieceEnd() const;
    void AppendPiece(std::u16string& out, size_t end) const;

    std::string_view bytes_;
    std::u16string_view decoded_;
    mvform form_ = mvform::Utf8;
    size_t pieceBytes_;
    size_t at_ = 0;
    size_t units_ = 0;
    bool readable_ = true;
};
