#include "gameplay/ball/shot_choice/shot_request.h"

#include <cmath>
#include <initializer_list>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_stride.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/shot_choice/action_choices.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/shots/release_timing.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace shot_request_local {
BALL_SHOT_REQUEST_SEAMS seams = {};

constexpr float kBasketZ = 1274.445f;
constexpr float kCmToFeet = 0.0328084f;
constexpr float kAngleToDegrees = 0.005493164f;
constexpr float kStickPushed = 0.5f;
constexpr int32_t kStickAway = 20025;    // 110 degrees
constexpr float kStickRange = 365.76f;   // 12 ft
constexpr float kBehindRange = 304.8f;
constexpr float kBehindDepth = 1301.496f;
constexpr uint32_t kSpecialTypes = 0x1f000u;
constexpr uint32_t kClassFlags[3] = {0x1000u, 0x2000u, 0x4000u};
constexpr uint32_t kDefenderNear = 0x4000000u;

// Request types 22..39.
constexpr uint32_t kTypeMasks[18] = {0x1,     0x2,   0x4,   0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x80,
                                     0x100,   0x200, 0x20000, 0x800, 0,      0x8,    0x10,   0x20,    0x40};

constexpr BALL_SHOT_STYLE_ROW kStyles[BALL_SHOT_STYLE_ROWS] = {{26, 0x4, 0}, {21, 0x1, 0}, {22, 0x50, 0},
                                                               {23, 0x48, 0}, {24, 0x30, 0}, {25, 0x28, 0},
                                                               {13, 0x2, 0}};

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
uint32_t Swap(uint32_t v, uint32_t a, uint32_t b) {
  const uint32_t has_a = v & a, has_b = v & b;
  v &= ~(a | b);
  return v | (has_a ? b : 0u) | (has_b ? a : 0u);
}
int32_t Degrees(int32_t angle) {
  return static_cast<int32_t>(std::lround(static_cast<float>(angle) * kAngleToDegrees));
}
int32_t IsMovingCategory(int32_t c) { return c == 2 || c == 3; }
}  // namespace shot_request_local
namespace SQL = shot_request_local;

void Ball_SetShotRequestSeams(const BALL_SHOT_REQUEST_SEAMS* seams) {
  SQL::seams = seams ? *seams : BALL_SHOT_REQUEST_SEAMS{};
}
const BALL_SHOT_REQUEST_SEAMS* Ball_GetShotRequestSeams() { return &SQL::seams; }

int32_t Ball_IsShooterInStride(GAME_ACTOR* actor) {
  if (!actor) return 0;
  return SQL::seams.Anim_IsInStride ? SQL::seams.Anim_IsInStride(actor) : Anim_IsActorInStride(actor);
}

uint32_t Ball_GetShotTypeMask(int32_t type, int32_t alternative, uint32_t start) {
  if (type < 22 || type > 39 || type == 35) return 0;
  if (type >= 36 && alternative != 0) return start;
  return SQL::kTypeMasks[type - 22];
}

int32_t Ball_GetHeightClass(float height_cm, float weight_lb) {
  if (height_cm >= 205.64f && weight_lb >= 231.0f) return 2;
  return height_cm >= 195.48f ? 1 : 0;
}

uint32_t Ball_MirrorShotFlags(uint32_t f) {
  f = SQL::Swap(f, 0x100u, 0x200u);
  f = SQL::Swap(f, 0x400u, 0x800u);
  f = SQL::Swap(f, 0x200000u, 0x400000u);
  return SQL::Swap(f, 0x800000u, 0x1000000u);
}

uint32_t Ball_MirrorShotTypeMask(uint32_t m) { return SQL::Swap(SQL::Swap(m, 0x1u, 0x2u), 0x100u, 0x200u); }

