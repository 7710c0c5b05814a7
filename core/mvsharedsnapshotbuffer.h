// mvsharedsnapshotbuffer: the bytes of an undo snapshot in fixed-size
// pieces that snapshots share where their bytes are the same, read as one
// stream. A page of a thousand equations writes a megabyte at each change,
// most of it the bytes of the snapshot before: shared, they take no new
// memory and no copy. It is read only: writes fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class mvsharedsnapshotbuffer : public std::streambuf {
public:
    // Bytes of a piece; the last piece may be shorter.
    static constexpr size_t PieceSize = 16 * 1024;

    // What the writer of a content knows of it: the ranges (offset, size;
    // in increasing order) that hold the bytes at the same offsets of the
    // content it wrote as `since`, and the mark of this content.
    struct TKnownSame {
        uint64_t mark = 0;
        uint64_t since = 0;
        std::vector<std::pair<size_t, size_t>> ranges;
    };

    // The content in pieces, each the same piece of previous (when given)
    // where the bytes there are the same. Bytes that `known` vouches for
    // are not compared when previous holds the content marked known.since;
    // the test build compares them all the same.
    mvsharedsnapshotbuffer(std::string_view content, const mvsharedsnapshotbuffer* previous,
                           const TKnownSame* known = nullptr);

    size_t Size() const { return size_; }
    uint64_t GetMark() const { return mark_; }
    bool Equals(std::string_view content) const;
    // How many pieces the two hold in common.
    static size_t SharedPieces(const mvsharedsnapshotbuffer& a, const mvsharedsnapshotbuffer& b);

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    using Piece = std::shared_ptr<const std::string>;

    // Makes the piece holding the position (the end counts as in the last)
    // the get area, at that position.
    pos_type MoveTo(size_t position);
    // Whether the piece at `start` of content equals the previous one, known
    // ranges (from *next on, which moves past those done) taken as equal.
    static bool SameOutsideKnown(std::string_view bytes, std::string_view previous, size_t start,
                                 const std::vector<std::pair<size_t, size_t>>& known, size_t& next);
    static void CheckVouched(std::string_view bytes, std::string_view previous, size_t start, bool vouched);
    size_t Position() const;

    std::vector<Piece> pieces_;
    size_t size_ = 0;
    uint64_t mark_ = 0;
    // The piece that is the get area.
    size_t current_ = 0;
};
