// The "OVERLAY" key switches over a world of the test's own: the clock
// digit by digit, its gates, the shot clock, the period labels, the
// replay's record, the timeout, controller and counter texts, the dunk
// contest's clock and the drills challenge's drill, each printed through the game's handler list with the
// default text package's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/window.h"
#include "engine/text/format.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/training_camp.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/legends_overlays.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/overlay/text/overlay_text_parameters.h"
#include "presentation/overlay/text/scorebug_texts.h"
#include "stats/text/stat_text.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/game_text_parameters.h"

// Tests that print "OVERLAY" tokens and compare the resulting text with expected strings. The
// fixture resets the shared world, binds a text table built from the default texts and installs a
// set of service callbacks; a test that needs other answers takes a copy of that set, replaces
// members and installs it again. The callbacks capture nothing, so their varying answers live in
// namespace variables that the case tables write before a print. Printing installs the live or the
// replay handler, formats the token through the game's parameter list and takes the handler out
// again. Expected dates, grades and stat values come from the game's own writers, so these tests
// check which value is chosen rather than how it is laid out.
struct TEAMDATA;

namespace overlay_tokens_test {

// The defaults describe an ordinary live game: first period, 720 s on the game clock, 24 s on the
// shot clock, the shot clock rule on and the gates open. A test states just what differs from
// that.
struct WORLD {
  float clock = 720.0f, shot = 24.0f, free_throw = 0.0f;
  float replay_clock = 0.0f, replay_shot = 0.0f;
  int32_t period = 1, period_over = 0, state = 0, rule_bit = 1;
  int32_t play_type = 0, play_option = 0, league_mode = 0, option_c = 0, option_d = 0;
  int32_t drill_option = 0, drill_flag = 0, blocked = 0, halftime = 0, no_controller = 0;
  int32_t replay_period = 0, replay_score[2] = {0, 0};
  int32_t choosing = 0, choice = 0, shown_score[2] = {0, 0};
};
// The callbacks read this when they are called, so a change takes effect at the next print without
// installing the services again. SetUp resets it for each test; the g_ variables further down are
// outside that reset.
WORLD w;

// Returned by value so that a test can replace single members in its own copy. The replacement
// does nothing until that copy is passed to Overlay_SetTokenServices.
OVERLAY_TOKEN_SERVICES Services() {
  OVERLAY_TOKEN_SERVICES s;
  s.Rules_GetGameClock = [] { return w.clock; };
  s.Rules_GetShotClock = [] { return w.shot; };
  s.Rules_GetCurrentPeriod = [] { return w.period; };
  s.Rules_IsPeriodOver = [] { return w.period_over; };
  s.GameType_GetCurrentStateId = [] { return w.state; };
  // Answers for word 0, bit 0 and reads 0 for any other bit, so a shot clock that asked for a
  // different rule would come out empty in the "running" case.
  s.GameType_TestRuleBit = [](int32_t word, int32_t bit) { return word == 0 && bit == 0 ? w.rule_bit : 0; };
  s.GameMode_GetPlayType = [] { return w.play_type; };
  s.GameMode_GetPlayTypeOption = [] { return w.play_option; };
  s.GameMode_GetLeagueMode = [] { return w.league_mode; };
  s.GameMode_GetLocalOptionC = [] { return w.option_c; };
  s.GameMode_GetLocalOptionD = [] { return w.option_d; };
  // The court evaluation answers the flag only with the option on.
  s.CourtEval_IsDrillFlagSet = [](uint32_t mask) { return w.drill_option && mask == 0x100u ? w.drill_flag : 0; };
  s.CourtEval_IsDrillOptionOn = [] { return w.drill_option; };
  s.Overlay_IsPresentationBlocked = [] { return w.blocked; };
  s.GameType_GetFreeThrowStateTimer = [] { return w.free_throw; };
  s.Overlay_IsHalftimePanelUp = [] { return w.halftime; };
  s.Main_IsNoControllerActive = [] { return w.no_controller; };
  s.Replay_GetGameClock = [] { return w.replay_clock; };
  s.Replay_GetShotClock = [] { return w.replay_shot; };
  s.Replay_GetPeriod = [] { return w.replay_period; };
  // A nonzero argument picks index 0 and zero picks index 1. The home text asks with nonzero: with
  // {51, 48} it prints 51 and the away text 48. The displayed score below uses the same order.
  s.Replay_GetScore = [](int32_t one) { return w.replay_score[one ? 0 : 1]; };
  s.Overlay_IsChoosingTimeout = [] { return w.choosing; };
  s.Overlay_GetTimeoutChoice = [] { return w.choice; };
  s.Overlay_GetDisplayedScore = [](int32_t one) { return w.shown_score[one ? 0 : 1]; };
  return s;
}

// Widens byte by byte without decoding, so the expected texts written as char strings have to stay
// plain ASCII.
std::u16string U(const char* s) { return std::u16string(s, s + std::strlen(s)); }

struct OverlayTokens : ::testing::Test {
  uint8_t* block = nullptr;
  uint32_t block_size = 0;
  // The text table is bound before the services are installed, and both are in place before the
  // test body runs. A failed ASSERT returns from here at once, and the body is then skipped.
  void SetUp() override {
    w = WORLD{};
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    // Rounds the table's size up to whole window granules: one byte more than a granule takes two
    // granules, while an exact multiple stays as it is. The rounded size is kept because TearDown
    // frees the pages with it.
    block_size = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block = static_cast<uint8_t*>(Window_AllocPages(block_size, 1));
    // The vector ends with SetUp, so the bytes are copied into pages that last as long as the
    // binding. BindTable is given the table's own size, not the rounded one, which leaves the
    // padding out.
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    const OVERLAY_TOKEN_SERVICES s = Services();
    Overlay_SetTokenServices(&s);
  }
  // Undoes SetUp. The table is unbound before its pages are freed, since the text system would
  // otherwise still refer to released memory. Passing null puts the default services back, which
  // the dunk contest's test also relies on.
  void TearDown() override {
    Overlay_SetTokenServices(nullptr);
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, block_size);
  }
  // The text printed with the game's handler list holding the live or the
  // replay handler.
  static std::u16string Print(const char16_t* text, bool replay = false) {
    // Exactly one of the two handlers is put in for a print, and the same flag chooses which one
    // is removed below. Leaving one installed would let it answer the next print as well.
    if (replay) Overlay_InstallReplayTextHandler();
    else Overlay_InstallTextHandler();
    char16_t out[512];
    KZSTRINGBUFFER pipe(out, 512);
    // Read after the install above, so this is the list that already holds the handler. The
    // argument stores the address of this local, which therefore has to live until Format returns.
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    // The "0" that opens a token such as {0:OVERLAY:GAME_QUARTER} selects this one argument; the
    // expander then looks the word OVERLAY up among the list's handlers.
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    pipe.Format(text, &list);
    if (replay) Overlay_RemoveReplayTextHandler();
    else Overlay_RemoveTextHandler();
    // Copies the text out by its length, because the buffer is a local array that ends with this
    // call.
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  static std::u16string Clock() { return Print(OVERLAY_SCOREBUG_CLOCK_TEXT); }
  static std::u16string Quarter(const char16_t* key = u"GAME_QUARTER") {
    // The joined string is a temporary that lives to the end of the full expression, which is long
    // enough for Print to read it through c_str.
    return Print((u"{0:OVERLAY:" + std::u16string(key) + u"}").c_str());
  }
};

// The nine digit tokens fall into two sets, minutes with seconds and seconds with tenths, and at a
// given time one set prints while the other stays empty. From a minute up the fraction is dropped:
// 703.2 is 11 minutes and 43.2 s, read as 11:43. Below that the tenths go up: 0.04 s reads 0.1,
// and 9.96 s becomes 100 tenths, read as 10.0.
TEST_F(OverlayTokens, TheClockIsComposedDigitByDigitEachDigitOnlyInItsRange) {
  struct CASE {
    float x;
    const char* digits[9];  // minute tens, units, colon, second tens, units, sub tens, units, point, tenths
    const char* composed;
  } cases[] = {
      {65.3f, {"", "1", ":", "0", "5", "", "", "", ""}, "1:05"},
      {703.2f, {"1", "1", ":", "4", "3", "", "", "", ""}, "11:43"},
      {600.0f, {"1", "0", ":", "0", "0", "", "", "", ""}, "10:00"},
      // The tenths go upward before the seconds are formed.
      {9.96f, {"", "", "", "", "", "1", "0", ".", "0"}, "10.0"},
      // 59.5 s rounds up to a minute and reads in minutes; 59.0 does not.
      {59.5f, {"", "0", ":", "5", "9", "", "", "", ""}, "0:59"},
      {59.0f, {"", "", "", "", "", "5", "9", ".", "0"}, "59.0"},
      {0.04f, {"", "", "", "", "", "", "0", ".", "1"}, "0.1"},
      {0.0f, {"", "", "", "", "", "", "0", ".", "0"}, "0.0"},
  };
  // In the same order as CASE::digits, since the loop pairs the two by index. Joined in this order
  // the nine parts also make the composed text.
  const char16_t* keys[9] = {u"{0:OVERLAY:CLOCK_MINUTE_TENS_LQI_YDO}", u"{0:OVERLAY:CLOCK_MINUTE_UNITS_DT39GJ}",
                             u"{0:OVERLAY:CLOCK_COLON_BBFLT9P}",       u"{0:OVERLAY:CLOCK_SECOND_TENS_HHBR9TM}",
                             u"{0:OVERLAY:CLOCK_SECOND_UNITS_DIDMWC}", u"{0:OVERLAY:CLOCK_SUB_TENS_AYSUHCA}",
                             u"{0:OVERLAY:CLOCK_SUB_UNITS_BQU3W6T}",   u"{0:OVERLAY:CLOCK_POINT_HWD4KQX}",
                             u"{0:OVERLAY:CLOCK_TENTHS_SU7UEQ}"};
  for (const CASE& c : cases) {
    w.clock = c.x;
    // The parts are checked one by one before the whole, so that a failure names the digit that is
    // off and not just a wrong clock.
    for (int32_t k = 0; k < 9; ++k) EXPECT_EQ(Print(keys[k]), U(c.digits[k])) << c.x << " digit " << k;
    EXPECT_EQ(Clock(), U(c.composed)) << c.x;
  }
  // The single-key form gives all the seconds with one decimal and no minutes. 65.34 reads 65.3,
  // so this key does not push the tenths upward as the digit tokens do.
  w.clock = 65.34f;
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_CLOCK_TIME}"), u"65.3");
  // A key no switch lists leaves the text as it was there.
  EXPECT_EQ(Print(u"a{0:OVERLAY:NOT_A_KEY:MORE}b"), u"ab");
}

