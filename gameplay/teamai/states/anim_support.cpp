#include "gameplay/teamai/states/anim_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_gravity.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/pass_flight.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace anim_support_local {

constexpr TUNING_CURVE2 kOpennessCurve = {152.4f, 304.8f, 0.0f, 1.0f};
constexpr float kPathBeyond = 121.92f;
constexpr float kPathNear = 30.48f;
constexpr float kPathBand = 121.92f;
constexpr float kRunnerClear = 243.84f;

// Stick thresholds of the recogniser.
constexpr float kTapFloor = 0.1f;
constexpr float kTapCeiling = 0.65f;
constexpr float kFlickLevel = 0.6f;
constexpr float kRotationLevel = 0.8f;
constexpr int32_t kRotationMaxStep = 0x4000;
constexpr float kRotationStartSpeed = 91022.0f;  // angle units a second
constexpr float kRotationKeepSpeed = 9102.0f;
constexpr float kRotationKeepSpeedRule = -182.0f;
constexpr float kRotationFastSpeed = 63715.0f;
constexpr float kTapTime = 0.085f;
constexpr float kFlickTime = 0.11f;
constexpr float kRotationWindow = 0.3f;
constexpr int32_t kSlowSamples = 3;
constexpr int32_t kSlowSamplesRule = 4;
constexpr int32_t kTapsOnlyDetectors = 3;

constexpr int32_t kBlockCategory = 0x0d;

int32_t AngleDelta(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }

KZVECTOR4 JointAt(const ANIM_CLIP* clip, int32_t joint, float t) {
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(clip, m, t);
  return {m[joint].m[3][0], m[joint].m[3][1], m[joint].m[3][2], 1.0f};
}

const ANIM_LAYER* LayerA(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->layer_a : nullptr; }

}  // namespace anim_support_local
namespace ASL = anim_support_local;

namespace anim_support_local {
TEAMAI_CATCH_CHOICE catch_choice = nullptr;
}  // namespace anim_support_local

float TeamAI_ScorePathOpenness(const GAME_ACTOR* runner, const float target[4]) {
  if (!runner || !runner->physics || !target) return 1.0f;
  const float* a = runner->physics->position;
  const float fx = target[0] - a[0], fz = target[2] - a[2];
  const float length = std::sqrt(fx * fx + fz * fz);
  if (!(length > 0.0f)) return 1.0f;
  const float ux = fx / length, uz = fz / length;
  const float weight = TeamAI_EvalCurve2(&ASL::kOpennessCurve, length);
  const TEAM_GAME_RECORD* opponents = runner->team ? runner->team->opponent : nullptr;
  float score = 1.0f;
  for (GAME_ACTOR* o = opponents ? opponents->first_player : nullptr; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics) continue;
    const float rx = o->physics->position[0] - a[0], rz = o->physics->position[2] - a[2];
    const float v = rx * ux + rz * uz;
    if (v < 0.0f || v > length + ASL::kPathBeyond) continue;
    const float x = std::fabs(rx * uz - rz * ux);
    const float near = std::clamp((x - ASL::kPathNear) / ASL::kPathBand - 1.0f, -1.0f, 0.0f);
    const float clear = std::clamp((v - ASL::kRunnerClear) / ASL::kRunnerClear, 0.0f, 1.0f);
    const float fade = std::clamp(1.0f - (v - length) / ASL::kPathBeyond, 0.0f, 1.0f);
    score += weight * fade * clear * near;
  }
  return score;
}

