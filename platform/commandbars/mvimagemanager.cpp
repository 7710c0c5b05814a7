/*
 * Exposes the icon pictures through two dispatch objects. The registered creator makes an image
 * manager, whose constructor makes its one icon collection; get_Icons hands out that same
 * collection each time. The collection holds no pictures itself: ExistsMethod goes through
 * HasIcon, and both HasIcon and DrawIcon forward to mvcommandbaricons.
 */
#include "platform/commandbars/mvimagemanager.h"

#include "platform/com/mvcomponentregistry.h"
#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/commandbars/mvcommandbaricons.h"

namespace {

const mvdispatchmember IconsMembers[] = {
    MV_DISPATCH_METHOD(DispidIconsExists, u"Exists", &mvimageicons::ExistsMethod),
};
const mvdispatchtable IconsTable{IconsMembers};

const mvdispatchmember ManagerMembers[] = {
    MV_DISPATCH_PROPERTY_GET(mvimagemanager, DispidImageManagerIcons, u"Icons", get_Icons),
};
const mvdispatchtable ManagerTable{ManagerMembers};

MV_REGISTER_COMPONENT(ImageManager, ImageManagerComponentProgId, CLSID_ImageManager,
                      &mvimagemanager::CreateInstance);

} // namespace

mvcomptr<mvimageicons> mvimageicons::Create() {
    return mvcomptr<mvimageicons>::Adopt(mvcomobjectnolock<mvimageicons>::Create().Detach());
}

const mvdispatchtable& mvimageicons::DispatchTable() {
    return IconsTable;
}

// The object pointer must be an mvimageicons, since it is cast back from void without a check. A
// missing name fails even when no result is wanted.
HRESULT mvimageicons::ExistsMethod(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<std::u16string> name = mvTextArgument(arguments, 0);
    if (!name) {
        return DISP_E_PARAMNOTFOUND;
    }
    if (result != nullptr) {
        // Frees whatever the variant held before, so the caller must pass an initialised one.
        VariantClear(result);
        result->vt = VT_BOOL;
        result->boolVal = static_cast<mvimageicons*>(object)->HasIcon(*name) ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
}

bool mvimageicons::HasIcon(std::u16string_view name) {
    return mvcommandbaricons::Exists(name);
}

void mvimageicons::DrawIcon(HDC dc, std::u16string_view name, POINT at, COLORREF face, bool enabled) {
    mvcommandbaricons::Draw(dc, name, at, face, enabled);
}

mvimagemanager::mvimagemanager() : icons_(mvimageicons::Create()) {}

HRESULT mvimagemanager::CreateInstance(REFIID iid, void** out) {
    return mvcomobjectnolock<mvimagemanager>::CreateInstance(iid, out);
}

const mvdispatchtable& mvimagemanager::DispatchTable() {
    return ManagerTable;
}

HRESULT mvimagemanager::get_Icons(IDispatch** value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = icons_.Get();
    // The caller receives a reference of its own and must release it; icons_ keeps the manager's.
    icons_->AddRef();
    return S_OK;
}
