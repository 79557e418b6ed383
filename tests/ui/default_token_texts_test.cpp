// The player tokens over the program's shipped texts: the composite names
// and grades, the team roles, the match options and the other list texts
// read as English words, not as nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/localize/default_texts.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/pick_tokens.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/prospect_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace default_token_texts_test {

using namespace text_token_fixture;

// Binds the shipped default texts and offers one zeroed player whose packed fields a test sets
// before expanding tokens over him. Player and franchise queries are installed by the tests that
// need them and withdrawn in TearDown.
class DefaultTokenTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameMode_Settings();
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    // Rounds up to whole granules: a table one byte longer than a granule takes two. TearDown
    // needs the same count to free the block, so it is kept in a member.
    pages_ = (table.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE;
    texts_ = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE * pages_, 1));
    ASSERT_NE(texts_, nullptr);
    std::memcpy(texts_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts_, static_cast<uint32_t>(table.size())), 1);
    block_ = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(block_, nullptr);
    player_ = new (block_) PLAYERDATA();
    // Clears whatever the constructor set, so a packed field that a test does not touch reads as
    // 0.
    std::memset(player_, 0, sizeof *player_);
  }
  // GoogleTest runs this even when an assertion ended SetUp early, hence the null checks on both
  // blocks. The queries go first, because they are process-wide and would otherwise still answer
  // in the next test.
  void TearDown() override {
    GameText_SetPlayerQueries(nullptr);
    GameText_SetFranchiseQueries(nullptr);
    if (texts_) {
      Util_GetLocalize().UnbindTable(texts_);
      Window_FreePages(texts_, KZWINDOW_GRANULE * pages_);
    }
    if (block_) Window_FreePages(block_, KZWINDOW_GRANULE);
    GameMode_Settings() = saved_;
  }
  // Writes v into bits low to high, both included, of the 32-bit word at a byte offset, and keeps
  // the other bits. For SetBits(116, 7, 9, 4) the mask is 7 << 7 = 0x380 and the value 4 << 7 =
  // 0x200. Bits of v beyond the field are dropped. A field of the full 32 bits is not possible, as
  // the shift by its width would be undefined.
  void SetBits(int32_t offset, int32_t low, int32_t high, uint32_t v) {
    uint32_t w;
    uint8_t* at = reinterpret_cast<uint8_t*>(player_) + offset;
    std::memcpy(&w, at, 4);
    const uint32_t mask = ((1u << (high - low + 1)) - 1u) << low;
    w = (w & ~mask) | ((v << low) & mask);
    std::memcpy(at, &w, 4);
  }
  std::u16string Expand(std::initializer_list<uint32_t> names) {
    // Kept in a local because the cursor points into this string while the token is expanded.
    const std::u16string rest = Rest(names);
    const PLAYERDATA* player = player_;
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandPlayerToken(pipe, &player, &cursor);
    });
  }
  GAME_SETTINGS saved_;
  uint8_t* texts_ = nullptr;
  size_t pages_ = 1;
  void* block_ = nullptr;
  PLAYERDATA* player_ = nullptr;
};

