#include "gameplay/anim/choice/candidate_pickers.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"

namespace candidate_pickers_local {
ANIM_PICKER_SERVICES services = {};
int32_t selectable_index = 0;

constexpr float kDegreesPerUnit = 0.005493164f;  // 360 / 65536
constexpr float kFeetPerCm = 0.0328084f;
constexpr float kBasketZ = 1274.445f;

struct ANGLE_RANGE {
  int32_t low, high;
};
constexpr ANGLE_RANGE kSitDownRanges[4] = {{-120, 120}, {-120, 120}, {-180, -120}, {120, 180}};

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
float Degrees(int32_t angle) { return static_cast<float>(Short(angle)) * kDegreesPerUnit; }

uint64_t SwapBits(uint64_t v, int32_t a, int32_t b) {
  const uint64_t x = ((v >> a) ^ (v >> b)) & 1u;
  return v ^ ((x << a) | (x << b));
}

int32_t UserSlot(const GAME_ACTOR* actor) {
  return actor && actor->controller ? actor->controller->user_slot : -1;
}
}  // namespace candidate_pickers_local

namespace CPL = candidate_pickers_local;

void Anim_SetPickerServices(const ANIM_PICKER_SERVICES* services) {
  CPL::services = services ? *services : ANIM_PICKER_SERVICES{};
}
const ANIM_PICKER_SERVICES& Anim_GetPickerServices() { return CPL::services; }

int32_t Anim_PickAngleRange(int32_t angle) {
  const int32_t deg = CPL::Short(angle) * 360 / 65536;  // truncated toward zero
  int32_t pick = 0;
  ANIM_UNIFORM_RESERVOIR r;
  for (int32_t i = 0; i < 4; ++i)
    if (deg >= CPL::kSitDownRanges[i].low && deg <= CPL::kSitDownRanges[i].high && r.Offer()) pick = i;
  return pick;
}

uint64_t Anim_MirrorCandidateFlags(uint64_t flags) {
  flags = CPL::SwapBits(flags, 17, 18);
  flags = CPL::SwapBits(flags, 24, 25);
  flags = CPL::SwapBits(flags, 26, 27);
  return CPL::SwapBits(flags, 32, 33);
}

int32_t Anim_FilterCandidate(const ANIM_CANDIDATE_ROW* row, ANIM_CANDIDATE_RESULT* result, float angle, float value,
                             uint64_t mask, uint64_t wanted) {
  const uint64_t flags = static_cast<uint64_t>(row->flags[0]) | (static_cast<uint64_t>(row->flags[1]) << 32);
  if ((flags & mask) != wanted) return 0;
  if (value < row->low || value > row->high) return 0;
  float diff = 0.0f;
  if (!(row->flags[0] & ANIM_CANDIDATE_ANY_DIRECTION)) {
    diff = std::fabs(row->angle - angle);
    // +180 and -180 are one direction: try the other sign too.
    if (row->angle == 180.0f || row->angle == -180.0f) diff = std::fmin(diff, std::fabs(-row->angle - angle));
    if (diff > result->best_difference) return 0;
    if (row->angle != 0.0f && diff >= 76.0f) return 0;
  } else if (diff > result->best_difference) {
    return 0;
  }
  if (diff < result->best_difference) {
    result->best_difference = diff;
    result->ties = 1;
    return 1;
  }
  ++result->ties;
  return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % result->ties == 0 ? 1 : 0;
}

int32_t Anim_PickBySpeedAndAngle(ANIM_CANDIDATE_RESULT* result, const GAME_ACTOR*, const ANIM_CANDIDATE_ROW* rows,
                                 int32_t count, int32_t angle, float speed, int32_t facing, uint64_t mask,
                                 uint64_t wanted) {
  const float fps = std::fmin(speed * CPL::kFeetPerCm, 100.0f);
  const float a = CPL::Degrees(angle), f = CPL::Degrees(facing);
  const uint64_t mirror_mask = Anim_MirrorCandidateFlags(mask), mirror_wanted = Anim_MirrorCandidateFlags(wanted);
  result->row = nullptr;
  result->mirror = 0;
  result->best_difference = 3.4028235e38f;
  result->ties = 0;
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_CANDIDATE_ROW* row = &rows[i];
    if (fps < row->speed_low || fps > row->speed_high) continue;
    if (Anim_FilterCandidate(row, result, a, f, mask, wanted)) result->row = row, result->mirror = 0;
    if (row->mirrored.name_hash != 0 && Anim_FilterCandidate(row, result, -a, -f, mirror_mask, mirror_wanted))
      result->row = row, result->mirror = 1;
  }
  return result->row ? 1 : 0;
}

