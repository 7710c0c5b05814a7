/*
 * Holds grouped data as rows of a limit and a frequency, each with its own code, and turns
 * whatever a grid delivers into a table whose last row is a bare right limit. The edit dialog
 * works on this object directly, so rows change while it is open and only the header flags wait
 * for OK. Replacing the rows from a grid relies on the common step between limits to extend the
 * table by one row. A second vector holds the stored backup, which can be laid over the current
 * rows at a chosen index. Operations that need memory report failure by result code.
 */
#include "statistics/data/mvxfrawdatasetobject.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvvalidatedpairedvalues.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "statistics/data/mvxfrawdatasetdialog.h"

namespace {

// Negative codes, such as EmptyCellCode, mark a cell without a usable number. Positive codes pass
// here, although GetFrequency accepts only 0.
bool IsCodeValid(int32_t code) {
    return code >= 0;
}

// x(i) - x(i - 1) as a whole number: the difference truncated, 0 when it
// does not fit.
int TruncatedStep(double step) {
    // The range test has to come before the cast: converting a NaN, an infinity or a value beyond
    // int is undefined in C++. Truncation goes towards zero, so 2.9 gives 2 and -2.9 gives -2.
    return std::isfinite(step) && std::fabs(step) < 2147483648.0 ? static_cast<int>(step) : 0;
}

} // namespace

// Construction

mvxfrawdatasetobject::mvxfrawdatasetobject()
    : name(mvstring::LoadLanguageText(NameStringId)), xLabel(mvstring::LoadLanguageText(XLabelStringId)),
      fLabel(DefaultFLabel()) {}

// Loads no texts, unlike the default constructor: Streamer::Read supplies the name and, from
// version 2 on, the two labels.
mvxfrawdatasetobject::mvxfrawdatasetobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvxfrawdatasetobject::~mvxfrawdatasetobject() = default;

mvstring mvxfrawdatasetobject::DefaultFLabel() {
    // Both the user's locale and IsRightToLeft() must say right to left; if either does not, the
    // ordinary label is used.
    const bool rightToLeft = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
    return mvstring::LoadLanguageText(rightToLeft ? RightToLeftFLabelStringId : FLabelStringId);
}

// Overridden operations

int mvxfrawdatasetobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    const auto state = [](int32_t flags, int32_t bit) {
        return static_cast<uint16_t>((flags & bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    };
    // Filled by position, so the order must stay that of mvtransfer: x as name, x as label, f as
    // label.
    mvxfrawdatasetdialog::mvtransfer transfer{state(xHeaderFlags, HEADER_AS_NAME),
                                              state(xHeaderFlags, HEADER_AS_LABEL),
                                              state(fHeaderFlags, HEADER_AS_LABEL)};
    mvxfrawdatasetdialog dialog(*this, parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // The flags are rebuilt from the check boxes, not merged, so a header bit without a box here
    // would be lost on OK.
    xHeaderFlags = (transfer.xAsName == BST_CHECKED ? HEADER_AS_NAME : 0) |
                   (transfer.xAsLabel == BST_CHECKED ? HEADER_AS_LABEL : 0);
    fHeaderFlags = transfer.fAsLabel == BST_CHECKED ? HEADER_AS_LABEL : 0;
    return IDOK;
}

mvstring mvxfrawdatasetobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = name + mvstring(u": ");
    }
    // The count is of rows and includes the final right limit: limits 0, 10, 20, 30 with three
    // frequencies show n=4.
    return text + mvstring(u"n=") + mvstring(GetCount()) + mvstring(u"\t") +
           mvaxisobject::GetDetailsText(flags);
}

// New operations

double mvxfrawdatasetobject::GetX(int row) const {
    return row >= 0 && row < GetCount() ? rows_[static_cast<size_t>(row)].x : 0.0;
}

// -1 cannot be confused with a count of 0, so callers can tell an empty cell or a row outside the
// table from an empty class.
int mvxfrawdatasetobject::GetFrequency(int row) const {
    if (row < 0 || row >= GetCount() || rows_[static_cast<size_t>(row)].fCode != 0) {
        return -1;
    }
    return TruncatedStep(rows_[static_cast<size_t>(row)].f);
}

// Limits 0, 10, 20 give differences 10 and 10, so the result is 10; 0, 10, 25 give 10 and 15, so
// it is 0. Limits 0, 0.5, 1 also give 0, because each difference is truncated before it is
// compared.
int mvxfrawdatasetobject::GetCommonStep() const {
    int step = 0;
    bool found = false;
    for (size_t i = 1; i < rows_.size(); ++i) {
        const mvrow& before = rows_[i - 1];
        const mvrow& row = rows_[i];
        // One invalid cell takes out both pairs its row belongs to; the remaining pairs still
        // decide the step.
        if (!IsCodeValid(before.xCode) || !IsCodeValid(before.fCode) || !IsCodeValid(row.xCode) ||
            !IsCodeValid(row.fCode)) {
            continue;
        }
        const int d = TruncatedStep(row.x - before.x);
        // The flag is needed because 0 can be a real first difference; testing step against 0
        // instead would let a later difference replace it.
        if (!found) {
            step = d;
            found = true;
        } else if (d != step) {
            return 0;
        }
    }
    return step;
}

