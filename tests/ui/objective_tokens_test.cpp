#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(GameText_GetObjectiveTierText(&o), c.text) << c.kind << " " << c.current;
  }
}

TEST(ObjectiveTokens, NamesAndPlayerPairs) {
  RECORDING_TEXTS texts;
  texts.Bind({{0x19D5B9A8u, 0}, {0x3255EB47u, 1}});
  const PLAYER_OBJECTIVE o{15, 0.0f, 0.0f, 0, 0};
  const std::u16string name = Rest({0x68B693B2u}), other = Rest({0x1u});
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_WriteObjectiveName(p, &o, name.c_str()); }), Hex(0x19D5B9A8u));
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_WriteObjectiveName(p, &o, other.c_str()); }), u"");
  const GAMETEXT_PLAYER_PAIR pair{nullptr, nullptr, 6};
  const std::u16string position = Rest({0x801F78B9u}), first = Rest({0x68E1BDE3u, 0x1B3F6DEDu});
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandPlayerPairToken(p, &pair, position.c_str()); }),
            Rec(0x3255EB47u, {u"7"}))
      << "a position past 4 as its number";
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandPlayerPairToken(p, &pair, first.c_str()); }), u"");
  texts.Unbind();
}

}  // namespace
}  // namespace objective_tokens_test