namespace anim_support_local {

void Change(STICK_GESTURE* g, int32_t state, float now) {
  if (g->state != state) g->state_time = now;
  g->state = state;
}

// A flick ends a rotation when the stick drops through the flick level.
bool Flicked(float previous, float m) { return previous >= kFlickLevel && m < kFlickLevel; }

void StepIdle(STICK_GESTURE* g, float m, int32_t angle, float step, float now) {
  g->rotation = 0;
  if (g->detector < kTapsOnlyDetectors) {
    if (g->previous_magnitude < kTapFloor && m >= kTapFloor && m < kTapCeiling) Change(g, STICK_GESTURE_TAP, now);
    return;
  }
  if (Flicked(g->previous_magnitude, m)) {
    Change(g, STICK_GESTURE_FLICK, now);
    return;
  }
  const int32_t delta = AngleDelta(angle, g->previous_angle);
  const int32_t turn = delta < 0 ? -delta : delta;
  if (g->previous_magnitude > kRotationLevel && m > kRotationLevel && turn < kRotationMaxStep && step > 0.0f &&
      static_cast<float>(turn) / step > kRotationStartSpeed) {
    Change(g, STICK_GESTURE_ROTATION, now);
    g->rotation = delta;
    g->last_angle = angle;
    g->samples = 0;
  }
}

void StepRotation(STICK_GESTURE* g, float m, int32_t angle, float step, float now) {
  const int32_t delta = AngleDelta(angle, g->last_angle);
  g->last_angle = angle;
  g->rotation += delta;
  if (m < kRotationLevel) {
    g->rotation = 0;
    Change(g, Flicked(g->previous_magnitude, m) ? STICK_GESTURE_FLICK : STICK_GESTURE_IDLE, now);
    return;
  }
  const bool rule = GameType_TestRuleBit(2, 8) != 0;
  const float speed = step > 0.0f ? static_cast<float>(g->rotation < 0 ? -delta : delta) / step : 0.0f;
  if (now - g->state_time <= kRotationWindow && speed >= (rule ? kRotationKeepSpeedRule : kRotationKeepSpeed)) {
    if (speed > kRotationFastSpeed) {
      if (rule) g->samples = 0;
      return;
    }
    if (++g->samples <= (rule ? kSlowSamplesRule : kSlowSamples)) return;
  }
  g->rotation = 0;
  Change(g, STICK_GESTURE_IDLE, now);
}

}  // namespace anim_support_local

void TeamAI_UpdateStickGesture(const GAME_ACTOR* owner, STICK_GESTURE* g) {
  if (!g) return;
  const ACTOR_CONTROLLER* c = owner ? owner->controller : nullptr;
  const float now = GameTimer_GetRootSeconds();
  if (!c || c->user_slot < 0 || c->assist_flags) {
    ASL::Change(g, STICK_GESTURE_IDLE, now);
    g->rotation = 0;
    g->previous_magnitude = c ? c->stick_magnitude : 0.0f;
    g->previous_angle = c ? c->stick_angle : 0;
    return;
  }
  const float m = c->stick_magnitude;
  const int32_t angle = c->stick_angle;
  const float step = GameTimer_GetLastStep();
  switch (g->state) {
    case STICK_GESTURE_TAP:
      if (now - g->state_time > ASL::kTapTime || m >= ASL::kTapCeiling) ASL::Change(g, STICK_GESTURE_IDLE, now);
      break;
    case STICK_GESTURE_FLICK:
      if (now - g->state_time > ASL::kFlickTime || m >= ASL::kFlickLevel) ASL::Change(g, STICK_GESTURE_IDLE, now);
      break;
    case STICK_GESTURE_ROTATION:
      ASL::StepRotation(g, m, angle, step, now);
      break;
    default:
      ASL::StepIdle(g, m, angle, step, now);
      break;
  }
  g->previous_magnitude = m;
  g->previous_angle = angle;
}

int32_t TeamAI_GetBlockHandSide(GAME_ACTOR* actor) {
  if (Anim_GetStateCategory(actor) != ASL::kBlockCategory) return 2;
  const ANIM_LAYER* layer = ASL::LayerA(actor);
  if (!layer || !layer->clip) return 0;
  const float t = Anim_FindEvent(layer->clip, 20) ? Anim_GetEventTime(layer->clip, 20) : layer->time;
  return ASL::JointAt(layer->clip, 20, t).y > ASL::JointAt(layer->clip, 14, t).y ? 1 : 0;
}

