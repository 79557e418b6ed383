/*
 * Blends limb reach goals in and out and hands them to the rig through a replaceable service
 * table, and leans two joints against a player's turn. A channel record in the animation state
 * holds a state (0 off, 1 falling, 2 rising, 3 full), the applied point, the last requested point,
 * the weight and the step of its last write. The stale fade relies on that stamp, so it belongs
 * after the step's setters. The lean shares no channel data; it keeps its last heading and a
 * spring in the same animation state.
 */
#include "gameplay/anim/body/reach_channels.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/state/game_timer.h"

namespace reach_channels_local {

// The rig is the physics record's limb-target slots.
int32_t SetSlot(ACTOR_PHYSICS* physics, int32_t limb, KZVECTOR4* target, float weight, int32_t argument) {
  // A limb without a slot is refused before the rig call and leaves the caller's target untouched.
  // Otherwise the rig works on a local copy, and whatever point it leaves there goes back to the
  // caller.
  if (!Anim_GetLimbTarget(physics, limb) || !target) return 0;
  float t[4] = {target->x, target->y, target->z, target->w};
  Anim_SetRigChannel(physics, limb, t, weight, argument);
  *target = KZVECTOR4{t[0], t[1], t[2], t[3]};
  return 1;
}
float SlotWeight(const ACTOR_PHYSICS* physics, int32_t limb) {
  const LIMB_TARGET* t = Anim_GetLimbTarget(const_cast<ACTOR_PHYSICS*>(physics), limb);
  return t ? t->weight : 0.0f;
}
constexpr ANIM_REACH_SERVICES kSlots = {&SetSlot, &Anim_ClearRigChannel, &SlotWeight};

ANIM_REACH_SERVICES services = kSlots;

// w counts as a fourth coordinate, so a change in w alone can add up to a jump.
float DistanceSq4(const KZVECTOR4& a, const KZVECTOR4& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
  return x * x + y * y + z * z + w * w;
}

// The action state's words that the lean reads: word 0 the action kind,
// word 42 its lean factor.
constexpr int32_t kActionKindWord = 0;
constexpr int32_t kActionLeanWord = 42;
// Parameters are a byte block of four-byte words: word 42 starts at byte 168. Copying the bytes
// avoids reading them through a pointer of another type.
int32_t ParamInt(const ANIM_STATE* s, int32_t word) {
  int32_t v;
  std::memcpy(&v, s->params + 4 * word, sizeof v);
  return v;
}
float ParamFloat(const ANIM_STATE* s, int32_t word) {
  float v;
  std::memcpy(&v, s->params + 4 * word, sizeof v);
  return v;
}

// A 1/60 s step moves the weight by at most 10/60, about 0.167, so a full fade takes about six
// steps.
constexpr float kReachRate = 10.0f;  // weight per second
constexpr float kLeanStepMax = 1.0f / 30.0f;
constexpr float kLeanGain = 0.12f;
// The lean limits are 16-bit angles, 65536 to a turn: 2549 is about 14 degrees, 182 about 1 and
// 547 about 3.
constexpr int32_t kLeanLimit = 2549;
constexpr int32_t kLeanQuiet = 182;
constexpr int32_t kLeanTargetQuiet = 547;

int32_t Wrap16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

}  // namespace reach_channels_local

// The table is copied, so the caller's need not outlive the call. Its entries may be null, as each
// use tests its entry first.
void Anim_SetReachServices(const ANIM_REACH_SERVICES* services) {
  reach_channels_local::services = services ? *services : reach_channels_local::kSlots;
}
const ANIM_REACH_SERVICES& Anim_GetReachServices() { return reach_channels_local::services; }

