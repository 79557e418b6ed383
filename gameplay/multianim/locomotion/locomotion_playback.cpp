/*
 * Works out how a chosen entry plays and starts it on the actor's animation player. The rate is a
 * product of the entry's own scale with speed, height and rating factors, and the start time comes
 * from the lead-in or from a layer already playing the clip. MultiAnim_StartOverlayEntry leaves
 * the overlay and its weight in the action block, and later calls of MultiAnim_PlayEntry play it
 * again above the new base clip or clear it. The remaining functions answer questions about the
 * playing layers and change nothing.
 */
#include "gameplay/multianim/locomotion/locomotion_playback.h"

#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"

// The points lie in pairs, rating then factor, unlike the stop curves of the search, which list
// their three inputs first.
const float LOCOMOTION_SPRINT_CURVE[6] = {25.0f, 0.925f, 75.0f, 0.975f, 99.0f, 1.01f};

namespace locomotion_playback_local {

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER ? 1 : 0; }
float Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, index)) : 0.0f;
}
const ANIM_LAYER* Base(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->layer_a : nullptr; }
// A layer without a clip counts as no upper layer, so callers read the clip's fields without a
// test of their own.
const ANIM_LAYER* Upper(const GAME_ACTOR* a) {
  const ANIM_PLAYER* p = a ? a->anim_player : nullptr;
  const ANIM_LAYER* l = p && p->layered ? p->layered->upper.first : nullptr;
  return l && l->clip ? l : nullptr;
}
float LeadIn(const LOCOMOTION_ENTRY* e) { return e ? static_cast<float>(e->times & 0xffffu) / 60.0f : 0.0f; }
float ExitTime(const LOCOMOTION_ENTRY* e) { return e ? static_cast<float>(e->times >> 16) / 60.0f : 0.0f; }
int32_t Loops(const ANIM_CLIP* c) { return c && (c->word_b & ANIM_CLIP_LOOPS) ? 1 : 0; }
// Bits 5 to 7 of the class word, 0..7 as a fraction: 3 gives 0.43. The bits below hold the entry's
// height and those above the layer word.
float OverlayWeight(const LOCOMOTION_ENTRY* e) { return e ? static_cast<float>((e->class_word >> 5) & 7u) / 7.0f : 0.0f; }
int32_t LayerWord(const LOCOMOTION_ENTRY* e) { return e ? static_cast<int32_t>(e->class_word >> 8) : 0; }
int32_t Defending(const GAME_ACTOR* a) {
  const RULES_STATE* rules = Rules_GetState();
  return OnCourt(a) && rules && rules->defence && a->team == rules->defence ? 1 : 0;
}
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
// The low 17 bits of the sixth word, signed: hundredths.
int32_t RateScale(const LOCOMOTION_ENTRY* e) { return e ? static_cast<int32_t>(e->turn_word << 15) >> 15 : 0; }

}  // namespace locomotion_playback_local
namespace LPL = locomotion_playback_local;

