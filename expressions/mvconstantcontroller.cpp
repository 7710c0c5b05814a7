/*
 * Keeps one mvcontrolledconstant for each letter found on the page and passes page events on to
 * that group. Rebuild matches the groups to the page's constant list, then refills the letter box,
 * whose items carry pointers to the groups. The list cursor marks the current letter: Edit,
 * FillConstantCombo and EditSelectedConstant all find it through At. The transfer record is shared
 * with the tool window, so it is filled before the window is made and exchanged with it while it
 * is open. Write and Read store the groups and the cursor in one fixed order.
 */
#include "expressions/mvconstantcontroller.h"

#include <new>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvcontrolledconstant.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/resource.h"

namespace {

// The builder is a local static, so it is constructed at its first use. A registration that runs
// while another file's globals are being initialised therefore finds it ready, whatever the order
// of initialisation.
mvconstantcontroller::viewbuilder& ViewBuilder() {
    static mvconstantcontroller::viewbuilder builder;
    return builder;
}

// The names of the list's constants, for walks that must not move its cursor.
template <class Visit> void ForEachNode(const mvdoublelist& list, Visit visit) {
    const mvdoublelistinstance* instance = list.GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        // The next pointer is read after this call, so visit must not remove the node it is given.
        visit(node->object);
    }
}

bool HoldsName(const mvdoublelist& constants, const mvstring& name) {
    bool found = false;
    ForEachNode(constants, [&](mvobject* object) { found = found || object->GetName() == name; });
    return found;
}

} // namespace

// Construction.

mvconstantcontroller::mvconstantcontroller() = default;

mvconstantcontroller::mvconstantcontroller(StreamableInit) : mvobject(streamableInit) {}

mvconstantcontroller::~mvconstantcontroller() {
    // This runs before the members are destroyed, so the record and the letters the window points
    // to still exist while it closes.
    if (view_ != nullptr) {
        view_->GetWindow()->CloseWindow();
        delete view_;
    }
}

mvconstantcontroller::viewbuilder mvconstantcontroller::SetViewBuilder(viewbuilder builder) {
    // After the swap the parameter holds the former builder, which goes back to the caller so that
    // it can be restored.
    std::swap(ViewBuilder(), builder);
    return builder;
}

// Overridden operations.

void mvconstantcontroller::Recalculate() {
    // The letters come first, so that the window shows their new values.
    ForEachNode(controlledConstants_, [](mvobject* object) { object->Recalculate(); });
    if (IsViewVisible()) {
        view_->UpdateControls();
    }
}

// The page is stored first because UpdateCaption reads its title. The record is filled next,
// because a new window takes its first contents from it.
int mvconstantcontroller::Edit(TWindow* page, mvstring&) {
    page_ = page;
    FillConstantCombo();
    transfer_.valueText = mvequationstring();
    transfer_.stepText = mvequationstring();
    if (const mvcontrolledconstant* selected = At(controlledConstants_.GetCurrentIndex())) {
        transfer_.stepText = mvequationstring(mvstring(selected->stepAmount));
        transfer_.valueText = mvequationstring(mvstring(selected->GetValue()));
    }
    if (view_ == nullptr) {
        view_ = ViewBuilder() ? ViewBuilder()(page, *this, transfer_) : nullptr;
        if (view_ == nullptr) {
            return 0;
        }
    }
    TWindow* window = view_->GetWindow();
    // A window that already has a handle counts as success and is not created a second time.
    if (window->GetHandle() != nullptr) {
        return 1;
    }
    UpdateCaption();
    if (!window->Create()) {
        return 0;
    }
    window->ShowWindow(SW_SHOW);
    return 1;
}

// New operations.

