/*
 * Expands text tokens from hand-built records and compares the result with what a few bound texts
 * should give. Both tests go through Expand, which packs the token's hashes into a format string
 * and passes it to a lambda around the function under test. Texts have to be bound before a token
 * is expanded. The player and franchise queries are shared hooks, so rows that expect no answer
 * run before a hook is set, and the hook is cleared afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "league/records/player_data.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/prospect_tokens.h"

namespace prospect_tokens_test {

using namespace text_token_fixture;

// The functions under test take the address of a record pointer, so the parameter itself serves as
// the cell, and a null record still gives a valid cell. The format is kept in a local because its
// c_str() must stay valid through the call.
template <typename T, typename F>
std::u16string Expand(const T* record, std::initializer_list<uint32_t> names, F writer) {
  const std::u16string format = Rest(names);
  return Written([&](KZSTRINGBUFFER* pipe) { writer(pipe, &record, format.c_str()); });
}

// Two made-up players of one simulated team: each period's counters set
// per row.
TEST(SimTeamTotals, CountersMadeAttemptedAndRatios) {
  RECORDING_TEXTS texts;
  texts.Bind({{0x880D3313u, 1}, {0x0414A32Eu, 1}, {0x41B5E8F3u, 2}}, {{0xFB43627Au, u"[{0:.2}]"}});
  // Static, so that the captureless query lambda below can return its address.
  static PLAYERDATA selected_player;
  GAMETEXT_SIM_TEAM b{};
  b.player_count = 2;
  b.players[1].player = &selected_player;
  // Counter c of period k sits at 21 * k + c. Counter 21 in the last period, k = 4, therefore
  // lands on index 105.
  for (int32_t k = 0; k < SIM_PERIODS; ++k) {
    b.players[0].counters[21 * k + 16] = 2;          // counter 16: 10 in all
    b.players[1].counters[21 * k + 21] = static_cast<uint8_t>(k + 1);  // counter 21: 1..5 by period
    // The two pairs add up over players and periods: 15 + 5 = 20 made and 20 + 10 = 30 attempted,
    // which prints 0.67. The second pair alone gives 5 / 10 = 0.50.
    b.players[0].counters[21 * k + 4] = 3;           // made 15 of 20
    b.players[0].counters[21 * k + 5] = 4;
    b.players[1].counters[21 * k + 10] = 1;          // made 5 of 10
    b.players[1].counters[21 * k + 11] = 2;
  }
  b.team_values[0] = 7;
  b.team_values[1] = 1;
  b.team_values[2] = 2;
  auto write = [](KZSTRINGBUFFER* p, const GAMETEXT_SIM_TEAM* const* cell, const char16_t* f) {
    GameText_ExpandSimTeamTotalsToken(p, cell, f);
  };
  struct Case {
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {{0x412AD665u}, Rec(0x880D3313u, {u"10"})},
      {{0xF9AC6618u, 0x511CD876u}, Rec(0x880D3313u, {u"3"})},  // period 2
      {{0xF9AC6618u, 0x1u}, Rec(0x880D3313u, {u"15"})},        // not a period: all five
      {{0xF9AC6618u}, Rec(0x880D3313u, {u"0"})},               // nothing left
      {{0xC64D0092u}, Rec(0x880D3313u, {u"3"})},
      {{0xBADA3640u}, Rec(0x880D3313u, {u"7"})},
      {{0x963637D3u}, Rec(0x0414A32Eu, {u"20"})},
      {{0x9F807BF8u}, Rec(0x0414A32Eu, {u"30"})},
      {{0x3FCBE2B7u}, u"[0.67]"},
      {{0x50E30F2Eu}, u"[0.50]"},
      {{0xB271F663u}, u"[0.00]"},  // no attempts
      {{0x1u}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(&b, c.names, write), c.out) << std::hex << *c.names.begin();
  EXPECT_EQ(Expand(&b, {0xD1CAE4CAu, 0x0FD14A62u}, write), u"") << "no player selected";
  GameText_SetBoxScorePlayerQuery([]() -> const PLAYERDATA* { return &selected_player; });
  // Only the selected player counts: five periods of 1 and 2 give 5 and 10, and the other player's
  // 15 of 20 stay out.
  EXPECT_EQ(Expand(&b, {0xD1CAE4CAu, 0x0FD14A62u}, write), Rec(0x41B5E8F3u, {u"5", u"10"}));
  EXPECT_EQ(Expand(&b, {0xD1CAE4CAu, 0x0F422E4Fu}, write), Rec(0x41B5E8F3u, {u"5", u"10"}));
  EXPECT_EQ(Expand(&b, {0xD1CAE4CAu, 0x1u}, write), u"");
  GameText_SetBoxScorePlayerQuery(nullptr);
  const GAMETEXT_SIM_TEAM* none = nullptr;
  EXPECT_EQ(Expand(none, {0x412AD665u}, write), u"");
}

// A prospect without a roster player, and the franchise's answers about him.
TEST(ProspectTokens, FranchiseAnswersClassAndNews) {
  RECORDING_TEXTS texts;
  texts.Bind({{0xE2DAE5C6u, 0}, {0xA747F426u, 0}, {0x5B57A974u, 0}, {0xD484ED92u, 1}, {0x55E047EFu, 0},
              {0x5D47DF08u, 1}, {0x860737B5u, 0}, {0x11110001u, 0}});
  auto write = [](KZSTRINGBUFFER* p, const GAMETEXT_PROSPECT* const* cell, const char16_t* f) {
    GameText_ExpandProspectToken(p, cell, f);
  };
  const GAMETEXT_PROSPECT prospect{0xFFFFu, 4};
  struct Case {
    std::initializer_list<uint32_t> names;
    std::u16string out;
  };
  // These rows need the queries still unset. Depending on the token, a missing answer comes out as
  // an empty string, a fallback text or the number 0.
  const Case without[] = {
      {{0x68E1BDE3u, 0x68B693B2u}, u""},        // no player
      {{0x137030D4u}, u""},                     // no franchise text
      {{0x9FB731D2u}, Hex(0xE2DAE5C6u)},        // no news item
      {{0x1EC7488Cu}, Hex(0xE2DAE5C6u)},        // no date
      {{0x9296F1B3u, 0x68B693B2u}, Hex(0xE2DAE5C6u)},  // no scout
      {{0xD8249AF0u}, Hex(0x5B57A974u)},
      {{0xBC6294D0u}, Rec(0xD484ED92u, {Hex(0x55E047EFu)})},
      {{0xE3909194u}, Rec(0x5D47DF08u, {u"0"})},
      {{0x92372EE2u}, Hex(0x860737B5u)},
      {{0xF6774A9Bu}, u""},
      {{0x1u}, u""},
  };
  for (const Case& c : without) EXPECT_EQ(Expand(&prospect, c.names, write), c.out) << std::hex << *c.names.begin();
  const GAMETEXT_PROSPECT unclassed{0xFFFFu, 6};
  EXPECT_EQ(Expand(&unclassed, {0xBC6294D0u}, write), u"") << "class 6 has no name";

  // The text query answers only for n == 1, so the first check below passes only if the token asks
  // with 1.
  static const GAMETEXT_PROSPECT_QUERIES queries = {
      .Franchise_GetProspectTextA = [](const GAMETEXT_PROSPECT*, int32_t n) { return n == 1 ? 0x11110001u : 0u; },
      .Franchise_IsProspectScouted = [](const GAMETEXT_PROSPECT*) { return int32_t{1}; },
      .Franchise_GetProspectTeamValue = [](const GAMETEXT_PROSPECT*, const TEAMDATA*) { return int32_t{42}; },
  };
  GameText_SetProspectQueries(&queries);
  EXPECT_EQ(Expand(&prospect, {0x78D63C43u}, write), Hex(0x11110001u));
  EXPECT_EQ(Expand(&prospect, {0xD8249AF0u}, write), Hex(0xA747F426u));
  EXPECT_EQ(Expand(&prospect, {0xE3909194u}, write), Rec(0x5D47DF08u, {u"42"}));
  GameText_SetProspectQueries(nullptr);
}

}  // namespace prospect_tokens_test
