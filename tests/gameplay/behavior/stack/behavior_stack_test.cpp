#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace behavior_stack_test {

using match_fixture::MATCH_TEST;

// Test rows: word 0 the result code, word 1 counts the runs, word 2 (the
// pusher only) pushes a plain child with result word 2 - 1 when above 0.
std::string heard;
int32_t Update(GAME_ACTOR* actor, void* params, char name);
int32_t RunA(GAME_ACTOR* a, void* p) { return Update(a, p, 'A'); }
int32_t RunB(GAME_ACTOR* a, void* p) { return Update(a, p, 'B'); }
int32_t RunR(GAME_ACTOR* a, void* p) { return Update(a, p, 'R'); }
int32_t RunN(GAME_ACTOR* a, void* p) { return Update(a, p, 'N'); }
int32_t RunP(GAME_ACTOR* a, void* p) { return Update(a, p, 'P'); }
void ExitA(GAME_ACTOR*, void*) { heard += 'a'; }
void ExitB(GAME_ACTOR*, void*) { heard += 'b'; }
void ExitR(GAME_ACTOR*, void*) { heard += 'r'; }
void ExitN(GAME_ACTOR*, void*) { heard += 'n'; }
void ExitP(GAME_ACTOR*, void*) { heard += 'p'; }
const BEHAVIOR_DESC kA = {&RunA, &ExitA, 0, &kA};
const BEHAVIOR_DESC kB = {&RunB, &ExitB, 0, &kB};
const BEHAVIOR_DESC kRepl = {&RunR, &ExitR, BEHAVIOR_ROW_REPLACEABLE, &kRepl};
const BEHAVIOR_DESC kNoReact = {&RunN, &ExitN, BEHAVIOR_ROW_NO_REACTIONS, &kNoReact};
const BEHAVIOR_DESC kPusher = {&RunP, &ExitP, 0, &kPusher};
const BEHAVIOR_DESC* const kRows[] = {&kA, &kB, &kRepl, &kNoReact, &kPusher};

int32_t Update(GAME_ACTOR* actor, void* params, char name) {
  heard += name;
  Behavior_SetWord(params, 1, Behavior_GetWord(params, 1) + 1);
  if (name == 'P' && Behavior_GetWord(params, 2) > 0)
    Behavior_SetWord(Behavior_Push(actor, &kA)->params, 0, Behavior_GetWord(params, 2) - 1);
  return Behavior_GetWord(params, 0);
}

BEHAVIOR_ENTRY* PushCode(GAME_ACTOR* a, const BEHAVIOR_DESC* row, int32_t code) {
  BEHAVIOR_ENTRY* e = Behavior_Push(a, row);
  Behavior_SetWord(e->params, 0, code);
  return e;
}
std::string Rows(const GAME_ACTOR* a) {
  std::string s;
  for (int32_t i = 0; i < a->behavior_stack->count; ++i) {
    const BEHAVIOR_DESC* r = a->behavior_stack->entries[i].row;
    s += r == &kA ? 'A' : r == &kB ? 'B' : r == &kRepl ? 'R' : r == &kNoReact ? 'N' : r == &kPusher ? 'P' : '?';
  }
  return s;
}
uint32_t ReactionMark(const GAME_ACTOR* a) { return Actor_GetReactionRecord(a)->flags & 1u; }

class STACK_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachAiRecords();
    p = Slot(Home(), 1);
    heard.clear();
  }
  GAME_ACTOR* p = nullptr;
};

TEST_F(STACK_TEST, RunCodesStayPopAndRunTheNewTopAtMostElevenTimes) {
  struct CASE {
    int32_t code;
    const char* heard;
    const char* rows;
  };
  // B over A; A stays (code 0).
  for (const CASE& c : {CASE{0, "B", "AB"}, CASE{1, "Bb", "A"}, CASE{2, "BBBBBBBBBBB", "AB"}, CASE{3, "BbA", "A"}}) {
    Behavior_PopToLevel(p, 0);
    PushCode(p, &kA, 0);
    PushCode(p, &kB, c.code);
    heard.clear();
    Behavior_RunStack(p);
    EXPECT_EQ(heard, c.heard) << c.code;
    EXPECT_EQ(Rows(p), c.rows) << c.code;
  }
  // An update that pushes and returns 1 pops its own push, not itself.
  Behavior_PopToLevel(p, 0);
  Behavior_SetWord(PushCode(p, &kPusher, 1)->params, 2, 1);
  heard.clear();
  Behavior_RunStack(p);
  EXPECT_EQ(heard, "Pa");
  EXPECT_EQ(Rows(p), "P");
}

