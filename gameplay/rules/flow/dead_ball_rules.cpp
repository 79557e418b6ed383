#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/rules/flow/timeout_tests.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/history/run_comment.h"

#include "gameplay/rules/stats/player_channels.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/stats/rules_game_queries.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "gameplay/rules/fouls/whistles.h"
#include "league/game_mode/settings/game_settings.h"

namespace dead_ball_rules_local {

constexpr int32_t kDeadBall = 8;
constexpr int32_t kLive = 10;
constexpr int32_t kFreeThrows = 14;
constexpr int32_t kTimeout = 17;
constexpr int32_t kStoppage = 18;
// The controller flags a taken tip clears on every on-court player.
constexpr uint32_t kJumpBallControllerFlags = 0x11u;
constexpr int32_t kJumpBall = 7;
constexpr float kCallableAfter = 1.5f;
constexpr float kPeriodPassed = 60.0f;
constexpr float kSinceLastTimeout = 0.5f;
constexpr float kAdvanceChance = 0.9f;
constexpr float kBeyondHalfCourt = 182.88f;
constexpr float kRestoredTimeout = 10.0f;

TEAM_GAME_RECORD* Opponent(const TEAM_GAME_RECORD* t) {
  return t ? t->opponent : nullptr;
}
int32_t Side(const TEAM_GAME_RECORD* t) { return t && t->side_index == 1 ? 1 : 0; }
int32_t Direction(const TEAM_GAME_RECORD* t) {
  return t && t->court_side && t->court_side->attack_direction < 0 ? -1 : 1;
}
int32_t TimeoutsLeft(const TEAM_GAME_RECORD* t) {
  return t && t->court_side ? t->court_side->timeouts[0] + t->court_side->timeouts[1] : 0;
}
bool GameClockRuns() { return Rules_IsTimerRunning(Rules_GetGameClockTimer()) != 0; }
void HoldShotClock() { GameTimer_Hold(Rules_GetShotClockTimer()); }

void HoldBackcourtCount() {
  GameTimer* t = Rules_GetBackcourtClock();
  t->value = Rules_GetBackcourtCountLength();
  if (t->timerFlags & GAMETIMER_LIVE) GameTimer_Hold(t);
}

void HoldThrowInCount() {
  GameTimer* count = Rules_GetThrowInClock();
  count->value = RULES_THROW_IN_COUNT;
  GameTimer_Hold(count);
}

// The nearest team-mate of the inbounder: the receiver a forced throw-in
// goes to.
GAME_ACTOR* NearestTeammate(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->physics) return nullptr;
  return Player_FindNearestOnTeam(actor->team, actor, actor->physics->position);
}

TEAM_GAME_RECORD* InboundTeam() {
  const RULES_STATE* r = Rules_GetState();
  return r->inbound_team ? r->inbound_team : r->offence;
}

// The inbounder word outlives its throw-in: one of the other team is the
// last throw-in's and never takes this one.
void DropOtherTeamsInbounder() {
  RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* team = InboundTeam();
  if (r->inbounder && team && r->inbounder->team != team) r->inbounder = nullptr;
}

// The inbounder (the inbounding team's player nearest the spot when none
// is designated) gets the current ball.
void HandBallToInbounder() {
  RULES_STATE* r = Rules_GetState();
  TEAM_GAME_RECORD* team = InboundTeam();
  if (!r->inbounder && team) r->inbounder = Player_FindNearestOnTeam(team, nullptr, r->inbound_spot);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!r->inbounder || !ball) return;
  if (ball->holder != r->inbounder) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_SetHolder(ball, r->inbounder);
    // Handed on his line, the ball is held as any caught one: its follow-up
    // clip plays until his turn to the receiver or the pass lets him go.
    // Handed on his way, he carries it to his spot first.
    if (Behavior_IsThrowerInOnLine(r->inbounder)) MultiAnim_StartHeldBallFollowUp(r->inbounder, 0);
  }
  r->inbound_phase = 3;
}

bool IsLoose(int32_t ball_state) { return ball_state == 0 || ball_state == 2 || ball_state == 4 || ball_state == 7; }

