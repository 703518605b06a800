/*
 * Start claims an empty slot, and End empties it only for the finger holding it.
 */
#include "apps/web/PrimaryTouch.h"

bool PrimaryTouch::Start(long identifier) {
    if (_primary) {
        return false;
    }
    _primary = identifier;
    return true;
}

bool PrimaryTouch::End(long identifier) {
    if (!Is(identifier)) {
        return false;
    }
    _primary.reset();
    return true;
}
