/*
 * Drives the hands of actors in a shared multi-actor landing toward the spots their animation
 * gives them, and decides when a body contact between two actors may start and when it ends. In
 * the landing update every caller steps its group, but just the actor in slot 0 goes on to place
 * the ring's members, measure hand distances and write the channels. The contact path picks which
 * actor comes first, runs the refusal tests, builds flag words, searches for a match and starts
 * it. It then stores the kind and end times in the participant records, where the contact update
 * reads them on later calls. Both halves share the services table and the ring of participant
 * records.
 */
#include "gameplay/anim/pairs/group_reach.h"

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/clips/clip_points.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/anim_support.h"
#include "gameplay/teamai/states/midair_collision.h"
#include "league/records/player_data.h"

// Joints 14 and 20, which are also the two hand joints below, pull from twice as far as the other
// three. At 45.72 cm a hand gets weight 0.5 from joint 14 and 0 from joint 12.
const GROUP_REACH_JOINT_ROW GROUP_REACH_JOINT_TABLE[GROUP_REACH_PARTNER_JOINTS] = {
    {14, 30.48f, 1.0f, 60.96f, 0.0f}, {20, 30.48f, 1.0f, 60.96f, 0.0f}, {12, 15.24f, 1.0f, 30.48f, 0.0f},
    {18, 15.24f, 1.0f, 30.48f, 0.0f}, {15, 15.24f, 1.0f, 30.48f, 0.0f},
};
// The row index is also the second index of the best array, so measuring and applying must both
// read the hands in this order.
const GROUP_REACH_HAND_ROW GROUP_REACH_HAND_TABLE[GROUP_REACH_HANDS] = {{0, 14}, {1, 20}};

namespace group_reach_local {

// Zeroed at start, so every entry is null until set; each call tests its entry and takes a
// fallback.
GROUP_REACH_SERVICES services{};

constexpr float kBasketZ = 1274.445f;
constexpr float kContactLapse = 10.0f;
// Stamp of a cleared contact flag: the current time minus this is hugely negative, so it cannot
// look lapsed.
constexpr float kHugeTime = 3.4028235e38f;
constexpr int32_t kGameStateLive = 10;
constexpr uint32_t kHandBit0 = 1u << 0;
constexpr uint32_t kHandBit1 = 1u << 1;

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }

// Null if the actor, its player or the layer is missing, so callers need a single test.
const ANIM_LAYER* Layer(const GAME_ACTOR* a) {
  return a && a->anim_player ? a->anim_player->layer_a : nullptr;
}

// The joint's model-space position in the clip's pose at t.
KZVECTOR4 JointAt(const ANIM_CLIP* clip, int32_t joint, float t) {
  // Samples the whole skeleton to read one joint, whose translation sits in row 3 of its matrix.
  // Calls inside nested loops pay for a full pose each time.
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(clip, m, t);
  return {m[joint].m[3][0], m[joint].m[3][1], m[joint].m[3][2], 1.0f};
}

float Dist3(const KZVECTOR4& a, const KZVECTOR4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return Util_Sqrt(dx * dx + dy * dy + dz * dz);
}

// Without physics the offset counts as 0, so such a partner still takes part in the mean height.
float VerticalOffset(const GAME_ACTOR* a) { return a->physics ? a->physics->root_modifier.height_offset : 0.0f; }

const ANIM_CLIP* SlotClip(const MULTI_ANIM_PARTICIPANT* r) {
  return Anim_GetMultiClipActorClip(r->resource, r->slot);
}

void WriteChannel(GAME_ACTOR* actor, int32_t channel, const GROUP_REACH_WRITE* w) {
  Anim_WriteReachChannel(actor, channel, w->target, w->weight, w->frame, w->mode, static_cast<uint32_t>(w->flags));
}

// A ring link is followed only to an actor of the match: a record whose
// words were never filled cannot send the walk astray.
int32_t IsMatchActor(const GAME_ACTOR* p) {
  // Compares pointers without dereferencing p, so a stray or null link simply gives 0.
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == p) return 1;
  return 0;
}

}  // namespace group_reach_local
namespace GRL = group_reach_local;

