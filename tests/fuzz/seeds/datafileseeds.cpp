// Seeds of the datafile harness: grids written as CSV and TXT files by the
// data-file writer (headers, quoted fields, empty cells, numbers of both
// decimal separators), and files as other programs write them: byte-order
// marks, UTF-16 both ways, Windows-1252, LF and CR line ends, ragged lines.
#include <string>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "platform/win/mvspreaddatafile.h"

namespace {

// Turns small tables into inputs made of one selector byte followed by the bytes of a data file.
// DataFileSeeds puts each grid into a spread model of its own and has WriteDataFileText write it
// three times, with semicolons, commas and tabs, choosing selector flags to match the separator
// and the header line. The files of OtherFiles follow as they stand behind a zero selector, and
// two texts encoded by Utf16 come last.
struct mvgridseed {
    const char* name;
    const char16_t* cells;
    const char16_t* headers;
};

const mvgridseed Grids[] = {
    {"raw", u"1\r\n2.5\r\n\r\n-3e2\r\n4", u"x"},
    {"xf", u"0\t5\r\n10\t8\r\n20\t3\r\n30\t", u"x\tf"},
    {"decimal-comma", u"1,5\t2\r\n-0,25\t1e-3", u"Länge\tf"},
    {"quoted", u"a;b\tsay \"hi\"\r\nline\nbreak\t,", u"x, y\t\"f\""},
};

// These are C strings and end at their first zero byte, so UTF-16 files cannot stand here. A \x
// escape also swallows every hex digit after it: \xBF may be followed by x, but not by a digit or
// a letter from a to f.
const char* const OtherFiles[] = {
    "1\n2\n3\n",
    "1\r2\r3",
    "\xEF\xBB\xBFx;y\r\n1;2\r\n3;4\r\n",
    "caf\xE9;\x80\r\n1;2",
    "1;2;3\r\n4\r\n5;6\r\n",
    "\"open quote;1\r\n2",
    "inf;nan\r\n1.5;1,5\r\n",
};

// Code units are split one by one with no check of surrogate pairs, so a lone surrogate goes
// through as it is. After the mark, é (00E9) becomes E9 00 in little-endian order and 00 E9 in
// big-endian order.
std::string Utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        // The braces make a string of these two characters, zero bytes included; parentheses would
        // mean a count and a fill character.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

} // namespace

std::vector<fuzzseed> DataFileSeeds() {
    std::vector<fuzzseed> seeds;
    for (const mvgridseed& grid : Grids) {
        mvspreadmodel model;
        model.SetColumns(2);
        model.SetRows(100);
        model.SetBlockText(1, 1, 2, 100, grid.cells);
        model.SetBlockText(1, mvspreadmodel::Header, 2, mvspreadmodel::Header, grid.headers);
        const std::string name(grid.name);
        seeds.push_back({name + "-csv", std::string(1, static_cast<char>(FuzzDataFileHeaders)) +
                                            WriteDataFileText(model, u";", true)});
        seeds.push_back({name + "-comma", std::string(1, static_cast<char>(FuzzDataFileComma)) +
                                              WriteDataFileText(model, u",", false)});
        seeds.push_back(
            {name + "-txt", std::string(1, static_cast<char>(FuzzDataFileTab | FuzzDataFileHeaders)) +
                                WriteDataFileText(model, u"\t", true)});
    }
    size_t index = 0;
    for (const char* file : OtherFiles) {
        // The zero byte needs the count form, since a string made from the literal "\0" would be
        // empty.
        seeds.push_back({"other-" + std::to_string(index++), std::string(1, '\0') + file});
    }
    seeds.push_back({"utf16le", std::string(1, static_cast<char>(FuzzDataFileHeaders)) +
                                    Utf16(u"x;f\r\n1;\u00E9", true)});
    seeds.push_back({"utf16be", std::string(1, '\0') + Utf16(u"1;2\r\n\xD800;4", false)});
    return seeds;
}
