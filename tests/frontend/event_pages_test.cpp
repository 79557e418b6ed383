// The in-game event pages' table: its row and column mapping, the pick of
// its player and his line by slot.
#include <gtest/gtest.h>

#include "frontend/pages/event_pages.h"

#include "ui/text/game_text_draw.h"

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

namespace event_pages_test {

uint32_t g_pressed[8] = {};
uint32_t Pressed(int32_t port) { return port >= 0 && port < 8 ? g_pressed[port] : 0; }

// The pages' update picks their player and keeps their time; a press
// closes them, but not the frame they went up; their draw prints their two
// texts only while a player shows.
TEST(EventPages, TheUpdatePicksThePlayerKeepsTheTimeAndAnyButtonClosesThemAfterTheirFirstFrame) {
  const char row = 0;
  FRONTEND_EVENT_PAGE_ENTRY table[FRONTEND_EVENT_PAGE_PLAYERS] = {};
  table[3].player = reinterpret_cast<const PLAYERDATA*>(&row);
  FrontEndPage_SetEventPageInput(&Pressed);
  GameText_ClearDrawnTexts();
  FrontEndPage_UpdateEventPage(nullptr, 0.5f);
  FrontEndPage_DrawEventPage();
  EXPECT_EQ(FrontEndPage_GetEventPageTime(), 0.0f) << "down";
  int32_t drawn = -1;
  GameText_GetDrawnTexts(&drawn);
  EXPECT_EQ(drawn, 0);

  FrontEndPage_OpenEventPages(table);
  g_pressed[5] = 0x10;  // the press that raised them
  FrontEndPage_UpdateEventPage(nullptr, 0.25f);
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 1) << "the update picks entry 3";
  EXPECT_FLOAT_EQ(FrontEndPage_GetEventPageTime(), 0.25f);
  g_pressed[5] = 0;
  FrontEndPage_UpdateEventPage(nullptr, 0.25f);
  EXPECT_FLOAT_EQ(FrontEndPage_GetEventPageTime(), 0.5f);
  FrontEndPage_DrawEventPage();
  const GAMETEXT_DRAWN* texts = GameText_GetDrawnTexts(&drawn);
  ASSERT_EQ(drawn, 2);
  EXPECT_EQ(texts[0].text_id, FRONTEND_EVENT_PAGE_TITLE_TEXT);
  EXPECT_EQ(texts[1].text_id, FRONTEND_EVENT_PAGE_LINE_TEXT);
  EXPECT_GT(texts[0].request.y, texts[1].request.y) << "the line under the title";

  g_pressed[7] = 0x1;
  FrontEndPage_UpdateEventPage(nullptr, 0.25f);
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 0) << "any port's press closes them";
  EXPECT_EQ(FrontEndPage_GetEventPageTime(), 0.0f);
  g_pressed[7] = 0;
  FrontEndPage_SetEventPageInput(nullptr);
  GameText_ClearDrawnTexts();
}

}  // namespace event_pages_test