void Anim_SetGroupReachServices(const GROUP_REACH_SERVICES* services) {
  GRL::services = services ? *services : GROUP_REACH_SERVICES{};
}
const GROUP_REACH_SERVICES& Anim_GetGroupReachServices() { return GRL::services; }

// The cast does not check which state the actor is in. The block must really hold a participant
// record, which is why the ring step compares states before it reads a neighbour's record.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetParticipantRecord(GAME_ACTOR* actor) {
  return actor && actor->anim_state ? static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(actor->anim_state))
                                    : nullptr;
}

// The clamps come first, so u stays between 0 and 1 and a row with equal distances cannot divide
// by zero. For joint 14 at 38.1 cm, u is 0.25 and the weight 0.75.
float Anim_GroupReachWeight(const GROUP_REACH_JOINT_ROW& row, float dist) {
  if (dist <= row.near_cm) return row.weight_near;
  if (dist >= row.far_cm) return row.weight_far;
  const float u = (dist - row.near_cm) / (row.far_cm - row.near_cm);
  return row.weight_near + u * (row.weight_far - row.weight_near);
}

int32_t MultiAnim_StepGroup(MULTI_ANIM_UTIL*, GAME_ACTOR* actor) {
  MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetParticipantRecord(actor);
  if (!r) return 0;
  const ANIM_STATE_DESC* desc = actor->anim_state->desc;
  GAME_ACTOR* p = r->next;
  // A null link, the return to the actor, or the participant limit ends the walk with success, so
  // an actor without a next link counts as a group that goes on.
  for (int32_t n = 0; p && p != actor && n < GROUP_REACH_MAX_PARTICIPANTS; ++n) {
    // The order matters: p is dereferenced only after it is found among the match's actors, and
    // its record is read only after its state descriptor proves to be the same one.
    if (!group_reach_local::IsMatchActor(p) || !p->anim_state || p->anim_state->desc != desc) return 0;
    p = MultiAnim_GetParticipantRecord(p)->next;
  }
  return 1;
}

int32_t MultiAnim_GetBodyClass(const GAME_ACTOR* actor) {
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  if (!row) return 0;
  // The weight is truncated before the test, so 230.9 counts as 230. A tall but lighter player
  // falls through to class 1.
  if (row->height_cm >= 205.64f && static_cast<int32_t>(row->weight_lb) >= 231) return 2;
  return row->height_cm >= 195.48f ? 1 : 0;
}

// Returns 0 on every path, so the result does not tell whether any reach was applied.
int32_t Anim_UpdateGroupLandingReachWith(GAME_ACTOR* a0, MULTI_ANIM_UTIL* util, void* (*candidate)(GAME_ACTOR*)) {
  if (!a0 || !a0->anim_state) return 0;
  if (!candidate) candidate = Anim_CandidateState2E;
  // 1. The multi-actor step; a group that ended computes nothing.
  int32_t (*step)(MULTI_ANIM_UTIL*, GAME_ACTOR*) = GRL::services.step_group ? GRL::services.step_group : MultiAnim_StepGroup;
  // Runs before the leader test, so members in other slots step the group too although they
  // compute no reach.
  if (!step(util, a0)) return 0;
  // 2. Once per group, by the leader.
  auto* r0 = static_cast<MULTI_ANIM_PARTICIPANT*>(candidate(a0));
  if (!r0 || r0->slot != 0 || !r0->resource) return 0;
  // 3. Group time and blend factor.
  const ANIM_LAYER* layer = GRL::Layer(a0);
  const float t = layer ? layer->time : 0.0f;
  // The layer weight counts only while bit 0 of the player flags is set; otherwise the reach has
  // full strength. A hand weight of 0.8 on a layer at 0.5 is written as 0.4.
  const float f = a0->anim_player && (a0->anim_player->player_flags & 1u) && layer ? layer->weight : 1.0f;

  // 4. The participants in ring order with their placements at t.
  GROUP_REACH_PART parts[GROUP_REACH_MAX_PARTICIPANTS];
  int32_t count = 0;
  for (GAME_ACTOR* p = a0; p && count < GROUP_REACH_MAX_PARTICIPANTS;) {
    auto* r = static_cast<MULTI_ANIM_PARTICIPANT*>(candidate(p));
    if (!r) break;
    // The leader's resource and time serve all members, so the offsets belong to one moment of one
    // shared clip.
    parts[count++] = Anim_PlaceGroupReachPart(p, r0->resource, r->slot, GRL::SlotClip(r), t);
    p = r->next;
    // The link is checked here, before the next pass hands it to the callback. A ring of three
    // gives three parts and stops on coming back to the leader.
    if (p == a0 || !GRL::IsMatchActor(p)) break;
  }
  Anim_ApplyGroupHandReach(a0, parts, count, r0->target_heading, t, f);
  return 0;
}

