#include "gameplay/multianim/core/multi_anim_group.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/offball_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_settings.h"

namespace multi_anim_group_local {

MULTI_ANIM_PARTICIPANT* Record(GAME_ACTOR* actor, const ANIM_STATE_DESC* state) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->desc != state) return nullptr;
  return static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(s));
}

const ANIM_STATE_DESC* Desc(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->desc : nullptr; }

void Lock(GAME_ACTOR* a, int32_t on) {
  if (!a || !a->anim_state) return;
  if (on) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  else a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}


const ANIM_LAYER* Layer(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->layer_a : nullptr; }

// The quiet switch of a group's end: no exit, no enter, block untouched.
void QuietSwitch(GAME_ACTOR* a, const ANIM_STATE_DESC* to) {
  ANIM_STATE* s = a->anim_state;
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->time_in_state = 0.0f;
  s->move_index = -1;
  s->desc = to;
}

void Release(GAME_ACTOR* a, int32_t full) {
  Lock(a, 0);
  if (full) MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
  else QuietSwitch(a, &ANIM_STATE_MOVE);
}

}  // namespace multi_anim_group_local

namespace MGL = multi_anim_group_local;

MULTI_ANIM_PARTICIPANT* MultiAnim_GetContactParticipant(GAME_ACTOR* actor) {
  return MGL::Record(actor, &MULTIANIM_STATE_CONTACT);
}
MULTI_ANIM_PARTICIPANT* MultiAnim_GetOffBallParticipant(GAME_ACTOR* actor) {
  return MGL::Record(actor, &MULTIANIM_STATE_OFFBALL);
}
const MULTI_ANIM_UTIL* MultiAnim_GetContactUtil() {
  static const MULTI_ANIM_UTIL contact{MultiAnim_GetContactParticipant};
  return &contact;
}

int32_t MultiAnim_GetBallHand(const MULTI_ANIM_PARTICIPANT_LIST* l, int32_t i) {
  if (!l || !l->ball_hand || i < 0 || i >= l->count || i >= MULTI_ANIM_PARTICIPANTS) return 0;
  for (int32_t k = 0; k < l->count && k < MULTI_ANIM_PARTICIPANTS; ++k)
    if (k != i && l->weights[k].position != 0.0f) return 0;
  const GAME_ACTOR* a = l->actors[i];
  if (!a || a != MultiAnim_BallHolder() || a->kind != ACTOR_KIND_PLAYER || GameMode_IsLocalVariant2()) return 0;
  if (!a->anim_state || (a->anim_state->flag_word1 & 0x20u)) return 0;
  if (a->anim_state->flag_word1 & 0x400000u) return 1;
  if (a->anim_state->flag_word1 & 0x800000u) return 2;
  return 0;
}

int32_t MultiAnim_StartMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_MATCH* m, const ANIM_STATE_DESC* state,
                             const void* block) {
  if (!m || !m->candidate) return 0;
  const MULTI_ANIM_UTIL* u = util ? util : MultiAnim_GetContactUtil();
  const ANIM_STATE_DESC* desc = state ? state : &MULTIANIM_STATE_CONTACT;
  const MULTI_ANIM_PARTICIPANT_LIST& l = m->list;
  const int32_t n = std::clamp(l.count, 0, MULTI_ANIM_PARTICIPANTS);
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = l.actors[i];
    if (!a || !a->anim_state) continue;
    MGL::Lock(a, 0);
    MultiAnim_SwitchAnimState(a, desc, block);
    MGL::Lock(a, 1);
    MULTI_ANIM_PARTICIPANT* p = static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(a->anim_state));
    const MULTI_ANIM_TARGET& t = m->alignment.targets[i];
    MULTI_ANIM_PART part;
    MultiAnim_GetPart(l.resource, i, &part);
    const MULTI_ANIM_SLOT& slot = m->candidate->participants[i];
    p->resource = l.resource;
    std::memcpy(p->target, t.position, sizeof p->target);
    p->target_heading = t.heading;
    p->slot = i;
    p->next = l.actors[(i + 1) % n];
    p->candidate_flags = m->mirrored ? u->MirrorFlags(m->candidate->flags_a) : m->candidate->flags_a;
    p->participant_flags = m->mirrored ? u->MirrorSideFlags(slot.flags) : slot.flags;
    p->animation = part.animation;
    p->scale = m->alignment.scale;
    p->ball_hand = MultiAnim_GetBallHand(&l, i);
    const float* pos = a->physics ? a->physics->position : t.position;
    p->error[0] = t.position[0] - pos[0];
    p->error[1] = t.position[2] - pos[2];
    p->progress = 0.0f;
    p->correction_start = l.start_time;
    p->correction_end = l.start_time + l.correction_window;
    if (p->ball_hand) {
      MultiAnim_GetJointWorld(a, p->ball_hand == 1 ? 8 : 4, p->ball_hand_target);
      uint32_t& w = a->anim_state->flag_word1;
      w = p->ball_hand == 1 ? (w | 0x400000u) & ~0x800000u : (w | 0x800000u) & ~0x400000u;
    }
    u->PlayParticipantAnim(a, m);
  }
  if (n >= 2 && n <= 4) Actor_LinkActors(l.actors, n);
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = l.actors[i];
    if ((m->candidate->participants[i].flags & MULTI_ANIM_PART_CPU_RELEASE) && MultiAnim_CountsAsHuman(a))
      MultiAnim_LeaveGroup(u, a);
  }
  return 1;
}

