// mvimageobjectdialog: the "Edit Image" dialog (template 5130) of a
// picture: brightness, contrast and transparency, each as a slider, an
// edit ("50 %") and a spin kept in step, and "Scale Image with Axes". Each
// change is shown at once on the page (the live preview); the picture's
// own Edit reads the texts back on OK and on Cancel.
#pragma once

#include <cstdint>

#include "platform/owl/TScrollBarData.h"
#include "ui/mvdialog.h"

class mvimageobject;
class TCheckBox;
class TEdit;
class TSlider;
class TUpDown;
struct NMUPDOWN;

class mvimageobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5130;
    // Slider, edit and spin of brightness, contrast and transparency.
    enum : int {
        BrightnessSliderId = 8120,
        BrightnessTextId = 8121,
        BrightnessSpinId = 8122,
        ContrastSliderId = 8123,
        ContrastTextId = 8124,
        ContrastSpinId = 8125,
        TransparencySliderId = 8126,
        TransparencyTextId = 8127,
        TransparencySpinId = 8128,
        ScaleWithAxesId = 8129,
    };
    static constexpr int Adjustments = 3;
    static constexpr int TextLength = 11; // ten characters
    static constexpr int Highest = 100;

    // The transfer record, in the order of the dialog's controls (flat, as
    // the controls' slots follow one another without padding between groups).
    struct mvtransfer {
        TScrollBarData brightness{0, Highest, 0};
        WCHAR brightnessText[TextLength] = {};
        TScrollBarData contrast{0, Highest, 0};
        WCHAR contrastText[TextLength] = {};
        TScrollBarData transparency{0, Highest, 0};
        WCHAR transparencyText[TextLength] = {};
        uint16_t scaleWithAxes = 0;

        TScrollBarData& Slider(int group);
        WCHAR (&Text(int group))[TextLength];
        void LoadFrom(const mvimageobject& image);
        // The texts' numbers become the adjustments; transparent when the
        // transparency is above 0.
        void StoreInto(mvimageobject& image);
    };

    mvimageobjectdialog(TWindow* parent, mvimageobject& image, mvtransfer* transfer,
                        TModule* module = nullptr);

    void SetupWindow() override;

    // The sliders' positions to the picture and the page redrawn at once.
    void ApplyPreview();

protected:
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EnBrightnessKillFocus() { TextChanged(0); }
    void EnContrastKillFocus() { TextChanged(1); }
    void EnTransparencyKillFocus() { TextChanged(2); }
    bool UdnBrightnessDeltaPos(NMUPDOWN& change) { return SpinChanged(0, change); }
    bool UdnContrastDeltaPos(NMUPDOWN& change) { return SpinChanged(1, change); }
    bool UdnTransparencyDeltaPos(NMUPDOWN& change) { return SpinChanged(2, change); }

private:
    struct mvgroup {
        TSlider* slider;
        TEdit* text;
        TUpDown* spin;
    };
    void TextChanged(int group);
    bool SpinChanged(int group, NMUPDOWN& change);
    // The slider's position to the edit and the spin.
    void ShowSliderPosition(int group);

    mvimageobject& image_;
    mvgroup groups_[Adjustments];
    TCheckBox* scaleWithAxes_;

    DECLARE_RESPONSE_TABLE(mvimageobjectdialog);
};
