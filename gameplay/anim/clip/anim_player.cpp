/*
 * Plays one or two clips at once on an actor and blends a new start in from what was on show
 * before. A start runs through PlayOnPlayer, which settles the turn, then Anim_StartClip, which
 * fixes times, rates and blend length, then Anim_BeginBlendIn, which trades the layer records and
 * compares the new pose with the shown one. Anim_AdvancePlayback cuts the frame into slices ending
 * at a clip end, a blend end or a stopping event, moves the layers, runs the callbacks and then
 * evaluates the pose. The two halves meet in the ANIM_PLAYER record: its flags, blend timers and
 * root_turn_offset. Its four layer pointers must be set first, by Anim_SetUpPlayer or
 * Anim_CopyPlayerRecords.
 */
#include "gameplay/anim/clip/anim_player.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/clip_timing.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"

namespace anim_player_local {

// Null clip and zero weight, but no end time: a zeroed record would have end time 0, which
// Anim_LayerTimeToStop takes as a stop at the clip's start.
constexpr ANIM_LAYER kNoLayer = {nullptr, 0.0f, 0.0f, 0.0f, ANIM_NO_END_TIME};
constexpr float kSixth = 0.16666667f;

struct TUNING_BUILD {
  static constexpr ANIM_PLAYER_TUNING Make() {
    ANIM_PLAYER_TUNING t = {{0.0f, kSixth, 1.0f, kSixth, kSixth}, {}, 0.0f};
    for (float& w : t.channel_weights) w = 1.0f;
    return t;
  }
};

// A factor of 1 per joint makes the joint blend time equal to the plain blend time.
struct FACTORS {
  float f[ANIM_POSE_JOINTS];
};
constexpr FACTORS MakeFactors() {
  FACTORS f = {};
  for (float& v : f.f) v = 1.0f;
  return f;
}
constexpr FACTORS kUnitFactors = MakeFactors();

int32_t Loops(const ANIM_CLIP* clip) { return clip && (clip->word_b & ANIM_CLIP_LOOPS) != 0; }
int32_t RootDriven(const ANIM_CLIP* clip) { return clip && (clip->word_b & ANIM_CLIP_ROOT_FACING) != 0; }
// Wraps an angle into the signed 16-bit range, so a difference comes out as the short way round:
// 60000 becomes -5536.
int32_t Int16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }
int32_t Angle16(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) & 0xFFFFu); }
// The sum is made unsigned so that overflow wraps instead of being undefined; callers cut it back
// to 16 bits.
uint32_t AddAngles(int32_t a, int32_t b) { return static_cast<uint32_t>(a) + static_cast<uint32_t>(b); }

// A player the set-up has given its layer records.
int32_t Linked(const ANIM_PLAYER* p) { return p && p->layer_a && p->layer_b && p->old_layer_a && p->old_layer_b; }

const ANIM_JOINT_MAP* MapOf(const ANIM_PLAYER* p) { return p->joint_map ? p->joint_map : Anim_GetIdentityJointMap(); }

// A time on the clip kept inside it: wrapped for a looping clip, clamped
// otherwise.
float KeepInClip(const ANIM_CLIP* clip, float t) {
  const float length = clip->duration;
  if (!(length > 0.0f)) return 0.0f;
  // With length 2.0, a looping clip takes 4.5 to 0.5 and -0.5 to 1.5, and exactly 2.0 to 0. A clip
  // that does not loop clamps 4.5 to 2.0 and keeps 2.0 as its end.
  if (Loops(clip)) {
    while (t >= length) t -= length;
    while (t < 0.0f) t += length;
    return t;
  }
  return t < 0.0f ? 0.0f : (t > length ? length : t);
}

float HeightAt(const ANIM_CLIP* clip, float t) { return clip ? Anim_SampleRootHeight(clip, KeepInClip(clip, t)) : 0.0f; }

// The smallest per-joint factor over the joints up to the highest bit of
// the joint mask.
float SmallestFactor(const ANIM_PLAYER* p) {
  const float* f = p->blend_table && p->blend_table->factors ? p->blend_table->factors : kUnitFactors.f;
  float smallest = f[0];
  // The shift reaches zero past the highest set bit. Joints below it count even when their own bit
  // is clear: mask 1001 in binary looks at joints 0 to 3.
  for (int32_t j = 1; j < ANIM_POSE_JOINTS && (p->joint_mask >> j) != 0u; ++j)
    if (f[j] < smallest) smallest = f[j];
  return smallest;
}

// A zero time gives rate 0; Anim_MoveSliceLayers then sets the blend weight to 1 by its own test
// on blend_time.
float Inverse(float t) { return t != 0.0f ? 1.0f / t : 0.0f; }

// Layer A into out, then layer B blended in under the active mask when it
// plays.
void SampleLayers(const ANIM_PLAYER* p, const ANIM_LAYER* a, const ANIM_LAYER* b, int32_t with_b, ANIM_JOINT* out) {
  const ANIM_JOINT_MAP* map = MapOf(p);
  Anim_SamplePose(a->clip, map, a->time, p->joint_mask, 0u, out);
  if (!with_b || !b || !b->clip) return;
  ANIM_JOINT scratch[ANIM_POSE_JOINTS];
  Anim_SamplePose(b->clip, map, b->time, p->joint_mask, 0u, scratch);
  Anim_BlendPoseMasked(out, scratch, p->active_mask, 0u, map, b->weight, out);
}

// The planar angle of the turned (0, 0, 1) axis of joint 0; 0 when it
// points too far up or down to have one.
int32_t RootAxisAngle(const ANIM_JOINT* pose, int32_t* steep) {
  const KZVECTOR4 axis = {0.0f, 0.0f, 1.0f, 0.0f};
  KZVECTOR4 v;
  Util_RotateVectorByQuaternion(&pose[0].rotation, &axis, &v);
  // The flag is raised here but not cleared, so one flag can gather the result of several poses.
  // The angle is returned even when the flag is raised, so the caller has to test it.
  if (std::fabs(v.y) > 0.75f) *steep = 1;
  return static_cast<int32_t>(std::floor(Util_Atan2Angle16(v.x, v.z)));
}

