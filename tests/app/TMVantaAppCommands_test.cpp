// The application's own commands in the full application, driven as a
// user would: dropped page files, the results and status boxes, the status
// bar and its copy, whiteboard mode with the keyboard, the keyboard typing
// into the focused control, the preferences reaching every page, toolbar
// layout files and the DDE "open" command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvapplicationoptionsdialog.h"
#include "app/mvframewindow.h"
#include "app/mvgeneralpreferencespage.h"
#include "app/mvkeyboard.h"
#include "mvtestfiles.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TStatusBar.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"
#include "scenes2d/mvgrid.h"
#include "support/mvapplicationpump.h"
#include "support/mvfullframestart.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvrichedit.h"
#include "ui/mvstatusboxdialog.h"

namespace {

constexpr UINT CmResultsBox = 2171;
constexpr UINT CmStatusBox = 2172;
constexpr UINT CmSaveToolbars = 2181;
constexpr UINT CmLoadToolbars = 2180;
constexpr UINT CmPreferences = 2182;
constexpr UINT CmCopyStatusBarText = 2189;
constexpr UINT CmKeyboard = 2191;
constexpr UINT CmWhiteboardMode = 2193;
constexpr UINT CmStatusBar = 2701;
constexpr UINT CmUsingHelp = 2002;
constexpr UINT CmManual = 2004;
constexpr UINT CmResources = 2005;
constexpr UINT CmWebsite = 2006;

// A docking-pane control as the frame drives it through dispatch ids: its
// panes keep the properties the frame reads and writes, and the control
// records the calls that have no property to show them.
class mvfakedispatch : public IDispatch {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        // The arguments come last first.
        std::vector<VARIANT> arguments(parameters->rgvarg, parameters->rgvarg + parameters->cArgs);
        std::reverse(arguments.begin(), arguments.end());
        return Handle(id, flags, arguments, result);
    }

protected:
    virtual ~mvfakedispatch() = default;
    virtual HRESULT Handle(DISPID id, WORD flags, const std::vector<VARIANT>& arguments, VARIANT* result) = 0;

    static HRESULT Return(VARIANT* result, LONG value) {
        result->vt = VT_I4;
        result->lVal = value;
        return S_OK;
    }
    static HRESULT Return(VARIANT* result, bool value) {
        result->vt = VT_BOOL;
        result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    static HRESULT Return(VARIANT* result, IDispatch* object) {
        if (result == nullptr) {
            return S_OK;
        }
        result->vt = object != nullptr ? VT_DISPATCH : VT_EMPTY;
        result->pdispVal = object;
        if (object != nullptr) {
            object->AddRef();
        }
        return S_OK;
    }

private:
    ULONG references_ = 1;
};

class mvfakepane : public mvfakedispatch {
public:
    explicit mvfakepane(LONG paneId) : id(paneId) {}

    LONG id;
    LONG handle = 0;
    std::u16string title;
    bool closed = false;
    bool hidden = false;
    LONG marker = 0;
    int handleChanges = 0;
    int selects = 0;
    IDispatch* attachedTo = nullptr;
    bool attachedToWasOpen = false;

protected:
    HRESULT Handle(DISPID id, WORD flags, const std::vector<VARIANT>& arguments, VARIANT* result) override {
        const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
        switch (id) {
        case 0:
            if (put) {
                handle = arguments[0].lVal;
                ++handleChanges;
                return S_OK;
            }
            return Return(result, handle);
        case 1:
            if (put) {
                title = arguments[0].bstrVal;
                return S_OK;
            }
            return S_OK;
        case 4:
            return Return(result, hidden);
        case 5:
            if (put) {
                closed = arguments[0].boolVal != VARIANT_FALSE;
                return S_OK;
            }
            return Return(result, closed);
        case 10:
            ++selects;
            return S_OK;
        case 13:
            attachedTo = arguments[0].pdispVal;
            attachedToWasOpen = !static_cast<mvfakepane*>(attachedTo)->closed;
            return S_OK;
        case 14:
            if (put) {
                marker = arguments[0].lVal;
                return S_OK;
            }
            return Return(result, marker);
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }
};

class mvfakepanes : public mvfakedispatch {
public:
    ~mvfakepanes() override {
        for (mvfakepane* pane : panes) {
            pane->Release();
        }
    }
    mvfakepane* Find(LONG paneId) const {
        for (mvfakepane* pane : panes) {
            if (pane->id == paneId) {
                return pane;
            }
        }
        return nullptr;
    }

