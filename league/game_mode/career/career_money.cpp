#include "league/game_mode/career/career_money.h"

#include <algorithm>

#include "league/game_mode/career/career_caps.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/field_access.h"
#include "league/records/small_accessors.h"
#include "league/roster/league_date.h"

namespace career_money_local {

int32_t pay = 0;
int32_t paychecks = 0;
int32_t item_bought = 0;

constexpr int32_t kSalaryUnit = 18000;
constexpr int32_t kPayUnit = 1000;
constexpr int32_t kPaycheckEvent = 39;
constexpr int32_t kPaycheckDays = 14;
constexpr int32_t kPaycheckPhase = 13;
constexpr int32_t kServiceDays = 30;

// The item names have no hash in the data we were given: 0.
const CAREER_STORE_ITEM kItems[CAREER_ITEM_COUNT] = {
    {1000000, {17, 18, 16, 28}, 0},  {8000000, {35, 3, 4, 30}, 0},   {7000000, {45, 0, 18, 25}, 0},
    {9000000, {54, 6, 14, 23}, 0},   {10000000, {36, 7, 9, 21}, 0},  {3000000, {3, 11, 15, 27}, 0},
    {8000000, {44, 1, 18, 26}, 0},   {4000000, {14, 2, 12, 20}, 0},  {1000000, {0, 26, 22, 34}, 0},
    {5000000, {48, 19, 31, 24}, 0},  {6000000, {52, 13, 21, 30}, 0}, {4000000, {8, 7, 32, 29}, 0},
};

struct SERVICE {
  int32_t salary_percent;
  int32_t event_type;
  int32_t override_pair;  // GameMode_GetEvaluationOverride: overall, outlook, team
};
constexpr SERVICE kServices[CAREER_SERVICE_COUNT] = {{20, 40, 0}, {20, 41, 1}, {5, 42, 2}};

constexpr int32_t kUpgradePrices[CAREER_UPGRADE_STEPS] = {500000, 1000000, 1500000, 2500000, 4000000};

// The career rules act only in a career's league seasons.
int Active() { return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 4; }

int32_t Salary() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player ? RosterRecord_GetContractSalary(player, 0) : 0;
}

CAREER_OVERRIDE* ServicePair(int32_t service) {
  if (service < 0 || service >= CAREER_SERVICE_COUNT) return nullptr;
  return GameMode_GetEvaluationOverride(kServices[service].override_pair);
}

int32_t UpgradeSteps(int32_t rating) { return GameMode_GetRatingCap(rating) - GameMode_GetTableRatingCap(rating); }

}  // namespace career_money_local

// ------------------------------------------------------------ paycheck

void GameMode_SetCareerPayFromSalary() {
  namespace L = career_money_local;
  if (!L::Active()) return;
  L::pay = L::Salary() / L::kSalaryUnit * L::kPayUnit;
}

int32_t GameMode_GetCareerPay() { return career_money_local::pay; }
int32_t GameMode_GetCareerPaycheckCount() { return career_money_local::paychecks; }

int32_t GameMode_OnCareerPaycheck(LEAGUE_DATE date, int32_t parameter, void*) {
  namespace L = career_money_local;
  if (!L::Active()) return 1;
  GameMode_SetCareerPayFromSalary();
  L::paychecks += 2;
  if (GameMode_GetSeasonPhase() == L::kPaycheckPhase)
    GameMode_AddLeagueEvent(L::kPaycheckEvent, parameter, RosterData_AddDays(date, L::kPaycheckDays), 0);
  return 1;
}

// ------------------------------------------------------------ affordability

int32_t GameMode_CanAffordCareerCost(int32_t amount) {
  if (!career_money_local::Active()) return 0;
  const int32_t balance = GameMode_GetCareerMoney();
  if (amount < 1000) return static_cast<int64_t>(balance) - amount >= 0;
  // Large amounts compare in scaled single precision, as the store always
  // has.
  const float scale = amount < 1000000 ? 0.001f : amount <= 1000000000 ? 0.0001f : 0.0000001f;
  return static_cast<float>(balance) * scale - static_cast<float>(amount) * scale >= 0.0f;
}

// ------------------------------------------------------------ career points

int32_t GameMode_GetCareerPointsCost(int32_t n, int32_t commit) {
  float price = GameMode_GetPointPriceBase();
  float total = 0.0f;
  for (int64_t k = 1; k <= n; ++k) {
    price = price + static_cast<float>(k * (k + 1)) * 5e-10f;
    total = total + price;
  }
  if (commit && career_money_local::Active()) GameMode_SetPointPriceBase(price);
  if (!(total < 2147483648.0f)) return INT32_MAX;
  return static_cast<int32_t>(total);
}

int32_t GameMode_CanBuyCareerPoints(int32_t n) {
  if (n < 0) return 0;
  if (static_cast<int64_t>(GameMode_GetPointsBought()) + n > CAREER_POINTS_BUY_LIMIT) return 0;
  return GameMode_CanAffordCareerCost(GameMode_GetCareerPointsCost(n, 0));
}

