#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace career_offers_test {

constexpr int32_t kMinimum = 500000;
constexpr int32_t kMaximum = 5000000;
constexpr int32_t kPlayable = 1;    // an injury type a player may play with
constexpr int32_t kUnplayable = 3;  // one he may not
constexpr SCHEDULE_CAPACITIES kSmall = {64, 8, 8, 4, 1};

struct CALLS {
  std::vector<std::string> trace;
  TEAMDATA* pick = nullptr;
  int32_t message_result = 0;
  int32_t expected = 1000000;
  CONTRACT_OFFER* found = nullptr;
};
CALLS calls;

GAMEMODE_CAREER_OFFER_SERVICES TestServices() {
  GAMEMODE_CAREER_OFFER_SERVICES s = {};
  s.get_minimum_salary = [] { return kMinimum; };
  s.get_maximum_salary = [](const PLAYERDATA*) { return kMaximum; };
  s.get_expected_salary = [](const PLAYERDATA*) { return calls.expected; };
  s.find_contract_offer = [](const PLAYERDATA*, const TEAMDATA*) { return calls.found; };
  s.get_pending_pick_team = [] { return calls.pick; };
  s.show_injury_message = [](void*, uint32_t text, int32_t type, int32_t days, int32_t half) {
    calls.trace.push_back("box " + std::to_string(text) + " " + std::to_string(type) + " " + std::to_string(days) +
                          " " + std::to_string(half));
    return calls.message_result;
  };
  s.show_team_message = [](void*, uint32_t text, const TEAMDATA*) {
    calls.trace.push_back("team box " + std::to_string(text));
    return calls.message_result;
  };
  s.release_player = [](TEAMDATA* t, PLAYERDATA*, int32_t flag) {
    calls.trace.push_back("release " + std::to_string(RosterData_GetTeamIndex(t)) + " " + std::to_string(flag));
  };
  s.make_roster_room = [](PLAYERDATA*, TEAMDATA* t) {
    calls.trace.push_back("room " + std::to_string(RosterData_GetTeamIndex(t)));
  };
  s.add_player_to_team = [](TEAMDATA* t, PLAYERDATA*) {
    calls.trace.push_back("add " + std::to_string(RosterData_GetTeamIndex(t)));
    return 1;
  };
  s.assign_jersey_number = [](PLAYERDATA*, TEAMDATA* t, int32_t keep, int32_t resolve) {
    calls.trace.push_back("jersey " + std::to_string(RosterData_GetTeamIndex(t)) + " " + std::to_string(keep) + " " +
                          std::to_string(resolve));
  };
  s.set_up_league = [] { calls.trace.push_back("league set-up at " + std::to_string(GameMode_GetCareerStage())); };
  s.advance_stage = [](void*) { calls.trace.push_back("advance at " + std::to_string(GameMode_GetCareerStage())); };
  s.run_injury_loop = [](void*) { calls.trace.push_back("injury loop"); };
  return s;
}

class CareerOffers : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartCareerLeague();
    GameMode_ClearCareerData();
    for (int32_t k = CAREER_FLAG_DRAFT_TEAMS; k < CAREER_FLAG_COUNT; ++k) GameMode_StoreCareerFlag(k, -1);
    team = RosterData_GetTeam(0);
    player = team->players[0].get();
    ASSERT_NE(player, nullptr);
    GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(player));
    ASSERT_EQ(GameMode_GetCareerPlayer(), player);
    calls = CALLS{};
    services = TestServices();
    GameMode_SetCareerOfferServices(&services);
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    GameMode_SetCareerOfferServices(nullptr);
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_ClearCareerData();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_ClearWriteLocks();
  }
  static int32_t OffersInUse() {
    int32_t n = 0;
    for (int32_t i = 0; i < GAMEMODE_CONTRACT_OFFERS; ++i)
      n += CONTRACT_OFFER_IN_USE::Get(GameMode_GetContractOffer(i)->word4) != 0;
    return n;
  }
  GAMEMODE_CAREER_OFFER_SERVICES services = {};
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
};

