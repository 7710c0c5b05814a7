// The help window, the instructions windows and their script object on a
// real browser: topics opened as file addresses, what local and remote
// pages' scripts can reach, compiled help shown through chmlib, and the
// manager's choice and showing of windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
#include "platform/com/mvtesthttpserver.h"
#include "platform/win/locale.h"
#include "platform/win/mvrtf.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "support/mvrasterizedpdf.h"

namespace {

const std::string ChmFixture = std::string(MV_FIXTURES_DIR) + "/browser/chm/instructions.chm";

// An application whose module folder holds the English help pages.
class mvhelptest : public mvbrowsertest {
protected:
    void SetUp() override {
        mvbrowsertest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_NE(folder_app_.Module(), nullptr);
        folder_app_.AddFile("ENU/WebHelp/Mirovanta_Help.htm", "<html><body>contents</body></html>");
        folder_app_.AddFile("ENU/WebHelp/Mirovanta_Help_CSH.htm",
                            "<html><head><title>Context help</title></head><body>help</body></html>");
        application_ =
            std::make_unique<TMVantaApp>(mvstring(TMVantaApp::ControlApplicationName), folder_app_.Module());
    }

    void TearDown() override { application_.reset(); }

    // The help window's address once a load has finished, else "".
    std::u16string HelpAddressWhenLoaded() {
        mvhelpwindow* help = application_->HelpWindow;
        if (help == nullptr || help->GetBrowser() == nullptr) {
            return {};
        }
        mvbrowser* browser = help->GetBrowser();
        WaitFor([&] { return !browser->GetAddress().empty() && !browser->IsLoading(); });
        return browser->GetAddress();
    }

    std::u16string HelpPage() const {
        return u"file://" +
               Utf8ToUtf16((folder_app_.Folder() / "ENU/WebHelp/Mirovanta_Help_CSH.htm").string());
    }

    const mvscopedlocale english_{0x0409};
    mvtestapplicationfolder folder_app_{"17000, \"LTR\"\n"};
    std::unique_ptr<TMVantaApp> application_;
};

TEST_F(mvhelptest, ContextHelpOpensTheTopicOfTheLevelInTheHelpFolder) {
    application_->Preferences.ComplexityMode = 1;
    application_->ShowContextHelp(3053);
    ASSERT_NE(application_->HelpWindow, nullptr);
    EXPECT_TRUE(application_->HelpShown);
    EXPECT_TRUE(application_->HelpWindow->IsWindowVisible());
    const std::u16string address = HelpAddressWhenLoaded();
    EXPECT_EQ(address.substr(0, address.find(u'#')), HelpPage());
    EXPECT_EQ(address.substr(address.find(u'#')), u"#3053|AdvancedCSH");
    EXPECT_TRUE(
        WaitFor([&] { return application_->HelpWindow->GetBrowser()->GetTitle() == u"Context help"; }));
    // The same window serves the next topic.
    mvhelpwindow* first = application_->HelpWindow;
    application_->ShowContextHelp(3014);
    EXPECT_EQ(application_->HelpWindow, first);
}

// A local page that calls the script object as its title, on load.
std::string ScriptPage(const std::string& calls) {
    return "<html><head><title>-</title><script>"
           "var o = window.mvjavascriptobject; var r = [];"
           "if (!o) { document.title = 'no object'; } else {" +
           calls + " document.title = r.join(','); }</script></head><body></body></html>";
}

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

    void TearDown() override {
        delete window_;
        mvhelptest::TearDown();
    }

    // Loads a page and waits for its title to be set by its script.
    std::u16string TitleAfterLoading(const std::u16string& address) {
        mvbrowser* browser = window_->GetBrowser();
        if (!window_->Navigate(mvstring(address))) {
            return u"refused";
        }
        // The page's script sets its title while it loads; WebKit tells of it a little later.
        WaitFor([&] {
            return !window_->IsNavigating() && browser->GetTitle() != u"-" && !browser->GetTitle().empty();
        });
        return browser->GetTitle();
    }

    mvhtmlinstructionswindow* window_ = nullptr;
};

