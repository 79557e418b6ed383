/*
 * Sets up the period and both clocks in the shared rules state from the drill flags and the play
 * type, then serves queries and resets on that same state. Rules_SetupClocks has to run first,
 * since the lengths that the other functions compare against come from it. Both shot-clock resets
 * announce the new value through one helper before storing it. The event table is the module's own
 * state, and events are dropped while it is empty.
 */
#include "gameplay/rules/match_clock.h"

#include <cfloat>
#include <cmath>

#include "gameplay/courteval/drill_block.h"
#include "gameplay/gametype/drill_state.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace match_clock_local {
RULES_EVENT_SERVICES services = {};

// A tunable of the rules data: the shot clock's short reset.
constexpr float kShortResetLength = 14.0f;

void SetShotClockLengths(RULES_STATE* r, float length, float reset, float minimum) {
  r->shot_clock_length = length;
  r->shot_clock_reset_length = reset;
  r->inbound_shot_clock_minimum = minimum;
}

void PostShotClockReset(float seconds) {
  // Truncates, so 14.9 is posted as 14. The payload points at a local, so a handler must copy the
  // number before it returns.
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
  // Takes drills with neither flag, or with 0x100 and flag-2 0x40 together. A drill with 0x4000
  // alone, or 0x100 without 0x40, falls through to the play-type tests.
  if (drill && ((!f100 && !f4000) || (f100 && f2_40))) {
    // Period 4 makes Rules_GetRegulationTimeLeft answer with the game clock alone.
    r->period = 4;
    r->period_count = 1;
    r->period_length = Rules_GetDrillPeriodLength();
    // Without flag 0x100 the shot clock never runs out.
    if (f100) MCL::SetShotClockLengths(r, 24.0f, MCL::kShortResetLength, 5.0f);
    else MCL::SetShotClockLengths(r, 1000.0f, 1000.0f, 1000.0f);
  } else if (play_type >= 3 && play_type <= 6) {
    r->period = 4;
    r->period_count = 1;
    // In practice untimed: at this size, taking a frame's seconds off a float leaves it unchanged.
    r->period_length = FLT_MAX;
    if (play_type == 3) MCL::SetShotClockLengths(r, 24.0f, MCL::kShortResetLength, 5.0f);
    else if (play_type == 5) MCL::SetShotClockLengths(r, 24.0f, 24.0f, 24.0f);
    else MCL::SetShotClockLengths(r, 40.0f, 40.0f, 40.0f);
  } else {
    r->period = 1;
    r->period_count = 4;
    r->period_length = static_cast<float>(GameMode_GetQuarterSeconds());
    MCL::SetShotClockLengths(r, 24.0f, MCL::kShortResetLength, 5.0f);
  }
  // Must follow the branches, which choose the lengths that both clocks start from.
  r->game_clock = r->period_length;
  r->shot_clock = r->shot_clock_length;
}

float Rules_GetRegulationTimeLeft() {
  const RULES_STATE* r = Rules_GetState();
  // The periods after the current one count as four regulation periods
  // whatever the period count: drills and untimed types play period 4.
  if (r->period >= 4) return r->game_clock;
  // In period 2 with 720 s periods and 100 s on the clock: 100 + 2 * 720 = 1540.
  return r->game_clock + static_cast<float>(4 - r->period) * r->period_length;
}
int32_t Rules_GetCurrentPeriod() { return Rules_GetState()->period; }
void Rules_GetPeriodAndClock(int32_t* period, float* clock) {
  const RULES_STATE* r = Rules_GetState();
  if (period) *period = r->period;
  if (clock) *clock = r->game_clock;
}
float Rules_GetPeriodLength() { return Rules_GetState()->period_length; }

float Rules_GetDrillPeriodLength() {
  // No drill record carries a time limit yet: a running drill takes the 90 s.
  if (GameType_IsDrillRunning()) return 90.0f;
  return CourtEval_IsDrillFlagSet(0x100u) && CourtEval_IsDrillFlag2Set(0x40u) ? 300.0f : 90.0f;
}

void Rules_StopGameClock() {
  RULES_STATE* r = Rules_GetState();
  r->clock_flags |= 1u << 1;
  // A clock stopped at 0.02 is raised to 0.105, and restarting does not take the difference back.
  if (r->game_clock < RULES_STOPPED_CLOCK_MINIMUM) r->game_clock = RULES_STOPPED_CLOCK_MINIMUM;
}
void Rules_StartGameClock() { Rules_GetState()->clock_flags &= ~(1u << 1); }

float Rules_GetShotClockLength() { return Rules_GetState()->shot_clock_length; }

int32_t Rules_IsShotClockActive() {
  const RULES_STATE* r = Rules_GetState();
  // The comparison includes equality, so a freshly reset 24 of 24 is active while 25 of 24 is off.
  return GameType_TestRuleBit(0, 0) && r->shot_clock_length >= r->shot_clock ? 1 : 0;
}

float Rules_GetShotClockOrLength() {
  const RULES_STATE* r = Rules_GetState();
  return GameType_TestRuleBit(0, 0) && r->shot_clock <= r->shot_clock_length ? r->shot_clock : r->shot_clock_length;
}

int32_t Rules_ResetShotClockToLength() {
  RULES_STATE* r = Rules_GetState();
  float x = r->shot_clock_length;
  // With 20 s left and a length of 24 the clock becomes 25, which Rules_IsShotClockActive reads as
  // off. The 0.001 margin treats equal clocks the same way.
  if (r->game_clock - x < 0.001f) x = r->shot_clock_length + 1.0f;
  // Compared and posted before the store: an unchanged clock posts nothing, and a handler that
  // reads the state still sees the old value.
  if (r->shot_clock != x) MCL::PostShotClockReset(x);
  r->shot_clock = x;
  return static_cast<int32_t>(std::ceil(x));
}

void Rules_RaiseShotClockToResetLength() {
  RULES_STATE* r = Rules_GetState();
  // A clock already at or above the reset length is left alone and posts nothing.
  if (!(r->shot_clock_reset_length > r->shot_clock)) return;
  MCL::PostShotClockReset(r->shot_clock_reset_length);
  r->shot_clock = r->shot_clock_reset_length;
}

int32_t Rules_GetOffenceDirection() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  // Falls back to +1 when there is no offence or it has no court side.
  return o && o->court_side && o->court_side->attack_direction < 0 ? -1 : 1;
}
int32_t Rules_GetOffenceScoreMargin() { return Rules_GetScoreMargin(Rules_GetState()->offence); }

int32_t Rules_GetThreePointValue() { return Rules_GetState()->three_point_value; }
int32_t Rules_GetTwoPointValue() { return Rules_GetState()->two_point_value; }
int32_t Rules_GetFreeThrowValue() { return Rules_GetState()->free_throw_value; }
void Rules_SetThreePointValue(int32_t points) { Rules_GetState()->three_point_value = points; }
void Rules_SetFreeThrowValue(int32_t points) { Rules_GetState()->free_throw_value = points; }

void Rules_SetEventServices(const RULES_EVENT_SERVICES* services) {
  // Copied by value; passing null returns to the empty table, which silences the events.
  MCL::services = services ? *services : RULES_EVENT_SERVICES{};
}
void Rules_PostDirectorEvent(int32_t id, const void* part0, const void* part1) {
  if (MCL::services.post_director_event) MCL::services.post_director_event(id, part0, part1);
}
