#include "gameplay/anim/pair_searches.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/actor_facing.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/anim_tables.h"
#include "gameplay/anim/candidate_pickers.h"

namespace pair_searches_local {

ANIM_PAIR_SEARCH_SERVICES services = {};
ANIM_NAMED_REACTION_ROW* named_rows = nullptr;
int32_t named_count = 0;
int32_t in_use[ANIM_NAMED_REACTION_ROWS] = {};

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

int32_t Direction(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

float Scale(const GAME_ACTOR* a) { return a && a->scale != 0.0f ? a->scale : 1.0f; }

}  // namespace pair_searches_local

namespace PSL = pair_searches_local;

const ANIM_EVENT_ROW* Anim_FindFacingEntry(const GAME_ACTOR* actor, const ANIM_FACING_QUERY* query) {
  const ANIM_REF_TABLES* tables = Anim_GetRefTables();
  if (!query || !tables) return nullptr;
  const float* p = PSL::Position(actor);
  const float scale = PSL::Scale(actor);
  float s, c;
  Util_AngleSinCos(query->heading, &s, &c);
  const float dx = query->target[0] - p[0], dz = query->target[2] - p[2];
  const float r = (c * dx - s * dz) / scale;
  const float f = (s * dx + c * dz) / scale;
  const float wanted = query->travel / scale;
  const ANIM_EVENT_ROW* best = nullptr;
  float best_d2 = 0.0f;
  for (int32_t i = 0; i < tables->event_rows.count; ++i) {
    const ANIM_EVENT_ROW& row = tables->event_rows.rows[i];
    if (row.kind != query->kind || !(row.travel > 0.0f)) continue;
    const float ratio = wanted / row.travel;
    if (ratio < 0.75f || ratio > 1.0f) continue;
    const float mx = query->mirror ? -row.mark_x : row.mark_x;
    const float ex = mx - r, ez = row.mark_z - f;
    const float d2 = ex * ex + ez * ez;
    if (!best || d2 < best_d2) {
      best = &row;
      best_d2 = d2;
    }
  }
  return best;
}

int32_t Anim_GetApproachHeading(const float target[4], const GAME_ACTOR* actor, float travel, int32_t angle) {
  const float* p = PSL::Position(actor);
  const float dx = target[0] - p[0], dz = target[2] - p[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const int32_t h = PSL::Direction(p, target);
  if (!(d > 0.0f)) return h;
  float q = 0.0f;
  Util_AngleSinCos(0x8000 - angle, &q, nullptr);
  q = q * travel / d;
  if (!(q >= -1.0f && q <= 1.0f)) return h;
  const int32_t bend = static_cast<int32_t>(Util_AsinTurns(q) * 65536.0f);
  return PSL::Short(h + angle - bend);
}

const ANIM_TWO_REF_ROW* Anim_PickApproachEntry(int32_t count, const GAME_ACTOR* actor, const ANIM_TWO_REF_ROW* rows,
                                               const float target[4], int32_t kind, int32_t left, int32_t alternate,
                                               int32_t* out_turn) {
  if (out_turn) *out_turn = 0;
  if (!rows || !target) return nullptr;
  uint32_t required = (left != 0) != (alternate != 0) ? 4u : 0u;
  if (kind == 1 || kind == 2) required |= 1u;
  const int32_t facing = Anim_GetActorFacing(actor);
  const ANIM_TWO_REF_ROW* best = nullptr;
  int32_t best_cost = 65536, best_turn = 0;
  ANIM_UNIFORM_RESERVOIR ties;
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_TWO_REF_ROW& row = rows[i];
    if ((row.flags & required) != required) continue;
    const int32_t v = left ? row.end_direction : -row.end_direction;
    const int32_t h = Anim_GetApproachHeading(target, actor, row.forward_travel, v);
    const int32_t t = alternate ? h + 2731 : h - 2731;
    const int32_t e = PSL::Short(t - facing);
    const int32_t cost = e < -5461 ? -5461 - e : (e > 5461 ? e - 5461 : 0);
    if (cost < best_cost) {
      best_cost = cost;
      ties = ANIM_UNIFORM_RESERVOIR{};
    } else if (cost > best_cost) {
      continue;
    }
    if (ties.Offer()) {
      best = &row;
      best_turn = t;
    }
  }
  if (best && out_turn) *out_turn = best_turn;
  return best;
}

void Anim_SetNamedReactionRows(ANIM_NAMED_REACTION_ROW* rows, int32_t count) {
  PSL::named_rows = rows && count > 0 ? rows : nullptr;
  PSL::named_count = PSL::named_rows ? (count < ANIM_NAMED_REACTION_ROWS ? count : ANIM_NAMED_REACTION_ROWS) : 0;
  std::memset(PSL::in_use, 0, sizeof PSL::in_use);
}

ANIM_NAMED_REACTION_ROW* Anim_GetNamedReactionRows(int32_t* count) {
  if (count) *count = PSL::named_count;
  return PSL::named_rows;
}

int32_t Anim_GetNamedReactionInUse(int32_t index) {
  return index >= 0 && index < ANIM_NAMED_REACTION_ROWS ? PSL::in_use[index] : 0;
}

void Anim_SetNamedReactionInUse(int32_t index, int32_t value) {
  if (index >= 0 && index < ANIM_NAMED_REACTION_ROWS) PSL::in_use[index] = value;
}

int32_t Anim_PickNamedReactionRow(ANIM_NAMED_REACTION_ROW* rows, ANIM_NAMED_REACTION_PICK* out, int32_t count,
                                  uint32_t mask, uint32_t value, uint32_t name_hash) {
  if (!out) return 0;
  *out = ANIM_NAMED_REACTION_PICK{};
  ANIM_UNIFORM_RESERVOIR fits;
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_NAMED_REACTION_ROW& row = rows[i];
    if (row.name_hash != name_hash) continue;
    if (Anim_GetNamedReactionInUse(i) && !(row.flags & ANIM_NAMED_REACTION_SHARED)) continue;
    const uint32_t swapped = (row.flags & ~0xcu) | ((row.flags & 0x4u) << 1) | ((row.flags & 0x8u) >> 1);
    const uint32_t offers[2] = {row.flags, swapped};
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      if ((offers[mirrored] & mask) != value || !fits.Offer()) continue;
      *out = {&row, mirrored, i};
    }
  }
  return out->row ? 1 : 0;
}

