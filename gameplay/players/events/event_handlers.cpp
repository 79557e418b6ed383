#include "gameplay/players/events/event_handlers.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/events/hold_flag_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/sideline/side_records.h"
#include "league/game_mode/settings/game_settings.h"

namespace event_handlers_local {

PLAYER_EVENT_SERVICES services{};
float last_sound = -1.0e30f;  // gameplay time of the last random sound; long ago at first
int32_t busy_seen = 0;

constexpr uint32_t kPlantBits = 0x187u;
constexpr uint32_t kHandBits = ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT;

ANIM_STATE* StateOf(GAME_ACTOR* a) { return a ? a->anim_state : nullptr; }
int32_t Mirrored(const ANIM_CLIP* c) { return c && (c->word_b & ANIM_CLIP_MIRRORED) ? 1 : 0; }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
// Word n of the payload; the clip check saw the words the row names.
uint32_t Word(const ANIM_EVENT* e, int32_t n) { return e && e->payload ? e->payload.get()[n] : 0u; }
uint32_t FirstWord(const ANIM_EVENT* e) { return Word(e, 0); }
uint32_t SecondWord(const ANIM_EVENT* e) { return Word(e, 1); }
float FloatWord(const ANIM_EVENT* e, int32_t n) {
  const uint32_t w = Word(e, n);
  float f;
  std::memcpy(&f, &w, sizeof f);
  return f;
}

bool InTouchState(const GAME_ACTOR* a) { return a && a->anim_state && a->anim_state->desc == &Player_TouchState; }

void Sound(GAME_ACTOR* a, uint32_t hash) {
  if (services.play_sound) services.play_sound(a, hash);
}

GAME_BALL* HeldBall(GAME_ACTOR* a) {
  for (ACTOR_ATTACHMENT* t = a ? a->attachments : nullptr; t; t = t->next)
    if (t->kind == ACTOR_ATTACHMENT_BALL) return static_cast<GAME_BALL*>(t->object);
  return nullptr;
}

void SetBallFlags(GAME_ACTOR* a, uint32_t bits, int32_t on) {
  GAME_BALL* b = HeldBall(a);
  if (!b) return;
  b->flags = on ? b->flags | bits : b->flags & ~bits;
}

void SetFlag1(GAME_ACTOR* a, uint32_t bits, int32_t on) {
  if (ANIM_STATE* s = StateOf(a)) s->flag_word1 = on ? s->flag_word1 | bits : s->flag_word1 & ~bits;
}
void SetFlag2(GAME_ACTOR* a, uint32_t bits, int32_t on) {
  if (ANIM_STATE* s = StateOf(a)) s->flag_word2 = on ? s->flag_word2 | bits : s->flag_word2 & ~bits;
}

void Plant(GAME_ACTOR* a, const ANIM_CLIP* c, uint32_t plain, uint32_t mirrored) {
  if (ANIM_STATE* s = StateOf(a)) s->flag_word1 = (s->flag_word1 & ~kPlantBits) + (Mirrored(c) ? mirrored : plain);
}

// Even ids of a side pair write the second side, odd ids the first; a
// mirrored clip writes the other one.
void SideCode(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a, int32_t code) {
  ANIM_STATE* s = StateOf(a);
  if (!s || !e) return;
  const int32_t side = ((e->id & 1) ? 0 : 1) ^ Mirrored(c);
  s->side_contact[side] = code;
}

// Events 87..89: side word 5 on the side (the other in a mirrored clip);
// in the touch state the touch flag raised with the event's data word, or
// dropped.
void Touch(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a, int32_t side, int32_t raise) {
  ANIM_STATE* s = StateOf(a);
  if (!s) return;
  s->side_contact[side ^ Mirrored(c)] = 5;
  if (!InTouchState(a)) return;
  s->touch_flag = raise;
  if (raise) s->touch_data = FirstWord(e);
}

// The random-case sounds: the clip's always bit plays the first sound;
// else a random bit of 0 and 0.6 s since the last one play the given one.
void RandomSound(const ANIM_CLIP* c, GAME_ACTOR* a, uint32_t sound) {
  if (c && (c->word_c & PLAYER_CLIP_ALWAYS_SOUND)) {
    Sound(a, 0xb931fbb0u);
    return;
  }
  const uint32_t bit = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u;
  const float now = GameTimer_GetRootSeconds();
  if (bit != 0 || now - last_sound < PLAYER_RANDOM_SOUND_GAP) return;
  last_sound = now;
  Sound(a, sound);
}

// Clears the move bits when busy bit 0x40 is set, then the busy step;
// nothing while 0x20 is set.
void BusyStepUnlessBusy(GAME_ACTOR* a) {
  ANIM_STATE* s = StateOf(a);
  if (!s || (s->flag_word1 & 0x20u)) return;
  if (s->flag_word1 & 0x40u) Anim_SetMoveBits(s, 0);
  Anim_MarkOnce(a);
}

void GroupRumble(GAME_ACTOR* a, int32_t row, float length) {
  if (!a->team) return;
  for (GAME_ACTOR* p = a->team->first_player; p; p = static_cast<PLAYER_ACTOR*>(p)->next_teammate)
    if (p != a) Actor_StartRumble(p, row, length);
}

// Event 110's group 0 by its index: the team-mates' effect and the actor's.
constexpr int32_t kTeamRumbleRows[] = {0, 1, 2};
constexpr int32_t kOwnRumbleRows[] = {7, 8, 9};
static_assert(std::size(kTeamRumbleRows) == std::size(kOwnRumbleRows), "one own row per team row");

// The mascot's prop effect by its court slot 0..5.
constexpr int32_t kMascotEffects[] = {0, 2, 1, 3, 4, 5};
constexpr int32_t kMascotSlots = 6;
static_assert(std::size(kMascotEffects) == static_cast<size_t>(kMascotSlots), "one effect per mascot slot");

// Effect kinds 0..3 light the court effect slot of the same number.
constexpr int32_t kEffectKindSlots[] = {0, 1, 2, 3};
static_assert(std::size(kEffectKindSlots) == static_cast<size_t>(PLAYER_EFFECT_SLOTS), "one kind per court effect slot");
// Effect slot 1 keeps its off word for the drink prop, which sets it itself.
constexpr int32_t kDrinkPropSlot = 1;

// The colours of an effect of kind 1, one picked at random (8-bit alpha,
// red, green, blue).
constexpr uint32_t kKind1Colours[] = {0xffd53c3cu, 0xffd5782bu, 0xff5d9be4u};

// Event 139's effects waiting for their timer: the timer's argument is the
// effect's ticket, so a ticket whose place was taken since runs nothing.
struct SCHEDULED_EFFECT {
  uint32_t ticket;
  uint32_t effect;
  GAME_ACTOR* actor;
  const ANIM_EVENT* event;
};
constexpr uint32_t kScheduledEffects = 16;
SCHEDULED_EFFECT scheduled[kScheduledEffects] = {};
uint32_t next_ticket = 0;

// The court-side effect of event 139, at once or when its timer fires.
void RunEffect(uint32_t effect, GAME_ACTOR* a, const ANIM_EVENT* e) {
  if (services.run_court_effect) services.run_court_effect(effect, a, e);
}
void RunScheduledEffect(uint32_t ticket) {
  SCHEDULED_EFFECT& s = scheduled[ticket % kScheduledEffects];
  if (s.ticket != ticket || !s.actor) return;
  const SCHEDULED_EFFECT due = s;
  s = SCHEDULED_EFFECT{};
  RunEffect(due.effect, due.actor, due.event);
}

// Hold mark and priority: the contact mark of a body.
void ClearContactMark(COLLISION_BODY* b) {
  b->flags &= ~ANIM_HOLD_BODY_FLAG;
  b->priority = 0;
}

// The event-159 exception's event data that still marks the ball.
constexpr uint32_t kMarkAnywayHashes[] = {0x71d6dcecu, 0x09393d80u};
constexpr uint32_t kLocomotionSubModeBit = 0x02u;

}  // namespace event_handlers_local

