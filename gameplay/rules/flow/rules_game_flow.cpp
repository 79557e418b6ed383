/*
 * Decides when a game is over and who has won, and runs the count that limits how long a player
 * may back down a defender. Both parts share one flow record, which Rules_PrepareGameStart resets
 * before it sets the starting game state. Rules_CheckScoreTargetEnd picks the test that suits the
 * play type and passes its verdict to Rules_SetGameOver, directly or through Win, which names the
 * winner first. Rules_UpdateBackDownCount holds, restarts or releases its timer according to the
 * actor's current state and reports a violation when the count runs out.
 */
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"

#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/inbound_plan.h"

#include <cmath>
#include <cstdlib>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"

namespace rules_game_flow_local {

RULES_GAME_FLOW_HOOKS hooks{};
RULES_FLOW_SERVICES services{};
// The winner starts at -1 because 0 is a real side.
RULES_GAME_FLOW flow = [] {
  RULES_GAME_FLOW f{};
  f.winner_side = -1;
  return f;
}();

constexpr int32_t kStartGameState = 14;
constexpr uint32_t kBackDownRuleBit = 7;
constexpr float kBackDownLine = 883.92f;
constexpr float kBackDownLineNear = 853.44f;  // with court-settings bit 1 or 2
constexpr uint32_t kBusyPlayerFlags = 0x2000F000u;
constexpr float kBasketZ = 1274.445f;

float TeamScore(int32_t side) { return hooks.team_score ? hooks.team_score(side) : 0.0f; }

// A missing actor, team or court side counts as direction 1.
int32_t AttackDirection(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* team = actor ? actor->team : nullptr;
  return team && team->court_side && team->court_side->attack_direction < 0 ? -1 : 1;
}

void Win(int32_t side) {
  // The winner is stored before the game is declared over, so the game-over callback can already
  // read it. It stays stored even when the settings hold the end back.
  flow.winner_side = side;
  flow.winning_team = Player_GetTeamGameRecord(side);
  Rules_SetGameOver(1);
}

// A drill's own end: the drill's end state, or state 15 in the local variant.
int32_t DrillEnded() {
  const int32_t state = GameType_GetCurrentStateId();
  if (GameType_IsDrillRunning() && state == 11) return 1;
  return GameMode_IsLocalVariant2() && state == 15 ? 1 : 0;
}

void EnsureCountTimer() {
  // The timer is set up on first use. A flow reset wipes the live flag, so the next use sets it up
  // again, counting down and held at the current length.
  if (flow.back_down_count.timerFlags & GAMETIMER_LIVE) return;
  GameTimer_Init(&flow.back_down_count);
  flow.back_down_count.timerFlags &= ~GAMETIMER_COUNTS_UP;
  GameTimer_Attach(&flow.back_down_count, nullptr);
  flow.back_down_count.value = flow.back_down_length;
  GameTimer_Hold(&flow.back_down_count);
}

// The count's length by level: level 1 in a drill with default settings,
// else the scale level.
void SetCountLength() {
  const int32_t level = CourtEval_IsDrillFlagSet(DRILL_FLAG_DEFAULT_SETTINGS) ? 1 : GameMode_GetScaleLevel();
  // Without a table, or with a level outside it, the previous length stays.
  if (flow.back_down_lengths && level >= 0 && level < flow.back_down_level_count)
    flow.back_down_length = flow.back_down_lengths[level];
}

int32_t CountRuns(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics || !actor->anim_state) return 0;
  const float z = actor->physics->position[2];
  const int32_t direction = AttackDirection(actor);
  if (z * static_cast<float>(direction) < 0.0f) return 0;  // behind the half line
  // At direction 1 and z = 870 the normal line of 883.92 stops the count, while the nearer line of
  // 853.44 lets it go on to the remaining tests.
  const float line = (flow.court_settings & 0x06u) ? kBackDownLineNear : kBackDownLine;
  if (std::fabs(z) < line) return 0;
  if (!(actor->anim_state->state_flags & (1u << 5))) return 0;
  if (actor->anim_player && (actor->anim_player->clip_word & kBusyPlayerFlags)) return 0;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(direction) * kBasketZ, 1.0f};
  // The count runs only while the player does not face the basket he attacks; turning towards it
  // makes the caller restart the count.
  return Player_FacesWithin(actor, basket, 0x4000) ? 0 : 1;
}

}  // namespace rules_game_flow_local

