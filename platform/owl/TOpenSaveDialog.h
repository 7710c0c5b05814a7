// TOpenSaveDialog, TFileOpenDialog and TFileSaveDialog: the class library's file dialogs
// over a caller's record (TData): the flags, the file name (the initial
// name in, the chosen path out), the filter in the class library's form
// (descriptions and patterns separated by '|', "Text (*.txt)|*.txt|"), the
// chosen filter's 1-based index, the initial folder and the default
// extension. TFileOpenDialog::Execute runs the platform's open dialog
// (GetOpenFileNameW), TFileSaveDialog::Execute its save dialog (GetSaveFileNameW), owned by the parent's
// window and answers IDOK with the record filled, or IDCANCEL with the file name as it was (Error then says
// why, 0 for a cancel).
//
// Not here: custom filters (CustomFilter is kept only), custom templates
// and hooks, multiple selection and the modeless form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/owl/TResId.h"
#include "platform/win/commdlg.h"
#include "platform/win/windialog.h"

class TModule;
class TWindow;

class TOpenSaveDialog {
public:
    class TData {
    public:
        // The longest path the record takes, as the platform's MAX_PATH.
        static constexpr int DefaultMaxPath = 260;

        TData(uint32_t flags = 0, LPCWSTR filter = nullptr, LPWSTR customFilter = nullptr,
              LPCWSTR initialDir = nullptr, LPCWSTR defExt = nullptr, int maxPath = 0, int filterIndex = 0);

        uint32_t Flags;
        uint32_t Error = 0;
        std::u16string FileName;
        std::u16string Filter;
        LPWSTR CustomFilter;
        int FilterIndex;
        std::u16string InitialDir;
        std::u16string DefExt;
        int MaxPath;
    };

    TOpenSaveDialog(TWindow* parent, TData& data, LPCWSTR title = nullptr);
    TOpenSaveDialog(const TOpenSaveDialog&) = delete;
    TOpenSaveDialog& operator=(const TOpenSaveDialog&) = delete;
    virtual ~TOpenSaveDialog() = default;

    virtual int Execute() = 0;
    TData& GetData() { return data_; }

protected:
    // Runs the platform's dialog, opening or saving, on the record.
    int Run(bool save);

private:
    TWindow* parent_;
    TData& data_;
    std::u16string title_;
};

class TFileOpenDialog : public TOpenSaveDialog {
public:
    TFileOpenDialog(TWindow* parent, TData& data, TResId templateId = TResId(), LPCWSTR title = nullptr,
                    TModule* module = nullptr);

    int Execute() override { return Run(false); }
};

class TFileSaveDialog : public TOpenSaveDialog {
public:
    TFileSaveDialog(TWindow* parent, TData& data, TResId templateId = TResId(), LPCWSTR title = nullptr,
                    TModule* module = nullptr);

    int Execute() override { return Run(true); }
};
