// mvtextboxdialog: "Edit Text Box" (template 5070) of a plain text box:
// the text in a rich-text editor shown in the box's face, the alignment,
// the preset styles, and buttons for the font, the frame and making the
// style the default of new boxes. Presets, font and frame act on the box's
// style at once; Cancel does not undo them.
//
// The preset list opens without its prompt ("Select Preset Style...") and
// closes with it as its first entry, so a closed list's selection is the
// preset number plus one (0: the prompt). The dialogs serve the text boxes
// of the 2D and the 3D page alike, through mveditabletextbox.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvstring.h"
#include "platform/owl/TComboBoxData.h"
#include "ui/mvdialog.h"

class TComboBox;
class TRadioButton;
class mveditabletextbox;
class mvrichedit;

// The record the text box dialogs exchange with their box, slot by slot in
// the order the dialogs make their controls.
struct mvtextboxtransfer {
    static constexpr int DistanceLength = 256;

    mvstring text;
    uint16_t left = 0;
    uint16_t centre = 0;
    uint16_t right = 0;
    TComboBoxData presets;
    // The object-text dialog's.
    uint16_t detailed = 0;
    uint16_t anchored = 0;
    WCHAR distance[DistanceLength] = {};

    // The alignment the radio buttons show (the first checked), and back.
    int32_t GetAlignment() const;
    void SetAlignment(int32_t alignment);
    // The preset names, the stored preset selected.
    void FillPresets(int32_t presetIndex);
    // The maximum distance's text from millimetres, and its number back as
    // a distance (a text that is no number reads 0, a negative one its size).
    void SetDistance(double millimetres);
    double GetDistance() const;
};

class mvtextboxdialog : public mvdialog {
public:
    static constexpr int TemplateId = 5070;
    static constexpr int PromptStringId = 16249;
    static constexpr int HelpTopic = 3070;
    // Controls.
    static constexpr int IdEditor = 7240;
    static constexpr int IdLeft = 7241;
    static constexpr int IdCentre = 7242;
    static constexpr int IdRight = 7243;
    static constexpr int IdPresets = 7244;
    static constexpr int IdEditFont = 7245;
    static constexpr int IdEditFrame = 7246;
    static constexpr int IdSetAsDefault = 7252;

    mvtextboxdialog(mveditabletextbox* box, TWindow* parent, mvtextboxtransfer& transfer,
                    TResId resId = TemplateId, TModule* module = nullptr);
    ~mvtextboxdialog() override;

    void SetupWindow() override;
    // The preset list's selection as it closed (0 the prompt).
    int GetPresetSelection() const;
    mvrichedit& GetEditor() { return *editor_; }
    const TFont* GetEditorFont() const { return editorFont_.get(); }

protected:
    // The editor shows the box's face at 8 points.
    virtual void RebuildEditorFont();
    void CmHelpTopic();
    void CmEditFont();
    void CmEditFrame();
    void CmSetAsDefault();
    void CbnPresetsDropDown();
    void CbnPresetsSelChange();
    void CbnPresetsSelEndOk();
    void CbnPresetsSelEndCancel();
    void CbnPresetsCloseUp();

    mveditabletextbox* box_; // not owned
    mvtextboxtransfer& transfer_;
    mvrichedit* editor_;
    TRadioButton* left_;
    TRadioButton* centre_;
    TRadioButton* right_;
    TComboBox* presets_;

private:
    void ApplyPresetAt(int index);
    void InsertPrompt();
    void ShowAlignment();

    std::unique_ptr<TFont> editorFont_;
    int remembered_ = 0;
    bool cancelled_ = false;

    DECLARE_RESPONSE_TABLE(mvtextboxdialog);
};
