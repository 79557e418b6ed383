/*
 * Runs the two animation states of a group scene's participants and the steps around them. Both
 * states keep the same parameter block, first the participant record and then the role words,
 * which MultiAnim_FillSceneParticipant has to set before an update reads them. The standing update
 * works for its own actor alone: it feeds the arena's toss target and tosses the ball once. The
 * animated update does the work for a whole ring from the actor in slot 0, so it depends on the
 * next pointers that MultiAnim_LinkSceneParticipant keeps closed. MultiAnim_LeaveSceneState lets
 * go of the actor's attachments before the common state exit.
 */
#include "gameplay/multianim/scenes/scene_participants.h"

#include <cstddef>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/ball_grip.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/actors/collision/collision_body.h"

namespace scene_participants_local {

// A reference naming no animation repeats nothing and is left out.
void Add(SCENE_EXCLUSION* out, int32_t* count, int32_t capacity, const SCENE_ANIM_BLOCK& block) {
  if (!Anim_IsNamedHash(block.ref.name_hash)) return;
  MultiAnim_AddSceneExclusion(out, count, capacity,
                              {block.ref.animation.offset, block.ref.name_hash, block.kind, block.parameter});
}

// The participant record opens the block; the role words follow it.
struct SCENE_STATE_BLOCK {
  MULTI_ANIM_PARTICIPANT participant;
  SCENE_PARTICIPANT_WORDS words;
};

constexpr SCENE_REACH_PROBE kProbes[SCENE_REACH_PROBES] = {
    {14, 30.48f, 1.0f, 60.96f, 0.0f}, {20, 30.48f, 1.0f, 60.96f, 0.0f}, {12, 15.24f, 1.0f, 30.48f, 0.0f},
    {18, 15.24f, 1.0f, 30.48f, 0.0f}, {15, 15.24f, 1.0f, 30.48f, 0.0f}};

constexpr SCENE_TOSS_ROW kTossRows[SCENE_TOSS_ROWS] = {{{175.2f, 417.5f, -4.0f}, 15, 1.0f},
                                                       {{768.1f, 105.6f, -5.0f}, 10, 0.8f},
                                                       {{768.1f, 105.6f, -5.0f}, 16, 0.8f},
                                                       {{44.2f, 374.3f, -4.0f}, 15, 1.0f},
                                                       {{-125.47f, 245.2f, -4.0f}, 15, 1.0f}};

constexpr int32_t kKindBall = 1, kKindProp = 4;
constexpr int32_t kBallLoose = 5, kBallShot = 3, kBallReleased = 7;
constexpr uint32_t kBallTossCleared = 0x1000u;
constexpr uint32_t kAiLeaveFlags = 0x7u, kAiLeaveSecond = 1u << 1;
constexpr float kTossSpin = 360.0f;

// A carried prop (an attachment of kind 4) opens with its released word.
struct CARRIED_PROP {
  // MultiAnim_LeaveSceneState casts the attached object to this type and writes through it, so the
  // word has to stay at offset 0 of the prop.
  int32_t released;
};

static_assert(sizeof(SCENE_STATE_BLOCK) <= ANIM_STATE_PARAMS_BYTES, "the scene words fit the block");

SCENE_STATE_BLOCK* Block(const GAME_ACTOR* a) {
  return a && a->anim_state ? Anim_StateParams<SCENE_STATE_BLOCK>(a->anim_state) : nullptr;
}
// The state is recognised by the address of its descriptor, since both descriptors open with the
// same word 0x4F000004.
bool In(const GAME_ACTOR* a, const ANIM_STATE_DESC& d) { return a && a->anim_state && a->anim_state->desc == &d; }
bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }

MULTI_ANIM_PARTICIPANT* Record(GAME_ACTOR* a) { return MultiAnim_GetSceneParticipantRecord(a); }

// The ring walk of the reach; built on first use.
const MULTI_ANIM_UTIL& Util() {
  static const MULTI_ANIM_UTIL util{Record};
  return util;
}

