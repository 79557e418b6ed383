// Token expanders of schedule and record rows: a scheduled game, a fixture,
// a record-book entry, a dated message, a create-mode list entry and a
// uniform row. Each takes (pipe, cell holding the record's address, the
// token text after the namespace); a null record or token, or a name no
// list has, writes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "ui/text/date_text.h"

class KZSTRINGBUFFER;

// A fixture of the schedule screens: the date and the two league slots
// (away 0x7FFF: no game).
struct GAMETEXT_FIXTURE {
  uint32_t date;  // LEAGUE_DATE
  int16_t home_slot;
  int16_t away_slot;
};
constexpr int16_t GAMETEXT_FIXTURE_NO_TEAM = 0x7FFF;

struct GAMETEXT_DATED_MESSAGE {
  GAMETEXT_DATE date;
  uint32_t text;
};

// A create-mode list entry: two packed dates, a text, the name and the
// description, each stored in place.
struct GAMETEXT_CREATE_ENTRY {
  uint8_t head[16];
  uint32_t first_date, first_time;
  uint32_t second_date, second_time;
  uint8_t reserved[16];
  char16_t label[17];         // +48
  char16_t name[75];          // +82
  char16_t description[128];  // +232
};

// Value: cell of a SCHEDULE_GAME: the opponent of the browsed team, its
// result, a score by period and side, a side's team, the date.
void GameText_ExpandScheduleGameToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a GAMETEXT_FIXTURE: the opponent of the first league team,
// a side's team, the date.
void GameText_ExpandFixtureToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a RECORDDATA: the holder, the value in its kind's units,
// the kind's name, the date.
void GameText_ExpandRecordEntryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a GAMETEXT_DATED_MESSAGE.
void GameText_ExpandDatedMessageToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a GAMETEXT_CREATE_ENTRY.
void GameText_ExpandCreateEntryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a UNIFORMDATA row: its name with the home or away text,
// its team's name.
void GameText_ExpandUniformToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
