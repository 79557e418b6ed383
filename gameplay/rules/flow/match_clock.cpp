/*
 * Builds and drives the clocks of the rules and answers questions about time, shot values and
 * score that other modules ask. The clocks live in RULES_STATE as a small tree: shot, backcourt
 * and lane clocks hang under the game clock and stop with it, while the throw-in and possession
 * clocks stand alone and can run while it is held. Rules_SetupClocks has to run first, since it
 * picks the lengths that the later resets read. Shot clock changes are reported through the event
 * services, which may be empty.
 */
#include "gameplay/rules/flow/match_clock.h"

#include "gameplay/gametype/normal/normal_game_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/frame_words.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

namespace match_clock_local {
RULES_EVENT_SERVICES services = {};

// A tunable of the rules data: the shot clock's short reset.
constexpr float kShortResetLength = 14.0f;

void SetShotClockLengths(RULES_STATE* r, float length, float reset, float minimum) {
  r->shot_clock_length = length;
  r->shot_clock_reset_length = reset;
  r->inbound_shot_clock_minimum = minimum;
}

// A timer runs only with both bits clear: it may be held itself or stand under a held parent.
constexpr uint32_t kHeldAny = GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR;
// The holding count by scale level; drill flag 0x40000000 takes level 1.
constexpr float kHoldingCounts[5] = {7.0f, 7.0f, 6.5f, 5.5f, 5.0f};
constexpr uint32_t kDrillHoldingLevelOne = 0x40000000u;
constexpr uint32_t kBallTouched = 0x10u;

float HoldingCount() {
  if (CourtEval_IsDrillFlagSet(kDrillHoldingLevelOne)) return kHoldingCounts[1];
  const int32_t level = GameMode_GetScaleLevel();
  // Level 2 gives 6.5 seconds. A level outside 0 to 4 falls back to the first entry, 7.0.
  return kHoldingCounts[level >= 0 && level < 5 ? level : 0];
}

// Initialised, attached as the parent's first child, switched to counting
// down at the value; held when asked.
void BuildClock(GameTimer* node, GameTimer* parent, float value, bool held) {
  GameTimer_Init(node);
  GameTimer_Attach(node, parent);
  node->timerFlags &= ~GAMETIMER_COUNTS_UP;
  node->value = value;
  // A child built under a held parent is marked as stopped too, so the shot clock doesn't count as
  // running although it has no hold of its own.
  if (parent && (parent->timerFlags & kHeldAny)) node->timerFlags |= GAMETIMER_HELD_BY_ANCESTOR;
  if (held) GameTimer_Hold(node);
}

void SetAndHold(GameTimer* node, float value) {
  node->value = value;
  GameTimer_Hold(node);
}
void SetAndRelease(GameTimer* node, float value) {
  node->value = value;
  GameTimer_Release(node);
}

void PostShotClockReset(float seconds) {
  // The event carries whole seconds, cut off and not rounded. Its argument points at a local, so
  // it is valid only during the call.
  const int32_t whole = static_cast<int32_t>(seconds);
  Rules_PostDirectorEvent(RULES_EVENT_SHOTCLOCK_RESET, nullptr, &whole);
  if (services.mark_shot_clock_reset) services.mark_shot_clock_reset();
}
}  // namespace match_clock_local

namespace MCL = match_clock_local;