// ------------------------------------------------------------ slots and visits

TEST_F(CareerOffers, SlotsHoldTeamIndicesAndReadNullForNone) {
  TEAMDATA* other = RosterData_GetTeam(7);
  GameMode_SetDraftTeam(2, other);
  GameMode_SetVisitTeam(1, team);
  EXPECT_EQ(GameMode_GetCareerFlag(61), 7);
  EXPECT_EQ(GameMode_GetDraftTeam(2), other);
  EXPECT_EQ(GameMode_GetVisitTeam(1), team);
  EXPECT_EQ(GameMode_GetVisitTeam(0), nullptr);
  EXPECT_EQ(GameMode_GetDraftTeam(3), nullptr) << "k outside 0..2";
  GameMode_SetDraftTeam(3, other);
  EXPECT_EQ(GameMode_GetCareerFlag(62), -1) << "k 3 reaches no neighbouring slot";
  GameMode_ClearVisitTeams();
  EXPECT_EQ(GameMode_GetVisitTeam(1), nullptr);
  GameMode_ClearDraftTeams();
  EXPECT_EQ(GameMode_GetDraftTeam(2), nullptr);
  GameMode_SetDraftingTeam(other);
  EXPECT_EQ(GameMode_GetDraftingTeamSlot(), 7);
  GameMode_SetDraftingTeam(nullptr);
  EXPECT_EQ(GameMode_GetDraftingTeamSlot(), -1);

  PLAYERDATA outside;
  std::memset(&outside, 0, sizeof outside);
  EXPECT_EQ(GameMode_IsListedPlayer(nullptr), 0);
  EXPECT_EQ(GameMode_IsListedPlayer(player), 0);
  EXPECT_EQ(GameMode_IsListedPlayer(&outside), 1) << "only a record outside the player table matches -1";
}

TEST_F(CareerOffers, NoTeamNoVisits) {
  for (int32_t k = 0; k < 3; ++k) GameMode_SetVisitTeam(k, RosterData_GetTeam(k + 3));
  RosterRecord_RemovePlayerFromTeam(team, player);
  ASSERT_EQ(GameMode_GetCareerPlayerTeam(), nullptr);
  GameMode_ChoosePreDraftTeams();
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(GameMode_GetVisitTeam(k), nullptr) << k;
}

TEST_F(CareerOffers, VisitsAvoidOwnAndDraftingTeamAndPlaceThePick) {
  TEAMDATA* drafting = RosterData_GetTeam(4);
  GameMode_SetDraftingTeam(drafting);
  for (int32_t with_pick = 0; with_pick < 2; ++with_pick) {
    calls.pick = with_pick ? RosterData_GetTeam(9) : nullptr;
    std::set<int32_t> counts;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      GameMode_ChoosePreDraftTeams();
      std::set<TEAMDATA*> seen;
      int32_t n = 0;
      int32_t picks = 0;
      for (int32_t k = 0; k < 3; ++k) {
        TEAMDATA* visit = GameMode_GetVisitTeam(k);
        if (!visit) continue;
        EXPECT_EQ(k, n) << "visits fill the first places";
        ++n;
        EXPECT_NE(visit, team);
        EXPECT_NE(visit, drafting);
        EXPECT_TRUE(seen.insert(visit).second) << "no team twice";
        picks += visit == calls.pick;
      }
      counts.insert(n);
      EXPECT_EQ(picks, with_pick) << seed;
    }
    EXPECT_EQ(counts, with_pick ? (std::set<int32_t>{2, 3}) : (std::set<int32_t>{1, 2}));
  }
  // The career player's own team as the pick is no pick.
  calls.pick = team;
  GameMode_ChoosePreDraftTeams();
  EXPECT_EQ(GameMode_GetVisitTeam(2), nullptr);
}

