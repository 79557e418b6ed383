/*
 * Runs the bookkeeping for a ball an actor has just caught, as nineteen ordered steps. The ball is
 * reset first; then the rules and the game type have their say, rebounds and steals are credited,
 * the new holder is recorded, user control may move to the receiver, and the reaction timer comes
 * last. The steps share the ball, the rules' catch record and the receiver's animation state, and
 * some of them end the catch early. Outside systems are reached through a table of optional
 * callbacks, each tested for null before it is called.
 */
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/reactions/tracker_events.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/behavior/stack/catch_reaction.h"
#include "gameplay/courteval/possession/possession_touch.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_caught_local {
ANIM_BALL_CAUGHT_SERVICES services{};
ANIM_BALL_CAUGHT_TRACE trace = nullptr;

constexpr int32_t kStateNoBookkeeping = 2;
constexpr int32_t kStateRestart = 8;
constexpr uint32_t kDrillNoUserSwitch = 0x2000u;
constexpr uint32_t kAssistClears = (1u << 6) | (1u << 7);
constexpr uint32_t kButtonBit12 = 1u << 12;
constexpr uint32_t kCatchStateKeepsHolder = 1u << 20;  // the catch state's flag word
constexpr int32_t kHookKinds[] = {10, 5, 6, 13};
constexpr int32_t kShotState = 3, kPassState = 5, kLooseState = 7;

// Called at the head of each step, so the last number traced shows where a catch ended early.
void Step(int32_t n) {
  if (trace) trace(n);
}
bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
bool InNoEventCategory(const GAME_ACTOR* a) { return Anim_GetStateCategory(a) == ANIM_CATCH_NO_EVENT_CATEGORY; }
// Play type 3 outside its options 1, 2 and 4 keeps a short bookkeeping.
bool ReducedPlayType() {
  const int32_t o = GameMode_GetPlayTypeOption();
  return GameMode_GetPlayType() == 3 && o != 1 && o != 2 && o != 4;
}
// A controller alone is not enough: a negative slot means that no user drives it.
bool UserControlled(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
// Without the service the switch is refused, so step 14 finds no candidate.
bool MaySwitch(GAME_ACTOR* user_actor, GAME_ACTOR* receiver) {
  return services.Actor_MaySwitchTo && services.Actor_MaySwitchTo(user_actor, receiver);
}
}  // namespace ball_caught_local
namespace BCT = ball_caught_local;

// The table is copied, so the caller's own need not outlive the call; null puts the default table
// back.
void Anim_SetBallCaughtServices(const ANIM_BALL_CAUGHT_SERVICES* services) {
  BCT::services = services ? *services : ANIM_BALL_CAUGHT_SERVICES{};
}
ANIM_BALL_CAUGHT_SERVICES Anim_GetBallCaughtServices() { return BCT::services; }
void Anim_SetBallCaughtTrace(ANIM_BALL_CAUGHT_TRACE trace) { BCT::trace = trace; }

