/*
 * Gives a page's undo list a step count and a current step, and keeps one tool window for moving
 * through it. Edit makes the dialog object on first use, creates its window whenever it has none,
 * and then sets the slider. Recalculate sets the slider again when the snapshots have changed.
 * Streaming covers the base object alone, so a controller made for reading works on a list of its
 * own.
 */
#include "ui/mvconstructioncontroller.h"

#include <new>
#include <string>

#include "core/mvdoublelistinstance.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "ui/mvconstructioncontrollerdialog.h"

namespace {

// The title of the page's frame (its MDI child, or the window that hosts
// it), else the page's own; empty when neither has one.
mvstring PageTitle(const TWindow& page) {
    for (HWND window : {page.GetParentH(), page.GetHandle()}) {
        const int length = window != nullptr ? GetWindowTextLengthW(window) : 0;
        if (length > 0) {
            // One character more for the closing null; the title is then cut to what was really
            // copied.
            std::u16string title(static_cast<size_t>(length) + 1, u'\0');
            title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), length + 1)));
            return mvstring(title);
        }
    }
    return mvstring();
}

} // namespace

// Construction

mvconstructioncontroller::mvconstructioncontroller(const mvundolist& pageSnapshots)
    : Snapshots(pageSnapshots) {}

mvconstructioncontroller::mvconstructioncontroller(StreamableInit)
    : mvobject(streamableInit), Snapshots(OwnListMaximum, 0) {}

mvconstructioncontroller::~mvconstructioncontroller() {
    delete Dialog;
}

// Overridden operations

void mvconstructioncontroller::Recalculate() {
    if (Dialog != nullptr) {
        Dialog->SetPositionRange();
    }
}

int mvconstructioncontroller::Edit(TWindow* parent, mvstring&) {
    if (Dialog == nullptr) {
        Dialog = new (std::nothrow) mvconstructioncontrollerdialog(*this, parent);
        if (Dialog == nullptr) {
            return 0;
        }
    }
    // The dialog object can exist without a window, for instance after the user closed it. The
    // window is then created again and takes the page's title afresh.
    if (Dialog->GetHandle() == nullptr) {
        const mvstring title = parent != nullptr ? PageTitle(*parent) : mvstring();
        if (!title.IsEmpty()) {
            const mvstring caption =
                mvstring::LoadLanguageText(CaptionStringId) + mvstring(u" - [") + title + mvstring(u"]");
            Dialog->SetCaption(caption.GetText());
        }
        if (!Dialog->Create()) {
            // The dialog object is kept, so the next call tries to create the window again.
            return 0;
        }
        Dialog->ShowWindow(SW_SHOW);
    }
    Dialog->SetPositionRange();
    return 1;
}

// New operations

int32_t mvconstructioncontroller::GetStepCount() const {
    return Snapshots.GetInstance() != nullptr ? Snapshots.GetInstance()->GetCount() : 0;
}

int32_t mvconstructioncontroller::GetCurrentStep() const {
    const int32_t count = GetStepCount();
    // With 5 snapshots, index 0 (the newest) is step 4 and index 4 is step 0.
    return count > 0 ? count - Snapshots.GetCurrentIndex() - 1 : 0;
}

// Persistence
//
// Record, version 1: the mvobject part alone. Nothing of the controller's
// state is stored: it works on the page's undo list.

void mvconstructioncontroller::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mvconstructioncontroller::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvobject>(GetObject(), is);
}

REGISTER_STREAMABLE(mvconstructioncontroller);