int32_t Ball_FillShotRequest(BALL_SHOT_REQUEST* request, GAME_ACTOR* actor, int32_t type, int32_t alternative,
                             int32_t flag) {
  if (!request || !actor || !actor->physics || !actor->controller) return 0;
  const uint32_t start = (Util_GetGameRandomGenerator().Next() & 1u) ? 2u : 1u;
  uint32_t type_mask = Ball_GetShotTypeMask(type, alternative & 3, start);
  if (!type_mask) return 0;
  BALL_SHOT_REQUEST q{};
  q.type = type;
  q.alternative = alternative & 3;
  // Geometry against the attacked basket.
  const int32_t dir = actor->team ? Actor_GetAttackDirection(actor->team) : 1;
  const float* p = actor->physics->position;
  const float dx = -p[0], dz = static_cast<float>(dir) * SQL::kBasketZ - p[2];
  const float distance = std::sqrt(dx * dx + dz * dz);
  q.scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  q.distance_ft = distance * SQL::kCmToFeet / q.scale;
  q.facing = Anim_GetRootMotionFacing(actor) & 0xffff;
  q.angle_to_basket = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff;
  q.facing_off_basket = SQL::Signed16(q.facing - q.angle_to_basket);
  q.half_turn = dir < 0 ? 0x8000 : 0;
  q.basket_angle = SQL::Signed16(q.angle_to_basket - q.half_turn);
  q.facing_offset = SQL::Signed16(q.facing - q.half_turn);
  q.facing_deg = SQL::Degrees(q.facing_offset);
  q.behind_basket = distance <= SQL::kBehindRange && p[2] * static_cast<float>(dir) >= SQL::kBehindDepth;
  const ANIM_STATE* s = actor->anim_state;
  if (s) {
    const int32_t c = Anim_GetStateCategory(actor);
    const int32_t prev = s->prev_desc ? static_cast<int32_t>(s->prev_desc->id >> 24) : -1;
    q.moving_start = SQL::IsMovingCategory(c) || (s->time_in_state <= 0.1f && SQL::IsMovingCategory(prev));
  }
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  if (actor->kind == ACTOR_KIND_PLAYER) {
    const ACTOR_APPEARANCE& look = static_cast<const PLAYER_ACTOR*>(actor)->appearance;
    q.appearance_index = look.appearance_words[0] & 63;
    q.appearance_second = static_cast<int32_t>(static_cast<uint32_t>(look.appearance_words[1]) >> 26);
  }
  if (PLAYER_GAME_STATE* g = Player_GetActorGameState(actor)) {
    q.rating_values[0] = Player_GetRating(g, 6);
    q.rating_values[1] = Player_GetRating(g, 7);
  }
  // The stick pushed away from the basket close in asks for the turn-away.
  const ACTOR_CONTROLLER* pad = actor->controller;
  if (pad->stick_magnitude > SQL::kStickPushed &&
      std::abs(SQL::Signed16(pad->stick_angle - q.angle_to_basket)) > SQL::kStickAway && distance < SQL::kStickRange &&
      type != 30 && type != 31 && type != 32 && type != 34)
    type_mask = 0x40000u;
  uint32_t required = flag && (type_mask & SQL::kSpecialTypes) ? 0x80000u : 0u;
  const int32_t height_class = row ? Ball_GetHeightClass(row->height_cm, row->weight_lb) : 0;
  const uint32_t class_flag = SQL::kClassFlags[height_class];
  const uint32_t w = s ? s->flag_word1 : 0u;
  uint32_t flags = 0x1880000u | class_flag;
  if (!(w & 2u)) flags |= 0x200u;
  if (!(w & 1u)) flags |= 0x100u;
  flags |= row && RosterRecord_GetHandedness(row) != 0 ? 0x400u : 0x800u;
  const int32_t stride = Ball_IsShooterInStride(actor);
  const int32_t moving = SQL::seams.Ball_IsMovingForShot ? SQL::seams.Ball_IsMovingForShot(actor) : 0;
  if (!stride && !moving) flags |= 0x100000u;
  const int32_t lane = SQL::seams.Ball_IsDriveLaneClear ? SQL::seams.Ball_IsDriveLaneClear(actor) : Ball_IsDriveLaneClear(actor);
  flags |= lane ? 0x8000u : 0x10000u;
  if (stride) {
    flags |= 0x10u;
    required |= class_flag | 0x10u;
  } else {
    // The state's ready test is not given: without the ball in the hands
    // the stance is the unready one.
    const uint32_t b = (w & ANIM_BALL_IN_HANDS) ? 0x80u : 0x40u;
    flags |= b;
    required |= class_flag | b;
    if (w & 0x400000u)
      required |= 0x400000u;
    else if (w & 0x800000u)
      required |= 0x200000u;
  }
  if (SQL::seams.Ball_TestDefenderNearLine ? SQL::seams.Ball_TestDefenderNearLine(actor, type)
                                            : Ball_TestDefenderNearLine(actor, type))
    required |= SQL::kDefenderNear;
  q.type_mask = type_mask;
  q.flag_word = flags | SQL::kDefenderNear;
  q.required_flags = required;
  q.mirrored_type_mask = Ball_MirrorShotTypeMask(type_mask);
  q.mirrored_flag_word = Ball_MirrorShotFlags(q.flag_word) | SQL::kDefenderNear;
  q.mirrored_required_flags = Ball_MirrorShotFlags(required);
  *request = q;
  request->height_class = height_class;
  if (SQL::seams.Ball_ListContactCandidates)
    SQL::seams.Ball_ListContactCandidates(actor, request);
  else
    Ball_ListContactCandidates(actor, request);
  return 1;
}

uint32_t Ball_SearchShotAnimations(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request, BALL_SHOT_CHOICE* result) {
  if (!request || !result) return 0;
  *result = BALL_SHOT_CHOICE{};
  auto eval = [&](const BALL_SHOT_REQUEST* q) {
    return SQL::seams.Ball_EvalContactRows ? SQL::seams.Ball_EvalContactRows(actor, q, BALL_SHOT_ROWS_OWN) : nullptr;
  };
  auto found = [&](const void* row) {
    result->row = row;
    result->found = 1;
    return 1u;
  };
  if (const void* r = eval(request)) return found(r);
  for (int32_t bit = 0; bit < 2; ++bit) {
    if (!(request->alternative & (1 << bit))) continue;
    BALL_SHOT_REQUEST relaxed = *request;
    relaxed.required_flags |= bit == 0 ? 0x800000u : 0x1000000u;
    relaxed.mirrored_required_flags |= bit == 0 ? 0x1000000u : 0x800000u;
    if (const void* r = eval(&relaxed)) {
      *request = relaxed;
      return found(r);
    }
  }
  if (const void* r = eval(request)) return found(r);
  return 0;
}

