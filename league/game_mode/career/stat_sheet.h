// The update rate the actor code consults, the game mode's entry points
// into the statistics engine's timed notices, and the token expander of
// one row of a statistics sheet.
//
// The rate is 60 at match start and is refreshed each time the frame time
// is taken: 30 while the cameras run at half rate, else 60. The camera,
// statistics, overlay and fraction-text services live in higher areas and
// come through GAMEMODE_STAT_SHEET_SERVICES; a null entry answers as a
// world without them (full rate, notice list disabled, no subject, no
// fraction text). Main thread only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct SEASON_TEAM_LINE;
struct SPLIT_REF;

struct GAMEMODE_STAT_SHEET_SERVICES {
  int32_t (*is_half_rate)();
  int32_t (*is_notice_list_enabled)();
  int32_t (*post_timed_notice)(uint8_t kind, uint8_t category, uint8_t slot, void* subject, uint8_t stat,
                               uint8_t style, float value, uint8_t duration, int32_t flag);
  int32_t (*expire_timed_notices)(int32_t time, const void* filter, int32_t upper_bound);
  int32_t (*subject_kind)(int32_t subject_id);
  void* (*subject_object)(int32_t subject_id);
  void* (*subject_value)(int32_t subject_id);
  void (*format_fraction)(KZSTRINGBUFFER* pipe, float value);
};
// Copies the table; null restores the empty world.
void GameMode_SetStatSheetServices(const GAMEMODE_STAT_SHEET_SERVICES* services);
const GAMEMODE_STAT_SHEET_SERVICES& GameMode_GetStatSheetServices();

void GameMode_ResetUpdateRate();
void GameMode_RefreshUpdateRate();
int32_t GameMode_GetUpdateRate();

// Only while the notice list is enabled: the subject id becomes its game
// object (kind below 2 a player subject's object, else its value) and the
// request goes to the list; 0 when the list is disabled.
int32_t GameMode_PostTimedMessage(uint8_t kind, uint8_t category, uint8_t slot, int32_t subject_id, uint8_t stat,
                                  uint8_t style, uint8_t value, uint8_t duration, int32_t flag);
// The list's expiry of everything due by time, unfiltered.
int32_t GameMode_ExpireTimedMessages(int32_t time);

// One row of a statistics sheet: a team's packed season line and split
// line (either may be null), the row's kind and the team's id.
struct GAMEMODE_STAT_SHEET_ROW {
  const SEASON_TEAM_LINE* season_line;
  const SPLIT_REF* split;
  int32_t kind;
  int32_t team_id;
};
// The stat of that index for the row's team: from the season line when it
// is the team's, else from the split line when its block is the team's; 0
// without a source or when neither source is the team's.
float RosterData_GetRowStat(const GAMEMODE_STAT_SHEET_ROW* row, int32_t index);

// Writes the expansion of the token at token (its name hash) into the
// pipe; an unknown token or a null row writes nothing. Returns 1 when the
// token was known.
int32_t GameMode_ExpandStatSheetToken(KZSTRINGBUFFER* pipe, const GAMEMODE_STAT_SHEET_ROW* row,
                                      const char16_t* token);
