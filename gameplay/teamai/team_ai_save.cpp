#include "gameplay/teamai/team_ai_save.h"

uint32_t TeamAI_GetSaveDataSize() { return 0; }
void TeamAI_WriteSaveData(void*) {}
void TeamAI_ReadSaveData(const void*) {}
