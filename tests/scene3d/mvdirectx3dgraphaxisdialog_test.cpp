// The 3D page's axes settings sheet, driven through its controls as a user
// would: ranges typed with pi, refused ranges and spacings, the buttons
// that work on a copy, the Options page's switches and its key count, the
// Appearance page's themes and transparency, the Lighting page with its
// sliders and the Edit Light dialog, and Return as OK.
#include "scene3d/mvdirectx3dgraphaxisdialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvdoublelistcontrol.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "platform/owl/TWindow.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxiscolorspage.h"
#include "scene3d/mvdirectx3dgraphaxislabelspage.h"
#include "scene3d/mvdirectx3dgraphaxisoptionspage.h"
#include "scene3d/mvdirectx3dgraphaxisrangespage.h"
#include "scene3d/mvlight.h"
#include "scene3d/mvlightdialog.h"
#include "scene3d/mvlightingoptionspage.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"

namespace {

constexpr double Pi = 3.141592653589793;
// Zero-based places of the pages in the sheet, as SelectPage and GetPage take them. They must
// follow the order in which the sheet adds its pages.
constexpr int RangesPage = 0;
constexpr int LabelsPage = 1;
constexpr int OptionsPage = 2;
constexpr int AppearancePage = 3;
constexpr int LightingPage = 4;

using ranges = mvdirectx3dgraphaxisrangespage;
using options = mvdirectx3dgraphaxisoptionspage;
using colours = mvdirectx3dgraphaxiscolorspage;
using lights = mvlightingoptionspage;

// Reads at most 255 characters and the terminator, which is ample for the captions and fields used
// here.
std::u16string TextOf(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The sheet runs modally, so a test cannot act on it from outside: it queues steps, and Run lets
// them work on the open sheet. What a step finds out is copied to the test's locals and checked
// after Run returns.
class Sheet3d : public ::testing::Test {
protected:
    // The scene laid out as the page lays it out, so that the steps the
    // sheet shows are the box's.
    Sheet3d()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        // A popup window needs no parent. Its size matches the view rectangle given to the scene
        // below.
        page_.Attr.Style = WS_POPUP | WS_VISIBLE;
        page_.Attr.W = 400;
        page_.Attr.H = 300;
        EXPECT_TRUE(page_.Create());
        // Handles the messages left by creating the window before the scene is laid out on it.
        mvmessagepump::PumpPending();
        const TRect view(0, 0, 400, 300);
        scene_.ResizeView(&view);
    }
    // The members are destroyed after this body, so the pending messages are still handled while
    // the page and the scene exist. The failure handler is global and has to be put back for other
    // tests.
    ~Sheet3d() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // Runs the sheet over the scene: the script's answers in order, the
    // first of them the sheet's; every answer must be taken.
    int Run(const std::function<void(mvscripteddialogs&)>& answers) {
        mvdirectx3dgraphaxisdialog sheet(&scene_, &page_);
        // Lets Control, Click and the other helpers reach the open sheet. The sheet is a local
        // variable, so the pointer is cleared once Execute returns and the helpers may be used
        // only inside scripted steps.
        sheet_ = &sheet;
        mvscripteddialogs script;
        // This only queues the steps; they run inside Execute. They may capture the test's locals
        // by reference because Run does not return before they are done.
        answers(script);
        const int result = sheet.Execute();
        sheet_ = nullptr;
        EXPECT_EQ(script.Unused(), 0u) << "every scripted answer was taken";
        // Copied because the script ends with this function, while MessageTexts reads the record
        // later. A further Run replaces it.
        asked_ = script.Asked();
        return result;
    }
    // The record also holds the sheet and other dialogs, so it is filtered down to the message
    // boxes of the latest Run.
    std::vector<std::u16string> MessageTexts() const {
        std::vector<std::u16string> texts;
        for (const mvaskeddialog& asked : asked_) {
            if (asked.kind == mvdialogkind::MessageBox) {
                texts.push_back(asked.text);
            }
        }
        return texts;
    }

    // A control of a page of the sheet, which is shown first.
    HWND Control(int page, int id) {
        sheet_->SelectPage(page);
        return sheet_->GetPage(page)->GetDlgItem(id);
    }
    // Replaces the whole text in one go and not key by key, so an old value need not be cleared
    // first.
    void Type(int page, int id, const char16_t* text) { SetWindowTextW(Control(page, id), text); }
    // Sends mouse input to the middle of the control, so that the control reacts as it does for a
    // user; a field 80 by 20 pixels is hit at (40, 10). Pumping afterwards lets the click take
    // effect before the next step reads anything.
    void Click(int page, int id) {
        HWND control = Control(page, id);
        RECT rect;
        GetClientRect(control, &rect);
        mvuserinput::Click(control, {rect.right / 2, rect.bottom / 2});
        mvmessagepump::PumpPending();
    }
    bool Checked(int page, int id) {
        return SendMessageW(Control(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    int SliderPosition(int id) {
        return static_cast<int>(SendMessageW(Control(LightingPage, id), TBM_GETPOS, 0, 0));
    }
    // The reference belongs to the open sheet and must not be kept beyond the scripted step.
    colours& Appearance() {
        sheet_->SelectPage(AppearancePage);
        return *dynamic_cast<colours*>(sheet_->GetPage(AppearancePage));
    }
    // Keys go to the window with the focus, so the presets list gets it first. The messages are
    // pumped after each key, so the list has dealt with one before the next arrives.
    void PressPresetKeys(std::initializer_list<UINT> keys) {
        SetFocus(Control(AppearancePage, colours::PresetsId));
        for (const UINT key : keys) {
            mvuserinput::PressKey(key);
            mvmessagepump::PumpPending();
        }
    }
    // The grid takes its six numbers together, so the others are read and written back unchanged.
    // Minima are at 0 to 2 and maxima at 3 to 5: SetRange(1, 0, 1) changes r[1] and r[4], the y
    // range.
    void SetRange(int axis, double minimum, double maximum) {
        double r[6];
        scene_.grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        r[axis] = minimum;
        r[axis + 3] = maximum;
        scene_.grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
    }

    // Declared first, so the handler is installed before the other members are built, and a
    // failure during their construction is reported too.
    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
    // The cast states which kind of null is meant, so that the constructor taking a parent window
    // is chosen. The page must stay above the scene, which takes its address and has to be
    // destroyed before it.
    TWindow page_{static_cast<TWindow*>(nullptr), u"page"};
    mvdirectx3dgraphaxis scene_{&page_};
    // Null except while Run is executing the sheet.
    mvdirectx3dgraphaxisdialog* sheet_ = nullptr;
    std::vector<mvaskeddialog> asked_;
};

TEST_F(Sheet3d, TheSheetHasFivePagesUnderItsCaptionAndCancelChangesNothing) {
    std::u16string caption;
    int pages = 0;
    const double before = scene_.grid.xMin;
    EXPECT_EQ(Run([&](mvscripteddialogs& script) {
                  script
                      .Act([&](HWND window) {
                          caption = TextOf(window);
                          pages = sheet_->GetPageCount();
                          // A valid change is typed before the cancel; without it an unchanged
                          // scene would prove nothing.
                          Type(RangesPage, ranges::RangeIds[0], u"-1");
                      })
                      .Cancel();
              }),
              IDCANCEL);
    EXPECT_EQ(caption, u"Edit Axes Settings");
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(scene_.grid.xMin, before);
    mvstring ignored;
    // This time the scene builds the sheet itself, so the test goes without Run, and sheet_ stays
    // null. The script therefore does nothing but cancel.
    mvscripteddialogs script;
    script.Cancel();
    EXPECT_EQ(scene_.Edit(nullptr, ignored), IDCANCEL) << "through the scene's Edit";
}

// Ranges

TEST_F(Sheet3d, AnXRangeTypedWithPiSetsThePiSwitchAndReopensAsPiMultiples) {
    ASSERT_EQ(Run([&](mvscripteddialogs& script) {
                  script
                      .Act([&](HWND) {
                          Type(RangesPage, ranges::RangeIds[0], u"-2\u03C0");
                          Type(RangesPage, ranges::RangeIds[3], u"2\u03C0");
                      })
                      .Press(IDOK);
              }),
              IDOK);
    // Ten digits of pi are off by less than 1e-9, so the doubled value stays well within 1e-8,
    // though it is not exactly 2 * Pi.
    EXPECT_NEAR(scene_.grid.xMin, -2 * Pi, 1e-8) << "pi in ten digits";
    EXPECT_NEAR(scene_.grid.xMax, 2 * Pi, 1e-8);
    EXPECT_NE(scene_.grid.options & mvdirectx3dgrid::OPTION_X_IN_PI, 0u);
    // The switch belongs to one axis: typing pi for x must not change how y is shown.
    EXPECT_EQ(scene_.grid.options & mvdirectx3dgrid::OPTION_Y_IN_PI, 0u);
    std::u16string minimum, maximum, y;
    // The second sheet reads the scene afresh, so its fields show what was stored and not what was
    // typed. The stored decimal has to come back as a multiple of pi.
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                minimum = TextOf(Control(RangesPage, ranges::RangeIds[0]));
                maximum = TextOf(Control(RangesPage, ranges::RangeIds[3]));
                y = TextOf(Control(RangesPage, ranges::RangeIds[1]));
            })
            .Cancel();
    });
    EXPECT_EQ(minimum, u"-2\u03C0");
    EXPECT_EQ(maximum, u"2\u03C0");
    EXPECT_EQ(y, u"-4");
}