// The ball tossed ahead of the toss point along the facing, then launched
// back to arrive there at the landing time; the actor readies the catch.
void Toss(GAME_ACTOR* actor, SCENE_PARTICIPANT_WORDS* w, GAME_BALL* ball, float now) {
  if (!ball->holder) {
    // Has to run before the state is overwritten below, since it asks whether a shot was under
    // way.
    if (ball->state == kBallShot && OnCourt(ball->shooter))
      Rules_OnShotEnded(ball, Actor_GetAttackDirection(ball->shooter->team));
    ball->state = kBallLoose;
  } else {
    Ball_ReleaseFromHolder(ball, kBallLoose);
  }
  ball->flags &= ~kBallTossCleared;
  float sf = 0.0f, cf = 1.0f;
  Util_AngleSinCos(Anim_GetActorFacing(actor), &sf, &cf);
  const float* tp = w->toss_point;
  // The start lies twice as high as the toss point and 304.8 cm ahead. For a toss point of (0,
  // 200, 0) and facing 0 it is (0, 400, 304.8).
  const float start[4] = {tp[0] + SCENE_TOSS_LEAD * sf, tp[1] + tp[1], tp[2] + SCENE_TOSS_LEAD * cf, 1.0f};
  for (int32_t k = 0; k < 4; ++k) ball->position[k] = start[k];
  const float target[4] = {tp[0], tp[1], tp[2], 1.0f};
  const float flight = w->toss_landing_time - now;
  if (BALL_KINEMATIC_STATE* k = ball->kinematic) {
    for (int32_t i = 0; i < 4; ++i) k->position[i] = start[i];
    Ball_SyncFromCentimetres(k);
    Ball_Integrate(k, k, 0.0f, 0, 1);
    Ball_LaunchToPoint(k, target, flight, kTossSpin, 1);
  }
  MultiAnim_PrepareCatch(actor, target, w->toss_landing_time, 0);
}

}  // namespace scene_participants_local
namespace SPL = scene_participants_local;

// The ball module's exits run their own steps before MultiAnim_LeaveSceneState.
const ANIM_STATE_DESC SCENE_STANDING_STATE = {0x4F000004u, nullptr, MultiAnim_UpdateStandingParticipant,
                                              Anim_DefaultFinish, Ball_ExitSceneStandingState};
const ANIM_STATE_DESC SCENE_ANIMATED_STATE = {0x4F000004u, nullptr, MultiAnim_UpdateSceneContactReach,
                                              Anim_DefaultFinish, Ball_ExitSceneAnimatedState};

SCENE_PARTICIPANT_WORDS* MultiAnim_GetSceneWords(ANIM_STATE* state) {
  SPL::SCENE_STATE_BLOCK* block = Anim_StateParams<SPL::SCENE_STATE_BLOCK>(state);
  return block ? &block->words : nullptr;
}

// The role flags may carry the toss bit while the ball is still null, so ball, toss point and both
// times have to be set after this call and before the next standing update, which drops the bit
// when it finds no ball. The reach records and the root correction are not touched.
void MultiAnim_FillSceneParticipant(ANIM_STATE* state, const SCENE_PARTICIPANT* entry) {
  SCENE_PARTICIPANT_WORDS* w = MultiAnim_GetSceneWords(state);
  if (!w || !entry) return;
  w->role_flags = entry->role_flags;
  w->role_parameter = entry->role_parameters[0];
  for (float& f : w->toss_point) f = 0.0f;
  w->ball = nullptr;
  w->toss_landing_time = w->toss_time = 0.0f;
  w->toss_done = 0;
  w->scene_parameter = entry->parameter;
  w->unset_words[0] = w->unset_words[1] = -1;
  w->set_word = 1;
}

const SCENE_REACH_PROBE* MultiAnim_GetSceneReachProbes() { return SPL::kProbes; }

float MultiAnim_GetSceneReachWeight(const SCENE_REACH_PROBE& probe, float distance) {
  if (distance <= probe.near_distance) return probe.near_weight;
  if (distance >= probe.far_distance) return probe.far_weight;
  // The two returns above leave only distances strictly between near and far, so the divisor is
  // above 0 and f stays between 0 and 1. For the first row at 45.72 cm, f is 15.24 / 30.48 = 0.5
  // and the weight is 1 - 0.5 = 0.5.
  const float f = (distance - probe.near_distance) / (probe.far_distance - probe.near_distance);
  return probe.near_weight + (probe.far_weight - probe.near_weight) * f;
}

void MultiAnim_WriteSceneReach(SCENE_REACH_TARGET* record, float weight, const float target[4], int32_t stamp,
                               int32_t held_off) {
  if (!record) return;
  // Comes before the mode is derived, so a held-off hand gets mode 0 as well, yet its target and
  // stamp are still written.
  if (held_off) weight = 0.0f;
  record->mode = weight >= 1.0f ? 3 : (weight > 0.0f ? 2 : 0);
  for (int32_t k = 0; k < 4; ++k) record->target[k] = target ? target[k] : 0.0f;
  record->weight = weight;
  record->stamp = stamp;
}

