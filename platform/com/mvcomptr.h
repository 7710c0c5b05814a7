// A counted interface pointer: adds a reference when it takes a pointer it
// does not own and releases it when it lets go, so that early returns never
// leak a reference.
#pragma once

#include <utility>

#include "platform/com/unknwn.h"

template <class I> class mvcomptr {
public:
    mvcomptr() = default;
    mvcomptr(std::nullptr_t) {}
    // Takes a new reference to pointer.
    mvcomptr(I* pointer) : pointer_(pointer) {
        if (pointer_ != nullptr) {
            pointer_->AddRef();
        }
    }
    mvcomptr(const mvcomptr& other) : mvcomptr(other.pointer_) {}
    mvcomptr(mvcomptr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ~mvcomptr() { Reset(); }

    mvcomptr& operator=(const mvcomptr& other) {
        mvcomptr copy(other);
        std::swap(pointer_, copy.pointer_);
        return *this;
    }
    mvcomptr& operator=(mvcomptr&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }

    // Adopts a reference the caller already owns (a creator's result).
    static mvcomptr Adopt(I* pointer) {
        mvcomptr result;
        result.pointer_ = pointer;
        return result;
    }
    // Hands the reference to the caller.
    I* Detach() { return std::exchange(pointer_, nullptr); }
    void Reset() {
        if (I* old = std::exchange(pointer_, nullptr)) {
            old->Release();
        }
    }
    // For out parameters: releases what is held and returns the slot.
    I** Receive() {
        Reset();
        return &pointer_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Asks the object for another interface; null when it has none.
    template <class J> mvcomptr<J> As() const {
        mvcomptr<J> result;
        if (pointer_ != nullptr) {
            pointer_->QueryInterface(J::Iid, result.ReceiveVoid());
        }
        return result;
    }

    I* Get() const { return pointer_; }
    I* operator->() const { return pointer_; }
    I& operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    friend bool operator==(const mvcomptr& a, const mvcomptr& b) { return a.pointer_ == b.pointer_; }

private:
    I* pointer_ = nullptr;
};
