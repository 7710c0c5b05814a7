// mvobjecthold: keeps an object alive while a walk or a command works on
// it, even when the work drops the last list that held it; the object then
// goes when the hold ends. An object that no list held to begin with is
// left alone.
#pragma once

#include "core/mvobject.h"

class mvobjecthold {
public:
    explicit mvobjecthold(mvobject* object) : object_(object), wasHeld_(object->AddReference() > 1) {}
    ~mvobjecthold() {
        if (object_->ReleaseReference() < 1 && wasHeld_) {
            delete object_;
        }
    }
    mvobjecthold(const mvobjecthold&) = delete;
    mvobjecthold& operator=(const mvobjecthold&) = delete;

private:
    mvobject* object_;
    bool wasHeld_;
};
