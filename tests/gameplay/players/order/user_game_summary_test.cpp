#include "gameplay/players/order/user_game_summary.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace user_game_summary_test {

using match_fixture::MATCH_TEST;

int g_record;

class USER_SUMMARY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    play_type_ = GameMode_GetPlayType();
    GameMode_SetPlayType(0);
    PLAYER_MODE_SERVICES s{};
    s.is_slot_in_use = [](int32_t slot) { return slot == 1 || slot == 4 || slot == 6 ? 1 : 0; };
    Player_SetModeServices(&s);
  }
  void TearDown() override {
    Player_SetModeServices(nullptr);
    GameMode_SetPlayType(play_type_);
    MATCH_TEST::TearDown();
  }
  int32_t play_type_ = 0;
};

TEST_F(USER_SUMMARY_TEST, InitMarksSlotsInUseWithAUser) {
  GameMode_SetUserRecord(1, &g_record);
  GameMode_SetUserSide(1, 1);
  GameMode_SetUserControlScheme(1, 0x1A3);
  GameMode_SetUserRecord(4, &g_record);
  GameMode_SetUserSide(4, 2);
  GameMode_SetUserRecord(5, &g_record);  // a user whose slot is not in use
  // Slot 6 is in use but has no user.
  Player_InitUserGameSummary();
  const USER_GAME_SUMMARY* s = Player_GetUserGameSummary();
  EXPECT_EQ(s->settings_word, 0);
  EXPECT_EQ(s->layout, 1);
  EXPECT_EQ(s->records[1].in_use, 1);
  EXPECT_EQ(s->records[1].is_home, 1);
  EXPECT_EQ(s->records[1].setup_byte, 0xA3);
  EXPECT_EQ(s->records[4].in_use, 1);
  EXPECT_EQ(s->records[4].is_home, 0);
  EXPECT_EQ(s->records[5].in_use, 0);
  EXPECT_EQ(s->records[6].in_use, 0);
}

TEST_F(USER_SUMMARY_TEST, CountsShotsByRequestedMove) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  a->controller->user_slot = 4;
  USER_SHOT_EVENT event{a};
  Player_InitUserGameSummary();
  const USER_GAME_RECORD& r = Player_GetUserGameSummary()->records[4];
  Player_CountUserShot(&event);  // not in the contest state
  EXPECT_EQ(r.move_count, 0);
  GameType_SetState(GAME_STATE_LIVE);
  const int32_t moves[][3] = {{5, 1, 1}, {17, 1, 0}, {18, 0, 0}, {19, 0, 0}, {20, 1, 0}, {21, 1, 1}};
  int32_t want_moves = 0, want_shots = 0;
  for (const auto& m : moves) {
    a->controller->requested_move = m[0];
    Player_CountUserShot(&event);
    want_moves += m[1];
    want_shots += m[2];
    EXPECT_EQ(r.move_count, want_moves) << m[0];
    EXPECT_EQ(r.shot_count, want_shots) << m[0];
  }
  EXPECT_EQ(r.zone_counts[0], 6);  // no court evaluation zones yet: zone 0
  a->controller->user_slot = 5;  // a slot not in use
  Player_CountUserShot(&event);
  EXPECT_EQ(Player_GetUserGameSummary()->records[5].move_count, 0);
  a->controller->user_slot = -1;
}

}  // namespace user_game_summary_test
