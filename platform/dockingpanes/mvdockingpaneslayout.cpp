/*
 * Reads a layout text into groups of panes and writes one back, with pugixml handling the XML.
 * Parse works downwards from the root to groups to panes; the first bad value comes back as
 * nullopt or false and is passed up, so a half-read layout is dropped with its local variable. One
 * set of ids runs through all the groups of a text, both to find duplicates and to count the
 * panes. Format writes the same attribute names the readers look for, so the two must change
 * together.
 */
#include "platform/dockingpanes/mvdockingpaneslayout.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "platform/dockingpanes/mvdockingpanesids.h"
#include "platform/win/unicode.h"

namespace {

constexpr std::pair<LONG, LONG> AnyLong{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()};
// Indexed by the side's number, from PaneSideLeft (0) to PaneSideBottom (3); Side and Format both
// rely on this order.
constexpr const char* SideNames[] = {"left", "right", "top", "bottom"};

// A missing attribute gives the fallback, without a range check; nullopt means that it is there
// but bad. The number must fill the whole value, so "12px", " 5", "+5" and an empty value are
// refused, as is one that overflows a LONG.
std::optional<LONG> Number(const pugi::xml_node& node, const char* name, LONG fallback, LONG low, LONG high) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    const char* text = attribute.value();
    const char* end = text + std::strlen(text);
    LONG value = 0;
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || text == end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> Flag(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return false;
    }
    const std::string_view text = attribute.value();
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<LONG> Side(const pugi::xml_node& node) {
    const pugi::xml_attribute attribute = node.attribute("side");
    if (!attribute) {
        return PaneSideRight;
    }
    for (LONG side = 0; side < static_cast<LONG>(std::size(SideNames)); ++side) {
        if (std::strcmp(SideNames[side], attribute.value()) == 0) {
            return side;
        }
    }
    return std::nullopt;
}

bool ReadPane(const pugi::xml_node& node, mvlayoutpane& pane) {
    const std::optional<LONG> id = Number(node, "id", 0, AnyLong.first, AnyLong.second);
    const std::optional<LONG> tag = Number(node, "tag", 0, AnyLong.first, AnyLong.second);
    const std::optional<bool> closed = Flag(node, "closed");
    const std::optional<bool> hidden = Flag(node, "hidden");
    // The fallback 0 is a valid id too, so the attribute itself is looked up to tell a missing id
    // from a written 0.
    if (!node.attribute("id") || !id || !tag || !closed || !hidden) {
        return false;
    }
    pane.id = *id;
    pane.tag = *tag;
    pane.closed = *closed;
    pane.hidden = *hidden;
    pane.title = Utf8ToUtf16(node.attribute("title").as_string());
    return true;
}

bool ReadFloatRect(const pugi::xml_node& node, RECT& rect) {
    constexpr LONG limit = mvdockingpaneslayout::MaxExtent;
    const std::optional<LONG> left = Number(node, "left", 0, -limit, limit);
    const std::optional<LONG> top = Number(node, "top", 0, -limit, limit);
    const std::optional<LONG> right = Number(node, "right", 0, -limit, limit);
    const std::optional<LONG> bottom = Number(node, "bottom", 0, -limit, limit);
    // Missing edges read as 0, so a left of 100 without a right gives 0 <= 100 and is refused.
    if (!left || !top || !right || !bottom || *right <= *left || *bottom <= *top) {
        return false;
    }
    rect = RECT{*left, *top, *right, *bottom};
    return true;
}

bool ReadGroup(const pugi::xml_node& node, mvlayoutgroup& group, std::set<LONG>& ids) {
    const std::optional<LONG> side = Side(node);
    const std::optional<LONG> size = Number(node, "size", 200, 0, mvdockingpaneslayout::MaxExtent);
    const std::optional<bool> floating = Flag(node, "floating");
    const std::optional<LONG> selected = Number(node, "selected", 0, AnyLong.first, AnyLong.second);
    // The edges are read for a floating group only; on a docked one they are ignored, even when
    // malformed.
    if (!side || !size || !floating || !selected || (*floating && !ReadFloatRect(node, group.floatRect))) {
        return false;
    }
    group.side = *side;
    group.size = *size;
    group.floating = *floating;
    group.selected = *selected;
    // Without the attribute there is nothing to find; with it, a pane below must carry that id,
    // even when it is written as 0.
    bool selectedFound = !node.attribute("selected");
    for (const pugi::xml_node& paneNode : node.children("pane")) {
        mvlayoutpane& pane = group.panes.emplace_back();
        // The set holds the panes accepted so far in all groups, so with 1000 in it the next is
        // refused. ReadPane has to fill in the id before the insert can detect a duplicate.
        if (ids.size() >= mvdockingpaneslayout::MaxPanes || !ReadPane(paneNode, pane) ||
            !ids.insert(pane.id).second) {
            return false;
        }
        selectedFound = selectedFound || pane.id == group.selected;
    }
    return !group.panes.empty() && selectedFound;
}

void SetNumber(pugi::xml_node& node, const char* name, LONG value) {
    node.append_attribute(name).set_value(static_cast<long>(value));
}

void SetFlag(pugi::xml_node& node, const char* name, bool value) {
    node.append_attribute(name).set_value(value ? "true" : "false");
}

} // namespace

std::optional<mvdockingpaneslayout> mvdockingpaneslayout::Parse(std::u16string_view text) {
    const std::string bytes = Utf16ToUtf8(text);
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    // A missing version reads as 0 and a malformed one as nullopt; neither equals Version, so both
    // are refused.
    if (std::strcmp(root.name(), "dockingpanes") != 0 ||
        Number(root, "version", 0, 0, AnyLong.second) != std::optional<LONG>(Version)) {
        return std::nullopt;
    }
    mvdockingpaneslayout layout;
    std::set<LONG> ids;
    // Elements of other names are skipped, and a root without groups gives an empty layout, not a
    // failure.
    for (const pugi::xml_node& node : root.children("group")) {
        if (!ReadGroup(node, layout.groups.emplace_back(), ids)) {
            return std::nullopt;
        }
    }
    return layout;
}

std::u16string mvdockingpaneslayout::Format() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("dockingpanes");
    SetNumber(root, "version", Version);
    for (const mvlayoutgroup& group : groups) {
        pugi::xml_node node = root.append_child("group");
        // The side is used as an index without a check, so it must be 0 to 3.
        node.append_attribute("side").set_value(SideNames[group.side]);
        SetNumber(node, "size", group.size);
        if (group.floating) {
            SetFlag(node, "floating", true);
            SetNumber(node, "left", group.floatRect.left);
            SetNumber(node, "top", group.floatRect.top);
            SetNumber(node, "right", group.floatRect.right);
            SetNumber(node, "bottom", group.floatRect.bottom);
        }
        // 0 is left out because Parse would demand a pane with id 0 if it were written; when
        // missing, it reads back as 0.
        if (group.selected != 0) {
            SetNumber(node, "selected", group.selected);
        }
        for (const mvlayoutpane& pane : group.panes) {
            pugi::xml_node paneNode = node.append_child("pane");
            SetNumber(paneNode, "id", pane.id);
            paneNode.append_attribute("title").set_value(Utf16ToUtf8(pane.title).c_str());
            SetFlag(paneNode, "closed", pane.closed);
            SetFlag(paneNode, "hidden", pane.hidden);
            SetNumber(paneNode, "tag", pane.tag);
        }
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return Utf8ToUtf16(out.str());
}
