// Properties and methods by dispatch id, property bags, connection points
// and event sinks.
#include <gtest/gtest.h>

#include <vector>

#include "mvtestcontrol.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/com/mvpropertybag.h"
#include "tests/platform/com/mvtestnotifysink.h"

namespace {

// Drives a test control through its automation interface and checks result codes, converted values
// and the control's own fields. Each fixture test gets a fresh control, and calls go either
// through the driver, which packs the arguments, or straight to Invoke when the raw parameters
// matter. The driver is built from the control pointer, so the control must stay declared before
// it. Sinks attached through connection points record what the control asks and announces, while
// property bags load and save the same fields. The last test needs no fixture and uses a control
// as the source of events for a sink object.
class Dispatch : public ::testing::Test {
protected:
    mvcomptr<mvcomobjectnolock<mvtestcontrol>> control_ = mvcomobjectnolock<mvtestcontrol>::Create();
    IDispatch* Object() const { return static_cast<IDispatch*>(control_.Get()); }
    mvdispatchdriver driver_{Object()};
};

TEST_F(Dispatch, PropertiesGetAndPutWithConversion) {
    ASSERT_EQ(driver_.Put(DispidFile, mvvariant(u"pages/a.mvg")), S_OK);
    mvvariant file;
    ASSERT_EQ(driver_.Get(DispidFile, &file), S_OK);
    EXPECT_EQ(file.Text(), u"pages/a.mvg");
    // Compares the two string addresses, not the text, which the line above has already checked.
    EXPECT_NE(file.bstrVal, control_->file) << "the getter hands out a copy";

    ASSERT_EQ(driver_.Put(DispidShowToolbar, mvvariant(u"false")), S_OK);
    bool shown = true;
    ASSERT_EQ(driver_.GetBool(DispidShowToolbar, &shown), S_OK);
    EXPECT_FALSE(shown);
    ASSERT_EQ(driver_.Put(DispidShowToolbar, mvvariant(true)), S_OK);
    // Variant TRUE is the 16-bit pattern 0xFFFF. Widened as a signed value it is -1; widened as
    // unsigned it would be 65535 and fail here.
    EXPECT_EQ(control_->showToolbar, -1) << "a 16-bit TRUE arrives sign-extended";

    ASSERT_EQ(driver_.Put(DISPID_BACKCOLOR, mvvariant(LONG{0x00FF00})), S_OK);
    EXPECT_EQ(control_->backColor, 0x00FF00u);
    LONG count = 0;
    ASSERT_EQ(driver_.GetLong(DispidCount, &count), S_OK);
    EXPECT_EQ(count, 3);
}

TEST_F(Dispatch, InvokeRefusesWhatTheTableDoesNotOffer) {
    struct mvcase {
        const char* name;
        DISPID id;
        WORD flags;
        UINT argumentCount;
        HRESULT result;
    };
    const mvcase cases[] = {
        {"unknown id", 77, DISPATCH_PROPERTYGET, 0, DISP_E_MEMBERNOTFOUND},
        {"put on a read-only property", DispidCount, DISPATCH_PROPERTYPUT, 1, DISP_E_MEMBERNOTFOUND},
        {"put without a value", DispidFile, DISPATCH_PROPERTYPUT, 0, DISP_E_BADPARAMCOUNT},
        {"get with an argument", DispidCount, DISPATCH_PROPERTYGET, 1, DISP_E_BADPARAMCOUNT},
        {"method with too few arguments", DispidBounds, DISPATCH_METHOD, 1, DISP_E_BADPARAMCOUNT},
    };
    for (const mvcase& item : cases) {
        SCOPED_TRACE(item.name);
        // The array holds one value in each row; argumentCount decides whether Invoke is told
        // about it, so a row with 0 passes the same pointer but announces nothing.
        mvvariant arguments[1] = {mvvariant(LONG{1})};
        // A property put must name its new value with DISPID_PROPERTYPUT. The named count is
        // therefore 1 for put rows and 0 for gets and methods.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{arguments, &named, item.argumentCount,
                              (item.flags & DISPATCH_PROPERTYPUT) != 0 ? 1u : 0u};
        mvvariant result;
        EXPECT_EQ(Object()->Invoke(item.id, IID_NULL, 0, item.flags, &parameters, &result, nullptr, nullptr),
                  item.result);
    }
    // Text is converted for a numeric property when it reads as a number, but "red" does not, so
    // the put ends in a type mismatch.
    EXPECT_EQ(driver_.Put(DISPID_BACKCOLOR, mvvariant(u"red")), DISP_E_TYPEMISMATCH);
    mvvariant result;
    // The interface id argument of Invoke is reserved and must be IID_NULL; another id is refused
    // even though the dispatch id and flags are valid.
    EXPECT_EQ(Object()->Invoke(DispidFile, IDispatch::Iid, 0, DISPATCH_PROPERTYGET, nullptr, &result, nullptr,
                               nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST_F(Dispatch, MethodsTakeArgumentsInOrderByReferenceAndLeftOut) {
    LONG left = 0, top = 0, right = 0, bottom = 0;
    mvvariant result;
    // The arguments are listed in the method's own order, although DISPPARAMS stores them last
    // first. Getting 1, 2, 30, 40 in the right variables shows that the reversal is done exactly
    // once.
    ASSERT_EQ(
        driver_.Call(DispidBounds,
                     {mvvariant::ByReference(&left), mvvariant::ByReference(&top),
                      mvvariant::ByReference(&right), mvvariant::ByReference(&bottom), mvvariant::Missing()},
                     &result),
        S_OK);
    EXPECT_EQ(result.lVal, 4);
    EXPECT_EQ((std::vector<LONG>{left, top, right, bottom}), (std::vector<LONG>{1, 2, 30, 40}));
    ASSERT_EQ(driver_.Call(DispidBounds, {mvvariant::ByReference(&left), mvvariant::ByReference(&top),
                                          mvvariant::ByReference(&right), mvvariant::ByReference(&bottom),
                                          mvvariant(LONG{10})}),
              S_OK);
    // The final argument scales the result: 40 with it left out, 40 * 10 = 400 with 10 given.
    // Leaving it out therefore acts like a factor of 1.
    EXPECT_EQ(bottom, 400);
}

TEST_F(Dispatch, NamesFindIdsWithoutRegardToCase) {
    // The names are held in mutable strings because LPOLESTR points to non-const text, and each
    // string must outlive the array that points into it.
    std::u16string name = u"showtoolbar";
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    ASSERT_EQ(Object()->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, DispidShowToolbar);
    std::u16string unknown = u"Colour";
    names[0] = unknown.data();
    EXPECT_EQ(Object()->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // A failed lookup overwrites the id, so the value found by the earlier success cannot be
    // mistaken for an answer.
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(Dispatch, ContainerMayRefuseAndHearsOfChanges) {
    auto sink = mvcomobjectnolock<mvtestnotifysink>::Create();
    mvcomptr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(IPropertyNotifySink::Iid, point.Receive()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IPropertyNotifySink*>(sink.Get()), &cookie), S_OK);
    EXPECT_NE(cookie, 0u);

    // S_FALSE from the sink means the edit is refused. The put passes that code on, and since
    // SUCCEEDED(S_FALSE) is true, a caller must compare with S_OK to notice that nothing was
    // stored.
    sink->answer = S_FALSE;
    EXPECT_EQ(driver_.Put(DispidFile, mvvariant(u"a.mvg")), S_FALSE);
    EXPECT_EQ(control_->file, nullptr);
    EXPECT_TRUE(sink->changed.empty());

    sink->answer = S_OK;
    EXPECT_EQ(driver_.Put(DispidFile, mvvariant(u"a.mvg")), S_OK);
    EXPECT_EQ(sink->changed, std::vector<DISPID>{DispidFile});
    EXPECT_EQ(driver_.Put(DispidFile, mvvariant(u"a.mvg")), S_OK) << "the same text changes nothing";
    // Two requests so far: the refused put and the accepted one. The third put carried equal text
    // and returned before asking the sink.
    EXPECT_EQ(sink->requested.size(), 2u);

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(driver_.Put(DispidFile, mvvariant(u"b.mvg")), S_OK);
    EXPECT_EQ(sink->requested.size(), 2u) << "a disconnected sink hears nothing";
}

TEST_F(Dispatch, ConnectionPointsRefuseWrongSinksAndInterfaces) {
    mvcomptr<IConnectionPoint> point;
    EXPECT_EQ(control_->FindConnectionPoint(IDispatch::Iid, point.Receive()), CONNECT_E_NOCONNECTION);
    // The failed search must leave the pointer empty, because the same variable is used again for
    // the search that succeeds.
    EXPECT_FALSE(point);
    ASSERT_EQ(control_->FindConnectionPoint(IPropertyNotifySink::Iid, point.Receive()), S_OK);
    // Starts at a nonzero value so that the zero checked below proves that the refused Advise
    // cleared it.
    DWORD cookie = 99;
    // Another control serves as the wrong sink: it has IDispatch but not the notification
    // interface this connection point asks for.
    auto wrong = mvcomobjectnolock<mvtestcontrol>::Create();
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(wrong.Get()), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    mvcomptr<IConnectionPointContainer> owner;
    ASSERT_EQ(point->GetConnectionPointContainer(owner.Receive()), S_OK);
    EXPECT_EQ(owner.Get(), static_cast<IConnectionPointContainer*>(control_.Get()));
}

TEST_F(Dispatch, PropertyBagLoadsParamsStraightIntoMembers) {
    auto sink = mvcomobjectnolock<mvtestnotifysink>::Create();
    mvcomptr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(IPropertyNotifySink::Iid, point.Receive()), S_OK);
    DWORD cookie = 0;
    // The sink is connected before loading so that an empty request list means the setters were
    // bypassed, not that nobody was listening.
    ASSERT_EQ(point->Advise(static_cast<IPropertyNotifySink*>(sink.Get()), &cookie), S_OK);

    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    bag->SetText(u"file", u"pages/b.mvg"); // params are matched without regard to case
    bag->SetText(u"ShowToolbar", u"true");
    bag->SetText(u"BackColor", u"255");
    bag->SetText(u"_cx", u"2540");
    // No member takes this name; the load must still return S_OK.
    bag->SetText(u"Unrelated", u"x");
    ASSERT_EQ(control_->Load(bag.Get(), nullptr), S_OK);
    EXPECT_EQ(std::u16string_view(control_->file), u"pages/b.mvg");
    EXPECT_EQ(control_->showToolbar, -1);
    EXPECT_EQ(control_->extentX, 2540u);
    EXPECT_EQ(control_->backColor, 255u);
    EXPECT_EQ(control_->backColorPuts, 1) << "a dispatch entry goes through the property's put";
    EXPECT_TRUE(sink->requested.empty()) << "data entries bypass the setters";
    point->Unadvise(cookie);

    // A value that cannot take its type is skipped; the rest still load.
    auto bad = mvcomobjectnolock<mvpropertybag>::Create();
    bad->SetText(u"ShowToolbar", u"sometimes");
    bad->SetText(u"File", u"c.mvg");
    // Load reports the failure yet goes on past it, so an error code here does not mean that the
    // control is unchanged: File below has its new text and ShowToolbar keeps the earlier -1.
    EXPECT_EQ(control_->Load(bad.Get(), nullptr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(std::u16string_view(control_->file), u"c.mvg");
    EXPECT_EQ(control_->showToolbar, -1);
}

TEST_F(Dispatch, PropertyBagSaveWritesEveryEntry) {
    control_->backColor = 0x123456;
    control_->showToolbar = 0;
    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    ASSERT_EQ(control_->Save(bag.Get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->Count(), 4u);

    auto other = mvcomobjectnolock<mvtestcontrol>::Create();
    // Loading the saved bag into a second control shows that the written names and types are the
    // ones Load looks for.
    ASSERT_EQ(other->Load(bag.Get(), nullptr), S_OK);
    EXPECT_EQ(other->backColor, 0x123456u);
    EXPECT_EQ(other->showToolbar, 0);

    mvvariant missing;
    // The type set in the variant beforehand tells Read which type the caller wants back.
    missing.vt = VT_I4;
    EXPECT_EQ(bag->Read(u"NotThere", &missing, nullptr), E_INVALIDARG);
    mvvariant asText;
    asText.vt = VT_BSTR;
    ASSERT_EQ(bag->Read(u"BackColor", &asText, nullptr), S_OK);
    // The stored number is converted to the requested string type in decimal: 0x123456 is 1193046.
    EXPECT_EQ(asText.Text(), u"1193046");
}

TEST(EventSink, HandlersReceiveEventsUntilDisconnected) {
    auto source = mvcomobjectnolock<mvtestcontrol>::Create();
    std::vector<LONG> executed;
    int resized = 0;
    {
        mvdispeventsink sink(DIID_TestControlEvents);
        // Packs both arguments into one number so that their order shows: 4 and 2 give 42, swapped
        // they would give 24. A wrong argument count gives -1.
        sink.SetHandler(1, [&](std::span<VARIANT> arguments) {
            executed.push_back(arguments.size() == 2 ? arguments[0].lVal * 10 + arguments[1].lVal : -1);
            return S_OK;
        });
        sink.SetHandler(3, [&](std::span<VARIANT>) {
            ++resized;
            return S_OK;
        });
        ASSERT_EQ(sink.Advise(static_cast<IDispatch*>(source.Get())), S_OK);
        EXPECT_NE(sink.Cookie(), 0u);
        EXPECT_EQ(sink.Advise(static_cast<IDispatch*>(source.Get())), E_UNEXPECTED);

        // Fires through the source's own list of connections rather than at the sink, so after
        // Unadvise the loop finds no listener and the handlers stay silent.
        auto fire = [&](DISPID id, std::initializer_list<mvvariant> arguments) {
            for (const mvcomptr<IDispatch>& listener : source->events.Sinks<IDispatch>()) {
                EXPECT_EQ(mvdispatchdriver(listener.Get()).Call(id, arguments), S_OK);
            }
        };
        fire(1, {mvvariant(LONG{4}), mvvariant(LONG{2})});
        fire(2, {}); // no handler: ignored
        fire(3, {});
        EXPECT_EQ(executed, std::vector<LONG>{42});
        EXPECT_EQ(resized, 1);

        ASSERT_EQ(sink.Unadvise(), S_OK);
        EXPECT_EQ(sink.Cookie(), 0u);
        fire(1, {mvvariant(LONG{1}), mvvariant(LONG{1})});
        EXPECT_EQ(executed.size(), 1u);

        // Connects again so that the sink is still attached when the scope ends; the check after
        // the brace then tests the destructor and not the earlier Unadvise.
        ASSERT_EQ(sink.Advise(static_cast<IDispatch*>(source.Get())), S_OK);
    }
    EXPECT_EQ(source->events.ConnectionCount(), 0u) << "a sink going away disconnects itself";

    // The source has no connection point for this event interface, so Advise finds nothing to
    // attach to.
    mvdispeventsink unrelated(mvguid("00000000-1111-2222-3333-444444444444"));
    EXPECT_EQ(unrelated.Advise(static_cast<IDispatch*>(source.Get())), CONNECT_E_NOCONNECTION);
}

} // namespace
