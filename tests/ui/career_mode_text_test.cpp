// The career-mode and game-mode vocabularies over the default league as a
// career at stage 4 with its first player as the career player: the last
// game's points components and their total, milestones, the bonus date,
// the matchup and grade texts, the draft steps, the event countdown, the
// running drill's grade and value, and the game mode's trade summary, each
// read back through a recording string table; and both handlers hand their
// tokens to these vocabularies.
#include "ui/text/career_mode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/drills/challenge_panel.h"
#include "gameplay/drills/challenge_session.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/game_mode_handlers.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/franchise_queries.h"

namespace career_mode_text_test {
namespace {

using namespace text_token_fixture;

// kInteger is the text that N expects around a number. kPoints and kAsText choose the form in
// which a points component is written, and the three hashes below are first parts that lead to a
// group of tokens.
constexpr uint32_t kInteger = 0xE97B1592u, kPoints = 0x05A96361u, kAsText = 0xE3920695u;
constexpr uint32_t kLastGame = 0x11BA7CA6u, kDrill = 0xA5F34688u, kTrade = 0xAAAB2365u;

// The answers of the service stubs. They are static because the stubs capture nothing, and a test
// changes a value here between two expansions to change what the tokens see. SetUp puts the values
// back, except for trade, which the one test that uses it fills in itself.
struct WORLD {
  static int32_t milestones;
  static GAMETEXT_CAREER_MILESTONE milestone;
  static uint32_t bonus_date;
  static uint32_t event_date;
  static int32_t matchup;
  static GAMETEXT_TRADE_CONTEXT trade;
  static std::vector<uint8_t> items;  // six bytes an item
};
int32_t WORLD::milestones = 0;
GAMETEXT_CAREER_MILESTONE WORLD::milestone = {};
uint32_t WORLD::bonus_date = 0;
uint32_t WORLD::event_date = 0;
int32_t WORLD::matchup = 0;
GAMETEXT_TRADE_CONTEXT WORLD::trade = {};
std::vector<uint8_t> WORLD::items;

// The n-th listed item whose byte `which` (0 giving, 1 receiving) is the
// team's slot (the team's index in the default league).
const void* FindItem(const TEAMDATA* team, int32_t n, int32_t which) {
  // The bound at + 6 admits whole items only, so an incomplete tail is never read.
  for (size_t at = 0; at + 6 <= WORLD::items.size(); at += 6) {
    if (WORLD::items[at + which] != RosterData_GetTeamIndex(team)) continue;
    // n counts matches, not items: with n = 1 the first match is passed over and the second is
    // returned. The pointer leads into the vector's storage, so it holds only until items is
    // changed.
    if (n-- == 0) return &WORLD::items[at];
  }
  return nullptr;
}

class CareerModeText : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartCareerLeague();
    GameMode_SetCareerPlayerIndex(0);
    GameMode_SetLeagueDate(RosterData_MakeDate(2011, 10, 1, 12, 0));
    schedule_ = roster_fixture::InstallFreshSchedule({40, 4, 4, 0, 0});
    ASSERT_NE(schedule_, nullptr);
    SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 19, 30));
    ASSERT_NE(game, nullptr);
    RosterData_SetGameTeam0(game, RosterData_GetTeam(0));
    RosterData_SetGameTeam1(game, RosterData_GetTeam(1));
    RosterData_SetCurrentGame(game);
    // Kept so that a test can declare this game's date the bonus date. The stub compares for
    // equality, so the value is taken from the game and not built a second time.
    game_date_ = RosterData_GetGameDate(game);
    // Each number is the parameter count of the text, which the Rec expectations must match:
    // 0x16FF739C is bound with 3 and expected with a year, a round text and one more parameter.
    texts_.Bind({{kInteger, 1},    {0x7F94D247u, 1}, {0xBDE1CFC5u, 1}, {0xF22AC392u, 1}, {0x735330D1u, 0},
                 {0x5A576762u, 0}, {0x5918EEA0u, 0}, {0x776845F9u, 0}, {0x11C5736Cu, 0}, {0xAF073F64u, 2},
                 {0x145CB8EBu, 2}, {0x16FF739Cu, 3}, {0xF11081D3u, 0}, {0xB18BD23Du, 1}, {0x611928D2u, 1},
                 {0x66D86578u, 0}, {0x764545C2u, 0}, {0x1FDCACD8u, 0}, {0x7108999Au, 0}, {0xBD03707Du, 0},
                 {0xC1B0BBF9u, 0}, {0xE85C7A6Au, 0}, {0xCCC0B408u, 0}, {0x6099EF23u, 0}});
    // The table is static so that the pointer given to GameText_SetCareerServices stays valid
    // after SetUp returns. Sources that are not assigned here stay null from s{}, and the checks
    // on unset sources depend on that.
    static const GAMETEXT_CAREER_SERVICES kServices = [] {
      GAMETEXT_CAREER_SERVICES s{};
      s.GameMode_GetCareerGradePoints = [](int32_t) { return 30; };
      s.GameMode_GetCareerChannelPoints = [] { return 20; };
      s.GameMode_GetCareerMatchupPoints = [](const PLAYERDATA*) { return WORLD::matchup; };
      s.GameMode_GetCareerDifficultyScale = [] { return 0.5f; };
      s.GameMode_GetCareerMilestoneCount = [] { return WORLD::milestones; };
      s.GameMode_GetCareerMilestone = [](int32_t) -> const GAMETEXT_CAREER_MILESTONE* { return &WORLD::milestone; };
      s.GameMode_GetCareerMilestonePoints = [](int32_t id) { return id * 10; };
      s.GameMode_IsCareerBonusDate = [](uint32_t date) { return static_cast<int32_t>(date == WORLD::bonus_date); };
      s.GameMode_GetCareerStepsDone = [] { return 2; };
      s.GameMode_GetCareerStepsLeft = [] { return 1; };
      // Answers for type 39 with count 0 only, so the countdown checks also cover the arguments of
      // the search. A result of 0 stands for no event.
      s.GameMode_FindEventDate = [](int32_t type, int32_t count) {
        return type == 39 && count == 0 ? WORLD::event_date : 0u;
      };
      s.Main_GetTradeContext = []() -> const GAMETEXT_TRADE_CONTEXT* { return &WORLD::trade; };
      s.Franchise_FindTradeItemByFirstTeam = [](const void*, const TEAMDATA* t, int32_t n) {
        return FindItem(t, n, 0);
      };
      s.Franchise_FindTradeItemBySecondTeam = [](const void*, const TEAMDATA* t, int32_t n) {
        return FindItem(t, n, 1);
      };
      return s;
    }();
    GameText_SetCareerServices(&kServices);
    // Stored components outlive the expansion that set them. Without this reset, and the one in
    // TearDown, a total could include points left by another test.
    GameText_ResetCareerPointsComponents();
    WORLD::milestones = 0;
    WORLD::milestone = {};
    WORLD::bonus_date = 0;
    WORLD::event_date = 0;
    WORLD::matchup = 0;
    WORLD::items.clear();
  }
  void TearDown() override {
    GameText_SetCareerServices(nullptr);
    // Only the trade test sets franchise queries and only the drill test starts a challenge.
    // Undoing both here covers the case where a failed ASSERT leaves the test body early.
    GameText_SetFranchiseQueries(nullptr);
    GameText_ResetCareerPointsComponents();
    GameType_ResetChallengeSession();
    texts_.Unbind();
  }
  // Calls the career vocabulary directly, so the parts start after the namespace; only the handler
  // test goes through dispatch.
  static std::u16string Career(std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandCareerModeToken(p, &cursor);
    });
  }
  // to_string yields plain ASCII characters, so copying them one by one into char16_t units keeps
  // the number intact.
  static std::u16string N(int32_t n) {
    const std::string s = std::to_string(n);
    return Rec(kInteger, {std::u16string(s.begin(), s.end())});
  }
  SCHEDULE* schedule_ = nullptr;
  uint32_t game_date_ = 0;
  RECORDING_TEXTS texts_;
};