// The new rates of A and B when a rate or weight change keeps the blend-in:
// the timers follow A's rate, the end heights the remaining blend.
void RescaleBlend(ANIM_PLAYER* p, float new_rate_a, float new_rate_b) {
  const ANIM_LAYER* a = p->layer_a;
  const ANIM_LAYER* b = p->layer_b;
  const float old_rate = std::fabs(a->rate);
  // The blend timers count in layer A's clip time, so they scale with its rate. Going from rate 1
  // to 2 turns time 0.2 and elapsed 0.1 into 0.4 and 0.2, and blend_rate 5 into 2.5: the blend
  // stays half done. An old rate of 0 leaves the timers alone.
  const float s = old_rate > 0.0f ? new_rate_a / old_rate : 1.0f;
  p->blend_time *= s;
  p->blend_rate = s != 0.0f ? p->blend_rate / s : 0.0f;
  p->blend_elapsed *= s;
  p->joint_blend_time *= s;
  const float remaining = p->blend_time - p->blend_elapsed;
  if (a->clip) p->blend_end_height_a = HeightAt(a->clip, a->time + remaining);
  // Dividing by A's rate turns the remaining clip time into playback time, and B's rate turns that
  // into B's clip time: 0.4 left at rates 2 and 1 moves B on by 0.2.
  if (b->clip && new_rate_a != 0.0f) p->blend_end_height_b = HeightAt(b->clip, b->time + remaining / new_rate_a * new_rate_b);
}

// Step 6 of a start, shared by the direct setters: the physics facing
// follows layer A's root heading in the frame the actor faces.
void FixFacing(GAME_ACTOR* actor, ANIM_PLAYER* p, const ANIM_CLIP* old_primary) {
  if (!actor || !actor->physics || !p->layer_a->clip) return;
  ACTOR_PHYSICS* ph = actor->physics;
  ANIM_STATE* s = actor->anim_state;
  const int32_t h = Anim_SampleRootAngle(p->layer_a->clip, p->layer_a->time);
  // The cases differ in the angle that the root heading h is added to: the physics facing when the
  // old clip drove it, else the state's own_facing when its flag is set, else the player's
  // heading. In the first case a facing of 1000 and h of 200 give heading 1000 and facing 1200.
  if (RootDriven(old_primary)) {
    const int32_t f = ph->facing;
    if (s) s->own_facing = s->facing_target = f;
    Anim_SetHeading(p, f);
    ph->facing = Angle16(static_cast<int32_t>(AddAngles(h, f)));
  } else if (s && (s->state_flags & ANIM_STATE_OWN_FACING)) {
    if (RootDriven(p->layer_a->clip)) Anim_SetHeading(p, s->own_facing);
    ph->facing = Angle16(static_cast<int32_t>(AddAngles(h, s->own_facing)));
  } else {
    ph->facing = Angle16(static_cast<int32_t>(AddAngles(h, p->heading)));
  }
}

// Leaves the negated turn in root_turn_offset, which Anim_StartClip and Anim_BeginBlendIn read and
// refine, so the turn must be settled before the start. FixFacing comes last because it needs the
// new clip in layer A.
void PlayOnPlayer(ANIM_PLAYER* p, GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                  float time_b, float blend_time, float rate_a, float rate_b, int32_t turn, int32_t turn_flag,
                  float weight_b, int32_t user_word, uint32_t joint_mask, const ANIM_BLEND_TABLE* blend_table) {
  // Without a second clip its inputs go neutral and the mask opens fully, so clip A covers the
  // player's joints whatever mask was passed.
  if (!clip_b) {
    time_b = 0.0f;
    rate_b = 1.0f;
    weight_b = 0.0f;
    joint_mask = 0xFFFFFFFFu;
  }
  // Must be read before the start, which puts another record in layer A; FixFacing chooses its
  // case by the outgoing clip.
  const ANIM_CLIP* old_primary = p->layer_a->clip;
  // The heading is saved only while no turn is pending, so a further start during a pending turn
  // keeps the heading saved earlier.
  if (p->pending_turn == 0) {
    p->saved_sin = p->sin_heading;
    p->saved_cos = p->cos_heading;
  }
  // When the last start is still blending and its turn is marked fresh, its delta and offset are
  // carried over into pending_turn rather than lost.
  if ((p->player_flags & ANIM_PLAYER_BLENDING) && p->turn_fresh)
    p->pending_turn = Int16(static_cast<int32_t>(AddAngles(AddAngles(p->root_turn_delta, p->root_turn_offset), p->pending_turn)));
  int32_t turn_after = 0;
  if (p->pending_turn != 0) {
    // The actor gets the full turn here, before the pending part is taken off for the pose. With
    // turn 8192 and 2048 pending, the actor turns by 8192 and the offset below becomes -6144.
    if (turn && turn_flag && actor) Anim_TurnActorTo(actor, static_cast<int32_t>(AddAngles(Anim_GetActorFacing(actor), turn)));
    turn = Int16(static_cast<int32_t>(static_cast<uint32_t>(turn) - static_cast<uint32_t>(p->pending_turn)));
    p->pending_turn = 0;
  } else {
    // Puts off the actor's turn until the offset is stored; the actor is turned in at most one of
    // the two places.
    turn_after = turn && turn_flag;
  }
  p->root_turn_offset = Int16(static_cast<int32_t>(0u - static_cast<uint32_t>(turn)));
  if (turn_after && actor) Anim_TurnActorTo(actor, static_cast<int32_t>(AddAngles(Anim_GetActorFacing(actor), turn)));
  Anim_StartClip(p, actor, clip_a, clip_b, time_a, time_b, blend_time, rate_a, rate_b, weight_b, joint_mask,
                 blend_table);
  p->user_word = user_word;
  FixFacing(actor, p, old_primary);
}

}  // namespace anim_player_local

const ANIM_PLAYER_TUNING ANIM_PLAYER_SETUP_TUNING = anim_player_local::TUNING_BUILD::Make();
// Refers to the constant unit factors, so players can share this one table.
const ANIM_BLEND_TABLE ANIM_DEFAULT_BLEND_TABLE = {anim_player_local::kUnitFactors.f};

// ------------------------------------------------------------------ set-up

