// The player-AI pieces an inbound and a half-court spacing ask for: whether
// the inbound is pressed, whether a point falls short of the frontcourt,
// the receivers' cut targets (no cut routes exist yet: a receiver's target
// is where it stands), the move toward a target (it steers there at its
// speed and ends on arrival) and the spread toward a sideline. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

extern const BEHAVIOR_DESC Behavior_MoveToTarget;
extern const BEHAVIOR_DESC Behavior_SpreadWide;

struct BEHAVIOR_MOVE_TARGET_PARAMS {
  float target[4];
  int32_t words[3];
  int32_t pressed;
  float speed;
  int32_t flag;
};

struct BEHAVIOR_SPREAD_PARAMS {
  float point[4];
  int32_t word;  // 1
  int32_t side;  // -1 left, +1 right
};

// 1 when the offence's attack direction times the current ball's z is
// above 0.
int32_t Behavior_IsInboundPressed();
// 1 when the point's z times the offence's attack direction is below 121.92.
int32_t Behavior_IsPointShortOfFrontcourt(const float point[4]);
void Behavior_GetInboundCutTarget(const GAME_ACTOR* actor, float out[4]);
void Behavior_GetBaselineCutTarget(const GAME_ACTOR* actor, float out[4]);
// The speed a move is pushed with when none is given: by the planar
// distance to the target, above 609.6 1.0, above 304.8 0.7, above 152.4
// 0.5, else 0.41.
float Behavior_GetMoveSpeed(float distance);
// Pushes the move toward the target (a move entry on top is removed first
// unless pinned); a speed of 0 or less is chosen by the distance. The new
// entry, or null.
BEHAVIOR_ENTRY* Behavior_PushMoveToTarget(GAME_ACTOR* actor, const float target[4], const int32_t words[3],
                                          int32_t pressed, float speed, int32_t flag);
// Nothing when the actor runs a lane; otherwise pushes the spread with the
// point, word 1 and the side. The new entry, or null.
BEHAVIOR_ENTRY* Behavior_PushSpreadWide(GAME_ACTOR* actor, const float point[4], int32_t side);
