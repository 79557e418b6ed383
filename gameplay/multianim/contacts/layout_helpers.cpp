#include "gameplay/multianim/contacts/layout_helpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace layout_helpers_local {
int32_t S16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// (x, z) turned by the angle a, as the animation frame turns offsets.
void Turn(int32_t a, float x, float z, float* ox, float* oz) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(a, &s, &c);
  *ox = c * x + s * z;
  *oz = c * z - s * x;
}
ANIM_ROOT_DELTA Delta(const ANIM_CLIP* clip, float a, float b) {
  ANIM_ROOT_DELTA d{};
  if (clip) Anim_SampleRootDelta(clip, a, b, &d);
  return d;
}
float Length(const ANIM_CLIP* clip) { return clip ? clip->duration : 0.0f; }
// The slot's offsets and heading shifted by the root motion of both parts
// from 0 to t (t > 0), as a start-time shift places them.
bool ShiftedSlot(const ANIM_MULTI_CLIP* resource, int32_t slot, float t, MULTI_ANIM_PART* out) {
  MULTI_ANIM_PART p0{};
  if (!MultiAnim_GetPart(resource, slot, out) || !MultiAnim_GetPart(resource, 0, &p0)) return false;
  if (t > 0.0f && slot != 0 && out->animation && p0.animation) {
    const ANIM_ROOT_DELTA d0 = Delta(p0.animation, 0.0f, t);
    const ANIM_ROOT_DELTA di = Delta(out->animation, 0.0f, t);
    float x = 0.0f, z = 0.0f;
    Turn(out->heading, di.dx, di.dz, &x, &z);
    out->x += x - d0.dx;
    out->z += z - d0.dz;
  }
  return true;
}
}  // namespace layout_helpers_local
namespace LHL = layout_helpers_local;

int32_t MultiAnim_PlacePart(const ANIM_MULTI_CLIP* resource, int32_t a, float t, const float p[4], int32_t slot,
                            float s, float out_point[4], int32_t* out_heading, int32_t* out_turn) {
  MULTI_ANIM_PART part{}, p0{};
  if (!p || !MultiAnim_GetPart(resource, slot, &part) || !MultiAnim_GetPart(resource, 0, &p0)) return 0;
  const float tt = std::max(t, 0.0f);
  const float ti = std::min(tt, LHL::Length(part.animation));
  float point[4] = {p[0], 0.0f, p[2], 1.0f};
  int32_t heading = a;
  if (slot != 0) {
    const ANIM_ROOT_DELTA d0 = LHL::Delta(p0.animation, 0.0f, tt);
    const ANIM_ROOT_DELTA di = LHL::Delta(part.animation, 0.0f, ti);
    float rx = 0.0f, rz = 0.0f;
    LHL::Turn(part.heading - p0.heading, di.dx, di.dz, &rx, &rz);
    const float ox = part.x + rx - d0.dx, oz = part.z + rz - d0.dz;
    float wx = 0.0f, wz = 0.0f;
    LHL::Turn(a, ox, oz, &wx, &wz);
    point[0] += wx * s;
    point[2] += wz * s;
    heading = a + part.heading;
  } else {
    point[1] = p[1];
  }
  for (int32_t c = 0; c < 4; ++c)
    if (out_point) out_point[c] = point[c];
  if (out_heading) *out_heading = heading & 0xFFFF;
  if (out_turn) *out_turn = ((part.animation ? Anim_SampleRootAngle(part.animation, ti) : 0) + heading) & 0xFFFF;
  return 1;
}

void MultiAnim_ToLocalFrame(MULTIANIM_LOCAL_FRAME* out, const float origin[4], int32_t a, const GAME_ACTOR* actor) {
  if (!out || !origin || !actor || !actor->physics) return;
  LHL::Turn(-a, actor->physics->position[0] - origin[0], actor->physics->position[2] - origin[2], &out->x, &out->z);
  out->angle = LHL::S16(Anim_GetActorFacing(actor) - a);
}

