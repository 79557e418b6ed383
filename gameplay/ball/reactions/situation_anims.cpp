#include "gameplay/ball/reactions/situation_anims.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"

namespace situation_anims_local {
constexpr uint32_t kNone = ANIM_NO_ANIMATION_HASH;
constexpr int32_t kStar = -1;  // a row without a mirrored form

// Kind and mask of each row, in table order.
struct SHAPE {
  int32_t kind;
  uint32_t mask;
  int32_t mirror;  // kStar: none
};
constexpr SHAPE kShapes[BALL_SITUATION_ROWS] = {
    {0, 0x108, 1},    {0, 0x108, 1},    {0, 0xc8, 1},    {0, 0x10a0, 1},  {0, 0x10a0, 1},  {1, 0, kStar},
    {1, 0x500, 1},    {1, 0x4c0, 1},    {2, 0, kStar},   {2, 0, kStar},   {2, 0, kStar},   {2, 0, kStar},
    {3, 0x1004, 1},   {3, 0x3004, 1},   {4, 0x801, 1},   {5, 0x101, 1},   {5, 0xc1, 1},    {5, 0x1004, kStar},
    {5, 0x3001, kStar}, {6, 0x220, 1},  {6, 0x120, 1},   {7, 0x108, 1},   {7, 0x108, 1},   {7, 0x220, 1},
    {8, 0xd000, 1},   {9, 0x15000, 1},  {9, 0x25000, 1}, {10, 0x1008, 1}, {11, 0x1008, 1}, {13, 0x1048, 1},
    {13, 0x1088, 1},  {13, 0x1108, 1},  {13, 0x1208, 1}, {14, 0x10c8, 1}, {14, 0x208, 1},  {15, 0x1c0, 1},
    {16, 0x108, 1},   {16, 0x208, 1},   {17, 0x320, 1},  {18, 0x8200, 1}, {19, 0x40000, 1}, {20, 0x80000, 1},
    {21, 0x1008, 1},  {22, 0x220, 1},   {22, 0x220, 1},  {23, 0x20, 1},   {24, 0, kStar},  {24, 0, 1},
    {24, 0, 1},       {25, 0, 1},
};

struct TABLES {
  BALL_SITUATION_ROW rows[BALL_SITUATION_ROWS];
  ANIM_REF directions[BALL_SITUATION_DIRECTION_ROWS];
  TABLES() {
    Ship();
    for (ANIM_REF& r : directions) r = {kNone, {}};
  }
  void Ship() {
    for (int32_t i = 0; i < BALL_SITUATION_ROWS; ++i)
      rows[i] = {{kNone, {}}, {kNone, {}}, kShapes[i].kind, kShapes[i].mask};
  }
};
TABLES& Tables() {
  static TABLES t;
  return t;
}

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kFacingWindow = 8192;
constexpr int32_t kTurnEvent = 14;
constexpr uint32_t kLowMirrorPairs = 0x40912u;  // bits 1, 4, 8, 11, 18
constexpr uint32_t kZoneBits = 0x3c0u;
// Shot states: the ball holder's category for which bit 0x2000 stays clear.
constexpr int32_t kShotCategories[] = {10, 22, 23, 38, 39, 48};

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t Angle(float a, float b) { return static_cast<int32_t>(Util_Atan2Angle16(a, b)); }
int32_t OffenceDirection() {
  const RULES_STATE* s = Rules_GetState();
  return s && s->offence ? Actor_GetAttackDirection(s->offence) : 1;
}
float EventTime(const ANIM_CLIP* clip, int32_t id) {
  const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, id) : nullptr;
  return e ? e->time : -1.0f;
}
const ANIM_CLIP* BaseClip(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
int32_t InShotState(const GAME_ACTOR* a) {
  const int32_t c = Anim_GetStateCategory(a);
  for (int32_t s : kShotCategories)
    if (c == s) return 1;
  return 0;
}
}  // namespace situation_anims_local
namespace SAL = situation_anims_local;

uint32_t Ball_SwapPairBits(uint32_t a, uint32_t low, uint32_t high) {
  return (a & ~low & ~high) | ((a & low) << 1) | ((a >> 1) & (high >> 1));
}

uint32_t Ball_MirrorSituationMask(uint32_t mask) {
  return Ball_SwapPairBits(mask, SAL::kLowMirrorPairs, SAL::kLowMirrorPairs << 1);
}

int32_t Ball_IsInEndLineZone(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics || actor->kind != ACTOR_KIND_REFEREE) return 0;
  const int32_t role = static_cast<const STAFF_ACTOR*>(actor)->kind_index;
  const int32_t side = role == 2 ? -1 : (role == 3 ? 1 : 0);
  const int32_t d = side * SAL::OffenceDirection();
  const float x = std::fabs(actor->physics->position[0]), z = std::fabs(actor->physics->position[2]);
  return d > 0 ? (x < 701.04f && z > 1280.16f) : (x < 579.12f && z > 1371.6f);
}

int32_t Ball_GetEndLineAngle(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  return Ball_IsInEndLineZone(actor) ? SAL::Angle(0.0f, -p[2]) : SAL::Angle(-p[0], 0.0f);
}

int32_t Ball_MaskFitsZone(const GAME_ACTOR* actor, int32_t kind, uint32_t mask) {
  if (!(mask & SAL::kZoneBits)) return 1;
  if (!actor || !actor->physics) return 0;
  // Game state 18's kind-13 rows take a special player's team: no such
  // player is kept, so the offence's direction serves.
  (void)kind;
  const float d = static_cast<float>(SAL::OffenceDirection());
  const float* p = actor->physics->position;
  uint32_t bit;
  if (Ball_IsInEndLineZone(actor))
    bit = p[2] * d > 0.0f ? 1u << 6 : 1u << 7;
  else
    bit = p[0] * d > 0.0f ? 1u << 8 : 1u << 9;
  return (mask & bit) ? 1 : 0;
}

