// Seeds of the object element harness: the sample web page, pages holding
// the object element of each control of the control seeds, written as the
// web export writes it, pages exported from the web export's own template
// (plain, with markup typed into its texts, and the player code alone), and
// variants of the sample made by code (case, quoting, other object
// elements, references, cut short).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzhtml.h"
#include "fuzz/support/fuzzpage.h"
#include "platform/win/unicode.h"

namespace {

// Makes web pages, whole or cut, as inputs with no selector byte in front. After the sample page
// come pages filled in from the export template, then the variants, each one edit of the unchanged
// sample, and last a page for each set of control params. The edits look for exact text, so they
// depend on how the sample is spelled: where the text is not found, the helpers return the page
// unchanged and the variant merely repeats the sample.
constexpr char ElementStart[] = "<object class='mvantaaxcontrol'";
constexpr char ElementEnd[] = "</object>";

// Replaces one occurrence and does not search again, so the new text may itself contain the old
// one.
std::string ReplaceFirst(std::string text, std::string_view what, std::string_view with) {
    const size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 sequences stay intact.
// Attribute values and text are raised along with the tags.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

// Takes quotes out of the whole page, running text included, and not just from around attribute
// values.
std::string Unquoted(std::string text) {
    std::erase(text, '"');
    std::erase(text, '\'');
    return text;
}

// Counts more from the start of the text found, not from its end. With 0 the text itself goes too;
// with 40 and the 31 characters of ElementStart, nine characters after it are kept.
std::string CutBefore(const std::string& text, std::string_view what, size_t more = 0) {
    const size_t at = text.find(what);
    return at == std::string::npos ? text : text.substr(0, at + more);
}

// make is a plain function pointer, so the lambdas in the table cannot capture anything.
struct variant {
    const char* name;
    std::string (*make)(const std::string& page);
};

const variant Variants[] = {
    {"upper-case", [](const std::string& page) { return UpperCase(page); }},
    {"unquoted", [](const std::string& page) { return Unquoted(page); }},
    {"other-object-first",
     [](const std::string& page) {
         // Puts another object element and a commented-out one ahead of the real element.
         // ElementStart is added back at the end because the replacement consumes it.
         return ReplaceFirst(
             page, ElementStart,
             "<object data='movie.swf' width=10 height=10><param name='File' value='movie'></object>\n"
             "<!-- <object class='mvantaaxcontrol'><param name=File value=old.mvg2d></object> -->\n" +
                 std::string(ElementStart));
     }},
    {"no-class", [](const std::string& page) { return ReplaceFirst(page, "class='mvantaaxcontrol' ", ""); }},
    {"references",
     [](const std::string& page) {
         // &#97; and &#x61; both stand for a, so the name still begins with parabola. Then come an
         // unknown name, a surrogate, the number 1114112, which is one past the last code point
         // 10FFFF, and a bare ampersand.
         return ReplaceFirst(page, "value=\"parabola.mvg2d\"",
                             "value=\"p&#97;r&#x61;bola&amp;&AMP;.mvg2d&quot;&unknown;&#xD800;&#1114112;&\"");
     }},
    {"self-closing",
     [](const std::string& page) {
         // In HTML the slash after an unquoted value belongs to the value, which therefore reads
         // 2D/ here.
         return ReplaceFirst(page, "<param name=\"PageType\" value=\"2D\">",
                             "<PARAM NAME=PageType VALUE=2D/>");
     }},
    {"no-end-tag", [](const std::string& page) { return CutBefore(page, ElementEnd); }},
    {"cut-in-tag", [](const std::string& page) { return CutBefore(page, ElementStart, 40); }},
};

// The web export's template filled as the exporter fills it: the texts
// with their markup characters as references.
std::string ExportedPage(const std::string& title, const std::string& description, const std::string& file,
                         const std::string& pageType) {
    std::string page = ReadFileBytes(std::filesystem::path(MV_EXAMPLES_DIR) / ".." / "resources" /
                                     "Templates" / "Default.html");
    // The names are replaced in this order throughout the page, so a value that contains a name
    // further down the list has that part replaced as well. pageType goes in without escaping.
    const std::pair<std::string_view, std::string> values[] = {
        {"THEMECSS", "body { color: black }"},
        {"PAGETITLE", EscapedHtml(title)},
        {"PAGEAUTHOR", "Mirovanta"},
        {"DESCRIPTIONABOVE", EscapedHtml(description)},
        {"DESCRIPTIONBELOW", ""},
        {"MVGFILENAME", EscapedHtml(file)},
        {"PAGETYPE", pageType},
        {"PAGEWIDTH", "640"},
        {"PAGEHEIGHT", "480"},
        {"SHOWTOOLBAR", "1"},
    };
    for (const auto& [name, value] : values) {
        // The search goes on behind the inserted value, so a value containing its own name cannot
        // make the loop endless.
        for (size_t at = page.find(name); at != std::string::npos; at = page.find(name, at + value.size())) {
            page.replace(at, name.size(), value);
        }
    }
    return page;
}

std::string PageAround(const std::string& element) {
    return "<!DOCTYPE html>\n<html>\n<body>\n" + element + "\n</body>\n</html>\n";
}

} // namespace

std::vector<fuzzseed> ObjectElementSeeds() {
    const std::string sample = ReadFileBytes(std::filesystem::path(MV_EXAMPLES_DIR) / "parabola.html");
    std::vector<fuzzseed> seeds = {{"sample", sample}};
    seeds.push_back({"exported", ExportedPage("Mirovanta Activity", "Placeholder", "htmlpreview.mvg", "2D")});
    const std::string hostile =
        ExportedPage("x < 3 & y > 2", "<script>alert(1)</script>\r\n<object>", "a\"b&c.mvg", "");
    seeds.push_back({"exported-typed-markup", hostile});
    // Keeps the element from its start tag through its end tag: the nine characters of ElementEnd
    // are passed as more, without the terminating zero. The template must contain ElementStart
    // exactly as spelled, because substr throws when find gives npos.
    seeds.push_back({"exported-player-code", CutBefore(hostile.substr(hostile.find(ElementStart)), ElementEnd,
                                                       std::string_view(ElementEnd).size())});
    for (const variant& entry : Variants) {
        seeds.push_back({std::string("sample-") + entry.name, entry.make(sample)});
    }
    size_t index = 0;
    // The seeds are numbered by position, so a set inserted in the middle renames those after it.
    for (const auto& params : ControlParamSets()) {
        std::vector<fuzzhtmlparam> texts;
        for (const auto& [name, value] : params) {
            texts.emplace_back(Utf16ToUtf8(name), Utf16ToUtf8(value));
        }
        seeds.push_back(
            {"control-" + std::to_string(index++), PageAround(ObjectElementHtml(720, 540, texts))});
    }
    return seeds;
}