int32_t Anim_OnBallCaught(GAME_BALL* ball, GAME_ACTOR* receiver) {
  using namespace BCT;
  if (!ball || !receiver) return 0;
  RULES_CATCH_RECORD* rec = Rules_GetCatchRecord();
  const RULES_STATE* rules = Rules_GetState();
  const int32_t game_state = GameType_GetCurrentStateId();
  const bool live = game_state == GAME_STATE_LIVE;
  const bool local = GameMode_IsLocalVariant2() != 0;
  const bool override_on = GameMode_IsOverrideEnabled() != 0;

  Step(1);
  // An actor holding another ball keeps tracking that one; the receiver is switched in any case.
  // This runs before the early return of step 2, so tracking follows the ball even there.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == receiver || !Anim_ActorHoldsBall(a)) a->tracked_ball = ball;

  Step(2);
  if (game_state == kStateNoBookkeeping) return 0;

  Step(3);
  // The switch is barred here only when all three conditions hold; step 13 can still bar it later.
  bool allow_switch =
      !(GameType_IsDrillRunning() && override_on && CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_PLAYER_SWITCH));

  Step(4);
  for (int32_t i = 0; i < 4; ++i) ball->spin[i] = 0.0f;
  ball->spin_word = 0;
  ball->rotation[0] = 1.0f;
  ball->rotation[1] = ball->rotation[2] = ball->rotation[3] = 0.0f;
  if (services.Script_RefreshCatchBinding) services.Script_RefreshCatchBinding();

  Step(5);
  float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Both services fill the same offset and the online one runs last, so its values win. With
  // neither installed, zeros reach Rules_OnBallReachedPlayer in step 7.
  if (override_on && services.GameType_GetDrillCatchOffset) services.GameType_GetDrillCatchOffset(ball, receiver, offset);
  if (services.Online_GetCatchOffset) services.Online_GetCatchOffset(ball, receiver, offset);

  Step(6);
  // Must come before the reach below, which is capped by the collision radius.
  Actor_RefreshCollisionRadius(receiver);
  if (ActorAiRecord* ai = Actor_GetAiRecord(receiver))
    ai->reach_radius = std::fmin(receiver->scale * ANIM_REACH_PER_SCALE, Actor_GetCollisionRadius(receiver));

  Step(7);
  ball->flags &= ~ANIM_BALL_CAUGHT_CLEARS;
  // Cleared before the hooks and the rules call below, so a value seen in step 10 was set during
  // this catch.
  rec->repeat_catch = 0;
  // Kinds form the outer loop: every player runs kind 10 before any runs kind 5, then 6 and 13.
  if (services.MultiAnim_RunPlayerHooks)
    for (int32_t kind : kHookKinds)
      for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) services.MultiAnim_RunPlayerHooks(p, kind);
  if (receiver->anim_state) receiver->anim_state->flag_word1 &= ~ANIM_CAUGHT_FLAG_WORD1_CLEARS;
  Rules_OnBallReachedPlayer(receiver, ball, offset);

  Step(8);
  if (rec->pending_attention == receiver && !local && !ReducedPlayType() && live) {
    Anim_RaiseAttention(receiver);
    Anim_AcknowledgeAttention(receiver);
  }
  // Dropped whoever it named, so a request for another actor does not outlive this catch.
  rec->pending_attention = nullptr;

  Step(9);
  // Play type 4 option 1 hands the catch to the drill. The three-point
  // contest (variant 1) keeps the whole bookkeeping: its scoring needs the
  // holder the later steps record, and no drill catch operation records one.
  if (GameMode_GetPlayType() == 4 && GameMode_GetPlayTypeOption() == 1)
    return services.GameType_DrillCatch ? services.GameType_DrillCatch(ball, receiver) : 0;
  // A non-zero result ends the catch here: the ball has been reset, but no holder is recorded and
  // no reaction timer set.
  if (services.GameType_OnCatch)
    if (const int32_t error = services.GameType_OnCatch(ball, receiver)) return error;

  Step(10);
  if (OnCourt(receiver) && receiver->team && live) {
    if (receiver->controller) receiver->controller->assist_flags &= ~kAssistClears;
    bool skip = false;
    // If the out-of-bounds call is not made, the handling test still runs. Either call sets skip,
    // which suppresses rebound and steal credit but not the repeat handling further down.
    if (Rules_IsActorOutOfBounds(receiver) && Rules_CallPlayerOutOfBounds(receiver, 0)) {
      skip = true;
    } else if (ball->previous_state == kPassState && receiver == rec->pass_catch_actor &&
               !(ball->flags & ANIM_BALL_FLAG_PASS_CHECKED)) {
      Rules_CallHandlingViolation(receiver);
      skip = true;
      ball->flags |= ANIM_BALL_FLAG_PASS_CHECKED;
    }
    if (!skip) {
      bool credited = false;
      if ((ball->previous_state == kShotState || rec->repeat_catch) && !InNoEventCategory(receiver)) {
        // All four must hold to deny the rebound: an offensive receiver, an active rule, a timer
        // not above 0 and no shot word. A missing timer service reads as 0; a missing rule service
        // excludes nobody.
        const bool excluded = receiver->team == rules->offence && services.Rules_IsReboundRuleActive &&
                              services.Rules_IsReboundRuleActive(receiver) &&
                              !((services.Rules_GetReboundTimer ? services.Rules_GetReboundTimer() : 0.0f) > 0.0f) &&
                              !ball->shot_word;
        if (!excluded) {
          // A team-mate who knocked the loose ball to him has the rebound;
          // the shooter, last holder of his own miss, does not.
          GAME_ACTOR* credit = receiver;
          // The enclosing test wants a shot or a repeat catch, so a loose previous state gets here
          // only through repeat_catch.
          if (ball->previous_state == kLooseState && ball->last_holder && ball->last_holder->team == receiver->team &&
              ball->last_holder != ball->basket_shooter)
            credit = ball->last_holder;
          Rules_OnReboundSecured(credit, ball);
          credited = true;
        }
      }
      // A steal needs a defender taking the ball from an on-court last holder, with no rebound
      // credited in this catch. It is posted for the hand-over actor when the ball has one,
      // otherwise for the receiver.
      if (!(ball->flags & ANIM_BALL_FLAG_STEAL_BLOCKED) && receiver->team == rules->defence && OnCourt(ball->last_holder) &&
          !InNoEventCategory(receiver) && !credited && !rec->repeat_catch && !local)
        TeamAI_PostSteal(ball->hand_over_actor ? ball->hand_over_actor : receiver, ball);
    }
    if (rec->repeat_catch) {
      if (receiver->team == rules->offence) {
        if (services.Rules_RunOffenceRepeat) services.Rules_RunOffenceRepeat(receiver);
      } else if (services.Rules_RunDefenceRepeat) {
        services.Rules_RunDefenceRepeat(receiver);
      }
      rec->repeat_catch = 0;
    }
  }

  Step(11);
  // Cleared only now because the steal test in step 10 reads it.
  ball->flags &= ~ANIM_BALL_FLAG_STEAL_BLOCKED;
  CourtEval_ClearTouchFlags();

  Step(12);
  if (!InNoEventCategory(receiver)) {
    const ANIM_STATE* s = receiver->anim_state;
    // Bit 20 in word 2 of the state's working record leaves the holder unrecorded; the timers and
    // trackers are still told of the catch. An actor without such a record takes the normal path.
    if (!(s && s->sub_record && (s->sub_record[2] & kCatchStateKeepsHolder))) Rules_RecordNewHolder(receiver);
    Rules_OnCatchTimers(receiver);
    GameType_OnTrackersCatch(receiver, ball);
  }

  Step(13);
  // The actor core's spacing kinds follow every change of hands.
  if (receiver->kind == ACTOR_KIND_PLAYER) Actor_AssignSpacingKinds(receiver);
  if (services.Actor_UpdateDefenceOnCatch) services.Actor_UpdateDefenceOnCatch(receiver);
  if (services.Ball_UpdateTeamOnCatch) services.Ball_UpdateTeamOnCatch(ball, receiver);
  // Any catch, a throw-in's included, ends the posted steal's ball: the
  // next defender's catch in live play is a new steal.
  TeamAI_StampOffenceTouch();
  if (game_state == kStateRestart) allow_switch = false;

  Step(14);
  GAME_ACTOR* candidate = nullptr;
  // Only a receiver whose controller has no user qualifies, so a user already driving him is not
  // displaced.
  if (allow_switch && receiver->controller && receiver->controller->user_slot < 0 &&
      !(services.Actor_IsLockedToUser && services.Actor_IsLockedToUser(receiver)) &&
      !(override_on && (GameType_GetDrillFlagWord() & kDrillNoUserSwitch))) {
    GAME_ACTOR* passer = ball->last_holder;
    // The last holder's user comes first, and only this path records a passer slot. Otherwise the
    // first eligible user in player list order is taken.
    if (OnCourt(passer) && UserControlled(passer) && MaySwitch(passer, receiver)) {
      candidate = passer;
      Rules_SetLastPasserSlot(passer->controller->user_slot);
    } else {
      for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !candidate; p = Actor_GetNextOfKind(p))
        if (p != receiver && UserControlled(p) && MaySwitch(p, receiver)) candidate = p;
    }
  }
  // Written even when null, so the candidate of an earlier catch does not linger.
  rec->switch_candidate = candidate;
  // The receiver is refreshed before the switch, the other players after it.
  if (services.Actor_RefreshBallAwareness) services.Actor_RefreshBallAwareness(receiver);
  if (candidate && services.TeamAI_SwitchUserToReceiver) services.TeamAI_SwitchUserToReceiver(receiver, candidate);
  if (services.Actor_RefreshBallAwareness)
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (p != receiver) services.Actor_RefreshBallAwareness(p);

  Step(15);
  // Tested after step 14, so a user slot the switch gave the receiver counts here.
  if (UserControlled(receiver)) {
    ACTOR_CONTROLLER* c = receiver->controller;
    const int32_t slot = c->user_slot;
    // Zero means nothing is queued. The callback runs before move_arg is cleared and so can still
    // read the old argument; the capture follows once the new move is in place, and the queue
    // entry is consumed last.
    if (const int32_t queued = services.Input_GetQueuedMove ? services.Input_GetQueuedMove(slot) : 0) {
      c->requested_move = queued;
      if (c->on_move_changed) c->on_move_changed(c, queued);
      c->move_arg = 0;
      Anim_CaptureCatchMove(receiver);
      if (services.Input_ConsumeQueuedMove) services.Input_ConsumeQueuedMove(slot);
    }
    c->buttons &= ~kButtonBit12;
  }

  Step(16);
  if (!InNoEventCategory(receiver) && services.Presentation_PostBallCaughtEvent)
    services.Presentation_PostBallCaughtEvent(receiver, ball);
  // Unlike the event above, this restart of the decay applies in every state category.
  if (ANIM_STATE* s = receiver->anim_state) {
    s->decay.level = 0.0f;
    s->decay.counter = 0;
  }

  Step(17);
  rec->hand_over = 0;
  // The reduced play type still records the touch and sets the reaction timer, but skips the
  // watched-player and open-spot work of step 18.
  if (ReducedPlayType()) {
    if (OnCourt(receiver)) CourtEval_OnPossessionTouch(receiver);
    return Behavior_SetCatchReactionTimer(ball, receiver);
  }

  Step(18);
  if (OnCourt(receiver)) {
    // Stays 0 without the service, so neither team's play record is reset then.
    int32_t count = 0;
    GAME_ACTOR* watched = services.Rules_GetWatchedPlayer ? services.Rules_GetWatchedPlayer(&count) : nullptr;
    if (watched == receiver && count >= 1) {
      Rules_ResetTeamPlayRecord(1);
      Rules_ResetTeamPlayRecord(0);
    }
    // The open spot is pushed only in live play with the rule bit set, and only when the paired
    // player is on the receiver's own team.
    if (GameType_TestRuleBit(2, 5) && live && services.Rules_GetPairedPlayer) {
      const GAME_ACTOR* mate = services.Rules_GetPairedPlayer(receiver);
      if (mate && mate->team == receiver->team && services.Behavior_PushOpenSpotForMate)
        services.Behavior_PushOpenSpotForMate(receiver);
    }
    CourtEval_OnPossessionTouch(receiver);
  }

  Step(19);
  return Behavior_SetCatchReactionTimer(ball, receiver);
}
