// Seeds of the rtf harness: instructions files as the editor writes them,
// the test files, and RTF as other writers make it.
#include "fuzz/seeds/fuzzseeds.h"
#include "platform/win/mvrtf.h"

namespace {

// Adjacent literals with no comma between them join into one string, so this array holds six
// documents. The fifth ends with its groups still open.
const char* const OtherWriters[] = {
    R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang2057{\fonttbl{\f0\fnil\fcharset0 Calibri;}})"
    R"({\*\generator Riched20 10.0.19041}\viewkind4\uc1 \pard\sa200\sl276\slmult1\f0\fs22\lang9 Hello\par})",
    R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 caf\'e9 \'80 \u960?\uc2 \u961\'3f\'3f})",
    R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator G;}a{\*\unknown b}c})",
    R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl;\red0\green128\blue255;})"
    R"(\f0\fs20 a{\b\f1\cf1 b}c\qr\par \pard d\line e\tab f\lquote\emdash\~\_})",
    R"({\rtf1 {\b half)",
    R"({\rtf1 a{\*\shppict{\pict{\*\picprop{\sp x}}\pngblip\picwgoal30\pichgoal30 89504e47}})"
    R"({\nonshppict{\pict\wmetafile8 0102}}{\pict\jpegblip\bin3 {}\}b})",
};

} // namespace

std::vector<fuzzseed> RtfSeeds() {
    std::vector<fuzzseed> seeds;
    mvrichtext text(mvcharformat{u"Arial for Mirovanta Uni", 200});
    // The text mixes non-ASCII characters with braces and a backslash, which are RTF syntax and
    // have to be escaped when written.
    text.Replace(0, 0, u"\u03c0 \uf10c x\u00b2 {braces}\\\r\nsecond\tline",
                 mvcharformat{u"Arial", 240, true});
    text.ChangeFormat(2, 5, [](mvcharformat& format) {
        format.Italic = format.Underline = format.StrikeOut = true;
        format.AutoColor = false;
        format.Color = RGB(200, 10, 30);
    });
    // Position 20 falls inside "second", whether the line break counts as one character or two.
    text.SetAlignment(20, 20, mvalignment::Centre);
    seeds.push_back({"editor", mvWriteRtf(text)});
    // Edits a copy of the paragraphs, after the seed without a picture has been written.
    std::vector<mvparagraph> paragraphs = text.Paragraphs();
    // The picture data is just the eight-byte PNG signature, with no image chunks after it.
    paragraphs.front().Runs.push_back(mvrichtext::PictureRun({"png", "\x89PNG\r\n\x1a\n", 150, 150}));
    seeds.push_back({"editor-picture", mvWriteRtf(mvrichtext::FromParagraphs(std::move(paragraphs)))});
    size_t index = 0;
    for (const char* rtf : OtherWriters) {
        // Names follow array order, other-0 to other-5, so inserting an entry renames those after
        // it.
        seeds.push_back({"other-" + std::to_string(index++), rtf});
    }
    return seeds;
}
