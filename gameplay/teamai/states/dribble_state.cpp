#include "gameplay/teamai/states/dribble_state.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/records/player_data.h"

const ANIM_STATE_DESC DRIBBLE_STATE = {0x01000000u, TeamAI_EnterDribbleState, Anim_UpdateDribbleMoveState,
                                       MultiAnim_FinishDribble, TeamAI_ExitLocomotionState};

const DRIBBLE_KIND_ROW DRIBBLE_KIND_TABLE[DRIBBLE_KIND_COUNT] = {
    {0, 0, 0},     {0, 0, 0},     {0, 0, 0},     {0, 0, 0},      {0, 0, 0},      {1, 0, 0},
    {0, 0, 0},     {0, 0, 0},     {1, 0, 0x4},   {1, 0, 0},      {1, 0, 0x2},    {2, 58, 0x1},
    {2, 58, 0x1},  {2, 60, 0x11}, {2, 60, 0x11}, {2, 61, 0x1},   {2, 62, 0x81},  {2, 57, 0x101},
    {2, 56, 0x9},  {2, 57, 0x101}, {0, 0, 0x60}, {0, 0, 0x40},   {0, 0, 0x40},   {0, 0, 0},
    {1, 0, 0},     {0, 0, 0},     {0, 0, 0},     {0, 0, 0},      {0, 0, 0},
};

namespace teamai_dribble_state_local {
DRIBBLE_STATE_SEAMS seams = {};

constexpr int32_t kSpeedRating = 26;
constexpr float kSlowSpeed = 450.48456f;
constexpr float kFastSpeed = 620.87604f;
constexpr float kGaitSpeeds[3] = {519.59f, 576.8f, 645.0f};
constexpr TUNING_CURVE3 kGameSpeedCurve = {0.0f, 0.5f, 1.0f, 0.8333f, 1.0f, 1.2f};
constexpr TUNING_CURVE3 kKindRatingCurve = {0.0f, 50.0f, 99.0f, 0.95f, 1.0f, 1.05f};
constexpr float kRatingRate[] = {25.0f, 0.833f, 62.0f, 1.0f, 70.0f, 1.0f, 90.0f, 1.15f};
constexpr float kScaleRate[] = {0.9f, 0.9f, 0.95f, 1.0f, 1.05f, 1.0f, 1.17f, 1.1f};
constexpr float kEntryBlend = 0.41666666f;
constexpr float kTurnUnit = 258.01575f;  // 65536 / 254
constexpr float kDrillBlend = 0.01f;
// The nine style slots: {package, word, first bit, bit count}.
struct StyleSlot {
  int32_t package, word, first, bits;
};
constexpr StyleSlot kStyleSlots[9] = {{2, 0, 0, 4},  {4, 0, 7, 3},  {6, 0, 13, 4}, {5, 0, 10, 3}, {3, 0, 4, 3},
                                      {7, 1, 7, 6},  {10, 0, 17, 5}, {9, 0, 22, 5}, {8, 1, 13, 4}};

int16_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }

float GameSpeedFactor() { return TeamAI_EvalCurve3(&kGameSpeedCurve, GameMode_GetGameSpeed()); }

int32_t Rating(GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}

float Cycle(const ANIM_CLIP* c) {
  if (!c) return 1.0f;
  uint32_t cycles = (c->word_b >> 4) & 15u;
  if (cycles == 0) cycles = 1;
  return c->duration / static_cast<float>(cycles);
}
float Wrap(float t, float duration) {
  if (!(duration > 0.0f)) return 0.0f;
  t = std::fmod(t, duration);
  return t < 0.0f ? t + duration : t;
}
float Ratio(const ANIM_CLIP* a, const ANIM_CLIP* b) {
  const float ca = Cycle(a);
  return ca > 0.0f ? Cycle(b) / ca : 1.0f;
}
float Duration(const ANIM_CLIP* c) { return c ? c->duration : 0.0f; }

