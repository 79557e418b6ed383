#include "gameplay/anim/ball/shot_choice.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/shots/shot_tables.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/dunk_test.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/free_throw_update.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

namespace shot_choice_local {
// The calls into modules of this layer that exist default to the real ones;
// tests replace them.
// The fallback is the multi-actor layer's table shot; its choice record
// opens with the side (127 any) in its low seven bits.
int32_t TableShot(GAME_ACTOR* actor, ANIM_SHOT_QUERY* q, int32_t side, uint32_t* flags1, uint32_t* flags2) {
  const uint32_t choice[7] = {static_cast<uint32_t>(side) & 0x7fu, q->flags, q->masks[0], q->masks[1],
                              static_cast<uint32_t>(q->move), static_cast<uint32_t>(q->argument), q->capability};
  return MultiAnim_StartTableShot(choice, actor, flags1, flags2);
}
ANIM_SHOT_SERVICES DefaultServices() {
  ANIM_SHOT_SERVICES s{};
  s.Anim_OnShooterContact = Anim_OnShooterContact;
  s.Anim_ChooseFallbackShot = TableShot;
  s.Anim_ChooseGeneralShot = Ball_ChooseGeneralShot;
  // The ball layer's shot tables, their searches and the shot starts.
  s.Ball_BuildShotQuery = Ball_BuildShotQuery;
  s.Ball_FindContactShotRow = Ball_FindContactShotRow;
  s.Ball_FindStandardShotRow = Ball_FindStandardShotRow;
  s.Ball_FindApproachShotRow = Ball_FindApproachShotRow;
  s.Ball_SideMask = Ball_SideMask;
  s.Ball_GetShotApproachAngle = Ball_GetShotApproachAngle;
  s.Ball_StartAirShot = Ball_StartAirShot;
  s.Ball_StartGroundShot = Ball_StartGroundShot;
  return s;
}
ANIM_SHOT_SERVICES services = DefaultServices();

constexpr float kCloseRange = 609.6f;
constexpr float kBigRange = 487.68f;
constexpr float kBigHeight = 205.64f;
constexpr float kBigWeight = 231.0f;
constexpr float kBasketZ = 1274.445f;
constexpr float kHandRadius = 121.92f;
constexpr int32_t kAnySide = 127;

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
// lo at rating 25, hi at 99, clamped between them.
float ByRating(float lo, float hi, float r) {
  const float v = lo + (r - 25.0f) * (hi - lo) / 74.0f;
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}
float RowFloat(const int32_t* row, int32_t n) {
  float f;
  static_assert(sizeof(f) == sizeof(row[n]));
  __builtin_memcpy(&f, &row[n], sizeof f);
  return f;
}
uint32_t Swap(uint32_t v, uint32_t low) {
  const uint32_t high = low << 1;
  return (v & ~(low | high)) | ((v & low) << 1) | ((v & high) >> 1);
}
void Outputs(const ANIM_SHOT_SEARCH& s, int32_t w1, int32_t w2, uint32_t* f1, uint32_t* f2) {
  uint32_t a = static_cast<uint32_t>(s.row[w1]);
  uint32_t b = static_cast<uint32_t>(s.row[w2]);
  if (s.mirrored) {
    a = Swap(a, 0x101u);
    b = Swap(b, 0xa00500u);
  }
  if (f1) *f1 = a;
  if (f2) *f2 = b;
}
float PlanarToBasket(const GAME_ACTOR* a) {
  const float dz = a->physics->position[2] - static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
  return std::sqrt(a->physics->position[0] * a->physics->position[0] + dz * dz);
}
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
int32_t Coin(int32_t a, int32_t b) { return Util_RandomIntInRange(a, b); }
void Rebuild(ANIM_SHOT_QUERY* q, int32_t side) {
  if (services.Ball_SideMask) {
    const uint32_t m = services.Ball_SideMask(side, 0x101u, 0x202u);
    q->masks[0] = (q->masks[0] & ~0x303u) | (m & 0x303u);
    q->masks[1] = (q->masks[1] & ~0x303u) | (m & 0x303u);
  }
}
int32_t Category(const ANIM_STATE_DESC* d) { return d ? static_cast<int32_t>(d->id >> 24) : -1; }

// Shots cost energy only under rule bit 4 of rule word 2, outside play type 3.
bool ShotsCostEnergy() { return GameType_TestRuleBit(2, 4) && GameMode_GetPlayType() != 3; }
void AddEnergy(const GAME_ACTOR* a, float amount) {
  if (PLAYER_GAME_STATE* s = a ? Player_GetActorGameState(a) : nullptr) Player_AddEnergy(s, amount);
}
// The defender reacts to the shot from the search time, turned by the
// entry's time and the start offset; the shooter heads a new group.
// The shot's contest defender becomes the shooter's partner, and its
// rated contest chance the chance of the shot's contact call.
void PairDefender(GAME_ACTOR* actor, GAME_ACTOR* defender, float chance) {
  if (!defender || !actor->anim_state) return;
  actor->anim_state->partner = defender;
  actor->anim_state->contact_probability = chance;
}
void StartDefence(GAME_ACTOR* actor, const ANIM_SHOT_SEARCH& s) {
  Anim_StartScriptedDefence(s.defender, actor, s.entry, 1, s.time, static_cast<int32_t>(s.entry_time + s.start_offset),
                            0.0f, 0.0f, 0, 1);
}
// What a new shot clears of the script record, ahead of the chooser.
void ClearShotScriptWords(GAME_ACTOR* a) {
  if (ANIM_STATE* st = a->anim_state) {
    // The choosers' words start clean: the block holds the state switch's
    // fill, and a chooser that leaves a word (the approach shot's defender)
    // would hand the fill to the release as a pointer.
    *Anim_ShotWords(st) = ANIM_SHOT_WORDS{};
    st->shot_progress[0] = st->shot_progress[1] = 0.0f;
    // The shooting state's per-shot words start afresh.
    st->shot_targets_used = 0;
    st->shot_target_count = 0;
    st->shot_path_end = 0.0f;
    st->shot_path_progress = 0.0f;
    // The one contact call of a shot is the new shot's: no partner yet.
    st->contact_marks[0] = st->contact_marks[1] = 0;
    st->contact_call_mark = 0;
    st->drive_contact_mark = 0;
    st->partner = nullptr;
    st->contact_probability = 0.0f;
  }
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(a);
  if (!r) return;
  r->shot.release_switch = 0;
  r->shot.travel_length = std::sqrt(r->velocity[0] * r->velocity[0] + r->velocity[2] * r->velocity[2]);
  r->shot.progress = 0.0f;
  std::fill(r->shot.offset, r->shot.offset + 4, 0.0f);
}
}  // namespace shot_choice_local

