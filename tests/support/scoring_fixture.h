// A started match whose scoring and whistle rules report to a recorder: the
// FOUL events, turnovers, referee signals, reactions, event hooks per side
// and the whistles' steps, with a ball placed for a shot. Gameplay tests
// only.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "tests/support/match_fixture.h"

namespace scoring_fixture {

struct SCORING_LOG {
  std::vector<std::pair<int32_t, GAME_ACTOR*>> fouls;      // kind, player
  std::vector<std::pair<GAME_ACTOR*, int32_t>> turnovers;  // player, kind
  std::vector<std::pair<GAME_ACTOR*, int32_t>> signals;    // referee, signal
  std::vector<std::pair<int32_t, int32_t>> hooks;          // side, event (once per side)
  std::vector<std::string> steps;                          // "whistle: step"
  std::vector<GAME_ACTOR*> negative, positive;
  int32_t whistles = 0;
};

inline SCORING_LOG& Log() {
  static SCORING_LOG log;
  return log;
}

inline bool HasHook(int32_t side, int32_t event) {
  for (const auto& h : Log().hooks)
    if (h.first == side && h.second == event) return true;
  return false;
}
inline bool HasFoul(int32_t kind) {
  for (const auto& f : Log().fouls)
    if (f.first == kind) return true;
  return false;
}

class SCORING_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Log() = SCORING_LOG{};
    RULES_SCORING_SERVICES s{};
    s.Presentation_PostFoulEvent = [](int32_t kind, GAME_ACTOR* a, GAME_ACTOR*, int32_t, int32_t) {
      Log().fouls.emplace_back(kind, a);
    };
    s.Presentation_PostTurnoverEvent = [](GAME_ACTOR* a, int32_t kind) { Log().turnovers.emplace_back(a, kind); };
    s.Behavior_StartRefereeSignal = [](GAME_ACTOR* r, int32_t signal) { Log().signals.emplace_back(r, signal); };
    s.Behavior_StartNegativeReaction = [](GAME_ACTOR* a) { Log().negative.push_back(a); };
    s.Behavior_StartPositiveReaction = [](GAME_ACTOR* a) { Log().positive.push_back(a); };
    s.GameType_PlayWhistle = [] { ++Log().whistles; };
    Rules_SetScoringServices(&s);
    Player_SetEventHookTrace([](const GAME_ACTOR* a, int32_t event, int32_t) {
      if (!a->team || HasHook(a->team->side_index, event)) return;
      Log().hooks.emplace_back(a->team->side_index, event);
    });
    Rules_SetWhistleTrace([](const char* whistle, const char* step) {
      Log().steps.push_back(std::string(whistle) + ": " + step);
    });
  }
  void TearDown() override {
    Rules_SetScoringServices(nullptr);
    Player_SetEventHookTrace(nullptr);
    Rules_SetWhistleTrace(nullptr);
    MATCH_TEST::TearDown();
  }
  // A started match in live play at 100 s, home on offence, its slot-1
  // player the shooter of a counting shot in flight at (x, 300, z). Called
  // again, the same match starts over: rules, rule words, boxes and state.
  GAME_BALL* StartWithShot(float x = 0.0f, float z = 1200.0f, bool three = false) {
    if (!started_) Start();
    started_ = true;
    for (int32_t w = 0; w < GAMETYPE_RULE_WORDS; ++w) GameType_SetRuleWord(w, 0);
    Rules_ResetState();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameTimer_SetRootSeconds(100.0f);
    GameType_SetState(10);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    match_fixture::SetClock(2, 400.0f);
    match_fixture::ClearTeamBoxes();
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->state = 3;
    ball->shooter = Slot(Home(), 1);
    ball->last_holder = ball->shooter;
    ball->flags = 0x200u | (three ? 0x400u : 0u);
    ball->position[0] = x;
    ball->position[1] = 300.0f;
    ball->position[2] = z;
    return ball;
  }
  static int32_t Points(int32_t side) { return Player_GetBoxPoints(match_fixture::TeamBox(side), 0); }
  bool started_ = false;
};

}  // namespace scoring_fixture
