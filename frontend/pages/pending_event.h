// The front end's pending-event slot: one event (a hash and a value) kept
// for a menu process until the front end takes it. A null process or hash
// stores nothing; a newer event replaces an older one. Main thread.
#pragma once
#include <cstdint>

void FrontEndPage_SetPendingEvent(void* process, uint32_t event_hash, int32_t value);
// The hash pending for the process (0 none); the value through the pointer.
uint32_t FrontEndPage_GetPendingEvent(const void* process, int32_t* out_value);
void FrontEndPage_ClearPendingEvent();
