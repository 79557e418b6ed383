/*
 * Expands the tokens of a contract offer and compares them with wording from a small string table
 * bound for each test. The cases vary one packed word that holds the raise kind, the option level
 * and a flag which replaces figures with fixed texts. Expected amounts come from the program's own
 * money writer, so they follow its format. The last test reaches the same tokens through a
 * dialog's offer slot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/game_mode/state/league_state.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "ui/text/contract_offer_text.h"
#include "ui/text/tokens/text_writers.h"

namespace contract_offer_text_test {

// With this bit set, the years token writes the rookie scale text, and the salary total and the
// option write n/a.
constexpr uint32_t kF2 = 1u << 10;
constexpr uint32_t Raise(uint32_t kind) { return kind << 18; }
// The level is signed and kept in three bits, 21 to 23, in two's complement: -4 & 7 is 4 and 3
// stays 3, so the range is -4 to 3.
constexpr uint32_t Level(int32_t level) { return (static_cast<uint32_t>(level) & 7u) << 21; }

class ContractOfferText : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{0x806C8873u, u"${0}"},
                                      {0xF2F07C5Bu, u"{0}M"},
                                      {0x59ADF639u, u"n/a"},
                                      {0x3AC7A625u, u"rookie scale"},
                                      {0x214FDDF2u, u"low"},
                                      {0x2FAFF4A1u, u"even"},
                                      {0x12E04E9Du, u"top"}},
                                     &table));
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
  }
  void TearDown() override {
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  static std::u16string Expand(const CONTRACT_OFFER& offer, const char16_t* rest) {
    char16_t out[128];
    KZSTRINGBUFFER pipe(out, 128);
    const CONTRACT_OFFER* cell = &offer;
    const char16_t* cursor = rest;
    GameText_ExpandContractOfferToken(&pipe, &cell, &cursor);
    return std::u16string(out, pipe.Length());
  }
  // The dollar sign is added by hand because GameText_WriteMoney writes the bare amount, and the
  // token then puts it into the text ${0}.
  static std::u16string Money(int32_t amount) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    const int32_t* cell = &amount;
    GameText_WriteMoney(&pipe, &cell, nullptr);
    return u"$" + std::u16string(out, pipe.Length());
  }
  uint8_t* block = nullptr;
};

TEST_F(ContractOfferText, TokensWriteYearsTotalsAndLevels) {
  // If the money format showed both amounts alike, the cases for kinds 1 and 3 could not tell a
  // raise from a flat salary.
  ASSERT_NE(Money(3300000), Money(3000000));
  // Over 3 years kind 1 gives 1,000,000 + 1,100,000 + 1,200,000 = 3,300,000, kind 3 stays flat,
  // and kind 4 falls by 50,000 a year: 1,000,000 + 950,000 + 900,000 = 2,850,000.
  struct Case {
    uint32_t word4;
    const char16_t* rest;
    std::u16string out;
  } cases[] = {
      // 1,000,000 rising 10 % of the first year a year over 3 years.
      {Raise(1), u"SALARY:TOTAL}", Money(3300000)},
      {Raise(3), u"SALARY:TOTAL}", Money(3000000)},
      {Raise(4), u"SALARY:TOTAL}", Money(2850000)},
      {Raise(1), u"SALARY:OTHER}", u""},
      {Raise(1) | kF2, u"SALARY:TOTAL}", u"n/a"},
      {0, u"YEARS:NUMBER}", u"$3"},
      {kF2, u"YEARS:NUMBER}", u"rookie scale"},
      {Level(-4), u"OPTION}", u"low"},
      {Level(0), u"OPTION}", u"even"},
      {Level(3), u"OPTION}", u"top"},
      {Level(3) | kF2, u"OPTION}", u"n/a"},
      {0, u"ROLE}", u""},  // only with the franchise's option on
      {0, u"PLAYER:NAME}", u""},  // the offer names no player
      {0, u"OTHER}", u""},
  };
  for (const Case& c : cases) {
    const CONTRACT_OFFER offer{0xFFFFu, 255, 3, c.word4, 1000000};
    EXPECT_EQ(Expand(offer, c.rest), c.out) << static_cast<int>(&c - cases);
  }
}

TEST_F(ContractOfferText, TheDialogsOfferSlotHandsTheRestOn) {
  const CONTRACT_OFFER offer{0xFFFFu, 255, 2, Level(3), 500000};
  DIALOG_PARAMETER_BLOCK parameters;
  VelkoMenu_ClearParameterBlock(&parameters);
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const DIALOG_PARAMETER_BLOCK* cell = &parameters;
  const char16_t* rest = u"OPTION}";
  // An empty slot must leave the cursor where it is, since the second call reads OPTION} through
  // the same one.
  GameText_ExpandDialogName(&pipe, &cell, 0x76150FEAu, &rest);
  EXPECT_EQ(pipe.Length(), 0) << "an empty slot";
  // The slot holds the offer's address as an integer, so the offer has to stay alive until the
  // expansion is done.
  parameters.words[DIALOG_SLOT_CONTRACT] = reinterpret_cast<uintptr_t>(&offer);
  GameText_ExpandDialogName(&pipe, &cell, 0x76150FEAu, &rest);
  EXPECT_EQ(std::u16string(out, pipe.Length()), u"top");
}

}  // namespace contract_offer_text_test