// The clock digits and the period label have separate gates. They agree in all rows but the one
// with the drill flag in league mode 3, where the digits return and the period stays hidden.
// Merging the two gates would break that row.
TEST_F(OverlayTokens, TheClockGatesCloseTheDigitsAndThePeriodInTheirOrder) {
  // 65.3 s in period 2 gives "1:05" and "2nd" whenever a gate is open, so an empty text in a row
  // can come from nothing but a closed gate.
  w.clock = 65.3f;
  w.period = 2;
  struct CASE {
    const char* what;
    // Two of these depend on drill_option. The drill flag counts only with the option on, which
    // the service itself enforces, while option C closes the clock only with the option off.
    int32_t play_type, option, drill_option, drill_flag, league_mode, option_c;
    const char* clock;
    const char* period;
  } cases[] = {
      {"open", 0, 0, 0, 0, 0, 0, "1:05", "2nd"},
      {"play type 3 option 1", 3, 1, 0, 0, 0, 0, "", ""},
      {"play type 3 option 0", 3, 0, 0, 0, 0, 0, "1:05", "2nd"},
      {"drill flag", 0, 0, 1, 1, 0, 0, "", ""},
      {"drill flag, league mode 3: digits only", 0, 0, 1, 1, 3, 0, "1:05", ""},
      {"drill flag without the drill option", 0, 0, 0, 1, 0, 0, "1:05", "2nd"},
      {"option C without the drill option", 0, 0, 0, 0, 0, 1, "", ""},
      {"option C with the drill option", 0, 0, 1, 0, 0, 1, "1:05", "2nd"},
  };
  for (const CASE& c : cases) {
    // All six fields are written for each row, so no row inherits a gate that an earlier one
    // closed.
    w.play_type = c.play_type;
    w.play_option = c.option;
    w.drill_option = c.drill_option;
    w.drill_flag = c.drill_flag;
    w.league_mode = c.league_mode;
    w.option_c = c.option_c;
    EXPECT_EQ(Clock(), U(c.clock)) << c.what;
    EXPECT_EQ(Quarter(), U(c.period)) << c.what;
  }
}

// State 12 is the break between periods, where the number has already moved on: 3 reads as 2 and 7
// as 6, which is the second overtime. The third set names the period before in regulation ("End of
// 1st" in period 2) but the overtime itself ("End of OT" in period 5). "Final" needs an overtime
// period that is over.
TEST_F(OverlayTokens, ThePeriodLabelsInTheirThreeSets) {
  struct CASE {
    int32_t period, state, over, halftime;
    float clock;
    const char *label, *short_label, *alt;
  } cases[] = {
      {1, 0, 0, 0, 300.0f, "1st", "", ""},
      {1, 12, 0, 0, 0.0f, "1st", "", ""},  // period 1 is never taken back
      {2, 0, 0, 0, 300.0f, "2nd", "Q2", "End of 1st"},
      {3, 12, 0, 0, 0.0f, "2nd", "Q2", "End of 1st"},  // between periods: the one just played
      {3, 12, 0, 1, 0.0f, "2nd", "Q2", "Halftime"},
      {5, 0, 0, 0, 100.0f, "OT", "OT", "End of OT"},
      {7, 12, 0, 0, 0.0f, "2OT", "2OT", "End of 2OT"},  // overtime 2
      {6, 0, 1, 0, 0.0f, "Final", "Final", "Final"},
      {4, 0, 1, 0, 0.0f, "4th", "Q4", "End of 3rd"},  // regulation's end is not the final rule's
      {0, 0, 0, 0, 100.0f, "", "", ""},
  };
  for (const CASE& c : cases) {
    w.period = c.period;
    w.state = c.state;
    w.period_over = c.over;
    w.halftime = c.halftime;
    w.clock = c.clock;
    EXPECT_EQ(Quarter(), U(c.label)) << c.period << " " << c.state;
    char16_t out[64];
    KZSTRINGBUFFER a(out, 64);
    // The short and the alternative label are reached through their functions directly, so this
    // part checks the labels without the token switch.
    Overlay_ExpandPeriodLabelShort(&a, 0);
    EXPECT_EQ(std::u16string(a.WideBuffer(), a.Length()), U(c.short_label)) << c.period;
    // Uses the same storage as the buffer before it. That works because the first label has
    // already been copied into a string and compared.
    KZSTRINGBUFFER b(out, 64);
    Overlay_ExpandPeriodLabelAlt(&b, 0);
    EXPECT_EQ(std::u16string(b.WideBuffer(), b.Length()), U(c.alt)) << c.period;
  }
}

// The value is rounded up, so 14.2 s shows 15. The comparison with the game clock is strict, and
// equal clocks show nothing. In state 14 the free throw timer takes over even when the rules have
// no shot clock, as the last row shows with rule_bit 0.
TEST_F(OverlayTokens, TheShotClockShowsItsCeilingOnlyWhileTheGameClockRunsPastIt) {
  struct CASE {
    const char* what;
    float clock, shot;
    int32_t rule_bit, play_type, blocked, state;
    const char* text;
  } cases[] = {
      {"running", 300.0f, 14.2f, 1, 0, 0, 0, "15"},
      {"game clock below the shot clock", 10.0f, 14.0f, 1, 0, 0, 0, ""},
      {"equal", 14.0f, 14.0f, 1, 0, 0, 0, ""},
      {"no shot clock in the rules", 300.0f, 14.2f, 0, 0, 0, 0, ""},
      {"play type 4 unblocked", 300.0f, 14.2f, 1, 4, 0, 0, ""},
      {"play type 4 blocked", 300.0f, 14.2f, 1, 4, 1, 0, "15"},
      {"free throws: the state's timer", 300.0f, 14.2f, 0, 0, 0, 14, "8"},
  };
  // Set for all the rows, so a row that wrongly used the free throw timer would show itself by
  // reading 8.
  w.free_throw = 7.5f;
  for (const CASE& c : cases) {
    w.clock = c.clock;
    w.shot = c.shot;
    w.rule_bit = c.rule_bit;
    w.play_type = c.play_type;
    w.blocked = c.blocked;
    w.state = c.state;
    EXPECT_EQ(Print(u"{0:OVERLAY:GAME_SHOT_CLOCK}"), U(c.text)) << c.what;
  }
}

// The live and the replay values differ in each field, so the printed number tells which source
// was read. The replay's shot clock of 3.1 s is rounded up to 4, as the live one would be.
TEST_F(OverlayTokens, TheReplaySwitchReadsTheReplaysRecordAndHandsEveryOtherKeyOn) {
  w.clock = 300.0f;
  w.period = 4;
  w.replay_clock = 9.96f;
  w.replay_shot = 3.1f;
  w.replay_period = 2;
  w.replay_score[0] = 51;
  w.replay_score[1] = 48;
  w.shown_score[0] = 50;
  w.shown_score[1] = 46;
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_CLOCK_TIME}|{0:OVERLAY:GAME_QUARTER}|{0:OVERLAY:GAME_SHOT_CLOCK}", true),
            u"10.0|2nd|4");
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_HOME_SCORE_TEXT, true), u"51");
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_AWAY_SCORE_TEXT, true), u"48");
  // The live switch shows the displayed scores and the live clock; the
  // digit keys the replay switch does not list read the live clock too.
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_HOME_SCORE_TEXT), u"50");
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_AWAY_SCORE_TEXT), u"46");
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_CLOCK_TIME}|{0:OVERLAY:GAME_QUARTER}"), u"300.0|4th");
  // The replay's own clock stands at 9.96 s and would have read 10.0 here; 5:00 is the live 300 s,
  // reached because the digit tokens pass through to the live switch.
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_CLOCK_TEXT, true), u"5:00");
}

// Names of ours for sub-keys known only by their hash.
static_assert("TO_C_AKKQVEX"_kzhash == overlay_keys::kTimeoutAlwaysC && "TO_B_AEPJ5E"_kzhash == overlay_keys::kTimeoutAlwaysB &&
              "TO_FULL_A_VER_K4"_kzhash == overlay_keys::kTimeoutFullA &&
              "TO_FULL_B_FWW1PN5"_kzhash == overlay_keys::kTimeoutFullB &&
              "TO_OTHER_A_BML7LXQ"_kzhash == overlay_keys::kTimeoutOtherA &&
              "TO_OTHER_C_ALE3EBL"_kzhash == overlay_keys::kTimeoutOtherC &&
              "CONTROLLERS_QRUVG_"_kzhash == overlay_keys::kController && "JOIN_ZQVTPR"_kzhash == overlay_keys::kControllerA &&
              "COUNTERS_QK7GQK"_kzhash == overlay_keys::kCounters && "SHARE2_ADKCWW8"_kzhash == overlay_keys::kShareKind2 &&
              "SHARE3_IDI_39"_kzhash == overlay_keys::kShareKind3 && "SHARE5_BXL_DJ0"_kzhash == overlay_keys::kShareKind5 &&
              "SHARESUB_DU98F7"_kzhash == overlay_keys::kShareSubtotal &&
              "SHAREOTHER_BCOZMPI"_kzhash == overlay_keys::kShareOther && "TOTAL_URZ_K"_kzhash == overlay_keys::kCountTotal &&
              "SUBTOTAL_DJ1WR"_kzhash == overlay_keys::kCountSubtotal);

// These texts are picked by a second key after the first one. An unknown second key writes
// nothing, as the SOMETHING row shows in every combination of choosing and choice.
TEST_F(OverlayTokens, TimeoutControllerAndCounterTextsByTheirSubKeys) {
  // Timeout: only while choosing; by the choice (1 full, else short or none).
  struct KEY {
    // "full" is expected for choice 1 and "other" for choices 0 and 2. Two tokens print the same
    // text either way, and the others leave one of the two sides empty.
    const char16_t* token;
    const char *full, *other;
  } keys[] = {
      {u"{0:OVERLAY:TIMEOUT:TO_C_AKKQVEX}", "Back to the game", "Back to the game"},
      {u"{0:OVERLAY:TIMEOUT:TO_B_AEPJ5E}", "20-second timeout", "20-second timeout"},
      {u"{0:OVERLAY:TIMEOUT:TO_FULL_A_VER_K4}", "Full timeout", ""},
      {u"{0:OVERLAY:TIMEOUT:TO_FULL_B_FWW1PN5}", "20-second timeout", ""},
      {u"{0:OVERLAY:TIMEOUT:TO_OTHER_A_BML7LXQ}", "", "Full timeout"},
      {u"{0:OVERLAY:TIMEOUT:TO_OTHER_C_ALE3EBL}", "", "Back to the game"},
      {u"{0:OVERLAY:TIMEOUT:SOMETHING}", "", ""},
  };
  for (int32_t choosing = 0; choosing < 2; ++choosing)
    for (int32_t choice = 0; choice < 3; ++choice) {
      w.choosing = choosing;
      w.choice = choice;
      for (const KEY& k : keys)
        EXPECT_EQ(Print(k.token), U(!choosing ? "" : choice == 1 ? k.full : k.other)) << choosing << choice;
    }

  // Controllers: the join and continue lines only while a slot is in use.
  EXPECT_EQ(Print(u"{0:OVERLAY:CONTROLLERS_QRUVG_:JOIN_ZQVTPR}|{0:OVERLAY:CONTROLLERS_QRUVG_:CONTINUE}"),
            u"Press a button to join|Press a button to continue");
  // With no controller active the join and continue lines vanish, but the title stays. It follows
  // option D instead, which the next lines turn on.
  w.no_controller = 1;
  EXPECT_EQ(Print(u"{0:OVERLAY:CONTROLLERS_QRUVG_:JOIN_ZQVTPR}{0:OVERLAY:CONTROLLERS_QRUVG_:CONTINUE}"), u"");
  EXPECT_EQ(Print(u"{0:OVERLAY:CONTROLLERS_QRUVG_:TITLE}"), u"Controllers");
  w.option_d = 1;
  EXPECT_EQ(Print(u"{0:OVERLAY:CONTROLLERS_QRUVG_:TITLE}"), u"Choose your side");

  // Counters: shares of the total truncated, no value below a total of 1.
  const char16_t* all =
      u"{0:OVERLAY:COUNTERS_QK7GQK:SHARE2_ADKCWW8} {0:OVERLAY:COUNTERS_QK7GQK:SHARE3_IDI_39} "
      u"{0:OVERLAY:COUNTERS_QK7GQK:SHARE5_BXL_DJ0} {0:OVERLAY:COUNTERS_QK7GQK:SHARESUB_DU98F7} "
      u"{0:OVERLAY:COUNTERS_QK7GQK:SHAREOTHER_BCOZMPI} {0:OVERLAY:COUNTERS_QK7GQK:TOTAL_URZ_K} "
      u"{0:OVERLAY:COUNTERS_QK7GQK:SUBTOTAL_DJ1WR}";
  // The counters belong to the overlay and not to the fixture, so they are cleared before this use
  // and again after it. Otherwise counts from elsewhere would change the shares.
  Overlay_ResetCountCounters();
  // With nothing counted a share reads "-", which avoids a division by zero, while the two plain
  // counts read 0.
  EXPECT_EQ(Print(all), u"- - - - - 0 0");
  // Seven counts: kind 2 twice, kind 3 once, kind 5 three times and kind 9 once. 2/7 is 28.6 and
  // reads 28%, 1/7 reads 14% and 3/7 is 42.9 and reads 42%. Kind 9 lands in the "other" share, 14%
  // again, and is part of the subtotal, which also reads 7.
  for (int32_t kind : {2, 2, 3, 5, 5, 5, 9}) {
    // Counting takes two steps: the kind is set as pending, then the pending kind is counted.
    // Setting it again without the second call would not add to the totals.
    Overlay_SetPendingCountKind(kind);
    Overlay_CountPendingKind();
  }
  EXPECT_EQ(Print(all), u"28% 14% 42% 100% 14% 7 7");
  Overlay_ResetCountCounters();
}

