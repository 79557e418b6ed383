// The players' reactions as the program wires them: a reaction's expression
// goes to the expression layer's moods (an expression id as its mode, the
// positive and negative game-event moods).
#include <gtest/gtest.h>

#include "gameplay/reactions/reaction_states.h"
#include "gameplay/teamai/expression_layer.h"
#include "shell/main/gameplay_services.h"
#include "tests/support/match_fixture.h"

namespace reaction_services_test {

class REACTION_SERVICES : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_InitExpressionLayers();
    Main_InstallGameplayServices();
  }
  void TearDown() override {
    GameType_SetReactionStateServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

// Expression id 5 is mood 39; tag 10 a positive mood (44, 40 or 39), tag 11
// a negative one (43 or 38).
TEST_F(REACTION_SERVICES, AReactionsExpressionIsTheLayersMood) {
  struct CASE {
    int32_t slot, expression, tag;
    std::initializer_list<int32_t> moods;
  };
  for (const CASE& c : {CASE{1, 5, 0, {39}}, CASE{2, 0, 10, {44, 40, 39}}, CASE{3, 0, 11, {43, 38}}}) {
    SCOPED_TRACE(c.slot);
    GAME_ACTOR* a = Slot(Home(), c.slot);
    GameType_SetReactionExpression(a, c.expression, ReactionTags_Of({c.tag}), 0);
    const EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->row, EXPR_MOOD);
    bool listed = false;
    for (int32_t m : c.moods) listed = listed || r->mode_id == m;
    EXPECT_TRUE(listed) << r->mode_id;
  }
}

}  // namespace reaction_services_test
