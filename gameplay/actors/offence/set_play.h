// The running set play and the small operations the offence and defence
// coordinators ask of it and of each side's possession record: getters,
// resets, binding the play's roles to players, the finish test, the end
// test of a transition run, the defence's help targets and side flags, and
// the pending substitution entries.
//
// A play is a packed 32-bit word: bits 0-3 the kind (1 a row of the loaded
// play table, 3 a scripted play), bits 4-19 the row index, bits 20-22 the
// receiver's court slot, bits 23-25 a second slot, bits 26-28 the
// inbounder's slot. Play words come from loaded data: a row index past the
// table, an empty row or a slot outside 1..5 binds nothing.
//
// The offence's play state is the phase of its possession record (3 and 4
// run a play). Game times are the root timer's seconds; a time that never
// comes is 3.4028235e38. Random draws come from the game generator, in the
// order and number written beside each operation. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;
struct TeamCoachRecord;
struct PLAY_RECORD;
struct SetPlayState;

constexpr float ACTOR_NEVER = 3.4028235e38f;
constexpr uint32_t ACTOR_PLAY_KIND_ROW = 1;
constexpr uint32_t ACTOR_PLAY_KIND_SCRIPT = 3;
constexpr int32_t ACTOR_NO_ROLE = 5;

// The packed play word (the coach record's and the set-play run's): bits
// 0-3 the kind (1 a play-data row, 3 a scripted play), bits 4-19 the row
// or script index, 20-22 and 23-25 two slots, 26-28 the inbounder's slot.
inline uint32_t Actor_GetPlayWordKind(uint32_t word) { return word & 0xFu; }
inline uint32_t Actor_GetPlayWordIndex(uint32_t word) { return (word >> 4) & 0xFFFFu; }
// The play-data row of a kind-1 word; null for another kind or no row.
const PLAY_RECORD* Actor_GetPlayWordRow(uint32_t word);

// The team's late-game record (its possession record's word 18): the row
// result of the late-game plan table that the dead-ball flow hands it
// (Actor_FindLateGamePlan), three words: the kind (the row's code, 0..4),
// its first value and its float value. Kind 2 ends a transition by the
// ratio of the two values (value / first).
struct ACTOR_LATE_GAME_RECORD {
  int32_t kind;
  int32_t first;
  float value;
};
// A row of the late-game plan table (the possession record's word 17).
struct ACTOR_LATE_PLAN_ENTRY {
  int32_t code;  // 0..5
  float value;
};

// ------------------------------------------------- running set play

void Actor_ClearSetPlay(TEAM_GAME_RECORD* team);
// The team's possession plans end: its called play and running set play,
// the play stage and the play's marks. The end-game plan stays.
void Actor_ResetPossessionPlans(TEAM_GAME_RECORD* team);
// The actor's spot in the running play; his own position (height 0)
// without one.
void Actor_GetPlayTargetPoint(float out[4], const GAME_ACTOR* actor);
// 1 when the running play's spots are decoded and the actor is one of its
// players (he has a spot of his own in it), else 0.
int32_t Actor_HasPlayTargetPoint(const GAME_ACTOR* actor);
void Actor_GetPlayStepWords(const GAME_ACTOR* actor, int32_t* first, int32_t* second);
int32_t Actor_GetPassTargetPoint(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, float out[4],
                                 int32_t* flag);
GAME_ACTOR* Actor_GetPlayPasser();
GAME_ACTOR* Actor_GetCurrentSlotActor();
uint32_t Actor_GetPlay();
float Actor_TimeSinceLastPlayStep();
float Actor_TimeSincePlayStart();
int32_t Actor_HasOtherRoleInPlay();
int32_t Actor_IsPlayInProgress();
// Binds the team's players to the play's five roles (out, by role) and
// returns the completed play word; 0 and nothing bound for a row word
// that names no loaded row or a slot outside 1..5. One draw per weighted
// partner pick.
uint32_t Actor_BindPlayRoles(TEAM_GAME_RECORD* team, GAME_ACTOR* out[5], uint32_t word, GAME_ACTOR* actor);
// Slots by role (out) from the three given slots (1..5, 0 none) and the
// row's role word; the third's role, or 5.
int32_t Actor_AssignRoleSlots(int32_t out[5], int32_t receiver_slot, int32_t second_slot, int32_t third_slot,
                              const PLAY_RECORD* row);
int32_t Actor_CheckPlayFinish(TEAM_GAME_RECORD* team);

// ------------------------------------------------- transition coordinator