int32_t KeyHeading(const DRIBBLE_BLEND_ITEM* item) {
  uint32_t bits;
  std::memcpy(&bits, &item->key, sizeof(bits));
  return static_cast<int32_t>(bits & 0xffffu);
}
// value - key as the table's mode reads them.
float KeyDiff(const DRIBBLE_BLEND_TABLE* t, float value, const DRIBBLE_BLEND_ITEM* item) {
  if (t->mode) return value - item->key;
  return static_cast<float>(Diff16(static_cast<int32_t>(value), KeyHeading(item)));
}
float KeySpan(const DRIBBLE_BLEND_TABLE* t, const DRIBBLE_BLEND_ITEM* lower, const DRIBBLE_BLEND_ITEM* upper) {
  if (t->mode) return upper->key - lower->key;
  return static_cast<float>(Diff16(KeyHeading(upper), KeyHeading(lower)));
}
bool IsCyclic(const DRIBBLE_BLEND_TABLE* t) {
  return t->count >= 2 && t->items[0].entry == t->items[t->count - 1].entry;
}
// The value a table reads: the magnitude, or the stick heading (negated when mirrored).
float TableValue(const DRIBBLE_BLEND_TABLE* t, float magnitude, int32_t heading, int32_t mirrored) {
  if (t->mode) return magnitude;
  return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(mirrored ? -heading : heading)));
}
int32_t ItemIndex(const DRIBBLE_BLEND_TABLE* t, const DRIBBLE_ENTRY* e) {
  for (int32_t i = 0; i < t->count; ++i)
    if (t->items[i].entry == e) return i;
  return -1;
}
void Note(GAME_ACTOR* a, const ANIM_CLIP* clip, float t) { Anim_NoteStartedAnimation(a, clip, t); }
}  // namespace teamai_dribble_state_local

namespace TDS = teamai_dribble_state_local;

void TeamAI_SetDribbleStateSeams(const DRIBBLE_STATE_SEAMS* seams) { TDS::seams = seams ? *seams : DRIBBLE_STATE_SEAMS{}; }
const DRIBBLE_STATE_SEAMS& TeamAI_GetDribbleStateSeams() { return TDS::seams; }

int32_t TeamAI_GetDribbleGait(GAME_ACTOR* actor, float* out_factor) {
  float factor = 1.0f;
  int32_t gait = 1;
  if (TDS::IsPlayer(actor)) {
    const float r = static_cast<float>(TDS::Rating(actor, TDS::kSpeedRating));
    float speed = TDS::kSlowSpeed + (r - 25.0f) * 170.39148f * 0.013513514f;
    speed = std::fmin(std::fmax(speed, TDS::kSlowSpeed), TDS::kFastSpeed);
    speed *= TDS::GameSpeedFactor();
    const float s = actor->scale;
    gait = 2;
    for (int32_t i = 0; i < 2; ++i)
      if ((TDS::kGaitSpeeds[i] + TDS::kGaitSpeeds[i + 1]) * 0.5f * s > speed) {
        gait = i;
        break;
      }
    const float base = TDS::kGaitSpeeds[gait] * s;
    factor = base > 0.0f ? std::fmin(std::fmax(speed / base, 0.5f), 2.0f) : 1.0f;
  }
  if (out_factor) *out_factor = factor;
  return gait;
}

uint32_t TeamAI_SetDribbleGaitBits(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch, int32_t* out_gait) {
  float factor = 1.0f;
  const int32_t g = TeamAI_GetDribbleGait(actor, &factor);
  uint32_t bits = g == 0 ? 12u : g == 1 ? 10u : 6u;
  if (TDS::IsPlayer(actor)) {
    const PLAYERDATA* p = Player_GetMatchPlayerOf(actor);
    const float height = p ? p->height_cm : 0.0f;
    const int32_t weight = p ? static_cast<int32_t>(p->weight_lb) : 0;
    bits |= height >= 205.64f && weight >= 231 ? 0x40u : height >= 195.48f ? 0x20u : 0x10u;
  }
  if (scratch) {
    scratch->gait_bits = bits;
    scratch->gait_factor = factor;
  }
  if (out_gait) *out_gait = g;
  return bits;
}

