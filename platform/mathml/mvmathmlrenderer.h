// mvmathmlrenderer: the MathML rendering component of the maths text
// boxes. It reads a MathML document (pugixml), lays it out in the
// program's font through the platform's GDI (pango underneath) and draws
// it into a device context, at a base size and in ten styles of face,
// colour, weight and slant.
//
// Implemented: the presentation elements math, mrow, mi, mn, mo, mtext,
// ms, mspace, mstyle, mpadded, mphantom, msup, msub, msubsup, mfrac,
// msqrt, mroot, mfenced, mover, munder, munderover, mtable, mtr, mtd and
// semantics; the content elements ci, cn, csymbol and apply with eq, neq,
// lt, gt, leq, geq, plus, minus, times, divide and power, and vector.
// Unknown elements lay out their children in a row. Not here: stretchy
// operators, line breaking, mathvariant, attributes other than mfenced's
// fences and separators and mspace's width.
//
// Styles: 0 identifiers, 1 numbers, 2 operators, 3 text, 4 to 9 spare.
// Sizes are screen pixels; a document nested deeper than MaxDepth keeps
// its outer levels only, as layout and drawing recurse.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/comerror.h"
#include "platform/com/oleauto.h"
#include "platform/win/windef.h"

class mvmathmlrenderer {
public:
    static constexpr int StyleCount = 10;
    enum : int {
        STYLE_IDENTIFIER = 0,
        STYLE_NUMBER = 1,
        STYLE_OPERATOR = 2,
        STYLE_TEXT = 3,
    };
    // What GetRenderedSize answers.
    enum : int {
        RENDERED_WIDTH = 3,
        RENDERED_HEIGHT = 4,
    };
    static constexpr int MaxDepth = 100;
    // A document longer than this is refused.
    static constexpr size_t MaxLength = 1 << 20;

    struct TStyle {
        std::u16string face = u"Arial for Mirovanta Uni";
        COLORREF colour = 0;
        bool bold = false;
        bool italic = false;
    };

    mvmathmlrenderer();
    ~mvmathmlrenderer();
    mvmathmlrenderer(const mvmathmlrenderer&) = delete;
    mvmathmlrenderer& operator=(const mvmathmlrenderer&) = delete;

    // Reads and lays out the document: S_OK, or E_FAIL for text that is
    // not well-formed XML (nothing is then drawn and the size is 0).
    HRESULT SetMathML(std::u16string_view document);
    // The laid-out width (RENDERED_WIDTH) or height (RENDERED_HEIGHT) in screen
    // pixels; E_INVALIDARG for another property.
    HRESULT GetRenderedSize(int property, double* value, int reserved) const;
    // Draws the document with its top left at the context's logical
    // origin, one logical unit a pixel of the layout.
    HRESULT Draw(HDC dc, int part) const;
    HRESULT SetStyleFace(int style, std::u16string_view face);
    HRESULT SetStyleColour(int style, COLORREF colour);
    HRESULT SetStyleBold(int style, VARIANT_BOOL bold);
    HRESULT SetStyleItalic(int style, VARIANT_BOOL italic);
    // The colour of what no style colours (fraction bars, radicals).
    HRESULT SetColour(COLORREF colour);
    HRESULT SetFontSize(double pixels);

    const TStyle& GetStyle(int style) const { return styles_[static_cast<size_t>(style)]; }
    COLORREF GetColour() const { return colour_; }
    double GetFontSize() const { return fontSize_; }
    // The texts of the laid-out document, in drawing order (for tests).
    std::u16string GetTexts() const;

    struct TBox;

private:
    // Lays the parsed document out again (after a size or style change).
    void Relayout();
    // Sets a member of the style or size, laying out again only when it changes.
    template <typename T> void Change(T& member, T value);

    std::array<TStyle, StyleCount> styles_;
    COLORREF colour_ = 0;
    double fontSize_ = 16.0;
    std::string document_; // the last document set, as UTF-8
    std::unique_ptr<TBox> root_;
};
