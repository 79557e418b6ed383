#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <sched.h>

#include "engine/memory/window.h"
#include "engine/thread/thread.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_timing.h"
#include "render/playermodel/cloth/cloth_scheduler.h"

namespace cloth_scheduler_test {

namespace {

// Polls until the condition holds, for at most five seconds.
template <typename F>
bool Eventually(F condition) {
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    KZTHREAD_PLATFORM::Sleep(1000);
  }
  return condition();
}

int32_t State(const CLOTH_JOB* job) {
  return std::atomic_ref<int32_t>(const_cast<CLOTH_JOB*>(job)->state).load(std::memory_order_acquire);
}

int Allowed(int32_t processor) {
  cpu_set_t set;
  CPU_ZERO(&set);
  return processor >= 0 && processor < CPU_SETSIZE && sched_getaffinity(0, sizeof(set), &set) == 0 &&
                 CPU_ISSET(processor, &set)
             ? 1
             : 0;
}

// Starts the program's workers on the processor values given and stops
// them again, leaving the timing names and the runner as they were.
class CLOTH_WORKERS : public ::testing::Test {
 protected:
  void Start(std::vector<int32_t> values) {
    values_ = values;
    entries_.clear();
    for (const int32_t& v : values_) entries_.push_back({&v, nullptr});
    UTIL_COUNTED_LIST list = {-1, static_cast<int32_t>(entries_.size()), entries_.data()};
    ASSERT_EQ(PlayerModel_StartClothThreads(static_cast<int32_t>(values_.size()), &list), 1);
  }
  void TearDown() override {
    PlayerModel_StopClothThreads();
    PlayerModel_GetClothScheduler()->runner = CLOTH_JOB_RUNNER{};  // the solver and the vertex writer
    for (uint32_t stage = GFX_STAGE_CLOTH0; stage <= GFX_STAGE_CLOTH3; ++stage) Gfx_SetTimingStageName(stage, nullptr);
  }
  CLOTH_SCHEDULER* s = PlayerModel_GetClothScheduler();

 private:
  std::vector<int32_t> values_;
  std::vector<UTIL_LIST_ENTRY> entries_;
};

int HasEndHook(GFX_FRAME_HOOK_FUNCTION f) {
  const GFX_FRAME_HOOK_LIST& hooks = Gfx_GetModuleData()->end_hooks;
  for (uint32_t i = 0; i < hooks.count; ++i)
    if (hooks.entries[i].function == f) return 1;
  return 0;
}

}  // namespace

TEST(ClothList, TheCursorWalksTheEntriesFirstWordsAndStopsOutsideTheCount) {
  int32_t a = 4, b = 9;
  const UTIL_LIST_ENTRY entries[2] = {{&a, &b}, {&b, &a}};
  UTIL_COUNTED_LIST list = {0, 2, entries};
  EXPECT_EQ(Util_NextListValue(&list), &a);
  EXPECT_EQ(Util_NextListValue(&list), &b);
  EXPECT_EQ(Util_NextListValue(&list), nullptr);
  EXPECT_EQ(list.cursor, 2);
  list.cursor = -1;
  EXPECT_EQ(Util_NextListValue(&list), nullptr);
  EXPECT_EQ(list.cursor, -1);
  EXPECT_EQ(Util_NextListValue(nullptr), nullptr);
}