GROUP_REACH_PART Anim_PlaceGroupReachPart(GAME_ACTOR* actor, const ANIM_MULTI_CLIP* resource, int32_t slot,
                                          const ANIM_CLIP* clip, float t) {
  // The placement is flat: the second offset word holds z and the height is dropped. The root
  // angle is sampled at time 0, not at t, because it is the clip's fixed starting heading.
  GROUP_REACH_PART e{};
  e.actor = actor;
  e.slot = slot;
  e.clip = clip;
  KZVECTOR4 offset{};
  Player_GetPartOffset(resource, slot, t, &offset, &e.angle);
  e.offset[0] = offset.x;
  e.offset[1] = offset.z;
  e.root_angle0 = clip ? Anim_SampleRootAngle(clip, 0.0f) : 0;
  return e;
}

void Anim_MeasureGroupHandReach(const GROUP_REACH_PART* parts, int32_t count, int32_t heading, float t,
                                GROUP_REACH_BEST best[][GROUP_REACH_HANDS]) {
  // All rows are cleared even when parts is null, so the caller's array needs
  // GROUP_REACH_MAX_PARTICIPANTS rows whatever the count.
  for (int32_t i = 0; i < GROUP_REACH_MAX_PARTICIPANTS; ++i)
    for (int32_t h = 0; h < GROUP_REACH_HANDS; ++h) best[i][h] = GROUP_REACH_BEST{};
  if (!parts) return;
  // 5. Every ordered pair of different participants.
  for (int32_t i = 0; i < count; ++i) {
    const GROUP_REACH_PART& A = parts[i];
    const int32_t slot = A.slot;
    // A needs physics because its target is built from its world position and facing; B needs just
    // a clip here. The slot is range-checked because it, not the position in parts, indexes the
    // best array.
    if (!A.clip || !A.actor->physics || slot < 0 || slot >= GROUP_REACH_MAX_PARTICIPANTS) continue;
    for (int32_t j = 0; j < count; ++j) {
      const GROUP_REACH_PART& B = parts[j];
      if (j == i || !B.clip) continue;
      // Distances are taken with A as the origin: d, the turned difference of the offsets, is
      // added to B's joint, while A's hand gets no offset.
      const KZVECTOR4 rel = {B.offset[0] - A.offset[0], 0.0f, B.offset[1] - A.offset[1], 0.0f};
      const KZVECTOR4 d = Util_RotateVec4ByAngle16(heading, &rel);
      for (const GROUP_REACH_JOINT_ROW& row : GROUP_REACH_JOINT_TABLE) {
        const KZVECTOR4 jb = GRL::JointAt(B.clip, row.joint, t);
        KZVECTOR4 pb = Util_RotateVec4ByAngle16(B.angle + heading + B.root_angle0, &jb);
        pb.x += d.x;
        pb.z += d.z;
        for (int32_t h = 0; h < GROUP_REACH_HANDS; ++h) {
          const KZVECTOR4 p = GRL::JointAt(A.clip, GROUP_REACH_HAND_TABLE[h].joint, t);
          const KZVECTOR4 pa = Util_RotateVec4ByAngle16(A.angle + heading + A.root_angle0, &p);
          // Both points are clip positions without the actors' scales, so the weight depends on
          // the authored poses and not on the size of the bodies.
          const float w = Anim_GroupReachWeight(row, GRL::Dist3(pa, pb));
          GROUP_REACH_BEST& b = best[slot][h];
          // Written so that a zero weight or a NaN cannot win, and on a tie the earlier joint or
          // partner keeps the hand.
          if (!(w > b.weight)) continue;
          // A's own animated hand placed in the world, its height scaled by
          // the mean of both bodies so the two hands meet.
          const ACTOR_PHYSICS* ph = A.actor->physics;
          // Turned by the actor's own facing, not the group heading, so the target follows where
          // the body really stands. The height is left at 0 because it is computed separately
          // below.
          const KZVECTOR4 local = {p.x * A.actor->scale * ph->root_modifier.x_scale, 0.0f,
                                   p.z * A.actor->scale * ph->root_modifier.z_scale, 0.0f};
          const KZVECTOR4 world = Util_RotateVec4ByAngle16(ph->facing, &local);
          b.weight = w;
          b.target[0] = world.x + ph->position[0];
          // Example: a root height of 100 plus a hand at 80 gives 180; with scales 1.0 and 1.1 the
          // target is 180 * 0.5 * 2.1 = 189 cm, before the mean of the two height offsets is
          // added.
          b.target[1] = (Anim_SampleRootHeight(A.clip, t) + p.y) * 0.5f * (A.actor->scale + B.actor->scale) +
                        0.5f * (GRL::VerticalOffset(A.actor) + GRL::VerticalOffset(B.actor));
          b.target[2] = world.z + ph->position[2];
          b.target[3] = 1.0f;
        }
      }
    }
  }
}

