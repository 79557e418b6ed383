/*
 * Starts, steps and ends the clips that actors play in the teaser, either alone or as roles of a
 * shared set. Table entries are found by name hash and turned into requests, one at a time or
 * dealt over a cast; the start call then turns a request into a state switch, a slot of state
 * words, a start pose and, by flag, a ball, a toss or a prop. Two state descriptors bring the
 * per-frame, finish and exit calls back here, and the exit frees the slot and hands the actor back
 * to the AI. The tables must be bound before requests are built from their bound entries. Service
 * entries may be null, so each is tested before it is called.
 */
#include "presentation/teaser/teaser_anims.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/gaze/expression_layer.h"

namespace teaser_anims_local {

// The AI flag word's bits 0 (busy), 1 and 2 (queued); the second word's bit 1.
constexpr uint32_t kAiBusy = 0x1u;
constexpr uint32_t kAiQueued = 0x6u;
constexpr uint32_t kAiBusyAndQueued = kAiBusy | kAiQueued;
constexpr uint32_t kAiSecondBit1 = 0x2u;

TEASER_ANIM_SERVICES services;

// The state words of the actors playing in a teaser state, by actor: the
// teaser's share of the actor's state record, kept beside it so that no
// other state's view of the routine block is disturbed.
constexpr int32_t kWordSlots = 48;
// A null actor marks a free slot. Both kinds of words sit side by side, and the descriptor of the
// actor's current state decides which of them may be read.
struct WORD_SLOT {
  GAME_ACTOR* actor;
  TEASER_SINGLE_STATE_WORDS single;
  TEASER_ROLE_RECORD role;
};
WORD_SLOT slots[kWordSlots];

// Finds the actor's slot, or claims a free one when make is set. The whole array is searched
// before a free slot is used, so an actor never holds two. The result is null for a null actor,
// for a lookup that finds nothing and when all 48 slots are taken, so callers must test it.
WORD_SLOT* SlotOf(GAME_ACTOR* actor, int32_t make) {
  if (!actor) return nullptr;
  WORD_SLOT* free_slot = nullptr;
  for (WORD_SLOT& s : slots) {
    if (s.actor == actor) return &s;
    if (!s.actor && !free_slot) free_slot = &s;
  }
  if (!make || !free_slot) return nullptr;
  *free_slot = WORD_SLOT{};
  free_slot->actor = actor;
  return free_slot;
}

float GameTime() { return services.Util_GetGameTime ? services.Util_GetGameTime() : 0.0f; }

// Compares the descriptor's address rather than its id, because the single and the role state
// share TEASER_ANIM_STATE_ID.
int32_t InTeaserState(const GAME_ACTOR* actor, const ANIM_STATE_DESC* desc) {
  return actor && actor->anim_state && actor->anim_state->desc == desc ? 1 : 0;
}

// p + k (dx cos t + dz sin t, 0, dz cos t - dx sin t), t the 16-bit heading.
void AddTurned(float out[4], const float base[4], float dx, float dz, float k, int32_t heading) {
  // 65536 heading units make a full turn. At 16384 the cosine is 0 and the sine 1, so an offset of
  // dz = 1 moves the point by +k in x and dx = 1 moves it by -k in z. Height and the fourth
  // component pass through unturned.
  const float t = static_cast<float>(heading) * 6.28318530718f / 65536.0f;
  const float c = std::cos(t), s = std::sin(t);
  out[0] = base[0] + k * (dx * c + dz * s);
  out[1] = base[1];
  out[2] = base[2] + k * (dz * c - dx * s);
  out[3] = base[3];
}

float EventTimeOr(const ANIM_CLIP* clip, int32_t id, float fallback) {
  if (!clip || !Anim_FindEvent(clip, id)) return fallback;
  return Anim_GetEventTime(clip, id);
}

int32_t IsPlayerKind(const GAME_ACTOR* a) {
  return a && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) ? 1 : 0;
}

}  // namespace teaser_anims_local

namespace TAL = teaser_anims_local;

const ANIM_STATE_DESC TEASER_SINGLE_ANIM_STATE = {TEASER_ANIM_STATE_ID, nullptr, &Presentation_UpdateTeaserAnimState,
                                                  &Anim_DefaultFinish, &Presentation_ExitTeaserAnimState};
// Its id equals the single state's; only the handlers and the descriptor's address differ.
const ANIM_STATE_DESC TEASER_ROLE_ANIM_STATE = {TEASER_ANIM_STATE_ID, nullptr, &Presentation_UpdateTeaserRoleState,
                                                &Presentation_FinishTeaserRoleState, &Presentation_ExitTeaserRoleState};

