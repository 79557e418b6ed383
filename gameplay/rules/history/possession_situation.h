// The short plan a computer offence follows for one possession: who starts
// with the ball, whether a pass comes first, how many off-ball moves follow
// and who finishes, each step with a target spot in court feet of the
// offence's attack frame. The builders fill a caller's record in place from
// the team's tendency record (team_history.h), the clock and the game's
// generator; each first needs a live held ball (an on-court holder, not the
// local play variant) and answers 1 when it wrote the record. The record is
// only ever in memory, so it holds references. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

enum SituationStepKind : int32_t {
  SITUATION_SLOT_PLAYER = 1,
  SITUATION_START = 3,
  SITUATION_PASS = 4,
  SITUATION_KEEP = 5,
  SITUATION_SPOT_PLUS = 6,
  SITUATION_WAIT_DRIVE = 7,
  SITUATION_BASKET_CUT = 8,
  SITUATION_HOLDER_ACTION = 9,
  SITUATION_FREE_MOVE = 10,
  SITUATION_TARGET = 11,
  SITUATION_TARGET_ALT = 12,
  SITUATION_SHOOT = 13,
};

struct SituationStep {
  GAME_ACTOR* actor;  // null for free moves
  float weight;       // the step's time limit in seconds
  float limit;
  int32_t kind;
  uint8_t entry[12];  // a copied shot-tendency entry, in the steps that carry one
  int32_t handler_flag;
  int32_t ready_mark;
  int32_t option_bit;
  int32_t move_mode;  // 0: move mode 1
  int8_t target[2];   // court feet (x, depth)
  uint8_t reserved[2];
  float fraction;
  int32_t pass_kind;
  uint8_t reserved2[8];
};

constexpr int32_t SITUATION_STEPS = 5;

struct PossessionSituation {
  int32_t kind;  // 1 once filled
  int32_t reserved;
  SituationStep steps[SITUATION_STEPS];
  int32_t current_step;
  int32_t last_step;  // the builders' write cursor
  float step_time;    // seconds on the current step, kept by the walker
  int32_t final_step;
};

constexpr float SITUATION_FRONT_DEPTH = 304.8f;
constexpr float SITUATION_REACH = 121.92f;

int32_t Rules_FillPossessionSituation(PossessionSituation* record, TEAM_GAME_RECORD* team, int32_t at_least_one_move);
int32_t Rules_FillSituationMoveTo(PossessionSituation* record, GAME_ACTOR* target);
int32_t Rules_FillSituationMoveToAlt(PossessionSituation* record, GAME_ACTOR* target);
int32_t Rules_AppendSituationHolder(PossessionSituation* record, TEAM_GAME_RECORD* team, const int8_t spot[2]);
int32_t Rules_AppendSituationHandler(PossessionSituation* record, TEAM_GAME_RECORD* team);
int32_t Rules_AppendSituationSlotPlayer(PossessionSituation* record, TEAM_GAME_RECORD* team, uint32_t request);
// A called play's plan from its spot template (three court spots): the
// handler starts toward the first spot, then keeps to the second and the
// third; a fourth step, when steps is 4, is his own action there. 0 for
// no handler or a step count outside 1..4.
int32_t Rules_FillSituationFromTemplate(PossessionSituation* record, GAME_ACTOR* handler, const int32_t spots[3],
                                        int32_t steps);
// The holder's own action as a plan of two steps: 0 unless the actor is
// given and a defender moving to a spot is near him.
int32_t Rules_FillSituationHolderAction(PossessionSituation* record, GAME_ACTOR* actor);

// One spot of the team's spot list by its probabilities; (0, 0) when none.
void Rules_PickTeamSpot(const TEAM_GAME_RECORD* team, int8_t out[2]);
// The time left in whole seconds (halves away from zero), at least 1.
int32_t Rules_GetClockLeftWholeSeconds();
// 1 in live play when the current step's actor stands within 121.92 of its
// target and, with check_ready, the holder's ready team-mates equal the
// step's ready mark.
int32_t Rules_IsSituationStepReached(const PossessionSituation* record, int32_t check_ready);

// The actor's position in court feet of the offence's attack frame, and a
// court-feet spot back in the world frame.
void MultiAnim_GetCourtFeet(const GAME_ACTOR* actor, int8_t out[2]);
void Rules_CourtFeetToWorld(const int8_t spot[2], float out[4]);
// The actor's on-court team-mates, himself excluded, that are ready. The
// animation states keep no blend value that a ready test would qualify,
// so every on-court team-mate counts.
int32_t MultiAnim_CountReadyTeamMates(const GAME_ACTOR* actor);
// The holder of a live held ball, or null.
GAME_ACTOR* Rules_GetLiveHolder();
