// The layout text of the docking panes, in our own XML form:
//
//   <dockingpanes version="1">
//     <group side="right" size="200" selected="5049">
//       <pane id="5049" title="Results Box" closed="false" hidden="false" tag="0"/>
//       <pane id="5127" title="Instructions"/>
//     </group>
//     <group floating="true" left="100" top="80" right="460" bottom="410" side="left" size="200">
//       <pane id="7000" title="Keyboard"/>
//     </group>
//   </dockingpanes>
//
// Groups are listed in docking order (the first lies outermost on its
// side). A floating group keeps the side and size it docks back to. Sides:
// "left", "right", "top", "bottom". A text that is not well-formed XML, has
// another root or version, gives a malformed or out-of-range number or
// flag, an unknown side, an empty group, a pane id twice, a selected id
// that is not in its group, or more than MaxPanes panes is refused whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/windef.h"

struct mvlayoutpane {
    LONG id = 0;
    std::u16string title;
    bool closed = false;
    bool hidden = false;
    LONG tag = 0;
};

struct mvlayoutgroup {
    LONG side = 1;
    LONG size = 200;
    bool floating = false;
    RECT floatRect{};  // screen pixels, when floating
    LONG selected = 0; // pane id; 0: the first pane
    std::vector<mvlayoutpane> panes;
};

class mvdockingpaneslayout {
public:
    static constexpr int Version = 1;
    static constexpr size_t MaxPanes = 1000;
    // Sizes and coordinates lie within +-MaxExtent pixels.
    static constexpr LONG MaxExtent = 100000;

    static std::optional<mvdockingpaneslayout> Parse(std::u16string_view text);
    // The layout as text (with the XML declaration), which Parse reads back the same.
    std::u16string Format() const;

    std::vector<mvlayoutgroup> groups;
};