// ------------------------------------------------------------ interest and offers

TEST_F(CareerOffers, EvaluationWeightAndOfferCount) {
  const struct {
    int32_t evaluation;
    float b;
  } weights[] = {{25, 1.0f}, {0, 1.0f}, {70, 0.0f}, {99, 0.0f}, {34, 0.8f}};
  for (const auto& w : weights) EXPECT_FLOAT_EQ(GameMode_GetTeamEvaluationWeight(w.evaluation), w.b) << w.evaluation;
  // (overall - 0.6) x 5 x 3.3333333 + 8 offers, counted while j is below it:
  // 10.5 at 0.75 gives 11.
  const struct {
    float overall;
    int32_t offers;
  } counts[] = {{0.3f, 8}, {0.6f, 8}, {0.61f, 9}, {0.75f, 11}, {0.9f, 13}, {1.0f, 13}};
  for (const auto& c : counts) EXPECT_EQ(GameMode_GetOfferCount(c.overall), c.offers) << c.overall;
}

TEST_F(CareerOffers, OffersGoToTheBestKeyedTeamsOwnTeamFirst) {
  GameMode_StoreCareerFlag(57, 25);  // b = 1, no evaluation, no need: 71.875
  GameMode_MakeContractOffers();
  for (int32_t s = 0; s < 30; ++s) EXPECT_EQ(GameMode_GetTeamInterest(s), 72) << s;
  const int32_t expected = GameMode_GetOfferCount(RosterRecord_GetOverallFraction(player));
  ASSERT_EQ(OffersInUse(), expected);
  const CONTRACT_OFFER* first = GameMode_GetContractOffer(0);
  EXPECT_EQ(first->slot, 0) << "the own team's key is 1.0";
  EXPECT_EQ(CONTRACT_OFFER_KIND::Get(first->word4), 1);
  std::set<int32_t> slots;
  for (int32_t i = 0; i < expected; ++i) {
    const CONTRACT_OFFER* o = GameMode_GetContractOffer(i);
    EXPECT_TRUE(slots.insert(o->slot).second);
    EXPECT_EQ(o->player, RosterData_GetPlayerSlot(player));
    EXPECT_EQ(CONTRACT_OFFER_STATUS::Get(o->word4), 3);
    EXPECT_EQ(CONTRACT_OFFER_KIND::Get(o->word4), i ? 4 : 1);
    EXPECT_EQ(o->amount % GAMEMODE_OFFER_AMOUNT_STEP, 0) << o->amount;
    EXPECT_GE(o->amount, kMinimum);
    EXPECT_LE(o->amount, kMaximum);
    EXPECT_GE(o->years, 2);
    EXPECT_LE(o->years, 5);
  }
  GameMode_StoreCareerFlag(57, 70);
  GameMode_MakeContractOffers();
  EXPECT_EQ(GameMode_GetTeamInterest(5), 25);
}

TEST_F(CareerOffers, AmountsStayMultiplesWithinTheBounds) {
  // Expected salaries below, inside and above the bounds, and a minimum
  // that is no multiple of the step.
  const int32_t expected[] = {0, 530000, 2470000, 9000000};
  for (int32_t minimum_offset = 0; minimum_offset < 2; ++minimum_offset) {
    services.get_minimum_salary = minimum_offset ? +[] { return kMinimum + 12345; } : +[] { return kMinimum; };
    GameMode_SetCareerOfferServices(&services);
    const int32_t minimum = services.get_minimum_salary();
    for (int32_t e : expected) {
      calls.expected = e;
      for (int32_t slot = 0; slot < 30; ++slot) {
        const GAMEMODE_OFFER_ENTRY entry = {0, GameMode_GetTeamBySlot(slot), 0.0f};
        const CONTRACT_OFFER* o = GameMode_BuildContractOffer(&entry, player);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->amount % GAMEMODE_OFFER_AMOUNT_STEP, 0) << e << " " << slot;
        EXPECT_GE(o->amount, minimum) << e << " " << slot;
        EXPECT_LE(o->amount, kMaximum) << e << " " << slot;
      }
      GameMode_ClearLeagueState();
    }
  }
}