int kStandingsTeams[4];  // their addresses stand for teams; home 0, away 1
// Indexed by team. The fourth team has 0 for its has-record answer as well as for wins and losses,
// and it supplies the "0-0" row of the standings.
int32_t g_wins[4] = {30, 12, 25, 0}, g_losses[4] = {10, 28, 15, 0}, g_has[4] = {1, 1, 1, 0};
int32_t g_league_mode = 1, g_playoff = 0;

// Gives an address in the array the type the services expect. There is no TEAMDATA behind it, so
// it may be compared and passed on but not read through.
const TEAMDATA* Team(int32_t n) { return reinterpret_cast<const TEAMDATA*>(&kStandingsTeams[n]); }
// The inverse of Team, by pointer difference. It holds only for pointers that Team made; any other
// address would give a meaningless index into the arrays above.
int32_t IndexOf(const TEAMDATA* t) { return static_cast<int32_t>(reinterpret_cast<const int*>(t) - kStandingsTeams); }

// Covers two readers of the same season numbers. The record line hides itself when there is
// nothing to tell, while a standings row for an existing team prints even 0-0 and stays empty only
// when the rank has no team.
TEST_F(OverlayTokens, SeasonRecordsAndTheStandingsRowsWithARankWithoutATeamWritingNothing) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Player_GetHomeGameTeam = [] { return Team(0); };
  s.Player_GetAwayGameTeam = [] { return Team(1); };
  s.GameMode_GetLeagueMode = [] { return g_league_mode; };
  s.RosterData_IsCurrentGamePlayoff = [] { return g_playoff; };
  s.Stats_GetTeamSeasonValue = [](const TEAMDATA* t, int32_t stat) {
    const int32_t i = IndexOf(t);
    // Stat ids 74 and 75 give the numbers before and after the dash, and 197 tells whether the
    // team has a record. Any other id reads 0.
    return stat == 74 ? g_wins[i] : stat == 75 ? g_losses[i] : stat == 197 ? g_has[i] : 0;
  };
  // Rows 1..4 of conference 2 (the default without a slab team).
  s.Overlay_GetTeamAtConferenceRank = [](int32_t conference, int32_t rank) -> const TEAMDATA* {
    // Ranks start at 1 and the array at 0, so rank 3 is Team(2) with 25 wins and 15 losses. Asking
    // for a different conference finds no team, which would empty all the rows.
    return conference == 2 && rank >= 1 && rank <= 4 ? Team(rank - 1) : nullptr;
  };
  s.Overlay_GetSlabConference = [] { return -1; };
  Overlay_SetTokenServices(&s);
  struct CASE {
    const char16_t* token;
    const char* text;
  } cases[] = {
      {u"{0:OVERLAY:RECORD_LINE_CGMFOPL:HOME_RECORD}", "30-10"},
      {u"{0:OVERLAY:RECORD_LINE_CGMFOPL:AWAY_RECORD}", "12-28"},
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TITLE}", "Western Conference"},
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TEAM:3:WINS}", "25"},
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TEAM:3:LOSSES}", "15"},
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TEAM:1:STANDINGS_RECORD_OCQMPL}", "30-10"},
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TEAM:4:STANDINGS_RECORD_OCQMPL}", "0-0"},  // no record yet
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TEAM:5:WINS}", ""},   // a rank without a team
      {u"{0:OVERLAY:CONFERENCE_STANDINGS:TEAM:11:WINS}", ""},  // past the ten rows
  };
  for (const CASE& c : cases) EXPECT_EQ(Print(c.token), U(c.text)) << U(c.text).size();
  // The record line only in league modes 1 to 3, outside the playoffs and
  // with a game played.
  g_league_mode = 0;
  EXPECT_EQ(Print(u"{0:OVERLAY:RECORD_LINE_CGMFOPL:HOME_RECORD}"), u"");
  // Mode 3 would show the line again, so the playoff flag alone is what empties the next print.
  g_league_mode = 3;
  g_playoff = 1;
  EXPECT_EQ(Print(u"{0:OVERLAY:RECORD_LINE_CGMFOPL:HOME_RECORD}"), u"");
  // The playoff flag is cleared first, to leave the empty record as the one remaining reason.
  // g_has[0] is still 1 here, so the gate goes by the wins and losses themselves.
  g_playoff = 0;
  g_wins[0] = g_losses[0] = 0;
  EXPECT_EQ(Print(u"{0:OVERLAY:RECORD_LINE_CGMFOPL:HOME_RECORD}"), u"");
}

// 6 is the last value that still reads "This week"; the test then moves it to 7 to cross the
// limit.
int32_t g_days_ago = 6;

TEST_F(OverlayTokens, TheLastGameIsWithinAWeekUpToSixDaysAndADateFromSeven) {
  OVERLAY_TOKEN_SERVICES s = Services();
  // Knows games of Team(0) only and returns 0 for the rest. The meeting flag changes the points
  // from 99 to 101, so the score shows whether the last game or the last meeting was asked for.
  s.Overlay_FindLastGame = [](const TEAMDATA* team, int32_t meeting, OVERLAY_LAST_GAME* out) {
    if (team != Team(0)) return 0;
    out->opponent = Team(meeting ? 1 : 2);
    out->date = 0x07DB0203u;
    out->days_ago = g_days_ago;
    out->points = meeting ? 101 : 99;
    out->opponent_points = 97;
    return 1;
  };
  Overlay_SetTokenServices(&s);
  // The expansion takes its team from the element's parameters, so the test builds one parameter
  // named TEAM, puts Team(0) in it and hangs it on a bare element.
  OVERLAY_PARAMETER team{};
  team.name_hash = "TEAM"_kzhash;
  team.kind = 2;
  Overlay_SetParameterObject(&team, 0, Team(0));
  OVERLAY_ELEMENT element{};
  element.parameters = &team;
  // Calls the expander directly, since these keys need an element. The cursor starts at what
  // follows the key in a token, closing brace included, and is a local variable passed by address
  // so that the expander can move it.
  auto expand = [&](uint32_t key, const char16_t* rest) {
    char16_t out[128];
    KZSTRINGBUFFER pipe(out, 128);
    const char16_t* cursor = rest;
    Overlay_ExpandTextParameter(key, &pipe, &cursor, &element);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  };
  EXPECT_EQ(expand(overlay_keys::kLastGame, u"DATE}"), u"This week");
  EXPECT_EQ(expand(overlay_keys::kLastGame, u"SCORE}"), u"99-97");
  EXPECT_EQ(expand(overlay_keys::kLastMeeting, u"SCORE}"), u"101-97");
  // The callback reads this variable at the call, so one more day is enough to turn the next
  // expansion into a date.
  g_days_ago = 7;
  const std::u16string date = expand(overlay_keys::kLastGame, u"DATE}");
  EXPECT_NE(date, u"This week");
  char16_t out[128];
  KZSTRINGBUFFER pipe(out, 128);
  const LEAGUE_DATE when = 0x07DB0203u;
  const LEAGUE_DATE* value = &when;
  // The expected date is written by the game's own date writer from the same value, which keeps
  // the date's layout out of this test.
  GameText_ExpandLeagueDate(&pipe, &value, u"}");
  EXPECT_EQ(date, std::u16string(pipe.WideBuffer(), pipe.Length())) << "the game's date";
  // Without the element's team, or without a game, nothing.
  element.parameters = nullptr;
  EXPECT_EQ(expand(overlay_keys::kLastGame, u"SCORE}"), u"");
  element.parameters = &team;
  // The parameter is back on the element here, so the empty score comes from Team(1) having no
  // last game and not from a missing team.
  Overlay_SetParameterObject(&team, 0, Team(1));
  EXPECT_EQ(expand(overlay_keys::kLastGame, u"SCORE}"), u"");
}

// Indexed by drill, then item: drill 0 has both items done and drill 1 only its first. That makes
// 3 of 4 over the camp, or 75 percent, and 1 of 2 in drill 1.
int32_t g_camp_done[9][2] = {{1, 1}, {1, 0}};