int32_t MultiAnim_StartCandidate(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_MATCH* m, const ANIM_STATE_DESC* state,
                                 const void* block) {
  if (!m || !m->candidate || !m->list.resource || m->list.count <= 0) return 0;
  const MULTI_ANIM_UTIL* u = util ? util : MultiAnim_GetContactUtil();
  if (!MultiAnim_StartMatch(u, m, state, block)) return 0;
  const ANIM_STATE_DESC* desc = state ? state : &MULTIANIM_STATE_CONTACT;
  const int32_t n = std::min(m->list.count, MULTI_ANIM_PARTICIPANTS);
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = m->list.actors[i];
    // An exit that switched the actor on, or a part without its clip,
    // leaves the group unstarted.
    const MULTI_ANIM_PARTICIPANT* p = MGL::Desc(a) == desc ? u->GetParticipant(a) : nullptr;
    const ANIM_LAYER* layer = MGL::Layer(a);
    if (!p || !p->animation || !layer || layer->clip != p->animation) return 0;
  }
  return 1;
}

int32_t MultiAnim_UpdateParticipant(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor) {
  const MULTI_ANIM_UTIL* u = util ? util : MultiAnim_GetContactUtil();
  MULTI_ANIM_PARTICIPANT* p = u->GetParticipant(actor);
  if (!p) return 0;
  const ANIM_LAYER* layer = MGL::Layer(actor);
  const float t = layer ? layer->time : 0.0f;
  if (layer && t > p->correction_start && layer->rate >= 0.0f)
    Anim_EaseOffset(actor, 0, t - p->correction_start, p->correction_end - p->correction_start, p->error[0],
                    p->error[1], &p->progress);
  if (p->ball_hand && p->correction_end > t) {
    const int32_t channel = p->ball_hand == 1 ? 0 : 1;
    const float weight = actor->anim_state->flag_word2 & 0x40u ? 0.0f : 1.0f;
    const int32_t mode = weight <= 0.0f ? 0 : (weight >= 1.0f ? 3 : 2);
    Anim_WriteReachChannel(actor, channel, p->ball_hand_target, weight, GameTimer_GetStepCount(), mode, 0);
  }
  if (u->IsEnabled()) {
    // A ring of n members closes in n steps, the link back to the actor
    // counted too.
    GAME_ACTOR* a = p->next;
    int32_t steps = 1;
    while (a != actor) {
      const MULTI_ANIM_PARTICIPANT* q = u->GetParticipant(a);
      if (!a || MGL::Desc(a) != MGL::Desc(actor) || !q || ++steps > MULTI_ANIM_RING_LIMIT) {
        MultiAnim_EndGroup(u, actor, 1);
        return 0;
      }
      a = q->next;
    }
  }
  return 1;
}