TEST_F(CareerOffers, NoFreeOfferBuildsNothingAndInUseOffersStay) {
  for (int32_t i = 0; i < GAMEMODE_CONTRACT_OFFERS; ++i) {
    CONTRACT_OFFER* o = GameMode_GetContractOffer(i);
    o->player = 0xFFFF;
    o->amount = 1234;
    CONTRACT_OFFER_IN_USE::Set(&o->word4, 2);
  }
  std::vector<uint8_t> before(sizeof(CONTRACT_OFFER) * GAMEMODE_CONTRACT_OFFERS);
  std::memcpy(before.data(), GameMode_GetContractOffer(0), before.size());
  const GAMEMODE_OFFER_ENTRY entry = {0, RosterData_GetTeam(3), 0.5f};
  EXPECT_EQ(GameMode_BuildContractOffer(&entry, player), nullptr);
  GameMode_MakeContractOffers();
  EXPECT_EQ(std::memcmp(before.data(), GameMode_GetContractOffer(0), before.size()), 0);

  // The player's own offer from that team is refreshed in place.
  calls.found = GameMode_GetContractOffer(417);
  EXPECT_EQ(GameMode_BuildContractOffer(&entry, player), calls.found);
  EXPECT_EQ(calls.found->slot, 3);
  EXPECT_EQ(CONTRACT_OFFER_IN_USE::Get(calls.found->word4), 2);
  EXPECT_EQ(GameMode_GetContractOffer(416)->amount, 1234);
}

TEST_F(CareerOffers, EachMoveCostsTwentyThreeInterest) {
  using MOVE = CONTRACT_OFFER* (*)(CONTRACT_OFFER*);
  const MOVE moves[] = {GameMode_AskMoreYears, GameMode_AskMoreMoney, GameMode_AskOtherRole};
  for (MOVE move : moves) {
    CONTRACT_OFFER* offer = GameMode_GetContractOffer(0);
    GameMode_ResetContractOffer(offer);
    offer->slot = 6;
    offer->player = RosterData_GetPlayerSlot(player);
    offer->amount = 1000000;
    GameMode_SetTeamInterest(6, 30);
    EXPECT_EQ(move(offer), offer);
    EXPECT_EQ(GameMode_GetTeamInterest(6), 7);
    const CONTRACT_OFFER* second = move(offer);
    EXPECT_EQ(GameMode_GetTeamInterest(6), 0);
    EXPECT_EQ(second, move == GameMode_AskOtherRole ? offer : nullptr);
    move(offer);
    EXPECT_EQ(GameMode_GetTeamInterest(6), 0) << "never below 0";
  }
}

TEST_F(CareerOffers, SureMovesChangeYearsMoneyAndRole) {
  CONTRACT_OFFER* offer = GameMode_GetContractOffer(0);
  offer->slot = 2;
  offer->years = 3;
  const struct {
    int32_t amount;
    int32_t raised;
  } money[] = {{1000000, 1100000}, {1234567, 1360000}, {4800000, kMaximum}, {100000, kMinimum}};
  for (const auto& m : money) {
    GameMode_SetTeamInterest(2, 100);
    offer->amount = m.amount;
    GameMode_AskMoreMoney(offer);
    EXPECT_EQ(offer->amount, m.raised) << m.amount;
  }
  GameMode_SetTeamInterest(2, 100);
  GameMode_AskMoreYears(offer);
  EXPECT_EQ(offer->years, 4);
  const int32_t roles[][2] = {{0, 2}, {2, 2}, {1, 0}, {5, 0}};
  for (const auto& r : roles) {
    GameMode_SetTeamInterest(2, 100);
    CONTRACT_OFFER_ROLE::Set(&offer->word4, r[0]);
    GameMode_AskOtherRole(offer);
    EXPECT_EQ(CONTRACT_OFFER_ROLE::Get(offer->word4), r[1]) << r[0];
  }
  GameMode_SetTeamInterest(2, 0);
  offer->amount = 1000000;
  GameMode_AskMoreMoney(offer);
  EXPECT_EQ(offer->amount, 1000000) << "no interest, no raise";
}