// The same LESSON tokens mean different things by step. While a drill is being chosen, LESSON2 is
// the second drill with its own count; inside a lesson it is the second item of the current drill
// and has no count.
TEST_F(OverlayTokens, TheTrainingCampsProgressByLessonDrillAndCamp) {
  TUTORIAL_SERVICES t;
  // Only drills 0 and 1 have items, two each. The others report none, so they add nothing to the
  // camp's total, and drill 2 serves below as the drill without moves.
  t.Drill_GetItemCount = [](int32_t d) { return d < 2 ? 2 : 0; };
  t.Drill_IsItemDone = [](int32_t d, int32_t i) { return g_camp_done[d][i]; };
  t.Drill_IsRequirementMet = [](int32_t) { return 1; };
  t.Drill_GetTitleText = [](int32_t) { return 0x206AF98Au; };  // "1st Quarter" stands for a title
  t.Drill_GetItemNameText = [](int32_t, int32_t i) { return i ? 0xFC6E7C3Au : 0x206AF98Au; };
  Overlay_SetTutorialServices(&t);
  Overlay_StartTutorial();
  // A reference to the live state: each field written through it changes what the next print sees.
  // It is taken after the start and not used past Overlay_EndTutorial.
  TUTORIAL_STATE& st = *Overlay_GetTutorialState();
  st.step = 3;  // choosing a drill
  st.drill = 1;
  struct CASE {
    const char16_t* token;
    const char* text;
  } choosing[] = {
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:OVERALL:STATUS}", "3/4"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:OVERALL:PERCENTAGE}", "75"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON1:STATUS}", "2/2"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON2:STATUS}", "1/2"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON1:TITLE}", "1st Quarter (done)"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON2:TITLE}", "> 1st Quarter <"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:OVERALL:TITLE}", "Training camp"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON:PERCENTAGE}", ""},  // the camp as a whole only
  };
  for (const CASE& c : choosing) EXPECT_EQ(Print(c.token), U(c.text)) << U(c.text).size();
  // In a lesson: the drill's own pair, its page's items.
  st.step = 9;
  // Items count from 0, so item 1 is the one LESSON2 marks as current with the arrows, while
  // LESSON1 reads as done.
  st.item = 1;
  struct CASE lesson[] = {
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:OVERALL:STATUS}", "1/2"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON2:STATUS}", ""},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON1:TITLE}", "1st Quarter (done)"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON2:TITLE}", "> 2nd Quarter <"},
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:PROGRESS:LESSON3:TITLE}", ""},  // past the drill's items
      {u"{0:OVERLAY:CAMP_ATQCZ0Q:CAMP_TITLE_BTU50DO}", ""},      // titled only in steps 2 and 15
  };
  for (const CASE& c : lesson) EXPECT_EQ(Print(c.token), U(c.text)) << U(c.text).size();
  // The lesson's moves around the current index (drill 1: its first item
  // done, the second not).
  struct MOVE_CASE {
    // Item is the index of the current move, and an index equal to the number of items means that
    // the moves are used up. Then the text depends on the drill: drill 0 with both done reads
    // "Lesson complete", drill 1 with one open reads "Lesson continues".
    int32_t drill, item;
    const char16_t* move;
    const char* text;
  } moves[] = {
      {1, 1, u"CURRENT_MOVE", "2nd Quarter"},    // the current one
      {1, 1, u"PREVIOUS_MOVE", "1st Quarter"},   // done
      {1, 1, u"NEXT_MOVE", "Lesson continues"},  // past the last, the drill not complete
      {1, 0, u"NEXT_MOVE", "Next: 2nd Quarter"},
      {1, 0, u"PREVIOUS_MOVE", "1st Quarter"},   // clamped to the first, the current one
      {0, 2, u"CURRENT_MOVE", "Lesson complete"},
      {0, 2, u"SOME_MOVE", ""},
      {2, 0, u"CURRENT_MOVE", ""},  // a drill without items
  };
  for (const MOVE_CASE& c : moves) {
    st.drill = c.drill;
    st.item = c.item;
    EXPECT_EQ(Print((u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:MOVE:" + std::u16string(c.move) + u"}").c_str()), U(c.text))
        << c.drill << " " << c.item << " " << c.text;
  }
  // The loop's last row leaves the state at drill 2, which has no items. The title still prints,
  // so it does not depend on the drill having moves.
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:TITLE}"), u"Lesson: 1st Quarter");
  // The coach's line is a text id held in the state. With the subject flag at 0 it is printed as
  // it stands, without a name to fill in.
  st.coach_text = 0xFC6E7C3Au;
  st.coach_text_has_subject = 0;
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:CAMP_COACH_BQYXL81}"), u"2nd Quarter");
  // The tutorial ends while its services are still installed, and only then are they taken away.
  Overlay_EndTutorial();
  Overlay_SetTutorialServices(nullptr);
}

int32_t g_dunk_state = 0;
float g_dunk_elapsed = 0.0f;

// This clock cuts every part off where the game clock rounds tenths up: 59.96 s reads 0:59.9 and
// 125.47 s reads 2:05.4. The first half checks the parts alone, the second adds the gates of the
// scorebug token.
TEST_F(OverlayTokens, TheDunkContestClockTruncatesEveryPart) {
  struct CASE {
    float x;
    const char* parts;  // minutes, seconds tens, ones, tenths
  } cases[] = {
      {59.96f, "0:59.9"},  // the game clock would read a minute
      {125.47f, "2:05.4"},
      {9.99f, "0:09.9"},
      {0.0f, "0:00.0"},
  };
  for (const CASE& c : cases) {
    std::u16string got;
    // The order of the parts is the order on screen, so joining their texts gives the whole clock
    // to compare.
    for (const char16_t* part : {u"MINUTES", u"COLON", u"SECONDS_TENS", u"SECONDS_ONES", u"DECIMAL_POINT",
                                 u"SECONDS_TENTHS"}) {
      char16_t out[32];
      KZSTRINGBUFFER pipe(out, 32);
      const char16_t* rest = part;
      // Takes the seconds as an argument, so this half needs neither a running contest nor a
      // service.
      Overlay_ExpandDunkContestClock(&pipe, &rest, c.x);
      got += std::u16string(pipe.WideBuffer(), pipe.Length());
    }
    EXPECT_EQ(got, U(c.parts)) << c.x;
  }

  // Through the scorebug's token: only in phase state 6 with time left,
  // each range's parts only in their range.
  OVERLAY_TOKEN_SERVICES s = Services();
  // The phase lasts 90 s and the token shows what is left: 24.5 s elapsed leaves 65.5 s, and 95 s
  // elapsed leaves less than nothing, which prints no clock.
  s.Contest_GetDunkPhase = [](float* phase_time, float* elapsed) {
    *phase_time = 90.0f;
    *elapsed = g_dunk_elapsed;
    return g_dunk_state;
  };
  Overlay_SetTokenServices(&s);
  // Three groups split by bars: the minute form, the form with tenths, and the first player's
  // name. The bars are plain text and always print, so their place shows which group was filled:
  // "1:05||" is the first and "|5.5|" the second.
  const char16_t* line =
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_MINUTES_7FJ1VYH:MINUTES}"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_MINUTES_7FJ1VYH:COLON}"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_MINUTES_7FJ1VYH:SECONDS_TENS}"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_MINUTES_7FJ1VYH:SECONDS_ONES}|"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_SECONDS_CVCQ019:SECONDS_ONES}"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_SECONDS_CVCQ019:DECIMAL_POINT}"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:TIME_LEFT:DUNK_CLOCK_SECONDS_CVCQ019:SECONDS_TENTHS}|"
      u"{0:OVERLAY:DUNKCONTEST_SCOREBUG:PLAYER1:NAME}";
  struct PHASE {
    int32_t state;
    float elapsed;
    const char16_t* reads;
  } phases[] = {
      {6, 24.5f, u"1:05||"},  // 65.5 s left
      {6, 84.5f, u"|5.5|"},   // 5.5 s left
      {5, 24.5f, u"||"},      // another phase state
      {6, 95.0f, u"||"},      // the phase's time is up
  };
  for (const PHASE& p : phases) {
    g_dunk_state = p.state;
    g_dunk_elapsed = p.elapsed;
    EXPECT_EQ(Print(line), p.reads) << p.state << " " << p.elapsed;
  }

  // By default the contest's own flow: its choose state's 30 s, only in
  // the dunk contest (play type 4, variant 2).
  Overlay_SetTokenServices(nullptr);
  DunkContestFlow* flow = GameType_GetDunkContestFlow();
  // The flow is the game's own object and outlives the test, so a full copy is kept and written
  // back at the end.
  const DunkContestFlow saved = *flow;
  flow->state = DUNK_STATE_CHOOSE;
  // 24.5 s into a state of 30 s leaves 5.5 s, the same reading as the second phase row above.
  flow->time_in_state = 24.5f;
  EXPECT_EQ(Print(line), u"||") << "no dunk contest";
  // The flow's state alone was not enough in the line before. The play type and the variant have
  // to name the dunk contest as well, and both are put back to 0 once the checks are done.
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  EXPECT_EQ(Print(line), u"|5.5|");
  // The state changes while the time in it stays the same, so the empty result shows that this
  // state has no clock.
  flow->state = DUNK_STATE_READY;
  EXPECT_EQ(Print(line), u"||");
  GameMode_SetPlayType(0);
  GameMode_SetPlayVariant(0);
  *flow = saved;
}

// Each entry holds the rating now, the gain and the text for the rating's name. 80 with a gain of
// 2.5 prints +3; 98 with a gain of 4 has room for one point below the cap of 99 and prints +1.
OVERLAY_DRILL_ATTRIBUTE g_attributes[2] = {{80, 2.5f, OVERLAY_TEXT_DRILL_STATE[0][0]}, {98, 4.0f, OVERLAY_TEXT_DRILL_STATE[0][0]}};

// The title and goal follow the session's mode, and the state, result and goal also follow the
// done flag. The gain lines are computed from the attribute service instead, so they need no
// session values.
TEST_F(OverlayTokens, TheDrillsChallengeReadsTheSessionsDrillAndItsRatingGains) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Contest_GetDrillAttribute = [](int32_t n, OVERLAY_DRILL_ATTRIBUTE* out) {
    if (n < 0 || n > 1) return 0;  // this drill trains two ratings
    *out = g_attributes[n];
    return 1;
  };
  Overlay_SetTokenServices(&s);
  // The session is global, so it starts from a reset here and is reset again at the end. The
  // record, target and tier set below would otherwise reach later tests.
  GameType_ResetChallengeSession();
  ChallengeRecord& record = *GameType_GetDrillRecord();
  ChallengeResultsBlock* results = GameType_GetDrillState();
  // The kind ties several rows together: it is what NAME prints as "4", and the tier goal of 20.0
  // below is stored under the same kind.
  record[CHALLENGE_WORD_KIND] = 4;
  record[CHALLENGE_WORD_SCORE] = 7;
  GameType_GetChallengeHookState()->clock.value = 42.5f;
  // The target is used in the target mode and the tier in the single mode. Keeping 12.5 and 20.0
  // apart lets the goal rows show which of the two was read.
  ASSERT_EQ(GameType_SetChallengeTarget(results, 12.5f), 1);
  ASSERT_EQ(GameType_SetChallengeRecordTier(results, 4, 3, 20.0f), 1);
  struct CASE {
    // done switches the result from the score, 7.0, to the time, 42.5s. In the target mode it also
    // puts the word "Goal" before the number.
    int32_t mode, done;
    const char16_t* key;
    const char* reads;
  } cases[] = {
      {CHALLENGE_MODE_SINGLE, 0, u"DRILL_TITLE_IMEACGV", "Drill"},
      {CHALLENGE_MODE_TURNS, 0, u"DRILL_TITLE_IMEACGV", "Drill: take turns"},
      {CHALLENGE_MODE_RECORDS, 0, u"DRILL_TITLE_IMEACGV", "Drill challenge"},
      {CHALLENGE_MODE_SINGLE, 0, u"DRILL_STATE_A_JV3JIZY", "Score"},
      {CHALLENGE_MODE_SINGLE, 1, u"DRILL_STATE_A_JV3JIZY", "Time"},
      {CHALLENGE_MODE_SINGLE, 1, u"DRILL_STATE_B_O1LLK9V", "Target"},
      {CHALLENGE_MODE_SINGLE, 0, u"DRILL_RESULT_YS96Y1A", "7.0"},    // the score while running
      {CHALLENGE_MODE_SINGLE, 1, u"DRILL_RESULT_YS96Y1A", "42.5s"},  // the time once completed
      {CHALLENGE_MODE_SINGLE, 0, u"NAME", "4"},
      {CHALLENGE_MODE_SINGLE, 0, u"PLAYER:NAME", ""},  // no participant
      {CHALLENGE_MODE_TARGET, 0, u"DRILL_GOAL_QHQF7CH", "12.5"},
      {CHALLENGE_MODE_TARGET, 1, u"DRILL_GOAL_QHQF7CH", "Goal 12.5"},
      {CHALLENGE_MODE_SINGLE, 1, u"DRILL_GOAL_QHQF7CH", "Goal 20.0"},  // the hardest tier
      {CHALLENGE_MODE_SINGLE, 0, u"DRILL_GAIN_1_CO66D9P", "+3 Score"},  // 2.5 rounds away from zero
      {CHALLENGE_MODE_SINGLE, 0, u"DRILL_GAIN_2_G006VTS", "+1 Score"},  // 98 + 4 stops at 99
      {CHALLENGE_MODE_SINGLE, 0, u"DRILL_GAIN_3_N5HBILC", ""},          // no third rating
  };
  for (const CASE& c : cases) {
    GameType_SetChallengeMode(c.mode);
    record[CHALLENGE_WORD_DONE] = c.done;
    EXPECT_EQ(Print((u"{0:OVERLAY:DRILLSCHALLENGE:" + std::u16string(c.key) + u"}").c_str()), U(c.reads))
        << c.reads;
  }
  // At 99 or with a gain rounding to nothing the line is left out.
  g_attributes[0] = {99, 3.0f, OVERLAY_TEXT_DRILL_STATE[0][0]};
  // A gain of 0.49 rounds to 0. The first entry is already at 99 and has no room, so both lines
  // drop out for different reasons.
  g_attributes[1] = {70, 0.49f, OVERLAY_TEXT_DRILL_STATE[0][0]};
  EXPECT_EQ(Print(u"{0:OVERLAY:DRILLSCHALLENGE:DRILL_GAIN_1_CO66D9P}{0:OVERLAY:DRILLSCHALLENGE:DRILL_GAIN_2_G006VTS}"),
            u"");
  GameType_ResetChallengeSession();
}

