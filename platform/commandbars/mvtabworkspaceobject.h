// The tabbed workspace as its callers see it (the command bars' property
// 22, and what ShowTabWorkspace returns): one object for the command bars'
// life, kept while the strip is hidden, so that its settings hold when the
// strip shows again. RightToLeft (26) lays the tabs out from the strip's
// right end leftwards, as a right-to-left language reads them.
//
// Not here: the other settings of the tab strip (its colours, position,
// tab sizes, the tabs' close buttons).
#pragma once

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/commandbars/mvcommandbarsids.h"

class mvcommandbars;

class mvtabworkspaceobject : public mvdispatchimpl<mvtabworkspaceobject, ITabWorkspace> {
public:
    static mvcomptr<mvtabworkspaceobject> Create(mvcommandbars* owner);

    void* FindInterface(REFIID iid) { return mvfindinterface<ITabWorkspace, IDispatch>(this, iid); }

    static const mvdispatchtable& DispatchTable();
    HRESULT get_RightToLeft(VARIANT_BOOL* value);
    HRESULT put_RightToLeft(VARIANT_BOOL value);

    bool RightToLeft() const { return rightToLeft_; }
    // The command bars told of changes; null once they are gone.
    void SetOwner(mvcommandbars* owner) { owner_ = owner; }

protected:
    explicit mvtabworkspaceobject(mvcommandbars* owner) : owner_(owner) {}
    ~mvtabworkspaceobject() = default;

private:
    mvcommandbars* owner_;
    bool rightToLeft_ = false;
};
