#include "core/mvsharedsnapshotbuffer.h"

#include <algorithm>

// Construction

mvsharedsnapshotbuffer::mvsharedsnapshotbuffer(std::string_view content,
                                               const mvsharedsnapshotbuffer* previous)
    : size_(content.size()) {
    pieces_.reserve((content.size() + PieceSize - 1) / PieceSize);
    for (size_t start = 0; start < content.size(); start += PieceSize) {
        const std::string_view bytes = content.substr(start, PieceSize);
        const size_t index = pieces_.size();
        if (previous != nullptr && index < previous->pieces_.size() && *previous->pieces_[index] == bytes) {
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

size_t mvsharedsnapshotbuffer::Position() const {
    return pieces_.empty() ? 0 : current_ * PieceSize + static_cast<size_t>(gptr() - eback());
}
