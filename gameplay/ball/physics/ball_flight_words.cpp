#include "gameplay/ball/physics/ball_flight_words.h"

#include <cstring>

#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"

namespace ball_flight_words_local {
BALL_FLIGHT_WORDS words[BALL_MAX_COUNT] = {};
}
namespace BFWL = ball_flight_words_local;

BALL_FLIGHT_WORDS* Ball_GetFlightWords(const GAME_BALL* ball) {
  return ball && ball->index >= 0 && ball->index < BALL_MAX_COUNT ? &BFWL::words[ball->index] : nullptr;
}
void Ball_ResetFlightWords() { std::memset(BFWL::words, 0, sizeof BFWL::words); }

int32_t Ball_IsOutOfReach(const GAME_BALL* ball) {
  const BALL_FLIGHT_WORDS* w = Ball_GetFlightWords(ball);
  if (!w || w->first) return 0;
  return (ball->state == 3 && w->second) || ball->state == 9 ? 1 : 0;
}

int32_t Ball_TestFlightCounters(const GAME_BALL* ball) {
  const BALL_FLIGHT_WORDS* w = Ball_GetFlightWords(ball);
  return w && w->counters[0] > 128 && w->counters[1] > 32 ? 1 : 0;
}
