// The help window, the instructions windows and their script object on a
// real browser: topics opened as file addresses, what local and remote
// pages' scripts can reach, compiled help shown through chmlib, and the
// manager's choice and showing of windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvappresults.h"
#include "app/mvchminstructionswindow.h"
#include "app/mvhelpwindow.h"
#include "app/mvhtmlinstructionswindow.h"
#include "app/mvinstructionswindowmanager.h"
#include "app/mvrtfinstructionswindow.h"
#include "app/mvtestapplicationfolder.h"
#include "browser/mvbrowsertesting.h"
#include "mvtestpaths.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvtesthttpserver.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/win/commctrl.h"
#include "platform/win/commdlgfind.h"
#include "platform/win/locale.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvrtf.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "support/mvrasterizedpdf.h"
#include "ui/TRichEditPreviewFrame.h"
#include "ui/mvprinter.h"

namespace {

// Opened where it lies; the other instruction files are written by the tests into their own
// folders. It serves as good compiled help for the window and the manager, and as a wrong kind of
// file for the editor.
const std::string ChmFixture = std::string(MV_FIXTURES_DIR) + "/browser/chm/instructions.chm";

// An application whose module folder holds the English help pages.
class mvhelptest : public mvbrowsertest {
protected:
    void SetUp() override {
        mvbrowsertest::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function alone, so each
        // derived SetUp has to look at the outcome itself. Without this check an application would
        // be built on a machine without Xvfb.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The application below is built on this module, so a failed module ends the SetUp here
        // and leaves application_ null.
        ASSERT_NE(folder_app_.Module(), nullptr);
        // Both pages have to exist before a test asks for help. The CSH page has a title of its
        // own, by which a test can tell that this page was really rendered.
        folder_app_.AddFile("ENU/WebHelp/Mirovanta_Help.htm", "<html><body>contents</body></html>");
        folder_app_.AddFile("ENU/WebHelp/Mirovanta_Help_CSH.htm",
                            "<html><head><title>Context help</title></head><body>help</body></html>");
        application_ =
            std::make_unique<TMVantaApp>(mvstring(TMVantaApp::ControlApplicationName), folder_app_.Module());
    }

    // Ends the application while the test is still running, before any member is destroyed.
    // Fixtures that own windows delete them first and then call this.
    void TearDown() override { application_.reset(); }

    // The help window's address once a load has finished, else "".
    std::u16string HelpAddressWhenLoaded() {
        mvhelpwindow* help = application_->HelpWindow;
        if (help == nullptr || help->GetBrowser() == nullptr) {
            return {};
        }
        mvbrowser* browser = help->GetBrowser();
        // Both conditions are needed: a browser whose navigation has not begun is not loading
        // either, but its address is still empty. The result of the wait is not looked at; after a
        // timeout the address is returned as it stands and the caller's comparison fails.
        WaitFor([&] { return !browser->GetAddress().empty() && !browser->IsLoading(); });
        return browser->GetAddress();
    }

    // Built from the same folder the application's module stands in, so the comparison holds
    // wherever the test folder lies.
    std::u16string HelpPage() const {
        return u"file://" +
               Utf8ToUtf16((folder_app_.Folder() / "ENU/WebHelp/Mirovanta_Help_CSH.htm").string());
    }

    // Declared first so that it is in force before the folder and the application are made, and is
    // undone after both are gone. The help pages are written to ENU to match this locale.
    const mvscopedlocale english_{0x0409};
    mvtestapplicationfolder folder_app_{"17000, \"LTR\"\n"};
    std::unique_ptr<TMVantaApp> application_;
};

TEST_F(mvhelptest, ContextHelpOpensTheTopicOfTheLevelInTheHelpFolder) {
    // The level chooses the end of the fragment: 1 gives AdvancedCSH here, while 0 gives
    // StandardCSH in the script test further down.
    application_->Preferences.ComplexityMode = 1;
    application_->ShowContextHelp(3053);
    ASSERT_NE(application_->HelpWindow, nullptr);
    EXPECT_TRUE(application_->HelpShown);
    EXPECT_TRUE(application_->HelpWindow->IsWindowVisible());
    const std::u16string address = HelpAddressWhenLoaded();
    // The address is cut at the '#': the part before it is the page, the part from it on is the
    // topic. Were there no '#', find would give npos and the second substr would throw, which also
    // fails the test.
    EXPECT_EQ(address.substr(0, address.find(u'#')), HelpPage());
    EXPECT_EQ(address.substr(address.find(u'#')), u"#3053|AdvancedCSH");
    // The title is waited for on its own, because WebKit reports it separately from the end of the
    // load.
    EXPECT_TRUE(
        WaitFor([&] { return application_->HelpWindow->GetBrowser()->GetTitle() == u"Context help"; }));
    // The same window serves the next topic.
    mvhelpwindow* first = application_->HelpWindow;
    application_->ShowContextHelp(3014);
    EXPECT_EQ(application_->HelpWindow, first);
}

// A local page that calls the script object as its title, on load.
std::string ScriptPage(const std::string& calls) {
    // The title starts as "-", the mark TitleAfterLoading waits to see replaced. The calls push
    // their results to r, which is joined by commas; join writes undefined as nothing, so a test
    // that wants to see it wraps the call in String(). The joined text must not be empty, or the
    // wait would run to its end.
    return "<html><head><title>-</title><script>"
           "var o = window.mvjavascriptobject; var r = [];"
           "if (!o) { document.title = 'no object'; } else {" +
           calls + " document.title = r.join(','); }</script></head><body></body></html>";
}

// Adds an HTML instructions window without a parent to the application of mvhelptest. The window
// is the fixture's own, so it is deleted here and not by the application.
class mvhtmlinstructionstest : public mvhelptest {
protected:
    void SetUp() override {
        mvhelptest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        window_ = new mvhtmlinstructionswindow(nullptr);
        ASSERT_TRUE(window_->Create());
        ASSERT_NE(window_->GetBrowser(), nullptr);
    }

    // GoogleTest runs this after a skipped or failed SetUp too; window_ is then still null and
    // deleting it does nothing. The window goes first, while the application it was made under
    // still exists.
    void TearDown() override {
        delete window_;
        mvhelptest::TearDown();
    }

    // Loads a page and waits for its title to be set by its script.
    std::u16string TitleAfterLoading(const std::u16string& address) {
        mvbrowser* browser = window_->GetBrowser();
        // A refused navigation gets a word of its own, so that it shows up in the comparison at
        // once instead of as a long wait.
        if (!window_->Navigate(mvstring(address))) {
            return u"refused";
        }
        // The page's script sets its title while it loads; WebKit tells of it a little later.
        WaitFor([&] {
            // The end of the navigation alone does not do: the title may still be empty because
            // WebKit has not told of it, or be the "-" the page starts with. A page whose script
            // fails before setting the title keeps "-" and runs into the timeout.
            return !window_->IsNavigating() && browser->GetTitle() != u"-" && !browser->GetTitle().empty();
        });
        return browser->GetTitle();
    }

