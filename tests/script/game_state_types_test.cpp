// The game as the rules read it: time played by segment and the game phase
// over the period and its clock, overtime lengths, eras and holidays; the
// game namespace reached through its global in both registries, the crowd
// rows, the shot-clock row and the reload flag; the clutch level, the
// win-in-reach test and the legends duo codes; the studio segment and the
// natives that hand their bytes on.
#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/twenty_one.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/game_state_types.h"
#include "script/bind/game_type_types.h"
#include "script/bind/layer_natives.h"
#include "script/bind/script_types.h"
#include "script/bind/studio_segments.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace game_state_types_test {

// The call's return is kept beside its output because a row with no value and a row whose value is
// 0 are different answers, and Number() alone can't tell them apart.
struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
  float Number() const { return Script_GetValueNumber(&out); }
};
// Reads one row of an object that already exists, so the output of one read can be passed back in
// as the next object and a chain of facets followed. The flag b picks registry B's dispatcher
// instead of A's.
READ Field(const SCRIPT_VALUE& self, uint32_t field, uint8_t argument = 0, bool b = false) {
  READ r;
  r.ok = b ? Script_CallMemberFieldB(nullptr, field, &self, argument, &r.out)
           : Script_CallMemberField(nullptr, field, &self, argument, &r.out);
  return r;
}
// Builds the object from a bare type and stores the type's number as its value, the same pair that
// global 8 hands out: Field(55, 0) reads row 0 of an object of type 55 holding 55.
READ Field(uint32_t type, uint32_t field, uint8_t argument = 0, bool b = false) {
  SCRIPT_VALUE self{};
  self.type = type;
  Script_PutValueNumber(&self, 0, static_cast<float>(type));
  return Field(self, field, argument, b);
}

// Clears the services when the scope ends, also when a failed ASSERT returns early. Declare it
// after the table it is given: locals are destroyed in reverse order, so the pointer is dropped
// before the table goes.
struct SERVICES_SCOPE {
  explicit SERVICES_SCOPE(const SCRIPT_GAME_SERVICES& s) { Script_SetGameServices(&s); }
  ~SERVICES_SCOPE() { Script_SetGameServices(nullptr); }
};

