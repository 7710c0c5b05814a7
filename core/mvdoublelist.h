// mvdoublelist: the handle of an object list. Copying a handle shares its
// instance (mvdoublelistinstance), which is how lists are passed by value;
// the last handle to let go destroys the instance, and an owning instance
// then drops its objects (deleting those no other owning list holds).
//
// A walk over a list remembers GetCurrentIndex, moves to 0, visits while not
// IsAtEnd with GetCurrent and Next, and moves back to the remembered index.
#pragma once

#include <cstdint>

#include "core/mvdoublelistinstance.h"
#include "core/mvobject.h"

class mvdoublelist : public mvobject {
public:
    // An empty owning list.
    mvdoublelist();
    // A handle without an instance, until its record gives it one.
    explicit mvdoublelist(StreamableInit);
    mvdoublelist(const mvdoublelist& other);
    mvdoublelist& operator=(const mvdoublelist& other);
    ~mvdoublelist() override;

    // The name of the object at the cursor, empty for an empty list,
    // "<<No List>>" without an instance.
    mvstring GetName() const override;
    virtual void MoveTo(int32_t index);

    mvdoublelistinstance* GetInstance() const { return instance_; }
    // The instance's change stamp (0 without one).
    uint64_t GetChangeStamp() const { return instance_ != nullptr ? instance_->GetChangeStamp() : 0; }

    int32_t GetCurrentIndex() const { return instance_ != nullptr ? instance_->GetCurrentIndex() : 0; }
    int32_t GetStoredIndex() const { return instance_ != nullptr ? instance_->GetStoredIndex() : -1; }
    mvobject* GetCurrent() const { return instance_ != nullptr ? instance_->GetCurrent() : nullptr; }
    int IsAtEnd() const { return instance_ != nullptr ? instance_->IsAtEnd() : 1; }
    int IsAtStart() const { return instance_ != nullptr ? instance_->IsAtStart() : 1; }
    void Next();

    // Appends every object of the other list in order (each gains a
    // reference); the other list's cursor is put back.
    mvdoublelist& AppendAll(const mvdoublelist& other);
    // prefix + " " + (the largest number that follows the prefix in a name of
    // the list, plus 1): "Equation 4" after "Equation 1" and "Equation 3".
    virtual mvstring MakeUniqueName(const mvstring& prefix) const;
    // The number that follows the prefix (after spaces) in the name, 0 when
    // the name does not start with the prefix or no digit follows.
    static long NumberAfterPrefix(const mvstring& name, const mvstring& prefix);
    // prefix + " " + (largest + 1).
    static mvstring NameAfter(const mvstring& prefix, long largest);

    DECLARE_STREAMER(mvdoublelist, 1);

protected:
    // Takes the instance (whose use count already counts this handle) in
    // place of the current one.
    void Adopt(mvdoublelistinstance* instance);

private:
    void Release();

    mvdoublelistinstance* instance_ = nullptr;
};
