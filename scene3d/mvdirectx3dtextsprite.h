// mvdirectx3dtextsprite: a short text (an axis name, a tick label, a 3D
// text box) drawn at the screen image of a 3D point, facing the viewer at a
// fixed pixel size. The text is rendered once with a D3DX font into a
// render-target texture when the device objects are restored, and
// each frame that texture is drawn with a D3DX sprite centred on the point.
#pragma once

#include <cstdint>
#include <string>

#include "platform/d3d9/d3dx9.h"

class mvdirectx3dtextsprite {
public:
    static constexpr int FaceNameLength = 80;
    static constexpr int MinimumTextureSize = 4;

    mvdirectx3dtextsprite();
    ~mvdirectx3dtextsprite();
    mvdirectx3dtextsprite(const mvdirectx3dtextsprite&) = delete;
    mvdirectx3dtextsprite& operator=(const mvdirectx3dtextsprite&) = delete;

    // The font description; nothing is created until the font is next made.
    void SetFont(const WCHAR* faceName, int height, int width, int weight, int mipLevels, bool italic,
                 int charSet, int outputPrecision, int quality, int pitchAndFamily);
    // A null text keeps the stored one; format and colour are always taken.
    void SetText(const WCHAR* text, int format, D3DCOLOR colour);
    // Stores the device and makes the font from the description.
    HRESULT CreateFont(IDirect3DDevice9* device);
    // Measures the text and renders it into a new texture (see the .cpp).
    HRESULT RestoreDeviceObjects();
    // Releases sprite and texture (and the font when the sprite owns it).
    HRESULT InvalidateDeviceObjects();
    // Releases the font and forgets the device.
    HRESULT DeleteDeviceObjects();
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();
    // The text's extent from the font (left 0); the last one without a font.
    void MeasureText(RECT* out);
    // Draws the texture centred at the position: a 3D point projected with
    // the device's transforms, or pixels when screenPosition is set; scaled
    // about that position unless scale is 1.
    HRESULT Render(const D3DXVECTOR3* position, bool screenPosition, double scale);
    // Copies the description, the text and its measure; the copy has no
    // device objects until its owner restores them with a device.
    void Assign(const mvdirectx3dtextsprite& other);
    // The texture a text of that size takes: each side the smallest power
    // of two, at least 4, that holds the text's extent along it, within the
    // largest texture side; 0 by 0 for a text that no texture holds.
    static SIZE TextureSizeFor(int width, int height, int largest);

    void SetDevice(IDirect3DDevice9* device) { device_ = device; }
    bool HasFont() const { return font_ != nullptr; }
    void SetOwnsFont(bool owns) { ownsFont_ = owns; }
    const std::u16string* GetText() const { return hasText_ ? &text_ : nullptr; }
    IDirect3DTexture9* GetTexture() const { return texture_; }
    int GetTextureWidth() const { return textureWidth_; }
    int GetTextureHeight() const { return textureHeight_; }
    const RECT& GetTextRect() const { return textRect_; }
    D3DCOLOR GetColour() const { return colour_; }

private:
    void ReleaseSpriteAndTexture();
    void ReleaseFont();
    HRESULT RenderTextIntoTexture();

    IDirect3DDevice9* device_ = nullptr;
    ID3DXFont* font_ = nullptr;
    ID3DXSprite* sprite_ = nullptr;
    IDirect3DTexture9* texture_ = nullptr;
    std::u16string text_;
    bool hasText_ = false;
    RECT textRect_{};
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool ownsFont_ = false;
    WCHAR faceName_[FaceNameLength] = {};
    int height_ = 12;
    int width_ = 0;
    int weight_ = 400;
    int mipLevels_ = 1;
    bool italic_ = false;
    int charSet_ = 1;
    int outputPrecision_ = 0;
    int quality_ = 4;
    int pitchAndFamily_ = 0;
    int format_ = 0x100; // DT_NOCLIP
    D3DCOLOR colour_ = 0xFFFFFFFF;
};
