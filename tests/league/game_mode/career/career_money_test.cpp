#include <gtest/gtest.h>

#include <vector>

#include "league/game_mode/career/career_caps.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_money.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/roster/league_date.h"
#include "tests/league/small_roster_fixture.h"
#include "tools/career/career_table_writer.h"

namespace career_money_test {

const LEAGUE_DATE kToday = RosterData_MakeDate(2011, 10, 1, 12, 0);

class CareerMoney : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    const std::vector<uint8_t> bytes = CareerTableWriter_Build();
    ASSERT_EQ(GameMode_InstallCareerTables(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
    GameMode_ClearCareerData();
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerStage(4);
    GameMode_SetSeasonPhase(13);
    GameMode_SetLeagueDate(kToday);
    GameMode_ClearLeagueEvents();
    GameMode_SetCareerPlayerIndex(0);
    GameMode_ClearCareerItemBought();
    GameMode_SetPointPriceBase(1000.0f);
    RosterRecord_StoreField(Player(), PLAYERDATA_ROLE, 19);
    GameMode_CopyRatingCaps(nullptr);
  }
  void TearDown() override {
    GameMode_ClearLeagueEvents();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerStage(0);
    GameMode_ResetCareerTables();
    SMALL_ROSTER::TearDown();
  }
  static PLAYERDATA* Player() { return GameMode_GetCareerPlayer(); }
  static void SetSalary(int32_t salary) { Player()->contract[0] = salary; }
  static std::vector<LEAGUE_EVENT> Events() {
    std::vector<LEAGUE_EVENT> out;
    for (int32_t i = 0; i < GameMode_GetLeagueEventCount(); ++i) out.push_back(*GameMode_GetLeagueEvent(i));
    return out;
  }
};

TEST_F(CareerMoney, PayFromSalaryAndThePaycheckEvent) {
  struct CASE {
    int32_t salary, pay;
  };
  for (const CASE& c : {CASE{17999, 0}, CASE{18000, 1000}, CASE{53999, 2000}, CASE{0, 0}}) {
    SetSalary(c.salary);
    GameMode_SetCareerPayFromSalary();
    EXPECT_EQ(GameMode_GetCareerPay(), c.pay) << c.salary;
  }

  SetSalary(36000);
  const int32_t before = GameMode_GetCareerPaycheckCount();
  EXPECT_EQ(GameMode_GetLeagueEventHandler(39)(kToday, 7, nullptr), 1);
  EXPECT_EQ(GameMode_GetCareerPay(), 2000);
  EXPECT_EQ(GameMode_GetCareerPaycheckCount(), before + 2);
  std::vector<LEAGUE_EVENT> queued = Events();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].action.type, 39);
  EXPECT_EQ(queued[0].action.parameter, 7);
  EXPECT_EQ(queued[0].date, RosterData_AddDays(kToday, 14));

  // Outside phase 13 it still counts, but is not queued again.
  GameMode_ClearLeagueEvents();
  GameMode_SetSeasonPhase(14);
  EXPECT_EQ(GameMode_OnCareerPaycheck(kToday, 0, nullptr), 1);
  EXPECT_EQ(GameMode_GetCareerPaycheckCount(), before + 4);
  EXPECT_TRUE(Events().empty());

  // Outside the career's league seasons the event is done and does nothing.
  GameMode_SetSeasonPhase(13);
  GameMode_SetCareerStage(3);
  SetSalary(90000);
  EXPECT_EQ(GameMode_OnCareerPaycheck(kToday, 0, nullptr), 1);
  EXPECT_EQ(GameMode_GetCareerPay(), 2000);
  EXPECT_EQ(GameMode_GetCareerPaycheckCount(), before + 4);
  EXPECT_TRUE(Events().empty());
}