TEST_F(DefaultTokenTexts, ListTextsReadAsEnglishWords) {
  // The values chosen for match options 0, 1 and 2. They are static because the query is a plain
  // function pointer, so its lambda cannot capture.
  static const int32_t options[3] = {2, 4, 1};
  static const GAMETEXT_PLAYER_QUERIES queries = {
      .match_options = [](const PLAYERDATA*) { return static_cast<const int32_t*>(options); }};
  GameText_SetPlayerQueries(&queries);
  // Looked up rather than spelled out, so the case checks that the token reaches row 52 and not
  // how that row is worded.
  const std::u16string nickname52 = GameText_GetNicknameText(52);
  struct Case {
    const char* what;
    uint32_t role;
    int32_t field17_18;  // composite 3 weighs fields 17 and 18
    int32_t nickname;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  };
  // Each row sets the role, the two weighed fields and the nickname, then expands its names. With
  // the options above, option 0 reads row 2, Normal, and option 1 reads row 4, Maximum. Role 6
  // fits the three-bit field but lies past the six roles, so it writes nothing.
  const Case cases[] = {
      {"composite name", 0, 0, 0, {0xAE0E6C84u, 0x8A096900u, 0xE0E7D2CEu}, u"Athleticism"},
      {"lowest composite grade", 0, 25, 0, {0xAE0E6C84u, 0x8A096900u, 0xEA239A84u}, u"F"},
      {"highest composite grade", 0, 99, 0, {0xAE0E6C84u, 0x8A096900u, 0xEA239A84u}, u"A+"},
      {"role, first form", 4, 0, 0, {0x61FC67DEu, 0x0D0244DCu}, u"Starter"},
      {"role, second form", 3, 0, 0, {0x61FC67DEu, 0x787C5212u}, u"the sixth man"},
      {"role 6 has none", 6, 0, 0, {0x61FC67DEu, 0x0D0244DCu}, u""},
      {"match option 0", 0, 0, 0, {0x0CC33784u}, u"Normal"},
      {"match option 1", 0, 0, 0, {0x440F7E28u}, u"Maximum"},
      {"match option 2, second list", 0, 0, 0, {0x7C165C3Fu}, u"Man-to-Man"},
      {"last nickname", 0, 0, 52, {0xC852CDAEu}, nickname52},
      {"scouting outside a franchise", 0, 0, 0, {0x38AE387Cu}, u"N/A"},
  };
  for (const Case& c : cases) {
    SetBits(116, 7, 9, c.role);  // the team role
    RosterRecord_SetFieldByIndex(player_, 17, c.field17_18);
    RosterRecord_SetFieldByIndex(player_, 18, c.field17_18);
    // The nickname is the low seven bits of this word; the mask keeps the bits above them.
    player_->appearance[0] = (player_->appearance[0] & ~0x7Fu) | static_cast<uint32_t>(c.nickname);
    EXPECT_EQ(Expand(c.names), c.out) << c.what;
  }
  // His positions (word +52 bits 8-10 and 11-13; 5 none) and, without a
  // team, his contract.
  SetBits(52, 8, 10, 0);
  SetBits(52, 11, 13, 1);
  EXPECT_EQ(Expand({0xB30347FEu}), u"PG/SG");
  // With 5 as the second position the slash goes away too.
  SetBits(52, 11, 13, 5);
  EXPECT_EQ(Expand({0xB30347FEu}), u"PG");
  EXPECT_EQ(Expand({0x2FBCB415u}), u"Unsigned");
  SetBits(168, 24, 25, 2);  // a labelled two-bit level
  EXPECT_EQ(Expand({0x0100C6B7u}), u"High");
}

// A prospect's class, a pick's value grade and a text naming a pick's
// team read as English words.
TEST_F(DefaultTokenTexts, DraftTextsReadAsEnglishWords) {
  // Expands the class token for a prospect made on the spot; the class is his second field.
  const auto prospect_class = [](uint16_t c) {
    const GAMETEXT_PROSPECT prospect{0xFFFFu, c};
    const GAMETEXT_PROSPECT* cell = &prospect;
    const std::u16string rest = Rest({0xBC6294D0u});
    return Written([&](KZSTRINGBUFFER* pipe) { GameText_ExpandProspectToken(pipe, &cell, rest.c_str()); });
  };
  EXPECT_EQ(prospect_class(0), u"Freshman");
  EXPECT_EQ(prospect_class(4), u"International");
  EXPECT_EQ(prospect_class(5), u"") << "five classes";

  // Static so that the captureless query below can read it; the loop changes it between
  // expansions.
  static int32_t grade = 0;
  static const GAMETEXT_FRANCHISE_QUERIES queries = {.Franchise_GetPickValueGrade = [](uint8_t) { return grade; }};
  GameText_SetFranchiseQueries(&queries);
  const auto pick_value = [] {
    const uint8_t pick = 0;
    const std::u16string rest = Rest({0xF649029Cu});
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandPickToken(pipe, &pick, &cursor);
    });
  };
  // Grades run from 0 to 9, and the 10 checks that the row after the last writes nothing.
  const struct {
    int32_t grade;
    std::u16string out;
  } grades[] = {{0, u"Minimal"}, {4, u"Average"}, {9, u"Elite"}, {10, u""}};
  for (const auto& g : grades) {
    grade = g.grade;
    EXPECT_EQ(pick_value(), g.out) << g.grade;
  }
  GameText_SetFranchiseQueries(nullptr);

  // The pick texts name their team through its name token.
  void* page = Window_AllocPages(KZWINDOW_GRANULE, 1);
  ASSERT_NE(page, nullptr);
  // Keeps the team and the two strings it points to in one page, so they are freed together.
  struct TEAM_PAGE {
    char16_t name[16] = u"Comets";
    char16_t short_name[8] = u"CMT";
    TEAMDATA team;
  };
  TEAM_PAGE* t = new (page) TEAM_PAGE();
  // Clears the team alone. Clearing the whole page would wipe the names that the constructor has
  // just written.
  std::memset(&t->team, 0, sizeof t->team);
  t->team.name = t->name;
  t->team.abbreviation = t->short_name;
  const TEAMDATA* team = &t->team;
  // The arguments fill the text in order: the number 7 first, then the team, which its writer
  // turns into a name.
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* pipe) {
              GAMETEXT_ARGS().Int(7).Cell(team, &GameText_WriteTeamArgument).Write(pipe, 0xF1CF128Du);
            }),
            u"No. 7 (Comets)");
  Window_FreePages(page, KZWINDOW_GRANULE);
}

