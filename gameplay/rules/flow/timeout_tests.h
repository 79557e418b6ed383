#pragma once
// The computer's timeout heuristics that the dead-ball timeout decision
// combines: each answers 1 when its situation asks the team for a timeout
// (or, for the block, forbids one). Main thread only.

#include <cstdint>

struct TEAM_GAME_RECORD;

// Live play only: 1 while the team's holder is ahead of every defender on
// the way to the basket he attacks (a break the stop would throw away).
int32_t Behavior_IsTimeoutBlocked(const TEAM_GAME_RECORD* team);
// Dead ball only: at least TIMEOUT_FATIGUE_INTERVAL s of game time since the
// team's last timeout and its on-court players tired (their mean energy
// below TIMEOUT_FATIGUE_MEAN, or two of them below TIMEOUT_FATIGUE_LOW).
int32_t Actor_WantsTimeoutForFatigue(const TEAM_GAME_RECORD* team);
// Between 20 and 80 per cent of the period: the team has taken no timeout
// this period and trails by TIMEOUT_MID_PERIOD_DEFICIT points or more.
int32_t Player_WantsMidPeriodTimeout(const TEAM_GAME_RECORD* team);
// A long period (TIMEOUT_LONG_PERIOD s or more) at or past its half with
// neither team's timeout taken in it.
int32_t Player_WantsHalfPeriodTimeout(const TEAM_GAME_RECORD* team);
// Period 4 or later with TIMEOUT_LATE_CLOCK s or less on the game clock: the
// team is level or trails by at most TIMEOUT_LATE_DEFICIT points and has not
// called one in the last TIMEOUT_LATE_INTERVAL s of game time.
int32_t Actor_WantsLateGameTimeout(const TEAM_GAME_RECORD* team);

constexpr float TIMEOUT_FATIGUE_INTERVAL = 240.0f;
constexpr float TIMEOUT_FATIGUE_MEAN = 0.55f;
constexpr float TIMEOUT_FATIGUE_LOW = 0.35f;
constexpr int32_t TIMEOUT_MID_PERIOD_DEFICIT = 10;
constexpr float TIMEOUT_LONG_PERIOD = 600.0f;
constexpr float TIMEOUT_LATE_CLOCK = 30.0f;
constexpr int32_t TIMEOUT_LATE_DEFICIT = 3;
constexpr float TIMEOUT_LATE_INTERVAL = 10.0f;
