/*
 * Checks how an objective's kind, values and direction turn into texts, from the bare tier lookup
 * up to the expander for the whole row. The row test also installs service tables whose callbacks
 * read static variables, so changing a variable changes what the next expansion sees. Those tables
 * are registered by address and have to be withdrawn before the test returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/season/player_objectives.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/objective_tokens.h"

namespace objective_tokens_test {
namespace {

using namespace text_token_fixture;

TEST(ObjectiveTokens, TiersByTheStoredValueAndTheDirection) {
  struct CASE {
    uint32_t kind;
    float current;
    uint32_t direction, text;
  } cases[] = {
      {9, 5.0f, 1, 0xC30A5593u},   // at most tier 2
      {9, 1.7f, 1, 0xBB3B6DD6u},   // 1.7 truncates to 1
      {9, 0.9f, 1, 0x685351DDu},
      {9, 1.7f, 0, 0x2BA8B95Bu},   // the second list without the flag
      {21, 2.0f, 0, 0x5782FD90u},
      {9, -3.0f, 1, 0x685351DDu},  // below 0 reads tier 0
      {22, 1.0f, 1, 0u},
  };
  for (const CASE& c : cases) {
    const PLAYER_OBJECTIVE o{c.kind, c.current, 0.0f, 0, c.direction};
    // The lookup returns a text's id and writes nothing, so no texts are bound in this test.
    EXPECT_EQ(GameText_GetObjectiveTierText(&o), c.text) << c.kind << " " << c.current;
  }
}

TEST(ObjectiveTokens, NamesAndPlayerPairs) {
  RECORDING_TEXTS texts;
  texts.Bind({{0x19D5B9A8u, 0}, {0x3255EB47u, 1}});
  const PLAYER_OBJECTIVE o{15, 0.0f, 0.0f, 0, 0};
  const std::u16string name = Rest({0x68B693B2u}), other = Rest({0x1u});
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_WriteObjectiveName(p, &o, name.c_str()); }), Hex(0x19D5B9A8u));
  // A name the writer doesn't know leaves the buffer empty.
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_WriteObjectiveName(p, &o, other.c_str()); }), u"");
  // Both players are null and the position is 6. Positions count from 0 but are written from 1,
  // hence the "7" expected below.
  const GAMETEXT_PLAYER_PAIR pair{nullptr, nullptr, 6};
  const std::u16string position = Rest({0x801F78B9u}), first = Rest({0x68E1BDE3u, 0x1B3F6DEDu});
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandPlayerPairToken(p, &pair, position.c_str()); }),
            Rec(0x3255EB47u, {u"7"}))
      << "a position past 4 as its number";
  // With no first player there is nothing to pass the second name to, and the token writes
  // nothing.
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandPlayerPairToken(p, &pair, first.c_str()); }), u"");
  texts.Unbind();
}

// The objective row: its name, its status (final when no match runs or the
// final-state flag is set), its values (fractions as percentages) and its
// tier text with the current value.
TEST(ObjectiveTokens, TheRowWritesItsNameStatusValuesAndTier) {
  RECORDING_TEXTS texts;
  texts.Bind({{0x8AD3A79Fu, 0}, {0x3F5D9680u, 0}, {0xBDF5D885u, 0}, {0x51CDD5F1u, 0}, {0xE50A6E2Fu, 0},
              {0x60673203u, 1}, {0x8B839E0Bu, 1}, {0x85F4F5D6u, 1}, {0xABF5688Du, 1}});
  // Static, because a lambda that becomes a plain function pointer can't capture locals. The -1 is
  // neither of the two values expected later, so it can't pass for a recorded answer.
  static int32_t status = 0, seen_final = -1;
  const GAMETEXT_OBJECTIVE_SERVICES owner = {[](const PLAYER_OBJECTIVE*, int32_t final) {
    seen_final = final;
    return status;
  }};
  static int32_t running = 1;
  const GAMEMODE_USER_SLOT_SERVICES match = {nullptr, nullptr, [] { return running; }};
  GameMode_SetUserSlotServices(&match);
  // Kind 11 is written as a percentage, so 0.4 becomes 40 and 0.75 becomes 75, while kind 3 keeps
  // its 30 as it is. The second field is the current value, the one the tier is taken from.
  const PLAYER_OBJECTIVE fraction{11, 0.4f, 0.75f, 0, 0}, count{3, 1.5f, 30.0f, 0, 1}, past{22, 1, 1, 0, 0};
  struct CASE {
    const PLAYER_OBJECTIVE* o;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {&fraction, {0x162D1295u, 0x68B693B2u}, Hex(0x8AD3A79Fu)},
      {&count, {0x162D1295u, 0x68B693B2u}, Hex(0x3F5D9680u)},
      {&fraction, {0x99E9A3FCu}, Rec(0x8B839E0Bu, {u"75.000000"})},
      {&fraction, {0xC41B9EBAu}, Rec(0x8B839E0Bu, {u"40.000000"})},
      {&count, {0x99E9A3FCu}, Rec(0x60673203u, {u"30.000000"})},
      {&count, {0xDA032AB3u}, Rec(0x85F4F5D6u, {u"1.500000"})},  // tier 1 of the first list
      {&fraction, {0xDA032AB3u}, Rec(0xABF5688Du, {u"40.000000"})},
      {&past, {0x99E9A3FCu}, u""},
      {&count, {0x1u}, u""},
  };
  for (const CASE& c : cases) {
    const std::u16string rest = Rest(c.names);
    const PLAYER_OBJECTIVE* cell = c.o;
    EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandObjectiveToken(p, &cell, rest.c_str()); }), c.out)
        << c.o->kind << " " << *c.names.begin();
  }
  const PLAYER_OBJECTIVE* cell = &count;
  const std::u16string rest = Rest({0x8BF8A29Au});
  // Captures by reference and expands afresh on each call, so it picks up the status, the flag and
  // the running answer as they stand at that moment.
  auto write_status = [&] {
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandObjectiveToken(p, &cell, rest.c_str()); });
  };
  EXPECT_EQ(write_status(), u"") << "nobody judges the objectives";
  GameText_SetObjectiveServices(&owner);
  const uint32_t texts_by_status[3] = {0xBDF5D885u, 0x51CDD5F1u, 0xE50A6E2Fu};
  // The loop counter is the static that the callback returns, so each pass judges the objective
  // with the next status.
  for (status = 0; status < 3; ++status) EXPECT_EQ(write_status(), Hex(texts_by_status[status]));
  EXPECT_EQ(seen_final, 0) << "a match runs";
  // A match still runs here, so the flag alone has to make the status final.
  GameMode_SetFinalStateFlag(1);
  write_status();
  EXPECT_EQ(seen_final, 1) << "the flag set";
  // Cleared before the match stops, so that the two conditions are not mixed.
  GameMode_SetFinalStateFlag(0);
  running = 0;
  write_status();
  EXPECT_EQ(seen_final, 1) << "no match running";
  // Both tables are locals of this test; left registered, their addresses would dangle once it
  // returns.
  GameText_SetObjectiveServices(nullptr);
  GameMode_SetUserSlotServices(nullptr);
  texts.Unbind();
}

}  // namespace
}  // namespace objective_tokens_test
