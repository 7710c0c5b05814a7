// A 3D object class of the tests: it logs the operations it is given,
// answers set results and pick distances, and keeps up to two parents.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/mvstreams.h"

#include "core/mvstring.h"
#include "scene3d/mv3daxisobject.h"

// Lets a test see which calls reach a scene object and in what order. Recalculate and Render
// append the object's name and the operation to one static log, so calls on several nodes
// interleave in it as they happened. The setters prepare what the overrides later answer, and the
// streamer lets nodes travel through a program stream.
class mv3dtestnode : public mv3daxisobject {
public:
    mv3dtestnode() = default;
    explicit mv3dtestnode(std::string name, int32_t typeId = 506) : name_(std::move(name)), typeId_(typeId) {}
    explicit mv3dtestnode(StreamableInit) : mv3daxisobject(streamableInit) {}

    int GetTypeId() const override { return typeId_; }
    void SetParent(mvaxisobject* parent, int index) override {
        // An index other than 0 or 1 is dropped here and answered with null by GetParent, so the
        // array is never overrun.
        if (index >= 0 && index < 2) {
            parents_[index] = parent;
        }
    }
    // SetParent does not raise this count; a test that wants a parent seen must also call
    // SetParentCount.
    int GetParentCount() const override { return parentCount_; }
    mvaxisobject* GetParent(int index) const override {
        return index >= 0 && index < 2 ? parents_[index] : nullptr;
    }
    void Recalculate() override { Log().push_back(name_ + ".Recalculate"); }
    HRESULT Render(IDirect3DDevice9* device, int flags) override {
        Log().push_back(name_ + ".Render");
        const HRESULT own = renderResult_;
        const HRESULT forwarded = mv3daxisobject::Render(device, flags);
        // The base class has drawn by now even when a failure was set; the set failure then wins
        // over the forwarded result.
        return own < 0 ? own : forwarded;
    }
    double PickDistance(const D3DXVECTOR3*, const D3DXVECTOR3*) override { return pickDistance_; }
    mvstring GetDetailsText(int flags) override {
        return details_.empty() ? mv3daxisobject::GetDetailsText(flags) : mvstring(details_);
    }

    void SetTypeId(int32_t typeId) { typeId_ = typeId; }
    void SetParentCount(int count) { parentCount_ = count; }
    void SetRenderResult(HRESULT result) { renderResult_ = result; }
    void SetPickDistance(double distance) { pickDistance_ = distance; }
    void SetDetails(std::u16string details) { details_ = std::move(details); }

    static std::vector<std::string>& Log() {
        // Entries outlive the nodes and the test, so clear the log before counting on its
        // contents.
        static std::vector<std::string> log;
        return log;
    }

    DECLARE_STREAMER(mv3dtestnode, 1);

private:
    std::string name_;
    int32_t typeId_ = 506;
    int parentCount_ = 0;
    mvaxisobject* parents_[2] = {nullptr, nullptr};
    HRESULT renderResult_ = 0;
    double pickDistance_ = -1.0;
    std::u16string details_;
};

// The bytes of an object written to a program stream.
inline std::string WriteToProgramStream(const TStreamableBase& object) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    EXPECT_EQ(os.writeObject(object), PS_OK);
    return buffer.str();
}
