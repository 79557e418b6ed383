#include "gameplay/teamai/shots/shot_contest.h"

#include <cmath>

#include "gameplay/ball/core/game_ball.h"

float TeamAI_GetContestDistance(const GAME_ACTOR*, const float point[4]) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float dx = ball->position[0] - point[0], dz = ball->position[2] - point[2];
  return std::sqrt(dx * dx + dz * dz);
}