// A refused page writes nothing of its own, shows why, and lets the sheet
// close with the other pages' changes.
TEST_F(Sheet3d, RefusedRangesAndSpacingsWriteNothing) {
    // Each case spoils one field. The typed -4 equals the x minimum, so that range has no width;
    // 1E308*10 passes the largest double, about 1.8E308, and so is not a finite range.
    const struct {
        const char* name;
        int id;
        const char16_t* typed;
        std::u16string message;
    } cases[] = {
        {"equal ends", ranges::RangeIds[3], u"-4", u"Invalid axis ranges"},
        {"a range that is no formula", ranges::RangeIds[4], u"2+*", u"Invalid axis ranges"},
        {"a width beyond the largest number", ranges::RangeIds[5], u"1E308*10", u"Invalid axis ranges"},
        {"pips spacing 0", ranges::PipsIds[1], u"0", u"Invalid numbers of pips spacing - Must be > 0"},
        {"numbers spacing not a number", ranges::NumbersIds[2], u"x+",
         u"Invalid numbers of pips spacing - Must be > 0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The first OK closes the sheet and the second answers the message box. The sheet still
        // ends with IDOK, although one page refused its values.
        EXPECT_EQ(Run([&](mvscripteddialogs& script) {
                      script
                          .Act([&](HWND) {
                              // A valid new z minimum goes in with every bad value. It must not be
                              // stored either, which shows that the page checks everything before
                              // it writes anything.
                              Type(RangesPage, ranges::RangeIds[2], u"-1");
                              Type(RangesPage, test.id, test.typed);
                              Type(LabelsPage, mvdirectx3dgraphaxislabelspage::LabelIds[2], u"height");
                          })
                          .Press(IDOK)
                          .Press(IDOK);
                  }),
                  IDOK);
        // Compares the whole list, so a second message for the same refusal would fail as well.
        EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{test.message});
        EXPECT_EQ(scene_.grid.zMin, -4.0) << "the ranges stay";
        EXPECT_EQ(scene_.grid.zLabel, u"height") << "the other pages write";
    }
}