// Every slot and field zeroed, option 7, the next end test never; the help
// defence state and its slot records cleared.
void Actor_ResetTransitionCoordinator();
// The lane kind of the actor's court slot; 0 outside 1..5.
int32_t Actor_GetLaneKind(const GAME_ACTOR* actor);
// The first slot 1..5 locked for the outlet (lock 2); 0 none.
int32_t Actor_FindLockedSlot();
int32_t Actor_GetRunState();
int32_t Actor_GetOption();
int32_t Actor_IsSlotOrdered(const GAME_ACTOR* actor);
// hold_until = now + min(the hold curve at the team's aggressiveness, the
// ball's distance from the far baseline scaled, plus the hold addend for a
// team with a user).
void Actor_StartTransitionHold(const TEAM_GAME_RECORD* team);
// The tuning addend of the hold for a team with a user (0.0 by default).
void Actor_SetTransitionHoldAddend(float seconds);
// The offence player whose slot has that pass order (its slot through the
// pointer, 0 none); null none.
GAME_ACTOR* Actor_GetPlayerByPassOrder(int32_t pass_order, int32_t* out_slot);
GAME_ACTOR* Actor_GetPlayerBySpotKey(int32_t lane_kind);

// ------------------------------------------------- transition tests

int32_t Actor_CanRunTransition();
// One draw in the late-game case and one for a > 0 outside it; none while
// the ball is in the frontcourt or at a = 0.
int32_t Actor_ShouldEndTransition(int32_t option, const TEAM_GAME_RECORD* team, float aggressiveness);
// The end-transition chance of the option at the aggressiveness; 0 outside 0..7.
float Actor_GetEndTransitionChance(int32_t option, float aggressiveness);
int32_t Actor_IsBallWellInBackcourt();
int32_t Actor_IsInboundSpotInFrontcourt(const TEAM_GAME_RECORD* team);
// The 16-bit heading into the court from an inbound spot: along z beyond
// an end line (|z| > 1432.56), else along x.
int32_t Actor_GetInboundHeading(const float spot[4]);
// 1 when the rules' inbounding team is the offence, rules flag bit 5 is set
// and the inbound spot is not in the offence's frontcourt.
int32_t Actor_IsOffenceBehindSpot();
// One draw unless the game type is one-on-one or no players are set a side.
GAME_ACTOR* Actor_PickRandomTeammate(const TEAM_GAME_RECORD* team);

// ------------------------------------------------- defence

GAME_ACTOR* Actor_SetDefenceHelpTarget();
void Actor_SetDefenceHelpTargetTo(GAME_ACTOR* actor, int32_t control_state);
// One draw for each opponent player whose next decision came due.
void Actor_UpdateDefenceSideFlags(TEAM_GAME_RECORD* team);
void Actor_ClearDefenceFlags(TEAM_GAME_RECORD* team);
void Actor_ClearTeamDefenceBlock(TEAM_GAME_RECORD* team);

// Ranks the passer's team-mates (by court slot when the passer faces away
// from its direction of play, else by squared distance) and gives the two
// first a side code: 1 and 2 within 274.32 in x of the passer, else 3 and
// 4, the lower code to the one standing at the lower x. The others get 0.
// The code of the first; 0 for a passer not on offence.
int32_t Actor_RankPassReceivers(const GAME_ACTOR* passer);
// The code the last ranking gave the actor; 0 none.
int32_t Actor_GetPassSideCode(const GAME_ACTOR* actor);

// ------------------------------------------------- team possession

int32_t Actor_GetTeamPlayKind(const TEAM_GAME_RECORD* team);
// The code (0..5) of the team's late-game plan entry, 0 without one: the
// one answer for "the kind of the team's running play".
int32_t Actor_GetTeamPlayRecordWord(const TEAM_GAME_RECORD* team);
int32_t Actor_IsTeamPlayKind3Or4(const TEAM_GAME_RECORD* team);
float Actor_GetTeamPlanValue(const TEAM_GAME_RECORD* team);
int32_t Actor_IsPlayerAvailable(const PLAYERDATA* player);
int32_t Actor_AddPlayParticipant(TeamCoachRecord* record, int32_t court_slot, PLAYERDATA* player);
int32_t Actor_RemovePlayParticipant(TeamCoachRecord* record, int32_t court_slot);
void Actor_AddActorToTeamPlay(GAME_ACTOR* actor, PLAYERDATA* incoming);
void Actor_ClearPlayExtras(TeamCoachRecord* record);
void Actor_SetPlayExtra(TeamCoachRecord* record, int32_t value);
int32_t Actor_GetPlayExtra(const TeamCoachRecord* record);
int32_t Actor_IsInSideLineupList(const GAME_ACTOR* actor);
int32_t Actor_IsSideFlagged(const GAME_ACTOR* actor);
int32_t Actor_FillPlayerList(GAME_ACTOR* list[5], const TEAM_GAME_RECORD* team);

// The two hold-still rows; they share one update and differ in identity.
extern const BEHAVIOR_DESC Actor_HoldRowA;
extern const BEHAVIOR_DESC Actor_HoldRowB;
int32_t Actor_HasHoldRowA(GAME_ACTOR* actor);
int32_t Actor_HasHoldRowB(GAME_ACTOR* actor);
