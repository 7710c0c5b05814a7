// The undo history of a page window: whole-page snapshots written by the
// page's own writer into memory, newest first, with the list's cursor on the
// snapshot the page shows.
#include <memory>
#include <new>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvpagefile.h"
#include "core/mvresults.h"
#include "core/mvundoinstream.h"
#include "core/mvundooutstream.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/clock.h"
#include "platform/win/resource.h"

void TMVantaMDIBaseChild::SaveUndoState(bool modified) {
    mvstring description;
    const TCurrentEvent event = GetCurrentEvent();
    if (event.Message == WM_COMMAND) {
        // The hint of the command describes its snapshot.
        description.LoadString(LOWORD(event.Param1), GetLanguageModule());
    }
    PushUndoSnapshot(description);
    Modified = modified ? 1 : 0;
}

int TMVantaMDIBaseChild::PushUndoSnapshot(const mvstring& description) {
    std::unique_ptr<mvundooutstream> snapshot;
    try {
        snapshot.reset(mvundolist::NewSnapshot(description));
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    const int result = WritePage(*snapshot);
    if (result < 1) {
        return result;
    }
    return KeepSnapshot(snapshot.release());
}

int TMVantaMDIBaseChild::Undo() {
    return RestoreSnapshot(UndoList.Undo());
}

int TMVantaMDIBaseChild::Redo() {
    return RestoreSnapshot(UndoList.Redo());
}

// Step 0 is the oldest snapshot, the last step the newest.
int TMVantaMDIBaseChild::GoToSnapshot(int step) {
    const int32_t count = UndoList.GetInstance()->GetCount();
    if (step < 0 || step >= count) {
        return 0;
    }
    UndoList.MoveTo(count - step - 1);
    return RestoreSnapshot(dynamic_cast<mvundooutstream*>(UndoList.GetCurrent()));
}

void TMVantaMDIBaseChild::CeUndo(TCommandEnabler& enabler) {
    enabler.Enable(UndoList.GetCurrentIndex() + 1 < UndoList.GetInstance()->GetCount());
}

void TMVantaMDIBaseChild::CeRedo(TCommandEnabler& enabler) {
    enabler.Enable(UndoList.GetCurrentIndex() - 1 >= 0);
}

// The new snapshot becomes the newest and current one; the snapshots newer
// than the page's state (the redo entries) go. Changes less than the list's
// interval apart make one run, and a run keeps one snapshot, of its latest
// state: each change of the run replaces the snapshot of the one before, so
// the newest snapshot always holds the page as it is. The page as it was
// made or opened (the only snapshot) is never replaced, nor a state the user
// went back to. Beyond the list's maximum the oldest snapshot goes.
int TMVantaMDIBaseChild::KeepSnapshot(mvundooutstream* snapshot) {
    std::unique_ptr<mvundooutstream> owned(snapshot);
    mvdoublelistinstance& list = *UndoList.GetInstance();
    const uint32_t now = GetTickCount();
    // Unsigned difference: right across the wrap of the tick count.
    const bool continuesRun = runOfChanges_ && now - lastSnapshotTime_ <= UndoList.GetInterval() &&
                              UndoList.GetCurrentIndex() == 0 && list.GetCount() > 1;
    lastSnapshotTime_ = now;
    runOfChanges_ = true;
    for (int32_t redoEntries = UndoList.GetCurrentIndex(); redoEntries > 0; --redoEntries) {
        UndoList.MoveTo(0);
        list.RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    }
    if (list.Prepend(owned.get()) != MV_OK) {
        return MV_OUT_OF_MEMORY;
    }
    owned.release();
    if (continuesRun) {
        UndoList.MoveTo(1);
        list.RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    } else if (static_cast<uint32_t>(list.GetCount()) > UndoList.GetMaximum()) {
        list.MoveLast();
        list.RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    }
    UndoList.MoveTo(0);
    return MV_OK;
}

// A restored state starts no run: the next change gets a snapshot of its own.
int TMVantaMDIBaseChild::RestoreSnapshot(mvundooutstream* snapshot) {
    if (snapshot == nullptr) {
        return 0;
    }
    runOfChanges_ = false;
    mvundolist::RewindForReading(*snapshot);
    mvundoinstream stream(snapshot->GetBuffer(), snapshot->GetDescription(), false);
    mvpagefile::TFrame frame;
    const int framed = mvpagefile::ReadFrame(stream, frame);
    return framed < 1 ? framed : ReadPage(stream, frame.Version);
}
