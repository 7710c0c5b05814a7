// mv3ddependenttextbox (type id 543): the text box of the 3D page, a framed
// label laid flat on the screen over the scene with an optional leader to a
// point of the scene. Its text is the user's, optionally with the live
// details text of one object of the page (its one parent) between a prefix
// and a suffix. The box keeps a fixed offset in screen pixels (and
// projected depth) from a reference point: the value origin, or the shown
// 3D point when it is anchored to it.
//
// Positions are value coordinates of the page's axes; screen positions come
// from the device the box remembers (without one they are the scene
// coordinates as they stand).
#pragma once

#include <cstdint>
#include <vector>

#include "core/mv3dpoint.h"
#include "core/mvstring.h"
#include "objects2d/calculus/mveditabletextbox.h"
#include "objects2d/calculus/mvtextboxdrawoptions.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "scene3d/mv3daxisobject.h"
#include "scene3d/mvdirectx3dtextsprite.h"

struct mvtextboxtransfer;

class mv3ddependenttextbox : public mv3daxisobject, public mveditabletextbox {
public:
    enum : int32_t { TYPE_TEXT_BOX = 543 };
    // The variant word: the shown object is a 3D point.
    enum : int32_t { SHOWS_POINT = 1 };
    // Kinds of BuildObjectText.
    enum : int { TEXT_OWN = 0, TEXT_SHORT = 1, TEXT_DETAILED = 2 };
    enum : int32_t { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };
    enum : int { PRESET_NORMAL = 0 };
    // HandleMouse3d's results.
    enum : int { MOUSE_NOTHING = 0, MOUSE_DRAG_ENDED = 1, MOUSE_MOVED = 2 };
    // A drag onto the shown object attaches the leader's end within this
    // pick distance.
    static constexpr double AttachReach = 1000.0;
    static constexpr double DefaultMaximumDistance = 20.0; // millimetres
    // Said when a picture goes into the box.
    static constexpr int PicturesRefusedId = 16232;

    mv3ddependenttextbox();
    // A box centred on the point (value coordinates).
    explicit mv3ddependenttextbox(const mv3dpoint& anchor);
    explicit mv3ddependenttextbox(StreamableInit);
    ~mv3ddependenttextbox() override;

    // mvobject
    // The live text again; an anchored box takes its point as reference, an
    // attached leader end follows the point.
    void Recalculate() override;
    // The text box dialog: 1 on OK (the box takes text, alignment,
    // anchoring and preset), 2 on cancel. Style changes made in the dialog
    // stay either way.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_TEXT_BOX; }
    // Index 0: the shown object.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? shown_ : nullptr; }
    mvstring GetDetailsText(int flags) override { return mvaxisobject::GetDetailsText(flags); }

    // mv3daxisobject
    // Remembers the device; the text's font is made on it.
    HRESULT InitDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The text, the first placement of a new box, and the frame, marker
    // and leader buffers (pixels about the anchor's screen place).
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The automatic scale, the anchor from the reference and the layout.
    HRESULT FrameMove(IDirect3DDevice9* device, int flags) override;
    // Flat on the screen at the anchor's depth, not clipped to the axes box.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT DeleteDeviceObjects(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // Drags of the box (press on the frame or leader) and of the leader's
    // end (press on the marker) in the select tool: MOUSE_... results.
    int HandleMouse3d(IDirect3DDevice9* device, UINT message, UINT keys, const D3DXVECTOR3* origin,
                      const D3DXVECTOR3* direction) override;
    // Moves the anchor by a value delta: 0 when it is zero, else 1.
    int MoveBy(IDirect3DDevice9* device, double* dx, double* dy, double* dz) override;

    // mveditabletextbox
    mvtextboxdrawoptions& GetStyle() override { return style_; }
    int32_t GetAlignment() const override { return alignment; }
    void ApplyPreset(int index) override { ApplyPresetStyle(index); }
    mvstring GetObjectText(int kind) const override { return BuildObjectText(kind); }
    // Its text is drawn flat over the scene, without pictures.
    int PicturesRefusedStringId() const override { return PicturesRefusedId; }

