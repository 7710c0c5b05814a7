/*
 * Lays a MathML document out as a tree of boxes and draws that tree with GDI. The document is
 * converted to UTF-8, parsed and measured by a recursive layout object that lives for one pass;
 * the finished tree stays in root_ and serves drawing, sizes and text collection until the next
 * layout. A changed face, weight, slant or font size rebuilds the tree at once if a document is
 * held, while colours are read only when drawing. Setting the styles before the document therefore
 * saves layouts. A null root_ means that there is nothing to show.
 */
#include "platform/mathml/mvmathmlrenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <pugixml.hpp>

#include "platform/win/unicode.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// A laid-out piece of the document: a text run, or a group of children
// placed relative to the group's origin (its left end on the baseline,
// y growing downwards), with lines of its own (fraction bars, radicals).
struct mvmathmlrenderer::TBox {
    // End points relative to the origin of the box that holds the line, like the places of its
    // children.
    struct TLine {
        double x1, y1, x2, y2;
    };
    std::u16string text;
    // Index into the renderer's styles; Draw looks the face and colour up again through it.
    int style = STYLE_TEXT;
    double size = 16; // pixels of the text's font
    // Adds a slant to an upright style; it cannot take the slant from an italic one.
    bool italic = false;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double x = 0; // place in the parent
    double y = 0;
    // Drawing order and also the order in which CollectTexts reads, which need not be left to
    // right.
    std::vector<TBox> children;
    std::vector<TLine> lines;
    // One thickness for all lines of this box, in pixels before rounding.
    double lineWidth = 1;
};

