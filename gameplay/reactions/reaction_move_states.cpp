// The move reaction: started toward a point, steered by the stick, ended
// by the stop test or chained once at the animation's end.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/state/basket_wait.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/guard_spot_double.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace reaction_move_states_local {

constexpr uint32_t kHeadingBit4 = 1u << 4;
constexpr uint32_t kMovementBits = 0x380u;
constexpr float kNearDistance = 76.2f;
constexpr float kNearDistanceType6 = 182.88f;
constexpr int32_t kDoubleTeamState = 20;
constexpr uint32_t kReactionCategory = 1;

REACTION_STATE_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state); }
bool HeadingLock(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
float Deflection(const GAME_ACTOR* a) { return a->controller ? a->controller->stick_magnitude : 0.0f; }
float PlaybackTime(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->time : 0.0f;
}
const ANIM_CLIP* CurrentClip(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
bool OnDefence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->defence; }
bool OnOffence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->offence; }
bool InsideMargin(const GAME_ACTOR* a) {
  const float* p = a->physics ? a->physics->position : nullptr;
  if (!p) return true;
  return std::min(883.92f - std::fabs(p[0]), 1554.48f - std::fabs(p[2])) >= 0.0f;
}
bool InOwnHalf(const GAME_ACTOR* a) {
  const float z = a->physics ? a->physics->position[2] : 0.0f;
  return z * static_cast<float>(Player_GetAttackDirection(a)) <= 0.0f;
}
bool ShowsLivePlay() {
  const REACTION_STATE_SERVICES& s = GameType_GetReactionStateServices();
  return !s.Camera_ShowsLivePlay || s.Camera_ShowsLivePlay();
}
bool UserInDirectControl(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }
void SetAiHold(GAME_ACTOR* a, int32_t on) {
  if (!a->ai_record) return;
  if (on) a->ai_record->ai_flags |= 0x20u;
  else a->ai_record->ai_flags &= ~0x20u;
  a->ai_record->action_timer = on ? 300 : 0;
}
float MoveRate(const GAME_ACTOR* a, const ANIM_CLIP* clip) {
  const float d = Deflection(a);
  if (Anim_ClipFlagWord(clip) & kMovementBits) {
    if (a->controller && (a->controller->buttons & 0x5u)) return 1.1f;
    return std::clamp(0.9f + (d - 0.6f) * 0.5f, 0.9f, 1.1f);
  }
  return std::clamp(0.9f + (d - 0.1f) * 0.4f, 0.9f, 1.1f);
}
// His opponent, else the attacker his court slot is matched to.
GAME_ACTOR* DefendersOpponent(GAME_ACTOR* a) {
  if (GAME_ACTOR* o = Actor_GetOpponent(a)) return o;
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(a->team);
  const int32_t slot = Actor_GetCourtSlot(a);
  return c && slot > 0 && slot < COURTEVAL_MATCHUP_SLOTS ? c->assigned_opponents[slot] : nullptr;
}
// The defence's scheme presses full court (its flag bit 4).
bool DefencePresses(const GAME_ACTOR* a) {
  const CONTROL_STATE_DESC* row = CourtEval_GetControlStateRow(CourtEval_GetControlState(a->team));
  return row && (row->flags & CONTROL_STATE_FLAG_FULL_COURT);
}
// The defender the double team (control state 20) keeps at the basket.
bool HoldsTheDoubleTeamsBasket(const GAME_ACTOR* a) {
  return CourtEval_GetControlState(a->team) == kDoubleTeamState &&
         CourtEval_GetDoubleTeamRecord()->first_defender == a;
}