// Multiplies independent factors, each 1 when it does not apply. Kinds other than 1 and 2 leave
// early with a shorter product unless their entry has the plant bit.
float MultiAnim_GetPlaybackRate(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* sel, float x, int32_t stored) {
  if (!sel || !sel->entry) return 1.0f;
  const LOCOMOTION_BLOCK* b = LPL::Block(actor);
  const LOCOMOTION_GROUP* g = sel->group;
  const LOCOMOTION_ENTRY* e = sel->entry;
  const int32_t k = sel->kind;
  const int32_t on = LPL::OnCourt(actor);
  const int32_t sprint = g && g->speed_high >= 1.0f;
  const int32_t plant = e->flags_a & 0x4u ? 1 : 0;
  float l = 1.0f, S = 1.0f;
  // The sprint factor and the rating curve are looked up for a court player whose group reaches
  // full speed; others keep 1.
  if (on && sprint) {
    l = MultiAnim_GetSprintSpeedFactor(actor, 0);
    S = Util_EvalPointTable(LOCOMOTION_SPRINT_CURVE, 3, LPL::Rating(actor, 26));
  }
  const int32_t scale = LPL::RateScale(e);
  float t = static_cast<float>(scale) * 0.01f;
  // A positive scale wins even when the stored rate is asked for: 120 plays at 1.2. At 0 or below,
  // the stored rate comes first, held to 0.05..3, then 1.0 for 0 and the group's scale for -100.
  if (scale <= 0) {
    if (stored) t = LPL::Clamp(b ? b->stored_rate : 1.0f, 0.05f, 3.0f);
    else if (scale == 0) t = 1.0f;
    else if (scale == -100) t = g ? g->rate_scale : 1.0f;
  }
  if (k != 1 && k != 2) {
    // Only three tenths of the sprint factor's effect remain here: 0.9 becomes 0.97.
    l = 0.3f * l + 0.7f;
    if (!plant) return sel->flags & LOCOMOTION_SEL_GLIDE ? 1.0f : l * t;
  }
  float C = 1.0f;
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  const float height = Player_GetHeight(actor);
  // A player taller than the entry's height plays it slower, a shorter one faster, by at most 2.5
  // percent: 190 over 200 is 0.95 and is held to 0.975.
  if (on && height > 0.0f && (plant || (sprint && clip && (clip->word_b & ANIM_CLIP_LOOPS))))
    C = LPL::Clamp(MultiAnim_GetEntryHeight(e) / height, 0.975f, 1.025f);
  if (x < 0.0f) x = b ? b->measure[1].speed : 0.0f;
  float m = 1.0f, E = 1.0f, G = 1.0f;
  // The defender on the ball handler, in a turning entry, gets a factor of 0.95..1.0 from his
  // ratings, and E = 0 takes the sprint curve out.
  if ((k == 1 || k == 8) && LPL::Defending(actor) && MultiAnim_IsMatchupBallHandler(actor, 0) &&
      MultiAnim_GetEntryTurn(e) != 0) {
    const float d = Player_GetDistanceToAttackBasket(actor);
    const float r12 = LPL::Rating(actor, 12), r19 = LPL::Rating(actor, 19), r27 = LPL::Rating(actor, 27);
    // Blends rating 19 at 182.88 cm from the basket into rating 12 at 365.76 cm. With 80 and 60 at
    // 274.32 cm, w is 70 and y 0.9875; a rating 27 of 80 then gives m = 0.984.
    const float w = LPL::Clamp(r19 + (d - 182.88f) * (r12 - r19) / 182.88f, std::fmin(r12, r19), std::fmax(r12, r19));
    const float y = LPL::Clamp(0.95f + (w - 45.0f) * 0.075f * 0.02f, 0.95f, 1.025f);
    m = LPL::Clamp(0.95f + 0.02f * 0.05f * (r27 * y - 45.0f), 0.95f, 1.0f);
    E = 0.0f;
  }
  const uint32_t cls = MultiAnim_GetSpeedClass(sel, 0);
  if ((k == 1 || k == 2 || k == 8) && !plant && (cls & 0x3800u) && g) {
    // A group whose speed bounds are equal has no band to fit the speed in.
    const float band = g->speed_high - g->speed_low;
    // The rate follows the place of x in the group's speed band: with bounds 0.4 and 0.8, a speed
    // of 0.6 gives 0.85.
    G = band > 0.0f ? LPL::Clamp(0.7f + 0.3f * (x - g->speed_low) / band, 0.7f, 1.0f) : 1.0f;
  }
  // A sprint keeps both factors whole, hence the empty branch. The slower classes draw them toward
  // no effect: a G of 0.7 becomes 0.85 for a run, 0.925 for a jog and 1 below that.
  if (cls & LOCOMOTION_REQ_SPRINT) {
  } else if (cls & LOCOMOTION_REQ_RUN) {
    E *= 0.5f;
    G = 1.0f + (G - 1.0f) * 0.5f;
  } else if (cls & LOCOMOTION_REQ_JOG) {
    E *= 0.25f;
    G = 1.0f + (G - 1.0f) * 0.25f;
  } else {
    E = 0.0f;
    G = 1.0f;
  }
  // E sets how much of the rating curve counts: S = 1.01 with E = 0.5 gives 1.005.
  return t * l * G * m * C * (1.0f + (S - 1.0f) * E);
}