float TeamAI_GetDribbleRate(const DRIBBLE_ENTRY* entry, GAME_ACTOR* actor) {
  if (!TDS::IsPlayer(actor)) return 1.0f;
  const float r = static_cast<float>(TDS::Rating(actor, TDS::kSpeedRating));
  const float a = Util_EvalPointTable(TDS::kRatingRate, 4, r);
  const float b = Util_EvalPointTable(TDS::kScaleRate, 4, actor->base_scale);
  const float v = b > 0.0f ? TDS::GameSpeedFactor() * a / b : 1.0f;
  const float upper = entry && (entry->gait_bits & DRIBBLE_GAIT_RATE_CAP) ? 1.0f : 1.12f;
  return std::fmin(std::fmax(v, 0.875f), upper);
}

void TeamAI_BindSignatureStyles(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch) {
  if (!scratch || !TDS::IsPlayer(actor)) return;
  const PLAYERDATA* p = Player_GetMatchPlayerOf(actor);
  const uint32_t words[2] = {p ? p->styles[0] : 0u, p ? p->styles[1] : 0u};
  for (int32_t i = 0; i < 9; ++i) {
    const TDS::StyleSlot& slot = TDS::kStyleSlots[i];
    const uint32_t value = (words[slot.word] >> slot.first) & ((1u << slot.bits) - 1u);
    const SIGNATURE_ENTRY* e =
        Anim_FindSignatureEntry(Anim_GetSignaturePackage(slot.package), static_cast<int32_t>(value));
    scratch->styles[i] = e ? Anim_FindDribbleStyle(slot.package, e->name_hash) : nullptr;
  }
  scratch->style_end = 0;
}

float MultiAnim_GetPairLowerTime(const ANIM_CLIP* lower, const ANIM_CLIP* upper, float upper_time, float phase) {
  return TDS::Wrap((upper_time - phase * TDS::Cycle(upper)) / TDS::Ratio(lower, upper), TDS::Duration(lower));
}

DRIBBLE_PAIR_START TeamAI_GetDribblePairStart(const DRIBBLE_ENTRY* entry, float value, float start,
                                             int32_t mirrored) {
  DRIBBLE_PAIR_START out = {0, 0, start, start};
  const DRIBBLE_BLEND_TABLE* t = entry ? entry->blend_table : nullptr;
  if (!t || t->count < 2 || !t->items) return out;
  const int32_t n = t->count;
  const int32_t k = TDS::ItemIndex(t, entry);
  if (k < 0) return out;
  if (k == 0) {
    out.lower = 0, out.upper = 1;
  } else if (k == n - 1) {
    out.lower = n - 2, out.upper = n - 1;
  } else {
    const float below = std::fabs(TDS::KeyDiff(t, value, &t->items[k - 1]));
    const float above = std::fabs(TDS::KeyDiff(t, value, &t->items[k + 1]));
    out.lower = below < above ? k - 1 : k;
    out.upper = out.lower + 1;
  }
  const DRIBBLE_BLEND_ITEM& lo = t->items[out.lower];
  const ANIM_CLIP* a = Anim_GetDribbleClip(lo.entry, mirrored);
  const ANIM_CLIP* b = Anim_GetDribbleClip(t->items[out.upper].entry, mirrored);
  const float ratio = TDS::Ratio(a, b);
  if (entry == lo.entry) {
    out.time_lower = start;
    out.time_upper = TDS::Wrap(ratio * start + lo.phase * TDS::Cycle(b), TDS::Duration(b));
  } else {
    out.time_upper = start;
    out.time_lower = MultiAnim_GetPairLowerTime(a, b, start, lo.phase);
  }
  return out;
}

float TeamAI_GetBlendWeight(float value, const DRIBBLE_BLEND_ITEM* upper, const DRIBBLE_BLEND_ITEM* lower,
                            float magnitude, int32_t mirrored, const DRIBBLE_BLEND_TABLE* table) {
  if (!upper || !lower || !table) return 0.0f;
  const float x = table->mode ? magnitude : TDS::TableValue(table, 0.0f, static_cast<int32_t>(value), mirrored);
  const float span = TDS::KeySpan(table, lower, upper);
  if (span == 0.0f) return 0.0f;
  return std::fmin(std::fmax(TDS::KeyDiff(table, x, lower) / span, 0.0f), 1.0f);
}