TEST_F(CareerMoney, Affordability) {
  struct CASE {
    int32_t balance, amount, affordable;
  };
  const CASE cases[] = {
      {999, 999, 1},         {999, 1000, 0},          {0, 0, 1},
      {-1, 0, 0},            {5, -10, 1},             {500000, 500000, 1},
      {499999, 500000, 0},   {9500000, 9500000, 1},   {2000000000, 1500000000, 1},
      {1000000000, 1500000000, 0},
  };
  for (const CASE& c : cases) {
    GameMode_SetCareerMoney(c.balance);
    EXPECT_EQ(GameMode_CanAffordCareerCost(c.amount), c.affordable) << c.balance << " - " << c.amount;
  }
  GameMode_SetCareerMoney(1000000);
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_CanAffordCareerCost(1), 0);
}

TEST_F(CareerMoney, PointPriceAndPurchase) {
  GameMode_SetPointPriceBase(100.0f);
  EXPECT_EQ(GameMode_GetCareerPointsCost(1, 1), 100);
  EXPECT_EQ(GameMode_GetPointPriceBase(), 100.0f);  // 2 x 5e-10 is lost at 100

  // Near 1 the increments show: quoting leaves the price, committing moves it.
  GameMode_SetPointPriceBase(1.0f);
  const int32_t quote = GameMode_GetCareerPointsCost(1000, 0);
  EXPECT_EQ(GameMode_GetPointPriceBase(), 1.0f);
  EXPECT_GT(quote, 1000);
  EXPECT_EQ(GameMode_GetCareerPointsCost(1000, 1), quote);
  EXPECT_GT(GameMode_GetPointPriceBase(), 1.1f);
  EXPECT_EQ(GameMode_GetCareerPointsCost(0, 0), 0);

  GameMode_SetPointPriceBase(1000.0f);
  GameMode_SetCareerMoney(10000);
  GameMode_SetCareerPoints(0, 40);
  ASSERT_EQ(GameMode_CanBuyCareerPoints(3), 1);
  GameMode_BuyCareerPoints(3);
  EXPECT_EQ(GameMode_GetCareerMoney(), 7000);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 43);
  EXPECT_EQ(GameMode_GetPointsBought(), 3);
  EXPECT_EQ(GameMode_GetCareerPointsLeftToBuy(), 7497);
  EXPECT_EQ(GameMode_CanBuyCareerPoints(8), 0);  // 8,000 is more than the money

  GameMode_SetCareerMoney(1000000);
  GameMode_SetPointsBought(7499);
  EXPECT_EQ(GameMode_CanBuyCareerPoints(1), 1);
  EXPECT_EQ(GameMode_CanBuyCareerPoints(2), 0);
  EXPECT_EQ(GameMode_CanBuyCareerPoints(-1), 0);
}

TEST_F(CareerMoney, CapStepsCostMoreEachTimeUntilMaxed) {
  // Archetype 19's field 2 starts at its table cap of 75.
  GameMode_SetCareerMoney(9500000);
  const int32_t prices[] = {500000, 1000000, 1500000, 2500000, 4000000};
  for (int32_t step = 0; step < 5; ++step) {
    EXPECT_EQ(GameMode_IsRatingUpgradeMaxed(2), 0) << step;
    EXPECT_EQ(GameMode_GetRatingUpgradePrice(2), prices[step]) << step;
    GameMode_BuyRatingUpgrade(2);
    EXPECT_EQ(GameMode_GetRatingCap(2), 76 + step);
  }
  EXPECT_EQ(GameMode_GetCareerMoney(), 0);
  EXPECT_EQ(GameMode_IsRatingUpgradeMaxed(2), 1);
  EXPECT_EQ(GameMode_GetRatingUpgradePrice(2), 0);
  GameMode_BuyRatingUpgrade(2);
  EXPECT_EQ(GameMode_GetRatingCap(2), 80);
  EXPECT_EQ(GameMode_GetCareerMoney(), 0);

  // A rating already at 99 cannot be raised, with no step bought.
  EXPECT_EQ(GameMode_GetRatingCap(10), 99);
  EXPECT_EQ(GameMode_GetRatingUpgradePrice(10), 500000);
  EXPECT_EQ(GameMode_IsRatingUpgradeMaxed(10), 1);
}

