// Three pushes the practice's situation roles, the drill rows and the
// reaction rows name: the crash-and-face of an offence player after a shot
// (he takes a spot at a distance from the basket he attacks, on his line
// to it, and faces the ball until its deadline), the defensive return of a
// player not on the offence (he jogs back until his team has the ball) and
// the isolation set-up (the isolation behaviour under a pinned top, its
// first words cleared). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr float BEHAVIOR_CRASH_FACE_SECONDS = 2.5f;
constexpr float BEHAVIOR_CRASH_FACE_NEAR = 167.64f;
constexpr float BEHAVIOR_CRASH_FACE_MIN = 121.92f;
constexpr float BEHAVIOR_CRASH_FACE_SPAN = 182.88f;
constexpr float BEHAVIOR_CRASH_FACE_LIGHT = 0.635f;
// The rating the second flag is drawn against (the rebound rating).
constexpr int32_t BEHAVIOR_CRASH_FACE_RATING = 22;

struct BEHAVIOR_CRASH_FACE_PARAMS {
  float deadline;  // game time
  float distance;  // from the attacked basket
  float weight;    // the steering speed
  int32_t second_flag;
};
extern const BEHAVIOR_DESC BEHAVIOR_CRASH_AND_FACE;

// For a player of the offence only: finds or pushes the crash-and-face with
// the deadline now + 2.5 s; distance 167.64 at weight 1 when flag or value
// is set, else a draw of 121.92 + r x 182.88 capped by his distance to the
// basket, at weight 0.635; with `a` even, a draw against his rebound rating
// sets the second flag (kept in the entry; nothing reads it yet). Null for
// anyone else.
BEHAVIOR_ENTRY* Behavior_StopAndFace(GAME_ACTOR* player, int32_t value, int32_t flag, int32_t a);
// For a player not of the offence: the jog back, unless on his stack.
BEHAVIOR_ENTRY* Behavior_PushDefenceReturn(GAME_ACTOR* actor);
// Null when no entry could be pushed. The value has no word in the
// isolation behaviour's block.
BEHAVIOR_ENTRY* Behavior_PushIsolationSetup(GAME_ACTOR* player, int32_t value);
