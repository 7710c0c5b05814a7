/*
 * Picks one object element out of an HTML page by scanning the text, without building a document
 * tree, and gives its size and params. Find settles on a tag, cuts it into attributes, whose
 * values are decoded as they are read, and then gathers the param tags up to the closing tag. The
 * scanners pass positions to each other as offsets into the same view, and names are compared
 * without ASCII case.
 */
#include "host/mvobjectelement.h"

#include <algorithm>
#include <cstdint>

#include "platform/win/unicode.h"

namespace {

// The longest reference decoded, from its "&" to its ";".
constexpr size_t LongestReference = 12;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// The position of what, without ASCII case, at or after from; npos when absent.
size_t FindNoCase(std::string_view text, std::string_view what, size_t from) {
    // from may equal the size, as it does after a tag that ends the text; beyond that the start
    // iterator would lie outside the view.
    if (what.empty() || from > text.size()) {
        return std::string_view::npos;
    }
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(),
                                   what.end(), [](char x, char y) { return Lower(x) == Lower(y); });
    return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

void AppendUtf8(std::string& out, uint32_t code) {
    // Zero, lone surrogates and values above U+10FFFF become the replacement character, so the
    // conversion below gets well-formed UTF-16.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    std::u16string unit;
    if (code < 0x10000) {
        unit += static_cast<char16_t>(code);
    } else {
        // A surrogate pair: for 0x1F600 the offset is 0xF600, whose upper bits 0x3D give 0xD83D
        // and whose lower ten bits 0x200 give 0xDE00.
        unit += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        unit += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    out += Utf16ToUtf8(unit);
}

// A numeric reference's value ("#65", "#x41"); nullopt when it is not one.
std::optional<uint32_t> NumericReference(std::string_view name) {
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits keep the value within 32 bits: hex FFFFFFFF just fits, and decimal reaches only
    // 99999999.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : digits) {
        const char l = Lower(c);
        const int digit = l >= '0' && l <= '9' ? l - '0' : (hex && l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        // For "#x41" the value goes from 4 to 4 * 16 + 1 = 65, the letter A.
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    return value;
}

// The text with &amp; &lt; &gt; &quot; &apos; and numeric references decoded;
// anything else stays as written.
std::string Decode(std::string_view text) {
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A reference ends within 12 characters; looking no further keeps a
        // run of ampersands linear.
        const size_t semicolon =
            text[i] == '&' ? text.substr(i + 1, LongestReference).find(';') : std::string_view::npos;
        if (semicolon == std::string_view::npos) {
            out += text[i];
            continue;
        }
        const size_t end = i + 1 + semicolon;
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (const auto code = NumericReference(name)) {
            AppendUtf8(out, *code);
            // The loop's own increment steps past the semicolon. Decoded text is not scanned
            // again, so "&amp;lt;" gives "&lt;" and not "<".
            i = end;
            continue;
        }
        const auto named = std::find_if(std::begin(Named), std::end(Named),
                                        [&](const auto& entry) { return EqualsNoCase(entry.first, name); });
        if (named == std::end(Named)) {
            // Only the ampersand is copied here; the rest of an unknown reference follows as plain
            // text in the next rounds, so "&nbsp;" comes out unchanged.
            out += text[i];
            continue;
        }
        out += named->second;
        i = end;
    }
    return out;
}

// The attributes of the tag whose text (without "<" and ">") is given.
std::vector<std::pair<std::string, std::string>> Attributes(std::string_view tag) {
    std::vector<std::pair<std::string, std::string>> attributes;
    size_t i = 0;
    while (i < tag.size() && !IsSpace(tag[i])) { // the tag's name
        ++i;
    }
    // Each round consumes at least one character, even at a stray "=" without a name, so the loop
    // ends. The rest "width=5 declare" gives width with "5" and declare with an empty value.
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) {
            ++i;
        }
        const size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '/') {
            ++i;
        }
        std::string name(tag.substr(nameStart, i - nameStart));
        while (i < tag.size() && IsSpace(tag[i])) {
            ++i;
        }
        std::string value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsSpace(tag[i])) {
                ++i;
            }
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const size_t close = tag.find(quote, i);
                // A quote that is not closed takes the rest of the tag as its value.
                const size_t end = close == std::string_view::npos ? tag.size() : close;
                value = Decode(tag.substr(i, end - i));
                i = end == tag.size() ? end : end + 1;
            } else {
                const size_t valueStart = i;
                // Only white space ends an unquoted value, so the slashes of a path or URL stay in
                // it.
                while (i < tag.size() && !IsSpace(tag[i])) {
                    ++i;
                }
                value = Decode(tag.substr(valueStart, i - valueStart));
            }
        }
        if (!name.empty()) {
            attributes.emplace_back(std::move(name), std::move(value));
        }
    }
    return attributes;
}

