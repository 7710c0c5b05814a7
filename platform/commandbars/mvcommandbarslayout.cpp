#include "platform/commandbars/mvcommandbarslayout.h"

#include <charconv>
#include <cstring>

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

constexpr mvnamedvalue ControlTypes[] = {
    {"button", ControlTypeButton},
    {"popup", ControlTypePopup},
    {"buttonpopup", ControlTypeButtonPopup},
    {"splitbuttonpopup", ControlTypeSplitButtonPopup},
};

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

bool ReadControls(const pugi::xml_node& parent, std::vector<mvlayoutcontrol>& controls, int depth);

bool ReadControl(const pugi::xml_node& node, mvlayoutcontrol& control, int depth) {
    const std::optional<LONG> type =
        NamedValue(node.attribute("type").as_string("button"), ControlTypes, true);
    const std::optional<LONG> id = node.attribute("id") ? Number(node.attribute("id").value()) : LONG{0};
    if (!type || !id) {
        return false;
    }
    control.type = *type;
    control.id = *id;
    control.caption = Text(node, "caption");
    control.parameter = Text(node, "parameter");
    control.icon = Text(node, "icon");
    if (!IsPopupType(control.type)) {
        return !node.child("control");
    }
    return ReadControls(node, control.controls, depth + 1);
}

bool ReadControls(const pugi::xml_node& parent, std::vector<mvlayoutcontrol>& controls, int depth) {
    if (depth > mvcommandbarslayout::MaxDepth) {
        return false;
    }
    for (const pugi::xml_node& node : parent.children("control")) {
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

pugi::xml_node FindSection(const pugi::xml_document& document, std::u16string_view section) {
    const std::string name = Utf16ToUtf8(section);
    for (const pugi::xml_node& node : document.child("commandbars").children("section")) {
        if (name == node.attribute("name").value()) {
            return node;
        }
    }
    return {};
}

} // namespace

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
    if (!ReadControls(found.child("contextmenus"), layout.contextMenus, 1)) {
        return std::nullopt;
    }
    return layout;
}
