#include "gameplay/teamai/events/event_commands.h"

namespace event_commands_local {
TEAMAI_EVENT_COMMANDS g_commands{};
}
namespace ECL = event_commands_local;

void TeamAI_SetEventCommands(const TEAMAI_EVENT_COMMANDS* commands) {
  ECL::g_commands = commands ? *commands : TEAMAI_EVENT_COMMANDS{};
}
const TEAMAI_EVENT_COMMANDS& TeamAI_GetEventCommands() { return ECL::g_commands; }

void TeamAI_RunEventCommand(GAME_ACTOR* actor, int32_t command, float value) {
  if (ECL::g_commands.run_event_command) ECL::g_commands.run_event_command(actor, command, value);
}

void TeamAI_ReassignActor(GAME_ACTOR* actor) {
  if (ECL::g_commands.reassign_actor) ECL::g_commands.reassign_actor(actor);
}

void TeamAI_RunStateStep(GAME_ACTOR* actor) {
  if (ECL::g_commands.run_state_step) ECL::g_commands.run_state_step(actor);
}

void TeamAI_PromotePendingRequest(GAME_ACTOR* actor) {
  if (ECL::g_commands.promote_pending_request) ECL::g_commands.promote_pending_request(actor);
}

void TeamAI_SetPendingRequestDeadline(GAME_ACTOR* actor, float deadline) {
  if (ECL::g_commands.set_request_deadline) ECL::g_commands.set_request_deadline(actor, deadline);
}