TEST_F(STACK_TEST, ReplaceableTopsFullStacksAndTheScratchEntry) {
  PushCode(p, &kA, 0);
  BEHAVIOR_ENTRY* r = PushCode(p, &kRepl, 0);
  BEHAVIOR_ENTRY* b = Behavior_Push(p, &kB);
  EXPECT_EQ(b, r) << "the new entry takes the replaced one's index";
  EXPECT_EQ(heard, "r");
  EXPECT_EQ(Rows(p), "AB");
  EXPECT_EQ(Behavior_GetWord(b->params, 0), 0) << "a pushed block starts zeroed";

  while (p->behavior_stack->count < BEHAVIOR_STACK_ENTRIES) Behavior_Push(p, &kA);
  BEHAVIOR_ENTRY* s = Behavior_Push(p, &kPusher);
  EXPECT_EQ(s, Behavior_GetScratchEntry());
  EXPECT_EQ(p->behavior_stack->count, BEHAVIOR_STACK_ENTRIES);
  EXPECT_EQ(Behavior_GetTop(p)->row, &kA);
  Behavior_SetWord(s->params, 0, 3);
  heard.clear();
  Behavior_RunStack(p);
  EXPECT_EQ(heard, "A") << "the scratch entry never runs";
  EXPECT_EQ(Behavior_Push(nullptr, &kA), nullptr);
  EXPECT_EQ(Behavior_Push(p, nullptr), nullptr);
}

TEST_F(STACK_TEST, PinnedTops) {
  BEHAVIOR_STACK* st = p->behavior_stack;
  PushCode(p, &kA, 0);
  BEHAVIOR_ENTRY* pinned = PushCode(p, &kB, 7);
  Behavior_SetWord(pinned->params, 60, 12345);
  st->flags |= BEHAVIOR_STACK_PINNED;

  // The pinned entry's exit runs; the new entry goes under it.
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(p, &kA);
  EXPECT_EQ(heard, "b");
  EXPECT_EQ(Rows(p), "AAB");
  EXPECT_EQ(e, &st->entries[1]);
  EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(p)->params, 0), 7);
  EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(p)->params, 60), 12345);

  // A replaceable row under the pinned top stays there.
  heard.clear();
  Behavior_PushUnderPinned(p, &kRepl);
  EXPECT_EQ(Rows(p), "AARB");
  EXPECT_EQ(heard, "b");

  // A pop of one leaves a pinned stack as it was.
  heard.clear();
  Behavior_PopOne(p);
  EXPECT_EQ(Rows(p), "AARB");
  EXPECT_EQ(heard, "");

  // A full stack drops the push under its pinned top and keeps the pinned
  // entry (no exit runs).
  while (st->count < BEHAVIOR_STACK_ENTRIES) Behavior_PushUnderPinned(p, &kA);
  heard.clear();
  EXPECT_EQ(Behavior_PushUnderPinned(p, &kNoReact), Behavior_GetScratchEntry());
  EXPECT_EQ(st->count, BEHAVIOR_STACK_ENTRIES);
  EXPECT_EQ(Behavior_GetTop(p)->row, &kB);
  EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(p)->params, 60), 12345);
  EXPECT_EQ(heard, "");

  // The clear leaves the pinned behaviour alone, its exit run once.
  heard.clear();
  Behavior_ClearStack(p);
  EXPECT_EQ(Rows(p), "B");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 'b'), 1);
  EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(p)->params, 60), 12345);

  // A pinned top that pops itself leaves the bit set (the pinning code
  // clears it).
  Behavior_SetWord(Behavior_GetTop(p)->params, 0, 1);
  Behavior_RunStack(p);
  EXPECT_EQ(st->count, 0);
  EXPECT_NE(st->flags & BEHAVIOR_STACK_PINNED, 0u);
}

TEST_F(STACK_TEST, TheReactionMarkFollowsTheMarkedEntries) {
  PushCode(p, &kNoReact, 0);
  EXPECT_EQ(ReactionMark(p), 1u);
  PushCode(p, &kA, 0);
  EXPECT_EQ(ReactionMark(p), 1u) << "an unmarked push over a marked entry leaves the mark";
  PushCode(p, &kNoReact, 0);
  Behavior_PopToLevel(p, 2);
  EXPECT_EQ(ReactionMark(p), 0u) << "the marked entry's pop clears it";
  Behavior_PopToLevel(p, 1);
  EXPECT_EQ(ReactionMark(p), 1u) << "popping down to a marked entry sets it again";
  Behavior_PopToLevel(p, 0);
  EXPECT_EQ(ReactionMark(p), 0u);
}