int32_t g_kind = 0, g_per_side = 2;

// Most kinds give one name whatever the side's size. Kind 3 is named by the players a side and has
// texts for two and three only, so four a side prints nothing, like an unlisted kind.
TEST_F(OverlayTokens, TheGameTypesNameByItsKindAndPlayersASide) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.GameType_GetCurrentKind = [] { return g_kind; };
  s.GameType_GetPlayersPerSide = [] { return g_per_side; };
  Overlay_SetTokenServices(&s);
  struct CASE {
    int32_t kind, per_side;
    const char* reads;
  } cases[] = {
      {1, 5, "Game"}, {4, 5, "Game"}, {2, 1, "H-O-R-S-E"}, {3, 2, "Two on two"}, {3, 3, "Three on three"},
      {3, 4, ""}, {6, 1, "Contest"}, {7, 1, "Contest"}, {5, 5, ""}, {0, 0, ""},
  };
  for (const CASE& c : cases) {
    g_kind = c.kind;
    g_per_side = c.per_side;
    EXPECT_EQ(Print(u"{0:OVERLAY:GAME_TYPE_Y1V020E:GAME_NAME}"), U(c.reads)) << c.kind << " " << c.per_side;
  }
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_TYPE_Y1V020E:NAME}"), u"") << "another part";
}

int kHighlighted;  // its address stands for the clip's player
int32_t g_clip_stat = 0;

// The stat writer's own form of a value, and of its name with the value.
std::u16string StatText(int32_t stat, float v, bool with_name) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  // The closing brace alone is the format, so the value is written in its plain form, as it is
  // when the token ends after the part's name.
  Stats_WriteStatValue(&pipe, stat, v, u"}", 0);
  std::u16string text(pipe.WideBuffer(), pipe.Length());
  if (!with_name) return text;
  // Reuses the same array. The value has been copied to a string above, so writing the name over
  // it loses nothing, and the result is the value, a space and the name.
  KZSTRINGBUFFER name(out, 64);
  Stats_FormatStatName(&name, stat, 0, 0, v);
  return text + u" " + std::u16string(name.WideBuffer(), name.Length());
}

// A clip stat of 0 means that the clip names none, and then points, stat 55, are shown. The
// minutes part ignores the clip and always reads stat 174.
TEST_F(OverlayTokens, TheHighlightPlayersStatFollowsTheClipAndDefaultsToPoints) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Overlay_GetHighlightPlayer = [] { return reinterpret_cast<const PLAYERDATA*>(&kHighlighted); };
  s.Replay_GetHighlightStat = [] { return g_clip_stat; };
  s.Stats_GetPlayerGameValue = [](const PLAYERDATA* p, int32_t stat) {
    // Another player's value would print as -1, so asking for the wrong player cannot pass as one
    // of the expected numbers.
    if (p != reinterpret_cast<const PLAYERDATA*>(&kHighlighted)) return -1.0f;
    return stat == 55 ? 31.0f : stat == 16 ? 12.0f : stat == 174 ? 36.0f : 0.0f;
  };
  Overlay_SetTokenServices(&s);
  struct CASE {
    int32_t clip_stat;
    const char16_t* part;
    int32_t stat;
    float value;
    bool with_name;
  } cases[] = {
      {0, u"STAT_VALUE", 55, 31.0f, false},       // points without a clip stat
      {0, u"MINUTES_PLAYED", 174, 36.0f, false},  // minutes whatever the clip
      {16, u"STAT_VALUE", 16, 12.0f, false},      // the clip's stat
      {16, u"STAT_NAME", 16, 12.0f, true},
      {16, u"MINUTES_PLAYED", 174, 36.0f, false},
  };
  for (const CASE& c : cases) {
    g_clip_stat = c.clip_stat;
    EXPECT_EQ(Print((u"{0:OVERLAY:HIGHLIGHT_PLAYER_OTDLJH9:" + std::u16string(c.part) + u"}").c_str()),
              StatText(c.stat, c.value, c.with_name))
        << c.clip_stat;
  }
  EXPECT_EQ(Print(u"{0:OVERLAY:HIGHLIGHT_PLAYER_OTDLJH9:TITLE}"), u"");
  g_clip_stat = 0;
}

// The schedule panel's team has three games after the current one.
SCHEDULE_GAME g_panel_games[3];
// Null stands for a panel without a team. The test sets it to check that the rows then print
// nothing, even though the games are still there.
const TEAMDATA* g_panel_team = nullptr;

std::u16string DateOf(LEAGUE_DATE date) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const LEAGUE_DATE* value = &date;
  GameText_ExpandLeagueDate(&pipe, &value, u"DATE}");
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

// A game row dates the nth game to come. A day row takes a base game by the page and adds the
// number in its name: on page 0 the next game is 2 days on, so DAY1 is day 3 and DAY-3 is
// yesterday. The words before the date follow the distance from today: none at 6 days, "Next week:
// " from 7 to 13 and "Later: " at 14.
TEST_F(OverlayTokens, TheScheduleRowsDateTheNextGamesAndTheDaysAroundThePagesGame) {
  const LEAGUE_DATE today = RosterData_MakeDate(2011, 10, 2, 19, 0);
  for (int32_t n = 0; n < 3; ++n) {
    g_panel_games[n] = SCHEDULE_GAME{};
    // The key is the date the rows print. The three games lie 2, 5 and 12 days ahead, so each
    // row's date is different and a wrong game would show.
    g_panel_games[n].key = RosterData_AddDays(today, n == 0 ? 2 : n == 1 ? 5 : 12);
  }
  g_panel_team = Team(0);
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Overlay_GetSchedulePanelTeam = [] { return g_panel_team; };
  s.Overlay_GetSchedulePanelGame = [](int32_t n) -> const SCHEDULE_GAME* {
    // Games are numbered from 1 as in the tokens, and a number past the third has none. This is
    // why GAME4 is empty and why page 5, which counts from a fourth game, prints no day.
    return n >= 1 && n <= 3 ? &g_panel_games[n - 1] : nullptr;
  };
  // Builds the date again because the callback cannot capture today. The two have to stay equal,
  // or the expected days would be counted from another date than the printed ones.
  s.RosterData_GetCurrentGameDate = [] { return RosterData_MakeDate(2011, 10, 2, 19, 0); };
  Overlay_SetTokenServices(&s);
  auto day = [&](int32_t days) { return DateOf(RosterData_AddDays(today, days)); };
  // Guards for the table below: if the date writer gave nothing, or the same text for two days,
  // the rows could match without proving anything.
  ASSERT_FALSE(day(0).empty());
  ASSERT_NE(day(0), day(1));
  struct CASE {
    int32_t page;
    const char16_t* part;
    std::u16string reads;
  } cases[] = {
      {0, u"GAME1:DATE", day(2)},
      {0, u"GAME2:DATE", day(5)},
      {0, u"GAME3:DATE", u"Then " + day(12)},  // games 3 to 5 in the other text
      {0, u"GAME4:DATE", u""},                 // no fourth game
      {0, u"GAME5:TITLE", u""},
      // Page 0 or 1 counts from the next game, 2 days on.
      {0, u"DAY1", day(3)},
      {1, u"DAY-3", day(-1)},
      {0, u"DAY4", day(6)},
      {0, u"DAY5", u"Next week: " + day(7)},
      {0, u"DAY11", u"Next week: " + day(13)},
      // Page 4 counts from the third game, 12 days on; any other part is
      // that day itself.
      {4, u"DAY2", u"Later: " + day(14)},
      {4, u"ANY_OTHER", u"Next week: " + day(12)},
      {5, u"DAY1", u""},  // no fourth game to count from
  };
  for (const CASE& c : cases) {
    // The page counter is kept by the overlay and not by the services, so it is set before each
    // print and put back to 0 after the loop.
    Overlay_SetSchedulePageCounter(c.page);
    EXPECT_EQ(Print((u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:SCHEDULE:" + std::u16string(c.part) + u"}").c_str()), c.reads)
        << "page " << c.page;
  }
  // Without the panel's team nothing; another league-panel part is not a
  // schedule row.
  Overlay_SetSchedulePageCounter(0);
  g_panel_team = nullptr;
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:SCHEDULE:GAME1:DATE}"), u"");
  g_panel_team = Team(0);
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:CALENDAR:GAME1:DATE}"), u"");
}

int32_t g_rating_started = 1, g_current_grade = 0;
float g_shown_score = 0.0f;