TEST_F(mvhtmlinstructionstest, ALocalPageCallsShowHelpAndGetsTheFixedResults) {
    application_->Preferences.ComplexityMode = 0;
    const std::string page = WriteFile(
        "calls.html", ScriptPage("r.push(o.CallMirovantaIntReturn('ShowHelp', '3138'));"
                                 "r.push(o.CallMirovantaDoubleReturn('ShowHelp', '1'));"
                                 "r.push(JSON.stringify(o.CallMirovantaStringReturn('SendCommand', '2101')));"
                                 "r.push(String(o.CallMirovantaIntReturn('ShowHelp')));"
                                 "r.push(String(o.CallMirovantaIntReturn('ShowHelp', 3138)));"
                                 "r.push(String(o.callmirovantaintreturn));"));
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(page)), u"1,0,\"\",undefined,undefined,undefined");
    ASSERT_TRUE(WaitFor([&] { return application_->HelpWindow != nullptr; }));
    const std::u16string address = HelpAddressWhenLoaded();
    EXPECT_EQ(address.substr(address.find(u'#')), u"#3138|StandardCSH");
}

TEST_F(mvhtmlinstructionstest, OtherCommandsAndCallShapesDoNothing) {
    const std::string page =
        WriteFile("others.html", ScriptPage("r.push(o.CallMirovantaIntReturn('showhelp', '3138'));"
                                            "r.push(o.CallMirovantaIntReturn('ShowHelp'));"
                                            "r.push(o.CallMirovantaIntReturn('ShowHelp', 3138));"
                                            "r.push(o.CallMirovantaIntReturn('SendCommand', '2101'));"));
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(page)), u"1,,,1");
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(application_->HelpWindow, nullptr) << "no help was asked for";
}

TEST_F(mvhtmlinstructionstest, APageServedOverHttpSeesNoObject) {
    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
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
    EXPECT_EQ(TitleAfterLoading(Utf8ToUtf16(page)), u"posted");
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(application_->HelpWindow, nullptr);
}

