#include "gameplay/behavior/defence/rebound_pursuit.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/game_mode/settings/game_settings.h"

namespace rebound_pursuit_local {

constexpr int32_t kVariant2State = 8;
constexpr int32_t kHeldState = 1;
constexpr int32_t kSyncedCategories[] = {0x0a, 0x16, 0x17, 0x26, 0x27, 0x30};
constexpr int32_t kReleaseCategory = 0x30;
constexpr int32_t kBusyCategories[] = {10, 11, 38};
constexpr uint32_t kOffBallExcluded = 6;
constexpr float kLowBall = 243.84f;
constexpr float kWatchStandOff = 91.44f;
constexpr float kCrowdZ = 1310.64f;
constexpr float kCourtInset = 152.4f;
constexpr uint32_t kBallFlagBit11 = 1u << 11;
constexpr uint32_t kButton4 = 1u << 4;
constexpr float kSlow = 0.4f;
constexpr float kFarFromAssignment = 457.2f;
constexpr float kBallAhead = 0.5f;

template <size_t N>
bool In(const int32_t (&set)[N], int32_t v) {
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}
float DistanceTo(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

}  // namespace rebound_pursuit_local

namespace RPU = rebound_pursuit_local;

int32_t Behavior_UpdateReboundPursuit(GAME_ACTOR* p, void* params) {
  if (!p || !p->physics || !p->controller || !p->anim_state || !p->behavior_stack) return BEHAVIOR_STAY;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float now = GameTimer_GetRootSeconds();
  const int32_t s = GameMode_IsLocalVariant2() && GameMode_GetPlayType() == 4 ? RPU::kVariant2State : ball->state;
  // 1. The shot watch.
  bool watch = false;
  if (Behavior_GetWord(params, BEHAVIOR_PURSUIT_WATCH)) {
    if (now > Behavior_GetWordFloat(params, BEHAVIOR_PURSUIT_WATCH_END) || s != RPU::kHeldState)
      Behavior_SetWord(params, BEHAVIOR_PURSUIT_WATCH, 0);
    else
      watch = true;
  }
  // 2, 3.
  if (Actor_IsHoldingBall(p)) return BEHAVIOR_POP;
  if (watch) {
    const GAME_ACTOR* h = ball->holder;
    const int32_t category = h ? Anim_GetStateCategory(h) : -1;
    if (h && h->kind == ACTOR_KIND_PLAYER && (category == RPU::kReleaseCategory || !RPU::In(RPU::kSyncedCategories, category)))
      return BEHAVIOR_POP;
  } else if (s != 3 && s != 4) {
    return BEHAVIOR_POP;
  }
  // 4. An off-ball option takes over.
  int32_t option = 0;
  Behavior_ChooseOffBallOption(&option, p, RPU::kOffBallExcluded);
  if (option) {
    if (!(p->behavior_stack->flags & BEHAVIOR_STACK_PINNED)) Behavior_PopOne(p);
    Rules_StartOffBallOption(option, p);
    return BEHAVIOR_STAY;
  }
  // 6.
  if (RPU::In(RPU::kBusyCategories, Anim_GetStateCategory(p))) return BEHAVIOR_STAY;
  float landing[4];
  Rules_GetBallLandingPoint(ball, landing);
  const float dir = static_cast<float>(Actor_GetAttackDirection(p->team));
  const float basket[4] = {0.0f, 0.0f, dir * ACTOR_BASKET_Z, 1.0f};
  const float* pos = p->physics->position;
  const bool low = ball->position[1] < RPU::kLowBall;
  const bool may_chase = !watch && (low || now > ball->state_time + p->behavior_stack->rebound_delay);
  if (!Behavior_GetWord(params, BEHAVIOR_PURSUIT_GOING) && may_chase)
    Behavior_SetWord(params, BEHAVIOR_PURSUIT_GOING, Behavior_ThinRunLanes(p, 2, landing));
  float goal[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float v = 1.0f;
  int32_t mode = 0;
  const float to_basket = RPU::DistanceTo(pos, basket);
  if (watch) {
    const float k = to_basket > 0.0f ? RPU::kWatchStandOff / to_basket : 0.0f;
    goal[0] = basket[0] + (pos[0] - basket[0]) * k;
    goal[2] = basket[2] + (pos[2] - basket[2]) * k;
    mode = 1;
  } else if (low) {
    goal[0] = ball->position[0] + RPU::kBallAhead * ball->velocity[0];
    goal[2] = ball->position[2] + RPU::kBallAhead * ball->velocity[2];
  } else if (Behavior_GetWord(params, BEHAVIOR_PURSUIT_GOING)) {
    goal[0] = landing[0];
    goal[2] = landing[2];
  } else {
    const float off = Behavior_GetWordFloat(params, BEHAVIOR_PURSUIT_STAND_OFF);
    const float k = to_basket > 0.0f ? off / to_basket : 0.0f;
    goal[0] = basket[0] + (pos[0] - basket[0]) * k;
    goal[2] = basket[2] + (pos[2] - basket[2]) * k;
    v = Behavior_GetWordFloat(params, BEHAVIOR_PURSUIT_MAGNITUDE);
    mode = 1;
  }
  if (Behavior_MayGoUpForBall(p)) Behavior_WriteRequestedMove(p->controller, BEHAVIOR_REBOUND_MOVE);
  // Holding back behind a nearer most-marked player in a crowd.
  int32_t marks = 0;
  const GAME_ACTOR* most = Actor_FindMostMarkedPlayer(p, &marks);
  if (Actor_CountMarkMasks(p, ACTOR_ALL_PLAYER_BITS, 0) >= ACTOR_CROWDED_MARKS && std::fabs(pos[2]) < RPU::kCrowdZ &&
      most && most->physics && RPU::DistanceTo(most->physics->position, basket) < to_basket)
    Behavior_SetWordFloat(params, BEHAVIOR_PURSUIT_HOLD_BACK, now + BEHAVIOR_PURSUIT_HOLD_BACK_TIME);
  if (Behavior_GetWordFloat(params, BEHAVIOR_PURSUIT_HOLD_BACK) > now) v = 0.0f;
  goal[1] = 0.0f;
  Rules_KeepInsideCourt(goal, RPU::kCourtInset);
  Rules_SteerActorTo(p, goal, v, 0.0f, mode);
  if (ball->flags & RPU::kBallFlagBit11) p->controller->buttons &= ~RPU::kButton4;
  if (!(p->anim_state->flag_word1 & 1u) && v < RPU::kSlow && p->assignment && p->assignment->physics &&
      RPU::DistanceTo(pos, p->assignment->physics->position) > RPU::kFarFromAssignment)
    return BEHAVIOR_POP;
  return BEHAVIOR_STAY;
}
