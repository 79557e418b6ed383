// What restarts, the tip-off and live play ask of the court evaluation's
// modules that are not written yet: the offence start and the marking
// masks. Each is a named entry that forwards to the installed routine;
// unset, it does what an empty court evaluation does: no offence starts,
// and no marking mask of an actor holds the marked set (0). The pressure call's queries read the
// control record (the call itself is the scheme machine's, team_control.h);
// the trap is trap_machine.h's; the possession start, the defence reset,
// the defenders' resume, the thrower-in set-up and the inbound passer's
// start are court evaluation's own (possession_start.h, possession_steps.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/courteval/possession/possession_steps.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct COURTEVAL_RESTART_SEAMS {
  void (*start_offence)(TEAM_GAME_RECORD* offence);
  int32_t (*count_marking_masks)(const GAME_ACTOR* actor);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetRestartSeams(const COURTEVAL_RESTART_SEAMS* seams);
const COURTEVAL_RESTART_SEAMS* CourtEval_GetRestartSeams();

void CourtEval_StartOffence(TEAM_GAME_RECORD* offence);
// The pressure call of the control record: running while its flag is set;
// the clear drops the flag and the target.
int32_t CourtEval_IsPressureCallRunning(const TEAM_GAME_RECORD* defence);
void CourtEval_ClearPressureRecord(TEAM_GAME_RECORD* defence);
// How many of the actor's marking masks contain the marked set.
int32_t CourtEval_CountMarkingMasks(const GAME_ACTOR* actor);
