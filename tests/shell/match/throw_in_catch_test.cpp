// A default match through the program's frame step: the first whistle's
// throw-in pass is caught and live play resumes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/ball_flow.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/gametype/gametype_game_order.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/multianim/pass_table.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "shell/main/gameplay_services.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace throw_in_catch_test {

class THROW_IN_CATCH : public match_fixture::GAME_START_TEST {};

TEST_F(THROW_IN_CATCH, TheFirstThrowInPassIsCaughtAndLivePlayResumes) {
  default_clips_fixture::LOADED_CLIPS clips;
  const int32_t minutes = GameMode_GetQuarterMinutes();
  GameMode_SetQuarterMinutes(2);
  Util_GetGameRandomGenerator().Seed(7);
  Main_InstallGameplayServices();
  GameTypeRules rules;
  GameType_InitRules(&rules);
  for (int w = 0; w < 8; ++w) GameType_SetRuleWord(w, rules.words[w]);
  // The pass table the loader reads from the default data.
  KZSTATICCONTEXT passdata;
  std::vector<uint8_t> work(64 * 1024), package;
  MultiAnim_RegisterPassTableHandler();
  PassTableResourceWriter_BuildPackage(PassTableResourceWriter_DefaultTable(), &package);
  clips.files.Add(PASS_TABLE_PACKAGE_FILE, package);
  Util_LoadContext(&passdata, PASS_TABLE_CONTEXT_HASH, u"pkgmem:passdata.iff", 0, &clips.heap.list, nullptr, work.data(),
                   static_cast<uint32_t>(work.size()), 0, package_test::kTag, __LINE__);
  MultiAnim_SetPassTable(
      Util_FindResource(PASS_TABLE_DATA_KIND, PASS_TABLE_CONTEXT_HASH, 0, PASS_TABLE_RESOURCE_TYPE, 0, nullptr, 0));
  MultiAnim_SetUpPassLists();

  Player_StartGame(1);
  if (GameType_GetCurrentStateId() == 0) GameType_SetState(1);
  const RULES_STATE* r = Rules_GetState();
  // A throw-in whose count runs out is handed in by the rules, not caught:
  // the test waits for the first thrown-in pass.
  GAME_ACTOR* inbounder = nullptr;
  bool caught = false;
  for (int32_t f = 0; f < 7200 && !caught; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    const GAME_BALL* b = Ball_GetCurrentBall();
    const int32_t state = GameType_GetCurrentStateId();
    if (state == GAMETYPE_STATE_THROW_IN && b && b->holder && b->holder == r->inbounder) inbounder = r->inbounder;
    if (!inbounder || state != GAMETYPE_STATE_LIVE) continue;
    ASSERT_NE(b->holder, nullptr);
    EXPECT_NE(b->holder, inbounder);
    EXPECT_EQ(b->holder->team, inbounder->team);
    EXPECT_GT(Rules_GetGameClock(), 0.0f);
    caught = Anim_GetStateCategory(b->holder) == 0x11;  // caught in the catch state
    inbounder = nullptr;
  }
  EXPECT_TRUE(caught);

  GameMode_SetQuarterMinutes(minutes);
  MultiAnim_SetPassTable(nullptr);
  MultiAnim_SetUpPassLists();
  passdata.Unload();
  MultiAnim_GetPassTableHandler().Unlink();
  Ball_ResetGameplay(0);
  GameTimer_SetRootSeconds(0.0f);
}

}  // namespace throw_in_catch_test
