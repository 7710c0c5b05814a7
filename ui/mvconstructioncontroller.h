// mvconstructioncontroller: replays how a page was built. Every page window
// owns one over its undo list: its handle shares the page's snapshots and
// the cursor on the snapshot the page shows, so the controller sees every
// change the moment the page records it. It moves nothing itself: its tool
// window (mvconstructioncontrollerdialog) sends the page undo and redo
// commands and the go-to-step message, and the page reads the snapshot
// back.
//
// Steps count the snapshots from the oldest: with n snapshots and the
// cursor at index i from the newest, the page shows step n - i - 1 (step 0
// when there are none).
#pragma once

#include <cstdint>

#include "core/mvobject.h"
#include "core/mvundolist.h"

class mvconstructioncontrollerdialog;

class mvconstructioncontroller : public mvobject {
public:
    static constexpr int CaptionStringId = 16102;
    // Play states.
    enum : int32_t { STOPPED = 0, PLAYING = 1, PAUSED = 2 };
    static constexpr int32_t DefaultSpeed = 5;
    // The list of a controller made for reading: its own, small and without runs.
    static constexpr uint32_t OwnListMaximum = 10;

    // Over the page's own list (sharing snapshots and cursor, with its limits).
    explicit mvconstructioncontroller(const mvundolist& pageSnapshots);
    explicit mvconstructioncontroller(StreamableInit);
    // Closes and deletes the tool window.
    ~mvconstructioncontroller() override;
    mvconstructioncontroller(const mvconstructioncontroller&) = delete;
    mvconstructioncontroller& operator=(const mvconstructioncontroller&) = delete;

    // mvobject
    // The snapshots changed: an open tool window's position slider follows.
    void Recalculate() override;
    // Shows the tool window over the page parent, made on first use and
    // captioned by the page's title: 1, or 0 when it cannot be made.
    int Edit(TWindow* parent, mvstring& caption) override;

    int32_t GetStepCount() const;
    int32_t GetCurrentStep() const;
    mvconstructioncontrollerdialog* GetDialog() const { return Dialog; }

    mvundolist Snapshots;
    int32_t Speed = DefaultSpeed; // 1 to 10
    int32_t PlayState = STOPPED;
    bool Loop = false;

    DECLARE_STREAMER(mvconstructioncontroller, 1);

private:
    mvconstructioncontrollerdialog* Dialog = nullptr; // owned
};