    // New operations
    // The dialog's record from the box, and the box from it after OK.
    void GetTransferData(mvtextboxtransfer& transfer) const;
    void SetTransferData(const mvtextboxtransfer& transfer);
    // Preset style index (0 "Normal" light on a see-through ground, 1
    // "Bold", 2 "Colourful", 3 "Ice Blue") with its alignment.
    void ApplyPresetStyle(int index);
    // The scene point under the pointer at the dragged depth: the fraction
    // of the ray's stretch through the axes box, or off the box the depth
    // of the scene's origin. 1 when found.
    int DragPoint(IDirect3DDevice9* device, const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                  double fraction, D3DXVECTOR3* out) const;
    // An empty text becomes the shown object's name and ": ".
    void UpdateCaptionPrefix();
    // The shown object's details as the box shows them (TEXT_...): tabs at
    // the end dropped, the others three spaces each; empty without one.
    mvstring BuildObjectText(int kind) const;
    // The dialog's text: live when it holds "{{" and a later "}}", with the
    // texts before and after them as prefix and suffix; as typed otherwise.
    void ApplyDialogText(const mvstring& text);
    // 1 with the shown 3D point's place when it is followed (anchored, or
    // the leader's end is attached to it); else 0 and out untouched.
    int GetObjectPosition(mv3dpoint* out) const;
    // The anchor from the reference point and the screen offset: 1, or 0
    // without a device.
    int PlaceFromReference(IDirect3DDevice9* device);
    // Where the leader leaves the box, from the anchor's and the target's
    // screen places; nothing without the page grid.
    void UpdateLayout(IDirect3DDevice9* device);
    // A scene point on the screen (pixels, projected depth), by the
    // remembered device's transforms; unchanged without a device.
    void ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3* in) const;
    // The nearest part the ray hits: the marker (part 2), else the leader
    // or the frame (part 1), with the scene point hit; -1 and part 0 for a
    // miss.
    double PickTest(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, D3DXVECTOR3* hit, int* part);
    // Larger for an image n times the window (fonts, offset, frame), and
    // back.
    void SetPrintScale(IDirect3DDevice9* device, int factor);
    void ResetPrintScale(IDirect3DDevice9* device);
    // The buffers' vertices as built (pixels about their drawing point).
    const std::vector<mv3dvertex>& BackgroundVertices() const { return background_; }
    const std::vector<mv3dvertex>& MarkerVertices() const { return marker_; }
    const std::vector<mv3dvertex>& LeaderVertices() const { return leader_; }

    const mvstring& GetText() const { return text_; }
    bool IsLive() const { return live_; }
    const mvstring& GetPrefix() const { return prefix_; }
    const mvstring& GetSuffix() const { return suffix_; }
    mv3dpoint anchor{1.0, 1.0, 1.0};
    mv3dpoint attachmentPoint{1.0, 1.0, 1.0};
    mv3dpoint target{1.0, 1.0, 1.0};
    mv3dpoint attachmentOffset;
    mv3dpoint targetOffset;
    mv3dpoint screenOffset;
    mv3dpoint referencePoint{0.0, 0.0, 0.0};
    RECT textRect{0, 0, 0, 0};
    int32_t leaderOff = 1;
    int32_t alignment = ALIGN_LEFT;
    int32_t presetIndex = 0;
    bool detailed = true;
    int32_t anchorToPoint = 0;
    double maximumDistance = DefaultMaximumDistance;
    double scale = 1.0;
    bool automaticScale = true;
    bool targetAttached = false;
    int32_t printFactor = 1;
    bool draggingTarget = false;
    bool draggingBox = false;

    DECLARE_STREAMER(mv3ddependenttextbox, 1);

private:
    // The sprite's font: the program's font at 12 points.
    void SetDefaultFont();
    // The sprite's font from the style's (hundredths of a millimetre to
    // pixels), its height times factor.
    void SetFontFromStyle(int factor);
    // Value coordinates to the screen and back, through the grid.
    D3DXVECTOR3 Project(const mv3dpoint& value) const;
    mv3dpoint Unproject(const D3DXVECTOR3& screen) const;
    void ApplyAutomaticScale(IDirect3DDevice9* device);
    void FirstPlacement(IDirect3DDevice9* device);
    void BuildBackground();
    void BuildMarker();
    void BuildLeader();
    // The transforms that carry each part from its pixels to the screen.
    D3DXMATRIX BoxTransform(const D3DXVECTOR3& a) const;
    D3DXMATRIX LeaderTransform(const D3DXVECTOR3& a) const;
    D3DXMATRIX MarkerTransform(const D3DXVECTOR3& a) const;
    // One step of a drag to the pointer's ray: MOUSE_MOVED or nothing.
    int DragTo(IDirect3DDevice9* device, const D3DXVECTOR3* origin, const D3DXVECTOR3* direction);
    // Where the point's foot on the ray lies along the ray's stretch through
    // the axes box (0 near, 1 far); -1 when the ray misses the box.
    double FractionAlongChord(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                              const D3DXVECTOR3* direction, const D3DXVECTOR3& point) const;
    // A box drag step (value delta): refused when an anchored box would
    // leave the maximum distance of its point.
    int DragBoxBy(IDirect3DDevice9* device, double dx, double dy, double dz);
    // A target drag step to the scene point under the pointer.
    int DragTargetTo(IDirect3DDevice9* device, const D3DXVECTOR3& scenePoint, const D3DXVECTOR3* origin,
                     const D3DXVECTOR3* direction);
    // Every device object rebuilt (after the print scale changed).
    void RebuildDeviceObjects(IDirect3DDevice9* device);
    // Offset, frame and margin times `times` over `over`.
    void ScaleForPrint(double times, double over);

    mv3daxisobject* shown_ = nullptr;
    mvtextboxdrawoptions style_;
    IDirect3DDevice9* device_ = nullptr;
    std::vector<mv3dvertex> background_;
    std::vector<mv3dvertex> marker_;
    std::vector<mv3dvertex> leader_;
    IDirect3DVertexBuffer9* backgroundBuffer_ = nullptr;
    IDirect3DVertexBuffer9* markerBuffer_ = nullptr;
    IDirect3DVertexBuffer9* leaderBuffer_ = nullptr;
    mvdirectx3dtextsprite sprite_;
    mvstring text_;
    mvstring prefix_;
    mvstring suffix_;
    bool live_ = false;
    D3DXVECTOR3 lastHit_{0, 0, 0};
    double dragFraction_ = -1.0;
};