void Rules_SetupClocks() {
  RULES_STATE* r = Rules_GetState();
  const bool drill = CourtEval_IsDrillMode() != 0;
  const bool f100 = CourtEval_IsDrillFlagSet(0x100u) != 0;
  const bool f4000 = CourtEval_IsDrillFlagSet(0x4000u) != 0;
  const bool f2_40 = CourtEval_IsDrillFlag2Set(0x40u) != 0;
  const int32_t play_type = GameMode_GetPlayType();
  // A drill with neither flag comes here, as does one with 0x100 together with the second word's
  // 0x40. A drill with 0x100 but without that 0x40, or with 0x4000 alone, goes on to the play-type
  // branches.
  if (drill && ((!f100 && !f4000) || (f100 && f2_40))) {
    r->period = 4;
    r->period_count = 1;
    r->period_length = Rules_GetDrillPeriodLength();
    // Without flag 0x100 the shot clock never runs out.
    if (f100) MCL::SetShotClockLengths(r, 24.0f, MCL::kShortResetLength, 5.0f);
    else MCL::SetShotClockLengths(r, 1000.0f, 1000.0f, 1000.0f);
  } else if (play_type >= 3 && play_type <= 6) {
    // Period 4 makes Rules_GetRegulationTimeLeft return the clock alone, with no further periods
    // added.
    r->period = 4;
    r->period_count = 1;
    // FLT_MAX stands for an untimed game: taking a frame's time off it leaves the same float.
    r->period_length = FLT_MAX;
    if (play_type == 3) MCL::SetShotClockLengths(r, 24.0f, MCL::kShortResetLength, 5.0f);
    else if (play_type == 5) MCL::SetShotClockLengths(r, 24.0f, 24.0f, 24.0f);
    else MCL::SetShotClockLengths(r, 40.0f, 40.0f, 40.0f);
  } else {
    r->period = 1;
    r->period_count = 4;
    r->period_length = static_cast<float>(GameMode_GetQuarterSeconds());
    MCL::SetShotClockLengths(r, static_cast<float>(GameType_GetShotClockFigure()), MCL::kShortResetLength, 5.0f);
  }
  // Clocks of an earlier game may still be linked to each other, so they are unlinked before
  // BuildClock initialises them again.
  Rules_DetachClocks();
  // The game clock comes first because five of the lines below attach to it; it starts held, which
  // stops its children as well.
  MCL::BuildClock(&r->game_clock, nullptr, r->period_length, true);
  MCL::BuildClock(&r->shot_clock, &r->game_clock, r->shot_clock_length, false);
  MCL::BuildClock(&r->backcourt_clock, &r->game_clock, 0.0f, true);
  // Entry 0 of the lane clocks is the holding count; the entries from 1 on start held at 0 and get
  // their values from Rules_ResetLaneTimers.
  MCL::BuildClock(&r->lane_clocks[0], &r->game_clock, MCL::HoldingCount(), false);
  MCL::BuildClock(&r->throw_in_clock, nullptr, RULES_THROW_IN_COUNT, true);
  MCL::BuildClock(&r->possession_clock, nullptr, RULES_POSSESSION_COUNT, true);
  for (int32_t i = 1; i < RULES_LANE_CLOCKS; ++i) MCL::BuildClock(&r->lane_clocks[i], &r->game_clock, 0.0f, true);
}

void Rules_DetachClocks() {
  RULES_STATE* r = Rules_GetState();
  // The children first: detaching the game clock would dissolve them too,
  // but each is also unlinked from its siblings this way.
  GameTimer_Detach(&r->shot_clock);
  GameTimer_Detach(&r->backcourt_clock);
  for (GameTimer& lane : r->lane_clocks) GameTimer_Detach(&lane);
  GameTimer_Detach(&r->game_clock);
  GameTimer_Detach(&r->throw_in_clock);
  GameTimer_Detach(&r->possession_clock);
}

float Rules_GetGameClock() { return Rules_GetState()->game_clock.value; }
float Rules_GetShotClock() { return Rules_GetState()->shot_clock.value; }
GameTimer* Rules_GetGameClockTimer() { return &Rules_GetState()->game_clock; }
GameTimer* Rules_GetShotClockTimer() { return &Rules_GetState()->shot_clock; }
GameTimer* Rules_GetThrowInClock() { return &Rules_GetState()->throw_in_clock; }
GameTimer* Rules_GetLaneClock(int32_t entry) {
  return entry >= 0 && entry < RULES_LANE_CLOCKS ? &Rules_GetState()->lane_clocks[entry] : nullptr;
}
int32_t Rules_IsTimerRunning(const GameTimer* timer) { return timer && !(timer->timerFlags & MCL::kHeldAny) ? 1 : 0; }

float Rules_GetRegulationTimeLeft() {
  const RULES_STATE* r = Rules_GetState();
  // The periods after the current one count as four regulation periods
  // whatever the period count: drills and untimed types play period 4.
  if (r->period >= 4) return r->game_clock.value;
  // In period 2 with 300 seconds left and periods of 720 the result is 300 + 2 * 720 = 1740.
  return r->game_clock.value + static_cast<float>(4 - r->period) * r->period_length;
}
int32_t Rules_GetCurrentPeriod() { return Rules_GetState()->period; }
void Rules_GetPeriodAndClock(int32_t* period, float* clock) {
  const RULES_STATE* r = Rules_GetState();
  if (period) *period = r->period;
  if (clock) *clock = r->game_clock.value;
}
float Rules_GetPeriodLength() { return Rules_GetState()->period_length; }

float Rules_GetDrillPeriodLength() {
  // No drill record carries a time limit yet: a running drill takes the 90 s.
  if (GameType_IsDrillRunning()) return 90.0f;
  // The 300 seconds need both flags, the same pair that Rules_SetupClocks tests for a timed shot
  // clock in a drill.
  return CourtEval_IsDrillFlagSet(0x100u) && CourtEval_IsDrillFlag2Set(0x40u) ? 300.0f : 90.0f;
}

