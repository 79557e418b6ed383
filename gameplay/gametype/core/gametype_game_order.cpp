#include "gameplay/gametype/core/gametype_game_order.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "gameplay/rules/state/rules_state.h"

void GameType_InitSideLimits() {}
void GameType_ApplyLocalOption() {}
void GameType_ResetCurrent() {
  // The match start's challenge reset; the front end sets up a challenge
  // after it.
  GameType_ResetChallengeSession();
  GameType_SetSituationActor(nullptr);
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->Reset();
  GameType_RestoreSnapshot();
}

void GameType_StepControlExtras() {
  GameType_PulseHotZone();
  const int32_t phase = Rules_GetStateWord();
  if (phase != 2 && phase != 5) return;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    if (!c) continue;
    c->stick_magnitude = 0.0f;
    c->requested_move = 0;
    if (c->on_move_changed) c->on_move_changed(c, 0);
    c->move_arg = 0;
  }
}
void GameType_UpdateDrillProps() {}
void GameType_Update() {
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->Update();
}
void GameType_UpdateDrills(float) {}