// Each case asks two things of one game time: the seconds played in a segment, and the phase. The
// margin goes only to the phase, which is why 3:00 of the fourth is phase 5 when tied and 4 with
// one point between the sides.
TEST(GameTime, TimePlayedAndThePhaseFollowThePeriodAndItsClock) {
  struct CASE {
    const char* what;
    SCRIPT_GAME_TIME t;
    int32_t margin;
    int32_t segment, seconds;  // segment -1: none
    int32_t phase;
  };
  // The time is the period, its clock, the period length and a flag for a period not yet started.
  // At 300.5 left in the second, 419.5 seconds are gone and read as 420, so the first half is 720
  // + 420 = 1140. With the flag set in period 4 only the three earlier periods count, 3 * 720 =
  // 2160. Overtime is measured from the length given here: 100 left in period 5 makes 4 * 720 +
  // 620 = 3500, and 100 left in period 6 makes 720 + 620 = 1340 for segment 11.
  const CASE cases[] = {
      {"before the tip", {1, 720.0f, 720.0f, 0}, 0, 0, 0, 0},
      {"before the tip, the period not started", {1, 720.0f, 720.0f, 1}, 0, 0, 0, 0},
      {"between the third and fourth: second half", {4, 720.0f, 720.0f, 1}, 3, 10, 720, 3},
      {"between the third and fourth: the game", {4, 720.0f, 720.0f, 1}, 3, 0, 2160, 3},
      {"second half of the second: second half", {2, 300.5f, 720.0f, 0}, 0, 10, 0, 2},
      {"second half of the second: first half", {2, 300.5f, 720.0f, 0}, 0, 9, 1140, 2},
      {"second half of the second: period 1 whole", {2, 300.5f, 720.0f, 0}, 0, 4, 720, 2},
      {"second half of the second: this period", {2, 300.5f, 720.0f, 0}, 0, 3, 420, 2},
      {"second half of the second: period 3 not yet", {2, 300.5f, 720.0f, 0}, 0, 6, 0, 2},
      {"first half of the first", {1, 500.0f, 720.0f, 0}, 0, 0, 220, 0},
      {"a tie at 3:00 of the fourth", {4, 180.0f, 720.0f, 0}, 0, 11, 0, 5},
      {"one point up at 3:00 of the fourth", {4, 180.0f, 720.0f, 0}, 1, 0, 2700, 4},
      {"early overtime", {5, 250.0f, 720.0f, 0}, 2, 11, 720 - 250, 5},
      {"late first overtime", {5, 100.0f, 720.0f, 0}, 2, 0, 3500, 6},
      {"late second overtime", {6, 100.0f, 720.0f, 0}, 0, 11, 1340, 7},
      {"segment 1", {2, 300.0f, 720.0f, 0}, 0, 1, -1, 2},
      {"segment 8", {2, 300.0f, 720.0f, 0}, 0, 8, -1, 2},
      {"segment 12", {2, 300.0f, 720.0f, 0}, 0, 12, -1, 2},
  };
  for (const CASE& c : cases) {
    int32_t has = 0;
    const int32_t seconds = ScriptBind_TimePlayed(c.t, c.segment, &has);
    // Negative expected seconds mark a segment that has no value. Only the flag is checked then,
    // as the returned number means nothing.
    if (c.seconds < 0) {
      EXPECT_EQ(has, 0) << c.what;
    } else {
      EXPECT_EQ(has, 1) << c.what;
      EXPECT_EQ(seconds, c.seconds) << c.what;
    }
    EXPECT_EQ(ScriptBind_GamePhase(c.t, c.margin), c.phase) << c.what;
  }
  // Pairs of period length and overtime length, chosen near the steps: 720 gives 300 but 719 gives
  // 240, and 300 gives 180 but 299 gives 120. At the short end 179 and 120 both give 60.
  const float lengths[][2] = {{720, 300}, {300, 180}, {719, 240}, {479, 180}, {299, 120}, {179, 60}, {120, 60}};
  for (const auto& l : lengths) EXPECT_EQ(ScriptBind_OvertimeLength(l[0]), l[1]) << l[0];
}

TEST(GameDates, ErasAndHolidaysByTheirTables) {
  // The codes do not simply rise with the year: 1960 is 0 and 1999 is 11, yet 1957 and 2001, on
  // either side of them, both read 12.
  const int32_t eras[][2] = {{1985, 7}, {2001, 12}, {1960, 0}, {1966, 1}, {1999, 11}, {1957, 12}, {1972, 3}};
  for (const auto& e : eras) EXPECT_EQ(ScriptBind_EraCode(e[0]), e[1]) << e[0];
  // Months count from 0, so {11, 25} is December 25. The weekday counts from Sunday as 0 and is
  // passed in, not worked out from the date: December 25, 2009 was a Friday, but the row gives 3
  // and still expects its code.
  struct DAY {
    int32_t month, day, weekday, year, code;
  };
  // Code 1 needs the fourth Thursday of November: weekday 4 on the 22nd, 24th or 28th matches,
  // while the 21st and the 29th fall outside the range and the 24th fails on weekday 3. Code 5 is
  // a movable day, March 27 in 2005 and April 8 in 2007.
  const DAY days[] = {
      {10, 24, 4, 2005, 1},  {10, 22, 4, 2009, 1},  {10, 28, 4, 2010, 1}, {10, 24, 3, 2004, -1},
      {10, 21, 4, 2004, -1}, {10, 29, 4, 2003, -1}, {10, 11, 2, 2006, 12}, {10, 5, 6, 2006, -1},
      {0, 1, 6, 2005, 4},    {0, 17, 1, 2005, 13},  {0, 17, 2, 2005, -1},  {2, 27, 0, 2005, 5},
      {2, 27, 1, 2006, -1},  {3, 1, 5, 2005, 9},    {3, 8, 0, 2007, 5},    {3, 8, 2, 2008, -1},
      {4, 10, 0, 2009, 10},  {4, 25, 1, 2009, 15},  {5, 15, 0, 2008, 11},  {11, 25, 3, 2009, 2},
      {11, 31, 4, 2009, 3},  {9, 31, 6, 2009, 16},  {1, 14, 0, 2010, 7},   {1, 15, 1, 2010, 14},
  };
  for (const DAY& d : days)
    EXPECT_EQ(ScriptBind_HolidayCode(d.month, d.day, d.weekday, d.year), d.code) << d.month << "/" << d.day;
}

