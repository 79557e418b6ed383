// The stat note queue: short broadcast notes about the match in progress
// (a player's or a team's value of one stat kind in one scope, or a team's
// leading players in a stat) for the in-game overlays, which add notes
// when their events fire and drop them by level. Each note names its row
// of the 84-row note table, which gives its category (0..3) and level.
// Four category blocks of 16 slots, each with a sentinel, a current note
// and a list head. The queue starts disabled and unprepared; the overlays
// prepare it (Stats_PrepareNoteQueue) and set its switch. While the switch
// is off, adding and expiring return at once. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t STATS_NOTE_ROWS = 84;
constexpr int32_t STATS_NOTE_KINDS = 24;
constexpr int32_t STATS_NOTE_CATEGORIES = 4;
constexpr int32_t STATS_NOTE_SLOTS = 16;

struct STAT_NOTE {
  int32_t category;
  int32_t row;
  int32_t stat_kind;
  int32_t extra;
  int32_t scope;
  const TEAMDATA* team;
  const PLAYERDATA* player;
  int32_t level;
  float time_left;
  float duration;
  int32_t count;
  int32_t extra2;
  int32_t coin;
  int32_t locked;
  int32_t free;
  STAT_NOTE* next;
  STAT_NOTE* previous;
};

struct STAT_NOTE_CATEGORY {
  STAT_NOTE slots[STATS_NOTE_SLOTS];
  STAT_NOTE sentinel;
  STAT_NOTE* current;
  STAT_NOTE* head;
};

struct STAT_NOTE_ROW {
  int32_t category;
  int32_t level;
};
// {stat id below scope 24, player stat id from scope 24, team stat id from 24}.
struct STAT_NOTE_KIND {
  int32_t stat, player_stat, team_stat;
};
const STAT_NOTE_ROW* Stats_GetNoteRow(int32_t row);
// Kind k's row; null outside 0..23.
const STAT_NOTE_KIND* Stats_GetNoteKind(int32_t stat_kind);
// The stat a note kind reads in the scope (the player column from scope 24);
// 0 for a kind outside 0..23.
int32_t Stats_GetNoteKindStat(int32_t stat_kind, int32_t scope);

// The overlays' preparation: every slot free, each sentinel alone in its
// ring and the category's current note; the switch as given.
void Stats_PrepareNoteQueue(int32_t enable);
void Stats_SetNoteQueueEnabled(int32_t enable);
int32_t Stats_IsNoteQueueEnabled();
// Makes everything zero: disabled and unprepared, as at start.
void Stats_ResetNoteQueue();
STAT_NOTE_CATEGORY* Stats_GetNoteCategory(int32_t category);
void Stats_SetNoteOnDisplay(STAT_NOTE* note);

// The notes of one request: a ranking row (5..32) adds one note for each
// of the team's up to five leading players in the kind's stat; any other
// row one note. The number of notes added; 0 while disabled, for a row
// outside 0..83, a kind outside 0..23 or a count below 1.
int32_t Stats_AddNotes(int32_t row, int32_t stat_kind, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                       int32_t count, float duration, int32_t extra, int32_t extra2);
// One note in the first free slot of the row's category, or null.
STAT_NOTE* Stats_AddNote(int32_t row, int32_t stat_kind, int32_t scope, const PLAYERDATA* player,
                         const TEAMDATA* team, int32_t count, float duration, int32_t extra, int32_t extra2);
// Links the new note into the category's ring by level from the current
// note; nothing without a current note.
void Stats_LinkNote(STAT_NOTE* current, STAT_NOTE* note, STAT_NOTE_CATEGORY* block);
// The notes' texts are the text layer's values (ui/), built through this
// table: each void* is one value. A format of a text hash, argument
// writers, the empty value and its release, and the names of a team and of
// a player (form 0 his default name, 1 short, 2 long); the short name's key
// tells equal short names (0 when empty). Null entries write nothing.
struct STATS_NOTE_TEXT_SERVICES {
  void (*set_format)(void* out, uint32_t text_hash);
  void (*add_integer)(void* value, int32_t n);
  void (*add_float)(void* value, float f);
  void (*add_text)(void* value, const void* argument);
  void (*set_empty)(void* out);
  void (*release)(void* value);
  void (*team_name)(void* out, const TEAMDATA* team);
  void (*player_name)(void* out, const PLAYERDATA* player, int32_t form);
  uint32_t (*short_name_key)(const PLAYERDATA* player);
};
void Stats_SetNoteTextServices(const STATS_NOTE_TEXT_SERVICES* services);
const STATS_NOTE_TEXT_SERVICES& Stats_GetNoteTextServices();
// n with its ordinal suffix: 1st, 2nd, 3rd, else th (11, 12 and 13 in
// every hundred take th).
void Stats_WriteOrdinalText(void* out, int32_t n);
// A percentage value v of a note: x = 100 v and the tenths digit
// (x - its integer part) x 10.
void Stats_WriteNotePercent(void* out, float v);

// Frees the unlocked category-0 notes at or below the level (the note on
// display is only run out); the largest level empties category 0.
void Stats_ExpireNotes(int32_t level);
