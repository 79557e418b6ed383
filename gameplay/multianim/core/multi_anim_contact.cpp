#include "gameplay/multianim/core/multi_anim_contact.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/multianim/core/ball_grip.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/player_contact.h"

int32_t MultiAnim_IsInContactState(const ANIM_STATE* state) {
  if (!state || !state->desc) return 0;
  return static_cast<int32_t>(state->desc->id >> 24) == MULTIANIM_CONTACT_CATEGORY ? 1 : 0;
}

int32_t MultiAnim_CheckPlayerContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag) {
  // A holder's run into an opponent that draws a whistle ends the touch;
  // every other touch goes to the default dispatch.
  if (Ball_OnHolderCollision(a, b, flag)) return 1;
  return MultiAnim_OnActorsTouch(a, b, flag);
}

int32_t MultiAnim_TestActorStateCategory(int32_t category) {
  switch (category) {
    case 0x0A:
    case 0x16:
    case 0x17:
    case 0x26:
    case 0x27:
    case 0x30:
      return 1;
    default:
      return 0;
  }
}

int32_t MultiAnim_IsState01DReady(const ANIM_STATE*) { return 0; }

void MultiAnim_SetBallContactActor(GAME_BALL*, GAME_ACTOR*) {}

// ------------------------------------------------------------ contact state

const ANIM_STATE_DESC MULTIANIM_STATE_CONTACT = {0x42000000u, nullptr, MultiAnim_UpdateContactState,
                                                 MultiAnim_FinishContactState, MultiAnim_ExitContactState};

const MULTIANIM_CONTACT_JOINT HANDOFF_CONTACT_JOINTS[5] = {
    {14, 30.48f, 1.0f, 60.96f, 0.0f}, {20, 30.48f, 1.0f, 60.96f, 0.0f}, {12, 15.24f, 1.0f, 30.48f, 0.0f},
    {18, 15.24f, 1.0f, 30.48f, 0.0f}, {15, 15.24f, 1.0f, 30.48f, 0.0f}};
const MULTIANIM_CONTACT_HAND MULTIANIM_CONTACT_HANDS[2] = {{0, 14}, {1, 20}};

float MultiAnim_ContactWeight(const MULTIANIM_CONTACT_JOINT& r, float d) {
  if (d <= r.near) return r.near_weight;
  if (d >= r.far) return r.far_weight;
  return r.near_weight + (r.far_weight - r.near_weight) * (d - r.near) / (r.far - r.near);
}

namespace multi_anim_contact_local {
constexpr int32_t kRing = MULTI_ANIM_RING_LIMIT;
struct MEMBER {
  GAME_ACTOR* actor;
  MULTI_ANIM_PARTICIPANT* record;
  float place[2];
  int32_t heading;
};
void Turn(float x, float z, int32_t a, float* ox, float* oz) { MultiAnim_TurnPlanar(x, z, a, ox, oz); }
void Joint(const ANIM_CLIP* clip, int32_t j, float t, float out[3]) { MultiAnim_SamplePartJoint(clip, j, t, out); }
}  // namespace multi_anim_contact_local

