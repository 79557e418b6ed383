// The computer offence's play scripts and two-man calls. A play script is
// up to five steps (run to a spot, set a screen, wait for a pass, hand the
// ball on, ...); each team's script machine decides every frame in live play
// whether to build a script, run its current step or hand the offence over
// to the set play (phase 3). The two-man call (a screen, a hand-off and the
// like) is what the set-play phase and the game types' scripted passes make.
//
// The scripts come from loaded play data: the builders, the step start and
// move, the per-kind step tests, the pass lookup and try, the clock-band end
// check and the values a timed pass takes from the holder are the ball and
// rules code's, asked through named entries (COURTEVAL_SCRIPT_SERVICES).
// Unset, each answers as a world without that code: no script is built (no
// steps), no step starts or moves, no step test holds, no script ends
// early, no pass target or step actor is found, nobody counts as in place,
// every player is ready for a call, every pair may
// be called and no screen, hand-off or third call is set. The timed pass
// first offers the holder the team AI's quick decision (teamai/core/team_ai_frame.h).
//
// A step of a kind outside 0..13, a kind-4 play key outside 0..4 or a
// current index outside the five steps completes without a move; nothing is
// read past the steps. Draws come from the game generator. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_SCRIPT_STEPS = 5;
constexpr int32_t COURTEVAL_SCRIPT_KINDS = 14;  // 0..13
constexpr float COURTEVAL_SCRIPT_FOOT = 30.48f;
constexpr float COURTEVAL_STEP_ARRIVAL = 121.92f;
constexpr float COURTEVAL_TIMED_PASS_COUNTDOWN = 2.0f;
constexpr float COURTEVAL_TIMED_PASS_FROM_HOLDER = 100.0f;  // a limit at or above it is taken from the holder

struct COURTEVAL_SCRIPT_STEP {
  GAME_ACTOR* actor;  // the step's player, or none
  int32_t callKey;    // kind 4: the play key 1..4 or 0
  float timeLimit;    // s
  float countdown;    // s, the timed pass step's countdown
  int32_t kind;       // 0..13
  int32_t passFlag;   // non-zero: the timed pass step tries no pass
  int32_t threshold;  // kinds 3 and 9: team-mates in place to reach
  int8_t spotX;       // feet, mirrored by the offence's attack direction
  int8_t spotZ;
  float passChance;
};

struct COURTEVAL_PLAY_SCRIPT {
  COURTEVAL_SCRIPT_STEP steps[COURTEVAL_SCRIPT_STEPS];
  int32_t current;  // the current step index
  int32_t last;     // the last step index
  float timer;      // s in the current step
  int32_t pass_step;
};

// Machine states 0 idle, 1 wait for a free holder, 2 build a backcourt
// script, 3 a half-court script, 4 an alternative (or default) script, 5 run
// the script, 6 reset and go to 4. Step status 0 none, 1 waiting for the
// step actor's count, 3 reached. Done 0 running, 1 finished, 2 handed over.
struct COURTEVAL_SCRIPT_MACHINE {
  int32_t state;
  int32_t step_status;
  COURTEVAL_PLAY_SCRIPT script;
  float wait_timer;  // -1 when idle
  int32_t alternative;  // non-zero: state 4 builds the alternative script
  int32_t done;
};

// The machine of a team with the shot-clock band it last saw (0 at 8 s or
// less, 1 at 16 s or less, else 2) and how often it changed into each band.
struct COURTEVAL_SCRIPT_RECORD {
  COURTEVAL_SCRIPT_MACHINE machine;
  int32_t band;
  int32_t band_changes[3];
};

// The last two-man call: its kind and step, the deadline, the two players
// (A the screener, B the ball side) and the call-pending word, which lets the
// next call skip the readiness and pair tests. The screen record of the team
// of the last screen call: {B, time, active, 0}.
struct COURTEVAL_TWO_MAN_CALL {
  int32_t kind;
  int32_t step;
  float deadline;
  GAME_ACTOR* a;
  GAME_ACTOR* b;
  int32_t pending;
};
struct COURTEVAL_SCREEN_RECORD {
  GAME_ACTOR* partner;
  float time;
  int32_t active;
  int32_t word;
};