ANIM_PLAYER* Anim_SetUpPlayer(ANIM_PLAYER_RECORDS* r, int32_t joint_count, uint32_t joint_mask,
                              const ANIM_JOINT_MAP* joint_map) {
  if (!r) return nullptr;
  // Fields not set below rely on this zero fill, among them the flags, pending_turn, saved_sin and
  // the layered pointer.
  std::memset(static_cast<void*>(r), 0, sizeof(*r));
  ANIM_PLAYER& p = r->player;
  for (ANIM_LAYER& l : r->layers) l = anim_player_local::kNoLayer;
  r->layers[0].weight = 1.0f;
  // The player points into its own record block. The block must stay where it is and outlive the
  // player; a plain byte copy would still point at the old block, which is why
  // Anim_CopyPlayerRecords exists.
  p.layer_a = &r->layers[0];
  p.layer_b = &r->layers[1];
  p.old_layer_a = &r->layers[2];
  p.old_layer_b = &r->layers[3];
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) {
    // Both poses need real values from the beginning: the first Anim_BeginBlendIn reads the root
    // rotation of the shown pose before a clip has been sampled into it.
    r->pose[j] = r->old_pose[j] = ANIM_JOINT{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  }
  p.pose = r->pose;
  p.old_pose = r->old_pose;
  p.joint_count = joint_count;
  p.joint_mask = p.active_mask = p.previous_mask = p.old_mask = joint_mask;
  p.joint_map = joint_map;
  Anim_SetHeading(&p, 0);
  p.saved_cos = 1.0f;
  p.end_threshold = ANIM_PLAYER_SETUP_TUNING.end_threshold;
  p.blend_curve = ANIM_PLAYER_SETUP_TUNING.blend_curve;
  p.channel_weights = ANIM_PLAYER_SETUP_TUNING.channel_weights;
  p.blend_table = &ANIM_DEFAULT_BLEND_TABLE;
  p.blend_time = p.joint_blend_time = ANIM_DEFAULT_BLEND_TIME;
  // blend_rate is kept as the inverse of blend_time, so that elapsed time times rate gives the
  // blend weight.
  p.blend_rate = 1.0f / ANIM_DEFAULT_BLEND_TIME;
  return &p;
}

// Copies a player into another record block. The joint map, blend table, tuning pointers and
// layered record are not duplicated: both players refer to the same ones afterwards.
ANIM_PLAYER* Anim_CopyPlayerRecords(ANIM_PLAYER_RECORDS* to, const ANIM_PLAYER* from) {
  if (!to || !from) return nullptr;
  ANIM_PLAYER& p = to->player;
  p = *from;
  const ANIM_LAYER* layers[4] = {from->layer_a, from->layer_b, from->old_layer_a, from->old_layer_b};
  // Layers are copied by role, not by position in the array. Starts swap the pointers, so after
  // one start the source's layer_a is its third record, yet it lands in the first one here.
  for (int32_t i = 0; i < 4; ++i) to->layers[i] = layers[i] ? *layers[i] : anim_player_local::kNoLayer;
  p.layer_a = &to->layers[0];
  p.layer_b = &to->layers[1];
  p.old_layer_a = &to->layers[2];
  p.old_layer_b = &to->layers[3];
  // A null source pose leaves the target's own array as it was, and the copy still points at that
  // array.
  if (from->pose) std::memcpy(to->pose, from->pose, sizeof(to->pose));
  if (from->old_pose) std::memcpy(to->old_pose, from->old_pose, sizeof(to->old_pose));
  p.pose = to->pose;
  p.old_pose = to->old_pose;
  return &p;
}

// ------------------------------------------------------------------ starts

void Anim_PlayOnActor(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                      float time_b, float blend_time, float rate_a, float rate_b, int32_t turn, int32_t turn_flag,
                      float weight_b, int32_t user_word, uint32_t joint_mask, const ANIM_BLEND_TABLE* blend_table) {
  ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  // Without a set-up player or a first clip the call does nothing and the current playback goes
  // on.
  if (!anim_player_local::Linked(p) || !clip_a) return;
  anim_player_local::PlayOnPlayer(p, actor, clip_a, clip_b, time_a, time_b, blend_time, rate_a, rate_b, turn,
                                  turn_flag, weight_b, user_word, joint_mask, blend_table);
}

void Anim_PlayOnActorSimple(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float blend_time, float rate,
                            int32_t turn, int32_t turn_flag, int32_t user_word, const ANIM_BLEND_TABLE* blend_table) {
  Anim_PlayOnActor(actor, clip, nullptr, time, 0.0f, blend_time, rate, 1.0f, turn, turn_flag, 0.0f, user_word,
                   0xFFFFFFFFu, blend_table);
}

// Blend time 0 asks for an automatic blend length, and the turn flag is set, so a nonzero turn
// also turns the actor.
void Anim_PlayOnActorAuto(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float rate, int32_t turn) {
  Anim_PlayOnActor(actor, clip, nullptr, time, 0.0f, 0.0f, rate, 1.0f, turn, 1, 0.0f, 0, 0xFFFFFFFFu, nullptr);
}

// The 0 passed as blend time picks the automatic length; it is not a cut. Anim_SetClip is the call
// that switches without a blend.
void Anim_StartAnimationAt(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float rate) {
  Anim_PlayOnActorSimple(actor, clip, time, 0.0f, rate, 0, 0, 0, nullptr);
}

float Anim_GetCycleEntryTime(GAME_ACTOR* actor, const ANIM_CLIP* old_clip, const ANIM_CLIP* new_clip, float old_time) {
  using namespace anim_player_local;
  // Foot phases are matched only when the ball lookup succeeds for the actor and both clips loop.
  // A negative result means no match and falls through to the general entry time.
  if (actor && Rules_FindBallInList(actor, nullptr) && Loops(old_clip) && Loops(new_clip)) {
    const float t = Anim_MatchFootPhaseTime(old_clip, new_clip, old_time);
    if (t >= 0.0f) return t;
  }
  return Anim_CycleEntryTime(actor, old_clip, new_clip, old_time);
}