float MultiAnim_PartFitCost(const MULTIANIM_LOCAL_FRAME* local, const ANIM_MULTI_CLIP* resource, int32_t slot,
                            float t, float s, float c, float d) {
  MULTI_ANIM_PART part{};
  if (!local || !LHL::ShiftedSlot(resource, slot, t, &part)) return FLT_MAX;
  const float dz = s * part.z - local->z;
  const float dx = s * part.x - local->x;
  const float e = static_cast<float>(LHL::S16(part.heading - local->angle));
  return (dx * dx + dz * dz) * c * c + (e * d) * (e * d);
}

int32_t MultiAnim_PlaceSlotLocal(MULTIANIM_LOCAL_FRAME* out, const ANIM_MULTI_CLIP* resource, int32_t slot, int32_t a,
                                 float t) {
  MULTI_ANIM_PART part{};
  if (!out || !LHL::ShiftedSlot(resource, slot, t, &part)) return 0;
  LHL::Turn(a, part.x, part.z, &out->x, &out->z);
  out->angle = (part.heading + a) & 0xFFFF;
  return 1;
}

void MultiAnim_PredictActorPose(const GAME_ACTOR* actor, float out_point[4], int32_t* out_heading) {
  if (!actor || !actor->physics) return;
  const float* p = actor->physics->position;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  ANIM_ROOT_DELTA d{};
  if (clip) {
    const float t = layer->time;
    d = LHL::Delta(clip, t, std::min(t + 0.5f, clip->duration));
  }
  float x = 0.0f, z = 0.0f;
  LHL::Turn(actor->anim_player ? actor->anim_player->heading : 0, d.dx, d.dz, &x, &z);
  if (out_point) {
    out_point[0] = p[0] + x;
    out_point[1] = p[1];
    out_point[2] = p[2] + z;
    out_point[3] = 1.0f;
  }
  if (out_heading) *out_heading = (d.heading + Anim_GetActorFacing(actor)) & 0xFFFF;
}

GAME_ACTOR* MultiAnim_FindBlockingDefender(GAME_ACTOR* actor) {
  if (!actor || !actor->physics || !actor->team) return nullptr;
  const float* a = actor->physics->position;
  const float bz = static_cast<float>(Actor_GetAttackDirection(actor->team)) * 1274.445f;
  float ux = -a[0], uz = bz - a[2];
  const float len = std::sqrt(ux * ux + uz * uz);
  if (len <= 0.0f) return nullptr;
  ux /= len, uz /= len;
  const float depth = 274.32f * actor->scale;
  // Inside the lane: along u within 0..depth, across within the half-width
  // growing from 60.96 to 121.92.
  auto in_lane = [&](const float* q) {
    const float rx = q[0] - a[0], rz = q[2] - a[2];
    const float along = rx * ux + rz * uz;
    if (along < 0.0f || along > depth) return false;
    const float across = std::fabs(rx * uz - rz * ux);
    return across <= 60.96f + (121.92f - 60.96f) * (depth > 0.0f ? along / depth : 0.0f);
  };
  GAME_ACTOR* best = nullptr;
  float best_d = FLT_MAX;
  GAME_ACTOR* first = nullptr;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o && !first; o = Actor_GetNextOfKind(o))
    if (o->team && o->team != actor->team) first = o->team->first_player;
  for (GAME_ACTOR* o = first; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics || (o->flags & ACTOR_FLAG_SKIP)) continue;
    const float* q = o->physics->position;
    const ACTOR_CONTROLLER* c = o->controller;
    const int32_t to_actor = static_cast<int32_t>(Util_Atan2Angle16(a[0] - q[0], a[2] - q[2]));
    const bool turns_away = c && c->user_slot >= 0 && c->assist_flags == 0 && c->stick_magnitude > 0.5f &&
                            std::abs(LHL::S16(c->stick_angle - to_actor)) > 14564;
    if (Actor_GetOpponent(o) == actor) return turns_away ? nullptr : o;
    if (turns_away) continue;
    const float dx = q[0] - a[0], dz = q[2] - a[2];
    const float d = dx * dx + dz * dz;
    if (d < best_d && in_lane(q)) best = o, best_d = d;
  }
  return best;
}

// ------------------------------------------------------------ ball transfers

