#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/contests/dunk_prompts.h"
#include "gameplay/courteval/contests/command_prompts.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/match_fixture.h"

namespace dunk_prompts_test {

struct WORLD {
  uint32_t pressed = 0, word7 = 0;
  int32_t stops = 0;
  int32_t icons = 0;
};
WORLD& World() {
  static WORLD w;
  return w;
}

class PROMPTS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    World() = WORLD{};
    DC_PROMPT_SERVICES s{};
    s.Online_GetInputPressed = [](int32_t) { return World().pressed; };
    s.Online_GetInputWord7 = [](int32_t) { return World().word7; };
    s.Player_StopSlowMotion = [] { ++World().stops; };
    s.CourtEval_DrawButtonIcon = [](const float*, int32_t, float, int32_t, int32_t, int32_t) { ++World().icons; };
    GameType_SetPromptServices(&s);
    Util_GetGameRandomGenerator().Seed(11);
    user_ = Slot(Home(), 1);
    user_->controller->user_slot = 2;
  }
  void TearDown() override {
    user_->controller->user_slot = -1;
    GameType_SetPromptServices(nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* user_ = nullptr;
};

TEST_F(PROMPTS, TheStackCountAndTheButtonsEachPromptAsks) {
  DC_SEQUENCE_3D_STACK* stack = GameType_GetStackSequence();
  struct CASE {
    int32_t asked, count;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}, {9, 9}, {12, 9}};
  for (const CASE& c : cases) {
    stack->Setup(0, c.asked, user_);
    int32_t n = 0;
    for (DC_COMMAND* p = stack->First(); p; p = stack->Next()) ++n;
    EXPECT_EQ(n, c.count) << c.asked;
  }
  // Many draws: no repeated primary, two-button prompts only when allowed
  // and at most limit + 1 = 4 of them; the order numbers count up.
  for (int32_t flag : {0, 1}) {
    int32_t most = 0;
    for (int32_t run = 0; run < 200; ++run) {
      stack->Setup(flag, 9, user_);
      uint32_t previous = 0;
      int32_t two = 0, order = 0;
      for (DC_COMMAND* p = stack->First(); p; p = stack->Next()) {
        EXPECT_NE(p->primary, previous);
        EXPECT_TRUE(p->primary == 0x4 || p->primary == 0x8 || p->primary == 0x10 || p->primary == 0x20);
        EXPECT_TRUE(p->secondary == 0x100 || p->secondary == 0x200);
        EXPECT_EQ(p->order, ++order);
        two += p->two_button;
        previous = p->primary;
      }
      most = std::max(most, two);
    }
    if (flag) {
      EXPECT_EQ(most, 4);
    } else {
      EXPECT_EQ(most, 0);
    }
  }
  EXPECT_EQ(GameType_GetButtonColour(0x8), 0xffff0000u);
  EXPECT_EQ(GameType_GetButtonIcon(0x200), 6);
  EXPECT_EQ(GameType_GetButtonColour(0x40), DC_BLACK);
  EXPECT_EQ(GameType_GetButtonIcon(0x40), 0);
}

