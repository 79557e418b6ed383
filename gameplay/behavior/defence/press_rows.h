// The pressing rows of the defence as the actor core uses them: pressing an
// opponent closely (traps and contact coverage push it), the post-switch
// row of a defender taking over a posting attacker, and the shading of a
// defender between the ball holder and his man. The player AI's movement
// does not run them yet: an entry keeps its parameters and stays until its
// done word ends it or something pops it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

extern const BEHAVIOR_DESC Behavior_PressOpponent;
extern const BEHAVIOR_DESC Behavior_PostSwitch;

struct BEHAVIOR_PRESS_PARAMS {
  float target_point[4];
  BEHAVIOR_ACTOR_REF target;
  int32_t hold;  // the value given at the push
  int32_t done;  // set while hold is 0: the entry ends at its next update
  float start_time;
  float time_word;
};

// Pushes the pressing row under any pinned top unless the stack already
// holds it: the new entry, or null (already pressing, full stack, null
// actor).
BEHAVIOR_ENTRY* Behavior_PushPressOpponent(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value);
// 1 when the stack holds the pressing row (with top_only, as its top entry).
int32_t Behavior_IsPressingOpponent(GAME_ACTOR* actor, int32_t top_only);
// Tells the topmost pressing entry to stop (done set when its hold is 0).
void Behavior_StopPressOpponent(GAME_ACTOR* actor);
int32_t Behavior_IsTopPostSwitch(GAME_ACTOR* actor);
// The defender's move target := holder + (attacker - holder) x weight, in
// the move-to entry on top of its stack (pushed when the top is another).
void Behavior_ShadeBetween(GAME_ACTOR* defender, const GAME_ACTOR* holder, const GAME_ACTOR* attacker, float weight);
