/*
 * Carries a game across its breaks and into its restarts, with RULES_STATE holding what is in play
 * and RULES_GAME_FLOW what is waiting to happen. The end routines raise period_over, clear the
 * break's leftovers and rest the players; Rules_StartPeriod, called once the period number has
 * advanced, lowers the flag again and sets clocks, sides and the opening restart. A jump ball
 * takes two steps: the set-up stores spot and jumpers in the flow record and schedules
 * Rules_StartJumpBall, which later copies them into the rules state. Hooks into other modules are
 * optional, so each service pointer is tested before its call.
 */
#include "gameplay/rules/flow/game_periods.h"

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/stat_hooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_periods_local {

constexpr int32_t kThrowIn = 8;
constexpr int32_t kJumpBallWait = 18;
constexpr int32_t kTip = 7;
constexpr float kJumpBallDelay = 2.0f;
// One forty-eighth: a stamina field of 48 gives a share of 1.0, a field of 24 gives 0.5.
constexpr float kStaminaScale = 0.020833334f;

const RULES_FLOW_SERVICES& S() { return Rules_GetFlowServices(); }
TEAM_GAME_RECORD* Team(int32_t side) { return Player_GetTeamGameRecord(side); }
TEAM_GAME_RECORD* Opponent(const TEAM_GAME_RECORD* t) { return t ? t->opponent : nullptr; }
// Only a negative attack direction gives -1; a null team, a team without a court side and a
// direction of 0 all count as +1, so the result can be used as a factor without a further test.
int32_t Direction(const TEAM_GAME_RECORD* t) {
  return t && t->court_side && t->court_side->attack_direction < 0 ? -1 : 1;
}

// A historic matchup (play type 8) of the special three: a jump ball
// opens every period.
bool JumpsEveryPeriod() {
  return GameMode_GetPlayType() == HISTORIC_PLAY_TYPE && GameMode_IsSpecialHistoricMatchup();
}

// The break: both teams leave their defence schemes.
void LeaveControlStates() {
  for (int32_t side = 0; side < 2; ++side) CourtEval_ClearControlState(Team(side), 0);
}

void PeriodStartHooks(int32_t period) {
  for (int32_t side = 0; side < 2; ++side)
    if (S().CourtEval_OnPeriodStart) S().CourtEval_OnPeriodStart(Team(side), period);
  if (S().TeamAI_ResetForPeriod) S().TeamAI_ResetForPeriod(0);
}

// The computer coaches change their fives for the new period (its number
// is the substitution routine's period-start kind); the changes of the
// last period no longer hold them back.
void PeriodSubstitutions(int32_t period) {
  constexpr float kLongAgo = -600.0f;
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Team(side);
    if (!t || !t->control) continue;
    t->control->last_substitution_time = kLongAgo;
    t->control->interval_reference_time = kLongAgo;
  }
  // Both teams choose before the single call that carries the changes out, and both choices come
  // after the two reference times above were pushed back.
  for (int32_t side = 0; side < 2; ++side) TeamAI_ChooseSubstitutionsAtPeriod(Team(side), period);
  TeamAI_SubstituteBothTeamsNow(0);
}

// The break's form decay of every in-match player, his last form event the
// break's mark (none where form does not count: practice, the override).
void DecayFormForBreak(int32_t event) {
  if (!Rules_IsFormActive()) return;
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE& s = states[i];
    // An empty record is skipped and the walk goes on, unlike the rest loop in Rules_EndHalf,
    // which stops at the first one.
    if (!s.player) continue;
    // Only the half-time event picks the half curve. Rules_EndQuarter passes the quarter event
    // whatever its period, so a period 2 ended through it decays by the quarter curve.
    const RULES_RECOVERY_CURVE& curve = event == FORM_EVENT_BREAK_HALF ? RULES_RECOVERY_HALF : RULES_RECOVERY_QUARTER;
    Rules_DecayPlayerFormForBreak(&s, curve, 1.0f);
    s.last_form_event = event;
  }
}

}  // namespace game_periods_local

namespace GPL = game_periods_local;

