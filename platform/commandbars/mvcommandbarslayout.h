// The layout text of the command bars, in our own XML form:
//
//   <commandbars>
//     <section name="DesignerFile">
//       <bar title="Page" kind="toolbar" visible="true">
//         <control type="button" id="2101" caption="Enter Equation" parameter=""
//                  category="Equation" begingroup="true"/>
//         <control type="popup" id="2040" caption="Zoom">
//           <control type="button" id="2120" caption="Zoom In"/>
//         </control>
//       </bar>
//       <contextmenus>
//         <control type="popup" id="2052" caption="Axes Context Menu"> ... </control>
//       </contextmenus>
//     </section>
//   </commandbars>
//
// Bar kinds: "menubar", "toolbar" (the default) or "popup"; visible defaults
// to true. Control types: "button", "popup", "buttonpopup",
// "splitbuttonpopup" or a number; only popup types hold controls. Ids are
// decimal integers (0 when left out). A text that is not well-formed XML,
// lacks the section, names an unknown kind or type, gives a malformed
// number, nests controls under a button or nests deeper than MaxDepth is
// refused as a whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/windef.h"

struct mvlayoutcontrol {
    LONG type = 1;
    LONG id = 0;
    std::u16string caption;
    std::u16string parameter;
    std::u16string icon;                   // the name of its icon (mvcommandbaricons), or empty
    std::u16string category;               // the group the control is listed under
    bool beginGroup = false;               // a separator before it
    std::vector<mvlayoutcontrol> controls; // a popup's entries
};

struct mvlayoutbar {
    std::u16string title;
    LONG kind = 1;
    bool visible = true;
    std::vector<mvlayoutcontrol> controls;
};

class mvcommandbarslayout {
public:
    static constexpr int MaxDepth = 16;

    // The named section of a layout text; nothing when the text is refused.
    static std::optional<mvcommandbarslayout> Parse(std::u16string_view text, std::u16string_view section);
    // The layout as a text of one section, which Parse reads back the same
    // (without the XML declaration: its writer puts one first).
    std::u16string Format(std::u16string_view section) const;

    std::vector<mvlayoutbar> bars;
    std::vector<mvlayoutcontrol> contextMenus;
};
