// mvantaaxcontrol: the control a container embeds (an object element of a
// web page, or the mvantaview host). It owns one page window, chosen by its
// PageType property and sized to its own window, the command bars placed in
// its window, and the download of the page file named by File, which it
// hands to the page window's reader when the last byte has arrived.
//
// The control is windowed and apartment-threaded: every call, event and
// message comes on the container's user-interface thread. Its window is a
// child of the container's window; the page window is a child of an alias
// class-library window wrapped around it.
//
// Its properties persist through a property bag (a page's params), a
// stream and a storage (whose "Contents" stream holds the same bytes).
//
// Not here: the statistics and 3D page windows (PageType "1D" and "3D" make
// no page window, as when it cannot be made: the 3D page shows its device
// message, the statistics page an empty outline), windowless activation,
// and metafile renderings.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "control/Imvantaaxcontrol.h"
#include "control/mvoleinterfaces.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvconnectionpointcontainer.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/com/mvpropertymap.h"
#include "platform/com/mvpropertynotifypoint.h"
#include "platform/com/objidl.h"
#include "platform/com/urlmon.h"

class COurBindStatusCallback;
class ipstream;
class TMVantaMDIBaseChild;
class TWindow;

class mvantaaxcontrol : public mvdispatchimpl<mvantaaxcontrol, Imvantaaxcontrol>,
                        public mvconnectionpointcontainer,
                        public IPersistPropertyBag,
                        public IPersistStreamInit,
                        public IPersistStorage,
                        public IViewObject2,
                        public IProvideClassInfo2,
                        public IQuickActivate,
                        public IOleObject,
                        public IOleInPlaceObject,
                        public IOleInPlaceActiveObject,
                        public IOleControl {
public:
    // Page codes: which page window the control made.
    enum : int { NoPage = 0, StatisticsPage = 1, GraphPage = 2, DirectX3dPage = 3, ComplexNumbersPage = 4 };
    // Download states.
    enum : int { NothingReceived = 0, Receiving = 1, Complete = 2 };
    // Grow steps of the download buffer when the server gave no size.
    static constexpr size_t BufferGrowStep = 0x20000;
    // Misc-status bits given to containers through the registry.
    static constexpr DWORD MiscStatus = 0x20191;
    // The page error of a 3D page that has no device ("Could not initialize Direct3D...").
    static constexpr int NoDirect3dError = -250;
    // The page message that refreshes a page after a download.
    static constexpr UINT PageReloadedMessage = 0x501;
    // The class name of the control's own window.
    static constexpr WCHAR WindowClassName[] = u"mvantaaxcontrol";
    // Posted to the control's window when a download could not even start
    // (wParam its result), so that its message shows from the container's
    // loop, as a later failure would, and not while the window is made.
    static constexpr UINT DownloadNotStartedMessage = WM_APP + 0x47;

    mvantaaxcontrol();
    ~mvantaaxcontrol();
    mvantaaxcontrol(const mvantaaxcontrol&) = delete;
    mvantaaxcontrol& operator=(const mvantaaxcontrol&) = delete;

    void* FindInterface(REFIID iid) {
        if (iid == IPersist::Iid) {
            return static_cast<IPersist*>(static_cast<IPersistPropertyBag*>(this));
        }
        return mvfindinterface<Imvantaaxcontrol, IDispatch, IConnectionPointContainer, IPersistPropertyBag,
                               IPersistStreamInit, IPersistStorage, IViewObject, IViewObject2,
                               IProvideClassInfo, IProvideClassInfo2, IQuickActivate, IOleObject,
                               IOleInPlaceObject, IOleInPlaceActiveObject, IOleControl>(this, iid);
    }
    void FinalRelease();

    static const mvdispatchtable& DispatchTable();
    static const mvpropertymap& PropertyMap();
    // The object map's registration routine (registry script of the class).
    static HRESULT UpdateRegistry(bool registering);

    // Imvantaaxcontrol
    HRESULT put_BackColor(OLE_COLOR value) override;
    HRESULT get_BackColor(OLE_COLOR* value) override;
    HRESULT put_BackStyle(LONG value) override;
    HRESULT get_BackStyle(LONG* value) override;
    HRESULT put_ForeColor(OLE_COLOR value) override;
    HRESULT get_ForeColor(OLE_COLOR* value) override;
    HRESULT put_Enabled(VARIANT_BOOL value) override;
    HRESULT get_Enabled(VARIANT_BOOL* value) override;
    HRESULT get_File(BSTR* value) override;
    HRESULT put_File(BSTR value) override;
    HRESULT get_PageType(BSTR* value) override;
    HRESULT put_PageType(BSTR value) override;
    HRESULT get_ShowToolbar(VARIANT_BOOL* value) override;
    HRESULT put_ShowToolbar(VARIANT_BOOL value) override;

    // IPersistPropertyBag (GetClassID and InitNew also serve the stream and the storage)
    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) override;
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;

    // IPersistStreamInit and IPersistStorage (mvantaaxcontrolpersist.cpp).
    // A stream that ends early or is damaged fails Load and changes no property.
    HRESULT IsDirty() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, BOOL clearDirty) override;
    HRESULT GetSizeMax(uint64_t* size) override;
    HRESULT InitNew(IStorage* storage) override;
    HRESULT Load(IStorage* storage) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT HandsOffStorage() override;

    // IViewObject2 (mvantaaxcontrolview.cpp): the page window's picture, or
    // OnDraw where there is no page window.
    HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, void* targetDevice, HDC targetInfo, HDC dc,
                 const RECT* bounds, const RECT* windowBounds, BOOL (*keepDrawing)(DWORD_PTR),
                 DWORD_PTR keepDrawingArgument) override;
    HRESULT GetExtent(DWORD aspect, LONG index, void* targetDevice, SIZE* extent) override;

    // IProvideClassInfo2
    HRESULT GetClassInfo(ITypeInfo** info) override;
    HRESULT GetGUID(DWORD kind, GUID* guid) override;

    // IQuickActivate
    HRESULT QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    HRESULT SetContentExtent(SIZE* extent) override;
    HRESULT GetContentExtent(SIZE* extent) override;

    // IOleObject
    HRESULT SetClientSite(IUnknown* site) override;
    HRESULT GetClientSite(IUnknown** site) override;
    HRESULT DoVerb(LONG verb, const MSG* message, IUnknown* site, LONG index, HWND parent,
                   const RECT* position) override;
    HRESULT Close(DWORD saveOption) override;

    // IOleInPlaceObject
    HRESULT GetWindow(HWND* window) override;
    HRESULT SetObjectRects(const RECT* position, const RECT* clip) override;

    // IOleInPlaceActiveObject: only keyboard (0x100 to 0x109) and mouse
    // (0x200 to 0x20D) messages go to the page window.
    HRESULT TranslateAccelerator(MSG* message) override;

    // IOleControl
    HRESULT GetControlInfo(CONTROLINFO* info) override;
    HRESULT FreezeEvents(BOOL freeze) override;

    // The control's window in parent at position, with the page window, the
    // command bars and the download of File; null when no window could be made.
    HWND CreateControlWindow(HWND parent, const RECT& position);
    // What the container sees where no page window covers the control: the
    // bounds outlined, and the message of a failed page window centred.
    HRESULT OnDraw(HDC dc, const RECT& bounds);
    void OnSetFocus(HWND lostFocus);
    void OnKillFocus(HWND gainedFocus);
    void OnMouseActivate();

    // Command bars (mvantaaxcontrolcommandbars.cpp).
    // Loads "toolbar.xml" from the library's folder: the load result, 0
    // without command bars or file.
    LONG LoadToolbarLayout();
    void LocaliseCommandCaptions();
    void ApplyShowToolbar();
    HRESULT OnCommandBarExecute(IDispatch* control);
    HRESULT OnCommandBarUpdate(IDispatch* control);
    HRESULT OnCommandBarResize();

    // Download and hand-over (mvantaaxcontroldownload.cpp). 0, whatever
    // the binding answered.
    int StartPageDownload(BSTR url);
    // Bytes of the page file from the callback object (flags: 1 first
    // chunk, 4 last chunk).
    void OnPageDataAvailable(COurBindStatusCallback* callback, DWORD flags, const BYTE* bytes, DWORD count);
    // 0 when the page was handed to the page window and accepted, else 1.
    int LoadDownloadedPage();
    // The download goes on: the container's status line says so.
    void OnPageDownloadProgress(ULONG received, ULONG total);
    // The download failed (result, and the server's HTTP status as text
    // when it answered one): one message says why; the page stays as it is.
    void OnPageDownloadFailed(HRESULT result, LPCWSTR error);

    // State the container and tests look at.
    COurBindStatusCallback* GetDownloadCallback() const { return downloadReceiver_; }
    HWND GetControlWindow() const { return window_; }
    TMVantaMDIBaseChild* GetPageWindow() const { return pageWindow_; }
    IDispatch* GetCommandBars() const { return commandBars_.Get(); }
    int GetPageCode() const { return pageCode_; }
    int GetPageError() const { return pageError_; }
    int GetDownloadState() const { return downloadState_; }
    size_t GetReceivedCount() const { return received_; }
    size_t GetBufferCapacity() const { return bufferCapacity_; }
    // Bytes of the page file held now: none once the page is read.
    size_t GetHeldPageBytes() const { return download_.capacity(); }
    bool NeedsSave() const { return dirty_; }

    // The program id the command bars are made from (tests replace it).
    static std::u16string& CommandBarsProgramId();