namespace {

using TBox = mvmathmlrenderer::TBox;

// Scripts are this much smaller than their base, never below the floor.
constexpr double ScriptScale = 0.71;
constexpr double SmallestScale = 0.5;

// Operators that take space on both sides, and those that take it after.
constexpr std::u16string_view SpacedOperators =
    u"=+-\u2212\u00D7\u00B7<>\u2264\u2265\u2260\u00B1\u00F7\u2192";
constexpr std::u16string_view TrailingSpaced = u",;";

// HTML's entities the program's texts use, which XML does not define.
std::string WithXmlEntities(std::string text) {
    static const std::pair<std::string_view, std::string_view> entities[] = {
        {"&nbsp;", "&#160;"},  {"&minus;", "&#8722;"}, {"&times;", "&#215;"}, {"&pi;", "&#960;"},
        {"&theta;", "&#952;"}, {"&le;", "&#8804;"},    {"&ge;", "&#8805;"},   {"&ne;", "&#8800;"}};
    for (const auto& [from, to] : entities) {
        // The search goes on behind the replacement, so inserted text is not scanned again. "&le;"
        // becomes "&#8804;", which the XML parser then turns into the character.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

std::u16string Trimmed(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u" \t\r\n");
    if (first == std::u16string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(u" \t\r\n");
    return std::u16string(text.substr(first, last - first + 1));
}

// The text content of an element, its children's texts included.
std::u16string TextOf(const pugi::xml_node& node) {
    return Trimmed(Utf8ToUtf16(node.text().get()));
}

// Builds the box tree for one parsed document. Each method returns a finished box measured around
// its own origin, and the caller then sets x and y, so children are always measured before the
// parent places them. The styles are held by reference and must outlive the object.
class mvlayout {
public:
    using TStyles = std::array<mvmathmlrenderer::TStyle, mvmathmlrenderer::StyleCount>;

    mvlayout(const TStyles& styles, double baseSize) : styles_(styles), baseSize_(baseSize) {
        // Text is measured on the screen's context, which is held for the whole pass and given
        // back in the destructor. Copying is deleted because two owners would release it twice.
        screen_ = GetDC(nullptr);
    }
    ~mvlayout() { ReleaseDC(nullptr, screen_); }
    mvlayout(const mvlayout&) = delete;
    mvlayout& operator=(const mvlayout&) = delete;

    // Chooses the layout by the element's name without its prefix, so "m:mi" and "mi" are treated
    // alike. Names not listed, such as "math" or "mrow", are laid out as a plain row of their
    // children. Scale is relative to the base font size, and depth grows with each nested element.
    TBox Element(const pugi::xml_node& node, double scale, int depth) {
        // Bounds the recursion: elements nested deeper become empty boxes instead of using up the
        // stack.
        if (depth > mvmathmlrenderer::MaxDepth) {
            return TBox();
        }
        const std::string_view name = LocalName(node.name());
        if (name == "mi" || name == "ci") {
            const std::u16string text = TextOf(node);
            // An identifier of one UTF-16 unit is slanted and a longer one is not, as is usual in
            // mathematics: "x" is italic, "sin" upright.
            return Text(text, mvmathmlrenderer::STYLE_IDENTIFIER, scale, text.size() == 1);
        }
        if (name == "mn" || name == "cn") {
            return Text(TextOf(node), mvmathmlrenderer::STYLE_NUMBER, scale, false);
        }
        if (name == "mo") {
            return Operator(TextOf(node), scale);
        }
        if (name == "mtext" || name == "ms" || name == "csymbol") {
            // Not trimmed, unlike the other leaves, because blanks at the ends of a text are part
            // of its spacing.
            return Text(Utf8ToUtf16(node.text().get()), mvmathmlrenderer::STYLE_TEXT, scale, false);
        }
        if (name == "mspace") {
            TBox space;
            // The number is taken in ems and held between 0 and 100: "0.5em" with a base size of
            // 16 and scale 1 gives 8 pixels.
            space.width = std::max(0.0, node.attribute("width").as_double(0.0)) * Em(scale);
            space.width = std::min(space.width, 100 * Em(scale));
            return space;
        }
        if (name == "mfrac") {
            return Fraction(Child(node, 0, scale, depth), Child(node, 1, scale, depth), scale);
        }
        if (name == "msqrt") {
            // All children together form the radicand, whereas mroot takes its first child as the
            // radicand and its second as the index.
            return Root(Row(node, scale, depth), nullptr, scale);
        }
        if (name == "mroot") {
            TBox index = Child(node, 1, Smaller(scale), depth);
            return Root(Child(node, 0, scale, depth), &index, scale);
        }
        if (name == "msup" || name == "msub" || name == "msubsup") {
            const bool hasSub = name != "msup";
            const bool hasSup = name != "msub";
            TBox base = Child(node, 0, scale, depth);
            TBox first = Child(node, 1, Smaller(scale), depth);
            TBox second = name == "msubsup" ? Child(node, 2, Smaller(scale), depth) : TBox();
            // With a single script the second child serves as whichever one the name asks for;
            // only msubsup reads a third child, as the superscript.
            return Scripts(std::move(base), hasSub ? &first : nullptr,
                           hasSup ? (name == "msubsup" ? &second : &first) : nullptr, scale);
        }
        if (name == "mover" || name == "munder" || name == "munderover") {
            TBox base = Child(node, 0, scale, depth);
            TBox first = Child(node, 1, Smaller(scale), depth);
            TBox second = name == "munderover" ? Child(node, 2, Smaller(scale), depth) : TBox();
            const TBox* under = name == "mover" ? nullptr : &first;
            const TBox* over = name == "munder" ? nullptr : (name == "munderover" ? &second : &first);
            return Stack(std::move(base), under, over, scale);
        }
        if (name == "mfenced") {
            return Fenced(node, scale, depth);
        }
        if (name == "mtable") {
            return Table(node, scale, depth);
        }
        if (name == "mphantom") {
            TBox hidden = Row(node, scale, depth);
            hidden.children.clear();
            hidden.lines.clear();
            return hidden;
        }
        if (name == "apply") {
            return Apply(node, scale, depth);
        }
        if (name == "vector") {
            // Drawn as a row of components in parentheses with commas between them.
            return Bracketed(Items(node, scale, depth), u"(", u")", u",", scale);
        }
        if (name == "semantics") {
            // Shows the first child only, so annotations that follow it are left out.
            return Child(node, 0, scale, depth);
        }
        if (name == "annotation" || name == "annotation-xml") {
            return TBox();
        }
        return Row(node, scale, depth);
    }

private:
    static std::string_view LocalName(std::string_view name) {
        const size_t colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }
    // Nested scripts shrink from 1 to 0.71, then to about 0.504, and stay at 0.5 from there on.
    static double Smaller(double scale) { return std::max(SmallestScale, scale * ScriptScale); }
    double Em(double scale) const { return baseSize_ * scale; }

    // Text nodes and comments between elements are skipped, so indentation in the source leaves no
    // gaps.
    std::vector<TBox> Items(const pugi::xml_node& node, double scale, int depth) {
        std::vector<TBox> items;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                items.push_back(Element(child, scale, depth + 1));
            }
        }
        return items;
    }

    // The index counts elements only, from 0. A missing operand gives an empty box, so an
    // unfinished fraction or script still lays out the parts it has.
    TBox Child(const pugi::xml_node& node, int index, double scale, int depth) {
        int at = 0;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element && at++ == index) {
                return Element(child, scale, depth + 1);
            }
        }
        return TBox();
    }

    // Measures the children and sets them side by side on one baseline; a childless element
    // without text ends as a box of no size.
    TBox Row(const pugi::xml_node& node, double scale, int depth) {
        TBox row = Join(Items(node, scale, depth));
        // A row holding text only (a stray text node) shows it.
        if (row.children.empty()) {
            const std::u16string text = TextOf(node);
            if (!text.empty()) {
                return Text(text, mvmathmlrenderer::STYLE_TEXT, scale, false);
            }
        }
        return row;
    }

    // Each item starts where the one before it ends: widths 10, 6 and 8 give places 0, 10 and 16
    // and a total of 24. The row is as high and as deep as its highest and deepest items.
    static TBox Join(std::vector<TBox> items) {
        TBox row;
        for (TBox& item : items) {
            item.x = row.width;
            item.y = 0;
            row.width += item.width;
            row.ascent = std::max(row.ascent, item.ascent);
            row.descent = std::max(row.descent, item.descent);
            row.children.push_back(std::move(item));
        }
        return row;
    }

    // The caller owns the font and must delete it. Draw builds its fonts from the same values, so
    // a change here must be made there too, or the text no longer fits the measured boxes.
    HFONT MakeFont(int style, double size, bool italic) const {
        const mvmathmlrenderer::TStyle& chosen = styles_[static_cast<size_t>(style)];
        LOGFONTW font;
        // A negative height asks GDI for the size of the characters without internal leading, so
        // it matches the em the spacing is reckoned in.
        font.lfHeight = -static_cast<LONG>(std::lround(std::max(1.0, size)));
        font.lfWeight = chosen.bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = chosen.italic || italic ? 1 : 0;
        font.lfCharSet = DEFAULT_CHARSET;
        // A longer face name is cut to what the fixed array can take.
        const size_t length = std::min(chosen.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
        std::copy_n(chosen.face.data(), length, font.lfFaceName);
        return CreateFontIndirectW(&font);
    }

    TBox Text(std::u16string text, int style, double scale, bool italic) {
        TBox box;
        box.text = std::move(text);
        box.style = style;
        box.size = Em(scale);
        box.italic = italic;
        HFONT font = MakeFont(style, box.size, italic);
        HGDIOBJ previous = SelectObject(screen_, font);
        SIZE extent{};
        GetTextExtentPoint32W(screen_, box.text.c_str(), static_cast<int>(box.text.size()), &extent);
        TEXTMETRICW metrics;
        GetTextMetricsW(screen_, &metrics);
        // The old font goes back first, as GDI must not delete an object that is still selected.
        SelectObject(screen_, previous);
        DeleteObject(font);
        box.width = extent.cx;
        // These are the font's own measures, not those of the letters: "a" and "h" of one font and
        // size get the same height, and an empty text still has a height though no width.
        box.ascent = metrics.tmAscent;
        box.descent = metrics.tmDescent;
        return box;
    }

    // The glyph is put in an outer box so that its spacing counts as part of the width. With an em
    // of 16, "=" gets 3.52 pixels on both sides and "," gets 2.72 after it. Operators of more than
    // one unit get no space.
    TBox Operator(const std::u16string& text, double scale) {
        TBox glyph = Text(text, mvmathmlrenderer::STYLE_OPERATOR, scale, false);
        const bool spaced = text.size() == 1 && SpacedOperators.find(text[0]) != std::u16string_view::npos;
        const bool trailing = text.size() == 1 && TrailingSpaced.find(text[0]) != std::u16string_view::npos;
        const double space = spaced ? 0.22 * Em(scale) : 0.0;
        const double after = trailing ? 0.17 * Em(scale) : space;
        TBox box;
        glyph.x = space;
        box.width = space + glyph.width + after;
        box.ascent = glyph.ascent;
        box.descent = glyph.descent;
        box.children.push_back(std::move(glyph));
        return box;
    }

    // The axis lies about a quarter em above the baseline.
    double Axis(double scale) const { return 0.27 * Em(scale); }

    // Both parts are centred and stacked around the axis, which is the height of the bar above the
    // baseline. With an em of 16 the gap is 1.92, the bar 0.96 and the axis 4.32, so a numerator
    // with a descent of 4 has its baseline 4.32 + 1.92 + 0.48 + 4 = 10.72 pixels above that of the
    // row.
    TBox Fraction(TBox top, TBox bottom, double scale) {
        TBox box;
        const double gap = std::max(1.0, 0.12 * Em(scale));
        const double bar = std::max(1.0, 0.06 * Em(scale));
        box.width = std::max(top.width, bottom.width) + 2 * gap;
        const double axis = Axis(scale);
        top.x = (box.width - top.width) / 2;
        top.y = -axis - gap - bar / 2 - top.descent;
        bottom.x = (box.width - bottom.width) / 2;
        bottom.y = -axis + gap + bar / 2 + bottom.ascent;
        // Taken from the placed parts: negative y is above the baseline, so the numerator's offset
        // changes sign here while the denominator's is used as it is.
        box.ascent = -top.y + top.ascent;
        box.descent = bottom.y + bottom.descent;
        box.lines.push_back({gap / 2, -axis, box.width - gap / 2, -axis});
        box.lineWidth = bar;
        box.children.push_back(std::move(top));
        box.children.push_back(std::move(bottom));
        return box;
    }

    // A radical: a short rise, a long stroke down and up to the bar over
    // the radicand; an index sits in the rise's angle.
    TBox Root(TBox radicand, const TBox* index, double scale) {
        TBox box;
        const double em = Em(scale);
        const double gap = std::max(1.0, 0.12 * em);
        const double top = radicand.ascent + gap;
        const double sign = 0.55 * em;
        double left = 0;
        if (index != nullptr) {
            TBox placed = *index;
            placed.x = 0;
            // The foot of the index lies at half the height of the bar, just clear of the rise.
            placed.y = -top / 2 - placed.descent;
            // The index may reach over the first 0.4 of the sign; only the rest pushes the sign
            // right. With an em of 16 the sign is 8.8 wide, so an index of width 6 moves it by 6 -
            // 3.52 = 2.48.
            left = std::max(0.0, placed.width - sign * 0.4);
            box.ascent = std::max(box.ascent, -placed.y + placed.ascent);
            box.children.push_back(std::move(placed));
        }
        const double bottom = radicand.descent;
        box.lines.push_back({left, -top * 0.4, left + sign * 0.3, -top * 0.5});
        box.lines.push_back({left + sign * 0.3, -top * 0.5, left + sign * 0.6, bottom});
        box.lines.push_back({left + sign * 0.6, bottom, left + sign, -top});
        // The bar ends half a gap before the box does. An em of 16, a radicand of width 20 and no
        // index give a bar up to 30.72 in a box 31.68 wide.
        box.lines.push_back({left + sign, -top, left + sign + radicand.width + gap, -top});
        box.lineWidth = std::max(1.0, 0.06 * em);
        radicand.x = left + sign + gap / 2;
        radicand.y = 0;
        box.width = radicand.x + radicand.width + gap;
        // The line's thickness is added so that the bar, drawn centred on its height, stays inside
        // the box; an index that reaches higher wins.
        box.ascent = std::max(box.ascent, top + box.lineWidth);
        box.descent = std::max(radicand.descent, bottom);
        box.children.push_back(std::move(radicand));
        return box;
    }

    // Both scripts start at the right end of the base, one above the other, so the wider of the
    // two decides the added width. Either pointer may be null, and the scripts arrive already
    // measured at their smaller scale.
    TBox Scripts(TBox base, const TBox* sub, const TBox* sup, double scale) {
        TBox box;
        const double em = Em(scale);
        double width = base.width;
        box.ascent = base.ascent;
        box.descent = base.descent;
        double scriptWidth = 0;
        if (sup != nullptr) {
            TBox placed = *sup;
            placed.x = width + 0.05 * em;
            // Raised by a share of the base's height, but at least so far that the script's foot
            // stays 0.3 em above the baseline. A base ascent of 15, a script descent of 3 and an
            // em of 16 give the larger of 8.25 and 7.8.
            placed.y = -std::max(base.ascent * 0.55, placed.descent + 0.3 * em);
            box.ascent = std::max(box.ascent, -placed.y + placed.ascent);
            scriptWidth = std::max(scriptWidth, placed.width + 0.05 * em);
            box.children.push_back(std::move(placed));
        }
        if (sub != nullptr) {
            TBox placed = *sub;
            placed.x = width + 0.02 * em;
            // Lowered by 0.6 of its own ascent, at least 0.2 em: an ascent of 10 gives 6 pixels.
            placed.y = std::max(0.2 * em, placed.ascent * 0.6);
            box.descent = std::max(box.descent, placed.y + placed.descent);
            scriptWidth = std::max(scriptWidth, placed.width + 0.02 * em);
            box.children.push_back(std::move(placed));
        }
        box.width = width + scriptWidth;
        // The base is moved last because its measures are needed above, yet goes to the front so
        // that collected texts name it before its scripts.
        box.children.insert(box.children.begin(), std::move(base));
        return box;
    }

    // Centres the parts on the widest one and leaves the baseline with the base, so the whole
    // lines up with its neighbours in a row.
    TBox Stack(TBox base, const TBox* under, const TBox* over, double scale) {
        TBox box;
        const double gap = 0.08 * Em(scale);
        box.width = base.width;
        for (const TBox* part : {under, over}) {
            if (part != nullptr) {
                box.width = std::max(box.width, part->width);
            }
        }
        base.x = (box.width - base.width) / 2;
        box.ascent = base.ascent;
        box.descent = base.descent;
        if (over != nullptr) {
            TBox placed = *over;
            placed.x = (box.width - placed.width) / 2;
            // With an em of 16, a base ascent of 15 and a descent of 3 for the upper part, its
            // baseline is at -(15 + 1.28 + 3) = -19.28.
            placed.y = -base.ascent - gap - placed.descent;
            box.ascent = -placed.y + placed.ascent;
            box.children.push_back(std::move(placed));
        }
        if (under != nullptr) {
            TBox placed = *under;
            placed.x = (box.width - placed.width) / 2;
            placed.y = base.descent + gap + placed.ascent;
            box.descent = placed.y + placed.descent;
            box.children.push_back(std::move(placed));
        }
        box.children.push_back(std::move(base));
        return box;
    }

    // Consumes the items and joins them with brackets and separators. The brackets are ordinary
    // glyphs at the given scale and do not grow with what they enclose.
    TBox Bracketed(std::vector<TBox> items, std::u16string_view open, std::u16string_view close,
                   std::u16string_view separators, double scale) {
        std::vector<TBox> row;
        if (!open.empty()) {
            row.push_back(Text(std::u16string(open), mvmathmlrenderer::STYLE_OPERATOR, scale, false));
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0 && !separators.empty()) {
                // The last separator repeats when there are too few: ";," between four items gives
                // a;b,c,d. The test for an empty list above keeps size() - 1 from wrapping round.
                const char16_t separator = separators[std::min(i - 1, separators.size() - 1)];
                row.push_back(Operator(std::u16string(1, separator), scale));
            }
            row.push_back(std::move(items[i]));
        }
        if (!close.empty()) {
            row.push_back(Text(std::u16string(close), mvmathmlrenderer::STYLE_OPERATOR, scale, false));
        }
        return Join(std::move(row));
    }

    TBox Fenced(const pugi::xml_node& node, double scale, int depth) {
        const auto attribute = [&](const char* name, std::u16string_view fallback) {
            const pugi::xml_attribute found = node.attribute(name);
            // A missing attribute takes the default, while one given as empty stays empty: open=""
            // draws no opening bracket.
            return found ? Utf8ToUtf16(found.value()) : std::u16string(fallback);
        };
        const std::u16string open = attribute("open", u"(");
        const std::u16string close = attribute("close", u")");
        std::u16string separators = attribute("separators", u",");
        // Blanks may stand between the separators in the attribute and are not separators
        // themselves.
        separators.erase(std::remove(separators.begin(), separators.end(), u' '), separators.end());
        return Bracketed(Items(node, scale, depth), open, close, separators, scale);
    }

    // Works in two passes: all cells are measured first, because a column's width depends on every
    // row, and then placed. Rows may differ in length; a short one leaves its last columns empty.
    TBox Table(const pugi::xml_node& node, double scale, int depth) {
        std::vector<std::vector<TBox>> rows;
        size_t columns = 0;
        for (const pugi::xml_node& row : node.children()) {
            if (row.type() != pugi::node_element) {
                continue;
            }
            // A child that is no "mtr" counts as a row with one cell.
            std::vector<TBox> cells = LocalName(row.name()) == "mtr"
                                          ? Items(row, scale, depth + 1)
                                          : std::vector<TBox>{Element(row, scale, depth + 1)};
            columns = std::max(columns, cells.size());
            rows.push_back(std::move(cells));
        }
        std::vector<double> widths(columns, 0.0);
        for (const auto& cells : rows) {
            for (size_t c = 0; c < cells.size(); ++c) {
                widths[c] = std::max(widths[c], cells[c].width);
            }
        }
        const double gap = 0.5 * Em(scale);
        TBox box;
        double y = 0;
        for (auto& cells : rows) {
            double ascent = 0;
            double descent = 0;
            for (const TBox& cell : cells) {
                ascent = std::max(ascent, cell.ascent);
                descent = std::max(descent, cell.descent);
            }
            // Here y moves from the top of the row to its baseline, which all its cells share;
            // after the cells it moves past their descent and 0.2 em of space.
            y += ascent;
            double x = 0;
            for (size_t c = 0; c < cells.size(); ++c) {
                // Centred in the column. The width is read before the cell is moved into the box
                // below.
                cells[c].x = x + (widths[c] - cells[c].width) / 2;
                cells[c].y = y;
                x += widths[c] + gap;
                box.children.push_back(std::move(cells[c]));
            }
            y += descent + 0.2 * Em(scale);
        }
        for (size_t c = 0; c < columns; ++c) {
            // The gap stands between columns only, not after the last.
            box.width += widths[c] + (c + 1 < columns ? gap : 0.0);
        }
        // The table is centred on the axis.
        const double shift = y / 2 + Axis(scale);
        // Until here the rows run down from 0. With a total height of 40 and an em of 16 the shift
        // is 20 + 4.32, so the table reaches from -24.32 to 15.68 and its middle lies at -4.32,
        // the axis.
        for (TBox& child : box.children) {
            child.y -= shift;
        }
        box.ascent = shift;
        box.descent = std::max(0.0, y - shift);
        return box;
    }

    // Content markup: the operator's symbol between the arguments, a power
    // as a superscript.
    TBox Apply(const pugi::xml_node& node, double scale, int depth) {
        pugi::xml_node head;
        std::vector<pugi::xml_node> arguments;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            // The first element is the operator and the later ones its arguments. Nodes are light
            // handles into the parsed document, which must stay alive during the layout.
            if (!head) {
                head = child;
            } else {
                arguments.push_back(child);
            }
        }
        const std::string_view op = head ? LocalName(head.name()) : std::string_view();
        static const std::pair<std::string_view, std::u16string_view> symbols[] = {
            {"eq", u"="},         {"neq", u"\u2260"},   {"lt", u"<"},   {"gt", u">"},
            {"leq", u"\u2264"},   {"geq", u"\u2265"},   {"plus", u"+"}, {"minus", u"\u2212"},
            {"times", u"\u00D7"}, {"divide", u"\u00F7"}};
        // A power with another number of arguments goes on to the plain row at the end, as it has
        // no symbol in the table.
        if (op == "power" && arguments.size() == 2) {
            TBox exponent = Element(arguments[1], Smaller(scale), depth + 1);
            return Scripts(Element(arguments[0], scale, depth + 1), nullptr, &exponent, scale);
        }
        for (const auto& [name, symbol] : symbols) {
            if (op != name) {
                continue;
            }
            std::vector<TBox> row;
            // A lone argument gets the symbol in front, so minus with x gives a negative x; with
            // three arguments plus gives a + b + c.
            if (arguments.size() == 1) {
                row.push_back(Operator(std::u16string(symbol), scale));
            }
            for (size_t i = 0; i < arguments.size(); ++i) {
                if (i > 0) {
                    row.push_back(Operator(std::u16string(symbol), scale));
                }
                row.push_back(Element(arguments[i], scale, depth + 1));
            }
            return Join(std::move(row));
        }
        // An operator it does not know: the head and its arguments in a row,
        // the head being what the program wrote (text or an element).
        std::vector<TBox> row;
        if (head) {
            row.push_back(Element(head, scale, depth + 1));
        }
        for (const pugi::xml_node& argument : arguments) {
            row.push_back(Element(argument, scale, depth + 1));
        }
        return Join(std::move(row));
    }

    const TStyles& styles_;
    double baseSize_;
    HDC screen_ = nullptr;
};

