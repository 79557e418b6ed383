// The pass options of a move decision: the pass from the ball holder V to
// P's target with every defender counted, and the same pass with one of
// the opponents near V left out (at most six options). Each option is
// evaluated in the frame of the pass line (x across it, z along it from
// the origin): every other player is placed in that frame, a pass kind
// (0..4, the kinds of the pass speed tables) is chosen in up to six passes
// together with the ball's flight and the defenders' chances to intercept
// it, and the openness, the lane value and the target cover are stored
// with the option. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/pass_flight.h"

struct GAME_ACTOR;
struct MOVE_DECISION;

struct TEAMAI_OPTION_ENTRY {
  float lateral;  // the reach point in the pass frame
  float along;
  float predicted_lateral;
  float predicted_along;
  float distance;  // reach point to target; later the closest the actor gets to the ball
  float predicted_distance;
  int32_t kind;  // 0 counted, 1 marked by the lead-side choice, 2 ignored
  int32_t counted;
  GAME_ACTOR* actor;
  // Opponents, read by every pass's interceptions: TeamAI_GetChaseSpeed, and
  // the speed and heading the actor gets going from (TeamAI_GetTimeToGetGoing).
  float chase_speed;
  float going_speed;
  int32_t going_heading;
};
constexpr int32_t TEAMAI_OPTION_ENTRIES = 16;

struct TEAMAI_OPTION_EVALUATION {
  float origin[4];
  float target[4];
  float distance;  // D, planar
  uint32_t option_flags;
  int32_t count;
  TEAMAI_OPTION_ENTRY entries[TEAMAI_OPTION_ENTRIES];
  float openness;
  int32_t lead_side;
  int32_t kind;
  int32_t flight_code;
  GAME_ACTOR* reference;  // V
  GAME_ACTOR* player;     // P
  GAME_ACTOR* option_actor;
  GAME_ACTOR* side_defender;
  float ball_speed;
  float flight_time;
  BALL_FLIGHT flight;
  int32_t frame_heading;  // the pass heading; the frame turns by minus it
  int32_t kind1_path;
  int32_t long_lead;
  int32_t high_pass;  // noted by the cut rule
  int32_t flight4;    // a kind 3 that flies as code 4
  float release_delay;  // V's toward the target (TeamAI_GetPassReleaseDelay), set with the entries
};

// What the options of one decision share (its origin and target, V, P and
// the side defender fix it): the evaluation up to its entries, built with
// no option actor, each entry's reach point on the court, the target cover,
// and the first pass's interceptions (every option's first flight is the
// same; an option only leaves its actor's entry as it was). The option
// builder prepares it once and evaluates every option from it; the results
// equal separate TeamAI_EvaluatePassOption calls.
struct TEAMAI_OPTION_BASE {
  TEAMAI_OPTION_EVALUATION evaluation;
  TEAMAI_OPTION_EVALUATION first_pass;  // the evaluation after the first pass's interceptions
  float reach[TEAMAI_OPTION_ENTRIES][4];
  int32_t cut;
  int32_t special;
  int32_t cutting;
  int32_t fast;
  int32_t no_finish;
  float target_cover;
  int32_t ready;  // 0 when V or P has no body: no option is appended
};

// The option builder is the animation layer's candidate round
// (CourtEval_EvaluateCandidates, anim/services/ai_decisions.h).
void TeamAI_EvaluatePassOption(MOVE_DECISION* decision, GAME_ACTOR* reference, GAME_ACTOR* player,
                               GAME_ACTOR* option_actor, GAME_ACTOR* side_defender, uint32_t flags);
// The side defender and the option flags of the first pass (those of the
// first option; the others differ in bit 0x100 only).
void TeamAI_PrepareOptionBase(TEAMAI_OPTION_BASE* base, const MOVE_DECISION* decision, GAME_ACTOR* reference,
                              GAME_ACTOR* player, GAME_ACTOR* side_defender, uint32_t flags);
// TeamAI_EvaluatePassOption from a prepared base of the same decision; its
// first pass is the base's when the side defender and the flight flags
// (0x4000, 0x8000) agree, else found afresh.
void TeamAI_EvaluateBaseOption(MOVE_DECISION* decision, const TEAMAI_OPTION_BASE* base, GAME_ACTOR* option_actor,
                               GAME_ACTOR* side_defender, uint32_t flags);
// Up to max on-court opponents within 304.8 cm of the actor, the excluded
// one skipped, in list order; the count.
int32_t TeamAI_CollectNearbyOpponents(const GAME_ACTOR* actor, const GAME_ACTOR* excluded, GAME_ACTOR** out,
                                      int32_t max);
GAME_ACTOR* TeamAI_FindSideDefender(GAME_ACTOR* reference, MOVE_DECISION* decision, GAME_ACTOR* player);
void TeamAI_BuildOptionEntries(TEAMAI_OPTION_EVALUATION* e);
int32_t TeamAI_TestKind1Path(const TEAMAI_OPTION_EVALUATION* e);
void TeamAI_SetUpOptionFlight(const MOVE_DECISION* decision, TEAMAI_OPTION_EVALUATION* e);
void TeamAI_FindOptionInterceptions(TEAMAI_OPTION_EVALUATION* e);
void TeamAI_ChooseLeadSide(TEAMAI_OPTION_EVALUATION* e, int32_t situation_kind, int32_t target_set);
void TeamAI_ChoosePassKind(TEAMAI_OPTION_EVALUATION* e, int32_t cut, int32_t special, int32_t cutting, int32_t fast,
                           int32_t no_finish);
float TeamAI_GetOptionOpenness(const TEAMAI_OPTION_EVALUATION* e, int32_t cut);
float TeamAI_GetOptionLaneValue(const TEAMAI_OPTION_EVALUATION* e);
float TeamAI_GetOptionTargetCover(const MOVE_DECISION* decision, const GAME_ACTOR* reference);
int32_t TeamAI_IsReceiverCutting(const TEAMAI_OPTION_EVALUATION* e);
int32_t TeamAI_IsCloseFinishOption(const MOVE_DECISION* decision, const TEAMAI_OPTION_EVALUATION* e);
int32_t TeamAI_IsOpponentDenying(const GAME_ACTOR* opponent, const TEAMAI_OPTION_EVALUATION* e, const float target[4]);
int32_t TeamAI_IsWideOfBasket(const TEAMAI_OPTION_EVALUATION* e, int32_t flag);
// Seconds before the actor gets going from one point toward another (a
// table over his speed and the turn in degrees); the speed and angle read.
float TeamAI_GetTimeToGetGoing(const GAME_ACTOR* actor, const float from[4], const float to[4], float* out_speed,
                               float* out_angle);
float TeamAI_GetPassReleaseDelay(const GAME_ACTOR* passer, const float point[4]);
void TeamAI_PredictReachPoint(const GAME_ACTOR* actor, const float origin[4], const float target[4], float out[4],
                              float predicted[4]);
int32_t TeamAI_GetReachPoint(const GAME_ACTOR* actor, const float start[4], float speed, const float ball[4], float time,
                             float out[4]);
float TeamAI_GetChaseSpeed(const GAME_ACTOR* actor);
int32_t TeamAI_GetAngleBetween(const float a[4], const float b[4]);
int32_t TeamAI_PickHighPassKind(const TEAMAI_OPTION_ENTRY* entry, int32_t flag, int32_t kind);
