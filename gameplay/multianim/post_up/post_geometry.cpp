#include "gameplay/multianim/post_up/post_geometry.h"

#include "gameplay/multianim/locomotion/locomotion_defence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_moves.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/rules/state/rules_state.h"

const int32_t MULTIANIM_DIRECTION_CLASSES[8] = {2, 1, 1, 0, 0, 3, 3, 2};

// Weights by level 0..6 of columns 0, 1 and 2.
const MULTIANIM_LEVEL_ROW MULTIANIM_HOLD_LEVEL_TABLE[3] = {
    {-25.0f, {{0, 0, 0, 100, 0, 0, 0}, {0, 50, 0, 50, 0, 0, 0}, {20, 80, 0, 0, 0, 0, 0}}},
    {0.0f, {{0, 30, 0, 70, 0, 0, 0}, {35, 45, 0, 20, 0, 0, 0}, {60, 40, 0, 0, 0, 0, 0}}},
    {25.0f, {{70, 30, 0, 0, 0, 0, 0}, {85, 15, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0, 0}}},
};

namespace post_geometry_local {
int32_t last_turn_level = 0;
constexpr int32_t kTurnLimit = 32586;

ANIM_BACKDOWN_CONTACT* C(GAME_ACTOR* a) { return a && a->anim_state ? &a->anim_state->backdown : nullptr; }
int32_t Clamp16(int32_t t) { return std::clamp(t, -kTurnLimit, kTurnLimit); }
int32_t Far(int32_t t) { return t > 0 ? -kTurnLimit : kTurnLimit; }
int32_t BasketLine(const GAME_ACTOR* a) { return MultiAnim_GetBackDownBasketAngle(a, a); }
}  // namespace post_geometry_local

namespace BDGL = post_geometry_local;

int32_t MultiAnim_GetLastTurnLevel() { return BDGL::last_turn_level; }
void MultiAnim_SetLastTurnLevel(int32_t level) { BDGL::last_turn_level = level; }

int32_t MultiAnim_GetStickSector(GAME_ACTOR* actor, int32_t* out_relative, int32_t use_hold) {
  const ACTOR_CONTROLLER* k = actor ? actor->controller : nullptr;
  const ANIM_BACKDOWN_CONTACT* c = BDGL::C(actor);
  int32_t a = k ? k->stick_angle : 0;
  if (k && c && k->stick_magnitude < 0.7f && use_hold && (c->contact_flags & ANIM_CONTACT_STICK_HOLD))
    a = c->held_stick_angle;
  const int32_t r = MultiAnim_Signed16(a - BDGL::BasketLine(actor));
  if (out_relative) *out_relative = r;
  return std::clamp((r + 0x7000) / 0x2000, 0, 6);
}

int32_t MultiAnim_GetTurnOffset(const GAME_ACTOR* actor, const GAME_ACTOR* partner, int32_t sector) {
  if (partner || !actor) return 0;
  const int32_t stick = actor->controller ? actor->controller->stick_angle : 0;
  return MultiAnim_Signed16(stick - (sector - 3) * 0x2000 - BDGL::BasketLine(actor));
}

void MultiAnim_GetContactGeometry(const GAME_ACTOR* post, const GAME_ACTOR* defender, float* out_strength,
                                  int32_t* out_class) {
  const ACTOR_CONTROLLER* k = defender ? defender->controller : nullptr;
  const float strength = k ? k->stick_magnitude : 0.0f;
  const uint32_t b = static_cast<uint32_t>((k ? k->stick_angle : 0) - BDGL::BasketLine(post) + 0x8000) & 0xFFFFu;
  const int32_t i = std::clamp(static_cast<int32_t>(b / 0x2000u), 0, 7);
  if (out_strength) *out_strength = strength;
  if (out_class) *out_class = MULTIANIM_DIRECTION_CLASSES[i];
}

int32_t MultiAnim_GetPairSideCode(const GAME_ACTOR* post, const GAME_ACTOR* defender, int32_t kind,
                                  int32_t wanted_class) {
  if (!defender) return 1;
  float strength = 0.0f;
  int32_t cls = 0;
  MultiAnim_GetContactGeometry(post, defender, &strength, &cls);
  if (strength <= 0.5f) return 1;
  if (cls == wanted_class) return 0;
  if (wanted_class == ((cls + 2) & 3)) return 2;
  if ((kind == 2 || kind == 4) && cls == 2) {
    const int32_t stick = defender->controller ? defender->controller->stick_angle : 0;
    const int32_t x = std::abs(MultiAnim_Signed16(stick - BDGL::BasketLine(post) - 0x8000));
    return x < 0x1000 ? 2 : 1;
  }
  return 1;
}