// Appends a box's own text before its children's, without separators, so "x" followed by "2" reads
// "x2".
void CollectTexts(const TBox& box, std::u16string& out) {
    out += box.text;
    for (const TBox& child : box.children) {
        CollectTexts(child, out);
    }
}

} // namespace

// Defined here, where TBox is complete, as the owning pointer root_ needs for deleting the tree.
mvmathmlrenderer::mvmathmlrenderer() = default;
mvmathmlrenderer::~mvmathmlrenderer() = default;

// A box hands its document over at every layout; the same document keeps
// the layout made for it.
HRESULT mvmathmlrenderer::SetMathML(std::u16string_view document) {
    // Too long a document also drops the previous one, so nothing old stays on show. The length
    // counts UTF-16 units.
    if (document.size() > MaxLength) {
        root_.reset();
        document_.clear();
        return E_INVALIDARG;
    }
    std::string converted = WithXmlEntities(Utf16ToUtf8(document));
    // The converted text is kept even if it does not parse, so giving the same faulty document
    // again fails without another attempt. An empty one always goes through Relayout, which clears
    // the tree.
    if (converted != document_ || converted.empty()) {
        document_ = std::move(converted);
        Relayout();
    }
    return root_ != nullptr ? S_OK : E_FAIL;
}

HRESULT mvmathmlrenderer::GetRenderedSize(int property, double* value, int) const {
    if (value == nullptr) {
        return E_POINTER;
    }
    if (property != RENDERED_WIDTH && property != RENDERED_HEIGHT) {
        return E_INVALIDARG;
    }
    *value = 0;
    // Without a layout the size is 0 and the call still succeeds. Fractions are rounded up so that
    // the picture is not cut: 31.68 gives 32.
    if (root_ != nullptr) {
        *value = std::ceil(property == RENDERED_WIDTH ? root_->width : root_->ascent + root_->descent);
    }
    return S_OK;
}