    mvhtmlinstructionswindow* window_ = nullptr;
};

TEST_F(mvhtmlinstructionstest, ALocalPageCallsShowHelpAndGetsTheFixedResults) {
    application_->Preferences.ComplexityMode = 0;
    // Three good calls, one per return type, then a call with one argument, one with a number in
    // place of a text, and a name in the wrong case. String() and JSON.stringify make undefined
    // and the empty text visible, which join would both write as nothing.
    const std::string page = WriteFile(
        "calls.html", ScriptPage("r.push(o.CallMirovantaIntReturn('ShowHelp', '3138'));"
                                 "r.push(o.CallMirovantaDoubleReturn('ShowHelp', '1'));"
                                 "r.push(JSON.stringify(o.CallMirovantaStringReturn('SendCommand', '2101')));"
                                 "r.push(String(o.CallMirovantaIntReturn('ShowHelp')));"
                                 "r.push(String(o.CallMirovantaIntReturn('ShowHelp', 3138)));"
                                 "r.push(String(o.callmirovantaintreturn));"));
    // In order: 1 from the int method, 0 from the double method, "" in quotes from the string
    // method, then undefined for each wrong call shape and for the property that does not exist
    // under the lower-case name.
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(page)), u"1,0,\"\",undefined,undefined,undefined");
    // The page has its answer of 1 already, but the window may come later from the message loop,
    // so it is waited for and not expected at once.
    ASSERT_TRUE(WaitFor([&] { return application_->HelpWindow != nullptr; }));
    const std::u16string address = HelpAddressWhenLoaded();
    // The double method was asked for topic 1 after this one. That the address still names 3138
    // shows that only the int call led to a topic.
    EXPECT_EQ(address.substr(address.find(u'#')), u"#3138|StandardCSH");
}

TEST_F(mvhtmlinstructionstest, OtherCommandsAndCallShapesDoNothing) {
    const std::string page =
        WriteFile("others.html", ScriptPage("r.push(o.CallMirovantaIntReturn('showhelp', '3138'));"
                                            "r.push(o.CallMirovantaIntReturn('ShowHelp'));"
                                            "r.push(o.CallMirovantaIntReturn('ShowHelp', 3138));"
                                            "r.push(o.CallMirovantaIntReturn('SendCommand', '2101'));"));
    // A command that is not known, here the lower-case 'showhelp', still answers 1, and so does
    // SendCommand. The two wrong call shapes give undefined, which join writes as nothing: hence
    // "1,,,1". The result therefore does not tell the page whether anything was done.
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(page)), u"1,,,1");
    // A condition that is never met keeps the message loop running for half a second. A help
    // request still on its way would surface in that time; checking at once could pass merely
    // because it was too early.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(application_->HelpWindow, nullptr) << "no help was asked for";
}

TEST_F(mvhtmlinstructionstest, APageServedOverHttpSeesNoObject) {
    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
    // The page is the same as a local one and would open topic 3138 if the object were there; only
    // the way it is served differs.
    server.Serve("/remote.html", ScriptPage("r.push(o.CallMirovantaIntReturn('ShowHelp', '3138'));"),
                 mvtesthttpserver::mvreply::WithLength, "text/html");
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(server.Url("/remote.html"))), u"no object");
    EXPECT_EQ(application_->HelpWindow, nullptr);
}

TEST_F(mvhtmlinstructionstest, MessagesWithoutTheWindowsTokenAreDropped) {
    // A page (or a frame of another site) posting to the handler directly.
    const std::string page =
        WriteFile("forged.html",
                  "<html><head><title>-</title><script>"
                  "window.webkit.messageHandlers.mirovanta.postMessage(['guess', 'CallMirovantaIntReturn',"
                  " 'ShowHelp', '3138']); document.title = 'posted';</script></head></html>");
    // The title also proves that the handler exists and that postMessage returned: had either line
    // thrown, the script would have stopped and the title would still be "-". So the missing help
    // window below comes from the dropped message, not from a message that was never posted.
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(page)), u"posted");
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(application_->HelpWindow, nullptr);
}