const SCENE_TOSS_ROW* MultiAnim_GetSceneTossRow(int32_t role_parameter) {
  return role_parameter >= 0 && role_parameter < SCENE_TOSS_ROWS ? &SPL::kTossRows[role_parameter] : nullptr;
}

int32_t MultiAnim_CollectSceneExclusions(int32_t side, SCENE_EXCLUSION* out, int32_t capacity) {
  const SCENE_SIDE_CHOICE* other = MultiAnim_GetSceneChoice(side == 0 ? 1 : 0);
  int32_t count = 0;
  if (!out || !other || (side != 0 && side != 1)) return 0;
  if (const SCENE_RECORD* scene = other->scene) {
    SPL::Add(out, &count, capacity, scene->head);
    // A role of kind 4 has its clip picked from the standing entries during assignment, and that
    // pick is noted in the standing exclusion list instead.
    for (const SCENE_ROLE& r : scene->roles)
      if (r.kind == SCENE_ROLE_STANDING && r.anim.kind != 4)
        SPL::Add(out, &count, capacity, r.anim);
  }
  if (other->personal) SPL::Add(out, &count, capacity, other->personal->anim);
  return count;
}

int32_t MultiAnim_UpdateStandingParticipant(GAME_ACTOR* actor) {
  SCENE_PARTICIPANT_WORDS* w = MultiAnim_GetSceneWords(actor && actor->anim_state ? actor->anim_state : nullptr);
  if (!w || !SPL::OnCourt(actor)) return 0;
  if (w->role_flags & SCENE_ROLE_TOSS_TARGET) {
    if (w->correction.length > 0.0f) Anim_ApplyRootCorrection(actor, &w->correction);
    const SCENE_TOSS_ROW* row = MultiAnim_GetSceneTossRow(w->role_parameter);
    // The joint is checked against the pose before it is used as an index. Role parameter 1, for
    // example, takes joint 10 with weight 0.8.
    if (row && actor->pose && row->joint >= 0 && row->joint < ACTOR_POSE_JOINTS) {
      const float* j = actor->pose[row->joint].m[3];
      const float point[4] = {j[0], j[1], j[2], 1.0f};
      MultiAnim_SetArenaTossTarget(point, row->weight);
    }
  }
  if (!(w->role_flags & SCENE_ROLE_TOSS)) return 0;
  GAME_BALL* ball = static_cast<GAME_BALL*>(w->ball);
  // Clearing the bit is lasting: a ball handed over later is not tossed unless the bit is set
  // again.
  if (!ball) {
    w->role_flags &= ~SCENE_ROLE_TOSS;
    return 0;
  }
  const float now = GameTimer_GetRootSeconds();
  // The test is strict, so with a toss time of 3.0 the frame at exactly 3.0 still waits and the
  // next later one tosses.
  if (w->toss_done || !(now > w->toss_time)) return 0;
  w->toss_done = 1;
  SPL::Toss(actor, w, ball, now);
  return 0;
}

int32_t MultiAnim_UpdateSceneContactReach(GAME_ACTOR* actor) {
  MULTI_ANIM_PARTICIPANT* r0 = MultiAnim_GetSceneParticipantRecord(actor);
  // Everyone but slot 0 stops here, which keeps the ring from being measured once per participant.
  if (!r0 || r0->slot != 0 || !r0->resource || !actor->anim_player) return 0;
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  const float t = layer ? layer->time : 0.0f;
  // While player flag 1 is set the hands follow the layer's weight, so the reach fades with the
  // clip; without the flag or a layer it counts in full.
  const float blend = (actor->anim_player->player_flags & 1u) && layer ? layer->weight : 1.0f;
  // The ring in order from slot 0, each part placed relative to it at t.
  GROUP_REACH_PART parts[GROUP_REACH_MAX_PARTICIPANTS];
  int32_t count = 0;
  for (GAME_ACTOR* p = actor; p && count < GROUP_REACH_MAX_PARTICIPANTS;) {
    MULTI_ANIM_PARTICIPANT* r = SPL::Util().GetParticipant(p);
    if (!r) break;
    // Each part is placed from slot 0's resource and time, not its own, so the whole ring is
    // measured at one moment of one clip.
    parts[count++] = Anim_PlaceGroupReachPart(p, r0->resource, r->slot, r->animation, t);
    p = r->next;
    if (p == actor) break;
  }
  if (count < 2) return 0;
  GROUP_REACH_BEST best[GROUP_REACH_MAX_PARTICIPANTS][GROUP_REACH_HANDS];
  Anim_MeasureGroupHandReach(parts, count, r0->target_heading, t, best);
  GAME_ACTOR* grip = MultiAnim_GetGripHolder();
  const int32_t frame = GameTimer_GetStepCount();
  for (int32_t i = 0; i < count; ++i) {
    GAME_ACTOR* p = parts[i].actor;
    const int32_t slot = parts[i].slot;
    SCENE_PARTICIPANT_WORDS* w = MultiAnim_GetSceneWords(p->anim_state);
    // The best table is indexed by slot and not by place in the ring, hence the range test on
    // slot.
    if ((p == grip && SPL::OnCourt(grip)) || !w || slot < 0 || slot >= GROUP_REACH_MAX_PARTICIPANTS) continue;
    for (int32_t h = 0; h < GROUP_REACH_HANDS; ++h) {
      const GROUP_REACH_BEST& b = best[slot][h];
      // A hand without a find keeps its old record, including the older stamp.
      if (!(b.weight > 0.0f)) continue;
      SCENE_REACH_TARGET& rec = w->reach[h];
      MultiAnim_WriteSceneReach(&rec, b.weight * blend, b.target, frame,
                                (p->anim_state->flag_word2 & SCENE_REACH_HELD_OFF) ? 1 : 0);
      if (p->physics) Anim_SetRigChannel(p->physics, GROUP_REACH_HAND_TABLE[h].channel, rec.target, rec.weight, 0);
    }
  }
  return 0;
}