// 2.7 and 3.8's common start of the state with a chosen move.
void Begin(GAME_ACTOR* actor, const MOVE_REACTION_CHOICE& c, const float target[4], int32_t chained) {
  if (GAME_BALL* ball = Ball_GetCurrentBall(); ball && ball->holder == actor) Ball_ReleaseFromHolder(ball, 8);
  Anim_SwitchState(actor, &MOVE_REACTION_STATE, 0);
  GameType_SetReactionBusy(actor, 1);
  GameType_StampReaction(actor);
  REACTION_STATE_WORDS* w = Words(actor);
  *w = REACTION_STATE_WORDS{};
  const int32_t facing = GameType_GetActorFacing(actor);
  w->value = facing;
  w->duration = c.end > 0.0f ? c.end : 10000.0f;
  w->chained = chained;
  w->chain_again = GameType_ReactionDraw() < 0.1f ? 1 : 0;
  std::copy(target, target + 4, w->target);
  w->special = c.special;
  w->turning = ReactionTags_Has(c.tags, 83) ? 0 : 1;
  GameType_SetReactionExpression(actor, c.expression, c.tags, 0);
  Player_StopNamedScript(actor);
  const int32_t turn = static_cast<int16_t>(
      static_cast<uint16_t>(c.target_facing - Anim_SampleRootAngle(c.animation, c.start) - facing));
  Anim_PlayOnActorSimple(actor, c.animation, c.start, GameType_GetReactionBlend(c.animation, c.start),
                         MoveRate(actor, c.animation), turn, 0, 0, nullptr);
  actor->anim_state->own_facing = (facing - c.turn_offset) & 0xFFFF;
}

int32_t TwoPasses(GAME_ACTOR* actor, const float target[4], const MOVE_REACTION_TABLE& t, int32_t flag,
                  MOVE_REACTION_CHOICE* out) {
  if (GameType_ReactionDraw() < 0.3f && GameType_SelectMoveReaction(actor, target, t.records, t.count, 1, flag, out))
    return 1;
  return GameType_SelectMoveReaction(actor, target, t.records, t.count, 0, flag, out);
}

}  // namespace reaction_move_states_local
namespace RMS = reaction_move_states_local;

int32_t GameType_IsCloserToBasket(const GAME_ACTOR* other, const GAME_ACTOR* actor) {
  if (!other || !actor) return 0;
  if (other->anim_player && (other->anim_player->clip_word & RMS::kHeadingBit4)) return 0;
  const int32_t state = GameType_GetReactionGameState();
  const bool live = state == REACTION_STATE_LIVE;
  if (!live && !(state == REACTION_STATE_DEAD_BALL && Rules_GetState()->play_phase >= 3 && RMS::ShowsLivePlay())) return 0;
  float basket[4];
  GameType_GetAttackedBasket(other, basket);
  const float d_other = Player_GetDistanceToPoint(other, basket);
  const float d_actor = Player_GetDistanceToPoint(actor, basket);
  return d_other < d_actor + (live ? 609.6f : 152.4f) ? 1 : 0;
}

int32_t GameType_CanMoveNow(GAME_ACTOR* actor) {
  if (!actor) return 1;
  const int32_t state = GameType_GetReactionGameState();
  if ((state != REACTION_STATE_DEAD_BALL && state != REACTION_STATE_LIVE) || GameMode_IsLocalVariant2() ||
      actor->kind != ACTOR_KIND_PLAYER)
    return 1;
  if (RMS::OnDefence(actor)) {
    if (!Rules_IsGameOver() && RMS::DefencePresses(actor)) return 0;
    if (GameType_IsCloserToBasket(RMS::DefendersOpponent(actor), actor) || RMS::HoldsTheDoubleTeamsBasket(actor))
      return 0;
  }
  if (GameType_IsCloserToBasket(Actor_GetBallHandler(), actor)) return 0;
  if (RMS::UserInDirectControl(actor) && RMS::Deflection(actor) > 0.8f) return 0;
  return 1;
}

int32_t GameType_HasRecentShotOutcome(GAME_ACTOR* actor, int32_t made) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !GameType_CanMoveNow(actor) || !RMS::InOwnHalf(actor)) return 0;
  const REACTION_WORLD_SERVICES& w = GameType_GetReactionWorld();
  REACTION_SHOT_OUTCOME e{};
  if (!w.Replay_GetNewestShotOutcome || !w.Replay_GetNewestShotOutcome(&e)) return 0;
  return (made ? e.made != 0 : e.made == 0) && e.age < 2.0f ? 1 : 0;
}

int32_t GameType_HasRecentInbound(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !GameType_CanMoveNow(actor) || !RMS::InOwnHalf(actor)) return 0;
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  return s->change_set && s->change_player == actor && Rules_Now() - s->change_time < 2.0f ? 1 : 0;
}