namespace EVH = event_handlers_local;

const ANIM_STATE_DESC Player_TouchState = {0x00000000u};

void Player_SetEventServices(const PLAYER_EVENT_SERVICES* services) {
  EVH::services = services ? *services : PLAYER_EVENT_SERVICES{};
}
const PLAYER_EVENT_SERVICES& Player_GetEventServices() { return EVH::services; }
void Player_ResetEventSoundTimer() { EVH::last_sound = -1.0e30f; }

void Anim_MarkOnce(GAME_ACTOR* actor) {
  ANIM_STATE* s = EVH::StateOf(actor);
  if (!s || (s->flag_word1 & 0x20u)) return;
  if (actor->kind == ACTOR_KIND_PLAYER) EVH::busy_seen = 1;
  if (s->flag_word1 & 0x40u)
    s->flag_word1 &= ~0x20u;
  else
    s->flag_word1 = (s->flag_word1 & ~EVH::kHandBits) | 0x20u;
}
void Anim_EndBusy(GAME_ACTOR* actor) {
  if (ANIM_STATE* s = EVH::StateOf(actor)) s->flag_word1 &= ~(0x20u | 0x40u);
}
void Anim_EndFlag5Phase(GAME_ACTOR* actor) {
  ANIM_STATE* s = EVH::StateOf(actor);
  if (!s) return;
  s->flag_word1 = (s->flag_word1 & ~((1u << 5) | (1u << 7) | (1u << 8))) | (1u << 6);
  s->state_stamp = GameTimer_GetRootSeconds();
}
int32_t Anim_GetBusySeen() { return EVH::busy_seen; }
void Anim_ClearBusySeen() { EVH::busy_seen = 0; }

