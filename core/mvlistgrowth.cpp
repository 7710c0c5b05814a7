/*
 * Records which list a pass saw and in what state, then tells whether that list has since changed
 * only by appending.
 */
#include "core/mvlistgrowth.h"

#include "core/mvdoublelistinstance.h"

void mvlistgrowth::End(const mvdoublelistinstance* instance, bool trusted) {
    // The mark taken at the start of the pass, so that changes made while it ran still count
    // against the next one.
    lastPass_ = begun_;
    instance_ = instance;
    serial_ = instance != nullptr ? instance->GetSerial() : 0;
    reshapes_ = instance != nullptr ? instance->GetReshapeCount() : 0;
    count_ = instance != nullptr ? instance->GetCount() : 0;
    trusted_ = trusted && instance != nullptr;
    if (!trusted_) {
        settledCount_ = 0;
        settledNewest_ = 0;
    }
}

// The instance is alive (the caller's); the one kept is compared by address
// first and read only when it is that one.
bool mvlistgrowth::IsGrownOnly(const mvdoublelistinstance* instance) const {
    return instance != nullptr && instance == instance_ && instance->GetSerial() == serial_ &&
           instance->GetReshapeCount() == reshapes_ && instance->GetCount() >= count_;
}

const mvdoublelistnode* mvlistgrowth::NodeAfter(const mvdoublelistinstance* instance, int32_t count) {
    if (instance == nullptr) {
        return nullptr;
    }
    if (count <= 0) {
        return instance->GetHead();
    }
    // Walking from the tail costs only the appended entries: with 1000 nodes and a count of 996,
    // four steps back reach the 996th, whose next is returned.
    const mvdoublelistnode* node = instance->GetTail();
    for (int32_t from = instance->GetCount(); from > count && node != nullptr; --from) {
        node = node->previous;
    }
    return node != nullptr ? node->next : nullptr;
}