TEST(JavascriptObject, NamesAreExactAndInvokeTakesTwoTexts) {
    // Created over no window and used without a browser, so this test needs neither the fixture
    // nor an X server.
    auto object = mvcomobjectnolock<mvjavascriptobject>::Create(nullptr);
    // The names are held in strings of their own because LPOLESTR points to characters that may be
    // written to, which a literal does not allow.
    std::u16string known = u"CallMirovantaStringReturn";
    std::u16string other = u"callmirovantastringreturn";
    LPOLESTR names[] = {known.data(), other.data()};
    DISPID ids[2] = {};
    // One unknown name makes the whole call fail, yet every entry is filled: the known name keeps
    // its id and the other gets DISPID_UNKNOWN. The second name differs from the first in case
    // alone.
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], mvjavascriptobject::StringReturnId);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 0, 0, ids), S_OK);

    // The double method needs no window: a result of 0.0 for two texts,
    // nothing for one.
    VARIANT arguments[2];
    // COM passes arguments last to first, so element 0 holds the second argument "1" and element 1
    // the command "ShowHelp".
    arguments[0].vt = VT_BSTR;
    arguments[0].bstrVal = SysAllocString(u"1");
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = SysAllocString(u"ShowHelp");
    DISPPARAMS parameters;
    parameters.rgvarg = arguments;
    // With a count of 1 the method sees one text only. The call succeeds and leaves the result
    // empty, which a script sees as undefined; it is not reported as an error.
    parameters.cArgs = 1;
    VARIANT result;
    EXPECT_EQ(object->Invoke(mvjavascriptobject::DoubleReturnId, IID_NULL, 0, DISPATCH_METHOD, &parameters,
                             &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    parameters.cArgs = 2;
    // Now both texts are there, but the call is made as a property read. That too succeeds with an
    // empty result; only DISPATCH_METHOD, used next, yields the number.
    EXPECT_EQ(object->Invoke(mvjavascriptobject::DoubleReturnId, IID_NULL, 0, DISPATCH_PROPERTYGET,
                             &parameters, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    object->Invoke(mvjavascriptobject::DoubleReturnId, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result,
                   nullptr, nullptr);
    EXPECT_EQ(result.vt, VT_R8);
    EXPECT_EQ(result.dblVal, 0.0);
    // The test allocated both strings, and Invoke leaves them with the caller, so they are freed
    // here.
    for (VARIANT& argument : arguments) {
        VariantClear(&argument);
    }
}

TEST_F(mvhelptest, ACompiledHelpFileShowsItsDefaultTopicAndItsOwnLinks) {
    mvchminstructionswindow window(nullptr);
    ASSERT_TRUE(window.Create());
    // The file begins with the four letters compiled help begins with, so a look at the signature
    // alone would accept it. It has to be refused when it is opened, with the same result as a
    // file that is missing.
    EXPECT_EQ(window.OpenFile(mvstring::FromUtf8(WriteFile("broken.chm", "ITSF but not really"))),
              MV_INSTRUCTIONS_NOT_LOADED);
    EXPECT_EQ(window.OpenFile(mvstring::FromUtf8(folder_.string() + "/missing.chm")),
              MV_INSTRUCTIONS_NOT_LOADED);
    ASSERT_EQ(window.OpenFile(mvstring::FromUtf8(ChmFixture)), 1);
    mvbrowser* browser = window.GetBrowser();
    ASSERT_TRUE(WaitFor([&] { return browser->GetTitle() == u"Start of the instructions"; }));
    // The last 17 characters are the topic's path inside the compiled file. They are compared
    // alone, since what stands before them depends on how the window addresses the file.
    EXPECT_EQ(browser->GetAddress().substr(browser->GetAddress().size() - 17), u"/topics/start.htm");
    // Cuts the 9 characters of "start.htm" and keeps the slash before them, which gives the
    // address of the neighbouring topic. A relative link in the compiled file leads to the same
    // kind of address.
    ASSERT_TRUE(
        browser->Navigate(browser->GetAddress().substr(0, browser->GetAddress().size() - 9) + u"second.htm"));
    EXPECT_TRUE(WaitFor([&] { return browser->GetTitle() == u"Second topic"; }));
}

// The manager with files of every kind.
class mvinstructionsmanagertest : public mvhelptest {
protected:
    std::string RtfFile(const std::string& name) {
        // Reads as "Hello bold" and one paragraph end: the blank before \b is text, while the one
        // after it ends the control word and is dropped.
        return WriteFile(name, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello \\b bold\\b0\\par}");
    }

    // Asks application_ anew at each call, because the editor tests replace the application in
    // their SetUp; a reference kept from before that would dangle.
    mvinstructionswindowmanager& Manager() { return application_->InstructionsWindows; }
};

TEST_F(mvinstructionsmanagertest, ChoosesTheWindowByExtensionInAnyCase) {
    EXPECT_EQ(Manager().Open(nullptr, mvstring::FromUtf8(RtfFile("notes.RTF"))), 1);
    EXPECT_EQ(Manager().GetCurrentKind(), mvinstructionswindowmanager::KIND_RTF_VIEWER);
    ASSERT_NE(Manager().GetRtfViewer(), nullptr);
    // The paragraph end of the file comes back as "\r\n" in the plain text.
    EXPECT_EQ(Manager().GetRtfViewer()->GetText().PlainText(), u"Hello bold\r\n");

    EXPECT_EQ(Manager().Open(nullptr, mvstring::FromUtf8(WriteFile("page.Html", "<p>x</p>"))), 1);
    EXPECT_EQ(Manager().GetCurrentKind(), mvinstructionswindowmanager::KIND_HTML);
    EXPECT_EQ(Manager().GetCurrentWindow(), Manager().GetHtmlWindow());

    // A refused file leaves the current kind as it was. The extension is judged first: .txt is
    // NOT_VALID, whereas .rtf is accepted by name and then fails as NOT_LOADED because its content
    // is not rich text.
    EXPECT_EQ(Manager().Open(nullptr, mvstring::FromUtf8(WriteFile("notes.txt", "text"))),
              MV_INSTRUCTIONS_NOT_VALID);
    EXPECT_EQ(Manager().GetCurrentKind(), mvinstructionswindowmanager::KIND_HTML);
    EXPECT_EQ(Manager().Open(nullptr, mvstring::FromUtf8(WriteFile("plain.rtf", "not rich text"))),
              MV_INSTRUCTIONS_NOT_LOADED);
    EXPECT_EQ(Manager().GetCurrentKind(), mvinstructionswindowmanager::KIND_HTML);
}

TEST_F(mvinstructionsmanagertest, ShowingOneKindHidesTheOthersButTheViewerLeavesHtml) {
    const mvstring rtf = mvstring::FromUtf8(RtfFile("notes.rtf"));
    const mvstring chm = mvstring::FromUtf8(ChmFixture);
    const mvstring html = mvstring::FromUtf8(WriteFile("page.htm", "<p>x</p>"));
    // The sequence goes through the pairs in turn: compiled help hides the viewer, HTML hides
    // compiled help, the viewer leaves HTML standing, and the viewer hides compiled help. Each
    // step relies on what the step before left visible.
    ASSERT_EQ(Manager().OpenAndShow(nullptr, rtf, true), 1);
    EXPECT_TRUE(Manager().IsCurrentVisible());
    ASSERT_EQ(Manager().OpenAndShow(nullptr, chm, true), 1);
    EXPECT_FALSE(Manager().GetRtfViewer()->IsWindowVisible());
    EXPECT_TRUE(Manager().GetChmWindow()->IsWindowVisible());
    ASSERT_EQ(Manager().OpenAndShow(nullptr, html, true), 1);
    EXPECT_FALSE(Manager().GetChmWindow()->IsWindowVisible());
    ASSERT_EQ(Manager().OpenAndShow(nullptr, rtf, true), 1);
    EXPECT_TRUE(Manager().GetRtfViewer()->IsWindowVisible());
    EXPECT_TRUE(Manager().GetHtmlWindow()->IsWindowVisible()) << "the viewer leaves a visible HTML window";
    // Compiled help is shown again first, so that the next line can prove the viewer's exception
    // is for HTML alone.
    ASSERT_EQ(Manager().OpenAndShow(nullptr, chm, true), 1);
    ASSERT_EQ(Manager().OpenAndShow(nullptr, rtf, true), 1);
    EXPECT_FALSE(Manager().GetChmWindow()->IsWindowVisible());
    // With false the file is still opened and the call still returns 1, but the window is hidden,
    // although it was visible a moment ago.
    ASSERT_EQ(Manager().OpenAndShow(nullptr, rtf, false), 1);
    EXPECT_FALSE(Manager().IsCurrentVisible());
}

TEST_F(mvinstructionsmanagertest, WindowsOverAParentGoWithIt) {
    auto* parent = new TWindow(static_cast<TWindow*>(nullptr), u"Page");
    ASSERT_TRUE(parent->Create());
    ASSERT_EQ(Manager().Open(parent, mvstring::FromUtf8(RtfFile("notes.rtf"))), 1);
    EXPECT_NE(Manager().GetRtfViewer(), nullptr);
    // Deleting the parent destroys the viewer with it. The manager has to forget its pointer at
    // that moment; otherwise the next Open would work on a deleted window.
    delete parent;
    EXPECT_EQ(Manager().GetRtfViewer(), nullptr);
    EXPECT_EQ(Manager().GetCurrentWindow(), nullptr);
    // Opens again without a parent, which shows that the manager makes a new viewer after losing
    // the first.
    EXPECT_EQ(Manager().Open(parent = nullptr, mvstring::FromUtf8(RtfFile("again.rtf"))), 1);
}

TEST_F(mvinstructionsmanagertest, ThePagesInstructionsCommandShowsTheLinkedFileAndTicksItself) {
    const std::string page = WriteFile("page.htm", "<p>x</p>");
    auto* window = new TMVantaMDIGraphChild(nullptr);
    ASSERT_TRUE(window->Create());
    mvstring linked = mvstring::FromUtf8(page);
    // The message carries the address of a local string. That is sound because SendMessage returns
    // only after the page has handled it; a posted message would outlive the string.
    window->SendMessage(TMVantaMDIGraphChild::LinkedFileMessage, reinterpret_cast<WPARAM>(&linked), 0);
    window->SendMessage(WM_COMMAND, CmInstructionsWindowId, 0);
    ASSERT_NE(Manager().GetHtmlWindow(), nullptr);
    EXPECT_TRUE(Manager().IsCurrentVisible());
    EXPECT_TRUE(WaitFor([&] {
        return Manager().GetHtmlWindow()->GetBrowser()->GetAddress() == u"file://" + Utf8ToUtf16(page);
    }));
    delete window;
}

} // namespace

namespace {

// A window that keeps the instructions file the editor gives it.
class mvlinkedfileowner : public TWindow {
public:
    mvlinkedfileowner() : TWindow(static_cast<TWindow*>(nullptr), u"Page") {}

    LRESULT EvLinkedFile(WPARAM wParam, LPARAM) {
        // The pointer belongs to the sender and is good only during the message, so the string is
        // copied.
        linked.push_back(*reinterpret_cast<mvstring*>(wParam));
        return 0;
    }

    // Runs what the test left for later, from the message loop (a modal one too).
    static constexpr UINT RunLaterMessage = WM_APP + 7;
    // Call it before the step that blocks: the posted message waits in the queue until some loop,
    // such as that of a modal window, dispatches it. There is room for one action; a second call
    // before the first has run replaces it.
    void RunLater(std::function<void()> action) {
        later_ = std::move(action);
        PostMessage(RunLaterMessage);
    }
    LRESULT EvRunLater(WPARAM, LPARAM) {
        if (later_) {
            // Taken out of the member before it runs, so that an action which itself calls
            // RunLater does not overwrite the function being executed.
            std::function<void()> action = std::move(later_);
            action();
        }
        return 0;
    }

    std::vector<mvstring> linked;
    std::function<void()> later_;

    DECLARE_RESPONSE_TABLE(mvlinkedfileowner);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvlinkedfileowner, TWindow)
    EV_MESSAGE(mvrtfinstructionswindow::LinkedFileMessage, EvLinkedFile),
    EV_MESSAGE(mvlinkedfileowner::RunLaterMessage, EvRunLater),
END_RESPONSE_TABLE;
// clang-format on

class mvinstructionseditortest : public mvinstructionsmanagertest {
protected:
    void SetUp() override {
        mvinstructionsmanagertest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The editor's symbols are the library's own strings.
        application_.reset();
        // The first application is gone before this one is built. Assigning without the reset
        // would construct the second while the first still lives, since make_unique runs before
        // the old pointer is released.
        application_ = std::make_unique<TMVantaApp>();
        // What the scripted dialogs report as wrong becomes a failure of the running test. The
        // handler before it is kept and put back in TearDown, so other tests are not affected.
        previousHandler_ =
            mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
        owner_ = new mvlinkedfileowner;
        ASSERT_TRUE(owner_->Create());
    }

    void TearDown() override {
        // The editor stands over this window and goes with it, while the application and its
        // manager are still there. The handler is restored last, so that a dialog brought up by
        // the closing would still be reported.
        delete owner_;
        mvinstructionsmanagertest::TearDown();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // Needs an open editor, since the pointer is not checked. The manager is asked each time, so a
    // reopened editor is found as well.
    mvrtfinstructionswindow& Editor() { return *Manager().GetRtfEditor(); }

    // Types text at the end of the editor's text.
    void TypeAtEnd(const std::u16string& text) {
        // Puts the caret behind the content of the last span, so the text takes that span's
        // format. An empty text types nothing and just moves the caret there. The text stands
        // between single quotes in the script and must hold no quote or backslash.
        ASSERT_TRUE(Editor().GetBrowser()->RunScript(
            u"var spans = document.body.querySelectorAll('span'); var range = document.createRange();"
            u"range.selectNodeContents(spans[spans.length - 1]);"
            u"range.collapse(false); getSelection().removeAllRanges(); getSelection().addRange(range);"
            u"document.execCommand('insertText', false, '" +
            text + u"')"));
    }

    // Types text where the caret is, as the keyboard does.
    void Type(const std::u16string& text) {
        // Leaves the selection alone, so the text goes to the caret with whatever format is
        // waiting there, and replaces what is selected. The rule on quotes in TypeAtEnd holds here
        // too.
        ASSERT_TRUE(
            Editor().GetBrowser()->RunScript(u"document.execCommand('insertText', false, '" + text + u"')"));
    }

    // The selection: where it starts in the text read without paragraph
    // breaks, and its text.
    std::pair<int, std::u16string> Selection() {
        std::u16string answer;
        // The script answers with offset and text in one string, such as "3:pie". The offset is
        // the length of the text between the start of the body and the start of the selection, in
        // which a paragraph end counts for nothing.
        EXPECT_TRUE(Editor().GetBrowser()->RunScript(
            u"(function() { var s = getSelection(), r = document.createRange();"
            u" r.setStart(document.body, 0); r.setEnd(s.getRangeAt(0).startContainer, "
            u"s.getRangeAt(0).startOffset);"
            u" return r.toString().length + ':' + s.toString(); })()",
            &answer));
        // Split at the first colon, so colons in the selected text do no harm. If the script
        // failed, the answer is empty, npos + 1 wraps to 0, and the pair is 0 and an empty text.
        const size_t colon = answer.find(u':');
        return {std::atoi(Utf16ToUtf8(answer.substr(0, colon)).c_str()), answer.substr(colon + 1)};
    }

    // Puts the caret at the start of the text.
    void CaretAtStart() {
        ASSERT_TRUE(Editor().GetBrowser()->RunScript(
            u"var r = document.createRange(); r.setStart(document.body, 0);"
            u" getSelection().removeAllRanges(); getSelection().addRange(r)"));
    }

    // Selects the first occurrence of a text, as the browser finds it.
    void SelectText(const std::u16string& text) {
        // The search runs forward from the selection, case-sensitive and without wrapping round,
        // so it has to begin at the start to find the first occurrence.
        CaretAtStart();
        std::u16string found;
        ASSERT_TRUE(
            Editor().GetBrowser()->RunScript(u"window.find('" + text + u"', true, false, false)", &found));
        ASSERT_EQ(found, u"true") << Utf16ToUtf8(text);
    }

    // Presses a button of the find or replace dialog with its texts and boxes set.
    void PressInFindDialog(int button, const std::u16string& what, bool matchCase = false,
                           bool wholeWord = false, const std::u16string& by = u"") {
        HWND dialog = Editor().GetFindDialog();
        // The dialog is modeless and must have been opened by a command before. This assertion
        // ends the helper alone, not the calling test.
        ASSERT_NE(dialog, nullptr);
        SetDlgItemTextW(dialog, FindWhatEditId, what.c_str());
        // The find dialog has no field for a replacement; only the replace dialog gets the text,
        // and for the other it is ignored.
        if (GetDlgItem(dialog, ReplaceWithEditId) != nullptr) {
            SetDlgItemTextW(dialog, ReplaceWithEditId, by.c_str());
        }
        // Both boxes are set at every press, so a choice does not carry over from the last one.
        // The direction is not touched and stays as the test left it.
        CheckDlgButton(dialog, MatchCaseCheckId, matchCase ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, WholeWordCheckId, wholeWord ? BST_CHECKED : BST_UNCHECKED);
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
    }

    mvrichtext Saved(const std::string& path) {
        // The path has to be that of the open text, because the command writes to the editor's own
        // file. A text without a name would bring up the file dialog instead.
        Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileSave, 0);
        std::ifstream saved(path, std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function.
        const std::string written((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        mvrichtext read;
        EXPECT_TRUE(mvReadRtf(written, read));
        return read;
    }

    mvlinkedfileowner* owner_ = nullptr;
    // Answers are queued before the step that brings up the dialogs, in the order they will be
    // asked. Asked() goes on growing through the test, so counts include the dialogs of earlier
    // steps.
    mvscripteddialogs script_;
    mvscripteddialogs::mvfailurehandler previousHandler_;
};

TEST_F(mvinstructionseditortest, ThePiButtonInsertsPiInThePrivateFontAndTypingKeepsItsFont) {
    // An empty name opens an empty new text.
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring()), 1);
    ASSERT_NE(Manager().GetRtfEditor(), nullptr);
    EXPECT_TRUE(Editor().IsWindowVisible());
    EXPECT_FALSE(Editor().IsModified());
    TypeAtEnd(u"a");
    // The symbol buttons have consecutive ids; the one 16 after the first inserts pi.
    constexpr int PiButton = mvrtfinstructionswindow::FirstSymbolId + 16;
    Editor().SendMessage(WM_COMMAND, PiButton, 0);
    Type(u"b");
    const mvrichtext text = Editor().GetText();
    EXPECT_EQ(text.PlainText(), u"a\u03C0b");
    // FormatAt counts from 1 and gives the format of the character that ends at that position: 1
    // is the a, 2 the pi, 3 the b. The b shows that typing after a symbol goes back to the font
    // before it.
    EXPECT_EQ(text.FormatAt(1).Face, u"Arial");
    EXPECT_EQ(text.FormatAt(2).Face, mvrtfinstructionswindow::PrivateFontFace);
    EXPECT_EQ(text.FormatAt(3).Face, u"Arial");
    EXPECT_TRUE(Editor().IsModified());
}

TEST_F(mvinstructionseditortest, EveryOfferedFormatReadsAndWritesBackTheSame) {
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red200\\green0\\blue50;}"
        "\\f0\\fs20 plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\strike struck\\strike0 "
        "\\cf1 red\\cf0  \\f1\\fs36 large\\par\\qc centred\\par\\qr right\\par\\ql\\par last}";
    const std::string path = WriteFile("formats.rtf", rtf);
    mvrichtext expected;
    // The reader's own result is what the editor is compared with, so a difference can come only
    // from the way through the browser's document and back.
    ASSERT_TRUE(mvReadRtf(rtf, expected));
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    EXPECT_EQ(Editor().GetText(), expected);
    EXPECT_FALSE(Editor().IsModified());

    // Saved after a change, the file holds the editor's text.
    TypeAtEnd(u"!");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileSave, 0);
    // Saving makes the text count as unchanged again; the file is then read apart from the editor
    // to see that it really holds the typed mark.
    EXPECT_FALSE(Editor().IsModified());
    std::ifstream saved(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    mvrichtext read;
    ASSERT_TRUE(mvReadRtf(written, read));
    EXPECT_EQ(read, Editor().GetText());
    EXPECT_EQ(read.PlainText().substr(read.PlainText().size() - 5), u"last!");
}

// A picture on the clipboard (as a page copies itself) pasted into the
// text is shown, saved with it and read back in the same place; the
// reopened text counts as unchanged.
TEST_F(mvinstructionseditortest, APastedPictureIsSavedWithTheTextAndReadBack) {
    const std::string path = WriteFile("picture.rtf", "{\\rtf1 before after}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    constexpr int Width = 12;
    constexpr int Height = 8;
    std::vector<uint32_t> pixels(Width * Height, 0x00FF0000);
    const std::vector<uint8_t> dib = mvPackDib(pixels.data(), Width, Height);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here the memory belongs to the clipboard, which is why the test does not free it.
    ASSERT_NE(SetClipboardData(CF_DIB, mvGlobalCopy(dib.data(), dib.size())), nullptr);
    CloseClipboard();
    SelectText(u"after");
    // Selecting "after" and collapsing to its start puts the caret between the blank and the word;
    // left selected, the word would be replaced by the picture.
    ASSERT_TRUE(Editor().GetBrowser()->RunScript(u"getSelection().collapseToStart()"));
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditPaste, 0);
    // The picture stays on the process's clipboard: gone, it leaves the
    // next tests the clipboard they expect.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();

    const auto pictureOf = [](const mvrichtext& text) -> std::optional<mvembeddedpicture> {
        for (const mvparagraph& paragraph : text.Paragraphs()) {
            for (const mvformattedrun& run : paragraph.Runs) {
                if (run.Picture) {
                    return run.Picture;
                }
            }
        }
        return std::nullopt;
    };
    const mvrichtext shown = Editor().GetText();
    // The browser keeps a blank before an inserted element as a no-break space.
    std::u16string plain = shown.PlainText();
    std::replace(plain.begin(), plain.end(), u'\u00a0', u' ');
    // U+FFFC stands in the plain text where the picture is, so its place among the characters can
    // be checked too.
    EXPECT_EQ(plain, u"before \ufffcafter");
    const std::optional<mvembeddedpicture> pasted = pictureOf(shown);
    ASSERT_TRUE(pasted.has_value()) << "the picture is in the text";
    EXPECT_EQ(pasted->Type, "png");
    // A PNG file starts with one byte that is not a letter, followed by "PNG"; hence the offset of
    // 1.
    EXPECT_EQ(pasted->Data.substr(1, 3), "PNG");
    // A pixel at 96 to the inch is 1440 / 96 = 15 twips, so 12 by 8 pixels are 180 by 120 twips.
    EXPECT_EQ(pasted->WidthTwips, Width * 15);
    EXPECT_EQ(pasted->HeightTwips, Height * 15);
    std::u16string drawn;
    // An img element alone would prove little: complete and the natural size show that the browser
    // decoded the picture's data and got the size that was copied.
    ASSERT_TRUE(Editor().GetBrowser()->RunScript(u"(function() { var i = document.querySelector('img'); "
                                                 u"return i && i.complete ? i.naturalWidth + 'x' + "
                                                 u"i.naturalHeight : 'none'; })()",
                                                 &drawn));
    EXPECT_EQ(drawn, u"12x8") << "the document shows the picture";

    const mvrichtext saved = Saved(path);
    EXPECT_EQ(pictureOf(saved), pasted) << "the file holds the picture";
    // No answer is queued for a dialog, because the text has just been saved and closing must not
    // ask.
    Editor().CloseWindow();
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    EXPECT_EQ(Editor().GetText(), saved) << "reopened, the text and its picture come back";
    EXPECT_FALSE(Editor().IsModified());
}

TEST_F(mvinstructionseditortest, ClosingAsksToSaveAChangeAndGivesThePageTheName) {
    const std::string path = WriteFile("notes.rtf", "{\\rtf1 Notes\\par}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    TypeAtEnd(u" more");
    // Cancel keeps the window and its text.
    script_.Press(IDCANCEL);
    Editor().CloseWindow();
    ASSERT_NE(Manager().GetRtfEditor(), nullptr);
    EXPECT_TRUE(Editor().IsWindow());
    EXPECT_TRUE(owner_->linked.empty());
    // A save that fails (a folder now stands where the file was) keeps it too.
    std::filesystem::remove(path);
    // A folder of that name cannot be opened as a file for writing, so the save fails on any
    // machine, whatever the user's rights.
    std::filesystem::create_directory(path);
    // Yes to saving, then OK to the message that it failed. Together with the cancelled question
    // this makes the three dialogs expected below, the last of which names the file.
    script_.Press(IDYES).Press(IDOK);
    Editor().CloseWindow();
    EXPECT_TRUE(Editor().IsWindow());
    ASSERT_GE(script_.Asked().size(), 3u);
    EXPECT_NE(script_.Asked().back().text.find(u"notes.rtf"), std::u16string::npos);
    // A new text then saved under a name of the user's.
    script_.Press(IDNO);
    // Opening another text over a changed one asks first; the queued No drops the change that
    // could not be saved.
    ASSERT_EQ(Editor().OpenFile(mvstring(), true), 1);
    TypeAtEnd(u"new");
    // Saving, then closing: the page hears of the file.
    const std::string fresh = folder_.string() + "/fresh.rtf";
    // The new text has no name yet, so Yes is followed by the file dialog, which is answered with
    // the new path.
    script_.Press(IDYES).ChooseFile(Utf8ToUtf16(fresh));
    Editor().CloseWindow();
    EXPECT_FALSE(Editor().IsWindow());
    // Exactly one message: neither the cancelled closing nor the failed save told the page
    // anything. The editor object can still be asked here, as closing ended its window and not the
    // object.
    ASSERT_EQ(owner_->linked.size(), 1u);
    EXPECT_EQ(owner_->linked[0].ToUtf8(), fresh);
    EXPECT_TRUE(std::filesystem::exists(fresh));
    // Each queued answer was used, so no expected dialog was left out.
    EXPECT_EQ(script_.Unused(), 0u);
}

TEST_F(mvinstructionseditortest, ImportReadsAFileInAsAChangeAndRefusesOthersWithAMessage) {
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring()), 1);
    const std::string imported = WriteFile("imported.rtf", "{\\rtf1 Imported \\b text\\b0\\par}");
    script_.ChooseFile(Utf8ToUtf16(imported));
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileImport, 0);
    EXPECT_EQ(Editor().GetText().PlainText(), u"Imported text\r\n");
    // "Imported " takes nine characters, so position 10 is the first letter of the bold word.
    EXPECT_TRUE(Editor().GetText().FormatAt(10).Bold);
    EXPECT_TRUE(Editor().IsModified());
    // Import takes over the content but not the name, so a later save does not write over the
    // imported file.
    EXPECT_TRUE(Editor().GetFileName().IsEmpty());

    // No to saving the first import, which counts as a change, then the choice of the file, then
    // OK to the message.
    script_.Press(IDNO).ChooseFile(Utf8ToUtf16(WriteFile("plain.rtf", "plain text"))).Press(IDOK);
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileImport, 0);
    // One file dialog from the first import and three dialogs from the second. The refused file
    // leaves the earlier text in place.
    ASSERT_EQ(script_.Asked().size(), 4u);
    EXPECT_NE(script_.Asked().back().text.find(u"plain.rtf"), std::u16string::npos);
    EXPECT_EQ(Editor().GetText().PlainText(), u"Imported text\r\n");
}

