/*
 * Chooses a clip from a table of speed rows, each holding entries by angle, and plays it with an
 * optional blend partner. Anim_SelectBySpeedAndAngle installs a table on the state;
 * Anim_PlaySelectedChoice then picks the row and entry again, lets the entry's kind act, finds the
 * partner and updates the player's layers. The table, row, entry, chained clip and move spring
 * live in ANIM_STATE and carry the choice from one call to the next. When a clip ends,
 * Anim_OnAnimationEnd rewinds a loop or passes the end to Anim_FinishState.
 */
#include "gameplay/anim/choice/anim_choice.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/clip_timing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/body/turn_towards_input.h"
#include "gameplay/multianim/locomotion/locomotion_transitions.h"

namespace anim_choice_local {

// Brings an angle into -32768 to 32767, the range the entries' bounds are compared in: 40000
// becomes -25536.
int32_t Wrap16(int32_t a) { return static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a))); }
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// An entry without a rate function plays at rate 1.
float Rate(GAME_ACTOR* actor, const ANIM_CHOICE_BAND* row, const ANIM_CHOICE* entry, const ANIM_CLIP* clip) {
  return entry && entry->rate_fn ? entry->rate_fn(actor, row, entry, clip) : 1.0f;
}

// Needs at least one row; both callers test row_count first.
const ANIM_CHOICE_BAND* LastRow(const ANIM_CHOICE_TABLE* t) { return t->rows + (t->row_count - 1); }

// A clip left on the second layer counts only while the player flag is set.
int32_t LayerBActive(const ANIM_PLAYER* p) { return (p->player_flags & ANIM_PLAYER_LAYER_B) && p->layer_b->clip; }

// The count sits in bits 4 to 7 of word_b, so it ranges from 0 to 15.
int32_t CycleCount(const ANIM_CLIP* c) { return c ? static_cast<int32_t>((c->word_b >> 4) & 0xfu) : 0; }

// The row's named entry (its first when the name lies outside the row);
// rows without entries have none.
const ANIM_CHOICE* Named(const ANIM_CHOICE_BAND* row) {
  if (!row->entries || row->entry_count <= 0) return nullptr;
  return row->entries + (row->first > 0 && row->first < row->entry_count ? row->first : 0);
}

}  // namespace anim_choice_local
namespace ACL = anim_choice_local;

const ANIM_CLIP* Anim_GetChoiceClip(const ANIM_CHOICE* entry) {
  return entry ? Anim_GetRefAnimation(entry->ref) : nullptr;
}

void Anim_GetLocomotionInput(float* out_magnitude, int32_t* out_angle, const GAME_ACTOR* actor) {
  float m = 0.0f;
  int32_t a = 0;
  // A player without a controller falls to the state's own speed and angle, as other actors do.
  // With neither source both results are zero.
  if (actor && actor->kind == ACTOR_KIND_PLAYER && actor->controller) {
    m = actor->controller->stick_magnitude;
    a = actor->controller->stick_angle;
  } else if (actor && actor->anim_state) {
    m = actor->anim_state->speed;
    a = actor->anim_state->move_angle;
  }
  if (out_magnitude) *out_magnitude = m;
  if (out_angle) *out_angle = a;
}

const ANIM_CHOICE* Anim_FindChoiceEntry(const ANIM_CHOICE_BAND* row, const ANIM_CHOICE* start,
                                              int32_t rel) {
  if (!row || !row->entries || row->entry_count <= 0) return nullptr;
  const ANIM_CHOICE* first = row->entries;
  const ANIM_CHOICE* last = row->entries + (row->entry_count - 1);
  // A start entry from another row is dropped in favour of the named one. The search leaves an
  // entry only when the angle is outside its bounds, so overlapping neighbours do not flicker:
  // with bounds -8192 to 1000 and 0 to 8192, angle 500 stays on whichever entry it started from.
  // Entries must run in ascending angle; angles beyond the ends get the first or last entry.
  const ANIM_CHOICE* e = start && start >= first && start <= last ? start : ACL::Named(row);
  while (e > first && rel < e->min_angle) --e;
  while (e < last && rel > e->max_angle) ++e;
  return e;
}

