#include "gameplay/gametype/gametype_game_order.h"

#include "gameplay/gametype/drill_state.h"
#include "gameplay/gametype/game_state_steps.h"
#include "gameplay/gametype/game_type_current.h"

void GameType_AdjustActorCounts(int32_t row[GAMETYPE_COUNT_COLUMNS], int32_t home_court, int32_t away_court) {
  if (!row) return;
  row[GAMETYPE_COUNT_HOME_COURT] = home_court < 0 ? 0 : home_court;
  row[GAMETYPE_COUNT_AWAY_COURT] = away_court < 0 ? 0 : away_court;
}
void GameType_InitSideLimits() {}
void GameType_ApplyLocalOption() {}
void GameType_ResetContestFlow() {}
void GameType_ResetCurrent() {
  GameType_SetSituationActor(nullptr);
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->Reset();
}

int32_t GameType_UpdateContestFlowInput() { return 0; }
void GameType_UpdateDrillProps() {}
void GameType_Update() {
  GameType_StepCurrentState();
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->Update();
}
void GameType_UpdateDrills(float) {}