// Global 8 stores 55; its rows chain into their facets with the facet's
// type, in both registries; B inserts the front end's selection code.
TEST(GameNamespace, TheGlobalChainsIntoItsFacetsInBothRegistries) {
  SCRIPT_GAME_SERVICES s{};
  // Row 15, the time facet, needs an active match. The same row is read again at the end of the
  // test, with the services cleared, and has no value.
  s.active_match = [] { return 1; };
  s.Presentation_GetSelectionCode = [] { return 4; };
  s.Anim_GetSelectedValue = [] { return 9; };
  s.CrowdResponse_GetSlotLevel = [](int32_t) { return 0.25f; };
  const SERVICES_SCOPE scope(s);
  // The reload flag is not part of the services table, so clearing the services does not reset it.
  // The test sets it back to 0 itself and reads row 21 again to see the change.
  ScriptBind_SetMatchReloaded(1);
  for (const bool b : {false, true}) {
    SCRIPT_VALUE game{};
    ASSERT_EQ(b ? Script_CallGlobalFunctionB(nullptr, 8, 0, &game) : Script_CallGlobalFunction(nullptr, 8, 0, &game), 1);
    EXPECT_EQ(game.type, 55u);
    EXPECT_EQ(Script_GetValueNumber(&game), 55.0f);
    // Each step passes the last output on as the next object. Types 46, 45 and 43 have the same
    // numbers in both registries, while the higher ones below are 9 apart: 690 and 699, 687 and
    // 696, 692 and 701.
    const READ time = Field(game, 15, 0, b);
    ASSERT_EQ(time.ok, 1) << b;
    EXPECT_EQ(time.out.type, 46u);
    EXPECT_EQ(Field(time.out, 2, 0, b).out.type, 45u);
    EXPECT_EQ(Field(time.out, 0, 0, b).out.type, 43u);
    const READ mode = Field(game, 4, 0, b);
    EXPECT_EQ(Field(mode.out, 0, 0, b).out.type, b ? 699u : 690u) << "types past 540 are B's own";
    EXPECT_EQ(Field(game, 14, 0, b).out.type, b ? 696u : 687u);
    const READ flags = Field(Field(game, 18, 0, b).out, 0, 0, b);
    EXPECT_EQ(flags.out.type, b ? 701u : 692u);
    EXPECT_EQ(Field(flags.out, 2, 0, b).Number(), 1.0f);
    EXPECT_EQ(Field(game, 19, 0, b).Number(), 3.0f);
    EXPECT_EQ(Field(game, 21, 0, b).Number(), 1.0f) << "the reload flag";
    // The same service answer, 9, comes back from row 31 in A and row 32 in B. Rows before the
    // inserted one, such as 21, keep their number in both.
    EXPECT_EQ(Field(game, b ? 32 : 31, 0, b).Number(), 9.0f) << "A's row 31 is B's 32";
  }
  EXPECT_EQ(Field(55, 31, 0, true).Number(), 4.0f) << "B's selection code";
  ScriptBind_SetMatchReloaded(0);
  EXPECT_EQ(Field(55, 21).Number(), 0.0f);
  // Outside a match the time facet has no value; the schedule rows answer
  // from the league (no schedule here).
  Script_SetGameServices(nullptr);
  EXPECT_EQ(Field(55, 15).ok, 0);
  // The row is present and its value is 0, unlike the time facet just above, which is missing.
  EXPECT_EQ(Field(55, 0).ok, 1);
  EXPECT_EQ(Field(55, 0).Number(), 0.0f);
  EXPECT_EQ(Field(55, 7).Number(), 0.0f);
}

