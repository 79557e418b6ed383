#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/rules/flow/match_frame_hooks.h"

namespace match_frame_hooks_test {

std::vector<int> g_order;

struct KIND_TYPE : GAMETYPE_BASE {
  int32_t kind;
  explicit KIND_TYPE(int32_t k) : kind(k) {}
  int32_t GetKind() const override { return kind; }
  void Update() override { g_order.push_back(100 + kind); }
};

// The registered objects run in table order and an empty slot is skipped;
// no game type is stepped, of kind 2 or another: the gameplay step's
// GameType_Update is its one step of the frame.
TEST(MATCH_FRAME_HOOKS, TheObjectsRunInOrderAndNoGameTypeStepsAgain) {
  Rules_SetMatchFrameObject(3, [] { g_order.push_back(3); });
  Rules_SetMatchFrameObject(0, [] { g_order.push_back(0); });
  Rules_SetMatchFrameObject(5, [] { g_order.push_back(5); });  // no such slot
  for (int32_t kind : {2, 1}) {
    KIND_TYPE type(kind);
    GameType_SetCurrent(&type);
    g_order.clear();
    Rules_RunMatchFrameHooks();
    EXPECT_EQ(g_order, (std::vector<int>{0, 3})) << kind;
  }
  GameType_SetCurrent(nullptr);
  g_order.clear();
  Rules_RunMatchFrameHooks();
  EXPECT_EQ(g_order, (std::vector<int>{0, 3}));
  Rules_ClearMatchFrameObjects();
}

}  // namespace match_frame_hooks_test
