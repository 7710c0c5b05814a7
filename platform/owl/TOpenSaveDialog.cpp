/*
 * Runs the platform's open or save dialog from a TData record and writes the outcome back into it.
 * Null strings are stored as empty ones, and Run turns empty ones back into null for the request.
 */
#include "platform/owl/TOpenSaveDialog.h"

#include <algorithm>
#include <vector>

#include "platform/owl/TWindow.h"

TOpenSaveDialog::TData::TData(uint32_t flags, LPCWSTR filter, LPWSTR customFilter, LPCWSTR initialDir,
                              LPCWSTR defExt, int maxPath, int filterIndex)
    : Flags(flags), Filter(filter != nullptr ? filter : u""), CustomFilter(customFilter),
      FilterIndex(filterIndex), InitialDir(initialDir != nullptr ? initialDir : u""),
      DefExt(defExt != nullptr ? defExt : u""), MaxPath(maxPath > 0 ? maxPath : DefaultMaxPath) {}

TOpenSaveDialog::TOpenSaveDialog(TWindow* parent, TData& data, LPCWSTR title)
    : parent_(parent), data_(data), title_(title != nullptr ? title : u"") {}

int TOpenSaveDialog::Run(bool save) {
    // The platform's filter: each '|' a terminator, the list ending in two.
    std::u16string filter = data_.Filter;
    // "Text|*.txt" becomes Text, a null, *.txt and two nulls. The replacement is done on a copy,
    // so data_.Filter keeps its bars for the next run.
    std::replace(filter.begin(), filter.end(), u'|', u'\0');
    filter.append(2, u'\0');
    std::vector<WCHAR> file(static_cast<size_t>(data_.MaxPath), u'\0');
    // A name that is too long is cut to one unit less than the buffer, which leaves the final null
    // in place.
    std::copy_n(data_.FileName.begin(), std::min(data_.FileName.size(), file.size() - 1), file.begin());

    OPENFILENAMEW request;
    request.hwndOwner = parent_ != nullptr ? parent_->GetHandle() : nullptr;
    request.lpstrFilter = data_.Filter.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = static_cast<DWORD>(data_.FilterIndex);
    // The dialog writes the chosen path into this buffer, which, like the filter copy, has to live
    // until the call returns.
    request.lpstrFile = file.data();
    request.nMaxFile = static_cast<DWORD>(file.size());
    request.lpstrInitialDir = data_.InitialDir.empty() ? nullptr : data_.InitialDir.c_str();
    request.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    request.Flags = data_.Flags;
    request.lpstrDefExt = data_.DefExt.empty() ? nullptr : data_.DefExt.c_str();
    const BOOL chosen = save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    if (chosen == FALSE) {
        // On cancel or failure only Error changes; the file name, filter index and flags stay as
        // they were. A code of zero means the user cancelled.
        data_.Error = CommDlgExtendedError();
        return IDCANCEL;
    }
    data_.Error = 0;
    // Copies up to the first null, so the unused rest of the buffer does not become part of the
    // name.
    data_.FileName = file.data();
    data_.FilterIndex = static_cast<int>(request.nFilterIndex);
    data_.Flags = request.Flags;
    return IDOK;
}

TFileOpenDialog::TFileOpenDialog(TWindow* parent, TData& data, TResId, LPCWSTR title, TModule*)
    : TOpenSaveDialog(parent, data, title) {}

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TData& data, TResId, LPCWSTR title, TModule*)
    : TOpenSaveDialog(parent, data, title) {}
