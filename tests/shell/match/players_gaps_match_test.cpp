// The player layer's routines reached through the program's own services
// in a default match: a user's shot attempt lands in his per-user tally,
// a block jump spends the blocker's energy, and a player who fouled out is
// no longer available to his team.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/user_game_summary.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "league/game_mode/teams/injuries.h"
#include "shell/main/league/injury_services.h"
#include "tests/shell/match/default_match.h"

namespace players_gaps_match_test {
namespace {

class PLAYERS_GAPS_MATCH : public match_fixture::GAME_START_TEST {};

GAME_ACTOR* OnCourtWithController() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0 && a->controller && a->physics) return a;
  return nullptr;
}

uint32_t ZoneTotal(const USER_GAME_RECORD& r) {
  uint32_t n = 0;
  for (uint16_t z : r.zone_counts) n += z;
  return n;
}

// Entering the shot state in live play counts for a user's slot: every
// move but 18 and 19 raises the attempt count, moves 17 to 20 leave the
// shot count, and each counted attempt adds to one court zone. A computer
// player's shot counts nothing.
TEST_F(PLAYERS_GAPS_MATCH, AUserShotAttemptFillsHisTally) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 1200 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  GAME_ACTOR* shooter = OnCourtWithController();
  ASSERT_NE(shooter, nullptr);
  const PLAYER_MODE_SERVICES kept_mode = *Player_GetModeServices();
  PLAYER_MODE_SERVICES mode = kept_mode;
  mode.is_slot_in_use = [](int32_t slot) { return slot == 2 ? 1 : 0; };
  Player_SetModeServices(&mode);
  ACTOR_CONTROLLER kept = *shooter->controller;

  struct CASE {
    int32_t slot, move;
    uint16_t moves, shots;
  };
  const CASE cases[] = {{2, 5, 1, 1}, {2, 17, 1, 0}, {2, 18, 0, 0}, {-1, 5, 0, 0}};
  for (const CASE& c : cases) {
    USER_GAME_RECORD& r = Player_GetUserGameSummary()->records[2];
    r = USER_GAME_RECORD{};
    shooter->controller->user_slot = c.slot;
    shooter->controller->requested_move = c.move;
    Anim_EnterShotState(shooter);
    EXPECT_EQ(r.move_count, c.moves) << "slot " << c.slot << " move " << c.move;
    EXPECT_EQ(r.shot_count, c.shots) << "slot " << c.slot << " move " << c.move;
    EXPECT_LE(ZoneTotal(r), c.moves) << "slot " << c.slot << " move " << c.move;
  }
  *shooter->controller = kept;
  Player_SetModeServices(&kept_mode);
  Player_GetUserGameSummary()->records[2] = USER_GAME_RECORD{};
}

// The block jump's action cost is the energy tables' action 5: with the
// fatigue rule on it takes energy from the blocker, with it off nothing.
TEST_F(PLAYERS_GAPS_MATCH, ABlockJumpSpendsTheBlockersEnergy) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  GAME_ACTOR* blocker = OnCourtWithController();
  ASSERT_NE(blocker, nullptr);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(blocker);
  ASSERT_NE(s, nullptr);
  const auto cost = TeamAI_GetJumpBlockSeams().Player_ApplyActionCost;
  ASSERT_NE(cost, nullptr);
  const uint32_t kept_rules = GameType_GetRuleWord(PLAYER_FATIGUE_RULE_WORD);
  for (const bool fatigue : {true, false}) {
    const uint32_t bit = 1u << PLAYER_FATIGUE_RULE_BIT;
    GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, fatigue ? kept_rules | bit : kept_rules & ~bit);
    s->energy = s->sprint_energy = 0.9f;
    cost(blocker, 5);
    if (fatigue)
      EXPECT_LT(s->energy, 0.9f);
    else
      EXPECT_EQ(s->energy, 0.9f);
  }
  GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, kept_rules);
}

// The league's availability test reads the match's per-game mark: a
// player who fouled out, or who came in out injured, is out of the match
// until the mark is cleared.
TEST_F(PLAYERS_GAPS_MATCH, APlayerWhoFouledOutIsNotAvailable) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  Main_InstallInjuryServices();
  GAME_ACTOR* player = OnCourtWithController();
  ASSERT_NE(player, nullptr);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(player);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(GameMode_IsPlayerAvailable(s->player), 1);
  struct CASE {
    int32_t fouled_out, availability, available;
  };
  const CASE cases[] = {{1, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, 0, 1}};
  const PLAYER_GAME_STATE kept = *s;
  for (const CASE& c : cases) {
    s->fouled_out = c.fouled_out;
    s->availability = c.availability;
    EXPECT_EQ(GameMode_IsPlayerAvailable(s->player), c.available) << c.fouled_out << " " << c.availability;
  }
  s->fouled_out = kept.fouled_out;
  s->availability = kept.availability;
  GameMode_SetInjuryServices(nullptr);
}

}  // namespace
}  // namespace players_gaps_match_test