HRESULT mvmathmlrenderer::Draw(HDC dc, int) const {
    if (dc == nullptr) {
        return E_INVALIDARG;
    }
    if (root_ == nullptr) {
        return S_OK;
    }
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    // Boxes have their origin on the baseline, so TextOutW must take its y as the baseline too.
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    // Offsets add up as doubles on the way down and are rounded only at output, so rounding errors
    // do not build up in deep trees. A std::function is used because the lambda calls itself.
    const std::function<void(const TBox&, double, double)> draw = [&](const TBox& box, double x, double y) {
        if (!box.lines.empty()) {
            // Bars and radicals take the renderer's colour, texts that of their style.
            HPEN pen = CreatePen(PS_SOLID, static_cast<int>(std::lround(box.lineWidth)), colour_);
            HGDIOBJ previous = SelectObject(dc, pen);
            for (const TBox::TLine& line : box.lines) {
                MoveToEx(dc, static_cast<int>(std::lround(x + line.x1)),
                         static_cast<int>(std::lround(y + line.y1)), nullptr);
                LineTo(dc, static_cast<int>(std::lround(x + line.x2)),
                       static_cast<int>(std::lround(y + line.y2)));
            }
            // The previous object is selected again before the pen is deleted; the font below is
            // handled the same way.
            SelectObject(dc, previous);
            DeleteObject(pen);
        }
        if (!box.text.empty()) {
            const TStyle& style = styles_[static_cast<size_t>(box.style)];
            LOGFONTW font;
            // Must match MakeFont, whose fonts gave the widths and heights in the tree.
            font.lfHeight = -static_cast<LONG>(std::lround(std::max(1.0, box.size)));
            font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
            font.lfItalic = style.italic || box.italic ? 1 : 0;
            font.lfCharSet = DEFAULT_CHARSET;
            std::copy_n(style.face.data(), std::min(style.face.size(), static_cast<size_t>(LF_FACESIZE - 1)),
                        font.lfFaceName);
            HFONT handle = CreateFontIndirectW(&font);
            HGDIOBJ previous = SelectObject(dc, handle);
            SetTextColor(dc, style.colour);
            TextOutW(dc, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), box.text.c_str(),
                     static_cast<int>(box.text.size()));
            SelectObject(dc, previous);
            DeleteObject(handle);
        }
        for (const TBox& child : box.children) {
            draw(child, x + child.x, y + child.y);
        }
    };
    // Starting one ascent down puts the top left corner of the formula at the context's origin; a
    // caller who wants it elsewhere moves the origin.
    draw(*root_, 0, root_->ascent);
    // Undoes the background mode, text alignment and text colour set above.
    RestoreDC(dc, saved);
    return S_OK;
}

