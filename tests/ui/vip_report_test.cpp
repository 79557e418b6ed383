// The VIP scouting report, the statistic writer and the last game's tokens.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/math/random.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/vip_profile.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/menu/user_slots.h"
#include "ui/text/user_tokens.h"
#include "ui/text/vip_context.h"
#include "ui/text/vip_report.h"
#include "ui/text/vip_stats.h"

namespace vip_report_test {

using text_token_fixture::Rec;
using text_token_fixture::Rest;
using text_token_fixture::Written;

// Four statistics have values picked to show their form: 0.456 and 3.9 tell truncation from
// rounding, 0.175 falls inside a grade, and 0.5 gives an exact percentage. The rest are 0.
float Cached(int32_t i) { return i == 4 ? 0.456f : i == 22 ? 3.9f : i == 87 ? 0.175f : i == 91 ? 0.5f : 0.0f; }

// The fixture gives one user a profile, a fixed statistic cache and texts that record how they are
// called, so tests compare text ids and arguments rather than wording.
class VIP_REPORT : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each pair is a text id and the number of arguments the text takes.
    texts.Bind({{0x24B28E75u, 1}, {0xA65C67F0u, 1}, {0x9DBF1250u, 1}, {0x7E225075u, 0}, {0x3E367335u, 1},
                {0x6BD2B40Du, 1}, {0x7CFA7C1Au, 0}, {0xB4CFF3ADu, 1}, {0x9508C5EFu, 0}, {0xDA80AC02u, 1},
                {0xAD0D342Eu, 1}, {0xDAB7A7BAu, 0}, {0xDC951C34u, 1}, {0x48C53EB9u, 0}, {0x23198EB5u, 1}});
    VelkoMenu_ResetUserSlotTables();
    ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(0, u"Rae", 1), 1);
    slot = VelkoMenu_GetUserSlot(0);
    history = GameText_GetSlotVipProfile(slot);
    ASSERT_NE(history, nullptr);
    GAMETEXT_VIP_SERVICES services{};
    services.FrontEnd_GetVipCachedStat = &Cached;
    GameText_SetVipServices(&services);
    Util_SeedRandom(1);  // the picks draw from it: not from what an earlier test left
  }
  // Context, loading slot and services are shared, so all are cleared, and the generator is seeded
  // again for the tests that follow.
  void TearDown() override {
    GameText_SetVipContext(nullptr);
    GameText_SetLoadingVipSlot(nullptr);
    GameText_SetVipServices(nullptr);
    VelkoMenu_ResetUserSlotTables();
    Util_SeedRandom(1);
  }
  // Sets the number of games and then the context. Changes made to the history show in the profile
  // only after the context is set again, so tests call this once more after editing the book.
  const VIP_PROFILE* Open(int32_t games) {
    history->book.wins = static_cast<uint32_t>(games);
    GameText_SetVipContext(slot);
    return GameText_GetVipProfile();
  }
  // A seed whose first draw puts the report at the level.
  static uint32_t SeedForLevel(int32_t level) {
    // Tries seeds in turn until one fits. The level must be 0, 1 or 2, as the search has no other
    // end.
    for (uint32_t seed = 1;; ++seed) {
      Util_SeedRandom(seed);
      // The draw is made on a copy, so the generator itself does not move on.
      RANDOM_GENERATOR copy = Util_GetRandomGenerator();
      const float x = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
      // Below 0.5 is level 0, from 0.5 up to 0.95 level 1, and from 0.95 level 2.
      if ((x >= 0.95f ? 2 : x >= 0.5f ? 1 : 0) == level) return seed;
    }
  }
  // Every sentence a kind can give for the profile, by many picks.
  std::set<uint32_t> SentencesOf(int32_t category, int32_t order, const VIP_PROFILE* p) {
    std::set<uint32_t> out;
    // The pick is random, so the list is gathered by repetition: with a list of five equally
    // likely sentences, the chance of missing one in 400 picks is negligible. This moves the
    // generator on, so a test that needs a known draw must seed again afterwards.
    for (int32_t k = 0; k < 400; ++k) out.insert(GameText_PickVipSentence({category, 2, order, slot, p}));
    return out;
  }
  // The kinds of the sentences (each sentence must belong to one).
  std::set<int32_t> KindsOf(int32_t category, int32_t count, uint32_t (*sentence)(int32_t), const VIP_PROFILE* p) {
    std::set<int32_t> kinds;
    // Category 0 has 7 kinds and category 1 has 11.
    const int32_t n = category == 0 ? 7 : 11;
    for (int32_t i = 0; i < count; ++i) {
      int32_t found = -1;
      for (int32_t order = 0; order < n; ++order)
        if (SentencesOf(category, order, p).count(sentence(i))) found = order;
      EXPECT_NE(found, -1) << "sentence " << i;
      // A set drops repeats, so a result as large as the number of sentences proves that no kind
      // was used twice.
      kinds.insert(found);
    }
    return kinds;
  }
  text_token_fixture::RECORDING_TEXTS texts;
  USER_SLOT* slot = nullptr;
  TEAM_HISTORY_RECORD* history = nullptr;
};

