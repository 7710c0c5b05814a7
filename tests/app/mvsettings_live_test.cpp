// The settings and the page dialogs through a teacher's day, with real
// input on an X server of the test's own. Save As starts in the folder of
// the page saved or opened last, so that a name typed alone lands there; a
// changed preference leaves the saved pages as they were, so that Exit
// asks nothing. A settings file of random bytes is kept beside the new one
// and the start says once that the settings were reset.
#include <cstdlib>
#include <optional>

#include "app/mvgeneralpreferencespage.h"
#include "mvlivecommands.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TPropertyPage.h"
#include "platform/win/ctltab.h"
#include "platform/win/registry.h"

namespace {

// The question before a changed page closes: "Do you want to save the
// changes made to ...", captioned by the product's name.
constexpr char16_t QuestionCaption[] = u"Mirovanta";
constexpr char16_t PreferencesCaption[] = u"Preferences";
constexpr int GeneralPage = 1;

class LiveSettings : public LiveCommands {
protected:
    // A page saved with Ctrl+S, its name typed into GTK's dialog; whether
    // the file then exists.
    bool SaveTyped(const std::string& typed, const std::filesystem::path& expected) {
        mvfilechooserhand save("Save As", typed);
        Keys("Mirovanta", "ctrl+s");
        EXPECT_TRUE(PumpUntil([&] { return save.Finished(); })) << "the dialog takes " << typed;
        return PumpUntil([&] { return std::filesystem::exists(expected); });
    }

    // The tab of the sheet's page, clicked: the page then shows.
    static mvstep ShowSheetPage(const std::u16string& caption, int index) {
        const auto sheet = [caption] {
            return dynamic_cast<TPropertySheet*>(TWindow::GetWindowPtr(mvlivehand::ActiveDialog(caption)));
        };
        return {"the tab of page " + std::to_string(index),
                [sheet, index] {
                    TPropertySheet* shown = sheet();
                    if (shown == nullptr) {
                        return false;
                    }
                    RECT tab{};
                    SendMessageW(shown->GetTabControl(), TCM_GETITEMRECT, index,
                                 reinterpret_cast<LPARAM>(&tab));
                    ClickAt(shown->GetTabControl(), {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
                    return true;
                },
                [sheet, index] { return sheet() != nullptr && sheet()->GetCurrentPageIndex() == index; }};
    }
    // A field of the sheet's shown page.
    static std::function<HWND()> SheetField(const std::u16string& caption, int id) {
        return [caption, id] {
            auto* sheet =
                dynamic_cast<TPropertySheet*>(TWindow::GetWindowPtr(mvlivehand::ActiveDialog(caption)));
            TPropertyPage* page = sheet != nullptr ? sheet->GetCurrentPage() : nullptr;
            return page != nullptr && page->GetHandle() != nullptr ? GetDlgItem(page->GetHandle(), id)
                                                                   : nullptr;
        };
    }
};

// The start page saved by its full path in one folder; a new page saved by
// its name alone lands beside it. A page opened from another folder; a new
// page saved by its name alone lands beside that. Then Accuracy changed in
// the preferences: the saved pages keep their own figures, stay unchanged,
// and Exit closes the program without a question.
TEST_F(LiveSettings, SaveAsStartsWhereThePagesWereAndAPreferenceLeavesSavedPagesUnchanged) {
    mvtestfolder lessons;
    mvtestfolder others;
    const int32_t figures = application_->Preferences.GlobalAccuracy;
    ASSERT_TRUE(SaveTyped((lessons / "first").string(), lessons / "first.mvg2d"));
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew2dGraphPageId)));
    EXPECT_TRUE(SaveTyped("second", lessons / "second.mvg2d")) << "saved beside the last page saved";