// The order of the tests decides. Another clip restarts whatever else holds, a kept kind then
// overrides the change bits, and these override keep.
int32_t MultiAnim_ShouldRestartEntry(GAME_ACTOR* actor, const LOCOMOTION_ENTRY* e, uint32_t c, int32_t keep) {
  const ANIM_LAYER* base = LPL::Base(actor);
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  if (!base || clip != base->clip) return 1;
  const LOCOMOTION_BLOCK* b = LPL::Block(actor);
  if (b && (b->pending_move & LOCOMOTION_MOVE_KEEP_KIND)) return 0;
  if (c & 0x21u) return 1;
  if (keep) return 0;
  if (LPL::Loops(clip) && e && (e->times & 0xffffu) == 0 && (e->times >> 16) == 0) return 0;
  // The same clip runs on while its time is within half a second of the lead-in: with a lead-in of
  // 0.5 s, 0.9 s goes on and 1.1 s restarts.
  return std::fabs(LPL::LeadIn(e) - base->time) > 0.5f ? 1 : 0;
}

float MultiAnim_GetEntryLeadIn(const LOCOMOTION_ENTRY* e, GAME_ACTOR* actor) {
  if (!e) return 0.0f;
  const ANIM_LAYER* upper = LPL::Upper(actor);
  // A blank entry has no motion to start, so with no upper layer it takes the time the base layer
  // has reached.
  if (MultiAnim_IsBlankEntry(e) && !upper) {
    const ANIM_LAYER* base = LPL::Base(actor);
    return base ? base->time : 0.0f;
  }
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  // A clip already on the upper layer goes on from its own time while more than 0.25 s is left,
  // which avoids a jump back to the lead-in.
  if (upper && clip == upper->clip && clip->duration - upper->time > 0.25f) return upper->time;
  return LPL::LeadIn(e);
}

int32_t MultiAnim_GetLeadInTurn(const LOCOMOTION_ENTRY* e, GAME_ACTOR* actor, int32_t flag) {
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  const float lead = LPL::LeadIn(e);
  if (lead <= 0.0f || !clip || LPL::Loops(clip) || !flag) return 0;
  // Starting past the clip's beginning skips the root's turn up to there; the negated angle
  // cancels it so that the body does not start off by that amount.
  return LPL::Short(-Anim_SampleRootAngle(clip, lead));
}

float MultiAnim_GetOverlayRate(GAME_ACTOR* actor, const LOCOMOTION_ENTRY* o, const ANIM_CLIP* base_clip, float start) {
  const LOCOMOTION_BLOCK* b = LPL::Block(actor);
  const ANIM_LAYER* upper = LPL::Upper(actor);
  // A blank overlay lets the playing layer run on, slowed if need be so that it outlasts the new
  // base clip by 0.3 s. With 1.0 s left and 2.0 s to cover, it plays at half its rate; it is not
  // sped up, as the ratio stops at 1.
  if (MultiAnim_IsBlankEntry(o)) {
    const ANIM_LAYER* l = upper ? upper : LPL::Base(actor);
    if (!l || !l->clip) return 1.0f;
    if (!base_clip) return l->rate;
    const float left = l->clip->duration - l->time;
    const float ahead = base_clip->duration - start + 0.3f;
    const float ratio = ahead > 0.0f ? left / ahead : 1.0f;
    return l->rate * LPL::Clamp(ratio, 0.01f, 1.0f);
  }
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, o);
  // The same clip keeps its present rate, so a new base clip does not change the overlay's pace.
  if (upper && clip && upper->clip == clip) return upper->rate;
  const int32_t scale = LPL::RateScale(o);
  if (scale > 0) return static_cast<float>(scale) * 0.01f;
  return LPL::Clamp(b ? b->stored_rate : 1.0f, 0.05f, 3.0f);
}

