// TMVantaMDIShockwaveChild: an MDI page that plays one of the program's
// Flash movies (the extras) in the Flash player control, hosted in a child
// window (control id 5170) that fills the page. The movie is
// "Extras/<name>.swf" beside the program's library, whatever the current
// folder; the player gets the user's language as its flash variables.
// There is no scene, no undo and no page file. A right click is swallowed,
// so the player shows no menu of its own, and the movie is never mirrored.
//
// No Flash player exists on this platform: the player's program id is
// looked up like any component, and when none answers the page says that a
// component is missing and stays empty.
#pragma once

#include "core/mvstring.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TMDIChild.h"

class TMVantaMDIShockwaveChild : public TMDIChild {
public:
    static constexpr const char16_t* PlayerProgramId = u"ShockwaveFlash.ShockwaveFlash";
    static constexpr int PlayerWindowId = 5170;

    TMVantaMDIShockwaveChild(TMDIClient& client, LPCWSTR title, TWindow* clientWnd = nullptr,
                             bool shrinkToClient = false, TModule* module = nullptr);
    ~TMVantaMDIShockwaveChild() override;

    // The movie's base name: no folder, no extension.
    void SetFileName(const mvstring& name) { movieName_ = name; }
    // Where the movie is looked for: empty until the page is set up.
    const mvstring& GetMoviePath() const { return moviePath_; }
    HWND GetPlayerWindow() const { return playerWindow_; }

    void SetupWindow() override;
    bool PreProcessMsg(MSG& msg) override;

    mvcomptr<IDispatch> CommandBars; // the frame's command bars

protected:
    void EvSize(UINT sizeType, const TSize& size);
    bool EvEraseBkgnd(HDC dc);

private:
    // Places the player in the page; false when no player is registered.
    bool CreatePlayer();

    mvstring movieName_;
    mvstring moviePath_;
    HWND playerWindow_ = nullptr;
    mvcomptr<IUnknown> player_;

    DECLARE_RESPONSE_TABLE(TMVantaMDIShockwaveChild);
};