namespace shot_request_local {
constexpr float kCmPerFoot = 30.48f;
const void* TeaserChoice(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* q, const BALL_TEASER_SHOT_ROW* t,
                         BALL_SHOT_CHOICE* result) {
  result->row = t, result->found = 1;
  result->animation = Ball_ResolveRowClip(t->animation);
  result->mirrored = Ball_ResolveRowClip(t->mirrored);
  result->target = actor ? Player_FindNearestOpponent(actor, nullptr) : nullptr;
  // The request's distance back in cm, between the row's two distances.
  const float d = q->distance_ft * kCmPerFoot * (q->scale > 0.0f ? q->scale : 1.0f);
  const float span = t->distances[1] - t->distances[0];
  float f = span != 0.0f ? (d - t->distances[0]) / span : 0.0f;
  f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  result->start_time = t->times[0] + f * (t->times[1] - t->times[0]);
  float from[2] = {0.0f, 0.0f};
  if (actor && actor->physics) from[0] = actor->physics->position[0], from[1] = actor->physics->position[2];
  if (result->animation) {
    ANIM_ROOT_DELTA delta{};
    Anim_SampleRootDelta(result->animation, 0.0f, result->start_time, &delta);
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(q->facing, &sn, &cs);
    from[0] += delta.dx * cs + delta.dz * sn;
    from[1] += -delta.dx * sn + delta.dz * cs;
  }
  const int32_t direction = static_cast<int32_t>(Util_Atan2Angle16(t->target[0] - from[0], t->target[2] - from[1]));
  result->facing_offset = static_cast<int16_t>(static_cast<uint16_t>(q->angle_to_basket - direction));
  return t;
}
}  // namespace shot_request_local

const void* Ball_ChooseShotAnimation(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request, BALL_SHOT_CHOICE* result) {
  if (!request || !result) return nullptr;
  *result = BALL_SHOT_CHOICE{};
  auto eval = [&](int32_t table) {
    return SQL::seams.Ball_EvalContactRows ? SQL::seams.Ball_EvalContactRows(actor, request, table)
                                        : Ball_EvalContactRows(actor, request, table);
  };
  if (const BALL_TEASER_SHOT_ROW* t =
          SQL::seams.Presentation_GetTeaserShotRow ? SQL::seams.Presentation_GetTeaserShotRow() : nullptr)
    return SQL::TeaserChoice(actor, request, t, result);
  // Under rule bit 15 the signature rows come first half the time.
  if (GameType_TestRuleBit(0, 15) && Util_RandomChance(0.5f)) {
    if (const void* r = eval(BALL_SHOT_ROWS_SIGNATURE)) {
      result->row = r, result->found = 1;
      return r;
    }
  }
  for (int32_t table : {BALL_SHOT_ROWS_OWN, BALL_SHOT_ROWS_APPEARANCE}) {
    if (const void* r = eval(table)) {
      result->row = r, result->flag = 1, result->found = 1;
      return r;
    }
  }
  const void* r = eval(BALL_SHOT_ROWS_COMMON);
  if (!r && (request->type_mask & 0x1e000u)) {
    request->type_mask = request->mirrored_type_mask = 0x1000u;
    r = eval(BALL_SHOT_ROWS_COMMON);
  }
  if (r) result->row = r, result->found = 1;
  return r;
}

const BALL_SHOT_STYLE_ROW* Ball_GetShotStyleRows() { return SQL::kStyles; }

int32_t Ball_PickShotStyle(uint32_t situation_mask, uint32_t situation_value, uint32_t player_hash) {
  int32_t chosen = -1;
  uint32_t n = 0;
  for (int32_t i = 0; i < BALL_SHOT_STYLE_ROWS; ++i) {
    const BALL_SHOT_STYLE_ROW& r = SQL::kStyles[i];
    if ((r.mask & situation_mask) != situation_value) continue;
    if (r.name_hash != 0) {
      if (r.name_hash == player_hash) return i;
      continue;
    }
    ++n;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % n == 0) chosen = i;
  }
  return chosen < 0 ? 0 : chosen;
}

int32_t Ball_GetShotKindForStyle(int32_t row, int32_t drive_kind) {
  switch (row) {
    case 0: return 0;
    case 1: return 1;
    case 2: case 3: case 4: case 5: return 3;
    case 6:
      switch (drive_kind) {
        case 13: case 25: return 6;
        case 26: return 7;
        case 27: return 8;
        case 28: return 9;
        default: return -1;
      }
    default: return -1;
  }
}

int32_t Ball_GradeShotReleaseTiming(GAME_ACTOR* actor) {
  return actor ? TeamAI_GetReleaseGrade(actor, Ball_GetShotTiming(actor, 1, -1.0f)) : 0;
}
