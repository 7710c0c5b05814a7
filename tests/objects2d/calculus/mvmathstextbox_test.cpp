// The maths text box: its document, the fragments around the object's
// element, the style given to its renderer, its typeset drawing, and pages
// holding every kind of text box, which reload as themselves.
#include <gtest/gtest.h>

#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "platform/mathml/mvmathmlrenderer.h"
#include "platform/owl/TScreenDC.h"
#include "platform/win/mvscripteddialogs.h"
#include "scenes2d/mvgraphaxis.h"
#include "tests/objects2d/calculus/mvtextboxdialogtesting.h"
#include "tests/objects2d/calculus/mvtextboxtesting.h"

class MathsTextBox : public mvtextboxtest {
protected:
    std::unique_ptr<mvdependentmathstextbox> MathsBoxOn(mvcursor& point) {
        auto box = std::make_unique<mvdependentmathstextbox>(mvpoint(point.GetX(), point.GetY(), 0));
        box->SetParent(&point, 0);
        box->SetConstructionVariant(mvdependenttextbox::SOURCE_IS_POINT);
        box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
        box->Attach(*dc_, &grid);
        box->Recalculate();
        return box;
    }
};

// A new box tied to a point shows the point's details typeset; the empty
// fragments are "<ci></ci>", which the renderer never sees.
TEST_F(MathsTextBox, NewBoxOnAPointIsTypeset) {
    application_.Preferences.PlottingMode = 0;
    mvcursor& point = AddPoint(1, 1);
    auto box = MathsBoxOn(point);
    EXPECT_EQ(box->GetTextBefore(), u"<ci></ci>");
    EXPECT_EQ(box->GetTextAfter(), u"<ci></ci>");
    const mvstring object = box->GetObjectText(mvdependenttextbox::TEXT_MATHML);
    EXPECT_EQ(box->GetText(), mvstring(u"<math><ci></ci>") + object + mvstring(u"<ci></ci></math>"));
    EXPECT_EQ(mvdependentmathstextbox::WithoutEmptyIdentifiers(box->GetText()),
              mvstring(u"<math>") + object + mvstring(u"</math>"));

    box->GetStyle().fillColour = TColor::None;
    box->GetStyle().textColour = TColor(200, 0, 0);
    box->ApplyStyleToRenderer();
    box->Paint(*dc_, 0);
    ASSERT_TRUE(box->IsLayoutValid());
    const std::u16string details(point.GetDetailsText(0x2 | 0x1).View());
    EXPECT_NE(box->GetRenderer().GetTexts().find(u"1"), std::u16string::npos)
        << "the coordinates are laid out";
    EXPECT_FALSE(details.empty());
    // The text's colour shows inside the box, and the box is centred on
    // its position whatever the attach flags say.
    const TRect r = box->GetRect();
    int red = 0;
    for (int x = r.left; x < r.right; x += 20) {
        for (int y = r.bottom; y < r.top; y += 20) {
            const COLORREF pixel = Pixel(Device(x, y));
            red += GetRValue(pixel) > 150 && GetGValue(pixel) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_NEAR((r.left + r.right) / 2.0, grid.WorldToPixelX(box->GetPosition().x), 2);
    EXPECT_NE(box->GetAttachFlags() & mvtextbox::ATTACH_RIGHT, 0);
}

TEST_F(MathsTextBox, FragmentsAndStyle) {
    EXPECT_EQ(mvdependentmathstextbox::FragmentAsMathML(mvstring(u"two words")), u"<ci>two&nbsp;words</ci>");
    EXPECT_EQ(mvdependentmathstextbox::FragmentAsMathML(mvstring(u"<mi>a</mi>")), u"<mi>a</mi>");

    mvcursor& point = AddPoint(1, 1);
    auto box = MathsBoxOn(point);
    LOGFONTW font = box->GetStyle().GetLogFont();
    for (LONG weight : {600, 700}) {
        font.lfWeight = weight;
        font.lfItalic = 1;
        box->GetStyle().SetFont(font);
        box->ApplyStyleToRenderer();
        for (int style = 0; style < mvmathmlrenderer::StyleCount; ++style) {
            EXPECT_EQ(box->GetRenderer().GetStyle(style).bold, weight == 700) << weight;
            EXPECT_TRUE(box->GetRenderer().GetStyle(style).italic);
        }
    }
    // 14 points (-494) is 14 points on the screen, in pixels.
    EXPECT_NEAR(box->GetRenderer().GetFontSize(), 14.0 * 96 / 72, 14.0 * 96 / 72 * 0.6);

    // The fragments come back from the document around the object's element.
    const mvstring object = box->GetObjectText(mvdependenttextbox::TEXT_MATHML);
    // A document typed around the object's element.
    mvdependentmathstextbox split;
    split.SetParent(&point, 0);
    const mvstring document = mvstring(u"<math display = 'block'>\n <mi>A</mi> <mo>=</mo>") + object +
                              mvstring(u" <mo>.</mo>\n</math>");
    split.ApplyDialogText(mvstring(u"{{}}"));
    ASSERT_TRUE(split.IsLive());
    split.SetText(document);
    split.SplitMathText();
    EXPECT_EQ(split.GetTextBefore(), u"<mi>A</mi><mo>=</mo>");
    EXPECT_EQ(split.GetTextAfter(), u"<mo>.</mo>");
    // Nothing typed: the math element itself is no fragment.
    split.SetText(mvstring(u"<math>") + object + mvstring(u"</math>"));
    split.SplitMathText();
    EXPECT_EQ(split.GetTextBefore(), u"<ci></ci>");
    EXPECT_EQ(split.GetTextAfter(), u"<ci></ci>");
}

// The dialog shows what the user typed around the object text, never the
// fragments' MathML; what is typed there becomes the next fragments.
TEST_F(MathsTextBox, TheDialogShowsTheTypedTextsAroundTheObjectText) {
    mvcursor& point = AddPoint(3, -1);
    auto box = MathsBoxOn(point);
    const std::u16string object(box->GetObjectText(mvdependenttextbox::TEXT_DEFAULT).View());
    std::u16string first, second;
    mvstring noCaption;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            HWND editor = GetDlgItem(dialog, mvtextboxdialog::IdEditor);
            first = TextOf(editor);
            SendMessageW(editor, EM_SETSEL, 0, 0);
            for (const char16_t c : std::u16string_view(u"P = ")) {
                SendMessageW(editor, WM_CHAR, c, 0);
            }
        })
        .Press(IDOK);
    ASSERT_EQ(box->Edit(nullptr, noCaption), IDOK);
    EXPECT_EQ(first, u"{{" + object + u"}}");
    EXPECT_EQ(box->GetTextBefore(), u"<ci>P&nbsp;=&nbsp;</ci>");
    EXPECT_EQ(box->GetTextAfter(), u"<ci></ci>");
    EXPECT_EQ(box->GetText(), box->BuildDocument());
    script.Act([&](HWND dialog) { second = TextOf(GetDlgItem(dialog, mvtextboxdialog::IdEditor)); }).Cancel();
    EXPECT_EQ(box->Edit(nullptr, noCaption), IDCANCEL);
    EXPECT_EQ(second, u"P = {{" + object + u"}}");
    EXPECT_EQ(mvdependentmathstextbox::FragmentAsTyped(mvstring(u"<mi>A</mi><mo>=</mo>")), u"A=");
}

