// Two player actors with animation records and fresh script records, and a
// script blob assembled from a source by the project's assembler, loaded
// and resolved. The blob is emptied again at tear-down.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/scripts/script_records.h"
#include "tools/anim/script_assembler.h"

namespace script_fixture {

inline void LoadSource(const std::string& source) {
  std::vector<uint8_t> blob;
  std::string error;
  ASSERT_EQ(ScriptAssembler_Build(source, &blob, &error), 1) << error;
  ASSERT_EQ(Player_LoadNamedScriptBlob(blob.data(), static_cast<uint32_t>(blob.size())), 1);
  Player_ResolveNamedScripts();
}

inline void UnloadBlob() {
  const uint8_t empty[4] = {};
  Player_LoadNamedScriptBlob(empty, 4);
  Player_ResolveNamedScripts();
}

class ScriptTest : public ::testing::Test {
 protected:
  GAME_ACTOR* player = nullptr;  // pool entry 1 (the list's head)
  GAME_ACTOR* other = nullptr;   // pool entry 0
  NAMED_SCRIPT_RECORD* record = nullptr;

  void SetUp() override {
    Actor_ClearActorList();
    Player_AllocatePlayerActors(2, 0);
    Actor_ClearControllers();
    Actor_AttachControllers(0);
    Anim_InitGameplay();
    GameTimer_InitRoot();
    player = Actor_GetFirstPlayer();
    other = Actor_GetNextOfKind(player);
    UnloadBlob();
    Player_InitScriptRecords();
    record = Player_GetScriptRecord(player);
  }
  void TearDown() override {
    // The pool's records outlive the actors: a script left running would
    // step on in a later test's frames over this test's blob and clips.
    for (GAME_ACTOR* a : {player, other}) Player_ClearScriptRecord(a);
    UnloadBlob();
    // The animation start hands down the locomotion sets, the move table's
    // states and the post-up, dribble and action-step services; a later
    // test without it starts from the tables' own.
    MultiAnim_SetLocomotionSets(nullptr);
    Anim_SetMoveStateEntries(nullptr);
    Player_SetPostServices(nullptr);
    Anim_SetDribbleServices(nullptr);
    Anim_SetActionStepServices(nullptr);
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
  }
  // The offset of a row's script in the command area.
  static const uint32_t* Area(uint32_t offset = 0) { return Player_GetScriptCommandArea() + offset / 4; }
};

}  // namespace script_fixture