// The panel holds two grades, one worked out from the shown score and one given as the current
// grade, and prints the higher first whichever it came from. The pages below them read a title and
// a value by stat.
TEST_F(OverlayTokens, TheGradePanelOrdersTheShownAndCurrentGradesAndReadsTheRatingPages) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Overlay_IsRatingStarted = [] { return g_rating_started; };
  s.Overlay_GetRatingScoreShown = [] { return g_shown_score; };
  s.Overlay_GetCurrentGrade = [] { return g_current_grade; };
  Overlay_SetTokenServices(&s);
  // Page 1 is points, page 4 the stat override; each page's title is the
  // stat's label, its value the career player's.
  RATING_INDICATOR_SERVICES& rating = Overlay_GetRatingServices();
  // The rating services are changed in place through a reference, so a copy is kept and assigned
  // back at the end of the test.
  const RATING_INDICATOR_SERVICES saved = rating;
  rating.Presentation_GetStatLabelText = [](int32_t stat) -> uint32_t {
    return stat == 55 ? OVERLAY_TEXT_LIVING_SEASON : stat == 108 ? OVERLAY_TEXT_FINAL : 0;
  };
  // 23 for stat 55 and 4 for any other, so the value printed on a page tells whether points or the
  // override stat was read.
  rating.Career_GetPlayerStat = [](int32_t stat) { return stat == 55 ? 23.0f : 4.0f; };
  // Gives page 4 its stat. The setting belongs to the indicator and not to the services, so it is
  // cleared separately before the test ends.
  Overlay_SetRatingStatOverride(108);
  auto grade = [](int32_t g) {
    char16_t out[16];
    KZSTRINGBUFFER pipe(out, 16);
    GameText_WriteTextId(&pipe, RosterData_GetGradeTextId(g));
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  };
  auto number = [](float v) {
    char16_t out[16];
    KZSTRINGBUFFER pipe(out, 16);
    Util_WriteArgFloat(&pipe, &v, nullptr);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  };
  // Makes sure that two of the grades have different texts; if all grades printed alike, the order
  // would not be tested.
  ASSERT_NE(grade(2), grade(11));
  const char16_t* kBoth = u"{0:OVERLAY:GRADE_PANEL_45CBB23:HIGH_GRADE}/{0:OVERLAY:GRADE_PANEL_45CBB23:LOW_GRADE}";
  struct CASE {
    // A shown score of 91 is grade 10 and outranks the current 2. With 63 the shown grade is 2 and
    // the current 11 goes first. With 50 both are 0 and the same text stands on both sides.
    float shown;
    int32_t current;
    std::u16string reads;
  } cases[] = {
      {91.0f, 2, grade(10) + u"/" + grade(2)},  // 91 passes ten thresholds
      {63.0f, 11, grade(11) + u"/" + grade(2)},
      {50.0f, 0, grade(0) + u"/" + grade(0)},
  };
  for (const CASE& c : cases) {
    g_shown_score = c.shown;
    g_current_grade = c.current;
    EXPECT_EQ(Print(kBoth), c.reads) << c.shown;
  }
  EXPECT_EQ(Print(u"{0:OVERLAY:GRADE_PANEL_45CBB23:PAGE1:TITLE} {0:OVERLAY:GRADE_PANEL_45CBB23:PAGE1:VALUE}"),
            u"Live season " + number(23.0f));
  EXPECT_EQ(Print(u"{0:OVERLAY:GRADE_PANEL_45CBB23:PAGE4:TITLE} {0:OVERLAY:GRADE_PANEL_45CBB23:PAGE4:VALUE}"),
            u"Final " + number(4.0f));
  EXPECT_EQ(Print(u"{0:OVERLAY:GRADE_PANEL_45CBB23:PAGE5:TITLE}{0:OVERLAY:GRADE_PANEL_45CBB23:PAGE1:NAME}"), u"");
  // Before the indicator starts the panel writes nothing.
  g_rating_started = 0;
  // The slash is part of the test's own text, so it is all that remains when both grades write
  // nothing.
  EXPECT_EQ(Print(kBoth), u"/");
  EXPECT_EQ(Print(u"{0:OVERLAY:GRADE_PANEL_45CBB23:PAGE1:TITLE}"), u"");
  g_rating_started = 1;
  Overlay_SetRatingStatOverride(0);
  rating = saved;
}

int32_t g_contest = LEGENDS_CONTEST_TWENTY_ONE;

// The three parts are printed together. TITLE depends on the contest, TEXT stays the same, and
// HEADER is a part this card does not have, so the last place is empty even while the card is up.
TEST_F(OverlayTokens, TheWinnerCardsTextsOnlyWhileItIsUpAndItsTitleByCard) {
  // Static, so the callback below can take its address without a capture.
  static PLAYERDATA winner{};
  const LEGENDS_SERVICES saved = Overlay_GetLegendsServices();
  LEGENDS_SERVICES legends = saved;
  // Subject 3 has a player and any other subject has none. Starting the card with 3 brings it up;
  // starting it with 4 leaves the texts empty.
  legends.Overlay_GetSubjectPlayer = [](int32_t subject) -> const PLAYERDATA* { return subject == 3 ? &winner : nullptr; };
  legends.GameType_GetLegendsContest = [] { return g_contest; };
  Overlay_SetLegendsServices(&legends);
  const char16_t* kCard = u"{0:OVERLAY:WINNER_CARD_UH2FAKZ:TITLE}|{0:OVERLAY:WINNER_CARD_UH2FAKZ:TEXT}|"
                          u"{0:OVERLAY:WINNER_CARD_UH2FAKZ:HEADER}";
  EXPECT_EQ(Print(kCard), u"||") << "no card";
  Overlay_StartLegendsWinner(3);
  EXPECT_EQ(Print(kCard), u"21 Champion|Winner|");
  Overlay_EndLegendsWinner();
  // Any contest other than the one the constant names will do here; it turns the title to the
  // general one.
  g_contest = LEGENDS_CONTEST_TWENTY_ONE + 1;
  Overlay_StartLegendsWinner(3);
  EXPECT_EQ(Print(kCard), u"Legends Champion|Winner|");
  Overlay_EndLegendsWinner();
  Overlay_StartLegendsWinner(4);  // no winner: no card
  EXPECT_EQ(Print(kCard), u"||");
  Overlay_SetLegendsServices(&saved);
  g_contest = LEGENDS_CONTEST_TWENTY_ONE;

  // The venue: nothing without one.
  STADIUMDATA* venue = GameMode_GetVenue();
  // The venue belongs to the game mode, so the pointer read above is set again after the check.
  GameMode_SetVenue(nullptr);
  EXPECT_EQ(Print(u"{0:OVERLAY:VENUE_2P83CKB:NAME}"), u"");
  GameMode_SetVenue(venue);
}

SCOREBUG_TWENTY_ONE g_twenty_one;
// False stands for a different scorebug on screen: the service then returns null and the columns
// have nothing to read.
bool g_twenty_one_current = true;
PLAYERDATA g_shooters[3];

TEST_F(OverlayTokens, TheTwentyOneColumnsScoreTheirPlayerNowAndBefore) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Overlay_GetTwentyOneScorebug = []() -> const SCOREBUG_TWENTY_ONE* {
    return g_twenty_one_current ? &g_twenty_one : nullptr;
  };
  s.Stats_GetPlayerGameValue = [](const PLAYERDATA* p, int32_t stat) {
    // The score comes from the player's place in the array: 7, 14 and 21. A printed number
    // therefore names the player it was read from. It holds only for pointers into g_shooters.
    return stat == 55 ? 7.0f * static_cast<float>(p - g_shooters + 1) : 0.0f;
  };
  Overlay_SetTokenServices(&s);
  // An entry holds the player now and the one before. Column 1 has shooters 1 and 0, which gives
  // 14 now and 7 before.
  g_twenty_one.entries[0] = {&g_shooters[1], &g_shooters[0], 0};
  // Token columns start at 1, so this fifth entry is PLAYER_5. It has no earlier player, and a
  // null player prints nothing rather than 0.
  g_twenty_one.entries[4] = {&g_shooters[2], nullptr, 0};
  struct CASE {
    const char16_t* token;
    const char16_t* reads;
  } cases[] = {
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_1:CURRENT_SCORE}", u"14"},
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_1:PREVIOUS_SCORE}", u"7"},
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_5:CURRENT_SCORE}", u"21"},
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_5:PREVIOUS_SCORE}", u""},  // nobody before
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_2:CURRENT_SCORE}", u""},   // an empty column
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_6:CURRENT_SCORE}", u""},
      {u"{0:OVERLAY:TWENTY_ONE:PLAYER_1:HEADER}", u""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Print(cases[i].token), cases[i].reads) << "case " << i;
  // Another kind of scorebug: nothing.
  g_twenty_one_current = false;
  EXPECT_EQ(Print(u"{0:OVERLAY:TWENTY_ONE:PLAYER_1:CURRENT_SCORE}"), u"");
  g_twenty_one_current = true;
}

}  // namespace overlay_tokens_test

