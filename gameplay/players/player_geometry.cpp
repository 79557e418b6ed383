#include "gameplay/players/player_geometry.h"

#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/players/team_game_record.h"

namespace player_geometry_local {

constexpr PLAYER_FOOT_POINT kFootPoints[PLAYER_FOOT_POINTS] = {
    {8, {3.0f, -8.0f, 24.0f}}, {8, {-1.0f, -8.0f, -7.0f}}, {4, {-3.0f, -8.0f, 24.0f}}, {4, {1.0f, -8.0f, -7.0f}}};

const float* Position(const GAME_ACTOR* a) {
  static const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

}  // namespace player_geometry_local

namespace PGL = player_geometry_local;

const PLAYER_FOOT_POINT* Player_GetFootPoints() { return PGL::kFootPoints; }

int32_t Player_GetFootPointPosition(const GAME_ACTOR* actor, int32_t n, float out[4]) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!actor || !actor->pose || n < 0 || n >= PLAYER_FOOT_POINTS) return 0;
  const PLAYER_FOOT_POINT& f = PGL::kFootPoints[n];
  const ACTOR_MATRIX& m = actor->pose[f.joint];
  const float s = actor->scale;
  for (int32_t c = 0; c < 3; ++c)
    out[c] = m.m[3][c] + s * (f.offset[0] * m.m[0][c] + f.offset[1] * m.m[1][c] + f.offset[2] * m.m[2][c]);
  return 1;
}

void Player_GetVectorToPoint(float out[4], const GAME_ACTOR* actor, const float point[4]) {
  const float* p = PGL::Position(actor);
  out[0] = point[0] - p[0];
  out[1] = 0.0f;
  out[2] = point[2] - p[2];
  out[3] = 0.0f;
}

float Player_GetDistanceSqToPoint(const GAME_ACTOR* actor, const float point[4]) {
  float v[4];
  Player_GetVectorToPoint(v, actor, point);
  return v[0] * v[0] + v[2] * v[2];
}

float Player_GetDistanceToPoint(const GAME_ACTOR* actor, const float point[4]) {
  return std::sqrt(Player_GetDistanceSqToPoint(actor, point));
}

void Player_GetTeamAttackBasket(float out[4], const GAME_ACTOR* actor) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(actor ? actor->team : nullptr));
}

void Player_GetVectorToActor(float out[4], const GAME_ACTOR* a, const GAME_ACTOR* b) {
  Player_GetVectorToPoint(out, a, PGL::Position(b));
}

float Player_GetDistanceSqTo(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Player_GetDistanceSqToPoint(a, PGL::Position(b));
}

float Player_GetDistanceTo(const GAME_ACTOR* a, const GAME_ACTOR* b) { return std::sqrt(Player_GetDistanceSqTo(a, b)); }

GAME_ACTOR* Player_FindNearestOnTeam(const TEAM_GAME_RECORD* team, const GAME_ACTOR* skipped, const float point[4]) {
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    if (p == skipped) continue;
    const float d2 = Player_GetDistanceSqToPoint(p, point);
    if (!best || d2 < best_d2) {
      best = p;
      best_d2 = d2;
    }
  }
  return best;
}