// Wrong then right: matched, penalty 0.5, failed; two wrong first answers
// fail the dunk; an unanswered prompt keeps 1.0.
TEST_F(PROMPTS, StackAnswersAndTheirPenalties) {
  DC_SEQUENCE_3D_STACK* stack = GameType_GetStackSequence();
  stack->Setup(0, 2, user_);
  EXPECT_FLOAT_EQ(GameType_GetStackPenalty(), 2.0f) << "unanswered";
  DC_COMMAND* first = stack->head;
  World().pressed = first->primary == 0x4 ? 0x8 : 0x4;
  stack->Update(1.0f / 60.0f);
  EXPECT_EQ(first->IsResolved(), 0);
  EXPECT_EQ(stack->current_prompt, first) << "a wrong press keeps it current";
  World().pressed = first->primary;
  stack->Update(1.0f / 60.0f);
  EXPECT_EQ(first->IsResolved(), 1);
  EXPECT_FLOAT_EQ(first->GetPenalty(), 0.5f);
  World().pressed = 0;
  stack->Update(1.0f / 60.0f);
  EXPECT_EQ(stack->current_prompt, first->next);
  World().pressed = first->next->primary;
  stack->Update(1.0f / 60.0f);
  EXPECT_EQ(stack->finished, 1);
  EXPECT_EQ(World().stops, 1) << "the slow motion ends";
  EXPECT_FLOAT_EQ(GameType_GetStackPenalty(), 0.5f);
  EXPECT_EQ(stack->CountFailed(), 1);
  // Two wrong first answers: 1.0, the dunk fails.
  stack->Setup(0, 2, user_);
  for (DC_COMMAND* p = stack->head; p; p = p->next) {
    World().pressed = p->primary == 0x4 ? 0x8 : 0x4;
    stack->Update(1.0f / 60.0f);
    World().pressed = p->primary;
    stack->Update(1.0f / 60.0f);
    World().pressed = 0;
    stack->Update(1.0f / 60.0f);
  }
  EXPECT_FLOAT_EQ(GameType_GetStackPenalty(), 1.0f);
  EXPECT_FALSE(GameType_GetStackPenalty() < 1.0f);
}

// The line: a prompt flying through unanswered vibrates once, turns black
// and is no longer drawn; a partial pair waits, a foreign button misses.
TEST_F(PROMPTS, LinePromptsInAndPastTheirWindow) {
  const float origin[4] = {0.0f, 213.36f, 1000.0f, 1.0f};
  const float direction[4] = {0.0f, 0.0f, -2.0f, 0.0f};
  GameType_SetupDunkPromptLine(0, user_, origin, direction, 0);
  DC_SEQUENCE_3D_LINE* line = GameType_GetLineSequence();
  EXPECT_NEAR(GameType_GetLinePromptParams()->velocity[2], 304.8f, 1e-3f);
  auto* first = static_cast<DC_COMMAND_3D_LINE*>(line->head);
  const float d0 = first->DistanceToHit();
  EXPECT_GE(d0, 380.0f);
  EXPECT_LE(d0, 500.0f);
  // Fly the first through without a press.
  while (!first->HasPassedWindow()) {
    EXPECT_EQ(first->reported, 0);
    line->Update(0.05f);
  }
  // Reported (and vibrated) once, black, failed.
  EXPECT_EQ(first->reported, 1);
  EXPECT_EQ(first->IsResolved(), 0);
  EXPECT_EQ(first->IsSuccess(), 0);
  EXPECT_EQ(first->primary_colour, DC_BLACK);
  World().icons = 0;
  first->Draw();
  EXPECT_EQ(World().icons, 0) << "not drawn once past";
  // A two-button prompt: part of the pair waits, the whole pair hits.
  DC_COMMAND_3D_LINE probe;
  const float target[4] = {0.0f, 0.0f, 0.0f, 1.0f}, v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f}, dir[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  probe.Place(target, v, start, user_, 0.0f, 15.24f, 0.0f, dir);
  probe.primary = 0x4;
  probe.secondary = 0x100;
  probe.two_button = 1;
  World().word7 = 0x4;
  probe.Update(0.0f);
  EXPECT_EQ(probe.IsResolved(), 0) << "part of the pair waits";
  World().word7 = 0x104;
  probe.Update(0.0f);
  EXPECT_EQ(probe.IsResolved(), 1);
  EXPECT_EQ(probe.IsSuccess(), 1);
  probe.Place(target, v, start, user_, 0.0f, 15.24f, 0.0f, dir);
  World().word7 = 0x20;
  probe.Update(0.0f);
  EXPECT_EQ(probe.IsResolved(), 1);
  EXPECT_EQ(probe.IsSuccess(), 0) << "a foreign button misses";
  World().word7 = 0;
}

