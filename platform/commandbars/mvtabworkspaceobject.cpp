/*
 * Holds the tab strip's right-to-left setting, offers it as a dispatch property and tells the
 * owning command bars when it changes.
 */
#include "platform/commandbars/mvtabworkspaceobject.h"

#include <array>

#include "platform/commandbars/mvcommandbars.h"

// ---------------------------------------------------------------------------
// Construction

mvcomptr<mvtabworkspaceobject> mvtabworkspaceobject::Create(mvcommandbars* owner) {
    return mvcomptr<mvtabworkspaceobject>::Adopt(
        mvcomobjectnolock<mvtabworkspaceobject>::Create(owner).Detach());
}

// ---------------------------------------------------------------------------
// Properties

const mvdispatchtable& mvtabworkspaceobject::DispatchTable() {
    // Both are static, built on the first call and shared by all objects; members comes first
    // because the table is made from it.
    static const std::array<mvdispatchmember, 1> members = {
        MV_DISPATCH_PROPERTY(mvtabworkspaceobject, DispidTabWorkspaceRightToLeft, u"RightToLeft",
                             get_RightToLeft, put_RightToLeft),
    };
    static const mvdispatchtable table(members);
    return table;
}

HRESULT mvtabworkspaceobject::get_RightToLeft(VARIANT_BOOL* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = rightToLeft_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT mvtabworkspaceobject::put_RightToLeft(VARIANT_BOOL value) {
    const bool rightToLeft = value != VARIANT_FALSE;
    if (rightToLeft == rightToLeft_) {
        return S_OK;
    }
    // Stored before the owner is told, so that RightToLeft() already gives the new value during
    // the call; without an owner the setting is still kept.
    rightToLeft_ = rightToLeft;
    if (owner_ != nullptr) {
        owner_->TabWorkspaceChanged();
    }
    return S_OK;
}
