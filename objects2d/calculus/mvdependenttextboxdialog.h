// mvdependenttextboxdialog: "Edit Text Box" (template 5128) of a text box
// that shows an object's text. Besides the plain dialog's controls: the
// object text between "{{" and "}}", bold, red and protected in the editor
// (only text typed just before "{{" gets in, in black), buttons that
// insert or remove it and turn it into plain text, the detail level, and
// anchoring to a point with its maximum distance (offered when the caller
// allows it). Serves the text boxes of the 2D and the 3D page.
#pragma once

#include "objects2d/calculus/mvtextboxdialog.h"
#include "platform/win/richedit.h"

class TCheckBox;
class TEdit;

class mvdependenttextboxdialog : public mvtextboxdialog {
public:
    static constexpr int TemplateId = 5128;
    static constexpr int InsertTextStringId = 16230;
    static constexpr int RemoveTextStringId = 16231;
    static constexpr int IdInsertObjectText = 7247;
    static constexpr int IdConvertToStatic = 7248;
    static constexpr int IdDetailed = 7249;
    static constexpr int IdAnchored = 7250;
    static constexpr int IdDistance = 7251;

    mvdependenttextboxdialog(mveditabletextbox* box, TWindow* parent, mvtextboxtransfer& transfer,
                             TResId resId = TemplateId, TModule* module = nullptr);

    void SetupWindow() override;
    void SetAnchoringAllowed(bool allowed) { anchoringAllowed_ = allowed; }
    // A box that shows no object has no object text to insert, refresh or
    // convert.
    void SetObjectTextAllowed(bool allowed) { objectTextAllowed_ = allowed; }

    // Where the marked block lies in the editor's text (start of "{{", one
    // past "}}"); false when the text holds none.
    bool FindBlock(int& start, int& end) const;

protected:
    // The object text follows the new font with its detail level.
    void RebuildEditorFont() override;
    LRESULT EnProtected(ENPROTECTED& notice);
    void CmInsertOrRemove();
    void CmConvertToStatic();
    void CmDetailed();
    void CmAnchored();

private:
    void InsertObjectText(int at);
    void MarkBlock(int start, int end);
    void ShowBlockButton(bool hasBlock);
    void RebuildObjectText();
    std::u16string EditorText() const;

    TCheckBox* detailed_;
    TCheckBox* anchored_;
    TEdit* distance_;
    bool anchoringAllowed_ = false;
    bool objectTextAllowed_ = true;
    bool setUp_ = false;

    DECLARE_RESPONSE_TABLE(mvdependenttextboxdialog);
};
