// TPrintDialog: the class library's print dialog over the platform's print
// and page-setup common dialogs, with the printer setup it shows and
// returns (TData): the printer's names (driver, device, output port), its
// settings (DEVMODEW with its extra bytes), and the page range of the
// document and the one chosen.
//
// Not here: the dialog's own templates and hooks (the platform's dialogs
// are the print system's), and a device context made by the dialog (print
// jobs make theirs from the setup).
#pragma once

#include <string>

#include "platform/owl/TWindow.h"
#include "platform/win/commdlg.h"

class TPrintDialog {
public:
    class TData {
    public:
        TData();

        DWORD Flags = PD_ALLPAGES;
        // The last failure (CommDlgExtendedError), 0 when none.
        DWORD Error = 0;
        int FromPage = 0;
        int ToPage = 0;
        // The document's pages; 0 and 0 when it names none.
        int MinPage = 0;
        int MaxPage = 0;
        int Copies = 1;

        const DEVMODEW* GetDevMode() const;
        LPCWSTR GetDriverName() const { return driver_.c_str(); }
        LPCWSTR GetDeviceName() const { return device_.c_str(); }
        LPCWSTR GetOutputName() const { return output_.c_str(); }
        void SetDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR output);
        // The whole setup, and a new one in its place.
        mvprinterdevice GetSetup() const;
        void SetSetup(const mvprinterdevice& setup);

        // The blocks a common dialog takes, and the setup read back from them.
        void ToBlocks(HGLOBAL& devNames, HGLOBAL& devMode) const;
        bool FromBlocks(HGLOBAL devNames, HGLOBAL devMode);

    private:
        std::u16string driver_;
        std::u16string device_;
        std::u16string output_;
        // DEVMODEW with its extra bytes.
        std::string devMode_;
    };

    TPrintDialog(TWindow* parent, TData& data);

    // Runs the print dialog (with PD_PRINTSETUP in the data's flags, the
    // print-setup form): IDOK when the user chose, IDCANCEL when cancelled
    // or on a failure (in Data.Error).
    int Execute();
    // Runs the page-setup dialog on the same data.
    int ExecutePageSetup();
    // Fills the data with the default printer without asking.
    bool GetDefaultPrinter();

    TData& GetData() { return data_; }

private:
    template <typename Request, typename Dialog> bool RunDialog(Request& request, Dialog dialog);

    TWindow* parent_;
    TData& data_;
};