// A page with a plain box, a dependent box and a maths box on a point
// saves, reloads and saves the same bytes; each box comes back as its own
// class, in its own font (bold 16 points, the maths box's renderer too),
// and the maths box renders again.
TEST_F(MathsTextBox, PagesWithEveryBoxKindReloadAsThemselves) {
    application_.Preferences.PlottingMode = 2;
    mvgraphaxis scene;
    LayOut(scene.grid, -5, 5, -5, 5);
    // The page's own ranges, which reading gives its grid.
    scene.ranges[mvaxis::X_MIN] = scene.ranges[mvaxis::Y_MIN] = -5;
    scene.ranges[mvaxis::X_MAX] = scene.ranges[mvaxis::Y_MAX] = 5;
    auto* point = new mvcursor(&scene.points);
    point->SetAxis(&scene.grid);
    point->SetState(mvcursor::STATE_FREE | mvcursor::STATE_MARKER);
    point->SetSnapping(0);
    point->MoveTo(dc_.get(), 1, 2, 0);
    scene.points.GetInstance()->Append(point);

    // Each box in bold 16 points.
    LOGFONTW chosen = mvtextboxdrawoptions().GetLogFont();
    chosen.lfWeight = FW_BOLD;
    chosen.lfHeight = mvtextboxdrawoptions::HeightOfPoints(16);
    auto* plain = new mvtextbox(mvpoint(-2, -2, 0));
    plain->SetText(mvstring(u"Plain\r\ntext"));
    plain->GetStyle().SetFont(chosen);
    plain->Attach(*dc_, &scene.grid);
    scene.textBoxes.GetInstance()->Append(plain);
    auto* dependent = new mvdependenttextbox(mvpoint(2, -2, 0));
    auto* maths = new mvdependentmathstextbox(mvpoint(0, 3, 0));
    for (mvdependenttextbox* box :
         {static_cast<mvdependenttextbox*>(dependent), static_cast<mvdependenttextbox*>(maths)}) {
        box->SetParent(point, 0);
        point->AddChild(box);
        box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
        box->GetStyle().SetFont(chosen);
        box->Attach(*dc_, &scene.grid);
        box->Recalculate();
        scene.textBoxes.GetInstance()->Append(box);
    }
    dependent->ApplyDialogText(mvstring(u"P {{x}}"));
    maths->SetSelected(1);
    scene.Paint(*dc_, 0, 0);

    const std::string first = Bytes(scene);
    mvgraphaxis read;
    ASSERT_EQ(ReadInto(first, read), PS_OK);
    // Laid out as the page lays out what it read.
    read.grid.Layout(*dc_, Client());
    read.grid.Layout(*dc_, Client());
    ASSERT_EQ(read.textBoxes.GetInstance()->GetCount(), 3);
    const auto* readPlain = dynamic_cast<mvtextbox*>(read.textBoxes.GetInstance()->GetAt(0));
    auto* readDependent = dynamic_cast<mvdependenttextbox*>(read.textBoxes.GetInstance()->GetAt(1));
    auto* readMaths = dynamic_cast<mvdependentmathstextbox*>(read.textBoxes.GetInstance()->GetAt(2));
    ASSERT_NE(readPlain, nullptr);
    ASSERT_NE(readDependent, nullptr);
    ASSERT_NE(readMaths, nullptr);
    EXPECT_EQ(readPlain->GetTypeId(), mvtextbox::TypeId);
    EXPECT_EQ(dynamic_cast<mvdependentmathstextbox*>(readDependent), nullptr);
    EXPECT_EQ(readMaths->GetTextBefore(), u"<ci></ci>") << "reading does not wrap the fragments again";
    ASSERT_NE(readMaths->GetSource(), nullptr);
    EXPECT_EQ(readMaths->GetSource(), read.points.GetInstance()->GetAt(0));
    EXPECT_EQ(read.selectedTextBoxes.GetInstance()->GetCount(), 1);
    EXPECT_EQ(readDependent->GetTextBefore(), u"P ");
    read.Paint(*dc_, 0, 0);
    EXPECT_FALSE(readMaths->GetRenderer().GetTexts().empty());
    for (const mvtextbox* box : {readPlain, static_cast<const mvtextbox*>(readDependent),
                                 static_cast<const mvtextbox*>(readMaths)}) {
        EXPECT_EQ(box->GetStyle().GetLogFont().lfWeight, FW_BOLD) << box->GetTypeId();
        EXPECT_EQ(box->GetStyle().GetLogFont().lfHeight, chosen.lfHeight) << box->GetTypeId();
    }
    EXPECT_TRUE(readMaths->GetRenderer().GetStyle(0).bold) << "the renderer shows the box's font";
    EXPECT_DOUBLE_EQ(readMaths->GetRenderer().GetFontSize(),
                     MulDiv(16, TScreenDC().GetDeviceCaps(LOGPIXELSY), 72));
    EXPECT_EQ(Bytes(read), first);
}