// Has to be called on a remaining or joining actor who is in the animated state; for others it
// does nothing. If the first leads to the second and the second to a third who has left the state,
// a call on the first stops at the third and makes the second lead back to the first.
void MultiAnim_LinkSceneParticipant(GAME_ACTOR* actor) {
  MULTI_ANIM_PARTICIPANT* self = MultiAnim_GetSceneParticipantRecord(actor);
  if (!self || self->next == actor) return;
  // The last animated participant before the walk leaves the state (or
  // comes back round) points at the actor's successor.
  GAME_ACTOR* last = actor;
  GAME_ACTOR* p = self->next;
  // The step limit ends the walk when the chain closes on itself without passing the actor.
  for (int32_t n = 0; p && p != actor && n < GROUP_REACH_MAX_PARTICIPANTS; ++n) {
    MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetSceneParticipantRecord(p);
    if (!r) break;
    last = p;
    p = r->next;
  }
  // Nobody animated follows, so the actor becomes a ring of one, which the test at the top then
  // takes as finished.
  if (last == actor) {
    self->next = actor;
    return;
  }
  MultiAnim_GetSceneParticipantRecord(last)->next = actor;
}

MULTI_ANIM_PARTICIPANT* MultiAnim_GetSceneParticipantRecord(GAME_ACTOR* actor) {
  SPL::SCENE_STATE_BLOCK* b = SPL::In(actor, SCENE_ANIMATED_STATE) ? SPL::Block(actor) : nullptr;
  return b ? &b->participant : nullptr;
}

int32_t MultiAnim_GetSceneRoleParameter(const GAME_ACTOR* actor) {
  if (SPL::In(actor, SCENE_STANDING_STATE)) return SPL::Block(actor)->words.scene_parameter;
  if (SPL::In(actor, SCENE_ANIMATED_STATE)) return SPL::Block(actor)->words.role_parameter;
  return 0;
}

int32_t MultiAnim_IsSceneParticipantOf(const GAME_ACTOR* actor, const void* key) {
  return SPL::In(actor, SCENE_ANIMATED_STATE) && SPL::Block(actor)->participant.resource == key ? 1 : 0;
}

void MultiAnim_LeaveSceneState(GAME_ACTOR* actor) {
  if (!actor) return;
  for (ACTOR_ATTACHMENT* a = actor->attachments; a;) {
    // Read first, because the node may be taken out of the list before the loop moves on.
    ACTOR_ATTACHMENT* next = a->next;
    if (a->kind == SPL::kKindBall) {
      Ball_ReleaseFromHolder(static_cast<GAME_BALL*>(a->object), SPL::kBallReleased);
    } else {
      Anim_UnlinkNode(a);
      if (a->kind == SPL::kKindProp && a->object) static_cast<SPL::CARRIED_PROP*>(a->object)->released = 1;
    }
    a = next;
  }
  Anim_RestartMotionBlend(actor->physics);
  if (actor->body) actor->body->flags |= SPL::kAiLeaveFlags;
  if (actor->ai_record) actor->ai_record->second_flags |= SPL::kAiLeaveSecond;
  Actor_ExitAnimState(actor);
}