    std::vector<mvfakepane*> panes;
    std::vector<LONG> created;   // id, width, height, direction of each new pane
    std::vector<LONG> floated;   // left, top, right, bottom
    std::vector<LONG> shownById; // ids shown through the control

protected:
    HRESULT Handle(DISPID id, WORD, const std::vector<VARIANT>& arguments, VARIANT* result) override {
        switch (id) {
        case 0:
            return Return(result,
                          static_cast<IDispatch*>(panes.at(static_cast<size_t>(arguments[0].lVal - 1))));
        case 3: {
            for (size_t i = 0; i < 4; ++i) {
                created.push_back(arguments[i].lVal);
            }
            panes.push_back(new mvfakepane(arguments[0].lVal));
            return Return(result, static_cast<IDispatch*>(panes.back()));
        }
        case 6:
            shownById.push_back(arguments[0].lVal);
            return S_OK;
        case 7:
            return Return(result, static_cast<IDispatch*>(Find(arguments[0].lVal)));
        case 21:
            return Return(result, static_cast<LONG>(panes.size()));
        case 26:
            for (size_t i = 1; i < 5; ++i) {
                floated.push_back(arguments[i].lVal);
            }
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }
};

class ApplicationCommands : public ::testing::Test {
protected:
    ApplicationCommands()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        StartFullFrameQuietly(application_);
        Pump();
    }
    ~ApplicationCommands() override {
        application_.TermInstance(0);
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    void Pump() { PumpApplication(application_); }
    TMVantaMDIClient& Client() { return *application_.MdiClient; }
    mvframewindow& Frame() { return *application_.Frame; }
    void Command(UINT id) {
        Frame().PostMessage(WM_COMMAND, id, 0);
        Pump();
    }
    int CheckOf(UINT id) {
        TCommandEnabler enabler(id);
        Frame().EvCommandEnable(enabler);
        return enabler.GetCheck();
    }
    bool IsEnabled(UINT id) {
        TCommandEnabler enabler(id);
        Frame().EvCommandEnable(enabler);
        return enabler.IsEnabled();
    }
    size_t PageCount() { return Client().GetMDIChildren().size(); }
    // Saves the active page under a name in the test's folder.
    std::u16string SavedPage(const std::string& name) {
        const std::u16string path = Utf8ToUtf16((folder_ / name).string());
        dialogs_.ChooseFile(path, 1);
        Command(TMVantaMDIClient::CmSaveAsId);
        return path;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    mvscripteddialogs dialogs_;
    TMVantaApp application_;
    mvtestfolder folder_;
};

TEST_F(ApplicationCommands, DroppedFilesOpenOnlyByTheExactPageExtension) {
    const std::u16string page = SavedPage("dropped.mvg");
    const std::u16string capitals = Utf8ToUtf16((folder_ / "capitals.MVG").string());
    std::filesystem::copy_file(folder_ / "dropped.mvg", folder_ / "capitals.MVG");
    const size_t before = PageCount();

    Frame().PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(mvMakeDropHandle({capitals}, {5, 5}, false)));
    Pump();
    EXPECT_EQ(PageCount(), before);

    Frame().PostMessage(WM_DROPFILES,
                        reinterpret_cast<WPARAM>(mvMakeDropHandle({capitals, page}, {5, 5}, false)));
    Pump();
    ASSERT_EQ(PageCount(), before + 1);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetWindowText(), u"dropped");
}

TEST_F(ApplicationCommands, ResultsBoxToggledTwiceIsHiddenWithItsText) {
    application_.AddToResultsBox(mvstring(u"x = 2"));
    EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Unchecked);
    Command(CmResultsBox);
    mvresultsboxdialog* box = application_.ResultsBox.Window;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Checked);
    Command(CmResultsBox);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Unchecked);
    EXPECT_EQ(WindowTextOf(box->GetRichEdit()->GetHandle()).rfind(u"x = 2", 0), 0u);

    // Pages ask for it to be shown; a box in view stays as it is.
    application_.ShowResultsBox(9);
    EXPECT_TRUE(box->IsWindowVisible());
    application_.ShowResultsBox(9);
    EXPECT_TRUE(box->IsWindowVisible());
}

