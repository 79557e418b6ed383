/*
 * Tests the two ways a menu user calls a timeout: through a dialog that offers the kinds left, and
 * directly. The fixture starts a match, puts user 0 on the home side and replaces the dialog and
 * pause menu services with ones that record into globals. Each test then sets the timeouts left on
 * the home court side, runs the action and reads back the counts and the recorded globals. The
 * user's setup is global too, so it is saved and put back around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/core/game_actor.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/text/timeout_actions.h"

namespace timeout_actions_test {
namespace {

// The button results of the last dialog shown. Tests preset it to {-1}, which no expected button
// uses, so an unchanged value means that no dialog opened.
std::vector<int32_t> g_offered;
int32_t g_choice = 0;
int32_t g_closed = 0;

const MENU_DIALOG_ANSWERS kUser = {
    nullptr,
    [](void*, const MENU_BOX* box) {
      // Cleared for each dialog, so the list describes the latest one and the preset -1
      // disappears.
      g_offered.clear();
      for (int32_t i = 0; box->buttons && i < box->button_count; ++i) g_offered.push_back(box->buttons[i].result);
    },
    [](void*, const MENU_BOX*) { return g_choice; }, nullptr};
constexpr float kOne = 1.0f;
const GAMETEXT_PAUSE_SERVICES kPause = {[](MENU_PROCESS*) { ++g_closed; }};

// A started match whose home side the menu's user plays.
class TimeoutActions : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    VelkoMenu_SetDialogAnswers(&kUser);
    GameText_SetPauseServices(&kPause);
    static const MENU_DEFINITION menu = {.name_hash = 0x7E01};
    process_ = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x7E01, &menu));
    ASSERT_NE(process_, nullptr);
    process_->event_controller = 0;
    // Saved before the side is changed, because TearDown writes this copy back over the shared
    // setup.
    saved_ = *GameMode_GetUserSetup(0);
    GameMode_GetUserSetup(0)->side = 1;
    g_offered = {-1};
    g_closed = 0;
  }
  void TearDown() override {
    *GameMode_GetUserSetup(0) = saved_;
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process_));
    GameText_SetPauseServices(nullptr);
    VelkoMenu_SetDialogAnswers(nullptr);
    MATCH_TEST::TearDown();
  }
  // Looked up at each use through the home team's record; the tests assert that it is not null
  // before writing to it.
  static RULES_COURT_SIDE* Side() { return Player_GetTeamGameRecord(0)->court_side; }
  MENU_PROCESS* process_ = nullptr;
  USER_SETUP saved_{};
};

TEST_F(TimeoutActions, TheDialogOffersTheKindsLeftAndTheChosenOneIsCalled) {
  ASSERT_NE(Side(), nullptr);
  // Index 0 counts full timeouts and index 1 the second kind.
  Side()->timeouts[0] = 2, Side()->timeouts[1] = 0;
  g_choice = 0;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{0, 1})) << "full timeouts only: no second-kind button";
  EXPECT_EQ(g_closed, 0) << "the first button does nothing";
  Side()->timeouts[0] = 0, Side()->timeouts[1] = 1;
  GameText_CallTimeoutWithChoice(process_);
  // The second kind keeps result 2 even as the second button on screen, so a choice is read by its
  // result and not by its position.
  EXPECT_EQ(g_offered, (std::vector<int32_t>{0, 2}));
  Side()->timeouts[0] = 2, Side()->timeouts[1] = 1;
  g_choice = 1;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(g_closed, 1) << "a kind chosen closes the pause menu";

  Side()->timeouts[0] = 0, Side()->timeouts[1] = 0;
  // The last dialog left {0, 1, 2} behind; without this reset the next check could not tell
  // whether a dialog had opened.
  g_offered = {-1};
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{-1})) << "no timeouts: no dialog";
  Side()->timeouts[0] = 2;
  GameMode_GetUserSetup(0)->side = 0;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{-1})) << "a user on neither side";
}

// The plain action: the menu user's team calls either kind when the rules
// allow it now; his player earns channel 38.
TEST_F(TimeoutActions, ThePlainActionCallsEitherKindAndTheUsersPlayerEarnsItsChannel) {
  ASSERT_NE(Side(), nullptr);
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Player_GetTeamGameRecord(1);
  match_fixture::SetClock(2, 300.0f);
  // The first player is the one user 0 controls.
  GAME_ACTOR* holder = Actor_GetFirstPlayer();
  // Gives user 0 to the first player alone and -1 to the other controllers, so the award can reach
  // only one player.
  for (GAME_ACTOR* a = holder; a; a = Actor_GetNextOfKind(a))
    if (a->controller) a->controller->user_slot = a == holder ? 0 : -1;
  ASSERT_TRUE(holder && holder->controller && holder->team == Home());
  Side()->timeouts[0] = 2, Side()->timeouts[1] = 1;
  // Weight 1 on every channel of player type 1, user 0's type.
  std::vector<uint8_t> weights(8 + RULES_CHANNEL_WEIGHTS_BYTES, 0);
  // The table begins with its own total size and a second word, 8 bytes together, and the weights
  // follow as one row of RULES_CHANNELS floats per player type. Type 1's row therefore starts
  // RULES_CHANNELS floats after the header.
  const uint32_t declared = static_cast<uint32_t>(weights.size()), field = 5;
  std::memcpy(weights.data(), &declared, 4);
  std::memcpy(weights.data() + 4, &field, 4);
  for (int32_t c = 0; c < RULES_CHANNELS; ++c) std::memcpy(weights.data() + 8 + 4 * (RULES_CHANNELS + c), &kOne, 4);
  Rules_StartPlayerChannels();
  ASSERT_EQ(Rules_SetChannelWeights(weights.data(), declared), 1);
  Rules_GetPlayerChannelState()->player_type[0] = 1;

  GameType_SetState(4);  // not a state a timeout is called in
  GameText_CallTimeout(process_);
  // Both counts are untouched: 2 + 1 = 3.
  EXPECT_EQ(Side()->timeouts[0] + Side()->timeouts[1], 3) << "not allowed now";

  GameType_SetState(10);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);

  GameText_CallTimeout(process_);
  // The sum is compared because the plain action may take either kind.
  EXPECT_EQ(Side()->timeouts[0] + Side()->timeouts[1], 2) << "one timeout taken";
  EXPECT_EQ(g_offered, (std::vector<int32_t>{-1})) << "no dialog";
  int32_t count = 0;
  ASSERT_EQ(Rules_GetChannelEntry(0, 38, nullptr, &count, nullptr), 1);
  EXPECT_EQ(count, 1);

  // The state is set again so that the lack of timeouts is the one thing left to refuse the call.
  GameType_SetState(10);
  Side()->timeouts[0] = Side()->timeouts[1] = 0;
  GameText_CallTimeout(process_);
  Rules_GetChannelEntry(0, 38, nullptr, &count, nullptr);
  EXPECT_EQ(count, 1) << "none left: no award";
  // Removes the weights before the local vector that holds them goes away, then restarts the
  // channels so the award does not carry over into another test.
  Rules_SetChannelWeights(nullptr, 0);
  Rules_StartPlayerChannels();
}

}  // namespace
}  // namespace timeout_actions_test
