#include "gameplay/behavior/offence/dribble_attack.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/rating_scheme.h"

namespace dribble_attack_local {

constexpr float kFar = 1097.28f;
constexpr float kDriveSpeed = 0.725f;
constexpr int32_t kFacingSet = 5461;
constexpr int32_t kFacingClear = 10923;
constexpr int32_t kQuarter = 0x4000;
constexpr int32_t kPostCategory = 36;
constexpr int32_t kEntryCategory = 75;
constexpr int32_t kMovePostOut = 54;
constexpr int32_t kMovePostArg = 9;
constexpr int32_t kMoveDribble = 65;
constexpr int32_t kMoveRetreat = 85;
constexpr float kCushion = 121.92f;
constexpr float kWideCushion = 182.88f;
constexpr float kPressureBasket = 792.48f;
constexpr float kBand = 0.4f;
constexpr float kOpenMoveTime = 0.4f;
constexpr float kOpenMoveBasket = 822.96f;
constexpr float kRetreatFrom = 121.92f;
constexpr float kLaneX = 457.2f;
constexpr float kRetreatBasket = 853.44f;
constexpr float kProtectBasket = 914.4f;
constexpr float kMoveBasket = 975.36f;
constexpr int32_t kAttribute = 50;
// The primary clip's movement class (word C, copied to the player's clip
// word at its start): bit 4 marks a clip played on the spot, from which a
// move is made.
constexpr uint32_t kMotionFlag = 0x10u;
constexpr int32_t kDefenderStillCategory = 13;
constexpr float kGuardGap = 121.92f;
constexpr float kNearestAway = 457.2f;
constexpr float kStoredReach = 365.76f;
constexpr float kArcMargin = 152.4f;
constexpr float kPostMateAway = 548.64f;
constexpr float kBlockReach = 121.92f;
constexpr int32_t kBlockCone = 8192;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Dir() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
float BasketDist(const float* p) {
  const float dx = p[0], dz = Dir() * ACTOR_BASKET_Z - p[2];
  return std::sqrt(dx * dx + dz * dz);
}
float Dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
// The heading from one point to another.
constexpr auto Heading = player_geometry_inline::AngleTo;
constexpr auto Gap = player_geometry_inline::AngleGap;
void Store(GAME_ACTOR* h, BEHAVIOR_DRIBBLE_ATTACK_STATE* r) {
  for (int32_t i = 0; i < 4; ++i) r->point[i] = Pos(h)[i];
}
bool TurnFlag(const GAME_ACTOR* h) { return h->anim_state && Anim_IsStateFlag20Set(h->anim_state); }
bool MotionFlag(const GAME_ACTOR* h) { return h->anim_player && (h->anim_player->clip_word & kMotionFlag); }
int32_t Attribute12(const GAME_ACTOR* h) {
  const PLAYERDATA* p = Actor_GetPlayerRow(h);
  return p ? RosterRecord_GetAttribute12(p) : 0;
}
bool Locked(const GAME_ACTOR* h) { return h->anim_state && (h->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
void SteerAtBasket(GAME_ACTOR* h) {
  const float basket[4] = {0.0f, 0.0f, Dir() * ACTOR_BASKET_Z, 1.0f};
  Rules_SteerActorTo(h, basket, kDriveSpeed, 0.0f);
}

}  // namespace dribble_attack_local

namespace DAL = dribble_attack_local;

int32_t Behavior_UpdateFacingMark(int32_t mark, int32_t delta) {
  if (delta <= DAL::kFacingSet) return 1;
  if (delta > DAL::kFacingClear) return 0;
  return mark;
}

GAME_ACTOR* Anim_FindPostTeammate(const GAME_ACTOR* handler) {
  if (!handler || !handler->physics || !handler->team) return nullptr;
  const bool right = DAL::Pos(handler)[0] >= 0.0f;
  for (GAME_ACTOR* m = handler->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == handler || !m->physics || (DAL::Pos(m)[0] >= 0.0f) != right) continue;
    if (Anim_GetStateCategory(m) == DAL::kEntryCategory || Behavior_FindEntry(m, &BEHAVIOR_POST_UP)) return m;
  }
  return nullptr;
}

void Behavior_ProtectBall(GAME_ACTOR* h, const GAME_ACTOR* d) {
  if (!h || !h->controller || !h->physics) return;
  if (d && d->physics) h->controller->stick_angle = DAL::Heading(DAL::Pos(d), DAL::Pos(h)) & 0xFFFF;
  h->controller->stick_magnitude = 0.0f;
}

void Behavior_StartDribbleMove(GAME_ACTOR* h, BEHAVIOR_DRIBBLE_ATTACK_STATE*) {
  if (!h || !h->controller) return;
  Behavior_TryDribbleMove(h, h->controller->stick_angle);
}

int32_t Behavior_IsDribbleBlocked(const GAME_ACTOR* h, int32_t, int32_t heading) {
  if (!h || !h->physics || !h->team || !h->team->opponent) return 0;
  for (GAME_ACTOR* d = h->team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
    if (!d->physics || DAL::Dist(DAL::Pos(h), DAL::Pos(d)) > DAL::kBlockReach) continue;
    if (DAL::Gap(DAL::Heading(DAL::Pos(h), DAL::Pos(d)), heading) <= DAL::kBlockCone) return 1;
  }
  return 0;
}

int32_t Behavior_TryAttackBasket(GAME_ACTOR* h, const GAME_ACTOR* d, const GAME_ACTOR* k,
                                 BEHAVIOR_DRIBBLE_ATTACK_STATE* r) {
  if (!h || !h->physics || !r) return 0;
  const float b = DAL::BasketDist(DAL::Pos(h));
  if (d && d->physics && Anim_GetStateCategory(d) != DAL::kDefenderStillCategory &&
      CourtEval_GetGuardGap(d, h, 0.0f, 0.0f) < DAL::kGuardGap) {
    const GAME_ACTOR* n = h->team && h->team->opponent ? Player_FindNearestOnTeam(h->team->opponent, nullptr, DAL::Pos(h))
                                                       : nullptr;
    if (n && n->physics && DAL::Dist(DAL::Pos(n), DAL::Pos(h)) < DAL::kNearestAway) return 0;
  }
  if (DAL::BasketDist(r->point) > b && DAL::Dist(r->point, DAL::Pos(h)) > DAL::kStoredReach) return 0;
  if (TeamAI_GetRecordKind(h->team ? h->team->side_index : -1) == 4 &&
      !Rules_IsPointBeyondArc(DAL::Pos(h), DAL::kArcMargin))
    return 0;
  if (k && k->physics && DAL::Dist(DAL::Pos(k), DAL::Pos(h)) < DAL::kPostMateAway) return 0;
  if (r->facing_mark) {
    DAL::SteerAtBasket(h);
    r->compare_point = 1;
  } else if (h->controller) {
    h->controller->stick_magnitude = 0.0f;
  }
  return 1;
}

void Behavior_StepDribbleAttack(GAME_ACTOR* h, BEHAVIOR_DRIBBLE_ATTACK_STATE* r) {
  if (!h || !h->physics || !h->controller || !r) return;
  ACTOR_CONTROLLER* c = h->controller;
  if (c->requested_move == 0 && Anim_GetStateCategory(h) == DAL::kPostCategory)
    Behavior_WriteRequestedMove(c, DAL::kMovePostOut);
  c->buttons &= ~(1u << 1);
  if (DAL::Dir() * DAL::Pos(h)[2] < 0.0f || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  const float now = DAL::Now();
  const float b = DAL::BasketDist(DAL::Pos(h));
  if (r->far_mode) {
    if (b > DAL::kFar) {
      DAL::SteerAtBasket(h);
      DAL::Store(h, r);
      r->hold_until = now;
      return;
    }
    r->far_mode = 0;
  }
  if (now < r->hold_until) {
    DAL::Store(h, r);
    return;
  }
  const TEAM_GAME_RECORD* other = h->team ? h->team->opponent : nullptr;
  const GAME_ACTOR* d = other ? Player_FindNearestOnTeam(other, nullptr, DAL::Pos(h)) : nullptr;
  if (DAL::Locked(h) || !d || !d->physics) return;
  const float basket[4] = {0.0f, 0.0f, DAL::Dir() * ACTOR_BASKET_Z, 1.0f};
  const int32_t delta = DAL::Gap(h->physics->facing, DAL::Heading(DAL::Pos(h), basket));
  r->facing_mark = Behavior_UpdateFacingMark(r->facing_mark, delta);
  const bool turn = DAL::TurnFlag(h);
  if (!turn && r->pending_move && delta < DAL::kQuarter) {
    c->move_arg = r->pending_move == DAL::kMovePostArg ? Behavior_GetPostMoveArgument(h) : 0;
    Behavior_WriteRequestedMove(c, r->pending_move);
    c->stick_magnitude = 0.0f;
    r->pending_move = 0;
    return;
  }
  const float g = DAL::Dist(DAL::Pos(h), DAL::Pos(d));
  const float cushion = r->wide_cushion ? DAL::kWideCushion : DAL::kCushion;
  const int32_t away = DAL::Heading(DAL::Pos(d), DAL::Pos(h));
  if (h->anim_state && h->anim_state->move_index == DAL::kMoveDribble) {
    r->move65 = 1;
    r->move65_clear = 0;
  } else if (r->move65 && r->move65_allowance > 0) {
    r->move65 = 0;
    --r->move65_allowance;
  }
  const GAME_ACTOR* k = Anim_FindPostTeammate(h);
  const bool close = cushion > g || (r->compare_point && DAL::BasketDist(r->point) > b && b < DAL::kPressureBasket);
  const bool motion = DAL::MotionFlag(h);
  const bool skilled = DAL::Attribute12(h) > DAL::kAttribute;
  if (!close) {
    if (Behavior_TryAttackBasket(h, d, k, r)) return;
    r->wide_cushion = 0;
    c->stick_magnitude = 0.0f;
    if (turn && motion && skilled && now - r->hold_until > DAL::kOpenMoveTime && !r->move65 &&
        b < DAL::kOpenMoveBasket)
      Behavior_StartDribbleMove(h, r);
    return;
  }
  r->wide_cushion = 1;
  // The slow dribble away runs at the middle of its locomotion speed band.
  c->stick_magnitude = Anim_GetLocomotionSpeed(h, DAL::kBand);
  c->stick_angle = away & 0xFFFF;
  if (Behavior_TryAttackBasket(h, d, k, r)) return;
  if (Behavior_IsDribbleBlocked(h, 0, away) || !r->retreat) {
    c->stick_magnitude = 0.0f;
    Behavior_ProtectBall(h, d);
    return;
  }
  const float x = std::fabs(DAL::Pos(h)[0]);
  if (DAL::Dist(DAL::Pos(h), r->point) > DAL::kRetreatFrom &&
      DAL::Gap(DAL::Heading(DAL::Pos(h), r->point), away) < DAL::kQuarter) {
    if (turn && motion && skilled && !r->move65 && x < DAL::kLaneX && b < DAL::kRetreatBasket) {
      c->move_arg = 0;
      Behavior_WriteRequestedMove(c, DAL::kMoveRetreat);
    }
    return;
  }
  c->stick_magnitude = 0.0f;
  if (r->move65 || x > DAL::kLaneX || b > DAL::kProtectBasket) Behavior_ProtectBall(h, d);
  else if (motion && b < DAL::kMoveBasket && skilled) Behavior_StartDribbleMove(h, r);
}