TEST_F(ApplicationCommands, StatusTextReachesTheBarTheBoxAndTheClipboard) {
    application_.SetStatusText(mvstring(u"a\tb"));
    EXPECT_EQ(std::u16string(application_.StatusBar->GetText()), u"a   b");

    Command(CmStatusBox);
    ASSERT_NE(application_.StatusBox, nullptr);
    EXPECT_TRUE(application_.StatusBox->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmStatusBox), TCommandEnabler::Checked);
    EXPECT_EQ(WindowTextOf(application_.StatusBox->GetDlgItem(mvstatusboxdialog::TextId)), u"a   b");
    application_.SetStatusText(mvstring(u"next"));
    EXPECT_EQ(WindowTextOf(application_.StatusBox->GetDlgItem(mvstatusboxdialog::TextId)), u"next");
    Command(CmStatusBox);
    EXPECT_FALSE(application_.StatusBox->IsWindowVisible());

    application_.StatusBar->SetText(u"x\ty");
    Command(CmCopyStatusBarText);
    EXPECT_EQ(mvGetClipboardText(nullptr).value_or(u"<none>"), u"x\r\ny");
}

TEST_F(ApplicationCommands, StatusBarCommandHidesAndShowsTheBar) {
    ASSERT_TRUE(application_.StatusBar->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmStatusBar), TCommandEnabler::Checked);
    const TRect withBar = Client().GetWindowRect();
    Command(CmStatusBar);
    EXPECT_FALSE(application_.StatusBar->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmStatusBar), TCommandEnabler::Unchecked);
    EXPECT_GT(Client().GetWindowRect().Height(), withBar.Height());
    Command(CmStatusBar);
    EXPECT_TRUE(application_.StatusBar->IsWindowVisible());
    EXPECT_EQ(Client().GetWindowRect().Height(), withBar.Height());
}

TEST_F(ApplicationCommands, WhiteboardModeShowsTheKeyboardOnlyWhenItsOptionSaysSo) {
    for (const int32_t options : {2, 0}) {
        SCOPED_TRACE(options);
        application_.Preferences.IWBModeOptions = options;
        Command(CmWhiteboardMode);
        EXPECT_EQ(application_.Preferences.IWBMode, 1);
        EXPECT_EQ(CheckOf(CmWhiteboardMode), TCommandEnabler::Checked);
        const bool shown = application_.Keyboard != nullptr && application_.Keyboard->IsWindowVisible();
        EXPECT_EQ(shown, options == 2);
        Command(CmWhiteboardMode);
        EXPECT_EQ(application_.Preferences.IWBMode, 0);
        EXPECT_FALSE(application_.Keyboard != nullptr && application_.Keyboard->IsWindowVisible());
    }
}

TEST_F(ApplicationCommands, KeyboardTypesIntoTheFocusedEditWhichKeepsTheFocus) {
    TWindow owner(static_cast<TWindow*>(nullptr), u"equation");
    owner.Attr.Style = WS_POPUP | WS_VISIBLE;
    owner.Attr.W = 300;
    owner.Attr.H = 100;
    auto* edit = new TEdit(&owner, 101, u"y=", 0, 0, 280, 24);
    ASSERT_TRUE(owner.Create());
    edit->SetFocus();
    edit->SetSelection(2, 2);
    Command(CmKeyboard);
    mvkeyboard* keyboard = application_.Keyboard;
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmKeyboard), TCommandEnabler::Checked);
    EXPECT_EQ(GetFocus(), edit->GetHandle());

    for (const char16_t* caption : {u"2", u"\u00D7", u"sin"}) {
        const mvkeyboard::TKey* key = nullptr;
        for (const mvkeyboard::TKey& candidate : keyboard->GetKeys()) {
            key = candidate.caption == caption ? &candidate : key;
        }
        ASSERT_NE(key, nullptr) << Utf16ToUtf8(caption);
        mvuserinput::Click(keyboard->GetHandle(), {(key->place.left + key->place.right) / 2,
                                                   (key->place.top + key->place.bottom) / 2});
        Pump();
    }
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), u"y=2*sin(");
    EXPECT_EQ(GetFocus(), edit->GetHandle());

    Command(CmKeyboard);
    EXPECT_FALSE(keyboard->IsWindowVisible());
}

