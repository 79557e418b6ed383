#include "gameplay/gametype/normal/normal_game.h"

#include <new>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"

static_assert(sizeof(GAMETYPE_NORMAL) <= GAMETYPE_STORAGE_SIZE && alignof(GAMETYPE_NORMAL) <= alignof(std::max_align_t),
              "the normal game fits the storage block");
static_assert(sizeof(GAMETYPE_REPLAY) <= GAMETYPE_STORAGE_SIZE && alignof(GAMETYPE_REPLAY) <= alignof(std::max_align_t),
              "the replay game type fits the storage block");

void GAMETYPE_NORMAL::Update() {
  GAMETYPE_BASE::Update();
  GameType_UpdateNormalGame();
  // The back-down count follows the ball's holder (none when the ball is free).
  const GAME_BALL* ball = Ball_GetCurrentBall();
  Rules_UpdateBackDownCount(ball ? ball->holder : nullptr);
}

void GameType_UpdateNormalGame() { Ball_UpdateGameFlow(); }

GAMETYPE_NORMAL* GameType_InstallNormalGame(const GameTypeRules* rules) {
  GameTypeRules r;
  if (rules) r = *rules;
  else GameType_InitRules(&r);
  GAMETYPE_NORMAL* type = new (GameType_GetObjectStorage(sizeof(GAMETYPE_NORMAL))) GAMETYPE_NORMAL(r);
  GameType_SetCurrent(type);
  return type;
}
