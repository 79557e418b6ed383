// The per-team scouting block built at game start from the team's tendency
// record, the small count histograms the team AI learns and draws from,
// the possession logs' flag shares, the play tracker and the shot counters
// by shooter rating band. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/tendencies/tendency_record.h"

struct GAME_ACTOR;

constexpr int32_t SCOUTING_TRACKER_STEPS = 16;
constexpr int32_t SCOUTING_MOVE_ROWS = 16;
constexpr int32_t SCOUTING_MOVE_WEIGHTS = 9;
constexpr int32_t SCOUTING_SPOT_CLUSTERS = 6;
constexpr int32_t TRACKER_STEP_ISOLATION = 8;
constexpr int32_t TRACKER_STATE_FINISHED = 6;

struct SCOUTING_TRACKER_STEP {
  GAME_ACTOR* actor;
  int32_t kind;  // its step kind or id
  int32_t isolation_count;
};

struct SCOUTING_BLOCK {
  float category_ratios[TENDENCY_CATEGORIES];
  float category_flag_shares[TENDENCY_CATEGORIES];
  float spot_flag_shares[TENDENCY_CATEGORIES][SCOUTING_SPOT_CLUSTERS];
  // What the rules' block fillers add: the players' move weight rows.
  float move_weights[SCOUTING_MOVE_ROWS][SCOUTING_MOVE_WEIGHTS];
  int32_t marker;  // -1 after every build
  GAME_ACTOR* tracked_actor;
  int32_t tracker_state;
  int32_t tracker_reset;
  int32_t tracker_active;
  SCOUTING_TRACKER_STEP steps[SCOUTING_TRACKER_STEPS];
  int32_t step_index;
  int32_t step_count;
  float step_clock;
  GAME_ACTOR* ball_watch_actor;
};

// The home team record's block, the second for any other record.
SCOUTING_BLOCK* MultiAnim_GetScoutingBlock(const TEAM_GAME_RECORD* team);
void MultiAnim_BuildScoutingBlock(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record,
                                  SCOUTING_BLOCK* block);

float MultiAnim_GetCategoryFlagShare(int32_t category, const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetOverallFlagShare(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetSpotFlagShare(const TEAM_GAME_RECORD* team, int32_t category, const TEAM_TENDENCY_RECORD* record,
                                 int32_t cluster);
// The nearest of the team's own-spot clusters to the packed spot (x, z in
// feet); 0 without clusters, ties keep the earlier. The distance in cm.
int32_t MultiAnim_FindNearestOwnSpot(const TEAM_GAME_RECORD* team, const int8_t spot[2], float* out_distance);

// ------------------------------------------------------------- histograms
constexpr int32_t TENDENCY_HISTOGRAM_SLOTS = 64;
struct TENDENCY_HISTOGRAM {
  uint8_t counts[TENDENCY_HISTOGRAM_SLOTS * 8];
  uint8_t mean_feet[TENDENCY_HISTOGRAM_SLOTS];
};
static_assert(sizeof(TENDENCY_HISTOGRAM) == 576);

// Counts the sample (halving the slot when the count was 254) and returns
// the bin's new mean distance in feet.
int32_t MultiAnim_RecordTendencySample(TENDENCY_HISTOGRAM* histogram, int32_t slot, int32_t bin, float distance_cm);
int32_t MultiAnim_PickTendencyBin8(const TENDENCY_HISTOGRAM* histogram, int32_t slot, float* out_distance_cm,
                                   int32_t* out_bin, int32_t* out_count);
int32_t MultiAnim_PickBin8(const uint8_t counts[8], int32_t* out_bin, int32_t* out_count);
int32_t MultiAnim_PickBin6Of8(const uint8_t counts[8], int32_t* out_bin);
int32_t MultiAnim_PickBin6ForActor(const GAME_ACTOR* actor, const uint8_t counts[6], int32_t* out_bin);
// The computer players' move choice draws: choices 0..4 and 7 of a 12-byte
// weight entry (MultiAnim_PickBin6Of8 over its first eight bytes), choices
// 0..5 of a 6-byte entry (MultiAnim_PickBin6ForActor); 0 when none.
int32_t MultiAnim_ChooseWeighted(const GAME_ACTOR* actor, const uint8_t entry[12], int32_t* out_choice);
int32_t MultiAnim_ChooseWeighted6(const GAME_ACTOR* actor, const uint8_t entry[6], int32_t* out_choice);
// A running pick over the follow-up weights of the actor's player code
// (Rules_GetFollowUpWeights): each entry of weight w replaces the choice
// with probability w / the running sum, one draw per entry with weight;
// 0 when no entry has weight.
int32_t MultiAnim_PickWeightedMove(const GAME_ACTOR* actor, int32_t* out_index);
int32_t MultiAnim_GetFeetBand(float feet);

// ------------------------------------------------------------ play tracker
void MultiAnim_CountIsolationStep(GAME_ACTOR* actor);
void MultiAnim_AdvanceTrackedStep(TEAM_GAME_RECORD* team, int32_t step_id);
void MultiAnim_FindBallWatchActor();
void MultiAnim_SetBallWatchActor(GAME_ACTOR* actor);
void MultiAnim_ArmTracker(GAME_ACTOR* actor);

// The shooter's rating band: 90 and up 0, 80 1, 70 2, else 3.
int32_t MultiAnim_GetShotBand(const GAME_ACTOR* player);
// The band's {attempts, made} pair after counting (null without a recording
// record).
uint32_t* MultiAnim_CountShotByRatingBand(GAME_ACTOR* player, int32_t made);