void DeadBallPhase() {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  switch (r->inbound_phase) {
    case 0:
      r->inbound_phase = 1;
      HoldThrowInCount();
      f->skip_walk_up = 0;
      return;
    case 1:
    case 2:
      // The walk-up's skip waits on a user's confirm press; without one the
      // walk-up runs. The ball at the inbounder is the next phase.
      HoldThrowInCount();
      DropOtherTeamsInbounder();
      if (r->inbounder && holder == r->inbounder) {
        r->inbound_phase = 3;
        return;
      }
      if (r->inbound_phase == 1) r->inbound_phase = 2;
      // The referee's hand-over is a clip; where none carries the ball to
      // the inbounder the walk-up ends by its limit and the rules hand it.
      // A ball nobody holds (one through the net) is his as soon as he
      // stands on his line: waiting out the limit there only runs the
      // clock after a basket. A thrower-in still walking to his spot is
      // never handed it inside the court: past the limit he gets it once
      // he is out of bounds and carries it to his spot from there.
      if (r->inbounder && Behavior_IsThrowerInWalkingInCourt(r->inbounder)) return;
      if (GameType_GetStateTime() > RULES_HAND_OVER_LIMIT ||
          (!holder && r->inbounder && Behavior_IsThrowerInOnLine(r->inbounder)))
        HandBallToInbounder();
      return;
    case 3: {
      // The thrown-in ball that nobody caught (missed, knocked away, short)
      // is in play: live play starts with the throw-in team in possession
      // and the clocks running, and the loose ball is chased, or whistled
      // out of bounds, there. Without it nobody goes after the ball and the
      // throw-in never ends.
      if (!holder && ball && r->inbounder && ball->last_holder == r->inbounder && IsLoose(ball->state)) {
        r->inbound_phase = 4;
        Ball_StartLivePlay(r->inbounder, nullptr);
        Rules_StartGameClock();
        Rules_ReleaseShotClock();
        return;
      }
      GameTimer* count = Rules_GetThrowInClock();
      if (count->timerFlags & GAMETIMER_HELD) {
        // Once per dead ball, with the ball at the inbounder: the computer
        // may call a timeout before the count runs.
        Rules_DecideComputerTimeout();
        if (GameType_GetCurrentStateId() != kDeadBall) return;
        Rules_RestartThrowInCount();  // the inbound camera is ready: the count runs
        return;
      }
      const bool enforced =
          !GameType_TestRuleBit(2, 5) && !Rules_IsThrowInSpotInFrontcourt() && GameType_TestRuleBit(0, 4);
      if (count->value >= 0.0f || !holder) return;
      if (enforced) {
        Rules_CallThrowInCountViolation(holder);
        return;
      }
      // The count ran out: the throw-in is forced. No throw clip may exist
      // to carry it out, so the count completes it: the ball goes to the
      // nearest team-mate and live play starts.
      if (!r->inbounder) return;
      GAME_ACTOR* receiver = NearestTeammate(r->inbounder);
      GAME_BALL* current = Ball_GetCurrentBall();
      if (!receiver) {
        // Alone on his side (one a side): the checked ball is his to play.
        if (current->holder != r->inbounder) return;
        r->inbound_phase = 4;
        Ball_StartLivePlay(r->inbounder, r->inbounder);
        Rules_OnPossessionGained(r->inbounder, current);
        return;
      }
      Ball_ReleaseFromHolder(current, 8);
      Ball_SetHolder(current, receiver);
      r->inbound_phase = 4;
      if (const auto post = Rules_GetFlowServices().Presentation_PostInboundEvent) post(r->inbounder, receiver);
      Ball_StartLivePlay(r->inbounder, receiver);
      Rules_OnPossessionGained(receiver, current);
      return;
    }
    default: return;
  }
}

}  // namespace dead_ball_rules_local

namespace DBR = dead_ball_rules_local;


void Rules_OnDeadBall() {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  if (f->after_basket_stop && DBR::GameClockRuns()) {
    const float limit = r->period >= 4 ? RULES_LATE_STOP_CLOCK_4 : RULES_LATE_STOP_CLOCK;
    if (r->game_clock.value < limit) Rules_StopGameClock();
  }
  f->timeout_length = 0.0f;
  f->dead_ball_seen = 1;
  if (GameType_TestRuleBit(2, 5)) r->restart_pending = 0;
  Rules_ResetLaneTimers();
  DBR::HoldBackcourtCount();
  DBR::HoldShotClock();
  DBR::DeadBallPhase();
}