namespace RGF = rules_game_flow_local;

void Rules_SetGameFlowHooks(const RULES_GAME_FLOW_HOOKS* hooks) {
  RGF::hooks = hooks ? *hooks : RULES_GAME_FLOW_HOOKS{};
}
const RULES_GAME_FLOW_HOOKS& Rules_GetGameFlowHooks() { return RGF::hooks; }

void Rules_SetFlowServices(const RULES_FLOW_SERVICES* services) {
  RGF::services = services ? *services : RULES_FLOW_SERVICES{};
}
const RULES_FLOW_SERVICES& Rules_GetFlowServices() { return RGF::services; }

RULES_GAME_FLOW* Rules_GetGameFlow() { return &RGF::flow; }

void Rules_ResetGameFlow() {
  // The timer has to be detached while its fields are intact, because the assignment below
  // overwrites the whole record.
  if (RGF::flow.back_down_count.timerFlags & GAMETIMER_LIVE) GameTimer_Detach(&RGF::flow.back_down_count);
  // The length table and its level count are set-up data rather than game progress, so they are
  // carried across the reset.
  const float* lengths = RGF::flow.back_down_lengths;
  const int32_t levels = RGF::flow.back_down_level_count;
  RGF::flow = RULES_GAME_FLOW{};
  RGF::flow.winner_side = -1;
  RGF::flow.back_down_lengths = lengths;
  RGF::flow.back_down_level_count = levels;
  RGF::flow.last_timeout_time[0] = RGF::flow.last_timeout_time[1] = -600.0f;
  // No coach's plan or call outlives its game.
  Rules_ClearInboundPlan();
  Rules_ResetClipboardCalls();
}

void Rules_SetGameOver(int32_t flag) {
  RULES_GAME_FLOW& f = RGF::flow;
  // This comes before the hold test, so the game clock drops to 0 even when the settings then keep
  // the game from ending.
  if (!f.ending && flag) Rules_GetState()->game_clock.value = 0.0f;
  if (RGF::services.GameSettings_HoldsGameEnd && RGF::services.GameSettings_HoldsGameEnd()) return;
  ++f.over_calls;
  f.over_result = flag;
  const int32_t was = f.ending;
  f.ending = flag ? 1 : 0;
  // The callback runs only on the change from running to over; repeated calls with the flag set do
  // not repeat it. A later call with 0 clears the ending and makes another callback possible.
  if (!was && f.ending && RGF::services.TeamAI_OnGameOver) RGF::services.TeamAI_OnGameOver();
}

int32_t Rules_IsGameOver() { return RGF::flow.ending; }
TEAM_GAME_RECORD* Rules_GetWinningTeam() { return RGF::flow.winning_team; }

void Rules_ResetBackDownCount() {
  RGF::EnsureCountTimer();
  RGF::flow.back_down_count.value = RGF::flow.back_down_length;
}

