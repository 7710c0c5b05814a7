#include "objects2d/calculus/mvdependenttextbox.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "objects2d/calculus/mvdependenttextboxdialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {

// Details-text flags.
constexpr int DetailsDetailed = 0x1;
constexpr int DetailsWithoutName = 0x2;
constexpr int DetailsRightToLeft = 0x8;
constexpr int DetailsMathML = 0x10;

// A details text counts as markup when it starts with a tag, or closes one.
bool IsMarkup(std::u16string_view text) {
    if (!text.empty() && text.front() == u'<') {
        return true;
    }
    const size_t closing = text.find(u"</");
    return closing != std::u16string_view::npos && text.find(u'>', closing) != std::u16string_view::npos;
}

std::u16string_view WithoutLeadingTabs(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u'\t');
    return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

// A dragged box stays within the maximum distance (millimetres) of the
// anchor's place on the page.
void LimitToAnchor(mvmovablerectangle& outline, const mvgrid& grid, const mvpoint& anchor,
                   double maximumDistance) {
    const TPoint centre(grid.WorldToPixelX(anchor.x), grid.WorldToPixelY(anchor.y));
    outline.SetDistanceLimit(centre, mvTruncateToInt(maximumDistance * 100));
}

} // namespace

// Construction

mvdependenttextbox::mvdependenttextbox() {
    constructionVariant_ = 0;
}

mvdependenttextbox::mvdependenttextbox(const mvpoint& position) : mvtextbox(position) {
    constructionVariant_ = 0;
}

mvdependenttextbox::mvdependenttextbox(StreamableInit) : mvtextbox(streamableInit) {}

// Overridden operations

void mvdependenttextbox::Recalculate() {
    if (source_ == nullptr) {
        return;
    }
    if (live_) {
        text_ = mvpicturetext::Join(textBefore_, GetObjectText(TEXT_DEFAULT), textAfter_);
        needsLayout_ = true;
    }
    if (attachMode_ == ATTACH_TO_POINT && grid_ != nullptr) {
        FollowAnchor();
    }
}

int mvdependenttextbox::Edit(TWindow* parent, mvstring&) {
    mvtextboxtransfer transfer;
    FillTransfer(transfer);
    if (RunDialog(parent, transfer) != IDOK) {
        return IDCANCEL;
    }
    ApplyTransfer(transfer, parent);
    return IDOK;
}

int mvdependenttextbox::MoveBy(TDC* dc, double* dx, double* dy) {
    if (attachMode_ != ATTACH_TO_POINT) {
        return mvtextbox::MoveBy(dc, dx, dy);
    }
    if (source_ == nullptr || grid_ == nullptr) {
        return 0;
    }
    TPoint proposed(grid_->WorldToPixelX(position_.x + *dx), grid_->WorldToPixelY(position_.y + *dy));
    if (!(source_->DistanceFrom(&proposed) < maximumDistance_ * 100)) {
        return 0;
    }
    if (mvtextbox::MoveBy(dc, dx, dy) == 0) {
        return 0;
    }
    // The label of a labelled object keeps its offset from the object's
    // label anchor.
    if (auto* labelled = dynamic_cast<mvlabelledaxisobject*>(source_);
        labelled != nullptr && labelled->ComputeLabelAnchor() > 0) {
        anchor_ = labelled->GetLabelAnchor();
    }
    offset_.x = position_.x - anchor_.x;
    offset_.y = position_.y - anchor_.y;
    offset_.z = position_.z - anchor_.z;
    return 1;
}

void mvdependenttextbox::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        source_ = parent;
    }
}

// A source that leaves is forgotten, so the box never reaches a deleted one.
void mvdependenttextbox::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
    }
}

void mvdependenttextbox::Attach(TDC& dc, mvgrid* grid) {
    mvtextbox::Attach(dc, grid);
    if (attachMode_ == ATTACH_TO_POINT) {
        attachFlags_ |= ATTACH_RIGHT;
    }
}

// The limit of a box attached to a point is a place on the page: it is
// laid out again with the box, after the page's own layout.
void mvdependenttextbox::Paint(TDC& dc, int mode) {
    if (needsLayout_) {
        if (attachMode_ == ATTACH_TO_POINT && grid_ != nullptr) {
            LimitToAnchor(outline_, *grid_, anchor_, maximumDistance_);
        }
        Layout(dc);
        UpdateLeaderLine();
        needsLayout_ = false;
    }
    mvtextbox::Paint(dc, mode);
}

int mvdependenttextbox::ApplyOutline(TWindow* window, TDC& dc) {
    const int result = mvtextbox::ApplyOutline(window, dc);
    if (attachMode_ == ATTACH_TO_POINT) {
        offset_.x = position_.x - anchor_.x;
        offset_.y = position_.y - anchor_.y;
        offset_.z = position_.z - anchor_.z;
    }
    return result;
}

// New operations

