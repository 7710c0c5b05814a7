/*
 * Turns layout XML into bars and controls, and back again. Parse converts the text to UTF-8, loads
 * it with pugixml, picks the section, then reads its bars and context menus through ReadBar,
 * ReadControls and ReadControl. The first value that cannot be read sends false up through these
 * callers, so a half-filled layout is never handed out. Format builds the same tree from the
 * vectors and prints it. Both directions share the two name tables, so a name changed there
 * changes reading and writing together.
 */
#include "platform/commandbars/mvcommandbarslayout.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/win/unicode.h"

namespace {

struct mvnamedvalue {
    const char* name;
    LONG value;
};

constexpr mvnamedvalue BarKinds[] = {
    {"menubar", BarKindMenuBar},
    {"toolbar", BarKindToolbar},
    {"popup", BarKindPopup},
};

// A type without a name here still travels as a number: type 8 is written as "8", matches no name
// on reading and comes back through Number.
constexpr mvnamedvalue ControlTypes[] = {
    {"button", ControlTypeButton},
    {"popup", ControlTypePopup},
    {"buttonpopup", ControlTypeButtonPopup},
    {"splitbuttonpopup", ControlTypeSplitButtonPopup},
};

// Accepts a whole decimal LONG and nothing else. from_chars skips no blanks and takes no plus
// sign, and stop must reach the end: "-5" gives -5, while "", "+5", " 5", "5x" and a value too
// large for LONG give nothing.
std::optional<LONG> Number(const char* text) {
    const char* end = text + std::strlen(text);
    LONG value = 0;
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || text == end) {
        return std::nullopt;
    }
    return value;
}

// A name of the table, or a number when numbers are allowed.
template <size_t N>
std::optional<LONG> NamedValue(const char* text, const mvnamedvalue (&table)[N], bool numbers) {
    for (const mvnamedvalue& entry : table) {
        if (std::strcmp(entry.name, text) == 0) {
            return entry.value;
        }
    }
    return numbers ? Number(text) : std::nullopt;
}

std::u16string Text(const pugi::xml_node& node, const char* attribute) {
    return Utf8ToUtf16(node.attribute(attribute).as_string());
}

// A missing attribute counts as true. A present one must match exactly: "yes" or "True" gives
// nothing, which the readers treat as a refusal, not as false.
std::optional<bool> Flag(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute given = node.attribute(attribute);
    if (!given) {
        return true;
    }
    const std::string_view text = given.value();
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

// Declared ahead because ReadControl and ReadControls call each other, one round per popup level.
bool ReadControls(const pugi::xml_node& parent, std::vector<mvlayoutcontrol>& controls, int depth);

bool ReadControl(const pugi::xml_node& node, mvlayoutcontrol& control, int depth) {
    const std::optional<LONG> type =
        NamedValue(node.attribute("type").as_string("button"), ControlTypes, true);
    // A missing id means 0, but a present and empty one goes to Number and is refused.
    const std::optional<LONG> id = node.attribute("id") ? Number(node.attribute("id").value()) : LONG{0};
    if (!type || !id) {
        return false;
    }
    control.type = *type;
    control.id = *id;
    control.caption = Text(node, "caption");
    control.parameter = Text(node, "parameter");
    control.icon = Text(node, "icon");
    control.category = Text(node, "category");
    // Flag would answer true for a missing attribute, so absence is caught here and means no
    // separator.
    const std::optional<bool> beginGroup = node.attribute("begingroup") ? Flag(node, "begingroup") : false;
    if (!beginGroup) {
        return false;
    }
    control.beginGroup = *beginGroup;
    // Any type outside 2 to 4 must have no control child; one that has fails the parse instead of
    // losing its entries silently.
    if (!IsPopupType(control.type)) {
        return !node.child("control");
    }
    return ReadControls(node, control.controls, depth + 1);
}

bool ReadControls(const pugi::xml_node& parent, std::vector<mvlayoutcontrol>& controls, int depth) {
    // Bars and context menus start at depth 1 and each popup adds one. With MaxDepth at 16, the
    // call for depth 17 fails before any entry is looked at, which also bounds the recursion.
    if (depth > mvcommandbarslayout::MaxDepth) {
        return false;
    }
    for (const pugi::xml_node& node : parent.children("control")) {
        // The new element is filled in place. Deeper calls append to that element's own vector,
        // not to this one, so the reference stays valid meanwhile.
        if (!ReadControl(node, controls.emplace_back(), depth)) {
            return false;
        }
    }
    return true;
}

bool ReadBar(const pugi::xml_node& node, mvlayoutbar& bar) {
    const std::optional<LONG> kind = NamedValue(node.attribute("kind").as_string("toolbar"), BarKinds, false);
    const std::optional<bool> visible = Flag(node, "visible");
    if (!kind || !visible) {
        return false;
    }
    bar.title = Text(node, "title");
    bar.kind = *kind;
    bar.visible = *visible;
    return ReadControls(node, bar.controls, 1);
}

// The first section with the name wins. A missing root or section gives an empty node, which Parse
// tests as false.
pugi::xml_node FindSection(const pugi::xml_document& document, std::u16string_view section) {
    const std::string name = Utf16ToUtf8(section);
    for (const pugi::xml_node& node : document.child("commandbars").children("section")) {
        if (name == node.attribute("name").value()) {
            return node;
        }
    }
    return {};
}

const char* NameOf(LONG value, const mvnamedvalue* table, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (table[i].value == value) {
            return table[i].name;
        }
    }
    return nullptr;
}