TEST_F(mvinstructionseditortest, PrintsTheTextInItsColoursOnAsManyPagesAsItFills) {
    std::string rtf = "{\\rtf1{\\colortbl;\\red220\\green0\\blue0;}\\fs48\\cf1 Red heading\\par\\cf0\\fs24 ";
    // 200 lines of 12 points are at least 2400 points, or 33 inches; even on A4, 11.7 inches high,
    // that needs three pages before margins are counted.
    for (int line = 0; line < 200; ++line) {
        rtf += "A line of the instructions\\par ";
    }
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(WriteFile("long.rtf", rtf + "}"))), 1);
    const std::filesystem::path pdf = folder_ / "printed.pdf";
    script_.ChoosePrinter({Utf8ToUtf16(pdf.string()), 100, 0, 0});
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFilePrint, 0);
    EXPECT_GE(mvrasterizedpdf::PageCount(pdf), 3);
    std::optional<mvrasterizedpdf> first = mvrasterizedpdf::Rasterize(pdf, 50);
    ASSERT_TRUE(first.has_value());
    // The heading starts at the margin, three quarters of an inch in.
    bool red = false;
    // Letters leave gaps, so a single spot may well be white. The scan goes along the heading's
    // line in steps of a twentieth of an inch and stops at the first red.
    for (double x = 0.75; x < 2.5 && !red; x += 0.05) {
        red = first->ColourNear(first->InPixels(x), first->InPixels(0.95), RGB(220, 0, 0), 8, 60);
    }
    EXPECT_TRUE(red);
    // Left of the margin, at the same height, there must be no red; otherwise the scan above could
    // pass for a text that starts at the paper's edge.
    EXPECT_FALSE(first->ColourNear(first->InPixels(0.4), first->InPixels(0.95), RGB(220, 0, 0), 4, 60));
}