void TeamAI_PlayDribbleBlend(GAME_ACTOR* actor, const DRIBBLE_ENTRY* entry, int32_t heading, float start,
                             float blend, int32_t stick_heading, DRIBBLE_SCRATCH* scratch, int32_t mirrored) {
  const DRIBBLE_BLEND_TABLE* t = entry ? entry->blend_table : nullptr;
  if (!actor || !scratch || !t || t->count < 2 || !t->items) return;
  const float x = TDS::TableValue(t, scratch->stick_magnitude, stick_heading, mirrored);
  const DRIBBLE_PAIR_START p = TeamAI_GetDribblePairStart(entry, x, start, mirrored);
  const DRIBBLE_BLEND_ITEM* lo = &t->items[p.lower];
  const DRIBBLE_BLEND_ITEM* up = &t->items[p.upper];
  const ANIM_CLIP* a = Anim_GetDribbleClip(lo->entry, mirrored);
  const ANIM_CLIP* b = Anim_GetDribbleClip(up->entry, mirrored);
  const float weight = TeamAI_GetBlendWeight(static_cast<float>(stick_heading), up, lo, scratch->stick_magnitude,
                                             mirrored, t);
  const float rate = t->mode == 1 ? TeamAI_GetDribbleRate(up->entry, actor) : 1.0f;
  const int32_t turn = heading - Anim_GetActorFacing(actor);
  if (a) Anim_PlayOnActor(actor, a, b, p.time_lower, p.time_upper, blend, rate, rate, turn, 1, weight, 1, ~0u, nullptr);
  scratch->entry = entry;
  scratch->blend_index = p.lower;
  scratch->mirrored = mirrored;
  TDS::Note(actor, a, p.time_lower);
}

void TeamAI_PlayDribbleEntry(int32_t heading, GAME_ACTOR* actor, const DRIBBLE_ENTRY* entry, float start, float blend,
                             DRIBBLE_SCRATCH* scratch, int32_t mirrored) {
  if (!actor || !entry || !scratch) return;
  float rate = 1.0f;
  if (entry->gait_bits & DRIBBLE_GAIT_ENTRY_BITS) {
    rate = scratch->gait_factor;
  } else if (entry->kind >= 0 && entry->kind < DRIBBLE_KIND_COUNT) {
    const DRIBBLE_KIND_ROW& row = DRIBBLE_KIND_TABLE[entry->kind];
    if (row.rate_class == 1) rate = TeamAI_GetDribbleRate(entry, actor);
    if (row.rate_class == 2 && TDS::IsPlayer(actor))
      rate = TeamAI_EvalCurve3(&TDS::kKindRatingCurve, static_cast<float>(TDS::Rating(actor, row.rating)));
  }
  const ANIM_CLIP* clip = Anim_GetDribbleClip(entry, mirrored);
  bool paired = false;
  if (Anim_IsNamedHash(entry->multi_anim.name_hash) && scratch->partner && TDS::seams.start_pair_request) {
    const ANIM_CLIP* pair_clip =
        Anim_GetRefAnimation(const_cast<ANIM_REF*>(&entry->multi_anim));
    int32_t words[2] = {0, 0};
    if (pair_clip && TDS::seams.start_pair_request(actor, scratch->partner, pair_clip, heading, start, blend, words)) {
      paired = true;
      ANIM_STATE* ps = scratch->partner->anim_state;
      if (ps) {
        int32_t* f = reinterpret_cast<int32_t*>(ps->params);
        f[0] = words[0], f[1] = words[1], f[2] = 0, f[3] = 0;
        std::memcpy(&f[4], &blend, sizeof(float));
      }
    }
  }
  if (!paired && clip)
    Anim_PlayOnActorSimple(actor, clip, start, blend, rate, heading - Anim_GetActorFacing(actor), 1, 1, nullptr);
  scratch->entry = entry;
  scratch->blend_index = 0;
  scratch->mirrored = mirrored;
  TDS::Note(actor, clip, start);
}