int32_t GameType_GetMoveReactionStop(GAME_ACTOR* actor, int32_t flag) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t state = GameType_GetReactionGameState();
  const bool inside = state == REACTION_STATE_FOUL || RMS::InsideMargin(actor);
  if (Rules_IsGameOver() && inside) return 0;
  const float time_in = actor->anim_state->time_in_state;
  const float d = RMS::Deflection(actor);
  const bool contest = GameMode_IsLocalVariant2() != 0;
  if (RMS::ShowsLivePlay() && (flag == 0 || state == REACTION_STATE_LIVE || time_in >= 1.5f)) {
    if (!GameType_CanMoveNow(actor) || (actor->controller && (actor->controller->buttons & 0x10u)) || !inside) return 1;
    if (actor->controller && (actor->controller->buttons & 0x5u) && !contest) {
      const int32_t gap = static_cast<int16_t>(
          static_cast<uint16_t>(actor->anim_state->move_angle - GameType_GetActorFacing(actor)));
      if (std::abs(gap) <= 3641) return 2;
    }
  }
  if (flag == 0 || RMS::HeadingLock(actor)) return 0;
  const REACTION_STATE_WORDS* w = RMS::Words(actor);
  if (RMS::PlaybackTime(actor) >= w->duration)
    return !w->chained && w->chain_again && GameType_CanMoveNow(actor) ? 7 : 3;
  if (d == 0.0f || (actor->controller && (actor->controller->buttons & 0x20u))) return 4;
  if (actor->anim_player && (actor->anim_player->clip_word & 0x70u) && d > 0.9f) return 5;
  if (RMS::UserInDirectControl(actor) && !contest && d > 0.5f && RMS::PlaybackTime(actor) > 0.5f) return 6;
  return 0;
}

int32_t GameType_StartMoveReaction(GAME_ACTOR* actor, const float target[4], int32_t standing_fallback) {
  if (!actor || !actor->anim_state || !target) return 0;
  const int32_t pt = GameMode_GetPlayType();
  const float remaining = actor->physics ? actor->physics->move_distance : 0.0f;
  // A standing actor, or one close to his movement target, takes the near
  // table (no posture word is kept: every actor's is 0).
  const bool near = (actor->anim_player && (actor->anim_player->clip_word & RMS::kHeadingBit4)) ||
                    remaining < (pt == 6 ? RMS::kNearDistanceType6 : RMS::kNearDistance);
  int32_t group = 0;
  GameType_GetMoveReactionGroup(actor, &group);
  const REACTION_CATALOGUE* c = GameType_GetReactionCatalogue();
  const MOVE_REACTION_TABLE& table = c->groups[group][near ? MOVE_TABLE_NEAR : MOVE_TABLE_FAR];
  const MOVE_REACTION_TABLE& fallback = c->groups[group][near ? MOVE_TABLE_NEAR_FALLBACK : MOVE_TABLE_FAR_FALLBACK];
  MOVE_REACTION_CHOICE choice{};
  if (!RMS::TwoPasses(actor, target, table, 0, &choice)) {
    if (!fallback.records) return 0;
    if (standing_fallback) {
      if (GameType_IsReactionBusy(actor)) return 0;
      return GameType_PlayReaction(actor, 0);
    }
    if (!RMS::TwoPasses(actor, target, fallback, 1, &choice)) return 0;
  }
  if (GameType_GetMoveReactionStop(actor, 0) != 0) return 0;
  RMS::Begin(actor, choice, target, 0);
  GameType_OfferReactionCapture(actor, choice.tags, choice.grade_mask, choice.special, 1);
  return 1;
}

int32_t GameType_CanStartMoveReaction(const GAME_ACTOR* actor) {
  const ANIM_STATE_DESC* d = actor && actor->anim_state ? actor->anim_state->desc : nullptr;
  if (!d) return 0;
  if (d == &ANIM_STATE_REACTION) return 1;
  return (d->id >> 24) == RMS::kReactionCategory && d != &ANIM_STATE_BASKET_WAIT ? 1 : 0;
}

int32_t GameType_PlayMoveReaction(GAME_ACTOR* actor, const float target[4]) {
  if (!actor || GameMode_GetPlayType() != 6 || GameType_IsInMoveReaction(actor)) return 0;
  if (GameType_IsReactionBusy(actor) && !GameType_CanStartMoveReaction(actor)) return 0;
  return GameType_StartMoveReaction(actor, target, 1);
}

