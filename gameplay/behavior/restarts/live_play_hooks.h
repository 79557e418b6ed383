// The behaviour modules' routines that act on a whole team or on the game:
// the start and per-frame hooks of live play (game state 10), the
// possession-phase setter, the trap call, the defence reset after a
// throw-in, the answer to a team-mate's call for the ball, the repair of
// the dead-ball roles at the start of live play, the reaction flags of a
// player's event hooks and small steering routines.
//
// The possession-phase record is the team's TeamCoachRecord: word 1
// the phase (0..6), word 2 the time it was set, word 3 a phase word
// cleared in phase 3 (the weighted pick), word 10 a word cleared at every
// change but to phase 2, word 11 the play's pending word. No drill is
// started yet (drill_block.h), so the drill gates never close. A trace (null: off)
// hears the name of each step of Behavior_EnterLivePlay in order.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct TeamCoachRecord;

constexpr float BEHAVIOR_STEER_ARRIVE = 15.24f;
constexpr float BEHAVIOR_STEER_EASE_RANGE = 365.76f;
constexpr float BEHAVIOR_STEER_SPRINT_RANGE = 182.88f;
constexpr int32_t BEHAVIOR_STEER_SPRINT_TURN = 10924;
constexpr float BEHAVIOR_CALLED_PASS_QUALITY = 0.8f;
constexpr uint32_t BEHAVIOR_CALLED_PASS_MODE = 0x20100u;
constexpr uint32_t BEHAVIOR_QUICK_INBOUND_MODE = 0x20300u;

void TeamAI_SetPossessionPhase(TeamCoachRecord* record, int32_t phase, int32_t old_phase);
void TeamAI_SetPossessionPhaseNow(TeamCoachRecord* record, int32_t phase);
// The game time phase 2 last ended; 0 at game start.
float TeamAI_GetPhaseEndTime();
void TeamAI_ResetDefenceAfterInbound();
// The defence's call kind when its play flags hold it, else 0.
int32_t TeamAI_UpdateTrapCall();

void Behavior_EnterLivePlay();
int32_t Behavior_StepLivePlay();
// Seconds each side (0 home, 1 away) has held the ball in this possession
// and this game.
float Behavior_GetPossessionTime(int32_t side);
float Behavior_GetPossessionTotal(int32_t side);

// 1 on arrival (within 15.24): magnitude 0. Otherwise speed 1.0, or within
// 365.76 cm without flag bit 0 0.4 + 0.3 x (1 - (365.76 - d) x 0.0027340332)
// held to 0..1, steered around every player (Rules_ComputeSteerControl,
// mode 1); buttons 3, 5 and 9 cleared; sprint from 182.88
// on (a sprinting holder whose facing is 10924 or more off stops).
int32_t Behavior_SteerEased(GAME_ACTOR* actor, const float point[4], uint32_t flags);
float Behavior_GetEasedSpeed(float distance, uint32_t flags);
void Behavior_SteerToOwnEnd(GAME_ACTOR* actor);

// The pass quality of the caller: the lane value of the current pass option
// of his move decision relative to the holder (0 without an option).
float Behavior_GetCallerPassQuality(GAME_ACTOR* holder, GAME_ACTOR* caller, uint32_t mode);
// A computer team-mate holding the ball answers the call with a pass
// request to the caller's slot (the alley-oop move when the caller asked
// with move 101) when he will pass; 1 then. A human caller is marked as
// calling for 1.5 s. In game state 8 outside throw-in phase 3 the
// caller's requested move is only cleared.
int32_t Behavior_RespondToBallCall(GAME_ACTOR* caller);
// 1 when the holder will pass: the caller's pass quality at his slot is at
// least 0.8.
int32_t Behavior_EvaluateCalledPass(GAME_ACTOR* holder, GAME_ACTOR* caller, int32_t kind);

void Behavior_FixUpRestart();
// The dead-ball roles: the thrower-in (19) and the role actors (20, 25, 26).
void Behavior_SetDeadBallRole(int32_t role, GAME_ACTOR* actor);
GAME_ACTOR* Behavior_GetDeadBallRole(int32_t role);

