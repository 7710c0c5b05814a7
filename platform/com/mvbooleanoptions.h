// An options object: boolean properties with dispatch ids 1 to N that a
// caller sets before handing the object on (or once, on a component), read
// back as given. Components whose options change nothing of their own
// behaviour keep them so.
#pragma once

#include <array>
#include <utility>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"

template <class I, int N> class mvbooleanoptions : public mvdispatchimpl<mvbooleanoptions<I, N>, I> {
public:
    static constexpr int Count = N;

    static mvcomptr<mvbooleanoptions> Create() {
        return mvcomptr<mvbooleanoptions>::Adopt(mvcomobjectnolock<mvbooleanoptions>::Create().Detach());
    }

    void* FindInterface(REFIID iid) { return mvfindinterface<I, IDispatch>(this, iid); }

    static const mvdispatchtable& DispatchTable() {
        static const auto rows = Rows(std::make_integer_sequence<int, N>{});
        static const mvdispatchtable table{rows};
        return table;
    }

    template <int K> HRESULT GetOption(VARIANT_BOOL* value) {
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = options_[K - 1] ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    template <int K> HRESULT PutOption(VARIANT_BOOL value) {
        options_[K - 1] = value != VARIANT_FALSE;
        return S_OK;
    }
    // Option id (from 1); false out of range.
    bool Option(int id) const { return id >= 1 && id <= N && options_[id - 1]; }

protected:
    mvbooleanoptions() = default;
    ~mvbooleanoptions() = default;

private:
    template <int... K> static constexpr auto Rows(std::integer_sequence<int, K...>) {
        return std::array<mvdispatchmember, sizeof...(K)>{
            MV_DISPATCH_PROPERTY(mvbooleanoptions, K + 1, u"Option", GetOption<K + 1>, PutOption<K + 1>)...};
    }

    std::array<bool, N> options_{};
};
