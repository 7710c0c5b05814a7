// Seeds of the mathml harness: the documents the program hands its MathML
// renderer. The MathML of the typed examples as equations print it, the
// documents of maths text boxes on a point (with typed fragments around
// the point's element, as the box's dialog leaves them), and the content
// markup and presentation elements the objects write; in UTF-8 and, for
// some, in UTF-16LE.
#include <string>

#include "expressions/mvequation.h"
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/win/unicode.h"
#include "scenes2d/mvgrid.h"

namespace {

const char16_t* const Documents[] = {
    u"<math><apply><eq/><ci>y</ci><apply><plus/><apply><power/><ci>x</ci><cn>2</cn></apply>"
    u"<apply><times/><cn>3</cn><ci>x</ci></apply></apply></apply></math>",
    u"<math><vector><cn>1</cn><cn>-2</cn></vector></math>",
    u"<math><mfrac><mn>1</mn><msqrt><mi>x</mi></msqrt></mfrac><mo>=</mo><mroot><mi>y</mi><mn>3</mn></mroot></"
    u"math>",
    u"<math><msubsup><mi>a</mi><mn>1</mn><mn>2</mn></msubsup><munderover><mo>&#x2211;</mo><mi>i</mi><mi>n</"
    u"mi>"
    u"</munderover><mfenced open='[' close=']' separators=';'><mi>p</mi><mi>q</mi></mfenced></math>",
    u"<math><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>0</mn></mtd></mtr><mtr><mtd><mn>0</mn></mtd>"
    u"<mtd><mn>1</mn></mtd></mtr></mtable></math>",
    u"<math display = 'block'><ci>Area&nbsp;=</ci><ci mirovanta:readonly='true'>2.5</ci><ci></ci></math>",
    u"<math><mtext>text</mtext><mspace width='2'/><mover><mi>v</mi><mo>&#x2192;</mo></mover></math>",
};

std::string Utf8Seed(const std::u16string& document) {
    return std::string(1, static_cast<char>(FuzzMathUtf8)) + Utf16ToUtf8(document);
}

std::string Utf16Seed(const std::u16string& document) {
    return std::string(1, '\0') + EncodeUtf16(document);
}

} // namespace

std::vector<fuzzseed> MathMLSeeds() {
    std::vector<fuzzseed> seeds;
    size_t index = 0;
    for (const std::u16string& typed : TypedExamples()) {
        const mvstring markup = mvequation::MathMLOf(mvstring(typed));
        if (!markup.IsEmpty()) {
            seeds.push_back({"equation-" + std::to_string(index), Utf8Seed(std::u16string(markup.View()))});
        }
        ++index;
    }
    index = 0;
    for (const char16_t* document : Documents) {
        seeds.push_back({"document-" + std::to_string(index), Utf8Seed(document)});
        seeds.push_back({"document-utf16-" + std::to_string(index++), Utf16Seed(document)});
    }
    // A maths box on a point, as made and after its fragments were typed.
    mvgrid grid;
    mvcursor point;
    point.SetAxis(&grid);
    point.MoveTo(nullptr, 1.5, -2, mvcursor::MOVE_OUTSIDE_AXES);
    mvdependentmathstextbox box(mvpoint(0, 0, 0));
    box.SetParent(&point, 0);
    box.Recalculate();
    seeds.push_back({"mathsbox-new", Utf8Seed(std::u16string(box.GetText().View()))});
    box.SetTextBefore(mvdependentmathstextbox::FragmentAsMathML(mvstring(u"the point")));
    box.SetTextAfter(mvstring(u"<mo>.</mo>"));
    box.Recalculate();
    seeds.push_back({"mathsbox-typed", Utf8Seed(std::u16string(box.GetText().View()))});
    seeds.push_back({"mathsbox-typed-utf16", Utf16Seed(std::u16string(box.GetText().View()))});
    return seeds;
}