namespace layout_helpers_local {
constexpr MULTIANIM_TRANSFER_ROW kNone = {{{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}},
                                          0, {0, 0}, {0.3f, 0.3f}, 0u, {0, 0}};
template <int N>
struct ROWS {
  MULTIANIM_TRANSFER_ROW rows[N];
  constexpr ROWS() : rows() {
    for (MULTIANIM_TRANSFER_ROW& r : rows) r = kNone;
  }
};
// With a partner the first holding row is the post-up entry: the default
// set's post step pair, turned as the back-down's engage (135 / -135).
constexpr MULTIANIM_TRANSFER_ROW kPostEntry = {{{ANIM_GROUP_POST_STEP, {}}, {ANIM_GROUP_POST_STEP, {}}},
                                               1, {135, -135}, {0.3f, 0.3f}, 0u, {0, 0}};
struct HOLDING_PAIR : ROWS<32> {
  constexpr HOLDING_PAIR() { rows[0] = kPostEntry; }
};
ROWS<6> holding_alone;
HOLDING_PAIR holding_pair;
ROWS<17> moving_alone;
ROWS<49> moving_pair;
ROWS<8> standing_alone;
ROWS<19> standing_pair;
ROWS<3> back_down_1;
ROWS<5> back_down_2;
ROWS<10> back_down_3;
ROWS<5> back_down_4;
ROWS<3> back_down_5;
template <int N>
MULTIANIM_TRANSFER_LIST List(const ROWS<N>& r) {
  return {r.rows, N};
}
const MULTIANIM_TRANSFER_TABLES kDefaultTables = {
    {List(holding_alone), List(holding_pair)},
    {List(moving_alone), List(moving_pair)},
    {List(standing_alone), List(standing_pair)},
    {{nullptr, 0}, List(back_down_1), List(back_down_2), List(back_down_3), List(back_down_4), List(back_down_5),
     {nullptr, 0}}};
const MULTIANIM_TRANSFER_TABLES* tables = &kDefaultTables;

bool Human(const GAME_ACTOR* a) {
  return a && a->controller && a->controller->user_slot >= 0 && a->controller->assist_flags == 0;
}
// The row's animation for the hand (part 0 of a two-actor resource).
const ANIM_CLIP* RowClip(const MULTIANIM_TRANSFER_ROW& r, int32_t h, const ANIM_MULTI_CLIP** out_multi) {
  ANIM_REF ref = r.refs[h];
  *out_multi = nullptr;
  if (r.two_actor) {
    *out_multi = Anim_GetRefMultiAnimation(&ref);
    MULTI_ANIM_PART p0{};
    return MultiAnim_GetPart(*out_multi, 0, &p0) ? p0.animation : nullptr;
  }
  return Anim_GetRefAnimation(&ref);
}
}  // namespace layout_helpers_local

void MultiAnim_SetTransferTables(const MULTIANIM_TRANSFER_TABLES* t) { LHL::tables = t ? t : &LHL::kDefaultTables; }
const MULTIANIM_TRANSFER_TABLES* MultiAnim_GetTransferTables() { return LHL::tables; }
// References resolve on first read (the default post-up entry row's too).
void MultiAnim_ResolveTransferTables() {}

