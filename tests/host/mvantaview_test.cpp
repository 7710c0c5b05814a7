// The host's command line and its reading of the control's object element
// in an HTML page (the form the web export writes), including pages that
// are malformed or hostile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mvobjectelement.h"
#include "host/mvviewoptions.h"

namespace {

// The program's own name is not part of the list, so the first entry is already an option or the
// page. Taking a vector lets the tests pass braced lists.
std::optional<mvviewoptions> ParseLine(std::vector<const char*> arguments, std::string& error) {
    return mvviewoptions::Parse(arguments, error);
}

TEST(ViewOptions, TakesTheOptionsInAnyOrderBeforeOrAfterThePage) {
    std::string error;
    const auto options =
        ParseLine({"--no-toolbar", "page.mvg2d", "--page-type", "3D", "--screenshot", "a.png"}, error);
    // ASSERT ends the test when parsing fails, because the lines below read through the optional
    // and must not do so while it is empty.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->target, "page.mvg2d");
    EXPECT_EQ(options->pageType, "3D");
    EXPECT_TRUE(options->noToolbar);
    EXPECT_EQ(options->screenshot, "a.png");

    // With only a page given, the optional settings stay empty, which tells "not given" apart from
    // any value.
    const auto plain = ParseLine({"http://127.0.0.1:8000/p.mvg2d"}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->pageType);
    EXPECT_FALSE(plain->noToolbar);
    EXPECT_FALSE(plain->screenshot);
}

// After "--" the page may start with a dash, or look like an option.
TEST(ViewOptions, TakesWhatFollowsTheEndOfTheOptionsAsThePage) {
    std::string error;
    const auto dashed = ParseLine({"--screenshot", "a.png", "--", "-name.mvg2d"}, error);
    ASSERT_TRUE(dashed) << error;
    EXPECT_EQ(dashed->target, "-name.mvg2d");
    EXPECT_EQ(dashed->screenshot, "a.png");

    // The same word must count once: it becomes the page and leaves the toolbar flag unset.
    const auto optionLike = ParseLine({"--", "--no-toolbar"}, error);
    ASSERT_TRUE(optionLike) << error;
    EXPECT_EQ(optionLike->target, "--no-toolbar");
    EXPECT_FALSE(optionLike->noToolbar);

    // Only the first "--" ends the options; the second is an ordinary page name.
    const auto twice = ParseLine({"--", "--"}, error);
    ASSERT_TRUE(twice) << error;
    EXPECT_EQ(twice->target, "--");
}

TEST(ViewOptions, RefusesMalformedLines) {
    const std::vector<std::vector<const char*>> lines = {
        {},                              // no page
        {"--page-type"},                 // option without its value
        {"a.mvg2d", "--screenshot"},     // the same at the end
        {"a.mvg2d", "b.mvg2d"},          // two pages
        {"--zoom", "a.mvg2d"},           // unknown option
        {"--screenshot", "", "a.mvg2d"}, // empty picture name
        {"--"},                          // no page after the options' end
        {"--", "a.mvg2d", "b.mvg2d"},    // two pages after it
        {"--", ""},                      // an empty page after it
    };
    // Each line gets a fresh error string, so a message left by an earlier refusal cannot satisfy
    // the second check. The printed size only narrows down which line failed, as several share a
    // size.
    for (const auto& line : lines) {
        std::string error;
        EXPECT_FALSE(ParseLine(line, error)) << line.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ObjectElement, ReadsTheExportedFormWithItsSizeAndParams) {
    // The page mixes single, double and missing quotes, upper and lower case tags and a
    // self-closed param, all of which must read alike.
    const std::string html =
        "<html><body><p>Intro</p>\n"
        "<object class='mvantaaxcontrol' classid=\"clsid:3F6C2A10-7B45-4E8A-9C21-5D0E8B7A4C11\" "
        "width=\"640\" height='480'>\n"
        "  <param name=\"File\" value=\"pages/Parabola &amp; tangent.mvg2d\">\n"
        "  <PARAM NAME=PageType VALUE=2D>\n"
        "  <param name='ShowToolbar' value='0' />\n"
        "</object></body></html>";
    const auto element = mvobjectelement::Find(html);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->width, 640);
    EXPECT_EQ(element->height, 480);
    // The page writes the name as "File", so this lookup also checks that case is ignored, and
    // that &amp; in the value is decoded.
    EXPECT_EQ(element->Param("file"), "pages/Parabola & tangent.mvg2d");
    EXPECT_EQ(element->Param("PageType"), "2D");
    EXPECT_EQ(element->Param("ShowToolbar"), "0");
    EXPECT_FALSE(element->Param("Missing"));
}

TEST(ObjectElement, PrefersTheControlsElementAndKeepsToItsOwnParams) {
    // The first object has no control class but does have a File param, so taking the first object
    // on the page would yield "other".
    const std::string html =
        "<object data='movie.swf'><param name='File' value='other'></object>"
        "<object class=\"mvantaaxcontrol\"><param name='File' value='mine.mvg2d'></object>"
        "<param name='PageType' value='3D'>";
    const auto element = mvobjectelement::Find(html);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Param("File"), "mine.mvg2d");
    EXPECT_FALSE(element->Param("PageType")) << "params after the end tag are not the control's";
}

TEST(ObjectElement, DecodesCharacterReferencesAndKeepsUnknownOnes) {
    const auto element =
        mvobjectelement::Find("<object class='mvantaaxcontrol'><param name='File' "
                              "value='a&#32;b&#x41;&lt;&nosuch;&#xFFFFFFFFF;&#x1F600;&#0;'>");
    ASSERT_TRUE(element);
    // &#32; gives the space and &#x41; the A. The unknown name and the number beyond the Unicode
    // range stay as written. &#x1F600; becomes its four UTF-8 bytes, and &#0; becomes U+FFFD (EF
    // BF BD) rather than a zero byte.
    EXPECT_EQ(element->Param("File"), "a bA<&nosuch;&#xFFFFFFFFF;\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(ObjectElement, MalformedPagesGiveNothingOrWhatCanBeRead) {
    EXPECT_FALSE(mvobjectelement::Find(""));
    // The tag name must match whole: "objects" merely begins with "object".
    EXPECT_FALSE(mvobjectelement::Find("<html><objects></objects></html>"));
    EXPECT_FALSE(mvobjectelement::Find("<object class='mvantaaxcontrol'")) << "a tag that never ends";
    // An object without the control's class is still accepted when the page has no better one. The
    // open quote runs to the end of the page, so no ">" closes the param tag.
    const auto unterminated =
        mvobjectelement::Find("<object width=99999999 height=-5><param name='File' value='x");
    ASSERT_TRUE(unterminated);
    EXPECT_EQ(unterminated->width, 0) << "a size that is no sensible number is ignored";
    EXPECT_EQ(unterminated->height, 0);
    EXPECT_TRUE(unterminated->params.empty()) << "a param tag that never ends is not read";
    // Here a ">" does follow the open quote, so the value stops in front of it and the param is
    // kept.
    const auto quoteless = mvobjectelement::Find("<object><param name=File value=\"unclosed></object>");
    ASSERT_TRUE(quoteless);
    // The size is asserted first because indexing an empty list would be undefined.
    ASSERT_EQ(quoteless->params.size(), 1u);
    EXPECT_EQ(quoteless->params[0].second, "unclosed");
}

} // namespace