// Play-log lines of a simulated game: the clock, the event kind and the
// period name in words.
TEST_F(DefaultTokenTexts, PlayLogLinesReadAsEnglishWords) {
  // A team line names only the kind; the team is not read.
  static TEAMDATA team_record;
  const TEAMDATA* team = &team_record;
  // The clock is in minutes, so 4.5 reads 4:30. Periods count from 0: 3 is the fourth quarter and
  // 5 the second overtime. The timeout line carries a team and shows no clock, although its clock
  // is 1.0.
  const struct {
    SIM_GAME_EVENT event;
    std::u16string out;
  } cases[] = {
      {{3, nullptr, nullptr, nullptr, 4.5f, 1}, u"4:30 Two-pointer missed"},
      {{0, nullptr, nullptr, nullptr, 0.0f, 3}, u"0:00 End of 4th Quarter"},
      {{0, nullptr, nullptr, nullptr, 0.0f, 5}, u"0:00 End of Overtime 2"},
      {{11, nullptr, nullptr, team, 1.0f, 0}, u"Timeout"},
  };
  const std::u16string format = Rest({0x19982A4Fu});
  for (const auto& c : cases) {
    const SIM_GAME_EVENT* cell = &c.event;
    EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandGameEventToken(p, &cell, format.c_str()); }), c.out)
        << c.event.kind << " " << c.event.period;
  }
}

// Spans of time: seconds from one up, milliseconds below; a game under a
// day away in minutes.
TEST_F(DefaultTokenTexts, SpansOfTimeReadAsEnglishWords) {
  EXPECT_EQ(Written([](KZSTRINGBUFFER* p) { GameText_WriteSeconds(p, 1.5f); }), u"1.50 s");
  EXPECT_EQ(Written([](KZSTRINGBUFFER* p) { GameText_WriteSeconds(p, 0.25f); }), u"250 ms");
  // The cell counts minutes, despite the writer's name; 90 is well below the 1440 of a day.
  const int32_t minutes = 90;
  const int32_t* cell = &minutes;
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_WriteDaysAway(p, &cell, u"}"); }), u"90 minutes");
}

// Every grade and every row of the role, composite and match option lists
// has a text of its own (a missing one writes nothing on screen).
TEST_F(DefaultTokenTexts, EveryListRowHasAText) {
  // A missing string and an empty one both count as no text.
  const auto has = [](uint32_t id) {
    const char16_t* t = Util_GetLocalize().FindString(id);
    return t && *t;
  };
  for (int32_t g = 0; g < 13; ++g) EXPECT_TRUE(has(RosterData_GetGradeTextId(g))) << "grade " << g;
  for (int32_t k = 0; k < 8; ++k) EXPECT_TRUE(has(GameText_PlayerListText("COMPOSITE", k))) << "composite " << k;
  // Six roles in two wordings; role 6, one past them, is the empty case in the list test above.
  for (int32_t r = 0; r < 6; ++r) {
    EXPECT_TRUE(has(GameText_PlayerListText("ROLEA", r))) << "role " << r;
    EXPECT_TRUE(has(GameText_PlayerListText("ROLEB", r))) << "role " << r;
  }
  // Five values for a match option, each needing a text in both lists.
  for (int32_t o = 0; o < 5; ++o) {
    EXPECT_TRUE(has(GameText_PlayerListText("MATCHOPTA", o))) << "option " << o;
    EXPECT_TRUE(has(GameText_PlayerListText("MATCHOPTB", o))) << "option " << o;
  }
  for (int32_t n = 0; n < GAMETEXT_NICKNAMES; ++n)
    EXPECT_TRUE(has(GameText_PlayerListText("NICKNAME", n))) << "nickname " << n;
}

}  // namespace default_token_texts_test