int32_t Anim_PickByStickPosition(const GAME_ACTOR* actor, const uint32_t masks[16]) {
  const int32_t slot = CPL::UserSlot(actor);
  if (slot == -1) return static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 16u);
  const uint32_t word = CPL::services.Online_GetInputWord7 ? CPL::services.Online_GetInputWord7(slot) : 0u;
  for (int32_t i = 15; i >= 0; --i)
    if ((word & masks[i]) == masks[i]) return i;
  return -1;
}

int32_t Anim_StepSelectableClip(const GAME_ACTOR* actor) {
  const int32_t slot = CPL::UserSlot(actor);
  if (slot == -1)
    return static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % ANIM_SELECTABLE_DUNKS);
  const uint32_t pressed = CPL::services.Input_GetPressed ? CPL::services.Input_GetPressed(slot) : 0u;
  int32_t& i = CPL::selectable_index;
  if (pressed & ANIM_INPUT_SELECT_DOWN) i = i == 0 ? ANIM_SELECTABLE_DUNKS - 1 : i - 1;
  if (pressed & ANIM_INPUT_SELECT_UP) i = i == ANIM_SELECTABLE_DUNKS - 1 ? 0 : i + 1;
  return i;
}

void Anim_ResetSelectableClip() { CPL::selectable_index = 0; }

int32_t Anim_GetSizeBand(uint32_t size_word, int32_t, const GAME_ACTOR* actor) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  if (!p) return 1;
  int32_t band = 0;
  if (p->player) {
    if (p->player->height_cm >= 205.64f && p->player->weight_lb >= 231.0f) band = 2;
    else if (p->player->height_cm >= 195.48f) band = 1;
  }
  return (size_word >> (12 + band)) & 1u ? 1 : 0;
}

int32_t Anim_IsClearOfBasket(const float point[4]) {
  if (!(std::fabs(point[2]) < 1286.256f)) return 0;
  const float bz = point[2] < 0.0f ? -CPL::kBasketZ : CPL::kBasketZ;
  const float dx = point[0], dz = point[2] - bz;
  return dx * dx + dz * dz > 53.4035f * 53.4035f ? 1 : 0;
}

int32_t Anim_GetShotApproachSide(const GAME_ACTOR* actor) {
  const int32_t a = CPL::services.Ball_GetShotApproachAngle ? CPL::services.Ball_GetShotApproachAngle(actor) : 0;
  if (CPL::Abs(a) >= 25486) return 3;
  return a < 0 ? 2 : 1;
}

int32_t Anim_IsTurnedAwayFromBall(const GAME_ACTOR* actor) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !actor || !actor->physics) return 0;
  const float dx = ball->position[0] - actor->physics->position[0];
  const float dz = ball->position[2] - actor->physics->position[2];
  if (!(dx * dx + dz * dz > 30.48f * 30.48f)) return 0;
  const int32_t dir = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  return CPL::Abs(CPL::Short(dir - actor->physics->facing)) > 8192 ? 1 : 0;
}

int32_t Anim_IsFacingBasketFrom(int32_t a, const float point[4], int32_t b) {
  const RULES_STATE* rules = Rules_GetState();
  int32_t direction = 1;
  if (rules && rules->offence && rules->offence->court_side) direction = rules->offence->court_side->attack_direction;
  const float dx = -point[0], dz = static_cast<float>(direction) * CPL::kBasketZ - point[2];
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  return CPL::Abs(CPL::Short(a - h - b)) < 12743 ? 1 : 0;
}

