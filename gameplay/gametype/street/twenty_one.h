// 21 (kind 7): two to ten players on one half court, each for himself.
// Field goals score 2 or 3 and are followed by a run of free throws worth
// 1 each; a made last free throw keeps the ball with the scorer. A loose
// start and a missed shot for the ball go round the players by a shot for
// the ball. The first to 21 wins; with the bust rule a score over 21 falls
// back to 13. It takes over made baskets, misses and shooting fouls.
// Main thread only; calls outside the game type go through the street
// services.
#pragma once
#include <cstdint>

#include "gameplay/gametype/street/street_games.h"

constexpr int32_t TWENTYONE_ROWS = 10;
constexpr int32_t TWENTYONE_TARGET = 21;
constexpr int32_t TWENTYONE_BUST_SCORE = 13;
constexpr int32_t TWENTYONE_NO_LIMIT = 2147483647;
constexpr uint32_t BALL_FLAG_COUNTING = 0x200u;  // the ball was cleared: a basket counts

struct TWENTYONE_ROW {
  int32_t key;  // the player's identifier; 0 empty
  int32_t score;
};

class GAMETYPE_21 final : public GAMETYPE_BASE {
 public:
  GAMETYPE_21(const GameTypeRules& rules, int32_t free_throws, int32_t bust_rule);
  int32_t GetKind() const override { return 7; }
  int32_t Reset() override;
  void ResetModeState() override;
  int32_t IsStreetGame() override { return 1; }
  int32_t OnShotInitiated(GAME_BALL* ball, GAME_ACTOR* shooter) override;
  int32_t OnBasketMade(GAME_BALL* ball, GAME_ACTOR* scorer) override;
  int32_t OnShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter) override;
  int32_t OnShootingFoul(GAME_ACTOR* shooter, GAME_BALL* ball) override;
  void UpdateState(int32_t state) override;
  void OnStateChange(int32_t next, int32_t current) override;

  // The row of the player's key; -1 without (a player outside the table).
  int32_t FindRow(int32_t key) const;
  void Award(GAME_ACTOR* player, int32_t points);
  // The winning row: the highest score (the first wins ties) when it is
  // 21, or above 21 without the bust rule; -1 none.
  int32_t FindWinner() const;
  void StartFreeThrowRun(GAME_ACTOR* player, int32_t count);
  void LineUp();

  // The scorebug's, scripts' and AI's queries.
  int32_t GetScore(int32_t row) const { return row >= 0 && row < TWENTYONE_ROWS ? table[row].score : 0; }
  int32_t GetKey(int32_t row) const { return row >= 0 && row < TWENTYONE_ROWS ? table[row].key : 0; }
  int32_t GetScoreOfKey(int32_t key) const;
  int32_t CountPlayers() const;
  int32_t IsTwoFromBust(int32_t key) const;
  int32_t IsTwoFromBustOnLastFreeThrow(int32_t key) const;

  int32_t bust_rule;
  int32_t last_free_throw_made = 0;
  int32_t free_throws;  // after a field goal: 1..5, TWENTYONE_NO_LIMIT, 0 none
  TWENTYONE_ROW table[TWENTYONE_ROWS] = {};
  GAMETYPE_POSE_GROUP intro_group{};
  float shot_for_ball_delay = -1.0f;
  int32_t ball_given = 1;
  int32_t end_event_raised = 0;
  int32_t winner_shown = 0;
  int32_t foul_pending = 0;
  int32_t went_bust = 0;
  // The run in progress: its shooter and free throws left (0: none); the
  // last shooter of a shot for the ball; the menu opened once.
  GAME_ACTOR* free_throw_shooter = nullptr;
  int32_t remaining = 0;
  GAME_ACTOR* last_shot_for_ball = nullptr;
  int32_t menu_opened = 0;
};

// A player's key: his roster identifier; 0 for none.
int32_t GameType_Get21Key(const GAME_ACTOR* player);
// The present player of that key; null without.
GAME_ACTOR* GameType_Find21Player(int32_t key);
