// The ball handler's attack options and the drill spot picks: the two
// weighted pickers of the attack chain (option codes 0..5 weighted by the
// handler's roster attributes, the chain count and the game type's rule
// bit 18), the tests whether an option's animation still runs, the
// readiness test of the offensive decisions, whether a computer holder
// follows his team's call, a drill's zone spot and the sidestep out of a
// passing lane. Draws come from the game generator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The weighted pick over {code, weight} pairs: a draw times the total
// walks the pairs but the last; the last when none is picked (also when
// every weight is 0). Draws one word; -1 for an empty list.
struct BEHAVIOR_OPTION_PAIR {
  int32_t code;
  float weight;
};
int32_t Behavior_PickWeightedOption(const BEHAVIOR_OPTION_PAIR* pairs, int32_t count);

int32_t Behavior_PickHandlerAttackOption(const GAME_ACTOR* actor, int32_t current, int32_t chain);
// The follow-up pick; with a drill actor on his side and a chain of five
// or more the list is empty and the answer is 0 (no further option).
int32_t Behavior_PickHandlerFollowUpOption(const GAME_ACTOR* actor, int32_t current, int32_t chain);
int32_t Behavior_IsInAttackOptionState(const GAME_ACTOR* actor, int32_t option);
int32_t Behavior_IsAttackOptionRunning(const GAME_ACTOR* actor, int32_t option, int32_t next);
int32_t Behavior_IsReadyForOffensiveDecision(GAME_ACTOR* actor);

// The play-call setting each side keeps in the saved match settings (0
// home, 1 away): 0 the holder follows the call, 1 as the team AI record's
// word 8 says, other values not. The shell's saved settings are not handed
// down yet, so both read 0 until set.
void Behavior_SetPlayCallSetting(int32_t side, int32_t value);
int32_t Behavior_HolderFollowsTeamCall(const GAME_ACTOR* holder);

// Up to 100 random tries for a point in a zone of the drill's zone course
// owned by the other side (any zone when all are the actor's); the last
// try's point when none fits. Flags bit 1: a zone other than 19 was met.
void Behavior_PickDrillZoneSpot(float out[4], const GAME_ACTOR* actor, int32_t* flags);
// 1 and a step of 243.84 away from the side of the passing line of the
// team-mate nearest to it (within 137.16) whose court position lies ahead
// along the pass; 0 otherwise.
int32_t Behavior_FindPassLaneSidestep(const GAME_ACTOR* actor, const GAME_ACTOR* receiver, float out[4]);
