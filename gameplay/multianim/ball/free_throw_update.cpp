#include "gameplay/multianim/ball/free_throw_update.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace free_throw_update_local {
constexpr uint32_t kLeaveButtons = 0x20u;
constexpr int32_t kInterruptEvent = 4;
constexpr int32_t kShotScript = 36;
constexpr int32_t kSpeedRatingA = 36, kSpeedRatingB = 6;
constexpr float kBasketZ = 1274.445f;

MULTIANIM_FREE_THROW_GLOBALS globals = {0, -1, 1};

struct SHOT_BLOCK {
  uint8_t before[MULTIANIM_SHOT_WORDS_OFFSET];
  MULTIANIM_SHOT_WORDS words;
};

const ANIM_LAYER* Layer(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->layer_a : nullptr; }

// The interrupt point: the clip's event 4 is due.
int32_t InterruptDue(const GAME_ACTOR* a) {
  const ANIM_LAYER* l = Layer(a);
  const ANIM_EVENT* e = l && l->clip ? Anim_FindEvent(l->clip, kInterruptEvent) : nullptr;
  return e && l->time >= e->time ? 1 : 0;
}

int32_t OffenceDirection() {
  const RULES_STATE* rs = Rules_GetState();
  return Actor_GetAttackDirection(rs ? rs->offence : nullptr);
}

// The meter's timing while it has not finished.
constexpr float kUnfinishedTiming = 1.0f;

void Release(GAME_ACTOR* a, MULTIANIM_SHOT_WORDS* w, float t) {
  const int32_t k = ShotMeter_ClassifyTiming(t);
  const float q = MultiAnim_IsShotMeterFixedRelease() ? 1.0f : Anim_GetFreeThrowMissChance(t);
  MultiAnim_ShowShotMeterFeedback(q);
  MultiAnim_ReleaseShotThroughRules(k, a, Ball_GetCurrentBall(), OffenceDirection(), q, w->shot_word, 0);
  globals.released = 1;
}
}  // namespace free_throw_update_local
namespace FUL = free_throw_update_local;

MULTIANIM_SHOT_WORDS* MultiAnim_GetShotWords(GAME_ACTOR* actor) {
  FUL::SHOT_BLOCK* b = actor ? Anim_StateParams<FUL::SHOT_BLOCK>(actor->anim_state) : nullptr;
  return b ? &b->words : nullptr;
}

MULTIANIM_FREE_THROW_GLOBALS* MultiAnim_GetFreeThrowGlobals() { return &FUL::globals; }
void Anim_SetUpFreeThrow() { FUL::globals = {0, -1, 1}; }

int32_t ShotMeter_ClassifyTiming(float timing) {
  if (timing == 0.0f) return 3;
  if (timing < -0.25f) return 1;
  if (timing < 0.0f) return 2;
  return timing < 0.25f ? 4 : 5;
}

int32_t MultiAnim_UpdateFreeThrowState(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!s || !c) return 0;
  if ((c->buttons & FUL::kLeaveButtons) && !GameType_TestRuleBit(2, 10)) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    return 0;
  }
  MULTIANIM_SHOT_WORDS* w = MultiAnim_GetShotWords(actor);
  if (const ANIM_LAYER* l = FUL::Layer(actor); l && l->time > w->slide_start && l->rate >= 0.0f)
    Anim_EaseOffset(actor, ANIM_EASE_SMOOTHSTEP, l->time - w->slide_start, w->slide_end - w->slide_start, w->slide_x,
                    w->slide_z, &w->slide_progress);
  MULTIANIM_FREE_THROW_GLOBALS& g = FUL::globals;
  if (g.owner_pending) {
    g.owner = Actor_IsComputerOrAssisted(c) ? -1 : c->user_slot;
    MultiAnim_SetShotMeterOwner(g.owner);
    g.owner_pending = 0;
  }
  const int32_t game_state = GameType_GetCurrentStateId();
  if (!g.released) {
    if (game_state != GAME_STATE_LIVE || MultiAnim_GetMatchEventSubject() != 0) MultiAnim_UpdateShotMeter(actor);
    // A user's shot leaves once his meter finished, at its stored timing (unfinished it reads 1: a sure miss).
    if (!g.released && MultiAnim_ShotMeterHasActiveUser()) {
      const float t = MultiAnim_GetShotMeterTiming();
      if (t != FUL::kUnfinishedTiming) FUL::Release(actor, w, t);
    }
  }
  const int32_t p = FUL::InterruptDue(actor);
  if (Actor_IsHoldingBall(actor)) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!GameMode_IsLocalVariant2() && ball && ball->state == 3) return 0;
  if (c->stick_magnitude > 0.5f && (game_state == GAME_STATE_LIVE || p)) s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return 0;
}