TEST_F(ApplicationCommands, StandardLevelPreferencesReachEveryOpenPage) {
    Command(TMVantaMDIClient::CmNew2dGraphPageId);
    ASSERT_EQ(PageCount(), 2u);
    application_.Preferences.ComplexityMode = 1;
    dialogs_
        .Act([](HWND sheet) {
            auto* dialog = dynamic_cast<mvapplicationoptionsdialog*>(TWindow::GetWindowPtr(sheet));
            ASSERT_NE(dialog, nullptr);
            dialog->SelectPage(1);
            HWND standard = dialog->GetPage(1)->GetDlgItem(mvgeneralpreferencespage::StandardLevelId);
            SendMessageW(standard, BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    Command(CmPreferences);
    EXPECT_EQ(application_.Preferences.ComplexityMode, 0);
    for (TMDIChild* child : Client().GetMDIChildren()) {
        auto* page = dynamic_cast<TMVantaMDIGraphChild*>(TMVantaMDIClient::PageOf(child));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetScene().gridSnap.xFactor, 1.0);
        EXPECT_EQ(page->GetScene().angleUnit, mvgrid::DEGREES);
        EXPECT_EQ(page->GetScene().squareLock, 1);
    }
    EXPECT_TRUE(IsEnabled(CmPreferences));
    EXPECT_FALSE(IsEnabled(CmUsingHelp));
}

TEST_F(ApplicationCommands, ToolbarLayoutsGoToAFileAndComeBack) {
    const std::u16string file = Utf8ToUtf16((folder_ / "Class 1.mvc").string());
    dialogs_.ChooseFile(file);
    Command(CmSaveToolbars);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Class 1.mvc"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Class 1.xml"));
    ASSERT_FALSE(dialogs_.Asked().empty());
    EXPECT_EQ(dialogs_.Asked().back().text.rfind(
                  u"Mirovanta Configuration File (*.mvc)|*.mvc|All Files (*.*)|*.*", 0),
              0u);

    dialogs_.ChooseFile(file);
    Command(CmLoadToolbars);
    EXPECT_EQ(dialogs_.Unused(), 0u);
}

TEST_F(ApplicationCommands, DdeOpenCommandOpensItsPageAndOthersAreIgnored) {
    const std::u16string page = SavedPage("by dde.mvg");
    const size_t before = PageCount();
    const std::u16string ignored = u"[close(\"" + page + u"\")][open()]";
    application_.EvDdeCommand(reinterpret_cast<WPARAM>(ignored.c_str()), 0);
    EXPECT_EQ(PageCount(), before);
    const std::u16string open = u"[OPEN(\"" + page + u"\")]";
    application_.EvDdeCommand(reinterpret_cast<WPARAM>(open.c_str()), 0);
    Pump();
    ASSERT_EQ(PageCount(), before + 1);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetWindowText(), u"by dde");
}

TEST_F(ApplicationCommands, ShiftF1TurnsTheNextCommandIntoHelpAndEscapeLeaves) {
    Frame().SetFocus();
    mvuserinput::KeyDown(VK_SHIFT);
    mvuserinput::PressKey(VK_F1);
    mvuserinput::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_TRUE(application_.ContextHelpMode);
    mvuserinput::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(application_.ContextHelpMode);

    mvuserinput::KeyDown(VK_SHIFT);
    mvuserinput::PressKey(VK_F1);
    mvuserinput::KeyUp(VK_SHIFT);
    Pump();
    Command(CmKeyboard);
    EXPECT_FALSE(application_.ContextHelpMode);
    EXPECT_EQ(application_.Keyboard, nullptr) << "the command asked for help instead of running";
    ASSERT_NE(application_.HelpWindow, nullptr);
}