TEST_F(Sheet3d, AutoBoxesEnableTheirSpacings) {
    bool before = false, unticked = false, ticked = false;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                // Automatic spacing is on at first, so the field starts disabled. The first click
                // unticks the box and frees the field, the second ticks it and locks the field
                // again.
                before = IsWindowEnabled(Control(RangesPage, ranges::NumbersIds[0]));
                Click(RangesPage, ranges::AutoNumbersIds[0]);
                unticked = IsWindowEnabled(Control(RangesPage, ranges::NumbersIds[0]));
                Click(RangesPage, ranges::AutoNumbersIds[0]);
                ticked = IsWindowEnabled(Control(RangesPage, ranges::NumbersIds[0]));
            })
            .Cancel();
    });
    EXPECT_FALSE(before) << "automatic on a new page";
    EXPECT_TRUE(unticked);
    EXPECT_FALSE(ticked);
}

TEST_F(Sheet3d, EqualRangesChangesTheFieldsAndNotTheSceneUntilOk) {
    // x is the widest range with -5 to 5, y is 0 to 1 and z keeps its -4 to 4. All three must end
    // as -5 to 5, so y and z both have to change.
    SetRange(0, -5, 5);
    SetRange(1, 0, 1);
    std::vector<std::u16string> shown;
    double yMaxMeanwhile = 0;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                Click(RangesPage, ranges::EqualRangesId);
                for (const int id : ranges::RangeIds) {
                    shown.push_back(TextOf(Control(RangesPage, id)));
                }
                // Read while the sheet is still open: the fields already show 5, but the scene
                // must still have the 1 set above.
                yMaxMeanwhile = scene_.grid.yMax;
            })
            .Press(IDOK);
    });
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"-5", u"-5", u"-5", u"5", u"5", u"5"}));
    EXPECT_EQ(yMaxMeanwhile, 1.0) << "the scene waits for OK";
    EXPECT_EQ(scene_.grid.yMax, 5.0);
    EXPECT_EQ(scene_.equations.GetInstance()->GetCount(), 0) << "the copy shared and left the lists";
}