TEST_F(STACK_TEST, PushesAndPopsClearTheHintAndTwoButtons) {
  ANIM_STATE* s = p->anim_state;
  const ANIM_STATE_DESC* before = s->desc;
  s->desc = &ANIM_STATE_ACTION;
  for (int32_t step = 0; step < 2; ++step) {
    s->behavior_hint = 5;
    MultiAnim_LocomotionBlock(s)->active.flags = 0x7u;
    p->controller->buttons = 0xFFu;
    if (step == 0) Behavior_Push(p, &kA);
    else Behavior_PopOne(p);
    EXPECT_EQ(s->behavior_hint, 0) << step;
    EXPECT_EQ(MultiAnim_LocomotionBlock(s)->active.flags, 0x4u) << step;
    EXPECT_EQ(p->controller->buttons, 0xF5u) << step;
  }
  s->desc = before;
}

TEST_F(STACK_TEST, TheRunLimitsTheMoveAndSavesTheControls) {
  for (int32_t move : {167, 168, 200}) {
    p->controller->requested_move = move;
    p->controller->stick_magnitude = 0.25f;
    p->controller->stick_angle = 0x1234;
    Behavior_RunStack(p);  // also with an empty stack
    const int32_t kept = move < BEHAVIOR_MOVE_LIMIT ? move : 0;
    EXPECT_EQ(p->controller->requested_move, kept) << move;
    const BEHAVIOR_SAVED_CONTROL* saved = p->behavior_stack->saved_control;
    EXPECT_EQ(saved->requested_move, kept);
    EXPECT_EQ(saved->stick_angle, 0x1234);
    EXPECT_FLOAT_EQ(saved->stick_magnitude, 0.25f);
  }
}

TEST_F(STACK_TEST, AttachGivesFlagsByKindAndTheControllersState) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ASSERT_NE(a->behavior_stack, nullptr) << a->kind;
    const uint32_t flags = a->kind == ACTOR_KIND_PLAYER ? 3u : a->kind == ACTOR_KIND_BENCH ? 1u : 0u;
    EXPECT_EQ(a->behavior_stack->flags, flags) << a->kind;
    EXPECT_EQ(a->behavior_stack->matchup_actor, nullptr);
  }
  p->controller->stick_angle = 0x2222;
  Behavior_ClearStackPool();
  const int32_t n = Behavior_AttachOtherStacks(Behavior_AttachBenchStacks(Behavior_AttachStacks(0)));
  int32_t actors = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++actors)
    EXPECT_EQ(a->behavior_stack->count, 0) << a->kind;  // the game start's hooks fill some afterwards
  EXPECT_EQ(n, actors);
  EXPECT_EQ(p->behavior_stack->saved_control->stick_angle, 0x2222);
  EXPECT_EQ(Behavior_GetStackRecord(0), Actor_GetFirstPlayer()->behavior_stack) << "players from index 0";
}

// ------------------------------------------------- against a model

struct MODEL_ENTRY {
  const BEHAVIOR_DESC* row;
  std::array<int32_t, BEHAVIOR_PARAM_WORDS> words;
};

// The stack as its rules say, in the plainest form.
struct MODEL {
  std::vector<MODEL_ENTRY> e;
  bool pinned = false;
  bool mark = false;
  std::string log;