// With team A holding the opening possession, A inbounds in period 4 and its opponent in periods 2
// and 3. The first team stands in while no opening team is recorded. Other period numbers also
// return the opening team, but Rules_StartPeriod asks only for 2 to 4.
TEAM_GAME_RECORD* Rules_GetPeriodInboundTeam(int32_t period) {
  TEAM_GAME_RECORD* opening = Rules_GetGameFlow()->opening_team;
  if (!opening) opening = GPL::Team(0);
  return period == 2 || period == 3 ? GPL::Opponent(opening) : opening;
}

void Rules_StartPeriod() {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  f->period_over = 0;
  for (RULES_COURT_SIDE& side : r->court_sides) side.period_fouls = side.late_fouls = 0;
  GameType_StartCoachingBoosts(r->period);
  // The first period needs only the flag, the foul counts and the coaching boosts from above; its
  // clock gets its length in Rules_SetupClocks, and the code below would open it with a throw-in.
  if (r->period <= 1) return;
  Rules_BeginStatTrackers();  // a new period's sequences start afresh

  const float elapsed = Rules_GetElapsedGameTime();
  // An entry still at zero, or stamped at exactly this moment, is moved to -600 so that it reads
  // as long past and not as a timeout just taken.
  for (float& t : f->last_timeout_time)
    if (t == 0.0f || t == elapsed) t = RULES_LAST_TIMEOUT_NONE;

  if (r->period <= 4) {
    Rules_SetGameClock(r->period_length);
    f->period_started = 0;
    TEAM_GAME_RECORD* inbound = Rules_GetPeriodInboundTeam(r->period);
    if (r->period == 3) {
      // The sides change once, at the start of period 3, unless the rule bit keeps them. The
      // change has to come before the throw-in spot is worked out below, because Direction reads
      // the new attack_direction.
      if (!GameType_TestRuleBit(2, 5))
        for (RULES_COURT_SIDE& side : r->court_sides) side.attack_direction = -side.attack_direction;
      if (GPL::S().Overlay_SetHalfMarker) GPL::S().Overlay_SetHalfMarker(nullptr);
    }
    GPL::PeriodStartHooks(r->period);
    GPL::PeriodSubstitutions(r->period);
    // The break's substitutions leave the players who came on with their
    // walk to the scorers' table on their stacks: carried into the throw-in
    // it walks the inbounder's team-mates away from him until the count runs
    // out. The period starts from the players' stand.
    Behavior_ClearStacksForBreak(nullptr);
    if (GPL::JumpsEveryPeriod()) {
      // The old rules of a few historic matchups: every period opens with
      // a jump ball.
      Ball_RestartAtPlacement();
    } else {
      const float d = static_cast<float>(GPL::Direction(inbound));
      // The spot lies behind the inbounding team's own baseline, on the side away from its attack:
      // direction 1 gives z -1537.56, direction -1 gives z 1537.56. The x stays -335.28 for both.
      const float spot[4] = {RULES_PERIOD_INBOUND_X, 0.0f, -d * RULES_PERIOD_INBOUND_Z, 1.0f};
      Rules_SetThrowInSpot(inbound, spot);
      GameType_SetState(GPL::kThrowIn);
      // The request is used up by one throw-in. A period that opens with a jump ball doesn't pass
      // here and leaves it standing.
      if (f->skip_walk_up_request) {
        f->skip_walk_up = 1;
        f->skip_walk_up_request = 0;
      }
      const GAME_BALL* ball = Ball_GetCurrentBall();
      // A ball in someone's hands stays there, except in local variant 2, where it is laid at the
      // inbound spot in any case.
      if (!ball || !ball->holder || GameMode_IsLocalVariant2()) Ball_PlaceLooseAt(r->inbound_spot);
    }
  } else {
    // Overtime has its own length and keeps the sides as they are.
    Rules_SetGameClock(Rules_GetOvertimeLength());
    f->period_started = 0;
    GPL::PeriodStartHooks(r->period);
    GPL::PeriodSubstitutions(r->period);
    Ball_RestartAtPlacement();
  }

  Rules_StopGameClock();
  // Whole seconds are rounded up, so 719.2 is stored as 720. An untimed game runs on FLT_MAX,
  // which doesn't fit an int32_t; 2147483520 is the largest float below 2^31, and from there on
  // INT32_MAX is stored instead of converting.
  f->previous_game_seconds = r->game_clock.value < 2147483520.0f ? static_cast<int32_t>(std::ceil(r->game_clock.value)) : INT32_MAX;
  // This has to follow the setting of the game clock, since the reset compares the shot clock
  // length with the game time left.
  Rules_ResetShotClockToLength();
  r->restart_pending = 0;
  if (GPL::S().TeamAI_OnQuarterStart) GPL::S().TeamAI_OnQuarterStart(r->period);
  f->throw_in_ready = 1;
}

