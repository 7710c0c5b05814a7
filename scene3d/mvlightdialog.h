// mvlightdialog: "Edit Light" (template 5126): a light's kind (directional
// or point), its brightness on a slider from 0 to 100 (0 to 1.5 of white)
// and its direction or position typed as three numbers. The fields' labels
// follow the kind chosen. mvlight::Edit fills and reads the transfer record.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/mvequationstring.h"
#include "platform/owl/TScrollBarData.h"
#include "ui/mvdialog.h"

class TGroupBox;
class TRadioButton;
class TSlider;
class TStatic;
class mvequationeditcontrol;

// In the order of the controls that take part in the transfer.
struct mvlightdialogtransfer {
    uint16_t directional = 1;
    uint16_t point = 0;
    TScrollBarData brightness{0, 100, 0};
    mvequationstring x, y, z;
};

class mvlightdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5126;
    static constexpr int DirectionalId = 8080;
    static constexpr int PointId = 8081;
    static constexpr int BrightnessId = 8082;
    static constexpr int GroupId = 8083;
    static constexpr int XLabelId = 8084;
    static constexpr int ZLabelId = 8085;
    static constexpr int YLabelId = 8086;
    static constexpr int XId = 8087;
    static constexpr int YId = 8088;
    static constexpr int ZId = 8089;
    static constexpr int SliderMaximum = 100;

    mvlightdialog(TWindow* parent, mvlightdialogtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    // The group and the three labels name the direction or the position.
    void UpdateLabels();

private:
    TRadioButton* directional_;
    TRadioButton* point_;
    TSlider* brightness_;
    mvlightdialogtransfer* transfer_;

    DECLARE_RESPONSE_TABLE(mvlightdialog);
};

// The leading number of a typed text, as the C library reads one; 0 when
// the text does not begin with a number.
double mvLeadingNumber(std::u16string_view text);
