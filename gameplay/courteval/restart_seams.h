// What restarts, the tip-off and live play ask of the court evaluation's
// modules that are not written yet: the possession start and the offence
// start, the inbound set-up after a substitution, the two-man call a
// finished play hands on, the defenders' resume and the defence reset of a
// new possession, the thrower-in set-up and the inbound passer. Each is a
// named entry that forwards to the installed routine; unset, it does what
// an empty court evaluation does: there is no possession record to start,
// no inbound to set up or two-man play to call, nobody to resume or reset,
// no thrower-in or passer to set up, and no marking mask of an actor holds
// the marked set (0). The pressure call's queries read the control record
// (the call itself is the scheme machine's, team_control.h); the trap is
// trap_machine.h's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct COURTEVAL_RESTART_SEAMS {
  void (*start_possession)(TEAM_GAME_RECORD* team, int32_t mode);
  void (*start_offence)(TEAM_GAME_RECORD* offence);
  void (*resume_defenders)();
  void (*reset_defence_for_possession)();
  void (*set_up_thrower_in)(GAME_ACTOR* actor);
  void (*start_inbound_passer)(GAME_ACTOR* thrower_in);
  int32_t (*count_marking_masks)(const GAME_ACTOR* actor);
  void (*set_up_inbound)(TEAM_GAME_RECORD* team);
  void (*call_two_man_play)(TEAM_GAME_RECORD* team, int32_t call);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetRestartSeams(const COURTEVAL_RESTART_SEAMS* seams);

// mode 0 a possession in play, 1 a restart the game names.
void CourtEval_StartPossession(TEAM_GAME_RECORD* team, int32_t mode);
void CourtEval_StartOffence(TEAM_GAME_RECORD* offence);
void CourtEval_SetUpInbound(TEAM_GAME_RECORD* team);
void CourtEval_CallTwoManPlay(TEAM_GAME_RECORD* team, int32_t call);
void CourtEval_ResumeDefenders();
void CourtEval_ResetDefenceForPossession();
void CourtEval_SetUpThrowerIn(GAME_ACTOR* actor);
void CourtEval_StartInboundPasser(GAME_ACTOR* thrower_in);
// The pressure call of the control record: running while its flag is set;
// the clear drops the flag and the target.
int32_t CourtEval_IsPressureCallRunning(const TEAM_GAME_RECORD* defence);
void CourtEval_ClearPressureRecord(TEAM_GAME_RECORD* defence);
// How many of the actor's marking masks contain the marked set.
int32_t CourtEval_CountMarkingMasks(const GAME_ACTOR* actor);