struct COURTEVAL_SCRIPT_SERVICES {
  // The ball and set-play code.
  void (*refresh_spacing)(TEAM_GAME_RECORD* team);
  // builder 0 backcourt, 1 half court, 2 alternative, 3 default.
  void (*build_script)(COURTEVAL_PLAY_SCRIPT* script, TEAM_GAME_RECORD* team, int32_t builder);
  // 1 when the current step's actor made progress toward the step spot.
  int32_t (*Ball_MoveScriptActor)(COURTEVAL_PLAY_SCRIPT* script, TEAM_GAME_RECORD* team);
  // 1 with a pass target of the holder at the lead.
  int32_t (*find_pass_target)(GAME_ACTOR* holder, float lead, GAME_ACTOR** target);
  // 1 when the pass went.
  int32_t (*try_pass)(GAME_ACTOR* holder, GAME_ACTOR* target);
  // The time limit and the second value a timed pass step takes.
  void (*timed_pass_values)(GAME_ACTOR* holder, float* time_limit, int32_t* second);
  // 1 with a player and a target point the ball code names for the holder.
  int32_t (*name_step_target)(GAME_ACTOR* holder, GAME_ACTOR** player, float point[4]);
  // 1 when the pair may be called (court slots, 0 for none).
  int32_t (*pair_test)(int32_t kind, int32_t slot_a, int32_t slot_b);
  void (*hand_off_call)(GAME_ACTOR* a, GAME_ACTOR* b);
  void (*third_call)(GAME_ACTOR* a, GAME_ACTOR* b, int32_t hold);
  // The rules code.
  // 1 when the step actor is set going.
  int32_t (*Rules_StartScriptStep)(COURTEVAL_PLAY_SCRIPT* script);
  // 1 when the current step of kind 5..8, 11 or 12 is complete.
  int32_t (*Rules_TestScriptStep)(COURTEVAL_PLAY_SCRIPT* script, TEAM_GAME_RECORD* team, int32_t kind);
  // 1 when the script ends early.
  int32_t (*Rules_CheckScriptEnd)(TEAM_GAME_RECORD* team, COURTEVAL_PLAY_SCRIPT* script);
  // The actor core: 1 when the team-mate stands in place.
  int32_t (*is_in_place)(GAME_ACTOR* player);
  // The player ratings' call-readiness test.
  int32_t (*is_call_ready)(GAME_ACTOR* player);
  // The team AI: the screen side and set.
  int32_t (*choose_screen_side)(GAME_ACTOR* screener, GAME_ACTOR* partner);
  void (*set_screen)(GAME_ACTOR* partner, GAME_ACTOR* screener, int32_t side, int32_t a, int32_t b);
  // The behaviours: the screen-follow behaviour pushed on the screener.
  void (*push_screen_follow)(GAME_ACTOR* screener, GAME_ACTOR* partner, int32_t side);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetScriptServices(const COURTEVAL_SCRIPT_SERVICES* services);
const COURTEVAL_SCRIPT_SERVICES* CourtEval_GetScriptServices();

// Side 0 home, 1 away; null for any other side or a null team.
COURTEVAL_SCRIPT_RECORD* CourtEval_GetScriptRecord(int32_t side);
COURTEVAL_SCRIPT_RECORD* CourtEval_GetTeamScriptRecord(const TEAM_GAME_RECORD* team);
COURTEVAL_TWO_MAN_CALL* CourtEval_GetTwoManCall();
COURTEVAL_SCREEN_RECORD* CourtEval_GetScreenRecord(int32_t side);
// Game start: both machines idle (wait timer -1), the call and screen
// records cleared.
void CourtEval_ResetScripts();

// Once a frame for each team: only a team without a user (control kind 2).
void CourtEval_StepScriptMachine(TEAM_GAME_RECORD* team);
// 1 when the script is finished.
int32_t CourtEval_RunScriptStep(COURTEVAL_PLAY_SCRIPT* script, TEAM_GAME_RECORD* team);
// 1 when the step is complete.
int32_t CourtEval_StepTimedPass(TEAM_GAME_RECORD* team, COURTEVAL_PLAY_SCRIPT* script);
// 1 when the call was made.
int32_t CourtEval_CallTwoManPlay(int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b);
// The screen call on the two players the last call named.
void CourtEval_CallScreen();

// The rules' script words the machine and the steps use.
// Stores the state at once when the script's first step has an actor;
// otherwise once the current ball has been held for 2 s.
void Rules_SetScriptState(int32_t state, COURTEVAL_SCRIPT_MACHINE* machine);
// 1 in the local play variant or when no player holds the current ball;
// else 0 while the holder runs a busy behaviour or is locked in an action.
int32_t Rules_IsHolderNotBusy();
// 1 when the step actor stands within 121.92 cm of the step spot, the ball
// is held by an on-court player in game state 10 and, with the flag, the
// holder's count of team-mates in place has reached the step's threshold.
int32_t Rules_IsStepActorAtSpot(COURTEVAL_PLAY_SCRIPT* script, int32_t flag);
// 1 when the current step has an actor (kept, or named by the ball code
// once the holder's count has reached the threshold).
int32_t Rules_AssignStepActor(COURTEVAL_PLAY_SCRIPT* script, TEAM_GAME_RECORD* team);
// The holder's team-mates other than him that stand still or are in place.
int32_t CourtEval_CountMatesInPlace(GAME_ACTOR* holder);
// The leave-alone word of a step kind: 1 keeps the holder out of the
// machine's pass and handler action; kinds 10..13 and any kind outside
// 0..13 read 1.
int32_t CourtEval_IsLeaveAloneKind(int32_t kind);