// Labels and options

TEST_F(Sheet3d, DefaultLabelsPutBackXAndY) {
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                // All three labels are changed first, so the button has something to undo. It
                // resets x and y and leaves z with the typed text.
                for (const int id : mvdirectx3dgraphaxislabelspage::LabelIds) {
                    Type(LabelsPage, id, u"t");
                }
                Click(LabelsPage, mvdirectx3dgraphaxislabelspage::DefaultLabelsId);
            })
            .Press(IDOK);
    });
    EXPECT_EQ(scene_.grid.xLabel, u"x");
    EXPECT_EQ(scene_.grid.yLabel, u"y");
    EXPECT_EQ(scene_.grid.zLabel, u"t");
}

TEST_F(Sheet3d, OptionsShowAndWriteTheSwitches) {
    // With both bits off the sheet has to show the choice for no axes, which the first step reads
    // before it clicks anything else.
    scene_.grid.options &= ~(mvdirectx3dgrid::OPTION_XYZ_AXES | mvdirectx3dgrid::OPTION_XY_VIEW);
    bool noneShown = false;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                noneShown = Checked(OptionsPage, options::AxesNoneId);
                Click(OptionsPage, options::HideZAxisId);
                // The bounding box is on in a new scene, so one click turns it off.
                Click(OptionsPage, options::BoundingBoxId);
                Click(OptionsPage, options::CartesianId);
                Click(OptionsPage, options::KeyRightId);
                Type(OptionsPage, options::MaxEquationsId, u"7");
            })
            .Press(IDOK);
    });
    EXPECT_TRUE(noneShown);
    const uint32_t shown = scene_.grid.options;
    // Masks both axis bits and compares with one: hiding the z axis must set the XY view and must
    // not bring the three axes back.
    EXPECT_EQ(shown & (mvdirectx3dgrid::OPTION_XYZ_AXES | mvdirectx3dgrid::OPTION_XY_VIEW),
              mvdirectx3dgrid::OPTION_XY_VIEW);
    EXPECT_EQ(shown & mvdirectx3dgrid::OPTION_BOUNDING_BOX, 0u);
    EXPECT_NE(shown & mvdirectx3dgrid::OPTION_GRID, 0u);
    // The two key positions exclude each other, so both bits are masked and KEY_RIGHT has to be
    // the one that remains.
    EXPECT_EQ(scene_.viewFlags & (mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT),
              mvdirectx3dgraphaxis::KEY_RIGHT);
    EXPECT_EQ(scene_.keyRows, 7);

    Run([&](mvscripteddialogs& script) {
        // Starts from the XY view stored above and goes back to no axes, so the choice is shown to
        // clear a bit and not merely to leave it unset.
        script.Act([&](HWND) { Click(OptionsPage, options::AxesNoneId); }).Press(IDOK);
    });
    EXPECT_EQ(scene_.grid.options & (mvdirectx3dgrid::OPTION_XYZ_AXES | mvdirectx3dgrid::OPTION_XY_VIEW), 0u);
}

