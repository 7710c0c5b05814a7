// mvpicturetext: a text box's text when it holds pictures: the rich text
// (RTF) the text-box editor writes, read once with its pictures decoded,
// laid out in lines (one a paragraph, never wrapped) of the box's one font
// and pictures at their own size in the page's units (0.01 mm, as the box's
// font is given), and drawn on a context in the page's mapping, on screen
// or printer (whichever way its y grows).
//
// Not here: the text's own fonts, sizes and colours (a text box shows its
// text in its style's font and colour, as it shows plain text).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mvstring.h"
#include "platform/owl/TRect.h"

class TDC;
class mvshownpicture;

class mvpicturetext {
public:
    // Whether a box's text is such a text (RTF) rather than plain text.
    static bool IsPictureText(const mvstring& text);
    // The text without its pictures (plain text as it is): for the boxes
    // whose text is made around an object's values, which keep no pictures.
    static mvstring WithoutPictures(const mvstring& text);
    // The text's characters as Split counts them: a plain text as it is, a
    // picture text's paragraphs one character ("\n") apart, each picture
    // one object character.
    static std::u16string Positions(const mvstring& text);
    // The part of a text before start and the part from end on (positions
    // of Positions): each a picture text while it holds a picture, else its
    // plain text (paragraphs apart by CR LF).
    static void Split(const mvstring& text, size_t start, size_t end, mvstring& before, mvstring& after);
    // A plain middle (an object's values) between two parts, each plain or a
    // picture text: a picture text when either part is one, else the three
    // joined as they are.
    static mvstring Join(const mvstring& before, const mvstring& middle, const mvstring& after);
    // The text read; no lines when it is not RTF.
    explicit mvpicturetext(const mvstring& text);
    ~mvpicturetext();

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The width of the widest line and the height of all lines, in the
    // page's units (the box's font selected).
    TSize Measure(TDC& dc) const;
    // Draws the lines from the top of the rectangle down, each aligned
    // within it (0 left, 1 centre, 2 right), in the context's font and
    // text colour; pictures stand on the lines' baseline.
    void Draw(TDC& dc, const TRect& inside, int alignment) const;

private:
    // A piece of a line: text, or one picture.
    struct mvpiece {
        std::u16string text;
        std::shared_ptr<const mvshownpicture> picture;
    };
    // A line measured: its pieces' widths, its width, its height and its
    // baseline below its top (logical units, positive).
    struct mvmeasuredline {
        std::vector<int> widths;
        std::vector<TSize> pictures;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    std::vector<mvmeasuredline> MeasureLines(TDC& dc) const;

    std::vector<std::vector<mvpiece>> lines_;
};
