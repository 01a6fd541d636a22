/*
 * Arrivals collect in one vector until BeginFrame swaps them into view.
 */
#include "PadEvents.h"

PadEvents::PadEvents() {
    pending_.reserve(32);
    thisFrame_.reserve(32);
}

void PadEvents::BeginFrame() {
    thisFrame_.swap(pending_);
    pending_.clear();
}
