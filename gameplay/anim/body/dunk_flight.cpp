#include "engine/math/angle.h"
#include "gameplay/anim/body/dunk_flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/clips/pose_chains.h"

namespace dunk_flight_local {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kRamp = 0.125f;  // seconds for a grab or a release to take full effect
constexpr uint32_t kNoReach = 0x40u;  // second flag word: reach suppressed
constexpr float kFarRimEdge = 1297.9401f;
constexpr float kTakeOffHeight = 121.92f;
constexpr int32_t kContestStepNearEnd = 12;
constexpr int32_t kBallThrown = 3;
constexpr int32_t kBallDropped = 7;

struct HAND {
  int32_t joint;
  int32_t grab;
  int32_t release;
  int32_t channel;
};
// Per hand 0 and 1; the variant's joints and channels.
constexpr HAND kHands[2] = {{14, 86, 78, 0}, {20, 85, 77, 1}};
constexpr HAND kVariantHands[2] = {{13, 86, 78, 2}, {19, 85, 77, 3}};

// This layer's own: the state's reach channels, the limb-target slots and
// the path step.
constexpr ANIM_DUNK_SERVICES kDefaults = {&Anim_WriteReachChannel, &Anim_SetRigChannel, &Anim_AdvanceAlongPath};
ANIM_DUNK_SERVICES services = kDefaults;

int32_t ModeOf(float weight) { return weight >= 1.0f ? 3 : (weight > 0.0f ? 2 : 0); }

float EventAfter(const ANIM_CLIP* clip, int32_t id, float t) {
  const ANIM_EVENT* e = Anim_FindIdAfterTime(clip, id, t);
  return e ? e->time : -kInf;
}

int32_t Mirrored(const ANIM_CLIP* clip) { return (clip->word_b & ANIM_CLIP_MIRRORED) != 0; }

GAME_BALL* Nearest(const GAME_ACTOR* actor, int32_t held, const GAME_ACTOR* skip_holder) {
  GAME_BALL* best = nullptr;
  float best_d = kInf;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if ((b->holder != nullptr) != (held != 0)) continue;
    if (skip_holder && b->holder == skip_holder) continue;
    const float d = Util_PlanarDistanceSq(actor->physics->position, b->position);
    if (d < best_d) best = b, best_d = d;
  }
  return best;
}

}  // namespace dunk_flight_local

namespace DFL = dunk_flight_local;

void Anim_SetDunkServices(const ANIM_DUNK_SERVICES* services) {
  DFL::services = services ? *services : DFL::kDefaults;
}
const ANIM_DUNK_SERVICES& Anim_GetDunkServices() { return DFL::services; }

void Anim_WriteHandReach(GAME_ACTOR* actor, int32_t channel, const float point[4], float weight, uint32_t flags) {
  float p[4] = {point[0], point[1], point[2], point[3]};
  if (DFL::services.Anim_SetRigChannel) DFL::services.Anim_SetRigChannel(actor->physics, channel, p, weight, 0);
  if (DFL::services.Anim_SetReachChannel)
    DFL::services.Anim_SetReachChannel(actor, channel, p, weight, GameTimer_GetStepCount(), DFL::ModeOf(weight), flags);
}

void Anim_GetJointPointInClip(int32_t joint, const ANIM_CLIP* clip, float scale, int32_t facing, float time,
                              const float base[4], float out[4]) {
  out[0] = base[0], out[1] = base[1], out[2] = base[2], out[3] = 1.0f;
  if (!clip || joint < 0 || joint >= PLAYER_SKELETON_JOINTS) return;
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(clip, m, time);
  KZVECTOR4 v = {m[joint].m[3][0], m[joint].m[3][1], m[joint].m[3][2], 0.0f};
  Util_RotateVecByAngle16(&v, &v, facing);
  out[0] += scale * v.x;
  out[1] += scale * v.y;
  out[2] += scale * v.z;
}

