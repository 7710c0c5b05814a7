// Fuzz harness: the control's persisted properties as a container hands
// them over: the properties stream kept in its document
// (IPersistStreamInit::Load), the "Contents" stream of a storage
// (IPersistStorage::Load), or the params of a page's object element in a
// property bag (IPersistPropertyBag::Load). The input layout is in
// fuzzformats.h.
//
// Loading File only stores the text: the control's window, its page window,
// its command bars and the download of File are all made by in-place
// activation (CreateControlWindow), which a container asks for after
// loading. The harness never activates a control, so nothing is fetched or
// opened, and it checks that every control it made stayed so. The settings
// store points at a temporary folder before the library starts.
//
// Besides "no crash, hang or leak":
// - a stream that loads saves exactly the bytes it was loaded from (the
//   layout has one form for every value, and nothing after it is read);
//   one that fails leaves every property as it was;
// - params give File and PageType the texts the bag holds for them;
// - whatever the control holds then, saved into a stream and loaded into a
//   second control, and saved into a property bag and loaded into a third,
//   saves the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "control/mvantaaxcontrol.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "fuzz/support/fuzzparams.h"
#include "fuzz/support/fuzzsettingfolder.h"
#include "platform/com/mvmemorystorage.h"
#include "platform/com/mvmemorystream.h"
#include "platform/com/mvpropertybag.h"
#include "platform/com/mvvariant.h"

namespace {

using mvbytes = mvmemorystream::mvbytes;
using controlpointer = mvcomptr<mvantaaxcontrolobject>;

constexpr WCHAR ContentsStreamName[] = u"Contents";

// The folder comes before the first control, which starts the library.
void EnsureSettingFolder() {
    static const fuzzsettingfolder folder;
}

// A control as a container makes one before loading it: no site, no window.
controlpointer NewControl() {
    controlpointer control = mvantaaxcontrolobject::Create();
    FuzzCheck(static_cast<bool>(control), "a control is made");
    return control;
}

// Nothing that activation starts has started.
void CheckNotActivated(const mvantaaxcontrol& control) {
    FuzzCheck(control.GetControlWindow() == nullptr && control.GetPageWindow() == nullptr,
              "loading makes no window");
    FuzzCheck(control.GetDownloadCallback() == nullptr &&
                  control.GetDownloadState() == mvantaaxcontrol::NothingReceived,
              "loading starts no download");
    FuzzCheck(control.GetCommandBars() == nullptr, "loading makes no command bars");
}

mvcomptr<mvcomobjectnolock<mvmemorystream>> StreamOver(std::string_view bytes) {
    return mvcomobjectnolock<mvmemorystream>::Create(std::make_shared<mvbytes>(bytes.begin(), bytes.end()));
}

mvbytes SavedBytes(mvantaaxcontrol& control) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    FuzzCheck(control.Save(static_cast<IStream*>(stream.Get()), TRUE) == S_OK,
              "a control saves into a stream");
    uint64_t size = 0;
    FuzzCheck(control.GetSizeMax(&size) == S_OK && size == stream->Bytes().size(),
              "the size a control gives is the size it saves");
    return stream->Bytes();
}

// What a control that loaded nothing saves.
const mvbytes& UntouchedBytes() {
    static const mvbytes bytes = SavedBytes(*NewControl());
    return bytes;
}

std::string_view ViewOf(const mvbytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

HRESULT LoadStream(mvantaaxcontrol& control, std::string_view bytes, std::string_view& unread) {
    auto stream = StreamOver(bytes);
    const HRESULT result = control.Load(static_cast<IStream*>(stream.Get()));
    unread = bytes.substr(static_cast<size_t>(stream->Position()));
    return result;
}

HRESULT LoadStorage(mvantaaxcontrol& control, std::string_view bytes) {
    auto storage = mvcomobjectnolock<mvmemorystorage>::Create();
    mvcomptr<IStream> contents;
    FuzzCheck(storage->CreateStream(ContentsStreamName, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE,
                                    0, 0, contents.Receive()) == S_OK,
              "a storage makes its contents stream");
    ULONG written = 0;
    FuzzCheck(contents->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written) == S_OK &&
                  written == bytes.size(),
              "the input is written into the contents stream");
    contents.Reset();
    return control.Load(static_cast<IStorage*>(storage.Get()));
}

