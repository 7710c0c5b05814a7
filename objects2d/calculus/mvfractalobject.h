// mvfractalobject: the Mandelbrot set painted over the plot area of a 2D
// page (type id 294). The picture is computed once for the page's visible
// ranges into a 32-bit DIB section (mvfractalpicture) and blended onto the
// plot area at constant alpha 200; Invalidate drops it, so that the next
// Prepare computes it for the view then shown. No parents, parameters or
// dialog. A plot one pixel wide or high gets no picture.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"

class mvfractalobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_FRACTAL;
    static constexpr int NameStringId = 15312; // "Fractal"
    static constexpr BYTE BlendAlpha = 200;

    mvfractalobject() = default;
    explicit mvfractalobject(StreamableInit);
    ~mvfractalobject() override;
    mvfractalobject(const mvfractalobject&) = delete;
    mvfractalobject& operator=(const mvfractalobject&) = delete;

    // mvobject
    mvstring GetName() const override;
    // None: lists show the name alone.
    mvstring GetDescription() const override { return mvstring(); }
    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Builds the picture when there is none: its result (0 without one),
    // else the base's.
    int Prepare(int flags) override;
    // Drops the picture.
    int Invalidate(int flags) override;
    // Blends the picture over the plot area; the context's clip region
    // comes back afterwards.
    void Draw(TDC* dc, int mode, int drawMode) override;
    mvstring GetDetailsText(int flags) override;

    // The picture for the page's plot area and visible ranges: 1 when made.
    int BuildImage();
    bool HasPicture() const { return picture_ != nullptr; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // The picture's pixel (0x00RRGGBB) in row t (row 0 the lowest y).
    uint32_t GetPixel(int column, int row) const;

    DECLARE_STREAMER(mvfractalobject, 1);

private:
    void DeletePicture();

    HBITMAP picture_ = nullptr;  // owned
    uint32_t* pixels_ = nullptr; // the picture's rows
    int32_t width_ = 0;
    int32_t height_ = 0;
};