void Rules_StopGameClock() {
  // Once a running drill is complete, its clock is neither held nor raised.
  if (GameType_IsDrillRunning() && GameType_IsDrillComplete()) return;
  GameTimer* clock = &Rules_GetState()->game_clock;
  GameTimer_Hold(clock);
  if (clock->value < RULES_STOPPED_CLOCK_MINIMUM) {
    // Raising the clock adds time that was already counted as played, so the same amount is taken
    // back. A clock below zero counts as zero, which limits the amount to the minimum itself.
    Rules_TakeBackCourtTime(RULES_STOPPED_CLOCK_MINIMUM - std::max(clock->value, 0.0f));
    clock->value = RULES_STOPPED_CLOCK_MINIMUM;
  }
}
void Rules_StartGameClock() { GameTimer_Release(&Rules_GetState()->game_clock); }

void Rules_SetGameClock(float seconds) {
  GameTimer* clock = &Rules_GetState()->game_clock;
  // The old value has to be saved before the clock is overwritten.
  Player_GetFrameWords()->previous_game_clock = clock->value;
  MCL::SetAndHold(clock, seconds);
}

float Rules_GetShotClockLength() { return Rules_GetState()->shot_clock_length; }

int32_t Rules_IsShotClockActive() {
  const RULES_STATE* r = Rules_GetState();
  // A value above the length means the clock is switched off, which is how
  // Rules_ResetShotClockToLength leaves it near the end of a period.
  return GameType_TestRuleBit(0, 0) && r->shot_clock_length >= r->shot_clock.value ? 1 : 0;
}

float Rules_GetShotClockOrLength() {
  const RULES_STATE* r = Rules_GetState();
  const float value = r->shot_clock.value;
  return GameType_TestRuleBit(0, 0) && value <= r->shot_clock_length ? value : r->shot_clock_length;
}

int32_t Rules_ResetShotClockToLength() {
  RULES_STATE* r = Rules_GetState();
  float x = r->shot_clock_length;
  // When the game clock holds no more than the shot clock would, the shot clock is put one second
  // above its length and so counts as inactive. With a length of 24, 30 seconds of game time give
  // 24, while 20 seconds give 25.
  if (r->game_clock.value - x < 0.001f) x = r->shot_clock_length + 1.0f;
  // The event goes out only when the value changes, but the plan refresh below is requested every
  // time.
  if (r->shot_clock.value != x) MCL::PostShotClockReset(x);
  r->shot_clock.value = x;
  // A new possession or period: its end-game plans are drawn again.
  r->plan_refresh = 1;
  return static_cast<int32_t>(std::ceil(x));
}

void Rules_RaiseShotClockToResetLength() {
  RULES_STATE* r = Rules_GetState();
  // Only ever raises the clock: with a reset length of 14, a clock at 9 goes to 14, and one at 14
  // or 20 stays without an event.
  if (!(r->shot_clock_reset_length > r->shot_clock.value)) return;
  MCL::PostShotClockReset(r->shot_clock_reset_length);
  r->shot_clock.value = r->shot_clock_reset_length;
}

void Rules_ReleaseShotClock() {
  GameTimer* clock = &Rules_GetState()->shot_clock;
  // Looks at the clock's own hold only. One stopped just by its parent is left alone, so repeated
  // calls don't post the event again.
  if (!(clock->timerFlags & GAMETIMER_HELD)) return;
  GameTimer_Release(clock);
  const int32_t whole = static_cast<int32_t>(clock->value);
  Rules_PostDirectorEvent(RULES_EVENT_SHOTCLOCK_RESET, nullptr, &whole);
}

void Rules_RestartPossessionClock() { MCL::SetAndRelease(&Rules_GetState()->possession_clock, RULES_POSSESSION_COUNT); }
void Rules_RestartThrowInCount() { MCL::SetAndRelease(&Rules_GetState()->throw_in_clock, RULES_THROW_IN_COUNT); }

int32_t Rules_GetLaneCountOption() { return Player_GetFrameWords()->game_start_option_flag; }

void Rules_ResetLaneTimers() {
  RULES_STATE* r = Rules_GetState();
  const bool short_counts = Rules_GetLaneCountOption() != 0;
  // The entries are used in pairs, 1 to 5 with 6 to 10, and entry 0 is left out because it is the
  // holding count. The short option gives 3.35 and 3.4 seconds, otherwise 4.0 and 4.5.
  for (int32_t k = 1; k <= 5; ++k) {
    MCL::SetAndHold(&r->lane_clocks[k], short_counts ? 3.35f : 4.0f);
    Rules_HoldTimerAt(&r->lane_clocks[5 + k]);
  }
}

// Changes the value only; whether the count is held or running stays as it was.
void Rules_SetCountLengthByLevel() { Rules_GetState()->lane_clocks[0].value = MCL::HoldingCount(); }