int32_t Anim_MatchPlacementRow(uint64_t row_mask, uint64_t mask, uint64_t value) {
  if ((row_mask & mask) == (value & mask)) return 1;
  const uint64_t m = CPL::SwapBits(CPL::SwapBits(mask, 0, 1), 3, 4);
  const uint64_t v = CPL::SwapBits(CPL::SwapBits(value, 0, 1), 3, 4);
  return (row_mask & m) == (v & m) ? 2 : 0;
}

int32_t Anim_PickWeightedGroup(int32_t count, const MULTI_ANIM_CANDIDATE* rows, uint32_t mask_a, uint32_t mask_b,
                               uint32_t value_a, uint32_t value_b) {
  const MULTI_ANIM_CANDIDATE* pick = nullptr;
  ANIM_WEIGHTED_RESERVOIR r;
  for (int32_t i = 0; i < count; ++i) {
    const MULTI_ANIM_CANDIDATE& c = rows[i];
    if ((c.flags_a & mask_a) != value_a || (c.flags_b & mask_b) != value_b) continue;
    if (r.Offer(c.weight)) pick = &c;
  }
  if (!pick) return 0;
  int32_t used = 0;
  for (const MULTI_ANIM_SLOT& p : pick->participants)
    if (p.role != 0) ++used;
  return used;
}

const ANIM_BASKET_ANGLE_ROW* Anim_PickByAngleToBasket(const GAME_ACTOR* actor, int32_t angle, float value,
                                                      int32_t mirror, const ANIM_BASKET_ANGLE_ROW* rows,
                                                      int32_t count) {
  if (!actor || !actor->physics) return nullptr;
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  const float* p = actor->physics->position;
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[2] - p[2]));
  float a = CPL::Degrees(h - angle);
  if (mirror) a = -a;
  const ANIM_BASKET_ANGLE_ROW* pick = nullptr;
  ANIM_UNIFORM_RESERVOIR r;
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_BASKET_ANGLE_ROW& row = rows[i];
    if (a < row.angle_low || a > row.angle_high || value < row.value_low || value > row.value_high) continue;
    if (r.Offer()) pick = &row;
  }
  return pick;
}

GAME_ACTOR* Anim_FindNearestPartnerByHeight(int32_t participants, const GAME_ACTOR* actor) {
  if (participants < 2 || !actor || !actor->team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_difference = 100.0f;
  for (GAME_ACTOR* q = actor->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == actor) continue;
    const float d = std::fabs(q->scale - actor->scale);
    if (d < best_difference) best = q, best_difference = d;
  }
  return best;
}

int32_t Anim_FitsLandingTiming(const GAME_ACTOR* actor, const ANIM_CLIP* clip, float v, float r, float d) {
  if (!actor || !actor->physics || !clip) return 0;
  const ANIM_EVENT* landing = Anim_FindEvent(clip, 41);
  if (!landing) return 0;
  const float t41 = landing->time;
  const NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(actor);
  const float g = script ? script->gravity : 0.0f;
  const float h = (actor->physics->position[1] - Anim_SampleRootHeight(clip, t41) * actor->scale) * CPL::kFeetPerCm;
  // (g / 2) t^2 + v t + h = 0 must have a root t >= 0.
  const float a = 0.5f * g;
  if (a == 0.0f) {
    if (v == 0.0f ? h != 0.0f : -h / v < 0.0f) return 0;
  } else {
    const float disc = v * v - 4.0f * a * h;
    if (disc < 0.0f) return 0;
    const float s = std::sqrt(disc);
    if (std::fmax((-v + s) / (2.0f * a), (-v - s) / (2.0f * a)) < 0.0f) return 0;
  }
  constexpr float kStep = 1.0f / 15.0f;
  ANIM_ROOT_DELTA delta;
  Anim_SampleRootDelta(clip, t41, t41 + kStep, &delta);
  const float* vel = actor->physics->velocity;
  const int32_t run = static_cast<int32_t>(Util_Atan2Angle16(vel[0], vel[2]));
  const int32_t travel = static_cast<int32_t>(Util_Atan2Angle16(delta.dx, delta.dz));
  if (CPL::Abs(CPL::Short(run - actor->physics->facing + Anim_SampleRootAngle(clip, r) - travel)) >= 9102) return 0;
  const float speed = std::sqrt(vel[0] * vel[0] + vel[2] * vel[2]);
  const float clip_speed = std::sqrt(delta.dx * delta.dx + delta.dz * delta.dz) * 15.0f;
  if (!(std::fabs(speed - clip_speed) < 243.84f)) return 0;
  if (!(d > 0.0f)) return 0;
  const float ratio = (t41 - r) / d;
  return ratio >= 0.75f && ratio <= 1.25f ? 1 : 0;
}