void MultiAnim_PlayEntry(GAME_ACTOR* actor, const ANIM_CLIP* clip, float x, float blend, float rate, int32_t turn,
                         int32_t layer_word, int32_t extra) {
  if (!actor || !clip) return;
  if (Anim_ActorHoldsBall(actor)) extra = 0;
  LOCOMOTION_BLOCK* b = LPL::Block(actor);
  ANIM_STATE* s = actor->anim_state;
  if (b && b->overlay) {
    const LOCOMOTION_ENTRY* o = b->overlay;
    const ANIM_LAYER* base = LPL::Base(actor);
    const int32_t own = (base && base->clip && (base->clip->word_b & 0x2u)) || (s->state_flags & ANIM_STATE_OWN_FACING);
    // Unless the clip or the state handles the facing itself, the gap between the body and the
    // player's heading is added to the turn.
    if (!own && actor->physics && actor->anim_player) turn += LPL::Short(actor->physics->facing - actor->anim_player->heading);
    const float h = MultiAnim_GetOverlayRate(actor, o, clip, x);
    // The sign of the stored weight is ignored. At full stored weight an entry weight of 2/7 falls
    // short of 0.3 and 3/7 passes.
    const float w = std::fabs(b->overlay_weight) * LPL::OverlayWeight(o);
    if (w > 0.3f) {
      Anim_PlayOnActor(actor, clip, MultiAnim_GetEntryClip(actor, o), x, MultiAnim_GetEntryLeadIn(o, actor), blend, rate,
                       h, turn, layer_word, w, extra, static_cast<uint32_t>(LPL::LayerWord(o)) | 0xffff0000u, nullptr);
      return;
    }
    // The overlay has faded out: clearing it with its weight and bit sends later calls straight to
    // the simple play below.
    b->overlay = nullptr;
    b->overlay_weight = 1.0f;
    b->pending_move &= ~LOCOMOTION_MOVE_BLANK_OVERLAY;
  }
  // Going from one served entry to another, the start moves on by the time already played, up to
  // 0.3 s: a start of 0.1 with 0.2 s played becomes 0.3.
  if (b && x >= 0.0f && MultiAnim_IsServedEntry(b->pending.entry) && MultiAnim_IsServedEntry(b->active.entry)) {
    const ANIM_LAYER* base = LPL::Base(actor);
    x += base ? std::fmin(base->time, 0.3f) : 0.0f;
  }
  Anim_PlayOnActorSimple(actor, clip, x, blend, rate, turn, layer_word, extra, nullptr);
}

int32_t MultiAnim_StartOverlayEntry(const LOCOMOTION_ENTRY* o, GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LPL::Block(actor);
  if (!o || !b) return 0;
  // Stored even if nothing can play yet, so the next MultiAnim_PlayEntry picks the overlay up.
  b->overlay = o;
  b->overlay_weight = 1.0f;
  // The base clip is handed back with its own time and rate, so it carries on while the overlay
  // starts above it.
  const ANIM_LAYER* base = LPL::Base(actor);
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, o);
  // The overlay plays as the player's second layer over the base clip.
  if (base && base->clip && clip)
    Anim_PlayOnActor(actor, base->clip, clip, base->time, MultiAnim_GetEntryLeadIn(o, actor), ANIM_DEFAULT_BLEND_TIME,
                     base->rate, MultiAnim_GetOverlayRate(actor, o, nullptr, 0.0f), 0, 0, LPL::OverlayWeight(o), 0,
                     0xffffffffu, nullptr);
  return 1;
}

int32_t MultiAnim_IsActiveEntryPlaying(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LPL::Block(actor);
  // Until the correction stamp has passed, and on the first evaluation after entering, the answer
  // is 0 even if the clip matches.
  if (!b || b->correction_stamp >= GameTimer_GetRootSeconds() || b->time_since_enter <= 0.0f) return 0;
  const ANIM_LAYER* base = LPL::Base(actor);
  return base && base->clip && MultiAnim_GetEntryClip(actor, b->active.entry) == base->clip ? 1 : 0;
}

// Measures the entry's whole span from its lead-in and does not look at the playing time: a
// lead-in of 12 and an exit of 72 give 1.0 s.
float MultiAnim_GetEntryRemainingTime(const LOCOMOTION_ENTRY* e) {
  if (!e) return 0.0f;
  const float exit = LPL::ExitTime(e) > 0.0f ? LPL::ExitTime(e) : (e->clip ? e->clip->duration : 0.0f);
  return exit - LPL::LeadIn(e);
}

int32_t MultiAnim_IsOverlayEnding(GAME_ACTOR* actor) {
  const ANIM_LAYER* upper = LPL::Upper(actor);
  if (upper && upper->clip->duration - upper->time < 0.3f) return 1;
  const LOCOMOTION_BLOCK* b = LPL::Block(actor);
  // With no upper layer near its end, only the blank-overlay bit makes the answer 0.
  return b && (b->pending_move & LOCOMOTION_MOVE_BLANK_OVERLAY) ? 0 : 1;
}