void Anim_StartClip(ANIM_PLAYER* p, GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b,
                    float time_a, float time_b, float blend_time, float rate_a, float rate_b, float weight_b,
                    uint32_t joint_mask, const ANIM_BLEND_TABLE* blend_table) {
  using namespace anim_player_local;
  if (!Linked(p) || !clip_a) return;
  // Kept for the end of the start, where it tells whether the layer that has become old_layer_b
  // was playing.
  const uint32_t old_flags = p->player_flags;
  int32_t automatic = 0;
  // Exactly 0 means automatic. The default length serves until the pose distance is known, and
  // stays if the player has no blend curve.
  if (blend_time == 0.0f) {
    blend_time = ANIM_DEFAULT_BLEND_TIME;
    automatic = 1;
  }
  // A negative time asks for a start in step with the current clip. This must come before
  // Anim_BeginBlendIn, while layer A still holds that clip; clip B's time is then replaced too, to
  // match A's phase.
  if (time_a < 0.0f) {
    time_a = Anim_GetCycleEntryTime(actor, p->layer_a->clip, clip_a, p->layer_a->time);
    if (clip_b) time_b = Anim_MapCyclePhase(clip_b, clip_a, time_a);
  }
  // Turns playback time into clip A's time, the unit in which the blend timers advance: 0.2 at
  // rate 1.5 becomes 0.3.
  blend_time *= std::fabs(rate_a);
  if (clip_b) {
    Anim_SyncCycleRates(clip_a, clip_b, rate_a, rate_b, weight_b, static_cast<int32_t>(p->active_mask & 1u), &rate_a,
                        &rate_b);
  } else {
    time_b = 0.0f;
    rate_b = 1.0f;
  }
  int32_t h = Anim_SampleRootAngle(clip_a, time_a);
  // The outgoing mask has to be saved before the next line replaces it.
  p->previous_mask = p->active_mask;
  p->active_mask = p->joint_mask & joint_mask;
  // Bit 0 stands for the root joint: clip B affects the root heading only when that joint is in
  // the active mask. Angles 1000 and 3000 with weight 0.25 give 750 + 750 = 1500.
  if (clip_b && (p->active_mask & 1u)) {
    const int32_t hb = Anim_SampleRootAngle(clip_b, time_b);
    h = Angle16(static_cast<int32_t>(static_cast<float>(hb) * weight_b) +
                static_cast<int32_t>((1.0f - weight_b) * static_cast<float>(h)));
  }
  // The offset now also takes out the new clip's own root heading: with no turn and a heading of
  // 500 it becomes -500.
  p->root_turn_offset = Int16(static_cast<int32_t>(static_cast<uint32_t>(p->root_turn_offset) - static_cast<uint32_t>(h)));
  const float distance = Anim_BeginBlendIn(p, clip_a, clip_b, time_a, time_b, rate_a, rate_b, blend_time, automatic,
                                           weight_b, blend_table);
  if (automatic && p->blend_curve) {
    const float* c = p->blend_curve;
    const float held = p->hold_old_pose ? c[4] : c[3];
    // Interpolates from time c[1] at distance c[0] to the held time at distance c[2]; equal
    // distances give the held time. The set-up curve has a sixth at both ends, so a distance of
    // 0.4 gives a sixth, and rate 2 makes that a blend_time of about 0.333.
    float t = c[2] != c[0] ? c[1] + (distance - c[0]) * (held - c[1]) / (c[2] - c[0]) : held;
    // The bounds are sorted because the curve may fall as well as rise; distances outside it then
    // stay within its two times.
    const float low = c[1] < held ? c[1] : held;
    const float high = c[1] < held ? held : c[1];
    t = t < low ? low : (t > high ? high : t);
    blend_time = std::fabs(rate_a) * t;
    // Replaces the timers that Anim_BeginBlendIn set from the provisional length.
    p->blend_time = blend_time;
    p->blend_rate = Inverse(blend_time);
    p->joint_blend_time = blend_time / SmallestFactor(p);
  }
  // The height blend starts from the height now on show, and its ends are the clips' heights at
  // the moment the blend will finish.
  p->blend_start_height = p->root_height;
  p->blend_end_height_a = HeightAt(clip_a, time_a + blend_time);
  p->blend_end_height_b = clip_b ? HeightAt(clip_b, rate_a != 0.0f ? time_b + blend_time / rate_a * rate_b : time_b) : 0.0f;
  uint32_t flags = p->player_flags & ~(ANIM_PLAYER_OLD_B_BLENDS | ANIM_PLAYER_LAYER_B);
  // The old second layer takes part only if it was playing and the old side is not a held pose.
  if ((old_flags & ANIM_PLAYER_LAYER_B) && !p->hold_old_pose) flags |= ANIM_PLAYER_OLD_B_BLENDS;
  if (clip_b) flags |= ANIM_PLAYER_LAYER_B;
  p->player_flags = flags | ANIM_PLAYER_BLENDING;
  // Set only now because Anim_BeginBlendIn tests the outgoing clip's word.
  p->clip_word = clip_a->word_c;
  // Lets the next slice also take events lying exactly at the start time.
  p->first_slice = 1;
}

