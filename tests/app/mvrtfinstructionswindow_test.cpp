// The RTF instructions viewer's document: every format the RTF reader
// keeps reaches the shown text, and the file's text never becomes markup.
#include <gtest/gtest.h>

#include "app/mvrtfinstructionswindow.h"
#include "platform/win/mvrtf.h"

namespace {

// A failed read is recorded as a test failure, but the function still returns the HTML of whatever
// text was filled in.
std::string HtmlOf(const std::string& rtf) {
    mvrichtext text;
    EXPECT_TRUE(mvReadRtf(rtf, text));
    return mvrtfinstructionswindow::ToHtml(text);
}

struct mvformatcase {
    const char* name;
    std::string rtf;
    std::string shown;
};

TEST(RtfInstructionsViewer, ShowsEveryFormatTheReaderKeeps) {
    // The opening group is left unclosed here; the "}" at the end of each case closes it. The
    // colour table begins with an empty entry 0, so \cf1 means red 255, green 0, blue 128, shown
    // as #ff0080.
    const std::string fonts = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                              "{\\colortbl;\\red255\\green0\\blue128;}";
    // RTF gives font sizes in half points: \fs36 is 18pt, and the odd \fs21 must keep its half as
    // 10.5pt.
    const mvformatcase cases[] = {
        {"face and size", fonts + "\\f1\\fs36 x}", "font-family:'Times New Roman';font-size:18pt;"},
        {"half points", fonts + "\\f0\\fs21 x}", "font-size:10.5pt;"},
        {"bold", fonts + "\\b x}", "font-weight:bold;"},
        {"italic", fonts + "\\i x}", "font-style:italic;"},
        {"underline and strike-out", fonts + "\\ul\\strike x}", "text-decoration: underline line-through;"},
        {"colour", fonts + "\\cf1 x}", "color:#ff0080;"},
        {"centred", fonts + "\\qc x}", "<div style='text-align:center'>"},
        {"right", fonts + "\\qr x}", "<div style='text-align:right'>"},
        {"an empty paragraph keeps its line", fonts + "a\\par\\par b}", "</span><br></div>"},
    };
    for (const mvformatcase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_NE(HtmlOf(test.rtf).find(test.shown), std::string::npos) << HtmlOf(test.rtf);
    }
}

TEST(RtfInstructionsViewer, TheTextStaysTextAndScriptsAreRefused) {
    const std::string html =
        HtmlOf("{\\rtf1{\\fonttbl{\\f0 A'rial\";}}\\f0 <script>alert(1)</script> & \\u960?}");
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; \xCF\x80"), std::string::npos);
    // The font name stands inside a quoted style value, so both kinds of quote in it must be
    // escaped or they would end it early.
    EXPECT_NE(html.find("font-family:'A&#39;rial&quot;'"), std::string::npos);
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
}

} // namespace