// Common end of both states. The slot is freed first, so from here on the actor's state words can
// no longer be reached; anything that needs them, such as leaving the role ring, must come before
// this call.
void Presentation_EndTeaserAnimState(GAME_ACTOR* actor) {
  if (TAL::WORD_SLOT* s = TAL::SlotOf(actor, 0)) s->actor = nullptr;
  if (!actor) return;
  // What the animation had him carry is let go; a carried object opens
  // with its done word.
  while (ACTOR_ATTACHMENT* node = Player_FindAttachedNode(actor)) {
    // The search starts again from the actor on each pass, so the loop only moves on because the
    // node just found is unlinked.
    Anim_UnlinkNode(node);
    if (node->object) *static_cast<int32_t*>(node->object) = 1;
  }
  Anim_RestartMotionBlend(actor->physics);
  // The AI takes the actor back: its busy and queued bits, and the second
  // word's bit 1, as a scripted animation leaves them.
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags |= TAL::kAiBusyAndQueued;
    ai->second_flags |= TAL::kAiSecondBit1;
  }
  Actor_ExitAnimState(actor);
}

// Only the toss needs work each frame. The words are fetched through the state check, so an actor
// that has left the single state is not stepped.
int32_t Presentation_UpdateTeaserAnimState(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 0;
  TEASER_SINGLE_STATE_WORDS* w = Presentation_GetTeaserStateWords(actor);
  if (!w || !(w->flags & TEASER_FLAG_TOSS)) return 0;
  // Without a ball there is nothing to throw; dropping the flag makes later frames leave at the
  // test above.
  if (!w->toss_ball) {
    w->flags &= ~TEASER_FLAG_TOSS;
    return 0;
  }
  Presentation_StepTeaserToss(actor, w);
  return 0;
}
void Presentation_ExitTeaserAnimState(GAME_ACTOR* actor) { Presentation_EndTeaserAnimState(actor); }

// Each frame the multi-actor ring step keeps the set's actors placed
// relative to one another, through their role records.
int32_t Presentation_UpdateTeaserRoleState(GAME_ACTOR* actor) {
  // The ring step gets the record getter rather than a record, so it can look up the other actors
  // of the ring itself.
  if (actor && TAL::services.MultiAnim_StepRoleRing)
    TAL::services.MultiAnim_StepRoleRing(&Presentation_GetTeaserRoleRecord, actor);
  return 0;
}
void Presentation_FinishTeaserRoleState(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  Actor_ResetAIRecord(Actor_GetAiRecord(actor));
  Anim_DefaultFinish(actor, ended);
}
// Unlinking must come first: it reads the actor's role record, which is out of reach once the slot
// is freed, and the actor before him would go on pointing at him.
void Presentation_ExitTeaserRoleState(GAME_ACTOR* actor) {
  Presentation_UnlinkTeaserRole(actor);
  Presentation_EndTeaserAnimState(actor);
}

// The table is copied, so the caller's struct need not outlive the call. Null puts back the
// default table.
void Presentation_SetTeaserAnimServices(const TEASER_ANIM_SERVICES* s) {
  TAL::services = s ? *s : TEASER_ANIM_SERVICES{};
}
const TEASER_ANIM_SERVICES& Presentation_GetTeaserAnimServices() { return TAL::services; }

TEASER_SINGLE_STATE_WORDS* Presentation_GetTeaserStateWords(GAME_ACTOR* actor) {
  if (!TAL::InTeaserState(actor, &TEASER_SINGLE_ANIM_STATE)) return nullptr;
  TAL::WORD_SLOT* s = TAL::SlotOf(actor, 0);
  return s ? &s->single : nullptr;
}
// Null unless the actor is in the role state and holds a slot. The ring walk relies on this to
// notice an actor that has already left.
TEASER_ROLE_RECORD* Presentation_GetTeaserRoleRecord(GAME_ACTOR* actor) {
  if (!TAL::InTeaserState(actor, &TEASER_ROLE_ANIM_STATE)) return nullptr;
  TAL::WORD_SLOT* s = TAL::SlotOf(actor, 0);
  return s ? &s->role : nullptr;
}

