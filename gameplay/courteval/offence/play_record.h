// The running play's record of each side as the behaviours read and mark
// it: the play's follow-up flag, its done mark and the game's set-play
// kind, beside the play state
// that the team AI's record kind holds (teamai/offence/slot_states.h). No code of
// the program sets the follow-up flag or the set-play kind (the defence
// scheme machine of team_control.h keeps its own state), so they are what a
// caller set and the done mark what the behaviours marked; all are cleared
// with the module reset at game start.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct COURTEVAL_PLAY_RECORD {
  int32_t follow_up;  // 1: the play has a follow-up
  int32_t done;       // 1: the play's done mark
  int32_t set_play_kind;  // the game's set-play kind (2: a play with phased spots)
  // 1 while the play runs (set by the code that runs it); what the court
  // events count meanwhile: the users' actions and the fouls by class.
  int32_t mode;
  int32_t user_actions;
  int32_t foul_classes[4];
};
// Side 0 home, 1 away; null for any other side.
COURTEVAL_PLAY_RECORD* CourtEval_GetPlayRecord(int32_t side);
// The record of the actor's team; null without one.
COURTEVAL_PLAY_RECORD* CourtEval_GetActorPlayRecord(const GAME_ACTOR* actor);
void CourtEval_ResetPlayRecords();
