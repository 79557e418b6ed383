// The defence's extra men at the ball: the trap machine (when a second
// defender joins the ball handler's defender for a double team, and who
// rotates behind them), the rotation machinery the help coordinator shares
// (the region rotation table over the help pattern chains, stay costs,
// rotation starts), the close-on-holder pacing that spaces single
// defenders closing on or reaching at the holder (with a double on a
// post-up), and the reaction rolls of defenders at the holder and at a
// pass. Defenders act through posted requests (actors/defence/reaction_requests.h:
// 15 join the trap, 22 rotate, 12 reach in) and the close-on behaviour.
//
// The records are process-wide and cleared at game start. What this asks
// of code not written yet comes through COURTEVAL_TRAP_SERVICES; a null
// entry answers as a world without it: the match settings give no
// double-team or pressure setting (0), no hedge or quick close names a
// defender, no receiver looks, no post state allows a double, every
// matchup mix is 0, no team is coach-driven, nobody has
// scored (statistic 55 reads 0), nobody is in foul trouble, no deny roll
// succeeds and the automatic tightness is 0.
// Random draws come from the game generator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

enum TRAP_STATE : int32_t {
  TRAP_STATE_IDLE = 0,
  TRAP_STATE_ARMED = 1,   // by the computer
  TRAP_STATE_CALLED = 2,  // by a call
  TRAP_STATE_TRAPPING = 3,
};

struct COURTEVAL_TRAP_RECORD {
  GAME_ACTOR* on_ball_trapper;
  GAME_ACTOR* trapped;
  GAME_ACTOR* second_trapper;
  GAME_ACTOR* preferred_trapper;  // the user's double-team call
  float timer;
  float star_stamp;
  float late_stamp;
  int32_t state;
};

// Ball handler, ball defender, the candidate who leaves his man and the
// two rotators behind him.
struct COURTEVAL_ROTATION {
  GAME_ACTOR* ball_handler;
  GAME_ACTOR* ball_defender;
  GAME_ACTOR* candidate;
  GAME_ACTOR* rotators[2];
};

struct COURTEVAL_REGION_ROTATION {
  int32_t pattern;  // the chain's entry of HELP_PATTERN_TABLE; -1 none
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  float cost;  // +infinity when empty
};

struct COURTEVAL_TRAP_SERVICES {
  // The side's double-team setting 0..1 and defensive pressure 0..100.
  float (*GameMode_GetDoubleTeamSetting)(int32_t side);
  float (*GameMode_GetDefensivePressure)(int32_t side);
  GAME_ACTOR* (*Rules_FindHedgeDefender)(GAME_ACTOR* handler, GAME_ACTOR* defender);
  int32_t (*Rules_FindQuickClose)(TEAM_GAME_RECORD* defence, GAME_ACTOR** defender, GAME_ACTOR** target);
  int32_t (*Rules_DoesReceiverLook)(GAME_ACTOR* receiver);
  void (*Rules_PostHelpOnBall)(GAME_ACTOR* defender, GAME_ACTOR* target);
  int32_t (*MultiAnim_PostAllowsDouble)(const GAME_ACTOR* holder);
  // The weighted matchup mix 0..2 of an actor (offence or defence ratings).
  float (*Actor_GetMatchupMix)(const GAME_ACTOR* actor, int32_t kind, int32_t offence);
  // 1 for a coach-driven team (bit 0 of its play state).
  int32_t (*Actor_IsCoachDriven)(const TEAM_GAME_RECORD* team);
  // Statistic 55 (points) of the player, or of the team with player null.
  float (*Stats_GetPoints)(const TEAM_GAME_RECORD* team, const GAME_ACTOR* player);
  int32_t (*CourtEval_RollDenyReaction)(GAME_ACTOR* defender, GAME_ACTOR* receiver);
  float (*CourtEval_GetAutoTightness)(GAME_ACTOR* defender, GAME_ACTOR* opponent);
  // A trap of two defenders begins on the handler: the presentation's
  // double team.
  void (*Presentation_PostDoubleTeamEvent)(GAME_ACTOR* handler, GAME_ACTOR* defender1, GAME_ACTOR* defender2);
};
// The table is copied; null restores the world without them.
void CourtEval_SetTrapServices(const COURTEVAL_TRAP_SERVICES* services);
const COURTEVAL_TRAP_SERVICES& CourtEval_GetTrapServices();

COURTEVAL_TRAP_RECORD* CourtEval_GetTrapRecord();
// Game start: the trap record, the close-on values and the close state.
void CourtEval_ResetTrapMachine();

// ------------------------------------------------- trap states

// Only from state 0: armed with the ball handler as the trapped player.
void CourtEval_ArmTrap();
// The same by a call (state 2).
void CourtEval_ArmTrapByCall();
// Only from state 1 or 2: back to 0 with the trappers released.
void CourtEval_DisarmTrap();
void CourtEval_SetTrapState(int32_t state);
// Every on-court step-out finishes and pending trap requests are cancelled.
void CourtEval_ReleaseTrappers();