HRESULT mvmathmlrenderer::SetStyleFace(int style, std::u16string_view face) {
    if (style < 0 || style >= StyleCount) {
        return E_INVALIDARG;
    }
    // The explicit string gives both parameters of Change the same type, which its template needs.
    Change(styles_[static_cast<size_t>(style)].face, std::u16string(face));
    return S_OK;
}

HRESULT mvmathmlrenderer::SetStyleColour(int style, COLORREF colour) {
    if (style < 0 || style >= StyleCount) {
        return E_INVALIDARG;
    }
    // Colours change no measure, so there is no new layout; Draw reads them from the style.
    styles_[static_cast<size_t>(style)].colour = colour;
    return S_OK;
}

HRESULT mvmathmlrenderer::SetStyleBold(int style, VARIANT_BOOL bold) {
    if (style < 0 || style >= StyleCount) {
        return E_INVALIDARG;
    }
    // Any value but VARIANT_FALSE counts as true, so both 1 and VARIANT_TRUE (-1) set it.
    Change(styles_[static_cast<size_t>(style)].bold, bold != VARIANT_FALSE);
    return S_OK;
}

HRESULT mvmathmlrenderer::SetStyleItalic(int style, VARIANT_BOOL italic) {
    if (style < 0 || style >= StyleCount) {
        return E_INVALIDARG;
    }
    Change(styles_[static_cast<size_t>(style)].italic, italic != VARIANT_FALSE);
    return S_OK;
}