void Rules_HoldTimerAt(GameTimer* timer) {
  if (timer) MCL::SetAndHold(timer, Rules_GetLaneCountOption() ? 3.4f : 4.5f);
}

void Rules_OnPlayerTouchesBall(GAME_ACTOR* player, GAME_BALL* ball) {
  if (!player || !ball || player->kind != ACTOR_KIND_PLAYER) return;
  // The mark is set in any game state, but only when the ball comes to someone other than its last
  // holder.
  if (ball->last_holder != player) ball->flags |= MCL::kBallTouched;
  RULES_STATE* r = Rules_GetState();
  // Outside live play a touch starts no clock. In live play both clocks are released, since the
  // shot clock may have a hold of its own that starting the game clock doesn't lift.
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  Rules_StartGameClock();
  Rules_ReleaseShotClock();
  if (player->team == r->defence) r->defence_touched_ball = 1;
}

int32_t Rules_GetOffenceDirection() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return o && o->court_side && o->court_side->attack_direction < 0 ? -1 : 1;
}
int32_t Rules_GetOffenceScoreMargin() { return Rules_GetScoreMargin(Rules_GetState()->offence); }

int32_t Rules_GetThreePointValue() { return Rules_GetState()->three_point_value; }
int32_t Rules_GetTwoPointValue() { return Rules_GetState()->two_point_value; }
int32_t Rules_GetFreeThrowValue() { return Rules_GetState()->free_throw_value; }
void Rules_SetThreePointValue(int32_t points) { Rules_GetState()->three_point_value = points; }
void Rules_SetFreeThrowValue(int32_t points) { Rules_GetState()->free_throw_value = points; }
int32_t Rules_GetShotPoints() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // The ball's three-point flag is tested first and so wins even in the free-throw state.
  if (ball && (ball->flags & 0x400u)) return Rules_GetThreePointValue();
  if (GameType_GetCurrentStateId() == GAME_STATE_FREE_THROWS) return Rules_GetFreeThrowValue();
  return Rules_GetTwoPointValue();
}
void Rules_SetShotPoints(const GAME_BALL* ball, int32_t points) {
  if (!ball) return;
  // Writes the game's value for that kind of shot, not one belonging to this ball, so it holds for
  // later shots until it is set again. The free-throw value isn't reached from here.
  if (ball->flags & 0x400u) {
    Rules_GetState()->three_point_value = points;
  } else {
    Rules_GetState()->two_point_value = points;
  }
}

GAME_ACTOR* Rules_GetOffenceFirstPlayer() {
  const TEAM_GAME_RECORD* t = Rules_GetState()->offence;
  return t ? t->first_player : nullptr;
}
GAME_ACTOR* Rules_GetDefenceFirstPlayer() {
  const TEAM_GAME_RECORD* t = Rules_GetState()->defence;
  return t ? t->first_player : nullptr;
}

void Rules_RequestRestart() {
  RULES_STATE* r = Rules_GetState();
  r->run_baseline_allowed = 1;
  r->made_basket = 1;
  Player_GetFrameWords()->restart_word = 1;
}

void Rules_RecordEarliestMark(int32_t key, float value) {
  const int32_t* words = Actor_GetPossessionValues()->period_end_words;
  // Key 0 counts only once at least one of the two period-end words is set; other keys are taken
  // regardless.
  if (key == 0 && words[0] == 0 && words[1] == 0) return;
  RULES_STATE* r = Rules_GetState();
  // The first value is taken whatever it is, later ones only when smaller: 6.0, 4.5 and 5.0 in
  // turn leave 4.5.
  if (r->earliest_mark_set && !(value < r->earliest_mark)) return;
  r->earliest_mark = value;
  r->earliest_mark_set = 1;
}
int32_t Rules_GetEarliestMarkSet() { return Rules_GetState()->earliest_mark_set; }
// Setting this to 0 reopens the mark, so the next recorded value is taken even if it is larger
// than the old one.
void Rules_SetEarliestMarkSet(int32_t set) { Rules_GetState()->earliest_mark_set = set; }

float Rules_GetStoppageValue() { return Rules_GetState()->stoppage_value; }
void Rules_ClearStoppageValue() { Rules_GetState()->stoppage_value = 0.0f; }

void Rules_SetEventServices(const RULES_EVENT_SERVICES* services) {
  // The table is copied, so the caller's own needn't outlive the call. Null empties it, and events
  // are then dropped without notice.
  MCL::services = services ? *services : RULES_EVENT_SERVICES{};
}
const RULES_EVENT_SERVICES& Rules_GetEventServices() { return MCL::services; }
void Rules_PostDirectorEvent(int32_t id, const void* part0, const void* part1) {
  if (MCL::services.post_director_event) MCL::services.post_director_event(id, part0, part1);
}
