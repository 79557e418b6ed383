/*
 * Checks the texts written for a player: stored fields, injury, draft, contract, ratings, match
 * options and shoes. The fixture holds one made-up player whose bits the tests set directly;
 * Expand runs the player expander on a list of name hashes, and the result is compared with what
 * the recording texts note down. League mode, settings, the season baseline and the query tables
 * are global, so they are set before an expansion and put back later. The baseline has to be taken
 * before the ratings change, since rises and declines are measured from it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/season_baseline.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/records/field_access.h"
#include "league/records/field_descriptors.h"
#include "league/records/ratings/composite_grades.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "ui/text/tokens/franchise_queries.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/player_tokens.h"

namespace player_tokens_test {

using namespace text_token_fixture;

// A small made-up player in the address window; each row sets the bits it
// shows.
struct PLAYER_FIXTURE {
  PLAYER_FIXTURE() {
    std::memset(&player, 0, sizeof player);
    // The family name goes into first_name and the given name into last_name; the row that expects
    // "Dana Okafor" depends on this order.
    player.first_name = family;
    player.last_name = given;
    // 182.9 cm divided by 2.54 is just over 72 inches, which the height row expects as 6 and 0. A
    // slightly smaller value would fall below the full foot.
    player.height_cm = 182.9f;
    player.weight_lb = 220.7f;
    std::memset(&team, 0, sizeof team);
  }
  // Writes v into bits low to high of the 32-bit word at a byte offset and leaves the word's other
  // bits alone. For bits 10 to 11 the mask is 3 << 10 = 0xC00. Bits of v that do not fit the range
  // are cut off.
  void Set(int32_t offset, int32_t low, int32_t high, uint32_t v) {
    uint32_t w;
    uint8_t* at = reinterpret_cast<uint8_t*>(&player) + offset;
    std::memcpy(&w, at, 4);
    // The full-width range gets its own mask because shifting a 32-bit 1 by 32 is undefined in
    // C++.
    const uint32_t mask = (high - low == 31 ? 0xFFFFFFFFu : ((1u << (high - low + 1)) - 1u)) << low;
    w = (w & ~mask) | ((v << low) & mask);
    std::memcpy(at, &w, 4);
  }
  TEAMDATA team;
  // Plays the college record: a KZPTR32 to the stored text at byte 0 and a text hash at byte 8. A
  // nonzero hash decides the text; with a zero hash the stored text is written.
  uint8_t name_record[12] = {};
  char16_t school[16] = u"Lakeview";
  char16_t family[16] = u"Okafor";
  char16_t given[16] = u"Dana";
  PLAYERDATA player;
};

class PlayerTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player, its team and its texts are built together in window pages and not on the stack,
    // because the records refer to them through narrow pointers such as the KZPTR32 to school.
    block_ = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(block_, nullptr);
    fixture_ = new (block_) PLAYER_FIXTURE();
    saved_ = GameMode_Settings();
    // The number beside each hash is how many arguments the recording text takes, matching the
    // argument lists given to Rec. The second list binds templates of its own instead, so a rank
    // of 3 comes out as #<3>.
    texts_.Bind({{0x5FBC07DEu, 1}, {0x645B5AB9u, 1}, {0xD656DA98u, 2}, {0xB8473418u, 1}, {0x6B685835u, 1},
                 {0x2BEC5634u, 0}, {0x532CA07Cu, 0}, {0x4501B0A5u, 0}, {0x43C4A6DAu, 0}, {0xF6D81C46u, 0},
                 {0xBD4450BBu, 0}, {0x1D93F353u, 0}, {0xAFE8573Au, 0}, {0xA569A969u, 0},
                 {GameText_PlayerListText("VALUE3_", 1), 0}, {GameText_PlayerListText("LEVEL", 2), 0},
                 {GameText_PlayerListText("BAND", 17), 0}, {GameText_PlayerListText("NICKNAME", 52), 0},
                 {GameText_PlayerListText("SHOE", 3), 0}, {0xBCE91246u, 0}, {0x1A5293AEu, 3}, {0xA73524D0u, 0},
                 {0x9CC9AE0Au, 2}, {0xF2F07C5Bu, 1}, {0x89AFE3D1u, 1}, {0xBE819C56u, 2}, {0x55BF6553u, 0}, {0x069F2D23u, 1},
                 {0xC0BD5A53u, 1}, {0xD5147E88u, 0}, {0xD8EE00BAu, 0}, {0x98A028BBu, 2}, {0xB7E83F7Cu, 2},
                 {0x03E2AD3Au, 0}, {0x6FE866CBu, 2}, {0x930FEA29u, 2}, {0x6EE0F722u, 0}, {0xB4DE19E2u, 0},
                 {0xF6C1C547u, 0}, {0x52E590ACu, 0}, {0x3C76F92Du, 0}, {0xE8889DF2u, 1}, {0x413523B1u, 0},
                 {0x94133E04u, 4}, {0x1E24A54Eu, 0}, {GameText_PlayerListText("COMPOSITE", 2), 0},
                 {GameText_PlayerListText("ROLEA", 3), 0}, {GameText_PlayerListText("ROLEB", 3), 0},
                 {RosterRecord_GetFieldNameText(17), 0}, {RosterData_GetGradeTextId(0), 0},
                 {RosterData_GetGradeTextId(12), 0}, {RosterData_GetGradeTextId(5), 0}, {0x4D5E6F70u, 0}, {0x2966CABFu, 1}, {GameText_PlayerListText("MATCHOPTA", 2), 0},
                 {GameText_PlayerListText("MATCHOPTA", 4), 0}, {GameText_PlayerListText("MATCHOPTB", 1), 0}, {0x33746F20u, 1}, {0xBC1478D2u, 1}, {0x3492A5FAu, 0}, {0x65F13AD0u, 0}},
                {{0xBAC05197u, u"#{0:NUMBER}"}, {0x1BE48E83u, u"#{0:NUMBER}"}});
  }
  void TearDown() override {
    // The baseline and league mode are reset for tests that never touch them, and the pages go
    // last because the player and team the other state was built from lie in them.
    GameMode_ClearSeasonBaseline();
    GameMode_SetLeagueMode(0);
    GameText_SetFranchiseQueries(nullptr);
    texts_.Unbind();
    // This puts back the whole settings copy taken in SetUp, so the regional options a test
    // changes do not reach the next one.
    GameMode_Settings() = saved_;
    Window_FreePages(block_, KZWINDOW_GRANULE);
  }
  // The expander gets the address of the player pointer and a cursor into the names, so a null
  // player can be passed as well as a real one.
  std::u16string Expand(const PLAYERDATA* player, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandPlayerToken(pipe, &player, &cursor);
    });
  }
  void* block_ = nullptr;
  PLAYER_FIXTURE* fixture_ = nullptr;
  GAME_SETTINGS saved_;
  RECORDING_TEXTS texts_;
};

TEST_F(PlayerTokens, StoredFieldsTheirLabelsAndHandedOnTokens) {
  // With both regional options at 0 the height is written in feet and inches and the weight in
  // pounds, as the rows below expect.
  GameMode_SetRegionalOption0(0);
  GameMode_SetRegionalOption1(0);
  const std::u16string list3_1 = Hex(GameText_PlayerListText("VALUE3_", 1));
  const std::u16string level2 = Hex(GameText_PlayerListText("LEVEL", 2));
  struct Field {
    int32_t offset, low, high;
    uint32_t v;
  };
  // A row names the bits to store, the name hashes to expand and the text to expect. Rows whose
  // field is all zeros store a 0 bit and so rely on the fixture's own values.
  struct Case {
    Field field;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {{168, 10, 11, 3}, {0x0E54FC3Cu}, u""},  // three texts, none for 3
      {{168, 10, 11, 1}, {0x0E54FC3Cu}, list3_1},
      {{168, 24, 25, 2}, {0x0100C6B7u, 0xDC62BADBu, 0x787C5212u}, Rec(0x645B5AB9u, {Hex(0xBD4450BBu)})},
      {{168, 24, 25, 2}, {0x0100C6B7u, 0xDC62BADBu, 0x1u}, level2},  // not a label form: the value
      {{168, 24, 25, 2}, {0x0100C6B7u}, level2},
      {{292, 5, 11, 25}, {0x4382EF8Cu, 0xF9F39258u}, Hex(0x43C4A6DAu)},
      {{292, 5, 11, 90}, {0x4382EF8Cu, 0xF9F39258u}, Hex(0xF6D81C46u)},
      {{292, 5, 11, 25}, {0x4382EF8Cu, 0x6668D8D2u}, Rec(0x5FBC07DEu, {u"25"})},
      {{292, 5, 11, 25}, {0x4382EF8Cu}, u""},  // a grade needs its form
      {{32, 13, 19, 100}, {0x1F555A40u, 0xE72D8F0Cu}, Hex(0x2BEC5634u) + Hex(0x532CA07Cu)},
      {{32, 13, 19, 7}, {0x1F555A40u}, Rec(0x5FBC07DEu, {u"7"})},
      {{52, 17, 23, 9}, {0x3AEDED3Cu, 0x8DD0303Cu}, Hex(0x4501B0A5u)},  // no team
      // Value 60 is in the band from 54 (five texts); id 7 picks text (60 + 7) mod 5.
      {{116, 0, 6, 60}, {0xB54AE6E5u}, Hex(GameText_PlayerListText("BAND", 17))},
      {{156, 0, 6, 52}, {0xC852CDAEu}, Hex(GameText_PlayerListText("NICKNAME", 52))},
      {{156, 0, 6, 0x7F}, {0xC852CDAEu}, u""},  // -1
      {{152, 20, 22, 3}, {0x2F77D5FDu}, Rec(0x5FBC07DEu, {Hex(GameText_PlayerListText("SHOE", 3))})},
      {{152, 20, 22, 4}, {0x2F77D5FDu}, u""},
      {{0, 0, 0, 0}, {0x05B52289u}, Rec(0x5FBC07DEu, {Rec(0xD656DA98u, {u"6", u"0"})})},
      {{0, 0, 0, 0}, {0xF73592C7u}, Rec(0x5FBC07DEu, {Rec(0xB8473418u, {u"220"})})},  // truncated
      {{52, 8, 10, 4}, {0x801F78B9u, 0x787C5212u}, Rec(0x6B685835u, {Hex(0xAFE8573Au)})},
      {{52, 8, 10, 0}, {0x68B693B2u, 0x777724AFu, 0xFEA352EDu}, u"Dana Okafor" + Hex(0xA569A969u)},
      {{0, 0, 0, 0}, {0xE5F3BFE3u}, u""},
      {{0, 0, 0, 0}, {0x1u}, u""},
  };
  for (const Case& c : cases) {
    PLAYER_FIXTURE& f = *fixture_;
    f.Set(c.field.offset, c.field.low, c.field.high, c.field.v);
    // The id at byte 282 is part of the band choice: (60 + 7) mod 5 = 2, and the expected BAND
    // text 17 is entry 2 of a run that starts at 15. Another id would pick another text of the
    // same band.
    uint16_t id = 7;
    std::memcpy(reinterpret_cast<uint8_t*>(&f.player) + 282, &id, 2);
    EXPECT_EQ(Expand(&f.player, c.names), c.out) << static_cast<int>(&c - cases);
    // Clearing the bits again keeps the rows independent, since several of them share a word, such
    // as the one at offset 168.
    f.Set(c.field.offset, c.field.low, c.field.high, 0);
  }
  EXPECT_EQ(Expand(nullptr, {0x620329DBu}), u"") << "a null cell writes nothing, even without a field";
  EXPECT_EQ(Expand(&fixture_->player, {0x620329DBu}), Hex(0x2BEC5634u));
}

TEST_F(PlayerTokens, TheInjuryStatusSaysWhetherTheInjuryKeepsHimOut) {
  PLAYERDATA* player = &fixture_->player;
  int32_t playable = -1, out = -1;
  // The conditional picks which variable to assign, so the loop ends with the last type of each
  // kind among 1 to 79. Type 0 is left out because it stands for no injury, and the asserts below
  // make sure both kinds were found.
  for (int32_t t = 1; t < 80; ++t) (GameMode_GetInjuryTypeRow(t)->playable ? playable : out) = t;
  ASSERT_GT(playable, 0);
  ASSERT_GT(out, 0);
  const uint32_t word = player->word52;
  // The injury type is the low byte of word52. The mask keeps the bits above it, which include the
  // position in bits 8 to 10.
  player->word52 = word & ~0xFFu;
  EXPECT_EQ(Expand(player, {0x7E8EAE32u}), u"") << "no injury";
  player->word52 = (word & ~0xFFu) | static_cast<uint32_t>(out);
  EXPECT_EQ(Expand(player, {0x7E8EAE32u}), Hex(0x65F13AD0u)) << "kept out of games";
  player->word52 = (word & ~0xFFu) | static_cast<uint32_t>(playable);
  EXPECT_EQ(Expand(player, {0x7E8EAE32u}), Hex(0x3492A5FAu)) << "playing through it";
  player->word52 = word;
}

TEST_F(PlayerTokens, DraftContractRankAndPositions) {
  PLAYER_FIXTURE& f = *fixture_;
  const PLAYERDATA* player = &f.player;
  EXPECT_EQ(Expand(player, {0x1B973568u}), Hex(0xBCE91246u)) << "undrafted";
  // Three places feed the draft text: round 1 from bits 12 to 15 at offset 316, pick 5 from bits 1
  // to 6 at offset 228, and the year from byte 193, where 10 means 2010.
  f.Set(316, 12, 15, 1);
  f.Set(228, 1, 6, 5);
  reinterpret_cast<uint8_t*>(&f.player)[193] = 10;
  EXPECT_EQ(Expand(player, {0x1B973568u}), Rec(0x1A5293AEu, {u"2010", u"1", u"5"})) << "no drafting team";
  EXPECT_EQ(Expand(player, {0x2FBCB415u}), Hex(0xA73524D0u)) << "without a team he is unsigned";
  // The contract forms below need a team, because a player without one gets the unsigned text
  // whatever his contract holds.
  f.player.team = &f.team;
  // Two contract years are stored, so the first two salaries are added: 1,500,000 + 2,000,000 is
  // written as 3.5 millions beside the count of 2.
  f.Set(116, 19, 21, 2);
  f.player.contract[0] = 1500000;
  f.player.contract[1] = 2000000;
  const float millions = 3.5f;
  // The expected number is made by the same float writer the texts use, so the test does not
  // depend on how many decimals it prints.
  const std::u16string real = Written([&](KZSTRINGBUFFER* p) { Util_WriteArgFloat(p, &millions, nullptr); });
  EXPECT_EQ(Expand(player, {0x916D06C0u}), Rec(0x9CC9AE0Au, {u"2", Rec(0xF2F07C5Bu, {real})}));
  // The second contract year's salary, and the contract's option forms.
  const float two = 2.0f;
  const std::u16string two_real = Written([&](KZSTRINGBUFFER* p) { Util_WriteArgFloat(p, &two, nullptr); });
  EXPECT_EQ(Expand(player, {0xBF48632Du, 0x83DCEFB7u}), Rec(0x069F2D23u, {Rec(0xF2F07C5Bu, {two_real})}));
  // Bits 25 to 26 at offset 184 hold the contract's option. While they are nonzero one form writes
  // a count and the other a name, and bit 13 at offset 116 switches that name between two texts.
  f.Set(184, 25, 26, 3);
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x6668D8D2u}), Rec(0xC0BD5A53u, {u"2"}));
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x51D13B0Du}), Hex(0xD5147E88u));
  f.Set(116, 13, 13, 1);
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x51D13B0Du}), Hex(0xD8EE00BAu));
  f.Set(184, 25, 26, 0);
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x6668D8D2u}), u"") << "no option: no count";
  // The rank is a 16-bit value at byte 268.
  const uint16_t rank = 3;
  std::memcpy(reinterpret_cast<uint8_t*>(&f.player) + 268, &rank, 2);
  EXPECT_EQ(Expand(player, {0xBEEC0551u}), u"#<3>");
  f.Set(52, 8, 10, 1);
  // A secondary position of 5 means he has none, so the one-argument text is used and not one for
  // two positions.
  f.Set(52, 11, 13, 5);
  EXPECT_EQ(Expand(player, {0xB30347FEu}), Rec(0x89AFE3D1u, {u""})) << "no secondary: one position";
}

// The tokens computed from ratings, composites, the season-start baseline
// and the franchise's answers, over the made-up player.
TEST_F(PlayerTokens, ComputedRatingsGradesAndProgression) {
  PLAYER_FIXTURE& f = *fixture_;
  PLAYERDATA* player = &f.player;
  player->unique_id = 9;
  // The hashes are computed from the field table's own names, so the rows follow the table if a
  // field is renamed.
  const uint32_t field17 = Util_HashNameConst(RosterRecord_GetFieldTokenName(17));
  const uint32_t field18 = Util_HashNameConst(RosterRecord_GetFieldTokenName(18));
  const std::u16string grade0 = Hex(RosterData_GetGradeTextId(0));
  const std::u16string grade12 = Hex(RosterData_GetGradeTextId(12));
  // These are the starting values for everything below: field 17 at 70 and field 18 at 25. The
  // baseline is taken from them later, so changing either one changes the expected rises, the
  // decline and the composite grade.
  RosterRecord_SetFieldByIndex(player, 17, 70);
  RosterRecord_SetFieldByIndex(player, 18, 25);

  struct Case {
    const char* what;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  };
  // These rows run before the league mode is set to 1, so the progression form has no season start
  // to compare with and writes the plain value.
  const Case outside[] = {
      {"unknown field name", {0xBEB8F114u, 0x12345678u, 0xEA239A84u}, u""},
      {"known field, no option", {0xBEB8F114u, field17}, u""},
      {"the field's value", {0xBEB8F114u, field17, 0xEA239A84u}, Rec(0x5FBC07DEu, {u"70"})},
      {"its name text", {0xBEB8F114u, field17, 0x74C7455Au}, Rec(0x5FBC07DEu, {Hex(RosterRecord_GetFieldNameText(17))})},
      // An option that is another field's name goes on with that field.
      {"search goes on", {0xBEB8F114u, field17, field18, 0xEA239A84u}, Rec(0x5FBC07DEu, {u"25"})},
      {"progression not shown: the value", {0xBEB8F114u, field17, 0x58B1C29Bu}, Rec(0x5FBC07DEu, {u"70"})},
      {"composite name", {0xAE0E6C84u, 0x4A063532u, 0x55947436u, 0xE0E7D2CEu},
       Rec(0x5FBC07DEu, {Hex(GameText_PlayerListText("COMPOSITE", 2))})},
      {"composite grade", {0xAE0E6C84u, 0x8AAF03BCu, 0xEA239A84u}, Rec(0x5FBC07DEu, {grade0})},
      {"no composite", {0xAE0E6C84u, 0x1u, 0xEA239A84u}, u""},
      {"overall without option", {0x5611CB51u}, Rec(0x5FBC07DEu, {u"25"})},
      {"overall, unknown option", {0x5611CB51u, 0x1u}, u""},
      {"scouted outside a franchise", {0x38AE387Cu}, Hex(0x6EE0F722u)},
      {"role, first form", {0x61FC67DEu, 0x0D0244DCu}, Hex(GameText_PlayerListText("ROLEA", 3))},
      {"role, second form", {0x61FC67DEu, 0x787C5212u}, Hex(GameText_PlayerListText("ROLEB", 3))},
      {"name record with its hash", {0x959F7918u, 0x68B693B2u}, Hex(0x4D5E6F70u)},
      {"position now outside a match", {0x5DBC532Au, 0x787C5212u}, u""},
      {"no match: nobody controls him", {0x03AF4555u}, Rec(0x2966CABFu, {u""})},
      // No season rows: none played, and the season under way counts.
      {"seasons", {0x0473E13Au}, u"#<1>"},
  };
  // Bits 7 to 9 at offset 116 hold the role, and 3 selects entry 3 of both role lists.
  f.Set(116, 7, 9, 3);
  player->college = reinterpret_cast<COLLEGEDATA*>(f.name_record);
  const uint32_t hash = 0x4D5E6F70u;
  std::memcpy(f.name_record + 8, &hash, 4);
  for (const Case& c : outside) EXPECT_EQ(Expand(player, c.names), c.out) << c.what;
  // Wiping the record sets its hash to 0, which makes the expander turn to the stored text whose
  // pointer is written next.
  std::memset(f.name_record, 0, sizeof f.name_record);
  *reinterpret_cast<KZPTR32<char16_t>*>(f.name_record) = f.school;
  EXPECT_EQ(Expand(player, {0x959F7918u, 0x68B693B2u}), u"Lakeview") << "the stored text without a hash";
  EXPECT_EQ(Expand(player, {0x959F7918u, 0x1u}), u"") << "only the name option";
  f.Set(116, 7, 9, 6);
  EXPECT_EQ(Expand(player, {0x61FC67DEu, 0x0D0244DCu}), u"") << "role 6 has no text";

  // A franchise season: the baseline is taken, then the player improves
  // in one field and declines in another.
  GameMode_SetLeagueMode(1);
  GameMode_SetLeagueDate(RosterData_MakeDate(2010, 0, 1, 0, 0));
  // Bits 16 to 27 at offset 28 hold the birth year. Against the league year 2010, 1990 keeps him
  // well below the age of 29 that changes the scouting text at the end.
  f.Set(28, 16, 27, 1990);
  f.Set(28, 28, 31, 1);
  f.Set(32, 0, 4, 1);
  const PLAYERDATA* list[] = {player};
  GameMode_TakeSeasonBaseline(list, 1);
  ASSERT_TRUE(GameMode_IsProgressionShown());
  // Both fields go to 99 after the baseline, which gives rises of 99 - 70 = 29 and 99 - 25 = 74.
  // The composite moves with them from 58.75, which is 0.75 of 70 plus 0.25 of 25, so its grade
  // rises from 5 to 12.
  RosterRecord_SetFieldByIndex(player, 17, 99);
  RosterRecord_SetFieldByIndex(player, 18, 99);
  const PLAYERDATA* declined = player;
  const Case franchise[] = {
      {"rise since the season's start", {0xBEB8F114u, field17, 0x58B1C29Bu}, Rec(0x98A028BBu, {u"99", u"29"})},
      {"known ratings show the rise", {0xBEB8F114u, field18, 0xEC4B7B3Eu}, Rec(0x98A028BBu, {u"99", u"74"})},
      // Composite 3 weighs fields 17 and 18: 58.75 at the start (grade 5).
      {"grade rose from the baseline's", {0xAE0E6C84u, 0x8A096900u, 0xEA239A84u},
       Rec(0x6FE866CBu, {Hex(RosterData_GetGradeTextId(5)), grade12})},
      {"overall clamped at 25, unchanged", {0x5611CB51u, 0xA3F4CE02u}, Rec(0x5FBC07DEu, {u"25"})},
  };
  for (const Case& c : franchise) EXPECT_EQ(Expand(declined, c.names), c.out) << c.what;
  // 60 is above the neighbouring field's start but below this field's own 70, so the change is 60
  // - 70 = -10 and the text for a decline is used.
  RosterRecord_SetFieldByIndex(player, 17, 60);
  EXPECT_EQ(Expand(player, {0xBEB8F114u, field17, 0x58B1C29Bu}), Rec(0xB7E83F7Cu, {u"60", u"-10"}));
  EXPECT_EQ(Expand(player, {0xBEB8F114u, "OVERALL"_kzhash, 0x58B1C29Bu}),
            Rec(0x5FBC07DEu, {u"25"})) << "no baseline of the overall field: its value alone";
  // A static variable can be read by a lambda without captures, which is what a plain function
  // pointer needs. Assigning to it changes the answer of the next expansion without installing the
  // table again.
  static int32_t scouted = 97;
  static const GAMETEXT_FRANCHISE_QUERIES queries = {.Franchise_GetScoutedRating = [](const PLAYERDATA*) { return scouted; }};
  GameText_SetFranchiseQueries(&queries);
  EXPECT_EQ(Expand(player, {0x38AE387Cu}), Hex(0xF6C1C547u));
  // 55 and 54 lie on either side of a limit: 55 still gets the middle text and 54 the lower one.
  scouted = 55;
  EXPECT_EQ(Expand(player, {0x38AE387Cu}), Hex(0x52E590ACu));
  scouted = 54;
  EXPECT_EQ(Expand(player, {0x38AE387Cu}), Hex(0x3C76F92Du));
  // The scouted rating is still 54 here, yet the text changes, so age is decided ahead of the
  // rating.
  f.Set(28, 16, 27, 1970);
  EXPECT_EQ(Expand(player, {0x38AE387Cu}), Hex(0xB4DE19E2u)) << "aged 29 or more";
}

TEST_F(PlayerTokens, MatchOptionsAndPointsSinceTheMarks) {
  // The first three entries are the ones read: entry 0 by two different names, entry 1 by a third,
  // both from the MATCHOPTA texts, and entry 2 from MATCHOPTB.
  static int32_t options[6] = {2, 4, 1, 0, 0, 0};
  const PLAYERDATA* player = &fixture_->player;
  EXPECT_EQ(Expand(player, {0x0CC33784u}), u"") << "no match record";
  static const GAMETEXT_PLAYER_QUERIES queries = {.match_options = [](const PLAYERDATA*) {
    return static_cast<const int32_t*>(options);
  }};
  GameText_SetPlayerQueries(&queries);
  EXPECT_EQ(Expand(player, {0x0CC33784u}), Hex(GameText_PlayerListText("MATCHOPTA", 2)));
  EXPECT_EQ(Expand(player, {0xE38D6B49u}), Hex(GameText_PlayerListText("MATCHOPTA", 2)));
  EXPECT_EQ(Expand(player, {0x440F7E28u}), Hex(GameText_PlayerListText("MATCHOPTA", 4)));
  EXPECT_EQ(Expand(player, {0x7C165C3Fu}), Hex(GameText_PlayerListText("MATCHOPTB", 1)));
  // Valid choices run from 0 to 4, so 5 is the first value without a text and writes nothing.
  options[2] = 5;
  EXPECT_EQ(Expand(player, {0x7C165C3Fu}), u"") << "five texts a list";
  static const GAMETEXT_PLAYER_QUERIES points = {
      .CourtEval_GetPointsSinceMarkA = [](const PLAYERDATA*) { return int32_t{6}; },
      .CourtEval_GetPointsSinceMarkB = [](const PLAYERDATA*) { return int32_t{3}; }};
  // This table replaces the one with the match options. Both names read the points since mark A,
  // but 0xE6730BB3 also needs the player on the court, and here he is in no match.
  GameText_SetPlayerQueries(&points);
  EXPECT_EQ(Expand(player, {0x0BFB0C2Eu, 0x139BDCBFu, 0x1u}), Rec(0xBC1478D2u, {u"6"}));
  EXPECT_EQ(Expand(player, {0x0BFB0C2Eu, 0xE6730BB3u, 0x1u}), u"") << "not on the court";
  EXPECT_EQ(Expand(player, {0x0BFB0C2Eu, 0x1u}), u"");
  GameText_SetPlayerQueries(nullptr);
}

// Custom shoes are records of the shoe editors; here ints holding their ids.
TEST_F(PlayerTokens, ShoesFromTheShoeEditors) {
  PLAYER_FIXTURE& f = *fixture_;
  // Row 0 is list A and row 1 is list B. Id 33 is in both while 8 is in B alone, so the rows below
  // can tell whether the right list was searched.
  static const int32_t shoes[2][2] = {{10, 33}, {33, 8}};
  static const GAMETEXT_PLAYER_QUERIES queries = {
      .PlayerCreate_LookUpPlayerShoe = [](const PLAYERDATA*, int32_t* brand, int32_t* model) {
        *brand = 2;
        *model = 1;
        return int32_t{1};
      },
      .PlayerCreate_GetShoeBrandText = [](int32_t brand) { return brand == 2 ? 0x4D5E6F70u : 0u; },
      .PlayerCreate_GetShoeModelText = [](int32_t, int32_t, const void** custom) {
        *custom = &shoes[1][1];
        // The model text takes the custom shoe as its argument. Here that is shoe 8, which has no
        // owner's name, so the template's name is expected.
        return 0x33746F20u;
      },
      .PlayerCreate_CountCustomShoesA = [] { return int32_t{2}; },
      .PlayerCreate_GetCustomShoeA = [](int32_t i) { return static_cast<const void*>(&shoes[0][i]); },
      .PlayerCreate_CountCustomShoesB = [] { return int32_t{2}; },
      .PlayerCreate_GetCustomShoeB = [](int32_t i) { return static_cast<const void*>(&shoes[1][i]); },
      .custom_shoe_id = [](const void* shoe) { return *static_cast<const int32_t*>(shoe); },
      // Shoe 33 is named by its owner over a number template: its number
      // 12 is its override's; shoe 8 keeps its template's name and -1.
      .read_custom_shoe = [](const void* shoe, GAMETEXT_CUSTOM_SHOE* out) {
        const bool own = *static_cast<const int32_t*>(shoe) == 33;
        *out = {own ? 0x7EE7243Du : 0x1u, 0x5A0E0008u, u"S33", 0, own ? 7 : -1, own ? 1 : 0, 4, 12};
        return int32_t{1};
      },
  };
  // The shoe text names the shoe its argument holds.
  texts_.Unbind();
  // The earlier binding has to go first. The new template expands the name of its argument, so the
  // output shows which shoe was passed and not just that one was.
  texts_.Bind({{0x4D5E6F70u, 0}, {0x5A0E0008u, 0}, {0xE97B1592u, 1}, {0xD84E4DC9u, 2},
               {RosterRecord_GetFieldNameText(4), 0}},
              {{0x33746F20u, u"33746F20({0:NAME})"}});
  EXPECT_EQ(Expand(&f.player, {0x0665814Fu}), u"") << "no shoe editors";
  GameText_SetPlayerQueries(&queries);
  EXPECT_EQ(Expand(&f.player, {0x0665814Fu}), Hex(0x4D5E6F70u));
  EXPECT_EQ(Expand(&f.player, {0xCD7E4958u}), Rec(0x33746F20u, {Hex(0x5A0E0008u)})) << "the template's name";
  struct Case {
    uint32_t kind, id;
    std::u16string out;
  } cases[] = {
      {7, 33, Rec(0x33746F20u, {u"S33"})},           // list A: the owner's name
      {6, 8, Rec(0x33746F20u, {Hex(0x5A0E0008u)})},  // list B
      {7, 8, u""},                          // not in list A
      {5, 33, u""},                         // not a custom source
  };
  for (const Case& c : cases) {
    // The word at offset 152 holds the shoe's source in bits 12 to 14 and its id in bits 0 to 11.
    // Source 7 searches list A and 6 list B; with source 5 the id is not looked up as a custom
    // shoe.
    f.Set(152, 12, 14, c.kind);
    f.Set(152, 0, 11, c.id);
    EXPECT_EQ(Expand(&f.player, {0x98197014u}), c.out) << c.kind << " " << c.id;
  }
  // A shoe's number forms: the override's entry and number when its flag is
  // 1; a number of -1 writes nothing.
  auto number = [](const int32_t* shoe, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandCustomShoeToken(p, &shoe, rest.c_str()); });
  };
  EXPECT_EQ(number(&shoes[0][1], {0xBEB8F114u, 0xA130E5D8u}), Rec(0xE97B1592u, {u"12"}));
  EXPECT_EQ(number(&shoes[0][1], {0xBEB8F114u, 0xD6EA3914u}),
            Rec(0xD84E4DC9u, {Hex(RosterRecord_GetFieldNameText(4)), u"12"}));
  EXPECT_EQ(number(&shoes[1][1], {0xBEB8F114u, 0xA130E5D8u}), u"");
  EXPECT_EQ(number(nullptr, {0x68B693B2u}), u"") << "a shop model";
  // TearDown does not reset the player queries, so a test that installs them has to take them out
  // itself, or later tests would still get these answers.
  GameText_SetPlayerQueries(nullptr);
}

TEST_F(PlayerTokens, DraftYearsAroundTheCentury) {
  PLAYER_FIXTURE& f = *fixture_;
  f.Set(316, 12, 15, 2);
  f.Set(228, 1, 6, 11);
  // Even with team2 set, the name 0x1E24A54E gives the text with three arguments: year, round and
  // pick.
  f.player.team2 = &f.team;
  // The stored byte holds two digits of the year and the century turns between 46 and 47: 46 gives
  // 2000 + 46 and 47 gives 1900 + 47.
  for (auto [stored, year] : {std::pair{46, u"2046"}, std::pair{47, u"1947"}}) {
    reinterpret_cast<uint8_t*>(&f.player)[193] = static_cast<uint8_t>(stored);
    EXPECT_EQ(Expand(&f.player, {0x1B973568u, 0x1E24A54Eu}), Rec(0x1A5293AEu, {year, u"2", u"11"})) << stored;
  }
}

}  // namespace player_tokens_test
