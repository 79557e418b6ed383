/*
 * Keeps the lesson rows and the open and taken state of their plays, filled with the shipped
 * lessons at start-up. Lookups go through range-checked getters, so a bad row or index reads as
 * null or 0. Opening a row through the selection calls is mirrored into the practice block at
 * once, while taken flags reach it only when Rules_StorePlayFlagsInProfile is called.
 */
#include "gameplay/rules/practice/play_lists.h"

#include "gameplay/rules/practice/practice_services.h"

namespace play_lists_local {
RULES_PLAY_ROW rows[RULES_PLAY_ROWS] = {};

void ClearProfileSelection(int32_t row) {
  // The row is not checked here; the caller must have validated it.
  if (int32_t* p = Rules_GetPracticeBlock()) p[RULES_PROFILE_SELECTIONS + row] = 0;
}
}  // namespace play_lists_local

namespace PLL = play_lists_local;

RULES_PLAY_ROW* Rules_GetPlayRow(int32_t row) {
  return row >= 0 && row < RULES_PLAY_ROWS ? &PLL::rows[row] : nullptr;
}
void Rules_SetPlayRowItems(int32_t row, RULES_PLAY_ITEM* items, int32_t count) {
  RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
  if (!r) return;
  r->items = items;
  // A count of 40 becomes 32 and -3 becomes 0; the limit keeps each item's bit inside one 32-bit
  // mask.
  r->count = items ? (count < 0 ? 0 : count > RULES_PLAY_ROW_ITEMS ? RULES_PLAY_ROW_ITEMS : count) : 0;
}
void Rules_ClearPlayRows() {
  for (RULES_PLAY_ROW& r : PLL::rows) r = RULES_PLAY_ROW{};
}

namespace play_lists_local {
// The shipped lessons: every row teaches the three shipped situations in
// turn (a half-court set, a pick-and-roll, an inbound), play words 1..3,
// closed until the progress opens them.
constexpr int32_t kShippedPlays = 3;
RULES_PLAY_ITEM shipped[RULES_PLAY_ROWS][kShippedPlays] = {};
}  // namespace play_lists_local

void Rules_RestorePlayRows() {
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) {
    for (int32_t i = 0; i < PLL::kShippedPlays; ++i) {
      PLL::shipped[row][i] = RULES_PLAY_ITEM{};
      PLL::shipped[row][i].situation = i;
      PLL::shipped[row][i].play = i + 1;
      PLL::shipped[row][i].flags = RULES_PLAY_ITEM_CLOSED;
    }
    PLL::rows[row] = RULES_PLAY_ROW{PLL::shipped[row], PLL::kShippedPlays, 1, 0};
  }
  PLL::rows[0].selection = 0;
  Rules_ClearItemNew(&PLL::shipped[0][0]);
}
namespace play_lists_local {
// Runs the restore during static initialisation. Static initialisers in other files may run
// earlier and would find the rows still empty.
const int32_t restored = (Rules_RestorePlayRows(), 1);
}  // namespace play_lists_local
RULES_PLAY_ITEM* Rules_GetPlayItem(int32_t row, int32_t index) {
  RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
  return r && index >= 0 && index < r->count ? &r->items[index] : nullptr;
}
int32_t Rules_GetPlayCount(int32_t row) {
  const RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
  return r ? r->count : 0;
}
int32_t Rules_GetPlaySelection(int32_t row) {
  const RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
  return r ? r->selection : 0;
}
int32_t Rules_GetPlayRowWord(int32_t row) {
  const RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
  return r ? r->result : 0;
}
void Rules_ClearPlaySelection(int32_t row) {
  RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
  if (!r) return;
  r->selection = 0;
  PLL::ClearProfileSelection(row);
}
void Rules_ClearPlaySelectionNext(int32_t row) {
  Rules_ClearPlaySelection(row);
  // Row 8 is the last, so passing it opens nothing further.
  if (!Rules_GetPlayRow(row + 1)) return;
  Rules_ClearPlaySelection(row + 1);
  if (RULES_PLAY_ITEM* first = Rules_GetPlayItem(row + 1, 0)) Rules_ClearItemNew(first);
}
int32_t Rules_IsItemNew(const RULES_PLAY_ITEM* item) { return item && (item->flags & RULES_PLAY_ITEM_CLOSED) ? 1 : 0; }
int32_t Rules_IsItemTaken(const RULES_PLAY_ITEM* item) { return item && (item->flags & RULES_PLAY_ITEM_TAKEN) ? 1 : 0; }
void Rules_ClearItemNew(RULES_PLAY_ITEM* item) {
  if (item) item->flags &= ~RULES_PLAY_ITEM_CLOSED;
}
// An empty or invalid row gives 0, the same answer as a row with every play taken.
int32_t Rules_HasUntakenPlay(int32_t row) {
  for (int32_t i = 0; i < Rules_GetPlayCount(row); ++i)
    if (!Rules_IsItemTaken(Rules_GetPlayItem(row, i))) return 1;
  return 0;
}
void Rules_StorePlayFlagsInProfile() {
  int32_t* p = Rules_GetPracticeBlock();
  if (!p) return;
  // Rules_ApplyLessonProfile ignores the rest of the block while this word is 0.
  p[0] = 1;
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) {
    uint32_t mask = 0;
    // Items 0 and 2 taken give mask 5.
    for (int32_t i = 0; i < Rules_GetPlayCount(row); ++i)
      if (Rules_IsItemTaken(Rules_GetPlayItem(row, i))) mask |= 1u << i;
    p[RULES_PROFILE_MASKS + row] = static_cast<int32_t>(mask);
  }
}