TEST(ClothFrameMemory, CarvesDownwardAlignedAndMovesToTheNextNodeWhenFull) {
  alignas(128) static uint8_t memory[2][1024];
  GFX_COMMAND_WRITER first, second;
  Gfx_InitCommandWriter(&first, 1, memory[0], 512);
  Gfx_InitCommandWriter(&second, 2, memory[1], 1024);
  first.next = &second;
  uint8_t* a = static_cast<uint8_t*>(PlayerModel_AllocFrameMemory(&first, 100, 128));
  EXPECT_EQ(a, memory[0] + 384) << "512 - 100 rounded down to 128";
  uint8_t* b = static_cast<uint8_t*>(PlayerModel_AllocFrameMemory(&first, 8, 4));
  EXPECT_EQ(b, memory[0] + 376) << "alignments below 8 carve by 8";
  uint8_t* c = static_cast<uint8_t*>(PlayerModel_AllocFrameMemory(&first, 600, 16));
  EXPECT_EQ(c, memory[1] + 416) << "the first node is full: the next gives it";
  EXPECT_EQ(first.top, b);
  EXPECT_EQ(PlayerModel_AllocFrameMemory(&first, 2048, 16), nullptr);
  EXPECT_EQ(first.top, b);
  EXPECT_EQ(second.top, c);
}

TEST_F(CLOTH_WORKERS, OneWorkerPerDistinctProcessorPinnedWhereItExists) {
  struct CASE {
    std::vector<int32_t> values;
    std::vector<uint32_t> workers;  // their processors in order
  };
  const CASE cases[] = {
      {{2, 2, -1, 3}, {2, 3}},
      {{-1, -1, -1, -1}, {0}},
      {{3, 1, 2, 0}, {3, 1, 2, 0}},
      {{-1, 5, -1, 5}, {5}},  // one distinct value: one worker on it
      {{}, {0}},
      {{1, 100000, -1, -1}, {1, 100000}},  // a processor that is not there starts unpinned
  };
  for (const CASE& c : cases) {
    Start(c.values);
    ASSERT_EQ(s->worker_count, static_cast<int32_t>(c.workers.size())) << c.values.size();
    for (int32_t i = 0; i < s->worker_count; ++i) {
      CLOTHTHREAD_WORKER& w = s->workers[i];
      EXPECT_EQ(w.start_value, c.workers[i]) << i;
      EXPECT_STREQ(w.GetName(), "cloth");
      ASSERT_TRUE(Eventually([&] { return w.pinned.load() != -1; }));
      EXPECT_EQ(w.pinned.load(), Allowed(static_cast<int32_t>(c.workers[i]))) << c.workers[i];
    }
    EXPECT_EQ(HasEndHook(&PlayerModel_ClothFrameHook), 1);
    PlayerModel_StopClothThreads();
    EXPECT_EQ(s->worker_count, 0);
    EXPECT_EQ(HasEndHook(&PlayerModel_ClothFrameHook), 0);
  }
  const char16_t* names[6] = {u"Cloth0", u"Cloth1", u"ClsDLBlk", u"ClsGpuStall", u"Cloth2", u"Cloth3"};
  for (uint32_t stage = 6; stage <= 11; ++stage)
    EXPECT_EQ(std::u16string(Gfx_GetFrameTiming()->names[stage]), names[stage - 6]) << stage;
}

namespace {

// A solve that holds the jobs of one instance until it is let go, and the
// order in which solves began and ended.
struct HELD_SOLVE {
  static inline std::atomic<CLOTH_INSTANCE*> held{nullptr};
  static inline std::atomic<int32_t> release{0};
  static inline std::mutex log_lock;
  static inline std::vector<std::string> log;
  static void Note(const std::string& text) {
    std::lock_guard<std::mutex> hold(log_lock);
    log.push_back(text);
  }
  static void Solve(CLOTH_JOB_PARAMETERS* p) {
    const std::string name(1, static_cast<char>('A' + reinterpret_cast<uintptr_t>(p->instance) / 256 - 1));
    Note("+" + name);
    if (p->instance == held.load())
      while (!release.load()) KZTHREAD_PLATFORM::Sleep(1000);
    Note("-" + name);
  }
  static void Write(CLOTH_JOB_PARAMETERS*) {}
};
// At a test's end, also an early one: lets a held solve go and stops the
// workers, which run what they can still take, and finishes the jobs left
// waiting for their upload, so no job on the test's stack stays in a list.
struct DRAIN_AT_END {
  CLOTH_JOB* jobs;
  int32_t count;
  ~DRAIN_AT_END() {
    HELD_SOLVE::release = 1;
    PlayerModel_StopClothThreads();
    for (int32_t i = 0; i < count; ++i)
      if (State(&jobs[i]) == CLOTH_JOB_READY) PlayerModel_FinishClothJob(&jobs[i]);
  }
};

CLOTH_INSTANCE* FakeInstance(int k) { return reinterpret_cast<CLOTH_INSTANCE*>(static_cast<uintptr_t>(256 * k)); }

CLOTH_JOB* MakeJob(CLOTH_JOB* job, CLOTH_SCHEDULER* s, CLOTH_INSTANCE* instance, uint32_t frame_id, void* output) {
  new (job) CLOTH_JOB{};
  job->next = job->prev = job;
  job->scheduler = s;
  job->parameters.instance = instance;
  job->parameters.output = output;
  job->frame_id = frame_id;
  job->state = CLOTH_JOB_SUBMITTING;
  return job;
}

}  // namespace

