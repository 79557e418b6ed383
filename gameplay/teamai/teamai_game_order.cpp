#include "gameplay/teamai/teamai_game_order.h"

void TeamAI_ResetTimers() {}
void TeamAI_ResetState() {}
void TeamAI_StartBenchAnimations(GAME_ACTOR*) {}
void TeamAI_ResetZoneTable() {}

void TeamAI_UpdateBallStateDecisions() {}
void TeamAI_UpdateSlotRequests() {}
void TeamAI_UpdateTeamDecisions() {}
void TeamAI_UpdateAiRecords() {}
void TeamAI_UpdateActorsByKind(float, float) {}
