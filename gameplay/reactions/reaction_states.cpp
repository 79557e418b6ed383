#include "gameplay/reactions/reaction_states.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/basket_wait.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/reactions/special_states.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

const ANIM_STATE_DESC REACTION_STATE = {0x01000010u, nullptr, &GameType_UpdateReaction, &GameType_FinishReaction,
                                        &GameType_ExitReaction};
const ANIM_STATE_DESC MOVE_REACTION_STATE = {0x01000014u, &GameType_EnterMoveReaction, &GameType_UpdateMoveReaction,
                                             &GameType_FinishMoveReaction, &GameType_ExitMoveReaction};

namespace reaction_states_local {

REACTION_STATE_SERVICES services{};
constexpr int32_t kSlots = 256;
uint8_t busy[kSlots];
uint8_t marks[kSlots];

constexpr int32_t kCapturePriority[43] = {0,  100, 50, 50, 40, 40, 60, 70, 45, 60, 65, 55, 50, 45, 40,
                                          40, 40,  40, 75, 55, 0,  30, 0,  53, 54, 55, 55, 63, 51, 64,
                                          52, 52,  56, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74};
constexpr int32_t kSpecialEvent = 280;
constexpr float kLongDuration = 1000.0f;
constexpr float kMoveLongDuration = 10000.0f;
constexpr uint32_t kAiHoldFlag = 0x20u;
constexpr int32_t kAiHoldValue = 300;

int32_t Slot(const GAME_ACTOR* a) { return a->id & (kSlots - 1); }
REACTION_STATE_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state); }
float PlaybackTime(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->time : 0.0f;
}
float Rate() { return 1.0f + 0.15f * GameType_ReactionDraw(); }
bool HoldsBall(const GAME_ACTOR* a) { return a && Rules_FindBallInList(a, nullptr) != 0; }
GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  GAME_BALL* b = Ball_GetCurrentBall();
  return b && a && b->holder == a ? b : nullptr;
}
bool InState(const GAME_ACTOR* a, const ANIM_STATE_DESC* d) { return a && a->anim_state && a->anim_state->desc == d; }
void SetAiHold(GAME_ACTOR* a, int32_t on) {
  ActorAiRecord* ai = a ? a->ai_record : nullptr;
  if (!ai) return;
  if (on) ai->ai_flags |= kAiHoldFlag;
  else ai->ai_flags &= ~kAiHoldFlag;
  ai->action_timer = on ? kAiHoldValue : 0;
}
bool ShowsLivePlay() { return !services.Camera_ShowsLivePlay || services.Camera_ShowsLivePlay(); }

}  // namespace reaction_states_local
namespace RSL = reaction_states_local;

void GameType_OfferReactionCapture(GAME_ACTOR* actor, const REACTION_TAGS& tags, uint8_t grade_mask, int32_t special,
                                   int32_t move) {
  using namespace reaction_states_local;
  static constexpr int32_t kCaptureTags[] = {12, 13, 14, 18, 20, 47, 48, 49, 50, 51};
  bool tagged = false;
  for (int32_t n : kCaptureTags) tagged = tagged || ReactionTags_Has(tags, n);
  if (!tagged && !special) return;
  int32_t mark_class = 4;
  if (!move) {
    mark_class = 2;
    const REACTION_CATALOGUE* c = GameType_GetReactionCatalogue();
    const ANIM_CLIP* clip = actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->clip : nullptr;
    for (int32_t slot : {0, 1, 4})
      if (GameType_FindReactionByAnimation(c->situations[slot][0].records, clip, c->situations[slot][0].count))
        mark_class = 3;
  }
  int32_t priority = special ? 5 : 0;
  priority += grade_mask == 8 || grade_mask == 12 ? 40 : grade_mask == 4 ? 35 : grade_mask == 6 ? 30 : 0;
  if (services.TeamAI_GetCaptureBonus) priority += services.TeamAI_GetCaptureBonus(actor);
  priority += GameType_GetCapturePriority(move ? 4 : 2);
  if (services.Replay_OfferAnimationCapture) services.Replay_OfferAnimationCapture(actor, mark_class, priority);
  if (special && services.ScriptBind_RaiseGameEvent) services.ScriptBind_RaiseGameEvent(kSpecialEvent);
}

namespace reaction_states_local {

// Both reaction entries: the selection, and when nothing fits and the
// actor holds a ball, a second selection as if his hands were free; the
// ball is released only when that one chooses a reaction.
template <class SELECT>
int32_t SelectWithRelease(GAME_ACTOR* actor, bool may_release, REACTION_CHOICE* choice, SELECT select) {
  if (select(choice)) return 1;
  GAME_BALL* ball = HeldBall(actor);
  if (!may_release || !ball) return 0;
  GameType_SetReactionHandsFree(actor);
  const int32_t chosen = select(choice);
  GameType_SetReactionHandsFree(nullptr);
  if (chosen) Ball_ReleaseFromHolder(ball, 8);
  return chosen;
}

}  // namespace reaction_states_local

