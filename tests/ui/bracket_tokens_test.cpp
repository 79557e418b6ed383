/*
 * Expands series, group entry and arena player tokens from small hand-built inputs and compares
 * the output with exact strings. The fixture binds a recording string table, so an expectation
 * names a text's hash and its parameters through Rec, or a bare hash through Hex, and not real
 * wording. A single team on the UI heap serves wherever a team is needed. Each expansion gets its
 * name parts as a string built by Rest and reads them through a cursor into that string.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/bracket_tokens.h"

namespace bracket_tokens_test {
namespace {

using namespace text_token_fixture;

class BracketTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The number beside a hash is how many parameters its text takes, and the Rec expectations
    // follow it: 0xCCE7F853 is bound with 2 and expected with two wins.
    texts_.Bind({{0x7D983AE6u, 1}, {0x245E16AAu, 0}, {0xC882FFD2u, 1}, {0xCCE7F853u, 2}, {0x58FFC86Eu, 0},
                 {0x7E7A0001u, 0}});
    team_ = static_cast<TEAMDATA*>(UiTest_EnsureUiHeap()->Alloc(sizeof(TEAMDATA), 16, 4, 0x7E57, __LINE__));
    // Clearing the block gives a known value to the fields the test does not set, so no result
    // depends on what the heap memory held before.
    std::memset(static_cast<void*>(team_), 0, sizeof *team_);
    team_->name = const_cast<char16_t*>(UiTest_Text(u"Comets"));
    team_->abbreviation_text_id = 0x7E7A0001;
  }
  void TearDown() override {
    UiTest_EnsureUiHeap()->Free(team_, 0x7E57, __LINE__);
    texts_.Unbind();
  }
  static std::u16string Tree(const GAMETEXT_TREE_SERIES& s, uint32_t name) {
    const std::u16string rest = Rest({name});
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandTreeToken(p, &s, &cursor);
    });
  }
  RECORDING_TEXTS texts_;
  TEAMDATA* team_ = nullptr;
};

TEST_F(BracketTokens, ASeriesWithItsSecondSideNotYetKnown) {
  // Both sides have a team and a win count here, yet 0x3550D6C8 writes nothing, while the series
  // further down writes 2 for it. A filled-in side alone does not make its wins appear.
  const GAMETEXT_TREE_SERIES s{{team_, team_}, {2, 1}, {4, 5}, 1};
  struct CASE {
    uint32_t name;
    std::u16string out;
  } cases[] = {
      {0xFA06FE22u, Rec(0x7D983AE6u, {u""})},
      {0x4A4FCA73u, Hex(0x245E16AAu)},            // side 1 is not known
      {0x3550D6C8u, u""},                         // nor are side 0's wins
      {0x298CFE9Eu, Rec(0xC882FFD2u, {u"1"})},    // side 1 has a team: its wins
      {0x2C5C68C1u, Rec(0xC882FFD2u, {u"4"})},
      {0x9C155C90u, Rec(0xC882FFD2u, {u"5"})},
      {0xBE848566u, Rec(0xCCE7F853u, {u"1", u"2"})},  // side 1's wins first
  };
  for (const CASE& c : cases) EXPECT_EQ(Tree(s, c.name), c.out) << std::hex << c.name;
  // The reverse case: no second team, -1 as its wins and 0 as the last field. Side 0's wins come
  // out now, and the pair of wins gives way to a text without parameters.
  const GAMETEXT_TREE_SERIES known{{team_, nullptr}, {2, -1}, {4, 0}, 0};
  EXPECT_EQ(Tree(known, 0x3550D6C8u), Rec(0xC882FFD2u, {u"2"}));
  EXPECT_EQ(Tree(known, 0x4A4FCA73u), u"");
  EXPECT_EQ(Tree(known, 0xBE848566u), Hex(0x58FFC86Eu));
}

TEST_F(BracketTokens, AGroupEntryAndTheArenaPlayers) {
  uint32_t words[10] = {};
  // The entry is raw 32-bit words, so the team goes in as a window offset and not as a pointer.
  words[2] = Window_ToOffset(team_);
  words[3] = 7;
  words[8] = 12;
  auto group = [&](std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandGroupPlayoffToken(p, words, &cursor);
    });
  };
  EXPECT_EQ(group({0x0AC1BB96u, 0x1u}), u"Comets") << "no text hash: the stored name, unwrapped";
  EXPECT_EQ(group({0x0AC1BB96u, 0x787C5212u}), Rec(0xC882FFD2u, {Hex(0x7E7A0001u)}));
  EXPECT_EQ(group({0x944D3C8Du}), Rec(0xC882FFD2u, {u"7"}));
  EXPECT_EQ(group({0xFF3ABA3Bu}), Rec(0xC882FFD2u, {u"12"}));
  // Offset 0 means no team. Word 3 still holds 7, so the blank result shows that the number is
  // written only for an entry with a team.
  words[2] = 0;
  EXPECT_EQ(group({0x944D3C8Du}), u"");

  uint32_t players[GAMETEXT_ARENA_MUSIC_WORDS] = {};
  const std::u16string rest = Rest({0x0FC223C9u, 0x68B693B2u});
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) {
              const char16_t* cursor = rest.c_str();
              GameText_ExpandArenaMusicToken(p, players, &cursor);
            }),
            u"")
      << "a null player word";
}

}  // namespace
}  // namespace bracket_tokens_test
