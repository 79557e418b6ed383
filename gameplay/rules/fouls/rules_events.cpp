#include "gameplay/rules/fouls/rules_events.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/rebound_tracker.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/court_tests.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_events.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/fouls/whistles.h"
#include "league/game_mode/settings/game_settings.h"

namespace rules_events_local {
constexpr uint32_t kRim = 0x2u, kCounts = 0x200u, kThree = 0x400u, kBlocked = 0x800u;
constexpr uint32_t kKeepBit21 = ~(1u << 21);
constexpr int32_t kTallyOffensiveRebound = 3, kTallyDefensiveRebound = 4;
constexpr float kDeflectionGap = 1.0f;

const RULES_SCORING_SERVICES& Sv() { return *Rules_GetScoringServices(); }
void Sideline(TEAM_GAME_RECORD* team, int32_t state) {
  if (Sv().Behavior_SetSidelineReaction && team) Sv().Behavior_SetSidelineReaction(team, state);
}

// The career's records of a charged miss: the miss with the period and the
// game clock's whole seconds, then the shot record (not made).
void CareerMiss(GAME_ACTOR* shooter, bool free_throw, bool three) {
  const RULES_SCORING_SERVICES& sv = Sv();
  if (sv.Career_OnShotMissed) {
    int32_t period = 0;
    float clock = 0.0f;
    Rules_GetPeriodAndClock(&period, &clock);
    sv.Career_OnShotMissed(shooter, period, static_cast<int32_t>(clock));
  }
  if (sv.Career_RecordShot) sv.Career_RecordShot(shooter, 0, free_throw ? 1 : 0, three ? 1 : 0);
}

// A miss in play practice: option 3 counts the result on the overlay,
// option 4 ends the practice run a second later.
void PlayPracticeMiss() {
  if (GameMode_GetPlayType() != 3) return;
  const RULES_SCORING_SERVICES& sv = Sv();
  const int32_t option = GameMode_GetPlayTypeOption();
  if (option == 3 && sv.Overlay_CountPlayPracticeResult) sv.Overlay_CountPlayPracticeResult();
  if (option == 4 && sv.TeamAI_EndPlayPractice) sv.TeamAI_EndPlayPractice(1.0f);
}

void OnMissedFreeThrow(GAME_BALL* ball, GAME_ACTOR* shooter) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  const RULES_SCORING_SERVICES& sv = Sv();
  Rules_OnFreeThrowMissed();
  if (CourtEval_IsClutchFreeThrow(shooter)) {
    TEAM_GAME_RECORD* first = Player_GetTeamGameRecord(0);
    TEAM_GAME_RECORD* second = Player_GetTeamGameRecord(1);
    const bool second_held = ball->last_holder && ball->last_holder->team == second;
    Sideline(first, second_held ? 4 : 3);
    Sideline(second, second_held ? 3 : 4);
    Player_BroadcastEventHook(first, second_held ? 5 : 6, 0);
    Player_BroadcastEventHook(second, second_held ? 6 : 5, 0);
  }
  if (s->award.left > 0 && s->award.kind == 1 && Player_FindLeadReferee() && sv.Anim_StartFreeThrowResetMove)
    sv.Anim_StartFreeThrowResetMove(shooter);
  const bool practice = GameMode_GetPlayType() == 3;
  if (s->award.left <= 0 && !practice) Rules_ClearControllerFlags(kKeepBit21);
  if (sv.Presentation_PostFreeThrowEndEvent) sv.Presentation_PostFreeThrowEndEvent();
  if (s->award.left <= 0 && !practice && ball->rim_contacts == 0 && s->award.kind != 7)
    Rules_CallFreeThrowViolation(shooter);
}
}  // namespace rules_events_local

namespace REL = rules_events_local;

void Rules_UpdateGameStrategy() {}