HRESULT mvmathmlrenderer::SetColour(COLORREF colour) {
    colour_ = colour;
    return S_OK;
}

// Sizes below a pixel or beyond a page's reach are refused.
HRESULT mvmathmlrenderer::SetFontSize(double pixels) {
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    if (!(pixels >= 1.0 && pixels <= 10000.0)) {
        return E_INVALIDARG;
    }
    Change(fontSize_, pixels);
    return S_OK;
}

std::u16string mvmathmlrenderer::GetTexts() const {
    std::u16string texts;
    if (root_ != nullptr) {
        CollectTexts(*root_, texts);
    }
    return texts;
}

// Boxes apply their whole style before each layout: only a change lays out again.
template <typename T> void mvmathmlrenderer::Change(T& member, T value) {
    if (member != value) {
        // The value must be stored before Relayout, which reads the members. Without a document
        // that call returns at once, so setting styles early costs next to nothing.
        member = std::move(value);
        Relayout();
    }
}

void mvmathmlrenderer::Relayout() {
    // The old tree goes first, so each early return below leaves root_ null, which SetMathML
    // reports as a failure.
    root_.reset();
    if (document_.empty()) {
        return;
    }
    pugi::xml_document parsed;
    // The second option keeps a text of blanks alone when it is its element's only child, so an
    // mtext holding one space keeps its width.
    if (!parsed.load_buffer(document_.data(), document_.size(),
                            pugi::parse_default | pugi::parse_ws_pcdata_single)) {
        return;
    }
    const pugi::xml_node top = parsed.document_element();
    if (!top) {
        return;
    }
    mvlayout layout(styles_, fontSize_);
    // The boxes own copies of their texts, so the tree outlives the parsed document and the layout
    // object, both of which end here.
    root_ = std::make_unique<TBox>(layout.Element(top, 1.0, 0));
}
