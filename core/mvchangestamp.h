// mvchangestamp: a number from one counter that the whole program shares and
// that only goes up. An object keeps one and renews it at every change of
// what its record writes, so that a record written earlier is known to be
// still right while the stamp is the same (mvrecordcache). A new stamp is
// never one given before: an object made where a freed one lay, or a copy,
// never matches the record of another.
#pragma once

#include <cstdint>
#include <utility>

class mvchangestamp {
public:
    mvchangestamp() : value_(Next()) {}
    mvchangestamp(const mvchangestamp&) : value_(Next()) {}
    mvchangestamp& operator=(const mvchangestamp&) {
        Renew();
        return *this;
    }

    uint64_t Get() const { return value_; }
    void Renew() { value_ = Next(); }
    // Stores the value in the field, renewing the stamp when it differs, so
    // that writing a field its own value keeps the record's stamp.
    template <class Field, class Value> void Set(Field& field, Value&& value) {
        if (!(field == value)) {
            field = std::forward<Value>(value);
            Renew();
        }
    }

private:
    static uint64_t Next();

    uint64_t value_;
};
