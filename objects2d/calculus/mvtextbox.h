// mvtextbox: a text annotation on a 2D page: lines of plain text in a
// framed, filled box placed at a world position, with a leader line and
// arrowhead from the box's edge to an anchor point elsewhere on the page.
// The user drags the box and the anchor, and edits text, alignment and
// style in the text box dialog. A text holding pictures pasted or dropped
// in the dialog is kept as the editor's RTF, and the box shows its lines
// with the pictures at their size. The base of the dependent text boxes.
//
// Geometry is in the page's logical units (0.01 mm, y upwards, so a
// rectangle's top is above its bottom). The page scene keeps text boxes in
// a list of their own, paints them last through Paint (Draw does nothing)
// and hands mouse input to the selected one. Nothing is laid out, drawn or
// moved before Attach gives the box its grid.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "objects2d/calculus/mveditabletextbox.h"
#include "objects2d/calculus/mvtextboxdrawoptions.h"
#include "platform/owl/TRect.h"
#include "scenes2d/mvline.h"
#include "ui/mvmovablerectangle.h"
#include "ui/mvpicturetext.h"

class mvtextbox : public mvaxisobject, public mveditabletextbox {
public:
    static constexpr int32_t TypeId = TYPE_AXIS_OBJECT;
    // Attach flags: which point of the box lies at the position (neither
    // of a pair: the box is centred on it that way).
    enum : int32_t {
        ATTACH_TOP = 0x1,
        ATTACH_LEFT = 0x2,
        ATTACH_RIGHT = 0x4,
        ATTACH_BOTTOM = 0x8,
    };
    // What HitTest answers.
    enum : int {
        HIT_NONE = 0,
        HIT_BOX = 1,
        HIT_ANCHOR = 2,
    };
    // The cursor of a box being moved.
    static constexpr int MoveCursorId = 24016;
    // A typed tab is kept as this.
    static constexpr std::u16string_view TabReplacement = u"   ";
    static constexpr int32_t LeaderTolerance = 150;

    // The class's style, replaced by the application's default text-box
    // style when there is an application; right-aligned in a right-to-left
    // locale.
    mvtextbox();
    // The same, placed at the point.
    explicit mvtextbox(const mvpoint& position);
    // For reading: the class's style; the record fills the rest.
    explicit mvtextbox(StreamableInit);
    ~mvtextbox() override;

    // mvobject
    // The text box dialog: text, alignment and preset; the style changes
    // it makes stay even on cancel. 1 on OK, 2 on cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The scene paints text boxes through Paint.
    void Draw(TDC*, int, int) override {}
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // Moves the position by world dx, dy: 0 (nothing moved) when both are 0.
    int MoveBy(TDC* dc, double* dx, double* dy) override;
    int HitTest(TPoint* point) override;

    // Stores the grid; with a grid and a context on a device it lays the
    // box out and puts the anchor at the box's bottom-right corner.
    virtual void Attach(TDC& dc, mvgrid* grid);
    // The rectangle from the text, the font and the margin.
    virtual void Layout(TDC& dc);
    virtual void Paint(TDC& dc, int mode);
    // Background, frame, leader line and, while selected, the anchor handle.
    virtual void DrawFrame(TDC& dc);
    virtual void DrawText(TDC& dc);
    // Takes the position (and anchor) from the drag outline, repaints: 1.
    virtual int ApplyOutline(TWindow* window, TDC& dc);

    // Stores the text with each tab as three spaces.
    void SetText(const mvstring& text);
    const mvstring& GetText() const { return text_; }
    // The line from the box's edge to the anchor (none while the anchor is
    // inside the box).
    void UpdateLeaderLine();
    // Preset style index (0 to 3) and its alignment.
    void ApplyPreset(int index) override;
    // A plain box keeps the pictures of its text (as RTF).
    bool KeepsPictures() const override { return true; }
    int PicturesRefusedStringId() const override { return 0; }
    // The area a repaint of the box covers, within the axes.
    TRect GetBoundsInAxes() const;

    mvtextboxdrawoptions& GetStyle() override { return style_; }
    const mvtextboxdrawoptions& GetStyle() const { return style_; }
    using mvaxisobject::GetPosition;
    const mvpoint& GetPosition() const { return position_; }
    void SetPosition(const mvpoint& position) { position_ = position; }
    const mvpoint& GetAnchorPoint() const { return anchorPoint_; }
    void SetAnchorPoint(const mvpoint& anchor) { anchorPoint_ = anchor; }
    const TRect& GetRect() const { return rect_; }
    const mvline& GetLeaderLine() const { return leaderLine_; }
    mvmovablerectangle& GetOutline() { return outline_; }
    bool IsOutlineTracking() const { return outline_.IsTracking(); }
    int32_t GetAttachFlags() const { return attachFlags_; }
    void SetAttachFlags(int32_t flags) { attachFlags_ = flags; }
    bool IsLayoutValid() const { return layoutValid_ != 0; }
    bool IsAnchorInside() const { return anchorInside_ != 0; }
    void SetAnchorInside(bool inside) { anchorInside_ = inside ? 1 : 0; }
    int32_t GetAlignment() const override { return alignment_; }
    void SetAlignment(int32_t alignment) { alignment_ = alignment; }
    int32_t GetPresetIndex() const { return presetIndex_; }
    void SetPresetIndex(int32_t index) { presetIndex_ = index; }
    bool IsDragging() const { return draggingBox_ != 0 || draggingAnchor_ != 0; }

    // Each tab of the text as three spaces.
    static mvstring WithoutTabs(const mvstring& text);

    DECLARE_STREAMER(mvtextbox, 4);

protected:
    // The record of the text box part (version 4), which the dependent text
    // boxes write after their own version word.
    void WriteBody(opstream& os) const;
    int ReadBody(ipstream& is, uint32_t version);
    // The rectangle shrunk by the margin on every side.
    TRect TextRect() const;
    // Sets the rectangle from its edges, or marks the layout invalid when
    // they leave the integer range.
    void SetLayoutRect(double left, double top, double right, double bottom);
    // Lays the box out on a client context of the window, with the page's
    // mapping when the window is a page, and updates the leader line.
    void LayOutFor(TWindow* window);
    // Logical units per device pixel.
    double PixelX() const;
    double PixelY() const;

    mvtextboxdrawoptions style_;
    mvpoint position_;
    mvpoint anchorPoint_;
    TRect rect_{0, 0, 0, 0};
    mvmovablerectangle outline_;
    int32_t attachFlags_ = 0;
    int32_t layoutValid_ = 1;
    mvstring text_;
    mvline leaderLine_{0, 0, 0, 0};
    int32_t anchorInside_ = 1;
    int32_t alignment_ = mvtextboxdrawoptions::ALIGN_LEFT;
    int32_t presetIndex_ = 0;
    uint8_t draggingBox_ = 0;
    uint8_t draggingAnchor_ = 0;
    TPoint lastMouse_{0, 0};

private:
    void DrawSmoothFrame(TDC& dc);
    void DrawPlainFrame(TDC& dc);
    void DrawLeader(TDC& dc, bool smooth);
    void DrawAnchorHandle(TDC& dc);
    bool IsAnchorInView() const;
    bool IsInsideBox(const TPoint& point) const;
    int MouseMove(TWindow* window, const TPoint& point);
    int ReadOldBody(ipstream& is, uint32_t version);
    // The text read as a text with pictures, or null for plain text.
    const mvpicturetext* PictureText();

    std::shared_ptr<const mvpicturetext> pictureText_;
    mvstring pictureSource_;
};