// Makes the new clips current, the outgoing ones old, and restarts the blend timers. It returns
// the pose distance, or 0 when the blend time is not automatic. It expects root_turn_offset to be
// set by the caller and rewrites it.
float Anim_BeginBlendIn(ANIM_PLAYER* p, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                        float time_b, float rate_a, float rate_b, float blend_time, int32_t automatic,
                        float weight_b, const ANIM_BLEND_TABLE* blend_table) {
  using namespace anim_player_local;
  if (!Linked(p)) return 0.0f;
  // A start during a running blend, or from a clip with the in-use bit, blends from a snapshot of
  // the shown pose instead of from the moving old layers.
  p->hold_old_pose = (p->player_flags & ANIM_PLAYER_BLENDING) || (p->clip_word & ANIM_CLIP_IN_USE) ? 1 : 0;
  // Swapping pointers keeps the outgoing clips' times and rates in the old layers; the records
  // that come forward are overwritten below.
  std::swap(p->layer_a, p->old_layer_a);
  std::swap(p->layer_b, p->old_layer_b);
  p->old_mask = p->active_mask;
  *p->layer_a = ANIM_LAYER{clip_a, time_a, rate_a, 1.0f - weight_b, ANIM_NO_END_TIME};
  // The memo served the previous clip in layer A and must not be used for the new one.
  Anim_ClearRootMemo(&p->root_memo);
  *p->layer_b = ANIM_LAYER{clip_b, time_b, rate_b, weight_b, ANIM_NO_END_TIME};
  p->blend_table = blend_table ? blend_table : &ANIM_DEFAULT_BLEND_TABLE;
  // The joint with the smallest factor blends longest: 0.3 with a factor of 0.5 takes 0.6. The
  // table must be chosen first, since SmallestFactor reads it.
  p->joint_blend_time = blend_time / SmallestFactor(p);
  // The new pose, for the turn of its root against the pose on show and,
  // with an automatic blend time, the distance between the two.
  ANIM_JOINT fresh[ANIM_POSE_JOINTS];
  // Filled beforehand so that the root angle below has a defined rotation to work on when clip_a
  // is null.
  for (ANIM_JOINT& j : fresh) j = ANIM_JOINT{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  const int32_t with_b = clip_b != nullptr;
  const ANIM_LAYER_PAIR pair = {p->layer_a, p->layer_b, p->active_mask};
  if (clip_a) Anim_SampleLayerPair(p, &pair, p->joint_mask, p->active_mask, with_b, with_b, fresh);
  // Measured before root_turn_offset is rewritten, so the comparison uses the offset the caller
  // worked out.
  const float distance = automatic && clip_a && p->pose
                             ? Anim_WeightedPoseDistance(p->pose, fresh, p->channel_weights, p->active_mask,
                                                         p->root_turn_offset, p->joint_map)
                             : 0.0f;
  const int32_t offset_before = p->root_turn_offset;
  p->turn_fresh = 1;
  if (p->pose) {
    int32_t steep = 0;
    const int32_t new_angle = RootAxisAngle(fresh, &steep);
    const int32_t old_angle = RootAxisAngle(p->pose, &steep);
    if (!steep) {
      // Splits the offset into the visible angle between the two roots and a rest, whose sum is
      // the old offset. With offset -500 and angles 3000 and 2000, the offset becomes 1000 and the
      // delta -1500.
      const int32_t v = Int16(new_angle - old_angle);
      p->root_turn_delta = Int16(p->root_turn_offset - v);
      p->root_turn_offset = v;
    } else {
      // With either root axis too steep there is no usable angle, so the caller's offset stands
      // unchanged.
      p->root_turn_delta = 0;
    }
  } else {
    p->root_turn_delta = 0;
  }
  p->blend_time = blend_time;
  p->blend_rate = Inverse(blend_time);
  p->blend_elapsed = 0.0f;
  p->blend_weight = 0.0f;
  if (p->hold_old_pose && p->pose && p->old_pose) {
    // The snapshot is turned by the new offset so that its root lines up with the new pose.
    std::memcpy(p->old_pose, p->pose, sizeof(ANIM_JOINT) * ANIM_POSE_JOINTS);
    Util_RotateQuaternionY(&p->old_pose[0].rotation, p->root_turn_offset);
  }
  // Comes after the snapshot, which would otherwise receive both turns.
  if (p->layered && p->pose) Util_RotateQuaternionY(&p->pose[0].rotation, offset_before);
  return distance;
}

// ------------------------------------------------------------------ setters

void Anim_SetLayerPair(ANIM_PLAYER* p, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                       float time_b, float rate_a, float rate_b, float weight_b) {
  if (!anim_player_local::Linked(p)) return;
  float ra = rate_a, rb = rate_b;
  Anim_SyncCycleRates(clip_a, clip_b, rate_a, rate_b, weight_b, static_cast<int32_t>(p->active_mask & 1u), &ra, &rb);
  // The old rate has to be read before the layer is overwritten below, as the blend timers are
  // rescaled from it.
  const float old_rate = std::fabs(p->layer_a->rate);
  const float s = old_rate > 0.0f ? ra / old_rate : 1.0f;
  p->blend_time *= s;
  p->blend_rate = s != 0.0f ? p->blend_rate / s : 0.0f;
  p->blend_elapsed *= s;
  p->joint_blend_time *= s;
  const float remaining = p->blend_time - p->blend_elapsed;
  if (clip_a) p->blend_end_height_a = anim_player_local::HeightAt(clip_a, time_a + remaining);
  if (clip_b && ra != 0.0f) p->blend_end_height_b = anim_player_local::HeightAt(clip_b, time_b + remaining / ra * rb);
  *p->layer_a = ANIM_LAYER{clip_a, time_a, ra, 1.0f - weight_b, ANIM_NO_END_TIME};
  Anim_ClearRootMemo(&p->root_memo);
  *p->layer_b = ANIM_LAYER{clip_b, time_b, rb, weight_b, ANIM_NO_END_TIME};
  // A null first clip leaves the previous clip word in place.
  if (clip_a) p->clip_word = clip_a->word_c;
}

void Anim_SetClipPair(ANIM_PLAYER* p, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                      float time_b, float rate_a, float rate_b, float weight_b, int32_t keep_blend_in) {
  if (!anim_player_local::Linked(p)) return;
  // True when either new clip is already in one of the two current layers.
  const int32_t playing = (clip_a && (p->layer_a->clip == clip_a || p->layer_b->clip == clip_a)) ||
                          (clip_b && (p->layer_a->clip == clip_b || p->layer_b->clip == clip_b));
  // The running blend survives only if it was asked for, a blend with a second layer is under way
  // and a clip is shared. Otherwise the pair is set at once and the blend ends.
  if (keep_blend_in && (p->player_flags & ANIM_PLAYER_BLENDING) && (p->player_flags & ANIM_PLAYER_LAYER_B) && playing) {
    Anim_SetLayerPair(p, clip_a, clip_b, time_a, time_b, rate_a, rate_b, weight_b);
    return;
  }
  float ra = rate_a, rb = rate_b;
  Anim_SyncCycleRates(clip_a, clip_b, rate_a, rate_b, weight_b, static_cast<int32_t>(p->active_mask & 1u), &ra, &rb);
  *p->layer_a = ANIM_LAYER{clip_a, time_a, ra, 1.0f - weight_b, ANIM_NO_END_TIME};
  Anim_ClearRootMemo(&p->root_memo);
  *p->layer_b = ANIM_LAYER{clip_b, time_b, rb, weight_b, ANIM_NO_END_TIME};
  const float ha = clip_a ? Anim_SampleRootHeight(clip_a, time_a) : 0.0f;
  const float hb = clip_b ? Anim_SampleRootHeight(clip_b, time_b) : 0.0f;
  p->root_height = (1.0f - weight_b) * ha + weight_b * hb;
  // Layer B counts as playing only with a clip.
  p->player_flags &= ~(ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS | ANIM_PLAYER_LAYER_B);
  if (clip_b) p->player_flags |= ANIM_PLAYER_LAYER_B;
  p->clip_word = clip_a ? clip_a->word_c : 0u;
  p->user_word = 0;
  // Samples straight into the shown pose, so it is up to date without waiting for an advance.
  if (clip_a && p->pose) anim_player_local::SampleLayers(p, p->layer_a, p->layer_b, clip_b != nullptr, p->pose);
}

void Anim_SetClipOnActor(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                         float time_b, float rate_a, float rate_b, float weight_b, int32_t keep_blend_in) {
  ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  if (!anim_player_local::Linked(p)) return;
  const ANIM_CLIP* old_primary = p->layer_a->clip;
  Anim_SetClipPair(p, clip_a, clip_b, time_a, time_b, rate_a, rate_b, weight_b, keep_blend_in);
  anim_player_local::FixFacing(actor, p, old_primary);
}

void Anim_SetClip(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float rate) {
  Anim_SetClipOnActor(actor, clip, nullptr, time, 0.0f, rate, 1.0f, 0.0f, 0);
}

void Anim_SetLayerWeight(ANIM_PLAYER* p, float rate_a, float rate_b, float weight_b) {
  if (!anim_player_local::Linked(p)) return;
  p->layer_a->weight = 1.0f - weight_b;
  p->layer_b->weight = weight_b;
  float ra = rate_a, rb = rate_b;
  Anim_SyncCycleRates(p->layer_a->clip, p->layer_b->clip, rate_a, rate_b, weight_b,
                      static_cast<int32_t>(p->active_mask & 1u), &ra, &rb);
  // Must run before the new rates are stored, because it compares them with the rate still in
  // layer A.
  if (p->player_flags & ANIM_PLAYER_BLENDING) anim_player_local::RescaleBlend(p, ra, rb);
  p->layer_a->rate = ra;
  p->layer_b->rate = rb;
}

void Anim_GetPredictedRootOffset(const GAME_ACTOR* actor, float out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  if (!anim_player_local::Linked(p) || !p->layer_a->clip) return;
  const ANIM_CLIP* clip = p->layer_a->clip;
  // Covers the motion from the current time to the clip's end; a time past the end is clamped and
  // gives an empty span. For a looping clip that is the rest of the current cycle.
  const float t = p->layer_a->time < clip->duration ? p->layer_a->time : clip->duration;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, t, clip->duration, &d);
  // Turns the clip's planar motion by the player's heading: with cosine 0 and sine 1, a motion of
  // 2 along z comes out as 2 along x. The other two outputs stay 0.
  out[0] = d.dx * p->cos_heading + d.dz * p->sin_heading;
  out[2] = d.dz * p->cos_heading - d.dx * p->sin_heading;
}