namespace overlay_tokens_test {

// The featured player's line, the fixed number, the HORSE seats, the
// teaser's moments and the tutorial's side texts, each against the world
// its row sets.
int kFeatured;  // its address stands for the featured player
int kTeams[2];   // and these for the two sides' teams
// The rows fill this by position and leave the rest at the defaults: {1, 2, 3, 0} changes the
// teaser alone. A field put in the middle or moved would shift the meaning of the rows below, so a
// new one belongs at the end.
struct LINE_WORLD {
  int32_t featured = 1, kind = 2, shooters = 3, teaser = 1, camp = 1, drill = 1, camp_bug = 1;
  int32_t variant = 2, dunk_state = 6, three_state = 6, play_type = 4;
};
LINE_WORLD g_line;
SCOREBUG_TRAINING_CAMP g_camp_bug;

// One table for several small panels. Most rows come in pairs, one with the panel's source present
// and one with it taken away, so that each gate is seen both open and closed.
TEST_F(OverlayTokens, ThePlayerLineSeatsMomentsAndSideTextsByTheirSubKeys) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Overlay_GetPresentationFeaturedPlayer = [] {
    return g_line.featured ? reinterpret_cast<const PLAYERDATA*>(&kFeatured) : nullptr;
  };
  s.Stats_GetPlayerGameValue = [](const PLAYERDATA*, int32_t stat) {
    // Each stat has its own value, so the number names the id that was read. The BOARDS row picks
    // 8 from stat 16 over 6 from stat 15.
    return stat == 55 ? 27.0f : stat == 108 ? 9.0f : stat == 18 ? 4.0f : stat == 15 ? 6.0f : stat == 16 ? 8.0f : 0.0f;
  };
  s.GameType_GetCurrentKind = [] { return g_line.kind; };
  s.GameType_GetShooterCount = [] { return g_line.shooters; };
  // Seat 1 has a user's name; the others their number.
  s.Overlay_GetSeatLabel = [](int32_t seat, char16_t* out, int32_t) {
    // Seats are counted from 0 here and from 1 in the tokens, so SEAT_2 asks for seat 1 and gets
    // the user's name.
    const char16_t* label = seat == 1 ? u"Ria" : seat == 0 ? u"P1" : u"P3";
    // Copies the label with its ending zero and returns the length without it. The labels are
    // three characters at most, so the size argument is not used.
    int32_t n = 0;
    for (; label[n]; ++n) out[n] = label[n];
    out[n] = 0;
    return n;
  };
  s.Presentation_IsTeaserActive = [] { return g_line.teaser; };
  s.Player_GetHomeGameTeam = [] { return reinterpret_cast<const TEAMDATA*>(&kTeams[0]); };
  s.Player_GetAwayGameTeam = [] { return reinterpret_cast<const TEAMDATA*>(&kTeams[1]); };
  s.Stats_GetTeamGameValue = [](const TEAMDATA* t, int32_t stat) {
    return stat != 55 ? 0.0f : t == reinterpret_cast<const TEAMDATA*>(&kTeams[0]) ? 41.0f : 38.0f;
  };
  // The time played is the period's length less the clock: 720 - 250.25 is 469.75, printed as
  // 469.8.
  s.Rules_GetPeriodLength = [] { return 720.0f; };
  s.Contest_GetDrillCounter = [](int32_t n, int32_t* v) {
    if (!g_line.drill) return 0;
    // Gives 11, 21, 31 and 41 for counters 0 to 3, so the value shows which one was asked for. The
    // pointer may be null when the caller wants only to know whether a drill is there.
    if (v) *v = 10 * (n + 1) + 1;
    return 1;
  };
  s.Overlay_GetScorebugOfKind = [](int32_t kind) -> SCOREBUG_BASE* {
    return kind == 8 && g_line.camp_bug ? &g_camp_bug : nullptr;
  };
  s.GameMode_GetPlayType = [] { return g_line.play_type; };
  s.GameType_GetStreetVariant = [] { return g_line.variant; };
  s.Contest_GetStreetTimer = [](int32_t timer, float* left) {
    // The two timers differ so that the text tells them apart: rounded up, 12.3 reads 13 for the
    // dunk contest and 4.2 reads 5 for the other one. The returned state decides which is shown,
    // and -1 stands for no such contest.
    if (left) *left = timer == 0 ? 12.3f : 4.2f;
    return timer == 0 ? (g_line.variant == 2 ? g_line.dunk_state : -1) : g_line.three_state;
  };
  s.Contest_GetStreetPlayer = [](int32_t) -> const PLAYERDATA* { return nullptr; };
  Overlay_SetTokenServices(&s);
  w.clock = 250.25f;
  g_camp_bug.slots[0] = {1, 3, 2.5f};
  g_camp_bug.slots[1] = {2, 7, 0.0f};
  // Two lines are in use, so LINE3 is empty because of this count and not because of its slot's
  // contents.
  g_camp_bug.slot_count = 2;
  struct CASE {
    LINE_WORLD world;
    const char16_t* token;
    const char16_t* reads;
  } cases[] = {
      {{}, u"PLAYER_LINE_XWDP1C2:STAT:TOTALPOINTS", u"27"},
      {{}, u"PLAYER_LINE_XWDP1C2:STAT:REBOUNDS", u"9"},
      {{}, u"PLAYER_LINE_XWDP1C2:STAT:PLAYER_LINE_STAT_18_J2MC4QW", u"4"},
      {{}, u"PLAYER_LINE_XWDP1C2:STAT:PLAYER_LINE_STAT_15_NW3B0CV", u"6"},
      {{}, u"PLAYER_LINE_XWDP1C2:STAT:PLAYER_LINE_BOARDS_U53O1MX", u"8"},  // the larger of 16 and 15
      {{0}, u"PLAYER_LINE_XWDP1C2:STAT:TOTALPOINTS", u""},                 // nobody featured
      {{}, u"FIXED_NUMBER_A32624R", u"1"},
      {{}, u"HORSE_SCOREBUG:SEAT_1_109T1EE", u"1st of 3: P1"},
      {{}, u"HORSE_SCOREBUG:SEAT_2_KB1D5QK", u"2nd of 3: Ria"},
      {{}, u"HORSE_SCOREBUG:SEAT_4_CM875F2", u""},  // at the number of shooters
      {{1, 2, 2}, u"HORSE_SCOREBUG:SEAT_2_KB1D5QK", u"2nd of 2: Ria"},
      {{1, 2, 7}, u"HORSE_SCOREBUG:SEAT_1_109T1EE", u""},  // a count without texts
      {{1, 7}, u"HORSE_SCOREBUG:SEAT_1_109T1EE", u""},     // not a HORSE game
      {{}, u"TEASER:MOMENT_2_WWSD06J", u"Players to watch"},
      {{1, 2, 3, 0}, u"TEASER:MOMENT_1_96WA2T7", u""},  // no teaser running
      {{}, u"CAMP_ATQCZ0Q:CONTROLS:START", u"Start: pause"},
      {{}, u"CAMP_ATQCZ0Q:CONTROLS:SELECT", u"Select: lessons"},
      {{1, 2, 3, 1, 0}, u"CAMP_ATQCZ0Q:CONTROLS:START", u""},  // no tutorial
      {{}, u"CAMP_LINE_KZ6F0VV:USER_POINTS", u"41"},
      {{}, u"CAMP_LINE_KZ6F0VV:OTHER_POINTS_B5WG22R", u"38"},
      {{}, u"CAMP_LINE_KZ6F0VV:TIME_LEFT", u"250.3"},
      {{}, u"CAMP_LINE_KZ6F0VV:TIME_PLAYED_CUF64MT", u"469.8"},
      {{}, u"CAMP_LINE_KZ6F0VV:CAMP_COLUMNS_LFQN2ZM:LINE1", u"3 2.5"},
      {{}, u"CAMP_LINE_KZ6F0VV:CAMP_COLUMNS_LFQN2ZM:LINE3", u""},  // no third line on screen
      {{1, 2, 3, 1, 1, 1, 0}, u"CAMP_LINE_KZ6F0VV:CAMP_COLUMNS_LFQN2ZM:LINE1", u""},  // another scorebug
      {{}, u"CAMP_LINE_KZ6F0VV:CAMP_LABEL_UBL12OP", u"Training camp"},
      {{}, u"DRILL_VALUES_8OJJ870:DRILL_VALUE_1_U0AZ0JQ", u"11"},
      {{}, u"DRILL_VALUES_8OJJ870:DRILL_VALUE_4_RVB44K3", u"41"},
      {{1, 2, 3, 1, 1, 0}, u"DRILL_VALUES_8OJJ870:DRILL_VALUE_2_3MZO3DI", u""},  // no drill
      // The street contests: the dunk contest's timer first, then the
      // three-point contest's, each only in its timed state.
      {{}, u"STREET:STREET_TIME_YSQE0BY", u"13"},
      {{1, 2, 3, 1, 1, 1, 1, 2, 5}, u"STREET:STREET_TIME_YSQE0BY", u"5"},
      {{1, 2, 3, 1, 1, 1, 1, 2, 5, 3}, u"STREET:STREET_TIME_YSQE0BY", u""},
      {{1, 2, 3, 1, 1, 1, 1, 1}, u"STREET:STREET_TIME_YSQE0BY", u"5"},
      {{1, 2, 3, 1, 1, 1, 1, 2, 2}, u"STREET:STREET_PHASE_O35700D", u"Introductions"},
      {{1, 2, 3, 1, 1, 1, 1, 2, 11}, u"STREET:STREET_PHASE_O35700D", u"Scoring"},
      {{1, 2, 3, 1, 1, 1, 1, 1}, u"STREET:STREET_PHASE_O35700D", u""},  // the dunk contest's only
      {{}, u"STREET:STREET_TEXT_D_FK4607R", u"Judges"},
      {{}, u"STREET:STREET_ROUND_ONE_QDWB3TM", u"Round 1"},
      {{}, u"STREET:STREET_PLAYER_A_UZ2M204:NAME", u""},  // no contest actor
      {{1, 2, 3, 1, 1, 1, 1, 0}, u"STREET:STREET_TEXT_A_AJO60TC", u"Contest"},  // a street game without one
      {{1, 2, 3, 1, 1, 1, 1, 2, 6, 6, 1}, u"STREET:STREET_TEXT_A_AJO60TC", u""},  // not a street play type
  };
  for (const CASE& c : cases) {
    g_line = c.world;
    // The tutorial is started only for rows that ask for it and ended after each row, so the row
    // marked "no tutorial" does not find the one before it still running.
    if (c.world.camp) Overlay_StartTutorial();
    EXPECT_EQ(Print((u"{0:OVERLAY:" + std::u16string(c.token) + u"}").c_str()), c.reads) << std::string(c.token, c.token + std::char_traits<char16_t>::length(c.token));
    Overlay_EndTutorial();
  }
  g_line = LINE_WORLD{};
  // The scorebug is a global that the row worlds do not cover, so its line count is cleared by
  // hand.
  g_camp_bug.slot_count = 0;
}

}  // namespace overlay_tokens_test

