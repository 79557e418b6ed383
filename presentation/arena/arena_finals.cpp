#include "presentation/arena/arena_finals.h"

namespace arena_finals_local {
int32_t props_requested = 0;
}  // namespace arena_finals_local

// Nothing is spoken over the public address, so there is nothing to stop.
void Arena_StopPaSpeech() {}
int32_t Arena_IsPaSpeechPending() { return 0; }
int32_t Arena_IsEndResourceHeld() { return 0; }
void Arena_ReleaseEndResource() {}

void Arena_RequestFinalsProps() { arena_finals_local::props_requested = 1; }
int32_t Arena_IsFinalsPropsRequested() { return arena_finals_local::props_requested; }
// No loader reads the props package.
int32_t Arena_IsFinalsPropsLoaded() { return 0; }
// Reached only once the package has loaded.
void Arena_CreateFinalsProps() {}
void Arena_ShowFinalsProps() {}
void Arena_ResetFinalsSequence() {}
void Arena_UpdateFinalsProps() {}
void Arena_ClearFinalsProps() { arena_finals_local::props_requested = 0; }