// Moves the channel's weight toward the requested one by at most one step's rate, or sets it at
// once when immediate. A target too far from the applied one is a jump: the limb fades out at the
// old point, then rises at the new one instead of sweeping across.
int32_t Anim_SetReachTarget(GAME_ACTOR* actor, int32_t channel, const KZVECTOR4* target, float weight,
                            int32_t argument, int32_t immediate) {
  namespace RCL = reach_channels_local;
  if (!actor || !actor->anim_state || !target || channel < 0 || channel >= ANIM_REACH_CHANNELS) return 0;
  ANIM_STATE* s = actor->anim_state;
  ANIM_REACH_CHANNEL& ch = s->reach_channels[channel];
  const KZVECTOR4 request = *target;
  const float b = RCL::kReachRate * GameTimer_GetLastStep();
  // A weight past 1 would carry the limb beyond its target; NaN counts as 0.
  float x = weight > 0.0f ? (weight < 1.0f ? weight : 1.0f) : 0.0f;
  // Disabling only zeroes the request, so a channel that is up still ramps down unless the call is
  // immediate.
  if (s->flag_word2 & ANIM_REACH_DISABLED) x = 0.0f;
  ch.stamp = GameTimer_GetStepCount();

  float next = x;
  int32_t arg = argument;
  int32_t jump = 0;
  if (immediate) {
    ch.target = request;
    ch.weight = x;
    ch.state = x <= 0.0f ? 0 : (x >= 1.0f ? 3 : 2);
  } else {
    if (ch.state != 0) {
      if (request.w != ch.target.w) {
        if (ch.target.w == 0.0f) {
          jump = 1;
        } else {
          ch.target = ch.previous;
        }
      }
      if (!jump) jump = RCL::DistanceSq4(request, ch.target) > ANIM_REACH_JUMP_DISTANCE_SQ;
    }
    float e = x - ch.weight;
    switch (ch.state) {
      case 0:
        if (x <= 0.0f) {
          ch.target = request;
          ch.weight = 0.0f;
          arg = 1;
          e = 0.0f;
        } else {
          ch.state = 2;
          e = e < b ? e : b;
        }
        break;
      case 1:
        if (jump) {
          e = -b;
        } else if (e > 0.0f) {
          // A reversal holds the weight for this call and only changes state; the ramp in the new
          // direction starts with the next call.
          ch.state = 2;
          e = 0.0f;
        } else {
          e = e > -b ? e : -b;
        }
        break;
      case 2:
        if (jump) {
          ch.state = 1;
          e = -b;
        } else if (e < 0.0f) {
          ch.state = 1;
          e = 0.0f;
        } else {
          e = e < b ? e : b;
        }
        break;
      default:  // 3, full
        if (x >= 1.0f && !jump) {
          ch.target = request;
          ch.weight = 1.0f;
          e = 0.0f;
        } else {
          ch.state = 1;
          if (jump || !(e > -b)) e = -b;
        }
        break;
    }
    next = ch.weight + e;
    if (next >= 1.0f) {
      ch.state = 3;
      next = 1.0f;
    } else if (next <= 0.0f) {
      if (jump) {
        // Faded out at the old target: start again at the new one.
        ch.state = 2;
        ch.target = request;
        next = 0.01f;
      } else {
        ch.state = 0;
        next = 0.0f;
        arg = 1;
      }
    }
  }

  // While a jump still fades out, the old target and argument stay applied.
  KZVECTOR4 apply = request;
  if (jump && ch.state != 2) {
    apply = ch.target;
    arg = ch.argument;
  }
  ch.argument = arg;
  int32_t result = 0;
  if (RCL::services.Anim_SetRigChannel) {
    result = RCL::services.Anim_SetRigChannel(actor->physics, channel, &apply, next, arg);
  }
  // Stored after the rig call, so this is the point as the rig left it, while previous keeps the
  // point as requested.
  ch.target = apply;
  ch.weight = next;
  ch.previous = request;
  return result;
}

// Overwrites the record without a ramp or a rig call. Weight and mode are stored as given, so the
// caller must keep them consistent.
void Anim_WriteReachChannel(GAME_ACTOR* actor, int32_t channel, const float point[4], float weight, int32_t frame,
                            int32_t mode, uint32_t flags) {
  if (!actor || !actor->anim_state || !point || channel < 0 || channel >= ANIM_REACH_CHANNELS) return;
  ANIM_REACH_CHANNEL& ch = actor->anim_state->reach_channels[channel];
  ch.state = mode;
  ch.target = KZVECTOR4{point[0], point[1], point[2], point[3]};
  ch.previous = ch.target;
  ch.weight = weight;
  ch.stamp = frame;
  ch.argument = static_cast<int32_t>(flags);
}

void Anim_StepHandReach(GAME_ACTOR* actor, int32_t hand, const float point[4], float weight) {
  namespace RCL = reach_channels_local;
  if (!actor || !actor->anim_state || !point || hand < 0 || hand > 1) return;
  const float w = actor->anim_state->flag_word2 & ANIM_REACH_DISABLED ? 0.0f : weight;
  Anim_WriteReachChannel(actor, hand, point, w, GameTimer_GetStepCount(), w <= 0.0f ? 0 : (w >= 1.0f ? 3 : 2), 0u);
  // The solver may move its copy of the point; the goal keeps the one asked for.
  KZVECTOR4 target = {point[0], point[1], point[2], point[3]};
  Anim_SolveHandReach(actor, hand, &target, w, 0);
}

void Anim_SolveHandReach(GAME_ACTOR* actor, int32_t channel, KZVECTOR4* target, float weight, int32_t flag) {
  namespace RCL = reach_channels_local;
  if (!actor || !target || !RCL::services.Anim_SetRigChannel) return;
  RCL::services.Anim_SetRigChannel(actor->physics, channel, target, weight, flag);
}

