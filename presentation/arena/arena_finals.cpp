#include "presentation/arena/arena_finals.h"

// Nothing is spoken over the public address, so there is nothing to stop.
void Arena_StopPaSpeech() {}
int32_t Arena_IsPaSpeechPending() { return 0; }
int32_t Arena_IsEndResourceHeld() { return 0; }
void Arena_ReleaseEndResource() {}