// A computer answers each prompt once by chance: a stack prompt right at
// once or never (0.5), a line prompt hit in its window or flown through
// (0.9); however long it is asked, its answer stays what was drawn.
TEST_F(PROMPTS, AComputerAnswersEachPromptOnceByChance) {
  GAME_ACTOR* computer = Slot(Home(), 2);
  ASSERT_LT(computer->controller->user_slot, 0);
  DC_SEQUENCE_3D_STACK* stack = GameType_GetStackSequence();
  int32_t answered = 0;
  constexpr int32_t kRuns = 400;
  for (int32_t run = 0; run < kRuns; ++run) {
    stack->Setup(0, 1, computer);
    for (int32_t f = 0; f < 30; ++f) stack->Update(1.0f / 60.0f);
    const float penalty = GameType_GetStackPenalty();
    EXPECT_TRUE(penalty == 0.0f || penalty == 1.0f) << "never a wrong answer";
    EXPECT_EQ(stack->finished, penalty == 0.0f ? 1 : 0);
    answered += penalty == 0.0f;
  }
  EXPECT_GT(answered, kRuns * 4 / 10);
  EXPECT_LT(answered, kRuns * 6 / 10);
  const float origin[4] = {0.0f, 213.36f, 1000.0f, 1.0f};
  const float direction[4] = {0.0f, 0.0f, -1.0f, 0.0f};
  int32_t hits = 0, prompts = 0;
  for (int32_t run = 0; run < 60; ++run) {
    GameType_SetupDunkPromptLine(0, computer, origin, direction, 0);
    DC_SEQUENCE_3D_LINE* line = GameType_GetLineSequence();
    for (int32_t f = 0; f < 2000 && !line->finished; ++f) line->Update(1.0f / 60.0f);
    ASSERT_EQ(line->finished, 1);
    hits += DC_LINE_PROMPTS - GameType_CountMissedLinePrompts();
    prompts += DC_LINE_PROMPTS;
  }
  EXPECT_GT(hits, prompts * 8 / 10);
  EXPECT_LT(hits, prompts * 97 / 100);
}

// The marker pass steps the prompts by the frame's raw time, not the
// slowed gameplay step.
TEST_F(PROMPTS, TheMarkerPassStepsThePromptsByTheRawFrameTime) {
  const float origin[4] = {0.0f, 213.36f, 1000.0f, 1.0f};
  const float direction[4] = {0.0f, 0.0f, -1.0f, 0.0f};
  GameType_SetupDunkPromptLine(0, user_, origin, direction, 0);
  auto* first = static_cast<DC_COMMAND_3D_LINE*>(GameType_GetLineSequence()->head);
  const float before = first->DistanceToHit();
  GameTimer_StepRoot(0.1f / 6.0f);
  GAME_ORDER_GLOBALS* g = Player_GetGameOrderGlobals();
  const float kept = g->last_raw_frame_time;
  g->last_raw_frame_time = 0.1f;
  CourtEval_DrawCommandSequences();
  g->last_raw_frame_time = kept;
  EXPECT_NEAR(before - first->DistanceToHit(), 30.48f, 1e-3f);
}

// With no failed line prompt the stack still asks one.
TEST_F(PROMPTS, NoFailedLinePromptStillGivesOneStackPrompt) {
  const float origin[4] = {0.0f, 213.36f, 1000.0f, 1.0f};
  const float direction[4] = {0.0f, 0.0f, -1.0f, 0.0f};
  GameType_SetupDunkPromptLine(0, user_, origin, direction, 0);
  DC_SEQUENCE_3D_LINE* line = GameType_GetLineSequence();
  for (int32_t f = 0; f < 2000 && !line->finished; ++f) {
    // Press each prompt's button while it is in its window.
    World().word7 = 0;
    for (DC_COMMAND* c = line->head; c; c = c->next) {
      auto* p = static_cast<DC_COMMAND_3D_LINE*>(c);
      if (!p->resolved && p->DistanceToHit() <= DC_WINDOW) World().word7 = p->Required();
    }
    line->Update(1.0f / 60.0f);
  }
  ASSERT_EQ(line->finished, 1);
  EXPECT_EQ(GameType_CountMissedLinePrompts(), 0);
  GameType_SetupDunkPromptStack(user_);
  EXPECT_EQ(GameType_GetStackSequence()->count, 1);
}

}  // namespace dunk_prompts_test