void GameMode_BuyCareerPoints(int32_t n) {
  if (!career_money_local::Active()) return;
  GameMode_SpendCareerMoney(GameMode_GetCareerPointsCost(n, 1));
  GameMode_AddCareerPoints(0, n);
  GameMode_SetPointsBought(GameMode_GetPointsBought() + n);
}

int32_t GameMode_GetCareerPointsLeftToBuy() { return CAREER_POINTS_BUY_LIMIT - GameMode_GetPointsBought(); }

// ------------------------------------------------------------ cap steps

int32_t GameMode_GetRatingUpgradePrice(int32_t rating) {
  const int32_t steps = career_money_local::UpgradeSteps(rating);
  return steps >= 0 && steps < CAREER_UPGRADE_STEPS ? career_money_local::kUpgradePrices[steps] : 0;
}

void GameMode_BuyRatingUpgrade(int32_t rating) {
  const int32_t steps = career_money_local::UpgradeSteps(rating);
  if (!career_money_local::Active() || steps < 0 || steps >= CAREER_UPGRADE_STEPS) return;
  GameMode_SpendCareerMoney(career_money_local::kUpgradePrices[steps]);
  GameMode_RaiseRatingCap(rating, 1);
}

int32_t GameMode_IsRatingUpgradeMaxed(int32_t rating) {
  return GameMode_GetRatingCap(rating) + 1 > CAREER_TABLE_TOP_CAP ||
         career_money_local::UpgradeSteps(rating) >= CAREER_UPGRADE_STEPS;
}

// ------------------------------------------------------------ services

int32_t GameMode_GetCareerServiceCost(int32_t service) {
  if (service < 0 || service >= CAREER_SERVICE_COUNT) return 0;
  const int64_t salary = career_money_local::Salary();
  return static_cast<int32_t>(salary * career_money_local::kServices[service].salary_percent / 100);
}

int32_t GameMode_CanBuyCareerService(int32_t service) {
  const CAREER_OVERRIDE* pair = career_money_local::ServicePair(service);
  return pair && !pair->Enabled && GameMode_CanAffordCareerCost(GameMode_GetCareerServiceCost(service));
}

void GameMode_BuyCareerService(int32_t service) {
  namespace L = career_money_local;
  CAREER_OVERRIDE* pair = L::ServicePair(service);
  if (!pair || !L::Active()) return;
  GameMode_SpendCareerMoney(GameMode_GetCareerServiceCost(service));
  pair->Enabled = 1;
  pair->Value = CAREER_SERVICE_MONTHS;
  GameMode_AddLeagueEvent(L::kServices[service].event_type, 0,
                          RosterData_AddDays(GameMode_GetLeagueDate(), L::kServiceDays), 0);
}

int32_t GameMode_OnCareerServiceMonth(int32_t service, LEAGUE_DATE date, int32_t parameter, void*) {
  namespace L = career_money_local;
  CAREER_OVERRIDE* pair = L::ServicePair(service);
  if (!pair || !L::Active()) return 1;
  pair->Value -= 1;
  if (pair->Value > 0)
    GameMode_AddLeagueEvent(L::kServices[service].event_type, parameter, RosterData_AddDays(date, L::kServiceDays),
                            0);
  return 1;
}

int32_t GameMode_IsCareerServiceActive(int32_t service) {
  const CAREER_OVERRIDE* pair = career_money_local::ServicePair(service);
  return pair && pair->Enabled;
}

int32_t GameMode_GetCareerServiceMonthsLeft(int32_t service) {
  const CAREER_OVERRIDE* pair = career_money_local::ServicePair(service);
  return pair ? pair->Value : 0;
}

// ------------------------------------------------------------ items

const CAREER_STORE_ITEM* GameMode_GetCareerItem(int32_t item) {
  return item >= 0 && item < CAREER_ITEM_COUNT ? &career_money_local::kItems[item] : nullptr;
}

int32_t GameMode_CanBuyCareerItem(int32_t item) {
  const CAREER_STORE_ITEM* record = GameMode_GetCareerItem(item);
  return record && !career_money_local::item_bought && GameMode_CanAffordCareerCost(record->price);
}

void GameMode_BuyCareerItem(int32_t item) {
  const CAREER_STORE_ITEM* record = GameMode_GetCareerItem(item);
  if (!record || !career_money_local::Active()) return;
  GameMode_SpendCareerMoney(record->price);
  career_money_local::item_bought = 1;
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return;
  for (uint8_t rating : record->ratings)
    if (rating != CAREER_ITEM_NO_RATING)
      RosterRecord_AddToFieldByIndex(player, rating, 1, GameMode_GetRatingCap(rating));
}

int32_t GameMode_IsCareerItemBought() { return career_money_local::item_bought; }
void GameMode_ClearCareerItemBought() { career_money_local::item_bought = 0; }
