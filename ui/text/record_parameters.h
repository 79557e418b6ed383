// The player and team text parameter handlers: screens bind a record to a
// slot and texts name it through the slot's namespace ("{0:<namespace>:...}").
// Each slot's handler is linked into the game's ring by its first bind and
// stays linked until the slots are cleared. Of the player and team
// vocabularies only the stat placeholder ("STAT:...") is expanded yet; their
// other token names write nothing. Coaches use the staff vocabulary
// (coach_text.h). Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct COACHDATA;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t GAMETEXT_PLAYER_SLOTS = 19;
constexpr int32_t GAMETEXT_TEAM_SLOTS = 12;
constexpr int32_t GAMETEXT_COACH_SLOTS = 10;
extern const uint32_t GameText_PlayerNamespaces[GAMETEXT_PLAYER_SLOTS];
extern const uint32_t GameText_TeamNamespaces[GAMETEXT_TEAM_SLOTS];
extern const uint32_t GameText_CoachNamespaces[GAMETEXT_COACH_SLOTS];

// Index outside the slots does nothing (get: null).
void GameText_SetPlayerParameterData(int32_t index, const PLAYERDATA* player);
const PLAYERDATA* GameText_GetPlayerParameterData(int32_t index);
void GameText_ClearPlayerParameters();
// Takes every player handler out of the ring; the slots keep their records
// (a later set makes a slot answer again).
void GameText_UnlinkPlayerParameters();
void GameText_SetTeamParameterData(int32_t index, const TEAMDATA* team);
const TEAMDATA* GameText_GetTeamParameterData(int32_t index);
void GameText_ClearTeamParameters();
// A bound coach's tokens go to the staff vocabulary (coach_text.h).
void GameText_SetCoachParameterData(int32_t index, const COACHDATA* coach);
const COACHDATA* GameText_GetCoachParameterData(int32_t index);
void GameText_ClearCoachParameters();

// The record vocabularies: (pipe, reference to the record, rest of the token).
void GameText_ExpandPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
void GameText_ExpandTeamToken(KZSTRINGBUFFER* pipe, const TEAMDATA* const* team, const char16_t** cursor);
void GameText_ExpandSeasonPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);

// Number argument writers of the game's texts, honouring the field's format:
// value points at an int32_t, a float, an int32_t.
void GameText_FormatIntArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_FormatFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_FormatNumberArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The float writer the stat texts' argument lists name.
void Text_WriteFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