TEST_F(ApplicationCommands, WebAddressesAndAMissingManualAreHandedToTheDesktopOrExplained) {
    std::vector<std::string> opened;
    const mvscopedwebaddresslauncher launcher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    Command(CmWebsite);
    Command(CmResources);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(opened[1].find("resources"), std::string::npos);

    std::vector<std::string> documents;
    const mvscopedfolderlauncher documentLauncher([&](const std::string& path) {
        documents.push_back(path);
        return true;
    });
    dialogs_.Press(IDOK);
    Command(CmManual);
    EXPECT_TRUE(documents.empty()) << "no manual beside the library";
    ASSERT_FALSE(dialogs_.Asked().empty());
    EXPECT_EQ(dialogs_.Asked().back().caption, u"Mirovanta Error");
    EXPECT_NE(dialogs_.Asked().back().text.find(u"PDF"), std::u16string::npos);
}

// The frame with a docking-pane control of the test's own.
class FramePanes : public ApplicationCommands {
protected:
    FramePanes() { Frame().DockingPanes = mvcomptr<IDispatch>::Adopt(panes_); }
    ~FramePanes() override { Frame().DockingPanes = nullptr; }

    // A tool window as the application makes them: captioned, sizable.
    TWindow* ToolWindow(const char16_t* title) {
        auto* window = new TWindow(&Frame(), title);
        window->Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        window->Create();
        return window;
    }
    static LONG HandleOf(const TWindow* window) {
        return static_cast<LONG>(reinterpret_cast<LONG_PTR>(window->GetHandle()));
    }

    mvfakepanes* panes_ = new mvfakepanes;
};

TEST_F(FramePanes, WithoutTheControlNothingHappens) {
    Frame().DockingPanes = nullptr;
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5127, 1, 9), 0);
}

TEST_F(FramePanes, AWindowGoesIntoANewPaneOnceAsAPlainChild) {
    TWindow* box = ToolWindow(u"Results Box");
    EXPECT_EQ(Frame().ShowInPane(box, 5049, 1, mvframewindow::PaneAttach | mvframewindow::PaneSelect), 1);
    mvfakepane* pane = panes_->Find(5049);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(panes_->created, (std::vector<LONG>{5049, 200, 200, 1}));
    EXPECT_EQ(pane->handle, HandleOf(box));
    EXPECT_EQ(pane->title, u"Results Box");
    EXPECT_EQ(pane->selects, 1);
    EXPECT_EQ(box->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_NE(box->GetStyle() & WS_CHILD, 0u);

    EXPECT_EQ(Frame().ShowInPane(box, 5049, 1, 0), 1);
    EXPECT_EQ(pane->handleChanges, 1) << "the same window is not given again";
    EXPECT_EQ(panes_->panes.size(), 1u);
}

TEST_F(FramePanes, ANewPaneMadeClosedStillJoinsTheFirstOtherPane) {
    Frame().ShowInPane(ToolWindow(u"Results Box"), 5049, 1, 0);
    panes_->Find(5049)->closed = true;
    TWindow* instructions = ToolWindow(u"Instructions");
    EXPECT_EQ(Frame().ShowInPane(instructions, 5127, 1, mvframewindow::PaneAttach | mvframewindow::PaneKeep),
              2);
    mvfakepane* pane = panes_->Find(5127);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->closed);
    EXPECT_EQ(pane->handle, 0) << "a pane made closed gets no window";
    EXPECT_EQ(pane->attachedTo, static_cast<IDispatch*>(panes_->Find(5049)));
    EXPECT_TRUE(pane->attachedToWasOpen) << "the other pane opens for the moment";
    EXPECT_TRUE(panes_->Find(5049)->closed) << "and closes again";
}