// The first attribute of a name wins when a tag repeats it, unlike Param below, where the last one
// does.
std::optional<std::string> AttributeOf(const std::vector<std::pair<std::string, std::string>>& attributes,
                                       std::string_view name) {
    for (const auto& [key, value] : attributes) {
        if (EqualsNoCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// Zero means no usable size, and the caller then takes its default. Only plain digits count, so
// "100%" and "-5" give 0; the limit of six digits keeps the sum far from overflow.
int Dimension(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->size() > 6) {
        return 0;
    }
    int value = 0;
    for (char c : *text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The tag text starting at open ("<name ..."), without the angle brackets;
// nullopt when the tag does not end.
std::optional<std::string_view> TagAt(std::string_view html, size_t open) {
    const size_t close = html.find('>', open);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return html.substr(open + 1, close - open - 1);
}

// The position just past the tag read at open ("<" + tag + ">").
size_t AfterTag(size_t open, std::string_view tag) {
    // The 2 stands for the two angle brackets: a tag "object" read at 0 ends before position 8.
    return open + tag.size() + 2;
}

// The next "<object" that is a tag of that name (not "<objects"...).
size_t NextObjectTag(std::string_view html, size_t from) {
    for (size_t at = FindNoCase(html, "<object", from); at != std::string_view::npos;
         at = FindNoCase(html, "<object", at + 1)) {
        // 7 is the length of "<object"; a name cut off by the end of the text is not taken as a
        // tag.
        const size_t after = at + 7;
        if (after < html.size() && (IsSpace(html[after]) || html[after] == '>' || html[after] == '/')) {
            return at;
        }
    }
    return std::string_view::npos;
}

} // namespace

// The last param of a name wins, so one appended after the page's own overrides it here.
std::optional<std::string> mvobjectelement::Param(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : params) {
        if (EqualsNoCase(key, name)) {
            found = value;
        }
    }
    return found;
}

std::optional<mvobjectelement> mvobjectelement::Find(std::string_view html) {
    // Each search goes on past the tag just read: a "<" inside a tag starts
    // no tag, and a page of tags without their ">" is read once, not once
    // per tag.
    size_t chosen = std::string_view::npos;
    for (size_t at = NextObjectTag(html, 0); at != std::string_view::npos;) {
        const auto tag = TagAt(html, at);
        if (!tag) {
            // No ">" follows this point, so no later tag can end either; a choice already made
            // stands.
            break;
        }
        // The first complete object tag is the fallback, used when no element carries the
        // control's class.
        if (chosen == std::string_view::npos) {
            chosen = at;
        }
        const auto type = AttributeOf(Attributes(*tag), "class");
        if (type && EqualsNoCase(*type, "mvantaaxcontrol")) {
            chosen = at;
            break;
        }
        at = NextObjectTag(html, AfterTag(at, *tag));
    }
    if (chosen == std::string_view::npos) {
        return std::nullopt;
    }
    const auto tag = TagAt(html, chosen);
    if (!tag) {
        return std::nullopt;
    }
    mvobjectelement element;
    const auto attributes = Attributes(*tag);
    element.width = Dimension(AttributeOf(attributes, "width"));
    element.height = Dimension(AttributeOf(attributes, "height"));
    const size_t bodyStart = AfterTag(chosen, *tag);
    const size_t end = FindNoCase(html, "</object", bodyStart);
    // Without a closing tag the body runs to the end of the page. The first "</object" ends it,
    // whichever element it belongs to.
    const std::string_view body =
        html.substr(bodyStart, (end == std::string_view::npos ? html.size() : end) - bodyStart);
    for (size_t at = FindNoCase(body, "<param", 0); at != std::string_view::npos;) {
        const auto param = TagAt(body, at);
        if (!param) {
            break;
        }
        const auto paramAttributes = Attributes(*param);
        const auto name = AttributeOf(paramAttributes, "name");
        if (name && !name->empty()) {
            // A param without a value is kept with an empty one; one without a name is dropped.
            // Order and duplicates are kept, which Param relies on.
            element.params.emplace_back(*name, AttributeOf(paramAttributes, "value").value_or(std::string()));
        }
        at = FindNoCase(body, "<param", AfterTag(at, *param));
    }
    return element;
}
