// The reaction modes of an actor's reaction record: a mode is a record
// {enter, update, exit} that says how the actor reacts beside its
// animation state. A change is made only once the game clock has reached
// the record's blocked-until time: the old mode's exit, the new mode with
// its time 0, the new enter. The two court-side modes set a reaction id
// drawn from their own lists (one draw of the game generator each) and
// share the common update. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct REACTION_MODE {
  void (*enter)(GAME_ACTOR* actor);
  void (*update)(GAME_ACTOR* actor);
  void (*exit)(GAME_ACTOR* actor);
};
// A player who ran into a court-side actor, and the court-side actor struck.
extern const REACTION_MODE REACTION_MODE_COURTSIDE_RUNNER;
extern const REACTION_MODE REACTION_MODE_COURTSIDE_STRUCK;

// The common update: the time in the mode grows by the last step.
void TeamAI_UpdateReactionMode(GAME_ACTOR* actor);
// 1 when the mode was installed; 0 without a reaction record or while the
// record is blocked.
int32_t TeamAI_SetReactionMode(GAME_ACTOR* actor, const REACTION_MODE* mode);