void Anim_ApplyGroupHandReach(GAME_ACTOR* a0, const GROUP_REACH_PART* parts, int32_t count, int32_t heading, float t,
                              float f) {
  if (!a0 || !parts) return;
  GROUP_REACH_BEST best[GROUP_REACH_MAX_PARTICIPANTS][GROUP_REACH_HANDS];
  Anim_MeasureGroupHandReach(parts, count, heading, t, best);
  // 6. A leader holding the ball in both hands keeps every hand this frame.
  if (a0->kind == ACTOR_KIND_PLAYER && Rules_GetBallHolder() == a0 && GRL::services.holder_hands_on_ball &&
      GRL::services.holder_hands_on_ball(a0))
    return;
  void (*write)(GAME_ACTOR*, int32_t, const GROUP_REACH_WRITE*) =
      GRL::services.write_reach_channel ? GRL::services.write_reach_channel : GRL::WriteChannel;
  const int32_t frame = GameTimer_GetStepCount();
  for (int32_t i = 0; i < count; ++i) {
    const GROUP_REACH_PART& P = parts[i];
    const int32_t slot = P.slot;
    if (slot < 0 || slot >= GROUP_REACH_MAX_PARTICIPANTS) continue;
    for (int32_t h = 0; h < GROUP_REACH_HANDS; ++h) {
      const GROUP_REACH_BEST& b = best[slot][h];
      // A hand with no joint in range gets no write at all, unlike a switched-off actor below,
      // whose channel is written with weight 0.
      if (!(b.weight > 0.0f)) continue;
      float w = b.weight * f;
      if (P.actor->anim_state->flag_word2 & GROUP_REACH_CHANNELS_OFF) w = 0.0f;
      GROUP_REACH_WRITE out{};
      // A weight of 0.4 gives mode 2, 1.0 or more gives 3, and 0 gives 0, so the switched-off case
      // writes the channel as off.
      out.mode = w >= 1.0f ? 3 : (w > 0.0f ? 2 : 0);
      for (int32_t k = 0; k < 4; ++k) out.target[k] = b.target[k];
      out.weight = w;
      out.frame = frame;
      const int32_t channel = GROUP_REACH_HAND_TABLE[h].channel;
      write(P.actor, channel, &out);
      if (P.actor->physics) {
        (GRL::services.set_rig_channel ? GRL::services.set_rig_channel : Anim_SetRigChannel)(P.actor->physics, channel,
                                                                                          out.target, w, 0);
        // Written a second time because the limb solver may have changed the target in place; the
        // channel must hold the adjusted one. Without physics the first write stands.
        write(P.actor, channel, &out);
      }
    }
  }
  }

