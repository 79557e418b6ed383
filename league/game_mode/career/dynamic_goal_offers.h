// The career engine's dynamic goals: short-term goals it sets the career
// player during a career game when the broadcast asks at a stoppage. Each
// goal type answers one trigger kind (0 a stoppage after the possession's
// marked event, 1 a stoppage without it, 2 the career player at the free
// throw line, 3 the period's end; 4 none) and names the stat the rating
// indicator follows while it runs. A type is offered at most once a
// period of a match. The goal types are made up, one a trigger kind. The
// goals-introduction-seen flag lives with the career for the program's
// run (the saved career has no word for it). Main thread only.
#pragma once
#include <cstdint>

struct GAMEMODE_DYNAMIC_GOAL_TYPE {
  int32_t type;     // 1..
  int32_t trigger;  // 0..3
  int32_t stat;     // the stat the goal counts
};
constexpr int32_t GAMEMODE_DYNAMIC_GOAL_TYPES = 4;
constexpr int32_t GAMEMODE_DYNAMIC_GOAL_NO_TRIGGER = 4;

// A goal type for the trigger kind and period, or 0 when none is offered:
// outside a career game (league mode 3 with the career player in the
// match), for trigger kind 4 or outside 0..3, or when its type was offered
// in this period already.
int32_t GameMode_OfferDynamicGoal(int32_t trigger, int32_t period);
// The goal type's row, null outside 1..GAMEMODE_DYNAMIC_GOAL_TYPES.
const GAMEMODE_DYNAMIC_GOAL_TYPE* GameMode_GetDynamicGoalType(int32_t type);
// Forgets this match's offers (the match's presentation start).
void GameMode_ResetDynamicGoalOffers();
int32_t GameMode_IsGoalsIntroSeen();
void GameMode_SetGoalsIntroSeen(int32_t seen);
