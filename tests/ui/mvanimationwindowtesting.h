// Shared by the tests of the animation windows: a 2D page on the screen
// with the test clock, animated test objects on it, the program's loop
// (windows see their keys first), clicks, typing and the set-up dialog
// answered as a user would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "support/mvanimatedtestobject.h"
#include "support/mvgraphpagetest.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvanimationsetupdialog.h"

class mvanimationpagetest : public mvgraphpagetest {
protected:
    using parameter = mvanimatedtestobject::parameter;
    using place = mvanimationsetuptransfer;

    void SetUp() override {
        page_ = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
        ASSERT_TRUE(page_->Create());
        Pump();
    }
    void TearDown() override {
        page_.reset();
        Pump();
    }

    // A new object of the page (on its grid and in its objects) with its
    // animation window shown.
    mvanimatedtestobject& Show(std::vector<parameter> parameters) {
        auto* object = new mvanimatedtestobject(std::move(parameters));
        object->SetAxis(&page_->GetScene().grid);
        page_->GetScene().objects.GetInstance()->Append(object);
        mvstring caption;
        EXPECT_EQ(object->EditAnimation(page_.get(), caption), 1);
        Pump();
        return *object;
    }

    void PressKey(UINT key) {
        mvuserinput::PressKey(key);
        Pump();
    }
    void Type(const TWindow& window, int id, std::u16string_view text) {
        SetFocus(window.GetDlgItem(id));
        window.SendDlgItemMessage(id, EM_SETSEL, 0, -1);
        mvuserinput::TypeText(text);
        Pump();
    }
    static void Click(const TWindow& window, int id) {
        window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(window.GetDlgItem(id)));
    }
    static std::u16string Text(const TWindow& window, int id) { return WindowTextOf(window.GetDlgItem(id)); }
    static bool Enabled(const TWindow& window, int id) {
        return IsWindowEnabled(window.GetDlgItem(id)) != FALSE;
    }
    static HICON IconOf(const TWindow& window, int id) {
        return reinterpret_cast<HICON>(window.SendDlgItemMessage(id, BM_GETIMAGE, IMAGE_ICON));
    }

    // The window's "Animate" button, then the set-up dialog answered: a mode
    // radio, the texts of the by-step row (or of the by-number row with
    // byNumber), and OK.
    void ChooseAnimation(const TWindow& window, int animateId, int modeRadio,
                         std::vector<std::u16string> texts = {}, bool byNumber = false) {
        mvscripteddialogs script;
        script
            .Act([=](HWND dialog) {
                const int rangeRadio = byNumber ? place::RADIO_BY_NUMBER : place::RADIO_BY_STEP;
                for (int radio : {modeRadio, rangeRadio}) {
                    mvuserinput::Click(GetDlgItem(dialog, mvanimationsetupdialog::RadioIds[radio]), {3, 3});
                }
                const int first = byNumber ? place::TEXT_START2 : place::TEXT_START;
                for (size_t text = 0; text < texts.size(); ++text) {
                    const int id = mvanimationsetupdialog::TextIds[first + static_cast<int>(text)];
                    SetWindowTextW(GetDlgItem(dialog, id), texts[text].c_str());
                }
            })
            .Press(IDOK);
        Click(window, animateId);
        EXPECT_EQ(script.Unused(), 0u);
    }
    // The set-up dialog's texts as it opens from the window, then Cancel.
    std::vector<std::u16string> SetupTexts(const TWindow& window, int animateId) {
        std::vector<std::u16string> texts;
        mvscripteddialogs script;
        script
            .Act([&texts](HWND dialog) {
                for (int id : mvanimationsetupdialog::TextIds) {
                    texts.push_back(WindowTextOf(GetDlgItem(dialog, id)));
                }
            })
            .Cancel();
        Click(window, animateId);
        return texts;
    }

    std::unique_ptr<TTopLevelPage> page_;
};
