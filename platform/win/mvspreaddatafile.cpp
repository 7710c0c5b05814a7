/*
 * Converts between the bytes of delimited text files and an mvspreadmodel. Loading checks and
 * reads the file, decodes its bytes to UTF-16, splits the text into fields with mvfieldreader and
 * stores one grid row per line; saving joins the cells into lines, encodes them as UTF-8 and
 * writes the file. Reading empties its model first and may stop halfway, so LoadDataFile works on
 * a copy and moves it over the caller's model once the whole text has fitted.
 */
#include "platform/win/mvspreaddatafile.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/win/mvfilecheck.h"
#include "platform/win/textdecoding.h"
#include "platform/win/unicode.h"

namespace {

constexpr std::u16string_view Tab = u"\t";
constexpr std::u16string_view LineEnd = u"\r\n";
constexpr char16_t Quote = u'"';
constexpr char16_t ByteOrderMark = 0xFEFF;

// Both the reader and AppendField need a separator that is not empty: IsSeparatorAt looks at its
// first character, and a search for an empty text succeeds at once, so every field would be
// quoted.
std::u16string_view SeparatorOrTab(std::u16string_view separator) {
    return separator.empty() ? Tab : separator;
}

enum class mvlineresult { Line, End, TooManyFields };

// Reads a data file's text line by line, each into its fields.
class mvfieldreader {
public:
    // Both views are kept without copying what they point to, so the text and the separator must
    // outlive the reader.
    mvfieldreader(std::u16string_view text, std::u16string_view separator)
        : text_(text), separator_(separator) {}

    // The next line's fields into fields[0 .. count - 1], reusing the
    // strings there.
    mvlineresult NextLine(std::vector<std::u16string>& fields, size_t& count) {
        count = 0;
        if (at_ >= text_.size()) {
            return mvlineresult::End;
        }
        while (true) {
            // Tested before a further field is read, so a line of exactly 1024 fields passes and a
            // 1025th is refused. The position then stays inside the line, so the caller has to
            // stop reading.
            if (count == static_cast<size_t>(mvspreadmodel::MaxColumns)) {
                return mvlineresult::TooManyFields;
            }
            // The vector only grows; entries from count on may still hold texts of an earlier,
            // longer line.
            if (fields.size() == count) {
                fields.emplace_back();
            }
            std::u16string& field = fields[count++];
            field.clear();
            ReadField(field);
            // The text ended without a line end, and the fields read so far still make a line.
            // When a line end closes the text, the next call returns End, so no extra row appears.
            if (at_ >= text_.size()) {
                return mvlineresult::Line;
            }
            if (text_[at_] != u'\r' && text_[at_] != u'\n') {
                at_ += separator_.size();
                continue;
            }
            // CR LF is passed as one end; taken as two, it would put a blank row after each line.
            at_ += text_[at_] == u'\r' && at_ + 1 < text_.size() && text_[at_ + 1] == u'\n' ? 2 : 1;
            return mvlineresult::Line;
        }
    }

private:
    // A quoted part (its doubled quotes made single) and then whatever
    // runs up to the next separator or line end.
    void ReadField(std::u16string& field) {
        if (text_[at_] == Quote) {
            // Only a quote at the very start of a field opens a quoted part. In "a""b"c the search
            // stops behind a, finds a second quote there and adds one, then stops behind b and
            // leaves the loop; c is added below, which gives a"bc.
            ++at_;
            while (true) {
                const size_t close = text_.find(Quote, at_);
                if (close == std::u16string_view::npos) {
                    field.append(text_.substr(at_));
                    at_ = text_.size();
                    return;
                }
                field.append(text_.substr(at_, close - at_));
                at_ = close + 1;
                if (at_ < text_.size() && text_[at_] == Quote) {
                    field += Quote;
                    ++at_;
                    continue;
                }
                break;
            }
        }
        size_t end = at_;
        while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n' && !IsSeparatorAt(end)) {
            ++end;
        }
        field.append(text_.substr(at_, end - at_));
        at_ = end;
    }

    // Needs a position inside the text. The first character is compared alone to settle most
    // positions cheaply; substr stops at the end of the text, so a longer separator cut off there
    // does not match.
    bool IsSeparatorAt(size_t at) const {
        return text_[at] == separator_[0] && text_.substr(at, separator_.size()) == separator_;
    }

