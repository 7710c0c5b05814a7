// Seeds of the control harness: controls whose properties were set as
// containers and scripts set them (a page's params, a container's extent,
// the property setters), each saved as its properties stream, as the
// contents of a storage, and as the params a page would carry.
#include <functional>
#include <string>
#include <vector>

#include "control/mvantaaxcontrol.h"
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "fuzz/support/fuzzsettingfolder.h"
#include "platform/com/mvmemorystream.h"
#include "platform/com/mvpropertybag.h"
#include "platform/com/mvvariant.h"
#include "platform/win/unicode.h"

namespace {

using controlpointer = mvcomptr<mvantaaxcontrolobject>;
using controlsetup = std::function<void(mvantaaxcontrol&)>;

// A page's params loaded as the container program loads them.
controlsetup PageParams(std::vector<fuzzparam> params) {
    return [params](mvantaaxcontrol& control) {
        auto bag = mvcomobjectnolock<mvpropertybag>::Create();
        for (const auto& [name, value] : params) {
            bag->SetText(name, value);
        }
        control.Load(static_cast<IPropertyBag*>(bag.Get()), nullptr);
    };
}

// Every property changed through its setter, as a script on the page does.
void SetByScript(mvantaaxcontrol& control) {
    control.put_File(mvvariant(u"https://example.org/pages/\u00E4 b.mvg2d?v=2&x=1").bstrVal);
    control.put_PageType(mvvariant(u"1D").bstrVal);
    control.put_ShowToolbar(VARIANT_FALSE);
    control.put_Enabled(VARIANT_FALSE);
    control.put_BackColor(0x00123456);
    control.put_ForeColor(0x80000008);
    control.put_BackStyle(0);
}

struct controlcase {
    const char* name;
    controlsetup setup;
};

const std::vector<controlcase>& ControlCases() {
    static const std::vector<controlcase> cases = {
        {"new", [](mvantaaxcontrol&) {}},
        {"page", PageParams({{u"File", u"parabola.mvg2d"}, {u"PageType", u"2D"}, {u"ShowToolbar", u"1"}})},
        {"sized", PageParams({{u"_cx", u"19050"},
                              {u"_cy", u"14288"},
                              {u"FILE", u"../pages/cubic.mvg2d"},
                              {u"showtoolbar", u"false"}})},
        {"solid", PageParams({{u"PageType", u"3D"}, {u"File", u"solid.mvg3d"}, {u"Enabled", u"0"}})},
        {"script", SetByScript},
    };
    return cases;
}

// The folder comes before the first control, which starts the library, and
// stays until the end, as the library does.
controlpointer MakeControl(const controlcase& entry) {
    static const fuzzsettingfolder folder;
    controlpointer control = mvantaaxcontrolobject::Create();
    entry.setup(*control);
    return control;
}

std::string StreamOf(mvantaaxcontrol& control) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    control.Save(static_cast<IStream*>(stream.Get()), TRUE);
    return std::string(stream->Bytes().begin(), stream->Bytes().end());
}

// The control's properties as a page carries them: saved into a property
// bag, each value written as text.
std::vector<fuzzparam> ParamsOf(mvantaaxcontrol& control) {
    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    control.Save(static_cast<IPropertyBag*>(bag.Get()), TRUE, TRUE);
    std::vector<fuzzparam> params;
    for (const mvpropertymapentry& entry : mvantaaxcontrol::PropertyMap().Entries()) {
        mvvariant value;
        if (bag->Read(entry.name, &value, nullptr) == S_OK &&
            VariantChangeType(&value, &value, VARIANT_ALPHABOOL, VT_BSTR) == S_OK) {
            params.emplace_back(entry.name, value.Text());
        }
    }
    return params;
}

std::string ControlSeed(uint8_t selector, std::string_view payload) {
    return std::string(1, static_cast<char>(selector)) + std::string(payload);
}

} // namespace

std::vector<std::vector<fuzzparam>> ControlParamSets() {
    std::vector<std::vector<fuzzparam>> sets;
    for (const controlcase& entry : ControlCases()) {
        sets.push_back(ParamsOf(*MakeControl(entry)));
    }
    return sets;
}

std::vector<fuzzseed> ControlSeeds() {
    std::vector<fuzzseed> seeds;
    for (const controlcase& entry : ControlCases()) {
        const controlpointer control = MakeControl(entry);
        const std::string stream = StreamOf(*control);
        const std::u16string params = JoinParams(ParamsOf(*control));
        const std::string name = entry.name;
        seeds.push_back({"stream-" + name, ControlSeed(FuzzControlStream, stream)});
        seeds.push_back({"storage-" + name, ControlSeed(FuzzControlStorage, stream)});
        seeds.push_back({"params-" + name, ControlSeed(FuzzControlParams, Utf16ToUtf8(params))});
        seeds.push_back(
            {"params-utf16-" + name, ControlSeed(FuzzControlParams | FuzzControlUtf16, EncodeUtf16(params))});
    }
    return seeds;
}
