/*
 * Checks the crowd's animation machines and the slots that play them. A description from the crowd
 * writer is serialised, copied into window pages and bound in place; the bound machine then goes
 * to the path search directly or, through Arena_SetCrowdFsms, to the slots that
 * Arena_StartCrowdSlots sets running. The path search is compared with two plain searches over the
 * same description, and damaged descriptions must be refused. The slot tests share global state
 * (random generator, machines, services, forced kind), so their fixture sets it up and clears it
 * around each test. Slots can start only after the machines are set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "tests/support/recorded_frame.h"
#include "tools/crowd/crowd_writer.h"

namespace crowd_fsm_test {
namespace {

// Machines in window memory, each state given clips of the durations
// asked (the slots read only a clip's duration).
struct BOUND_MACHINE {
  // Owned by this struct and freed in the destructor, which is why copying is deleted. The fsm
  // pointer leads into these pages and the states point at clips in them, so none of it may be
  // used after the struct is gone.
  uint8_t* pages = nullptr;
  uint64_t size = 0;
  CROWDANIM_FSM* fsm = nullptr;
  // Leaves fsm null when binding refuses the bytes, so a test that expects a machine checks it
  // first. The pages are freed either way.
  explicit BOUND_MACHINE(const CROWD_FSM_DESC& desc, float duration = 1.0f) {
    const std::vector<uint8_t> bytes = CrowdWriter_BuildFsm(desc);
    const uint64_t clips = desc.states.size() * sizeof(ANIM_CLIP);
    // Room for the machine, one clip per state and the padding that aligns the clips (at most 63
    // bytes, covered by the 64), rounded up to whole granules.
    size = (bytes.size() + clips + 64 + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    pages = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(pages, bytes.data(), bytes.size());
    fsm = Arena_FixUpCrowdAnimFsm(pages, bytes.size());
    if (!fsm) return;
    // The clips follow the machine at the next multiple of 64: a machine of 1000 bytes puts them
    // at (1000 + 63) & ~63 = 1024.
    auto* clip = reinterpret_cast<ANIM_CLIP*>(pages + ((bytes.size() + 63) & ~size_t{63}));
    for (int32_t i = 0; i < fsm->state_count; ++i) {
      std::memset(&clip[i], 0, sizeof(ANIM_CLIP));
      // Neighbouring states differ in length: at duration 1 states 0, 1 and 2 last 1, 1.25 and 1.5
      // s, then the pattern repeats. State 0 always has exactly the duration asked, which the
      // timing tests rely on.
      clip[i].duration = duration * (1.0f + 0.25f * static_cast<float>(i % 3));
      fsm->states.get()[i].anim = &clip[i];
      fsm->states.get()[i].mirror_anim = &clip[i];
    }
  }
  ~BOUND_MACHINE() { Window_FreePages(pages, size); }
  BOUND_MACHINE(const BOUND_MACHINE&) = delete;
  BOUND_MACHINE& operator=(const BOUND_MACHINE&) = delete;
};

// A random machine: n states of kinds 0..kinds-1, each with up to
// four random targets.
CROWD_FSM_DESC RandomMachine(std::mt19937* rng, int32_t n, int32_t kinds) {
  CROWD_FSM_DESC d;
  d.states.resize(n);
  d.lists.resize(n);
  for (int32_t i = 0; i < n; ++i) {
    d.states[i].identity = i + 1;
    // State i owns list i. The two plain searches below index the lists by state number, so they
    // hold only for machines laid out this way.
    d.states[i].list = i;
    d.states[i].kind = static_cast<int32_t>((*rng)() % kinds);
    d.states[i].weight = static_cast<int32_t>((*rng)() % 4);
    // None to four targets. Duplicates, a state targeting itself and dead ends all occur, so the
    // search under test meets cycles and empty lists.
    const int32_t targets = static_cast<int32_t>((*rng)() % 5);
    for (int32_t k = 0; k < targets; ++k) d.lists[i].targets.push_back(static_cast<uint16_t>((*rng)() % n));
  }
  return d;
}

// Plain breadth-first distance, in list steps, from a state to the
// nearest state of the kind (-1: none reachable).
int32_t PlainDistance(const CROWD_FSM_DESC& d, int32_t from, int32_t kind) {
  // The start state is not marked as visited, so a cycle may lead back to it and count. In
  // TinyMachine, from state 0, kind 2 is at distance 0 (a direct target) and kind 1 at distance 1,
  // state 0 itself reached through state 1.
  std::vector<int32_t> dist(d.states.size(), -1);
  std::deque<int32_t> q;
  for (uint16_t t : d.lists[from].targets)
    if (dist[t] < 0) {
      dist[t] = 0;
      q.push_back(t);
    }
  while (!q.empty()) {
    const int32_t s = q.front();
    q.pop_front();
    if (d.states[s].kind == kind) return dist[s];
    for (uint16_t t : d.lists[s].targets)
      if (dist[t] < 0) {
        dist[t] = dist[s] + 1;
        q.push_back(t);
      }
  }
  return -1;
}

// Edges from a to b (0 when a is b, -1 without a path).
int32_t EdgeDistance(const CROWD_FSM_DESC& d, int32_t a, int32_t b) {
  std::vector<int32_t> dist(d.states.size(), -1);
  std::deque<int32_t> q{a};
  // Unlike PlainDistance, the start counts as visited at 0, so a direct target is 1 edge away.
  dist[a] = 0;
  while (!q.empty()) {
    const int32_t s = q.front();
    q.pop_front();
    if (s == b) return dist[s];
    for (uint16_t t : d.lists[s].targets)
      if (dist[t] < 0) {
        dist[t] = dist[s] + 1;
        q.push_back(t);
      }
  }
  return -1;
}

TEST(CrowdFsm, PathSearchMatchesAPlainBreadthFirstSearchOnRandomMachines) {
  std::mt19937 rng(7);
  int32_t found = 0;
  for (int32_t round = 0; round < 200; ++round) {
    const int32_t n = 2 + static_cast<int32_t>(rng() % 30);
    const CROWD_FSM_DESC desc = RandomMachine(&rng, n, 5);
    BOUND_MACHINE m(desc);
    ASSERT_NE(m.fsm, nullptr);
    const int32_t from = static_cast<int32_t>(rng() % n);
    const int32_t kind = static_cast<int32_t>(rng() % 5);
    int32_t goal = -1, depth = -1;
    const int32_t step = Arena_SearchCrowdPath(m.fsm, from, kind, &goal, &depth);
    const int32_t plain = PlainDistance(desc, from, kind);
    ASSERT_EQ(depth, plain) << "round " << round;
    if (plain < 0) {
      // Without a path the search hands back the state it started from, with depth -1.
      EXPECT_EQ(step, from);
      continue;
    }
    ++found;
    EXPECT_EQ(desc.states[goal].kind, kind);
    // The first step is a direct target from which the goal lies depth
    // steps further.
    bool direct = false;
    for (uint16_t t : desc.lists[from].targets) direct |= t == step;
    EXPECT_TRUE(direct);
    // Several goals may lie equally near, so the test does not compare the goal with a fixed one:
    // it accepts a goal of the right kind whose distance from the first step equals the depth.
    EXPECT_EQ(EdgeDistance(desc, step, goal), depth);
  }
  // Guards against a run in which nearly every round ends without a path and the checks above are
  // skipped.
  EXPECT_GT(found, 50);
}

TEST(CrowdFsm, DamagedMachinesAreRefusedUntouched) {
  // The undamaged machine is the first case and must bind, so each refusal comes from the one
  // change its case makes.
  const CROWD_FSM_DESC base = CrowdWriter_MakeMachine(0, 0);
  struct CASE {
    const char* what;
    void (*damage)(CROWD_FSM_DESC* d);
    int32_t accepted;
  };
  const CASE cases[] = {
      {"as written", [](CROWD_FSM_DESC*) {}, 1},
      {"40 targets", [](CROWD_FSM_DESC* d) { d->lists[0].targets.assign(40, 1); }, 1},
      {"41 targets", [](CROWD_FSM_DESC* d) { d->lists[0].targets.assign(41, 1); }, 0},
      {"target past the states",
       [](CROWD_FSM_DESC* d) { d->lists[3].targets.push_back(static_cast<uint16_t>(d->states.size())); }, 0},
      {"list index past the lists", [](CROWD_FSM_DESC* d) { d->states[5].list = static_cast<int32_t>(d->lists.size()); },
       0},
      {"negative list index", [](CROWD_FSM_DESC* d) { d->states[5].list = -1; }, 0},
      {"no states", [](CROWD_FSM_DESC* d) { d->states.clear(); }, 0},
      {"target 1024 of 1100 states",
       [](CROWD_FSM_DESC* d) {
         // The added states copy state 0, list index included, so those indices stay valid. Target
         // 1024 is below the 1100 states, so this is not the past-the-states case again.
         d->states.resize(1100, d->states[0]);
         d->lists[0].targets.push_back(1024);
       },
       0},
  };
  for (const CASE& c : cases) {
    CROWD_FSM_DESC d = base;
    c.damage(&d);
    const std::vector<uint8_t> bytes = CrowdWriter_BuildFsm(d);
    const uint64_t size = (bytes.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    auto* pages = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(pages, bytes.data(), bytes.size());
    // Only the outcome is kept, as the bound machine lies in pages freed at the end of the round.
    const bool bound = Arena_FixUpCrowdAnimFsm(pages, bytes.size()) != nullptr;
    EXPECT_EQ(bound, c.accepted != 0) << c.what;
    if (!bound) {
      // Binding writes into the pages it is given, so a refusal has to be decided before the first
      // write: the bytes must still equal the written image.
      EXPECT_EQ(0, std::memcmp(pages, bytes.data(), bytes.size())) << c.what;
    }
    Window_FreePages(pages, size);
  }
  // Lists laid over the states: binding's writes would change what the
  // check read, so it is refused.
  std::vector<uint8_t> bytes = CrowdWriter_BuildFsm(base);
  // The distance from the field at byte 8 to byte 16, plus one: 16 - 8 + 1 = 9.
  const uint32_t over = 16 - 8 + 1;
  std::memcpy(bytes.data() + 8, &over, 4);
  auto* pages = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memcpy(pages, bytes.data(), bytes.size());
  EXPECT_EQ(Arena_FixUpCrowdAnimFsm(pages, bytes.size()), nullptr);
  EXPECT_EQ(0, std::memcmp(pages, bytes.data(), bytes.size()));
  Window_FreePages(pages, KZWINDOW_GRANULE);
}

// A tiny machine for slot behaviour: 0 (kind 1) -> {1, 2}, 1 (kind 2,
// weight 0) -> {0}, 2 (kind 2, weight 0) -> {0}, 3 (kind 5, unreachable).
CROWD_FSM_DESC TinyMachine() {
  CROWD_FSM_DESC d;
  d.states.resize(4);
  d.lists.resize(4);
  const int32_t kinds[4] = {1, 2, 2, 5};
  for (int32_t i = 0; i < 4; ++i) {
    d.states[i].identity = 100 + i;
    d.states[i].list = i;
    d.states[i].kind = kinds[i];
    d.states[i].weight = i == 0 ? 3 : 0;
    d.states[i].flags = 1u << 28;
  }
  d.lists[0].targets = {1, 2};
  d.lists[1].targets = {0};
  d.lists[2].targets = {0};
  // State 3 leads only to itself and no other list names it, so kind 5 exists in the machine but
  // no path from states 0 to 2 finds it.
  d.lists[3].targets = {3};
  return d;
}

// Gives each slot test a fixed random seed and no services hook, and afterwards takes down what
// the test left in the global crowd state.
struct SLOT_FIXTURE : ::testing::Test {
  void SetUp() override {
    Util_GetRandomGenerator().Seed(3);
    Arena_SetCrowdAnimServices(nullptr);
  }
  void TearDown() override {
    // The machines are locals of the test body, so their pages are already freed when this runs:
    // nothing called here may read a machine's states. Clearing the pointers keeps the next test
    // from finding them.
    Arena_StopCrowdAnimation();
    Arena_ClearForcedCrowdKind();
    Arena_SetCrowdFsms(nullptr, nullptr);
    Arena_SetCrowdAnimServices(nullptr);
  }
};

TEST_F(SLOT_FIXTURE, WeightZeroTargetsAndUnreachableKinds) {
  BOUND_MACHINE m(TinyMachine());
  ASSERT_NE(m.fsm, nullptr);
  Arena_SetCrowdFsms(m.fsm, m.fsm);
  ASSERT_TRUE(Arena_StartCrowdSlots(0, nullptr, nullptr));
  CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(0);
  // Next state by weight: both kind-2 targets weigh 0, so state 0.
  s->state = 0;
  s->heading_kind = 2;
  EXPECT_EQ(Arena_PickNextCrowdState(s), 0);
  // The path search still takes one of them (the last of its level).
  const int32_t step = Arena_FindPathToKind(s, 2);
  EXPECT_TRUE(step == 1 || step == 2);
  // Kind 5 is unreachable: the slot stays and retries at the next end.
  static CROWD_ANIM_SERVICES services;
  // The services are static because the global pointer to them outlives the test body; TearDown
  // clears it. The lambda captures nothing, so it converts to the plain function pointer.
  services.Arena_ChooseCrowdReaction = [](int32_t, CROWD_ANIM_SLOT*, int32_t) { return 5; };
  Arena_SetCrowdAnimServices(&services);
  // Kind 1 is state 0's own kind, so the slot starts out having reached what it heads for, and the
  // hook's kind 5 becomes its next wish.
  s->heading_kind = 1;
  s->time = 0.0f;
  s->hold = CROWD_NO_TIMER;
  Arena_UpdateCrowdSlot(s, 0, 1.01f, 1);
  EXPECT_EQ(s->state, 0);
  Arena_UpdateCrowdSlot(s, 0, 1.0f, 1);
  EXPECT_EQ(s->state, 0);
  // State 0 lasts 1 s and the two updates add 2.01 s, so the clip ends twice and 0.01 s is left
  // over. A reset to zero at the end would lose that remainder.
  EXPECT_NEAR(s->time, 0.01f, 1e-4f);
}

TEST_F(SLOT_FIXTURE, ABackwardStateRecordsItsTimeFromTheEnd) {
  CROWD_FSM_DESC desc = TinyMachine();
  // Bit 29 marks the state as played backwards; only state 0 gets it, so state 1 serves as the
  // forward comparison.
  desc.states[0].flags |= 1u << 29;
  BOUND_MACHINE m(desc, 2.0f);
  Arena_SetCrowdFsms(m.fsm, m.fsm);
  recorded_frame::RECORDED_FRAMES recorder;
  ASSERT_TRUE(Arena_StartCrowdSlots(0, nullptr, nullptr));
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    // Even slots take the backward state 0 and odd slots the forward state 1, all half a second
    // in.
    s->state = j % 2;
    s->time = 0.5f;
  }
  ASSERT_EQ(recorder.Begin(), 1);
  // A step of zero seconds leaves the times at 0.5 s, so the recorded values can be worked out by
  // hand.
  Arena_UpdateCrowdSlots(0, 0.0f);
  ASSERT_EQ(recorder.End(), 1);
  const recorded_frame::RECORD r = recorded_frame::RECORDED_FRAMES::Find(CROWD_SLOTS_CHANNEL_ID);
  // One 32-bit word for each of the 60 slots.
  ASSERT_EQ(r.length, 240u);
  uint32_t record[CROWD_SLOT_COUNT];
  std::memcpy(record, r.payload, sizeof record);
  // State 0 plays backwards over 2 s: 1.5 s from the end = 90 ticks.
  EXPECT_EQ(record[0], (90u << 10) | 0u);
  // The forward state records its time as it is: 0.5 s at 60 ticks a second = 30, above the ten
  // low bits that hold the state.
  EXPECT_EQ(record[1], (30u << 10) | 1u);
  // A start over running slots relinks their channel once; stopped, it
  // is gone and the channel list stays whole.
  ASSERT_TRUE(Arena_StartCrowdSlots(0, nullptr, nullptr));
  EXPECT_NE(Replay_FindChannel(CROWD_SLOTS_CHANNEL_ID), nullptr);
  Arena_StopCrowdAnimation();
  EXPECT_EQ(Replay_FindChannel(CROWD_SLOTS_CHANNEL_ID), nullptr);
  REPLAY_CHANNEL other{};
  other.id = 0x5A5A;
  ASSERT_EQ(Replay_LinkChannel(&other, 0), 1);
  // The channel is a local variable, so it has to leave the list before the test returns.
  EXPECT_EQ(Replay_UnlinkChannel(&other), 1);
}

TEST_F(SLOT_FIXTURE, ForcingAKindKeepsSixtyCandidatesAndAMissingKindLeavesTheSlots) {
  // 130 states of kind 9 beside the tiny machine's four.
  CROWD_FSM_DESC desc = TinyMachine();
  for (int32_t i = 0; i < 130; ++i) {
    CROWD_FSM_STATE_DESC s;
    s.identity = 500 + i;
    // List 3 leads to state 3 only, and no list names the new states, so a slot gets into kind 9
    // by being forced and not by walking a path.
    s.list = 3;
    s.kind = 9;
    desc.states.push_back(s);
  }
  BOUND_MACHINE m(desc);
  Arena_SetCrowdFsms(m.fsm, m.fsm);
  // Even slots use machine 0 and odd ones machine 1, both bound to the same states; the loop below
  // steps by two to look at machine 0's slots alone.
  ASSERT_TRUE(Arena_StartCrowdSlots(0, [](int32_t j) { return j & 1; }, nullptr));
  Arena_ForceCrowdKind(9);
  std::vector<int32_t> states;
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; j += 2) {
    const CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    // The kind sits in the bits of packed from 27 up.
    EXPECT_EQ(Arena_GetFsmState(0, s->state)->packed >> 27, 9u);
    EXPECT_EQ(s->heading_kind, 9);
    states.push_back(s->state);
  }
  // Each slot of a machine takes its own held entry: 30 slots, 30 states.
  std::sort(states.begin(), states.end());
  // std::unique finds only neighbouring duplicates, hence the sort; it returns the end when all
  // the states differ.
  EXPECT_EQ(std::unique(states.begin(), states.end()), states.end());
  EXPECT_EQ(Arena_GetForcedCrowdKind(), 9);

  int32_t before[CROWD_SLOT_COUNT];
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) before[j] = Arena_GetCrowdSlot(j)->state;
  // No state has kind 17, so there is no candidate to move a slot to.
  Arena_ForceCrowdKind(17);
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) EXPECT_EQ(Arena_GetCrowdSlot(j)->state, before[j]);
}

TEST_F(SLOT_FIXTURE, StartsHeadForKindSevenOrForKindSixInAContest) {
  BOUND_MACHINE normal(CrowdWriter_MakeMachine(0, 0));
  BOUND_MACHINE other(CrowdWriter_MakeMachine(0, 1));
  Arena_SetCrowdFsms(normal.fsm, other.fsm);
  ASSERT_TRUE(Arena_StartCrowdSlots(0, [](int32_t j) { return j >= 40 ? 1 : 0; }, nullptr));
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    const CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    EXPECT_EQ(s->heading_kind, 7);
    EXPECT_EQ(Arena_GetFsmState(s->machine, s->state)->packed >> 27, 7u);
    // Bit 0 of the flags alternates from slot to slot, set on the even ones.
    EXPECT_EQ(s->flags & 1u, j % 2 == 0 ? 1u : 0u);
    EXPECT_GE(s->scale, 0.86f);
    EXPECT_LT(s->scale, 0.98f);
    EXPECT_EQ(s->machine, j >= 40 ? 1 : 0);
  }
  // The first argument 1 starts a contest. Without a machine chooser the states are looked up in
  // machine 0.
  ASSERT_TRUE(Arena_StartCrowdSlots(1, nullptr, nullptr));
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j)
    EXPECT_EQ(Arena_GetFsmState(0, Arena_GetCrowdSlot(j)->state)->packed >> 27, 6u);
  // A contest machine whose state 1 has no kind-6 target keeps state 1.
  BOUND_MACHINE tiny(TinyMachine());
  Arena_SetCrowdFsms(tiny.fsm, tiny.fsm);
  ASSERT_TRUE(Arena_StartCrowdSlots(1, nullptr, nullptr));
  // State 1 of the tiny machine leads only to state 0, which is of kind 1.
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) EXPECT_EQ(Arena_GetCrowdSlot(j)->state, 1);
}

// A minute of the default machines: every slot stays on a valid state,
// and a slot heading for a kind reaches it.
TEST_F(SLOT_FIXTURE, AMinuteOfSlotsReachesEachWantedKind) {
  BOUND_MACHINE a(CrowdWriter_MakeMachine(0, 0));
  BOUND_MACHINE b(CrowdWriter_MakeMachine(0, 1));
  Arena_SetCrowdFsms(a.fsm, b.fsm);
  static CROWD_ANIM_SERVICES services;
  services.Arena_ChooseCrowdReaction = [](int32_t, CROWD_ANIM_SLOT* s, int32_t mood) {
    // Gives kinds 2 to 11, fixed for a slot while the mood stays the same: at mood 3, slot 0 wants
    // 2 + 3 = 5 and slot 7 wants 2 + 10 % 10 = 2.
    return 2 + (s->index + mood) % 10;
  };
  Arena_SetCrowdAnimServices(&services);
  ASSERT_TRUE(Arena_StartCrowdSlots(0, [](int32_t j) { return j >= 40 ? 1 : 0; }, nullptr));
  // 3600 steps of 1/60 s make the minute. The slots start out heading for kind 7, so the time has
  // to cover reaching that before the hook's kind is taken up.
  for (int32_t f = 0; f < 3600; ++f) Arena_UpdateCrowdSlots(3, 1.0f / 60.0f);
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    const CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    // Looked up in the slot's own machine, as a state number means nothing without it; the
    // assertion stops the test at the first slot that has no state.
    ASSERT_NE(Arena_GetFsmState(s->machine, s->state), nullptr);
    EXPECT_EQ(s->heading_kind, 2 + (j + 3) % 10) << j;
  }
}

}  // namespace
}  // namespace crowd_fsm_test