// A count outside 1 to 10 is reported by the field and never stored.
TEST_F(Sheet3d, AKeyCountOutsideOneToTenIsNotStored) {
    for (const char16_t* typed : {u"15", u"0", u"many"}) {
        // Copies each UTF-16 unit into a char, which loses nothing here because the texts are
        // plain ASCII.
        SCOPED_TRACE(std::string(typed, typed + std::char_traits<char16_t>::length(typed)));
        // 3 is a valid count that none of the cases types, so a wrongly stored value would show.
        scene_.keyRows = 3;
        // The first OK is refused with a message and the second closes that message. The sheet is
        // then still open, unlike after refused ranges, and needs the final cancel.
        Run([&](mvscripteddialogs& script) {
            script.Act([&](HWND) { Type(OptionsPage, options::MaxEquationsId, typed); })
                .Press(IDOK)
                .Press(IDOK)
                .Cancel();
        });
        EXPECT_EQ(MessageTexts().size(), 1u) << "the validator's message";
        EXPECT_EQ(scene_.keyRows, 3);
    }
}

// Appearance

TEST_F(Sheet3d, PastelThenOkRecoloursTheSceneTheGridAndTheKey) {
    TColor background, keyBackground, keyBorder;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                // F4 opens the list, the arrow keys walk through the themes, and Return takes the
                // one reached.
                PressPresetKeys({VK_F4, VK_DOWN, VK_DOWN, VK_RETURN});
                // Read before OK is pressed, so these three checks concern the page's own buttons.
                // The scene's colours are checked separately after the sheet has closed.
                background = Appearance().GetColourButton(colours::BackgroundId).GetColor();
                keyBackground = Appearance().GetColourButton(colours::KeyBackgroundId).GetColor();
                keyBorder = Appearance().GetColourButton(colours::KeyBorderId).GetColor();
            })
            .Press(IDOK);
    });
    EXPECT_EQ(background, TColor(175, 238, 238));
    EXPECT_EQ(keyBackground, TColor(64, 224, 208));
    EXPECT_EQ(keyBorder, TColor(0, 0, 139));
    EXPECT_EQ(scene_.backgroundColour, TColor(175, 238, 238));
    EXPECT_EQ(scene_.grid.drawOptions.axesColour, TColor::Black);
    EXPECT_EQ(scene_.grid.drawOptions.numbersColour, TColor::Black);
    EXPECT_EQ(scene_.grid.drawOptions.labelsColour, TColor::Black);
    // The key is a separate control and may be absent, hence the check for null before its colours
    // are read.
    const mv3dequationlistcontrol* key = scene_.GetKeyControl();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetBackgroundColor(), TColor(64, 224, 208));
    EXPECT_EQ(key->GetFrameColor(), TColor(0, 0, 139));
    EXPECT_EQ(key->GetTextColor(), TColor::Black);
}

TEST_F(Sheet3d, WhiteboardGivesLargerTextsOnTheProgramsFace) {
    int dpi = 96;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                PressPresetKeys({VK_F4, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
                // The font heights depend on the screen's resolution, so it is taken from the
                // page's own device context and not assumed.
                dpi = GetDeviceCaps(GetDC(Appearance().GetHandle()), LOGPIXELSY);
            })
            .Press(IDOK);
    });
    // A negative lfHeight asks for a character height, worked out as points * dpi / 72. At 96 dpi,
    // 10 points give -13 after rounding and 12 points give -16.
    EXPECT_EQ(scene_.grid.drawOptions.numbersFont.lfHeight, -MulDiv(10, dpi, 72));
    EXPECT_EQ(scene_.grid.drawOptions.labelsFont.lfHeight, -MulDiv(12, dpi, 72));
    EXPECT_EQ(scene_.backgroundColour, TColor::Black);
    LOGFONTW key{};
    ASSERT_TRUE(scene_.GetKeyControl()->GetFont()->GetObject(key));
    EXPECT_EQ(key.lfHeight, -MulDiv(10, dpi, 72));
    EXPECT_EQ(std::u16string(key.lfFaceName), u"Arial for Mirovanta Uni");
}