int32_t Ball_PickDirectionAnimation(GAME_ACTOR* actor, uint32_t mask, BALL_SITUATION_PICK* out) {
  if (!actor || !actor->physics || !out) return 0;
  out->direction = nullptr;
  out->direction_event_time = -1.0f;
  if (!(mask & 0x3fu)) return 1;
  const uint32_t turn_a = mask & 0x24u, turn_b = mask & 0x12u, short_turn = mask & 7u;
  const int32_t facing = Anim_GetActorFacing(actor);
  const int32_t end_line = Ball_GetEndLineAngle(actor);
  const float* v = actor->physics->velocity;
  const int32_t moving = SAL::Angle(v[0], v[2]);
  // The heading record's flag word is not kept: its bit 4 reads clear.
  int32_t row, heading;
  if (std::abs(SAL::Signed16(moving - facing)) <= SAL::kFacingWindow) {
    if (SAL::Signed16(facing - end_line) >= 0) {
      if (turn_b) return 0;
      row = short_turn ? 7 : 9;
    } else {
      if (turn_a) return 0;
      row = short_turn ? 6 : 8;
    }
    heading = moving;
  } else {
    row = turn_b ? (short_turn ? 2 : 4) : (short_turn ? 3 : 5);
    heading = end_line;
  }
  const ANIM_CLIP* clip = Ball_ResolveRowClip(Ball_GetDirectionRows()[row]);
  if (!clip) return 0;
  out->direction = clip;
  out->direction_heading = heading & 0xffff;
  out->direction_event_time = (turn_a || turn_b) ? SAL::EventTime(clip, SAL::kTurnEvent) : -1.0f;
  return 1;
}

uint32_t Ball_BuildSituationWord(GAME_ACTOR* actor, const float target[4]) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  uint32_t w = 0;
  if (p[0] < 0.0f) w |= 0x400u;
  const int32_t to_target = target ? SAL::Angle(target[0] - p[0], target[2] - p[2]) : 0;
  w |= SAL::Signed16(Ball_GetEndLineAngle(actor) - to_target) > 0 ? 0x800u : 0x1000u;
  // The holder (or the last holder) in a shot state keeps 0x2000 clear; the
  // readiness test that may also clear it is not given and reads failed.
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* h = ball ? (ball->holder ? ball->holder : ball->last_holder) : nullptr;
  if (!h || h->kind != ACTOR_KIND_PLAYER || !SAL::InShotState(h)) w |= 0x2000u;
  // The referee's rules test and the two game flags are not given: game
  // state 8 and a referee are what clear 0x4000.
  if (!(GameType_GetCurrentStateId() == 8 && actor->kind == ACTOR_KIND_REFEREE)) w |= 0x4000u;
  // The heading record's flag bits 4, 6 and 7 read clear.
  w |= 0x8000u | 0x10000u | 0x20000u;
  const ANIM_CLIP* base = SAL::BaseClip(actor);
  const ANIM_REF* dirs = Ball_GetDirectionRows();
  if (!base || base != Ball_ResolveRowClip(dirs[0])) w |= 0x40000u;
  if (!base || base != Ball_ResolveRowClip(dirs[1])) w |= 0x80000u;
  return w;
}

int32_t Ball_PickSituationRow(GAME_ACTOR* actor, uint32_t word, int32_t kind, const BALL_SITUATION_ROW* rows,
                              int32_t count, BALL_SITUATION_PICK* out) {
  if (!out) return 0;
  *out = BALL_SITUATION_PICK{};
  out->event_time = -1.0f;
  if (!actor || !rows) return 0;
  uint32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const BALL_SITUATION_ROW& r = rows[i];
    if (r.kind != kind) continue;
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const uint32_t mask = mirrored ? Ball_MirrorSituationMask(r.mask) : r.mask;
      const ANIM_CLIP* clip = Ball_ResolveRowClip(mirrored ? r.mirrored : r.animation);
      BALL_SITUATION_PICK turn{};
      if (!clip || (mask & word) || !Ball_MaskFitsZone(actor, kind, mask) ||
          !Ball_PickDirectionAnimation(actor, mask, &turn))
        continue;
      ++n;
      if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % n) continue;
      *out = turn;
      out->animation = clip;
      out->mirrored = mirrored;
      out->heading = Ball_GetEndLineAngle(actor) & 0xffff;
      out->event_time = -1.0f;
    }
  }
  return n ? 1 : 0;
}

int32_t Ball_PickSituationAnimation(GAME_ACTOR* actor, const float target[4], int32_t kind,
                                    BALL_SITUATION_PICK* out) {
  return Ball_PickSituationRow(actor, Ball_BuildSituationWord(actor, target), kind, Ball_GetSituationRows(),
                               BALL_SITUATION_ROWS, out);
}

BALL_SITUATION_ROW* Ball_GetSituationRows() { return SAL::Tables().rows; }
void Ball_SetSituationRows(const BALL_SITUATION_ROW* rows) {
  if (rows)
    std::memcpy(SAL::Tables().rows, rows, sizeof(SAL::Tables().rows));
  else
    SAL::Tables().Ship();
}
ANIM_REF* Ball_GetDirectionRows() { return SAL::Tables().directions; }
void Ball_SetDirectionRows(const ANIM_REF* rows) {
  if (rows)
    std::memcpy(SAL::Tables().directions, rows, sizeof(SAL::Tables().directions));
  else
    for (ANIM_REF& r : SAL::Tables().directions) r = {SAL::kNone, {}};
}