int32_t Anim_ReachHandToRim(ANIM_STATE* state, GAME_ACTOR* actor, int32_t hand, float out[4], int32_t variant) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  const ANIM_CLIP* clip = layer->clip;
  if (!clip || !Anim_FindEvent(clip, ANIM_EVENT_PLACEMENT)) return 1;
  const DFL::HAND& h = (variant ? DFL::kVariantHands : DFL::kHands)[hand & 1];
  // A mirrored clip grabs and lets go with the other hand's events.
  const DFL::HAND& events = DFL::kHands[(hand & 1) ^ DFL::Mirrored(clip)];
  const float now = layer->time;
  float p[4], r[4];
  Anim_GetJointPointInClip(h.joint, clip, actor->scale, actor->physics->facing, now, actor->physics->position, p);
  Anim_GetHandTargetPoint(Anim_BasketSideOf(actor->physics->position[2]), p, 1, r);
  for (int32_t i = 0; i < 3; ++i) out[i] = r[i] - p[i];

  const float t34 = Anim_GetEventTime(clip, ANIM_EVENT_PLACEMENT);
  const float from = t34 - 0.01f;
  const float e35 = DFL::EventAfter(clip, ANIM_EVENT_TAKE_OFF, from);
  const float g = DFL::EventAfter(clip, events.grab, from);
  const float q = DFL::EventAfter(clip, events.release, from);
  const float open = g > 0.0f ? std::fmin(t34, g) : t34;
  float close = DFL::kInf;
  if (e35 >= 0.0f && q >= 0.0f)
    close = std::fmin(e35, q);
  else if (e35 >= 0.0f)
    close = e35;
  else if (q >= 0.0f)
    close = q;
  const int32_t suppressed = (state->flag_word2 & DFL::kNoReach) != 0;
  if (now >= open && now < close) {
    float w = std::clamp(std::fmin(now - g, DFL::kRamp) * 8.0f, 0.0f, 1.0f);
    if (suppressed) w = 0.0f;
    Anim_WriteHandReach(actor, h.channel, r, w, 0);
    return 0;
  }
  if (now >= close && now - close <= DFL::kRamp) {
    const float w = std::clamp(1.0f - std::fmin(now - close, DFL::kRamp) * 8.0f, 0.0f, 1.0f);
    if (DFL::services.Anim_SetReachChannel)
      DFL::services.Anim_SetReachChannel(actor, h.channel, r, w, GameTimer_GetStepCount(), DFL::ModeOf(w), 0);
    return 0;
  }
  return 1;
}

int32_t Anim_PullHandsToRim(int32_t variant, GAME_ACTOR* actor) {
  ANIM_STATE* s = actor->anim_state;
  const ANIM_APPROACH_JUMP_WORDS* w = Anim_StateParams<ANIM_APPROACH_JUMP_WORDS>(s);
  float sum[3] = {0.0f, 0.0f, 0.0f};
  int32_t reaching = 0, done = 0;
  for (int32_t hand = 0; hand < 2; ++hand) {
    if (s->side_pose[hand] != 1 && s->side_pose[hand] != 6) continue;
    float d[4];
    done += Anim_ReachHandToRim(s, actor, hand, d, variant);
    ++reaching;
    for (int32_t i = 0; i < 3; ++i) sum[i] += d[i];
  }
  if (reaching) {
    const float pull = std::clamp(w->hang_timer * 0.99f * 4.0f + 0.01f, 0.01f, 1.0f) / static_cast<float>(reaching);
    actor->physics->height_offset += sum[1] * pull;
    Actor_MoveBy(actor, sum[0] * pull, sum[2] * pull);
  }
  return reaching == 2 && done == 2;
}

void Anim_HoldHangingHands(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor->anim_state;
  const ANIM_APPROACH_JUMP_WORDS* w = Anim_StateParams<ANIM_APPROACH_JUMP_WORDS>(s);
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  if (!layer->clip) return;
  const float now = layer->time;
  float weight = std::clamp((now - w->hang_start_time) * 0.7f / 0.3f + 0.3f, 0.3f, 1.0f);
  if (s->flag_word2 & DFL::kNoReach) weight = 0.0f;
  for (int32_t hand = 0; hand < 2; ++hand) {
    if (s->side_pose[hand] != 5) continue;
    const DFL::HAND& h = (w->hang_variant ? DFL::kVariantHands : DFL::kHands)[hand];
    float p[4];
    Anim_GetJointPointInClip(h.joint, layer->clip, actor->scale, actor->physics->facing, now,
                             actor->physics->position, p);
    p[2] = p[2] < 0.0f ? -DFL::kFarRimEdge : DFL::kFarRimEdge;
    Anim_WriteHandReach(actor, h.channel, p, weight, 1);
  }
}

int32_t Anim_UpdateApproachJump(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor->anim_state;
  ANIM_APPROACH_JUMP_WORDS* w = Anim_StateParams<ANIM_APPROACH_JUMP_WORDS>(s);
  const float dt = GameTimer_GetLastStep();
  w->path[3] += dt;
  if (DFL::services.Anim_AdvanceAlongPath)
    DFL::services.Anim_AdvanceAlongPath(actor, 0, w->path[3], w->path[4], w->path[0], w->path[1], &w->path[2]);
  if (w->hang_timer >= 0.0f) {
    w->hang_timer += dt;
    if (Anim_PullHandsToRim(w->hang_variant, actor)) w->hang_timer = -1.0f;
  }
  if (w->hanging) Anim_HoldHangingHands(actor);
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  if (layer->clip && !w->contest_step_posted &&
      layer->time >= std::fmax(Anim_GetEventTime(layer->clip, 31) - 0.25f, 0.0f)) {
    GameType_EnterDunkState(DFL::kContestStepNearEnd);
    w->contest_step_posted = 1;
  }
  if (w->release_ball > 0) {
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
      if (b->index == w->release_ball - 1) Ball_ReleaseFromHolder(b, w->release_dropped ? DFL::kBallDropped : DFL::kBallThrown);
    w->release_ball = 0;
  }
  return 0;
}