TEST_F(FramePanes, NoCreateAndKeptCloseChangeNothing) {
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5127, 1, mvframewindow::PaneNoCreate), 1);
    EXPECT_TRUE(panes_->panes.empty());

    Frame().ShowInPane(ToolWindow(u"Results Box"), 5049, 1, 0);
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5049, 1, mvframewindow::PaneClose | mvframewindow::PaneKeep), 1);
    EXPECT_FALSE(panes_->Find(5049)->closed);
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5049, 1, mvframewindow::PaneClose), 1);
    EXPECT_TRUE(panes_->Find(5049)->closed);
    EXPECT_EQ(Frame().ShowInPane(nullptr, 4242, 1, mvframewindow::PaneClose), 1);
}

TEST_F(FramePanes, DirectionFourFloatsTheNewPaneAtTheClientCorner) {
    Frame().ShowInPane(ToolWindow(u"Instructions"), 5127, mvframewindow::PaneFloat, 0);
    EXPECT_EQ(panes_->created[3], 1);
    POINT corner{0, 0};
    ClientToScreen(Frame().GetHandle(), &corner);
    EXPECT_EQ(panes_->floated, (std::vector<LONG>{corner.x, corner.y, corner.x + 360, corner.y + 330}));
}

TEST_F(FramePanes, AnEmptyInstructionsPaneDropsItsWindowAndSaysSo) {
    TWindow* instructions = ToolWindow(u"Instructions");
    Frame().ShowInPane(instructions, 5127, 1, 0);
    const HWND shown = instructions->GetHandle();
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5127, 1, 0), 1);
    mvfakepane* pane = panes_->Find(5127);
    EXPECT_EQ(pane->title, u"No Instructions");
    EXPECT_EQ(pane->handle, 0);
    EXPECT_FALSE(IsWindow(shown));
}

TEST_F(FramePanes, PaneActionsMarkThePaneAndShowOrHideItsWindow) {
    TWindow* box = ToolWindow(u"Results Box");
    Frame().ShowInPane(box, 5049, 1, 0);
    mvfakepane* pane = panes_->Find(5049);
    Frame().OnPaneAction(9, pane);
    EXPECT_EQ(pane->marker, 1);
    // A marked pane is not selected.
    Frame().ShowInPane(box, 5049, 1, mvframewindow::PaneSelect);
    EXPECT_EQ(pane->selects, 0);
    Frame().OnPaneAction(19, pane);
    EXPECT_EQ(pane->marker, 0);
    Frame().OnPaneAction(11, pane);
    EXPECT_FALSE(IsWindowVisible(box->GetHandle()));
    Frame().OnPaneAction(12, pane);
    EXPECT_TRUE(IsWindowVisible(box->GetHandle()));
}

TEST_F(FramePanes, InstructionsGoToTheirPaneAsThePageAsks) {
    WriteWholeFile(folder_ / "lesson.rtf", "{\\rtf1 Lesson\\par}");
    const mvstring lesson = mvstring::FromUtf8((folder_ / "lesson.rtf").string());
    application_.OpenInstructions(lesson, false, 3);
    EXPECT_EQ(panes_->Find(5127), nullptr) << "unchanged instructions make no pane";

    application_.OpenInstructions(lesson, false, 2);
    mvfakepane* pane = panes_->Find(5127);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->closed) << "changed instructions: a pane made closed";

    application_.OpenInstructions(lesson, false, 0);
    EXPECT_FALSE(pane->closed) << "the Instructions Window command opens it";
    EXPECT_EQ(pane->handle, HandleOf(application_.InstructionsWindows.GetCurrentWindow()));
    EXPECT_EQ(pane->selects, 1);
    application_.OpenInstructions(lesson, false, 0);
    EXPECT_TRUE(pane->closed) << "and closes it when it is open";

    const HWND viewer = application_.InstructionsWindows.GetCurrentWindow()->GetHandle();
    application_.OpenInstructions(mvstring(), false, 0);
    EXPECT_FALSE(pane->closed);
    EXPECT_EQ(pane->title, u"No Instructions");
    EXPECT_EQ(pane->handle, 0);
    EXPECT_FALSE(IsWindow(viewer));
}

} // namespace
