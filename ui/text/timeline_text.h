// The career timeline's texts: a paged list of dated career events, each
// page one entry with its title and its sentence, and the list's paging
// and loading texts. Main thread only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
class KZTEXT;
struct TEAMDATA;

// An entry: its date, its type (0..38) and three words whose meaning the
// type gives (a league slot, a value, a date, two 16-bit numbers).
struct GAMETEXT_TIMELINE_ENTRY {
  uint32_t date;  // LEAGUE_DATE
  int32_t type;
  int32_t a, b, c;
};
// The pages: their count, the current one, then one entry a page.
struct GAMETEXT_TIMELINE_PAGES {
  int32_t page_count;
  int32_t current_page;
  const GAMETEXT_TIMELINE_ENTRY* const* entries;
};
// The timeline screen's record: the selection (-1 none), the pages (may be
// null), two words that differ while more entries can be loaded, a count.
struct GAMETEXT_TIMELINE {
  int32_t selection;
  const GAMETEXT_TIMELINE_PAGES* pages;
  int32_t loaded, wanted;
  int32_t count;
};

// What the sentences ask of the career above this area: a reward's text
// and the career's stored text (null entries, the default: none).
struct GAMETEXT_TIMELINE_SERVICES {
  uint32_t (*Career_GetRewardText)(int32_t reward);
  const char16_t* (*career_text)();
};
void GameText_SetTimelineServices(const GAMETEXT_TIMELINE_SERVICES* services);
const GAMETEXT_TIMELINE_SERVICES* GameText_GetTimelineServices();

// Value: cell of a GAMETEXT_TIMELINE.
void GameText_ExpandTimelineToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of an entry; a type outside 0..38 writes nothing.
void GameText_WriteTimelineTitle(KZSTRINGBUFFER* pipe, const void* value);
void GameText_WriteTimelineEntry(KZSTRINGBUFFER* pipe, const void* value);

// A front-end command: text 0xA7EF01CA with the team as its one argument
// (its placeholders are team tokens) printed into the text element.
void GameText_PrintTeamName(KZTEXT* text, const TEAMDATA* team);