// Escape over a browsed theme puts back what the list showed; the colours
// stay those last previewed when that was the header.
TEST_F(Sheet3d, EscapeInThePresetsRestoresTheFormerChoice) {
    int selection = -1;
    TColor background;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                PressPresetKeys({VK_F4, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); // Bright
                // Opens the list again, moves off the chosen theme and gives up. Both the list's
                // choice and the colour button are then read while the sheet is open.
                PressPresetKeys({VK_F4, VK_UP, VK_ESCAPE});
                selection = static_cast<int>(
                    SendMessageW(Control(AppearancePage, colours::PresetsId), CB_GETCURSEL, 0, 0));
                background = Appearance().GetColourButton(colours::BackgroundId).GetColor();
            })
            .Cancel();
    });
    // This is the place in the list and not a count of key presses: three presses of Down led to
    // index 4.
    EXPECT_EQ(selection, 4) << "Bright again";
    EXPECT_EQ(background, TColor(255, 215, 0));
    EXPECT_EQ(scene_.backgroundColour, TColor::Black) << "cancelled";
}

TEST_F(Sheet3d, TheTransparencyIsClampedAndReachesTheEquations) {
    auto equation = BuiltEquation(&scene_.grid, u"z=x+y");
    // The list takes the equation over, so the smart pointer must let go of it first. The raw
    // pointer stays usable because the scene keeps the equation for the whole test.
    mv3dequation* surface = equation.release();
    scene_.equations.GetInstance()->Append(surface);
    // Values are limited to 0 to 100, so 150 is stored as 100 and -5 as 0. An empty field counts
    // as 0 and is not refused, and 25 passes unchanged.
    const struct {
        const char16_t* typed;
        double stored;
    } cases[] = {{u"150", 100}, {u"-5", 0}, {u"", 0}, {u"25", 25}};
    for (const auto& test : cases) {
        Run([&](mvscripteddialogs& script) {
            script
                .Act([&](HWND) {
                    // The scene keeps the switch from one case to the next. Clicking without this
                    // check would turn transparency off again in the second case.
                    if (!Checked(AppearancePage, colours::TransparencyId)) {
                        Click(AppearancePage, colours::TransparencyId);
                    }
                    Type(AppearancePage, colours::PercentId, test.typed);
                })
                .Press(IDOK);
        });
        EXPECT_EQ(scene_.transparencyPercent, test.stored);
        EXPECT_TRUE(scene_.transparencyEnabled);
        // The setting must be copied to equations that already exist, and not just kept in the
        // scene for later ones.
        EXPECT_EQ(surface->GetDrawOptions().transparent, 1);
        EXPECT_EQ(surface->GetDrawOptions().transparency, test.stored);
    }
}

// Lighting

TEST_F(Sheet3d, TheDefaultSlidersAndWhatOkStores) {
    int ambient = 0, reflectance = 0, sharpness = 0;
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                // The positions are read before OK, so the test covers both directions: from the
                // scene's lighting to the sliders and back again.
                ambient = SliderPosition(lights::AmbientId);
                reflectance = SliderPosition(lights::ReflectanceId);
                sharpness = SliderPosition(lights::SharpnessId);
            })
            .Press(IDOK);
    });
    EXPECT_EQ(ambient, 12);
    EXPECT_EQ(reflectance, 34);
    EXPECT_EQ(sharpness, 32);
    EXPECT_EQ(scene_.lighting.ambient, 12.0);
    // The slider works in hundredths: 34 is stored as 0.34. The ambient value is stored as it
    // stands, and the sharpness slider at 32 goes with a power of 64.
    EXPECT_FLOAT_EQ(scene_.lighting.material.Specular.g, 0.34f);
    EXPECT_EQ(scene_.lighting.material.Power, 64.0f);
}

TEST_F(Sheet3d, EditingALightWithoutChangesStoresDiffuseNinetyNine) {
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                // Selects the first light by message; Edit then works on the list's current row.
                SendMessageW(Control(LightingPage, lights::ListId), LB_SETCURSEL, 0, 0);
                // The click opens the Edit Light dialog, so the OK queued next belongs to that
                // dialog and the cancel after it to the sheet.
                Click(LightingPage, lights::EditId);
            })
            .Press(IDOK)
            .Cancel();
    });
    const mvlight* light = scene_.lighting.GetLight(0);
    ASSERT_NE(light, nullptr);
    // The light dialog writes its values back on OK even when nothing was touched, and they reach
    // the scene although the sheet itself is cancelled.
    EXPECT_FLOAT_EQ(light->Diffuse.r, 0.99f);
    EXPECT_EQ(light->Direction.z, 1.0f);
}