namespace SCL = shot_choice_local;

void Anim_SetShotServices(const ANIM_SHOT_SERVICES* services) {
  SCL::services = services ? *services : SCL::DefaultServices();
}

ANIM_SHOT_SERVICES Anim_GetShotServices() { return SCL::services; }

float Anim_GetCloseShotRange(const GAME_ACTOR* actor) {
  if (!actor) return SCL::kCloseRange;
  const PLAYERDATA* row = actor->kind == ACTOR_KIND_PLAYER ? Actor_GetPlayerRow(actor) : nullptr;
  const bool big = row && row->height_cm >= SCL::kBigHeight && row->weight_lb >= SCL::kBigWeight;
  const float range = big ? SCL::kBigRange : SCL::kCloseRange;
  return actor->scale <= 1.0f ? range * actor->scale : range;
}

void Anim_GetPreferredShotHand(int32_t* left, const GAME_ACTOR* shooter, int32_t* right) {
  int32_t l = 0, r = 0;
  if (shooter && shooter->physics) {
    const float* p = shooter->physics->position;
    const int32_t to_basket = Rules_GetAngleToBasket(shooter);
    for (const GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
      if (o == shooter || !o->physics || o->team == shooter->team) continue;
      const float dx = o->physics->position[0] - p[0];
      const float dz = o->physics->position[2] - p[2];
      if (dx * dx + dz * dz > SCL::kHandRadius * SCL::kHandRadius) continue;
      const int32_t d = SCL::Short(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - to_basket);
      if (d < 1) r = 1;
      if (d >= 0) l = 1;
    }
  }
  if (left) *left = l;
  if (right) *right = r;
}