TEST_F(CLOTH_WORKERS, ALaterFramesJobWaitsWhileAnEarlierOneSolvesThoughAWorkerIsIdle) {
  HELD_SOLVE::log.clear();
  HELD_SOLVE::held = FakeInstance(1);
  HELD_SOLVE::release = 0;
  const CLOTH_JOB_RUNNER runner = {&HELD_SOLVE::Solve, &HELD_SOLVE::Write};
  PlayerModel_GetClothScheduler()->runner = runner;
  Start({0, 1});
  ASSERT_EQ(s->worker_count, 2);
  CLOTH_JOB jobs[3];
  const DRAIN_AT_END drain = {jobs, 3};
  CLOTH_JOB* a = MakeJob(&jobs[0], s, FakeInstance(1), 40, nullptr);
  CLOTH_JOB* c = MakeJob(&jobs[1], s, FakeInstance(3), 40, nullptr);
  CLOTH_JOB* b = MakeJob(&jobs[2], s, FakeInstance(2), 41, nullptr);
  PlayerModel_QueueClothJob(s, a);
  ASSERT_TRUE(Eventually([&] { return State(a) == CLOTH_JOB_SOLVING; }));
  // Jobs of one frame run side by side.
  PlayerModel_QueueClothJob(s, c);
  ASSERT_TRUE(Eventually([&] { return State(c) == CLOTH_JOB_IDLE; }));
  PlayerModel_QueueClothJob(s, b);
  ASSERT_TRUE(Eventually([&] {
    UTIL_SCOPED_LOCK hold(s->lock);
    return s->waiting == 1;
  })) << "the idle worker waits";
  EXPECT_EQ(State(b), CLOTH_JOB_QUEUED);
  EXPECT_EQ(PlayerModel_TakeClothJob(s, 0), nullptr) << "held back by frame 40";
  EXPECT_EQ(PlayerModel_ClothFramePending(40), 1);
  EXPECT_EQ(PlayerModel_ClothFramePending(39), 0);
  HELD_SOLVE::release = 1;
  ASSERT_TRUE(Eventually([&] { return State(b) == CLOTH_JOB_IDLE; }));
  EXPECT_EQ(State(a), CLOTH_JOB_IDLE);
  EXPECT_EQ(PlayerModel_ClothFramePending(41), 0);
  std::lock_guard<std::mutex> hold(HELD_SOLVE::log_lock);
  const std::vector<std::string> expected = {"+A", "+C", "-C", "-A", "+B", "-B"};
  EXPECT_EQ(HELD_SOLVE::log, expected);
  for (CLOTH_JOB& j : jobs) EXPECT_EQ(j.next, &j) << "retired jobs link to themselves";
}