void Anim_SelectBySpeedAndAngle(GAME_ACTOR* actor, const ANIM_CHOICE_TABLE* table) {
  if (!actor || !actor->anim_state || !table) return;
  ANIM_STATE* s = actor->anim_state;
  // Asking again for the installed table keeps the current row, entry and fresh mark.
  if (s->choice_table == table) return;
  float v = 0.0f;
  int32_t a = 0;
  Anim_GetLocomotionInput(&v, &a, actor);
  // Stored before the rows are checked, so an empty table is still installed, with a null row and
  // entry.
  s->choice_table = table;
  s->choice_fresh = 1;
  s->choice_row = nullptr;
  s->choice_entry = nullptr;
  if (!table->rows || table->row_count <= 0) return;
  // Rows must run in ascending speed; a speed above the last row's limit still gets the last row.
  const ANIM_CHOICE_BAND* row = table->rows;
  while (row < ACL::LastRow(table) && v > row->high_speed) ++row;
  s->choice_row = row;
  s->choice_entry = Anim_FindChoiceEntry(row, nullptr, ACL::Wrap16(a - Anim_GetActorFacing(actor)));
}

void Anim_RepointMoveSpring(ANIM_STATE* state, int32_t angle) {
  if (!state) return;
  const KZVECTOR4& c = state->move_spring.position;
  // The spring keeps its present length, limited to 1, and only its direction changes.
  const float m = ACL::Clamp01(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z));
  const float r = static_cast<float>(static_cast<uint16_t>(angle)) * (6.2831855f / 65536.0f);
  state->speed = m;
  state->move_angle = angle;
  // Angle 0 points along +z and 16384, a quarter turn, along +x.
  state->move_spring.position = KZVECTOR4{std::sin(r) * m, 0.0f, std::cos(r) * m, 0.0f};
  // Left-over velocity would carry the vector away from the direction just set.
  state->move_spring.velocity = KZVECTOR4{};
}

void Anim_SetMoveSpring(ANIM_STATE* state, float fraction, int32_t heading) {
  if (!state) return;
  const float m = ACL::Clamp01(fraction);
  const float r = static_cast<float>(heading & 0xFFFF) * (6.2831853f / 65536.0f);
  state->move_spring.target = KZVECTOR4{std::sin(r) * m, 0.0f, std::cos(r) * m, 0.0f};
  // Position and target are made equal, so no distance is left to close. The spring's velocity and
  // the state's speed and move_angle are not touched here.
  state->move_spring.position = state->move_spring.target;
}

void Anim_ReselectBySpeedAndAngle(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const ANIM_CHOICE_TABLE* table = s->choice_table;
  if (!table || !table->rows || table->row_count <= 0) return;
  float v = 0.0f;
  int32_t a = 0;
  Anim_GetLocomotionInput(&v, &a, actor);
  const ANIM_CLIP* playing = actor->anim_player ? actor->anim_player->layer_a->clip : nullptr;
  // While a row of kind 1 is playing its own chosen clip, the spring, speed and move_angle are
  // left alone; otherwise they are turned to the current input.
  if (!(s->choice_row && s->choice_row->kind == 1 && playing && playing == Anim_GetChoiceClip(s->choice_entry)))
    Anim_RepointMoveSpring(s, a);
  // Has to follow the repointing above, which may rewrite s->speed.
  const float speed = ACL::Clamp01(table->kind == 1 ? s->speed : v);
  s->state_flags &= ~ANIM_STATE_RESELECTED;
  const ANIM_CHOICE_BAND* first = table->rows;
  const ANIM_CHOICE_BAND* last = ACL::LastRow(table);
  // The old row is kept as the starting point only if it belongs to this table. Overlapping speed
  // ranges then hold the row: with 0 to 0.5 and 0.4 to 1, speed 0.45 stays in the row it came
  // from.
  const ANIM_CHOICE_BAND* row = s->choice_row && s->choice_row >= first && s->choice_row <= last ? s->choice_row : first;
  const ANIM_CHOICE_BAND* before = row;
  while (row > first && speed < row->low_speed) --row;
  while (row < last && speed > row->high_speed) ++row;
  // The old entry is a valid start only in the same row; after a row change the search begins at
  // the new row's named entry.
  const ANIM_CHOICE* start = row == before && s->choice_row == before ? s->choice_entry : nullptr;
  s->choice_row = row;
  s->choice_entry = Anim_FindChoiceEntry(row, start, ACL::Wrap16(a - Anim_GetActorFacing(actor)));
}

