// mvdependentmathstextbox: the dependent text box shown as typeset
// mathematics. Its text is a MathML document in which the source's MathML
// is a read-only element between MathML fragments typed before and after
// it; the box's own MathML renderer lays the document out and draws it.
// The 2D page makes one, at the centre of the view, when a text box is
// added while a point or another object is selected.
//
// Every box has its renderer, those read from a page included. The box is
// always centred on its position.
#pragma once

#include <memory>

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "platform/mathml/mvmathmlrenderer.h"

class mvdependentmathstextbox : public mvdependenttextbox {
public:
    static constexpr int32_t TypeId = TYPE_DEPENDENT_MATHS_TEXTBOX;
    // Said when a picture goes into the box of a point, or of another object.
    static constexpr int PointPicturesRefusedStringId = 16233;
    static constexpr int ObjectPicturesRefusedStringId = 16258;

    mvdependentmathstextbox();
    explicit mvdependentmathstextbox(const mvpoint& position);
    explicit mvdependentmathstextbox(StreamableInit);
    ~mvdependentmathstextbox() override;

    // mvobject
    // While live the document is rebuilt from the source's MathML.
    void Recalculate() override;
    // The object-text dialog, over the fragments as typed; on OK a live
    // box takes the typed texts as its new fragments. 1 on OK, 2 on cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }

    // mveditabletextbox
    // Its document is MathML, which holds no pictures: they are refused,
    // naming what the box shows.
    bool KeepsPictures() const override { return false; }
    int PicturesRefusedStringId() const override {
        return constructionVariant_ == SOURCE_IS_POINT ? PointPicturesRefusedStringId
                                                       : ObjectPicturesRefusedStringId;
    }

    // mvtextbox
    // The typed fragments become MathML: spaces as non-breaking spaces in
    // an identifier (fragments that are markup already stay as they are).
    void Attach(TDC& dc, mvgrid* grid) override;
    // The rendered document's size, centred on the position.
    void Layout(TDC& dc) override;
    // The renderer draws the document into the box inside the margin.
    void DrawText(TDC& dc) override;

    // Takes the typed fragments around the read-only object element of the
    // document (the box's text).
    void SplitMathText();
    // Gives the renderer the style's font and text colour.
    void ApplyStyleToRenderer();

    const mvmathmlrenderer& GetRenderer() const { return *renderer_; }
    // The document live boxes show: the fragments around the source's
    // MathML in a math element.
    mvstring BuildDocument() const;
    // The document as the renderer is given it: without empty identifiers.
    static mvstring WithoutEmptyIdentifiers(const mvstring& document);
    // A typed fragment as MathML.
    static mvstring FragmentAsMathML(const mvstring& fragment);
    // A fragment as the user reads and types it: its text without markup.
    static mvstring FragmentAsTyped(const mvstring& fragment);

    DECLARE_STREAMER(mvdependentmathstextbox, 1);

private:
    std::unique_ptr<mvmathmlrenderer> renderer_;
};
