/*
 * Answers questions about where actors stand, face and move relative to points, opponents and the
 * ball, and makes small corrections to their facing and position. Angles are integers with 65536
 * to a full turn, and headings are measured from +z towards +x. The taker search filters a team
 * through MayTake before comparing distances, and the turning calls share one rate limit based on
 * the last time step. Apart from that step, the functions read live actor, ball and rules state
 * and keep nothing between calls.
 */
#include "gameplay/ball/core/ball_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "engine/input/actor_controller.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

namespace ball_queries_local {
// Wraps an angle to -32768..32767 so that a difference means the shorter way round: 40000 becomes
// -25536.
int32_t Short(int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle)); }

constexpr float kShooterWait = 0.16f;
constexpr float kRangeDepth = 670.56f;  // cm into the attack half

bool MayTake(const GAME_ACTOR* a, const GAME_BALL* ball) {
  // Ball 12 needs bit 12 (0x1000) of the mask; masking the index with 31 keeps the shift within
  // the word.
  if (!(a->move_mask & (1u << (static_cast<uint32_t>(ball->index) & 31u)))) return false;
  if (Actor_IsHoldingBall(a) || (a->flags & 3u)) return false;
  const int32_t category = Anim_GetStateCategory(a);
  const bool jumping = category == 0x34 || category == 0x2f;
  const ANIM_STATE* st = a->anim_state;
  if (jumping && st && st->hold_flag) return false;
  const bool locked = st && (st->state_flags & ANIM_STATE_MOVE_LOCK);
  // A move lock rules the actor out unless he is in one of the two jumping categories, in category
  // 0x26, or has bit 0 of flag_word2 set.
  if (locked && !jumping && category != 0x26 && !(st->flag_word2 & 1u)) return false;
  // The ball's own shooter must have spent 0.16 s in his present state before he may take it back;
  // without an animation state he is refused.
  return a != ball->shooter || (st && st->time_in_state >= kShooterWait);
}
}  // namespace ball_queries_local

namespace BQL = ball_queries_local;

int32_t Ball_TurnActorBy(GAME_ACTOR* actor, int32_t turn, int32_t rate) {
  if (!actor || !actor->physics) return 0;
  // The rate is in angle units per second and must not be negative, or the clamp's bounds would
  // cross. At 150 degrees a second, about 27307 units, a 1/60 s step allows 455. The signed amount
  // applied is returned, so a caller can tell how much of the turn is left.
  const int32_t limit = static_cast<int32_t>(static_cast<float>(rate) * GameTimer_GetLastStep());
  const int32_t applied = std::clamp(BQL::Short(turn), -limit, limit);
  if (applied) Anim_TurnActorTo(actor, actor->physics->facing + applied);
  return applied;
}

int32_t Ball_TurnActorLimited(int32_t turn, GAME_ACTOR* actor) {
  const float degrees = Anim_GetStateCategory(actor) == 0x2a ? 200.0f : 150.0f;
  return Ball_TurnActorBy(actor, turn, Util_DegreesToAngle16(degrees));
}

// Swings a around b, who stays in place, and turns both by the same angle so they keep their
// relative facing. With a 100 cm from b along +z, a quarter turn (16384) puts him 100 cm along +x.
// Height is untouched.
void Ball_RotatePair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t angle) {
  if (!a || !b || !a->physics || !b->physics) return;
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle, &s, &c);
  float* p = a->physics->position;
  const float* q = b->physics->position;
  const float dx = p[0] - q[0], dz = p[2] - q[2];
  p[0] = q[0] + dx * c + dz * s;
  p[2] = q[2] + dz * c - dx * s;
  Anim_TurnActorTo(a, a->physics->facing + angle);
  Anim_TurnActorTo(b, b->physics->facing + angle);
}

