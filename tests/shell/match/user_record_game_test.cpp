// A signed-in user's match record through the program's own path: user 0
// (controller 0) plays the home side of a short game; its start links his
// profile as the side's only user (its book valid), the game's end counts
// the win in it and the match screen's end takes it into his record.
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/history/team_history.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/match_link.h"
#include "tests/shell/match/program_game.h"
#include "ui/menu/user_slots.h"
#include "ui/text/user_tokens.h"
#include "ui/text/vip_context.h"
#include "ui/text/vip_report.h"

namespace user_record_game_test {

class USER_RECORD_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

// Two seconds into live play the home side scores three and the game ends
// as the game flow ends it.
struct HOME_WINS {
  int32_t done = 0;
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    HOME_WINS* self = static_cast<HOME_WINS*>(context);
    if (self->done || p.game_state != GAME_STATE_LIVE || p.frame < 120) return;
    self->done = 1;
    const PLAYERDATA* scorer = GameMode_MatchGetGamePlayer(0, 0);
    GameMode_MatchAddBoxPoints(scorer, 0, 3);
    GameMode_MatchAddTeamBoxPoints(0, 0, 3);
    Rules_SetGameOver(1);
    Rules_EndGame(0);
    GameType_SetState(12);
  }
};

TEST_F(USER_RECORD_GAME, AHomeUsersWinIsInHisMatchRecord) {
  ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1), 1);
  USER_SLOT* ann = VelkoMenu_GetUserSlotForController(0);
  ASSERT_NE(ann, nullptr) << "controller 0 is user 0";
  TEAM_HISTORY_RECORD* profile = GameText_GetSlotVipProfile(ann);
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->book.valid, 0u) << "nothing marks the book before the game links it";
  GameMode_SetUserSide(0, 1);
  const USER_MATCH_RECORD before = *GameText_GetUserMatchRecord(ann);

  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  HOME_WINS end;
  options.progress = &HOME_WINS::OnProgress;
  options.context = &end;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  GameMode_SetUserSide(0, 0);
  ASSERT_EQ(end.done, 1) << result.reason;
  ASSERT_GT(result.teams[0].points, result.teams[1].points) << "the home side won";

  const USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(ann);
  EXPECT_EQ(before.games_a + before.games_b, 0);
  EXPECT_EQ(profile->kind, RULES_LINK_RECORDED) << "the game's start links him as the home side's only user";
  EXPECT_EQ(profile->book.wins, 1u) << "the game's end counts the win in the profile";
  EXPECT_EQ(m->games_a, 1) << "and the match end takes it into the record";
  EXPECT_EQ(m->games_b, 0);
  EXPECT_EQ(m->streak, 1);
  EXPECT_EQ(m->point_differential, result.teams[0].points - result.teams[1].points);
  EXPECT_FLOAT_EQ(m->average_points, static_cast<float>(result.teams[0].points));
  EXPECT_FALSE(m->ranked) << "one game";
  EXPECT_EQ(m->sentences[0], VIP_TEXT_TOO_FEW_GAMES) << "one game: the report's single sentence, in both categories";
  EXPECT_EQ(m->sentences[3], VIP_TEXT_TOO_FEW_GAMES);
  EXPECT_EQ(m->sentences[1], VIP_TEXT_NO_SENTENCE) << "past the report's count";
  EXPECT_EQ(UserSlot_GetTallySum(ann), 1);
}

}  // namespace user_record_game_test