// Takes the actor out of the singly linked ring by walking on from his successor until his
// predecessor is found. In A to B to C to A, when B leaves, the walk passes C, finds A pointing at
// B and points A at C. In a ring of two the one who stays ends up pointing at himself, which the
// first test treats as nothing to unlink.
void Presentation_UnlinkTeaserRole(GAME_ACTOR* actor) {
  TEASER_ROLE_RECORD* own = Presentation_GetTeaserRoleRecord(actor);
  if (!own || !own->next_actor || own->next_actor == actor) return;
  GAME_ACTOR* at = own->next_actor;
  // The walk is bounded by the set size, so a chain that never comes back to the actor still ends.
  for (int32_t guard = 0; at && guard < TEASER_SET_ROLES; ++guard) {
    TEASER_ROLE_RECORD* r = Presentation_GetTeaserRoleRecord(at);
    if (!r) return;  // the walk stops at an actor out of the ring's state
    if (r->next_actor == actor) {
      r->next_actor = own->next_actor;
      return;
    }
    at = r->next_actor;
  }
}

// ---- the tables ----

void Presentation_BindTeaserAnimTables() {
  // Only the bound kinds get their pointer here. Looked-up kinds are found by hash each time a
  // request is built or a set's animation is asked for.
  auto single = [](uint32_t hash) -> const ANIM_CLIP* {
    return Anim_FindSingleActorAnim(hash, TEASER_ANIM_CONTEXT, 1);
  };
  TEASER_SINGLE_ANIM* table = Presentation_GetTeaserSingleTable();
  for (int32_t i = 0; i < TEASER_SINGLE_ANIMS; ++i)
    if (table[i].kind == TEASER_ANIM_BOUND) table[i].animation = single(table[i].name_hash);
  TEASER_ANIM_SET* sets = Presentation_GetTeaserSetTable();
  for (int32_t i = 0; i < TEASER_ANIM_SETS; ++i) {
    TEASER_SET_DESC* d = sets[i].desc;
    if (d && d->kind == TEASER_ANIM_BOUND) d->animation = single(d->name_hash);
    // A multi-actor clip goes into the same pointer as a single clip, so the kind has to be
    // checked before the pointer is cast.
    if (d && d->kind == TEASER_ANIM_MULTI_BOUND)
      d->animation = Anim_FindMultiActorAnim(d->name_hash, TEASER_ANIM_CONTEXT, 1);
    for (TEASER_ROLE_ENTRY& r : sets[i].roles)
      if (r.kind == TEASER_ANIM_BOUND && r.role != TEASER_ROLE_EMPTY) r.animation = single(r.name_hash);
  }
}

TEASER_SINGLE_ANIM* Presentation_FindTeaserAnim(uint32_t hash) {
  TEASER_SINGLE_ANIM* table = Presentation_GetTeaserSingleTable();
  for (int32_t i = 0; i < TEASER_SINGLE_ANIMS; ++i)
    if (table[i].name_hash == hash) return &table[i];
  return nullptr;
}

// A set answers to its own hash and to that of each of its non-empty role entries. Sets are tried
// in table order, so the first match wins when a hash occurs in more than one.
TEASER_ANIM_SET* Presentation_FindTeaserAnimSet(uint32_t hash) {
  TEASER_ANIM_SET* sets = Presentation_GetTeaserSetTable();
  for (int32_t i = 0; i < TEASER_ANIM_SETS; ++i) {
    if (sets[i].desc && sets[i].desc->name_hash == hash) return &sets[i];
    for (const TEASER_ROLE_ENTRY& r : sets[i].roles)
      if (r.role != TEASER_ROLE_EMPTY && r.name_hash == hash) return &sets[i];
  }
  return nullptr;
}

// ---- requests ----

void Presentation_InitTeaserAnimRequest(TEASER_ANIM_REQUEST* r) {
  if (!r) return;
  *r = TEASER_ANIM_REQUEST{};
  // A zeroed scale would collapse offsets onto the base point, so the neutral value is 1.
  r->scale = 1.0f;
  r->role = TEASER_ROLE_OWN;
  r->focus_row = -1;
}

