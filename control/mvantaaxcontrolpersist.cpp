// The control's properties kept in a stream or in a storage's "Contents"
// stream: the property map in the layout of mvpropertystream.
#include "control/mvantaaxcontrol.h"

#include "platform/com/mvpropertystream.h"

namespace {

constexpr WCHAR ContentsStreamName[] = u"Contents";

} // namespace

// IPersistStreamInit

HRESULT mvantaaxcontrol::IsDirty() {
    return dirty_ ? S_OK : S_FALSE;
}

HRESULT mvantaaxcontrol::Load(IStream* stream) {
    const HRESULT result = mvpropertystream(PropertyMap()).Load(stream, this, static_cast<IDispatch*>(this));
    if (SUCCEEDED(result)) {
        dirty_ = false;
    }
    return result;
}

HRESULT mvantaaxcontrol::Save(IStream* stream, BOOL clearDirty) {
    const HRESULT result = mvpropertystream(PropertyMap()).Save(stream, this, static_cast<IDispatch*>(this));
    if (SUCCEEDED(result) && clearDirty) {
        dirty_ = false;
    }
    return result;
}

HRESULT mvantaaxcontrol::GetSizeMax(uint64_t* size) {
    return mvpropertystream(PropertyMap()).SizeOf(this, static_cast<IDispatch*>(this), size);
}

// IPersistStorage: the storage is used only during each call, so there is
// nothing to let go of or take back.

HRESULT mvantaaxcontrol::InitNew(IStorage* storage) {
    return storage != nullptr ? InitNew() : E_POINTER;
}

HRESULT mvantaaxcontrol::Load(IStorage* storage) {
    if (storage == nullptr) {
        return E_POINTER;
    }
    mvcomptr<IStream> stream;
    const HRESULT result = storage->OpenStream(ContentsStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                               0, stream.Receive());
    return SUCCEEDED(result) ? Load(stream.Get()) : result;
}

HRESULT mvantaaxcontrol::Save(IStorage* storage, BOOL sameAsLoad) {
    if (storage == nullptr) {
        return E_POINTER;
    }
    mvcomptr<IStream> stream;
    const HRESULT result = storage->CreateStream(
        ContentsStreamName, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, stream.Receive());
    return SUCCEEDED(result) ? Save(stream.Get(), sameAsLoad) : result;
}

HRESULT mvantaaxcontrol::SaveCompleted(IStorage*) {
    return S_OK;
}

HRESULT mvantaaxcontrol::HandsOffStorage() {
    return S_OK;
}