TEST_F(CareerModeText, TheLastGamesPointsKeepTheirComponentsAndTheTotalsReadThem) {
  EXPECT_EQ(Career({0x12345678u}), u"") << "a first part of no row";
  EXPECT_EQ(Career({kLastGame, 0x12345678u}), u"");
  // Expanding a component with kPoints both writes it and stores it, here 30 in component 2. The
  // totals further down add up what is stored, so the order of these lines matters.
  EXPECT_EQ(Career({kLastGame, 0x09A2AD83u, kPoints}), N(30));
  EXPECT_EQ(GameText_GetCareerPointsComponent(2), 30);
  EXPECT_EQ(Career({kLastGame, 0x1E79A4E9u, kPoints}), N(20));
  // One milestone of id 4 and flag 0 earns 40; flagged, nothing is earned.
  WORLD::milestones = 1;
  WORLD::milestone = {4, 0};
  EXPECT_EQ(Career({kLastGame, 0x2F3A5DF0u, kPoints}), N(40));
  EXPECT_EQ(Career({kLastGame, 0xB6330C4Au, kPoints}), u"") << "no second milestone";
  // 30 and 20 from the two lines at the top and 40 for the milestone make 90.
  EXPECT_EQ(Career({kLastGame, 0x8FC1134Du}), N(90));
  // No milestone: nothing written and component 6 back at 0.
  WORLD::milestones = 0;
  // This expansion is what drops the stored 40, so it has to come before the next total, which is
  // then 30 + 20 = 50.
  EXPECT_EQ(Career({kLastGame, 0x2F3A5DF0u, kPoints}), u"");
  EXPECT_EQ(GameText_GetCareerPointsComponent(6), 0);
  EXPECT_EQ(Career({kLastGame, 0x8FC1134Du}), N(50));
  // The doubled total and the bonus text only on a listed date.
  EXPECT_EQ(Career({kLastGame, 0xCC781F33u}), u"") << "not even the single sum";
  EXPECT_EQ(Career({kLastGame, 0x771EA896u}), u"");
  WORLD::bonus_date = game_date_;
  // Twice the stored 50, as the milestone's points are gone by now. The bonus text below gets the
  // factor 2 as its parameter.
  EXPECT_EQ(Career({kLastGame, 0xCC781F33u}), N(100));
  EXPECT_EQ(Career({kLastGame, 0x771EA896u}), Rec(0x7F94D247u, {u"2"}));
  // Unset sources write nothing and keep their components.
  EXPECT_EQ(Career({kLastGame, 0x3362EEADu, kPoints}), u"");
  EXPECT_EQ(Career({kLastGame, 0x5007A522u, kPoints}), u"");
  EXPECT_EQ(GameText_GetCareerPointsComponent(9), 0);
}

