// mvimageobject: a picture on a 2D or complex-numbers page (type id 200),
// inserted from a picture file, pasted as a bitmap or as an enhanced
// metafile. It lives in the page's own image list and is drawn by the
// page's image pass (DrawImage), not through the object drawing slot.
//
// The picture is anchored in world coordinates (centre and corners); with
// "Scale Image with Axes" it grows and shrinks with the axes, else it keeps
// its logical size around its centre. It is moved and resized with a
// rectangle tracker and painted through a texture brush over a working
// bitmap (the picture reduced to the screen's size when larger) whose
// colours carry the brightness, contrast and transparency adjustments;
// printers get the full picture. A new picture shows at its pixel size,
// reduced to 90 % of the plot area when larger.
//
// The picture's encoded bytes (as read from its file or record) are kept:
// undo snapshots carry them as they are, and page files carry PNG (the
// bytes themselves when they are PNG, else the picture encoded once).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "objects2d/calculus/TRectTracker.h"
#include "platform/owl/TRect.h"
#include "platform/win/winmetafile.h"

namespace Gdiplus {
class Image;
class TextureBrush;
struct ColorMatrix;
} // namespace Gdiplus

class mvimageobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_AXIS_OBJECT;
    // The tracker's frame: solid line, hatched border, handles outside.
    static constexpr int TrackerStyle = 21;
    static constexpr int TrackerHandleSize = 5;
    // A new picture covers at most this part of the plot area's width or height.
    static constexpr double LargestShare = 0.9;
    // Defaults of the adjustments, which leave the picture as it is.
    static constexpr double DefaultBrightness = 50.0;
    static constexpr double DefaultContrast = 25.0;
    static constexpr double DefaultTransparency = 0.0;
    using mvbytes = std::vector<uint8_t>;

    // No picture: the page reads a picture record into it.
    mvimageobject();
    explicit mvimageobject(StreamableInit);
    // The picture in a file (any format the image layer decodes).
    mvimageobject(const mvstring& file, const mvpoint& centre);
    // A bitmap: one of 32 bits per pixel is copied through its bits, as
    // ARGB when any alpha byte is set (unless ignoreAlpha), else as opaque
    // RGB; others are converted from the handle.
    mvimageobject(HBITMAP bitmap, const mvpoint& centre, bool ignoreAlpha);
    // An enhanced metafile, which the picture takes over.
    mvimageobject(HENHMETAFILE metafile, const mvpoint& centre);
    ~mvimageobject() override;

    // mvobject
    // The "Edit Image" dialog: the dialog's result (2 when it cannot be made).
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvaxisobject, in slot order
    // Stores the grid; an empty rectangle is fitted to the picture.
    void SetAxis(mvgrid* grid) override;
    // Pictures are drawn by DrawImage.
    void Draw(TDC*, int, int) override {}
    // Move and resize with the tracker (left button), resize cursors (move).
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // Inside the rectangle; a selected picture also up to 5 pixels around it.
    int HitTest(TPoint* point) override;

    // Draws the picture (and the tracker's frame when selected).
    void DrawImage(TDC& dc);
    // The rectangle from the corners (scale with axes) or around the centre;
    // with refit, the corners first from the working bitmap's size.
    void UpdatePixelRect(bool refit);
    // 1 when the working bitmap is a reduced copy, else 0.
    int PrepareWorkingBitmap();
    // Whether a brush was made.
    bool BuildTextureBrush();
    // The live preview's values; the brush is rebuilt.
    void SetAdjustments(double brightness, double contrast, double transparency);

    const Gdiplus::Image* GetPicture() const { return picture_.get(); }
    const Gdiplus::Image* GetWorkingBitmap() const { return working_.get(); }
    const Gdiplus::TextureBrush* GetTextureBrush() const { return brush_.get(); }
    const TRect& GetRect() const { return rect_; }
    const mvpoint& GetCentre() const { return centre_; }
    const mvpoint& GetTopLeft() const { return topLeft_; }
    const mvpoint& GetBottomRight() const { return bottomRight_; }
    bool GetScaleWithAxes() const { return scaleWithAxes_; }
    void SetScaleWithAxes(bool scale) { scaleWithAxes_ = scale; }
    double GetBrightness() const { return brightness_; }
    double GetContrast() const { return contrast_; }
    double GetTransparency() const { return transparency_; }
    bool IsTransparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    // The colour matrix of the adjustments (brightness, contrast, full
    // saturation, no hue turn, then the transparency as alpha).
    static Gdiplus::ColorMatrix AdjustmentMatrix(double brightness, double contrast, double transparency);

    DECLARE_STREAMER(mvimageobject, 2);

private:
    // Takes the bytes as the picture's and decodes them.
    void LoadPicture(std::shared_ptr<mvbytes> bytes);
    // A picture without bytes of its own (a bitmap or metafile handed over)
    // keeps the picture and encodes it when first written.
    void AdoptPicture(Gdiplus::Image* picture);
    void PrepareDrawing();
    // The bytes a record carries: those kept for undo snapshots, PNG for
    // anything else; empty without a usable picture.
    const mvbytes& RecordBytes(bool undo) const;
    TRect DeviceRect(TDC& dc) const;
    void SetCornersFromRect();

    std::unique_ptr<Gdiplus::Image> picture_;
    std::unique_ptr<Gdiplus::Image> working_;
    std::unique_ptr<Gdiplus::TextureBrush> brush_;
    TRectTracker tracker_;
    mvpoint centre_;
    mvpoint topLeft_;
    mvpoint bottomRight_;
    TRect rect_;
    int32_t spare_ = 1;
    bool scaleWithAxes_ = true;
    double brightness_ = DefaultBrightness;
    double contrast_ = DefaultContrast;
    double transparency_ = DefaultTransparency;
    bool transparent_ = false;
    // The picture's bytes as read, and its PNG encoding once made.
    mutable std::shared_ptr<mvbytes> sourceBytes_;
    mutable std::shared_ptr<mvbytes> pngBytes_;
};