void Anim_FindBlendPartner(GAME_ACTOR* actor, ANIM_STATE* state, const ANIM_CLIP** out_clip, float* out_rate,
                           float* out_weight) {
  const ANIM_CLIP* partner = nullptr;
  float rate = 1.0f;
  float weight = 0.0f;
  const ANIM_CHOICE* e = state ? state->choice_entry : nullptr;
  const ANIM_CHOICE_BAND* row = state ? state->choice_row : nullptr;
  const ANIM_CHOICE_TABLE* table = state ? state->choice_table : nullptr;
  if (e && row && e->kind == ANIM_CHOICE_FACE_MIX) {
    const int32_t rel = ACL::Wrap16(state->move_angle - Anim_GetActorFacing(actor));
    const int32_t off = ACL::Wrap16(rel - e->center_angle);
    // Probes one degree beyond the edge on the side the movement leans to; q probes the opposite
    // edge.
    const int32_t p = off < 0 ? e->min_angle - ANIM_ONE_DEGREE : e->max_angle + ANIM_ONE_DEGREE;
    const int32_t q = off < 0 ? e->max_angle + ANIM_ONE_DEGREE : e->min_angle - ANIM_ONE_DEGREE;
    // At the end of the row this search can return the entry itself, which gives a span of 0 and
    // so no mix.
    const ANIM_CHOICE* near = Anim_FindChoiceEntry(row, nullptr, p);
    const ANIM_CHOICE* with = nullptr;
    if (near && near->kind == ANIM_CHOICE_FACE_MIX) {
      with = near;
      // One centre angle for both would divide by zero: no mix.
      const int32_t span = ACL::Wrap16(near->center_angle - e->center_angle);
      // With centres 0 and 16384 and a relative angle of 4096, the neighbour gets 0.25. On the
      // other side offset and span are both negative, so the ratio stays positive.
      weight = span != 0 ? ACL::Clamp01(static_cast<float>(off) / static_cast<float>(span)) : 0.0f;
    } else {
      const ANIM_CHOICE* far = Anim_FindChoiceEntry(row, nullptr, q);
      // A partner from the far side is reported with weight 0, so it is present without a share in
      // the pose.
      if (far && far->kind == ANIM_CHOICE_FACE_MIX) with = far;
    }
    if (with) {
      partner = Anim_GetChoiceClip(with);
      rate = ACL::Rate(actor, row, with, partner);
    }
  } else if (e && row && table && table->kind == 1 && table->rows && row > table->rows) {
    // The slower row's named entry fades out as the speed rises through
    // this row.
    const ANIM_CHOICE_BAND* prev = row - 1;
    const ANIM_CHOICE* with = ACL::Named(prev);
    if (with) {
      partner = Anim_GetChoiceClip(with);
      rate = ACL::Rate(actor, prev, with, partner);
      const float span = row->high_speed - row->low_speed;
      // For a row from 0.4 to 0.8 and speed 0.5 the slower clip weighs 0.75, reaching 0 at the
      // row's upper limit.
      weight = span > 0.0f ? 1.0f - (state->speed - row->low_speed) / span : 0.0f;
    }
  }
  if (out_clip) *out_clip = partner;
  if (out_rate) *out_rate = rate;
  if (out_weight) *out_weight = weight;
}

void Anim_MatchLayerTimes(GAME_ACTOR* actor, const ANIM_CLIP* clip, const ANIM_CLIP* partner, float* out_time,
                          float* out_partner_time) {
  float t1 = 0.0f;
  float t2 = 0.0f;
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  if (p) {
    const ANIM_LAYER& A = *p->layer_a;
    const ANIM_LAYER& B = *p->layer_b;
    if (ACL::LayerBActive(p)) {
      // A clip that is already playing keeps its own time, and the other clip's time is mapped
      // from it, so the two cycles stay in step.
      if (clip == A.clip) {
        t1 = A.time;
      } else if (clip == B.clip) {
        t1 = B.time;
      } else if (partner == A.clip || partner == B.clip) {
        t2 = partner == A.clip ? A.time : B.time;
        t1 = Anim_MapCyclePhase(clip, partner, t2);
        // Skips the mapping below, which would replace the partner's actual time with one computed
        // back from t1.
        goto done;
      } else {
        t1 = Anim_MapCyclePhase(clip, A.clip, A.time);
      }
      t2 = Anim_MapCyclePhase(partner, clip, t1);
    } else if (ACL::CycleCount(A.clip) != 0 && (clip == A.clip || partner == A.clip)) {
      if (clip == A.clip) {
        t1 = A.time;
        t2 = Anim_MapCyclePhase(partner, clip, t1);
      } else {
        t2 = A.time;
        t1 = Anim_MapCyclePhase(clip, partner, t2);
      }
    } else if (clip == A.clip) {
      // Here the playing clip has no cycles to map, so it keeps its time and the other clip's time
      // stays 0.
      t1 = A.time;
    } else if (partner == A.clip) {
      t2 = A.time;
    } else {
      // Neither clip is on the first layer, so both times are derived from the clip that is there,
      // the partner's by way of t1.
      t1 = Anim_MapCyclePhase(clip, A.clip, A.time);
      t2 = Anim_MapCyclePhase(partner, clip, t1);
    }
  }
done:
  if (out_time) *out_time = t1;
  if (out_partner_time) *out_partner_time = t2;
}