private:
    // Creation helpers (mvantaaxcontrolwindow.cpp).
    static ATOM RegisterWindowClass();
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The page window for PageType, created over the alias window.
    void CreatePageWindow();
    // Command bars in the control's window, with their layout, captions,
    // visibility and the event sink; the page gets a reference.
    void CreateCommandBars();
    void DestroyPageWindow();
    // The page window's client area scaled into bounds of dc.
    void DrawPagePicture(HDC dc, const RECT& bounds) const;

    // The protocol of a text property's put: compare, ask, store, notify, redraw.
    HRESULT PutText(DISPID id, BSTR& field, BSTR value);
    // A stock property: stored and announced, with no effect on drawing.
    template <class T> HRESULT PutStock(T& field, T value, DISPID id) {
        field = value;
        Changed(id);
        return S_OK;
    }
    // Ask the container whether the property may change (S_FALSE: no).
    HRESULT RequestEdit(DISPID id) const;
    void Changed(DISPID id);
    // Asks the page whether a command-bar control's command is available
    // (setting its state): its enabled state afterwards.
    bool IsAvailable(IDispatch* control);
    // Localises one collection of command-bar controls; false when a
    // collection or control was missing.
    bool LocaliseControls(IDispatch* controls);
    // The mismatch message of a page file whose kind is not the control's page.
    void ReportPageTypeMismatch(uint32_t kind) const;
    // The message of a page that cannot be shown (a result code of
    // app/mvappresults.h; status: the server's answer for MV_PAGE_SERVER_ERROR;
    // stream: the one that broke, to tell where a damaged page broke).
    void ReportPageFailure(int code, long status = 0, const ipstream* stream = nullptr,
                           int systemError = 0) const;
    // Text in the container's status line (empty clears it), when the
    // container offers one.
    void SetContainerStatusText(const std::u16string& text) const;

    std::unique_ptr<TWindow> aliasWindow_;
    TMVantaMDIBaseChild* pageWindow_ = nullptr; // owned
    mvcomptr<IDispatch> commandBars_;
    int pageError_ = 0;
    int pageCode_ = NoPage;
    std::vector<BYTE> download_; // the page file so far (capacity: the expected size)
    size_t received_ = 0;        // bytes of the last download, kept after the file goes
    size_t bufferCapacity_ = 0;  // the capacity its buffer reached
    mvcomptr<IBindStatusCallback> downloadCallback_;
    COurBindStatusCallback* downloadReceiver_ = nullptr; // the same object
    int downloadState_ = NothingReceived;

public:
    // Persisted properties (the property map stores straight into them).
    LONG Enabled = 1;
    BSTR File = nullptr;
    BSTR PageType = nullptr;
    LONG ShowToolbar = 1; // a boolean kept sign-extended: TRUE from a caller is -1
    ULONG ExtentX = 0;
    ULONG ExtentY = 0;

private:
    OLE_COLOR backColor_ = 0x80000005; // the system's window colour
    LONG backStyle_ = 1;
    OLE_COLOR foreColor_ = 0x80000012; // the system's button text colour
    bool dirty_ = false;
    int freezeCount_ = 0;
    HWND window_ = nullptr;
    RECT position_{};
    mvcomptr<IUnknown> site_;
    mvpropertynotifypoint notify_{*this};
    mvconnectionpoint events_{*this, DIID__ImvantaaxcontrolEvents};
    mvdispeventsink commandBarsSink_;
};

using mvantaaxcontrolobject = mvcomobject<mvantaaxcontrol>;