TEST(GameNamespace, CrowdSlotsPickTheLowestFirstSlotAndTheLowestLevel) {
  struct CASE {
    float levels[21];
    int32_t slot;
    float lowest;
  };
  // Row 4 looks at all 21 slots and a tie goes to the lowest index, so twenty-one threes give slot
  // 0. In the last case slot 20 wins with level 1, yet row 5 reads 2: the lowest level it reports
  // does not take slot 20 into account.
  static CASE cases[] = {
      {{}, 0, 0.0f},
      {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0, 3.0f},
      {{5, 4, 6, 2, 7, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1}, 20, 2.0f},
  };
  // The service hooks are plain function pointers, so their lambdas can't capture a local. The
  // current case has to be static, and must be set before any read that asks for a slot level.
  static const CASE* current = nullptr;
  SCRIPT_GAME_SERVICES s{};
  s.CrowdResponse_GetSlotLevel = [](int32_t slot) { return current->levels[slot]; };
  s.CrowdResponse_GetLevel = [] { return 0.4f; };
  s.Gameplay_GetSideValue = [](int32_t) { return 0.7f; };
  const SERVICES_SCOPE scope(s);
  for (const CASE& c : cases) {
    current = &c;
    EXPECT_EQ(Field(50, 4).Number(), static_cast<float>(c.slot));
    EXPECT_EQ(Field(50, 5).Number(), c.lowest);
  }
  // The level is 0.4 and the side value 0.7, so the larger one shows.
  EXPECT_FLOAT_EQ(Field(50, 1).Number(), 0.7f) << "the larger of the level and the side value";
  EXPECT_EQ(Field(50, 3).Number(), 1.0f);
}

// The shot-clock row has a value only while the shot clock runs under its
// rule and shows no more than the game clock.
TEST(GameNamespace, TheShotClockRowOnlyWhileItIsOnAndBelowTheGameClock) {
  Rules_ResetState();
  RULES_STATE* r = Rules_GetState();
  GameTypeRules rules{};
  // The object is built in the game type module's own storage. It is therefore ended with
  // GameType_DestroyCurrent and must not be deleted.
  GameType_SetCurrent(new (GameType_GetObjectStorage(sizeof(GAMETYPE_REPLAY))) GAMETYPE_REPLAY(rules));
  r->shot_clock.value = 9.2f;
  r->game_clock.value = 30.0f;
  EXPECT_EQ(Field(44, 3).ok, 0) << "no shot-clock rule";
  EXPECT_EQ(Field(46, 3).Number(), 1.0f);
  // Nothing but this bit changes between the two reads of type 44's row 3, so bit 0 of the first
  // rule word is what switches the row on.
  GameType_GetCurrent()->rules.words[0] |= 1u;
  const READ shown = Field(44, 3);
  ASSERT_EQ(shown.ok, 1);
  // 9.2 seconds reads as 10: the row shows whole seconds, rounded up.
  EXPECT_EQ(shown.Number(), 10.0f);
  // 9.2 on the shot clock is now more than 9.0 on the game clock, so the row loses its value
  // although the rule is still on.
  r->game_clock.value = 9.0f;
  EXPECT_EQ(Field(44, 3).ok, 0) << "more on the shot clock than on the game clock";
  EXPECT_EQ(Field(46, 3).Number(), 2.0f);
  // The current game type and the rules state outlive the test, so both are cleared here for the
  // tests that run after it.
  GameType_DestroyCurrent();
  Rules_ResetState();
}

