// Shared by the dialog tests: templates built in code and put into a
// resource module, a dialog procedure that records what it receives and
// lets a test answer, a small edit-like test control, a pump that runs
// messages through IsDialogMessage as a modeless dialog's loop does, and a
// fixture whose failure handler fails the test instead of aborting.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/display/mvheadlessdisplay.h"
#include "platform/win/commctrl.h"
#include "platform/win/module.h"
#include "platform/win/mvdialogtemplate.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"
#include "tests/platform/win/mvwintesting.h"

inline std::vector<mvrecordedmessage>& DialogMessages() {
    static std::vector<mvrecordedmessage> messages;
    return messages;
}

// Answers a message for the dialog procedure when it returns a value.
inline mvtesthandler& DialogHandler() {
    static mvtesthandler handler;
    return handler;
}

// Records, lets the test answer, and otherwise ends the dialog on OK and Cancel.
inline INT_PTR RecordingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogMessages().push_back({dialog, message, wParam, lParam});
    if (DialogHandler()) {
        if (std::optional<LRESULT> answer = DialogHandler()(dialog, message, wParam, lParam)) {
            return *answer;
        }
    }
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

inline std::vector<mvrecordedmessage> DialogMessagesOf(UINT message) {
    std::vector<mvrecordedmessage> found;
    for (const mvrecordedmessage& entry : DialogMessages()) {
        if (entry.message == message) {
            found.push_back(entry);
        }
    }
    return found;
}

// The ids of the WM_COMMAND messages the dialog procedure received.
inline std::vector<int> CommandIds() {
    std::vector<int> ids;
    for (const mvrecordedmessage& entry : DialogMessagesOf(WM_COMMAND)) {
        ids.push_back(LOWORD(entry.wParam));
    }
    return ids;
}

// The texts of the message boxes a script answered.
inline std::vector<std::u16string> MessageBoxTexts(const mvscripteddialogs& script) {
    std::vector<std::u16string> texts;
    for (const mvaskeddialog& asked : script.Asked()) {
        if (asked.kind == mvdialogkind::MessageBox) {
            texts.push_back(asked.text);
        }
    }
    return texts;
}

// A control that takes characters (as an edit does) and keeps its text and
// last EM_SETSEL (in GWLP_USERDATA, start in the low word).
inline LRESULT TestEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_CHAR: {
        std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        text.push_back(static_cast<char16_t>(wParam));
        SetWindowTextW(window, text.c_str());
        return 0;
    }
    case EM_SETSEL:
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            static_cast<LONG_PTR>(MAKELONG(static_cast<WORD>(wParam), static_cast<WORD>(lParam))));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

inline LPCWSTR TestEditClass() {
    static LPCWSTR name = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = TestEditProcedure;
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        description.lpszClassName = u"mvTestEdit";
        RegisterClassExW(&description);
        return u"mvTestEdit";
    }();
    return name;
}

inline mvdialogitem Item(std::u16string className, std::u16string text, int id, DWORD style, RECT place) {
    mvdialogitem item;
    item.className = std::move(className);
    item.text = std::move(text);
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = static_cast<int16_t>(place.left);
    item.y = static_cast<int16_t>(place.top);
    item.width = static_cast<int16_t>(place.right);
    item.height = static_cast<int16_t>(place.bottom);
    return item;
}

// A dialog of the common kind: modal frame, caption, 8-point "MS Shell Dlg";
// the place is x, y, width and height in dialog units.
inline mvdialogtemplate DialogTemplate(std::u16string caption, RECT place, std::vector<mvdialogitem> items,
                                       DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU) {
    mvdialogtemplate dialog;
    dialog.style = style | DS_SETFONT;
    dialog.caption = std::move(caption);
    dialog.pointSize = 8;
    dialog.fontFace = u"MS Shell Dlg";
    dialog.x = static_cast<int16_t>(place.left);
    dialog.y = static_cast<int16_t>(place.top);
    dialog.width = static_cast<int16_t>(place.right);
    dialog.height = static_cast<int16_t>(place.bottom);
    dialog.items = std::move(items);
    return dialog;
}

// One record of a resource module: its type, id and bytes.
struct mvtestresource {
    WORD type;
    UINT id;
    std::vector<BYTE> bytes;
};

// A resource module registered under a name, holding the records.
inline HINSTANCE ResourceModuleOf(const std::string& name, const std::vector<mvtestresource>& resources) {
    static std::list<std::vector<BYTE>> images; // registered modules keep their bytes
    std::vector<BYTE>& image = images.emplace_back();
    auto word = [&image](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            image.push_back(static_cast<BYTE>((value >> shift) & 0xFF));
        }
    };
    image = {'M', 'V', 'R', 'S'};
    word(ResourceModuleVersion);
    word(static_cast<uint32_t>(resources.size()));
    for (const mvtestresource& resource : resources) {
        word(resource.type);
        word(resource.id);
        word(static_cast<uint32_t>(resource.bytes.size()));
        image.insert(image.end(), resource.bytes.begin(), resource.bytes.end());
    }
    return RegisterResourceModule(name, image, nullptr);
}

// A resource module registered under a name, holding the dialogs by id.
inline HINSTANCE DialogModule(const std::string& name, const std::map<UINT, mvdialogtemplate>& dialogs) {
    std::vector<mvtestresource> resources;
    for (const auto& [id, dialog] : dialogs) {
        resources.push_back({RT_DIALOG, id, dialog.Write()});
    }
    return ResourceModuleOf(name, resources);
}

inline mvheadlessdisplay& Headless() {
    return dynamic_cast<mvheadlessdisplay&>(GetDisplay());
}

// Sets the headless display's resolution for the lifetime of the object.
class mvscopeddpi {
public:
    explicit mvscopeddpi(int dpi) : previous_(Headless().ScreenDpi()) { Headless().SetScreenDpi(dpi); }
    ~mvscopeddpi() { Headless().SetScreenDpi(previous_); }
    mvscopeddpi(const mvscopeddpi&) = delete;
    mvscopeddpi& operator=(const mvscopeddpi&) = delete;

private:
    int previous_;
};

class mvdialogtest : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        DialogMessages().clear();
        DialogHandler() = nullptr;
        previousHandler_ =
            mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
    }

    void TearDown() override {
        mvscripteddialogs::SetFailureHandler(previousHandler_);
        DialogHandler() = nullptr;
        for (HWND dialog : dialogs_) {
            if (IsWindow(dialog)) {
                DestroyWindow(dialog);
            }
        }
        mvwindowtest::TearDown();
        DialogMessages().clear();
    }

    // A modeless dialog from a template in memory, shown.
    HWND Modeless(const mvdialogtemplate& dialog, HWND owner = nullptr) {
        const std::vector<BYTE> record = dialog.Write();
        HWND window = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(record.data()),
                                                 owner, RecordingDialogProcedure, 0);
        if (window != nullptr) {
            dialogs_.push_back(window);
            ShowWindow(window, SW_SHOW);
            Pump(window);
        }
        return window;
    }

    // Runs what is ready through the dialog's IsDialogMessage, as a modeless dialog's loop does.
    static void Pump(HWND dialog) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    static void Press(HWND dialog, UINT key) {
        mvuserinput::PressKey(key);
        Pump(dialog);
    }

    static void PressWithShift(HWND dialog, UINT key) {
        mvuserinput::KeyDown(VK_SHIFT);
        mvuserinput::PressKey(key);
        mvuserinput::KeyUp(VK_SHIFT);
        Pump(dialog);
    }

    static std::u16string TextOf(HWND window) {
        std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    std::vector<HWND> dialogs_;
};