// The returned mask shows what was active before clearing, kept channels included: with 0 and 2
// active and a keep mask of 1, it returns 5 and only channel 0 survives.
uint32_t Anim_ClearReachChannels(GAME_ACTOR* actor, uint32_t keep_mask) {
  namespace RCL = reach_channels_local;
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  uint32_t active = 0;
  for (int32_t i = 0; i < ANIM_REACH_CHANNELS; ++i) {
    ANIM_REACH_CHANNEL& ch = s->reach_channels[i];
    if (ch.state != 0) active |= 1u << i;
    if (keep_mask & (1u << i)) continue;
    ch.target = KZVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    ch.previous = ch.target;
    ch.state = 0;
    ch.weight = 0.0f;
    ch.stamp = GameTimer_GetStepCount();
    if (RCL::services.Anim_ClearRigChannel) RCL::services.Anim_ClearRigChannel(actor->physics, i);
  }
  return active;
}

void Anim_FadeStaleReachChannels(GAME_ACTOR* actor, uint32_t mask) {
  namespace RCL = reach_channels_local;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const int32_t frame = GameTimer_GetStepCount();
  for (int32_t i = 0; i < ANIM_REACH_CHANNELS; ++i) {
    if (!(mask & (1u << i))) continue;
    ANIM_REACH_CHANNEL& ch = s->reach_channels[i];
    // A channel written during this step has a current stamp and is left to its setter.
    if (ch.stamp == frame || ch.state == 0) continue;
    const float rig = RCL::services.Anim_GetRigChannelWeight
                          ? RCL::services.Anim_GetRigChannelWeight(actor->physics, i)
                          : 0.0f;
    if (rig != 0.0f) continue;
    const KZVECTOR4 last = ch.previous;
    // Channels 0 and 1 are the hands; with the ball held they drop to zero at once instead of
    // ramping.
    const int32_t immediate = i < 2 && Anim_ActorHoldsBall(actor) ? 1 : 0;
    Anim_SetReachTarget(actor, i, &last, 0.0f, ch.argument, immediate);
  }
}

int32_t Anim_UpdateTurnLean(GAME_ACTOR* actor, KZQUATERNION* joint_a, KZQUATERNION* joint_b) {
  namespace RCL = reach_channels_local;
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t heading = actor->anim_player ? actor->anim_player->heading : 0;
  // Wrapping gives the short way round: from 32700 to -32700 the difference of -65400 becomes 136.
  const int32_t turn = RCL::Wrap16(heading - s->turn_lean_heading);
  // Stored before the early return, so the first leaning step sees one step's turn and not all the
  // turning since the last lean.
  s->turn_lean_heading = heading;
  if (actor->kind != ACTOR_KIND_PLAYER || s->desc != &ANIM_STATE_ACTION ||
      RCL::ParamInt(s, RCL::kActionKindWord) != 2) {
    s->turn_lean_spring.Init(0, 100.0f, 20.0f);
    return 0;
  }
  const float dt = GameTimer_GetLastStep();
  const float step = dt < RCL::kLeanStepMax ? dt : RCL::kLeanStepMax;
  const float c =
      actor->anim_player && actor->anim_player->hold_old_pose ? 0.0f : RCL::ParamFloat(s, RCL::kActionLeanWord);
  float d = 0.0f;
  // Dividing by the step turns the heading change into a rate: 182 units in 1/60 s with factor 1
  // give -182 x 7.2, about -1310. A zero step skips the division and leaves the target at 0.
  if (step > 0.0f) d = -static_cast<float>(turn) * (RCL::kLeanGain / step) * c;
  // The angle spring takes its target as a 16-bit angle: a target past half
  // a turn would wrap and lean the other way.
  const float target = d < -32767.0f ? -32767.0f : (d > 32767.0f ? 32767.0f : d);
  s->turn_lean_spring.target = static_cast<int32_t>(target);
  s->turn_lean_spring.Update(step);
  int32_t f = RCL::Wrap16(s->turn_lean_spring.position);
  if (f < -RCL::kLeanLimit) f = -RCL::kLeanLimit;
  if (f > RCL::kLeanLimit) f = RCL::kLeanLimit;
  const float quiet = static_cast<float>(RCL::kLeanTargetQuiet);
  // Both the spring and its target must be small to skip the joints, so a lean passing through
  // zero on its way to a large target is still applied.
  if (f <= RCL::kLeanQuiet && f >= -RCL::kLeanQuiet && d < quiet && d > -quiet) return 0;
  // The two joints share the lean 3 to 7, each part truncated: the limit of 2549 gives 764 and
  // 1784.
  if (joint_a) Util_RotateQuaternionY(joint_a, static_cast<int32_t>(0.3f * static_cast<float>(f)));
  if (joint_b) Util_RotateQuaternionY(joint_b, static_cast<int32_t>(0.7f * static_cast<float>(f)));
  return 1;
}
