// The computer ball handler's option choice. A behaviour that drives a
// handler fills a request (which options it excludes, its flags, its lane
// word and its bias), the context build gathers what the scorers need (the
// team-mates he may pass to with their situation records, the pressure on
// him, his biases, whether a drive may be chosen and the walk of his drive
// lane), and the chooser scores options 1 to 11 in order, keeping the first
// best score above 0.01 with the actor its scorer named; the rules then
// start the chosen option. A player without the ball chooses among five
// off-ball options the same way.
//
// The scorers of options 7, 8, 10 and 11 and of off-ball options 1, 3 and
// 5 belong to other parts of the player AI and the actor core; the table
// holds them all. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/offence/move_decision.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_HANDLER_OPTION_COUNT = 11;
constexpr int32_t BEHAVIOR_OFF_BALL_OPTION_COUNT = 5;
constexpr int32_t BEHAVIOR_OPTION_MATES = 4;
constexpr float BEHAVIOR_OPTION_THRESHOLD = 0.01f;

// Request flags.
constexpr uint32_t BEHAVIOR_REQUEST_NO_DRIVE_RATING = 1u << 1;  // the drive scorer takes rating 0
constexpr uint32_t BEHAVIOR_REQUEST_SHORT_GOAL = 1u << 2;       // lane toward a point 304.8 ahead
constexpr uint32_t BEHAVIOR_REQUEST_ANY_ANIMATION = 1u << 3;    // the gate skips the animation tests
constexpr uint32_t BEHAVIOR_REQUEST_CLOSE_PASS = 1u << 4;       // near team-mates count, close-pass value
constexpr uint32_t BEHAVIOR_REQUEST_ALL_OPPONENTS = 1u << 5;    // every opponent in the lane list
constexpr uint32_t BEHAVIOR_REQUEST_SHOT_NEEDS_RANGE = 1u << 0;  // the shot scorer needs close or facing

struct BEHAVIOR_OPTION_REQUEST {
  int32_t zero;
  uint32_t excluded;  // bit i removes option i
  uint32_t flags;
  int32_t lane_word;
  float bias;
};
static_assert(sizeof(BEHAVIOR_OPTION_REQUEST) == 20, "five words");

// What the lane walk writes (Behavior_WalkDriveDirection): the distance
// left to the goal, the lowest chosen value (at most 1.0), the first
// choice, the kept heading (the first choice's, from the fifth step the
// probe's heading from the start), the first step's pass value and 0.2 x
// it + 0.8 x the mean pass value.
struct BEHAVIOR_LANE_RECORD {
  float remaining;
  float min_clearance;
  int32_t first_heading;
  float first_clearance;
  int32_t first_side;  // -1, 0 or 1
  int32_t kept_heading;
  float first_openness;
  float blend_openness;
};
static_assert(sizeof(BEHAVIOR_LANE_RECORD) == 8 * 4, "eight words");

struct BEHAVIOR_OPTION_MATE {
  GAME_ACTOR* mate;  // null for an empty entry
  MOVE_DECISION situation;
};

struct BEHAVIOR_OPTION_CONTEXT {
  BEHAVIOR_OPTION_MATE mates[BEHAVIOR_OPTION_MATES];
  int32_t mate_count;
  BEHAVIOR_LANE_RECORD lane;
  float scores[BEHAVIOR_HANDLER_OPTION_COUNT + 1];  // slot 0 stays 0
  float pressure;
  float shot_bias;
  float pass_bias;
  int32_t drive_allowed;
  int32_t lane_valid;
  int32_t chosen_option;  // 0 none
  GAME_ACTOR* chosen_actor;
};

// A ball-handler scorer: the score (-1 when the option does not apply) and
// the actor it names, if any.
using BEHAVIOR_OPTION_SCORER = float (*)(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                         const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
using BEHAVIOR_OFF_BALL_SCORER = float (*)(GAME_ACTOR* actor);
// Indexes 1..11 and 1..5; entry 0 is empty.
extern const BEHAVIOR_OPTION_SCORER BEHAVIOR_HANDLER_OPTION_TABLE[BEHAVIOR_HANDLER_OPTION_COUNT + 1];
extern const BEHAVIOR_OFF_BALL_SCORER BEHAVIOR_OFF_BALL_OPTION_TABLE[BEHAVIOR_OFF_BALL_OPTION_COUNT + 1];

// The gate of both choosers (request flags; the off-ball chooser passes 0).
int32_t Behavior_MayChooseOption(uint32_t flags, GAME_ACTOR* actor);
void Behavior_BuildOptionContext(BEHAVIOR_OPTION_CONTEXT* context, const BEHAVIOR_OPTION_REQUEST* request,
                                 GAME_ACTOR* handler, int32_t always_lane);
// Clears the choice and the scores; with a ball and the gate passed, runs
// every scorer not excluded in index order.
void Behavior_ChooseHandlerOption(BEHAVIOR_OPTION_CONTEXT* context, const BEHAVIOR_OPTION_REQUEST* request,
                                  GAME_ACTOR* handler);
// The best off-ball option above 0.01, 0 none.
void Behavior_ChooseOffBallOption(int32_t* out_option, GAME_ACTOR* actor, uint32_t excluded);
// The standard decision step: build, choose, and on a choice clear the
// stack (pop_level -1) or pop to the level, start the option and give 2;
// 0 without a choice.
int32_t Behavior_RunDecisionStep(GAME_ACTOR* handler, uint32_t excluded, uint32_t flags, int32_t lane_word, float bias,
                                 int32_t pop_level);
int32_t Behavior_TryBallOption(GAME_ACTOR* handler, uint32_t excluded);
int32_t Behavior_TryOffBallOption(GAME_ACTOR* player, uint32_t excluded);
int32_t Behavior_IsDriveAvailable(GAME_ACTOR* handler, const BEHAVIOR_OPTION_REQUEST* request);
// The bias rating b and the two biases over it.
float Behavior_GetOptionBiasRating(const GAME_ACTOR* handler);
float Behavior_GetShotBias(float b);
float Behavior_GetPassBias(float b);
// Builds the passer's context (drive excluded) for the pass values below.
void Behavior_PreparePassContext(GAME_ACTOR* passer);
// The team-mate's pass quality (openness) in the last prepared context; 0
// when he has no entry there.
float Behavior_GetMatePassQuality(const GAME_ACTOR* mate);
// His pass value there: the pass quality's term of the pass option plus
// the value of the shot he would take, as the pass option scores him but
// for his shot urgency; 0 when he has no entry.
float Behavior_GetMatePassValue(const GAME_ACTOR* mate);

// The defender a handler who is not posting yet would post up against: the
// one guarding him.
GAME_ACTOR* Behavior_FindPostDefender(const GAME_ACTOR* handler);
// Option 6.
float Behavior_ScorePostUpOption(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                 const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