int32_t Player_MapShotInfoType(int32_t t, int32_t in_category_26) {
  if (t == 1 || t == 36) return in_category_26 ? 0 : 34;
  if (t >= 2 && t <= 4) return t - 1;
  if (t >= 6 && t <= 35) return t - 2;
  if (t == 37) return 35;
  return -1;
}
int32_t Player_MapShotFanciness(int32_t v) { return v >= 1 && v <= 4 ? v - 1 : -1; }

int32_t Player_GetEffectKindSlot(int32_t kind) {
  return kind >= 0 && kind < static_cast<int32_t>(std::size(EVH::kEffectKindSlots)) ? EVH::kEffectKindSlots[kind] : -1;
}

int32_t Player_GetEventPayloadWords(int32_t id) {
  for (const PLAYER_EVENT_ROW& r : PLAYER_EVENT_ROWS)
    if (r.id == id) return r.payload_words;
  for (const PLAYER_EVENT_ROW& r : PLAYER_CATEGORY_EVENT_ROWS)
    if (r.id == id) return r.payload_words;
  return 0;
}

void Player_EventStartMoment(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (EVH::InTouchState(a) && EVH::services.start_moment)
    EVH::services.start_moment(PLAYER_TOUCH_MOMENT, EVH::FirstWord(e));
}

