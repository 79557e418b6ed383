// What animation events ask of the team AI: the two commands and the
// reassignment of an AI-command event, the team-AI step of an 'A' state
// mark and the actor's pending AI request, installed as a table (by an
// installer or a test); without it commands and steps do nothing and no
// actor has a request. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct TEAMAI_EVENT_COMMANDS {
  void (*run_event_command)(GAME_ACTOR* actor, int32_t command, float value);
  void (*reassign_actor)(GAME_ACTOR* actor);
  void (*run_state_step)(GAME_ACTOR* actor);
  void (*promote_pending_request)(GAME_ACTOR* actor);  // status 2 becomes 1
  void (*set_request_deadline)(GAME_ACTOR* actor, float deadline);
};
// The table is copied; null restores the world without them.
void TeamAI_SetEventCommands(const TEAMAI_EVENT_COMMANDS* commands);
const TEAMAI_EVENT_COMMANDS& TeamAI_GetEventCommands();

void TeamAI_RunEventCommand(GAME_ACTOR* actor, int32_t command, float value);
void TeamAI_ReassignActor(GAME_ACTOR* actor);
void TeamAI_RunStateStep(GAME_ACTOR* actor);
void TeamAI_PromotePendingRequest(GAME_ACTOR* actor);
void TeamAI_SetPendingRequestDeadline(GAME_ACTOR* actor, float deadline);
