// The match's timing and the clock queries on the rules state: the period
// and its length, the shot-clock lengths by play type and drill flags,
// regulation time left, the shot-clock resets and the points each kind of
// score is worth. Main thread.
#pragma once
#include <cstdint>

// Period, period count, period length and the three shot-clock values by
// the drill flags and the play type; the game clock starts at the period
// length and the shot clock at its length.
void Rules_SetupClocks();

// The game clock plus the regulation periods (up to 4) after the current
// one, in game seconds; from period 4 on the game clock alone.
float Rules_GetRegulationTimeLeft();
// The current period: 1..4 in regulation, 5 and up in overtime.
int32_t Rules_GetCurrentPeriod();
void Rules_GetPeriodAndClock(int32_t* period, float* clock);
// The length of a regulation period in game seconds.
float Rules_GetPeriodLength();
// A drill's period: 90 s; outside drills 300 s when drill flag 0x100 and
// drill flag-2 0x40 are both set.
float Rules_GetDrillPeriodLength();

// The game clock's hold is bit 1 of the state's clock flags. A stopped game
// clock never reads below 0.105 s, so a stoppage never shows 0.
constexpr float RULES_STOPPED_CLOCK_MINIMUM = 0.105f;
void Rules_StopGameClock();
void Rules_StartGameClock();

float Rules_GetShotClockLength();
// 1 when the game type keeps a shot clock (rule bit 0 of word 0) and the
// shot clock reads no more than its length (a longer value switches it off).
int32_t Rules_IsShotClockActive();
// The shot clock while active, else its length.
float Rules_GetShotClockOrLength();
// To the shot-clock length, or one second more when the game clock would
// run out first (the shot clock is then off); a change posts the reset
// event with the new whole seconds. Returns the value rounded up.
int32_t Rules_ResetShotClockToLength();
// A short reset: raises the shot clock to the reset length (14 s) when it
// reads less, and posts the reset event.
void Rules_RaiseShotClockToResetLength();

// The attack direction (+1 or -1) of the team on offence.
int32_t Rules_GetOffenceDirection();
int32_t Rules_GetOffenceScoreMargin();

// 3, 2 and 1; 2, 1 and 1 under rule bit 25 of word 0 (set at the reset).
int32_t Rules_GetThreePointValue();
int32_t Rules_GetTwoPointValue();
int32_t Rules_GetFreeThrowValue();
void Rules_SetThreePointValue(int32_t points);
void Rules_SetFreeThrowValue(int32_t points);

// The director events the rules post, handed to the presentation through
// the shell. Null entries (the default) post nothing.
constexpr int32_t RULES_EVENT_SHOTCLOCK_RESET = 30;
struct RULES_EVENT_SERVICES {
  // The event and its two payload parts (either null when it has none).
  void (*post_director_event)(int32_t id, const void* part0, const void* part1);
  // The presentation's shot-clock-reset mark.
  void (*mark_shot_clock_reset)();
};
void Rules_SetEventServices(const RULES_EVENT_SERVICES* services);
void Rules_PostDirectorEvent(int32_t id, const void* part0, const void* part1);
