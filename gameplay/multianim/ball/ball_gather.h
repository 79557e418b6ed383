// The ball gather's records and its tests: the 113 root-motion records a
// gatherer picks from (four named by the default clips; resolved at the game start), the
// eligibility of a player to try now, the lead times a record is tried at,
// the direct reach, the reach limits of the playback flags, the height
// tolerance of a record's contact, the choice between a phase-matched and a
// mismatched side, and the hand weight around the contact. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/ball/root_motion.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;

typedef MULTIANIM_ROOT_RECORD BALL_GATHER_RECORD;
constexpr int32_t BALL_GATHER_RECORDS = 113;
BALL_GATHER_RECORD* MultiAnim_GetBallGatherRecords();
// The game start's step: every record's derived fields from its animation.
void MultiAnim_ResolveBallGatherRecords();

struct BALL_GATHER_REQUEST {
  const BALL_GATHER_RECORD* records;
  int32_t count;
  int32_t kind;  // 0 here; 1 and 2 the pass code's
  float speed_scale;
  int32_t forced;
  uint32_t filter_mask, filter_value;
};

struct BALL_GATHER_RESULT {
  const BALL_GATHER_RECORD* record;
  int32_t mirrored;
  float start_time;
  float target[4];
  float ball[4];
  float contact_height;
  int32_t heading_change;
  float speed_scale;
  GAME_ACTOR* opponent;
  int32_t multi_actor;
  int32_t turn;
};

constexpr int32_t BALL_GATHER_LEAD_TIMES = 5;

// 1.0 in live play (game state 10) with the ball out of play (state 8),
// else 0.95.
float MultiAnim_GetGatherSpeedScale(const GAME_BALL* ball);
int32_t MultiAnim_MayGatherBall(GAME_ACTOR* actor, GAME_BALL* ball);
// The count written (1..5).
int32_t MultiAnim_GetGatherLeadTimes(const BALL_GATHER_RECORD* record, const GAME_BALL* ball,
                                     float out[BALL_GATHER_LEAD_TIMES], float speed_scale);
// The limit by the direction to the ball: 97.536 ahead, 91.44 at 0x2000,
// 60.96 from 0x4000 on.
int32_t MultiAnim_IsBallInDirectReach(const GAME_ACTOR* actor, const GAME_BALL* ball, float distance);
int32_t MultiAnim_IsWithinReachForAnimFlags(const GAME_ACTOR* actor, float distance);
// 24.384, or 48.768 when the contact time lies strictly inside the
// record's window.
float MultiAnim_GetGatherHeightTolerance(const BALL_GATHER_RECORD* record, float contact_time);
// Whether a side of score s (mismatched or not) replaces the best so far.
int32_t MultiAnim_AcceptGatherSide(float score, int32_t mismatched, float best_score, int32_t best_mismatched);
// The gatherer's parameter block.
struct BALL_GATHER_WORDS {
  const ANIM_CLIP* animation;
  uint32_t side_flags;  // bit 0 a two-actor record; 0x8000 / 0x10000 the hands
  int32_t heading;
  float start_time;
  float contact_time;
  float ball[4];
  float contact_height;
  int32_t forced;
  int32_t cleared;
  float speed_scale;
  float correction[5];  // dx, dz, 0, start time, contact time
  int32_t cleared_b;
  uint32_t record_word;
  int32_t turn;
};
BALL_GATHER_WORDS* MultiAnim_GetBallGatherWords(GAME_ACTOR* actor);
extern const ANIM_STATE_DESC BALL_GATHER_STATE;

// 1 and the result when a record's single-actor side fits. Two-actor
// records wait for the pair play and are passed over.
int32_t MultiAnim_FindBallGather(GAME_ACTOR* actor, GAME_BALL* ball, const BALL_GATHER_REQUEST* request,
                                 BALL_GATHER_RESULT* result, float reach_scale);
int32_t MultiAnim_ShouldLeaveBallRolling(GAME_ACTOR* actor, GAME_BALL* ball);
int32_t MultiAnim_StartBallGather(GAME_ACTOR* actor, GAME_BALL* ball, int32_t forced, float reach_scale);
void MultiAnim_ExitBallGather(GAME_ACTOR* actor);

// The contesting opponent's state: {0x22000000, no enter,
// MultiAnim_UpdateGatherPartner, the default finish, MultiAnim_ExitGatherPartner}.
// Its block keeps the root correction where the gatherer's is (the third
// word holds the share already applied).
extern const ANIM_STATE_DESC BALL_GATHER_PARTNER_STATE;
// Past the start time with the playback running forward: the correction
// spread from the start to the contact time; 0 (the state stays).
int32_t MultiAnim_UpdateGatherPartner(GAME_ACTOR* actor);
void MultiAnim_ExitGatherPartner(GAME_ACTOR* actor);
// The rules' per-frame gather of a loose ball in live play: of the offence
// and defence players nearest their team's first player's assignment
// point, the one farther from his own assignment (0 without one) tries
// first, then the other.
void MultiAnim_StartContestedGather();
// The gatherer's hands, each of its side bits (0x10000 joint 20 and reach
// channel 1, 0x8000 joint 14 and channel 0), reach for where the clip puts
// them at the playback time, raised by the ball's height over the record's
// contact height, with the contact weight.
void MultiAnim_UpdateGatherHandTargets(GAME_ACTOR* actor);

// The hands' reach weight at playback time t for contact time T, blend
// weight b and animation length L; the reach mode (0, 2 or 3) when asked.
float MultiAnim_GetGatherHandWeight(float t, float contact_time, float blend, float length, int32_t* out_mode);