void MultiAnim_ApplyContactHands(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor) {
  namespace L = multi_anim_contact_local;
  const MULTI_ANIM_UTIL* u = util ? util : MultiAnim_GetContactUtil();
  MULTI_ANIM_PARTICIPANT* own = u->GetParticipant(actor);
  if (!own || own->slot != 0 || !actor->anim_player || !actor->anim_player->layer_a) return;
  const float t = actor->anim_player->layer_a->time;
  const float c = actor->anim_player->blend_weight > 0.0f && actor->anim_player->old_pose ? actor->anim_player->blend_weight
                                                                                           : 1.0f;
  L::MEMBER ring[L::kRing];
  int32_t n = 0;
  for (GAME_ACTOR* a = actor; a && n < L::kRing; ++n) {
    MULTI_ANIM_PARTICIPANT* p = u->GetParticipant(a);
    if (!p) return;
    ring[n] = {a, p, {0, 0}, 0};
    if (!MultiAnim_GetLayoutPlacement(p->resource, p->slot, t, ring[n].place, &ring[n].heading)) return;
    a = p->next;
    if (a == actor) {
      ++n;
      break;
    }
  }
  const int32_t h0 = own->target_heading;
  float best[L::kRing][2] = {};
  float target[L::kRing][2][4] = {};
  for (int32_t i = 0; i < n; ++i) {
    const L::MEMBER& p = ring[i];
    const int32_t p_turn = p.heading + h0 + Anim_SampleRootAngle(p.record->animation, t);
    for (int32_t k = 1; k < n; ++k) {
      const L::MEMBER& m = ring[(i + k) % n];
      float d[2];
      L::Turn(m.place[0] - p.place[0], m.place[1] - p.place[1], h0, &d[0], &d[1]);
      const int32_t m_turn = m.heading + h0 + Anim_SampleRootAngle(m.record->animation, t);
      for (const MULTIANIM_CONTACT_JOINT& row : HANDOFF_CONTACT_JOINTS)
        for (const MULTIANIM_CONTACT_HAND& hand : MULTIANIM_CONTACT_HANDS) {
          float jm[3], jp[3], wm[3], wp[3];
          L::Joint(m.record->animation, row.joint, t, jm);
          L::Turn(jm[0], jm[2], m_turn, &wm[0], &wm[2]);
          wm[0] += d[0], wm[1] = jm[1], wm[2] += d[1];
          L::Joint(p.record->animation, hand.joint, t, jp);
          L::Turn(jp[0], jp[2], p_turn, &wp[0], &wp[2]);
          wp[1] = jp[1];
          const float dx = wm[0] - wp[0], dy = wm[1] - wp[1], dz = wm[2] - wp[2];
          const float w = MultiAnim_ContactWeight(row, std::sqrt(dx * dx + dy * dy + dz * dz));
          if (w <= best[i][hand.record]) continue;
          best[i][hand.record] = w;
          const ACTOR_PHYSICS* ph = p.actor->physics;
          if (!ph) continue;
          const ROOT_MODIFIER& rm = ph->root_modifier;
          const float mean = (p.actor->scale + m.actor->scale) * 0.5f;
          float x = 0.0f, z = 0.0f;
          L::Turn(jp[0] * rm.x_scale * p.actor->scale, jp[2] * rm.z_scale * p.actor->scale, ph->facing, &x, &z);
          float* out = target[i][hand.record];
          out[0] = ph->position[0] + x;
          out[2] = ph->position[2] + z;
          out[1] = Anim_SampleRootHeight(p.record->animation, t) * mean + jp[1] * mean +
                   (ph->height_offset + (m.actor->physics ? m.actor->physics->height_offset : 0.0f)) * 0.5f;
          out[3] = 1.0f;
        }
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = ring[i].actor;
    if (a->kind == ACTOR_KIND_PLAYER && a == MultiAnim_GetGripHolder()) continue;
    for (const MULTIANIM_CONTACT_HAND& hand : MULTIANIM_CONTACT_HANDS) {
      if (best[i][hand.record] <= 0.0f) continue;
      const float w = a->anim_state && (a->anim_state->flag_word2 & 0x40u) ? 0.0f : best[i][hand.record] * c;
      const int32_t mode = w <= 0.0f ? 0 : (w >= 1.0f ? 3 : 2);
      Anim_WriteReachChannel(a, hand.record, target[i][hand.record], w, GameTimer_GetStepCount(), mode, 0);
    }
  }
}

int32_t MultiAnim_UpdateContactState(GAME_ACTOR* actor) {
  const MULTI_ANIM_UTIL* u = MultiAnim_GetContactUtil();
  if (!MultiAnim_UpdateParticipant(u, actor)) return 0;
  const MULTI_ANIM_PARTICIPANT* p = u->GetParticipant(actor);
  if (p && !(p->candidate_flags & 4u)) MultiAnim_ApplyContactHands(u, actor);
  return 0;
}

void MultiAnim_FinishContactState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (actor && actor->kind == ACTOR_KIND_PLAYER && actor->anim_state) {
    actor->anim_state->pending_move = 0;
    actor->anim_state->pending_move_argument = 0;
  }
  Anim_SwitchToRequestedMove(actor);
}

void MultiAnim_ExitGroupState(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor) {
  MultiAnim_LeaveGroup(util, actor);
  MultiAnim_MarkBound(actor, 0);
  if (actor && actor->body) Actor_UnlinkBody(actor->body);
  // The common exit runs twice, as the group states always have.
  Actor_ExitAnimState(actor);
  Actor_ExitAnimState(actor);
}

void MultiAnim_ExitContactState(GAME_ACTOR* actor) { MultiAnim_ExitGroupState(MultiAnim_GetContactUtil(), actor); }