void Rules_OnShotEnded(GAME_BALL* ball, int32_t value) {
  if (!ball) return;
  GameType_OnThreePointBallEvent(ball->shooter, ball, 3);
  GameType_OnDunkBallEvent(ball->shooter, ball, 3);
  // Whoever next gains this ball in live play takes the shot's rebound.
  if (ball == Ball_GetCurrentBall()) Rules_GetCatchRecord()->shot_loose = 1;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  RULES_STATE* r = Rules_GetState();
  const RULES_SCORING_SERVICES& sv = REL::Sv();
  ball->shot_word = 0;
  GAME_BALL* current = Ball_GetCurrentBall();
  if (current && (current->flags & REL::kRim)) {
    s->shot_clock_buzzer = 0;
  } else if (s->shot_clock_buzzer) {
    Rules_CallShotClockViolation();
    return;
  }
  if (Rules_GetGameState() == 2) return;
  GAME_ACTOR* shooter = ball->shooter;
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_SHOT_ENDED, shooter, nullptr, value);
  if (sv.MultiAnim_OnShotMissedTallies) sv.MultiAnim_OnShotMissedTallies(ball);
  if (sv.Actor_ClearPlayerReactions) {
    sv.Actor_ClearPlayerReactions(5);
    sv.Actor_ClearPlayerReactions(6);
  }
  if (GAMETYPE_BASE* type = GameType_GetCurrent())
    if (type->OnShotMissed(ball, shooter)) return;
  CourtEval_OnMissedShotOverride(shooter, ball);
  const bool free_throw = r->free_throw_in_flight != 0;
  if (free_throw) {
    switch (s->award.kind) {
      case 2:
        s->award.left = 0;
        if (sv.CourtEval_ResumePlayAfterFreeThrow) {
          sv.CourtEval_ResumePlayAfterFreeThrow();
        } else {
          GameType_SetState(10);
        }
        break;
      case 5: return;
      case 6:
        Rules_NotifyDrillMissedShot(shooter, ball);
        if (sv.Presentation_PostFreeThrowStartEvent) sv.Presentation_PostFreeThrowStartEvent(0);
        Player_AwardFreeThrows(shooter, 0);
        return;
      case 10:
        if (shooter && shooter->team) Rules_GiveThrowInToTeam(shooter->team->opponent, shooter->team);
        break;
      default: break;
    }
  }
  Rules_NotifyDrillMissedShot(shooter, ball);
  GameType_OnMadeShotHooks(shooter, ball, 3);
  if (s->possession_ends) {
    if (GameType_TestRuleBit(2, 10)) return;
    s->award.left = 0;
    s->possession_ends = 0;
    TEAM_GAME_RECORD* own = shooter ? shooter->team : r->offence;
    if (own) {
      r->offence = own->opponent;
      r->defence = own;
    }
    Rules_ClearControllerFlags(8);
    if (GameType_TestRuleBit(2, 5)) {
      Rules_SetCheckBallSpot(nullptr, r->offence);
      GameType_SetState(8);
    } else {
      Rules_SetUpBaselineRestart();
    }
    s->next_throw_in_team = r->defence;
    if (!(GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlag2Set(0x4000000u))) Rules_ResetShotClockToLength();
    return;
  }
  if (ball->flags & REL::kCounts) {
    if (sv.Rules_RecordMissedShot) sv.Rules_RecordMissedShot(ball);
    // A field goal missed by a shooter fouled in the act is no missed shot
    // in the box score or the career.
    const bool charged = free_throw || !Rules_IsFouledShooter(shooter);
    GameType_OnShotMissedEvent(shooter, ball, charged ? 1 : 0);
    if (charged) REL::CareerMiss(shooter, free_throw, (ball->flags & REL::kThree) != 0);
    if (ball->flags & REL::kBlocked) {
      GAME_ACTOR* blocker = nullptr;
      GAME_ACTOR* blocked = nullptr;
      Rules_FindBlockOnShot(&blocker, &blocked);
      if (blocker && blocked == shooter) GameType_OnShooterBlocked(blocker, shooter);
    }
    if ((ball->flags & REL::kBlocked) && s->blocker) {
      if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_BLOCK, s->blocker, shooter, 0);
      if (sv.MultiAnim_OnBlockTally) sv.MultiAnim_OnBlockTally(s->blocker);
      if (s->block_valid && s->block_shooter == shooter) {
        if (sv.Presentation_PostBlockEvent) sv.Presentation_PostBlockEvent(s->blocker, shooter, s->block_point, s->block_kind);
        if (sv.Career_OnBlock) sv.Career_OnBlock(s->blocker);
      }
    }
    s->block_valid = 0;
    if (sv.Career_UpdateMissGoals) sv.Career_UpdateMissGoals();
    GameType_OnMissedShotStats(shooter, ball, value);
    if (free_throw && sv.MultiAnim_OnFreeThrowTally) sv.MultiAnim_OnFreeThrowTally(shooter, 0);
  }
  REL::PlayPracticeMiss();
  if (free_throw) {
    REL::OnMissedFreeThrow(ball, shooter);
    return;
  }
  const bool three = (ball->flags & REL::kThree) != 0;
  if (sv.Presentation_PostShotMissedEvents)
    sv.Presentation_PostShotMissedEvents(three ? r->three_point_value : r->two_point_value, shooter);
  if (three) Rules_SignalNearestReferee(20, 25);
  if (s->award.left > 0 && GameType_TestRuleBit(2, 17) && shooter) {
    Rules_ClearPendingHook();
    s->award.left = 0;
    Rules_SetCheckBallSpot(shooter, shooter->team);
    GameType_SetState(8);
  }
}