TEST_F(VIP_REPORT, ReportsHoldTheKindsOfTheirLevelShuffled) {
  EXPECT_EQ(GameText_BuildVipReport(0), 0) << "no context";
  EXPECT_EQ(GameText_GetVipReportCount0(), 0);

  // One game: the single sentence in both categories, building only one.
  Open(1);
  // Asking for the first category alone fills both when there are too few games, which the two
  // counts show.
  GameText_BuildVipReport0();
  EXPECT_EQ(GameText_GetVipReportCount0(), 1);
  EXPECT_EQ(GameText_GetVipReportCount1(), 1);
  EXPECT_EQ(GameText_GetVipReportSentence1(0), VIP_TEXT_TOO_FEW_GAMES);
  EXPECT_EQ(GameText_GetVipReportSentence1(1), 0u);
  EXPECT_EQ(GameText_GetVipReportSentence0(-1), 0u);

  // Category 0 gains one kind with each level. In category 1 at level 2 the report has 8 sentences
  // but 11 kinds to choose from, so only the number of kinds can be checked.
  struct ROW {
    int32_t category, level, count;
    std::set<int32_t> kinds;  // empty: any of the category's
  };
  const ROW rows[] = {{0, 0, 5, {0, 1, 2, 3, 4}}, {0, 1, 6, {0, 1, 2, 3, 4, 5}}, {0, 2, 7, {0, 1, 2, 3, 4, 5, 6}},
                      {1, 0, 7, {0, 1, 2, 3, 4, 5, 6}}, {1, 2, 8, {}}};
  for (const ROW& r : rows) {
    const VIP_PROFILE* p = Open(4);
    // Seeding comes after Open and directly before the build, so the draw that SeedForLevel
    // examined is the one that sets the level.
    Util_SeedRandom(SeedForLevel(r.level));
    EXPECT_EQ(GameText_BuildVipReport(r.category), r.count) << r.category << "/" << r.level;
    const auto sentence = r.category == 0 ? &GameText_GetVipReportSentence0 : &GameText_GetVipReportSentence1;
    const std::set<int32_t> kinds = KindsOf(r.category, r.count, sentence, p);
    EXPECT_EQ(static_cast<int32_t>(kinds.size()), r.count) << "each kind once";
    if (!r.kinds.empty()) {
      EXPECT_EQ(kinds, r.kinds);
    }
  }
  EXPECT_EQ(GameText_CountVipReportKinds(1, 1), 10);
  EXPECT_EQ(GameText_CountVipReportKinds(1, 2), 11);

  // The shuffle moves kinds: over seeds the first sentence is not always kind 0.
  std::set<int32_t> firsts;
  for (uint32_t seed = 1; seed < 12; ++seed) {
    const VIP_PROFILE* p = Open(4);
    Util_SeedRandom(seed);
    GameText_BuildVipReport(0);
    // With a count of 1 the set has one element: the kind of the report's first sentence.
    firsts.insert(*KindsOf(0, 1, &GameText_GetVipReportSentence0, p).begin());
  }
  EXPECT_GT(firsts.size(), 2u);

  // Deterministic: the same seed gives the same report.
  Util_SeedRandom(77);
  GameText_BuildVipReport(1);
  const uint32_t a = GameText_GetVipReportSentence1(3);
  // Seeded again because both building and reading back kinds draw from the generator.
  Util_SeedRandom(77);
  GameText_BuildVipReport(1);
  EXPECT_EQ(GameText_GetVipReportSentence1(3), a);
}