// A light added, then the sheet cancelled: the light stays.
TEST_F(Sheet3d, AddingLightsUpToTheDevicesLimit) {
    // The scene starts with one light, so this limit leaves room for exactly one more.
    scene_.lighting.SetMaxLights(2);
    std::u16string group, xLabel;
    Run([&](mvscripteddialogs& script) {
        // Add opens the Edit Light dialog for the new light. Cancelling it drops that light, so
        // the next Add still finds a free place.
        script.Act([&](HWND) { Click(LightingPage, lights::AddId); })
            .Cancel() // the Edit Light dialog
            .Act([&](HWND) { Click(LightingPage, lights::AddId); })
            .Act([&](HWND dialog) {
                // This step gets the light dialog's own window, because that dialog is the one
                // open after Add was clicked in the step before.
                RECT rect;
                HWND point = GetDlgItem(dialog, mvlightdialog::PointId);
                GetClientRect(point, &rect);
                mvuserinput::Click(point, {rect.right / 2, rect.bottom / 2});
                mvmessagepump::PumpPending();
                // Read after the click on Point has been handled: the same fields served for a
                // direction before and are now labelled as a position.
                group = TextOf(GetDlgItem(dialog, mvlightdialog::GroupId));
                xLabel = TextOf(GetDlgItem(dialog, mvlightdialog::XLabelId));
                // Only x is typed. The z field keeps the 1 it had as a direction, and that is what
                // Position.z is checked for below.
                SetWindowTextW(GetDlgItem(dialog, mvlightdialog::XId), u"2");
            })
            .Press(IDOK)
            .Act([&](HWND) { Click(LightingPage, lights::AddId); })
            .Press(IDOK) // "cannot support any more lights"
            .Cancel();
    });
    EXPECT_EQ(group, u"Position");
    EXPECT_EQ(xLabel, u"x-position:");
    // One light from the start plus the accepted one. Neither the cancelled attempt nor the one
    // beyond the limit may count.
    ASSERT_EQ(scene_.lighting.GetLightCount(), 2);
    const mvlight* added = scene_.lighting.GetLight(1);
    // The cancelled light did not use up a number, so the accepted one is still the second.
    EXPECT_EQ(added->name, u"Light 2");
    EXPECT_EQ(added->Type, D3DLIGHT_POINT);
    EXPECT_EQ(added->Position.x, 2.0f);
    EXPECT_EQ(added->Position.z, 1.0f) << "the direction's numbers become the position";
    EXPECT_EQ(MessageTexts(),
              std::vector<std::u16string>{u"Your graphics card cannot support any more lights"});
}

TEST_F(Sheet3d, DeleteRemovesTheSelectedLight) {
    // Two lights are needed, so that the test can tell which one the button removed.
    scene_.lighting.AddDefaultLight();
    Run([&](mvscripteddialogs& script) {
        script
            .Act([&](HWND) {
                SendMessageW(Control(LightingPage, lights::ListId), LB_SETCURSEL, 0, 0);
                Click(LightingPage, lights::DeleteId);
            })
            .Cancel();
    });
    // The removal holds although the sheet is cancelled, like the added light above. The light
    // that is left keeps its name and is not renumbered.
    ASSERT_EQ(scene_.lighting.GetLightCount(), 1);
    EXPECT_EQ(scene_.lighting.GetLight(0)->name, u"Light 2");
}

TEST_F(Sheet3d, ReturnOnAPagePressesOk) {
    EXPECT_EQ(Run([&](mvscripteddialogs& script) {
                  script.Act([&](HWND) {
                      Type(LabelsPage, mvdirectx3dgraphaxislabelspage::LabelIds[0], u"u");
                      // The key message goes straight to the page's window, so the result does not
                      // depend on the focus. The script queues no OK, so the sheet can return IDOK
                      // only because the page passed Return on.
                      SendMessageW(sheet_->GetPage(LabelsPage)->GetHandle(), WM_KEYDOWN, VK_RETURN, 0);
                  });
              }),
              IDOK);
    EXPECT_EQ(scene_.grid.xLabel, u"u");
}

} // namespace