TEST(GameTypes, ClutchLevelAndWinInReach) {
  // Each row fails or passes on one limit. A margin of 6 either way is too wide, period 3 is too
  // early, and 60.0 seconds still counts where 60.1 does not. Once those hold the level decides:
  // 0.88 gives 2, 0.8 gives 1 and 0.77 gives 0.
  const struct {
    int32_t margin, period;
    float clock, level;
    int32_t expected;
  } clutch[] = {{6, 4, 30.0f, 0.95f, 0}, {-6, 4, 30.0f, 0.95f, 0}, {0, 3, 30.0f, 0.95f, 0}, {1, 4, 60.0f, 0.88f, 2},
                {1, 4, 60.0f, 0.8f, 1},  {1, 4, 60.1f, 0.95f, 0},  {5, 5, 10.0f, 0.77f, 0}};
  for (const auto& c : clutch)
    EXPECT_EQ(ScriptBind_ClutchLevel(c.margin, c.period, c.clock, c.level), c.expected) << c.margin << " " << c.period;
  struct CASE {
    const char* what;
    SCRIPT_WIN_REACH in;
    int32_t expected;
  };
  // With the 21 target a side on 19 is in reach and one on 18 is not, but under ones and twos it
  // takes 20. Win by two also looks at the lead held now: 19 to 18 is 0 and 19 to 17 is 1. In the
  // four-a-side cases the first rule word limits the margin, so 10 to 8 fails with it at 1 and
  // passes with it at 0. The answer -1 means the question does not apply to that kind.
  const CASE cases[] = {
      {"ladder to 21, 19 and 10", {3, 2, {21, 0}, 0, {19, 10}, 0}, 1},
      {"ladder to 21, 18 and 18", {3, 2, {21, 0}, 0, {18, 18}, 0}, 0},
      {"ones and twos, 20 and 10", {3, 2, {21, 0}, 0, {20, 10}, 1}, 1},
      {"ones and twos, 19 and 10", {3, 2, {21, 0}, 0, {19, 10}, 1}, 0},
      {"win by two, 19 and 18", {3, 2, {21, 0}, 1, {19, 18}, 0}, 0},
      {"win by two, 19 and 17", {3, 2, {21, 0}, 1, {19, 17}, 0}, 1},
      {"legends four a side to 11, by one", {4, 4, {1, 11}, 0, {10, 9}, 0}, 1},
      {"legends four a side to 11, by two", {4, 4, {1, 11}, 0, {10, 8}, 0}, 0},
      {"legends four a side, no margin rule", {4, 4, {0, 11}, 0, {10, 8}, 0}, 1},
      {"another kind", {2, 1, {21, 0}, 0, {20, 0}, 0}, -1},
  };
  for (const CASE& c : cases) EXPECT_EQ(ScriptBind_WinInReach(c.in), c.expected) << c.what;
}