TEST(JavascriptObject, NamesAreExactAndInvokeTakesTwoTexts) {
    auto object = mvcomobjectnolock<mvjavascriptobject>::Create(nullptr);
    std::u16string known = u"CallMirovantaStringReturn";
    std::u16string other = u"callmirovantastringreturn";
    LPOLESTR names[] = {known.data(), other.data()};
    DISPID ids[2] = {};
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], mvjavascriptobject::StringReturnId);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 0, 0, ids), S_OK);

    // The double method needs no window: a result of 0.0 for two texts,
    // nothing for one.
    VARIANT arguments[2];
    arguments[0].vt = VT_BSTR;
    arguments[0].bstrVal = SysAllocString(u"1");
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = SysAllocString(u"ShowHelp");
    DISPPARAMS parameters;
    parameters.rgvarg = arguments;
    parameters.cArgs = 1;
    VARIANT result;
    EXPECT_EQ(object->Invoke(mvjavascriptobject::DoubleReturnId, IID_NULL, 0, DISPATCH_METHOD, &parameters,
                             &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    parameters.cArgs = 2;
    EXPECT_EQ(object->Invoke(mvjavascriptobject::DoubleReturnId, IID_NULL, 0, DISPATCH_PROPERTYGET,
                             &parameters, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    object->Invoke(mvjavascriptobject::DoubleReturnId, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result,
                   nullptr, nullptr);
    EXPECT_EQ(result.vt, VT_R8);
    EXPECT_EQ(result.dblVal, 0.0);
    for (VARIANT& argument : arguments) {
        VariantClear(&argument);
    }
}

TEST_F(mvhelptest, ACompiledHelpFileShowsItsDefaultTopicAndItsOwnLinks) {
    mvchminstructionswindow window(nullptr);
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.OpenFile(mvstring::FromUtf8(WriteFile("broken.chm", "ITSF but not really"))),
              MV_INSTRUCTIONS_NOT_LOADED);
    EXPECT_EQ(window.OpenFile(mvstring::FromUtf8(folder_.string() + "/missing.chm")),
              MV_INSTRUCTIONS_NOT_LOADED);
    ASSERT_EQ(window.OpenFile(mvstring::FromUtf8(ChmFixture)), 1);
    mvbrowser* browser = window.GetBrowser();
    ASSERT_TRUE(WaitFor([&] { return browser->GetTitle() == u"Start of the instructions"; }));
    EXPECT_EQ(browser->GetAddress().substr(browser->GetAddress().size() - 17), u"/topics/start.htm");
    ASSERT_TRUE(
        browser->Navigate(browser->GetAddress().substr(0, browser->GetAddress().size() - 9) + u"second.htm"));
    EXPECT_TRUE(WaitFor([&] { return browser->GetTitle() == u"Second topic"; }));
}

// The manager with files of every kind.
class mvinstructionsmanagertest : public mvhelptest {
protected:
    std::string RtfFile(const std::string& name) {
        return WriteFile(name, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello \\b bold\\b0\\par}");
    }

    mvinstructionswindowmanager& Manager() { return application_->InstructionsWindows; }
};

TEST_F(mvinstructionsmanagertest, ChoosesTheWindowByExtensionInAnyCase) {
    EXPECT_EQ(Manager().Open(nullptr, mvstring::FromUtf8(RtfFile("notes.RTF"))), 1);
    EXPECT_EQ(Manager().GetCurrentKind(), mvinstructionswindowmanager::KIND_RTF_VIEWER);
    ASSERT_NE(Manager().GetRtfViewer(), nullptr);
    EXPECT_EQ(Manager().GetRtfViewer()->GetText().PlainText(), u"Hello bold\r\n");

    EXPECT_EQ(Manager().Open(nullptr, mvstring::FromUtf8(WriteFile("page.Html", "<p>x</p>"))), 1);
    EXPECT_EQ(Manager().GetCurrentKind(), mvinstructionswindowmanager::KIND_HTML);
    EXPECT_EQ(Manager().GetCurrentWindow(), Manager().GetHtmlWindow());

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
    ASSERT_EQ(Manager().OpenAndShow(nullptr, chm, true), 1);
    ASSERT_EQ(Manager().OpenAndShow(nullptr, rtf, true), 1);
    EXPECT_FALSE(Manager().GetChmWindow()->IsWindowVisible());
    ASSERT_EQ(Manager().OpenAndShow(nullptr, rtf, false), 1);
    EXPECT_FALSE(Manager().IsCurrentVisible());
}

TEST_F(mvinstructionsmanagertest, WindowsOverAParentGoWithIt) {
    auto* parent = new TWindow(static_cast<TWindow*>(nullptr), u"Page");
    ASSERT_TRUE(parent->Create());
    ASSERT_EQ(Manager().Open(parent, mvstring::FromUtf8(RtfFile("notes.rtf"))), 1);
    EXPECT_NE(Manager().GetRtfViewer(), nullptr);
    delete parent;
    EXPECT_EQ(Manager().GetRtfViewer(), nullptr);
    EXPECT_EQ(Manager().GetCurrentWindow(), nullptr);
    EXPECT_EQ(Manager().Open(parent = nullptr, mvstring::FromUtf8(RtfFile("again.rtf"))), 1);
}

TEST_F(mvinstructionsmanagertest, ThePagesInstructionsCommandShowsTheLinkedFileAndTicksItself) {
    const std::string page = WriteFile("page.htm", "<p>x</p>");
    auto* window = new TMVantaMDIGraphChild(nullptr);
    ASSERT_TRUE(window->Create());
    mvstring linked = mvstring::FromUtf8(page);
    window->SendMessage(TMVantaMDIGraphChild::LinkedFileMessage, reinterpret_cast<WPARAM>(&linked), 0);
    window->SendMessage(WM_COMMAND, TMVantaMDIGraphChild::CmInstructionsWindowId, 0);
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
        linked.push_back(*reinterpret_cast<mvstring*>(wParam));
        return 0;
    }

    std::vector<mvstring> linked;

    DECLARE_RESPONSE_TABLE(mvlinkedfileowner);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvlinkedfileowner, TWindow)
    EV_MESSAGE(mvrtfinstructionswindow::LinkedFileMessage, EvLinkedFile),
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
        application_ = std::make_unique<TMVantaApp>();
        previousHandler_ =
            mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
        owner_ = new mvlinkedfileowner;
        ASSERT_TRUE(owner_->Create());
    }

    void TearDown() override {
        delete owner_;
        mvinstructionsmanagertest::TearDown();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    mvrtfinstructionswindow& Editor() { return *Manager().GetRtfEditor(); }

    // Types text at the end of the editor's text.
    void TypeAtEnd(const std::u16string& text) {
        ASSERT_TRUE(Editor().GetBrowser()->RunScript(
            u"var spans = document.body.querySelectorAll('span'); var range = document.createRange();"
            u"range.selectNodeContents(spans[spans.length - 1]);"
            u"range.collapse(false); getSelection().removeAllRanges(); getSelection().addRange(range);"
            u"document.execCommand('insertText', false, '" +
            text + u"')"));
    }

    // Types text where the caret is, as the keyboard does.
    void Type(const std::u16string& text) {
        ASSERT_TRUE(
            Editor().GetBrowser()->RunScript(u"document.execCommand('insertText', false, '" + text + u"')"));
    }

    mvlinkedfileowner* owner_ = nullptr;
    mvscripteddialogs script_;
    mvscripteddialogs::mvfailurehandler previousHandler_;
};