int mvxfrawdatasetobject::SetRowCount(int rows, bool reallocate) {
    const auto count = static_cast<size_t>(std::max(rows, 0));
    try {
        if (reallocate || rows_.size() < count) {
            // Built aside and then moved in, so a failed allocation leaves the old rows in place.
            // Growing therefore discards the old contents too; only cutting keeps the leading
            // rows.
            std::vector<mvrow> fresh(count);
            rows_ = std::move(fresh);
        } else {
            rows_.resize(count);
        }
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

void mvxfrawdatasetobject::SetRow(int row, const mvrow& values) {
    if (row >= 0 && row < GetCount()) {
        rows_[static_cast<size_t>(row)] = values;
    }
}

int mvxfrawdatasetobject::TakeGridRows(const std::vector<mvrow>& gridRows) {
    const int last = static_cast<int>(gridRows.size());
    if (last == 0) {
        return SetRowCount(0, true);
    }
    // One row more than the grid is allocated at once, so the push_back further down, after a
    // pop_back, finds its room already reserved and cannot run out of memory outside SetRowCount's
    // handler.
    const int result = SetRowCount(last + 1, true);
    if (result != MV_OK) {
        return result;
    }
    std::copy(gridRows.begin(), gridRows.end(), rows_.begin());
    mvrow& limit = rows_[static_cast<size_t>(last)];
    limit = {0.0, 0.0, EmptyCellCode, EmptyCellCode};
    const mvrow lastData = rows_[static_cast<size_t>(last - 1)];
    if (!IsCodeValid(lastData.fCode)) {
        rows_.pop_back();
        return MV_OK;
    }
    // The spare row goes before the step is computed, leaving only grid rows for GetCommonStep to
    // compare.
    rows_.pop_back();
    const int step = GetCommonStep();
    if (step != 0) {
        // Limits 0, 10, 20 with frequencies 3, 5, 2 gain a fourth row at 20 + 10 = 30. The new
        // limit inherits the last x code, so it is no more valid than the limit it is derived
        // from.
        rows_.push_back({lastData.x + step, EmptyValue, lastData.xCode, EmptyCellCode});
    } else {
        // Also reached with a single row, which has no pair to give a step. Only the code changes;
        // the number in f stays but no longer counts.
        rows_.back().fCode = EmptyCellCode;
    }
    return MV_OK;
}

int mvxfrawdatasetobject::StoreBackup() {
    // The earlier backup is given up first, so it is gone even when the copy then fails.
    backup_.clear();
    try {
        backup_ = rows_;
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

int mvxfrawdatasetobject::InsertBackup(int at) {
    at = std::max(at, 0);
    // With 5 rows, a backup of 4 and at = 3 the table grows to 7: rows 3 and 4 are overwritten, 5
    // and 6 are new. With at beyond the last row, the gap is filled with empty rows.
    const size_t end = std::max(rows_.size(), static_cast<size_t>(at) + backup_.size());
    if (end < 1) {
        return MV_OK;
    }
    try {
        // Work is done on a copy, so running out of memory part way leaves the table untouched.
        std::vector<mvrow> rows = rows_;
        rows.resize(end, mvrow{EmptyValue, EmptyValue, EmptyCellCode, EmptyCellCode});
        std::copy(backup_.begin(), backup_.end(), rows.begin() + at);
        rows_ = std::move(rows);
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part
//   name, x label, f label: mvstring, embedded
//   count: word32
//   count rows: mvvalidatedpairedvalues (x, f and their codes), embedded
// Version 1 has no labels. Header flags and the backup are not stored. Any
// other version fails with PS_UNKNOWN_VERSION and changes nothing.

void mvxfrawdatasetobject::Streamer::Write(opstream& os) const {
    const mvxfrawdatasetobject& table = *GetObject();
    WriteBaseObject<mvaxisobject>(&table, os);
    WriteEmbeddedObject(os, table.name);
    WriteEmbeddedObject(os, table.xLabel);
    WriteEmbeddedObject(os, table.fLabel);
    os.writeWord32(static_cast<uint32_t>(table.GetCount()));
    for (const mvrow& row : table.rows_) {
        // x travels as the pair's first value and f as its second, each with its code; Read
        // unpacks them in the same way.
        mvvalidatedpairedvalues pair(row.x, row.f);
        pair.firstCode = row.xCode;
        pair.secondCode = row.fCode;
        WriteEmbeddedObject(os, pair);
    }
}

int mvxfrawdatasetobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvxfrawdatasetobject& table = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&table, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, table.name);
    if (classVersion >= 2) {
        ReadEmbeddedObject(is, table.xLabel);
        ReadEmbeddedObject(is, table.fLabel);
    }
    const uint32_t count = is.readWord32();
    // An embedded row is at least its frame and 28 bytes.
    if (!is.good() || !is.checkCount(count, 28)) {
        return is.result();
    }
    std::vector<mvrow> rows(count);
    for (mvrow& row : rows) {
        mvvalidatedpairedvalues pair;
        ReadEmbeddedObject(is, pair);
        row = {pair.first, pair.second, pair.firstCode, pair.secondCode};
    }
    // Rows replace the table's only when all of them were read; the name and labels go straight
    // into the table as they are read.
    if (is.good()) {
        table.rows_ = std::move(rows);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvxfrawdatasetobject);
REGISTER_OBJECT_TYPE(mvxfrawdatasetobject, mvxfrawdatasetobject::TypeId);