// Fills the request from a table entry but leaves link, set_animation and next_actor alone, so a
// fresh request should go through the init call first: a leftover link makes the start return
// without playing.
void Presentation_BuildTeaserAnimRequest(const TEASER_SINGLE_ANIM* e, TEASER_ANIM_REQUEST* r) {
  if (!e || !r) return;
  // A kind that is neither bound nor looked up gives a request without a clip.
  r->animation = e->kind == TEASER_ANIM_BOUND         ? e->animation
                 : e->kind == TEASER_ANIM_LOOKED_UP ? Anim_FindClip(0, e->name_hash)
                                                     : nullptr;
  r->scale = 1.0f;
  r->start_time = 0.0f;
  r->role = TEASER_ROLE_OWN;
  r->place = 1;
  r->assigned = 1;
  std::memcpy(r->position, e->placement, sizeof r->position);
  r->heading = e->heading;
  r->flags = e->flags;
  r->focus_row = e->focus_row;
  // The request points into the table entry instead of copying the prop, so the entry must outlive
  // the request.
  r->prop = &e->prop;
}

// A description bound to a single-actor clip gives null here, because its pointer is not a
// multi-actor clip and must not be cast to one.
const ANIM_MULTI_CLIP* Presentation_GetTeaserSetAnimation(const TEASER_ANIM_SET* set) {
  const TEASER_SET_DESC* d = set ? set->desc : nullptr;
  if (!d) return nullptr;
  if (d->kind == TEASER_ANIM_MULTI_BOUND) return static_cast<const ANIM_MULTI_CLIP*>(d->animation);
  if (d->kind == TEASER_ANIM_SET_LOOKED_UP) return Anim_FindMultiClip(TEASER_SET_CONTEXT, d->name_hash);
  return nullptr;
}

// Deals the set's entries over the cast, at most one entry per actor and one actor per entry, in
// falling priority, then places the roles. requests[i] belongs to cast[i]. An actor that gets no
// entry keeps his request as the caller left it, so requests should arrive initialised.
void Presentation_PlaceTeaserAnimSet(TEASER_ANIM_REQUEST* requests, const TEASER_ANIM_SET* set,
                                     GAME_ACTOR* const* cast, int32_t count, float s) {
  if (!requests || !set || !cast) return;
  // The bookkeeping arrays below hold TEASER_SET_ROLES items, so a larger cast is cut to that
  // size.
  if (count > TEASER_SET_ROLES) count = TEASER_SET_ROLES;
  int32_t taken[TEASER_SET_ROLES] = {};   // cast actor has an entry
  int32_t filled[TEASER_SET_ROLES] = {};  // role entry given
  int32_t excluded[TEASER_SET_ROLES] = {};
  for (int32_t i = 0; i < count; ++i)
    excluded[i] = !cast[i] || (TAL::services.Presentation_IsActorExcluded &&
                               TAL::services.Presentation_IsActorExcluded(cast[i]));
  auto free_actor = [&](int32_t i) { return i < count && !excluded[i] && !taken[i]; };
  auto fill = [&](int32_t e, int32_t i) {
    const TEASER_ROLE_ENTRY& r = set->roles[e];
    TEASER_ANIM_REQUEST& q = requests[i];
    if (r.role == TEASER_ROLE_OWN) {
      if (r.kind == TEASER_ANIM_BOUND) q.animation = r.animation;
      else if (r.kind == TEASER_ANIM_LOOKED_UP) q.animation = Anim_FindClip(0, r.name_hash);
      else if (r.kind != TEASER_ANIM_NONE) q.animation = nullptr;
      // A court-relative entry keeps its raw offset, which is resolved against the court when the
      // actor is started. Otherwise the offset is added to the set's base in x, y and z, and the
      // fourth component comes from the base alone.
      if (r.flags & TEASER_FLAG_COURT_RELATIVE) std::memcpy(q.position, r.offset, sizeof q.position);
      else
        for (int32_t k = 0; k < 4; ++k) q.position[k] = set->base[k] + (k < 3 ? r.offset[k] : 0.0f);
      q.heading = r.heading;
    } else {
      // Only entries other than TEASER_ROLE_OWN take the shared start time; an own entry keeps the
      // one already in the request.
      q.start_time = s;
    }
    q.link = nullptr;
    q.set_animation = nullptr;
    q.scale = 1.0f;
    q.place = 1;
    q.assigned = 1;
    q.role = r.role;
    q.flags = r.flags;
    q.focus_row = r.focus_row;
    q.prop = &r.prop;
    taken[i] = 1;
    filled[e] = 1;
  };
  auto is_role = [&](int32_t e) { return set->roles[e].role >= 0 && set->roles[e].role < TEASER_ROLE_EMPTY; };
  // 1: entries naming a player.
  for (int32_t e = 0; e < TEASER_SET_ROLES; ++e) {
    const TEASER_ROLE_ENTRY& r = set->roles[e];
    // A named entry whose player is not in the cast stays unfilled here, and the later passes may
    // give it to someone else, as they do not look at the name.
    if (r.role == TEASER_ROLE_EMPTY || r.player == TEASER_ANY_PLAYER) continue;
    for (int32_t i = 0; i < count; ++i) {
      if (!free_actor(i)) continue;
      const PLAYERDATA* p = Actor_GetPlayerRow(cast[i]);
      if (p && Player_GetNameHash(p) == r.player) {
        fill(e, i);
        break;
      }
    }
  }
  // 2 and 3: roles with the fill-first bit, then the other roles.
  for (int32_t pass = 0; pass < 2; ++pass)
    for (int32_t e = 0; e < TEASER_SET_ROLES; ++e) {
      if (filled[e] || !is_role(e)) continue;
      if (pass == 0 && !(set->roles[e].flags & TEASER_FLAG_FILL_FIRST)) continue;
      for (int32_t i = 0; i < count; ++i)
        if (free_actor(i)) {
          fill(e, i);
          break;
        }
    }
  // 4: every still free actor takes the first unfilled usable entry.
  for (int32_t i = 0; i < count; ++i) {
    // Actors are left over here only if the passes above have filled every role entry, so what
    // remains for them is the entries outside the role range.
    if (!free_actor(i)) continue;
    for (int32_t e = 0; e < TEASER_SET_ROLES; ++e) {
      const TEASER_ROLE_ENTRY& r = set->roles[e];
      if (filled[e] || r.role == TEASER_ROLE_EMPTY || (r.role == TEASER_ROLE_OWN && r.kind == TEASER_ANIM_NONE)) continue;
      fill(e, i);
      break;
    }
  }
  // Runs after all the dealing, because the mean scale and the ring depend on every role that was
  // given out.
  Presentation_PlaceTeaserRoles(requests, set, cast, count);
}