TEST_F(mvinstructionseditortest, FindAndFindNextSelectEachMatchByTheDialogsChoices) {
    // Without paragraph breaks the text is "Pi pie piPI spiral pi", with matches of "pi" in any
    // case at 0, 3, 7, 9, 13 and 19. Selection() gives these offsets in the checks below.
    const std::string path = WriteFile("find.rtf", "{\\rtf1 Pi pie \\b pi\\b0\\par PI spiral pi\\par}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    CaretAtStart();
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditFind, 0);
    ASSERT_NE(Editor().GetFindDialog(), nullptr);
    EXPECT_EQ(GetDlgItem(Editor().GetFindDialog(), ReplaceWithEditId), nullptr);
    // Typed into the dialog, Enter finds: the application's loop gives the dialog its keys.
    SetFocus(GetDlgItem(Editor().GetFindDialog(), FindWhatEditId));
    mvuserinput::TypeText(u"pie");
    mvuserinput::PressKey(VK_RETURN);
    MSG msg;
    // Empties the queue as the application's own loop does: each message is offered to
    // ProcessAppMsg first and dispatched only if that did not take it. Dispatching directly would
    // give the keys to the edit field, and Enter would press nothing.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!application_->ProcessAppMsg(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    EXPECT_EQ(Selection(), std::make_pair(3, std::u16string(u"pie")));
    CaretAtStart();
    // Any case, any part of a word, downwards: each match in turn, across paragraphs.
    PressInFindDialog(IDOK, u"pi");
    EXPECT_EQ(Selection(), std::make_pair(0, std::u16string(u"Pi")));
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditFindNext, 0);
    EXPECT_EQ(Selection(), std::make_pair(3, std::u16string(u"pi")));
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditFindNext, 0);
    EXPECT_EQ(Selection(), std::make_pair(7, std::u16string(u"pi")));
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditFindNext, 0);
    EXPECT_EQ(Selection(), std::make_pair(9, std::u16string(u"PI")));
    // Whole words in this case only: "spiral" and "PI" are passed over.
    PressInFindDialog(IDOK, u"pi", true, true);
    // The search goes on from "PI" at 9, passes the "pi" inside "spiral" at 13, and stops at the
    // word at 19.
    EXPECT_EQ(Selection(), std::make_pair(19, std::u16string(u"pi")));
    // Nothing further: the user is told, the selection stays.
    script_.Press(IDOK);
    // This is the last match downwards. The search does not start again from the top, so the
    // message comes up although there are matches earlier in the text.
    PressInFindDialog(IDOK, u"pi", true, true);
    ASSERT_FALSE(script_.Asked().empty());
    EXPECT_EQ(script_.Asked().back().text, u"Cannot find \"pi\".");
    EXPECT_EQ(Selection(), std::make_pair(19, std::u16string(u"pi")));
    // Upwards from there.
    CheckRadioButton(Editor().GetFindDialog(), UpRadioId, DownRadioId, UpRadioId);
    PressInFindDialog(IDOK, u"pi", true, true);
    // Going up from 19, the "pi" in "spiral" is part of a word and "PI" at 9 is in the other case,
    // so the next match is the bold word at 7.
    EXPECT_EQ(Selection(), std::make_pair(7, std::u16string(u"pi")));
    // Closing the dialog; Find Next goes on with its last choices.
    SendMessageW(Editor().GetFindDialog(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Editor().GetFindDialog(), nullptr);
    // Find Next still looks upwards for the whole word in this case. Before 7 there are just "pie"
    // and "Pi", neither of which fits, so the message comes and the selection stays.
    script_.Press(IDOK);
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditFindNext, 0);
    EXPECT_EQ(Selection(), std::make_pair(7, std::u16string(u"pi")));
    EXPECT_FALSE(Editor().IsModified());
}

