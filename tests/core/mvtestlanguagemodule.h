// A language module for tests: a resource module file holding the given
// string table, written to a temporary file and loaded; the module is freed
// and the file removed when the object goes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/windef.h"

class mvtestlanguagemodule {
public:
    using Entry = std::pair<UINT, std::u16string>;

    explicit mvtestlanguagemodule(const std::vector<Entry>& strings);
    ~mvtestlanguagemodule();
    mvtestlanguagemodule(const mvtestlanguagemodule&) = delete;
    mvtestlanguagemodule& operator=(const mvtestlanguagemodule&) = delete;

    HINSTANCE Handle() const { return module_; }

private:
    std::string path_;
    HINSTANCE module_ = nullptr;
};
