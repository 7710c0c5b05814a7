// Pictures of a page leave the program whole: Copy Page and Save Page
// (Bitmap) show the key as the page does, another program pastes the graph
// that Copy Graph (Metafile) copied and reads the curve that Save Graph
// (Metafile) saved as smooth as the page shows it, and a web page's Preview says so when
// nothing can show HTML. A complex transformation typed as z => z^2 maps a
// circle to its image; and the status bar's accuracy after a restart.
#include "core/mvpoint.h"
#include "mvlivecommands.h"
#include "support/mvgraphsvg.h"

namespace {

class LivePagePictures : public LiveCommands {};

TEST_F(LivePagePictures, PicturesOfThePageShowItsKeyAndReachOtherPrograms) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=x^2")));
    const auto onScreen = [graph](POINT at) { return mvReadWindowPixel(graph->GetHandle(), at); };
    ASSERT_TRUE(PumpUntil([&] { return MatchKey(*graph, onScreen).ink > 0; })) << "the key shows its row";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmCopyPageBitmapId)));
    ASSERT_TRUE(PumpUntil([] { return !mvClipboardDib().empty(); })) << "Copy Page";
    const std::string copied = mvClipboardDib();
    const mvkeymatch onClipboard = MatchKey(*graph, [&](POINT at) { return mvDibPixel(copied, at); });
    EXPECT_GE(onClipboard.same * 10, onClipboard.total * 9) << "the copied page shows the key";
    EXPECT_GT(onClipboard.ink, 0) << "and its row";

    const mvtestfolder folder;
    const std::filesystem::path bitmap = folder / "page.bmp";
    mvfilechooserhand save("Save As", bitmap.string());
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmSavePageBitmapId)));
    ASSERT_TRUE(PumpUntil([&] { return save.Finished() && std::filesystem::exists(bitmap); })) << "Save Page";
    constexpr size_t FileHeaderSize = 14;
    const std::string saved = ReadBytes(bitmap);
    ASSERT_GT(saved.size(), FileHeaderSize);
    const std::string packed = saved.substr(FileHeaderSize);
    const mvkeymatch inFile = MatchKey(*graph, [&](POINT at) { return mvDibPixel(packed, at); });
    EXPECT_GE(inFile.same * 10, inFile.total * 9) << "the saved page shows the key";
    EXPECT_GT(inFile.ink, 0) << "and its row";
    struct stat status {};
    ASSERT_EQ(stat(bitmap.c_str(), &status), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "written as every other file";

    // The saved graph, read back by another program: y=x² runs through the
    // screen's own points, on the curve to a fraction of a pixel and a few
    // pixels apart at the vertex, in the screen's pen.
    const std::filesystem::path metafile = folder / "graph.emf";
    mvfilechooserhand saveGraph("Save As", metafile.string());
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmSaveGraphMetafileId)));
    ASSERT_TRUE(PumpUntil([&] { return saveGraph.Finished() && std::filesystem::exists(metafile); }))
        << "Save Graph";
    if (mvCanConvertMetafiles()) {
        mvExpectParabolaAsOnScreen(*graph, mvMetafilePaths(metafile));
    } else {
        ADD_FAILURE() << "emf2svg-conv is missing: scripts/setup-deps installs it";
    }

    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmCopyGraphMetafileId)));
    ASSERT_TRUE(PumpUntil([] { return IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE; }))
        << "Copy Graph";
    GetDisplay().WaitForEvents(0); // the desktop's clipboard takes the graph as the loop turns
    const std::string png = PastedElsewhere("image/png");
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "another program pastes a PNG";
    const std::string svg = PastedElsewhere("image/svg+xml");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << "and an SVG drawing";
    EXPECT_NE(svg.find("data:image/png;base64,"), std::string::npos);

    // No desktop file says what opens HTML.
    const mvtestfolder empty;
    const mvscopedenvironment data("XDG_DATA_DIRS", empty.Path().string());
    const mvscopedenvironment home("XDG_DATA_HOME", empty.Path().string());
    const mvscopedenvironment config("XDG_CONFIG_HOME", empty.Path().string());
    const mvscopedenvironment configs("XDG_CONFIG_DIRS", empty.Path().string());
    const std::u16string sheet = u"Export to Web Page";
    const std::u16string error = u"Mirovanta Error";
    std::u16string said;
    EXPECT_TRUE(Hand(Join(
        FromMenu(FileMenuId, TMVantaMDIClient::CmExportWebPageId),
        std::vector<mvstep>{Shows("the export", [&] { return mvlivehand::ActiveDialog(sheet) != nullptr; }),
                            mvlivehand::Click("Preview", ControlOf(sheet, PreviewButtonId),
                                              [&] { return mvlivehand::ActiveDialog(error) != nullptr; }),
                            {"the message read",
                             [&] {
                                 said = WindowTextOf(GetDlgItem(mvlivehand::ActiveDialog(error), 0xFFFF));
                                 return true;
                             },
                             [] { return true; }},
                            Press(error, IDOK),
                            Press(sheet, IDCANCEL)})));
    EXPECT_NE(said.find(u"needs a web browser"), std::u16string::npos) << Utf16ToUtf8(said);
    EXPECT_NE(said.find(u"/htmlpreview.html"), std::u16string::npos) << "where the page is";
    const size_t from = said.find(u'/');
    const std::filesystem::path exportFolder =
        std::filesystem::path(Utf16ToUtf8(said.substr(from, said.find(u"/htmlpreview.html") - from)));
    EXPECT_TRUE(exportFolder.filename().string().starts_with("mvexport-")) << exportFolder;
    EXPECT_TRUE(PumpUntil([&] { return !std::filesystem::exists(exportFolder); }))
        << "the export's folder goes with its dialog";
}