// Two jobs of one instance in one frame, the first with output and held on
// its worker, the second without, and a job of another instance: the second
// waits for the first though a worker is idle and the other instance's job
// runs side by side; it starts once the first has written its vertices.
TEST_F(CLOTH_WORKERS, ASecondJobOfAnInstanceInAFrameWaitsForTheFirstWhileOthersRun) {
  HELD_SOLVE::log.clear();
  HELD_SOLVE::held = FakeInstance(1);
  HELD_SOLVE::release = 0;
  const CLOTH_JOB_RUNNER runner = {&HELD_SOLVE::Solve, &HELD_SOLVE::Write};
  PlayerModel_GetClothScheduler()->runner = runner;
  Start({0, 1});
  ASSERT_EQ(s->worker_count, 2);
  static uint8_t vertices[128];
  CLOTH_JOB jobs[3];
  const DRAIN_AT_END drain = {jobs, 3};
  CLOTH_JOB* first = MakeJob(&jobs[0], s, FakeInstance(1), 40, vertices);
  CLOTH_JOB* second = MakeJob(&jobs[1], s, FakeInstance(1), 40, nullptr);
  CLOTH_JOB* other = MakeJob(&jobs[2], s, FakeInstance(3), 40, nullptr);
  PlayerModel_QueueClothJob(s, first);
  ASSERT_TRUE(Eventually([&] { return State(first) == CLOTH_JOB_SOLVING; }));
  PlayerModel_QueueClothJob(s, second);
  PlayerModel_QueueClothJob(s, other);
  ASSERT_TRUE(Eventually([&] { return State(other) == CLOTH_JOB_IDLE; })) << "another instance passes it";
  ASSERT_TRUE(Eventually([&] {
    UTIL_SCOPED_LOCK hold(s->lock);
    return s->waiting == 1;
  })) << "the idle worker waits";
  EXPECT_EQ(State(second), CLOTH_JOB_QUEUED);
  EXPECT_EQ(PlayerModel_TakeClothJob(s, 0), nullptr) << "held back by the instance's first job";
  HELD_SOLVE::release = 1;
  ASSERT_TRUE(Eventually([&] { return State(second) == CLOTH_JOB_IDLE; }));
  EXPECT_EQ(State(first), CLOTH_JOB_READY) << "the first waits for its upload";
  PlayerModel_FinishClothJob(first);
  EXPECT_EQ(PlayerModel_ClothFramePending(40), 0);
  std::lock_guard<std::mutex> hold(HELD_SOLVE::log_lock);
  const std::vector<std::string> expected = {"+A", "+C", "-C", "-A", "+A", "-A"};
  EXPECT_EQ(HELD_SOLVE::log, expected);
}

namespace {

// A solve that moves its instance's count on from the value it reads, slowly
// enough that two solves of one instance at once would lose a step, and
// notes the value each job found.
struct COUNTING_SOLVE {
  struct COUNTER {
    int32_t steps;
    int32_t seen[16];
  };
  static void Solve(CLOTH_JOB_PARAMETERS* p) {
    auto* counter = reinterpret_cast<COUNTER*>(p->instance);
    const int32_t steps = counter->steps;
    sched_yield();
    KZTHREAD_PLATFORM::Sleep(200);
    counter->seen[static_cast<int32_t>(p->scale)] = steps;
    counter->steps = steps + 1;
  }
  static void Write(CLOTH_JOB_PARAMETERS*) {}
};

}  // namespace