float MultiAnim_GetTableShotSpeed(float low, float high, float rating_mean) {
  const float v = low + (high - low) * (rating_mean - 25.0f) * 0.013513514f;
  const float lo = low < high ? low : high, hi = low < high ? high : low;
  return v < lo ? lo : (v > hi ? hi : v);
}

int32_t MultiAnim_StartTableShot(const uint32_t* choice, GAME_ACTOR* actor, uint32_t* out_flags_a,
                                 uint32_t* out_flags_b) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  MULTIANIM_SHOT_CHOICE o{};
  const MULTIANIM_SHOT_ENTRY* e = MultiAnim_ChooseShotEntry(actor, choice, &o);
  if (!e) return 0;
  if (out_flags_a) *out_flags_a = e->flags_a;
  if (out_flags_b) *out_flags_b = e->flags_b;
  MULTIANIM_SHOT_WORDS* w = MultiAnim_GetShotWords(actor);
  w->state_word = e->state_word;
  float ox = o.mirrored ? -e->offset_x : e->offset_x, oz = e->offset_z;
  const int32_t d = actor->team ? Actor_GetAttackDirection(actor->team) : 1;
  if (actor->team && d < 0) ox = -ox, oz = -oz;
  const float target_x = ox * actor->scale, target_z = static_cast<float>(d) * FUL::kBasketZ + oz * actor->scale;
  w->slide_x = target_x - actor->physics->position[0];
  w->slide_z = target_z - actor->physics->position[2];
  w->slide_progress = 0.0f;
  w->slide_start = 0.0f;
  const ANIM_EVENT* release = o.animation ? Anim_FindEvent(o.animation, 29) : nullptr;
  if (!release && o.animation) release = Anim_FindEvent(o.animation, 30);
  w->slide_end = release ? release->time : 0.0f;
  w->pending_move = o.pending_move;
  if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor)) {
    r->own_clip = o.animation;
    r->start_words[0] = o.heading;
    r->start_words[1] = 0;
    r->start_value_a = o.start_value;
    Player_StartNamedScript(actor, FUL::kShotScript);
  }
  if (o.partner && o.second_partner) {
    const int32_t partner_heading = o.partner->anim_player ? o.partner->anim_player->heading : 0;
    MultiAnim_StartPartnerShotState(actor, o.partner, o.start_value, (partner_heading + o.heading) & 0xffff, w->slide_x,
                                    w->slide_z);
    w->second_partner = o.second_partner;
    w->partner_words[0] = 0;
    w->partner_words[1] = 1;
    // The contest value of the shooter's rating 37 against the second
    // partner's rating 13 is the rated chance.
    w->contest_value = Anim_GetRatedChance(actor, o.second_partner, e->contest_factor);
    w->has_event95 = o.animation && Anim_FindEvent(o.animation, 95) ? 1 : 0;
  }
  PLAYER_GAME_STATE* ps = Player_GetActorGameState(actor);
  const float m = ps ? 0.5f * static_cast<float>(Player_GetRating(ps, FUL::kSpeedRatingA) +
                                                 Player_GetRating(ps, FUL::kSpeedRatingB))
                     : 25.0f;
  w->speed_factor = MultiAnim_GetTableShotSpeed(e->speed_low, e->speed_high, m);
  return 1;
}