// Boxes hand their document over at every layout: the same document keeps
// its layout, while a new size, style or document lays it out again, and a
// broken document stays broken however often it comes.
TEST_F(MathsTextBox, TheRendererLaysOutAgainOnlyForAChange) {
    mvmathmlrenderer renderer;
    const auto width = [&renderer] {
        double w = 0;
        renderer.GetRenderedSize(mvmathmlrenderer::RENDERED_WIDTH, &w, 0);
        return w;
    };
    const std::u16string sum = u"<math><mi>x</mi><mo>+</mo><mn>1</mn></math>";
    ASSERT_EQ(renderer.SetMathML(sum), S_OK);
    const double narrow = width();
    ASSERT_EQ(renderer.SetFontSize(renderer.GetFontSize() * 2), S_OK);
    const double wide = width();
    EXPECT_GT(wide, narrow * 1.5);
    EXPECT_EQ(renderer.SetMathML(sum), S_OK);
    EXPECT_EQ(width(), wide);
    EXPECT_EQ(renderer.SetMathML(u"<math><mi>x</mi></math>"), S_OK);
    EXPECT_LT(width(), wide);
    EXPECT_EQ(renderer.SetMathML(u"<math><mi>x"), E_FAIL);
    EXPECT_EQ(renderer.SetMathML(u"<math><mi>x"), E_FAIL);
    EXPECT_EQ(renderer.SetMathML(sum), S_OK);
    EXPECT_EQ(width(), wide);
}