// The player and overlay hooks run before the tallies are reset, so they still find those of the
// period that ended. period_over stays up until the next Rules_StartPeriod.
void Rules_EndQuarter(int32_t period, int32_t flag) {
  if (GPL::S().Player_OnPeriodEnd) GPL::S().Player_OnPeriodEnd(period, flag);
  if (GPL::S().Overlay_OnPeriodEnd) GPL::S().Overlay_OnPeriodEnd();
  Rules_ResetTalliesForPeriod();
  if (GPL::S().Presentation_PostQuarterEndEvent) GPL::S().Presentation_PostQuarterEndEvent(period);
  Rules_GetGameFlow()->period_over = 1;
  GPL::LeaveControlStates();
  // After period 2 the players go into the break scripts, with their behaviour stacks cleared
  // first so that nothing left from play carries over. After any other period they are sent to the
  // bench.
  if (period == 2) {
    Behavior_ClearStacksForBreak(nullptr);
    if (GPL::S().Behavior_StartBreakScripts) GPL::S().Behavior_StartBreakScripts();
  } else if (GPL::S().Behavior_SendPlayersToBench) {
    GPL::S().Behavior_SendPlayersToBench(0, 0);
  }
  GPL::DecayFormForBreak(FORM_EVENT_BREAK_QUARTER);
  Rules_ResetChannelTrackers();
  if (GPL::S().Audio_OnPeriodEnd) GPL::S().Audio_OnPeriodEnd();
  Rules_NotifyWhistle(Rules_GetPlayRecorder()->team);
  if (GPL::S().CourtEval_OnPeriodEnd) GPL::S().CourtEval_OnPeriodEnd(period);
  Rules_GetScoringState()->last_shot_tip = 0;
  if (GPL::S().Anim_NoteGameMoment) GPL::S().Anim_NoteGameMoment(7, 2, 0);
  if (GPL::S().Career_OnPeriodEnd) GPL::S().Career_OnPeriodEnd(period, flag);
}

void Rules_RestPlayerAtHalf(PLAYER_GAME_STATE* state, float s, int32_t count) {
  if (!state) return;
  // The rest is added first and the floor applied to the sum. With s = 0.8 a player at 0.3 rises
  // to 0.7, and the floor 0.75 + 0.3 / 2 = 0.9 then lifts him to 0.9. A share of 0.5 or less gives
  // the lowest floor, 0.75; a count of 8 or more leaves only the addition.
  state->energy += s * 0.5f;
  if (count < 8) state->energy = std::max(state->energy, std::clamp(0.75f + (s - 0.5f) * 0.25f * 2.0f, 0.75f, 1.0f));
}