// Places the role actors round the set's base, with offsets and headings from the multi-actor
// clip, and links them into a ring. Requests without a role are left untouched.
void Presentation_PlaceTeaserRoles(TEASER_ANIM_REQUEST* requests, const TEASER_ANIM_SET* set, GAME_ACTOR* const* cast,
                                   int32_t count) {
  float mean = 0.0f;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i)
    if (requests[i].assigned && requests[i].role >= 0 && requests[i].role < TEASER_ROLE_EMPTY) {
      mean += cast[i]->scale;
      ++n;
    }
  if (n == 0) return;
  // The roles share one scale so that their offsets fit together: actors of 1.0 and 1.1 are both
  // placed at 1.05.
  mean /= static_cast<float>(n);
  const ANIM_MULTI_CLIP* R = Presentation_GetTeaserSetAnimation(set);
  for (int32_t i = 0; i < count; ++i) {
    TEASER_ANIM_REQUEST& q = requests[i];
    if (!q.assigned || q.role < 0 || q.role >= TEASER_ROLE_EMPTY) continue;
    q.set_animation = R;
    q.scale = mean;
    float dx = 0.0f, dz = 0.0f;
    int32_t turn = 0;
    if (R && static_cast<uint32_t>(q.role) < R->actor_count) {
      const ANIM_MULTI_ACTOR_ENTRY& a = Anim_MultiClipEntries(R)[q.role];
      q.animation = a.clip.get();
      // The first two words hold float bits, so they are copied, not converted; the third is an
      // integer heading.
      std::memcpy(&dx, &a.words[0], 4);
      std::memcpy(&dz, &a.words[1], 4);
      turn = static_cast<int32_t>(a.words[2]);
    } else {
      q.animation = nullptr;
    }
    TAL::AddTurned(q.position, set->base, dx, dz, mean, set->base_heading);
    // The mask wraps the sum into one turn: 0xC000 + 0x8000 gives 0x4000.
    q.heading = (set->base_heading + turn) & 0xFFFF;
    // The modulo closes the ring: with three roles, 0 links to 1, 1 to 2 and 2 back to 0. A lone
    // role links to itself.
    const int32_t next_role = (q.role + 1) % n;
    q.next_actor = nullptr;
    for (int32_t j = 0; j < count; ++j)
      if (requests[j].assigned && requests[j].role == next_role) q.next_actor = cast[j];
  }
}