int32_t Anim_ApplyChoiceKind(GAME_ACTOR* actor, const ANIM_CHOICE* entry, const ANIM_CHOICE_BAND* row,
                             const ANIM_CLIP** clip, ANIM_STATE* state, int32_t* out_flag) {
  if (!actor || !entry || !state) return 0;
  const int32_t kind = entry->kind;
  // A start kind tries its transition first. If none starts, it is handled below like the plain
  // kind.
  if ((kind == ANIM_CHOICE_TURN_START || kind == ANIM_CHOICE_SWITCH_START) && Anim_TryStartTransition(actor)) return 1;
  if (kind == ANIM_CHOICE_TURN_CLIP_START && Anim_TryStartTurnTransition(actor)) return 1;
  switch (kind) {
    case ANIM_CHOICE_TURN:
    case ANIM_CHOICE_TURN_START:
    case ANIM_CHOICE_TURN_CLIP:
    case ANIM_CHOICE_TURN_CLIP_START: {
      const ANIM_CLIP* c = Anim_GetChoiceClip(entry);
      if (kind == ANIM_CHOICE_TURN || kind == ANIM_CHOICE_TURN_START) {
        // A chained clip goes before chained_next, and both before the entry's own clip. The two
        // turn-clip kinds skip this and use the entry's clip.
        if (state->chained_clip)
          c = state->chained_clip;
        else if (state->chained_next)
          c = state->chained_next;
      }
      if (clip) *clip = c;
      const float r = entry->turn_fn ? entry->turn_fn(actor, row, entry, c) : 0.0f;
      Anim_TurnTowardsInput(actor, r);
      break;
    }
    case ANIM_CHOICE_SWITCH:
    case ANIM_CHOICE_SWITCH_START: {
      // The state is already running: the answer is 1 without a switch, so the caller plays
      // nothing further.
      if (entry->state_desc == state->desc) return 1;
      const ANIM_CHOICE_TABLE* table = state->choice_table;
      const ACTOR_CONTROLLER* c = actor->controller;
      // With a kind-1 table or none, a controller, a pushed stick and button bit 5 up, the switch
      // is held back and the caller plays the entry's clip in the current state.
      if ((table && table->kind != 1) || !c || (c->buttons & 0x20u) || c->stick_magnitude <= 0.0f) {
        Anim_SwitchState(actor, entry->state_desc);
        state->last_choice_kind = kind;
        return 1;
      }
      break;
    }
    default:
      break;
  }
  if (out_flag) *out_flag = state->desc ? static_cast<int32_t>(state->desc->id & 1u) : 0;
  return 0;
}