// ------------------------------------------------------------ team moves

TEST_F(CareerOffers, RegistrationReleasesMakesRoomAddsAndNumbers) {
  GameMode_RegisterCareerPlayerWithTeam(RosterData_GetTeam(5));
  EXPECT_EQ(calls.trace, (std::vector<std::string>{"release 0 0", "room 5", "add 5", "jersey 5 1 1"}));
  calls.trace.clear();
  RosterRecord_RemovePlayerFromTeam(team, player);
  GameMode_RegisterCareerPlayerWithTeam(RosterData_GetTeam(5));
  EXPECT_EQ(calls.trace, (std::vector<std::string>{"room 5", "add 5", "jersey 5 1 1"}));
}

TEST_F(CareerOffers, EnteringTheLeagueRunsItsStepsAndGuardsFeatureEntries) {
  RosterRecord_StoreField(player, {296, 0, 6, 0}, 12);
  RosterRecord_StoreField(player, {292, 26, 6, 0}, 3);
  GameMode_EnterLeague(nullptr);
  EXPECT_EQ(calls.trace, (std::vector<std::string>{"league set-up at 4", "advance at 3"}));
  EXPECT_EQ(GameMode_GetCareerFlag(12), 1);
  EXPECT_EQ(GameMode_GetCareerFlag(40), 1);
  auto* stored = static_cast<PLAYERDATA*>(RosterData_GetTableRecord(3, 0));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->unique_id, player->unique_id);

  // A damaged feature field would land on the draft slots.
  RosterRecord_StoreField(player, {296, 0, 6, 0}, 59);
  RosterRecord_StoreField(player, {292, 26, 6, 0}, 30);
  GameMode_EnterLeague(nullptr);
  EXPECT_EQ(GameMode_GetCareerFlag(59), -1);
  EXPECT_EQ(GameMode_GetCareerFlag(67), -1);
}

// ------------------------------------------------------------ browser

TEST_F(CareerOffers, BrowserWrapsAtStageFourOnly) {
  EXPECT_EQ(GameMode_GetCareerBrowserTeamCount(), 30);
  GameMode_ResetTeamBrowser();
  for (int32_t i = 0; i < 29; ++i) GameMode_CareerBrowserNext();
  EXPECT_EQ(GameMode_GetTeamBrowseIndex(), 29);
  EXPECT_EQ(GameMode_GetBrowsedTeam(), RosterData_FindTeamByGroup(0, 29));
  EXPECT_EQ(GameMode_CareerBrowserNext(), RosterData_FindTeamByGroup(0, 0));
  EXPECT_EQ(GameMode_CareerBrowserPrevious(), RosterData_FindTeamByGroup(0, 29));

  GameMode_SetCareerStage(3);
  EXPECT_EQ(GameMode_GetCareerBrowserTeamCount(), 0);
  EXPECT_EQ(GameMode_CareerBrowserNext(), nullptr);
  EXPECT_EQ(GameMode_GetTeamBrowseIndex(), 0);
  EXPECT_EQ(GameMode_CareerBrowserPrevious(), nullptr);
  EXPECT_EQ(GameMode_GetTeamBrowseIndex(), -1);
}

// ------------------------------------------------------------ injuries and role