void TeamAI_ResolveAnimRefList(int32_t n, ANIM_REF* list) {
  // The plain rule looks in the gameplay package group first, then in
  // every loaded package; unnamed cells stay null.
  for (int32_t i = 0; list && i < n; ++i) {
    if (!Anim_IsNamedHash(list[i].name_hash)) list[i].animation = nullptr;
    else Anim_ResolveNameHash(&list[i]);
  }
}

void TeamAI_ResolveAnimTable(const TEAMAI_ANIM_TABLE* table) {
  if (!table || !table->rows || table->stride < static_cast<int32_t>(sizeof(ANIM_REF))) return;
  auto* row = static_cast<uint8_t*>(table->rows);
  for (int32_t i = 0; i < table->count; ++i, row += table->stride)
    TeamAI_ResolveAnimRefList(1, reinterpret_cast<ANIM_REF*>(row));
}

void TeamAI_ResolveAnimTables(const TEAMAI_ANIM_TABLE* tables, int32_t n) {
  for (int32_t t = 0; tables && t < n; ++t) TeamAI_ResolveAnimTable(&tables[t]);
}

void TeamAI_ResolvePairHandEvents(int32_t n, TEAMAI_PAIR_HAND_ROW* rows) {
  static constexpr uint32_t kFlags[3] = {0x8u, 0x10u, 0x18u};
  for (int32_t i = 0; rows && i < n; ++i) {
    TEAMAI_PAIR_HAND_ROW& row = rows[i];
    TeamAI_ResolveAnimRefList(2, row.clips);
    const ANIM_CLIP* pair = Anim_ResolveNameHash(&row.pair);
    int32_t latest = -1;
    float latest_time = 0.0f;
    for (int32_t k = 0; pair && k < 3; ++k) {
      const float t = Anim_GetEventTime(pair, 23 + k);
      if (t <= -1.0f || (latest >= 0 && !(t > latest_time))) continue;
      latest = k;
      latest_time = t;
    }
    if (latest >= 0) row.flags = (row.flags & ~TEAMAI_PAIR_HAND_MASK) | kFlags[latest];
  }
}

int32_t TeamAI_LastHandEventIs51(const GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = ASL::LayerA(actor);
  if (!layer || !layer->clip) return 0;
  int32_t last = 0;
  for (const ANIM_EVENT* e = Anim_GetEventList(layer->clip); e; e = Anim_NextEvent(e)) {
    if (e->time > layer->time) continue;
    if (e->id == 51 || e->id == 52) last = e->id;
  }
  return last == 51 ? 1 : 0;
}

int32_t TeamAI_CompareBySecondWord(const void* a, const void* b) {
  float fa = 0.0f, fb = 0.0f;
  std::memcpy(&fa, static_cast<const uint8_t*>(a) + 4, 4);
  std::memcpy(&fb, static_cast<const uint8_t*>(b) + 4, 4);
  return fb > fa ? 1 : 0;
}

namespace anim_support_local {
constexpr float kLowerSolve = 5.0f;
}  // namespace anim_support_local

int32_t TeamAI_FitCatchToPath(const TEAMAI_CATCH_FIT_ROW* row, const float rates[2], const GAME_ACTOR* actor,
                              const BALL_FLIGHT* path, float t0, float cap, float out_point[4], float* out_time) {
  if (!row || !rates || !path || !out_point || !out_time || !(rates[0] > 0.0f) || !(rates[1] > 0.0f)) return 0;
  const float T = row->catch_time;
  const float low = T / rates[1], high = T / rates[0];
  const auto inside = [&](float t) { return t >= low && t <= high; };
  const auto bound = [&](float t) { return t < low ? low : high; };
  const float scale = actor ? actor->scale : 1.0f;
  const float d = T - t0;
  int32_t result = 0;
  if (d <= 0.0f) {
    Ball_GetFlightPoint(path, 0.0f, out_point);
    result = inside(T) ? 1 : 0;
    *out_time = result ? T : bound(T);
    return result;
  }
  float fall = 0.0f;
  // A path that never comes down to the height is caught as late as the rates allow.
  const float t = Ball_FindFlightTimeAtHeight(path, row->catch_height * scale, d, &fall) ? t0 + fall : high + 1.0f;
  if (inside(t)) {
    *out_time = t;
    result = 1;
  } else {
    *out_time = bound(t);
    if (!(row->flags & TEAMAI_CATCH_ONE_SOLVE) &&
        Ball_FindFlightTimeAtHeight(path, row->catch_height * scale - ASL::kLowerSolve, d, &fall) && inside(t0 + fall))
      *out_time = t0 + fall;
  }
  float at = *out_time - t0;
  at = at < 0.0f ? 0.0f : at > cap ? cap : at;
  Ball_GetFlightPoint(path, at, out_point);
  return result;
}