int32_t Anim_PlaySelectedChoice(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_player) return 0;
  ANIM_STATE* s = actor->anim_state;
  ANIM_PLAYER* p = actor->anim_player;
  // Kept for the comparison further down: layer times are carried over only if the table is still
  // the same.
  const ANIM_CHOICE_TABLE* old_table = s->choice_table;
  Anim_ReselectBySpeedAndAngle(actor);
  const ANIM_CHOICE* entry = s->choice_entry;
  const ANIM_CHOICE_BAND* row = s->choice_row;
  if (!entry) return 0;
  const ANIM_CLIP* clip = Anim_GetChoiceClip(entry);
  const int32_t face = entry->kind == ANIM_CHOICE_FACE || entry->kind == ANIM_CHOICE_FACE_MIX;
  float v = 0.0f;
  int32_t a = 0;
  Anim_GetLocomotionInput(&v, &a, actor);
  if (face && !(s->state_flags & ANIM_STATE_OWN_FACING)) {
    // The facing is read before the flag goes up, because with the flag set Anim_GetActorFacing
    // would return the old own_facing.
    s->own_facing = Anim_GetActorFacing(actor);
    s->state_flags |= ANIM_STATE_OWN_FACING;
  } else if (!face && (s->state_flags & ANIM_STATE_OWN_FACING)) {
    s->state_flags &= ~ANIM_STATE_OWN_FACING;
    // While facing was owned, the heading followed the movement target; this turns the actor back.
    // With own facing 8192 and heading 16384 the turn is -8192.
    Anim_TurnActorBy(actor, ACL::Wrap16(s->own_facing - p->heading));
  }
  int32_t flag = 0;
  // Runs before the clip is used, since it can replace the clip or hand control to another state,
  // in which case nothing more is played here.
  if (Anim_ApplyChoiceKind(actor, entry, row, &clip, s, &flag)) return 1;
  // A chained clip that was not chosen is forgotten, or Anim_FinishState would later mistake its
  // end for the end of a chain.
  if (clip != s->chained_clip) s->chained_clip = nullptr;
  const float rate = ACL::Rate(actor, row, entry, clip);
  // The heading at which the entry's centre direction points along the input: moving at 16384 with
  // a centre of 16384 gives heading 0.
  int32_t target = a - entry->center_angle;
  int32_t changed = p->layer_a->clip != clip;
  const ANIM_CLIP* partner = nullptr;
  float rate2 = 1.0f;
  float w = 0.0f;
  Anim_FindBlendPartner(actor, s, &partner, &rate2, &w);
  if (partner) {
    if (p->layer_b->clip != partner) changed = 1;
    if (w != 0.0f && entry->kind == ANIM_CHOICE_FACE_MIX) target = s->own_facing;
  } else if (ACL::LayerBActive(p)) {
    // The partner is gone but the second layer is still active, so the layers must be set up again
    // even if the main clip is the same.
    changed = 1;
  }
  if (changed) {
    int32_t turn = 0;
    if (face) {
      // The turn is measured from whichever angle the old clip was driving, the physics facing or
      // the heading.
      const int32_t from = p->layer_a->clip && (p->layer_a->clip->word_b & ANIM_CLIP_ROOT_FACING) && actor->physics
                               ? actor->physics->facing
                               : p->heading;
      turn = ACL::Wrap16(target - from);
    }
    if (partner) {
      // Times carry over only within a table that has already been played and for clips already on
      // the player; otherwise the pair is started anew with a turn.
      if (!s->choice_fresh && old_table == s->choice_table && s->time_in_state > 0.0f &&
          Anim_IsPlayedByPlayer(clip, partner, p)) {
        float t1 = 0.0f;
        float t2 = 0.0f;
        Anim_MatchLayerTimes(actor, clip, partner, &t1, &t2);
        Anim_SetClipOnActor(actor, clip, partner, t1, t2, rate, rate2, w, 0);
      } else {
        Anim_PlayOnActor(actor, clip, partner, -1.0f, -1.0f, 0.0f, rate, rate2, turn, 0, w, 0, 0xffffffffu,
                         nullptr);
      }
    } else {
      // A clip already on the second layer goes on from its time there when it becomes the main
      // clip.
      const float t = clip && p->layer_b->clip == clip ? p->layer_b->time : -1.0f;
      Anim_PlayOnActorSimple(actor, clip, t, 0.0f, rate, turn, 0, 0, nullptr);
    }
  }
  // Rates and weight follow the input on each call, even with unchanged clips. A lone clip's rate
  // is left alone during a blend, and after a change the play call has just received it.
  if (partner)
    Anim_SetLayerWeight(p, rate, rate2, w);
  else if (!(p->player_flags & ANIM_PLAYER_BLENDING) && !changed)
    p->layer_a->rate = rate;
  if (face) {
    // The heading and the physics facing take the target; the state's own
    // facing stays for the way back.
    Anim_SetHeading(p, target);
    if (actor->physics) actor->physics->facing = static_cast<int32_t>(static_cast<uint32_t>(target) & 0xffffu);
  }
  s->last_choice_kind = entry->kind;
  // The early returns above leave the mark up, so a choice stays fresh until it has gone through
  // the play steps.
  s->choice_fresh = 0;
  return 0;
}

