/*
 * Calls the position, period, play-log and venue writers directly and compares their output with
 * the record kept by a table of stand-alone texts. No league is loaded: positions, events and a
 * venue are made by hand. A token writer takes the output buffer, the address of its value and the
 * names that are left of its path, so the tests build that path with Rest and expect nested hashes
 * and arguments back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/position_tokens.h"

namespace event_tokens_test {

using namespace text_token_fixture;

class EventTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    texts_.Bind({{0x6B685835u, 1}, {0x82BD3B57u, 0}, {0x1D93F353u, 0}, {0x00204A0Au, 0}, {0x206AF98Au, 0},
                 {0x6C099FC9u, 1}, {0x7E8078D8u, 2}, {0x8378B074u, 3}, {0xE97AF12Au, 1}, {0x868D8C61u, 1},
                 {0xE50DC2E3u, 3}, {0x9D25A0A7u, 0}, {0xAF3C92BFu, 0}, {0x3FF0D7A5u, 0}, {0xA569A969u, 0},
                 {0x7013546Eu, 0}, {0x541AC251u, 2}, {0x5A5A0003u, 0}, {0xBEB23BAEu, 0}});
  }
  RECORDING_TEXTS texts_;
};

TEST_F(EventTokens, PositionsAndPeriods) {
  // Position 5 stands for none and still writes the outer text, with an empty argument in its
  // short form. Position 6 is out of range and an unknown form has no meaning: both write nothing
  // at all, not even the outer text.
  struct Case {
    int32_t position;
    uint32_t form;
    std::u16string out;
  } cases[] = {
      {5, 0x787C5212u, Rec(0x6B685835u, {u""})},  // no short name for none
      {5, 0x55A1DEBEu, Rec(0x6B685835u, {Hex(0x82BD3B57u)})},
      {0, 0x787C5212u, Rec(0x6B685835u, {Hex(0x1D93F353u)})},
      {1, 0x0AA1474Au, Rec(0x6B685835u, {Hex(0x00204A0Au)})},  // guards
      {6, 0x787C5212u, u""},
      {0, 0x1u, u""},
  };
  for (const Case& c : cases) {
    const std::u16string format = Rest({c.form});
    EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandPositionToken(p, &c.position, format.c_str()); }), c.out)
        << c.position;
  }
  EXPECT_EQ(Written([](KZSTRINGBUFFER* p) { GameText_WritePeriodName(p, 0); }), Hex(0x206AF98Au));
  // Period 6 is written as number 3: periods 0 to 3 come first, so 4 is the first extra one and 6
  // the third.
  EXPECT_EQ(Written([](KZSTRINGBUFFER* p) { GameText_WritePeriodName(p, 6); }), Rec(0x6C099FC9u, {u"3"}));
}

TEST_F(EventTokens, PlayLogLinesAndTheirClock) {
  // An empty team is enough for the event of kind 11, which just needs a team pointer that isn't
  // null.
  static const TEAMDATA kTeam{};
  const TEAMDATA* team = &kTeam;
  struct Case {
    SIM_GAME_EVENT event;
    bool prefix;
    std::u16string out;
  } cases[] = {
      {{1, nullptr, nullptr, nullptr, 4.99f, 0}, false, Rec(0xE50DC2E3u, {u"4", u"59", Hex(0x3FF0D7A5u)})},
      {{1, nullptr, nullptr, nullptr, 4.9917f, 0}, false, Rec(0xE50DC2E3u, {u"4", u"60", Hex(0x3FF0D7A5u)})},
      // Kind 0 with nobody: the clock and the period name, never the prefix.
      {{0, nullptr, nullptr, nullptr, 7.5f, 0}, true, Rec(0x7E8078D8u, {u"7", u"30"}) + Hex(0x206AF98Au)},
      {{0, nullptr, nullptr, nullptr, 0.0f, 6}, false, Rec(0x7E8078D8u, {u"0", u"0"}) + Rec(0x6C099FC9u, {u"3"})},
      {{11, nullptr, nullptr, team, 1.0f, 0}, false, Rec(0x868D8C61u, {Hex(0xAF3C92BFu)})},
      {{22, nullptr, nullptr, nullptr, 1.0f, 0}, false, u""},
  };
  for (const Case& c : cases) {
    // The writer takes the address of a pointer to the event, so the pointer needs a variable of
    // its own.
    const SIM_GAME_EVENT* cell = &c.event;
    const std::u16string format = c.prefix ? Rest({0x19982A4Fu, 0xB52CA755u}) : Rest({0x19982A4Fu});
    EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_ExpandGameEventToken(p, &cell, format.c_str()); }), c.out)
        << static_cast<int>(&c - cases);
  }
}

TEST_F(EventTokens, VenueNamesExtrasAndClassicSeasons) {
  // One block holds the venue at its start, the name at byte 256 and the extra at 384. The venue
  // must stay within 256 bytes and the name, with its terminator, within 128.
  auto* raw = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(raw, nullptr);
  auto* venue = new (raw) STADIUMDATA();
  std::memset(venue, 0, sizeof *venue);
  char16_t* name = reinterpret_cast<char16_t*>(raw + 256);
  char16_t* extra = reinterpret_cast<char16_t*>(raw + 384);
  // 24 bytes are 11 letters and the terminator, 12 * 2; further down "Old" takes (3 + 1) * 2 = 8.
  std::memcpy(name, u"Harbor Hall", 24);
  venue->texts[0] = name;
  venue->texts[1] = name;
  venue->texts[7] = extra;  // empty
  venue->word48 = 553u | (8u << 17);
  auto expand = [&](std::initializer_list<uint32_t> names) {
    const std::u16string format = Rest(names);
    const STADIUMDATA* cell = venue;
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandVenueToken(p, &cell, format.c_str()); });
  };
  EXPECT_EQ(expand({0x68B693B2u, 0x333692B3u}), u"Harbor Hall") << "an empty extra has no parentheses";
  EXPECT_EQ(expand({0x68B693B2u, 0xCDCD4F7Fu}), u"Harbor Hall" + Rec(0x541AC251u, {u"89", u"92"}));
  std::memcpy(extra, u"Old", 8);
  EXPECT_EQ(expand({0x68B693B2u, 0x333692B3u}), u"Harbor Hall (Old)");
  // A hash writes its text; the possessive still follows the stored name.
  venue->value0 = 0x5A5A0003;
  EXPECT_EQ(expand({0x68B693B2u, 0x0D0244DCu, 0xFEA352EDu}), Hex(0x5A5A0003u) + Hex(0xA569A969u));
  EXPECT_EQ(expand({0xBA4BBA9Du}), Hex(0xBEB23BAEu));
  // The venue was constructed in place inside these pages, so they are freed as a whole and it
  // must not be deleted.
  Window_FreePages(raw, KZWINDOW_GRANULE);
}

}  // namespace event_tokens_test