// Registry B's game type: its facets hold the current game type, its class
// and detail follow the kind, and 21's rows answer a player's points.
TEST(GameTypes, TheGameTypeNamespaceFollowsTheCurrentKind) {
  SCRIPT_VALUE root{};
  ASSERT_EQ(Script_CallGlobalFunctionB(nullptr, 45, 0, &root), 1);
  EXPECT_EQ(root.type, 188u);
  EXPECT_EQ(Script_GetValueNumber(&root), 55.0f);
  // An earlier test may have left a game type behind, so it is dropped before the missing facet is
  // checked.
  GameType_DestroyCurrent();
  EXPECT_EQ(Field(root, 0, 0, true).ok, 0) << "no game type";
  GameTypeRules rules{};
  rules.words[4] = 1;
  auto* game = new (GameType_GetObjectStorage(sizeof(GAMETYPE_21))) GAMETYPE_21(rules, 1, 0);
  GameType_SetCurrent(game);
  // A current game type is not enough for row 4; it has a value only after the started flag is
  // set.
  EXPECT_EQ(Field(root, 4, 0, true).ok, 0) << "not started";
  GameType_SetStarted(1);
  EXPECT_EQ(Field(root, 4, 0, true).Number(), 2.0f);
  EXPECT_EQ(Field(root, 5, 0, true).Number(), 3.0f);
  const READ street = Field(root, 1, 0, true);
  ASSERT_EQ(street.ok, 1);
  EXPECT_EQ(street.out.type, 190u);
  // The facet carries the address of the current game type itself, so it must not be used after
  // GameType_DestroyCurrent.
  EXPECT_EQ(Script_GetValueObject(&street.out), game);
  // The entry pairs a player's unique id with points. Rows of type 194 find it by id: player 77
  // reads 19, and player 78, who has no entry, reads 0.
  game->table[0] = {77, 19};
  static PLAYERDATA player, stranger;
  player.unique_id = 77;
  stranger.unique_id = 78;
  SCRIPT_VALUE self{};
  self.type = 194;
  Script_PutValueObject(&self, 0, &player);
  EXPECT_EQ(Field(self, 0, 0, true).Number(), 19.0f);
  EXPECT_EQ(Field(self, 1, 0, true).out.type, 138u);
  Script_PutValueObject(&self, 0, &stranger);
  EXPECT_EQ(Field(self, 0, 0, true).Number(), 0.0f);
  GameType_DestroyCurrent();
}

class LegendsCodes : public roster_fixture::ROSTER_TEST {};

// A side's two slots carry duo 3 only when both of its listed players are
// in them: one matching player gives 0.
TEST_F(LegendsCodes, ADuoNeedsBothOfItsListedPlayers) {
  LoadDefault();
  PLAYERDATA* a = RosterData_GetPlayer(0);
  PLAYERDATA* b = RosterData_GetPlayer(1);
  ASSERT_TRUE(a && b);
  // The test writes to the loaded roster records themselves, so both ids and the first player's
  // code word are kept here and put back near the end.
  const uint16_t ids[2] = {a->unique_id, b->unique_id};
  const uint32_t codes = a->word320;
  static TEAMDATA side;
  side = TEAMDATA{};
  side.players[0] = a;
  side.players[1] = b;
  side.player_count = 2;
  // Only the low byte holds the duo number; the mask keeps the other 24 bits of the word.
  a->word320 = (a->word320 & ~0xFFu) | 3u;
  a->unique_id = 2559;
  b->unique_id = 2558;
  EXPECT_EQ(ScriptBind_LegendsCode(&side, 1, 0, 2), 3);
  b->unique_id = 2000;
  EXPECT_EQ(ScriptBind_LegendsCode(&side, 1, 0, 2), 0) << "one matching player";
  a->word320 = (a->word320 & ~0xFFu) | 16u;
  EXPECT_EQ(ScriptBind_LegendsCode(&side, 1, 0, 2), 0) << "no duo 16";
  // An empty slot answers -1, not the 0 of a pair that doesn't match. The code goes back to duo 3
  // first, so the empty slot alone explains the result.
  side.players[1] = nullptr;
  a->word320 = (a->word320 & ~0xFFu) | 3u;
  EXPECT_EQ(ScriptBind_LegendsCode(&side, 1, 0, 2), -1) << "an empty slot";
  EXPECT_EQ(ScriptBind_LegendsCode(&side, 0, 0, 2), -1) << "the away carrier is slot 1";
  a->unique_id = ids[0];
  b->unique_id = ids[1];
  a->word320 = codes;
  EXPECT_EQ(SCRIPT_LEGENDS_DUOS[3][2], 0);
  EXPECT_EQ(SCRIPT_LEGENDS_TRIOS[12][3], 0);
}

