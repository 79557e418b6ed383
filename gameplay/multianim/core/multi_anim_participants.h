// Who takes part in an actor's multi-actor animation, as the cameras ask
// it: the members of the ring its group state links, in slot order. A
// member counts only while its state holds the group (locked, the same
// animation resource, a ring that closes on itself through live actors),
// so a parameter block left over from an ended group names no one. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor plays its part in a multi-actor animation.
int32_t Player_IsInMultiAnim(const GAME_ACTOR* actor);
// The participants in slot order, at most capacity of them; their count
// (0 when the actor is in none).
int32_t Player_GetMultiAnimParticipants(const GAME_ACTOR* actor, const GAME_ACTOR** out, int32_t capacity);
// The participant at (own slot + n) modulo the count; null when the actor
// is in none or n is not in 0..count - 1.
const GAME_ACTOR* Player_GetMultiAnimParticipant(const GAME_ACTOR* actor, int32_t n);
