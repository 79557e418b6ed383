/*
 * Checks which localised texts the timeline writes, and with which arguments, by binding recorded
 * texts to the ids and comparing the written strings. The fixture binds the ids and installs the
 * career services before each test and removes both after it, as they are global. Timelines and
 * entries are built in place and passed through a pointer to a pointer, as the token functions
 * expect. The team name test replaces the bound texts with a single pattern and catches the output
 * in a text element.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/font/text.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/timeline_text.h"

namespace timeline_text_test {
namespace {

using namespace text_token_fixture;

// Only reward 4 has a text; other rewards give id 0. The fixed "Rookie year" reappears as the
// second argument of the type 3 sentence.
const GAMETEXT_TIMELINE_SERVICES kCareer = {[](int32_t reward) { return reward == 4 ? 0x7E7A0004u : 0u; },
                                            [] { return u"Rookie year"; }};

class TimelineText : public ::testing::Test {
 protected:
  void SetUp() override {
    GameText_SetTimelineServices(&kCareer);
    // Each id is paired with the number of arguments its text takes, so an expected Rec lists that
    // many, and an id with 0 is expected as a plain Hex.
    texts_.Bind({{0xA7EF05EDu, 2}, {0x23D130D8u, 0}, {0xDE3B1F46u, 0}, {0xE16D20F3u, 0}, {0xCB0D9FE4u, 0},
                 {0x0C0D1089u, 0}, {0x1524A9E9u, 1}, {0x6AD2EF13u, 0}, {0x15F8B8C8u, 0}, {0x75CA63F8u, 4},
                 {0x0AA6C9FDu, 4}, {0x8A79874Eu, 1}, {0x70EC752Eu, 1}, {0x7E7A0004u, 0}, {0x62863013u, 2},
                 {0x705DD256u, 0}, {0xCC2C2432u, 0}, {0xD74BF9FAu, 2}});
  }
  void TearDown() override {
    GameText_SetTimelineServices(nullptr);
    texts_.Unbind();
  }
  // `cell` and `rest` are named locals because the expansion works through their addresses, which
  // must stay valid until Written returns.
  static std::u16string Token(const GAMETEXT_TIMELINE& t, uint32_t name) {
    const GAMETEXT_TIMELINE* cell = &t;
    const std::u16string rest = Rest({name});
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandTimelineToken(p, &cell, rest.c_str()); });
  }
  static std::u16string Sentence(const GAMETEXT_TIMELINE_ENTRY& e) {
    const GAMETEXT_TIMELINE_ENTRY* cell = &e;
    return Written([&](KZSTRINGBUFFER* p) { GameText_WriteTimelineEntry(p, &cell); });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(TimelineText, PagingLoadingSelectionAndCount) {
  const GAMETEXT_TIMELINE_ENTRY entry{0, 5, 0, 0, 0};
  const GAMETEXT_TIMELINE_ENTRY* const three[3] = {&entry, &entry, &entry};
  const GAMETEXT_TIMELINE_PAGES one_page{1, 0, three}, three_pages{3, 0, three};
  // `single` and `paged` differ in each thing a token tests: no selection against index 2, one
  // page against three, 4 of 4 loaded against 4 of 9. Page index 0 is shown as "1" of "3", so the
  // display counts from one.
  const GAMETEXT_TIMELINE single{-1, &one_page, 4, 4, 7}, paged{2, &three_pages, 4, 9, 7};
  struct CASE {
    const GAMETEXT_TIMELINE* timeline;
    uint32_t name;
    std::u16string out;
  } cases[] = {
      {&single, 0x4BC741F3u, u""},  // one page: no page number
      {&paged, 0x4BC741F3u, Rec(0xA7EF05EDu, {u"1", u"3"})},
      {&single, 0xD04212E2u, u""},
      {&paged, 0xD04212E2u, Hex(0x23D130D8u)},
      {&paged, 0x51A5B9D2u, Hex(0xDE3B1F46u)},
      {&single, 0x0011F406u, u""},
      {&paged, 0x0011F406u, Hex(0xE16D20F3u)},  // more to load
      {&paged, 0x59AC09D2u, Hex(0xCB0D9FE4u)},
      {&single, 0x7737F032u, Hex(0x0C0D1089u)},  // nothing selected
      {&paged, 0x7737F032u, u""},
      {&paged, 0x8D179E83u, Rec(0x1524A9E9u, {u"7"})},
      {&paged, 0xDC62BADBu, Hex(0x6AD2EF13u)},  // the current entry's title
      {&paged, 0x1234u, u""},
  };
  for (const CASE& c : cases) EXPECT_EQ(Token(*c.timeline, c.name), c.out) << std::hex << c.name;
  // With no pages there is no current entry to look up, and the tokens that depend on one write
  // nothing.
  const GAMETEXT_TIMELINE no_pages{-1, nullptr, 0, 0, 0};
  EXPECT_EQ(Token(no_pages, 0xDC62BADBu), u"");
  EXPECT_EQ(Token(no_pages, 0x9C0BDACEu), u"");
}

TEST_F(TimelineText, EntrySentencesByType) {
  // Months count from 0, so 2 is March. `march_late` shares the month of `march` and differs only
  // in the day, which has to select the one-month text.
  const uint32_t march = RosterData_MakeDate(2011, 2, 3, 12, 0), april = RosterData_MakeDate(2011, 3, 9, 12, 0);
  const uint32_t march_late = RosterData_MakeDate(2011, 2, 30, 12, 0);
  struct CASE {
    // Type 13 keeps its two dates in the last two fields, cast because these are signed. Empty
    // arguments still hold their place: the kind stays second although the first is empty.
    GAMETEXT_TIMELINE_ENTRY entry;
    std::u16string out;
  } cases[] = {
      // Dates in two months use the two-month text; the named kind is index a.
      {{0, 13, 1, static_cast<int32_t>(march), static_cast<int32_t>(april)},
       Rec(0x75CA63F8u, {u"", Hex(0xCC2C2432u), u"", u""})},
      {{0, 13, 0, static_cast<int32_t>(march), static_cast<int32_t>(march_late)},
       Rec(0x0AA6C9FDu, {u"", Hex(0x705DD256u), u"", u""})},
      {{0, 2, 0, 0, 0}, Rec(0x8A79874Eu, {u""})},  // the career player only
      {{0, 1, 4, 0, 0}, Rec(0x70EC752Eu, {Hex(0x7E7A0004u)})},
      {{0, 3, 0, 0, 0}, Rec(0x62863013u, {u"", u"Rookie year"})},
      {{0, 30, 0, 0, 0}, Rec(0xD74BF9FAu, {u"", u""})},
      {{0, 39, 0, 0, 0}, u""},
      {{0, -1, 0, 0, 0}, u""},
  };
  // Types 39 and -1 lie just outside the known range and must write nothing rather than index past
  // a table; type 38 below still has a title.
  for (const CASE& c : cases) EXPECT_EQ(Sentence(c.entry), c.out) << c.entry.type;
  const GAMETEXT_TIMELINE_ENTRY last{0, 38, 0, 0, 0};
  const GAMETEXT_TIMELINE_ENTRY* cell = &last;
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) { GameText_WriteTimelineTitle(p, &cell); }), Hex(0x15F8B8C8u));
}

// A text element that keeps what it was asked to print.
class KEPT_TEXT final : public KZTEXT {
 public:
  // Formats into a local buffer and keeps a copy, since the buffer ends with the call. `arguments`
  // may be null, which is passed on as an empty list.
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
    char16_t out[128];
    KZSTRINGBUFFER pipe(out, 128);
    Util_GetLocalize().FormatString(&pipe, text_id, arguments ? *arguments : nullptr);
    printed = std::u16string(out, pipe.Length());
  }
  std::u16string printed;
};

TEST_F(TimelineText, ATeamsNameIsPrintedThroughItsTeamTokens) {
  // The fixture has already bound the sentence texts, so these are released before the pattern is
  // bound; TearDown then unbinds the new set.
  texts_.Unbind();
  texts_.Bind({}, {{0xA7EF01CAu, u"<{0:" + TokenName(0x62D10724u) + u"}>"}});
  auto* team = static_cast<TEAMDATA*>(UiTest_EnsureUiHeap()->Alloc(sizeof(TEAMDATA), 16, 4, 0x7E57, __LINE__));
  // The heap returns raw memory, so the record is zeroed and text380 becomes the only field with
  // content.
  std::memset(static_cast<void*>(team), 0, sizeof *team);
  team->text380 = const_cast<char16_t*>(UiTest_Text(u"Harbor"));
  KEPT_TEXT text;
  GameText_PrintTeamName(&text, team);
  EXPECT_EQ(text.printed, u"<Harbor>");
  GameText_PrintTeamName(&text, nullptr);
  EXPECT_EQ(text.printed, u"<>") << "no team: the text without its name";
  UiTest_EnsureUiHeap()->Free(team, 0x7E57, __LINE__);
}

}  // namespace
}  // namespace timeline_text_test