int32_t TeamAI_FitCatchToBall(const float rates[2], const TEAMAI_CATCH_FIT_ROW* row, const GAME_BALL* ball,
                              const GAME_ACTOR* actor, float out_point[4], float* out_time) {
  if (!ball) return 0;
  BALL_FLIGHT path{};
  for (int32_t i = 0; i < 4; ++i) {
    path.start[i] = ball->position[i];
    path.velocity[i] = ball->velocity[i];
  }
  path.gravity = Ball_GetGravity();
  path.time = 3.4028235e38f;
  return TeamAI_FitCatchToPath(row, rates, actor, &path, 0.0f, 3.4028235e38f, out_point, out_time);
}

float TeamAI_FitCatchAndDistance(const TEAMAI_CATCH_FIT_ROW* row, const float rates[2], const GAME_ACTOR* actor,
                                 const BALL_FLIGHT* path, float t0, float cap, float out_point[4], float* out_time,
                                 int32_t to_choice, int32_t* out_heading) {
  const int32_t fits = TeamAI_FitCatchToPath(row, rates, actor, path, t0, cap, out_point, out_time);
  if (!actor || !actor->physics || !out_point) return 0.0f;
  const float dx = out_point[0] - actor->physics->position[0], dz = out_point[2] - actor->physics->position[2];
  const float distance = std::sqrt(dx * dx + dz * dz);
  if (to_choice && ASL::catch_choice) ASL::catch_choice(actor, row, out_point, out_time ? *out_time : 0.0f, fits, distance);
  if (out_heading) *out_heading = TeamAI_GetFlatAngleToPoint(actor, out_point);
  return distance;
}

void TeamAI_SetCatchChoice(TEAMAI_CATCH_CHOICE choice) { ASL::catch_choice = choice; }

namespace anim_support_local {
void (*catch_evaluation)(TEAMAI_CATCH_CHOOSER*, const TEAMAI_CATCH_TABLE_ROW*) = nullptr;
}  // namespace anim_support_local

void TeamAI_SetCatchEvaluation(void (*evaluate)(TEAMAI_CATCH_CHOOSER*, const TEAMAI_CATCH_TABLE_ROW*)) {
  ASL::catch_evaluation = evaluate;
}

const TEAMAI_CATCH_TABLE_ROW* TeamAI_ScanCatchTable(TEAMAI_CATCH_CHOOSER* chooser, TEAMAI_CATCH_TABLE_ROW* rows,
                                                    int32_t count, int32_t exclusive, uint32_t mask, uint32_t value,
                                                    int32_t level, int32_t cool_down, int32_t keep) {
  if (!chooser || !rows) return nullptr;
  const int32_t frame = GameTimer_GetStepCount();
  for (int32_t i = 0; i < count; ++i) {
    const TEAMAI_CATCH_TABLE_ROW& r = rows[i];
    if (r.exclusive != 0 && exclusive != 0) continue;
    if ((r.flags & mask) != value || level < r.min_level || frame - r.last_used_frame < cool_down) continue;
    if (ASL::catch_evaluation) ASL::catch_evaluation(chooser, &r);
  }
  if (chooser->chosen && !keep) {
    // The chosen row is one of the table's own.
    rows[chooser->chosen - rows].last_used_frame = frame;
  }
  return chooser->chosen;
}