TEST_F(CareerModeText, MatchupTextsScaleTheirThresholdsStepsAndTheEventCountdown) {
  // The limits are inclusive: 200 gets the top text and 199 the next one, 100 still belongs to
  // that second text, 50 gets the third, and 49 falls through to the last.
  struct ROW {
    int32_t matchup;
    uint32_t text;
  } rows[] = {{200, 0x66D86578u}, {199, 0x764545C2u}, {100, 0x764545C2u}, {50, 0x1FDCACD8u}, {49, 0x7108999Au}};
  for (const ROW& r : rows) {
    WORLD::matchup = r.matchup;  // scale 0.5: 200, 100 and 50
    EXPECT_EQ(Career({kLastGame, 0x0FD40469u, kAsText}), Rec(r.text)) << r.matchup;
  }
  EXPECT_EQ(GameText_GetCareerPointsComponent(1), 0) << "the text form stores nothing";
  // The stubs answer 2 for the steps done and 1 for the steps left, so the 3 is worked out and not
  // passed through, while the 1 on the next line is the number left.
  EXPECT_EQ(Career({0x56EA1626u, 0x357B23EEu}), N(3));
  EXPECT_EQ(Career({0x56EA1626u, 0xED296966u}), N(1));
  EXPECT_EQ(Career({0xC6C44B34u, 0x0D0244DCu}), Rec(0xBD03707Du)) << "stage 4";
  EXPECT_EQ(Career({0xE29C2A8Du}), Rec(0xF11081D3u)) << "no such event";
  // Event dates are built from the league date, so the distance is exactly 1 day here and 5 days
  // below. One day has a text of its own, although both texts take the number.
  WORLD::event_date = RosterData_AddDays(GameMode_GetLeagueDate(), 1);
  EXPECT_EQ(Career({0xE29C2A8Du}), Rec(0xB18BD23Du, {u"1"}));
  WORLD::event_date = RosterData_AddDays(GameMode_GetLeagueDate(), 5);
  EXPECT_EQ(Career({0xE29C2A8Du}), Rec(0x611928D2u, {u"5"}));
}

TEST_F(CareerModeText, TheDrillsGradeCountsTheThresholdsItsResultReaches) {
  GameType_SetChallengeMode(CHALLENGE_MODE_RECORDS);
  ASSERT_EQ(GameType_StartChallenge(4, 1), 1);
  ChallengeResultsBlock* state = GameType_GetDrillState();
  // Gives drill 4 the thresholds 100, 200 and 300.
  for (int32_t t = 1; t <= 3; ++t) GameType_SetChallengeRecordTier(state, 4, t, 100.0f * t);
  // The rows below rise from the worst grade to the best, which holds only for a drill where a
  // higher result is better.
  ASSERT_TRUE(GameType_IsDrillHigherBetter(4));
  // 50 reaches no threshold, 100 reaches the first exactly, 250 reaches two and 300 all three, so
  // each of the four grade texts appears once.
  struct ROW {
    float result;
    uint32_t text;
  } rows[] = {{50.0f, 0x735330D1u}, {100.0f, 0x5A576762u}, {250.0f, 0x5918EEA0u}, {300.0f, 0x776845F9u}};
  for (const ROW& r : rows) {
    state->record_result = r.result;
    EXPECT_EQ(Career({kDrill, 0x0AB6E778u}), Rec(r.text)) << r.result;
  }
  // record_result is still 300 from the last row, and the value token writes it as a whole number.
  EXPECT_EQ(Career({kDrill, 0x659B6CB4u}), Rec(0xBDE1CFC5u, {u"300"}));
  EXPECT_EQ(Career({kDrill, 0xEAE9C918u}), Rec(0xBDE1CFC5u, {u"100"})) << "the first threshold";
  EXPECT_EQ(Career({kDrill, 0x52D807DFu}), Rec(0xCCC0B408u));
}

