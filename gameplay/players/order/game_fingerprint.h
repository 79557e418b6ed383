// A fingerprint of the gameplay state after a frame: the root timer and its
// last step, the game's random generator (the engine's is seeded from the
// timer at module start and is no gameplay state), the rules' clocks, period, score and
// offence, the ball, and per actor (in actor-list order) its kind, id,
// place, facing, animation state, clip and clip time and behaviour stack.
// Pointers enter by what they point at (an actor by its id, a clip by its
// header words), never by address, so the same game gives the same words in
// every build. A visitor hears every word with its name, so two builds'
// words can be compared one by one where their hashes part.
#pragma once
#include <cstdint>

// Hears one word of the state; `name` is a static text, `index` the actor's
// place in the list (-1 for state outside the actors).
typedef void (*GAME_FINGERPRINT_VISITOR)(void* context, const char* name, int32_t index, uint32_t word);

// Hands every word of the state to the visitor, in one fixed order.
void Player_VisitGameFingerprint(GAME_FINGERPRINT_VISITOR visitor, void* context);
// FNV-1a over the words, their bytes low first.
uint64_t Player_GetGameFingerprint();
