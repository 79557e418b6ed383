#include "gameplay/teamai/teamai_game_order.h"

#include "gameplay/teamai/actor_ai_record.h"
#include "gameplay/teamai/actor_modes.h"
#include "gameplay/teamai/defence_marks.h"
#include "gameplay/teamai/floor_spots.h"
#include "gameplay/teamai/idle_activity.h"
#include "gameplay/teamai/player_control.h"
#include "gameplay/teamai/slot_states.h"
#include "gameplay/teamai/substitution_announce.h"
#include "gameplay/teamai/team_ai_pass.h"
#include "gameplay/teamai/team_ai_records.h"

void TeamAI_ResetTimers() {}
void TeamAI_ResetState() {
  TeamAI_ResetPassModule();
  TeamAI_AttachActivityRecords();
  TeamAI_AttachAiRecords();
  TeamAI_ResetActorModes();
  TeamAI_ResetSlotStates();
  TeamAI_ResetFloorSpots();
  TeamAI_ResetSubstitutionPairs();
  TeamAI_ResetRecords();
  TeamAI_ResetDefenceMarks();
}
void TeamAI_StartBenchAnimations(GAME_ACTOR*) {}
void TeamAI_ResetZoneTable() {}

void TeamAI_UpdateBallStateDecisions() { TeamAI_UpdatePlayerControl(); }
void TeamAI_UpdateSlotRequests() {}
void TeamAI_UpdateTeamDecisions() {}
void TeamAI_UpdateAiRecords() {}
void TeamAI_UpdateActorsByKind(float, float) {}
