// Seeds of the layout harness: what the full application's frame saves of
// its arrangement (a toolbar layout file with its designer file and its
// docking layout), the default designer files of both levels and the
// default docking layout, and texts that go wrong.
#include <cstring>
#include <string>

#include "app/TMVantaApp.h"
#include "app/mvframewindow.h"
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzpage.h"

namespace {

// Collects layout files by running the application once, and adds handwritten texts. LayoutSeeds
// starts the application with its full frame, arranges some panes, saves the settings and reads
// back the three files this leaves, then reads the default files from the data folder. After the
// application has ended come the handwritten texts, which need no frame. LayoutSeed puts the kind
// of layout in front of each text as a single byte.
fuzzseed LayoutSeed(const std::string& name, fuzzlayoutkind kind, const std::string& text) {
    return {name, std::string(1, static_cast<char>(kind)) + text};
}

} // namespace

std::vector<fuzzseed> LayoutSeeds() {
    std::vector<fuzzseed> seeds;
    // Declared before the application, so it is destroyed after it.
    fuzzsettingfolder folder;
    TMVantaApp application;
    // These settings have to be in place before InitInstance, which starts the application with
    // them.
    application.FullFrame = true;
    application.OfferOpeningMode = false;
    application.Configuration.ConfigurationFlags &= ~TMVantaApp::ShowSplashScreen;
    application.InitInstance();
    // Without a frame both the saved and the default files are left out, and only the handwritten
    // texts become seeds.
    if (application.Frame != nullptr) {
        // The results box in its pane, the instructions floating beside it.
        application.AddToResultsBox(mvstring(u"x = 2"));
        application.ShowResultsBox(9);
        application.Frame->ShowInPane(nullptr, 5127, mvframewindow::PaneFloat, 0);
        const std::filesystem::path saved = folder.File("Class 1.mvc");
        // The save has to come before the three reads below: the designer file and the docking
        // layout are found under names built from the same "Class 1" stem.
        application.Frame->SaveSettings(mvstring::FromUtf8(saved.string()));
        seeds.push_back(LayoutSeed("toolbarfile", FuzzLayoutToolbarFile, ReadFileBytes(saved)));
        seeds.push_back(
            LayoutSeed("saveddesigner", FuzzLayoutDesigner, ReadFileBytes(folder.File("Class 1.xml"))));
        seeds.push_back(
            LayoutSeed("saveddocking", FuzzLayoutDocking, ReadFileBytes(folder.File("Class 1_layout.xml"))));
        const std::u16string docking = application.GetDataFolder() + u"layout.xml";
        seeds.push_back(
            LayoutSeed("defaultdocking", FuzzLayoutDocking, ReadFileBytes(mvstring(docking).ToUtf8())));
        for (const char* level : {"junior.xml", "advanced.xml"}) {
            // The pair of pointers widens the name character by character, which is right only for
            // ASCII names.
            const std::u16string file =
                application.GetDataFolder() + std::u16string(level, level + std::strlen(level));
            seeds.push_back(LayoutSeed(level, FuzzLayoutDesigner, ReadFileBytes(mvstring(file).ToUtf8())));
        }
    }
    // Comes after the last use of Frame and GetDataFolder, and also runs when no frame was made.
    application.TermInstance(0);
    // Ends inside the start tag of bar, with two elements still open.
    seeds.push_back(
        LayoutSeed("brokenxml", FuzzLayoutDesigner, "<commandbars><section name=\"DesignerFile\"><bar"));
    // Well-formed XML, so only the value of kind is out of the ordinary.
    seeds.push_back(LayoutSeed(
        "unknownkind", FuzzLayoutDesigner,
        "<commandbars><section name=\"DesignerFile\"><bar kind=\"sideways\"/></section></commandbars>"));
    // Breaks off between an attribute's equals sign and its value.
    seeds.push_back(LayoutSeed("cutdocking", FuzzLayoutDocking,
                               "<dockingpanes version=\"1\"><group side=\"left\" size=\"200\"><pane id="));
    // Well-formed, unlike the text before it: a title with a character reference, and a closed
    // pane in a group that has a selected one.
    seeds.push_back(
        LayoutSeed("tabsdocking", FuzzLayoutDocking,
                   "<dockingpanes version=\"1\"><group side=\"bottom\" size=\"90\" selected=\"2\">"
                   "<pane id=\"1\" title=\"a &amp; b\"/><pane id=\"2\" closed=\"true\"/></group>"
                   "</dockingpanes>"));
    // The first section name lacks its closing bracket, and the last key has neither an equals
    // sign nor a value.
    seeds.push_back(
        LayoutSeed("brokenini", FuzzLayoutToolbarFile, "[MainWindow\nVersion=x\n[Toolbars]\nConfigFile"));
    return seeds;
}