void WriteControls(pugi::xml_node parent, const std::vector<mvlayoutcontrol>& controls) {
    for (const mvlayoutcontrol& control : controls) {
        pugi::xml_node node = parent.append_child("control");
        const char* type = NameOf(control.type, ControlTypes, std::size(ControlTypes));
        // The temporary string from to_string lives until the end of this statement, and pugixml
        // copies the text on assignment.
        node.append_attribute("type") = type != nullptr ? type : std::to_string(control.type).c_str();
        node.append_attribute("id") = static_cast<long long>(control.id);
        node.append_attribute("caption") = Utf16ToUtf8(control.caption).c_str();
        const std::pair<const char*, const std::u16string*> texts[] = {
            {"parameter", &control.parameter}, {"icon", &control.icon}, {"category", &control.category}};
        for (const auto& [name, text] : texts) {
            // An empty text can be left out because Text reads a missing attribute as an empty
            // string.
            if (!text->empty()) {
                node.append_attribute(name) = Utf16ToUtf8(*text).c_str();
            }
        }
        if (control.beginGroup) {
            node.append_attribute("begingroup") = "true";
        }
        WriteControls(node, control.controls);
    }
}

} // namespace

std::u16string mvcommandbarslayout::Format(std::u16string_view section) const {
    pugi::xml_document document;
    pugi::xml_node found = document.append_child("commandbars").append_child("section");
    found.append_attribute("name") = Utf16ToUtf8(section).c_str();
    for (const mvlayoutbar& bar : bars) {
        pugi::xml_node node = found.append_child("bar");
        node.append_attribute("title") = Utf16ToUtf8(bar.title).c_str();
        node.append_attribute("kind") = NameOf(bar.kind, BarKinds, std::size(BarKinds));
        node.append_attribute("visible") = bar.visible ? "true" : "false";
        WriteControls(node, bar.controls);
    }
    WriteControls(found.append_child("contextmenus"), contextMenus);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return Utf8ToUtf16(text.str());
}

std::optional<mvcommandbarslayout> mvcommandbarslayout::Parse(std::u16string_view text,
                                                              std::u16string_view section) {
    const std::string bytes = Utf16ToUtf8(text);
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return std::nullopt;
    }
    const pugi::xml_node found = FindSection(document, section);
    if (!found) {
        return std::nullopt;
    }
    mvcommandbarslayout layout;
    for (const pugi::xml_node& node : found.children("bar")) {
        if (!ReadBar(node, layout.bars.emplace_back())) {
            return std::nullopt;
        }
    }
    // Without a contextmenus element this is an empty node with no children, so the list stays
    // empty and the parse still succeeds.
    if (!ReadControls(found.child("contextmenus"), layout.contextMenus, 1)) {
        return std::nullopt;
    }
    return layout;
}
