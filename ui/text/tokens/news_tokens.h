// A franchise news entry's texts: its players and staff member, its date,
// headline, caption and a varied line. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

class KZSTRINGBUFFER;

constexpr int32_t FRANCHISE_NEWS_ITEMS = 2;
// Items (bits 0-3 of the first word the signed kind, a player and a staff
// index), the date, and a word with the type (bits 0-5), the variant
// (6-21) and the item count (22-29).
struct FRANCHISE_NEWS_ENTRY {
  struct ITEM {
    uint32_t word;
    uint16_t player;
    uint16_t staff;
  } items[FRANCHISE_NEWS_ITEMS];
  uint32_t date;  // +16: LEAGUE_DATE
  uint32_t word20;
};
static_assert(sizeof(FRANCHISE_NEWS_ENTRY) == 24, "news entry");

// Value: cell of a FRANCHISE_NEWS_ENTRY. An item count past the entry's
// two items reads the two; a type past 36 writes nothing.
void GameText_ExpandNewsEntryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