// Four workers and sixteen jobs of two instances in one frame, with and
// without output, queued at once: each instance's jobs run one after
// another in the order they were queued (job k finds the k steps before it
// done), so none is lost.
TEST_F(CLOTH_WORKERS, JobsOfOneInstanceRunOneAtATimeInQueueOrder) {
  const CLOTH_JOB_RUNNER runner = {&COUNTING_SOLVE::Solve, &COUNTING_SOLVE::Write};
  PlayerModel_GetClothScheduler()->runner = runner;
  Start({0, 1, 2, 3});
  ASSERT_EQ(s->worker_count, 4);
  static uint8_t vertices[128];
  COUNTING_SOLVE::COUNTER counters[2] = {};
  CLOTH_JOB jobs[16];
  for (int32_t k = 0; k < 16; ++k) {
    CLOTH_JOB* job = MakeJob(&jobs[k], s, reinterpret_cast<CLOTH_INSTANCE*>(&counters[k % 2]), 70,
                             k % 3 == 0 ? vertices : nullptr);
    job->parameters.scale = static_cast<float>(k / 2);
    PlayerModel_QueueClothJob(s, job);
  }
  for (CLOTH_JOB& job : jobs) {
    ASSERT_TRUE(Eventually([&] { return State(&job) == CLOTH_JOB_IDLE || State(&job) == CLOTH_JOB_READY; }));
    if (State(&job) == CLOTH_JOB_READY) PlayerModel_FinishClothJob(&job);
  }
  for (COUNTING_SOLVE::COUNTER& c : counters) {
    EXPECT_EQ(c.steps, 8);
    for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(c.seen[k], k) << "the instance's job " << k;
  }
  EXPECT_EQ(PlayerModel_ClothFramePending(70), 0);
}