// Takes no period number: the hooks below are told 2 outright. Each player's energy is restored
// before his form decays.
void Rules_EndHalf() {
  Actor_ResetRumble();
  Rules_ResetTalliesForPeriod();
  Rules_GetGameFlow()->period_over = 1;
  GPL::LeaveControlStates();
  Behavior_ClearStacksForBreak(nullptr);
  if (GPL::S().Behavior_StartBreakScripts) GPL::S().Behavior_StartBreakScripts();
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  for (int32_t i = 0; states && i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE& s = states[i];
    if (!s.player) break;  // the list ends at the first record without a player
    // A field of 36 gives a share of 0.75, so energy rises by 0.375 with a floor of 0.875. Without
    // the service the share is 0: nothing is added, but the floor of 0.75 still holds.
    const float share = static_cast<float>(GPL::S().Player_GetStaminaField ? GPL::S().Player_GetStaminaField(&s) : 0) * GPL::kStaminaScale;
    // The count that decides about the floor is the player's fouls.
    Rules_RestPlayerAtHalf(&s, share, s.fouls);
  }
  if (GPL::S().Player_SetCrowdLevels) GPL::S().Player_SetCrowdLevels(0.6f, 0.08f, 0.0f);
  if (GPL::S().Presentation_PostQuarterEndEvent) GPL::S().Presentation_PostQuarterEndEvent(2);
  GPL::DecayFormForBreak(FORM_EVENT_BREAK_HALF);
  Rules_ResetChannelTrackers();
  if (GPL::S().CourtEval_OnPeriodEnd) GPL::S().CourtEval_OnPeriodEnd(2);
  if (GPL::S().Presentation_OnHalfTime) GPL::S().Presentation_OnHalfTime();
  if (GPL::S().Anim_NoteGameMoment) GPL::S().Anim_NoteGameMoment(7, 2, 0);
}

