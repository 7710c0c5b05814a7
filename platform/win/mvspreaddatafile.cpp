#include "platform/win/mvspreaddatafile.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/win/mvdatafiletext.h"
#include "platform/win/mvfilecheck.h"
#include "platform/win/textdecoding.h"
#include "platform/win/unicode.h"

namespace {

constexpr std::u16string_view Tab = u"\t";
constexpr std::u16string_view LineEnd = u"\r\n";
constexpr char16_t Quote = u'"';
constexpr char16_t ByteOrderMark = 0xFEFF;

std::u16string_view SeparatorOrTab(std::u16string_view separator) {
    return separator.empty() ? Tab : separator;
}

enum class mvlineresult { Line, End, TooManyFields, NeedMore };

// Reads a data file's text line by line, each into its fields, through a
// window onto the text that holds at least the line being read: a line
// that runs past the window is read again once more text is in it.
class mvfieldreader {
public:
    mvfieldreader(mvdatafiletext& source, std::u16string_view separator)
        : source_(source), separator_(separator) {
        // A separator or a CR LF is never looked at cut short.
        lookahead_ = std::max<size_t>(separator.size(), 2) - 1;
        text_ = source.Whole();
        Settle();
    }

    // The next line's fields, as views that hold until the next call.
    mvlineresult NextLine(std::vector<std::u16string_view>& fields) {
        while (true) {
            const size_t lineStart = at_;
            const mvlineresult line = ReadLine();
            if (line != mvlineresult::NeedMore) {
                fields.resize(spans_.size());
                for (size_t i = 0; i < spans_.size(); ++i) {
                    fields[i] = std::u16string_view(line_).substr(spans_[i].first, spans_[i].second);
                }
                return line;
            }
            at_ = lineStart;
            Refill();
        }
    }

private:
    // Takes the read lines out of the window and at least as much text
    // again as it holds, so that a long line is read again only a few
    // times.
    void Refill() {
        window_.erase(0, at_);
        at_ = 0;
        source_.AppendNext(window_, window_.size());
        text_ = window_;
        Settle();
    }

    void Settle() {
        more_ = !source_.AtEnd();
        limit_ = !more_ ? text_.size() : text_.size() > lookahead_ ? text_.size() - lookahead_ : 0;
    }

    mvlineresult ReadLine() {
        line_.clear();
        spans_.clear();
        if (at_ >= limit_) {
            return more_ ? mvlineresult::NeedMore : mvlineresult::End;
        }
        while (true) {
            if (spans_.size() == static_cast<size_t>(mvspreadmodel::MaxColumns)) {
                return mvlineresult::TooManyFields;
            }
            const size_t start = line_.size();
            if (!ReadField()) {
                return mvlineresult::NeedMore;
            }
            spans_.emplace_back(start, line_.size() - start);
            if (at_ >= limit_) {
                return more_ ? mvlineresult::NeedMore : mvlineresult::Line;
            }
            if (text_[at_] != u'\r' && text_[at_] != u'\n') {
                at_ += separator_.size();
                continue;
            }
            at_ += text_[at_] == u'\r' && at_ + 1 < text_.size() && text_[at_ + 1] == u'\n' ? 2 : 1;
            return mvlineresult::Line;
        }
    }

    // A quoted part (its doubled quotes made single) and then whatever
    // runs up to the next separator or line end, onto the line's texts;
    // false when the window ends first and more text follows.
    bool ReadField() {
        if (at_ < limit_ && text_[at_] == Quote) {
            ++at_;
            while (true) {
                const size_t close = text_.substr(0, limit_).find(Quote, at_);
                if (close == std::u16string_view::npos) {
                    if (more_) {
                        return false;
                    }
                    line_.append(text_.substr(at_));
                    at_ = text_.size();
                    return true;
                }
                line_.append(text_.substr(at_, close - at_));
                at_ = close + 1;
                if (at_ < text_.size() && text_[at_] == Quote) {
                    line_ += Quote;
                    ++at_;
                    continue;
                }
                break;
            }
        }
        size_t end = at_;
        while (end < limit_ && text_[end] != u'\r' && text_[end] != u'\n' && !IsSeparatorAt(end)) {
            ++end;
        }
        if (end >= limit_ && more_) {
            return false;
        }
        line_.append(text_.substr(at_, end - at_));
        at_ = end;
        return true;
    }

    bool IsSeparatorAt(size_t at) const {
        return text_[at] == separator_[0] && text_.substr(at, separator_.size()) == separator_;
    }

    mvdatafiletext& source_;
    std::u16string_view separator_;
    size_t lookahead_ = 1;
    // The window (when the text comes in pieces) and the text read.
    std::u16string window_;
    std::u16string_view text_;
    size_t at_ = 0;
    // Whether more text follows the window, and where in it a line stops
    // being read for want of the text after it.
    bool more_ = false;
    size_t limit_ = 0;
    // The line's fields: their texts one after another, and each one's
    // start and length there.
    std::u16string line_;
    std::vector<std::pair<size_t, size_t>> spans_;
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
    out += Quote;
    for (char16_t c : field) {
        if (c == Quote) {
            out += Quote;
        }
        out += c;
    }
    out += Quote;
}

void AppendLine(std::u16string& out, const mvspreadmodel& model, int row, std::u16string_view separator) {
    for (int col = 1; col <= model.Columns(); ++col) {
        if (col > 1) {
            out.append(separator);
        }
        AppendField(out, model.Text(col, row), separator);
    }
    out.append(LineEnd);
}

} // namespace