// Frame step 5.
void CourtEval_UpdateTrap(TEAM_GAME_RECORD* defence);
float CourtEval_GetTrapDesire(GAME_ACTOR* handler, TEAM_GAME_RECORD* defence);
float CourtEval_GetStarTrapDesire(GAME_ACTOR* handler, TEAM_GAME_RECORD* defence);
// The lane and drive desires of the coach's trap words 2 and 3: 2 when the
// handler stands in the lane (wider for the trapped player), resp. drives at
// the basket from near it faster than 304.8 cm/s; else -1.
float CourtEval_IsTrapInLane(GAME_ACTOR* handler);
float CourtEval_IsTrapDriving(GAME_ACTOR* handler);
GAME_ACTOR* CourtEval_ChooseTrapPartner(GAME_ACTOR* defender, GAME_ACTOR* handler, COURTEVAL_ROTATION* out);
void CourtEval_RetargetTrap(GAME_ACTOR* handler);
void CourtEval_StartTrap(GAME_ACTOR* handler, const COURTEVAL_ROTATION* rotation, GAME_ACTOR* defender,
                         GAME_ACTOR* partner);
void CourtEval_PruneStepOuts(TEAM_GAME_RECORD* defence, GAME_ACTOR* on_ball_trapper);
// The defence player nearest the handler whose opponent is not the handler,
// other than the excluded one.
GAME_ACTOR* CourtEval_FindNearestFreeDefender(GAME_ACTOR* handler, const GAME_ACTOR* excluded);
// The player's velocity along the unit vector to the attacked basket; the
// rest of it in *lateral (may be null).
float CourtEval_GetSpeedToBasket(const GAME_ACTOR* player, float* lateral);

// ------------------------------------------------- rotations

// The regions are the defenders' per-slot help records (the help
// coordinator's of this frame). With from_mans_region the candidate's man's
// region is the help region of the man's own position, read in the
// candidate's row: an attacker keeps no help record. 1 when a first rotator
// was found.
int32_t CourtEval_FindRotationCandidates(GAME_ACTOR* handler, GAME_ACTOR* defender, GAME_ACTOR* candidate,
                                         COURTEVAL_ROTATION* out, int32_t from_mans_region);
void CourtEval_GetRegionRotations(COURTEVAL_REGION_ROTATION out[10], uint32_t allowed, uint32_t excluded,
                                  int32_t no_reuse_penalty, float stay_costs[5]);
float CourtEval_GetStayCost(GAME_ACTOR* defender);
void CourtEval_StartRotation(const COURTEVAL_ROTATION* rotation, int32_t flag);
void CourtEval_StartRotationChain(const COURTEVAL_ROTATION* rotation, GAME_ACTOR* target);
// 1 (and no rotators) when the candidate helps without a rotation.
int32_t CourtEval_SetUpHelp(GAME_ACTOR* candidate, COURTEVAL_ROTATION* rotation);

// ------------------------------------------------- close on the holder

// Frame step 8.
void CourtEval_UpdateCloseOnHolder(TEAM_GAME_RECORD* defence);
void CourtEval_AccumulateCloseTime(TEAM_GAME_RECORD* defence);
int32_t CourtEval_IsTeamClosing(TEAM_GAME_RECORD* team);
// Gameplay time plus the play type's factor times a uniform band: [0, 1)
// for kind 1, [0.5, 2) otherwise.
float CourtEval_NextCloseTime(int32_t kind);
int32_t CourtEval_MayCloseOnHolder(GAME_ACTOR* opponent, GAME_ACTOR* defender);
// 1 when b faces a (within 90 degrees).
int32_t CourtEval_IsFacing(const GAME_ACTOR* a, const GAME_ACTOR* b);
int32_t CourtEval_FindNearbyScreener(GAME_ACTOR** out, GAME_ACTOR* player);
GAME_ACTOR* CourtEval_PickCloseDefender(TEAM_GAME_RECORD* defence);
void CourtEval_TryReachIns(TEAM_GAME_RECORD* defence, GAME_ACTOR* holder);
int32_t CourtEval_CanReachIn(GAME_ACTOR* defender, GAME_ACTOR* holder);
// The close state (0 idle, 2 post double armed) and the per-slot values.
int32_t CourtEval_GetCloseState();
float CourtEval_GetNextCloseTime(int32_t court_slot);
float CourtEval_GetCloseTime(int32_t court_slot);

// ------------------------------------------------- reactions

// The defender who reacts to the holder with reaction kind 0..7, or none.
GAME_ACTOR* CourtEval_FindReactingDefender(GAME_ACTOR* holder, int32_t kind);
int32_t CourtEval_RollReactionAttempt(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t kind);
// A fronting defender's roll to go for the pass to his man: the chance of
// his deny stance's class times a factor of the receiver's energy, times
// that energy; 1 when a draw falls below it.
int32_t CourtEval_RollDenyReaction(GAME_ACTOR* defender, GAME_ACTOR* receiver);
// 1 when the defender goes for the pass (the ball collect is pushed on
// him).
int32_t CourtEval_ReactToPass(GAME_ACTOR* defender, GAME_ACTOR* receiver, const float aim[4], const float start[4],
                              const float end[4], float arrival, float value, int32_t forced);
