// The image-manager component (program id "Codejock.ImageManager.13.1.0"):
// the keeper of the icons the command bars draw. Its icon collection
// (property 1) answers whether it has a picture for a name (method 1) and
// draws it; handed to the command bars (their object property 29), it is
// what their buttons draw through. The pictures are mvcommandbaricons's:
// the desktop theme's icons by name and the program's own.
//
// Not here: adding pictures, other sizes, image lists.
#pragma once

#include <string_view>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/win/wingdi.h"

inline constexpr const char16_t* ImageManagerComponentProgId = u"Codejock.ImageManager.13.1.0";
inline constexpr CLSID CLSID_ImageManager = mvguid("7E2C9B41-3A5D-4F60-8C17-2B4D6E8F0A51");

class IImageManager : public IDispatch {
public:
    static constexpr IID Iid = mvguid("1B4C4444-7540-4926-8D3D-82A953AE7B7B");

protected:
    ~IImageManager() = default;
};

// The icon collection: besides its dispatch members, the drawing the
// command bars call directly.
class IImageManagerIcons : public IDispatch {
public:
    static constexpr IID Iid = mvguid("7E2C9B42-3A5D-4F60-8C17-2B4D6E8F0A51");

    virtual bool HasIcon(std::u16string_view name) = 0;
    // Draws the named icon with its top left at the point, blended onto the
    // face colour and greyed when not enabled; nothing for a name it lacks.
    virtual void DrawIcon(HDC dc, std::u16string_view name, POINT at, COLORREF face, bool enabled) = 0;

protected:
    ~IImageManagerIcons() = default;
};

constexpr DISPID DispidImageManagerIcons = 1; // p1: the icon collection
constexpr DISPID DispidIconsExists = 1;       // m1: name; whether the collection has it

class mvimageicons : public mvdispatchimpl<mvimageicons, IImageManagerIcons> {
public:
    static mvcomptr<mvimageicons> Create();
    void* FindInterface(REFIID iid) { return mvfindinterface<IImageManagerIcons, IDispatch>(this, iid); }
    static const mvdispatchtable& DispatchTable();
    static HRESULT ExistsMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);

    bool HasIcon(std::u16string_view name) override;
    void DrawIcon(HDC dc, std::u16string_view name, POINT at, COLORREF face, bool enabled) override;

protected:
    mvimageicons() = default;
    ~mvimageicons() = default;
};

class mvimagemanager : public mvdispatchimpl<mvimagemanager, IImageManager> {
public:
    // The creator of the component registry.
    static HRESULT CreateInstance(REFIID iid, void** out);
    void* FindInterface(REFIID iid) { return mvfindinterface<IImageManager, IDispatch>(this, iid); }
    static const mvdispatchtable& DispatchTable();
    HRESULT get_Icons(IDispatch** value);

protected:
    mvimagemanager();
    ~mvimagemanager() = default;

private:
    mvcomptr<mvimageicons> icons_;
};