void mvconstantcontroller::Rebuild(mvconstantlist& constants) {
    mvdoublelistinstance* controlled = controlledConstants_.GetInstance();
    // The cursor is kept as a position: the removals below move it, and MoveTo sets it back after
    // the final sort.
    const int32_t cursor = controlled->GetCurrentIndex();
    // Sorting brings equal names together, so each letter needs one lookup. Constants a, b, a
    // become a, a, b, and FindByName runs twice, not three times. The page's own list is reordered
    // by this.
    constants.GetInstance()->SortByName();
    mvcontrolledconstant* selected = nullptr;
    mvstring previousName;
    bool first = true;
    ForEachNode(constants, [&](mvobject* object) {
        auto* constant = dynamic_cast<mvconstant*>(object);
        if (constant == nullptr) {
            return;
        }
        const mvstring name = constant->GetName();
        // The flag makes the first constant start a group without a comparison with a name that is
        // not set yet.
        if (first || !(name == previousName)) {
            first = false;
            previousName = name;
            selected = FindByName(name);
            if (selected == nullptr) {
                selected = new (std::nothrow) mvcontrolledconstant(modeWord);
                // A group that cannot be appended is deleted at once. The pointer then stays null,
                // so the remaining constants of that letter are passed over until the name
                // changes.
                if (selected != nullptr && controlled->Append(selected) < 0) {
                    delete selected;
                    selected = nullptr;
                }
            }
        }
        // Rebuild may run again over the same constants, so one that is already in its group must
        // not be added twice.
        if (selected != nullptr && !selected->Holds(constant)) {
            selected->GetInstance()->Append(constant);
        }
    });
    // The walk runs from the end because a removal shifts the later letters down. With three
    // letters the order is 2, 1, 0, and taking out 1 leaves 0 where it was.
    for (int32_t index = controlled->GetCount() - 1; index >= 0; --index) {
        auto* letter = static_cast<mvcontrolledconstant*>(controlled->GetAt(index));
        if (!HoldsName(constants, letter->GetName())) {
            // RemoveCurrent works on the cursor, so the cursor has to stand on the letter first.
            controlled->MoveTo(index);
            controlled->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
            continue;
        }
        // A constant whose owner left the page must not supply the letter's value.
        std::vector<mvobject*> gone;
        ForEachNode(*letter, [&](mvobject* object) {
            // Membership goes by object, not by name: another constant with the same letter does
            // not keep this one. The objects are only collected here, since removing one during
            // the walk would break it.
            if (constants.GetInstance()->IndexOf(object, 0) < 0) {
                gone.push_back(object);
            }
        });
        for (mvobject* object : gone) {
            letter->GetInstance()->RemoveObject(object, mvdoublelistinstance::RemoveByFlag);
        }
    }
    // This waits until every group has its final members.
    ForEachNode(controlledConstants_,
                [](mvobject* object) { static_cast<mvcontrolledconstant*>(object)->SynchroniseSettings(); });
    // New letters were appended at the end, so the list is sorted before the cursor is set and the
    // box is filled from it.
    controlled->SortByName();
    controlled->MoveTo(cursor);
    FillConstantCombo();
}

void mvconstantcontroller::UpdateCaption() {
    if (view_ == nullptr) {
        return;
    }
    mvstring caption;
    caption.LoadString(CaptionStringId, GetLanguageModule());
    const int titleLength = page_ != nullptr ? page_->GetWindowTextLength() : 0;
    if (titleLength > 0) {
        // The buffer has one place more than the title for the closing null, and the resize to the
        // copied length cuts it off. A page titled Plot needs 5 places, keeps 4 and adds " -
        // [Plot]" to the caption.
        std::u16string title(static_cast<size_t>(titleLength) + 1, u'\0');
        title.resize(static_cast<size_t>(page_->GetWindowText(title.data(), titleLength + 1)));
        caption += mvstring(u" - [") + mvstring(title) + mvstring(u"]");
    }
    view_->GetWindow()->SetCaption(caption.GetText());
}

void mvconstantcontroller::FillConstantCombo() {
    TWindow* window = view_ != nullptr ? view_->GetWindow() : nullptr;
    // An open window is read first, so that text typed into its fields survives the write back
    // below. Without a window only the record is filled, ready for a later Edit.
    if (window != nullptr && window->GetHandle() != nullptr) {
        window->TransferData(tdGetData);
    }
    transfer_.letters.Clear();
    const mvcontrolledconstant* current = At(controlledConstants_.GetCurrentIndex());
    ForEachNode(controlledConstants_, [this](mvobject* object) {
        auto* letter = static_cast<mvcontrolledconstant*>(object);
        // The item data is the group's address, which the dialog casts back. The box must
        // therefore be filled again after groups are removed, as Rebuild does.
        transfer_.letters.AddStringItem(letter->GetDisplayName().GetText(), reinterpret_cast<LPARAM>(letter));
    });
    if (current != nullptr) {
        transfer_.letters.SelectString(current->GetDisplayName().GetText());
    }
    if (window != nullptr && window->GetHandle() != nullptr) {
        window->TransferData(tdSetData);
    }
}

mvstring mvconstantcontroller::GetConstantName(int32_t index) const {
    const mvcontrolledconstant* letter = At(index);
    return letter != nullptr ? letter->GetName() : mvstring();
}

// An index without a letter gives -1, which is none of the animation modes.
int32_t mvconstantcontroller::GetConstantMode(int32_t index) const {
    const mvcontrolledconstant* letter = At(index);
    return letter != nullptr ? letter->GetAnimationMode() : -1;
}

