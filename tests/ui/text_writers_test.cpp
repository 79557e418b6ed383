/*
 * Calls the text writers directly with a value and a format, and compares the result with the
 * expected text hash and arguments. Write wraps the value the way the writers receive it, and the
 * bound table makes a chosen text write its own hash. Measures also depend on the regional options
 * in the shared game settings, so SetUp saves the settings and TearDown restores them. Most tests
 * are tables of cases placed on the boundaries where a writer changes its text or rounding.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/roster/league_date.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/text_writers.h"

namespace text_writers_test {

using namespace text_token_fixture;

class TextWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameMode_Settings();
    // The number beside a hash is how many arguments that text shows, and it has to agree with the
    // Rec expected in the cases. The extra text is the localized first name used in NameForms.
    texts_.Bind({{0xD656DA98u, 2}, {0xFB2BFA18u, 1}, {0x440E8E8Bu, 1}, {0x51017487u, 1}, {0xB8473418u, 1},
                 {0xBE0A88DFu, 1}, {0x22580A19u, 2}, {0xE631F099u, 1}, {0xF2F07C5Bu, 1}, {0x69068917u, 1},
                 {0x7A4D085Fu, 1}, {0x08430884u, 1}, {0x1C828446u, 1}, {0x82366A7Bu, 1}, {0x089E610Cu, 2},
                 {0x5E94C953u, 2}, {0x3C027E2Eu, 2}, {0x76AF5585u, 2}, {0x8AFA952Bu, 0}, {0x18C06A95u, 1},
                 {0x45B00F73u, 1}, {0x1148CB2Eu, 0}, {0xCC7137B8u, 0}, {0x413339D4u, 0}, {0x3AB68C84u, 2},
                 {0x9DF29C6Cu, 2}, {0xE930813Eu, 1}, {0xAAB557E0u, 1}, {0xA569A969u, 0}, {0x7013546Eu, 0}},
                {{0x5A5A0001u, u"Dee"}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameMode_Settings() = saved_;
  }
  GAME_SETTINGS saved_;
  RECORDING_TEXTS texts_;
};

// A writer receives the address of a pointer to the value, hence cell. An empty format is passed
// as null, meaning a token without parts, which differs from a lone closing brace.
template <typename T>
std::u16string Write(FORMAT_ARG_WRITER writer, T value, const std::u16string& format) {
  const T* cell = &value;
  return Written([&](KZSTRINGBUFFER* pipe) { writer(pipe, &cell, format.empty() ? nullptr : format.c_str()); });
}

// Expected reals go through the same float writer, so the cases don't depend on how it spells a
// number.
std::u16string Real(float x) {
  return Written([&](KZSTRINGBUFFER* p) { Util_WriteArgFloat(p, &x, nullptr); });
}

TEST_F(TextWriters, MeasuresFollowTheUnitSettings) {
  // 190 cm is 74.8 inches and gives 6 and 2, so inches are cut, not rounded. Unit 3 rounds 182.9
  // to 183, and unit 4 writes nothing.
  struct Case {
    int32_t unit;
    float cm;
    std::u16string out;
  } heights[] = {
      {0, 182.9f, Rec(0xD656DA98u, {u"6", u"0"})},  // 183 cm is 72 inches
      {0, 190.0f, Rec(0xD656DA98u, {u"6", u"2"})},
      {1, 182.9f, Rec(0xFB2BFA18u, {u"72"})},
      {3, 182.9f, Rec(0x51017487u, {Real(183.0f)})},
      {4, 182.9f, u""},
  };
  for (const Case& c : heights) {
    GameMode_SetRegionalOption0(c.unit);
    EXPECT_EQ(Write(&GameText_WriteHeight, c.cm, u""), c.out) << c.unit << " " << c.cm;
  }
  // 220 pounds is 99.8 kg, rounded to 100, and 15 * 14 + 10 in stones and pounds.
  struct Weight {
    int32_t unit, pounds;
    std::u16string out;
  } weights[] = {
      {0, 220, Rec(0xB8473418u, {u"220"})},
      {1, 220, Rec(0xBE0A88DFu, {u"100"})},
      {2, 220, Rec(0x22580A19u, {u"15", u"10"})},  // stones and pounds
  };
  for (const Weight& c : weights) {
    GameMode_SetRegionalOption1(c.unit);
    EXPECT_EQ(Write(&GameText_WriteWeight, c.pounds, u""), c.out) << c.unit;
  }
}

TEST_F(TextWriters, MoneyRangesAtEachBoundary) {
  const auto real = &Real;
  // Thousands are cut to whole numbers, so 999999 gives 999, while millions and billions are
  // written as reals. Exactly 1000000000 still counts as 1000 millions. From -1000 down the loss
  // has texts of its own that take the amount without its sign.
  struct Case {
    int32_t amount;
    std::u16string out;
  } cases[] = {
      {0, Rec(0x7A4D085Fu, {u"0"})},
      {999, Rec(0x7A4D085Fu, {u"999"})},
      {1000, Rec(0x69068917u, {u"1"})},
      {999999, Rec(0x69068917u, {u"999"})},
      {1000000, Rec(0xF2F07C5Bu, {real(1.0f)})},
      {1000000000, Rec(0xF2F07C5Bu, {real(1000.0f)})},
      {1500000000, Rec(0xE631F099u, {real(1.5f)})},
      // A small loss keeps its sign: never written as the gain it is not.
      {-1, Rec(0x7A4D085Fu, {u"-1"})},
      {-999, Rec(0x7A4D085Fu, {u"-999"})},
      {-1000, Rec(0x82366A7Bu, {u"1"})},
      {-1500, Rec(0x82366A7Bu, {u"1"})},
      {-1000000, Rec(0x1C828446u, {real(1.0f)})},
      {-1000000000, Rec(0x1C828446u, {real(1000.0f)})},
      {-1500000000, Rec(0x08430884u, {real(1.5f)})},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(&GameText_WriteMoney, c.amount, u""), c.out) << c.amount;
  // The field form writes only for an empty first name.
  EXPECT_EQ(Write(&GameText_WriteMoneyField, 2500, u"}"), u"<" + Rec(0x69068917u, {u"2"}) + u">");
  EXPECT_EQ(Write(&GameText_WriteMoneyField, 2500, Rest({0x1234u})), u"");
}

// With kMinSec the second part decides the carry: 75.3 gives 1 and 16 with kOn, 1 and 15 with
// kOther. No format at all acts like kOn. kGame rounds tenths up unless a second part is given, so
// 4.99 becomes 5 and 0 or stays 4 and 9. kWhole raises the seconds when a fraction is left but
// keeps the tenths: 4.2 gives 5 and 2, 4.0 gives 4 and 0.
TEST_F(TextWriters, ClockTimesAndTheirCarryUp) {
  constexpr uint32_t kMinSec = 0xE86B523Cu, kGame = 0x9D841CAAu, kWhole = 0xA354E18Cu, kShort = 0xBCAC4C60u,
                     kOn = 0x73A99DB9u, kOther = 0x0BADF00Du;
  struct Case {
    float s;
    std::u16string format;
    std::u16string out;
  } cases[] = {
      {75.3f, Rest({kOther}), Rec(0x76AF5585u, {u"15", u"3"})},  // minutes not shown
      {75.3f, Rest({kShort}), Rec(0x3C027E2Eu, {u"15", u"3"})},
      {75.3f, u"", Rec(0x5E94C953u, {u"1", u"16"})},               // hundredths carry up
      {75.3f, Rest({kMinSec, kOn}), Rec(0x5E94C953u, {u"1", u"16"})},
      {75.3f, Rest({kMinSec, kOther}), Rec(0x5E94C953u, {u"1", u"15"})},
      {59.99f, u"", Rec(0x089E610Cu, {u"1", u"0"})},               // carried into the minutes
      {75.3f, Rest({kGame}), Rec(0x5E94C953u, {u"1", u"15"})},     // never carries above a minute
      {4.99f, Rest({kGame}), Rec(0x3C027E2Eu, {u"5", u"0"})},      // tenths wrap into seconds
      {4.99f, Rest({kGame, kOther}), Rec(0x3C027E2Eu, {u"4", u"9"})},
      {59.95f, Rest({kGame}), Rec(0x3C027E2Eu, {u"59", u"9"})},    // held at 59.9
      {4.2f, Rest({kWhole}), Rec(0x76AF5585u, {u"5", u"2"})},
      {4.0f, Rest({kWhole}), Rec(0x76AF5585u, {u"4", u"0"})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Write(&GameText_WriteClockTime, c.s, c.format), c.out) << c.s << " " << static_cast<int>(&c - cases);
}

// Values are in minutes. Half a day is passed on as 720, and three days choose a text without
// numbers, which the extra part replaces with another. The pairs are coarse: 20 and 21 days both
// give 2 and 4.
TEST_F(TextWriters, DaysAwayAsDaysWeeksAndMonths) {
  constexpr int32_t kDay = 1440;
  struct Case {
    int32_t minutes;
    std::u16string format;
    std::u16string out;
  } cases[] = {
      {720, u"", Rec(0x45B00F73u, {u"720"})},
      {3 * kDay, u"", Rec(0x413339D4u)},
      {3 * kDay, Rest({0xF37E3E3Au}), Rec(0xCC7137B8u)},
      {14 * kDay, u"", Rec(0x9DF29C6Cu, {u"1", u"2"})},  // two weeks, none over
      {20 * kDay, u"", Rec(0x9DF29C6Cu, {u"2", u"4"})},
      {21 * kDay, u"", Rec(0x9DF29C6Cu, {u"2", u"4"})},
      {70 * kDay, u"", Rec(0x3AB68C84u, {u"1", u"2"})},  // nine weeks and more count months
      {100 * kDay, u"", Rec(0x3AB68C84u, {u"2", u"4"})},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(&GameText_WriteDaysAway, c.minutes, c.format), c.out) << c.minutes;
}

// The first part turns 0.25 into 250 under a second text, because values below one second are
// multiplied by 1000. The other known part writes the bare real, and an unknown part writes
// nothing.
TEST_F(TextWriters, SecondsAndRealsBySize) {
  const auto real = &Real;
  EXPECT_EQ(Write(&GameText_WriteRealOrSeconds, 2.5f, Rest({0xE883EF65u})), Rec(0xE930813Eu, {real(2.5f)}));
  EXPECT_EQ(Write(&GameText_WriteRealOrSeconds, 0.25f, Rest({0xE883EF65u})), Rec(0xAAB557E0u, {real(250.0f)}));
  EXPECT_EQ(Write(&GameText_WriteRealOrSeconds, 0.25f, Rest({0x3EF19C25u})), real(0.25f));
  EXPECT_EQ(Write(&GameText_WriteRealOrSeconds, 0.25f, Rest({0x1u})), u"");
}

TEST_F(TextWriters, NameForms) {
  const std::u16string s = Rec(0xA569A969u), s_after_s = Rec(0x7013546Eu);
  // The parts are first name, last name and nickname, each with a localized text id where 0 means
  // none. Next comes a flag that puts the last name first, then the short form of the leading
  // name: 0 gives D., 1 the full name, 2 Da., 3 Dan. and 4 writes nothing at all. The possessive
  // follows the name, not the letter written: D J takes the suffix for a final s because of Jones.
  struct Case {
    GAMETEXT_NAME_PARTS parts;
    std::u16string format;
    std::u16string out;
  } cases[] = {
      {{u"Dana", 0, u"Okafor", 0, u"Ace", 0, 0, 0}, Rest({0x65252CE7u}), u"Dana"},
      {{u"Dana", 0, u"Okafor", 0, u"Ace", 0, 0, 0}, Rest({0x7C4E4414u, 0xFEA352EDu}), u"Okafor" + s},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 1, 0}, Rest({0x3F33829Cu}), u"Okafor"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 1, 0}, Rest({0xF94D99DDu}), u"Dana"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x67BB6228u}), u"Dana"},
      {{u"", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x67BB6228u}), u"Okafor"},
      {{u"Dana", 0, u"Okafor", 0, u"Ace", 0, 0, 0}, Rest({0x67BB6228u}), u"Ace"},
      {{u"Dana", 0, u"Okafor", 0, u"Ace", 0, 0, 0}, Rest({0x08401923u, 0xD29ECA84u}), u"\"Ace\""},
      {{u"Dana", 0, u"Okafor", 0, u"DANA", 0, 0, 0}, Rest({0x08401923u}), u""},  // same as the first
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x777724AFu, 0xFEA352EDu}), u"Dana Okafor" + s},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 1, 0}, Rest({0x777724AFu}), u"Okafor Dana"},
      {{u"", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x777724AFu}), u"Okafor"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0xBD732821u}), u"Dana\nOkafor"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0xFC09C045u}), u"Okafor, Dana"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x8F8A8BC0u}), u"D.Okafor"},
      {{u"J.R.", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x8F8A8BC0u}), u"J.R.Okafor"},  // already initials
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 1}, Rest({0x8F8A8BC0u}), u"Dana Okafor"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 2}, Rest({0x8F8A8BC0u}), u"Da.Okafor"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 3}, Rest({0x8F8A8BC0u}), u"Dan.Okafor"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 4}, Rest({0x8F8A8BC0u}), u""},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 1, 0}, Rest({0x8F8A8BC0u}), u"O.Dana"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x9890F7C7u}), u"DO"},
      {{u"Dana", 0, u"Jones", 0, u"", 0, 0, 0}, Rest({0xC91F6440u, 0xFEA352EDu}), u"D J" + s_after_s},
      {{u"Dana", 0, u"Jones", 0, u"", 0, 0, 0}, Rest({0x7C4E4414u, 0xFEA352EDu}), u"Jones" + s_after_s},
      // A part's localized text wins over its stored text.
      {{u"Dana", 0x5A5A0001u, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x65252CE7u}), u"Dee"},
      {{u"Dana", 0, u"Okafor", 0, u"", 0, 0, 0}, Rest({0x1u}), u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Write(&GameText_WriteNameParts, c.parts, c.format), c.out) << static_cast<int>(&c - cases);
}

// Initials need a letter and a closing dot, so JR, J and 1. are refused. The packed date has the
// year in the low 16 bits, the month at bit 16 and the day at bit 24, then hour and minute in the
// second word. Packed months start at 1 and RosterData_MakeDate's at 0, so January goes from 1 to
// 0.
TEST(TextWriterHelpers, InitialsAndPackedDates) {
  EXPECT_EQ(GameText_IsInitials(u"J."), 1);
  EXPECT_EQ(GameText_IsInitials(u"J R."), 1);
  EXPECT_EQ(GameText_IsInitials(u"JR"), 0);
  EXPECT_EQ(GameText_IsInitials(u"J"), 0);
  EXPECT_EQ(GameText_IsInitials(u"1."), 0);
  EXPECT_EQ(GameText_LeagueDateFromPacked(2011u | (1u << 16) | (22u << 24), 13u | (45u << 8) | (30u << 16)),
            RosterData_MakeDate(2011, 0, 22, 13, 45));
}

}  // namespace text_writers_test
