// The game-mode text parameter handler and the game-mode UI event handler,
// which the league links while a league mode is loaded. Each link is made
// once (a second link changes nothing) and undone by one unlink. The
// parameter handler answers the "GAMEMODE" namespace; until the league
// texts exist it expands to nothing. The event handler's three events
// browse the league teams through calls the league's owner hands down;
// an unlinked handler, or a missing call, does nothing. Main thread only.
#pragma once
#include <cstdint>

void GameText_LinkGameModeParameterHandler();
void GameText_UnlinkGameModeParameterHandler();
int32_t GameText_IsGameModeParameterHandlerLinked();

struct GAMETEXT_GAMEMODE_EVENT_CALLS {
  void (*browse_next_team)();
  void (*browse_previous_team)();
  void (*reset_browse_team)();
};
// Null removes them.
void GameText_SetGameModeEventCalls(const GAMETEXT_GAMEMODE_EVENT_CALLS* calls);
const GAMETEXT_GAMEMODE_EVENT_CALLS* GameText_GetGameModeEventCalls();
void GameText_LinkGameModeEventHandler();
void GameText_UnlinkGameModeEventHandler();
int32_t GameText_IsGameModeEventHandlerLinked();

enum GAMETEXT_GAMEMODE_EVENT : int32_t {
  GAMETEXT_GAMEMODE_EVENT_NEXT_TEAM = 0,
  GAMETEXT_GAMEMODE_EVENT_PREVIOUS_TEAM = 1,
  GAMETEXT_GAMEMODE_EVENT_RESET_TEAM = 2,
};
// 1 when a linked handler took the event.
int32_t GameText_HandleGameModeEvent(int32_t event);