void Rules_OnReboundSecured(GAME_ACTOR* player, GAME_BALL* ball) {
  if (!player || !player->team) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  RULES_STATE* r = Rules_GetState();
  const RULES_SCORING_SERVICES& sv = REL::Sv();
  const bool defensive = player->team == r->defence;
  if (!s->shot_clock_violation_pending) GameType_OnReboundTrackers(player);
  if (!sv.Ball_AreTalliesFrozen || !sv.Ball_AreTalliesFrozen())
    if (sv.Ball_AddEventTally)
      sv.Ball_AddEventTally(player, defensive ? REL::kTallyDefensiveRebound : REL::kTallyOffensiveRebound, 1);
  REL::Sideline(player->team, 3);
  Player_BroadcastEventHook(player->team, 15, 0);
  Player_BroadcastEventHook(player->team->opponent, 16, 0);
  if (defensive && sv.Actor_OnDefensiveRebound) sv.Actor_OnDefensiveRebound(player);
  if (!defensive && GameType_GetCurrentStateId() == 10) Actor_ResetPutBackTracker();
  if (sv.Rules_RecordRebound) sv.Rules_RecordRebound(player, defensive ? 0 : 1);
  RULES_CATCH_RECORD* credit = Rules_GetCatchRecord();
  credit->rebounder = player;
  ++credit->rebounds;
  s->rebound_pending = 0;
  GameType_OnRebound(player, defensive ? 0 : 1);
  if (sv.MultiAnim_OnReboundTally) sv.MultiAnim_OnReboundTally(player, defensive ? 1 : 0);
  if (sv.Presentation_PostReboundEvent) sv.Presentation_PostReboundEvent(player, defensive ? 0 : 1);
  s->last_possession_side = Rules_IsHomeSide(player->team) ? 2 : 3;
  if (sv.Career_OnRebound) sv.Career_OnRebound(player);
  (void)ball;
}

void Rules_WithdrawRebound(GAME_ACTOR* player, GAME_BALL*) {
  if (!player || Rules_GetGameState() != 10) return;
  const RULES_SCORING_SERVICES& sv = REL::Sv();
  GAME_ACTOR* rebounder = nullptr;
  int32_t offensive = 0;
  if (!sv.Replay_FindReboundEvent || !sv.Replay_FindReboundEvent(&rebounder, &offensive)) return;
  if (!Rules_IsOnCourtPlayer(rebounder) || !rebounder->team) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  RULES_CATCH_RECORD* credit = Rules_GetCatchRecord();
  if (credit->rebounds > 0) --credit->rebounds;
  if (sv.Rules_UndoRebound) sv.Rules_UndoRebound(rebounder, offensive);
  if (!offensive) {
    // The defensive rebound had given the ball away: the former offence
    // has it back with fresh clocks.
    RULES_STATE* r = Rules_GetState();
    r->offence = rebounder->team->opponent;
    r->defence = rebounder->team;
    r->defence_touched_ball = 1;
    Rules_RestartPossessionClock();
    Rules_GetBackcourtClock()->value = Rules_GetBackcourtCountLength();
    GameTimer_Release(Rules_GetBackcourtClock());
    Rules_ResetShotClockToLength();
    Rules_PostPossessionChange(r->offence, r->defence);
  }
  s->rebound_pending = 1;
}

void Rules_OnBallDeflected(GAME_BALL* ball, GAME_ACTOR* player, int32_t interference) {
  if (!ball || !player) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  const RULES_SCORING_SERVICES& sv = REL::Sv();
  if (player != s->last_deflector && sv.CourtEval_OnBallDeflected) sv.CourtEval_OnBallDeflected(ball);
  if (ball->state == 3 && Rules_IsOnCourtPlayer(player)) {
    if (Rules_IsInterferenceTouch(ball, player) || interference) {
      Rules_CallGoaltending(player, ball);
    } else if (player->team == Rules_GetState()->defence) {
      Rules_RecordBlockTouch(ball, player, ball->position, 2);
    }
  }
  s->last_shot_tip = 0;
  Rules_NoteDeflector(player);
  Rules_OnPlayerTouchesBall(player, ball);
  const float now = Rules_Now();
  if (now - s->last_deflection_time > REL::kDeflectionGap) {
    s->last_deflection_time = now;
    s->last_deflector = player;
  }
  if (ball->state == 5) ball->state = 7;
  GAME_ACTOR* previous = ball->last_toucher;
  ball->last_toucher = player;
  if (Rules_IsActorOutOfBounds(player)) Rules_CallPlayerOutOfBounds(player, 1);
  if (sv.Presentation_PostBallDeflectedEvent) sv.Presentation_PostBallDeflectedEvent(player);
  s->last_touch_times[0] = s->last_touch_times[1] = now;
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_DEFLECTION, player, previous, 0);
  GameType_OnTrackersDeflection(ball, player);
  Actor_StartRumble(player, 10, -1.0f);
}