// Works back from where the clip should arrive to where it must begin. If the court object's
// bounds cannot be had, the result stays at the origin with heading 0.
void Presentation_GetCourtRelativeStart(const TEASER_ANIM_REQUEST* q, GAME_ACTOR* actor, float out[4],
                                        int32_t* out_heading) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  *out_heading = 0;
  if (!q || !actor) return;
  // The sign picks the end of the court: -1 for the team of game record 0, +1 otherwise, swapped
  // in a mirrored venue.
  float s = actor->team && actor->team == Player_GetTeamGameRecord(0) ? -1.0f : 1.0f;
  if (TAL::services.GameMode_IsVenueMirrored && TAL::services.GameMode_IsVenueMirrored()) s = -s;
  float first = 0.0f, second = 0.0f;
  if (!TAL::services.Actor_FindCourtObjectBounds ||
      !TAL::services.Actor_FindCourtObjectBounds(s < 0.0f ? 1 : 0, &first, &second))
    return;
  // Takes the bound nearer to z = 0; bounds of -5 and 4 give 4.
  const float z_ref = std::fabs(first) < std::fabs(second) ? first : second;
  const float k = q->role >= 0 && q->role < TEASER_ROLE_EMPTY ? q->scale : actor->scale;
  const float p[4] = {k * q->position[0], k * q->position[1], z_ref - s * k * q->position[2], 1.0f};
  ANIM_ROOT_DELTA d{};
  if (q->animation) Anim_SampleRootDelta(q->animation, 0.0f, TAL::EventTimeOr(q->animation, TEASER_EVENT_ARRIVE, 0.0f), &d);
  // At the +1 end the heading is turned by half a turn, and the clip's own turn up to the arrival
  // is taken off so that the actor faces the wanted way on arriving. A heading of 0x4000 with no
  // root turn becomes 0xC000.
  const int32_t heading = (q->heading - (s > 0.0f ? 32768 : 0) - d.heading) & 0xFFFF;
  // The root travel is subtracted, so playing the clip up to its arrive event brings the actor to
  // p.
  TAL::AddTurned(out, p, -d.dx, -d.dz, k, heading);
  *out_heading = heading;
}

// Gives the pose for a clip entered at start_time: the base pose plus the root motion the clip
// would have covered by then. For a court-relative request started exactly at its arrive event,
// this addition cancels the earlier subtraction and leaves the arrival point.
void Presentation_GetTeaserAnimStart(const TEASER_ANIM_REQUEST* q, GAME_ACTOR* actor, float out[4],
                                     int32_t* out_heading) {
  float base[4] = {q->position[0], q->position[1], q->position[2], q->position[3]};
  int32_t heading = q->heading;
  if (q->flags & TEASER_FLAG_COURT_RELATIVE) Presentation_GetCourtRelativeStart(q, actor, base, &heading);
  // Roles use the shared scale in the request, other actors their own.
  const float k = q->role >= 0 && q->role < TEASER_ROLE_EMPTY ? q->scale : (actor ? actor->scale : 1.0f);
  ANIM_ROOT_DELTA d{};
  if (q->animation) Anim_SampleRootDelta(q->animation, 0.0f, q->start_time, &d);
  TAL::AddTurned(out, base, d.dx, d.dz, k, heading);
  *out_heading = (heading + d.heading) & 0xFFFF;
}

// A clip entered at or after its catch has no throw left to wait for, so the toss becomes a ball
// in the hands. With the catch at 1.2 and a start at 1.5 the flag is swapped; with a start at 1.0,
// or no catch event, the toss stays.
uint32_t Presentation_ResolveTeaserTossFlags(const TEASER_ANIM_REQUEST* q) {
  uint32_t f = q->flags;
  if ((f & TEASER_FLAG_TOSS) && q->animation && Anim_FindEvent(q->animation, TEASER_EVENT_CATCH) &&
      q->start_time >= Anim_GetEventTime(q->animation, TEASER_EVENT_CATCH))
    f = (f & ~TEASER_FLAG_TOSS) | TEASER_FLAG_BALL;
  return f;
}