TEST_F(CareerModeText, TheTradeSummarySeparatesItsListsEvenWhenTheFirstIsEmpty) {
  TEAMDATA* a = RosterData_GetTeam(2);
  TEAMDATA* b = RosterData_GetTeam(3);
  // The find stubs ignore their list argument and search WORLD::items. In an item, byte 0 is the
  // giving team and byte 1 the receiving one. Byte 4 packs the round in its low two bits, the slot
  // from bit 2 up and next season's draft in 0x80: 1 | (3 << 2) is 13, and 2 | (4 << 2) | 0x80 is
  // 146.
  WORLD::trade = {a, b, &WORLD::items};
  // Team b gives a first-round pick of slot 3 of this draft, which it holds,
  // and a second-round one of next season's draft that team 5 holds.
  WORLD::items = {3, 2, 0xFF, 0xFF, 1 | (3 << 2), 0, 3, 2, 0xFF, 0xFF, 2 | (4 << 2) | 0x80, 0};
  // The holder sits in bits 8 and up of an entry: 0x0300 leaves this year's pick with team 3,
  // which is b itself, and 0x0500 puts next year's with team 5. That is why the second pick gets a
  // different text with one more parameter.
  static const GAMETEXT_FRANCHISE_QUERIES kQueries = {
      .draft_order_entry = [](int32_t year, int32_t, int32_t) -> uint32_t { return year == 0 ? 0x0300u : 0x0500u; }};
  GameText_SetFranchiseQueries(&kQueries);
  GameMode_SetSeasonPhase(3);
  const std::u16string rest = Rest({kTrade, 0});
  const std::u16string written = Written([&](KZSTRINGBUFFER* p) {
    const char16_t* cursor = rest.c_str();
    GameText_ExpandGameModeToken(p, &cursor);
  });
  // The year of the current draft is 2012 plus the season index, and the pick marked 0x80 is
  // expected one year later.
  const int32_t y = 2012 + GameMode_GetSeasonIndex();
  const std::string y0 = std::to_string(y), y1 = std::to_string(y + 1);
  // Team a gives nothing, so the text 0x11C5736C that parts the two lists follows the opening text
  // directly. The two picks of b come after it in item order.
  EXPECT_EQ(written, Rec(0xAF073F64u, {u"", u""}) + Rec(0x11C5736Cu) +
                         Rec(0x145CB8EBu, {std::u16string(y0.begin(), y0.end()), Hex(0xC1B0BBF9u)}) +
                         Rec(0x16FF739Cu, {std::u16string(y1.begin(), y1.end()), Hex(0xE85C7A6Au), u""}));
  // Without the screens' context nothing is written.
  static const GAMETEXT_CAREER_SERVICES kNone = {};
  // Each source in kNone is null, the trade context included. The same rest serves again because
  // the lambda starts a new cursor at its beginning.
  GameText_SetCareerServices(&kNone);
  EXPECT_EQ(Written([&](KZSTRINGBUFFER* p) {
              const char16_t* cursor = rest.c_str();
              GameText_ExpandGameModeToken(p, &cursor);
            }),
            u"");
}

TEST_F(CareerModeText, BothHandlersHandTheirTokensToTheVocabularies) {
  // This is the shared handler list and not a copy, so the test unlinks both handlers again. The
  // last check then shows that the career token, which wrote 2 before, writes nothing.
  KZLOCALIZE_PARAMETER_HANDLER_LIST* head = GameText_GetParameterList();
  GameText_LinkCareerModeParameters();
  GameText_LinkGameModeParameters();
  auto dispatch = [&](uint32_t name_space, const std::u16string& rest) {
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      KZLOCALIZE_PARAMETER_HANDLER::Dispatch(head, p, name_space, &cursor);
    });
  };
  EXPECT_EQ(dispatch(GAMETEXT_CAREERMODE_NAMESPACE, Rest({0x56EA1626u, 0x9C3508B2u})), N(2));
  EXPECT_EQ(dispatch(GAMETEXT_GAMEMODE_NAMESPACE, Rest({0x12345678u})), u"");
  GameText_UnlinkCareerModeParameters();
  GameText_UnlinkGameModeParameters();
  EXPECT_EQ(dispatch(GAMETEXT_CAREERMODE_NAMESPACE, Rest({0x56EA1626u, 0x9C3508B2u})), u"");
}

}  // namespace
}  // namespace career_mode_text_test