TEST_F(mvinstructionseditortest, ReplaceAndReplaceAllChangeTheTextKeepingItsFormats) {
    const std::string path = WriteFile("replace.rtf", "{\\rtf1 one two \\b One\\b0\\par anyone one!\\par}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    CaretAtStart();
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditReplace, 0);
    ASSERT_NE(GetDlgItem(Editor().GetFindDialog(), ReplaceWithEditId), nullptr);
    // The first Replace only finds; the next replaces what it found and finds again.
    PressInFindDialog(ReplaceButtonId, u"one", false, true, u"three");
    EXPECT_EQ(Selection(), std::make_pair(0, std::u16string(u"one")));
    EXPECT_EQ(Editor().GetText().PlainText(), u"one two One\r\nanyone one!\r\n");
    PressInFindDialog(ReplaceButtonId, u"one", false, true, u"three");
    // The replacement is two letters longer than "one", so the "One" that is found next has moved
    // from 8 to 10. It is found although its case differs, since the case box is off.
    EXPECT_EQ(Editor().GetText().PlainText(), u"three two One\r\nanyone one!\r\n");
    EXPECT_EQ(Selection(), std::make_pair(10, std::u16string(u"One")));
    // Replace All: every whole word, whatever its case; "anyone" stays.
    PressInFindDialog(ReplaceAllButtonId, u"one", false, true, u"3");
    const mvrichtext text = Editor().GetText();
    EXPECT_EQ(text.PlainText(), u"three two 3\r\nanyone 3!\r\n");
    // Position 11 is the "3" that took the place of the bold "One"; position 9 lies in "two" and
    // is not bold.
    EXPECT_TRUE(text.FormatAt(11).Bold) << "the replacement takes the replaced text's format";
    EXPECT_FALSE(text.FormatAt(9).Bold);
    // Nothing left to replace: the user is told.
    script_.Press(IDOK);
    PressInFindDialog(ReplaceAllButtonId, u"one", false, true, u"3");
    EXPECT_EQ(script_.Asked().back().text, u"Cannot find \"one\".");
    // The saved file holds the replaced text.
    EXPECT_EQ(Saved(path), Editor().GetText());
    EXPECT_EQ(Saved(path).PlainText(), u"three two 3\r\nanyone 3!\r\n");
}