class CareerInjuries : public CareerOffers {
 protected:
  void SetUp() override {
    CareerOffers::SetUp();
    schedule = roster_fixture::InstallFreshSchedule(kSmall);
    ASSERT_NE(schedule, nullptr);
    GameMode_SetSeasonPhase(13);
    GameMode_SetLeagueDate(Day(1));
    SCHEDULE_GAME* today = RosterData_InsertGame(schedule, Day(1, 19));
    RosterData_SetGameTeam0(today, team);
    RosterData_SetGameTeam1(today, RosterData_GetTeam(1));
    SCHEDULE_GAME* next = RosterData_InsertGame(schedule, Day(6, 19));
    RosterData_SetGameTeam0(next, RosterData_GetTeam(2));
    RosterData_SetGameTeam1(next, team);
    RosterData_SetCurrentGame(RosterData_FindScheduledGame(RosterData_GetGameDate(today)));
  }
  void TearDown() override {
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    CareerOffers::TearDown();
  }
  static LEAGUE_DATE Day(int32_t day, int32_t hour = 12) { return RosterData_MakeDate(2011, 10, day, hour, 0); }
  SCHEDULE* schedule = nullptr;
};

TEST_F(CareerInjuries, CheckDuringAGame) {
  PLAYERDATA* other = RosterData_GetTeam(1)->players[0].get();
  const struct {
    const char* what;
    int32_t stage;
    int32_t phase;
    int32_t type;
    int32_t days;
    int32_t out;
    int32_t result;
    int32_t out_after;
  } cases[] = {
      {"playable", 4, 13, kPlayable, 30, 40, 1, 40},
      {"not in the league yet", 3, 13, kUnplayable, 2, 4, 0, 4},
      {"too long", 4, 13, kUnplayable, 22, 30, 0, 30},
      {"playoffs", 4, 14, kUnplayable, 2, 4, 0, 4},
      {"out past the next game", 4, 13, kUnplayable, 5, 9, 0, 9},
      {"short, out shortened", 4, 13, kUnplayable, 3, 30, 1, 3},
      {"short, out kept", 4, 13, kUnplayable, 2, 4, 1, 4},
  };
  for (const auto& c : cases) {
    GameMode_SetCareerStage(c.stage);
    GameMode_SetSeasonPhase(c.phase);
    GameMode_SetCareerPlayerSittingOut(0);
    int32_t out = c.out;
    EXPECT_EQ(GameMode_CheckCareerInjury(player, c.days, c.type, &out), c.result) << c.what;
    EXPECT_EQ(out, c.out_after) << c.what;
    EXPECT_EQ(GameMode_GetSittingOutInjured(), c.result && c.type == kUnplayable) << c.what;
  }
  EXPECT_EQ(GameMode_CheckCareerInjury(other, 3, kUnplayable, nullptr), 1) << "not the career player";
  RosterData_ClearSchedule(nullptr);
  EXPECT_EQ(GameMode_CheckCareerInjury(player, 2, kUnplayable, nullptr), 0) << "no current game";
}

TEST_F(CareerInjuries, PlayingThroughAsksAndHalvesTheDays) {
  calls.message_result = 0;
  GameMode_AskPlayThroughInjury(kPlayable, 9, nullptr);
  EXPECT_EQ(calls.trace, (std::vector<std::string>{"box " + std::to_string(0xae013d15u) + " 1 9 4"}));
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 1);
  EXPECT_EQ(player->injury_days, 4);

  calls.message_result = 1;
  GameMode_AskPlayThroughInjury(kPlayable, 9, nullptr);
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 0);

  GameMode_SetCareerPlayerSittingOut(1);
  GameMode_AskPlayThroughInjury(kUnplayable, 9, nullptr);
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 1) << "nothing for an injury he cannot play with";
  GameMode_AskPlayThroughInjury(kUnplayable, 0, nullptr);
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 0);
  EXPECT_EQ(calls.trace.size(), 2u);
}