mvcontrolledconstant* mvconstantcontroller::FindByName(const mvstring& name) const {
    mvcontrolledconstant* found = nullptr;
    ForEachNode(controlledConstants_, [&](mvobject* object) {
        auto* letter = static_cast<mvcontrolledconstant*>(object);
        if (letter->GetName() == name) {
            found = letter;
        }
    });
    return found;
}

int mvconstantcontroller::EditSelectedConstant(TWindow* window, mvstring& caption) {
    mvcontrolledconstant* selected = At(controlledConstants_.GetCurrentIndex());
    if (selected == nullptr) {
        return 0;
    }
    const int result = selected->Edit(window, caption);
    // Only a result of 1 with the family plot mode touches the other letters; everything else
    // returns here.
    if (result != 1 || selected->GetAnimationMode() != mvconstant::ANIMATION_FAMILY_PLOT) {
        return result;
    }
    // At most one letter of a page is plotted as a family.
    ForEachNode(controlledConstants_, [selected](mvobject* object) {
        auto* letter = static_cast<mvcontrolledconstant*>(object);
        if (letter != selected && letter->GetAnimationMode() == mvconstant::ANIMATION_FAMILY_PLOT) {
            letter->SetAnimationMode(mvconstant::ANIMATION_MANUAL);
        }
    });
    return result;
}

// Helpers.

// The letter at the index; a list never walked counts from its first letter.
mvcontrolledconstant* mvconstantcontroller::At(int32_t index) const {
    const mvdoublelistinstance* controlled = controlledConstants_.GetInstance();
    if (controlled == nullptr || controlled->GetCount() == 0) {
        return nullptr;
    }
    if (index < 0 || index >= controlled->GetCount()) {
        // With three letters, -1 gives the first one, while -2 and 3 give null.
        return index == -1 ? static_cast<mvcontrolledconstant*>(controlled->GetAt(0)) : nullptr;
    }
    return static_cast<mvcontrolledconstant*>(controlled->GetAt(index));
}

bool mvconstantcontroller::IsViewVisible() const {
    return view_ != nullptr && view_->GetWindow()->GetHandle() != nullptr &&
           view_->GetWindow()->IsWindowVisible();
}

// Persistence.
//
// Record (class version 1): the mvobject part; state (word32); count of
// letters (word32); cursor index (word32); each letter as an embedded
// mvcontrolledconstant record; last, 1 when the tool window is open, else 0
// (read and not used: a loaded page does not reopen it).

void mvconstantcontroller::Streamer::Write(opstream& os) const {
    const mvconstantcontroller& controller = *GetObject();
    WriteBaseObject<mvobject>(&controller, os);
    os.writeWord32(static_cast<uint32_t>(controller.state));
    const mvdoublelistinstance* controlled = controller.controlledConstants_.GetInstance();
    os.writeWord32(static_cast<uint32_t>(controlled->GetCount()));
    // A negative index is written as a large unsigned number, -1 as 4294967295. Read finds it not
    // below the count and leaves the cursor alone.
    os.writeWord32(static_cast<uint32_t>(controlled->GetStoredIndex()));
    ForEachNode(controller.controlledConstants_,
                [&os](mvobject* object) { WriteEmbeddedObject(os, *object); });
    os.writeWord32(controller.IsViewVisible() ? 1 : 0);
}

int mvconstantcontroller::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvconstantcontroller& controller = *GetObject();
    if (const int result = ReadBaseObject<mvobject>(&controller, is); result != PS_OK) {
        return result;
    }
    mvdoublelistinstance* controlled = controller.controlledConstants_.GetInstance();
    // Letters already held go first, so that reading into a used controller does not add to them.
    controlled->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    controller.state = static_cast<int32_t>(is.readWord32());
    const uint32_t count = is.readWord32();
    const uint32_t current = is.readWord32();
    // Each letter is at least its frame and three words.
    if (!is.checkCount(count, 12)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        auto* letter = new (std::nothrow) mvcontrolledconstant();
        // The letter joins the list before its record is read, so a failed read leaves it with the
        // list and not without an owner. When the append fails it is deleted here.
        if (letter == nullptr || controlled->Append(letter) < 0) {
            delete letter;
            is.setError(MV_OUT_OF_MEMORY);
            break;
        }
        if (ReadEmbeddedObject(is, *letter) < 0) {
            break;
        }
    }
    // The word is consumed so that the stream stands at the end of this record for whatever is
    // read next.
    is.readWord32();
    // The current letter comes back, so that the page saves as it was read.
    if (is.good() && current < count) {
        controlled->MoveTo(static_cast<int32_t>(current));
    }
    return is.result();
}

REGISTER_STREAMABLE(mvconstantcontroller);