    std::u16string_view text_;
    std::u16string_view separator_;
    size_t at_ = 0;
};

// A field starting with U+FEFF is quoted too, so that the first of a file
// is not taken for a byte-order mark.
void AppendField(std::u16string& out, std::u16string_view field, std::u16string_view separator) {
    const bool quoted = field.find(separator) != std::u16string_view::npos ||
                        field.find_first_of(u"\"\r\n") != std::u16string_view::npos ||
                        field.starts_with(ByteOrderMark);
    if (!quoted) {
        out.append(field);
        return;
    }
    // With a comma as separator, a"b,c becomes "a""b,c".
    out += Quote;
    for (char16_t c : field) {
        if (c == Quote) {
            out += Quote;
        }
        out += c;
    }
    out += Quote;
}

// Empty cells are written too, so every line has as many fields as the grid has columns: with
// three columns and only the first filled, the line is a,, and its end.
void AppendLine(std::u16string& out, const mvspreadmodel& model, int row, std::u16string_view separator) {
    for (int col = 1; col <= model.Columns(); ++col) {
        if (col > 1) {
            out.append(separator);
        }
        AppendField(out, model.Text(col, row), separator);
    }
    out.append(LineEnd);
}

// A surrogate without its partner becomes U+FFFD, as UTF-8 would write it.
void ReplaceUnpairedSurrogates(std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        // A complete pair is stepped over, or its second half would be replaced as a lone one.
        // D800 D83D DE00 becomes FFFD D83D DE00.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (high || low) {
            text[i] = 0xFFFD;
        }
    }
}

} // namespace

bool DecodeDataFileText(std::string_view bytes, std::u16string& text) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        bytes.remove_prefix(2);
        if (bytes.size() % 2 != 0) {
            return false;
        }
        text.resize(bytes.size() / 2);
        for (size_t i = 0; i < text.size(); ++i) {
            // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended
            // over the other half. The bytes 41 20 give 0x2041 after FF FE and 0x4120 after FE FF.
            const auto first = static_cast<unsigned char>(bytes[2 * i]);
            const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
            text[i] = static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
        }
        ReplaceUnpairedSurrogates(text);
        return true;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // UTF-8 has to be tried first, since Windows-1252 would read its multi-byte characters as
    // several letters: C3 A9 is one character in UTF-8 but two in Windows-1252.
    if (!TryUtf8ToUtf16(bytes, text)) {
        text = Windows1252ToUtf16(bytes);
    }
    return true;
}

