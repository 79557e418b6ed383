// A default match as the program plays it: the shell's gameplay services
// with the fixture's teams, the normal game's default rule words, the
// default clips and the default pass table, started through the game start's
// order. Leaving, it takes the pass table down and resets the ball and the
// clocks, and puts back the match session's side block it found.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/multianim/passes/pass_table.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_records.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace default_match {

// Sets the game mode's scale level for a test's scope and puts the level it
// found back when the scope ends (an assertion's early return included).
struct SCALE_LEVEL {
  explicit SCALE_LEVEL(int32_t level) : found(GameMode_GetScaleLevel()) { GameMode_SetScaleLevel(0, 0, level); }
  ~SCALE_LEVEL() { GameMode_SetScaleLevel(0, 0, found); }
  SCALE_LEVEL(const SCALE_LEVEL&) = delete;
  SCALE_LEVEL& operator=(const SCALE_LEVEL&) = delete;
  int32_t found;
};

struct DEFAULT_MATCH {
  default_clips_fixture::LOADED_CLIPS clips;
  KZSTATICCONTEXT passdata;
  std::vector<uint8_t> work = std::vector<uint8_t>(64 * 1024), package;
  int32_t minutes = GameMode_GetQuarterMinutes();
  uint8_t side_block[MATCH_SIDE_BLOCK_SIZE];

  explicit DEFAULT_MATCH(int32_t quarter_minutes = 2) {
    GameMode_SetQuarterMinutes(quarter_minutes);
    Main_InstallGameplayServices();
    // The shell's team walks read the match session's records: empty in a
    // fresh process, an earlier test's match after one. The match plays the
    // fixture's teams, whatever ran before it.
    const GAMEPLAY_MATCH_TEAMS teams = match_fixture::GameStartTeams();
    Player_SetMatchTeams(&teams);
    // So do the coaching bytes: the session's side block, left by whatever
    // match session was prepared before (the coaches' tendencies steer set
    // plays, the break and the late game). The match plays the fresh
    // process's block, all zero.
    std::memcpy(side_block, Main_GetSideBlock(), sizeof side_block);
    std::memset(Main_GetSideBlock(), 0, sizeof side_block);
    GameTypeRules rules;
    GameType_InitRules(&rules);
    for (int w = 0; w < 8; ++w) GameType_SetRuleWord(w, rules.words[w]);
    MultiAnim_RegisterPassTableHandler();
    PassTableResourceWriter_BuildPackage(PassTableResourceWriter_DefaultTable(), &package);
    clips.files.Add(PASS_TABLE_PACKAGE_FILE, package);
    Util_LoadContext(&passdata, PASS_TABLE_CONTEXT_HASH, u"pkgmem:passdata.iff", 0, &clips.heap.list, nullptr,
                     work.data(), static_cast<uint32_t>(work.size()), 0, package_test::kTag, __LINE__);
    MultiAnim_SetPassTable(
        Util_FindResource(PASS_TABLE_DATA_KIND, PASS_TABLE_CONTEXT_HASH, 0, PASS_TABLE_RESOURCE_TYPE, 0, nullptr, 0));
    MultiAnim_SetUpPassLists();
  }
  ~DEFAULT_MATCH() {
    GameMode_SetQuarterMinutes(minutes);
    MultiAnim_SetPassTable(nullptr);
    MultiAnim_SetUpPassLists();
    passdata.Unload();
    MultiAnim_GetPassTableHandler().Unlink();
    Ball_ResetGameplay(0);
    GameTimer_SetRootSeconds(0.0f);
    std::memcpy(Main_GetSideBlock(), side_block, sizeof side_block);
  }
  DEFAULT_MATCH(const DEFAULT_MATCH&) = delete;
  DEFAULT_MATCH& operator=(const DEFAULT_MATCH&) = delete;

  // The game start with the game's draws seeded; the match enters its first state.
  static void Start(uint32_t seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_StartGame(1);
    if (GameType_GetCurrentStateId() == 0) GameType_SetState(1);
  }
  static void Step() { Player_StepGameFrame(1.0f / 60.0f); }
  // The seeded match played on to live play with an on-court holder on the
  // offence (none within a minute: null).
  static GAME_ACTOR* ToLiveHolder(uint32_t seed) {
    Start(seed);
    for (int32_t f = 0; f < 60 * 60; ++f) {
      Step();
      GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->team == Rules_GetState()->offence &&
          Actor_GetCourtSlot(h) > 0)
        return h;
    }
    return nullptr;
  }
};

// A match whose test plays HORSE: the game type it sets is destroyed on
// leaving.
class HORSE_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_DestroyCurrent();
    match_fixture::GAME_START_TEST::TearDown();
  }
  // HORSE between `shooters` computer shooters as the current game type,
  // the default match (built by the test) started with the draws seeded.
  static GAMETYPE_HORSE* StartHorse(int32_t shooters, uint32_t seed) {
    GameTypeRules rules;
    GameTypeRules_SetHorse(&rules, shooters);
    auto* horse = static_cast<GAMETYPE_HORSE*>(GameType_BuildHorse(rules));
    GameType_SetCurrent(horse);
    DEFAULT_MATCH::Start(seed);
    return horse;
  }
};

}  // namespace default_match
