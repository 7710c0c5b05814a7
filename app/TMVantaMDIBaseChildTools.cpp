// The page tools chosen from the keyboard, shared by the page kinds: a tool
// key pressed without Shift or Ctrl makes its tool current (the page kinds
// give the select tool back when the key is released), and Alt swaps the
// current tool with its alternate while it is held.
#include <array>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "core/mvdoublelistinstance.h"
#include "expressions/mvequationlistcontrol.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TModule.h"
#include "platform/win/winkeys.h"

namespace {

// The key-down flag bit that says the key was already down (a repeat).
constexpr UINT RepeatFlag = 0x4000;
// The point cursor while Ctrl is held.
constexpr int PointCtrlCursor = 24019;

struct TToolKey {
    UINT key;
    int tool;
};

constexpr std::array<TToolKey, 19> ToolKeys = {{
    {'1', 1},  {'P', 1},  {VK_OEM_PERIOD, 1}, // point
    {'2', 20}, {'S', 20}, {'W', 20},          // scribble
    {'3', 21}, {'E', 21}, {'X', 21},          // erase
    {'4', 15}, {'D', 15},                     // drag the axes
    {'5', 5},  {'I', 5},  {'Z', 5},           // zoom in
    {'6', 6},  {'O', 6},                      // zoom out
    {'7', 13}, {'R', 13},                     // zoom in box
    {'8', 14},                                // zoom out box
}};

// Each tool with its alternate; both directions.
constexpr std::array<std::array<int, 2>, 5> AlternateTools = {{{0, 1}, {5, 6}, {7, 8}, {9, 10}, {13, 14}}};

const TToolKey* FindToolKey(UINT key) {
    for (const TToolKey& entry : ToolKeys) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

bool IsDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The point, line-segment and vector tools show another cursor with Ctrl.
bool IsPointLikeTool(int tool) {
    return tool >= 1 && tool <= 3;
}

} // namespace

void TMVantaMDIBaseChild::EvKeyDown(UINT key, UINT, UINT flags) {
    if ((flags & RepeatFlag) != 0) {
        return;
    }
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application != nullptr && !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL)) {
        if (const TToolKey* entry = FindToolKey(key)) {
            application->MouseMode = entry->tool;
        }
        UpdateCursor();
    }
    if (key == VK_CONTROL && application != nullptr && IsPointLikeTool(application->MouseMode)) {
        SetPageCursor(PointCtrlCursor);
        UpdateCursor();
    }
    DefaultProcessing();
}

void TMVantaMDIBaseChild::ToggleAlternateTool() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    for (const std::array<int, 2>& pair : AlternateTools) {
        if (application->MouseMode == pair[0] || application->MouseMode == pair[1]) {
            application->MouseMode = application->MouseMode == pair[0] ? pair[1] : pair[0];
            return;
        }
    }
}

bool TMVantaMDIBaseChild::IsToolKey(UINT key) {
    return FindToolKey(key) != nullptr;
}

void TMVantaMDIBaseChild::SetPageCursor(int resource) {
    const TModule* module = GetModule();
    cursor_ = LoadCursorW(module != nullptr ? module->GetHandle() : nullptr, MAKEINTRESOURCEW(resource));
    POINT position = {};
    if (HWindow != nullptr && GetCursorPos(&position) && WindowFromPoint(position) == HWindow) {
        SetCursor(cursor_);
    }
}

// The equation key's commands

void TMVantaMDIBaseChild::SendToKey(mvequationlistcontrol* key, UINT id) {
    if (key != nullptr && key->IsWindow()) {
        key->SendMessage(WM_COMMAND, id, 0);
    }
}

int TMVantaMDIBaseChild::KeyCommandState(const mvequationlistcontrol* key, UINT id) {
    if (key == nullptr || !key->IsWindow()) {
        return COMMAND_GREYED;
    }
    if (id == CmDuplicateId) {
        return CommandState(key->GetSelectedObject() != nullptr);
    }
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return CommandState(application != nullptr && application->EquationHistory.GetInstance() != nullptr &&
                        application->EquationHistory.GetInstance()->GetCount() > 0);
}
