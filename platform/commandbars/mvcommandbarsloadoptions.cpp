/*
 * Builds the dispatch table of the options object at start-up and creates instances; the storage
 * of the options lies in the class template behind the alias.
 */
#include "platform/commandbars/mvcommandbarsloadoptions.h"

#include <utility>

#include "platform/com/mvcomobject.h"

namespace {

using options = mvcommandbarsloadoptions;

// Expands N from 0 to 7 into rows with ids 1 to 8, each bound to its own GetOption and PutOption
// instance.
template <int... N> constexpr auto OptionRows(std::integer_sequence<int, N...>) {
    return std::array<mvdispatchmember, sizeof...(N)>{
        MV_DISPATCH_PROPERTY(options, N + 1, u"Option", GetOption<N + 1>, PutOption<N + 1>)...};
}

const auto OptionMembers = OptionRows(std::make_integer_sequence<int, 8>{});
const mvdispatchtable OptionTable{OptionMembers};

} // namespace

mvcomptr<mvcommandbarsloadoptions> mvcommandbarsloadoptions::Create() {
    return mvcomptr<mvcommandbarsloadoptions>::Adopt(
        mvcomobjectnolock<mvcommandbarsloadoptions>::Create().Detach());
}

const mvdispatchtable& mvcommandbarsloadoptions::DispatchTable() {
    return OptionTable;
}