// A scheduler without workers, driven by hand against a model of the job
// states: over frames that cross the counter's wrap, random submits (an
// instance may have several jobs in a frame, as a model that draws a player
// twice submits), takes, runs and finishes; every take must give what the
// model picks (of the queued jobs that no earlier-queued job of their
// instance in states 3 to 7 holds back, the oldest, with output first on a
// tie, none while an older one is in states 3 to 7), so frames keep their
// order and no instance is taken again while a job of it is out.
TEST(ClothSchedulerModel, RandomSubmitsTakesRunsAndFinishesKeepTheFrameOrder) {
  struct MODEL_JOB {
    CLOTH_JOB* job;
    int32_t frame;  // counted without wrap
    int32_t instance;
    int32_t output;
    int32_t state;
    int32_t order;  // queue position
  };
  static uint8_t vertices[128];
  const CLOTH_JOB_RUNNER runner = {[](CLOTH_JOB_PARAMETERS*) {}, [](CLOTH_JOB_PARAMETERS*) {}};
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    auto s = std::make_unique<CLOTH_SCHEDULER>();
    PlayerModel_InitClothScheduler(s.get());
    s->runner = runner;
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<CLOTH_JOB>> memory;
    std::vector<MODEL_JOB> model;
    const uint32_t first_id = 0xFFFFFFF8u;  // the ids wrap past 0, which the frame counter skips
    auto frame_id = [&](int32_t frame) {
      uint32_t id = first_id;
      for (int32_t i = 0; i < frame; ++i) id = id + 1 == 0 ? 1 : id + 1;
      return id;
    };
    int32_t order = 0, takes = 0, held_back = 0, passed_over = 0;
    for (int32_t frame = 0; frame < 14; ++frame) {
      const int32_t submits = static_cast<int32_t>(random() % 5);
      for (int32_t k = 0; k < submits; ++k) {
        memory.push_back(std::make_unique<CLOTH_JOB>());
        const int32_t instance = 1 + static_cast<int32_t>(random() % 3);
        const int32_t output = static_cast<int32_t>(random() % 2);
        CLOTH_JOB* job = MakeJob(memory.back().get(), s.get(), FakeInstance(instance), frame_id(frame),
                                 output ? vertices : nullptr);
        PlayerModel_QueueClothJob(s.get(), job);
        model.push_back({job, frame, instance, output, CLOTH_JOB_QUEUED, order++});
      }
      for (int32_t step = 0; step < 6; ++step) {
        const uint32_t action = random() % 3;
        if (action == 0) {
          const MODEL_JOB* pick = nullptr;
          for (const MODEL_JOB& m : model) {
            if (m.state != CLOTH_JOB_QUEUED) continue;
            int32_t instance_out = 0;
            for (const MODEL_JOB& e : model)
              instance_out |= e.instance == m.instance && e.order < m.order && e.state >= CLOTH_JOB_QUEUED &&
                              e.state <= CLOTH_JOB_WRITING;
            if (instance_out) {
              ++passed_over;
              continue;
            }
            if (!pick || m.frame < pick->frame || (m.frame == pick->frame && m.output > pick->output) ||
                (m.frame == pick->frame && m.output == pick->output && m.order < pick->order))
              pick = &m;
          }
          for (const MODEL_JOB& m : model)
            if (pick && m.frame < pick->frame && m.state >= CLOTH_JOB_QUEUED && m.state <= CLOTH_JOB_WRITING) {
              pick = nullptr;
              ++held_back;
            }
          CLOTH_JOB* taken = PlayerModel_TakeClothJob(s.get(), 0);
          ASSERT_EQ(taken, pick ? pick->job : nullptr) << "seed " << seed << " frame " << frame;
          if (!taken) continue;
          ++takes;
          for (MODEL_JOB& m : model) {
            if (m.job == taken) m.state = CLOTH_JOB_TAKEN;
            else
              EXPECT_FALSE(m.instance == pick->instance && m.state >= CLOTH_JOB_TAKEN && m.state <= CLOTH_JOB_WRITING)
                  << "an instance taken twice";
          }
        } else if (action == 1) {
          for (MODEL_JOB& m : model) {
            if (m.state != CLOTH_JOB_TAKEN) continue;
            PlayerModel_RunClothJob(m.job);
            m.state = m.output ? CLOTH_JOB_READY : CLOTH_JOB_IDLE;
            break;
          }
        } else {
          for (MODEL_JOB& m : model) {
            if (m.state != CLOTH_JOB_READY) continue;
            PlayerModel_FinishClothJob(m.job);
            m.state = CLOTH_JOB_IDLE;
            break;
          }
        }
        for (const MODEL_JOB& m : model) {
          ASSERT_EQ(State(m.job), m.state) << "seed " << seed;
          EXPECT_EQ(m.job->next == m.job, m.state == CLOTH_JOB_IDLE);
        }
      }
    }
    // Every job runs and is finished in the end; frames of no job left pass
    // the end-of-frame wait.
    while (CLOTH_JOB* job = PlayerModel_TakeClothJob(s.get(), 0)) {
      PlayerModel_RunClothJob(job);
      if (job->parameters.output) PlayerModel_FinishClothJob(job);
    }
    for (MODEL_JOB& m : model) {
      if (State(m.job) == CLOTH_JOB_TAKEN) PlayerModel_RunClothJob(m.job);
      if (State(m.job) == CLOTH_JOB_READY) PlayerModel_FinishClothJob(m.job);
    }
    while (CLOTH_JOB* job = PlayerModel_TakeClothJob(s.get(), 0)) {
      PlayerModel_RunClothJob(job);
      if (job->parameters.output) PlayerModel_FinishClothJob(job);
    }
    for (const MODEL_JOB& m : model) EXPECT_EQ(State(m.job), CLOTH_JOB_IDLE);
    PlayerModel_WaitClothFrame(s.get(), frame_id(13));
    EXPECT_GT(takes, 10) << seed;
    EXPECT_GT(held_back, 0) << seed;
    EXPECT_GT(passed_over, 0) << seed;
    s->work_event.Close();
    s->retired_event.Close();
    s->output_event.Close();
    s->lock.Destroy();
  }
}

