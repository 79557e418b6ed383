// The practice lessons' play lists: nine rows, each {items, count,
// selection word, the result of the row's lesson drill}. An item is 32
// bytes: its situation index, its play word (word 5) and its flag word
// (word 7: bit 0 not yet open to the user, bit 1 taken). A row's selection
// word is 1 while the row is closed. The rows' items are lesson content:
// every shipped row holds three plays, the shipped situations 0..2 of
// practice_situations.h, with only row 0's first play open. The taken masks and row words are mirrored into the first active
// user's practice block (practice_services.h): word 0 progress stored,
// words 1..9 taken masks, 10..18 selection words, 19..27 row results.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t RULES_PLAY_ROWS = 9;
// A row's taken mask is one profile word.
constexpr int32_t RULES_PLAY_ROW_ITEMS = 32;
constexpr uint32_t RULES_PLAY_ITEM_CLOSED = 1u << 0;
constexpr uint32_t RULES_PLAY_ITEM_TAKEN = 1u << 1;
constexpr int32_t RULES_PROFILE_MASKS = 1;
constexpr int32_t RULES_PROFILE_SELECTIONS = 10;
constexpr int32_t RULES_PROFILE_RESULTS = 19;

struct RULES_PLAY_ITEM {
  int32_t situation;  // index into the situation tables, outside 0..21 none
  int32_t words[4];
  int32_t play;  // word 5: 0 no play
  int32_t word6;
  uint32_t flags;  // word 7
};
static_assert(sizeof(RULES_PLAY_ITEM) == 32, "play item");

struct RULES_PLAY_ROW {
  RULES_PLAY_ITEM* items;
  int32_t count;
  int32_t selection;  // 1 while closed
  int32_t result;     // the row's lesson-drill result
};

// The row, null above 8 or below 0.
RULES_PLAY_ROW* Rules_GetPlayRow(int32_t row);
// Installs the row's items (count clamped to 0..RULES_PLAY_ROW_ITEMS); null
// empties it. The items are not copied.
void Rules_SetPlayRowItems(int32_t row, RULES_PLAY_ITEM* items, int32_t count);
// Every row empty, open and without a result.
void Rules_ClearPlayRows();
// The shipped rows back (as at start-up).
void Rules_RestorePlayRows();
// Null for a row outside 0..8, a negative index or one not below the count.
RULES_PLAY_ITEM* Rules_GetPlayItem(int32_t row, int32_t index);
int32_t Rules_GetPlayCount(int32_t row);
int32_t Rules_GetPlaySelection(int32_t row);
int32_t Rules_GetPlayRowWord(int32_t row);
// The row's selection word and the profile's word for it cleared; the
// second also opens row + 1 and its first item.
void Rules_ClearPlaySelection(int32_t row);
void Rules_ClearPlaySelectionNext(int32_t row);
int32_t Rules_IsItemNew(const RULES_PLAY_ITEM* item);
int32_t Rules_IsItemTaken(const RULES_PLAY_ITEM* item);
void Rules_ClearItemNew(RULES_PLAY_ITEM* item);
int32_t Rules_HasUntakenPlay(int32_t row);
// Word 0 := 1 and, per row, the mask of its taken items into the profile.
void Rules_StorePlayFlagsInProfile();