struct BEHAVIOR_REACTION_FLAGS {
  uint32_t a;
  uint32_t b;
  uint32_t c;
  uint32_t d;
};
void Behavior_BuildReactionFlags(GAME_ACTOR* player, int32_t flag, BEHAVIOR_REACTION_FLAGS* out);

// The throw-in ready call-backs: the call-back cleared, game state 14 set
// (and, for the second, the play transition started).
void Rules_OnThrowInReady();
void Rules_OnThrowInReadyWithTransition();
// The run to a mark of the multi-actor step tables: {words 0-3 mark, 4
// speed index, 5 face-basket flag, 6 slow mark, 7 facing mark, 9 time}: the
// speed of the run-to-spot table (offball_rows.h), at most 0.3 within
// 152.4 cm once slowed; the facing mark set while the heading to the mark
// lies within 1092 of the heading to the physics record's target point (no
// target: clear); 3 on arrival. With the face-basket flag the run ends
// (3) when less than 4 s are left, the timer word is more than 4 s old or
// the actor is within 137.16 cm of the attacked basket, and at the mark he
// turns on that basket at magnitude 1.0 instead of ending.
int32_t Behavior_StepRunToMark(GAME_ACTOR* actor, void* step);
// Its twin for a crowded floor: the same speed, button and facing marks; a ball
// holder more than 152.4 cm from the mark whom at least 4 of his marking
// masks cover pops his own entry (unless it is pinned) and the result is 2;
// otherwise the steer to the mark, 3 on arrival.
int32_t Behavior_StepRunToMarkCrowded(GAME_ACTOR* actor, void* step);
// The free-offence step of a team: a set play whose runner has not
// finished runs on (0); a computer player with the drive behaviour or the
// roll to the basket on top holds the offence (1); otherwise, in live play
// outside the hold, the possession phase becomes 6 (free play), its time
// now and its word 11 1 (0).
int32_t TeamAI_StepFreePlay(TEAM_GAME_RECORD* team);

// Words 6, 20, 23 and 49 to 51 of both sides' possession records cleared.
void TeamAI_ClearTeamArrays();
// The hooks of the inbound stand state: in game state 14 (or with the
// throw-in pending) nothing while the stick is below 0.4; otherwise a
// player's two event timers are cleared and the actor switches to his
// requested move. The finish does the same for anyone but the rules'
// thrower-in, who keeps his state (no inbound stand state is written yet)
// with its lock bit set.
void Anim_InboundStateUpdate(GAME_ACTOR* actor);
void Anim_InboundStateFinish(GAME_ACTOR* actor);

// What the small routines ask of code not written yet: the named-script
// preview from an on-court player's slot entry (1 when his entry is filled
// and the preview ran), the stoppage record's idle test and start, and the
// target point the locomotion keeps in an actor's physics record. Unset,
// each answers as an empty world does: no slot entry is filled, no
// stoppage record exists to start and no target point is kept (0).
struct LIVE_PLAY_SEAMS {
  int32_t (*preview_slot_script)(GAME_ACTOR* actor, int32_t value, float out[4], int32_t* heading);
  int32_t (*is_stoppage_idle)();
  void (*start_stoppage)(int32_t a, int32_t b);
  int32_t (*get_physics_target)(const GAME_ACTOR* actor, float out[4]);
};
// The table is copied; any entry may be null; null restores the empty world.
void Behavior_SetLivePlaySeams(const LIVE_PLAY_SEAMS* seams);
const LIVE_PLAY_SEAMS& Behavior_GetLivePlaySeams();
// For an on-court player whose slot entry is filled, the named-script
// preview from it (1, its offset and heading); otherwise the actor's
// position and 0.
int32_t Behavior_PreviewSlotScript(GAME_ACTOR* actor, int32_t value, float out[4], int32_t* heading);
// When the stoppage record is idle it is started with (0, 0); 1 then.
int32_t Behavior_StartStoppageIfIdle();
constexpr int32_t BEHAVIOR_RUN_MARK_FACING = 1092;

void Behavior_SetEnterLivePlayTrace(void (*trace)(const char* step));
// Game start: phase end time, possession times and roles cleared, and the
// team routines' records (team_routines.h).
void Behavior_ResetLivePlayHooks();
