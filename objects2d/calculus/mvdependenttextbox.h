// mvdependenttextbox: a text box tied to one source object of the page,
// whose text shows the source's current details (its equation,
// coordinates, measurements) between a text before and a text after that
// the user types. While live, every recalculation rebuilds the text. A box
// tied to a point can be anchored to it: it then keeps its offset from the
// point, moves with it and cannot be dragged further than the maximum
// distance from it. The source is the box's only parent. Also the label of
// labelled objects and angle measures.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvtextbox.h"

struct mvtextboxtransfer;

class mvdependenttextbox : public mvtextbox {
public:
    static constexpr int32_t TypeId = TYPE_DEPENDENT_TEXTBOX;
    // The markers around the object text in the dialog's text.
    static constexpr std::u16string_view OpenMarker = u"{{";
    static constexpr std::u16string_view CloseMarker = u"}}";
    // Forms of GetObjectText.
    enum : int {
        TEXT_DEFAULT = 0, // brief or detailed, as the box says
        TEXT_BRIEF = 1,
        TEXT_DETAILED = 2,
        TEXT_MATHML = 3,
    };
    // Attach modes.
    enum : int32_t {
        ATTACH_FREE = 0,
        ATTACH_TO_POINT = 1,
    };
    // The first word of the object part: the dialog offers anchoring only
    // when it is this (the page ties the box to a point).
    static constexpr int32_t SOURCE_IS_POINT = 1;
    static constexpr double DefaultMaximumDistance = 20.0; // millimetres

    mvdependenttextbox();
    explicit mvdependenttextbox(const mvpoint& position);
    explicit mvdependenttextbox(StreamableInit);

    // mvobject
    // While live the text is rebuilt; an anchored box follows its point.
    void Recalculate() override;
    // The object-text dialog: 1 on OK, 2 on cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // An anchored box moves only within the maximum distance of its source.
    int MoveBy(TDC* dc, double* dx, double* dy) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int) const override { return source_; }

    // mvtextbox
    void Attach(TDC& dc, mvgrid* grid) override;
    // Lays the box out first when its text changed.
    void Paint(TDC& dc, int mode) override;
    int ApplyOutline(TWindow* window, TDC& dc) override;

    // The source's details text in the form (TEXT_...); empty without a
    // source.
    mvstring GetObjectText(int mode) const override;
    // Anchored (1) or free (0); the position is the box's right edge while
    // anchored.
    void SetAttachMode(int32_t mode);
    int32_t GetAttachMode() const { return attachMode_; }
    // An empty text becomes the source's name and ": ".
    void PrefixSourceName();
    // Live text between the two typed texts.
    void SetLabelTexts(const mvstring& before, const mvstring& after);
    // Takes the dialog's text: live when it holds "{{" and a later "}}",
    // the typed texts around them; static otherwise.
    void ApplyDialogText(const mvstring& text);
    // Where the object text lies in a dialog's text: from its "{{" to one
    // past the first "}}" after it; false when the text holds none.
    static bool FindObjectTextSpan(std::u16string_view text, size_t& start, size_t& end);
    // The details flags of an object text: 2 (no name), 1 when detailed and,
    // in a right-to-left locale, 8 for a right-to-left window; a
    // left-to-right window there holds its text left to right, between an
    // override and its pop (overridden).
    static int ObjectTextFlags(bool detailed, bool rightToLeftWindow, bool& overridden);
    // An object text made whole: trailing tabs go, the others become blanks,
    // and an overridden text gets its pop.
    static mvstring FinishObjectText(std::u16string text, bool overridden);
    static constexpr char16_t LeftToRightOverride = u'\u202D';
    static constexpr char16_t PopDirectionalFormatting = u'\u202C';

    mvaxisobject* GetSource() const { return source_; }
    const mvstring& GetTextBefore() const { return textBefore_; }
    const mvstring& GetTextAfter() const { return textAfter_; }
    void SetTextBefore(const mvstring& text) { textBefore_ = text; }
    void SetTextAfter(const mvstring& text) { textAfter_ = text; }
    const mvpoint& GetOffset() const { return offset_; }
    void SetOffset(const mvpoint& offset) { offset_ = offset; }
    const mvpoint& GetAnchor() const { return anchor_; }
    // The point an anchored box keeps its offset from, when its source is
    // no point (an angle measure's vertex).
    void SetAnchor(const mvpoint& anchor) { anchor_ = anchor; }
    bool IsLive() const { return live_; }
    bool IsDetailed() const { return detailed_; }
    void SetDetailed(bool detailed) { detailed_ = detailed; }
    bool NeedsLayout() const { return needsLayout_; }
    double GetMaximumDistance() const { return maximumDistance_; }
    void SetMaximumDistance(double millimetres) { maximumDistance_ = millimetres; }

    // Reads an object pointer and keeps it only when it is a dependent text
    // box (null otherwise; the stream owns nothing read).
    static mvdependenttextbox* ReadPointer(ipstream& is);

    DECLARE_STREAMER(mvdependenttextbox, 1);

protected:
    // The dialog's record from the box, and the box from the record after
    // OK: the text, detail level, alignment, anchoring and preset; the box
    // is laid out for the window and recalculated.
    void FillTransfer(mvtextboxtransfer& transfer) const;
    void ApplyTransfer(const mvtextboxtransfer& transfer, TWindow* parent);
    // Runs the object-text dialog over the record: the dialog's result.
    int RunDialog(TWindow* parent, mvtextboxtransfer& transfer);
    // The anchoring steps of a recalculation: the anchor follows a point
    // source and the box keeps its offset; the outline's limit is laid out
    // with the box when next painted.
    void FollowAnchor();
    void WriteDependentBody(opstream& os) const;
    int ReadDependentBody(ipstream& is, uint32_t version);

    mvaxisobject* source_ = nullptr; // not owned
    mvstring textBefore_;
    mvstring textAfter_;
    mvpoint offset_;
    bool needsLayout_ = false;
    bool live_ = true;
    bool detailed_ = true;
    int32_t attachMode_ = ATTACH_FREE;
    mvpoint anchor_;
    double maximumDistance_ = DefaultMaximumDistance;
};