// Works out where the catching bone will be at the catch and when the ball must leave. It reads
// the actor's present position and facing, so he has to be placed first.
void Presentation_PrepareTeaserToss(GAME_ACTOR* actor, const ANIM_CLIP* clip, TEASER_SINGLE_STATE_WORDS* w) {
  if (!w) return;
  const TEASER_ANIM_SERVICES& sv = TAL::services;
  const float catch_at = TAL::EventTimeOr(clip, TEASER_EVENT_CATCH, 0.0f);
  float ground[3] = {};
  if (sv.Player_GetCourtPosition) sv.Player_GetCourtPosition(actor, ground);
  float bone[3] = {};
  if (sv.Player_GetAnimBoneOffset) sv.Player_GetAnimBoneOffset(clip, TEASER_TOSS_BONE, catch_at, bone);
  // The facing the root motion leads to at the catch.
  ANIM_ROOT_DELTA d{};
  if (clip) Anim_SampleRootDelta(clip, 0.0f, catch_at, &d);
  const int32_t facing = ((sv.Anim_GetActorFacing ? sv.Anim_GetActorFacing(actor) : 0) + d.heading) & 0xFFFF;
  const float k = actor ? actor->scale : 1.0f;
  const float origin[4] = {ground[0], ground[1], ground[2], 1.0f};
  float target[4];
  TAL::AddTurned(target, origin, bone[0], bone[2], k, facing);
  w->target[0] = target[0];
  // Height is set apart from the turned offset, since turning leaves the base height unchanged.
  w->target[1] = ground[1] + k * bone[1];
  w->target[2] = target[2];
  w->toss_ball = sv.Ball_GetFirst ? sv.Ball_GetFirst() : nullptr;
  w->catch_time = TAL::GameTime() + catch_at;
  // The throw is due TEASER_TOSS_LEAD before the catch.
  w->toss_time = w->catch_time - TEASER_TOSS_LEAD;
  w->tossed = 0;
}

int32_t Presentation_StepTeaserToss(GAME_ACTOR* actor, TEASER_SINGLE_STATE_WORDS* w) {
  if (!w || w->tossed || !w->toss_ball) return 0;
  const float now = TAL::GameTime();
  // Waits until the time has strictly passed. A late frame only shortens the flight, because the
  // launch is given the time left until the catch.
  if (!(now > w->toss_time)) return 0;
  // Latched before the launch, so each preparation throws the ball at most once.
  w->tossed = 1;
  const int32_t f = TAL::services.Anim_GetActorFacing ? TAL::services.Anim_GetActorFacing(actor) : 0;
  const float a = static_cast<float>(f) * 6.28318530718f / 65536.0f;
  // The ball starts TEASER_TOSS_DISTANCE from the catch point along the actor's facing, at twice
  // the catch height; with heading 0 the offset is purely along +z.
  const float start[3] = {w->target[0] + TEASER_TOSS_DISTANCE * std::sin(a), 2.0f * w->target[1],
                          w->target[2] + TEASER_TOSS_DISTANCE * std::cos(a)};
  if (TAL::services.Ball_LaunchToss) TAL::services.Ball_LaunchToss(w->toss_ball, start, w->target, w->catch_time - now, actor);
  return 1;
}

