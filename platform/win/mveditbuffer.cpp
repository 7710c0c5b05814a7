/*
 * Edits a UTF-16 string through one selection. Callers place the selection with Select, then
 * ReplaceSelection cuts it out, inserts what the limit leaves room for and saves the state before
 * the change for Undo. Positions count char16_t units, and those that Select and the caret steps
 * take are clamped to the text first. The typing_ flag ties calls together: it stays set from one
 * typed insertion to the next, and Select, Undo and ForgetUndo clear it.
 */
#include "platform/win/mveditbuffer.h"

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

std::u16string mveditbuffer::SelectedText() const {
    return text_.substr(static_cast<size_t>(SelectionStart()),
                        static_cast<size_t>(SelectionEnd() - SelectionStart()));
}

void mveditbuffer::SetText(std::u16string_view text) {
    text_.assign(text);
    anchor_ = caret_ = 0;
    modified = false;
    ForgetUndo();
}

// Clamps to 0..Length, then steps back one unit when the position falls between the halves of a
// pair.
int mveditbuffer::Snap(int position) const {
    position = std::clamp(position, 0, Length());
    if (position > 0 && position < Length()) {
        auto at = static_cast<size_t>(position);
        bool insidePair = (text_[at - 1] == u'\r' && text_[at] == u'\n') ||
                          (IsHighSurrogate(text_[at - 1]) && IsLowSurrogate(text_[at]));
        if (insidePair) {
            --position;
        }
    }
    return position;
}

void mveditbuffer::Select(int anchor, int caret) {
    anchor_ = Snap(anchor);
    caret_ = Snap(caret);
    typing_ = false;
}

mveditbuffer::mvreplaced mveditbuffer::ReplaceSelection(std::u16string_view text, bool undoable,
                                                        bool typing) {
    mvreplaced result;
    size_t start = static_cast<size_t>(SelectionStart());
    size_t removed = static_cast<size_t>(SelectionEnd()) - start;
    size_t kept = text_.size() - removed;
    // The selected text makes room for the new: with a limit of 10 and 9 units of which 2 are
    // selected, 7 are kept and 3 may come in. The comparison keeps the unsigned subtraction from
    // wrapping when the kept text already exceeds the limit.
    size_t room = limit > kept ? limit - kept : 0;
    if (text.size() > room) {
        result.truncated = true;
        text = text.substr(0, room);
        // Never leave half of a surrogate pair at the cut.
        if (!text.empty() && IsHighSurrogate(text.back())) {
            text.remove_suffix(1);
        }
    }
    if (removed == 0 && text.empty()) {
        return result;
    }
    // A typed insertion that follows another saves nothing, so the slot still holds the state
    // before the run began.
    if (undoable && !(typing && typing_ && canUndo_)) {
        undoText_ = text_;
        undoAnchor_ = anchor_;
        undoCaret_ = caret_;
        canUndo_ = true;
        ++undoStamp_;
    }
    text_.replace(start, removed, text);
    anchor_ = caret_ = static_cast<int>(start + text.size());
    typing_ = typing;
    modified = true;
    result.changed = true;
    return result;
}

bool mveditbuffer::Undo() {
    if (!canUndo_) {
        return false;
    }
    // The slot receives the state being left, which is why canUndo_ stays set and a second call
    // goes forward again.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    typing_ = false;
    modified = true;
    return true;
}

void mveditbuffer::ForgetUndo() {
    canUndo_ = false;
    typing_ = false;
    undoText_.clear();
    undoAnchor_ = undoCaret_ = 0;
}

int mveditbuffer::PreviousPosition(int from) const {
    // In "a\r\nb", 3 steps to 2, which Snap moves to 1; from 0 the result stays 0.
    return Snap(std::clamp(from, 0, Length()) - 1);
}

int mveditbuffer::NextPosition(int from) const {
    from = std::clamp(from, 0, Length());
    if (from >= Length()) {
        return from;
    }
    auto at = static_cast<size_t>(from);
    bool pair = at + 1 < text_.size() && ((text_[at] == u'\r' && text_[at + 1] == u'\n') ||
                                          (IsHighSurrogate(text_[at]) && IsLowSurrogate(text_[at + 1])));
    return from + (pair ? 2 : 1);
}

bool mveditbuffer::IsWordCharacter(int position) const {
    return position >= 0 && position < Length() && !IsBlank(text_[static_cast<size_t>(position)]);
}

int mveditbuffer::PreviousWordStart(int from) const {
    int position = std::clamp(from, 0, Length());
    while (position > 0 && !IsWordCharacter(position - 1)) {
        --position;
    }
    while (position > 0 && IsWordCharacter(position - 1)) {
        --position;
    }
    return Snap(position);
}

int mveditbuffer::NextWordStart(int from) const {
    int position = std::clamp(from, 0, Length());
    while (position < Length() && IsWordCharacter(position)) {
        ++position;
    }
    while (position < Length() && !IsWordCharacter(position)) {
        ++position;
    }
    return Snap(position);
}

std::pair<int, int> mveditbuffer::WordAround(int position) const {
    position = std::clamp(position, 0, Length());
    // The end of the text has no character of its own, so the one before it decides. In "ab  cd",
    // position 3 gives 2 to 4 and position 6 gives 4 to 6.
    bool word = IsWordCharacter(position) || (position == Length() && IsWordCharacter(position - 1));
    int start = position;
    int end = position;
    while (start > 0 && IsWordCharacter(start - 1) == word &&
           !(text_[static_cast<size_t>(start - 1)] == u'\n')) {
        --start;
    }
    while (end < Length() && IsWordCharacter(end) == word && text_[static_cast<size_t>(end)] != u'\r') {
        ++end;
    }
    return {Snap(start), Snap(end)};
}