// Only prepares the jump ball: the spot and the jumpers wait in the flow record until the
// scheduled action puts the ball up.
void Rules_SetUpJumpBallAt(const float* spot, GAME_ACTOR* player, GAME_ACTOR* other) {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  // The hook runs before the state changes to 18, because its replay step depends on the game
  // state it finds.
  Rules_SetUpJumpBall();
  float where[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (spot) {
    std::copy(spot, spot + 4, where);
  } else {
    // The offence's jumper decides the circle. When the first player isn't on offence the second
    // is taken without a test; a missing jumper or one without physics counts as standing at the
    // origin, which picks the centre circle.
    const GAME_ACTOR* jumper = player && player->team == r->offence ? player : other;
    const float circles[3] = {RULES_JUMP_CIRCLE_Z, -RULES_JUMP_CIRCLE_Z, 0.0f};
    float best = -1.0f;
    for (float z : circles) {
      const float jx = jumper && jumper->physics ? jumper->physics->position[0] : 0.0f;
      const float jz = jumper && jumper->physics ? jumper->physics->position[2] : 0.0f;
      const float d = jx * jx + (jz - z) * (jz - z);
      // Squared distances are enough for a comparison. The starting -1 makes the first circle win
      // its turn, and on a tie the earlier one stays. A jumper at x 100, z 600 is about 74,000
      // from the circle at 853.44 and 370,000 from the centre, so he gets the former.
      if (best < 0.0f || d < best) {
        best = d;
        where[2] = z;
      }
    }
  }
  f->jump_ball_time = GameTimer_GetRootSeconds();
  // A hook that is already armed keeps its action and its time. The spot and the jumpers are still
  // stored below, but no jump ball is scheduled for them here.
  if (!Rules_IsPendingHookArmed()) {
    const float delay = GameMode_IsOverrideEnabled() ? std::min(GPL::kJumpBallDelay, 2.0f) : GPL::kJumpBallDelay;
    Rules_ScheduleRestartIn(Rules_IsJumpBallDue, Rules_StartJumpBall, delay);
  }
  if (GameType_GetCurrentStateId() != 11 && GameMode_GetPlayType() != 3 && GPL::S().Behavior_SendPlayersToRestart)
    GPL::S().Behavior_SendPlayersToRestart(1);
  GameType_SetState(GPL::kJumpBallWait);
  f->jump_ball_jumpers[0] = player;
  f->jump_ball_jumpers[1] = other;
  std::copy(where, where + 4, f->jump_ball_spot);
  f->jump_ball_resolved = 0;
  // The shot clock never stays below the jump-ball minimum.
  const float minimum = r->inbound_shot_clock_minimum;
  // With a minimum of 5 a shot clock at 3.2 is raised to 5 and the event carries 5; one at 12 is
  // left alone and posts nothing.
  if (minimum > r->shot_clock.value) {
    const int32_t whole = static_cast<int32_t>(minimum);
    Rules_PostDirectorEvent(RULES_EVENT_SHOTCLOCK_RESET, nullptr, &whole);
    r->shot_clock.value = minimum;
  }
  Rules_StopGameClock();
  // The shot clock gets a hold of its own besides the one it inherits from the game clock, so
  // starting the game clock alone doesn't set it running; Rules_ReleaseShotClock lifts it.
  GameTimer_Hold(Rules_GetShotClockTimer());
}

// The hook is shared with other restarts, so an armed hook isn't enough: its action must be the
// jump ball's. The answer turns to 0 as soon as Rules_StartJumpBall clears the hook.
int32_t Rules_IsJumpBallPending() {
  return Rules_IsPendingHookArmed() && Rules_GetPendingAction() == &Rules_StartJumpBall ? 1 : 0;
}

void Rules_RestartWithCheckBall(GAME_ACTOR* player, int32_t) {
  RULES_STATE* r = Rules_GetState();
  TEAM_GAME_RECORD* team = player ? player->team : r->offence;
  if (!team) return;
  Rules_SetCheckBallSpot(player, team);
  r->inbounder = player;
  GameType_SetState(GPL::kThrowIn);
  // In local variant 2 the ball stays where it is; only the spot, the inbounder and the state are
  // set.
  if (GameMode_IsLocalVariant2()) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  // The ball passes through the hands of its last holder, if he is a player, before it goes to the
  // checker. With no opposing first player it stays released.
  GAME_ACTOR* last = ball->last_holder;
  if (last && last->kind == ACTOR_KIND_PLAYER) {
    Rules_GiveBallToActor(ball, last);
    Ball_ReleaseFromHolder(ball, 8);
  }
  const TEAM_GAME_RECORD* other = GPL::Opponent(team);
  if (other && other->first_player) Rules_GiveBallToActor(ball, other->first_player);
}

void Rules_StartPlayWithPossession(int32_t choice) {
  RULES_STATE* r = Rules_GetState();
  // Any choice outside 1 to 3 means the first team. Choices 2 and 3 must be resolved here, before
  // the two sides are overwritten below.
  TEAM_GAME_RECORD* team = choice == 1 ? GPL::Team(1) : choice == 2 ? r->offence : choice == 3 ? r->defence : GPL::Team(0);
  if (!team) return;
  Player_StartPlayTransition();
  // The chosen team is deliberately put on defence: the change of possession that follows turns
  // the sides round and leaves it with the ball.
  r->defence = team;
  r->offence = GPL::Opponent(team);
  Rules_ChangePossession();
  Ball_ReplaceTipOff(0);
}

void Rules_StartPossessionFreeThrows(GAME_ACTOR* player, int32_t) {
  if (!player) return;
  RULES_STATE* r = Rules_GetState();
  // A restart still waiting in the hook would otherwise come due in the middle of the free throws.
  Rules_ClearPendingHook();
  GameType_SetState(14);
  r->offence = player->team;
  r->defence = GPL::Opponent(player->team);
  if (GameType_TestRuleBit(2, 5)) r->restart_pending = 0;
  r->restart_actor = player;
  // The kind and the attempts are held twice, here and in the award below, so a change to one has
  // to be made in the other.
  r->free_throw_kind = 4;
  r->free_throw_attempts[0] = 2;
  r->free_throw_attempts[1] = 2;
  // The award the free-throw flow reads, written whole.
  Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{player, 4, 2, 2, 0};
}

void Rules_BeginShotForBall(GAME_ACTOR* player, int32_t flag) {
  if (!player) return;
  Rules_StartPossessionFreeThrows(player, flag);
  // The set-up has already entered state 14; this replaces it, while the award and the attempts
  // stay.
  GameType_SetState(15);
}

int32_t Rules_IsJumpBallDue() { return Rules_IsRestartDue(); }

void Rules_StartJumpBall() {
  RULES_STATE* r = Rules_GetState();
  const RULES_GAME_FLOW* f = Rules_GetGameFlow();
  // The hook is emptied before anything else, so the action can't come due twice. The spot and the
  // jumpers are copied over before state 7 is entered.
  Rules_ClearPendingHook();
  std::copy(f->jump_ball_spot, f->jump_ball_spot + 4, r->restart_point);
  r->jumpers[0] = f->jump_ball_jumpers[0];
  r->jumpers[1] = f->jump_ball_jumpers[1];
  GameType_SetState(GPL::kTip);
}