// Sets the clips from time 0, with the partner at the matching phase. Unlike
// Anim_PlaySelectedChoice it does not act on the entry's kind, turn the actor or clear the fresh
// mark.
void Anim_PlayLocomotionChoice(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_player) return;
  ANIM_STATE* s = actor->anim_state;
  Anim_ReselectBySpeedAndAngle(actor);
  const ANIM_CHOICE* entry = s->choice_entry;
  if (!entry) return;
  const ANIM_CLIP* clip = Anim_GetChoiceClip(entry);
  const float rate = ACL::Rate(actor, s->choice_row, entry, clip);
  const ANIM_CLIP* partner = nullptr;
  float rate2 = 1.0f;
  float w = 0.0f;
  Anim_FindBlendPartner(actor, s, &partner, &rate2, &w);
  if (!partner)
    Anim_SetClipOnActor(actor, clip, nullptr, 0.0f, 0.0f, rate, 1.0f, 0.0f, 0);
  else
    Anim_SetClipOnActor(actor, clip, partner, 0.0f, Anim_MapCyclePhase(partner, clip, 0.0f), rate, rate2, w, 0);
}

void Anim_FinishState(ANIM_STATE* state, GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!state || !actor) return;
  if (ended && ended == state->chained_clip) {
    // Cleared before the next choice is played, or a turn entry would pick the ended clip again.
    state->chained_clip = nullptr;
    Anim_PlaySelectedChoice(actor);
    return;
  }
  if (state->desc && state->desc->finish) state->desc->finish(actor, ended);
}

void Anim_OnAnimationEnd(GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  if (!actor) return;
  // A loop's end is not the state's end: its layer time is wound back and the finish function is
  // not called.
  if (clip && (clip->word_b & ANIM_CLIP_LOOPS)) {
    ANIM_PLAYER* p = actor->anim_player;
    if (p && p->layer_a && p->layer_b) {
      // Playing backwards a loop comes round at its end.
      ANIM_LAYER* l = p->layer_a->clip == clip ? p->layer_a : (p->layer_b->clip == clip ? p->layer_b : nullptr);
      if (l) l->time = l->rate < 0.0f ? clip->duration : 0.0f;
    }
    return;
  }
  Anim_ResetRootModifierIfFree(actor->physics);
  // A null clip also arrives here; it cannot match the chained clip, so it goes to the state's
  // finish function.
  Anim_FinishState(actor->anim_state, actor, clip);
}

const ANIM_TIMED_TARGET* Anim_GetTimedChoiceTarget(const GAME_ACTOR*) { return nullptr; }
int32_t Anim_GetChoiceVariant(const GAME_ACTOR*) { return 0; }
float Anim_GetClosingFactor(const GAME_ACTOR*, const float*) { return 0.0f; }

void Anim_SampleRootMotionAhead(float out[4], const GAME_ACTOR* actor, int32_t layer, float time) {
  // The current position is the answer whenever there is no clip to sample; without physics it is
  // the origin.
  for (int32_t i = 0; i < 3; ++i) out[i] = actor && actor->physics ? actor->physics->position[i] : 0.0f;
  out[3] = 1.0f;
  const ANIM_PLAYER* p = actor && actor->physics ? actor->anim_player : nullptr;
  const ANIM_LAYER* l = p ? (layer == 0 ? p->layer_a : (layer == 1 ? p->layer_b : nullptr)) : nullptr;
  if (!l || !l->clip) return;
  const float start[4] = {out[0], out[1], out[2], 1.0f};
  // The look-ahead stops at the clip's ends and does not wrap for loops: time 0.9 at rate 1 plus
  // 0.5 seconds, in a clip of 1.2, gives 1.2.
  const float end = std::fmin(std::fmax(l->time + l->rate * time, 0.0f), l->clip->duration);
  Anim_ApplyRootMotion(l->clip, start, l->time, end, p->heading, actor->scale, out, nullptr, 1);
}

namespace anim_choice_kinds {
ANIM_REF no_clip = {ANIM_NO_ANIMATION_HASH, {}};
// The angle bounds take in the whole wrapped range, so each angle lands on this one entry.
const ANIM_CHOICE kEntry = {0, &no_clip, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
const ANIM_CHOICE_BAND kRowOne[1] = {{0, 0.0f, 1.0f, &kEntry, 1}};
}  // namespace anim_choice_kinds

// These tables share one row but are separate objects. Anim_SelectBySpeedAndAngle compares
// addresses, so going from one to another counts as a new table and makes the choice fresh.
const ANIM_CHOICE_TABLE Anim_KindChoiceTableB = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableC = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableD = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableE = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableF = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableG = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableH = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableI = {anim_choice_kinds::kRowOne, 1, 0, {nullptr, nullptr}, 1};
