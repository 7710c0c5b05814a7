#include "objects2d/calculus/mvdependentmathstextbox.h"

#include <cmath>
#include <utility>

#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "objects2d/calculus/mvtextboxdialog.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TScreenDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr std::u16string_view EmptyIdentifier = u"<ci></ci>";
constexpr std::u16string_view BlockMath = u"<math display = 'block'>";
constexpr std::u16string_view PlainMath = u"<math>";
constexpr std::u16string_view NonBreakingSpace = u"&nbsp;";
constexpr int StyleCount = mvmathmlrenderer::StyleCount;

// Every occurrence of the pattern replaced.
std::u16string Replaced(std::u16string text, std::u16string_view pattern, std::u16string_view by) {
    for (size_t at = text.find(pattern); at != std::u16string::npos;
         at = text.find(pattern, at + by.size())) {
        text.replace(at, pattern.size(), by);
    }
    return text;
}

// Removes every occurrence of the pattern.
std::u16string Without(std::u16string text, std::u16string_view pattern) {
    return Replaced(std::move(text), pattern, u"");
}

std::u16string WithoutWhiteSpace(std::u16string text) {
    std::erase_if(text, [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t' || c == u' '; });
    return text;
}

} // namespace

// Construction

mvdependentmathstextbox::mvdependentmathstextbox() : renderer_(std::make_unique<mvmathmlrenderer>()) {}

mvdependentmathstextbox::mvdependentmathstextbox(const mvpoint& position)
    : mvdependenttextbox(position), renderer_(std::make_unique<mvmathmlrenderer>()) {}

mvdependentmathstextbox::mvdependentmathstextbox(StreamableInit)
    : mvdependenttextbox(streamableInit), renderer_(std::make_unique<mvmathmlrenderer>()) {}

mvdependentmathstextbox::~mvdependentmathstextbox() = default;

// Overridden operations

void mvdependentmathstextbox::Recalculate() {
    if (source_ == nullptr) {
        return;
    }
    if (live_) {
        text_ = BuildDocument();
        needsLayout_ = true;
    }
    if (attachMode_ == ATTACH_TO_POINT && grid_ != nullptr) {
        FollowAnchor();
    }
}

// The dialog shows the fragments as the user typed them, never their
// MathML; what is typed around the object text becomes the new fragments.
int mvdependentmathstextbox::Edit(TWindow* parent, mvstring&) {
    mvtextboxtransfer transfer;
    FillTransfer(transfer);
    if (live_ || text_.IsEmpty()) {
        transfer.text = FragmentAsTyped(textBefore_) + mvstring(OpenMarker) + GetObjectText(TEXT_DEFAULT) +
                        mvstring(CloseMarker) + FragmentAsTyped(textAfter_);
    }
    if (RunDialog(parent, transfer) != IDOK) {
        return IDCANCEL;
    }
    ApplyTransfer(transfer, parent);
    if (live_) {
        textBefore_ = FragmentAsMathML(textBefore_);
        textAfter_ = FragmentAsMathML(textAfter_);
        text_ = BuildDocument();
    }
    ApplyStyleToRenderer();
    needsLayout_ = true;
    return IDOK;
}

void mvdependentmathstextbox::Attach(TDC& dc, mvgrid* grid) {
    mvdependenttextbox::Attach(dc, grid);
    textBefore_ = FragmentAsMathML(textBefore_);
    textAfter_ = FragmentAsMathML(textAfter_);
}

// The rendered size is in screen pixels, turned into hundredths of a
// millimetre by the screen's size. The style reaches the renderer first, so
// that a box read from a page, an undo step or the clipboard shows in its
// own font (the renderer lays out again only when something changed).
void mvdependentmathstextbox::Layout(TDC&) {
    if (grid_ == nullptr) {
        return;
    }
    ApplyStyleToRenderer();
    layoutValid_ = 1;
    renderer_->SetMathML(WithoutEmptyIdentifiers(text_).View());
    double w = 0;
    double h = 0;
    renderer_->GetRenderedSize(mvmathmlrenderer::RENDERED_WIDTH, &w, 0);
    renderer_->GetRenderedSize(mvmathmlrenderer::RENDERED_HEIGHT, &h, 0);
    const TScreenDC screen;
    const double width = std::trunc(w * screen.GetDeviceCaps(HORZSIZE) / screen.GetDeviceCaps(HORZRES) * 100);
    const double height =
        std::trunc(h * screen.GetDeviceCaps(VERTSIZE) / screen.GetDeviceCaps(VERTRES) * 100);
    const double x = grid_->WorldToPixelX(position_.x);
    const double y = grid_->WorldToPixelY(position_.y);
    const double m = style_.margin * 100;
    const double left = std::trunc(x - m - std::trunc(width / 2));
    const double right = std::trunc(x + m + std::trunc(width / 2));
    const double top = std::trunc(y + m + std::trunc(height / 2));
    const double bottom = std::trunc(y - m - std::trunc(height / 2));
    if (!(bottom > -2147483647.0 && top < 2147483647.0 && left > -2147483647.0 && right < 2147483647.0)) {
        layoutValid_ = 0;
        return;
    }
    SetLayoutRect(left, top, right, bottom);
}

// The renderer draws in its own pixels, its fonts sized in them too,
// whatever the target's resolution: the context is mapped so that its
// layout fills the box inside the margin, on screen and paper alike.
void mvdependentmathstextbox::DrawText(TDC& dc) {
    if (layoutValid_ != 1) {
        return;
    }
    TRect inside = TextRect();
    dc.LPtoDP(inside);
    double w = 0;
    double h = 0;
    renderer_->GetRenderedSize(mvmathmlrenderer::RENDERED_WIDTH, &w, 0);
    renderer_->GetRenderedSize(mvmathmlrenderer::RENDERED_HEIGHT, &h, 0);
    if (inside.right == inside.left || inside.bottom == inside.top || w <= 0 || h <= 0) {
        return;
    }
    const double sx = w / (inside.right - inside.left);
    const double sy = h / (inside.bottom - inside.top);
    const TSize windowExtent = dc.GetWindowExt();
    const TSize viewportExtent = dc.GetViewportExt();
    const TPoint viewportOrigin = dc.GetViewportOrg();
    const TPoint windowOrigin = dc.GetWindowOrg();
    dc.SetWindowExt(TSize(mvTruncateToInt(sx * 1000), mvTruncateToInt(sy * 1000)));
    dc.SetViewportExt(TSize(1000, 1000));
    dc.SetViewportOrg(TPoint(inside.left, inside.top));
    dc.SetWindowOrg(TPoint(0, 0));
    TRegion clip;
    dc.GetClipRgn(clip);
    dc.SelectClipRgn(TRegion());
    renderer_->Draw(dc.GetHDC(), -1);
    dc.SelectClipRgn(clip);
    dc.SetWindowExt(windowExtent);
    dc.SetViewportExt(viewportExtent);
    dc.SetViewportOrg(viewportOrigin);
    dc.SetWindowOrg(windowOrigin);
}

// New operations

mvstring mvdependentmathstextbox::BuildDocument() const {
    return mvstring(u"<math>") + textBefore_ + GetObjectText(TEXT_MATHML) + textAfter_ + mvstring(u"</math>");
}

// The fragments are what the document holds before and after the object's
// element (the element found by its opening tag, its end by counting the
// same tag's nesting), without white space and without the math element's
// own tags, plain or block, so that the next document does not nest them.
void mvdependentmathstextbox::SplitMathText() {
    const std::u16string object(GetObjectText(TEXT_MATHML).View());
    const std::u16string text(text_.View());
    const size_t less = object.find(u'<');
    const size_t greater = less == std::u16string::npos ? less : object.find(u'>', less);
    if (greater == std::u16string::npos) {
        return;
    }
    const std::u16string opening = object.substr(less, greater - less + 1);
    const std::u16string bare = opening.substr(0, std::min(opening.find(u' '), opening.size() - 1)) + u">";
    const std::u16string closing = bare.substr(0, 1) + u"/" + bare.substr(1);
    const size_t start = text.find(opening);
    size_t end = std::u16string::npos;
    if (start != std::u16string::npos) {
        int depth = 1;
        size_t at = start + opening.size();
        while (depth > 0) {
            const size_t nextBare = text.find(bare, at);
            const size_t nextClosing = text.find(closing, at);
            if (nextBare == std::u16string::npos && nextClosing == std::u16string::npos) {
                break;
            }
            if (nextClosing == std::u16string::npos ||
                (nextBare != std::u16string::npos && nextBare < nextClosing)) {
                ++depth;
                at = nextBare + bare.size();
            } else {
                --depth;
                at = nextClosing + closing.size();
            }
        }
        if (depth == 0 && at > start + 1) {
            end = at;
        }
    }
    std::u16string before;
    if (start != std::u16string::npos && start >= 1) {
        before = WithoutWhiteSpace(Without(Without(text.substr(0, start), BlockMath), PlainMath));
    }
    std::u16string after;
    if (end != std::u16string::npos && end < text.size()) {
        after = WithoutWhiteSpace(Without(text.substr(end), u"</math>"));
    }
    textBefore_ = mvstring(before.empty() ? EmptyIdentifier : std::u16string_view(before));
    textAfter_ = mvstring(after.empty() ? EmptyIdentifier : std::u16string_view(after));
}

// Bold only for exactly 700; the size in screen pixels from the font's
// page height.
void mvdependentmathstextbox::ApplyStyleToRenderer() {
    const LOGFONTW font = style_.GetLogFont();
    const std::u16string_view face(font.lfFaceName);
    for (int style = 0; style < StyleCount; ++style) {
        renderer_->SetStyleFace(style, face);
        renderer_->SetStyleColour(style, style_.textColour);
        renderer_->SetStyleBold(style, font.lfWeight == FW_BOLD ? VARIANT_TRUE : VARIANT_FALSE);
        renderer_->SetStyleItalic(style, font.lfItalic != 0 ? VARIANT_TRUE : VARIANT_FALSE);
    }
    renderer_->SetColour(style_.textColour);
    const int points = MulDiv(font.lfHeight, 72, 2540);
    const TScreenDC screen;
    renderer_->SetFontSize(MulDiv(std::abs(points), screen.GetDeviceCaps(LOGPIXELSY), 72));
}

mvstring mvdependentmathstextbox::WithoutEmptyIdentifiers(const mvstring& document) {
    return mvstring(Without(std::u16string(document.View()), EmptyIdentifier));
}

mvstring mvdependentmathstextbox::FragmentAsMathML(const mvstring& fragment) {
    const std::u16string_view text = fragment.View();
    if (!text.empty() && text.front() == u'<') {
        return fragment;
    }
    return mvstring(u"<ci>" + Replaced(std::u16string(text), u" ", NonBreakingSpace) + u"</ci>");
}

// The fragment's text without its markup: the characters between tags,
// non-breaking spaces as spaces.
mvstring mvdependentmathstextbox::FragmentAsTyped(const mvstring& fragment) {
    std::u16string typed;
    bool inTag = false;
    for (const char16_t c : fragment.View()) {
        if (c == u'<' || c == u'>') {
            inTag = c == u'<';
        } else if (!inTag) {
            typed += c;
        }
    }
    return mvstring(Replaced(typed, NonBreakingSpace, u" "));
}

// Persistence
//
// Version 1: word32 1, then the dependent text box's record (its version
// 1). Only version 1 is read.

void mvdependentmathstextbox::Streamer::Write(opstream& os) const {
    os.writeWord32(1);
    GetObject()->WriteDependentBody(os);
}

int mvdependentmathstextbox::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    const uint32_t dependentVersion = is.readWord32();
    if (is.good() && dependentVersion != mvdependenttextbox::Streamer::Version) {
        return PS_UNKNOWN_VERSION;
    }
    return GetObject()->ReadDependentBody(is, dependentVersion);
}

REGISTER_STREAMABLE(mvdependentmathstextbox);
REGISTER_OBJECT_TYPE(mvdependentmathstextbox, mvdependentmathstextbox::TypeId);
