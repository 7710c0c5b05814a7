// The spreadsheet grid's data files: what is written, what is read back,
// the encodings and line ends of files from elsewhere, the grid's limits,
// and files through a grid window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/win/mvspreaddatafile.h"
#include "platform/win/spread.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "tests/platform/win/controls_testing.h"

namespace {

// A model holding a block of tab- and line-separated text from (1, 1),
// with its column headers.
mvspreadmodel Model(int columns, int rows, std::u16string_view cells, std::u16string_view headers = {}) {
    mvspreadmodel model;
    model.SetColumns(columns);
    model.SetRows(rows);
    model.SetBlockText(1, 1, columns, rows, cells);
    model.SetBlockText(1, mvspreadmodel::Header, columns, mvspreadmodel::Header, headers);
    return model;
}

std::u16string Everything(const mvspreadmodel& model) {
    return model.BlockText(1, mvspreadmodel::Header, model.Columns(), mvspreadmodel::Header) +
           model.BlockText(1, 1, model.Columns(), model.Rows());
}

// Read from the decoded text, and from the bytes in pieces of every size
// up to a few sequences, which must give the same grid: a piece ends
// within a sequence, a CR LF, a doubled quote or a separator.
mvspreadmodel ReadSpread(std::string_view bytes, std::u16string_view separator, bool headers) {
    std::u16string text;
    EXPECT_TRUE(DecodeDataFileText(bytes, text));
    mvspreadmodel model;
    EXPECT_TRUE(ReadDataFileText(text, separator, headers, model));
    for (size_t piece = 1; piece <= 9; ++piece) {
        mvspreadmodel inPieces;
        EXPECT_TRUE(ReadDataFileBytes(bytes, separator, headers, inPieces, nullptr, piece)) << piece;
        EXPECT_EQ(Everything(inPieces), Everything(model)) << "pieces of " << piece;
    }
    return model;
}

TEST(SpreadDataFile, WritesFieldsLinesAndQuotes) {
    const mvspreadmodel model = Model(2, 100, u"1,5\t2\r\n\t-3\r\na;b\tsay \"hi\"", u"x\ty");
    EXPECT_EQ(WriteDataFileText(model, u";", true), "x;y\r\n1,5;2\r\n;-3\r\n\"a;b\";\"say \"\"hi\"\"\"\r\n");
    EXPECT_EQ(WriteDataFileText(model, u"\t", false), "1,5\t2\r\n\t-3\r\na;b\t\"say \"\"hi\"\"\"\r\n");
    // UTF-8, no byte-order mark.
    EXPECT_EQ(WriteDataFileText(Model(1, 1, u"\u00E9"), u",", false), "\xC3\xA9\r\n");
}

// What is written reads back the same, whatever the cells hold.
TEST(SpreadDataFile, WrittenFilesReadBackTheSame) {
    mvspreadmodel model =
        Model(3, 20, u"1\t\t3\r\n\r\n\t\"\tx;y,z\r\n\t\t\"quoted\"", u"\uFEFFfirst\tsecond, third\t");
    model.SetText(1, 3, u"line\nbreak\r\nand CR\r");
    for (const std::u16string_view separator : {u";", u",", u"\t"}) {
        const mvspreadmodel read = ReadSpread(WriteDataFileText(model, separator, true), separator, true);
        EXPECT_EQ(Everything(read), model.BlockText(1, mvspreadmodel::Header, 3, mvspreadmodel::Header) +
                                        model.BlockText(1, 1, 3, 4))
            << Utf16ToUtf8(separator);
        EXPECT_EQ(read.Columns(), 3);
        EXPECT_EQ(read.Rows(), 4);
    }
}

struct mvreadcase {
    const char* name;
    std::string_view bytes;
    bool headers;
    std::u16string_view expected; // headers' line, then every row
    int columns;
    int rows;
};

TEST(SpreadDataFile, ReadsFilesFromElsewhere) {
    const mvreadcase cases[] = {
        {"empty", "", false, u"\r\n\r\n", 1, 1},
        {"header line alone", "x;y\r\n", true, u"x\ty\r\n\t\r\n", 2, 1},
        {"LF and CR line ends", "1\n2\r3", false, u"\r\n1\r\n2\r\n3\r\n", 1, 3},
        {"ragged lines", "1\r\n2;3;4\r\n5;6", false, u"\t\t\r\n1\t\t\r\n2\t3\t4\r\n5\t6\t\r\n", 3, 3},
        {"quoted separator and line", "\"a;b\";\"c\r\nd\"", false, u"\t\r\na;b\tc\r\nd\r\n", 2, 1},
        {"quote left open", "\"a;b", false, u"\r\na;b\r\n", 1, 1},
        {"text after a quoted part", "\"a\"b;c", false, u"\t\r\nab\tc\r\n", 2, 1},
        {"UTF-8 mark", "\xEF\xBB\xBFx\r\n\xC3\xA9", true, u"x\r\n\u00E9\r\n", 1, 1},
        {"UTF-16LE", std::string_view("\xFF\xFEx\0;\0\xE9\0", 8), false, u"\t\r\nx\t\u00E9\r\n", 2, 1},
        {"UTF-16BE", std::string_view("\xFE\xFF\0x\0;\0\xE9", 8), false, u"\t\r\nx\t\u00E9\r\n", 2, 1},
        {"bad UTF-8 is Windows-1252", "caf\xE9;\x80", false, u"\t\r\ncaf\u00E9\t\u20AC\r\n", 2, 1},
        {"blank lines stay rows", "1\r\n\r\n3\r\n", false, u"\r\n1\r\n\r\n3\r\n", 1, 3},
        {"doubled quotes", "\"a\"\"b\"\"\";\"\"\"\"", false, u"\t\r\na\"b\"\t\"\r\n", 2, 1},
        {"UTF-8 beyond the BMP", "\xF0\x9D\x91\xA5;\xE2\x82\xAC\xC3\xA9", false,
         u"\t\r\n\U0001D465\t\u20AC\u00E9\r\n", 2, 1},
        {"UTF-16 pairs and a lone surrogate", std::string_view("\xFF\xFE\x35\xD8\x65\xDC;\0\x35\xD8", 10),
         false, u"\t\r\n\U0001D465\t\uFFFD\r\n", 2, 1},
        // A piece that ends on the first of two high surrogates: the second
        // goes with the low one after it, as in the whole text.
        {"UTF-16 lone high surrogate before a pair",
         std::string_view("\xFF\xFEx\0\x35\xD8\x35\xD8\x65\xDCy\0", 12), false, u"\r\nx\uFFFD\U0001D465y\r\n",
         1, 1},
    };
    for (const mvreadcase& test : cases) {
        const mvspreadmodel model = ReadSpread(test.bytes, u";", test.headers);
        EXPECT_EQ(Everything(model), test.expected) << test.name;
        EXPECT_EQ(model.Columns(), test.columns) << test.name;
        EXPECT_EQ(model.Rows(), test.rows) << test.name;
    }
}

TEST(SpreadDataFile, RefusesWhatTheGridCannotHold) {
    std::u16string text;
    EXPECT_FALSE(DecodeDataFileText(std::string_view("\xFF\xFEx", 3), text));
    mvspreadmodel model;
    mvdatafilefailure failure;
    EXPECT_FALSE(ReadDataFileBytes(std::string_view("\xFF\xFEx", 3), u";", false, model, &failure));
    EXPECT_EQ(failure.reason, mvdatafilefailure::Unreadable);
    EXPECT_FALSE(ReadDataFileText(std::u16string(mvspreadmodel::MaxColumns, u';'), u";", false, model));
    EXPECT_TRUE(ReadDataFileText(std::u16string(mvspreadmodel::MaxColumns - 1, u';'), u";", false, model));
    EXPECT_EQ(model.Columns(), mvspreadmodel::MaxColumns);
    const std::u16string lines(mvspreadmodel::MaxRows, u'\n');
    EXPECT_TRUE(ReadDataFileText(lines, u";", false, model));
    EXPECT_EQ(model.Rows(), mvspreadmodel::MaxRows);
    EXPECT_FALSE(ReadDataFileText(lines + u"1", u";", false, model));
    EXPECT_TRUE(ReadDataFileText(u"x\n" + lines, u";", true, model));
}

// A value is never cut to fit its cell: a field longer than its column
// holds refuses the file, saying where (the headers are never cut, so
// never measured), as a line too wide or a file too long does. Column 2
// holds 255 characters, column 1 any number.
TEST(SpreadDataFile, TellsWhyAFileIsRefused) {
    const std::u16string longest(255, u'7');
    const std::u16string lines(mvspreadmodel::MaxRows, u'\n');
    const struct {
        const char* name;
        std::u16string text;
        bool headers;
        mvdatafilefailure expected;
        std::u16string cell; // read: the text of column 2 in the last line
    } cases[] = {
        {"a cell as long as its column holds", u"1;2\n3;" + longest, false, {}, longest},
        {"a longer cell",
         u"1;2\n3;" + longest + u"7",
         false,
         {mvdatafilefailure::CellTooLong, 2, 2, 255},
         {}},
        {"a longer cell after the headers",
         u"h\n1;" + longest + u"77",
         true,
         {mvdatafilefailure::CellTooLong, 1, 2, 255},
         {}},
        {"a longer header", u"h;" + longest + u"7\n1;2", true, {}, u"2"},
        {"a longer cell in a column without a limit", longest + longest + u";2", false, {}, u"2"},
        {"a line too wide",
         u"1\n2\n" + std::u16string(mvspreadmodel::MaxColumns, u';'),
         false,
         {mvdatafilefailure::TooWide, 3, 0, 0},
         {}},
        {"too many lines", lines + u"1", false, {mvdatafilefailure::TooLarge, 0, 0, 0}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        mvspreadmodel model;
        model.SetMaxLength(2, 255);
        mvdatafilefailure failure{mvdatafilefailure::Unreadable, 9, 9, 9};
        const bool read = ReadDataFileText(test.text, u";", test.headers, model, &failure);
        ASSERT_EQ(read, test.expected.reason == mvdatafilefailure::None);
        // The same from the file's bytes, read in pieces.
        mvspreadmodel fromBytes;
        fromBytes.SetMaxLength(2, 255);
        mvdatafilefailure bytesFailure;
        EXPECT_EQ(
            ReadDataFileBytes(Utf16ToUtf8(test.text), u";", test.headers, fromBytes, &bytesFailure, 100),
            read);
        EXPECT_EQ(bytesFailure.reason, read ? mvdatafilefailure::None : test.expected.reason);
        EXPECT_EQ(bytesFailure.row, read ? 0 : test.expected.row);
        EXPECT_EQ(bytesFailure.col, read ? 0 : test.expected.col);
        if (read) {
            EXPECT_EQ(model.Text(2, model.Rows()), test.cell);
            continue;
        }
        EXPECT_EQ(failure.reason, test.expected.reason);
        EXPECT_EQ(failure.row, test.expected.row);
        EXPECT_EQ(failure.col, test.expected.col);
        EXPECT_EQ(failure.limit, test.expected.limit);
    }
}
// Rows read from a file lie in blocks the model and its copies share: a
// copy keeps its cells when the model it came from is changed, cleared or
// gone, and a model read again (its blocks' memory used anew) holds only
// the new file's cells.
TEST(SpreadDataFile, CopiesOfAReadGridKeepTheirCells) {
    std::string bytes;
    for (int row = 1; row <= 20000; ++row) {
        bytes += std::to_string(row) + ";x" + std::to_string(row) + "\r\n";
    }
    auto model = std::make_unique<mvspreadmodel>();
    ASSERT_TRUE(ReadDataFileBytes(bytes, u";", false, *model));
    mvspreadmodel copy = *model;
    mvspreadmodel assigned;
    assigned = *model;
    model->SetText(2, 7, u"changed");
    model->SetRows(10);
    model.reset();
    for (const mvspreadmodel* kept : {&copy, &assigned}) {
        EXPECT_EQ(kept->Rows(), 20000);
        EXPECT_EQ(kept->Text(2, 7), u"x7");
        EXPECT_EQ(kept->Text(1, 20000), u"20000");
    }
    // Changing the copy's cells changes no other copy's.
    copy.SetText(1, 3, u"three");
    copy.SetText(2, 19999, u"");
    EXPECT_EQ(assigned.Text(1, 3), u"3");
    EXPECT_EQ(assigned.Text(2, 19999), u"x19999");
    EXPECT_EQ(copy.Text(1, 3), u"three");
    EXPECT_EQ(copy.Text(1, 19999), u"19999");
    // Read again into a released model: the old cells are gone.
    mvspreadmodel again = std::move(copy);
    ASSERT_TRUE(ReadDataFileBytes("a;b\r\nc", u";", false, again));
    EXPECT_EQ(Everything(again), u"\t\r\na\tb\r\nc\t\r\n");
    ASSERT_TRUE(ReadDataFileBytes(bytes, u";", false, again));
    EXPECT_EQ(again.Text(2, 20000), u"x20000");
    EXPECT_EQ(assigned.Text(2, 20000), u"x20000");
}

class SpreadDataFileGrid : public mvcontroltest {
protected:
    void SetUp() override {
        mvcontroltest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("mvdatafiles-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        grid_ = Make(SPREAD_CLASSW, u"", WS_BORDER | WS_VSCROLL, {10, 10, 300, 250}, 6081);
        ASSERT_NE(grid_, nullptr);
        SSSetRangeText(grid_, 1, 1, 2, 3, u"1\t2\r\n3\t4", -1);
        SSSetCellText(grid_, 1, SS_HEADER, u"x");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        mvcontroltest::TearDown();
    }
    std::u16string File(const char* name) const { return (folder_ / name).u16string(); }
    void Write(const char* name, std::string_view bytes) const {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::u16string Cells() const {
        HGLOBAL block = SSGetBlockText(grid_, 1, 1, SSGetMaxCols(grid_), SSGetMaxRows(grid_));
        std::u16string text(static_cast<const char16_t*>(GlobalLock(block)));
        GlobalUnlock(block);
        GlobalFree(block);
        return text;
    }

    std::filesystem::path folder_;
    HWND grid_ = nullptr;
};

TEST_F(SpreadDataFileGrid, ExportThenImportGivesTheSameGrid) {
    EXPECT_TRUE(SSExportToTextFile(grid_, File("data.csv").c_str(), u"", u";", u"\r\n",
                                   SS_EXPORTTEXT_COLHEADERS, nullptr));
    EXPECT_TRUE(SSSaveTabFile(grid_, File("data.txt").c_str()));
    const std::u16string before = Cells();
    SSClearRange(grid_, 1, 1, 2, 100);
    SSSetCellText(grid_, 1, SS_HEADER, u"");
    EXPECT_TRUE(SSLoadTextFile(grid_, File("data.csv").c_str(), u"", u";", u"\r\n",
                               SS_LOADTEXT_COLHEADERS | SS_LOADTEXT_CLEARDATA, nullptr));
    EXPECT_EQ(SSGetMaxRows(grid_), 2);
    SSSetMaxRows(grid_, 100);
    EXPECT_EQ(Cells(), before);
    char16_t header[8];
    SSGetCellText(grid_, 1, SS_HEADER, header, 8);
    EXPECT_EQ(std::u16string(header), u"x");
    EXPECT_TRUE(
        SSLoadTextFile(grid_, File("data.txt").c_str(), u"", u"\t", u"\r\n", SS_LOADTEXT_CLEARDATA, nullptr));
    EXPECT_EQ(Cells(), u"x\t\r\n1\t2\r\n3\t4\r\n");
}

// A file that cannot be read or does not fit leaves the grid as it was; a
// file that cannot be written is reported.
TEST_F(SpreadDataFileGrid, FailuresLeaveTheGridAsItWas) {
    Write("wide.csv", "1\r\n" + std::string(mvspreadmodel::MaxColumns, ';'));
    Write("odd.txt", "\xFF\xFE\x31");
    const std::u16string before = Cells();
    for (const char* name : {"missing.csv", "wide.csv", "odd.txt"}) {
        EXPECT_FALSE(
            SSLoadTextFile(grid_, File(name).c_str(), u"", u";", u"\r\n", SS_LOADTEXT_CLEARDATA, nullptr))
            << name;
        EXPECT_EQ(Cells(), before) << name;
    }
    EXPECT_FALSE(SSSaveTabFile(grid_, File("no-folder/data.txt").c_str()));
    EXPECT_FALSE(SSSaveTabFile(parent_, File("data.txt").c_str()));
}

} // namespace
