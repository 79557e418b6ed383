// The HORSE shooter's behaviour: a computer shooter draws his place and
// called shot from the HORSE shot module, walks there with the ball and
// begins the shot's approach; a user shooter begins it where he stands with
// the shot he has called once the shot is set or he presses shoot. The
// entry stays while the shot state runs and pops after it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_HORSE_SHOOTING;

struct BEHAVIOR_HORSE_SHOOTING_WORDS {
  int32_t phase;  // 0 choose, 1 walk, 2 in the shot
  int32_t row;
  float place[4];
  float since;  // gameplay time the walk began
};
constexpr uint32_t BEHAVIOR_HORSE_SHOOT_BUTTON = 0x10u;
constexpr float BEHAVIOR_HORSE_PLACE_TOLERANCE = 30.48f;
constexpr float BEHAVIOR_HORSE_WALK_LIMIT = 8.0f;  // s: a walk blocked longer shoots from where it stands

// The shooter's stack cleared and the behaviour pushed.
BEHAVIOR_ENTRY* Behavior_StartHorseShooting(GAME_ACTOR* actor);
int32_t Behavior_UpdateHorseShooting(GAME_ACTOR* actor, void* params);