int32_t Anim_ChooseContactShot(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, uint32_t* flags1, uint32_t* flags2) {
  ANIM_SHOT_SEARCH s{};
  if (!SCL::services.Ball_FindContactShotRow || !SCL::services.Ball_FindContactShotRow(actor, query, &s) || !s.row)
    return 0;
  SCL::Outputs(s, 19, 20, flags1, flags2);
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (r) {
    r->own_clip = s.entry ? s.entry : s.animation;
    r->shot.entry = s.entry;
    r->shot.start_offset = s.start_offset;
    const float x = SCL::RowFloat(s.row, 10);
    r->shot.placement[0] = s.mirrored ? -x : x;
    r->shot.placement[1] = SCL::RowFloat(s.row, 11);
    r->shot.placement[2] = SCL::RowFloat(s.row, 14);
    r->shot.search_time = s.time;
    r->shot.placement_word = 0;
    if (!(static_cast<uint32_t>(s.row[19]) & (1u << 16))) r->shot.release_switch = 1;
  }
  Player_StartNamedScript(actor, 32);
  if (r) r->shot.contact_constant = -30.54462f;
  ANIM_SHOT_WORDS* w = Anim_ShotWords(actor->anim_state);
  w->landing_mark = 1;
  w->further_value = s.further_value;
  if (s.row[4] != 0 && SCL::ShotsCostEnergy()) SCL::AddEnergy(actor, -0.005f);
  if (s.entry && s.defender) {
    SCL::StartDefence(actor, s);
    w->defender = s.defender;
    w->contest_flags[0] = 0;
    w->contest_flags[1] = 1;
    w->rated_chance = Anim_GetRatedChance(actor, s.defender, SCL::RowFloat(s.row, 16));
    SCL::PairDefender(actor, s.defender, w->rated_chance);
    w->event95_mark = Anim_FindEvent(s.entry, 95) ? 1 : 0;
    w->quality = SCL::ByRating(SCL::RowFloat(s.row, 17), SCL::RowFloat(s.row, 18),
                               static_cast<float>(SCL::Rating(actor, 7)));
  }
  return 1;
}

int32_t Anim_ChooseStandardShot(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, uint32_t* flags1, uint32_t* flags2) {
  ANIM_SHOT_SEARCH s{};
  if (!SCL::services.Ball_FindStandardShotRow || !SCL::services.Ball_FindStandardShotRow(actor, query, &s) || !s.row)
    return 0;
  SCL::Outputs(s, 17, 18, flags1, flags2);
  ANIM_SHOT_WORDS* w = Anim_ShotWords(actor->anim_state);
  const uint32_t option = static_cast<uint32_t>(s.row[19]);
  w->shot_flags = option;
  if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor)) {
    r->own_clip = s.entry;
    r->shot.start_offset = s.start_offset;
    r->shot.entry = s.entry;
    r->shot.search_time = s.time;
  }
  Player_StartNamedScript(actor, 31);
  SCL::StartDefence(actor, s);
  w->defender = s.defender;
  w->contest_flags[0] = s.row[14] != 0 || (option & (1u << 6)) ? 1 : 0;
  w->further_value = s.further_value;
  w->contest_flags[1] = option & (1u << 7) ? 1 : 0;
  w->rated_chance = s.defender ? Anim_GetRatedChance(actor, s.defender, SCL::RowFloat(s.row, 15)) : 0.0f;
  SCL::PairDefender(actor, s.defender, w->rated_chance);
  w->event95_mark = s.entry && Anim_FindEvent(s.entry, 95) ? 1 : 0;
  const float mean = 0.5f * static_cast<float>(SCL::Rating(actor, 36) + SCL::Rating(actor, 6));
  float f = SCL::ByRating(SCL::RowFloat(s.row, 12), SCL::RowFloat(s.row, 13), mean);
  const float slider = SCL::services.GameMode_GetShotSliderTerm ? SCL::services.GameMode_GetShotSliderTerm(actor) : 0.0f;
  f = slider <= 0.0f ? f * (1.0f + slider) : f + slider;
  w->quality = std::clamp(f, 0.0f, 1.0f);
  if (SCL::ShotsCostEnergy()) {
    SCL::AddEnergy(actor, -0.0045f);
    SCL::AddEnergy(s.defender, -0.0035f);
  }
  Anim_PostActorCueOfKind(actor, 20);
  return 1;
}

int32_t Anim_ChooseApproachShot(GAME_ACTOR* actor, uint32_t* flags1, uint32_t* flags2) {
  ANIM_SHOT_SEARCH s{};
  if (!SCL::services.Ball_FindApproachShotRow || !SCL::services.Ball_FindApproachShotRow(actor, &s) || !s.row)
    return 0;
  SCL::Outputs(s, 19, 20, flags1, flags2);
  ANIM_SHOT_WORDS* w = Anim_ShotWords(actor->anim_state);
  w->shot_flags = static_cast<uint32_t>(s.row[21]);
  w->quality = SCL::ByRating(SCL::RowFloat(s.row, 17), SCL::RowFloat(s.row, 18),
                             static_cast<float>(SCL::Rating(actor, 6)));
  w->further_value = s.further_value;
  if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor)) {
    r->own_clip = s.animation;
    r->shot.start_offset = s.start_offset;
    r->shot.entry = nullptr;
    r->shot.search_time = s.time;
    if (!(static_cast<uint32_t>(s.row[19]) & 0xb00u)) r->shot.release_switch = 1;
  }
  Player_StartNamedScript(actor, 34);
  return 1;
}