int32_t GameType_PlayMoveReactionOrStand(GAME_ACTOR* actor, const float target[4], int32_t standing_fallback) {
  if (!actor || !actor->anim_state) return 0;
  if (GameMode_GetPlayType() == 6) return GameType_PlayMoveReaction(actor, target);
  if (RMS::HeadingLock(actor) || GameType_IsInMoveReaction(actor)) return 0;
  if (RMS::OnDefence(actor) && RMS::DefencePresses(actor)) return 0;
  // The default state keeps no sub-mode, so its sub-modes 5, 7 and 9 never
  // hold.
  if (GameType_IsReactionBusy(actor) && !GameType_CanStartMoveReaction(actor)) return 0;
  return GameType_StartMoveReaction(actor, target, standing_fallback);
}

int32_t GameType_StartChainedMoveReaction(const float target[4], GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || RMS::OnOffence(actor)) return 0;
  const int32_t state = GameType_GetReactionGameState();
  if (state == REACTION_STATE_INJURY_OVER || state == REACTION_STATE_FOUL || !RMS::InOwnHalf(actor)) return 0;
  if (GameType_GetMoveReactionStop(actor, 0) != 0) return 0;
  const MOVE_REACTION_TABLE& t = GameType_GetReactionCatalogue()->follow_up;
  MOVE_REACTION_CHOICE choice{};
  if (!GameType_SelectMoveReaction(actor, target, t.records, t.count, 0, 0, &choice)) return 0;
  RMS::Begin(actor, choice, target, 1);
  return 1;
}

void GameType_EnterMoveReaction(GAME_ACTOR* actor) {
  if (!actor) return;
  RMS::SetAiHold(actor, 1);
}

int32_t GameType_UpdateMoveReaction(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  if (!RMS::HeadingLock(actor)) {
    const int32_t stop = GameType_GetMoveReactionStop(actor, 1);
    if (stop) {
      float target[4];
      std::copy(RMS::Words(actor)->target, RMS::Words(actor)->target + 4, target);
      if (stop == 7 && GameType_StartChainedMoveReaction(target, actor)) return 1;
      GameType_SwitchToDefaultState(actor);
      return 1;
    }
  }
  REACTION_STATE_WORDS* w = RMS::Words(actor);
  if (RMS::Deflection(actor) > 0.2f && w->turning && actor->controller) {
    w->stick_time += GameTimer_GetLastStep();
    GameType_TurnInPlace(actor, actor->controller->stick_angle, w->stick_time);
  }
  if (actor->anim_player && actor->anim_player->layer_a) {
    const float rate = RMS::MoveRate(actor, RMS::CurrentClip(actor));
    if (actor->anim_player->layer_a->rate != rate) actor->anim_player->layer_a->rate = rate;
  }
  return 0;
}

void GameType_FinishMoveReaction(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  const int32_t state = GameType_GetReactionGameState();
  REACTION_STATE_WORDS* w = RMS::Words(actor);
  const float* p = actor->physics ? actor->physics->position : nullptr;
  const bool inside = p && std::fabs(p[0]) <= 609.6f && std::fabs(p[2]) <= 1280.16f;
  const bool opponent_ok = !RMS::OnDefence(actor) || !GameType_IsCloserToBasket(RMS::DefendersOpponent(actor), actor);
  if ((state == REACTION_STATE_LIVE || state == REACTION_STATE_DEAD_BALL) && inside && opponent_ok && !w->chained &&
      w->chain_again) {
    float target[4];
    std::copy(w->target, w->target + 4, target);
    if (GameType_StartChainedMoveReaction(target, actor)) return;
  }
  Anim_SwitchToRequestedMove(actor);
}

void GameType_ExitMoveReaction(GAME_ACTOR* actor) {
  if (!actor) return;
  const REACTION_STATE_SERVICES& s = GameType_GetReactionStateServices();
  if (s.Replay_WithdrawCapture) s.Replay_WithdrawCapture(actor, 4);
  RMS::SetAiHold(actor, 0);
  Actor_ExitAnimState(actor);
}
