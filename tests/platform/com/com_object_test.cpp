// Reference counting, interface lookup, class factories and the server
// module's locks and registration steps.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "mvtestcontrol.h"
#include "platform/com/mvcommodule.h"

namespace {

// Exercises a server module built from a two-entry object map: creating objects through factories,
// deciding when the module may unload, and running the registration steps. The map's registration
// function logs its calls in these file-level variables and returns a result the test chooses, so
// the fixture resets both before each test. The last test builds nested modules of its own to
// check which one is current.
std::vector<bool> registrySteps;
HRESULT nextRegistryResult = S_OK;

// Shared by both map entries, so the log shows how many steps ran and in which direction, but not
// for which class.
HRESULT RecordRegistryStep(bool registering) {
    registrySteps.push_back(registering);
    return nextRegistryResult;
}

constexpr CLSID CLSID_Other = mvguid("6E0F3A8E-51B2-4D7E-9A63-0C1D2E3F4A5B");

const std::array<mvobjectmapentry, 2> ObjectMap = {{
    {&CLSID_TestControl, &mvcomobject<mvtestcontrol>::CreateInstance, &RecordRegistryStep},
    {&CLSID_Other, &mvcomobject<mvtestcontrol>::CreateInstance, &RecordRegistryStep},
}};

class ServerModule : public ::testing::Test {
protected:
    void SetUp() override {
        registrySteps.clear();
        nextRegistryResult = S_OK;
    }
    mvcommodule module_{ObjectMap};
};

TEST_F(ServerModule, InstancesHoldTheModuleUntilTheLastRelease) {
    ASSERT_EQ(mvcommodule::Current(), &module_);
    mvcomptr<IClassFactory> factory;
    ASSERT_EQ(module_.GetClassObject(CLSID_TestControl, IClassFactory::Iid, factory.ReceiveVoid()), S_OK);
    EXPECT_EQ(module_.CanUnloadNow(), S_OK) << "a class factory alone does not hold the module";

    mvcomptr<IDispatch> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::Iid, control.ReceiveVoid()), S_OK);
    EXPECT_EQ(mvtestcontrol::Live(), 1);
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);

    // A second reference through another interface keeps it alive.
    mvcomptr<IConnectionPointContainer> container = control.As<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    // The object now lives through the container reference alone, so both the live count and the
    // module's hold must stay until that is released too.
    control.Reset();
    EXPECT_EQ(mvtestcontrol::Live(), 1);
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    container.Reset();
    EXPECT_EQ(mvtestcontrol::Live(), 0);
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);

    // A server lock holds the module without any object existing, and must be undone by a matching
    // FALSE call.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerModule, FactoriesAndLookupsRefuseWhatTheyCannotGive) {
    // Starts non-null so that the null check proves that the failing call cleared it.
    void* out = &module_;
    EXPECT_EQ(module_.GetClassObject(GUID_NULL, IClassFactory::Iid, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);

    mvcomptr<IClassFactory> factory;
    ASSERT_EQ(module_.GetClassObject(CLSID_TestControl, IClassFactory::Iid, factory.ReceiveVoid()), S_OK);
    // Created without a module lock: it counts in Live but does not keep the module loaded, which
    // the last two checks depend on.
    auto outer = mvcomobjectnolock<mvtestcontrol>::Create();
    out = &module_;
    EXPECT_EQ(factory->CreateInstance(static_cast<IDispatch*>(outer.Get()), IDispatch::Iid, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);

    // Asked for an interface it lacks, the new object is not left behind.
    out = &module_;
    EXPECT_EQ(factory->CreateInstance(nullptr, IClassFactory::Iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(mvtestcontrol::Live(), 1) << "only the outer one";
    EXPECT_EQ(module_.CanUnloadNow(), S_OK) << "objects without a lock do not hold the module";
}

TEST_F(ServerModule, EveryInterfaceGivesTheSameIdentity) {
    auto control = mvcomobject<mvtestcontrol>::Create();
    IUnknown* identities[3] = {};
    const IID* asked[] = {&IDispatch::Iid, &IConnectionPointContainer::Iid, &IPersistPropertyBag::Iid};
    for (int i = 0; i < 3; ++i) {
        mvcomptr<IUnknown> through;
        ASSERT_EQ(control->QueryInterface(*asked[i], through.ReceiveVoid()), S_OK);
        // Pointers from different interfaces may differ in address, so identity is compared by
        // asking each one for IUnknown.
        ASSERT_EQ(through->QueryInterface(IUnknown::Iid, reinterpret_cast<void**>(&identities[i])), S_OK);
        // Only the address is needed for comparison; control still holds the object, so the extra
        // reference can go at once.
        identities[i]->Release();
    }
    EXPECT_EQ(identities[0], identities[1]);
    EXPECT_EQ(identities[1], identities[2]);
    void* none = &identities;
    EXPECT_EQ(control->QueryInterface(IClassFactory::Iid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(control->QueryInterface(IDispatch::Iid, nullptr), E_POINTER);
}

TEST_F(ServerModule, RegistrationStopsAtTheFirstFailureUnregistrationTriesAll) {
    EXPECT_EQ(module_.RegisterServer(nullptr), S_OK);
    EXPECT_EQ(registrySteps, (std::vector<bool>{true, true}));

    registrySteps.clear();
    // Makes both steps fail: registering stops after one entry, while unregistering visits both
    // and still returns the failure.
    nextRegistryResult = SELFREG_E_CLASS;
    EXPECT_EQ(module_.RegisterServer(nullptr), SELFREG_E_CLASS);
    EXPECT_EQ(registrySteps, (std::vector<bool>{true}));

    registrySteps.clear();
    EXPECT_EQ(module_.UnregisterServer(nullptr), SELFREG_E_CLASS);
    EXPECT_EQ(registrySteps, (std::vector<bool>{false, false}));
}

TEST(ServerModuleStack, TheModuleBuiltLastIsCurrentUntilItGoes) {
    // Remembers the module current before the test, as leaving the scopes must bring back each
    // predecessor in turn.
    mvcommodule* before = mvcommodule::Current();
    {
        mvcommodule first({});
        {
            mvcommodule second({});
            EXPECT_EQ(mvcommodule::Current(), &second);
        }
        EXPECT_EQ(mvcommodule::Current(), &first);
    }
    EXPECT_EQ(mvcommodule::Current(), before);
}

} // namespace
