// mvchangestamp: a number from one counter that the whole program shares and
// that only goes up. An object keeps one and renews it at every change of
// what its record writes, so that a record written earlier is known to be
// still right while the stamp is the same (mvrecordcache). A new stamp is
// never one given before: an object made where a freed one lay, or a copy,
// never matches the record of another.
//
// Every renewal is also noted, so that a pass over a long list can tell
// without looking at each entry that none of the stamps it read has changed
// since it began (Mark, ChangedSince): a stamp that changes is noted with
// its old value, which is at most the newest stamp the pass read when the
// pass read it. A stamp whose value is also worked out from other state (a
// list's cursor, mvdoublelistinstance) notes that state's changes itself
// (NoteChangeOf).
#pragma once

#include <cstdint>
#include <utility>

class mvchangestamp {
public:
    // A point in the history of stamps, from which changes are noted.
    struct TMark {
        uint64_t epoch = 0;
    };

    mvchangestamp() : value_(Next()) {}
    mvchangestamp(const mvchangestamp&) : value_(Next()) {}
    mvchangestamp& operator=(const mvchangestamp&) {
        Renew();
        return *this;
    }

    uint64_t Get() const { return value_; }
    void Renew() {
        NoteChangeOf(value_);
        value_ = Next();
    }
    // Renews a stamp that no pass has seen yet, so that no pass needs to
    // hear of it.
    void RenewUnseen() { value_ = Next(); }
    // Stores the value in the field, renewing the stamp when it differs, so
    // that writing a field its own value keeps the record's stamp.
    template <class Field, class Value> void Set(Field& field, Value&& value) {
        if (!(field == value)) {
            field = std::forward<Value>(value);
            Renew();
        }
    }

    // Begins a pass: the mark to ask ChangedSince with when the next pass
    // begins.
    static TMark Mark();
    // Whether a stamp not newer than `newestRead` may have changed since the
    // mark: true when one was noted, or when the mark is too old to tell.
    static bool ChangedSince(const TMark& mark, uint64_t newestRead);
    // The oldest stamp noted changed since the mark (0 when the mark is too
    // old to tell): stamps older than it are unchanged.
    static uint64_t OldestNotedSince(const TMark& mark);
    // Notes that a stamp of that value changed or may read otherwise now.
    static void NoteChangeOf(uint64_t value);

private:
    static uint64_t Next();

    uint64_t value_;
};