void Rules_OnPossessionGained(GAME_ACTOR* player, GAME_BALL* ball) {
  if (GameMode_IsLocalVariant2() || !player || !ball || ball != Ball_GetCurrentBall()) return;
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  f->last_deflector = nullptr;
  Rules_SetCountLengthByLevel();
  GameTimer_Hold(Rules_GetLaneClock(0));
  ball->flags &= ~0x200u;
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  const int32_t state = GameType_GetCurrentStateId();
  if (state == DBR::kJumpBall) {
    TEAM_GAME_RECORD* before = r->offence;
    // A tip won by the side without the ball is a change of possession like
    // any other: the defenders take their men in the frame live play starts,
    // and the history opens the winner's possession, so the points of a
    // tip won by the period's defence (an overtime's, whose quarter start
    // was heard before the tip) go to the side that scored them.
    if (player->team != before && player->team == r->defence) {
      Rules_ChangePossession();
    } else if (player->team != before) {
      r->offence = player->team;
      r->defence = DBR::Opponent(player->team);
      Actor_SyncTeamAssignments(r->offence);
      Actor_SyncTeamAssignments(r->defence);
    }
    // The jump ball's holds end with the tip.
    Rules_ClearControllerFlags(DBR::kJumpBallControllerFlags);
    // The opening tip decides who took the opening possession.
    if (r->period <= 1 && !f->opening_team) f->opening_team = player->team;
    GameType_SetState(DBR::kLive);
    if (r->period == 1 && s.TeamAI_OnQuarterStart) s.TeamAI_OnQuarterStart(1);
    if (f->possession_start || r->offence != before) Rules_ResetShotClockToLength();
    f->possession_start = 0;
    r->defence_touched_ball = 1;
    f->frontcourt = 0;
    GameTimer* back = Rules_GetBackcourtClock();
    back->value = Rules_GetBackcourtCountLength();
    if (back->timerFlags & GAMETIMER_LIVE) GameTimer_Release(back);
    Rules_StartGameClock();
    Rules_ReleaseShotClock();
    f->jump_ball_resolved = 1;
    if (s.TeamAI_EndJumpBall) s.TeamAI_EndJumpBall(r->offence, r->defence);
    Actor_ResetPossessionPlans(r->offence);
    return;
  }
  if (state != DBR::kLive) return;
  Rules_StartGameClock();
  Rules_ReleaseShotClock();
  // After a shot-clock reset the offence's first catch draws both sides'
  // end-game plans for the margin and clock of the new possession.
  if (player->team != r->defence) Behavior_RefreshEndGamePlans();
  if (player->team == r->defence) {
    if (Rules_GetShotClockOrLength() <= 0.0f && GameType_TestRuleBit(0, 0)) {
      Rules_CallShotClockViolation();
      ++f->shot_clock_violations;
    } else {
      Rules_ChangePossession();
    }
  }
}

int32_t Rules_CanCallTimeout(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const RULES_STATE* r = Rules_GetState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  switch (GameType_GetCurrentStateId()) {
    case DBR::kDeadBall:
      if (GameType_GetStateTime() < DBR::kCallableAfter) return 0;
      if (holder && holder->team != team) return 0;
      if (team == r->defence && r->inbound_phase != 3) {
        if (r->run_baseline_allowed) return 0;
        if (DBR::GameClockRuns()) return 0;
      }
      break;
    case DBR::kLive:
      if (team == r->defence || !holder || holder->team != team) return 0;
      if (ball->flags & 0x4000000u) return 0;
      break;
    case DBR::kFreeThrows:
      if (!ball || ball->state != 1 || !holder || holder == r->restart_actor) return 0;
      break;
    default: return 0;
  }
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type >= 4 && play_type <= 6) return 0;
  if (r->game_clock.value < 0.1f || GameType_IsGameplayHeld()) return 0;
  return DBR::TimeoutsLeft(team) > 0 ? 1 : 0;
}

