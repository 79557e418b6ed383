// A spectator's catch of a ball flying into the stands: the ball's flight
// is predicted, the seats near its path are tried with each of the five
// catch poses on both sides, and the 15 best candidates start their catch
// animations so that the catch moment meets the ball. The seats, the
// spectators and their animation players are the crowd's (handed down
// through the services; null entries answer none: no crowd loaded). The
// five poses name clips and ship empty. Main thread only; draws from the
// game's generator.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_BALL;

constexpr int32_t CROWD_CATCH_POSES = 5;
constexpr int32_t CROWD_CATCH_CANDIDATES = 15;
constexpr float CROWD_CATCH_MIN_SPEED = 400.0f;
constexpr float CROWD_CATCH_GRAVITY = 926.592f;

// A seat of the crowd table (ordered by height rows).
struct CROWD_SEAT {
  int16_t x, height, z;
  uint16_t facing;  // 16-bit angle
  uint8_t model_type;
  uint8_t level;
};
struct CROWD_CATCH_POSE {
  ANIM_REF animations[2];  // one per side of the body
  float lead_time;
  float reach;
  float offset[3];  // from the seat for a unit-size spectator
  float catch_time;
};
struct CROWD_CATCH_CANDIDATE {
  const CROWD_SEAT* seat;
  float miss;  // squared miss distance
  float time;  // arrival time
  uint8_t pose;
  uint8_t side;
  float point[4];
};
struct CROWD_CATCH_RESULT {
  float point[4];
  float time;
  const CROWD_SEAT* seat;
};

struct GAMETYPE_CROWD_CATCH_SERVICES {
  int32_t (*loaded)();
  int32_t (*catch_under_way)();  // an actor with the catch id is in the actor list
  const CROWD_SEAT* (*seats)(int32_t* count);
  int32_t (*current_level)();
  float (*model_size)(int32_t model_type);  // 1
  int32_t (*spectator_free)(const CROWD_SEAT* seat);
  int32_t (*passes_reach_test)(const CROWD_SEAT* seat);
  // Makes the seat's spectator the catching actor and starts the pose's
  // animation of that side at the time and rate; the reach value when set.
  void (*start_catch)(const CROWD_SEAT* seat, const ANIM_REF* animation, float start, float rate);
  void (*set_reach)(const CROWD_SEAT* seat, float reach);
};
GAMETYPE_CROWD_CATCH_SERVICES& GameType_GetCrowdCatchServices();
void GameType_ResetCrowdCatchServices();

CROWD_CATCH_POSE* GameType_GetCatchPoses();
// The catch times: event 164 of each pose's first animation, else half
// its length (0 without an animation).
void GameType_PrepareCatchPoses();
// 1 when some spectator will catch the ball; the best candidate's catch
// point, time and seat into the result when given.
int32_t GameType_PredictCrowdCatch(GAME_BALL* ball, CROWD_CATCH_RESULT* result);
// The last prediction's candidate list (by miss distance; empty seats last).
const CROWD_CATCH_CANDIDATE* GameType_GetCrowdCatchCandidates();
