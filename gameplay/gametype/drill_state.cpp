#include "gameplay/gametype/drill_state.h"

int32_t GameType_IsActorInDrillState(const GAME_ACTOR*) { return 0; }
int32_t GameType_IsDrillPassReady() { return 0; }
int32_t GameType_IsSpecialDrill() { return 0; }
float GameType_GetDrillSlotValue(int32_t) { return 0.0f; }
int32_t GameType_QueryDrillPoint(float*, const GAME_ACTOR*, int32_t) { return 0; }

namespace drill_state_local {
int32_t drill_running = 0;
}  // namespace drill_state_local

int32_t GameType_IsDrillRunning() { return drill_state_local::drill_running; }
void GameType_SetDrillRunning(int32_t running) { drill_state_local::drill_running = running ? 1 : 0; }

namespace drill_state_local {
int32_t drill_stage = 0;
}
int32_t GameType_GetDrillStage() { return drill_state_local::drill_stage; }
void GameType_SetDrillStage(int32_t stage) { drill_state_local::drill_stage = stage; }

namespace drill_state_local {
int32_t drill_kind = 0;
int32_t drill_state_flag = 0;
uint32_t drill_flag_word = 0;
}  // namespace drill_state_local
int32_t GameType_GetDrillKind() { return drill_state_local::drill_kind; }
void GameType_SetDrillKind(int32_t kind) { drill_state_local::drill_kind = kind; }
int32_t GameType_GetDrillStateFlag() { return drill_state_local::drill_state_flag; }
void GameType_SetDrillStateFlag(int32_t flag) { drill_state_local::drill_state_flag = flag; }
uint32_t GameType_GetDrillFlagWord() { return drill_state_local::drill_flag_word; }
void GameType_SetDrillFlagWord(uint32_t word) { drill_state_local::drill_flag_word = word; }
