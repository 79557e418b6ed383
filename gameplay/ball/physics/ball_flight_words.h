// The flight words of each ball that the reach tests read: the first (set
// while the ball may not be reached), the second (a shot flight's), and two
// counters of the flight. The free-flight step keeps them; until it does,
// they stay 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_BALL;

struct BALL_FLIGHT_WORDS {
  int32_t first;
  int32_t second;
  int32_t counters[2];
};
// Null for a ball outside the pool's numbers.
BALL_FLIGHT_WORDS* Ball_GetFlightWords(const GAME_BALL* ball);
void Ball_ResetFlightWords();
// 0 with the first word set; else 1 for a shot in flight (state 3) with the
// second word set and for a dead ball (state 9).
int32_t Ball_IsOutOfReach(const GAME_BALL* ball);
// 1 when the counters are above 128 and 32.
int32_t Ball_TestFlightCounters(const GAME_BALL* ball);