// In a right-to-left locale with a left-to-right interface the object text
// is held left to right between an override and its pop.
mvstring mvdependenttextbox::GetObjectText(int mode) const {
    if (source_ == nullptr) {
        return mvstring();
    }
    bool overridden = false;
    int flags = ObjectTextFlags((detailed_ && mode != TEXT_BRIEF) || mode == TEXT_DETAILED, IsRightToLeft(),
                                overridden);
    if (mode == TEXT_MATHML) {
        flags |= DetailsMathML;
    }
    const mvstring details = source_->GetDetailsText(flags);
    std::u16string text = overridden ? std::u16string(1, LeftToRightOverride) : std::u16string();
    if (mode == TEXT_MATHML) {
        const std::u16string_view body = WithoutLeadingTabs(details.View());
        const bool markup = IsMarkup(body);
        text = std::u16string(markup ? u"<apply mirovanta:readonly='true'>"
                                     : u"<ci mirovanta:readonly='true'>") +
               text + std::u16string(body) + (markup ? u"</apply>" : u"</ci>");
    } else {
        text += details.View();
    }
    return FinishObjectText(std::move(text), overridden);
}

int mvdependenttextbox::ObjectTextFlags(bool detailed, bool rightToLeftWindow, bool& overridden) {
    int flags = DetailsWithoutName;
    if (detailed) {
        flags |= DetailsDetailed;
    }
    overridden = false;
    if (IsRightToLeftLocale(GetUserDefaultLCID())) {
        if (rightToLeftWindow) {
            flags |= DetailsRightToLeft;
        } else {
            overridden = true;
        }
    }
    return flags;
}

mvstring mvdependenttextbox::FinishObjectText(std::u16string text, bool overridden) {
    const size_t last = text.find_last_not_of(u'\t');
    text.erase(last == std::u16string::npos ? 0 : last + 1);
    mvstring result = WithoutTabs(mvstring(text));
    if (overridden) {
        result += PopDirectionalFormatting;
    }
    return result;
}

void mvdependenttextbox::SetAttachMode(int32_t mode) {
    attachMode_ = mode;
    if (mode == ATTACH_TO_POINT) {
        attachFlags_ |= ATTACH_RIGHT;
    } else {
        attachFlags_ &= ~ATTACH_RIGHT;
    }
}

void mvdependenttextbox::PrefixSourceName() {
    if (source_ == nullptr || !text_.IsEmpty()) {
        return;
    }
    const mvstring name = source_->GetName();
    if (!name.IsEmpty()) {
        text_ = name + mvstring(u": ");
    }
}

void mvdependenttextbox::SetLabelTexts(const mvstring& before, const mvstring& after) {
    textBefore_ = before;
    textAfter_ = after;
    text_ = before + mvstring(OpenMarker) + GetObjectText(TEXT_DEFAULT) + mvstring(CloseMarker) + after;
    live_ = true;
}

// A text with pictures keeps them in the typed texts around the object text.
void mvdependenttextbox::ApplyDialogText(const mvstring& text) {
    text_ = WithoutTabs(text);
    live_ = false;
    textBefore_ = mvstring();
    textAfter_ = mvstring();
    size_t start = 0;
    size_t end = 0;
    if (!FindObjectTextSpan(mvpicturetext::Positions(text_), start, end)) {
        return;
    }
    mvpicturetext::Split(text_, start, end, textBefore_, textAfter_);
    live_ = true;
    text_ = mvpicturetext::Join(textBefore_, GetObjectText(TEXT_DEFAULT), textAfter_);
}

bool mvdependenttextbox::FindObjectTextSpan(std::u16string_view text, size_t& start, size_t& end) {
    const size_t open = text.find(OpenMarker);
    const size_t close =
        open == std::u16string_view::npos ? open : text.find(CloseMarker, open + OpenMarker.size());
    if (close == std::u16string_view::npos) {
        return false;
    }
    start = open;
    end = close + CloseMarker.size();
    return true;
}

mvdependenttextbox* mvdependenttextbox::ReadPointer(ipstream& is) {
    TStreamableBase* read = nullptr;
    if (is.readObjectPointer(read) < 0) {
        return nullptr;
    }
    return dynamic_cast<mvdependenttextbox*>(read);
}

// Helpers

void mvdependenttextbox::FillTransfer(mvtextboxtransfer& transfer) const {
    transfer.text =
        live_ || text_.IsEmpty()
            ? mvpicturetext::Join(textBefore_,
                                  mvstring(OpenMarker) + GetObjectText(TEXT_DEFAULT) + mvstring(CloseMarker),
                                  textAfter_)
            : text_;
    transfer.detailed = detailed_ ? BST_CHECKED : BST_UNCHECKED;
    transfer.SetAlignment(alignment_);
    transfer.anchored = attachMode_ == ATTACH_TO_POINT ? BST_CHECKED : BST_UNCHECKED;
    transfer.SetDistance(maximumDistance_);
    transfer.FillPresets(presetIndex_);
}