void TeamAI_PlayDribbleTransition(GAME_ACTOR* actor, int32_t argument, const DRIBBLE_TRANSITION_ROW* row,
                                  DRIBBLE_START_TURN bytes, DRIBBLE_SCRATCH* scratch) {
  if (!actor || !row || !row->target || !scratch) return;
  const int32_t m = scratch->mirrored ^ static_cast<int32_t>(row->flags & DRIBBLE_ROW_MIRROR_TOGGLE);
  int32_t h;
  if (row->flags & DRIBBLE_ROW_FACE_BASKET) {
    h = Rules_GetAngleToBasket(actor);
  } else {
    const int32_t turn = scratch->mirrored ? -bytes.turn : bytes.turn;
    h = Anim_GetActorFacing(actor) + static_cast<int32_t>(static_cast<float>(turn) * TDS::kTurnUnit);
    if (row->flags & DRIBBLE_ROW_ONE_SIDED_TURN) {
      const int32_t basket = Rules_GetAngleToBasket(actor);
      const int16_t offset = TDS::Diff16(h, basket);
      if ((m == 0 && offset < 1) || (m == 1 && offset >= 0)) h = basket;
    }
  }
  h &= 0xffff;
  const ANIM_CLIP* clip = Anim_GetDribbleClip(row->target, m);
  const float scale = clip && clip->time_scale > 0.0f ? clip->time_scale : 1.0f;
  const float start = std::fmin(TDS::Duration(clip), static_cast<float>(bytes.start_frame) / 60.0f / scale);
  const int32_t drill = GameType_GetDrillKind();
  const float blend = drill >= 2 && drill <= 5 ? TDS::kDrillBlend
                                               : static_cast<float>(Anim_DribbleRowBlendFrames(row)) / 60.0f;
  if (row->target->blend_table)
    TeamAI_PlayDribbleBlend(actor, row->target, h, start, blend, argument, scratch, m);
  else
    TeamAI_PlayDribbleEntry(h, actor, row->target, start, blend, scratch, m);
}

int32_t TeamAI_ShiftDribbleBlendPair(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch, int32_t up) {
  const DRIBBLE_BLEND_TABLE* t = scratch && scratch->entry ? scratch->entry->blend_table : nullptr;
  ANIM_PLAYER* player = actor ? actor->anim_player : nullptr;
  if (!t || t->count < 2 || !player || !player->layer_a || !player->layer_b) return 0;
  const int32_t n = t->count;
  int32_t g = scratch->blend_index + (up ? 1 : -1);
  if (g < 0 || g > n - 2) {
    if (!TDS::IsCyclic(t)) return 0;
    g = g < 0 ? n - 2 : 0;
  }
  const int32_t m = scratch->mirrored;
  const ANIM_CLIP* a = Anim_GetDribbleClip(t->items[g].entry, m);
  const ANIM_CLIP* b = Anim_GetDribbleClip(t->items[g + 1].entry, m);
  float ta, tb, weight;
  if (up) {
    ta = player->layer_b->time;
    tb = TDS::Wrap(TDS::Ratio(a, b) * ta + t->items[g].phase * TDS::Cycle(b), TDS::Duration(b));
    weight = 0.0f;
    scratch->entry = t->items[g].entry;
  } else {
    tb = player->layer_a->time;
    ta = MultiAnim_GetPairLowerTime(a, b, tb, t->items[g].phase);
    weight = 1.0f;
    scratch->entry = t->items[g + 1].entry;
  }
  scratch->blend_index = g;
  Anim_SetClipOnActor(actor, a, b, ta, tb, 1.0f, 1.0f, weight, 0);
  return 1;
}

void TeamAI_StepDribbleBlend(DRIBBLE_SCRATCH* scratch, GAME_ACTOR* actor, float dt, int32_t stick_heading) {
  const DRIBBLE_BLEND_TABLE* t = scratch && scratch->entry ? scratch->entry->blend_table : nullptr;
  ANIM_PLAYER* player = actor ? actor->anim_player : nullptr;
  if (!t || t->count < 2 || !player || !player->layer_a || !player->layer_b || !player->layer_b->clip) return;
  const int32_t g = scratch->blend_index;
  if (g < 0 || g > t->count - 2) return;
  const float c = 4.0f * dt;
  const float w = player->layer_b->weight;
  const float x = TDS::TableValue(t, scratch->stick_magnitude, stick_heading, scratch->mirrored);
  if (w < c && TDS::KeyDiff(t, x, &t->items[g]) < 0.0f && TeamAI_ShiftDribbleBlendPair(actor, scratch, 0)) return;
  if (w > 1.0f - c && TDS::KeyDiff(t, x, &t->items[g + 1]) > 0.0f && TeamAI_ShiftDribbleBlendPair(actor, scratch, 1))
    return;
  const float target = TeamAI_GetBlendWeight(static_cast<float>(stick_heading), &t->items[g + 1], &t->items[g],
                                             scratch->stick_magnitude, scratch->mirrored, t);
  const float next = std::fmin(std::fmax(target, w - c), w + c);
  const float rate = t->mode == 1 ? TeamAI_GetDribbleRate(t->items[g + 1].entry, actor) : 1.0f;
  Anim_SetLayerPair(player, player->layer_a->clip, player->layer_b->clip, player->layer_a->time, player->layer_b->time,
                    rate, rate, next);
  scratch->entry = next > 0.5f ? t->items[g + 1].entry : t->items[g].entry;
}

