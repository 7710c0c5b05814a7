// The text resource format of the project (UTF-8 source files):
//
//   // comments run to the end of the line; /* block comments */ too
//   STRINGTABLE
//   {
//       4000, "Mirovanta Error"
//       6005, "One or more dependent objects will also be deleted.\n"
//             "Do you wish to proceed ?"
//   }
//
// The file is a series of blocks, each a keyword and its body in braces
// (DIALOG, MENU and ACCELERATORS blocks will join STRINGTABLE). A string
// table entry is an id (0 to 65535, decimal or 0x hexadecimal), an optional
// comma and one or more string literals, which are joined. Escapes: \\ \"
// \n \r \t and \uXXXX (one UTF-16 code unit, never zero).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rcgen {

// One compiled resource: type and id as the module format stores them.
struct resource {
    uint32_t type;
    uint32_t id;
    std::vector<uint8_t> bytes;
    std::string origin; // "file:line", for messages
};

// Parses one source file and appends its resources. Throws std::runtime_error
// with "file:line: message" on any error.
void ParseResourceSource(const std::string& fileName, const std::string& text, std::vector<resource>& out);

} // namespace rcgen
