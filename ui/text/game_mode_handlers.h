// The career-mode and game-mode text parameter handlers, which the league
// links while a league mode is loaded (a link of a linked handler, or an
// unlink of an unlinked one, changes nothing), and the game-mode UI event
// handler. The parameter handlers hand their tokens to the career-mode and
// game-mode vocabularies (career_mode_text.h). The
// event handler's three events browse the league teams through calls the
// league's owner hands down; an unlinked handler, or a missing call, does
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

constexpr uint32_t GAMETEXT_CAREERMODE_NAMESPACE = 0xC3831F83u;
constexpr uint32_t GAMETEXT_GAMEMODE_NAMESPACE = 0x07C8D1D8u;

void GameText_LinkCareerModeParameters();
void GameText_UnlinkCareerModeParameters();
void GameText_LinkGameModeParameters();
void GameText_UnlinkGameModeParameters();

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