bool DecodeDataFileText(std::string_view bytes, std::u16string& text) {
    mvdatafiletext source(bytes);
    text.clear();
    if (!source.IsReadable()) {
        return false;
    }
    text.reserve(source.Units());
    source.AppendNext(text, source.Units());
    return true;
}

namespace {

bool RefuseDataFile(mvdatafilefailure* failure, mvdatafilefailure::Reason reason, int row = 0, int col = 0,
                    int limit = 0) {
    if (failure != nullptr) {
        *failure = mvdatafilefailure{reason, row, col, limit};
    }
    return false;
}

// The first field of the line longer than its column holds; 0 for none.
// Headers are not cut, so they are not measured. The columns' limits are
// looked up once each.
int FirstTooLongField(const mvspreadmodel& model, std::span<const std::u16string_view> fields, int row,
                      std::vector<int>& limits) {
    if (row == mvspreadmodel::Header) {
        return 0;
    }
    while (limits.size() < fields.size()) {
        limits.push_back(model.MaxLength(static_cast<int>(limits.size()) + 1));
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (limits[i] > 0 && fields[i].size() > static_cast<size_t>(limits[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Room for the rows before they are read: a row each line end (LF, or CR
// alone in files that end lines so), and the units of all the rows' texts.
// Each field stores its text and two units more than it. Its text is the
// text's units less its quotes, its separator or line end; a field ends at
// a separator (one more at most each separator) or at a line end (one more
// at most each CR or LF not in a CR LF, none for a CR LF), and the last line
// may have no end (two more).
void ReserveModelFor(const mvdatafiletext& source, std::u16string_view separator, mvspreadmodel& model) {
    const size_t feeds = source.CountAtMost(u'\n');
    const size_t returns = source.CountAtMost(u'\r');
    model.ReserveRows(1 + (feeds > 0 ? feeds : returns));
    const size_t lone = feeds + returns - 2 * source.CountPairs(u'\r', u'\n');
    model.ReserveRowTexts(source.Units() + source.CountAtMost(separator[0]) + lone + 2);
}

bool ReadDataFile(mvdatafiletext& source, std::u16string_view separator, bool headers, mvspreadmodel& model,
                  mvdatafilefailure* failure) {
    model.ClearAll();
    model.SetColumns(1);
    model.SetRows(1);
    if (!source.IsReadable()) {
        return RefuseDataFile(failure, mvdatafilefailure::Unreadable);
    }
    separator = SeparatorOrTab(separator);
    ReserveModelFor(source, separator, model);
    mvfieldreader reader(source, separator);
    std::vector<std::u16string_view> fields;
    std::vector<int> limits;
    int row = headers ? mvspreadmodel::Header : 1;
    while (true) {
        const mvlineresult line = reader.NextLine(fields);
        if (line == mvlineresult::End) {
            return true;
        }
        if (line == mvlineresult::TooManyFields) {
            return RefuseDataFile(failure, mvdatafilefailure::TooWide, row);
        }
        if (row != mvspreadmodel::Header && row > mvspreadmodel::MaxRows) {
            return RefuseDataFile(failure, mvdatafilefailure::TooLarge);
        }
        if (const int col = FirstTooLongField(model, fields, row, limits); col > 0) {
            return RefuseDataFile(failure, mvdatafilefailure::CellTooLong, row, col, model.MaxLength(col));
        }
        if (static_cast<int>(fields.size()) > model.Columns()) {
            model.SetColumns(static_cast<int>(fields.size()));
        }
        if (row > model.Rows()) {
            model.SetRows(row);
        }
        model.SetRowFields(row, fields);
        row = row == mvspreadmodel::Header ? 1 : row + 1;
    }
}

} // namespace

bool ReadDataFileText(std::u16string_view text, std::u16string_view separator, bool headers,
                      mvspreadmodel& model, mvdatafilefailure* failure) {
    mvdatafiletext source(text);
    return ReadDataFile(source, separator, headers, model, failure);
}

bool ReadDataFileBytes(std::string_view bytes, std::u16string_view separator, bool headers,
                       mvspreadmodel& model, mvdatafilefailure* failure, size_t pieceBytes) {
    mvdatafiletext source(bytes, pieceBytes);
    return ReadDataFile(source, separator, headers, model, failure);
}

std::string WriteDataFileText(const mvspreadmodel& model, std::u16string_view separator, bool headers) {
    separator = SeparatorOrTab(separator);
    std::u16string text;
    if (headers) {
        AppendLine(text, model, mvspreadmodel::Header, separator);
    }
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
    if (error || size > MaxDataFileBytes) {
        return RefuseDataFile(failure, error ? mvdatafilefailure::Unreadable : mvdatafilefailure::TooLarge);
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!file || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return RefuseDataFile(failure, mvdatafilefailure::Unreadable);
    }
    mvspreadmodel read = model;
    if (!ReadDataFileBytes(bytes, separator, headers, read, failure)) {
        return false;
    }
    model = std::move(read);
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
    if (error != nullptr) {
        g_error_free(error);
    }
    return written != FALSE;
}