int32_t Rules_CallTimeout(TEAM_GAME_RECORD* team, int32_t kind, int32_t forced) {
  if (!Rules_CanCallTimeout(team) || !team->court_side) return 0;
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  f->free_throw_timeout = 0;
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  int32_t& full = team->court_side->timeouts[0];
  int32_t& short_left = team->court_side->timeouts[1];
  const bool menu = s.Overlay_IsTimeoutMenuGame && s.Overlay_IsTimeoutMenuGame();
  const bool counted = !menu;
  const auto take = [counted](int32_t& n) {
    if (counted) n = std::max(0, n - 1);
  };
  if (kind == RULES_TIMEOUT_SHORT_KIND) {
    if (short_left < 1) {
      kind = RULES_TIMEOUT_FULL_KIND;
      take(full);
    } else {
      take(short_left);
    }
  } else if (kind == RULES_TIMEOUT_FULL_KIND) {
    if (full < 1) {
      kind = RULES_TIMEOUT_SHORT_KIND;
      take(short_left);
    } else {
      take(full);
    }
  } else if (!menu || forced) {
    if (short_left < full) {
      kind = RULES_TIMEOUT_FULL_KIND;
      take(full);
    } else {
      kind = RULES_TIMEOUT_SHORT_KIND;
      take(short_left);
    }
  }
  f->timeout_kind = kind;
  if (kind != RULES_TIMEOUT_EITHER_KIND && s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(225);
  Rules_PostTimeoutCalled(team, full + short_left, kind, forced);
  DBR::HoldThrowInCount();

  const int32_t state = GameType_GetCurrentStateId();
  if (state == DBR::kFreeThrows) f->free_throw_timeout = 1;
  if (state == DBR::kLive || state == DBR::kDeadBall) {
    if (state == DBR::kLive) {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      const float bx = ball ? ball->position[0] : 0.0f;
      const float bz = ball ? ball->position[2] : 0.0f;
      const float spot[4] = {bx < 0.0f ? -RULES_TIMEOUT_SPOT_X : RULES_TIMEOUT_SPOT_X, 0.0f,
                             std::clamp(bz, -RULES_TIMEOUT_SPOT_Z_LIMIT, RULES_TIMEOUT_SPOT_Z_LIMIT), 1.0f};
      Rules_SetThrowInSpot(r->offence, spot);
    } else {
      const float spot[4] = {r->inbound_spot[0], r->inbound_spot[1], r->inbound_spot[2], r->inbound_spot[3]};
      Rules_SetThrowInSpot(r->offence, spot);
    }
    // Late in the game the throw-in advances to the frontcourt.
    if (GameType_IsLateGame() && static_cast<float>(DBR::Direction(r->offence)) * r->inbound_spot[2] < 0.0f)
      Rules_SetThrowInByKind(r->offence, 3, 0);
  }
  GameType_SetState(DBR::kTimeout);
  // The timeout-was-called flag: the resume goes through the placements.
  Rules_GetResumeWords()->timeout = 1;
  f->timeout_team = team;
  f->dead_ball_seen = 0;
  f->timeout_benched = 0;
  f->timeout_over = 0;
  if (s.Arena_IsStateRestored && s.Arena_IsStateRestored()) f->timeout_length = DBR::kRestoredTimeout;
  else if (kind == RULES_TIMEOUT_SHORT_KIND) f->timeout_length = RULES_TIMEOUT_SHORT;
  else if (s.GameMode_IsClassicEraTimeout && s.GameMode_IsClassicEraTimeout()) f->timeout_length = 100.0f;
  else f->timeout_length = RULES_TIMEOUT_FULL;
  r->stoppage_value = f->timeout_length;
  return 1;
}

void Rules_PostTimeoutCalled(TEAM_GAME_RECORD* team, int32_t left, int32_t, int32_t) {
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type != 3 && !GameMode_IsOverrideEnabled() && Rules_IsFormActive()) {
    PLAYER_GAME_STATE* states = Player_GetGameStates();
    for (int32_t i = 0; states && i < PLAYER_GAME_STATES; ++i) {
      if (!states[i].player) continue;
      Rules_DecayPlayerFormForBreak(&states[i], RULES_RECOVERY_TIMEOUT, 1.0f);
      states[i].last_form_event = FORM_EVENT_BREAK_TIMEOUT;
    }
  }
  ++Rules_GetGameFlow()->timeouts_taken[DBR::Side(team)];
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.Presentation_PostTimeoutEvent) s.Presentation_PostTimeoutEvent(team, left);
  Rules_ResetChannelTrackers();
}

void Rules_PostTimeoutEnded() {
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(132);
  if (s.Presentation_PostTimeoutEndedEvent) s.Presentation_PostTimeoutEndedEvent();
}

void Rules_EndTimeout() {
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  Rules_PostTimeoutEnded();
  f->last_timeout_time[DBR::Side(f->timeout_team)] = Rules_GetElapsedGameTime();
  f->last_timeout_team = f->timeout_team;
  f->timeout_team = nullptr;
  Rules_ClearStoppageValue();
  Rules_GetState()->inbound_phase = 0;
  GameType_SetState(DBR::kDeadBall);
}

