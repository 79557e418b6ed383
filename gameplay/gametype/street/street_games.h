// The street team games to a target score (kind 4): the half-court base,
// the half-court legends game (one to three a side, intro poses and a
// check ball after every basket) and the full-court legends game (four or
// five a side). No clock-driven periods: the state update drives them and
// the match ends by score. A tied score never has a winner. Main thread
// only; every call outside the rules goes through the street services.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/street_services.h"

constexpr int32_t GAMETYPE_STREET_INTRO_TABLE = 0;  // the street intro pose table (6 rows)

// The score test: 0 home wins, 1 away wins, -1 no winner (a tie never wins).
int32_t GameType_StreetWinner(int32_t home, int32_t away, int32_t target, int32_t win_by_two);

class GAMETYPE_HALFCOURT : public GAMETYPE_BASE {
 public:
  GAMETYPE_HALFCOURT(const GameTypeRules& rules, int32_t target_score, int32_t win_by_two);
  int32_t GetKind() const override { return 4; }
  int32_t Reset() override;
  int32_t IsStreetGame() override { return 1; }
  void UpdateState(int32_t state) override;
  void OnStateChange(int32_t next, int32_t current) override;
  // The score test: on a winner state 5 and the end of the game; 1 then.
  int32_t CheckWinner() override;

  int32_t game_over_announced = 0;
  int32_t target_score;
  int32_t win_by_two;
  int32_t winner = -1;       // the side the score test named; -1 none
  int32_t menu_opened = 0;   // the post-match menu opens once per match

 protected:
  void UpdateHalfCourt(int32_t state);
};

class GAMETYPE_HALFCOURT_LEGENDS : public GAMETYPE_HALFCOURT {
 public:
  GAMETYPE_HALFCOURT_LEGENDS(const GameTypeRules& rules, int32_t target_score, int32_t win_by_two);
  int32_t Reset() override;
  int32_t OnBasketMade(GAME_BALL* ball, GAME_ACTOR* scorer) override;
  int32_t OnShootingFoul(GAME_ACTOR* shooter, GAME_BALL* ball) override;
  void UpdateState(int32_t state) override;
  void OnStateChange(int32_t next, int32_t current) override;

  GAMETYPE_POSE_GROUP intro_group{};
  int32_t ball_given = 1;
  int32_t intro_announced = 0;
  GAME_ACTOR* last_scorer = nullptr;

 protected:
  void UpdateLegends(int32_t state);
  void OnLegendsStateChange(int32_t next, int32_t current);
};

class GAMETYPE_NORMAL_LEGENDS final : public GAMETYPE_BASE {
 public:
  GAMETYPE_NORMAL_LEGENDS(const GameTypeRules& rules, int32_t target_score, int32_t win_by_two);
  int32_t GetKind() const override { return 4; }
  int32_t Reset() override;
  void UpdateState(int32_t state) override;
  void OnStateChange(int32_t next, int32_t current) override;
  int32_t CheckScore();

  int32_t target_score;
  int32_t win_by_two;
  int32_t game_over_announced = 0;
  int32_t winner = -1;
  int32_t menu_opened = 0;
};

// The away (1) or home (0) side's first on-court player; null without.
GAME_ACTOR* GameType_GetSideFirstPlayer(int32_t side);