TEST_F(mvinstructionseditortest, TheFontDialogFormatsTheSelectionOrWhatIsTypedNext) {
    const std::string path =
        WriteFile("font.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain \\ul words\\ulnone  end}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    // The selection runs from the middle of a plain word into the underlined one, so both have to
    // be split by the format.
    SelectText(u"ain wo");
    mvfontchoice chosen;
    chosen.face = u"Liberation Serif";
    // The dialog's sizes are in tenths of a point and the text's in twips: 180 is 18 points, which
    // is 360 twips. The untouched text has \fs20, 10 points, hence 200.
    chosen.pointSize = 180;
    chosen.weight = FW_BOLD;
    chosen.italic = true;
    chosen.color = RGB(0, 0, 200);
    script_.ChooseFont(chosen);
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFormatFont, 0);
    ASSERT_EQ(script_.Asked().back().kind, mvdialogkind::Font);
    mvrichtext text = Editor().GetText();
    EXPECT_EQ(text.PlainText(), u"plain words end");
    for (int at : {3, 5, 6, 8}) {
        const mvcharformat format = text.FormatAt(at);
        EXPECT_EQ(format.Face, u"Liberation Serif") << at;
        EXPECT_EQ(format.Size, 360) << at;
        // Underline was not chosen, so it is taken away from "wo", which had it. The choice sets
        // the whole format and does not merely add to it.
        EXPECT_TRUE(format.Bold && format.Italic && !format.Underline) << at;
        EXPECT_FALSE(format.AutoColor);
        EXPECT_EQ(format.Color, RGB(0, 0, 200));
    }
    EXPECT_EQ(text.FormatAt(2).Face, u"Arial");
    EXPECT_EQ(text.FormatAt(2).Size, 200);
    EXPECT_TRUE(text.FormatAt(9).Underline) << "the rest of the underlined word keeps its format";
    EXPECT_FALSE(text.FormatAt(9).Bold);

    // With nothing selected, the choice is for what is typed there next.
    TypeAtEnd(u"");
    // Starts from a fresh choice, so that bold, italic and the colour of the first one do not
    // carry over.
    chosen = {};
    chosen.face = u"Liberation Mono";
    chosen.pointSize = 120;
    chosen.underline = true;
    script_.ChooseFont(chosen);
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFormatFont, 0);
    // Type and not TypeAtEnd, because setting the selection again could lose the format waiting at
    // the caret.
    Type(u"x");
    text = Editor().GetText();
    EXPECT_EQ(text.PlainText(), u"plain words endx");
    EXPECT_EQ(text.FormatAt(15).Face, u"Arial");
    // The x is character 16 and has the new font at 12 points, 240 twips; the "d" at 15 before it
    // stays as it was.
    EXPECT_EQ(text.FormatAt(16).Face, u"Liberation Mono");
    EXPECT_EQ(text.FormatAt(16).Size, 240);
    EXPECT_TRUE(text.FormatAt(16).Underline);
    EXPECT_EQ(Saved(path), text);

    // Cancelled, nothing changes.
    script_.Cancel();
    SelectText(u"plain");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFormatFont, 0);
    EXPECT_EQ(Editor().GetText(), text);
}

TEST_F(mvinstructionseditortest, AlignmentCommandsAlignTheParagraphsOfTheSelection) {
    const std::string path = WriteFile("align.rtf", "{\\rtf1 first\\par second\\par third\\par}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    // Three letters inside the second paragraph are enough: alignment belongs to the whole
    // paragraph, and the ones beside it stay left.
    SelectText(u"eco");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmAlignCentre, 0);
    mvrichtext text = Editor().GetText();
    ASSERT_GE(text.Paragraphs().size(), 3u);
    EXPECT_EQ(text.Paragraphs()[0].Alignment, mvalignment::Left);
    EXPECT_EQ(text.Paragraphs()[1].Alignment, mvalignment::Centre);
    EXPECT_EQ(text.Paragraphs()[2].Alignment, mvalignment::Left);
    // A selection over two paragraphs aligns both.
    ASSERT_TRUE(Editor().GetBrowser()->RunScript(
        u"var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT), a, b, n;"
        u" while ((n = w.nextNode())) { if (n.data.indexOf('second') >= 0) a = n; if "
        u"(n.data.indexOf('third') >= 0) b = n; }"
        u" var r = document.createRange(); r.setStart(a, 2); r.setEnd(b, 2);"
        u" getSelection().removeAllRanges(); getSelection().addRange(r)"));
    // The selection starts two letters into "second" and ends two letters into "third", so both
    // paragraphs are touched but neither is fully selected.
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmAlignRight, 0);
    text = Editor().GetText();
    EXPECT_EQ(text.Paragraphs()[1].Alignment, mvalignment::Right);
    EXPECT_EQ(text.Paragraphs()[2].Alignment, mvalignment::Right);
    SelectText(u"ird");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmAlignLeft, 0);
    // Checked in the saved file and not in the editor, so the alignments also have to survive
    // being written and read.
    text = Saved(path);
    EXPECT_EQ(text.Paragraphs()[0].Alignment, mvalignment::Left);
    EXPECT_EQ(text.Paragraphs()[1].Alignment, mvalignment::Right);
    EXPECT_EQ(text.Paragraphs()[2].Alignment, mvalignment::Left);
    EXPECT_EQ(text.PlainText(), u"first\r\nsecond\r\nthird\r\n");
}

TEST_F(mvinstructionseditortest, EditCommandsCutPasteClearAndUndo) {
    const std::string path = WriteFile("edit.rtf", "{\\rtf1 alpha \\b beta\\b0  gamma}");
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    SelectText(u"beta");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditCut, 0);
    // The blanks on both sides of the cut word remain, which leaves two in a row.
    EXPECT_EQ(Editor().GetText().PlainText(), u"alpha  gamma");
    TypeAtEnd(u" ");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditPaste, 0);
    // The result is waited for, not expected at once, so a paste that finishes in the message loop
    // is accepted as well.
    EXPECT_TRUE(WaitFor([&] { return Editor().GetText().PlainText() == u"alpha  gamma beta"; }, 10000))
        << Utf16ToUtf8(Editor().GetText().PlainText());
    // Five letters, two blanks, five letters and a blank make 13, so position 14 is the b of the
    // pasted word.
    EXPECT_TRUE(Editor().GetText().FormatAt(14).Bold) << "the clipboard carries the format";
    SelectText(u"gamma");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditClear, 0);
    EXPECT_EQ(Editor().GetText().PlainText(), u"alpha   beta");
    // Undo takes back the clearing alone; the paste before it stays.
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditUndo, 0);
    EXPECT_EQ(Editor().GetText().PlainText(), u"alpha  gamma beta");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmEditSelectAll, 0);
    EXPECT_EQ(Selection().second, u"alpha  gamma beta");
}