int32_t Anim_UpdateGroupLandingReach(GAME_ACTOR* actor) {
  return Anim_UpdateGroupLandingReachWith(actor, nullptr, Anim_CandidateState2E);
}

// ------------------------------------------------------------ body contact

int32_t Anim_GetContactFlag(ANIM_STATE* s) {
  if (!s) return 0;
  // The flag lapses on reading, so this query can change the state. Set at 100 s, it still reads 1
  // at 110 s and is cleared by a read at 110.5 s.
  if (s->contact_flag && GameTimer_GetRootSeconds() - s->contact_flag_stamp > GRL::kContactLapse) {
    s->contact_flag = 0;
    s->contact_flag_stamp = GRL::kHugeTime;
  }
  return s->contact_flag;
}

// The time must come from the root seconds clock, which the reader subtracts it from.
void Anim_SetContactFlag(GAME_ACTOR* actor, float now) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->contact_flag = 1;
  actor->anim_state->contact_flag_stamp = now;
}

int32_t Anim_IsAirborneByEvents(const GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = GRL::Layer(actor);
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  // An actor without a layer or clip also counts as airborne here, so callers that need a clip
  // must test for it themselves.
  if (!clip || !Anim_FindEvent(clip, 42)) return 1;
  int32_t last = 0;
  // Stops at the first event later than the layer's time, which relies on a list in time order.
  // With 42 at 0.3 and 43 at 0.9, the result is 0 at 0.2, 1 at 0.5 and 0 at 1.0.
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && e->time <= layer->time; e = Anim_NextEvent(e))
    if (e->id == 42 || e->id == 43) last = e->id;
  return last == 42 ? 1 : 0;
}

MULTI_ANIM_UTIL* Anim_GetBodyContactUtil(int32_t kind) {
  // Kinds 0 and 1 meet in the air; 2 to 4 land on a standing player.
  if (kind == 0 || kind == 1) return TeamAI_GetMidairUtil();
  return kind >= 2 && kind < 5 ? TeamAI_GetAirToGroundUtil() : nullptr;
}

int32_t Anim_UpdateBodyContact(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetParticipantRecord(actor);
  MULTI_ANIM_UTIL* util = Anim_GetBodyContactUtil(r->contact_kind);
  if (!util) return 0;
  // When the step reports that the group ended, the layer is left untouched.
  if (!(GRL::services.contact_step ? GRL::services.contact_step(util, actor) : MultiAnim_StepGroup(util, actor)))
    return 0;
  ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer) return 0;
  const float end = r->contact_end_times[0] > r->contact_end_times[1] ? r->contact_end_times[0] : r->contact_end_times[1];
  // Pulling the end time back to the current time marks the layer as finished. Taking the later of
  // the two times lets both parts land first: with 0.8 and 1.1 nothing is marked before 1.1.
  if (layer->time >= end) layer->end_time = layer->time;
  return 0;
}

namespace group_reach_local {

// About to land: contact flag set, falling, a foot below 30.48 cm.
int32_t AboutToLand(GAME_ACTOR* a) {
  // Without a running contact flag the answer is 0, so this refuses just those actors who had a
  // contact shortly before. The lower of the two pose heights decides.
  if (!Anim_GetContactFlag(a->anim_state) || !a->physics || !(a->physics->velocity[1] < 0.0f) || !a->pose) return 0;
  const float low = std::fmin(a->pose[8].m[3][1], a->pose[4].m[3][1]);
  return low < 30.48f ? 1 : 0;
}

// The release event (the first of 19, 29, 30, 31) time, 0 without one.
float ReleaseTime(const ANIM_CLIP* clip) {
  // The earliest time wins, whatever the order of the ids: 19 at 0.6 and 29 at 0.4 give 0.4.
  float best = 0.0f;
  int32_t found = 0;
  for (int32_t id : {19, 29, 30, 31}) {
    if (!Anim_FindEvent(clip, id)) continue;
    const float t = Anim_GetEventTime(clip, id);
    if (!found || t < best) best = t, found = 1;
  }
  return best;
}

}  // namespace group_reach_local

