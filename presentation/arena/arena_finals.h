// The arena's part in the end of a game and the breaks: the public-address
// speech, the end-of-game resource and the finals trophy props
// ("kavfinals.iff"). No public-address speech is spoken yet and no loader
// reads the props package, so nothing is pending, the end resource is
// never held and a requested props package never reports loaded; the
// request itself is kept. Main thread only.
#pragma once
#include <cstdint>

constexpr char16_t ARENA_FINALS_PROPS_PACKAGE[] = u"kavfinals.iff";

void Arena_StopPaSpeech();
int32_t Arena_IsPaSpeechPending();
int32_t Arena_IsEndResourceHeld();
void Arena_ReleaseEndResource();

void Arena_RequestFinalsProps();
// 1 once a props package has been asked for (until the match ends).
int32_t Arena_IsFinalsPropsRequested();
int32_t Arena_IsFinalsPropsLoaded();
void Arena_CreateFinalsProps();
void Arena_ShowFinalsProps();
void Arena_ResetFinalsSequence();
void Arena_UpdateFinalsProps();
// The match's end: no props asked for.
void Arena_ClearFinalsProps();