TEST_F(mvinstructionseditortest, PageSetupAndPreviewShowTheTextOnTheChosenPaper) {
    std::string rtf = "{\\rtf1{\\colortbl;\\red220\\green0\\blue0;}\\fs48\\cf1 Red heading\\par\\cf0\\fs24 ";
    // 120 lines of 12 points are 1440 points, or 20 inches. Landscape A4 is 8.3 inches high and
    // needs three pages for that, while 20 inches could fit on two portrait pages.
    for (int line = 0; line < 120; ++line) {
        rtf += "A line of the instructions\\par ";
    }
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(WriteFile("long.rtf", rtf + "}"))), 1);
    script_.ChoosePageSetup({DMPAPER_A4, DMORIENT_LANDSCAPE});
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFilePageSetup, 0);
    EXPECT_EQ(application_->GetPrinter().GetSetup().GetSetup().orientation, DMORIENT_LANDSCAPE);

    // The preview runs modally over the hidden editor until it is closed.
    int pages = 0;
    int shownAfterNext = 0;
    bool editorHidden = false;
    // Left for later because the preview command does not return until the preview is closed. The
    // action works on locals by reference, which holds because it runs inside that command.
    owner_->RunLater([&] {
        TRichEditPreviewFrame* preview = Editor().GetPreview();
        ASSERT_NE(preview, nullptr);
        editorHidden = !Editor().IsWindowVisible();
        // Read while the preview is up, when the text has been divided into pages for the chosen
        // paper.
        pages = application_->GetPrinter().GetSetup().MaxPage;
        preview->SendMessage(WM_COMMAND, TApxPreviewWin::CmNextPage, 0);
        shownAfterNext = preview->GetPage1()->GetPageNumber();
        // Closing comes last, as it ends the modal loop and with it the command below. Without it
        // the test would hang there.
        preview->SendMessage(WM_COMMAND, TApxPreviewWin::CmClose, 0);
    });
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFilePrintPreview, 0);
    EXPECT_EQ(Editor().GetPreview(), nullptr);
    EXPECT_TRUE(editorHidden);
    EXPECT_TRUE(Editor().IsWindowVisible());
    EXPECT_GE(pages, 3) << "landscape lines fill more pages";
    EXPECT_EQ(shownAfterNext, 2);

    // Printed, the pages are landscape as set up.
    const std::filesystem::path pdf = folder_ / "landscape.pdf";
    script_.ChoosePrinter({Utf8ToUtf16(pdf.string()), 100, 0, 0});
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFilePrint, 0);
    std::optional<mvrasterizedpdf> first = mvrasterizedpdf::Rasterize(pdf, 30);
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(first->Width(), first->Height());
    // Preview and print divide the text in the same way, so the counts must agree.
    EXPECT_EQ(mvrasterizedpdf::PageCount(pdf), pages);
}

TEST_F(mvinstructionseditortest, TheMenuBarOffersTheCommandsAndSendsTheChosenOne) {
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring()), 1);
    IDispatch* bars = Editor().GetMenuBars();
    ASSERT_NE(bars, nullptr);
    const mvcomptr<IDispatch> menu = mvcommandbarwalk::ObjectOf(bars, DispidBarsMenuBar);
    ASSERT_TRUE(menu);
    const mvcomptr<IDispatch> popups = mvcommandbarwalk::ObjectOf(menu.Get(), DispidBarControls);
    ASSERT_EQ(mvcommandbarwalk::CountOf(popups.Get()), 3);
    using W = mvrtfinstructionswindow;
    // One list per popup, in the order shown; the comparison covers order and completeness, so a
    // new command has to be added here at its place.
    const std::vector<std::vector<LONG>> expected = {
        {W::CmFileNew, W::CmFileImport, W::CmFileSave, W::CmFilePrint, W::CmFilePrintPreview,
         W::CmFilePageSetup, W::CmExit},
        {W::CmEditUndo, W::CmEditCut, W::CmEditCopy, W::CmEditPaste, W::CmEditClear, W::CmEditSelectAll,
         W::CmEditFind, W::CmEditFindNext, W::CmEditReplace},
        {W::CmFormatFont, W::CmAlignLeft, W::CmAlignCentre, W::CmAlignRight}};
    mvcomptr<IDispatch> find;
    // The control collections count from 1 and the vector from 0, hence i - 1 in the comparison.
    for (LONG i = 1; i <= 3; ++i) {
        const mvcomptr<IDispatch> popup = mvcommandbarwalk::ObjectOf(
            mvcommandbarwalk::ItemOf(popups.Get(), i).Get(), DispidControlPopupBar);
        const mvcomptr<IDispatch> entries = mvcommandbarwalk::ObjectOf(popup.Get(), DispidBarControls);
        std::vector<LONG> ids;
        for (LONG k = 1; k <= mvcommandbarwalk::CountOf(entries.Get()); ++k) {
            LONG id = 0;
            const mvcomptr<IDispatch> entry = mvcommandbarwalk::ItemOf(entries.Get(), k);
            mvdispatchdriver(entry.Get()).GetLong(DispidControlId, &id);
            ids.push_back(id);
            if (id == W::CmEditFind) {
                // Kept for the end of the test, where this very entry is chosen.
                find = entry;
            }
        }
        EXPECT_EQ(ids, expected[static_cast<size_t>(i - 1)]) << "popup " << i;
    }
    // The symbols and the edit sit below the menu bar.
    RECT button{};
    GetWindowRect(Editor().GetDlgItem(W::FirstSymbolId), &button);
    RECT edit{};
    GetWindowRect(Editor().GetBrowser()->GetHandle(), &edit);
    POINT origin{0, 0};
    // GetWindowRect gives screen coordinates, so the corner of the client area is needed to
    // measure within the window. With nothing above it the first button would lie at Margin; lying
    // lower, it leaves room for the menu bar.
    ClientToScreen(Editor().GetHandle(), &origin);
    EXPECT_GT(button.top - origin.y, W::Margin);
    EXPECT_GT(edit.top, button.bottom);

    // Choosing Find... opens the find dialog.
    auto* component = dynamic_cast<mvcommandbars*>(bars);
    auto* entry = dynamic_cast<mvcommandbarcontrol*>(find.Get());
    ASSERT_NE(component, nullptr);
    ASSERT_NE(entry, nullptr);
    // Raises the event a click on the entry would raise, without moving a mouse. The dialog is
    // then waited for, as the command may reach the editor through the message loop.
    component->FireExecute(*entry);
    EXPECT_TRUE(WaitFor([&] { return Editor().GetFindDialog() != nullptr; }, 10000));
}

TEST_F(mvinstructionseditortest, OnlyRichTextFilesOpenInTheEditor) {
    // The manager opens this file in its own window, but the editor takes rich text alone. The
    // extension is refused before an editor is made, so none exists afterwards.
    EXPECT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(ChmFixture)), MV_INSTRUCTIONS_NOT_VALID);
    EXPECT_EQ(Manager().GetRtfEditor(), nullptr);
    EXPECT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(WriteFile("bad.rtf", "plain"))),
              MV_INSTRUCTIONS_NOT_LOADED);
}

} // namespace