// Puts a request into effect. The order matters: toss flags and start events are settled, then the
// state is switched, the words stored, the actor placed, and only then the ball, clips and prop
// handled. It returns 1 on every path, so the result does not tell whether anything played.
int32_t Presentation_StartTeaserAnim(GAME_ACTOR* actor, TEASER_ANIM_REQUEST* q) {
  if (!actor || !q) return 1;
  // A linked start belongs to the team AI's linked animations; no request
  // built here carries one.
  if (q->link) return 1;
  q->flags = Presentation_ResolveTeaserTossFlags(q);
  // What the clip has set up by its start (its slot words) is in place
  // before it plays from there.
  const ANIM_EVENT_KIND* at_start = Anim_GetEventKind(TEASER_EVENT_AT_START);
  for (const ANIM_EVENT* e = q->animation ? Anim_GetEventList(q->animation) : nullptr; e; e = Anim_NextEvent(e))
    if (e->id == TEASER_EVENT_AT_START && e->time <= q->start_time && at_start && at_start->handler)
      at_start->handler(e, q->animation, actor);
  const int32_t is_role = q->role >= 0 && q->role < TEASER_ROLE_EMPTY;
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (ai) ai->ai_flags &= ~TAL::kAiQueued;
  Anim_SwitchState(actor, is_role ? &TEASER_ROLE_ANIM_STATE : &TEASER_SINGLE_ANIM_STATE);
  if (ai && is_role) ai->ai_flags &= ~TAL::kAiBusy;
  // Claimed after the switch, because the exit handlers above free the actor's slot and words
  // stored earlier could be lost with it. With no slot left the clip still plays, but without ring
  // or toss.
  TAL::WORD_SLOT* slot = TAL::SlotOf(actor, 1);
  if (slot && is_role) {
    slot->role.set_animation = q->set_animation;
    std::memcpy(slot->role.position, q->position, sizeof q->position);
    slot->role.heading = q->heading;
    slot->role.role = q->role;
    slot->role.next_actor = q->next_actor;
  } else if (slot) {
    slot->single = TEASER_SINGLE_STATE_WORDS{};
    slot->single.flags = q->flags;
    slot->single.focus_row = q->focus_row;
  }
  if (actor->anim_state) actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  const TEASER_ANIM_SERVICES& sv = TAL::services;
  if (q->place) {
    if (sv.Anim_PlayFromTime) sv.Anim_PlayFromTime(actor, q->animation, q->start_time, 1.0f);
    float at[4];
    int32_t heading = 0;
    Presentation_GetTeaserAnimStart(q, actor, at, &heading);
    if (sv.Ball_PlaceActor) sv.Ball_PlaceActor(actor, at, heading);
    Anim_TurnActorTo(actor, heading);
  } else if (q->animation) {
    // An actor who is not placed keeps his spot and goes into the clip from where he stands.
    Anim_PlayOnActorSimple(actor, q->animation, q->start_time, 0.35f, 1.0f, 0, 0, 0, nullptr);
  }
  GAME_BALL* ball = sv.Ball_GetFirst ? sv.Ball_GetFirst() : nullptr;
  // Having the ball in hand takes precedence over a toss. A toss is prepared only for a single
  // actor with a slot, as its words live there.
  if ((q->flags & TEASER_FLAG_BALL) && ball && sv.Ball_GiveToActor) sv.Ball_GiveToActor(ball, actor);
  else if ((q->flags & TEASER_FLAG_TOSS) && slot && !is_role)
    Presentation_PrepareTeaserToss(actor, q->animation, &slot->single);
  Presentation_StartTeaserAnimClips(actor, q->animation, q->start_time);
  if ((q->flags & TEASER_FLAG_PROP) && q->prop && sv.Presentation_PlaceGenericProp)
    sv.Presentation_PlaceGenericProp(q->prop);
  // The bit cleared here is set again when the teaser state ends.
  if ((q->flags & TEASER_FLAG_COURT_RELATIVE) && ai) ai->second_flags &= ~TAL::kAiSecondBit1;
  return 1;
}

void Presentation_StartSingleHypeAnim(GAME_ACTOR* actor, const TEASER_SINGLE_ANIM* entry, float start_time) {
  TEASER_ANIM_REQUEST q;
  Presentation_InitTeaserAnimRequest(&q);
  Presentation_BuildTeaserAnimRequest(entry, &q);
  // Set after the build, which resets the start time to 0.
  q.start_time = start_time;
  Presentation_StartTeaserAnim(actor, &q);
}

// Event 100 names a player clip (payload word 0); event 99 a clip of the
// general table with its chance (the row {request, chance}).
void Presentation_StartTeaserAnimClips(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start_time) {
  if (!actor || !clip) return;
  // One clip event anywhere in the animation means the chance events are not considered at all.
  const int32_t id = Anim_FindEvent(clip, TEASER_EVENT_CLIP) ? TEASER_EVENT_CLIP : TEASER_EVENT_CHANCE_CLIP;
  const ANIM_EVENT* taken = nullptr;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    if (e->id == id && (!taken || e->time < start_time)) taken = e;
  // The first event is taken even if it lies later, so its time is checked again here. An event
  // exactly at the start time does not count.
  if (!taken || !(taken->time < start_time) || !taken->payload) return;
  const float offset = start_time - taken->time;
  const uint32_t* words = taken->payload.get();
  if (id == TEASER_EVENT_CLIP) {
    const int32_t row = static_cast<int32_t>(words[0]);
    // A row of 0 plays nothing, and a clip shorter than the offset would already be over.
    if (row != 0 && TeamAI_GetSignatureRowClipLength(row) >= offset) TeamAI_PlaySignatureRequest(actor, row, offset);
    return;
  }
  float chance = 0.0f;
  // The second payload word holds the chance as float bits. It is clamped to 0..1 before the draw.
  std::memcpy(&chance, &words[1], sizeof chance);
  chance = chance < 0.0f ? 0.0f : (chance > 1.0f ? 1.0f : chance);
  // The draw comes before the request and length checks, so the generator is called even when
  // nothing can play.
  if (!Util_RandomChance(chance)) return;
  const int32_t request = static_cast<int32_t>(words[0]);
  if (request != 0 && TeamAI_GetRequestClipLength(request) >= offset)
    TeamAI_PlayRequestedExpression(actor, request, offset);
}
