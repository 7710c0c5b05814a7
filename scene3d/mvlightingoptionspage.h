// mvlightingoptionspage: the Lighting page of the 3D axes settings sheet
// (template 5125): the page's lights, added, edited and deleted on the
// scene's lighting options at once (a cancelled sheet keeps them), and the
// ambient level, the material's reflectance and its sharpness on three
// sliders from 0 to 100, written when the page is validated.
#pragma once

#include "scene3d/mvdirectx3dgraphaxispage.h"

class TSlider;
class mvdoublelistcontrol;
class mvlightingoptions;

class mvlightingoptionspage : public mvdirectx3dgraphaxispage {
public:
    static constexpr int ResourceId = 5125;
    static constexpr int ListId = 8060;
    static constexpr int AddId = 8061;
    static constexpr int EditId = 8062;
    static constexpr int DeleteId = 8063;
    static constexpr int AmbientId = 8064;
    static constexpr int ReflectanceId = 8065;
    static constexpr int SharpnessId = 8066;
    static constexpr int NoMoreLightsStringId = 65271;
    static constexpr int ErrorCaptionStringId = 4000;

    mvlightingoptionspage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

    mvdoublelistcontrol* GetList() const { return list_; }

protected:
    void CmAdd();
    void CmEdit();
    void CmDelete();

private:
    mvlightingoptions& lighting_;
    mvdoublelistcontrol* list_;
    TSlider* ambient_;
    TSlider* reflectance_;
    TSlider* sharpness_;

    DECLARE_RESPONSE_TABLE(mvlightingoptionspage);
};