TEST_F(VIP_REPORT, KindsPickTheirListsByTheirRules) {
  // The profile is edited in place, which spares the test from building a history for each rule.
  // The edits last until the context is set again.
  VIP_PROFILE* p = const_cast<VIP_PROFILE*>(Open(10));
  GAMETEXT_VIP_SERVICES services{};
  // Only index 1 carries the flag, so one of the two entries below counts as flagged use and the
  // other does not.
  services.Moves_GetMoveRecordFlags = [](uint32_t index) -> int32_t { return index == 1 ? 4 : 0; };
  GameText_SetVipServices(&services);
  // Kind 6: flagged 20 and other 29 uses over 10 games are rates 2 and 2.9.
  p->moves_a[0] = {0x10, 20, {}};
  p->moves_a[1] = {0x20, 29, {}};
  // The rates add up to 4.9, just under the limit of 5. With 30 uses the sum is 5.9, and the
  // difference of 0.1 decides instead.
  EXPECT_EQ(SentencesOf(0, 6, p), (std::set<uint32_t>{0x4BCB76CBu})) << "a sum below 5 whatever the coin";
  p->moves_a[0].count = 30;  // 3 and 2.9: within 3, so C, or B on the coin
  std::set<uint32_t> bc = {0xF85F2759u, 0x90F5CD40u, 0x9DCD71DBu, 0x00756642u, 0x10F485EFu};
  EXPECT_EQ(SentencesOf(0, 6, p), bc);

  // Kind 4 over the triples' shares.
  struct ROW {
    int32_t total, first, second;
    std::set<uint32_t> list;
  };
  // A share must be more than twice the other to win. 0.6 against 0.2 gives list A, 0.1 against
  // 0.3 gives list B, and 0.5 against 0.25 is exactly twice, which is not enough.
  const ROW rows[] = {{4, 2, 1, {0xB5C91E97u}},                                      // 0.5 is not above 2 x 0.25
                      {10, 6, 2, {0x5F9E6C93u, 0xCB54F13Fu, 0x2EA5CDA3u, 0x3D1E4A62u}},  // A
                      {10, 1, 3, {0x47041B25u, 0xE8E79717u, 0xF0A960F5u}}};             // B
  for (const ROW& r : rows) {
    p->triples[0][0] = r.total, p->triples[0][1] = r.first, p->triples[0][2] = r.second;
    EXPECT_EQ(SentencesOf(0, 4, p), r.list) << r.first << "/" << r.second;
  }
  // Kind 10 by statistic 4.
  history->team_tallies.tallies[2] = 100.0f;
  history->team_tallies.tallies[3] = 45.0f;
  // The tallies were changed in the history, so the profile has to be opened again to take up 45 /
  // 100 = 0.45.
  p = const_cast<VIP_PROFILE*>(Open(10));
  // Order 3 of category 1 is kind 10 when counting on from the seven kinds of category 0.
  EXPECT_EQ(SentencesOf(1, 3, p).count(0x3A4479C8u), 1u) << "0.45 reaches list A";
  // The sign of the tolerance is ignored and the limit itself counts as within: 2 and 5 are
  // exactly 3 apart. At 5.5 the distance is 3.5 and the answer is 0.
  EXPECT_EQ(GameText_IsWithin(2.0f, 5.0f, -3.0f), 1);
  EXPECT_EQ(GameText_IsWithin(2.0f, 5.5f, 3.0f), 0);
}