void Anim_SetPairSearchServices(const ANIM_PAIR_SEARCH_SERVICES* services) {
  PSL::services = services ? *services : ANIM_PAIR_SEARCH_SERVICES{};
}

int32_t Anim_GetSideSpot(const GAME_ACTOR* actor, const int32_t* spot_row, float out_point[4], int32_t* out_heading) {
  ANIM_OBSTACLE_BOX box{};
  if (!PSL::services.Actor_FirstObstacle || !PSL::services.Actor_FirstObstacle(1u << 3, &box)) return 0;
  const float* p = PSL::Position(actor);
  const float z = p[2] < -152.4f ? -152.4f : (p[2] > 152.4f ? 152.4f : p[2]);
  const float point[4] = {609.6f, 0.0f, z, 1.0f};
  const int32_t h = PSL::Direction(p, point);
  int32_t off = PSL::Short(0x4000 - h);
  off = off < -2731 ? -2731 : (off > 2731 ? 2731 : off);
  float out[4] = {point[0], point[1], point[2], point[3]};
  if (spot_row && spot_row[5]) out[0] = box.sign_value < 0.0f ? box.x_values[1] - 60.96f : box.x_values[0] + 60.96f;
  if (out_point) std::memcpy(out_point, out, sizeof out);
  if (out_heading) *out_heading = 0x4000 + off;
  return 1;
}