const ANIM_SPEED_ROW* Anim_PickSpeedMatched(const GAME_ACTOR* actor, const ANIM_SPEED_ROW* rows, int32_t count,
                                            int32_t angle, float speed, int32_t turn, int32_t* mirror,
                                            int32_t mirror_allowed) {
  const ANIM_SPEED_ROW* pick = nullptr;
  int32_t picked_mirror = 0;
  if (actor && actor->physics && actor->scale > 0.0f && CPL::services.Anim_TestRowPlacement) {
    ANIM_UNIFORM_RESERVOIR r;
    for (int32_t i = 0; i < count; ++i) {
      const ANIM_SPEED_ROW& row = rows[i];
      if (!(row.reference_speed > 0.0f)) continue;
      const float ratio = speed / actor->scale / row.reference_speed;
      if (ratio < 0.75f || ratio > 1.0f) continue;
      const float rise = row.height_offset * actor->scale - actor->physics->position[1];
      if (rise < -152.4f || rise > 60.96f) continue;
      for (int32_t m = 0; m <= (mirror_allowed ? 1 : 0); ++m)
        if (CPL::services.Anim_TestRowPlacement(&row, actor, angle, turn, m) && r.Offer())
          pick = &row, picked_mirror = m;
    }
  }
  if (mirror) *mirror = picked_mirror;
  return pick;
}

int32_t Anim_PredictReleasePoint(const ANIM_CLIP* clip, const GAME_ACTOR* actor, float t0, float rate,
                                 float out_point[4], int32_t* out_facing) {
  if (!clip || !actor || !actor->physics) return 0;
  const ANIM_EVENT* release = nullptr;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && !release; e = Anim_NextEvent(e))
    if (e->id == 29 || e->id == 30) release = e;
  const ANIM_EVENT* landing = Anim_FindEvent(clip, 41);
  if (!release || !landing) return 0;
  const float e = release->time;
  const int32_t h0 = Anim_SampleRootAngle(clip, t0);
  const int32_t facing = actor->physics->facing;
  if (out_point) {
    // Where the root stands at the release, less the way the clip walks
    // there: the actor's own run carries it instead.
    const ANIM_ROOT_SAMPLE root = Anim_SampleRoot(clip, e);
    ANIM_ROOT_DELTA walk{};
    Anim_SampleRootDelta(clip, 0.0f, e, &walk);
    float s, c;
    Util_AngleSinCos(facing - h0, &s, &c);
    const float ox = root.x - walk.dx, oz = root.z - walk.dz;
    const float span = rate != 0.0f ? (landing->time - t0) / rate : 0.0f;
    const float u = span != 0.0f ? (e - t0) / span : 0.0f;
    const float* p = actor->physics->position;
    const float* v = actor->physics->velocity;
    out_point[0] = p[0] + v[0] * u + (ox * c + oz * s);
    out_point[1] = 243.84f;
    out_point[2] = p[2] + v[2] * u + (oz * c - ox * s);
    out_point[3] = 1.0f;
  }
  if (out_facing) *out_facing = static_cast<uint16_t>(facing + (Anim_SampleRootAngle(clip, e) - h0));
  return 1;
}

namespace candidate_pickers_local {
void CatchMask(int32_t o, int32_t b0, int32_t b1, uint64_t* mask, uint64_t* value) {
  *mask = *value = 0;
  if (services.Anim_BuildCatchSituationMask) services.Anim_BuildCatchSituationMask(o, b0, b1, mask, value);
}
}  // namespace candidate_pickers_local

