// What the sideline routines ask of the team AI: each actor's mode record
// (the mode it was switched to and a state: 2 when switched, 1 once
// relaxed), the scripted move state's start and the call reactions. No
// scripted move state or call reaction exists yet: nothing starts. The
// records are kept per actor id and cleared by TeamAI_ResetActorModes.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t TEAMAI_MODE_BENCH_REACTION = 1;
constexpr int32_t TEAMAI_MODE_SWITCHED = 2;
constexpr int32_t TEAMAI_MODE_RELAXED = 1;

struct TEAMAI_ACTOR_MODE {
  int32_t mode;
  int32_t state;  // 0 never switched
};

// The actor's record; null for a null actor or an id past the records.
TEAMAI_ACTOR_MODE* TeamAI_GetActorMode(const GAME_ACTOR* actor);
void TeamAI_SetActorMode(GAME_ACTOR* actor, int32_t mode);
// State 2 becomes 1; any other state stays.
void TeamAI_RelaxActorMode(GAME_ACTOR* actor);
void TeamAI_ResetActorModes();

// The scripted move toward the point with the animation (null none), the
// heading and three tuning values; 0: no scripted move state exists yet.
int32_t TeamAI_StartScriptedMove(GAME_ACTOR* actor, const float point[4], const void* animation, int32_t heading,
                                 float rate, float blend, float offset);
// The caller's reaction to a silent call for the court slot.
void TeamAI_StartCallReaction(GAME_ACTOR* caller, int32_t code, int32_t slot);