GAME_ACTOR* Rules_FindSpectatorByTag(uint32_t tag) {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a)) {
    const SPECTATOR_ACTOR* s = Actor_AsSpectator(a);
    if (s && s->group_tag == tag) return a;
  }
  return nullptr;
}

namespace rules_events_local {

// What a lent spectator was when the crowd took it, given back with it:
// the crowd stands it at a seat, scales it, turns it and plays its own clip
// on it, and none of that may outlive the loan.
struct LENT_ACTOR {
  GAME_ACTOR* actor = nullptr;
  float position[4] = {}, previous_position[4] = {};
  int32_t facing = 0;
  float scale = 1.0f, base_scale = 1.0f;
  uint32_t assist_bit = 0;
  int32_t has_player = 0;
  ANIM_LAYER layers[2] = {};
  uint32_t clip_word = 0;
  int32_t first_slice = 0;
};
LENT_ACTOR lent[ACTOR_SPECTATOR_POOL];

LENT_ACTOR* LentRecord(const GAME_ACTOR* a) {
  for (LENT_ACTOR& l : lent)
    if (l.actor == a) return &l;
  return nullptr;
}

void Keep(GAME_ACTOR* a) {
  LENT_ACTOR* l = LentRecord(a);
  if (!l) l = LentRecord(nullptr);
  if (!l) return;
  *l = LENT_ACTOR{};
  l->actor = a;
  if (a->physics) {
    for (int32_t k = 0; k < 4; ++k) {
      l->position[k] = a->physics->position[k];
      l->previous_position[k] = a->physics->previous_position[k];
    }
    l->facing = Anim_GetActorFacing(a);
  }
  l->scale = a->scale;
  l->base_scale = a->base_scale;
  l->assist_bit = a->controller ? a->controller->assist_flags & 1u : 0u;
  if (const ANIM_PLAYER* p = a->anim_player) {
    l->has_player = 1;
    if (p->layer_a) l->layers[0] = *p->layer_a;
    if (p->layer_b) l->layers[1] = *p->layer_b;
    l->clip_word = p->clip_word;
    l->first_slice = p->first_slice;
  }
}

void GiveBack(GAME_ACTOR* a) {
  LENT_ACTOR* l = LentRecord(a);
  if (!l) return;
  if (a->physics) {
    Actor_PlaceOnSpot(a, l->position[0], l->position[2], l->facing);
    for (int32_t k = 0; k < 4; ++k) {
      a->physics->position[k] = l->position[k];
      a->physics->previous_position[k] = l->previous_position[k];
    }
  }
  Player_SetActorScale(a, l->base_scale);
  a->scale = l->scale;
  if (a->controller) a->controller->assist_flags = (a->controller->assist_flags & ~1u) | l->assist_bit;
  if (ANIM_PLAYER* p = a->anim_player; p && l->has_player) {
    if (p->layer_a) *p->layer_a = l->layers[0];
    if (p->layer_b) *p->layer_b = l->layers[1];
    p->clip_word = l->clip_word;
    p->first_slice = l->first_slice;
  }
  *l = LENT_ACTOR{};
}

}  // namespace rules_events_local

GAME_ACTOR* Rules_TakeFreeActor(uint32_t tag) {
  GAME_ACTOR* a = Rules_FindSpectatorByTag(0);
  if (!a) return nullptr;
  rules_events_local::Keep(a);
  Actor_AsSpectator(a)->group_tag = tag;
  a->flags &= ~(ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR);
  if (a->controller) a->controller->assist_flags |= 1u;
  return a;
}

void Rules_ReleaseActor(GAME_ACTOR* actor) {
  SPECTATOR_ACTOR* s = Actor_AsSpectator(actor);
  if (!s) return;
  rules_events_local::GiveBack(s);
  s->flags |= ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR;
  if (s->physics) s->physics->position[2] = RULES_PARKED_ACTOR_Z;
  s->group = -1;
  s->group_tag = 0;
}
