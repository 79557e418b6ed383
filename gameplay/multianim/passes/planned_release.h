// The pass release: at the passer's release event the ball leaves his
// hands and flies along the plan (pass_plan.h) in state 5, or loose in
// state 7; its receiver, target, arrival and pass kind are set, the rules
// and team AI hear of it, and a pass that arrives within the frame is
// caught at once. Also the inbound release, the speed limit of a
// category-0x0c pass, the lane-crossing mark and the flight a planned pass
// will take. Main thread only.
#pragma once
#include <cstdint>

struct BALL_KINEMATIC_STATE;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr float PASS_SPEED_LIMIT = 914.4f;  // cm/s of a category-0x0c pass
constexpr uint32_t PASS_BALL_LOB_FLAG = 1u << 29;
constexpr uint32_t PASS_BALL_LAUNCH_FLAG = 1u << 4;

// The ball the actor holds (null none).
GAME_BALL* MultiAnim_GetActorBall(const GAME_ACTOR* actor);

void MultiAnim_ReleasePass(GAME_ACTOR* passer);
void MultiAnim_ReleaseInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver);
float MultiAnim_LimitPassSpeed(const GAME_ACTOR* receiver, const float from[4], const float to[4], float time);
// The ball's lane-crossing word: 1 when the flight from the point to the
// target starts, ends in or crosses the lane rectangle of the attacked
// basket, else 0.
void MultiAnim_MarkLaneCrossing(const float from[4], const float to[4], GAME_BALL* ball);
int32_t MultiAnim_GetLaneCrossing(const GAME_BALL* ball);
// 1 with the planned pass's flight: the state at the release spot after the
// launch toward the catch point, and the delays from now.
int32_t MultiAnim_PredictPassFlight(const GAME_ACTOR* actor, BALL_KINEMATIC_STATE* out, float* release_delay,
                                    float* catch_delay);

// The pass record of a pass whose passer or receiver is not an on-court
// player.
struct NONPLAYER_PASS_RECORD {
  float ball_position[4];
  GAME_ACTOR* receiver;
  int32_t zero;
  int32_t kind1;
  float arrival_time;
  int32_t active;
};
const NONPLAYER_PASS_RECORD* MultiAnim_GetNonPlayerPass();
void MultiAnim_ResetPassRelease();
