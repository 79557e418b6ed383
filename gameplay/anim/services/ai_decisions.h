// Decisions of the animation layer that player AI, team AI, the court
// evaluation and the ball code ask for: how a player attacks the basket,
// which opponent costs least to pick up, which side of the basket to take,
// who helps, the candidate round (a move decision's pass options), and a few plays driven by an
// animation (a drive cut, a tipped ball, the shooter's take-off, a reach at
// the ball, a follow point). Each is a pure decision over the current
// actors or a short action with the listed effects; none keeps state
// between calls.
//
// What the behaviour, court-evaluation, team-AI, multi-actor, ball,
// presentation and input code answer comes through a services table; a
// null entry answers as a world without that code: no candidates or
// spots, nobody helps, no prediction beyond the stored ball. The pressure
// on a player, whether he drives at the basket and whether his path to it
// is clear are the behaviour decisions' own; the above-rim finish is court
// evaluation's dunk test. Draws
// use the game generator in the order of each routine. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/choice/situation_tests.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;
struct MOVE_DECISION;
struct TEAM_GAME_RECORD;

// The situation an attack-side choice is made in.
struct TEAMAI_ATTACK_SITUATION {
  uint32_t step_flags;   // the situation's step; 0 no flags
  GAME_ACTOR* opponent;  // whom the actor plays against
};

// A reach row of the ball code and what the search keeps.
struct BALL_REACH_ROW {
  uint32_t flags;
  int32_t last_use_frame;
};
struct BALL_REACH_ROW_QUERY {
  uint32_t mask;
  uint32_t wanted;
  int32_t frame_gap;
  int32_t angle_offsets[5];  // by kind
};
struct BALL_REACH_RESULT {
  const BALL_REACH_ROW* row;
  float best_cost;
  int32_t heading;  // the ball's heading plus the kind's offset
  int32_t sides;    // bit 0 the first side, bit 1 the second
};

struct ANIM_AI_SERVICES {
  int32_t (*TeamAI_GetTeamMode)(const TEAM_GAME_RECORD* team);
  int32_t (*Ball_AnyDriveCandidateAbove)(GAME_ACTOR* actor, float value);
  // The situation value of the actor's record and its forced player.
  float (*CourtEval_GetSituationValue)(GAME_ACTOR* actor);
  GAME_ACTOR* (*CourtEval_GetForcedPlayer)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_GetHeading)(const GAME_ACTOR* actor);  // null: the facing
  int32_t (*MultiAnim_GetOptionSpot)(GAME_ACTOR* actor, int32_t option, float out[4]);
  float (*GameMode_HeightToRating)(float height_cm);
  int32_t (*MultiAnim_IsHelpEnabled)();
  int32_t (*MultiAnim_CanBeHelped)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_CanHelp)(GAME_ACTOR* actor, GAME_ACTOR* other);
  int32_t (*MultiAnim_StartHelp)(GAME_ACTOR* actor, GAME_ACTOR* other, GAME_ACTOR* helper);
  void (*TeamAI_EvaluateReachRow)(BALL_REACH_RESULT* result, const BALL_REACH_ROW* row, GAME_ACTOR* actor,
                                  const GAME_BALL* ball);
  // The drive cut.
  int32_t (*Behavior_SideRecordAllows)(GAME_ACTOR* actor);
  int32_t (*TeamAI_HasAssignmentKind)(GAME_ACTOR* actor, int32_t kind);
  int32_t (*MultiAnim_FindCutCandidate)(GAME_ACTOR* actor, const void* candidate, float point[4],
                                        const void** clip);
  int32_t (*Rules_GetCourtCode)(const float point[4], int32_t value);
  void (*MultiAnim_FillCutPath)(GAME_ACTOR* actor, int32_t words[2]);
  // The take-off.
  int32_t (*TeamAI_GetTakeOffValue)(GAME_ACTOR* actor);
  int32_t (*Rules_IsTeamInPossession)(const TEAM_GAME_RECORD* team);
  void (*Presentation_PostShooterJumpEvent)(GAME_ACTOR* actor);
  void (*Ball_SetShooter)(GAME_BALL* ball, GAME_ACTOR* actor);
  // The follow point: the leader's controller slot stick (magnitude,
  // angle, angle offset; 0 without a slot), the pull direction for a
  // position and the formation restart.
  int32_t (*Input_GetSlotStick)(GAME_ACTOR* leader, float* magnitude, int32_t* angle, int32_t* offset);
  int32_t (*TeamAI_GetPullDirection)(const float position[4]);
  void (*MultiAnim_RestartFormation)(GAME_ACTOR* actor);
  // The reach at the ball: the predicted reach target and its time, the
  // game's reach margin and the ball predicted ahead (null: the ball
  // module's own prediction).
  int32_t (*TeamAI_PredictReachTarget)(const void* key, const struct ANIM_BALL_REACH_ROW* row, const GAME_BALL* ball,
                                       GAME_ACTOR* reacher, float out[4], float* time);
  float (*TeamAI_GetReachMargin)();
  int32_t (*Ball_PredictState)(const GAME_BALL* ball, float out[4], float ahead);
};
void Anim_SetAiServices(const ANIM_AI_SERVICES* services);  // null: all entries null
ANIM_AI_SERVICES Anim_GetAiServices();  // the table in use