MULTI_ANIM_PARTICIPANT* MultiAnim_LeaveGroup(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor) {
  const MULTI_ANIM_UTIL* u = util ? util : MultiAnim_GetContactUtil();
  MULTI_ANIM_PARTICIPANT* p = u->GetParticipant(actor);
  if (!p) return nullptr;
  GAME_ACTOR* prev = actor;
  GAME_ACTOR* a = p->next;
  for (int32_t steps = 0; a && a != actor; ++steps) {
    const MULTI_ANIM_PARTICIPANT* q = u->GetParticipant(a);
    if (!q || steps >= MULTI_ANIM_RING_LIMIT || (u->IsEnabled() && MGL::Desc(a) != MGL::Desc(actor))) {
      MultiAnim_EndGroup(u, actor, 0);
      return p;
    }
    prev = a;
    a = q->next;
  }
  if (!a) {
    MultiAnim_EndGroup(u, actor, 0);
    return p;
  }
  if (prev != actor) u->GetParticipant(prev)->next = p->next;
  p->next = actor;
  MGL::Lock(actor, 0);
  return p;
}

void MultiAnim_EndGroup(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor, int32_t full) {
  const MULTI_ANIM_UTIL* u = util ? util : MultiAnim_GetContactUtil();
  if (!actor || !actor->anim_state) return;
  const MULTI_ANIM_PARTICIPANT* own = u->GetParticipant(actor);
  const ANIM_MULTI_CLIP* resource = own ? own->resource : nullptr;
  const ANIM_STATE_DESC* desc = MGL::Desc(actor);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a == actor || MGL::Desc(a) != desc) continue;
    const MULTI_ANIM_PARTICIPANT* q = u->GetParticipant(a);
    if (!q || q->resource != resource) continue;
    MGL::Release(a, full);
  }
  MGL::Release(actor, full);
}

int32_t MultiAnim_FindOffBallMove(GAME_ACTOR* actor, MULTI_ANIM_MATCH* out) {
  if (!actor || !out || !actor->team || !actor->team->opponent) return 0;
  GAME_ACTOR* defender = nullptr;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o && !defender; o = Actor_GetNextTeammate(o)) {
    const TEAM_CONTROL_RECORD* ctl = CourtEval_GetTeamControl(o->team);
    const int32_t slot = Actor_GetCourtSlot(o);
    if (ctl && slot >= 1 && slot < COURTEVAL_MATCHUP_SLOTS && ctl->assigned_opponents[slot] == actor) defender = o;
  }
  if (!defender) return 0;
  MULTI_ANIM_REQUEST r{};
  r.actors[0] = actor;
  r.actors[1] = defender;
  // Toward the ball; without a ball there is nothing to face.
  if (MultiAnim_BallPosition(r.constraints[0].point)) r.constraints[0].kind = 2;
  int32_t count = 0;
  const MULTI_ANIM_CANDIDATE* const* table = MultiAnim_GetOffBallTable(&count);
  if (MultiAnim_FindBestMatch(MultiAnim_GetOffBallUtil(), table, count, &r, out) > 500.0f) return 0;
  out->list.rate = MultiAnim_GetOffBallRate(actor);
  return 1;
}

float MultiAnim_GetOffBallRate(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(actor);
  const float rating = gs ? static_cast<float>(Player_GetRating(gs, 26)) : 0.0f;
  return std::clamp(0.75f + rating * 0.4f / 99.0f, 0.75f, 1.15f);
}

int32_t MultiAnim_StartOffBallMove(const MULTI_ANIM_MATCH* m, int32_t value_a, int32_t value_b) {
  const OFFBALL_MULTI_ANIM_UTIL* u = MultiAnim_GetOffBallUtil();
  if (!m || !MultiAnim_StartMatch(u, m, &MULTIANIM_STATE_OFFBALL, nullptr)) return 0;
  for (int32_t i = 0; i < m->list.count && i < MULTI_ANIM_PARTICIPANTS; ++i) {
    GAME_ACTOR* a = m->list.actors[i];
    MULTI_ANIM_PARTICIPANT* p = a && a->anim_state
                                    ? static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(a->anim_state))
                                    : nullptr;
    if (!p) continue;
    p->lead_mark = i == m->lead ? 1 : 0;
    p->value_b = value_b;
    p->value_a = value_a;
    a->anim_state->flag_word2 |= 2u;
  }
  return 1;
}