// The roles are not symmetric: a must hold the ball, and the release, direction and facing tests
// look at a alone, so swapping the arguments can change the answer.
int32_t Anim_CanStartBodyContact(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b || !a->anim_state || !b->anim_state || !a->physics) return 0;
  if (GameType_IsDrillRunning()) return 0;
  // A nonzero play situation refuses the contact unless both actors still carry an unexpired
  // contact flag.
  if (GRL::services.play_situation && GRL::services.play_situation() != 0 &&
      !(Anim_GetContactFlag(a->anim_state) && Anim_GetContactFlag(b->anim_state)))
    return 0;
  if (!Anim_ActorHoldsBall(a)) return 0;
  const int32_t ca = GRL::Category(a);
  if (ca == BODY_CONTACT_CATEGORY || GRL::Category(b) == BODY_CONTACT_CATEGORY) return 0;
  if (MultiAnim_GetBodyClass(a) == 2 && MultiAnim_GetBodyClass(b) == 0) return 0;
  if (ca == 38 || ca == 10 || ca == 11) return 0;
  // The shooting states keep no phase word and the team AI writes no AI
  // record's contact lock yet, so no state is in phase 4 or 5 and no record
  // is locked: neither is tested.
  if (GameType_GetCurrentStateId() != GRL::kGameStateLive) return 0;
  if (!Anim_IsAirborneByEvents(a) || !Anim_IsAirborneByEvents(b)) return 0;
  const ANIM_LAYER* layer = GRL::Layer(a);
  if (MultiAnim_TestActorStateCategory(ca) && layer && layer->clip) {
    const float release = GRL::ReleaseTime(layer->clip);
    // Leaves a margin of 0.1 s before the release: with a release at 0.6, a time of 0.45 passes
    // and 0.55 is refused. A release time of 0, meaning no such event, skips the test.
    if (release > 1.1920929e-7f && layer->time + 0.1f > release) return 0;
  }
  // Towards the attacked basket, and not jumping straight at it.
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Player_GetAttackDirection(a)) * GRL::kBasketZ, 1.0f};
  const float* pos = a->physics->position;
  const float* vel = a->physics->velocity;
  // The sign of the dot product tells whether a moves away from the basket. A jump with no planar
  // speed gives 0 and passes.
  if (vel[0] * (basket[0] - pos[0]) + vel[2] * (basket[2] - pos[2]) < 0.0f) return 0;
  const int32_t from_basket = static_cast<int32_t>(Util_Atan2Angle16(pos[0] - basket[0], pos[2] - basket[2]));
  // The cast to 16 bits takes the shorter way round the circle: facing 100 against 65500 gives
  // 136, not -65400. The limit of 10923 below is about 60 degrees of the 65536-unit circle.
  const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(a->physics->facing - from_basket));
  if ((diff < 0 ? -diff : diff) < 10923) return 0;
  if (GRL::AboutToLand(a) || GRL::AboutToLand(b)) return 0;
  return 1;
}

void Anim_GetBodyContactFlags(int32_t, GAME_ACTOR* a, GAME_ACTOR* b, uint32_t* first, uint32_t* second) {
  uint32_t w1 = 0, w2 = 0;
  const PLAYERDATA* row = a ? Actor_GetPlayerRow(a) : nullptr;
  w1 |= row && row->height_cm >= 205.64f && row->weight_lb >= 231.0f ? 0x100000u : 0x80000u;
  const uint32_t hands = a && a->anim_state ? a->anim_state->flag_word1 & (GRL::kHandBit0 | GRL::kHandBit1) : 0;
  // Exactly one of three bits is set; both hands and neither hand share 0x2000. Both words carry
  // it, while the size and block-hand bits go into the first word alone. For a 210 cm player of
  // weight 240 with hand bit 0 and block side 1, the words are 0x124000 and 0x4000.
  const uint32_t bit = hands == GRL::kHandBit0 ? 0x4000u : hands == GRL::kHandBit1 ? 0x8000u : 0x2000u;
  w1 |= bit;
  w2 |= bit;
  const int32_t hand = TeamAI_GetBlockHandSide(b);
  if (hand == 1) w1 |= 0x20000u;
  if (hand == 0) w1 |= 0x40000u;
  if (first) *first = w1;
  if (second) *second = w2;
}