// A stream that loads is the record the control saves; one that fails
// changes nothing.
void CheckStreamLoad(mvantaaxcontrol& control, HRESULT result, std::string_view bytes) {
    if (FAILED(result)) {
        FuzzCheck(SavedBytes(control) == UntouchedBytes(), "a stream that fails to load changes no property");
        return;
    }
    FuzzCheck(control.IsDirty() == S_FALSE, "a loaded control has no unsaved change");
    FuzzCheck(bytes.starts_with(ViewOf(SavedBytes(control))),
              "a loaded stream saves the bytes it was loaded from");
}

std::u16string_view TextOf(BSTR text) {
    return text != nullptr ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

// A text property holds the bag's text of its name, or stays unset when the bag has none.
void CheckTextFromBag(mvpropertybag& bag, const WCHAR* name, BSTR property) {
    mvvariant value;
    value.vt = VT_BSTR;
    const HRESULT read = bag.Read(name, &value, nullptr);
    if (read == E_INVALIDARG) {
        FuzzCheck(property == nullptr, "a text the params do not name stays unset");
        return;
    }
    FuzzCheck(read == S_OK && TextOf(property) == value.Text(), "a text property takes its param's text");
}

void LoadParams(mvantaaxcontrol& control, std::u16string_view text) {
    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    for (const auto& [name, value] : SplitParams(text)) {
        bag->SetText(name, value);
    }
    // A value that cannot take its property's type fails the load after the
    // others are taken, so the texts are there whatever the result.
    control.Load(static_cast<IPropertyBag*>(bag.Get()), nullptr);
    CheckTextFromBag(*bag, u"File", control.File);
    CheckTextFromBag(*bag, u"PageType", control.PageType);
}

// Whatever the control holds survives a stream and a property bag.
void CheckRoundTrips(mvantaaxcontrol& control) {
    const mvbytes saved = SavedBytes(control);

    controlpointer fromStream = NewControl();
    std::string_view unread;
    FuzzCheck(LoadStream(*fromStream, ViewOf(saved), unread) == S_OK && unread.empty(),
              "a saved stream loads whole");
    FuzzCheck(SavedBytes(*fromStream) == saved, "a saved stream, loaded, saves the same bytes");
    CheckNotActivated(*fromStream);

    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    FuzzCheck(control.Save(static_cast<IPropertyBag*>(bag.Get()), TRUE, TRUE) == S_OK,
              "a control saves into a property bag");
    controlpointer fromBag = NewControl();
    FuzzCheck(fromBag->Load(static_cast<IPropertyBag*>(bag.Get()), nullptr) == S_OK,
              "a saved property bag loads");
    FuzzCheck(SavedBytes(*fromBag) == saved, "a saved property bag, loaded, saves the same stream");
    CheckNotActivated(*fromBag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureSettingFolder();
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    controlpointer control = NewControl();
    switch ((selector & ~FuzzControlUtf16) % FuzzControlSourceCount) {
    case FuzzControlStream: {
        const std::string_view bytes = input.TakeRest();
        std::string_view unread;
        const HRESULT result = LoadStream(*control, bytes, unread);
        CheckStreamLoad(*control, result, bytes);
        FuzzCheck(FAILED(result) || unread.size() == bytes.size() - SavedBytes(*control).size(),
                  "a stream that loads is read up to the end of its record");
        break;
    }
    case FuzzControlStorage: {
        const std::string_view bytes = input.TakeRest();
        CheckStreamLoad(*control, LoadStorage(*control, bytes), bytes);
        break;
    }
    case FuzzControlParams:
        LoadParams(*control, input.TakeRestAsText((selector & FuzzControlUtf16) == 0));
        break;
    }
    CheckNotActivated(*control);
    CheckRoundTrips(*control);
    return 0;
}
