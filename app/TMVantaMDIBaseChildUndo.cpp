// The undo history of a page window: whole-page snapshots written by the
// page's own writer into memory, newest first, with the list's cursor on the
// snapshot the page shows.
#include <memory>
#include <new>
#include <string>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvpagecommand.h"
#include "app/mvpagefile.h"
#include "core/mvresults.h"
#include "core/mvundoinstream.h"
#include "core/mvundooutstream.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/resource.h"

void TMVantaMDIBaseChild::SaveUndoState(bool modified) {
    mvstring description;
    const TCurrentEvent event = GetCurrentEvent();
    if (event.Message == WM_COMMAND) {
        // The hint of the command describes its snapshot.
        description.LoadString(LOWORD(event.Param1), GetLanguageModule());
    }
    // The saved state is remembered even when the page did not change.
    if (PushUndoSnapshot(description) == NothingChanged && modified) {
        return;
    }
    ConstructionController.Recalculate();
    if (!modified) {
        RememberSavedState();
    }
    Modified = modified && DiffersFromSaved() ? 1 : 0;
}

void TMVantaMDIBaseChild::RecordOpenedPage() {
    UndoList.RemoveNewest();
    SaveUndoState(false);
}

void TMVantaMDIBaseChild::RecordReloadedPage(WPARAM how) {
    if (how == ReloadedFromFile) {
        RecordOpenedPage();
    } else {
        SaveUndoState(true);
    }
}

void TMVantaMDIBaseChild::RememberSavedState() {
    const auto* current = dynamic_cast<const mvundooutstream*>(UndoList.GetCurrent());
    savedContentKnown_ = current != nullptr && mvundolist::GetSnapshotContent(*current, savedContent_);
}

// Unknown (no snapshot of the saved page) counts as changed.
bool TMVantaMDIBaseChild::DiffersFromSaved() const {
    const auto* current = dynamic_cast<const mvundooutstream*>(UndoList.GetCurrent());
    if (!savedContentKnown_ || current == nullptr) {
        return true;
    }
    if (mvundolist::GetContentSize(*current) != savedContent_.size()) {
        return true;
    }
    std::string content;
    return !mvundolist::GetSnapshotContent(*current, content) || content != savedContent_;
}

int TMVantaMDIBaseChild::PushUndoSnapshot(const mvstring& description) {
    std::unique_ptr<mvundooutstream> snapshot;
    const auto* current = dynamic_cast<const mvundooutstream*>(UndoList.GetCurrent());
    try {
        snapshot.reset(UndoList.NewSnapshotInScratch(description));
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    snapshot->SetRecordCache(&SnapshotRecords);
    SnapshotRecords.BeginWrite(*snapshot);
    const int result = WritePage(*snapshot);
    snapshot->SetRecordCache(nullptr);
    SnapshotRecords.EndWrite(*snapshot);
    if (result < 1) {
        return result;
    }
    if (mvrecordcache::ChecksEveryReuse() && SnapshotRecords.ReusedInLastWrite()) {
        CheckKeptRecords(*snapshot);
    }
    // A command that changed nothing (a dialog cancelled) makes no step.
    if (current != nullptr && mvundolist::HaveSameContent(*current, *snapshot)) {
        UndoList.Discard(snapshot.release());
        return NothingChanged;
    }
    return UndoList.AddShared(snapshot.release(), &SnapshotRecords.GetKnownSame());
}

// The test build's check of the kept records: the page written in full as
// well.
void TMVantaMDIBaseChild::CheckKeptRecords(const mvundooutstream& snapshot) {
    const std::unique_ptr<mvundooutstream> full(mvundolist::NewSnapshot(mvstring()));
    std::string written;
    std::string fullBytes;
    if (WritePage(*full) >= 1 && mvundolist::GetSnapshotContent(snapshot, written) &&
        mvundolist::GetSnapshotContent(*full, fullBytes)) {
        SnapshotRecords.CheckAgainstFullWrite(written, fullBytes);
    }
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

int TMVantaMDIBaseChild::UndoState() {
    return CommandState(UndoList.GetCurrentIndex() + 1 < UndoList.GetInstance()->GetCount());
}

int TMVantaMDIBaseChild::RedoState() {
    return CommandState(UndoList.GetCurrentIndex() - 1 >= 0);
}

void TMVantaMDIBaseChild::CmConstructionController() {
    mvstring noTitle;
    ConstructionController.Edit(this, noTitle);
}

// A restored state starts no run: the next change gets a snapshot of its own.
int TMVantaMDIBaseChild::RestoreSnapshot(mvundooutstream* snapshot) {
    if (snapshot == nullptr) {
        return 0;
    }
    UndoList.EndRun();
    mvundolist::RewindForReading(*snapshot);
    mvundoinstream stream(snapshot->GetBuffer(), snapshot->GetDescription(), false);
    mvpagefile::TFrame frame;
    const int framed = mvpagefile::ReadFrame(stream, frame);
    const int result = framed < 1 ? framed : ReadPage(stream, frame.Version);
    if (savedContentKnown_) {
        Modified = DiffersFromSaved() ? 1 : 0;
    }
    // Undo and redo from the page move the controller's slider too.
    ConstructionController.Recalculate();
    return result;
}
