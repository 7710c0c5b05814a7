// mvchmpages: compiled help files served to the browser control under the
// scheme "mvchm": the entry /a/b.htm of a file opened here is the address
// mvchm://<number>/a/b.htm, so relative links inside the help resolve
// among its own entries. Entries are typed by their extension.
//
// Not here: the help viewer's contents and index panes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/chm/mvchmfile.h"

class mvchmpages {
public:
    static constexpr std::string_view Scheme = "mvchm";

    // Serves an open file: its number (above 0), else 0 when the browser
    // control cannot start.
    static int Serve(std::unique_ptr<mvchmfile> file);
    // Stops serving a file; its addresses then answer "not found".
    static void Close(int number);
    static const mvchmfile* File(int number);
    // The address of an entry ("/page.htm") of a file served.
    static std::u16string AddressOf(int number, std::string_view entry);
    // The MIME type of an entry by its extension ("" for unknown ones,
    // which the browser then sniffs).
    static std::string TypeOf(std::string_view entry);
};