int32_t Anim_TryBodyContactMoment(GAME_ACTOR* A, GAME_ACTOR* B) {
  if (!Anim_CanStartBodyContact(A, B)) return 0;
  const int32_t k = GRL::services.contact_kind ? GRL::services.contact_kind(A, B) : MultiAnim_GetContactKind(A, B);
  if (k < 0 || k >= 5) return 0;
  // Kind 3 goes on about one time in four. The shared game generator is drawn from for this kind
  // alone, so moving the draw would shift the random sequence for its other users.
  if (k == 3 && !(Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) < 0.25f))
    return 0;
  uint32_t first = 0, second = 0;
  Anim_GetBodyContactFlags(k, A, B, &first, &second);
  MULTI_ANIM_UTIL* util = Anim_GetBodyContactUtil(k);
  MULTI_ANIM_MATCH match{};
  const float score =
      GRL::services.search_contact ? GRL::services.search_contact(util, k, A, B, first, second, &match) : FLT_MAX;
  // Lower scores are better and 10 or more is refused. With no search service the match stays
  // empty, so nothing starts.
  if (!match.candidate || score >= 10.0f) return 0;
  if (!GRL::services.start_contact || !GRL::services.start_contact(util, k, &match, A, B)) {
    // After a failed start both actors go back to the move state, whether or not they had entered
    // the contact state, and the move lock is cleared before the switch.
    for (GAME_ACTOR* p : {A, B}) {
      p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchState(p, &ANIM_STATE_MOVE);
    }
    return 0;
  }
  // The start's own words: the kind (which names the strategy of the
  // update and the exit) and the end times, each part's landing.
  for (int32_t i = 0; i < match.list.count && i < MULTI_ANIM_PARTICIPANTS; ++i) {
    GAME_ACTOR* p = match.list.actors[i];
    MULTI_ANIM_PARTICIPANT* r = p ? MultiAnim_GetParticipantRecord(p) : nullptr;
    if (!r) continue;
    // Set after the start, which begins from a cleared block, so an earlier write would be lost.
    r->contact_kind = k;
    for (int32_t j = 0; j < 2; ++j) {
      const ANIM_CLIP* part = j < match.list.count ? Anim_GetMultiClipActorClip(match.list.resource, j) : nullptr;
      const ANIM_EVENT* land = part ? Anim_FindEvent(part, 43) : nullptr;
      // Every record gets the times of both parts, so all members reach the same end. A landing at
      // 0.8 and a part of 1.2 without event 43 store 0.8 and 1.2; a missing part stores 0 and
      // cannot win the maximum.
      r->contact_end_times[j] = land ? land->time : (part ? part->duration : 0.0f);
    }
  }
  // Read once so that both flags and A's contact stamp carry the same time and the flags lapse
  // together.
  const float now = GameTimer_GetRootSeconds();
  Anim_SetContactFlag(A, now);
  Anim_SetContactFlag(B, now);
  A->anim_state->contact_stamp = now;
  return 1;
}

int32_t Anim_TryBodyContactBetween(GAME_ACTOR* a, GAME_ACTOR* b) {
  // Two actors without a team are not taken for team-mates and go on to the tests.
  if (!a || !b || (a->team && a->team == b->team)) return 0;
  const int32_t ha = Anim_ActorHoldsBall(a), hb = Anim_ActorHoldsBall(b);
  GAME_ACTOR* first = a;
  // The first actor is the one the start test requires to hold the ball, so a holding b is moved
  // to the front; if both report holding it, a stays first.
  if (hb && !ha) first = b;
  if (!ha && !hb) {
    const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
    if (offence && b->team == offence && a->team != offence) first = b;
  }
  return Anim_TryBodyContactMoment(first, first == a ? b : a);
}
