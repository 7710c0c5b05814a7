// The text of an edit control with its selection, its limit and its one
// level of undo, apart from any window: the selection runs from an anchor
// to the caret (either may be the larger), replacing the selection obeys the
// limit, consecutive typing undoes as one step, and undoing twice redoes.
// Steps of the caret never split a CR LF pair or a surrogate pair.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

class mveditbuffer {
public:
    // The platform's default limit of what the user may enter.
    static constexpr size_t DefaultLimit = 32767;
    // The limit EM_LIMITTEXT with 0 sets.
    static constexpr size_t LargestLimit = 0x7FFFFFFE;

    struct mvreplaced {
        // The text changed.
        bool changed = false;
        // Part of the new text was cut off by the limit.
        bool truncated = false;
    };

    const std::u16string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }
    int Anchor() const { return anchor_; }
    int Caret() const { return caret_; }
    int SelectionStart() const { return std::min(anchor_, caret_); }
    int SelectionEnd() const { return std::max(anchor_, caret_); }
    bool HasSelection() const { return anchor_ != caret_; }
    std::u16string SelectedText() const;

    size_t limit = DefaultLimit;
    bool modified = false;

    // Replaces the whole text (not limited), empties the selection at the start and forgets undo.
    void SetText(std::u16string_view text);
    // Both ends are kept within the text and off the middle of a CR LF or surrogate pair.
    void Select(int anchor, int caret);
    // Replaces the selection with as much of the text as the limit allows;
    // the caret ends after the insertion. `typing` joins consecutive
    // insertions into one undo step.
    mvreplaced ReplaceSelection(std::u16string_view text, bool undoable, bool typing = false);

    bool CanUndo() const { return canUndo_; }
    // Counts the states saved for undo, so that an editor keeping more
    // than the text (formats) can tell when to save its own with them.
    unsigned UndoStamp() const { return undoStamp_; }
    // Swaps the text and selection with the ones saved before the last undoable change.
    bool Undo();
    void ForgetUndo();
    // Ends a run of typing, so that the next insertion is a step of its own.
    void EndTyping() { typing_ = false; }

    // Caret steps.
    int PreviousPosition(int from) const;
    int NextPosition(int from) const;
    int PreviousWordStart(int from) const;
    int NextWordStart(int from) const;
    // The word (or run of blanks) that holds the position.
    std::pair<int, int> WordAround(int position) const;

private:
    int Snap(int position) const;
    bool IsWordCharacter(int position) const;

    std::u16string text_;
    int anchor_ = 0;
    int caret_ = 0;
    bool canUndo_ = false;
    bool typing_ = false;
    std::u16string undoText_;
    int undoAnchor_ = 0;
    int undoCaret_ = 0;
    unsigned undoStamp_ = 0;
};