void Anim_StopOverlayLayer(ANIM_PLAYER* p) {
  if (!anim_player_local::Linked(p)) return;
  p->layer_b->weight = 0.0f;
  p->layer_b->end_time = ANIM_NO_END_TIME;
  p->layer_a->weight = 1.0f;
  // The clip stays in layer B, but without this flag it is neither advanced nor blended.
  p->player_flags &= ~ANIM_PLAYER_LAYER_B;
}

// ------------------------------------------------------------------ advance

float Anim_LayerTimeToStop(const ANIM_PLAYER* p, const ANIM_LAYER* layer, int32_t no_events, int32_t* out_code) {
  using namespace anim_player_local;
  *out_code = 0;
  // An empty layer sets no limit and reports no code.
  if (!p || !layer || !layer->clip) return ANIM_NO_END_TIME;
  const ANIM_CLIP* clip = layer->clip;
  const float rate = layer->rate;
  float t;
  if (rate == 0.0f) {
    t = ANIM_NO_END_TIME;
  } else if (rate > 0.0f) {
    // Forward play stops at the clip's end or the layer's end time, whichever comes first;
    // backward play stops at 0.
    t = (clip->duration < layer->end_time ? clip->duration : layer->end_time) - layer->time;
  } else {
    t = layer->time;
  }
  if (t < 0.0f) t = 0.0f;
  *out_code = ANIM_SLICE_END;
  const int32_t blending = (p->player_flags & ANIM_PLAYER_BLENDING) != 0;
  if (blending) {
    // The blend lasts until the longer of its two timers has run out. On a tie the blend end is
    // reported, and the clip end follows in a later slice.
    float left = (p->blend_time > p->joint_blend_time ? p->blend_time : p->joint_blend_time) - p->blend_elapsed;
    if (left < 0.0f) left = 0.0f;
    if (t >= left) {
      t = left;
      *out_code = ANIM_SLICE_BLEND_END;
    }
  }
  // From clip time to playback time: 0.6 left at rate 2 lasts 0.3.
  if (rate != 0.0f) t /= std::fabs(rate);
  // Close enough to the end, a clip that does not loop counts as ended at once, unless a
  // significant event still lies ahead and events are on. The set-up threshold is 0, so by default
  // this skips no time.
  if (!blending && layer->time > 0.0f && t <= p->end_threshold && !Loops(clip)) {
    const int32_t quiet = rate >= 0.0f ? Anim_NoSignificantEventBetween(clip, layer->time, ANIM_NO_END_TIME)
                                       : Anim_NoSignificantEventBetween(clip, -ANIM_NO_END_TIME, layer->time);
    if (no_events || quiet) t = 0.0f;
  }
  return t;
}

