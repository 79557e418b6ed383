// The running play's words of each side that court evaluation keeps: the
// game's set-play kind and what the court events count while a play runs.
// The play state, its follow-up flag and its done mark are the side's coach
// record's (gameplay/actors/team/team_coach_record.h). No code of the
// program sets the set-play kind (the defence scheme machine of
// team_control.h keeps its own state), so it is what a caller set; all are
// cleared with the module reset at game start.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct COURTEVAL_PLAY_RECORD {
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
