// A property bag kept in memory: a container fills it with the params of
// an object element (name and text) and hands it to the control's
// IPersistPropertyBag::Load; a control's Save writes into it. Names are
// matched without regard to ASCII case, as the params of a page are; the
// last write of a name wins. Names are found through an index, so that a
// page with any number of params fills its bag in linear time.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/mvvariant.h"
#include "platform/com/ocidl.h"

class mvpropertybag : public IPropertyBag {
public:
    void* FindInterface(REFIID iid);

    HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* errorLog) override;
    HRESULT Write(LPCOLESTR name, VARIANT* value) override;

    // A param as a page gives it: the value as text.
    void SetText(std::u16string_view name, std::u16string_view text);
    size_t Count() const { return entries_.size(); }

private:
    struct mventry {
        std::u16string name;
        mvvariant value;
    };
    mventry* Find(std::u16string_view name);

    std::vector<mventry> entries_;
    std::unordered_map<std::u16string, size_t> index_; // name in ASCII lower case -> entry
};