void Player_EventEndCategory0d(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (EVH::Category(a) == 0x0d) Anim_OnAnimationEnd(a, c);
}
void Player_EventClearFlag2InCategory24(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (EVH::Category(a) == 0x24) EVH::SetFlag1(a, 0x2u, 0);
}
void Player_EventClearFlag1InCategory24(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (EVH::Category(a) == 0x24) EVH::SetFlag1(a, 0x1u, 0);
}
void Player_EventSetHand(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  ANIM_STATE* s = EVH::StateOf(a);
  if (!s || !e) return;
  uint32_t w = s->flag_word1 & ~EVH::kHandBits;
  if (e->id == 15 || e->id == 16) {
    const int32_t first = (e->id == 16) ^ EVH::Mirrored(c);
    w |= first ? ANIM_FIRST_HAND_BIT : ANIM_SECOND_HAND_BIT;
  }
  s->flag_word1 = w;
}
void Player_EventPlantFirst(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::Plant(a, c, 1, 2); }
void Player_EventPlantSecond(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::Plant(a, c, 2, 1); }
void Player_EventPhaseStart(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  ANIM_STATE* s = EVH::StateOf(a);
  if (!s) return;
  s->flag_word1 = (s->flag_word1 | 0x4u) & ~0x100u;
  const int32_t k = EVH::Category(a);
  if (k == 0x11 || k == 0x22 || k == 0x24) EVH::BusyStepUnlessBusy(a);
  if (s->flag_word1 & 0x20u) s->flag_word1 |= 0x80u;
}
void Player_EventRequestTouch(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  ANIM_STATE* s = EVH::StateOf(a);
  if (!s || !e || (c && Anim_FindEvent(c, 34))) return;
  if (EVH::InTouchState(a)) s->touch_time = e->time;
  const int32_t slot = a->controller ? a->controller->user_slot : -1;
  if (EVH::services.request_court_effect) EVH::services.request_court_effect(PLAYER_TOUCH_EFFECT, slot, s->touch_data);
}
void Player_EventSetFlag2000000(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) { EVH::SetFlag1(a, 0x2000000u, 1); }
void Player_EventClearFlag2000000(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  EVH::SetFlag1(a, 0x2000000u, 0);
}
void Player_EventClearFlag2Bit10(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) { EVH::SetFlag2(a, 0x10u, 0); }
void Player_EventSetFlag2Bit10(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) { EVH::SetFlag2(a, 0x10u, 1); }
void Player_EventStampCategory27(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  ANIM_STATE* s = EVH::StateOf(a);
  if (s && EVH::Category(a) == 0x27 && s->state_stamp == 0.0f) s->state_stamp = GameTimer_GetRootSeconds();
}
void Player_EventSound1566f99d(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) { EVH::Sound(a, 0x1566f99du); }
void Player_EventNoEffect(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*) {}
void Player_EventSoundB931fbb0(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  EVH::RandomSound(c, a, 0xb931fbb0u);
}
void Player_EventSoundA150dedb(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  EVH::RandomSound(c, a, 0xa150dedbu);
}
void Player_EventSound38d83a94(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  EVH::RandomSound(c, a, 0x38d83a94u);
}
void Player_EventRumble(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e || e->id < 68 || e->id > 70) return;
  EVH::Sound(a, 0x529d6769u);
  Actor_StartRumble(a, 5 - (e->id - 68), -1.0f);
}
void Player_ClearStateScratch() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!a->anim_state || (a->anim_player && (a->anim_player->clip_word & (1u << 30)))) continue;
    a->anim_state->side_contact[0] = a->anim_state->side_contact[1] = 0;
  }
}
void Player_EventSideCode2(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::SideCode(e, c, a, 2); }
void Player_EventSideCode5(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::SideCode(e, c, a, 5); }
void Player_EventSideCode6(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::SideCode(e, c, a, 6); }
void Player_EventSideCode3(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::SideCode(e, c, a, 3); }
void Player_EventSideCode1(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::SideCode(e, c, a, 1); }
void Player_EventTouchFirst(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::Touch(e, c, a, 1, 1); }
void Player_EventTouchSecond(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::Touch(e, c, a, 0, 1); }
void Player_EventTouchRelease(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) { EVH::Touch(e, c, a, 0, 0); }
void Player_EventMarkBall10000000(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  EVH::SetBallFlags(a, 0x10000000u, 1);
}
void Player_EventCrowdCall(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(a);
  if (!p || !e || !EVH::services.play_crowd_call) return;
  const uint32_t own = Player_GetNameHash(p->player);
  const uint32_t named = EVH::SecondWord(e);
  if (named) {
    if (named != own) return;
  } else if (c && own) {
    // A call without a player gives way to one of the clip's that names him.
    for (const ANIM_EVENT* o = Anim_FindEvent(c, 101); o; o = Anim_FindNextEvent(101, o))
      if (o != e && EVH::SecondWord(o) == own) return;
  }
  EVH::services.play_crowd_call(a, EVH::FirstWord(e));
}
void Player_EventRestartMotion(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || a->kind != ACTOR_KIND_PLAYER) return;
  static_cast<PLAYER_ACTOR*>(a)->appearance.appearance_restart_request = 1;
  if (EVH::services.mark_replay_restart) EVH::services.mark_replay_restart(a);
}
void Player_EventTeamRumble(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e) return;
  const int32_t group = static_cast<int32_t>(EVH::Word(e, 0));
  const int32_t index = static_cast<int32_t>(EVH::Word(e, 1));
  const float length = EVH::FloatWord(e, 2);
  if (group > 0) {
    Actor_StartRumble(a, group, length);
  } else if (group == 0 && index >= 0 && index < static_cast<int32_t>(std::size(EVH::kTeamRumbleRows))) {
    EVH::GroupRumble(a, EVH::kTeamRumbleRows[index], length);
    Actor_StartRumble(a, EVH::kOwnRumbleRows[index], length);
  }
}
void Player_EventTeamRumbleFixed(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e) return;
  if (e->id >= 111 && e->id <= 113)
    EVH::GroupRumble(a, e->id - 111, -1.0f);
  else if (e->id >= 114 && e->id <= 116)
    Actor_StartRumble(a, 7 + (e->id - 114), -1.0f);
}
void Player_EventAudioShotInfo(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e || EVH::Category(a) == 0x34) return;
  const int32_t type = static_cast<int32_t>(EVH::FirstWord(e));
  if (type == 5) {
    if (EVH::services.set_pending_shooter) EVH::services.set_pending_shooter(a);
  } else {
    const int32_t v = Player_MapShotInfoType(type, EVH::Category(a) == 0x26);
    if (v >= 0 && EVH::services.post_audio_shot_type) EVH::services.post_audio_shot_type(a, v);
  }
  const int32_t f = Player_MapShotFanciness(static_cast<int32_t>(EVH::SecondWord(e)));
  if (f >= 0 && EVH::services.post_shot_fanciness) EVH::services.post_shot_fanciness(a, f);
}
void Player_EventScheduleEffect(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!e || !a || GameMode_IsLocalVariant2()) return;
  const uint32_t effect = EVH::Word(e, 0);
  const float delay = EVH::FloatWord(e, 1);
  if (delay == 0.0f) {
    EVH::RunEffect(effect, a, e);
    return;
  }
  // A negative or not finite delay schedules nothing.
  if (!(delay > 0.0f) || !std::isfinite(delay)) return;
  if (!EVH::services.may_start_court_effect || !EVH::services.may_start_court_effect(effect, a, e)) return;
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  if (!EVH::services.add_timed_callback) return;
  const uint32_t ticket = ++EVH::next_ticket;
  EVH::scheduled[ticket % EVH::kScheduledEffects] = {ticket, effect, a, e};
  EVH::services.add_timed_callback(&EVH::RunScheduledEffect, delay * r, ticket);
}
void Player_EventSpawnEffect(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (!a || !e || !a->pose || !EVH::services.spawn_arena_effect) return;
  const uint32_t joint = EVH::Word(e, 1);
  if (joint >= static_cast<uint32_t>(ACTOR_POSE_JOINTS)) return;
  const float x = EVH::Mirrored(c) ? -EVH::FloatWord(e, 2) : EVH::FloatWord(e, 2);
  const float y = EVH::FloatWord(e, 3);
  const float z = EVH::FloatWord(e, 4);
  // Turned into the world as the root motion is, by the player's heading.
  const float sn = a->anim_player ? a->anim_player->sin_heading : 0.0f;
  const float cs = a->anim_player ? a->anim_player->cos_heading : 1.0f;
  const float* j = a->pose[joint].m[3];
  const float point[4] = {j[0] + x * cs + z * sn, j[1] + y, j[2] + z * cs - x * sn, 1.0f};
  EVH::services.spawn_arena_effect(static_cast<int32_t>(EVH::Word(e, 0)), point);
}
void Player_EventEffectOn(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e) return;
  if (a->kind == ACTOR_KIND_MASCOT) {
    const int32_t slot = static_cast<STAFF_ACTOR*>(a)->cleared_word;
    if (slot >= 0 && slot < EVH::kMascotSlots && EVH::services.start_mascot_effect)
      EVH::services.start_mascot_effect(a, EVH::kMascotEffects[slot]);
    return;
  }
  const int32_t kind = static_cast<int32_t>(EVH::FirstWord(e));
  PLAYER_EFFECT_SLOT* slot = Player_GetEffectSlot(Player_GetEffectKindSlot(kind));
  if (!slot) return;
  slot->actor = a;
  slot->timer = 0.0f;
  if (kind != 1) return;
  const uint32_t n = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % std::size(EVH::kKind1Colours);
  const uint32_t argb = EVH::kKind1Colours[n];
  const float colour[4] = {((argb >> 16) & 0xffu) / 255.0f, ((argb >> 8) & 0xffu) / 255.0f, (argb & 0xffu) / 255.0f,
                           (argb >> 24) / 255.0f};
  if (EVH::services.set_scene_colour)
    EVH::services.set_scene_colour(PLAYER_EFFECT_SCENE, PLAYER_EFFECT_COLOUR_PARAMETER, colour);
  if (EVH::services.set_arena_effect_colour) EVH::services.set_arena_effect_colour(colour);
}
void Player_EventEffectOff(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e) return;
  if (a->kind == ACTOR_KIND_MASCOT) {
    if (EVH::services.is_mascot_effect_running && EVH::services.is_mascot_effect_running(a) &&
        EVH::services.stop_mascot_effect)
      EVH::services.stop_mascot_effect(a);
    return;
  }
  const int32_t index = Player_GetEffectKindSlot(static_cast<int32_t>(EVH::FirstWord(e)));
  PLAYER_EFFECT_SLOT* slot = Player_GetEffectSlot(index);
  if (!slot) return;
  if (slot->actor == a) slot->actor = nullptr;
  if (index != EVH::kDrinkPropSlot) slot->off = 1;
}
void Player_EventAudioShotType(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a || !e) return;
  const int32_t v = static_cast<int32_t>(EVH::FirstWord(e));
  int32_t type = -1;
  if (v == 0 || v == 33)
    type = EVH::Category(a) == 0x26 ? 0 : 34;
  else if (v >= 1 && v <= 13)
    type = v;
  else if (v >= 14 && v <= 32)
    type = v + 1;
  else if (v == 34)
    type = 35;
  if (type >= 0) {
    if (EVH::services.post_audio_shot_type) EVH::services.post_audio_shot_type(a, type);
  } else if (v >= 35 && v <= 38) {
    if (EVH::services.post_shot_fanciness) EVH::services.post_shot_fanciness(a, v - 35);
  }
  // The contact sounds, only in the six states of the shared path family.
  if ((v == 59 || v == 60 || v == 61) && Anim_IsInSixStateFamily(a)) {
    if (v == 60) {
      EVH::Sound(a, 0x1d77ac2cu);
      EVH::Sound(a, 0x9d0c3115u);
    } else {
      EVH::Sound(a, 0x59fcd713u);
    }
  }
}
void Player_EventClearContactChain(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  COLLISION_BODY* b = a ? a->body : nullptr;
  if (!b) return;
  EVH::ClearContactMark(b);
  if (b->linked_actor && b->linked_actor->body) EVH::ClearContactMark(b->linked_actor->body);
  Actor_UnlinkBody(b);
}
void Player_EventMarkBall6000000(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  EVH::SetBallFlags(a, 0x6000000u, 1);
}
void Player_EventUnmarkBall6000000(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  EVH::SetBallFlags(a, 0x6000000u, 0);
}
void Player_EventBusyStep(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) { EVH::BusyStepUnlessBusy(a); }
void Player_EventMarkBall2000000(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  const GAME_BALL* b = EVH::HeldBall(a);
  if (!b) return;
  // A ball nobody holds, under the locomotion sub-mode of bit 0x02, is only
  // marked for two event data.
  const ANIM_STATE* s = a->anim_state;
  if (!b->holder && s && s->desc == &ANIM_STATE_MOVE && (s->locomotion_mode_flags & EVH::kLocomotionSubModeBit)) {
    const uint32_t hash = EVH::FirstWord(e);
    if (hash != EVH::kMarkAnywayHashes[0] && hash != EVH::kMarkAnywayHashes[1]) return;
  }
  EVH::SetBallFlags(a, 0x2000000u, 1);
}
void Player_EventUnmarkBall2000000(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  EVH::SetBallFlags(a, 0x2000000u, 0);
}
void Player_EventScriptEvent236(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*) {
  if (EVH::services.raise_script_event) EVH::services.raise_script_event(236);
}
void Player_EventScriptEvent347(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*) {
  if (EVH::services.raise_script_event_ex) EVH::services.raise_script_event_ex(347);
}
void Player_EventScriptEvent346(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*) {
  if (!EVH::services.game_type_kind || EVH::services.game_type_kind() != 3) return;
  if (EVH::services.run_event346_hook) EVH::services.run_event346_hook();
  if (EVH::services.raise_script_event) EVH::services.raise_script_event(346);
}
