#include "gameplay/gametype/hooks/starting_move.h"

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/contests/dunk_contest_flow.h"

namespace starting_move_local {
GAMETYPE_MOVE_SERVICES services{};
constexpr int32_t kHeld = 1;
constexpr int32_t kMoveKinds[3] = {2, 1, 3};
}  // namespace starting_move_local

namespace SML = starting_move_local;

void GameType_SetMoveServices(const GAMETYPE_MOVE_SERVICES* services) {
  SML::services = services ? *services : GAMETYPE_MOVE_SERVICES{};
}
const GAMETYPE_MOVE_SERVICES& GameType_GetMoveServices() { return SML::services; }

void GameType_PickStartingMove(GAME_ACTOR* actor, int32_t index) {
  if (index == 3) {
    if (actor && SML::services.Rules_StartPendingMove) SML::services.Rules_StartPendingMove(actor);
    return;
  }
  if (index < 0 || index > 2 || GameType_IsDunkContest()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->state != SML::kHeld || !ball->holder) return;
  if (SML::services.Ball_StartHolderMove) SML::services.Ball_StartHolderMove(ball->holder, SML::kMoveKinds[index]);
}
