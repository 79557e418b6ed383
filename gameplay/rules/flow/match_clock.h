// The match's timing and the clock queries on the rules state: the period
// and its length, the shot-clock lengths by play type and drill flags, the
// clocks as nodes of the gameplay timer tree (they run with the frame step
// unless held), regulation time left, the shot-clock resets and the points
// each kind of score is worth. Main thread.
#pragma once
#include <cstdint>

struct GameTimer;
struct GAME_ACTOR;
struct GAME_BALL;

// Period, period count, period length and the three shot-clock values by
// the drill flags and the play type; then every clock node is built anew
// (counting down): the game clock under the timer root at the period
// length, held; under it the shot clock at its length (stopped only by its
// parent), the backcourt clock held, lane clock 0 at the holding count by
// scale level, running, lane clocks 1..15 held; the throw-in clock (6 s)
// and the possession clock (1 s) under the root, held.
void Rules_SetupClocks();
// Takes every clock node out of the timer tree (a match restart, and a
// reset before the nodes are built again).
void Rules_DetachClocks();

// The clocks' values in seconds, and their nodes.
float Rules_GetGameClock();
float Rules_GetShotClock();
GameTimer* Rules_GetGameClockTimer();
GameTimer* Rules_GetShotClockTimer();
GameTimer* Rules_GetThrowInClock();
// Entry 0..15 of the lane clocks; null for any other.
GameTimer* Rules_GetLaneClock(int32_t entry);
// 1 while neither the timer nor an ancestor holds it.
int32_t Rules_IsTimerRunning(const GameTimer* timer);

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

// Holds the game clock (and with it every clock under it), raised to
// 0.105 s when below, so a stoppage never shows 0; nothing while a running
// drill reports itself complete.
constexpr float RULES_STOPPED_CLOCK_MINIMUM = 0.105f;
void Rules_StopGameClock();
void Rules_StartGameClock();
// Keeps the current value as the previous game clock, sets the new one and
// holds the clock.
void Rules_SetGameClock(float seconds);

float Rules_GetShotClockLength();
// 1 when the game type keeps a shot clock (rule bit 0 of word 0) and the
// shot clock reads no more than its length (a longer value switches it off).
int32_t Rules_IsShotClockActive();
// The shot clock while active, else its length.
float Rules_GetShotClockOrLength();
// To the shot-clock length, or one second more when the game clock would
// run out first (the shot clock is then off); a change posts the reset
// event with the new whole seconds; asks for the end-game plans to be drawn
// again (the rules state's plan refresh). Returns the value rounded up.
int32_t Rules_ResetShotClockToLength();
// A short reset: raises the shot clock to the reset length (14 s) when it
// reads less, and posts the reset event.
void Rules_RaiseShotClockToResetLength();
// When the shot clock holds itself: released, and the reset event posted
// with its whole seconds.
void Rules_ReleaseShotClock();

// The possession clock at 1 s and the throw-in count at 6 s, released.
constexpr float RULES_THROW_IN_COUNT = 6.0f;
constexpr float RULES_POSSESSION_COUNT = 1.0f;
void Rules_RestartPossessionClock();
void Rules_RestartThrowInCount();
// Lane clocks k and 5 + k of court slots k = 1..5 at 4.0 s and 4.5 s
// (3.35 s and 3.4 s under the game-start option flag), held.
void Rules_ResetLaneTimers();
// Lane clock 0 at the holding count {7, 7, 6.5, 5.5, 5} s by scale level
// (level 1 under drill flag 0x40000000).
void Rules_SetCountLengthByLevel();
// The game-start option flag that picks the shorter lane counts.
int32_t Rules_GetLaneCountOption();
// The timer at 3.4 s under the option flag, else 4.5 s, held.
void Rules_HoldTimerAt(GameTimer* timer);
// An on-court player touched the ball: flag 0x10 unless he held it last;
// in live play the game clock starts and the shot clock is released; a
// defender's touch marks the defence's touch and clears the block code's
// second actor. Called wherever a player catches, picks up or deflects it.
void Rules_OnPlayerTouchesBall(GAME_ACTOR* player, GAME_BALL* ball);

// The attack direction (+1 or -1) of the team on offence.
int32_t Rules_GetOffenceDirection();
int32_t Rules_GetOffenceScoreMargin();

// 3, 2 and 1; 2, 1 and 1 under rule bit 25 of word 0 (set at the reset).
int32_t Rules_GetThreePointValue();
int32_t Rules_GetTwoPointValue();
int32_t Rules_GetFreeThrowValue();
void Rules_SetThreePointValue(int32_t points);
// The value of a shot: the point value of its kind (a three with ball flag
// 0x400, else a two), which the made basket then counts.
void Rules_SetShotPoints(const GAME_BALL* ball, int32_t points);
void Rules_SetFreeThrowValue(int32_t points);
// The point value of the shot being played: the three-point value when the
// current ball has the three-point mark (0x400), the free-throw value in
// the free-throw state, else the two-point value.
int32_t Rules_GetShotPoints();

// The first player of the offence and of the defence.
GAME_ACTOR* Rules_GetOffenceFirstPlayer();
GAME_ACTOR* Rules_GetDefenceFirstPlayer();
// A made basket or the end of a trip to the line: the run-the-baseline
// permission, the inbound-after-score flag and the frame's restart word.
void Rules_RequestRestart();
// Ignored for key 0 while both sides' period-end words are 0; otherwise
// the mark is set to the value when unset or above it.
void Rules_RecordEarliestMark(int32_t key, float value);
int32_t Rules_GetEarliestMarkSet();
void Rules_SetEarliestMarkSet(int32_t set);

// The value the stoppage set-up wrote with its kind; the clear sets 0.
float Rules_GetStoppageValue();
void Rules_ClearStoppageValue();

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
const RULES_EVENT_SERVICES& Rules_GetEventServices();
void Rules_PostDirectorEvent(int32_t id, const void* part0, const void* part1);