TEST_F(CareerMoney, ServicesRunFiveMonths) {
  SetSalary(1000000);
  GameMode_SetCareerMoney(1000000);
  EXPECT_EQ(GameMode_GetCareerServiceCost(0), 200000);
  EXPECT_EQ(GameMode_GetCareerServiceCost(1), 200000);
  EXPECT_EQ(GameMode_GetCareerServiceCost(2), 50000);
  EXPECT_EQ(GameMode_GetCareerServiceCost(3), 0);
  EXPECT_EQ(GameMode_CanBuyCareerService(3), 0);

  ASSERT_EQ(GameMode_CanBuyCareerService(0), 1);
  GameMode_BuyCareerService(0);
  EXPECT_EQ(GameMode_GetCareerMoney(), 800000);
  EXPECT_EQ(GameMode_IsCareerServiceActive(0), 1);
  EXPECT_EQ(GameMode_GetEvaluationOverride(0)->Enabled, 1);
  EXPECT_EQ(GameMode_GetEvaluationOverride(0)->Value, 5);
  EXPECT_EQ(GameMode_IsCareerServiceActive(1), 0);
  EXPECT_EQ(GameMode_CanBuyCareerService(0), 0);  // already running

  LEAGUE_DATE expected = kToday;
  for (int32_t month = 1; month <= 5; ++month) {
    expected = RosterData_AddDays(expected, 30);
    std::vector<LEAGUE_EVENT> queued = Events();
    ASSERT_EQ(queued.size(), 1u) << month;
    EXPECT_EQ(queued[0].action.type, 40);
    EXPECT_EQ(queued[0].date, expected) << month;
    ASSERT_EQ(GameMode_RunDueLeagueEvent(expected, nullptr), 1) << month;
    EXPECT_EQ(GameMode_GetCareerServiceMonthsLeft(0), 5 - month);
  }
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(GameMode_IsCareerServiceActive(0), 1);  // clearing the mark is not ours

  GameMode_BuyCareerService(2);
  std::vector<LEAGUE_EVENT> queued = Events();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].action.type, 42);
  EXPECT_EQ(GameMode_GetEvaluationOverride(2)->Value, 5);
}

TEST_F(CareerMoney, ItemsRaiseTheirRatingsUpToTheCareerCap) {
  EXPECT_EQ(GameMode_GetCareerItem(12), nullptr);
  EXPECT_EQ(GameMode_GetCareerItem(-1), nullptr);
  EXPECT_EQ(GameMode_CanBuyCareerItem(12), 0);
  const CAREER_STORE_ITEM* item = GameMode_GetCareerItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->price, 1000000);
  EXPECT_EQ(GameMode_GetCareerItem(4)->price, 10000000);

  for (int32_t rating : {16, 17, 18, 28}) RosterRecord_SetFieldByIndex(Player(), rating, 60);
  GameMode_GetCareerData()->RatingCaps[28] = 60;  // already at its cap
  GameMode_SetCareerMoney(1000000);
  ASSERT_EQ(GameMode_CanBuyCareerItem(0), 1);
  GameMode_BuyCareerItem(0);
  EXPECT_EQ(GameMode_GetCareerMoney(), 0);
  EXPECT_EQ(GameMode_IsCareerItemBought(), 1);
  for (int32_t rating : {16, 17, 18})
    EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(Player(), rating), 61) << rating;
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(Player(), 28), 60);

  GameMode_SetCareerMoney(5000000);
  EXPECT_EQ(GameMode_CanBuyCareerItem(8), 0);  // one item a period
  GameMode_ClearCareerItemBought();
  EXPECT_EQ(GameMode_CanBuyCareerItem(8), 1);
  EXPECT_EQ(GameMode_CanBuyCareerItem(4), 0);  // 10,000,000
}

}  // namespace career_money_test