const MULTIANIM_TRANSFER_ROW* MultiAnim_ChooseBallTransfer(GAME_ACTOR* a, GAME_ACTOR* p, int32_t h, int32_t f,
                                                           int32_t v, int32_t x, int32_t c) {
  if (!a || !a->physics || !a->anim_state || (h != 0 && h != 1)) return nullptr;
  const int32_t move = a->controller ? a->controller->requested_move : 0;
  uint32_t r = v == 1 ? 0x11u : 1u;
  uint32_t value = 0;
  const int32_t column = p ? 1 : 0;
  const float w = !f && ((p && LHL::Human(p)) || (!p && move != 53 && !x)) ? 0.082021f : 0.0656168f;
  if (!p && (move == 53 || x)) f = 1;
  const float* pos = a->physics->position;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(offence ? offence : a->team)) * 1274.445f,
                           1.0f};
  const int32_t b = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - pos[0], basket[2] - pos[2]));
  int32_t phi = Anim_GetRootMotionFacing(a);
  const uint32_t fw = a->anim_state->flag_word1;
  const bool dribbling = (fw & 0x20u) != 0;
  bool moving = false;
  const MULTIANIM_TRANSFER_LIST* list = nullptr;
  const bool back_down = Anim_GetStateCategory(a) == 0x24;
  const ANIM_BACKDOWN_CONTACT& contact = a->anim_state->backdown;
  if (dribbling && back_down && p) {
    int32_t k = -1;
    if (contact.contact_slot == 7 || contact.contact_slot == 8) {
      k = std::clamp(contact.stored_sector, 0, 6);
    } else if (contact.contact_slot == 10) {
      const int32_t d = LHL::S16(contact.stored_sector_angle - b);
      if (!f && std::abs(d) > 0x4000) return nullptr;
      k = std::clamp((d + 0x7000) / 8192, 0, 6);
    }
    if (k >= 0 && LHL::tables->back_down[k].count > 0) list = &LHL::tables->back_down[k];
  }
  // A back-down list keeps v 0 and filters no direction, as a standing one.
  if (!list && dribbling) {
    value = (fw & (1u << h)) ? 0u : 1u;
    const float* vel = a->physics->velocity;
    const float speed = std::sqrt(vel[0] * vel[0] + vel[2] * vel[2]);
    const int32_t vh = static_cast<int32_t>(Util_Atan2Angle16(vel[0], vel[2]));
    if (!(back_down && contact.contact_slot == 4) && speed > 249.936f && std::abs(LHL::S16(vh - phi)) < 10923) {
      moving = true;
      list = &LHL::tables->moving[column];
      const ACTOR_CONTROLLER* ctl = a->controller;
      if (ctl && ctl->stick_magnitude > 0.5f && std::abs(LHL::S16(ctl->stick_angle - phi)) < 5461) phi = ctl->stick_angle;
    } else {
      list = &LHL::tables->standing[column];
    }
  } else if (!list) {
    list = &LHL::tables->holding[column];
    const bool hand1 = (fw & 0x400000u) && !(fw & 0x800000u);
    const bool hand2 = (fw & 0x800000u) && !(fw & 0x400000u);
    if (hand1) r |= h == 0 ? 8u : 4u;
    if (hand2) r |= h == 0 ? 4u : 8u;
  }
  const MULTIANIM_TRANSFER_ROW* best = nullptr;
  float best_cost = 19.0f;
  for (int32_t i = 0; list && i < list->count; ++i) {
    const MULTIANIM_TRANSFER_ROW& row = list->rows[i];
    if ((row.flag_mask & r) != value) continue;
    const int32_t t = Util_DegreesToAngle16(static_cast<float>(row.headings[h])) + b + c;
    const ANIM_MULTI_CLIP* multi = nullptr;
    const ANIM_CLIP* clip = LHL::RowClip(row, h, &multi);
    if (!clip) continue;
    if (dribbling && moving) {
      if (std::abs(LHL::S16(a->anim_state->move_angle - row.moving_headings[h] - t)) > 0x2000) continue;
    } else if (!dribbling && !(f && !p)) {
      if (std::abs(LHL::S16(phi - t - Anim_SampleRootAngle(clip, 0.0f))) > 10923) continue;
    }
    if (!f && p && v != 1) {
      const ANIM_ROOT_DELTA d = LHL::Delta(clip, 0.0f, clip->duration);
      float ex = 0.0f, ez = 0.0f;
      LHL::Turn(t, d.dx, d.dz, &ex, &ez);
      const float dx = pos[0] + ex * a->scale - basket[0], dz = pos[2] + ez * a->scale - basket[2];
      if (dx * dx + dz * dz > 762.0f * 762.0f) continue;
    }
    float cost = 0.0f;
    if (p && row.two_actor) {
      MULTIANIM_LOCAL_FRAME local{};
      MultiAnim_ToLocalFrame(&local, pos, t, p);
      cost = MultiAnim_PartFitCost(&local, multi, 1, 0.0f, a->scale, w, 2.7464983e-5f);
    } else {
      cost = static_cast<float>(std::abs(LHL::S16(phi - t))) / 32768.0f;
    }
    if (cost < best_cost) best = &row, best_cost = cost;
  }
  return best;
}