// Lengths in each unit; studio segment 3 reads 0 everywhere and segment 2
// counts what segment 1 leaves of the total; the natives widen with sign.
TEST(StudioSegments, LengthsSegmentsAndTheNativesArguments) {
  // The stored length is in centimetres: 100 reads as 1 metre, 100 centimetres, 3.28084 feet and
  // 39.37008 inches.
  SCRIPT_VALUE length{};
  length.type = SCRIPT_TYPE_DISTANCE;
  Script_PutValueNumber(&length, 0, 100.0f);
  const float units[4] = {1.0f, 100.0f, 3.28084f, 39.37008f};
  for (int32_t f = 0; f < 4; ++f) EXPECT_FLOAT_EQ(Field(length, static_cast<uint32_t>(f)).Number(), units[f]) << f;

  static int32_t scenario[2] = {0, 0};
  static uint32_t polled = 0;
  SCRIPT_GAME_SERVICES s{};
  s.FrontEndPage_GetStudioItemCount = [](int32_t segment) { return segment == 0 ? 3 : segment == 1 ? 5 - 3 : 0; };
  s.FrontEndPage_GetStudioSegmentGame = [](int32_t segment) { return 40 + segment; };
  s.FrontEndPage_GetStudioSegmentValue = [](int32_t segment, int32_t k) { return 10 * segment + k + 1; };
  s.Presentation_SetTeamStateScenario = [](int32_t a, int32_t b) { scenario[0] = a, scenario[1] = b; };
  s.Overlay_PollClipboardUsers = [](uint32_t v) { polled = v; };
  const SERVICES_SCOPE scope(s);
  // The stored number is cut to a whole number and counts from 1: 2.7 becomes 2 and asks the
  // services for index 1, giving 2 items, game 41 and values 11 to 13. For 3 the services would
  // answer game 42 and values from 21, so the zeros come from the rows themselves. Every read
  // still has a value.
  const struct {
    float number;
    int32_t fields[5];
  } segments[] = {{1.0f, {3, 40, 1, 2, 3}}, {2.7f, {2, 41, 11, 12, 13}}, {3.0f, {0, 0, 0, 0, 0}}, {0.0f, {0, 0, 0, 0, 0}}};
  for (const auto& seg : segments)
    for (uint32_t f = 0; f < 5; ++f) {
      SCRIPT_VALUE v{};
      v.type = SCRIPT_STUDIO_HIGHLIGHTS_SEGMENT;
      Script_PutValueNumber(&v, 0, seg.number);
      const READ r = Field(v, f);
      EXPECT_EQ(r.ok, 1);
      EXPECT_EQ(r.Number(), static_cast<float>(seg.fields[f])) << seg.number << " " << f;
    }
  ScriptBind_InstallRuleNatives();
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &rows);
  // Stops the test before row 1845 is indexed in a table that is too short.
  ASSERT_GT(rows, 1845u);
  using SCENARIO = void (*)(int8_t, int8_t);
  using POLL = void (*)(uint8_t);
  // The pointer must be cast back to the native's own parameter types before the call. -3 has to
  // arrive as -3, not 253, and the unsigned 200 below as 200, not -56.
  reinterpret_cast<SCENARIO>(table[1845].native)(-3, 1);
  EXPECT_EQ(scenario[0], -3);
  EXPECT_EQ(scenario[1], 1);
  reinterpret_cast<POLL>(table[1487].native)(200);
  EXPECT_EQ(polled, 200u);
  // The other table numbers its natives differently, so row 1845 is mapped first; both rows must
  // then hold the same function.
  const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, &rows);
  EXPECT_EQ(v2[Script_GetV2NativeRow(1845)].native, table[1845].native);
  // Undoes the install, since the native tables are shared with the other tests.
  Script_ResetNativeRows();
}

}  // namespace game_state_types_test