TEST_F(mvinstructionseditortest, ThePiButtonInsertsPiInThePrivateFontAndTypingKeepsItsFont) {
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring()), 1);
    ASSERT_NE(Manager().GetRtfEditor(), nullptr);
    EXPECT_TRUE(Editor().IsWindowVisible());
    EXPECT_FALSE(Editor().IsModified());
    TypeAtEnd(u"a");
    constexpr int PiButton = mvrtfinstructionswindow::FirstSymbolId + 16;
    Editor().SendMessage(WM_COMMAND, PiButton, 0);
    Type(u"b");
    const mvrichtext text = Editor().GetText();
    EXPECT_EQ(text.PlainText(), u"a\u03C0b");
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
    ASSERT_TRUE(mvReadRtf(rtf, expected));
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(path)), 1);
    EXPECT_EQ(Editor().GetText(), expected);
    EXPECT_FALSE(Editor().IsModified());

    // Saved after a change, the file holds the editor's text.
    TypeAtEnd(u"!");
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileSave, 0);
    EXPECT_FALSE(Editor().IsModified());
    std::ifstream saved(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    mvrichtext read;
    ASSERT_TRUE(mvReadRtf(written, read));
    EXPECT_EQ(read, Editor().GetText());
    EXPECT_EQ(read.PlainText().substr(read.PlainText().size() - 5), u"last!");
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
    std::filesystem::create_directory(path);
    script_.Press(IDYES).Press(IDOK);
    Editor().CloseWindow();
    EXPECT_TRUE(Editor().IsWindow());
    ASSERT_GE(script_.Asked().size(), 3u);
    EXPECT_NE(script_.Asked().back().text.find(u"notes.rtf"), std::u16string::npos);
    // A new text then saved under a name of the user's.
    script_.Press(IDNO);
    ASSERT_EQ(Editor().OpenFile(mvstring(), true), 1);
    TypeAtEnd(u"new");
    // Saving, then closing: the page hears of the file.
    const std::string fresh = folder_.string() + "/fresh.rtf";
    script_.Press(IDYES).ChooseFile(Utf8ToUtf16(fresh));
    Editor().CloseWindow();
    EXPECT_FALSE(Editor().IsWindow());
    ASSERT_EQ(owner_->linked.size(), 1u);
    EXPECT_EQ(owner_->linked[0].ToUtf8(), fresh);
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(script_.Unused(), 0u);
}

TEST_F(mvinstructionseditortest, ImportReadsAFileInAsAChangeAndRefusesOthersWithAMessage) {
    ASSERT_EQ(Manager().OpenInEditor(owner_, mvstring()), 1);
    const std::string imported = WriteFile("imported.rtf", "{\\rtf1 Imported \\b text\\b0\\par}");
    script_.ChooseFile(Utf8ToUtf16(imported));
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileImport, 0);
    EXPECT_EQ(Editor().GetText().PlainText(), u"Imported text\r\n");
    EXPECT_TRUE(Editor().GetText().FormatAt(10).Bold);
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_TRUE(Editor().GetFileName().IsEmpty());

    script_.Press(IDNO).ChooseFile(Utf8ToUtf16(WriteFile("plain.rtf", "plain text"))).Press(IDOK);
    Editor().SendMessage(WM_COMMAND, mvrtfinstructionswindow::CmFileImport, 0);
    ASSERT_EQ(script_.Asked().size(), 4u);
    EXPECT_NE(script_.Asked().back().text.find(u"plain.rtf"), std::u16string::npos);
    EXPECT_EQ(Editor().GetText().PlainText(), u"Imported text\r\n");
}

TEST_F(mvinstructionseditortest, PrintsTheTextInItsColoursOnAsManyPagesAsItFills) {
    std::string rtf = "{\\rtf1{\\colortbl;\\red220\\green0\\blue0;}\\fs48\\cf1 Red heading\\par\\cf0\\fs24 ";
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
    for (double x = 0.75; x < 2.5 && !red; x += 0.05) {
        red = first->ColourNear(first->InPixels(x), first->InPixels(0.95), RGB(220, 0, 0), 8, 60);
    }
    EXPECT_TRUE(red);
    EXPECT_FALSE(first->ColourNear(first->InPixels(0.4), first->InPixels(0.95), RGB(220, 0, 0), 4, 60));
}

TEST_F(mvinstructionseditortest, OnlyRichTextFilesOpenInTheEditor) {
    EXPECT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(ChmFixture)), MV_INSTRUCTIONS_NOT_VALID);
    EXPECT_EQ(Manager().GetRtfEditor(), nullptr);
    EXPECT_EQ(Manager().OpenInEditor(owner_, mvstring::FromUtf8(WriteFile("bad.rtf", "plain"))),
              MV_INSTRUCTIONS_NOT_LOADED);
}

} // namespace