int32_t MultiAnim_GetHoldLevel(GAME_ACTOR* post, GAME_ACTOR* defender) {
  if (!defender) return 0;
  const int32_t forced = MultiAnim_GetForcedContactOutcome();
  if (forced == 0 || forced == 1 || forced == 3) return forced;
  float strength = 0.0f;
  int32_t cls = 0;
  MultiAnim_GetContactGeometry(post, defender, &strength, &cls);
  int32_t column = 1;
  if (strength > 0.5f) column = cls == 2 ? 0 : cls == 0 ? 2 : 1;
  return MultiAnim_DrawContactLevel(5, post, column, defender, MULTIANIM_HOLD_LEVEL_TABLE, 3);
}

void MultiAnim_InterpolateLevelRows(const float* rows, int32_t stride, int32_t count, int32_t offset, float x,
                                    float out[7]) {
  int32_t m = count - 1;
  for (int32_t j = 1; j <= count - 2; ++j)
    if (x < rows[j * stride]) {
      m = j;
      break;
    }
  const float* lo = rows + (m - 1) * stride;
  const float* hi = rows + m * stride;
  const float span = hi[0] - lo[0];
  const float u = std::clamp(span != 0.0f ? (x - lo[0]) / span : 0.0f, 0.0f, 1.0f);
  for (int32_t i = 0; i < 7; ++i) out[i] = lo[offset + i] + u * (hi[offset + i] - lo[offset + i]);
}

int32_t MultiAnim_DrawContactLevel(int32_t kind, const GAME_ACTOR* post, int32_t column, const GAME_ACTOR* defender,
                                   const MULTIANIM_LEVEL_ROW* table, int32_t rows) {
  if (!table || rows < 2 || column < 0 || column > 2) return 1;
  const float diff = MultiAnim_GetReachRating(post, kind, 1) - MultiAnim_GetReachRating(defender, kind, 0);
  float w[7];
  MultiAnim_InterpolateLevelRows(&table[0].threshold, 22, rows, 1 + 7 * column, diff, w);
  return MultiAnim_PickWeightedLevel(w);
}

void MultiAnim_PlayTurnStep(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t sector, int32_t level) {
  ANIM_BACKDOWN_CONTACT* c = BDGL::C(post);
  if (!c) return;
  sector = std::clamp(sector, 0, 6);
  c->stored_sector_angle = (sector - 3) * 0x2000;
  c->stored_sector = sector;
  const int32_t lane = MultiAnim_GetLaneSide(post, c->lane_reference);
  if (level < 0) level = MultiAnim_GetHoldLevel(post, defender);
  level = std::clamp(level, 0, 6);
  BDGL::last_turn_level = level;
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  const int32_t with = defender ? 1 : 0;
  int32_t slot = 7;
  if (lane != c->contact_side && MultiAnim_CanSwitchSides(post)) {
    MULTIANIM_PAIR_RECORD* r = &t->grid[0][level * 14 + with * 7 + sector];
    if (MultiAnim_GetRefAnimation(&r->head, c->contact_side)) {
      MultiAnim_PlayPairRecord(post, defender, c->contact_side, 0, 0.0f, r);
      c->contact_side = lane;
      slot = 8;
    }
  }
  if (slot == 7) {
    const int32_t e = MultiAnim_GetTurnOffset(post, defender, sector);
    const int32_t row_level = level == 2 ? 0 : level;
    MultiAnim_PlayPairRecord(post, defender, c->contact_side, e, 0.0f, &t->grid[1][row_level * 14 + with * 7 + sector]);
  }
  if (defender && c->contact_slot != 7 && c->contact_slot != 8) Player_SpendActionEnergy(post, 8);
  MultiAnim_BindContact(post, defender, slot, 1);
}

int32_t MultiAnim_IsStickPushed(const GAME_ACTOR* actor, int32_t use_hold) {
  const ACTOR_CONTROLLER* k = actor ? actor->controller : nullptr;
  if (!k) return 0;
  if (k->stick_magnitude >= 0.7f) return 1;
  return use_hold && actor->anim_state && (actor->anim_state->backdown.contact_flags & ANIM_CONTACT_STICK_HOLD) ? 1 : 0;
}