void GameType_SetReactionStateServices(const REACTION_STATE_SERVICES* services) {
  RSL::services = services ? *services : REACTION_STATE_SERVICES{};
}
const REACTION_STATE_SERVICES& GameType_GetReactionStateServices() { return RSL::services; }

int32_t GameType_IsReactionBusy(const GAME_ACTOR* actor) { return actor ? RSL::busy[RSL::Slot(actor)] : 0; }
void GameType_SetReactionBusy(GAME_ACTOR* actor, int32_t on) {
  if (actor) RSL::busy[RSL::Slot(actor)] = on ? 1 : 0;
}
int32_t GameType_HasReactionMark(const GAME_ACTOR* actor) { return actor ? RSL::marks[RSL::Slot(actor)] : 0; }
void GameType_ResetReactionFlags() {
  std::fill(std::begin(RSL::busy), std::end(RSL::busy), 0);
  std::fill(std::begin(RSL::marks), std::end(RSL::marks), 0);
  GameType_ResetReactionStamps();
  GameType_ResetPoseModes();
}
void GameType_SwitchToDefaultState(GAME_ACTOR* actor) {
  if (!actor) return;
  GameType_SetReactionBusy(actor, 0);
  Anim_SwitchState(actor, &ANIM_STATE_LOCOMOTION, 0);
}

int32_t GameType_GetCapturePriority(int32_t kind) { return kind >= 0 && kind < 43 ? RSL::kCapturePriority[kind] : 0; }

float GameType_GetReactionBlend(const ANIM_CLIP* clip, float start) {
  if (!clip) return 0.35f;
  const float later = std::min(start + 0.35f, clip->duration);
  return Anim_SampleRootHeight(clip, later) - Anim_SampleRootHeight(clip, start) > 15.24f ? 0.1f : 0.35f;
}

void GameType_SetReactionExpression(GAME_ACTOR* actor, int32_t e, const REACTION_TAGS& tags, int32_t slot) {
  const REACTION_STATE_SERVICES& s = RSL::services;
  const auto call = [&](void (*fn)(GAME_ACTOR*)) {
    if (fn) fn(actor);
  };
  if (e >= 2 && e <= 10) {
    if (s.Player_SetExpression) s.Player_SetExpression(actor, 34 + e);
  } else if (e == 11) {
    if (s.Player_SetExpression) s.Player_SetExpression(actor, 11);
  } else if (e == 1 || e > 11) {
    if (s.Player_SetExpression) s.Player_SetExpression(actor, 35);
  } else if (slot == 8) {
    call(s.Player_StartExpressionB);
  } else if (ReactionTags_Has(tags, 70) || ReactionTags_Has(tags, 71) || ReactionTags_Has(tags, 72) ||
             ReactionTags_Has(tags, 73)) {
    if (s.Player_SetExpression) s.Player_SetExpression(actor, 6);
  } else if (ReactionTags_Has(tags, 11) || ReactionTags_Has(tags, 48)) {
    call(s.Player_PlayNegativeExpression);
  } else if (ReactionTags_Has(tags, 10) || ReactionTags_Has(tags, 47)) {
    call(ReactionTags_Has(tags, 51) ? s.Player_StartExpressionA : s.Player_PlayPositiveExpression);
  } else {
    const float value = 0.1f + 0.3f * GameType_ReactionDraw();
    if (s.Player_SetExpressionIdle) s.Player_SetExpressionIdle(actor, value);
  }
}

void GameType_StartReaction(const REACTION_CHOICE& choice, GAME_ACTOR* actor, int32_t value) {
  if (!actor || !actor->anim_state || !choice.animation) return;
  Anim_SwitchState(actor, &REACTION_STATE, 0);
  // The move he was in before (a shot's, say) is no request of his now: left
  // behind, the next step would take the difference for one and cut the
  // reaction on its first frame. Only a move asked for after this cuts it.
  actor->anim_state->move_index = actor->controller ? actor->controller->requested_move : 0;
  GameType_SetReactionBusy(actor, 1);
  RSL::marks[RSL::Slot(actor)] = 1;
  GameType_StampReaction(actor);
  REACTION_STATE_WORDS* w = RSL::Words(actor);
  *w = REACTION_STATE_WORDS{};
  w->follow_up = choice.follow_up;
  w->duration = choice.duration > 0.0f ? choice.duration : RSL::kLongDuration;
  w->value = value;
  w->slot = choice.situation;
  w->tags = choice.tags;
  w->special = choice.special;
  GameType_SetReactionExpression(actor, choice.expression, choice.tags, choice.situation);
  Player_StopNamedScript(actor);
  Anim_PlayOnActorSimple(actor, choice.animation, choice.start, GameType_GetReactionBlend(choice.animation, choice.start),
                         RSL::Rate(), choice.facing_error, 0, 0, nullptr);
  GameType_OfferReactionCapture(actor, choice.tags, choice.grade_mask, choice.special, 0);
}

