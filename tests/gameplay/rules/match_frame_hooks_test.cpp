#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/game_type_current.h"
#include "gameplay/rules/match_frame_hooks.h"

namespace match_frame_hooks_test {

std::vector<int> g_order;

struct KIND_TYPE : GAMETYPE_BASE {
  int32_t kind;
  explicit KIND_TYPE(int32_t k) : kind(k) {}
  int32_t GetKind() const override { return kind; }
  void Update() override { g_order.push_back(100 + kind); }
};

// Only a game type of kind 2 is stepped, before the registered objects,
// which run in table order; an empty slot is skipped.
TEST(MATCH_FRAME_HOOKS, TheKindTwoTypeStepsThenTheObjectsInOrder) {
  Rules_SetMatchFrameObject(3, [] { g_order.push_back(3); });
  Rules_SetMatchFrameObject(0, [] { g_order.push_back(0); });
  Rules_SetMatchFrameObject(5, [] { g_order.push_back(5); });  // no such slot
  for (int32_t kind : {2, 1}) {
    KIND_TYPE type(kind);
    GameType_SetCurrent(&type);
    g_order.clear();
    Rules_RunMatchFrameHooks();
    const std::vector<int> expected = kind == 2 ? std::vector<int>{102, 0, 3} : std::vector<int>{0, 3};
    EXPECT_EQ(g_order, expected) << kind;
  }
  GameType_SetCurrent(nullptr);
  g_order.clear();
  Rules_RunMatchFrameHooks();
  EXPECT_EQ(g_order, (std::vector<int>{0, 3}));
  Rules_ClearMatchFrameObjects();
}

}  // namespace match_frame_hooks_test
