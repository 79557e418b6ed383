// The in-game event pages' table: its row and column mapping, the pick of
// its player and his line by slot.
#include <gtest/gtest.h>

#include "frontend/pages/event_pages.h"

namespace event_pages_test {

TEST(EventPages, TheTableReadsByRowAndColumnAndThePickTakesTheFirstFilledEntry) {
  // Distinct addresses stand for the players; the pages only hand them on.
  const char rows[6] = {};
  const auto player = [&](int32_t i) { return reinterpret_cast<const PLAYERDATA*>(&rows[i]); };
  FRONTEND_EVENT_PAGE_ENTRY table[FRONTEND_EVENT_PAGE_PLAYERS] = {};
  for (int32_t i = 1; i < FRONTEND_EVENT_PAGE_PLAYERS; ++i) table[i].player = player(i);
  table[1].line[18] = 27;
  table[1].line[19] = 9;
  EXPECT_EQ(FrontEndPage_PickEventPagePlayer(), nullptr) << "closed at start";
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 0);
  FrontEndPage_OpenEventPages(table);
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 0) << "up, but no player picked yet";
  EXPECT_EQ(FrontEndPage_GetEventPageLine(18), 0);
  struct CASE {
    int32_t row, column;
    const PLAYERDATA* reads;
  } cases[] = {
      {0, 0, nullptr},   {0, 1, player(1)}, {0, 2, player(2)}, {1, 0, player(2)},
      {1, 2, player(4)}, {2, 0, nullptr},   {0, 3, nullptr},   {-1, 1, nullptr},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(FrontEndPage_GetEventPagePlayer(c.row, c.column), c.reads) << c.row << "," << c.column;
  EXPECT_EQ(FrontEndPage_PickEventPagePlayer(), player(1)) << "entry 0 is empty";
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 1);
  table[1].player = nullptr;  // the pages keep their own copy
  EXPECT_EQ(FrontEndPage_PickEventPagePlayer(), player(1)) << "a pick stays";
  EXPECT_EQ(FrontEndPage_GetEventPageLine(18), 27);
  EXPECT_EQ(FrontEndPage_GetEventPageLine(19), 9);
  EXPECT_EQ(FrontEndPage_GetEventPageLine(20), 0) << "past the slots";
  FrontEndPage_CloseEventPages();
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 0);
  EXPECT_EQ(FrontEndPage_GetEventPagePlayer(0, 1), nullptr);
}

}  // namespace event_pages_test
