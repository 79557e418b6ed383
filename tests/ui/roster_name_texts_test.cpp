/*
 * Checks how names and dates are turned into texts by binding a small localisation table with
 * telling formats and writing the results. The record, its names and the table share one block of
 * window memory that the fixture sets up and frees. A builder fills a TEXT_VALUE, which holds
 * either a text id or a node, and Written turns it into characters and releases it. Since every
 * node must be back by TearDown, each test also checks ownership.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/roster/league_date.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/roster_texts.h"
#include "ui/menu/text_value.h"

namespace roster_name_texts_test {

// Writing also uses the value up: it is released here, so a caller may fill it again but must not
// write it twice. A literal points at the caller's buffer, which has to live until this call.
std::u16string Written(TEXT_VALUE* value) {
  char16_t buffer[128];
  KZSTRINGBUFFER pipe(buffer, 128);
  TEXT_VALUE::Write(value, &pipe);
  std::u16string out(pipe.WideBuffer(), pipe.Length());
  TEXT_VALUE::Release(value);
  return out;
}

// Formats that show which one was chosen and where its parameters went.
class NameTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{ROSTERTEXT_FORMAT_PAIR, u"P({0}|{1})"},
                                      {ROSTERTEXT_FORMAT_INITIAL_FIRST, u"F({0}|{1})"},
                                      {ROSTERTEXT_FORMAT_INITIALS, u"I({0}|{1})"},
                                      {ROSTERTEXT_FORMAT_DATE, u"{0}/{1}"},
                                      {0x1234, u"Localised"},
                                      {0xfd67f830, u"January"}},
                                     &table));
    table_size = table.size();
    // One block holds everything: the player record at 0, the name texts from 8192 and the table
    // at 32768.
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, KZWINDOW_GRANULE);
    // The table is copied because the vector ends with SetUp, while the binding lasts until
    // TearDown.
    std::memcpy(block + 32768, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block + 32768, table_size), 1);
    player = reinterpret_cast<PLAYERDATA*>(block);
    // Taken last, so that the comparison in TearDown covers only what the test itself uses.
    free_before = TextValue_CountFreeNodes();
  }
  void TearDown() override {
    EXPECT_EQ(TextValue_CountFreeNodes(), free_before) << "a node was not given back";
    // The table lies inside the block, so it is unbound before the pages are freed.
    Util_GetLocalize().UnbindTable(block + 32768);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  // A slot is 128 bytes, which is 63 characters and the terminator. Slots 0 and 1 are the player's
  // names and slot 2 is the input of the name parts; a new text overwrites the slot's last one.
  char16_t* Text(int32_t slot, const char16_t* text) {
    auto* at = reinterpret_cast<char16_t*>(block + 8192 + 128 * slot);
    std::memcpy(at, text, (std::char_traits<char16_t>::length(text) + 1) * 2);
    return at;
  }
  // Sets up the one player for a case. The id names a localised given name in the table, and 0
  // means there is none, so the written name is used.
  void Name(const char16_t* given, const char16_t* family, int32_t swapped, int32_t style, uint32_t id = 0) {
    player->first_name = given ? Text(0, given) : nullptr;
    player->last_name = family ? Text(1, family) : nullptr;
    RosterRecord_StoreField(player, {8, 0, 32, 0}, static_cast<int32_t>(id));
    RosterRecord_StoreField(player, {156, 7, 1, 0}, swapped);
    RosterRecord_StoreField(player, {232, 30, 2, 0}, style);
  }
  uint8_t* block = nullptr;
  uint64_t table_size = 0;
  PLAYERDATA* player = nullptr;
  int32_t free_before = 0;
};

using PART = void (*)(TEXT_VALUE*, const char16_t*, char16_t*, int32_t, int32_t);
// Drops the limit, which this function does not take, so that it fits the same table as the other
// parts.
void FirstAndLastFour(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity, int32_t) {
  RosterData_GetFirstAndLastFourText(out, text, buffer, capacity);
}

TEST_F(NameTexts, NamePartsOfAText) {
  // Here is_buffer means that the result must point at the caller's buffer. The limit ends the
  // search for a blank: in "John Smith" the blank is at index 4, so a limit of 10 finds it and a
  // limit of 4 does not.
  struct CASE {
    const char* what;
    PART part;
    const char16_t* text;
    int32_t limit;
    const char16_t* out;
    bool is_buffer;
  } const cases[] = {
      {"second word", RosterData_GetSecondWordText, u"Van Der Berg", 20, u"Der", true},
      {"no second word", RosterData_GetSecondWordText, u"Smith", 20, u"Smith", false},
      {"second word past the limit", RosterData_GetSecondWordText, u"Jo Smith", 2, u"Jo Smith", false},
      {"first word", RosterData_GetFirstWordText, u"John Smith", 10, u"John", true},
      {"no blank within the limit", RosterData_GetFirstWordText, u"John Smith", 4, u"keep", true},
      {"first chars", RosterData_GetFirstCharsText, u"Jonathan", 9, u"Jona", true},
      {"first chars to the limit", RosterData_GetFirstCharsText, u"Jonathan", 2, u"Jo", true},
      {"first and last four", FirstAndLastFour, u"Jonathan", 0, u"Jthan", true},
      {"four or fewer", FirstAndLastFour, u"Jona", 0, u"", false},
      {"word and initial", RosterData_GetFirstWordAndInitialText, u"John Smith", 10, u"JohnS", true},
      {"word and nothing after", RosterData_GetFirstWordAndInitialText, u"John ", 10, u"John", true},
      {"no blank", RosterData_GetFirstWordAndInitialText, u"John", 10, u"", true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand so that an untouched buffer shows. The first-word part leaves it alone
    // when it finds no blank, while the word-and-initial part empties it.
    char16_t buffer[32] = u"keep";
    TEXT_VALUE out;
    c.part(&out, Text(2, c.text), buffer, 32, c.limit);
    if (c.is_buffer) {
      EXPECT_EQ(TextValue_GetLiteralText(out.Node()), buffer);
    }
    EXPECT_EQ(Written(&out), c.out);
  }
  TEXT_VALUE out;
  char16_t buffer[8] = u"keep";
  RosterData_GetSecondWordText(&out, nullptr, buffer, 8, 20);
  EXPECT_EQ(out.word, TEXT_VALUE_EMPTY);
}

// The parts used to write into a buffer of unstated size.
TEST_F(NameTexts, NamePartsNeverWritePastTheCapacity) {
  char16_t area[16];
  // Surrounds the buffer with '#' on both sides and checks that they survive. The limit of 30 is
  // longer than any of the texts, so only the capacity can cut them.
  const auto run = [&](PART part, const char16_t* text, int32_t capacity) {
    for (char16_t& c : area) c = u'#';
    TEXT_VALUE out;
    part(&out, Text(2, text), area + 1, capacity, 30);
    EXPECT_EQ(area[0], u'#');
    // With a capacity of 0 this covers everything from index 1, so not even a terminator may be
    // written.
    for (int32_t i = 1 + (capacity > 0 ? capacity : 0); i < 16; ++i) EXPECT_EQ(area[i], u'#') << i;
    return Written(&out);
  };
  // The capacity includes the terminator: 4 leaves room for three letters of "Derbyshire", and the
  // capacity of 1 further down for none.
  EXPECT_EQ(run(RosterData_GetSecondWordText, u"Van Derbyshire Berg", 4), u"Der");
  EXPECT_EQ(run(RosterData_GetFirstWordText, u"Bartholomew Smith", 5), u"Bart");
  EXPECT_EQ(run(RosterData_GetFirstCharsText, u"Jonathan", 3), u"Jo");
  // The first letter and the start of the last four, "J" and "than", are joined first and then cut
  // to two characters.
  EXPECT_EQ(run(FirstAndLastFour, u"Jonathan", 3), u"Jt");
  EXPECT_EQ(run(RosterData_GetFirstWordAndInitialText, u"John Smith", 4), u"Joh");
  EXPECT_EQ(run(RosterData_GetFirstWordAndInitialText, u"John Smith", 0), u"");
  EXPECT_EQ(run(RosterData_GetSecondWordText, u"Van Der Berg", 1), u"");
}

TEST_F(NameTexts, InitialsAreLettersAndStopsOrBlanks) {
  for (const char16_t* yes : {u"J.R.", u"A B", u"J.R", u"J.R.S"}) EXPECT_EQ(RosterData_IsWrittenInInitials(yes), 1);
  // A single letter is not enough, two letters need a stop or blank between them, and digits do
  // not count as letters.
  for (const char16_t* no : {u"Jo", u"J", u"", u"ab", u"1.2."}) EXPECT_EQ(RosterData_IsWrittenInInitials(no), 0);
  EXPECT_EQ(RosterData_IsWrittenInInitials(nullptr), 0);
}

TEST_F(NameTexts, PlayerNameDisplays) {
  struct CASE {
    const char* what;
    const char16_t* given;
    const char16_t* family;
    int32_t swapped, style;
    uint32_t id;
    const char16_t *given_name, *given_initial, *family_initial, *full, *initials, *initial_family, *short_name;
  } const cases[] = {
      {"plain", u"John", u"Smith", 0, 0, 0, u"John", u"J", u"S", u"P(Smith|John)", u"I(S|J)", u"F(Smith|J)",
       u"I(S|John)"},
      {"given in initials", u"J.R.", u"Smith", 0, 0, 0, u"J.R.", u"J.R.", u"S", u"P(Smith|J.R.)", u"I(S|J.R.)",
       u"F(Smith|J.R.)", u"I(S|J.R.)"},
      {"localised given name", u"J.R.", u"Smith", 0, 0, 0x1234, u"Localised", u"Localised", u"S",
       u"P(Smith|Localised)", u"I(S|Localised)", u"F(Smith|Localised)", u"I(S|Localised)"},
      {"style 1 keeps the family name", u"John", u"Smith", 0, 1, 0, u"John", u"J", u"Smith", u"P(Smith|John)",
       u"P(Smith|J)", u"F(Smith|J)", u"P(Smith|John)"},
      {"family in initials", u"John", u"K.T.", 0, 0, 0, u"John", u"J", u"K.T.", u"P(K.T.|John)", u"F(K.T.|J)",
       u"F(K.T.|J)", u"F(K.T.|John)"},
      {"name order swapped", u"Yao", u"Ming", 1, 0, 0, u"Ming", u"M", u"Y", u"P(Yao|Ming)", u"I(Y|M)",
       u"F(Ming|M)", u"I(Y|Ming)"},
      {"no family name", u"Pele", u"", 0, 0, 0, u"Pele", u"P", u"", u"P(|Pele)", u"I(|P)", u"F(|P)",
       u"F(|Pele)"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Name(c.given, c.family, c.swapped, c.style, c.id);
    TEXT_VALUE v;
    // The one value serves all seven getters, because each Written call releases it before the
    // next fills it.
    RosterData_GetDisplayGivenName(&v, player);
    EXPECT_EQ(Written(&v), c.given_name);
    RosterData_GetDisplayGivenInitial(&v, player);
    EXPECT_EQ(Written(&v), c.given_initial);
    RosterData_GetDisplayFamilyInitial(&v, player);
    EXPECT_EQ(Written(&v), c.family_initial);
    RosterData_GetFullNameText(&v, player);
    EXPECT_EQ(Written(&v), c.full);
    RosterData_GetInitialsText(&v, player, 0);
    EXPECT_EQ(Written(&v), c.initials);
    RosterData_GetInitialAndFamilyText(&v, player);
    EXPECT_EQ(Written(&v), c.initial_family);
    RosterData_GetShortNameText(&v, player);
    EXPECT_EQ(Written(&v), c.short_name);
  }
  Name(u"John", u"Smith", 0, 0);
  TEXT_VALUE v;
  // The last argument forces the initial-first format, where 0 gave I(S|J) for the same player.
  RosterData_GetInitialsText(&v, player, 1);
  EXPECT_EQ(Written(&v), u"F(S|J)") << "forced";
  RosterData_GetFullNameText(&v, nullptr);
  EXPECT_EQ(v.word, TEXT_VALUE_EMPTY);
}

TEST_F(NameTexts, CalendarTexts) {
  TEXT_VALUE v;
  RosterData_GetMonthNameText(&v, 0);
  // A word with its lowest bit set is a text id, so January's 0xfd67f830 appears as 0xfd67f831.
  // Months count from 0 to 11, and 12 gives the empty value.
  EXPECT_EQ(v.word, 0xfd67f831u);
  EXPECT_EQ(Written(&v), u"January");
  RosterData_GetMonthNameText(&v, 11);
  // Only the word is compared, since the table has no text for this month.
  EXPECT_EQ(v.word, 0xe3faf33bu);
  RosterData_GetMonthNameText(&v, 12);
  EXPECT_EQ(v.word, TEXT_VALUE_EMPTY);
  RosterData_GetWeekdayNameText(&v, 0);
  EXPECT_EQ(v.word, 0x87994b8bu);
  RosterData_GetWeekdayNameText(&v, 6);
  EXPECT_EQ(v.word, 0xe0aa0eefu);
  RosterData_GetWeekdayNameText(&v, -1);
  EXPECT_EQ(v.word, TEXT_VALUE_EMPTY);
  RosterData_GetDateText(&v, 0);
  EXPECT_EQ(v.word, TEXT_VALUE_EMPTY);
  EXPECT_EQ(Written(&v), u"");
  // The month passed here counts from 0 as well, so 2 is March and is written as 3.
  RosterData_GetDateText(&v, RosterData_MakeDate(2013, 2, 5, 10, 0));
  EXPECT_EQ(Written(&v), u"3/5") << "month first in region 0";
}

TEST_F(NameTexts, FormatsShareTheirTextParameters) {
  TEXT_VALUE inner, outer, copy, date_format, pair_format, month;
  // The lowest bit is set by hand to make the word a text id and not a node.
  date_format.word = ROSTERTEXT_FORMAT_DATE | 1u;
  pair_format.word = ROSTERTEXT_FORMAT_PAIR | 1u;
  const int32_t day = 7, number = 8;
  TEXT_ARGS<2> numbers{{{&day, TextValue_ArgInt}, {&number, TextValue_ArgInt}}};
  TEXT_VALUE::FromText(&inner, &date_format, numbers.get());
  RosterData_GetMonthNameText(&month, 0);
  // A text can be an argument of another text: the inner one writes 7/8 into {0} and the month's
  // name goes into {1}.
  TEXT_ARGS<2> texts{{{&inner, TextValue_ArgText}, {&month, TextValue_ArgText}}};
  TEXT_VALUE::FromText(&outer, &pair_format, texts.get());
  TEXT_VALUE::Release(&inner);  // the argument keeps its own share
  // The copy shares the node with the outer value. Writing the outer one releases its share, and
  // the copy must still write the whole text after that.
  TEXT_VALUE::Assign(&copy, &outer, 0);
  EXPECT_EQ(Written(&outer), u"P(7/8|January)");
  EXPECT_EQ(Written(&copy), u"P(7/8|January)");
  TEXT_VALUE unknown, unknown_format;
  // 0x777 already has its lowest bit set, so it reads as an id, but the table has no such text.
  unknown_format.word = 0x777;
  TEXT_VALUE::FromText(&unknown, &unknown_format, nullptr);
  EXPECT_EQ(Written(&unknown), u"") << "a format no table holds";
}

}  // namespace roster_name_texts_test