TEST_F(VIP_REPORT, TheWriterShowsEachStatisticInItsForm) {
  Open(3);
  // The writer takes the address of a pointer to the index, so the lambda keeps both in locals
  // that last for the call.
  const auto write = [](int32_t stat, std::initializer_list<uint32_t> names) {
    const std::u16string format = Rest(names);
    const int32_t* index = &stat;
    return Written([&](KZSTRINGBUFFER* pipe) { GameText_WriteVipStat(pipe, &index, format.c_str()); });
  };
  constexpr uint32_t kValue = 0xEA239A84u;
  struct ROW {
    int32_t stat;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  };
  const ROW rows[] = {
      {4, {kValue}, Rec(0x24B28E75u, {u"45"})},                 // 0.456 as a percentage, truncated
      {22, {kValue}, Rec(0xA65C67F0u, {u"3"})},                 // 3.9 as an integer
      {87, {kValue}, Rec(0xB4CFF3ADu, {Rec(0x9508C5EFu)})},     // grade D of 0.175
      {91, {kValue}, Rec(0x9DBF1250u, {u"50"})},
      {1, {0x0976A3A1u, kValue}, Rec(0x9DBF1250u, {u"0"})},     // the fixed 49 in place of the index
      {4, {0xE47B7B76u, kValue}, Rec(0x9DBF1250u, {u"50"})},    // the fixed 91
      {72, {kValue}, u""},                                      // no form
      {94, {kValue}, u""},                                      // past the table
      {4, {0x12345678u}, u""},                                  // unlisted name
      {4, {}, u""},
  };
  for (const ROW& r : rows) EXPECT_EQ(write(r.stat, r.names), r.out) << r.stat;
  EXPECT_EQ(write(1, {kValue}), Rec(0xAD0D342Eu, {Rec(0xDAB7A7BAu)})) << "level 0's name";

  // Without a context the loading screens' summary answers.
  GameText_SetVipContext(nullptr);
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  // This differs from the 0.5 in the cache, so an answer of 25 can only have come from the
  // summary.
  m->summary_values[0] = 0.25f;  // statistic 91
  GameText_SetLoadingVipSlot(slot);
  EXPECT_EQ(write(91, {kValue}), Rec(0x9DBF1250u, {u"25"}));
  VIP_SCOUTING_STAT_PARAMETER_HANDLER& handler = GameText_GetVipScoutingStatHandler();
  EXPECT_EQ(handler.namespace_hash, 0x53D02F04u);
  // The handler is one shared object that carries the statistic to show, so it must be set before
  // each expansion that needs another one.
  handler.stat = 91;
  const std::u16string format = Rest({kValue});
  const char16_t* cursor = format.c_str();
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* pipe) { handler.Expand(nullptr, pipe, &cursor); }), Rec(0x9DBF1250u, {u"25"}));
}