void MultiAnim_TurnFaceUpTowardStick(GAME_ACTOR* actor) {
  const ANIM_BACKDOWN_CONTACT* c = BDGL::C(actor);
  if (!c || c->contact_opponent || !(c->contact_flags & ANIM_CONTACT_FACE_UP) ||
      MultiAnim_GetLastContact()->reaction_kind == 6)
    return;
  int32_t t = 0;
  const ACTOR_CONTROLLER* k = actor->controller;
  if (k && k->stick_magnitude > 0.45f) {
    int32_t rest = 0;
    const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
    if (l && l->clip) {
      ANIM_ROOT_DELTA d{};
      Anim_SampleRootDelta(l->clip, l->time, l->clip->duration, &d);
      rest = d.heading;
    }
    t = MultiAnim_Signed16(k->stick_angle - rest - Anim_GetActorFacing(actor));
  }
  Ball_TurnActorLimited(t, actor);
}

uint64_t MultiAnim_GetRequestedMoveMask(GAME_ACTOR* actor) {
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  GAME_ACTOR* target = nullptr;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t kind = 0;
  if (!actor || !actor->physics || !actor->anim_state || !s.Player_IsAssignmentMoveRequested ||
      !s.Player_IsAssignmentMoveRequested(actor, &target, point, &kind))
    return 0;
  const float dx = point[0] - actor->physics->position[0], dz = point[2] - actor->physics->position[2];
  const float dist = std::sqrt(dx * dx + dz * dz);
  if (dist > 304.8f || kind == 5 || kind == 6 || (kind == 1 && Anim_GetStateCategory(target) == 0x1F)) {
    const uint64_t m = MultiAnim_GetDefenderIdleMask(actor);
    if (m) return m;
  }
  const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(actor->anim_state);
  const int32_t facing = b ? b->measure[2].facing : 0;
  const int32_t d = MultiAnim_Signed16(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - facing);
  uint32_t low = d > 0 ? 0x40000u : 0x80000u;
  if (std::abs(d) < 0x2AAB) low |= 0x1000u;
  if (std::abs(d) > 0x1555) low |= d > 0 ? 0x2000u : 0x8000u;
  if (dist > 182.88f) low |= 0x200000u;
  return (uint64_t{0x40000000u} << 32) | low;
}

int32_t MultiAnim_GetWantedTurn(GAME_ACTOR* actor, int32_t turn, int32_t assisted, uint64_t mask) {
  int32_t t = MultiAnim_Signed16(turn);
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->team || actor->team != Rules_GetState()->defence ||
      !actor->physics)
    return t;
  // Nobody moves while the turn is worked out.
  const LOCOMOTION_POSITIONS_HELD held(actor);
  GAME_ACTOR* q = MultiAnim_GetMatchup(actor, 0);
  if (!q || !q->physics) return t;
  int32_t g = Player_GetAngleTo(actor, q);
  if (!MultiAnim_IsMatchupBallHandler(actor, 0)) assisted = 0;
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  const float step = GameTimer_GetLastStep();
  const float* v = q->physics->velocity;
  const float speed = step > 0.0f ? std::sqrt(v[0] * v[0] + v[2] * v[2]) / step : 0.0f;
  if (assisted && s.Rules_IsGuardingMovingHandler && s.Rules_IsGuardingMovingHandler(actor, 1) && speed > 182.88f) {
    float p[4] = {q->physics->position[0], q->physics->position[1], q->physics->position[2], 1.0f};
    MultiAnim_PredictActorPosition(q, 0.075f, p);
    const int32_t to_p = static_cast<int32_t>(
        Util_Atan2Angle16(p[0] - actor->physics->position[0], p[2] - actor->physics->position[2]));
    const int32_t h = MultiAnim_Signed16(to_p - g);
    if ((h >= 0) == (t >= 0)) t = BDGL::Clamp16(t + h);
    g += h;
  }
  if (std::abs(t) <= 0x6000) return t;
  const uint32_t low = static_cast<uint32_t>(mask);
  if (mask) {
    const bool positive = (low & 0x40u) != 0;
    return (t > 0) == positive ? t : BDGL::Far(t);
  }
  if (assisted) {
    const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(actor->anim_state);
    const int32_t e = MultiAnim_Signed16(g - (b ? b->measure[2].facing : 0));
    if (((t > 0) != (e > 0)) && std::abs(MultiAnim_Signed16(t - e)) > 0x4000) return BDGL::Far(t);
  }
  return t;
}