  static char ExitName(const BEHAVIOR_DESC* r) {
    return r == &kA ? 'a' : r == &kB ? 'b' : r == &kRepl ? 'r' : r == &kNoReact ? 'n' : 'p';
  }
  static bool NoReact(const BEHAVIOR_DESC* r) { return r->flags & BEHAVIOR_ROW_NO_REACTIONS; }
  void PopTo(size_t level) {
    while (e.size() > level) {
      log += ExitName(e.back().row);
      if (NoReact(e.back().row)) mark = false;
      e.pop_back();
      if (!e.empty() && NoReact(e.back().row)) mark = true;
    }
  }
  // The entry's index, -1 for the scratch entry.
  int Enter(const BEHAVIOR_DESC* row) {
    if (NoReact(row)) mark = true;
    if (e.size() >= BEHAVIOR_STACK_ENTRIES) return -1;
    e.push_back({row, {}});
    return static_cast<int>(e.size()) - 1;
  }
  int Push(const BEHAVIOR_DESC* row) {
    if (!e.empty() && (e.back().row->flags & BEHAVIOR_ROW_REPLACEABLE)) PopTo(e.size() - 1);
    return Enter(row);
  }
  int PushUnderPinned(const BEHAVIOR_DESC* row) {
    if (!pinned || e.empty()) return Push(row);
    if (e.size() >= BEHAVIOR_STACK_ENTRIES) return Enter(row);
    const MODEL_ENTRY saved = e.back();
    PopTo(e.size() - 1);
    const int i = Push(row);
    e.push_back(saved);
    if (NoReact(saved.row)) mark = true;
    return i;
  }
  void Clear() {
    if (e.empty()) return;
    if (!pinned) return PopTo(0);
    const MODEL_ENTRY saved = e.back();
    PopTo(0);
    Push(saved.row);
    e.back().words = saved.words;
  }
  void PopOne() {
    if (!e.empty() && !pinned) PopTo(e.size() - 1);
  }
  void Run() {
    for (int runs = 0; !e.empty();) {
      MODEL_ENTRY& top = e.back();
      top.words[1] += 1;
      const int32_t code = top.words[0];
      const int32_t child = top.words[2];
      if (top.row == &kPusher && child > 0) {
        const int i = Push(&kA);
        if (i >= 0) e[i].words[0] = child - 1;
      }
      ++runs;
      if ((code & 1) && !e.empty()) PopTo(e.size() - 1);
      if (runs >= BEHAVIOR_MAX_RUNS || !(code & 2)) break;
    }
  }
};

TEST_F(STACK_TEST, RandomSequencesMatchTheModel) {
  std::mt19937 rng(71);
  BEHAVIOR_STACK* st = p->behavior_stack;
  MODEL m;
  // The pusher's child codes keep the runs from growing the stack forever.
  auto fill = [&](int index, BEHAVIOR_ENTRY* e) {
    const int32_t code = static_cast<int32_t>(rng() % 4);
    const int32_t child = e->row == &kPusher ? static_cast<int32_t>(rng() % 4) : 0;
    Behavior_SetWord(e->params, 0, code);
    Behavior_SetWord(e->params, 2, child);
    if (index >= 0) {
      m.e[index].words[0] = code;
      m.e[index].words[2] = child;
    }
  };
  for (int step = 0; step < 4000; ++step) {
    const uint32_t op = rng() % 9;
    const BEHAVIOR_DESC* row = kRows[rng() % 5];
    heard.clear();
    m.log.clear();
    switch (op) {
      case 0:
      case 1:
      case 2: fill(m.Push(row), Behavior_Push(p, row)); break;
      case 3:
      case 4: fill(m.PushUnderPinned(row), Behavior_PushUnderPinned(p, row)); break;
      case 5: {
        const int32_t level = static_cast<int32_t>(rng() % 16);
        m.PopTo(static_cast<size_t>(level));
        Behavior_PopToLevel(p, level);
        break;
      }
      case 6:
        m.PopOne();
        Behavior_PopOne(p);
        break;
      case 7:
        if (rng() % 4 == 0) {
          m.Clear();
          Behavior_ClearStack(p);
        } else {
          m.pinned = !m.pinned;
          st->flags ^= BEHAVIOR_STACK_PINNED;
        }
        break;
      default:
        m.Run();
        Behavior_RunStack(p);
        break;
    }
    std::string calls;
    for (char c : heard)
      if (c >= 'a' && c <= 'z') calls += c;
    ASSERT_EQ(calls, m.log) << "step " << step;
    ASSERT_EQ(st->count, static_cast<int32_t>(m.e.size())) << "step " << step;
    for (size_t i = 0; i < m.e.size(); ++i) {
      ASSERT_EQ(st->entries[i].row, m.e[i].row) << "step " << step << " entry " << i;
      ASSERT_EQ(std::memcmp(st->entries[i].params, m.e[i].words.data(), BEHAVIOR_PARAM_BYTES), 0)
          << "step " << step << " entry " << i;
    }
    ASSERT_EQ((st->flags & BEHAVIOR_STACK_PINNED) != 0, m.pinned);
    ASSERT_EQ(ReactionMark(p) != 0, m.mark) << "step " << step;
  }
}

}  // namespace behavior_stack_test