void Rules_DecideComputerTimeout() {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  TEAM_GAME_RECORD* team = r->offence;
  if (!team || !Rules_CanCallTimeout(team)) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t state = GameType_GetCurrentStateId();
  if ((!ball || !ball->holder) && state != DBR::kDeadBall) return;
  const int32_t side = DBR::Side(team);
  const float elapsed = Rules_GetElapsedGameTime();
  if (DBR::TimeoutsLeft(team) <= GameType_GetTimeoutReserve()) return;
  if (r->period_length - r->game_clock.value <= DBR::kPeriodPassed) return;
  if (elapsed - f->last_timeout_time[side] <= DBR::kSinceLastTimeout) return;
  const int32_t mood = GameType_CheckRestTimeout(team);
  // A team the other side is running on wants the stop first of all.
  bool want = Actor_IsTeamFacingRun(team) != 0;
  if (state != DBR::kLive && !Rules_IsRestartPending()) {
    const bool long_since = elapsed - f->last_timeout_time[side] >= 120.0f;
    if (mood == 3 || (mood != 0 && r->game_clock.value > 60.0f && long_since)) want = true;
  }
  if (!want) {
    if (Behavior_IsTimeoutBlocked(team)) return;
    want = Actor_WantsTimeoutForFatigue(team) || Player_WantsMidPeriodTimeout(team);
  }
  if (want) {
    f->half_period_timeout[side] = 0;
  } else if (Player_WantsHalfPeriodTimeout(team)) {
    want = true;
    f->half_period_timeout[side] = 1;
  }
  if (!want) want = Actor_WantsLateGameTimeout(team) != 0;
  const float z = state == DBR::kDeadBall ? r->inbound_spot[2] : (ball ? ball->position[2] : 0.0f);
  const float ahead = static_cast<float>(DBR::Direction(team)) * z;
  if (want && !f->half_period_timeout[side] && !GameType_IsLateGame() && !f->advance_tried[side] &&
      ahead < 0.0f && Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) < DBR::kAdvanceChance) {
    f->advance_tried[side] = 1;
    want = false;
  }
  if (f->advance_tried[side] && ahead <= DBR::kBeyondHalfCourt) {
    if (!GameType_IsLateGame() && !want) return;
  } else if (!want) {
    return;
  }
  if (Rules_CallTimeout(team, RULES_TIMEOUT_EITHER_KIND, 1)) f->last_timeout_time[side] = elapsed;
}

int32_t Rules_RestartOnConfirmCondition() {
  if (!Rules_IsCourtSettled()) return 0;
  if (Rules_Now() < Rules_GetPendingRecord()->due_time && !Rules_IsRestartForced()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return GameMode_IsLocalVariant2() || !ball || ball->state != 3 ? 1 : 0;
}

void Rules_RestartAction() {
  RULES_STATE* r = Rules_GetState();
  Rules_ClearPendingHook();
  r->free_throw_kind = 0;
  r->restart_pending = 1;
  r->inbound_phase = 0;
  GameType_SetState(DBR::kDeadBall);
}

void Rules_RestartActionKeepMarker() {
  Rules_GetState()->restart_pending = 1;
  Rules_GetState()->inbound_phase = 0;
  GameType_SetState(DBR::kDeadBall);
  Rules_ClearPendingHook();
}

int32_t Rules_IsRestartPending() {
  RULES_STATE* r = Rules_GetState();
  if (!r->restart_pending) return 0;
  switch (GameType_GetCurrentStateId()) {
    case 8: case 11: case 12: case 13: case 14: case 17: case 18: return 1;
    default: r->restart_pending = 0; return 0;
  }
}

void Rules_OnPassCaught(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  (void)passer;
  RULES_STATE* r = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!r || !receiver || !ball || ball->holder != receiver || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL)
    return;
  if (r->inbound_phase < 3 || !r->inbounder || receiver == r->inbounder) return;
  r->inbound_phase = 4;
  if (const auto post = Rules_GetFlowServices().Presentation_PostInboundEvent) post(r->inbounder, receiver);
  Ball_StartLivePlay(r->inbounder, receiver);
  Rules_OnPossessionGained(receiver, ball);
}