TEST_F(CareerInjuries, ReviewOfTheCarriedInjury) {
  GameMode_SetInjuryCheckFlag(1);
  GameMode_ReviewCareerInjury(nullptr);
  EXPECT_EQ(GameMode_GetInjuryCheckFlag(), 0);
  EXPECT_TRUE(calls.trace.empty()) << "no injury, nothing more";

  RosterRecord_StoreField(player, PLAYERDATA_INJURY_TYPE, kPlayable);
  player->injury_days = 10;
  calls.message_result = 0;
  GameMode_ReviewCareerInjury(nullptr);
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 1);
  EXPECT_EQ(player->injury_days, 5);
  calls.message_result = 1;
  GameMode_ReviewCareerInjury(nullptr);
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 0);
  EXPECT_EQ(player->injury_days, 5);

  RosterRecord_StoreField(player, PLAYERDATA_INJURY_TYPE, kUnplayable);
  calls.trace.clear();
  GameMode_ReviewCareerInjury(nullptr);
  EXPECT_EQ(GameMode_GetSittingOutInjured(), 1);
  EXPECT_EQ(calls.trace, std::vector<std::string>{"injury loop"});
}

TEST_F(CareerOffers, ExpectedRole) {
  PLAYERDATA* starter = team->players[1].get();
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION) % 5;
  RosterRecord_StoreField(player, PLAYERDATA_POSITION, position);
  for (auto& s : team->starters) s = nullptr;
  EXPECT_EQ(GameMode_GetCareerRole(player, team), 0) << "no starter";
  team->starters[position] = starter;
  RosterRecord_StoreField(starter, PLAYERDATA_MINUTES, 30);
  ASSERT_GE(team->player_count, 8);
  for (int32_t i = 5; i < team->player_count; ++i)
    RosterRecord_StoreField(team->players[i].get(), PLAYERDATA_MINUTES, 20 - i);
  const int32_t cases[][2] = {{30, 0}, {40, 0}, {20, 1}, {15, 1}, {14, 2}, {0, 7}};
  for (const auto& c : cases) {
    GameMode_SetExpectedMinutes(c[0]);
    EXPECT_EQ(GameMode_GetCareerRole(player, team), c[1]) << c[0];
  }
  team->starters[position] = player;
  EXPECT_EQ(GameMode_GetCareerRole(player, team), 0) << "he is the starter";
  GameMode_SetCareerPlayerSittingOut(1);
  EXPECT_EQ(GameMode_GetCareerRole(player, team), 8);
}

TEST_F(CareerOffers, ToggleAndLook) {
  calls.message_result = 2;
  GameMode_AskCareerToggle(nullptr);
  EXPECT_EQ(RosterRecord_ReadField(player, {116, 12, 1, 0}), 1);
  calls.message_result = 7;
  GameMode_AskCareerToggle(nullptr);
  EXPECT_EQ(RosterRecord_ReadField(player, {116, 12, 1, 0}), 1);
  calls.message_result = 3;
  GameMode_AskCareerToggle(nullptr);
  EXPECT_EQ(RosterRecord_ReadField(player, {116, 12, 1, 0}), 0);

  GameMode_SetSeasonIndex(2);
  EXPECT_EQ(GameMode_UpdateCareerPlayerLook(), 0) << "no create-player record started the career";
  GameMode_SetCreateSession(1);
  EXPECT_EQ(GameMode_UpdateCareerPlayerLook(), 1);
  EXPECT_EQ(player->word28 & 0xFFFFu, 1733u);
  EXPECT_EQ(player->value58, 1733);
  EXPECT_EQ(GameMode_UpdateCareerPlayerLook(), 0);
  GameMode_SetSeasonIndex(5);
  EXPECT_EQ(GameMode_UpdateCareerPlayerLook(), 1);
  EXPECT_EQ(player->value58, 1759);
  GameMode_SetSeasonIndex(0);
  EXPECT_EQ(GameMode_UpdateCareerPlayerLook(), 0);
}

}  // namespace career_offers_test