int32_t Anim_PickCatchPlacement(int32_t mode, const GAME_ACTOR* actor, float v, float d,
                                ANIM_CATCH_PLACEMENT_RESULT* result, float out_point[4]) {
  if (!actor || !result || d < 0.25f || !actor->anim_state) return 0;
  const uint32_t f = actor->anim_state->flag_word1;
  const int32_t b0 = static_cast<int32_t>(f & 1u), b1 = static_cast<int32_t>((f >> 1) & 1u);
  int32_t o = Anim_GetShotApproachSide(actor);
  if (mode == 1 || mode == 2) o = b1 ? 2 : 1;
  uint64_t mask = 0, value = 0;
  CPL::CatchMask(o, b0, b1, &mask, &value);
  if (((!b1 && o == 2) || (!b0 && o == 1)) && Anim_IsTurnedAwayFromBall(actor)) {
    o = 3;
    CPL::CatchMask(o, b0, b1, &mask, &value);
  }
  int32_t count = 0;
  const ANIM_CATCH_PLACEMENT_ROW* rows =
      CPL::services.GameType_GetCatchPlacementRows ? CPL::services.GameType_GetCatchPlacementRows(&count) : nullptr;
  ANIM_UNIFORM_RESERVOIR r;
  float chosen[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t picked = 0;
  for (int32_t i = 0; rows && i < count; ++i) {
    const ANIM_CATCH_PLACEMENT_ROW& row = rows[i];
    if (row.time < 1.1920929e-7f) continue;
    const int32_t match = Anim_MatchPlacementRow(row.mask, mask, value);
    if (!match) continue;
    const int32_t mirrored = match == 2;
    if (!Anim_GetSizeBand(row.size_word, mirrored, actor)) continue;
    const ANIM_CLIP* clip = Anim_GetRefAnimation(const_cast<ANIM_REF*>(mirrored ? &row.mirrored : &row.plain));
    float point[4];
    int32_t facing = 0;
    if (!clip || !Anim_PredictReleasePoint(clip, actor, row.time, d, point, &facing)) continue;
    if (!Anim_IsClearOfBasket(point)) continue;
    const int32_t angle = static_cast<int32_t>(std::lround(static_cast<double>(row.angle) * 65536.0 / 360.0));
    if (!Anim_IsFacingBasketFrom(facing, point, -angle) || !Anim_FitsLandingTiming(actor, clip, v, row.time, d))
      continue;
    if (!r.Offer()) continue;
    picked = 1;
    *result = ANIM_CATCH_PLACEMENT_RESULT{0, clip, 0, Anim_SampleRootAngle(clip, row.time), row.time};
    for (int32_t k = 0; k < 4; ++k) chosen[k] = point[k];
  }
  if (!picked) return 0;
  if (out_point)
    for (int32_t k = 0; k < 4; ++k) out_point[k] = chosen[k];
  return 1;
}

int32_t Anim_PickBasketSideClip(GAME_ACTOR* actor, const ANIM_TIMED_SIDE_ROW rows[3], int32_t mirror) {
  if (!actor || !rows || !actor->controller || !actor->physics || !actor->anim_player) return 0;
  const ACTOR_CONTROLLER* ctl = actor->controller;
  if (ctl->stick_magnitude < 0.75f || GameType_GetDrillKind() == 2) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  const float* p = actor->physics->position;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[2] - p[2]));
  int32_t c = CPL::Short(ctl->stick_angle - to_basket);
  if (mirror) c = CPL::Short(-c);
  const int32_t index = CPL::Abs(c) >= 24577 ? 2 : c < 4006 ? 1 : 0;
  const ANIM_TIMED_SIDE_ROW& row = rows[index];
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  if (!layer || !layer->clip) return 0;
  const float now = layer->time;
  if (now < row.start || now > row.start + GameTimer_GetLastStep() * layer->rate + 0.001f) return 0;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(const_cast<ANIM_REF*>(&row.ref));
  if (!clip) return 0;
  const int32_t turn = (mirror ? -row.turn : row.turn) + actor->anim_player->heading - Anim_GetActorFacing(actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, row.blend_time, row.rate, CPL::Short(turn), 1, 0, nullptr);
  return 1;
}
