/*
 * Checks the databases through which UI scenes read game facts: the current or presented game, the
 * score, the presentation's subjects, a player and a user's skill level. The fixture enters them
 * in the global root database and makes its own empty game the current one, so a test changes a
 * game field or the rules period and asks again. A lookup of a nested key binds a shared database
 * object and hands out a pointer to it, so the order of lookups decides whom it answers for. The
 * last test takes the whole path, from a scene element's bound expression to the game's flags.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "frontend/create_player/user_level.h"
#include "frontend/handlers/game_databases.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/presentation_subjects.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/user_slots.h"
#include "ui/scene/ui_element.h"

namespace game_databases_test {

namespace W = ui_writer;

namespace {

constexpr uint32_t kNotOvertime = 0x358C84F9u, kOvertime = 0x3EA18E67u, kPhase1 = 0x4483B650u;
constexpr uint32_t kPlayoffOrSpecialDate = 0xBC6B0BC2u, kPlayoffGame4 = 0xA93BED57u, kPlayoffNotGame4 = 0xD0BDC875u;
constexpr uint32_t kEraColour = 0x13CA653Eu, kOutsideSeventies = 0x1C29058Fu, kInsideSeventies = 0xE9E5A81Au;
constexpr uint32_t kComputer = 0xCBFB8394u, kFeatured = 0x86ADF9A1u;
constexpr uint32_t kBand1to5 = 0xB292ACDEu, kBand6to10 = 0xFD139475u, kBand16to20 = 0x508912C0u;
constexpr uint32_t kConstantSkillKey = 0x371DE7A3u;
constexpr uint32_t kPlayerSubject = 0x7DB10271u;  // subject 1, a player
constexpr uint32_t kOtherPlayerSubject = 0x6B4EE0F5u;  // subject 1315

// -1: not found; else the INT answer (a marker when the value was left as set).
constexpr int32_t kUntouched = -77;
// The answer comes back signed, so a caller that expects a 32-bit hash or colour has to cast it
// back before comparing.
int32_t Ask(KZUIDATABASE* d, uint32_t key) {
  UI_VALUE v = UI_VALUE::Int(kUntouched);
  if (!d->Lookup(key, &v)) return -1;
  return static_cast<int32_t>(v.payload);
}

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. A value with another tag gives nullptr instead of being read as a database.
KZUIDATABASE* Nested(KZUIDATABASE* d, uint32_t key) {
  UI_VALUE v = UI_VALUE::Empty();
  EXPECT_EQ(d->Lookup(key, &v), 1);
  EXPECT_EQ(v.tag, UI_TAG_DATABASE);
  return v.tag == UI_TAG_DATABASE ? UI_VALUE::ToDatabase(&v, nullptr) : nullptr;
}

// The root database with the built-in ones entered, the schedule cleared
// and the fallback game current, as at the front end before any league.
struct GameDatabases : ::testing::Test {
  void SetUp() override {
    UiTest_EnsureUiHeap();
    // The first two services stay null; the built-in databases used here are game info, subjects
    // and score.
    const UI_DATABASE_SERVICES services = {nullptr, nullptr, FrontEndPage_GetGameInfoDatabase(),
                                           FrontEndPage_GetSubjectDatabase(), FrontEndPage_GetScoreDatabase()};
    VelkoMenu_SetDatabaseServices(&services);
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    VelkoMenu_RegisterBuiltinDatabases(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(RosterData_HasSchedule(), 0) << "the front end before a league";
    RosterData_SetCurrentGame(&game);
    // The matchup index and the rules period are shared by the whole process, so both are noted
    // here and written back in TearDown.
    matchup = GameMode_GetHistoricGameIndex();
    period = Rules_GetState()->period;
  }
  void TearDown() override {
    // The current game points at a member of this fixture and has to be dropped before the fixture
    // is destroyed.
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    GameMode_SetHistoricGameIndex(matchup);
    Rules_GetState()->period = period;
  }
  KZUIDATABASE* Info() { return VelkoMenu_GetBuiltinDatabase(UIDB_KEY_GAMEINFO); }
  SCHEDULE_GAME game = {};
  int32_t matchup = 0, period = 0;
};

}  // namespace

TEST_F(GameDatabases, ActiveBindsTheDefaultEntryWithoutAScheduleAndAnswersFromIt) {
  KZUIDATABASE* specific = Nested(Info(), GAMEINFO_KEY_ACTIVE);
  ASSERT_EQ(specific, FrontEndPage_GetGameInfoSpecificDatabase());
  EXPECT_EQ(FrontEndPage_GetGameInfoSpecificDatabase()->game, &game);
  const LEAGUE_DATE holiday = RosterData_MakeDate(2026, 11, 25, 19, 30);
  const LEAGUE_DATE plain = RosterData_MakeDate(2026, 10, 3, 19, 30);
  // Each row gives the game's state and the answers it must produce. Flags 0x03 have kind 3, a
  // playoff, and event 0; flags 0x04 have kind 0 and event 1, which is phase 1. The last column is
  // 1 for either reason: the third row has a plain date but is a playoff, the fourth is no playoff
  // but has the special date.
  const struct {
    uint8_t flags;  // kind in bits 0-1, event in bits 2-3
    int32_t period;
    LEAGUE_DATE date;
    int32_t not_overtime, overtime, phase1, playoff, not_game4, special;
  } cases[] = {
      {0x00, 1, plain, 1, 0, 0, 0, 0, 0},    // a regular-season game in regulation
      {0x00, 5, plain, 0, 1, 0, 0, 0, 0},    // the current game in overtime
      {0x03, 2, plain, 1, 0, 0, 1, 1, 1},    // a playoff game: no series teams, so not game 4
      {0x04, 1, holiday, 1, 0, 1, 0, 0, 1},  // phase 1 on the holiday slate
  };
  // The database was bound once, before the loop, and keeps a pointer to the game, so new field
  // values show without another lookup of ACTIVE.
  for (const auto& c : cases) {
    game.flags = c.flags;
    game.key = c.date;
    Rules_GetState()->period = c.period;
    EXPECT_EQ(Ask(specific, kNotOvertime), c.not_overtime) << +c.flags << " " << c.period;
    EXPECT_EQ(Ask(specific, kOvertime), c.overtime);
    EXPECT_EQ(Ask(specific, kPhase1), c.phase1);
    EXPECT_EQ(Ask(specific, "PLAYOFF"_kzhash), c.playoff);
    EXPECT_EQ(Ask(specific, "NOT_PLAYOFF"_kzhash), !c.playoff);
    EXPECT_EQ(Ask(specific, kPlayoffNotGame4), c.not_game4);
    EXPECT_EQ(Ask(specific, kPlayoffGame4), 0);
    EXPECT_EQ(Ask(specific, kPlayoffOrSpecialDate), c.special);
  }
  // A game that is not the current one goes by its overtime mark, whatever the period.
  SCHEDULE_GAME other = {};
  other.overtimes = 1;
  // Binding the game by hand skips the lookup of ACTIVE, which would bind the current game again.
  // Period 1 alone would mean regulation, so the overtime answer can only come from the game's own
  // mark.
  FrontEndPage_GetGameInfoSpecificDatabase()->game = &other;
  Rules_GetState()->period = 1;
  EXPECT_EQ(Ask(specific, kOvertime), 1);
  EXPECT_EQ(Ask(specific, kNotOvertime), 0);
  EXPECT_EQ(Ask(specific, "ANY_OTHER"_kzhash), kUntouched) << "other keys: found, untouched";
}

// PROMO binds the presentation's game, which is null here, so the era has to come from the
// historic matchup index.
TEST_F(GameDatabases, WithoutAPresentationTheMatchupsEraChoosesTheColour) {
  KZUIDATABASE* specific = Nested(Info(), GAMEINFO_KEY_PROMO);
  ASSERT_EQ(FrontEndPage_GetGameInfoSpecificDatabase()->game, nullptr) << "no presentation runs";
  // The years lie on both sides of the decade: 1971 and 1972 are inside, 1965 and 1986 outside.
  const struct {
    int32_t matchup, year;
    uint32_t colour;
    int32_t inside;
  } cases[] = {{5, 1972, GAMEINFO_COLOUR_SEVENTIES, 1}, {7, 1971, GAMEINFO_COLOUR_SEVENTIES, 1},
               {2, 1986, GAMEINFO_COLOUR_OTHER_ERA, 0}, {10, 1965, GAMEINFO_COLOUR_OTHER_ERA, 0}};
  for (const auto& c : cases) {
    // The index and its year are confirmed first, so that a wrong colour points at the database
    // and not at the matchup table.
    ASSERT_EQ(GameMode_SetHistoricGameIndex(c.matchup), 1);
    ASSERT_EQ(GameMode_GetMatchupYear(c.matchup), c.year);
    EXPECT_EQ(static_cast<uint32_t>(Ask(specific, kEraColour)), c.colour) << c.year;
    EXPECT_EQ(Ask(specific, kInsideSeventies), c.inside);
    EXPECT_EQ(Ask(specific, kOutsideSeventies), !c.inside);
  }
  // With no game bound the answers are those of an ordinary game in regulation: the two negative
  // keys give 1 and the ones below give 0.
  EXPECT_EQ(Ask(specific, kNotOvertime), 1);
  EXPECT_EQ(Ask(specific, "NOT_PLAYOFF"_kzhash), 1);
  for (uint32_t key : {kOvertime, kPhase1, "PLAYOFF"_kzhash, kPlayoffGame4, kPlayoffOrSpecialDate, kPlayoffNotGame4})
    EXPECT_EQ(Ask(specific, key), 0) << std::hex << key;
  EXPECT_EQ(Ask(specific, "ANY_OTHER"_kzhash), kUntouched);
}

TEST_F(GameDatabases, NestedDatabasesAreSharedSoTheSecondBindingWins) {
  game.flags = 0x03;
  KZUIDATABASE* promo = Nested(Info(), GAMEINFO_KEY_PROMO);
  EXPECT_EQ(Ask(promo, "PLAYOFF"_kzhash), 0) << "unbound: no playoff";
  // The same object comes back, now bound to the current game, whose flags 0x03 mean a playoff.
  // That is why promo changes its answer from 0 to 1 without being looked up again.
  KZUIDATABASE* active = Nested(Info(), GAMEINFO_KEY_ACTIVE);
  EXPECT_EQ(active, promo);
  EXPECT_EQ(Ask(promo, "PLAYOFF"_kzhash), 1) << "the first value now answers for the current game";
  // Two player subjects in one frame share the player database too.
  KZUIDATABASE* subjects = VelkoMenu_GetBuiltinDatabase(UIDB_KEY_PT_SUBJECT);
  // Two different subject keys lead to one object, so a scene that needs both players must read
  // the first one's answers before it looks up the second.
  KZUIDATABASE* first = Nested(subjects, kPlayerSubject);
  KZUIDATABASE* second = Nested(subjects, kOtherPlayerSubject);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, FrontEndPage_GetPlayerDatabase());
  // No match runs: the subjects have no player, so no actor and no user.
  EXPECT_EQ(Ask(first, kComputer), 1);
  EXPECT_EQ(Ask(first, "IS_USER"_kzhash), 0);
  EXPECT_EQ(Ask(first, kFeatured), 0);
  EXPECT_EQ(Ask(first, "ANY_OTHER"_kzhash), -1) << "the player database finds only its keys";
  // Looking up SKILL_LEVEL stores the player's profile in the shared skill database, here null.
  // The band key is then not found at all (-1), which differs from a level outside the band (0).
  KZUIDATABASE* skill = Nested(first, "SKILL_LEVEL"_kzhash);
  EXPECT_EQ(FrontEndPage_GetSkillLevelDatabase()->profile, nullptr) << "computer control has no profile";
  EXPECT_EQ(Ask(skill, kBand1to5), -1);
  EXPECT_EQ(Ask(subjects, "TEAM_DEFENSE"_kzhash), kUntouched) << "a team subject: found, untouched";
  EXPECT_EQ(Ask(subjects, "NOBODY"_kzhash), kUntouched);
}

// Sets the profile directly instead of going through a player, so only the step from experience to
// level to band is under test.
TEST_F(GameDatabases, SkillLevelsAnswerTheirBandAndTheConstantKeys) {
  USER_SLOT profile{};
  UIDB_SKILL_LEVEL* skill = FrontEndPage_GetSkillLevelDatabase();
  skill->profile = &profile;
  // A band key has three outcomes: 1 for a level inside the band, 0 for a level in another band,
  // and not found for a level in none. Experience 2100 gives level 6, so the first band answers 0
  // and the second 1; levels 0 and 21 leave all three keys not found.
  const struct {
    int32_t experience, level;
    int32_t band1, band2, band4;  // -1 not found
  } cases[] = {
      {0, 0, -1, -1, -1},        // level 0: only the constant keys
      {99, 0, -1, -1, -1},
      {100, 1, 1, 0, 0},
      {1500, 5, 1, 0, 0},        // the top of the first band
      {2100, 6, 0, 1, 0},
      {21000, 20, 0, 0, 1},
      {23100, 21, -1, -1, -1},   // past the bands
  };
  for (const auto& c : cases) {
    profile.experience = c.experience;
    EXPECT_EQ(PlayerCreate_GetUserLevel(c.experience), c.level);
    EXPECT_EQ(Ask(skill, kBand1to5), c.band1) << c.experience;
    EXPECT_EQ(Ask(skill, kBand6to10), c.band2) << c.experience;
    EXPECT_EQ(Ask(skill, kBand16to20), c.band4) << c.experience;
    // The constant keys are asked in each row because they must hold even at levels 0 and 21,
    // where the bands are not found.
    EXPECT_EQ(Ask(skill, kConstantSkillKey), 1);
    EXPECT_EQ(Ask(skill, 0x0FFD1031u), 1);
  }
  EXPECT_EQ(PlayerCreate_GetUserLevel(-1), 0) << "no experience";
  // Experience far past the table stops at the highest level instead of running on.
  EXPECT_EQ(PlayerCreate_GetUserLevel(1 << 30), PLAYERCREATE_LEVEL_COUNT);
  // The profile is a local variable, so the shared database must let go of it before the test
  // returns.
  skill->profile = nullptr;
}

TEST_F(GameDatabases, ScoreAndTheListingsOfTheDatabases) {
  KZUIDATABASE* score = VelkoMenu_GetBuiltinDatabase(UIDB_KEY_SCORE);
  EXPECT_EQ(Ask(score, kNotOvertime), 1);
  EXPECT_EQ(Ask(score, kOvertime), 0);
  EXPECT_EQ(Ask(score, "HOME"_kzhash), kUntouched);
  // These databases answer by key but list nothing: the count is 0 and the first key is 0,
  // although the lookups above succeed. Code that walks the entries will therefore see an empty
  // database.
  for (KZUIDATABASE* d : {score, Info(), static_cast<KZUIDATABASE*>(FrontEndPage_GetPlayerDatabase())}) {
    EXPECT_EQ(d->Count(), 0);
    EXPECT_EQ(d->KeyAt(0), 0u);
    const UI_VALUE v = UI_VALUE::Int(3);
    EXPECT_EQ(d->SetValue(1, &v), 0) << "read-only";
  }
}

// Runs without the fixture. With no match and no presentation, null input and a missing game must
// come back as 0 or nullptr.
TEST(GameLinks, SubjectNamesSpecialDatesAndSeriesWithoutAMatch) {
  EXPECT_EQ(Overlay_FindSubjectId("TEAM_DEFENSE"_kzhash), 1106);
  EXPECT_EQ(Overlay_FindSubjectId("MASCOT"_kzhash), 1214);
  EXPECT_EQ(Overlay_FindSubjectId(kPlayerSubject), 1);
  EXPECT_EQ(Overlay_FindSubjectId("team_defense"_kzhash), 0) << "names are upper case";
  // The year plays no part: 2031 is special here just as 2026 is in the test of ACTIVE, with the
  // same month and day values. One day earlier is not.
  EXPECT_EQ(Overlay_IsSpecialDate(RosterData_MakeDate(2031, 11, 25, 12, 0)), 1);
  EXPECT_EQ(Overlay_IsSpecialDate(RosterData_MakeDate(2031, 11, 24, 12, 0)), 0);
  EXPECT_EQ(Overlay_IsSpecialDate(0), 0);
  EXPECT_EQ(Overlay_GetSeriesGameNumber(nullptr), 0);
  EXPECT_EQ(Overlay_GetPlayerActor(nullptr), nullptr);
  EXPECT_EQ(Overlay_GetPlayerUserProfile(nullptr), nullptr);
  EXPECT_EQ(Overlay_GetPresentationGame(), nullptr);
}

// A scene element whose value reads a game fact through the root database:
// set by its event's command, the binding resolves "GAMEINFO:ACTIVE:PLAYOFF"
// anew each time it is read.
TEST_F(GameDatabases, ASceneElementReadsTheCurrentGameThroughGameInfo) {
  ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  const auto H = [](const char* word) { return Util_HashString(word, 64); };
  W::ELEMENT e;
  e.name = H("GAME_BANNER");
  // The SHOW event stores the expression itself under PLAYOFF_ART, not the value it has at that
  // moment.
  e.groups = {{UI_STATE_START,
               {{H("SHOW"), {{UICMD_SET_VALUE, {W::Name("PLAYOFF_ART"), W::Expression(u"GAMEINFO:ACTIVE:PLAYOFF")}}}}}}};
  const std::vector<uint8_t> stored = W::UiWriter_BuildTree(e);
  // The tree is bound in place, so the built bytes are first copied into a block from the UI heap,
  // and tree points at the start of that same block.
  auto* bytes = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
  std::memcpy(bytes, stored.data(), stored.size());
  auto* tree = reinterpret_cast<KZUIELEMENT*>(bytes);
  ASSERT_EQ(UiElement_BindTree(bytes, static_cast<uint32_t>(stored.size()), tree), 1);
  UI_SYSTEM::AddElement(s, tree, 0);
  VelkoMenu_RunElementEvent(tree, s, H("SHOW"));
  int32_t value = -1;
  // The flags change only after SHOW has run, so an answer of 1 proves that the expression is
  // resolved during GetInt.
  game.flags = 0x03;
  ASSERT_EQ(KZUIDATABASE::GetInt(UiElement_Database(tree), H("PLAYOFF_ART"), &value), 1);
  EXPECT_EQ(value, 1);
  game.flags = 0x00;
  ASSERT_EQ(KZUIDATABASE::GetInt(UiElement_Database(tree), H("PLAYOFF_ART"), &value), 1);
  EXPECT_EQ(value, 0) << "read anew from the current game";
  // Takes the element out of the UI system, which outlives this test.
  UI_SYSTEM::RemoveElement(s, tree);
}

}  // namespace game_databases_test