namespace overlay_tokens_test {

// The dunk contest's turn and stage, the street game's countdown, the HUD
// player components, the career's dynamic goal and the moment record's
// panels, each row against the world it sets.
struct SOURCE_WORLD {
  // Filled by position like LINE_WORLD, which is why a row has to repeat the defaults up to the
  // field it changes: the tenth value is the moment flags and the last the game type's own flags.
  int32_t play_type = 4, variant = 2, slot = 1, stage = 1, league_mode = 0, hud = 2, step = 2, goal = 3, flag = 0;
  int32_t moment = 3;  // a career and a season high
  int32_t panel = 1, mode = 0;  // the instruction panel open in mode 0
  int32_t type_moment = 1;      // the game type's pair: a career high only
};
SOURCE_WORLD g_source;
int kHudPlayers[2];  // their addresses stand for the components' players

// The HUD rows read by component, the goal rows by step and goal, and the moment rows by a flag
// pair in which 1 is a career high, 2 a season high and 3 both. The record panel and the title
// panel take their flag lines from two different sources, which the defaults 3 and 1 keep apart.
TEST_F(OverlayTokens, TheDunkTurnCountdownHudPlayersCareerGoalAndMomentRecordReadTheirSources) {
  OVERLAY_TOKEN_SERVICES s = Services();
  s.GameMode_GetPlayType = [] { return g_source.play_type; };
  s.GameMode_GetLeagueMode = [] { return g_source.league_mode; };
  s.GameType_GetStreetVariant = [] { return g_source.variant; };
  // Reports neither contest as running, so the street time falls through to the game clock. The
  // row that shows it expects 42 from the 41.2 s set below.
  s.Contest_GetStreetTimer = [](int32_t, float*) { return -1; };
  // The slot counts from 0, so slot 1 is "Second up", and -1 means that it is nobody's turn. The
  // stage is written only when the caller passes a place for it.
  s.Contest_GetDunkTurn = [](int32_t* stage) {
    if (stage) *stage = g_source.stage;
    return g_source.slot;
  };
  s.Presentation_GetHudPlayer = [](int32_t c) -> const PLAYERDATA* {
    // hud is the number of components that have a player: 2 fills both, 1 leaves the second empty
    // and 0 leaves both empty.
    return c < g_source.hud ? reinterpret_cast<const PLAYERDATA*>(&kHudPlayers[c]) : nullptr;
  };
  // Every stat reads its own id and every slot its index (the second
  // component's plus 100), so a row shows what it picked and for whom.
  s.Presentation_GetHudPlayerStat = [](int32_t c, int32_t stat) { return stat + 100 * c; };
  s.Presentation_FormatHudPlayerSlot = [](KZSTRINGBUFFER* pipe, int32_t c, int32_t slot) {
    // Slots count from 0 and the STAT tokens from 1, so STAT:1 prints 0 and the sixth slot prints
    // 5. For the second component the same token prints 100.
    GAMETEXT_ARGS().Int(slot + 100 * c).Write(pipe, OVERLAY_TEXT_NUMBER);
  };
  s.Overlay_GetDynamicGoalsStep = [] { return g_source.step; };
  s.Overlay_GetCareerGoalType = [] { return g_source.goal; };
  s.GameMode_IsCareerFlagSet = [] { return g_source.flag; };
  s.Overlay_GetMomentFlags = [] { return g_source.moment; };
  s.GameType_GetMomentFlags = [] { return g_source.type_moment; };
  s.FrontEndPage_GetInstructionPanel = [](int32_t* side, int32_t* slot, int32_t* mode) {
    *side = 0, *slot = 0, *mode = g_source.mode;
    return g_source.panel;
  };
  // Slot labels "Home" and "Away" by the prompt; mode 0's texts, the first
  // two only in mode 1.
  s.PlayBook_GetSlotLabel = [](int32_t n) { return OVERLAY_TEXT_SIDE_LABEL[n & 1]; };
  s.FrontEndPage_GetInstructionPrompt = [](int32_t n, uint32_t* glyph, uint32_t* text) {
    // There are four prompts, and a closed panel answers for none of them, so a fifth token or a
    // closed panel prints nothing at all, not even the side label.
    if (!g_source.panel || n < 0 || n > 3) return 0;
    *glyph = 0;
    *text = g_source.mode == 0 || (g_source.mode == 1 && n < 2) ? OVERLAY_TEXT_MOMENT_LABEL[n] : 0;
    // Answers 1 even when the text is 0. That is the PROMPT_3 row in mode 1: the label "Home: " is
    // printed with nothing after it.
    return 1;
  };
  Overlay_SetTokenServices(&s);
  w.clock = 41.2f;
  struct CASE {
    SOURCE_WORLD world;
    const char16_t* token;
    const char16_t* reads;
  } cases[] = {
      {{}, u"STREET:STREET_ITEM_CUB0ENM", u"Second up"},
      {{4, 2, 3}, u"STREET:STREET_ITEM_CUB0ENM", u"Last up"},
      {{4, 2, -1}, u"STREET:STREET_ITEM_CUB0ENM", u""},  // nobody's turn
      {{4, 1}, u"STREET:STREET_ITEM_CUB0ENM", u""},      // the dunk contest's only
      {{}, u"STREET:STREET_STAGE_B1MKV8R", u"First round"},
      {{4, 2, 1, 2}, u"STREET:STREET_STAGE_B1MKV8R", u"Dunk-off"},
      {{4, 0, 1, 1, 1}, u"STREET:STREET_TIME_YSQE0BY", u"42"},  // the game clock rounded up
      {{4, 0, 1, 1, 0}, u"STREET:STREET_TIME_YSQE0BY", u""},
      {{1, 0, 1, 1, 1}, u"STREET:STREET_TIME_YSQE0BY", u""},  // not a street game
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:STAT:1", u"0"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:STAT:4", u"3"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:STAT:HUD_SLOT_6_BCOUIPF", u"5"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:STAT:7", u""},
      {{4, 2, 1, 1, 0, 0}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:STAT:1", u""},  // no award loaded
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:REBOUNDS", u"108"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:HUD_BLOCKS_BX59BP9", u"16"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:HUD_POINTS_AON4INW", u"55"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:HUD_SECOND_ATI7C9C:STAT:1", u"100"},
      {{}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:HUD_SECOND_ATI7C9C:HUD_POINTS_AON4INW", u"155"},
      {{4, 2, 1, 1, 0, 1}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:HUD_SECOND_ATI7C9C:REBOUNDS", u""},
      {{4, 2, 1, 1, 0, 0}, u"LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:REBOUNDS", u""},
      {{}, u"CAREER_GOAL_FVHFA9P:TITLE", u"Ice water"},
      {{}, u"CAREER_GOAL_FVHFA9P:DESCRIPTION", u"Make your free throws."},
      {{4, 2, 1, 1, 0, 2, 2, 1}, u"CAREER_GOAL_FVHFA9P:TITLE", u"Share the ball"},
      {{4, 2, 1, 1, 0, 2, 1}, u"CAREER_GOAL_FVHFA9P:TITLE", u"In-game goals"},
      {{4, 2, 1, 1, 0, 2, 1}, u"CAREER_GOAL_FVHFA9P:DESCRIPTION",
       u"Meet a goal during the game to raise your rating."},
      {{4, 2, 1, 1, 0, 2, 1, 3, 1}, u"CAREER_GOAL_FVHFA9P:DESCRIPTION",
       u"The coach sets you goals as the game goes. Meet them to earn his trust."},
      {{4, 2, 1, 1, 0, 2, 0, 0}, u"CAREER_GOAL_FVHFA9P:TITLE", u""},  // no goal offered
      {{}, u"CAREER_GOAL_FVHFA9P:NAME", u""},
      {{}, u"MOMENT_RECORD_AK5TYID:MOMENT_FLAGS_A45A5C6", u"A new career and season high"},
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 1}, u"MOMENT_RECORD_AK5TYID:MOMENT_FLAGS_A45A5C6", u"A new career high"},
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 2}, u"MOMENT_RECORD_AK5TYID:MOMENT_FLAGS_A45A5C6", u"A new season high"},
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 0}, u"MOMENT_RECORD_AK5TYID:MOMENT_FLAGS_A45A5C6", u""},
      {{}, u"MOMENT_RECORD_AK5TYID:TITLE", u"Career night"},
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 2}, u"MOMENT_TITLE_FXCO7G1:NAME", u"Season best"},
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 0}, u"MOMENT_TITLE_FXCO7G1:NAME", u""},
      {{}, u"MOMENT_TITLE_FXCO7G1:TITLE", u""},  // the title panel's title is its NAME
      {{}, u"MOMENT_TITLE_FXCO7G1:MOMENT_FLAGS_A45A5C6", u"A new career high"},  // the game type's flags
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 3, 1, 0, 0}, u"MOMENT_TITLE_FXCO7G1:MOMENT_FLAGS_A45A5C6", u""},
      {{}, u"MOMENT_TITLE_FXCO7G1:HEADER", u""},
      {{}, u"MOMENT_RECORD_AK5TYID:HEADER", u"Milestone watch"},
      {{}, u"MOMENT_RECORD_AK5TYID:MOMENT_LABEL_7_AZSAODD", u"Previous best"},
      {{}, u"INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_1_AUZ7NZG", u"Home: Points"},
      {{}, u"INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_4_A8OF041", u"Away: Steals"},
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 3, 1, 1}, u"INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_3_B0G5PPF", u"Home: "},  // no text
      {{4, 2, 1, 1, 0, 2, 2, 3, 0, 3, 0}, u"INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_1_AUZ7NZG", u""},  // closed
      {{}, u"INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_5", u""},
  };
  for (const CASE& c : cases) {
    // The whole world is replaced for each row, so a field a row does not name goes back to its
    // default rather than keeping the last row's value.
    g_source = c.world;
    EXPECT_EQ(Print((u"{0:OVERLAY:" + std::u16string(c.token) + u"}").c_str()), c.reads)
        << std::string(c.token, c.token + std::char_traits<char16_t>::length(c.token));
  }
  g_source = SOURCE_WORLD{};
}

}  // namespace overlay_tokens_test

namespace overlay_tokens_test {

// The index of the next input, the move that was last tried and whether the try succeeded. -1 in
// the first means that no input is awaited, and -1 in the second that there is no finished try.
TRAINING_CAMP_INPUT_PROGRESS g_try{0, -1, 0};

// The lesson's current move (drill 0's "Between the legs": right shoulder,
// X, X) through the drill's input progress: its inputs before, at and
// after the next one, after a try by its mark, and the status lines.
TEST_F(OverlayTokens, TheMovesInputsAndStatusFollowTheDrillsInputProgress) {
  TUTORIAL_SERVICES t;
  t.Drill_GetItemCount = &TrainingCamp_GetItemCount;
  t.Drill_IsItemDone = &TrainingCamp_IsItemDone;
  t.Drill_GetItemNameText = &TrainingCamp_GetItemNameText;
  Overlay_SetTutorialServices(&t);
  OVERLAY_TOKEN_SERVICES s = Services();
  s.Rules_GetTutorialInputProgress = [] { return g_try; };
  s.Rules_FindActorByRoleMask = [](uint32_t) -> const PLAYERDATA* { return nullptr; };
  Overlay_SetTokenServices(&s);
  // Clears what has been done in drill 0 before the lesson starts, so that the moves' state does
  // not depend on earlier tests.
  TrainingCamp_ResetProgress(0);
  Overlay_StartTutorial();
  TUTORIAL_STATE& st = *Overlay_GetTutorialState();
  st.step = 9;
  st.drill = 0;
  // Item 2 is the move the rows describe. A finished try counts for it only when the second field
  // is also 2, which is why a good try at move 1 leaves its inputs unmarked.
  st.item = 2;
  struct CASE {
    // The next input splits the list: with 2, input 1 is done and input 3 is current. Once a try
    // has ended, its mark replaces the arrows, "good" or "missed". The current move's name gains
    // "Next: " when the first input has been made.
    TRAINING_CAMP_INPUT_PROGRESS progress;
    const char16_t* token;
    const char* reads;
  } cases[] = {
      {{0, -1, 0}, u"INSTRUCTIONS:1", "> Tap right shoulder <"},
      {{0, -1, 0}, u"INSTRUCTIONS:2", "Press X"},
      {{0, -1, 0}, u"INSTRUCTIONS:4", ""},  // three inputs
      {{2, -1, 0}, u"INSTRUCTIONS:1", "Tap right shoulder (done)"},
      {{2, -1, 0}, u"INSTRUCTIONS:3", "> Press X <"},
      {{-1, -1, 0}, u"INSTRUCTIONS:1", "> Tap right shoulder <"},  // no next input: the first
      {{-1, 2, 1}, u"INSTRUCTIONS:2", "Press X - good"},
      {{-1, 2, 0}, u"INSTRUCTIONS:2", "Press X - missed"},
      {{-1, 1, 1}, u"INSTRUCTIONS:2", "Press X"},  // another move's try
      {{-1, 2, 1}, u"STATUS:2", "Move complete"},
      {{-1, 2, 0}, u"STATUS:2", ""},
      {{-1, 2, 1}, u"STATUS:1", "Nice!"},
      {{-1, 2, 0}, u"STATUS:1:STATUS_LONG_BCTN6VZ", "Not quite. Try the move again."},
      {{1, -1, 0}, u"STATUS:1", ""},  // the try goes on
      {{0, -1, 0}, u"MOVE:CURRENT_MOVE", "Between the legs"},
      {{1, -1, 0}, u"MOVE:CURRENT_MOVE", "Next: Between the legs"},  // begun
  };
  for (const CASE& c : cases) {
    g_try = c.progress;
    EXPECT_EQ(Print((u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:" + std::u16string(c.token) + u"}").c_str()), U(c.reads))
        << c.reads;
  }
  st.item = 3;  // past the drill's moves: no status
  // The same successful try that read "Move complete" in the table, so the empty status below is
  // due to the item alone.
  g_try = {-1, 2, 1};
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:STATUS:2}"), u"");
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:CAMP_MAIN_A0M99LW:NAME}"), u"") << "nobody plays the role";
  Overlay_EndTutorial();
  Overlay_SetTutorialServices(nullptr);
  // Back to the state of a move not yet begun, since the fixture's reset does not reach this
  // variable.
  g_try = {0, -1, 0};
}

}  // namespace overlay_tokens_test
