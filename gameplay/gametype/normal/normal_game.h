// The normal game (kind 4): every full-court team game. It adds no fields
// to the base; its update is the base's (time in state), then the game
// flow (GameType_UpdateNormalGame), then the back-down count of the ball's
// holder (Rules_UpdateBackDownCount). The rules' side effects of a state
// change run at the flow's next frame (Ball_OnGameStateChange), after the
// code that set the state has finished its set-up, so its state-change
// operation adds nothing. Main thread only.
#pragma once
#include "gameplay/gametype/core/game_type_current.h"

class GAMETYPE_NORMAL final : public GAMETYPE_BASE {
 public:
  using GAMETYPE_BASE::GAMETYPE_BASE;
  int32_t GetKind() const override { return 4; }
  void Update() override;
};

// The normal game's flow, once per gameplay step after the base update:
// Ball_UpdateGameFlow.
void GameType_UpdateNormalGame();

// Builds a normal game with the rules in the storage block and makes it
// current; the default rules for null.
GAMETYPE_NORMAL* GameType_InstallNormalGame(const GameTypeRules* rules);
