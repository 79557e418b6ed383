// Writers of the post-game box score's lines, the goal level, two level
// lists and a rating field's names. None keeps state; main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

class KZSTRINGBUFFER;
struct PLAYERDATA;
struct PLAYER_OBJECTIVE;

// A row of the post-game box-score page: lines 0..4 are the side's five
// position lines, line 5 its total line.
struct SHEET_BOX_SCORE_ROW {
  int32_t side;  // 0 home, 1 away
  int32_t line;  // 0..5
};
constexpr int32_t BOX_SCORE_TOTAL_LINE = 5;

// What the lines ask of the post-game box-score store above this area;
// a null entry (or no table, the default) reads 0 and writes nothing.
struct GAMETEXT_BOX_SCORE_SERVICES {
  float (*line_stat)(int32_t side, int32_t line, int32_t stat);
  float (*side_stat)(int32_t side, int32_t stat);
  uint32_t (*line_text)(int32_t side, int32_t line);
  void (*write_line_name)(int32_t side, int32_t line, KZSTRINGBUFFER* pipe);
};
void GameText_SetBoxScoreServices(const GAMETEXT_BOX_SCORE_SERVICES* services);
const GAMETEXT_BOX_SCORE_SERVICES* GameText_GetBoxScoreServices();

// Value: cell of a SHEET_BOX_SCORE_ROW. The line's name (the total line's
// text for line 5), its number as a position, its text and a stat by name.
void GameText_ExpandBoxScoreToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Stat 109 as its made and attempted counts (stats 3 and 4), any other
// stat as one real; line 5 reads the side's totals.
void GameText_WriteBoxScoreStat(KZSTRINGBUFFER* pipe, int32_t side, int32_t stat, int32_t line);

// The text goal screens format with the goal level writer as argument.
uint32_t GameText_GetGoalText();
// Value: address of an i32 goal level 0..8.
void GameText_WriteGoalLevel(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: address of an i32 level: the first list 0..4 or the second 0..8.
void GameText_WriteLevelText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: address of an i32 rating field index 0..150: its name or its
// second name.
void GameText_WriteFieldName(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// The living-season goal panel's record: two player objectives at +24, +28.
struct GOAL_PANEL_RECORD {
  uint32_t words[6];
  KZPTR32<PLAYER_OBJECTIVE> first_objective;   // +24
  KZPTR32<PLAYER_OBJECTIVE> second_objective;  // +28
};
static_assert(sizeof(GOAL_PANEL_RECORD) == 32, "goal panel record");

// What the panel asks of the career above this area: the career player's
// matchup points from his in-match record. A null entry, the default,
// writes nothing for them.
struct GAMETEXT_GOAL_SERVICES {
  int32_t (*GameMode_GetCareerMatchupPoints)(const PLAYERDATA* in_match) = nullptr;
};
void GameText_SetGoalServices(const GAMETEXT_GOAL_SERVICES* services);  // null removes them
const GAMETEXT_GOAL_SERVICES* GameText_GetGoalServices();

// Value: cell of a GOAL_PANEL_RECORD. The first user's game grade, its
// verdict against the goal level once the objectives are final, his
// channel 40 count, the career matchup points, the goal level's text and
// the record's two objectives.
void GameText_ExpandGoalPanelToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