int32_t Anim_TryCloseRangeShot(GAME_ACTOR* actor) {
  const ANIM_SHOT_SERVICES& sv = SCL::services;
  if (!actor || !actor->controller || !actor->anim_state || !actor->physics) return 0;
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_ANIM_CHOICE)) return 0;
  ACTOR_CONTROLLER* c = actor->controller;
  ANIM_STATE* st = actor->anim_state;
  int32_t b = c->requested_move;
  const int32_t argument = c->move_arg;
  const bool alternate = (c->buttons & (1u << 2)) != 0;
  const bool interruptible = Anim_IsInterruptible(actor) != 0;
  int32_t dunk_draw = 0;
  bool capable = CourtEval_TestDunk(actor, 1, &dunk_draw) != 0;
  if (capable && sv.GameType_GetDrillKind && sv.GameType_GetDrillKind() == 6)
    capable = sv.GameType_DrillAllowsCapability && sv.GameType_DrillAllowsCapability();
  // The dunk test's answer is the capability word the searches read: its
  // out word holds a draw only when the path was partly blocked, 0 when
  // it was clear.
  const uint32_t capability_word = capable ? 1u : 0u;
  (void)dunk_draw;

  if (b == 17) {
    b = alternate && capable ? 25 : SCL::Coin(22, 23);
  } else if (b == 20) {
    if (st->prev_desc == &ANIM_STATE_TIMED_CLIP || SCL::Category(st->prev_desc) == 0x24) return 0;
    b = SCL::Coin(22, 23);
  } else if (b >= 25 && b <= 29) {
    const int32_t cat = Anim_GetStateCategory(actor);
    if (capable && cat != 2 && cat != 3 && !interruptible) {
      b = 25;
    } else if (!(capable && interruptible)) {
      b = b == 25 || b == 27 ? 23 : b == 26 || b == 28 ? 22 : 34;
    }
  }

  const bool teaser = sv.Presentation_GetTeaserMode && sv.Presentation_GetTeaserMode() == 8;
  if (!teaser && SCL::PlanarToBasket(actor) > SCL::kCloseRange * std::min(actor->scale, 1.0f)) return 0;

  st->shot_move = b;
  st->shot_argument = argument;
  st->started_shot_marks[0] = st->started_shot_marks[1] = 1;
  c->requested_move = b;
  if (c->on_move_changed) c->on_move_changed(c, b);
  c->move_arg = argument;

  ANIM_SHOT_QUERY q{};
  if (!sv.Ball_BuildShotQuery || !sv.Ball_BuildShotQuery(actor, b, argument, capability_word, &q)) return 0;

  uint32_t f1 = 0, f2 = 0;
  int32_t side = 0;
  bool chosen = false;
  if (q.flags & 0x1f000u) {
    chosen = Anim_ChooseContactShot(actor, &q, &f1, &f2) != 0;
    if (!chosen) {
      side = b == 25 || b == 27 ? 2 : b == 26 || b == 28 ? 1 : b == 29 ? 2048 : SCL::Coin(1, 2);
      SCL::Rebuild(&q, side);
      q.masks[0] &= ~(1u << 19);
      q.masks[1] &= ~(1u << 19);
    }
  }
  if (!chosen) {
    // A drill with its sub-choice off plays no standard shot.
    const bool skip = CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_ANIM_SUBCHOICE) != 0;
    if (!skip) chosen = Anim_ChooseStandardShot(actor, &q, &f1, &f2) != 0;
  }
  if (!chosen) {
    if (((side & 3) || b == 22 || b == 23) && interruptible && sv.Ball_GetShotApproachAngle &&
        std::abs(SCL::Short(sv.Ball_GetShotApproachAngle(actor, &q))) < 0x2000) {
      const int32_t d = Player_GetAttackDirection(actor);
      const int32_t rel = SCL::Short(actor->physics->facing + (d < 0 ? 0x8000 : 0));
      side = rel >= 0 && rel <= 0x31c7 ? 1 : 2;
      SCL::Rebuild(&q, side);
    }
    chosen = Anim_ChooseApproachShot(actor, &f1, &f2) != 0;
  }
  if (!chosen) {
    int32_t l = 0, r = 0;
    Anim_GetPreferredShotHand(&l, actor, &r);
    if (l != r && (side & 3)) {
      side = l ? 2 : 1;
      SCL::Rebuild(&q, side);
    }
    if (sv.Anim_ChooseFallbackShot) {
      chosen = sv.Anim_ChooseFallbackShot(actor, &q, side, &f1, &f2) != 0;
      if (!chosen && side != SCL::kAnySide) {
        side = SCL::kAnySide;
        SCL::Rebuild(&q, side);
        chosen = sv.Anim_ChooseFallbackShot(actor, &q, side, &f1, &f2) != 0;
      }
    }
  }
  if (!chosen) return 0;

  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  st->shot_choice_flags = f1;
  st->shot_extra_flags = f2;
  if (actor->body) actor->body->handler = sv.Anim_OnShooterContact;
  if (sv.Actor_StartShotContactWindow) sv.Actor_StartShotContactWindow(actor);
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  if (const ANIM_EVENT* e40 = clip ? Anim_FindEvent(clip, 40) : nullptr) {
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, layer->time, e40->time, &d);
    const float length = std::sqrt(d.dx * d.dx + d.dz * d.dz);
    const float left = e40->time - layer->time;
    if (length > 121.92f && left > 0.0f && length / left > 300.0f) st->shot_extra_flags |= 1u << 1;
  }
  if (!(st->flag_word1 & (ANIM_ATTENTION_REQUESTED | ANIM_ATTENTION_ACKNOWLEDGED)) && clip && Anim_FindEvent(clip, 57))
    Anim_RaiseAttention(actor);
  int32_t code = 0;
  if (b == 28 && (f1 & 0x8000u)) code = 8;
  else if (b == 27 && (f1 & 0x4000u)) code = 4;
  else if (b == 26 && (f1 & 0x2000u)) code = 2;
  else if (b == 25 && (f1 & 0x1000u)) code = 1;
  else if (f1 & 1u) code = 32;
  else if (f1 & 2u) code = 64;
  else if (f1 & (1u << 17)) {
    code = 128;
    st->shot_finish_mode = 2;
  }
  st->shot_side_code = code;
  const uint32_t clip_flags = actor->anim_player ? actor->anim_player->clip_word : 0u;
  if (clip_flags & 0x2000u) {
    // Straight into the airborne record: no enter or exit runs.
    st->prev_desc = st->desc;
    st->prev_time_in_state = st->time_in_state;
    st->desc = &State17B;
    st->time_in_state = 0.0f;
    st->move_index = 0;
    if (sv.Ball_StartAirShot) sv.Ball_StartAirShot(actor, st->shot_extra_flags, code);
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && sv.Anim_GetTimeToRelease &&
        sv.Anim_GetTimeToRelease(actor) > 0.0f) {
      st->decay.level = 0.5f;
      st->decay.level_active = 2;
      st->decay.level_end_time = GameTimer_GetRootSeconds() + 1.0f;
      GAME_ACTOR* helper = sv.CourtEval_FindShotHelper ? sv.CourtEval_FindShotHelper(actor, 2) : nullptr;
      if (helper && sv.Ball_QueueShotReaction) sv.Ball_QueueShotReaction(helper, actor, 2);
    }
    if (f1 & (1u << 6)) {
      st->landing_anchor_flag = 1;
      std::copy(actor->physics->position, actor->physics->position + 4, st->landing_anchor);
    }
  } else if (sv.Ball_StartGroundShot) {
    sv.Ball_StartGroundShot(actor, st->shot_extra_flags, code);
  }
  return 1;
}

