// The control's object element in an HTML page, as the web export writes
// it: "<object class='mvantaaxcontrol' width=... height=...>" with
// "<param name=... value=...>" children up to "</object>". The reader is
// deliberately small: it finds the first object element of the class
// mvantaaxcontrol (else the first object element), reads its width and
// height and its params, decodes the usual character references, and
// never reads past the text. It reads the text once, in time linear in its
// length: a "<" inside a tag starts no tag. Scripts, comments and nesting
// are not interpreted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct mvobjectelement {
    int width = 0; // 0 when the element gives none (or no number)
    int height = 0;
    std::vector<std::pair<std::string, std::string>> params; // name, value (UTF-8), in page order

    // The value of the last param of that name (names compared without ASCII case).
    std::optional<std::string> Param(std::string_view name) const;

    // The control's element in the page's text; nullopt when there is none.
    static std::optional<mvobjectelement> Find(std::string_view html);
};
