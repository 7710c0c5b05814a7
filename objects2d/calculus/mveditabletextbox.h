// mveditabletextbox: what the text box dialogs change on the box they
// edit, so that one dialog serves the text boxes of the 2D page and of the
// 3D page: the style, the alignment a preset brings, and the text of the
// object a box shows.
#pragma once

#include <cstdint>

#include "core/mvstring.h"

class mvtextboxdrawoptions;

class mveditabletextbox {
public:
    mveditabletextbox() = default;
    mveditabletextbox(const mveditabletextbox&) = default;
    mveditabletextbox& operator=(const mveditabletextbox&) = default;

    virtual mvtextboxdrawoptions& GetStyle() = 0;
    // 0 left, 1 centre, 2 right.
    virtual int32_t GetAlignment() const = 0;
    // Preset style index (0 to 3) with its alignment.
    virtual void ApplyPreset(int index) = 0;
    // The shown object's text, brief (1) or detailed (2); empty for a box
    // that shows no object.
    virtual mvstring GetObjectText(int) const { return mvstring(); }
    // Whether the box keeps pictures in its text; its dialog refuses a
    // picture pasted or dropped into a box that does not, with the message
    // (a string id) that says which box it is and why.
    virtual bool KeepsPictures() const { return false; }
    virtual int PicturesRefusedStringId() const = 0;

protected:
    ~mveditabletextbox() = default;
};
