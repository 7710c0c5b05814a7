// mv3dgraphingpreferencespage: the 3D Graphing page of the Preferences sheet
// (template 5129): the 3D page's anti-aliasing on a slider from "None" (-1)
// to the best multisample quality level the display adapter offers, and
// software rendering. The slider is enabled only while the adapter offers
// multisampling and software rendering is not forced; the adapter is asked
// again whenever the box changes.
#pragma once

#include "app/mvpreferencespage.h"

class THSlider;
class TCheckBox;

class mv3dgraphingpreferencespage : public mvpreferencespage {
public:
    static constexpr int ResourceId = 5129;
    static constexpr int QualityId = 8100;
    static constexpr int SoftwareRenderingId = 8101;

    mv3dgraphingpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                                TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;
    void Reset() override;

    // Asks the adapter for its non-maskable multisample quality levels (none
    // when software rendering is forced); with some, the slider runs from -1
    // to the best level and shows the record's quality within that range
    // (the best for -2). The slider is enabled exactly when levels were found.
    void Probe(bool softwareRendering);

protected:
    void CmSoftwareRendering();

private:
    // The adapter's quality levels for its display and depth formats; 0 when
    // it offers no multisampling or cannot be asked.
    static DWORD QualityLevels();

    THSlider* quality_;
    TCheckBox* softwareRendering_;

    DECLARE_RESPONSE_TABLE(mv3dgraphingpreferencespage);
};