// step is the move in layer A's clip time, t the same span in playback time; the other layers get
// their own step from t and their rate.
void Anim_MoveSliceLayers(ANIM_PLAYER* p, GAME_ACTOR* actor, float step, float t, ANIM_ROOT_CALLBACK root_callback) {
  using namespace anim_player_local;
  ANIM_LAYER* a = p->layer_a;
  const ANIM_CLIP* clip = a->clip;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDeltaMemo(&p->root_memo, clip, a->time, a->time + step, &d);
  // The root delta has to be sampled before the time moves. Unlike layer B's, this time is not
  // wrapped here; Anim_PlaySlice hands the clip's end to the end callback.
  a->time += step;
  ANIM_LAYER* b = p->layer_b;
  if ((p->player_flags & ANIM_PLAYER_LAYER_B) && b->clip) {
    const float b_to = b->time + b->rate * t;
    if (p->active_mask & 1u) {
      ANIM_ROOT_DELTA db;
      if (!Anim_LayerRootDelta(&db, b, t)) {
        // Past the end of a clip that does not loop (or before its start):
        // the motion up to where it stops.
        Anim_SampleRootDelta(b->clip, b->time, KeepInClip(b->clip, b_to), &db);
      }
      const float wa = a->weight, wb = b->weight;
      d.dx = d.dx * wa + db.dx * wb;
      d.y = d.y * wa + db.y * wb;
      d.dz = d.dz * wa + db.dz * wb;
      // Each weighted heading is cut to a whole number before adding, so the sum can be slightly
      // below the exact average.
      d.heading = static_cast<int32_t>(wb * static_cast<float>(db.heading)) +
                  static_cast<int32_t>(wa * static_cast<float>(d.heading));
    }
    b->time = KeepInClip(b->clip, b_to);
  }
  // Both results are worked out before either is stored, since each needs both original
  // components.
  const float dx = d.dx * p->cos_heading + d.dz * p->sin_heading;
  const float dz = d.dz * p->cos_heading - d.dx * p->sin_heading;
  d.dx = dx;
  d.dz = dz;
  if (p->player_flags & ANIM_PLAYER_BLENDING) {
    // Runs while the old layers' times and the blend weight still stand at the start of the slice.
    Anim_BlendRootDisplacement(p, &d, t);
    ANIM_LAYER* oa = p->old_layer_a;
    if (oa->clip) oa->time = KeepInClip(oa->clip, oa->time + oa->rate * t);
    // The absolute step lets the blend run forward in a clip played backwards.
    p->blend_elapsed += std::fabs(step);
    const float w = p->blend_elapsed * p->blend_rate;
    p->blend_weight = p->blend_time > 0.0f && w < 1.0f ? w : 1.0f;
    ANIM_LAYER* ob = p->old_layer_b;
    if ((p->player_flags & ANIM_PLAYER_OLD_B_BLENDS) && ob->clip) ob->time = KeepInClip(ob->clip, ob->time + ob->rate * t);
  }
  d.dt = t;
  if (root_callback) root_callback(actor, &d);
  p->advanced_time += t;
  p->first_slice = 0;
}

int32_t Anim_AdvanceSlice(ANIM_PLAYER* p, GAME_ACTOR* actor, float* t_io, ANIM_ROOT_CALLBACK root_callback,
                          int32_t no_events) {
  using namespace anim_player_local;
  if (!Linked(p)) return 0;
  float t = *t_io;
  ANIM_LAYER* a = p->layer_a;
  const ANIM_CLIP* clip = a->clip;
  // Without a clip the time still counts as used, but nothing moves and no callback runs.
  if (!clip) {
    p->advanced_time += t;
    p->first_slice = 0;
    return 0;
  }
  int32_t result = 0;
  float step = a->rate * t;
  const ANIM_EVENT* swept[ANIM_SLICE_EVENTS];
  const ANIM_EVENT** swept_end = swept;
  if (!no_events) {
    // The first slice after a start also takes events at the start time.
    float from = a->time;
    const float to = a->time + step;
    // Moves the open edge one float step against the direction of play, so that an event exactly
    // at the start time falls inside the range.
    if (p->first_slice && from != 0.0f) from = to > from ? Util_NextFloatDown(from) : Util_NextFloatUp(from);
    swept_end = Anim_CollectEventsInRange(ANIM_SLICE_EVENTS, p->first_slice, clip, from, to, swept);
    for (const ANIM_EVENT** e = swept; e < swept_end; ++e) {
      const ANIM_EVENT_KIND* kind = Anim_GetEventKind((*e)->id);
      if (!kind || !(kind->flags & ANIM_EVENT_STOPS_SLICE)) continue;
      const float at = (*e)->time;
      // Shortens the slice to end on the first stopping event. From time 1.0 at rate 2 with t 0.5,
      // an event at 1.4 gives step 0.4 and t 0.2.
      step = at - a->time;
      if (a->rate != 0.0f) t = step / a->rate;
      result = ANIM_SLICE_EVENT_CUT;
      const ANIM_EVENT** keep = e + 1;
      while (keep < swept_end && (*keep)->time == at) ++keep;
      // Events at the same time still fire in this slice; later ones are dropped and collected
      // again by the slice that reaches them.
      swept_end = keep;
      break;
    }
  }
  // The layers move first, so the event handlers find the player already at the end of the slice.
  Anim_MoveSliceLayers(p, actor, step, t, root_callback);
  for (const ANIM_EVENT** e = swept; e < swept_end; ++e) {
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind((*e)->id);
    if (kind && kind->handler) kind->handler(*e, clip, actor);
  }
  *t_io = t;
  return result;
}

