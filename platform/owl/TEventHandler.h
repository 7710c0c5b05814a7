// TEventHandler: the root of every class that answers window messages and
// commands through a message response table (windows, dialogs, controls,
// the application). Each class declares its table with
// DECLARE_RESPONSE_TABLE and defines it in its .cpp:
//
//   DEFINE_RESPONSE_TABLE1(TMine, TWindow)
//     EV_COMMAND(CM_ADD, CmAdd),
//     EV_WM_SIZE,
//   END_RESPONSE_TABLE;
//
// An entry holds the event (a message, a command id, a command-enable id,
// or a control's notification code and id), a dispatcher that cracks
// wParam and lParam into the handler's arguments, and the member handler
// (the dispatcher is instantiated for that handler). Find searches the
// most derived class's table first, then its bases' tables in the order the
// DEFINE names them; the first entry that matches wins.
//
// The EV_ entry macros are in TDispatch.h.
#pragma once

#include <cstdint>

#include "platform/win/windef.h"

enum class TEventKind : uint8_t {
    Message,       // a window message by number
    Command,       // WM_COMMAND from a menu, an accelerator or a clicked button, by id
    CommandEnable, // the command-enable query of a command id
    Notify,        // a control's notification code and the control's id
};

// The event being looked up; Find fills in how to run the entry it found.
struct TEventInfo {
    TEventInfo(TEventKind kind, UINT code, UINT id = 0) : Kind(kind), Code(code), Id(id) {}

    TEventKind Kind;
    UINT Code; // the message or notification code (0 for commands and enablers)
    UINT Id;   // the command or control id (0 for messages)

    // Runs the entry found.
    LRESULT Dispatch(WPARAM wParam, LPARAM lParam) const { return Invoke(Object, Entry, wParam, lParam); }

    void* Object = nullptr;
    const void* Entry = nullptr;
    LRESULT (*Invoke)(void* object, const void* entry, WPARAM wParam, LPARAM lParam) = nullptr;
};

// One entry of the table of class T; a null dispatcher ends the table.
template <class T> struct TResponseTableEntry {
    TEventKind Kind;
    UINT Code;
    UINT Id;
    LRESULT (*Dispatcher)(T& target, WPARAM wParam, LPARAM lParam);
};

class TEventHandler {
public:
    virtual ~TEventHandler() = default;

    // True when a table of this object has an entry for the event; the
    // info can then dispatch it.
    virtual bool Find(TEventInfo& info);

protected:
    template <class T>
    static bool SearchEntries(const TResponseTableEntry<T>* entries, T& object, TEventInfo& info) {
        for (const TResponseTableEntry<T>* entry = entries; entry->Dispatcher != nullptr; ++entry) {
            if (entry->Kind == info.Kind && entry->Code == info.Code && entry->Id == info.Id) {
                info.Object = &object;
                info.Entry = entry;
                info.Invoke = &InvokeEntry<T>;
                return true;
            }
        }
        return false;
    }

private:
    template <class T>
    static LRESULT InvokeEntry(void* object, const void* entry, WPARAM wParam, LPARAM lParam) {
        return static_cast<const TResponseTableEntry<T>*>(entry)->Dispatcher(*static_cast<T*>(object), wParam,
                                                                             lParam);
    }
};

// Inside the class declaration. Leaves the access at public.
#define DECLARE_RESPONSE_TABLE(cls)                                                                          \
private:                                                                                                     \
    using TMyClass = cls;                                                                                    \
    static const TResponseTableEntry<cls> ResponseTableEntries[];                                            \
                                                                                                             \
public:                                                                                                      \
    bool Find(TEventInfo& info) override

// In the class's .cpp, followed by the entries and END_RESPONSE_TABLE.
#define DEFINE_RESPONSE_TABLE1(cls, base)                                                                    \
    bool cls::Find(TEventInfo& info) {                                                                       \
        return SearchEntries(ResponseTableEntries, *this, info) || base::Find(info);                         \
    }                                                                                                        \
    const TResponseTableEntry<cls> cls::ResponseTableEntries[] = {

#define DEFINE_RESPONSE_TABLE2(cls, base1, base2)                                                            \
    bool cls::Find(TEventInfo& info) {                                                                       \
        return SearchEntries(ResponseTableEntries, *this, info) || base1::Find(info) || base2::Find(info);   \
    }                                                                                                        \
    const TResponseTableEntry<cls> cls::ResponseTableEntries[] = {

#define END_RESPONSE_TABLE                                                                                   \
    { TEventKind::Message, 0, 0, nullptr }                                                                   \
    }