TEST_F(VIP_REPORT, ItemsAndTheLastGameWriteTheirTokens) {
  const auto item = [](const VIP_ITEM_RECORD& r, std::initializer_list<uint32_t> names) {
    const std::u16string format = Rest(names);
    const VIP_ITEM_RECORD* p = &r;
    return Written([&](KZSTRINGBUFFER* pipe) { GameText_ExpandVipItemToken(pipe, &p, format.c_str()); });
  };
  VIP_ITEM_RECORD r{};
  // 100 means no number and selects the text without an argument, while 0 is a real number and is
  // written out.
  r.number = 100;
  EXPECT_EQ(item(r, {0xE061B2F3u}), Rec(0x7E225075u));
  r.number = 0;
  EXPECT_EQ(item(r, {0xE061B2F3u}), Rec(0x3E367335u, {u"0"}));
  r.kind = 7;
  EXPECT_EQ(item(r, {0x522DBD3Cu}), Rec(0xDC951C34u, {Rec(0x48C53EB9u)}));
  r.long_text = u"Long";
  EXPECT_EQ(item(r, {0xB0FB93D9u}), u"Long");

  // Items come from the record book; an entry without its text is none.
  Open(2);
  EXPECT_EQ(GameText_GetVipItem(22), nullptr);
  // 14 bytes are the six letters and the terminator at two bytes each. The same count serves for
  // the player's name below.
  std::memcpy(history->book.team_records[1].opponent_names[1], u"Rovers", 14);
  history->book.team_records[1].value = 4;
  std::memcpy(history->book.player_records[0].holder.name, u"Jo Doe", 14);
  history->book.player_records[0].holder.small_b = 2;
  // The items are taken up when the context is set, so the book's new entries need a second Open.
  Open(2);
  const VIP_ITEM_RECORD* team = GameText_GetVipItem(23);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(std::u16string(team->main_text), u"Rovers");
  EXPECT_EQ(item(*team, {0x0AC1BB96u}), u"Rovers");
  const VIP_ITEM_RECORD* player = GameText_GetVipItem(34);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->position, 2);
  EXPECT_EQ(player->kind, 12);
  EXPECT_EQ(item(*player, {0xE061B2F3u}), Rec(0x7E225075u)) << "the book keeps no number";
  EXPECT_EQ(GameText_GetVipItem(43), nullptr);

  // Shot words.
  struct SHOT {
    uint32_t word;
    VIP_SHOT shot;
  };
  // Bit 0 is made, the next eight bits are a signed x and the bits from 9 up are y. 0x5E0B gives
  // 1, then 5, then 0x5E0B >> 9 = 47. In the second word x is 0xF6, which is -10 as a signed byte.
  const SHOT shots[] = {{0x5E0Bu, {1, 5, 47}}, {(0x5E0Bu & ~0x1FEu) | (0xF6u << 1), {1, -10, 47}}, {0x0000u, {0, 0, 0}}};
  for (const SHOT& s : shots) {
    const VIP_SHOT v = GameText_DecodeVipShot(s.word);
    EXPECT_EQ(v.made, s.shot.made);
    EXPECT_EQ(v.x, s.shot.x) << std::hex << s.word;
    EXPECT_EQ(v.y, s.shot.y);
  }

  // The last game: the user away, so block B is his; overtime counts.
  RULES_LAST_GAME& g = history->book.last_game;
  // Only the overtime flag is set. Without the home flag the user is the away side, which the
  // record reports as side 1.
  g.flags = RULES_LAST_GAME_OVERTIME;
  std::memcpy(g.opponent_name, u"Hosts", 12);
  std::memcpy(g.teams[0].name, u"Us", 6);
  std::memcpy(g.teams[1].name, u"Them", 10);
  // Four periods and the overtime. Ours make 20 + 21 + 22 + 23 = 86, or 95 with the last 9.
  const uint8_t ours[5] = {20, 21, 22, 23, 9}, theirs[5] = {25, 20, 20, 21, 5};
  std::memcpy(g.teams[0].period_points, ours, 5);
  std::memcpy(g.teams[1].period_points, theirs, 5);
  g.teams[0].leaders[0].value = 30;
  std::memcpy(g.teams[0].leaders[0].name, u"Ace", 8);
  g.chart_count = 0x102;  // the low byte: 2 shots
  g.chart[0] = 0x5E0B;
  g.chart[1] = 0x0001;
  Open(0);
  EXPECT_EQ(GameText_GetVipScoutingRecord(), nullptr) << "no games";
  Open(5);
  const VIP_SCOUTING_RECORD* s = GameText_GetVipScoutingRecord();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->side, 1);
  EXPECT_EQ(s->shot_count, 2);
  // Valid shot numbers run from 0 to the count less one, so asking for shot 2 of two gives null.
  EXPECT_EQ(GameText_GetVipShot(s, 2), nullptr) << "k equal to the count";
  ASSERT_NE(GameText_GetVipShot(s, 0), nullptr);
  EXPECT_EQ(GameText_GetVipShot(s, 0)->y, 47);
  // The lambda holds s by reference, so it follows when s is fetched again at the end of the test.
  const auto game = [&](std::initializer_list<uint32_t> names) {
    const std::u16string format = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) { GameText_ExpandVipGameToken(pipe, &s, format.c_str()); });
  };
  EXPECT_EQ(game({0x0AC1BB96u}), u"Us");
  EXPECT_EQ(game({0x88639413u}), u"Them") << "block A is the home side";
  EXPECT_EQ(game({0x9279116Cu}), u"Us vs. Them(Hosts)");
  EXPECT_EQ(game({0xFF382291u}), Rec(0x6BD2B40Du, {u"95"})) << "four periods and the overtime";
  EXPECT_EQ(game({0x1AFAE053u}), Rec(0x6BD2B40Du, {u"9"}));
  EXPECT_EQ(game({0x496A2810u}), Rec(0x6BD2B40Du, {u"25"}));
  EXPECT_EQ(game({0x7A944629u}), u"Ace");
  EXPECT_EQ(game({0x4938ACE7u}), Rec(0x7CFA7C1Au)) << "no leader";
  EXPECT_EQ(game({0xF884BA8Bu}), Rec(0xDA80AC02u, {u"30"}));
  EXPECT_EQ(game({0x21D0F47Fu}), u"");
  EXPECT_EQ(game({0x85443168u}), Rec(0x23198EB5u, {u"0"})) << "no attempts";
  g.flags = 0;
  // The scouting record is built when the context is set, so the cleared flag counts only after
  // another Open and a new look-up. The overtime points are still stored but no longer added.
  Open(5);
  s = GameText_GetVipScoutingRecord();
  EXPECT_EQ(game({0xFF382291u}), Rec(0x6BD2B40Du, {u"86"})) << "without the flag no overtime";
  EXPECT_EQ(game({0xA0F38218u}), u"");
}

}  // namespace vip_report_test