int32_t Anim_EnterShotState(GAME_ACTOR* actor) {
  const ANIM_SHOT_SERVICES& sv = SCL::services;
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (c && c->user_slot >= 0 && GameType_GetCurrentStateId() == GAME_STATE_LIVE && c->requested_move != 18 &&
      c->requested_move != 19 && sv.Player_CountShotAttempt)
    sv.Player_CountShotAttempt(actor, c->requested_move);
  if (Anim_HoldsBallInFreeState(actor)) {
    SCL::ClearShotScriptWords(actor);
    if (sv.Anim_PrepareShotRecord) sv.Anim_PrepareShotRecord(actor);
    const int32_t r = Anim_TryCloseRangeShot(actor) ? 1 : sv.Anim_ChooseGeneralShot ? sv.Anim_ChooseGeneralShot(actor) : 0;
    if (r == 1) {
      // A defender close to the shooter may be drawn into a contact at the shot's start.
      if (Ball_IsShootingCategory(Anim_GetStateCategory(actor))) Ball_TryShootingContact(actor);
      return sv.Anim_StartShotBookkeeping ? sv.Anim_StartShotBookkeeping(actor) : 1;
    }
    if (r != 0) return r - 1;
  }
  if (actor && actor->anim_state) actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return Anim_SwitchState(actor, &ANIM_STATE_MOVE);
}