void TeamAI_EnterDribbleState(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  DRIBBLE_SCRATCH* scratch = TeamAI_DribbleScratch(s);
  if (!scratch) return;
  *scratch = DRIBBLE_SCRATCH{};
  if (actor->controller) {
    scratch->stick_angle = actor->controller->stick_angle;
    scratch->stick_magnitude = actor->controller->stick_magnitude;
  }
  int32_t g = 1;
  const uint32_t bits = TeamAI_SetDribbleGaitBits(actor, scratch, &g);
  TeamAI_BindSignatureStyles(actor, scratch);
  int32_t m = 0;
  const DRIBBLE_ENTRY* e = Anim_ChooseDribbleEntry(actor, bits, &m);
  if (!e) return;
  int32_t h = Anim_GetActorFacing(actor);
  float t = 0.0f;
  const ANIM_CLIP* clip = Anim_GetDribbleClip(e, m);
  if (clip && (clip->word_c & DRIBBLE_CLIP_PHASE_BITS) && actor->physics) {
    const float* v = actor->physics->velocity;
    const int32_t velocity_heading = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
    if (e->kind == 7) {
      h = (velocity_heading + 0x8000) & 0xffff;
    } else {
      h = velocity_heading & 0xffff;
      const ANIM_LAYER* la = actor->anim_player ? actor->anim_player->layer_a : nullptr;
      if (la && la->clip) t = Anim_GetCycleEntryTime(actor, la->clip, clip, la->time);
    }
  }
  const int32_t facing = actor->physics ? actor->physics->facing : 0;
  if (e->blend_table)
    TeamAI_PlayDribbleBlend(actor, e, h, t, 0.0f, (scratch->stick_angle - facing) & 0xffff, scratch, m);
  else
    TeamAI_PlayDribbleEntry(h, actor, e, t, TDS::kEntryBlend, scratch, m);
  scratch->entry = e;
  scratch->mirrored = m;
  if (clip && (clip->word_c & DRIBBLE_CLIP_STARTS_DRIBBLE)) Anim_StartDribble(actor);
}

int32_t TeamAI_IsDribbleKindIn(const GAME_ACTOR* actor, uint32_t mask) {
  return (mask & Anim_GetStanceKindFlags(actor)) ? 1 : 0;
}

void TeamAI_ExitLocomotionState(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (s) {
    s->flag_word2 &= ~0x10u;
    s->speed_carry_weight = 0.0f;
    s->carry_value = 0.0f;
  }
  for (ACTOR_ATTACHMENT* n = actor ? actor->attachments : nullptr; n; n = n->next)
    if (n->kind == ACTOR_ATTACHMENT_BALL && n->object) static_cast<GAME_BALL*>(n->object)->flags &= ~0x02000000u;
  Actor_ExitAnimState(actor);
}

void TeamAI_StepDribbleGesture(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch) {
  if (!scratch) return;
  constexpr int32_t kUsed = 4;
  // The dribble reads flicks and circles, whatever entry plays.
  constexpr int32_t kFlicksAndRotations = 3;
  STICK_GESTURE& g = scratch->gesture;
  g.detector = kFlicksAndRotations;
  TeamAI_UpdateStickGesture(actor, &g);
  if (scratch->gesture_word == kUsed && g.state != STICK_GESTURE_IDLE) return;
  scratch->gesture_word = g.state;
  scratch->gesture_turn = g.state == STICK_GESTURE_ROTATION ? g.rotation : 0;
}