    std::filesystem::copy_file(lessons / "first.mvg2d", others / "third.mvg2d");
    // Opened as every road opens a page (the dialog, a recent file, a drop, another start).
    const mvstring third = mvstring::FromUtf8((others / "third.mvg2d").string());
    ASSERT_EQ(Client().OpenPage(&third), 1);
    ASSERT_TRUE(PumpUntil([&] { return Client().GetMDIChildren().size() == 3; })) << "the page opens";
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew2dGraphPageId)));
    EXPECT_TRUE(SaveTyped("fourth", others / "fourth.mvg2d")) << "saved beside the last page opened";
    EXPECT_EQ(lessons.Names(), (std::vector<std::string>{"first.mvg2d", "second.mvg2d"}));
    EXPECT_EQ(others.Names(), (std::vector<std::string>{"fourth.mvg2d", "third.mvg2d"}));

    const int32_t changed = figures == 6 ? 7 : 6;
    const std::u16string typed = Utf8ToUtf16(std::to_string(changed));
    const auto accuracy = SheetField(PreferencesCaption, mvgeneralpreferencespage::AccuracyId);
    EXPECT_TRUE(Hand(Join(FromMenu(ToolsMenuId, CmPreferences),
                          std::vector<mvstep>{ShowSheetPage(PreferencesCaption, GeneralPage)},
                          mvlivehand::TypeInto(Utf16ToUtf8(PreferencesCaption), accuracy, Utf16ToUtf8(typed),
                                               [accuracy, typed] {
                                                   return accuracy() != nullptr &&
                                                          WindowTextOf(accuracy()) == typed;
                                               }),
                          std::vector<mvstep>{Press(PreferencesCaption, IDOK)})));
    EXPECT_EQ(application_->Preferences.GlobalAccuracy, changed);
    for (TMDIChild* child : Client().GetMDIChildren()) {
        const TMVantaMDIBaseChild* page = TMVantaMDIClient::PageOf(child);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->SignificantFigures, figures) << "a saved page keeps its own";
        EXPECT_EQ(page->Modified, 0) << Utf16ToUtf8(child->GetWindowText());
    }

    // The stored preferences are the test program's: put back as they were.
    struct mvstoredpreferences {
        std::u16string key;
        int32_t figures;
        ~mvstoredpreferences() {
            mvapplicationoptions stored;
            stored.KeyPath = mvstring(key);
            stored.Load();
            stored.GlobalAccuracy = figures;
            stored.Save();
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::u16string(TMVantaApp::ApplicationKey) +
                                               std::u16string(TMVantaApp::PageFolderSubkey))
                                                  .c_str());
        }
    } restore{std::u16string(application_->GetSettingsKey().View()), figures};
    const HWND main = Frame().GetHandle();
    EXPECT_TRUE(Hand(FromMenu(FileMenuId, mvframewindow::CmExitId)));
    EXPECT_TRUE(
        PumpUntil([&] { return !IsWindow(main) || mvlivehand::ActiveDialog(QuestionCaption) != nullptr; }));
    EXPECT_EQ(mvlivehand::ActiveDialog(QuestionCaption), nullptr) << "Exit asks nothing";
    EXPECT_FALSE(IsWindow(main)) << "the program closes";
    // A question asked all the same is answered, page by page, so that the program ends.
    for (size_t asked = 0; asked < 4 && mvlivehand::ActiveDialog(QuestionCaption) != nullptr; ++asked) {
        Hand({Press(QuestionCaption, IDNO)});
    }
}

// The settings file holds random bytes when the program starts: it says
// once that the settings were reset and where the damaged file was kept,
// which holds the bytes as they were.
class LiveDamagedSettings : public LiveSettings {
protected:
    void BeforeStart() override {
        settings_.emplace("MV_SETTINGS_DIR", folder_.Path().string());
        for (size_t i = 0; i < damage_.size(); ++i) {
            damage_[i] = static_cast<char>((i * 7919 + 13) % 251);
        }
        std::ofstream(folder_ / "settings.ini", std::ios::binary) << damage_;
        const auto box = [] { return mvlivehand::ActiveDialog(u"Mirovanta Error"); };
        hand_ = std::make_unique<mvlivehand>(std::vector<mvstep>{
            {"the message", [] { return true; },
             [this, box] {
                 message_ = box() != nullptr ? WindowTextOf(GetDlgItem(box(), MessageTextId)) : u"";
                 return !message_.empty();
             }},
            mvlivehand::Click(
                "OK", [box] { return box() != nullptr ? GetDlgItem(box(), IDOK) : nullptr; },
                [box] { return box() == nullptr; })});
    }

    // The static that shows a message box's text.
    static constexpr int MessageTextId = 0xFFFF;
    mvtestfolder folder_;
    std::optional<mvscopedenvironment> settings_;
    std::string damage_ = std::string(512, '\0');
    std::unique_ptr<mvlivehand> hand_;
    std::u16string message_;
};

TEST_F(LiveDamagedSettings, ARandomSettingsFileIsKeptAsideAndTheResetSaidOnce) {
    ASSERT_NE(hand_, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return hand_->Finished(); })) << hand_->Pending();
    const std::filesystem::path kept = folder_ / "settings.ini.damaged";
    EXPECT_EQ(message_, u"The settings file was damaged, so your settings have been reset: the level, the "
                        u"preferences and the layout that could not be read now have their first values.\r\n"
                        u"The damaged file was kept as " +
                            Utf8ToUtf16(kept.string()) + u".");
    EXPECT_EQ(ReadBytes(kept), damage_);
    // The program goes on with its first values, and writes a sound store.
    EXPECT_EQ(application_->Preferences.GlobalAccuracy, mvapplicationoptions().GlobalAccuracy);
    application_->Preferences.Save();
    EXPECT_NE(ReadBytes(folder_ / "settings.ini").find("GlobalAccuracy"), std::string::npos);
    EXPECT_EQ(TakeDamagedSettingsFile(), "") << "said once";
}

} // namespace