namespace {

// A cloth that names three bones and has four render vertices (only its
// counts and bone count matter here), and a part whose palette has room
// for the bones given, in window memory.
struct SUBMIT_FIXTURE {
  CLOTH_INSTANCE instance{};
  GFX_SKINNED_PART part{};
  void* palette = nullptr;
  SUBMIT_FIXTURE() {
    instance.counts = Cloth_PackCounts(8, 4, 0, 0);
    instance.bone_count = 3;
    palette = Window_AllocPages(4096, 1);
    SetBones(3);
  }
  ~SUBMIT_FIXTURE() { Window_FreePages(palette, 4096); }
  void SetBones(uint32_t bones) {
    part.palette.header = Gfx_PaletteHeader(1, 4, 3, bones);
    part.palette.stride = 48;
    part.palette.data = static_cast<uint8_t*>(palette);
  }
};

void NoSolve(CLOTH_JOB_PARAMETERS*) {}

struct RECORDED_CALL {
  int32_t kind;
  const void* function;
  const void* data;
  uint32_t word;
};

// The records of the writer's list so far, in order.
std::vector<RECORDED_CALL> Records(const GFX_COMMAND_WRITER* w) {
  std::vector<RECORDED_CALL> out;
  for (const uint8_t* at = w->start; at < w->cur;) {
    const uint32_t header = Gfx_ReadCommandWord(at);
    const int32_t kind = Gfx_CommandKind(header);
    RECORDED_CALL r = {kind, nullptr, nullptr, 0};
    if (kind == GFX_CMD_ALWAYS_CALLBACK) {
      r.function = Gfx_ReadCommandPointer(at + 4);
      r.data = Gfx_ReadCommandPointer(at + 4 + GFX_CMD_POINTER_BYTES);
    } else if (kind == GFX_CMD_PASS_MASK) {
      r.word = Gfx_ReadCommandWord(at + 4);
    }
    out.push_back(r);
    at += 4 + Gfx_CommandPayloadSize(header);
  }
  return out;
}

CLOTH_JOB* JobOf(CLOTH_JOB_PARAMETERS* p) {
  return reinterpret_cast<CLOTH_JOB*>(reinterpret_cast<uint8_t*>(p) - offsetof(CLOTH_JOB, parameters));
}

}  // namespace

TEST_F(CLOTH_WORKERS, ASubmitRefusesWhatItsJobCouldNotUse) {
  const CLOTH_JOB_RUNNER runner = {&NoSolve, &NoSolve};
  PlayerModel_GetClothScheduler()->runner = runner;
  SUBMIT_FIXTURE f;
  const float down[4] = {0, -1, 0, 0};
  Gfx_BeginFrame();
  EXPECT_EQ(PlayerModel_SubmitClothJob(&f.instance, &f.part, down, 1, 1, 0.02f, 1), nullptr) << "no workers";
  Gfx_EndFrame();
  Start({-1, -1, -1, -1});
  EXPECT_EQ(PlayerModel_SubmitClothJob(&f.instance, &f.part, down, 1, 1, 0.02f, 1), nullptr) << "no open frame";
  Gfx_BeginFrame();
  EXPECT_EQ(PlayerModel_SubmitClothJob(nullptr, &f.part, down, 1, 1, 0.02f, 1), nullptr);
  EXPECT_EQ(PlayerModel_SubmitClothJob(&f.instance, nullptr, down, 1, 1, 0.02f, 1), nullptr);
  f.SetBones(2);
  EXPECT_EQ(PlayerModel_SubmitClothJob(&f.instance, &f.part, down, 1, 1, 0.02f, 1), nullptr)
      << "a palette shorter than the highest bone";
  f.part.palette.data = nullptr;
  f.part.palette.header = Gfx_PaletteHeader(1, 4, 3, 3);
  EXPECT_EQ(PlayerModel_SubmitClothJob(&f.instance, &f.part, down, 1, 1, 0.02f, 1), nullptr) << "no palette";
  f.SetBones(3);
  const GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  CLOTH_JOB_PARAMETERS* p = PlayerModel_SubmitClothJob(&f.instance, &f.part, down, 0.9f, 1, 0.02f, 1);
  ASSERT_NE(p, nullptr);
  CLOTH_JOB* job = JobOf(p);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(job) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p->output) % 128, 0u);
  for (const void* at : {static_cast<const void*>(job), static_cast<const void*>(p->output)})
    EXPECT_TRUE(at >= w->top && at < w->end) << "in the frame's memory";
  EXPECT_GE(static_cast<const uint8_t*>(static_cast<void*>(job)) - static_cast<const uint8_t*>(p->output), 4 * 36);
  EXPECT_EQ(job->frame_id, Gfx_GetCurrentCommandBuffer()->frame_number);
  EXPECT_EQ(p->instance, &f.instance);
  EXPECT_EQ(p->part, &f.part);
  EXPECT_EQ(p->vertex_buffer, nullptr);
  EXPECT_EQ(p->scale, 0.9f);
  EXPECT_EQ(p->force[1], -1.0f);
  EXPECT_EQ(p->reset, 1);
  EXPECT_EQ(p->dt, 0.02f);
  Gfx_EndFrame();
  EXPECT_EQ(State(job), CLOTH_JOB_IDLE);
}