namespace {

// Returns false in every case, so a caller can record the reason and leave in one statement.
bool RefuseDataFile(mvdatafilefailure* failure, mvdatafilefailure::Reason reason, int row = 0, int col = 0,
                    int limit = 0) {
    if (failure != nullptr) {
        *failure = mvdatafilefailure{reason, row, col, limit};
    }
    return false;
}

// The first field of the line longer than its column holds; 0 for none.
// Headers are not cut, so they are not measured.
int FirstTooLongField(const mvspreadmodel& model, const std::vector<std::u16string>& fields, size_t count,
                      int row) {
    // Lengths are counted in UTF-16 units, as SetText counts them, and a limit of 0 means none.
    for (size_t i = 0; row != mvspreadmodel::Header && i < count; ++i) {
        const int limit = model.MaxLength(static_cast<int>(i) + 1);
        if (limit > 0 && fields[i].size() > static_cast<size_t>(limit)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace

bool ReadDataFileText(std::u16string_view text, std::u16string_view separator, bool headers,
                      mvspreadmodel& model, mvdatafilefailure* failure) {
    // The columns' maximum lengths survive ClearAll, and the fields are checked against them
    // below.
    model.ClearAll();
    model.SetColumns(1);
    model.SetRows(1);
    // A line each end of line (LF, or CR alone in files that end lines so).
    const auto feeds = static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
    // Only an estimate: line ends inside quoted fields are counted as well, which costs room but
    // adds no rows.
    model.ReserveRows(1 +
                      (feeds > 0 ? feeds : static_cast<size_t>(std::count(text.begin(), text.end(), u'\r'))));
    mvfieldreader reader(text, SeparatorOrTab(separator));
    std::vector<std::u16string> fields;
    size_t count = 0;
    int row = headers ? mvspreadmodel::Header : 1;
    while (true) {
        const mvlineresult line = reader.NextLine(fields, count);
        if (line == mvlineresult::End) {
            return true;
        }
        if (line == mvlineresult::TooManyFields) {
            return RefuseDataFile(failure, mvdatafilefailure::TooWide, row);
        }
        // SetRows would silently hold the count to MaxRows and SetRowFields would then ignore the
        // line, so the excess has to be caught here.
        if (row != mvspreadmodel::Header && row > mvspreadmodel::MaxRows) {
            return RefuseDataFile(failure, mvdatafilefailure::TooLarge);
        }
        // SetRowFields stores texts uncut, so this is the only check of their length.
        if (const int col = FirstTooLongField(model, fields, count, row); col > 0) {
            return RefuseDataFile(failure, mvdatafilefailure::CellTooLong, row, col, model.MaxLength(col));
        }
        // The grid must grow before the line is stored, because SetRowFields leaves out fields and
        // rows beyond it.
        if (static_cast<int>(count) > model.Columns()) {
            model.SetColumns(static_cast<int>(count));
        }
        if (row > model.Rows()) {
            model.SetRows(row);
        }
        model.SetRowFields(row, fields, count);
        // Header is a large negative number, so the step from it to row 1 is made explicitly.
        row = row == mvspreadmodel::Header ? 1 : row + 1;
    }
}

std::string WriteDataFileText(const mvspreadmodel& model, std::u16string_view separator, bool headers) {
    separator = SeparatorOrTab(separator);
    std::u16string text;
    if (headers) {
        AppendLine(text, model, mvspreadmodel::Header, separator);
    }
    // Empty rows after the last text are not written, but those between texts are: 10 rows with
    // the last text in row 3 give three data lines.
    const int lastRow = model.LastDataCell().second;
    for (int row = 1; row <= lastRow; ++row) {
        AppendLine(text, model, row, separator);
    }
    return Utf16ToUtf8(text);
}

bool LoadDataFile(std::u16string_view fileName, std::u16string_view separator, bool headers,
                  mvspreadmodel& model, mvdatafilefailure* failure) {
    const std::string path = Utf16ToUtf8(fileName);
    switch (CheckFileForReading(path, MaxDataFileBytes)) {
    case mvfilestate::Readable:
        break;
    case mvfilestate::TooLarge:
        return RefuseDataFile(failure, mvdatafilefailure::TooLarge);
    default:
        return RefuseDataFile(failure, mvdatafilefailure::Unreadable);
    }
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    // The size is asked for again because the file may have changed since the check, and it
    // decides how much memory is taken. On an error the size means nothing, so the error decides
    // the reason first.
    if (error || size > MaxDataFileBytes) {
        return RefuseDataFile(failure, error ? mvdatafilefailure::Unreadable : mvdatafilefailure::TooLarge);
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that has become shorter than the size found fails here, since read must deliver every
    // byte asked for.
    if (!file || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return RefuseDataFile(failure, mvdatafilefailure::Unreadable);
    }
    std::u16string text;
    // The copy brings the maximum lengths, active cell and selected block along; a refusal below
    // leaves the caller's model untouched.
    mvspreadmodel read = model;
    if (!DecodeDataFileText(bytes, text)) {
        return RefuseDataFile(failure, mvdatafilefailure::Unreadable);
    }
    if (!ReadDataFileText(text, separator, headers, read, failure)) {
        return false;
    }
    model = std::move(read);
    // ReadDataFileText leaves failure alone on success, so a reason from an earlier load is wiped
    // here.
    if (failure != nullptr) {
        *failure = mvdatafilefailure{};
    }
    return true;
}

bool SaveDataFile(std::u16string_view fileName, const mvspreadmodel& model, std::u16string_view separator,
                  bool headers) {
    const std::string bytes = WriteDataFileText(model, separator, headers);
    GError* error = nullptr;
    const gboolean written = g_file_set_contents(Utf16ToUtf8(fileName).c_str(), bytes.data(),
                                                 static_cast<gssize>(bytes.size()), &error);
    // g_error_free must not be given null, and error is set only on failure.
    if (error != nullptr) {
        g_error_free(error);
    }
    return written != FALSE;
}