void Rules_PrepareGameStart() {
  Rules_ResetGameFlow();
  MultiAnim_ResetPairingState(3, Player_GetTeamGameRecord(0));
  GameType_SetState(RGF::kStartGameState);
  if (RGF::hooks.start_game_type_behavior)
    RGF::hooks.start_game_type_behavior(RGF::hooks.game_type_operation ? RGF::hooks.game_type_operation() : 0);
  if (RGF::hooks.hold_replay_capture) RGF::hooks.hold_replay_capture(0);
  if (GameMode_IsLocalVariant2()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (holder && holder->kind == ACTOR_KIND_PLAYER && RGF::hooks.reset_live_counters)
    RGF::hooks.reset_live_counters(holder);
}

void Rules_CheckScoreTargetEnd() {
  RULES_GAME_FLOW& f = RGF::flow;
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const int32_t m = Rules_GetScoreMargin(home);
  const int32_t play_type = GameMode_GetPlayType();
  // An ended game stays ended in play types 4 and 5. In the others a level score lets the tests
  // below run again and possibly withdraw the ending.
  if (f.ending && (play_type == 4 || play_type == 5 || m != 0)) return;
  if (f.end_hold) return;

  const RULES_STATE* rules = Rules_GetState();
  if (rules->period < 4) {
    // The hook receives the size of the lead, whichever team has it, and a nonzero answer leaves
    // the ending flag as it is. A level score never asks the hook.
    if (m > 0 && RGF::hooks.period_end_rule && RGF::hooks.period_end_rule(m)) return;
    if (m < 0 && RGF::hooks.period_end_rule && RGF::hooks.period_end_rule(-m)) return;
    f.ending = 0;
    return;
  }
  const int32_t override_on = GameMode_IsOverrideEnabled();
  if (CourtEval_IsDrillFlag2Set(DRILL_FLAG2_NO_PERIOD_END)) return;

  if (play_type == 4 || play_type == 5 || play_type == 6) {
    if (override_on && RGF::hooks.game_type_ends_game && RGF::hooks.game_type_ends_game()) {
      Rules_SetGameOver(1);
      return;
    }
    const int32_t both_clear = !CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME | DRILL_FLAG_PERIOD_END_SCORE);
    if (!(override_on && both_clear)) {
      if (RGF::DrillEnded()) {
        Rules_SetGameOver(1);
        return;
      }
      const float s1 = RGF::TeamScore(0);
      const float s2 = RGF::TeamScore(1);
      const float high = s1 > s2 ? s1 : s2;
      // Both conditions must be met. With a target of 11 and a winning margin of 2, 11-10 plays on
      // and 12-10 wins.
      if (high < static_cast<float>(GameMode_GetTargetScore()) || std::abs(m) < GameMode_GetWinningMargin()) {
        Rules_SetGameOver(0);
        return;
      }
      RGF::Win(s1 > s2 ? 0 : 1);
      return;
    }
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const int32_t ball_state = ball ? ball->state : 0;
    // The end waits for the delay to run out and for a ball in state 3, 4 or 9 to leave that
    // state; then side 1 wins.
    if (f.end_delay > 0.0f || ball_state == 3 || ball_state == 4 || ball_state == 9) return;
    RGF::Win(1);
    return;
  }

  // The clock test: the game clock has run out. Between the third period's
  // end and the fourth's start (a restart waiting for a settled court) the
  // counter already reads 4 while the stopped clock is the third's.
  if (f.end_delay <= 0.0f && home && m != 0 && !f.period_over && Rules_GetGameClock() <= 0.0f) {
    RGF::Win(m > 0 ? 0 : 1);
    return;
  }
  // This is also reached with the clock at 0 and the score level, so a tie does not end the game.
  Rules_SetGameOver(0);
}

void Rules_UpdateBackDownCount(GAME_ACTOR* actor) {
  RGF::EnsureCountTimer();
  GameTimer* count = &RGF::flow.back_down_count;
  const int32_t category = actor ? Anim_GetStateCategory(actor) : -1;
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || (category != 0x24 && category != 0x25) ||
      !GameType_TestRuleBit(0, RGF::kBackDownRuleBit)) {
    // The length is refreshed only while no back-down is under way, so a change of level cannot
    // alter a count in progress.
    RGF::SetCountLength();
    GameTimer_Hold(count);
    return;
  }
  if (!RGF::CountRuns(actor)) {
    // Any interruption restores the full length, so only unbroken time counts towards a violation.
    Rules_ResetBackDownCount();
    GameTimer_Hold(count);
    return;
  }
  GameTimer_Release(count);
  if (count->value < 0.0f) {
    ++RGF::flow.back_down_violations;
    RGF::flow.back_down_violator = actor;
    // The violation stops the count: the next back-down starts a fresh one.
    Rules_ResetBackDownCount();
    // The holding count ran out: the referee takes the ball from him.
    Rules_CallHoldingCountViolation(actor);
  }
}
