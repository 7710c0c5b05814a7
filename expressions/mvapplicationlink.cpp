/*
 * Keeps the installed link in one file-local pointer, null at first; replacing a link deletes
 * nothing.
 */
#include "expressions/mvapplicationlink.h"

namespace {

mvapplicationlink* installedLink = nullptr;

} // namespace

mvapplicationlink* mvapplicationlink::Get() {
    return installedLink;
}

mvapplicationlink* mvapplicationlink::Install(mvapplicationlink* link) {
    mvapplicationlink* previous = installedLink;
    installedLink = link;
    return previous;
}
