// A player's line of one schedule game through the game's box-score lines
// of the default league, printed with the default text package's text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "league/schedule/box_lines.h"
#include "tests/league/roster_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/tokens/game_player_line.h"

namespace game_player_line_test {

class GamePlayerLine : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block_ = static_cast<uint8_t*>(Window_AllocPages(size_, 1));
    std::memcpy(block_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
  }
  void TearDown() override {
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, size_);
    ROSTER_TEST::TearDown();
  }
  static std::u16string Line(const SCHEDULE_GAME* game, const PLAYERDATA* player) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    const GAMETEXT_GAME_PLAYER ref{game, player};
    GameText_ExpandGamePlayerLine(&pipe, &ref, nullptr);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
};

// Points are twice the field goals plus the threes and the free throws,
// rebounds the offensive and defensive ones; a player without a line in
// the game, or no game, prints nothing.
TEST_F(GamePlayerLine, TheLineReadsTheGamesBoxScoreLineOfThePlayer) {
  SCHEDULE* schedule = nullptr;
  SCHEDULE_GAME* game = StartCurrentGame(&schedule);
  ASSERT_NE(game, nullptr);
  const PLAYERDATA* player = RosterData_GetPlayer(0);
  const PLAYERDATA* other = RosterData_GetPlayer(1);
  ASSERT_TRUE(player && other);
  ASSERT_TRUE(RosterData_AllocGameLines(&game->lines, 1, 0));
  BOX_LINE* row = RosterData_GetGameLine(&game->lines, 0, 0);
  RosterData_SetBoxLinePlayer(row, player);
  const struct {
    int32_t stat;
    float value;
  } stats[] = {{3, 5}, {7, 1}, {1, 2}, {13, 3}, {14, 4}, {18, 6}};
  for (const auto& s : stats) RosterData_SetBoxLineStat(row, s.stat, s.value);
  EXPECT_EQ(Line(game, player), u"13 pts, 7 reb, 6 ast");
  EXPECT_EQ(Line(game, other), u"");
  EXPECT_EQ(Line(nullptr, player), u"");
  EXPECT_EQ(Line(game, nullptr), u"");
}

}  // namespace game_player_line_test
