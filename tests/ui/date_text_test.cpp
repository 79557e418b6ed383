/*
 * Checks that dates, ordinals and possessive endings come out as the right localized text. The
 * fixture binds a small string table whose entries carry distinctive punctuation, so the output
 * shows which entry was picked and which arguments filled it. A test sets the regional options,
 * hands a value and a token name or format to an expander, and compares what reached a
 * KZSTRINGBUFFER. The bound table and the game settings are shared by the whole process, so the
 * fixture puts them back after a test; the weekday test needs neither. Months count from 0 and
 * days from 1 throughout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/roster/league_date.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "ui/text/date_text.h"

namespace date_text_test {

// Token names as the expanders receive them. The cases below pair kWeekdayB with the abbreviated
// weekday and kWeekdayA with the full one; kDialogDate goes to the dialog expander, the others to
// GameText_ExpandDateName.
constexpr uint32_t kWeekdayB = 0x74CB2995u, kWeekdayA = 0x3F156094u, kDay = 0x73076B1Au, kYear = 0x8D179E83u,
                   kShortMonth = 0x841C27DDu, kDayLongMonthYear = 0x30F7982Au, kSeason = 0x71095245u,
                   kClock = 0x590175F1u, kClockSeconds = 0xA7B29FF7u, kOrdinalDayMonth = 0x65D42062u,
                   kDialogDate = 0xAA0CF5B7u;

class DateText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests change regional options 2 and 3, which would leak into later tests without this
    // copy.
    saved = GameMode_Settings();
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{0xC871649Eu, u"<{0}>"},
                                      {0x0C6DC83Bu, u"Sat"},
                                      {0x130563C5u, u"Saturday"},
                                      {0x30FB76C9u, u"Jan"},
                                      {0x490C1522u, u"January"},
                                      {0x1AB069A7u, u"{0}.{1}.{2}"},
                                      {0x657ED5D7u, u"{0} {1}, {2}"},
                                      {0xF2359E6Cu, u"[{0:ORDINAL}] of {1}"},
                                      {0x88E20525u, u"{0} [{1}]"},
                                      {0xCBE3B48Fu, u"{0}{1}"},
                                      {0x5E68205Fu, u"nd"},         // suffix A 2
                                      {0x0E40D95Fu, u"th"},         // suffix A 12
                                      {0x4E5E543Au, u"a"},          // suffix B 2
                                      {0xF618C65Du, u"twenty-second"},
                                      {0xA569A969u, u"'s"},
                                      {0x7013546Eu, u"'"},
                                      {0x52EB639Au, u"{0}/{1}"},
                                      {0x295FE567u, u"{0}h{1}"},
                                      {0xB92ADDA7u, u"{0}:{1} pm"},
                                      {0x98E580E1u, u"{0}:{1} am"},
                                      {0xEB39214Cu, u"{0}:{1}:{2}"}},
                                     &table));
    // One granule has to hold the whole table, since the copy below takes table.size() bytes.
    // Whoever adds many strings must raise the page size here and in TearDown together.
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
  }
  // The table is unbound by the same pointer that was bound, and before its pages go back, so the
  // localizer is not left with a table in freed memory.
  void TearDown() override {
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
    GameMode_Settings() = saved;
  }
  // Takes the length from the pipe and not from a terminator, so an empty result compares equal to
  // u"" even though the out array starts uninitialised.
  static std::u16string Written(const char16_t* out, KZSTRINGBUFFER& pipe) {
    return std::u16string(out, pipe.Length());
  }
  GAME_SETTINGS saved;
  uint8_t* block = nullptr;
};

TEST(DateWeekday, CountsLeapDaysFromMarchOnly) {
  struct Case {
    // Weekdays count from 0 for Sunday: 1 January 2000 was a Saturday, 6. The pair in 2024 steps
    // over 29 February, from 4 to 5. 2100 is no leap year, so its 1 March is a Monday, 1; a stray
    // leap day would give 2.
    int32_t year, month, day, weekday;
  } cases[] = {{2000, 0, 1, 6}, {2024, 1, 29, 4}, {2024, 2, 1, 5}, {2100, 2, 1, 1}, {1999, 11, 31, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(GameText_GetWeekday(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

TEST_F(DateText, FormsFollowTheDateOrderAndClockSettings) {
  // GAMETEXT_DATE is filled from the smallest unit up: second, minute, hour, day, month, year. {7,
  // 8, 9, ...} therefore reads 9:8:7. Numbers are not padded, so five past midnight is 12:5 am,
  // and the season of 1999 ends in 2000 % 100, written as a bare 0. A name that is not known
  // writes nothing.
  struct Case {
    int32_t day_first, clock24;
    GAMETEXT_DATE date;
    uint32_t name;
    std::u16string out;
  } cases[] = {
      {0, 0, {0, 0, 0, 22, 0, 2011}, kWeekdayB, u"<Sat>"},
      {0, 0, {0, 0, 0, 22, 0, 2011}, kWeekdayA, u"<Saturday>"},
      {0, 0, {0, 0, 0, 22, 0, 2011}, kDay, u"<22>"},
      {0, 0, {0, 0, 0, 22, 0, 2011}, kYear, u"<2011>"},
      {0, 0, {0, 0, 0, 22, 0, 2011}, kShortMonth, u"<Jan>"},
      {1, 0, {0, 0, 0, 22, 0, 2011}, kDayLongMonthYear, u"22.January.2011"},
      {0, 0, {0, 0, 0, 22, 0, 2011}, kDayLongMonthYear, u"January 22, 2011"},
      // The ordinal day takes the string's own field format: none in the
      // month-first text.
      {1, 0, {0, 0, 0, 22, 0, 2011}, kOrdinalDayMonth, u"[22nd] of January"},
      {0, 0, {0, 0, 0, 22, 0, 2011}, kOrdinalDayMonth, u"January []"},
      {0, 0, {0, 0, 0, 1, 9, 1999}, kSeason, u"1999/0"},
      {0, 0, {0, 0, 0, 1, 9, 2011}, kSeason, u"2011/12"},
      {0, 0, {0, 5, 0, 1, 0, 2011}, kClock, u"12:5 am"},  // midnight
      {0, 0, {0, 30, 12, 1, 0, 2011}, kClock, u"12:30 pm"},
      {0, 0, {0, 0, 23, 1, 0, 2011}, kClock, u"11:0 pm"},
      {0, 1, {0, 0, 23, 1, 0, 2011}, kClock, u"23h0"},
      {0, 0, {7, 8, 9, 1, 0, 2011}, kClockSeconds, u"9:8:7"},
      {0, 0, {0, 0, 0, 1, 0, 2011}, 0x12345678u, u""},
  };
  for (const Case& c : cases) {
    // Both options are set for each case, so no case depends on the one before it or on the
    // settings the process started with.
    GameMode_SetRegionalOption2(c.day_first);
    GameMode_SetRegionalOption3(c.clock24);
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    // The format is just the closing brace, which means the token carries no field format of its
    // own.
    GameText_ExpandDateName(&pipe, c.date, c.name, u"}");
    EXPECT_EQ(Written(out, pipe), c.out) << static_cast<int>(&c - cases);
  }
}

TEST_F(DateText, OrdinalsPickTheirSuffixByTheLastDigitFromTwentyOn) {
  struct Case {
    // 12 has a suffix entry of its own, while 22 falls back to the entry for its last digit, 2. A
    // negative number, an unknown format and a null format all write nothing.
    int32_t n;
    const char16_t* format;
    std::u16string out;
  } cases[] = {
      {22, u"ORDINAL}", u"22nd"},       {12, u"ORDINAL}", u"12th"},
      {22, u"ORDINAL:FEMININE}", u"22a"}, {22, u"ORDINAL:DATE}", u"<twenty-second>"},
      {40, u"ORDINAL:DATE}", u""},      // the words cover the days of a month
      {22, u"NUMBER}", u"<22>"},        {-3, u"ORDINAL}", u""},
      {22, u"OTHER}", u""},             {22, nullptr, u""},
  };
  for (const Case& c : cases) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    // The writer takes the address of a pointer to the number, so a named pointer is needed here.
    const int32_t* cell = &c.n;
    GameText_WriteOrdinal(&pipe, &cell, c.format);
    EXPECT_EQ(Written(out, pipe), c.out) << c.n << " " << (c.format ? "format" : "none");
  }
}

TEST_F(DateText, ThePossessiveEndingFollowsTheNamesLastLetter) {
  struct Case {
    const char16_t* name;
    const char16_t* format;
    std::u16string out;
    // POSSESSIVE} is 11 characters with its brace. The one-letter name writes no ending but still
    // uses up the format; an unknown format is left unread, which gives 0.
    int32_t consumed;  // characters of the format read
  } cases[] = {
      {u"James", u"POSSESSIVE}", u"'", 11}, {u"Kim", u"POSSESSIVE}", u"'s", 11},
      {u"J", u"POSSESSIVE}", u"", 11},      {u"Kim", u"OTHER}", u"", 0},
  };
  for (const Case& c : cases) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    const char16_t* left = GameText_WritePossessive(&pipe, c.name, c.format);
    EXPECT_EQ(Written(out, pipe), c.out) << static_cast<int>(&c - cases);
    EXPECT_EQ(left - c.format, c.consumed) << static_cast<int>(&c - cases);
  }
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  // The same ending reached through a date token: the month is written first, then its possessive.
  GameText_ExpandDateName(&pipe, GAMETEXT_DATE{0, 0, 0, 1, 0, 2011}, 0x79E2D2B6u, u"POSSESSIVE}");
  EXPECT_EQ(Written(out, pipe), u"<January>'s");
}

TEST_F(DateText, LeagueDatesWriteTheirFieldsAndAZeroDateNothing) {
  // The expected 3:40 pm needs the 12-hour clock, whatever the saved settings hold.
  GameMode_SetRegionalOption3(0);
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const LEAGUE_DATE none = 0;
  const LEAGUE_DATE* cell = &none;
  GameText_ExpandLeagueDate(&pipe, &cell, u"YEAR}");
  EXPECT_EQ(pipe.Length(), 0);

  // Built from year, month from 0, day, hour and minute: 22 January 2011, 15:40. The result is
  // checked against 0 because 0 stands for no date and would write nothing.
  const LEAGUE_DATE date = RosterData_MakeDate(2011, 0, 22, 15, 40);
  ASSERT_NE(date, 0u);
  cell = &date;
  // The pipe can be used again because the zero date left its length at 0.
  GameText_ExpandLeagueDate(&pipe, &cell, u"TIME}");
  EXPECT_EQ(Written(out, pipe), u"3:40 pm");

  // Through a dialog's date slot, which points to the date word.
  DIALOG_PARAMETER_BLOCK parameters;
  VelkoMenu_ClearParameterBlock(&parameters);
  // The slot holds the address of the date and not its value, so date has to outlive the
  // expansion.
  parameters.words[DIALOG_SLOT_DATE] = reinterpret_cast<uintptr_t>(&date);
  const DIALOG_PARAMETER_BLOCK* holder = &parameters;
  char16_t dialog[64];
  KZSTRINGBUFFER through(dialog, 64);
  const char16_t* rest = u"WEEKDAY}";
  GameText_ExpandDialogName(&through, &holder, kDialogDate, &rest);
  EXPECT_EQ(Written(dialog, through), u"<Sat>");
}

}  // namespace date_text_test
