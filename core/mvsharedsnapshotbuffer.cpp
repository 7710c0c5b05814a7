#include "core/mvsharedsnapshotbuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/mvrecordcache.h"

// Construction

mvsharedsnapshotbuffer::mvsharedsnapshotbuffer(std::string_view content,
                                               const mvsharedsnapshotbuffer* previous,
                                               const TKnownSame* known)
    : size_(content.size()), mark_(known != nullptr ? known->mark : 0) {
    static const std::vector<std::pair<size_t, size_t>> none;
    const bool vouched =
        previous != nullptr && known != nullptr && known->since != 0 && previous->mark_ == known->since;
    const auto& ranges = vouched ? known->ranges : none;
    size_t nextRange = 0;
    pieces_.reserve((content.size() + PieceSize - 1) / PieceSize);
    for (size_t start = 0; start < content.size(); start += PieceSize) {
        const std::string_view bytes = content.substr(start, PieceSize);
        const size_t index = pieces_.size();
        if (previous != nullptr && index < previous->pieces_.size() &&
            SameOutsideKnown(bytes, *previous->pieces_[index], start, ranges, nextRange)) {
            CheckVouched(bytes, *previous->pieces_[index], start, vouched);
            pieces_.push_back(previous->pieces_[index]);
        } else {
            pieces_.push_back(std::make_shared<const std::string>(bytes));
        }
    }
    MoveTo(0);
}

// New operations

bool mvsharedsnapshotbuffer::Equals(std::string_view content) const {
    if (content.size() != size_) {
        return false;
    }
    for (size_t index = 0; index < pieces_.size(); ++index) {
        if (content.substr(index * PieceSize, PieceSize) != *pieces_[index]) {
            return false;
        }
    }
    return true;
}

size_t mvsharedsnapshotbuffer::SharedPieces(const mvsharedsnapshotbuffer& a,
                                            const mvsharedsnapshotbuffer& b) {
    size_t shared = 0;
    for (size_t index = 0; index < std::min(a.pieces_.size(), b.pieces_.size()); ++index) {
        shared += a.pieces_[index] == b.pieces_[index] ? 1 : 0;
    }
    return shared;
}

// Overridden operations

mvsharedsnapshotbuffer::int_type mvsharedsnapshotbuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (current_ + 1 >= pieces_.size()) {
        return traits_type::eof();
    }
    MoveTo((current_ + 1) * PieceSize);
    return traits_type::to_int_type(*gptr());
}

std::streamsize mvsharedsnapshotbuffer::showmanyc() {
    const size_t left = size_ - Position();
    return left > 0 ? static_cast<std::streamsize>(left) : -1;
}

mvsharedsnapshotbuffer::pos_type mvsharedsnapshotbuffer::seekoff(off_type offset,
                                                                 std::ios_base::seekdir direction,
                                                                 std::ios_base::openmode which) {
    if ((which & std::ios_base::in) == 0) {
        return pos_type(off_type(-1));
    }
    off_type base = 0;
    if (direction == std::ios_base::cur) {
        base = static_cast<off_type>(Position());
    } else if (direction == std::ios_base::end) {
        base = static_cast<off_type>(size_);
    }
    const off_type target = base + offset;
    if (target < 0 || target > static_cast<off_type>(size_)) {
        return pos_type(off_type(-1));
    }
    return MoveTo(static_cast<size_t>(target));
}

mvsharedsnapshotbuffer::pos_type mvsharedsnapshotbuffer::seekpos(pos_type position,
                                                                 std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

// Helpers

mvsharedsnapshotbuffer::pos_type mvsharedsnapshotbuffer::MoveTo(size_t position) {
    if (pieces_.empty()) {
        setg(nullptr, nullptr, nullptr);
        current_ = 0;
        return pos_type(off_type(0));
    }
    current_ = std::min(position / PieceSize, pieces_.size() - 1);
    // The get area is only read from.
    char* start = const_cast<char*>(pieces_[current_]->data());
    const size_t size = pieces_[current_]->size();
    setg(start, start + (position - current_ * PieceSize), start + size);
    return pos_type(static_cast<off_type>(position));
}

bool mvsharedsnapshotbuffer::SameOutsideKnown(std::string_view bytes, std::string_view previous, size_t start,
                                              const std::vector<std::pair<size_t, size_t>>& known,
                                              size_t& next) {
    if (bytes.size() != previous.size()) {
        return false;
    }
    const size_t end = start + bytes.size();
    size_t at = start;
    for (; next < known.size() && known[next].first < end; ++next) {
        const auto [offset, size] = known[next];
        if (offset > at &&
            bytes.substr(at - start, offset - at) != previous.substr(at - start, offset - at)) {
            return false;
        }
        at = std::max(at, std::min(offset + size, end));
        // A range running into the next piece is looked at again there.
        if (offset + size > end) {
            break;
        }
    }
    return bytes.substr(at - start) == previous.substr(at - start);
}

// The test build's check of what the writer vouched for.
void mvsharedsnapshotbuffer::CheckVouched(std::string_view bytes, std::string_view previous, size_t start,
                                          bool vouched) {
    if (!vouched || !mvrecordcache::ChecksEveryReuse() || bytes == previous) {
        return;
    }
    std::fprintf(stderr,
                 "mvsharedsnapshotbuffer: the piece at byte %zu was vouched unchanged by its writer but "
                 "differs from the previous snapshot's\n",
                 start);
    std::abort();
}

size_t mvsharedsnapshotbuffer::Position() const {
    return pieces_.empty() ? 0 : current_ * PieceSize + static_cast<size_t>(gptr() - eback());
}