int32_t Ball_AngleToPoint(int32_t heading, const float from[4], const float to[4], int32_t* out_absolute) {
  if (!from || !to) return 0;
  const int32_t direction = static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
  // Positive when the heading lies past the direction to the point, so facing it means turning by
  // the negative. Heading 1000 against direction 65000 gives -64000, wrapped to 1536.
  const int32_t d = BQL::Short(heading - direction);
  if (out_absolute) *out_absolute = std::abs(d);
  return d;
}

void Ball_GetSpeedFraction(const GAME_ACTOR* actor, float* out_fraction, int32_t* out_direction) {
  if (out_fraction) *out_fraction = 0.0f;
  if (out_direction) *out_direction = 0;
  if (!actor || !actor->physics) return;
  const float r = actor->kind == ACTOR_KIND_PLAYER
                      ? static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), 26))
                      : 25.0f;
  // Top speed grows linearly from 365.76 at rating 25 to 548.64 at 100; rating 70 gives about
  // 475.5. Actors other than players use the bottom value.
  const float top = std::clamp(365.76f + (r - 25.0f) * 182.88f / 75.0f, 365.76f, 548.64f);
  const float* v = actor->physics->velocity;
  const float speed = Util_Hypot(v[0], v[2]);
  if (speed > 0.0f) {
    if (out_fraction) *out_fraction = std::min(speed / top, 1.0f);
    if (out_direction) *out_direction = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  } else if (out_direction) {
    *out_direction = Anim_GetActorFacing(actor);
  }
}

GAME_ACTOR* Ball_FindNearestTaker(const TEAM_GAME_RECORD* team, float* out_distance, const float point[4]) {
  // Infinity stays in the distance output when nobody qualifies, so callers can compare it without
  // checking for null. On equal distances the earlier teammate in the list wins.
  float best = std::numeric_limits<float>::infinity();
  GAME_ACTOR* taker = nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (team && ball && point) {
    for (GAME_ACTOR* a = team->first_player; a; a = static_cast<PLAYER_ACTOR*>(a)->next_teammate) {
      if (!BQL::MayTake(a, ball)) continue;
      const float d = Player_GetDistanceToPoint(a, point);
      if (d < best) best = d, taker = a;
    }
  }
  if (out_distance) *out_distance = best;
  return taker;
}

int32_t Ball_PlaceActorAt(GAME_ACTOR* actor, float x, float z) {
  if (!actor || !actor->physics) return 0;
  if (actor->body && (actor->body->flags & ANIM_HOLD_BODY_FLAG)) return 0;
  // A jump, not a drag: marked as a teleport, the pose and the foot-lock
  // points go along.
  actor->physics->teleport = 1;
  // The move is an offset, not a destination: going from x 100 to x 250 passes 150.
  Actor_MoveBy(actor, x - actor->physics->position[0], z - actor->physics->position[2]);
  return 1;
}

int32_t Ball_HolderInShootingRange() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (!offence || !offence->control || !(offence->control->flags & 1u)) return 1;
  if (GameMode_IsLocalVariant2()) return 0;
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || !holder->physics || Actor_GetCourtSlot(holder) <= 0) return 0;
  const ACTOR_CONTROLLER* c = holder->controller;
  if (!c || c->user_slot == -1 || c->assist_flags) return 1;
  if (Actor_GetCourtSlot(holder) > 2) return 0;
  // Multiplying by the attack direction lets one limit serve both ends: z -700 with direction -1
  // gives a depth of 700.
  const float depth = holder->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(holder->team));
  return depth > BQL::kRangeDepth ? 0 : 1;
}

// The radius comes in squared, so 100 cm is passed as 10000. An opponent exactly at the radius
// does not count as close, and an actor without an opposing team is open.
int32_t Ball_IsOpen(const GAME_ACTOR* actor, float radius_sq) {
  if (!actor || !actor->physics) return 0;
  const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr;
  for (const GAME_ACTOR* p = other ? other->first_player : nullptr; p;
       p = static_cast<const PLAYER_ACTOR*>(p)->next_teammate)
    if (p->physics && Player_GetDistanceSqTo(actor, p) < radius_sq) return 0;
  return 1;
}
