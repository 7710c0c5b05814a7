// The ordered controls of one bar (or the layout's context menus): counted
// and indexed from 1, added to, searched by type and id, emptied. The
// collection holds a reference to each control; a control knows its
// collection until it is removed.
#pragma once

#include <vector>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/commandbars/mvcommandbarsids.h"

class mvcommandbar;
class mvcommandbarcontrol;
class mvcommandbars;

class mvcommandbarcontrols : public mvdispatchimpl<mvcommandbarcontrols, ICommandBarControls> {
public:
    static mvcomptr<mvcommandbarcontrols> Create(mvcommandbars* root);

    void* FindInterface(REFIID iid) { return mvfindinterface<ICommandBarControls, IDispatch>(this, iid); }
    void FinalRelease() { Clear(); }

    static const mvdispatchtable& DispatchTable();
    HRESULT get_Count(LONG* value);
    static HRESULT Item(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT Add(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT Find(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT RemoveAll(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT AddControl(void* object, std::span<VARIANT> arguments, VARIANT* result);

    size_t Count() const { return controls_.size(); }
    mvcommandbarcontrol* At(size_t index) const { return controls_[index].Get(); }
    // Appends the control (taking it from any collection that held it).
    void Append(mvcomptr<mvcommandbarcontrol> control);
    mvcommandbarcontrol* Append(LONG type, LONG id, std::u16string_view caption);
    // Inserts a new control before the 0-based index (at the end beyond it).
    mvcommandbarcontrol* Insert(size_t before, LONG type, LONG id, std::u16string_view caption);
    // The 0-based index of the control, or -1 when the collection does not hold it.
    LONG IndexOf(const mvcommandbarcontrol* control) const;
    // The first control of that type and id, or null.
    mvcommandbarcontrol* FindControl(LONG type, LONG id) const;
    // The same searched depth first through the popups' entries too (any
    // type for type 0), leaving hidden controls out when visibleOnly.
    mvcommandbarcontrol* FindControl(LONG type, LONG id, bool visibleOnly, bool recursive) const;
    void Remove(mvcommandbarcontrol* control);
    void Clear();

    // The bar whose controls these are; null for the layout's context menus
    // and once the bar is gone.
    mvcommandbar* Bar() const { return bar_; }
    void SetBar(mvcommandbar* bar) { bar_ = bar; }
    mvcommandbars* Root() const { return root_; }
    // The command bars the controls report to, here and in their popups.
    void SetRoot(mvcommandbars* root);

protected:
    explicit mvcommandbarcontrols(mvcommandbars* root);
    ~mvcommandbarcontrols();

private:
    void Changed();

    std::vector<mvcomptr<mvcommandbarcontrol>> controls_;
    mvcommandbars* root_;
    mvcommandbar* bar_ = nullptr;
};
