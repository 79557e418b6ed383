#include "gameplay/gametype/gametype_game_order.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/gametype/drill_state.h"
#include "gameplay/gametype/game_state_steps.h"
#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/game_type_save.h"
#include "gameplay/rules/rules_state.h"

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
  GameType_RestoreSnapshot();
}

int32_t GameType_ClearInputsInDeadBall() {
  const int32_t phase = Rules_GetStateWord();
  if (phase != 2 && phase != 5) return 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    if (!c) continue;
    c->stick_magnitude = 0.0f;
    c->requested_move = 0;
    if (c->on_move_changed) c->on_move_changed(c, 0);
    c->move_arg = 0;
  }
  return 0;
}
void GameType_UpdateDrillProps() {}
void GameType_Update() {
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->Update();
}
void GameType_UpdateDrills(float) {}