int mvdependenttextbox::RunDialog(TWindow* parent, mvtextboxtransfer& transfer) {
    mvdependenttextboxdialog dialog(this, parent, transfer);
    dialog.SetAnchoringAllowed(constructionVariant_ == SOURCE_IS_POINT);
    return dialog.Execute();
}

// A box anchored just now sits below its point, as far as the box is
// high or the maximum distance allows.
void mvdependenttextbox::ApplyTransfer(const mvtextboxtransfer& transfer, TWindow* parent) {
    ApplyDialogText(KeepsPictures() ? transfer.text : mvpicturetext::WithoutPictures(transfer.text));
    detailed_ = transfer.detailed == BST_CHECKED;
    alignment_ = transfer.GetAlignment();
    const bool anchored = transfer.anchored == BST_CHECKED;
    if (attachMode_ != ATTACH_TO_POINT && anchored) {
        offset_ = mvpoint();
    }
    maximumDistance_ = transfer.GetDistance();
    SetAttachMode(anchored ? ATTACH_TO_POINT : ATTACH_FREE);
    presetIndex_ = transfer.presets.GetSelIndex();
    LayOutFor(parent);
    if (grid_ != nullptr && offset_ == mvpoint()) {
        const double height = std::fabs(static_cast<double>(rect_.top) - rect_.bottom);
        offset_.y = -std::min(maximumDistance_ * 100, height) / grid_->GetYScale() * 0.8;
    }
    Recalculate();
}

void mvdependenttextbox::FollowAnchor() {
    if (const auto* point = dynamic_cast<const mvcursor*>(source_)) {
        anchor_.x = point->GetX();
        anchor_.y = point->GetY();
    }
    // The position is set, not moved by the difference: p + (a - p) need not
    // be a, and a box read back would then drift at each recalculation.
    const double x = anchor_.x + offset_.x;
    const double y = anchor_.y + offset_.y;
    const double dx = x - position_.x;
    const double dy = y - position_.y;
    position_.x = x;
    position_.y = y;
    if (!outline_.IsLineHidden()) {
        anchorPoint_.x += dx;
        anchorPoint_.y += dy;
    }
    // The limit is a place on the page, laid out with the box when it is
    // next painted: taken here, it would follow whatever layout the grid had
    // then, and a page saved before its boxes were painted (its plot empty
    // in a small window) would store another limit each time.
    needsLayout_ = true;
}

// Persistence
//
// Version 1: word32 4 and the text box's record body (version 4); the text
// before and after (embedded mvstring); the offset (embedded mvpoint);
// word32 live and detailed (non-zero is set) and attach mode; the anchor
// (embedded mvpoint); the maximum distance (double, millimetres). A text
// before or after holding pictures is RTF, as the box's text is. Only
// version 1 is read; a box read lays itself out when next painted.

void mvdependenttextbox::Streamer::Write(opstream& os) const {
    GetObject()->WriteDependentBody(os);
}

int mvdependenttextbox::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    return GetObject()->ReadDependentBody(is, classVersion);
}

void mvdependenttextbox::WriteDependentBody(opstream& os) const {
    os.writeWord32(mvtextbox::Streamer::Version);
    WriteBody(os);
    WriteEmbeddedObject(os, textBefore_);
    WriteEmbeddedObject(os, textAfter_);
    WriteEmbeddedObject(os, offset_);
    os.writeWord32(live_ ? 1 : 0);
    os.writeWord32(detailed_ ? 1 : 0);
    os.writeWord32(static_cast<uint32_t>(attachMode_));
    WriteEmbeddedObject(os, anchor_);
    os.writeDouble(maximumDistance_);
}

int mvdependenttextbox::ReadDependentBody(ipstream& is, uint32_t) {
    const uint32_t boxVersion = is.readWord32();
    if (is.good() && (boxVersion < 1 || boxVersion > mvtextbox::Streamer::Version)) {
        is.setError(PS_UNKNOWN_VERSION);
    }
    if (!is.good() || ReadBody(is, boxVersion) < 0 || ReadEmbeddedObject(is, textBefore_) < 0 ||
        ReadEmbeddedObject(is, textAfter_) < 0 || ReadEmbeddedObject(is, offset_) < 0) {
        return is.result();
    }
    live_ = is.readWord32() != 0;
    detailed_ = is.readWord32() != 0;
    attachMode_ = static_cast<int32_t>(is.readWord32());
    if (ReadEmbeddedObject(is, anchor_) < 0) {
        return is.result();
    }
    maximumDistance_ = is.readDouble();
    needsLayout_ = true;
    return is.result();
}

REGISTER_STREAMABLE(mvdependenttextbox);
REGISTER_OBJECT_TYPE(mvdependenttextbox, mvdependenttextbox::TypeId);