void Anim_BuildDunkFlightPlanEx(ANIM_FLIGHT_PLAN* plan, float scale, const ANIM_DUNK_ROW* row,
                                int32_t facing_offset, int32_t mirrored, const float rim_point[4],
                                ANIM_DUNK_PLAN_RESULT* out) {
  const int32_t e = rim_point[2] > 0.0f ? 0x8000 : 0;
  const int32_t f = mirrored ? e - row->beta : e + row->beta;
  const int32_t g = mirrored ? e + row->alpha : e - row->alpha;
  float sg, cg;
  Util_AngleSinCos(g, &sg, &cg);
  const float reach = std::sqrt(row->offset_x * row->offset_x + row->offset_z * row->offset_z) * scale;
  for (int32_t i = 0; i < 4; ++i) plan->rim_point[i] = rim_point[i];
  const float v[4] = {rim_point[0] + reach * sg, DFL::kTakeOffHeight, rim_point[2] + reach * cg, 1.0f};
  for (int32_t i = 0; i < 4; ++i) plan->pivot[i] = plan->start[i] = plan->start_copy[i] = v[i];
  plan->start_facing = f;
  const ANIM_CLIP* clip = row->kind >= 2 ? (mirrored ? row->mirrored_sub_clip : row->sub_clip)
                                         : (mirrored ? row->mirrored_clip : row->clip);
  plan->has_hang = clip && Anim_FindEvent(clip, ANIM_EVENT_PLACEMENT) ? 1 : 0;
  if (clip) {
    const float t33 = Anim_GetEventTime(clip, ANIM_EVENT_APEX);
    float unscaled[4];
    Anim_PredictRootOffset(clip, v, scale, 0.0f, t33, f, plan->target);
    Anim_PredictRootOffset(clip, v, 1.0f, 0.0f, t33, f, unscaled);
    const float unscaled_height = Anim_SampleRootHeight(clip, t33);
    plan->target[1] = scale * (unscaled_height - (Anim_SampleRootHeight(clip, 0.0f) + row->height_offset)) +
                      rim_point[1];
    plan->height_correction = plan->target[1] - unscaled_height;
    Anim_PredictRootOffset(clip, v, scale, 0.0f, Anim_GetEventTime(clip, ANIM_EVENT_LEAVE_FLOOR), f,
                           plan->contact_point);
    Anim_PredictRootOffset(clip, v, scale, 0.0f, Anim_GetEventTime(clip, ANIM_EVENT_LAND), f, plan->landing_point);
    plan->lead_time = std::fmax(Anim_GetEventTime(clip, 1) + 0.01f, 0.0f);
    Anim_PredictRootOffset(clip, v, scale, 0.0f, plan->lead_time, f, plan->lead_point);
    if (const ANIM_EVENT* hand = Anim_FindEvent(clip, 21)) {
      // The hand point sits in the clip's frame at the hand event, moved
      // to where the root is then.
      float root[4], a[4], b[4];
      Anim_PredictRootOffset(clip, v, scale, 0.0f, hand->time, f, root);
      const int32_t side = Anim_GetSideEventBefore(clip, 0, hand->time);
      const float base[4] = {root[0], v[1], root[2], 1.0f};
      Anim_GetJointPointInClip(side == 23 ? 14 : 20, clip, scale, f, hand->time, base, a);
      if (side == 23 || side == 24) {
        for (int32_t i = 0; i < 4; ++i) plan->hand_point[i] = a[i];
      } else {
        Anim_GetJointPointInClip(14, clip, scale, f, hand->time, base, b);
        for (int32_t i = 0; i < 4; ++i) plan->hand_point[i] = (a[i] + b[i]) * 0.5f;
      }
      plan->hand_point[1] += plan->height_correction;
    }
  }
  Anim_RotateFlightPlan(plan, facing_offset);
  plan->start_facing += facing_offset;
  if (out) {
    for (int32_t i = 0; i < 4; ++i) {
      out->take_off[i] = plan->start[i];
      out->apex[i] = plan->target[i];
      out->hand_point[i] = plan->hand_point[i];
    }
    out->start_facing = plan->start_facing;
    out->has_hang = plan->has_hang;
  }
}

void Anim_BuildDunkFlightPlan(ANIM_FLIGHT_PLAN* plan, float scale, const ANIM_DUNK_ROW* row, int32_t facing_offset,
                              int32_t mirrored, const float rim_point[4]) {
  Anim_BuildDunkFlightPlanEx(plan, scale, row, facing_offset, mirrored, rim_point, nullptr);
}

GAME_BALL* Anim_FindNearestBall(const GAME_ACTOR* actor, int32_t held) { return DFL::Nearest(actor, held, nullptr); }

GAME_BALL* Anim_FindNearestOtherHeldBall(const GAME_ACTOR* actor) { return DFL::Nearest(actor, 1, actor); }
