// The career's money rules: the paycheck (league event 39), the
// affordability test, the price of career points and their purchase (at
// most 7,500 over a career), the purchase of cap steps (up to five above
// the table cap, never past 99), the twelve items that each raise a few
// ratings, and the three paid services that run for five months (events
// 40..42). Balances, bought points, the point price and the services'
// {active, months left} pairs are CAREER_DATA's; the pay, the paycheck
// counter and the item-bought mark of the current period are kept here
// (the career save has no field for them).
//
// Like every career rule they act only in league mode 3 at career stage 4:
// elsewhere the tests answer 0, purchases and events change nothing (an
// event still reports done) and a price is only quoted. The tests refuse
// what the screens must not offer; the purchases themselves test nothing
// again. An item or service outside its range
// reads null or 0 and buys nothing. Main thread.
#pragma once
#include <cstdint>

#include "league/game_mode/season/league_event_handlers.h"  // events 39..42

constexpr int32_t CAREER_POINTS_BUY_LIMIT = 7500;
constexpr int32_t CAREER_ITEM_COUNT = 12;
constexpr int32_t CAREER_SERVICE_COUNT = 3;
constexpr int32_t CAREER_SERVICE_MONTHS = 5;
constexpr int32_t CAREER_UPGRADE_STEPS = 5;
constexpr uint8_t CAREER_ITEM_NO_RATING = 0xFF;

struct CAREER_STORE_ITEM {
  int32_t price;
  uint8_t ratings[4];  // RATING_INDEX, CAREER_ITEM_NO_RATING for none
  uint32_t name_hash;
};
static_assert(sizeof(CAREER_STORE_ITEM) == 12, "career store item");

// Pay per paycheck := (contract salary of year 0 / 18000) x 1000.
void GameMode_SetCareerPayFromSalary();
int32_t GameMode_GetCareerPay();
int32_t GameMode_GetCareerPaycheckCount();

// 1 when the balance minus the amount is not negative; amounts of 1,000 and
// more compare as scaled floats.
int32_t GameMode_CanAffordCareerCost(int32_t amount);

// The price of n points from the current point price; commit stores the
// price the n points moved it to.
int32_t GameMode_GetCareerPointsCost(int32_t n, int32_t commit);
int32_t GameMode_CanBuyCareerPoints(int32_t n);
void GameMode_BuyCareerPoints(int32_t n);
int32_t GameMode_GetCareerPointsLeftToBuy();

// By the steps already bought (career cap - table cap): 500,000,
// 1,000,000, 1,500,000, 2,500,000, 4,000,000; 0 past the fifth.
int32_t GameMode_GetRatingUpgradePrice(int32_t rating);
void GameMode_BuyRatingUpgrade(int32_t rating);
int32_t GameMode_IsRatingUpgradeMaxed(int32_t rating);

// Services 0..2 (A, B, C): their price is 20 %, 20 % and 5 % of the salary.
int32_t GameMode_GetCareerServiceCost(int32_t service);
int32_t GameMode_CanBuyCareerService(int32_t service);
// Pays, marks the service active with five months left and queues its
// event 30 days after the league date.
void GameMode_BuyCareerService(int32_t service);
int32_t GameMode_IsCareerServiceActive(int32_t service);
int32_t GameMode_GetCareerServiceMonthsLeft(int32_t service);

// Items 0..11; null outside.
const CAREER_STORE_ITEM* GameMode_GetCareerItem(int32_t item);
int32_t GameMode_CanBuyCareerItem(int32_t item);
// Pays, sets the item-bought mark and raises each of the item's ratings by
// 1 on the career player, up to the rating's career cap.
void GameMode_BuyCareerItem(int32_t item);
int32_t GameMode_IsCareerItemBought();
// A new period: the next item may be bought.
void GameMode_ClearCareerItemBought();