// Without a pipeline the frame replays on the main thread as it ends: the
// job with output is finished at its call, between a mode 1 and the mode
// the writer had; the one without is retired by its worker and has no call.
TEST_F(CLOTH_WORKERS, AJobWithoutOutputNeverReachesTheReplayAndFramesWaitForTheirJobs) {
  const CLOTH_JOB_RUNNER runner = {&NoSolve, &NoSolve};
  PlayerModel_GetClothScheduler()->runner = runner;
  SUBMIT_FIXTURE f;
  Start({2, 3});
  Gfx_BeginFrame();
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  Gfx_SetPassMask(w, 6);
  const size_t before = Records(w).size();
  CLOTH_JOB* plain = JobOf(PlayerModel_SubmitClothJob(&f.instance, &f.part, nullptr, 1, 0, 0.02f, 0));
  CLOTH_JOB* shown = JobOf(PlayerModel_SubmitClothJob(&f.instance, &f.part, nullptr, 1, 0, 0.02f, 1));
  const std::vector<RECORDED_CALL> records = Records(w);
  ASSERT_EQ(records.size(), before + 3) << "three records, all for the job with output";
  EXPECT_EQ(records[before].kind, GFX_CMD_PASS_MASK);
  EXPECT_EQ(records[before].word, 1u);
  EXPECT_EQ(records[before + 1].kind, GFX_CMD_ALWAYS_CALLBACK);
  EXPECT_EQ(records[before + 1].function, reinterpret_cast<const void*>(&PlayerModel_FinishClothJobCommand));
  EXPECT_EQ(records[before + 1].data, shown);
  EXPECT_EQ(records[before + 2].kind, GFX_CMD_PASS_MASK);
  EXPECT_EQ(records[before + 2].word, 6u);
  EXPECT_EQ(w->pass_mask, 6);
  ASSERT_TRUE(Eventually([&] { return State(plain) == CLOTH_JOB_IDLE && State(shown) == CLOTH_JOB_READY; }));
  const uint32_t frame = plain->frame_id;
  EXPECT_EQ(PlayerModel_ClothFramePending(frame), 1) << "vertices wait for the replay";
  Gfx_EndFrame();
  EXPECT_EQ(State(shown), CLOTH_JOB_IDLE);
  EXPECT_EQ(PlayerModel_ClothFramePending(frame), 0);
  GFX_TIMING_ENTRY wait{};
  ASSERT_EQ(Gfx_GetTimingEntry(GFX_STAGE_CLOTH_FRAME_WAIT, frame, &wait), 1);
  EXPECT_EQ(wait.flags, 3u) << "the end-of-frame wait ran and passed";
  // A frame without cloth jobs passes its wait as well.
  Gfx_BeginFrame();
  const uint32_t empty = Gfx_GetCurrentCommandBuffer()->frame_number;
  Gfx_EndFrame();
  ASSERT_EQ(Gfx_GetTimingEntry(GFX_STAGE_CLOTH_FRAME_WAIT, empty, &wait), 1);
  EXPECT_EQ(wait.flags, 3u);
}

}  // namespace cloth_scheduler_test
