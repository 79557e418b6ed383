#include "gameplay/gametype/drills/drill_state.h"

int32_t GameType_IsActorInDrillState(const GAME_ACTOR*) { return 0; }
int32_t GameType_IsDrillPassReady() { return 0; }
int32_t GameType_IsSpecialDrill() { return 0; }
float GameType_GetDrillSlotValue(int32_t) { return 0.0f; }
int32_t GameType_QueryDrillPoint(float*, const GAME_ACTOR*, int32_t) { return 0; }

// The running flag, the stage and the kind are the challenge session's
// (gameplay/drills/challenge_session.cpp).

namespace drill_state_local {
int32_t drill_state_flag = 0;
uint32_t drill_flag_word = 0;
}  // namespace drill_state_local
int32_t GameType_GetDrillStateFlag() { return drill_state_local::drill_state_flag; }
void GameType_SetDrillStateFlag(int32_t flag) { drill_state_local::drill_state_flag = flag; }
uint32_t GameType_GetDrillFlagWord() { return drill_state_local::drill_flag_word; }
void GameType_SetDrillFlagWord(uint32_t word) { drill_state_local::drill_flag_word = word; }

namespace drill_state_local {
GAME_ACTOR* situation_actor = nullptr;
GAME_ACTOR* spot_actors[2] = {};
}  // namespace drill_state_local
GAME_ACTOR* GameType_GetSituationActor() { return drill_state_local::situation_actor; }
void GameType_SetSituationActor(GAME_ACTOR* actor) {
  drill_state_local::situation_actor = actor;
  // The reset clears the pair with the state-18 actor.
  if (!actor) drill_state_local::spot_actors[0] = drill_state_local::spot_actors[1] = nullptr;
}
GAME_ACTOR* GameType_GetSituationSpotActor(int32_t index) {
  return index == 0 || index == 1 ? drill_state_local::spot_actors[index] : nullptr;
}
void GameType_SetSituationSpotActor(int32_t index, GAME_ACTOR* actor) {
  if (index == 0 || index == 1) drill_state_local::spot_actors[index] = actor;
}

namespace drill_state_local {
int32_t (*completion_test)() = nullptr;
}
void GameType_SetDrillCompletionTest(int32_t (*test)()) { drill_state_local::completion_test = test; }
int32_t GameType_IsDrillComplete() {
  return drill_state_local::completion_test ? drill_state_local::completion_test() : 0;
}