float Anim_PlaySlice(ANIM_PLAYER* p, GAME_ACTOR* actor, float remaining, ANIM_ROOT_CALLBACK root_callback,
                     ANIM_END_CALLBACK end_callback, int32_t no_events) {
  using namespace anim_player_local;
  if (!Linked(p)) return remaining;
  int32_t code_a = 0;
  const float ta = Anim_LayerTimeToStop(p, p->layer_a, no_events, &code_a);
  float t;
  int32_t code;
  // A stop falling exactly on the end of the remaining time is still handled in this call.
  if (ta > remaining) {
    t = remaining;
    code = 0;
  } else {
    t = ta;
    code = code_a;
  }
  int32_t code_b = 0;
  if ((p->player_flags & ANIM_PLAYER_LAYER_B) && p->layer_b->clip) {
    const float tb = Anim_LayerTimeToStop(p, p->layer_b, no_events, &code_b);
    // Layer B's end counts only if it falls within this slice; a looping layer B has no end to
    // report.
    if (!(tb <= t) || Loops(p->layer_b->clip)) code_b = 0;
  }
  if (t > 0.0f) {
    const int32_t s = Anim_AdvanceSlice(p, actor, &t, root_callback, no_events);
    // A slice cut by an event did not reach the planned stop, so that code is dropped unless the
    // slice used up the remaining time.
    if (s & ANIM_SLICE_EVENT_CUT) code = remaining <= t ? code | s : s;
  }
  const ANIM_CLIP* clip_a = p->layer_a->clip;
  // One ending is handled per slice: layer A's end comes before the blend's, and that before layer
  // B's.
  if (code & ANIM_SLICE_END) {
    // The end callback may start another clip, which is why the check below compares layer A with
    // the clip remembered here.
    if (end_callback && clip_a) end_callback(actor, clip_a);
    // A looping clip rewound by its end: the events at its start come round
    // again.
    if (p->layer_a->clip == clip_a && Loops(clip_a) && p->layer_a->time == (p->layer_a->rate < 0.0f ? clip_a->duration : 0.0f))
      p->first_slice = 1;
  } else if (code & ANIM_SLICE_BLEND_END) {
    // Once the flag is off, the old layers are no longer moved or blended.
    p->player_flags &= ~(ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS);
  } else if ((code_b & ANIM_SLICE_END) && p->layer_b->clip) {
    if (end_callback) end_callback(actor, p->layer_b->clip);
  }
  return t;
}

// Plays dt in slices and returns the time left over: 0 when the frame was used up, or the rest
// when a script takes over. Callbacks may change the player between slices.
float Anim_AdvancePlayback(ANIM_PLAYER* p, GAME_ACTOR* actor, float dt, ANIM_ROOT_CALLBACK root_callback,
                           ANIM_END_CALLBACK end_callback, int32_t no_events) {
  if (!anim_player_local::Linked(p)) return 0.0f;
  p->advanced_time = 0.0f;
  if (!std::isfinite(dt)) dt = 0.0f;  // a frame without end would never be used up
  int32_t empty = 0;
  while (dt > 0.0f) {
    const float u = Anim_PlaySlice(p, actor, dt, root_callback, end_callback, no_events);
    if (u > 0.0f) {
      empty = 0;
    } else if (++empty > 10) {
      // Eleven slices without progress: a clip that cannot advance starts
      // over from 0.
      if (p->layer_a->clip)
        anim_player_local::PlayOnPlayer(p, actor, p->layer_a->clip, nullptr, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 1, 0.0f,
                                        0, 0xFFFFFFFFu, nullptr);
      empty = 0;
    }
    dt -= u;
    if (actor && actor->kind == ACTOR_KIND_PLAYER) {
      const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
      // Tested after each slice, since the handlers run inside it may have queued a script. This
      // exit skips the pose evaluation below.
      if (r && r->next) return dt;  // the rest of the frame belongs to the script
    }
  }
  // The pose is evaluated once after the last slice, not per slice, and also when dt is 0.
  Anim_EvaluatePlayerPose(p, actor, nullptr);
  return 0.0f;
}

// ------------------------------------------------------------------ pose

int32_t Anim_EvaluatePlayerPose(ANIM_PLAYER* p, GAME_ACTOR* actor, ANIM_POSE_CALLBACK callback) {
  if (!anim_player_local::Linked(p)) return 0;
  const ANIM_LAYER* a = p->layer_a;
  const ANIM_LAYER* b = p->layer_b;
  const int32_t with_b = (p->player_flags & ANIM_PLAYER_LAYER_B) && b && b->clip;
  // In layered mode the pose comes from the layered evaluator, and the height moves from the
  // blend's start to its end by the mode's own factor: from 1.0 to 0.8 at 0.25 gives 0.95. The
  // callback is used only on this path.
  if (ANIM_LAYERED_MODE* m = p->layered; m && (m->mode_flags & ANIM_LAYERED_ON)) {
    const int32_t result = Anim_EvaluateLayeredPose(p->joint_mask, p);
    float h = p->blend_end_height_a;
    if (with_b && (p->active_mask & 1u)) h = (1.0f - a->weight) * p->blend_end_height_b + h * a->weight;
    p->root_height = p->blend_start_height + (h - p->blend_start_height) * m->blend_factor;
    m->pending = 0;
    if (!callback) return result;
    const ANIM_ROOT_DELTA root = {0.0f, p->root_height, 0.0f, 0, 0.0f};
    return callback(result, &root, actor);
  }
  if (p->layered) p->layered->pending = 0;
  if (!a->clip) return 0;
  const ANIM_LAYER_PAIR pair = {a, b, p->active_mask};
  if (p->pose) Anim_SampleLayerPair(p, &pair, p->joint_mask, p->active_mask, with_b, with_b, p->pose);
  p->root_height = Anim_SampleRootMemo(&p->root_memo, a->clip, a->time).y;
  // Clip B adds to the root height only when the root joint is in the active mask, the same rule
  // as for root motion.
  if (with_b && (p->active_mask & 1u))
    p->root_height = p->root_height * a->weight + Anim_SampleRootHeight(b->clip, b->time) * b->weight;
  return 0;
}

// Puts a single clip on the player with no blend and no change of turn or facing. With a null clip
// the layers are emptied and the shown pose stays as it was.
int32_t Anim_PlayerStartClip(ANIM_PLAYER* p, const ANIM_CLIP* clip, float time, float rate) {
  if (!anim_player_local::Linked(p)) return 0;
  *p->layer_a = ANIM_LAYER{clip, time, rate, 1.0f, ANIM_NO_END_TIME};
  Anim_ClearRootMemo(&p->root_memo);
  *p->layer_b = anim_player_local::kNoLayer;
  p->player_flags &= ~(ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS | ANIM_PLAYER_LAYER_B);
  // Layered mode must be off before the evaluation below, which would otherwise take the layered
  // path instead of sampling this clip.
  if (p->layered) p->layered->mode_flags &= ~(ANIM_LAYERED_ON | ANIM_LAYERED_SECOND_UPPER);
  p->clip_word = clip ? clip->word_c : 0u;
  Anim_EvaluatePlayerPose(p, nullptr, nullptr);
  return 0;
}