// A complex number 1-i from the page's context menu, a circle of radius
// 0.5 around it, and its image under the typed transformation z => z^2:
// the "z =>" choice is taken by a click, clearing the preset's.
TEST_F(LivePagePictures, ATypedComplexTransformationMapsACircleToItsImage) {
    const POINT corner{40, 60};
    mvaxisobject* circle = NewComplexPageWithCircle(corner);
    ASSERT_NE(circle, nullptr);
    auto* complex = ActivePage<TMVantaMDIComplexNumbersChild>();
    mvcomplexnumbersaxis& plane = complex->GetScene();
    mvpoint centre;
    double radius = 0;
    circle->GetCircle(&centre, &radius);
    EXPECT_EQ(centre, mvpoint(1, -1, 0)) << "around 1-i";
    EXPECT_EQ(radius, 0.5);
    ClickAt(complex->GetHandle(), mvgraphpagetest::PixelOnGrid(complex->GetHandle(), plane.grid, 1.5, -1));
    ASSERT_TRUE(PumpUntil([&] { return circle->IsSelected() != 0; })) << "a click selects the circle";

    const std::u16string transformation = u"Edit Complex Transformation";
    const auto typed = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION);
    const auto preset = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_PRESET);
    const auto text = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT);
    EXPECT_TRUE(Hand(
        Join(FromContextMenu(*complex, corner, CmComplexTransformationId),
             std::vector<mvstep>{mvlivehand::Click("z =>", typed,
                                                   [=] {
                                                       return typed() != nullptr &&
                                                              SendMessageW(typed(), BM_GETCHECK, 0, 0) ==
                                                                  BST_CHECKED &&
                                                              SendMessageW(preset(), BM_GETCHECK, 0, 0) ==
                                                                  BST_UNCHECKED &&
                                                              IsWindowEnabled(text());
                                                   })},
             TypeInto(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT, u"z^2", false),
             std::vector<mvstep>{Press(transformation, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.objects) == 2; })) << "the image is made";
    auto* image = dynamic_cast<mvcomplextransformationobject*>(plane.objects.GetInstance()->GetAt(1));
    ASSERT_NE(image, nullptr);
    const COLORREF colour = image->GetDrawOptions().lineColour;
    // (1.5 - i)^2 = 1.25 - 3i and (0.5 - i)^2 = -0.75 - i.
    for (const std::pair<double, double>& w : {std::pair{1.25, -3.0}, std::pair{-0.75, -1.0}}) {
        EXPECT_TRUE(PumpUntil([&] {
            return mvgraphpagetest::ColourNearOnGrid(complex->GetHandle(), plane.grid, w.first, w.second,
                                                     colour);
        })) << "the image passes through "
            << w.first << ", " << w.second;
    }
}

// Six figures set in the preferences show in the status bar's accuracy
// pane on the first page after a restart, as the page's numbers use them.
TEST_F(LivePagePictures, TheAccuracyPaneShowsThePreferredFiguresAfterARestart) {
    const auto accuracy = [this] {
        TTextGadget* gadget = Client().AccuracyGadget;
        return gadget != nullptr ? std::u16string(gadget->GetText()) : std::u16string();
    };
    // The stored preferences are the test program's: the next test starts with the figures as they were.
    struct mvstoredfigures {
        std::unique_ptr<TMVantaApp>& application;
        int32_t figures;
        ~mvstoredfigures() {
            if (application != nullptr) {
                application->Preferences.GlobalAccuracy = figures;
                application->Preferences.Save();
            }
        }
    } restore{application_, application_->Preferences.GlobalAccuracy};
    application_->Preferences.GlobalAccuracy = 6;
    application_->Preferences.Save();
    application_->TermInstance(0);
    Pump();
    PumpThrough(nullptr);
    application_.reset();
    application_ = std::make_unique<TMVantaApp>();
    StartFullFrameQuietly(*application_);
    PumpThrough(application_.get());
    ASSERT_TRUE(PumpUntil([&] { return Frame().IsWindowVisible() && Client().GetActivePage() != nullptr; }));
    EXPECT_EQ(Client().GetActivePage()->SignificantFigures, 6);
    EXPECT_TRUE(PumpUntil([&] { return accuracy() == u"6 s.f."; })) << Utf16ToUtf8(accuracy());
}

} // namespace