int32_t GameType_PlayReaction(GAME_ACTOR* actor, int32_t force) {
  if (!actor || !actor->anim_state) return 0;
  if (!force && GameType_IsReactionBusy(actor)) return 0;
  const int32_t slot = GameType_GetReactionSituation(actor);
  const int32_t state = GameType_GetReactionGameState();
  REACTION_CHOICE choice{};
  const bool may_release = actor != Actor_GetFirstActor();
  if (!RSL::SelectWithRelease(actor, may_release, &choice, [&](REACTION_CHOICE* c) {
        return GameType_SelectSituationReaction(c, state, actor, slot);
      }))
    return 0;
  GameType_SetReactionBusy(actor, 0);
  GameType_StartReaction(choice, actor, 0);
  return 1;
}

int32_t GameType_PlayKindReaction(GAME_ACTOR* actor, int32_t kind) {
  if (!actor || !actor->anim_state || GameType_IsReactionBusy(actor)) return 0;
  REACTION_CHOICE choice{};
  if (!RSL::SelectWithRelease(actor, true, &choice,
                              [&](REACTION_CHOICE* c) { return GameType_SelectKindReaction(actor, kind, c); }))
    return 0;
  GameType_StartReaction(choice, actor, kind);
  return 1;
}

int32_t GameType_UpdateReaction(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  REACTION_STATE_WORDS* w = RSL::Words(actor);
  const float t = RSL::PlaybackTime(actor);
  if (t < w->duration) {
    const int32_t state = GameType_GetReactionGameState();
    ACTOR_CONTROLLER* c = actor->controller;
    const float deflection = c ? c->stick_magnitude : 0.0f;
    const float hold = ReactionTags_Has(w->tags, 12) ? 3.0f : 0.0f;
    const bool keep = w->value != 0 || (state == REACTION_STATE_JUMP_BALL && actor->kind == ACTOR_KIND_PLAYER) ||
                      state == REACTION_STATE_FOUL || Rules_IsGameOver() || deflection <= 0.1f || !(t > hold);
    if (keep) {
      if (c) c->stick_magnitude = 0.0f;
      return 0;
    }
  }
  actor->anim_state->move_index = 0;
  GameType_SwitchToDefaultState(actor);
  return 1;
}

void GameType_FinishReaction(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_state) return;
  REACTION_STATE_WORDS* w = RSL::Words(actor);
  if (w->follow_up) {
    const ANIM_CLIP* clip = Anim_GetRefAnimation(w->follow_up);
    w->follow_up = nullptr;
    if (clip) {
      Anim_PlayOnActorSimple(actor, clip, 0.0f, GameType_GetReactionBlend(clip, 0.0f), RSL::Rate(), 0, 0, 0, nullptr);
      return;
    }
  }
  if (ReactionTags_Has(w->tags, 75) && Anim_EnterBasketFacingWait(actor)) return;
  Anim_DefaultFinish(actor, ended);
}

void GameType_ExitReaction(GAME_ACTOR* actor) {
  if (!actor) return;
  if (RSL::services.Replay_WithdrawCapture) {
    RSL::services.Replay_WithdrawCapture(actor, 2);
    RSL::services.Replay_WithdrawCapture(actor, 3);
  }
  RSL::SetAiHold(actor, 0);
  RSL::marks[RSL::Slot(actor)] = 0;
  Actor_ExitAnimState(actor);
}

int32_t GameType_IsInReaction(const GAME_ACTOR* actor) { return RSL::InState(actor, &REACTION_STATE) ? 1 : 0; }
int32_t GameType_IsInMoveReaction(const GAME_ACTOR* actor) { return RSL::InState(actor, &MOVE_REACTION_STATE) ? 1 : 0; }
int32_t GameType_GetReactionSpecialFlag(const GAME_ACTOR* actor) {
  if (!GameType_IsInReaction(actor) && !GameType_IsInMoveReaction(actor)) return 0;
  return Anim_StateParams<REACTION_STATE_WORDS>(actor->anim_state)->special;
}

void GameType_TurnInPlace(GAME_ACTOR* actor, int32_t target_angle, float drive) {
  if (!actor || !actor->anim_state) return;
  const float c = std::clamp(0.2f + (drive - 0.4f) * (4.0f / 3.0f), 0.2f, 1.0f);
  const int32_t limit = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(GameTimer_GetLastStep() * 18204.0f)) * c);
  const int32_t facing = GameType_GetActorFacing(actor);
  const int32_t step = std::clamp(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(target_angle - facing))),
                                  -limit, limit);
  const int32_t next = (facing + step) & 0xFFFF;
  actor->anim_state->facing_target = next;
  if (actor->anim_player) {
    actor->anim_player->heading = next;
    const float radians = static_cast<float>(next) * (6.2831853f / 65536.0f);
    actor->anim_player->sin_heading = std::sin(radians);
    actor->anim_player->cos_heading = std::cos(radians);
  }
  if (actor->physics) {
    actor->physics->facing = next;
    actor->physics->frame_turn = step;
  }
}
