/*
 * Expands team tokens for a made-up team and compares the written text with what is expected.
 * SetUp binds a table whose texts write their own hash and arguments, so an expected value shows
 * both which text was chosen and with which numbers. The tests change the fixture's team, the
 * league mode, the coaching boosts or the team queries and then call Expand, which builds the
 * token's remaining parts and runs GameText_ExpandTeamToken. Mode and queries live outside the
 * fixture, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "gameplay/gametype/normal/rating_sliders.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/team_tokens.h"

namespace team_tokens_test {

using namespace text_token_fixture;

// Name hashes of token parts, not text ids. Rest spells them as made-up names that hash to these
// values.
constexpr uint32_t kName = 0x68B693B2u, kCity = 0x1BCEEF80u, kRecord = 0x6BCC5817u, kShort = 0x787C5212u,
                   kPossessive = 0xFEA352EDu, kClinch = 0x8598AD84u, kFull = 0x5DDAA5EBu;

// A small made-up team in the address window (its texts are window
// pointers).
struct TEAM_FIXTURE {
  // The arrays get their texts before this body runs, so only team is cleared. Its pointers lead
  // into this same object, which therefore must stay where it was built and not be copied.
  TEAM_FIXTURE() {
    std::memset(&team, 0, sizeof team);
    team.name = name;
    team.abbreviation = short_name;
    team.text88 = city;
    team.player_count = 13;
    team.payroll = 2500000;
    // Distinct numbers let a wrong split show up: split 0 reads 10 and 20, split 7 reads 17 and
    // 27.
    for (int k = 0; k < 8; ++k) {
      team.bytes356[k] = static_cast<uint8_t>(10 + k);      // split wins
      team.bytes356[8 + k] = static_cast<uint8_t>(20 + k);  // split losses
    }
  }
  char16_t name[16] = u"Comets";
  char16_t short_name[8] = u"C";
  char16_t city[16] = u"Port Alder";
  TEAMDATA team;
};

class TeamTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(block_, nullptr);
    // Built in place inside the window page. TearDown frees the page without running a destructor,
    // so the struct should hold plain data only.
    fixture_ = new (block_) TEAM_FIXTURE();
    mode_ = GameMode_GetLeagueMode();
    // Pairs of text hash and argument count. A text expected through Rec has to be listed here
    // with as many arguments as Rec is given.
    texts_.Bind({{0x291F131Au, 1}, {0xE68C788Fu, 2}, {0xC2A2F5E1u, 2}, {0xA569A969u, 0}, {0x7013546Eu, 0},
                 {0x3369A75Eu, 0}, {0x27A99F0Au, 0}, {0x637573F3u, 0}, {0xB239FDABu, 0}, {0xEBEC1F88u, 0},
                 {0xF683B75Du, 0}, {0xF2342781u, 2}, {0x2E361035u, 1}, {0x48EB8D40u, 1}, {0xF74267C2u, 0},
                 {0xF2F07C5Bu, 1}, {0x5C3F6D81u, 1}, {0xC260FF61u, 1}, {0x88FE4A68u, 0}, {0x2820442Au, 0}, {0x266DDF07u, 0}, {0x1D6C8063u, 1}, {0x4AF51708u, 0}},
                {{0x5A5A0002u, u"Meteor"}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameMode_SetLeagueMode(mode_);
    GameText_SetTeamQueries(nullptr);
    Window_FreePages(block_, KZWINDOW_GRANULE);
  }
  // The expander takes the address of a pointer to the team and a cursor at the first part after
  // the slot. The cursor points into rest, which must live until the call returns.
  std::u16string Expand(std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    const TEAMDATA* team = &fixture_->team;
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandTeamToken(pipe, &team, &cursor);
    });
  }
  int32_t mode_ = 0;
  void* block_ = nullptr;
  TEAM_FIXTURE* fixture_ = nullptr;
  RECORDING_TEXTS texts_;
};

TEST_F(TeamTokens, NameFormsAndTheirPossessive) {
  // The suffix depends on the last letter: Port Alder takes the first text, Comets the second.
  const std::u16string s = Rec(0xA569A969u), s_after_s = Rec(0x7013546Eu);
  TEAMDATA& t = fixture_->team;
  struct Case {
    uint32_t hash;    // name slot 0's localized text
    uint32_t clinch;  // bits 6-8 of word 496
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {0, 0, {kName}, u""},  // the name forms need their part
      {0, 0, {kName, 0x0D0244DCu}, u"Comets"},
      {0, 0, {kName, 0x0D0244DCu, kPossessive}, u"Comets" + s_after_s},
      // The localized name is written, the possessive follows the stored text.
      {0x5A5A0002u, 0, {kName, 0x0D0244DCu, kPossessive}, Rec(0x291F131Au, {u"Meteor"}) + s_after_s},
      {0, 0, {kName, kShort, kPossessive}, u"C"},  // one character: no suffix
      {0, 0, {kName, kFull}, u"Port Alder" + Rec(0x637573F3u) + u"Comets"},
      {0, 0, {kCity, kName, kPossessive}, u"Port Alder" + s},
      {0, 4, {kName, kClinch, 0x0D0244DCu}, Rec(0x3369A75Eu) + u"Comets"},  // 4 reads as 3
      {0, 2, {kName, kClinch, 0x0D0244DCu}, Rec(0x27A99F0Au) + u"Comets"},
      {0, 3, {kName, kClinch, 0x1u}, Rec(0x3369A75Eu)},  // the mark stays written
      {0, 0, {0x1u}, u""},
  };
  for (const Case& c : cases) {
    t.name_text_id = static_cast<int32_t>(c.hash);
    t.word496 = c.clinch << 6;
    EXPECT_EQ(Expand(c.names), c.out) << static_cast<int>(&c - cases);
  }
}

TEST_F(TeamTokens, RecordsCountsAndHonouredNumbers) {
  TEAMDATA& t = fixture_->team;
  GameMode_SetLeagueMode(0);
  EXPECT_EQ(Expand({kRecord, 0xF99CA3C4u}), Rec(0xE68C788Fu, {u"10", u"20"}));
  EXPECT_EQ(Expand({kRecord, 0x54F1D781u}), Rec(0xE68C788Fu, {u"17", u"27"}));
  EXPECT_EQ(Expand({0x77711128u}), Rec(0xF2342781u, {u"13", u"15"})) << "outside a league: players of 15";
  EXPECT_EQ(Expand({0x830A30FDu}), u"");
  GameMode_SetLeagueMode(1);
  const float millions = 2.5f;
  const std::u16string real = Written([&](KZSTRINGBUFFER* p) { Util_WriteArgFloat(p, &millions, nullptr); });
  EXPECT_EQ(Expand({0x77711128u}), Rec(0x291F131Au, {Rec(0xF2F07C5Bu, {real})})) << "the payroll in a league";
  // 0xFD is -3 as a signed byte, placed from bit 10 up; the losing text gets 3 without the sign.
  t.word496 = 0xFDu << 10;  // a losing streak of 3
  EXPECT_EQ(Expand({0xE972DCAFu}), Rec(0x48EB8D40u, {u"3"}));
  EXPECT_EQ(Expand({kRecord, 0xE972DCAFu, 0x1u}), Rec(0x88FE4A68u)) << "an unlisted kind";

  EXPECT_EQ(Expand({0xD2A1EFA3u}), Rec(0xB239FDABu)) << "no numbers";
  EXPECT_EQ(Expand({0x437689BFu}), Rec(0x2820442Au)) << "a team no user controls";
  // Not the match's home team: the away side's coaching boost.
  GameType_StartCoachingBoosts(0);
  EXPECT_EQ(Expand({0x74F9B01Bu}), Rec(0x1D6C8063u, {u"2"})) << "no boost running: only its uses";
  // Record 1 is the away side's. A nonzero kind adds one text before the uses and one after them.
  GameType_GetCoachingBoostRecord(1)->kind = 1;
  EXPECT_EQ(Expand({0x74F9B01Bu}), Rec(0x266DDF07u) + Rec(0x1D6C8063u, {u"2"}) + Rec(0x4AF51708u));
  GameType_StartCoachingBoosts(0);
  // Static because only its address is handed over and it stays set until TearDown.
  static const GAMETEXT_TEAM_QUERIES queries = [] {
    GAMETEXT_TEAM_QUERIES q{};
    q.Franchise_CountHonouredNumbers = [](const TEAMDATA*) { return int32_t{3}; };
    q.honoured_number = [](const TEAMDATA*, int32_t n) { return int32_t{n == 1 ? 100 : 7 + n}; };
    q.Franchise_GetStreak = [](const TEAMDATA*, int32_t kind) { return int32_t{kind == 3 ? 6 : 0}; };
    return q;
  }();
  GameText_SetTeamQueries(&queries);
  // The queries give 7, 100 and 9. The 100 is written as a text of its own without a number, and
  // 0xF683B75D separates the entries.
  EXPECT_EQ(Expand({0xD2A1EFA3u}),
            Rec(0x291F131Au, {u"7"}) + Rec(0xF683B75Du) + Rec(0xEBEC1F88u) + Rec(0xF683B75Du) + Rec(0x291F131Au, {u"9"}));
  EXPECT_EQ(Expand({kRecord, 0xE972DCAFu, 0x266D79FCu}), Rec(0x5C3F6D81u, {u"6"}));
}

}  // namespace team_tokens_test