// ------------------------------------------------------------ attack

int32_t Behavior_MayAttackBasket(GAME_ACTOR* actor);
// 1 to 7: 1 a plain move, 2 a face-up, 3 a drive lane, 4 and 5 finishes
// (5 above the rim), 6 a drive candidate, 7 a slashing drive.
int32_t Behavior_ChooseAttackKind(GAME_ACTOR* actor, float stick, int32_t no_finish);
// The dunk value of the attack decision (with the rule doubling above 65).
float Behavior_GetAttackDunkValue(GAME_ACTOR* actor);

GAME_ACTOR* TeamAI_PickCheapestOpponent(GAME_ACTOR* actor, GAME_ACTOR* reference, int32_t computer_only);
int32_t TeamAI_ChooseAttackSide(GAME_ACTOR* actor, const TEAMAI_ATTACK_SITUATION* situation);
int32_t TeamAI_PickHelpDefender(GAME_ACTOR* actor, GAME_ACTOR* other);
// The candidate round of a move decision, its pass options: the side
// defender (TeamAI_FindSideDefender), the six options, the count and the
// index cleared, the plain option (TeamAI_EvaluatePassOption without an
// option actor), then, unless flag bit 17, one option for each opponent
// within 304.8 cm of the reference player (TeamAI_CollectNearbyOpponents,
// P skipped) in list order with flag bit 8 added.
void CourtEval_EvaluateCandidates(MOVE_DECISION* output, GAME_ACTOR* reference, GAME_ACTOR* player, uint32_t flags);
// Kind 0 both sides, 1 the second, 2 the first, 3 and 4 by the actor's side
// of the ball's line of flight.
const BALL_REACH_ROW* Ball_SearchReachRows(BALL_REACH_RESULT* result, BALL_REACH_ROW* table, int32_t count,
                                           int32_t kind, GAME_ACTOR* actor, const GAME_BALL* ball,
                                           const BALL_REACH_ROW_QUERY* query, int32_t no_mark);

// ------------------------------------------------------------ plays

// A kind-1 player able to start a new move (not locked).
int32_t Anim_IsOnCourtReady(const GAME_ACTOR* actor);
extern const ANIM_STATE_DESC ANIM_STATE_DRIVE_CUT;  // 0x4c000000
int32_t Anim_StartDriveCut(GAME_ACTOR* actor, const void* candidate, int32_t value, int32_t argument);
void Anim_LaunchTippedBall(GAME_BALL* ball, GAME_ACTOR* actor);
void Anim_OnShooterTakeOff(GAME_ACTOR* actor);

// A reach row at the ball: its clip (a multi-actor clip with flag bit 0,
// of which bit 6 takes the second participant) and its placement row.
struct ANIM_BALL_REACH_ROW {
  ANIM_REF ref;
  uint32_t flags;
  ANIM_REACH_ROW reach;
};
// Aims the reach at the predicted target, kept off the rim's sphere; 1 when
// the candidate placed (the record's target is then the aim point).
int32_t Anim_AimReachAtBall(const ANIM_BALL_REACH_ROW* row, GAME_ACTOR* reacher, ANIM_CANDIDATE_PLAN* record,
                            const GAME_BALL* ball, int32_t value, const ANIM_PLACEMENT_LIMITS* key);

// The follow formation's words in the follower's state: row and column
// 0..2, the armed and the changed marks.
struct ANIM_FOLLOW_WORDS {
  int32_t row;
  int32_t column;
  int32_t armed;
  int32_t changed;
};
// The two 3 x 3 offset tables (near and far, four floats a cell) between
// which the follow offset is interpolated; installed with the formation
// data, zero until then.
void Anim_SetFollowOffsets(const float near_table[3][3][4], const float far_table[3][3][4]);
// The follow point moved by the formation; the follower's words live in
// the record handed in. The result lies within 120 cm of the follower.
void Anim_AdjustFollowPoint(GAME_ACTOR* actor, ANIM_FOLLOW_WORDS* words, GAME_ACTOR* leader, float point[4]);
