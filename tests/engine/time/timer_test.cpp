/*
 * The timer is fed fake tick counts, the profiler is fed explicit start and stop times, and job
 * lists are run by hand, so results are exact numbers instead of real durations. The fixture holds
 * the timer on its millisecond fallback for each test that uses it, while the monotonic test
 * initialises the real counter itself. Profiler tests follow one path: begin a frame, create a
 * timer, mark or stop it, then read its value or text. Job tests add jobs to a list, link them,
 * run the list and compare the order left in a shared vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/diag/profiler.h"
#include "engine/thread/job_graph.h"
#include "engine/time/timer.h"

namespace timer_test {

namespace {

// Shared by the fixture and the fake source. It is 32 bits wide, so the timer itself has to supply
// the upper half of its 64-bit reading.
uint32_t g_fake_ticks = 0;
uint32_t FakeTickCount() { return g_fake_ticks; }

// Puts the timer on the millisecond fallback driven by a fake tick count;
// frequency 1,000 unless a test sets another.
class FallbackTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fake_ticks = 0;
    // The count goes back to 0 before the source is installed, so no test starts from ticks an
    // earlier one left behind.
    Util_SetTimerTickSource(&FakeTickCount, 1);
  }
  void TearDown() override { Util_SetTimerTickSource(nullptr, 0); }
  // The frequency is held in two places and both are set together here. Util_SecondsPerTick is not
  // touched, so a test that changes the frequency should not rely on it.
  static void SetFrequency(uint64_t f) {
    Util_GetTimer().frequency = f;
    Util_TimerFrequency = f;
  }
};

}  // namespace

TEST_F(FallbackTimer, KeepsRisingAcrossTheTickCountWrap) {
  EXPECT_EQ(Util_GetTimer().has_performance_counter, 0);
  EXPECT_EQ(Util_TimerFrequency, 1000u);
  EXPECT_FLOAT_EQ(Util_SecondsPerTick, 0.001f);
  g_fake_ticks = 0xFFFFFF00u;
  // This read matters beyond its value: the timer must have seen the high count to notice that the
  // next one is lower. From 0xFFFFFF00 to 0x10 is 0x110 ticks, giving 0x100000010.
  uint64_t before = Util_ReadTimer();
  g_fake_ticks = 0x10u;
  uint64_t after = Util_ReadTimer();
  EXPECT_EQ(before, 0xFFFFFF00u);
  EXPECT_EQ(after, 0x100000010ull);
  g_fake_ticks = 0x20u;
  EXPECT_EQ(Util_ReadTimer(), 0x100000020ull);  // one wrap, counted once
}

TEST_F(FallbackTimer, SecondsToTicks) {
  struct CASE {
    uint64_t frequency;
    float seconds;
    // The product is cut down, not rounded: 3579545 * 1.5 is 5369317.5 and gives 5369317. The last
    // case, 3000000000, is beyond a signed 32-bit integer.
    uint64_t ticks;
  } cases[] = {
      {1000, 1.5f, 1500}, {3579545, 1.5f, 5369317}, {1000, 0.0f, 0}, {1000000000, 3.0f, 3000000000ull},
  };
  for (const CASE& c : cases) {
    SetFrequency(c.frequency);
    EXPECT_EQ(Util_SecondsToTicks(c.seconds), c.ticks) << c.frequency << " " << c.seconds;
  }
}

TEST(PerformanceTimer, IsMonotonic) {
  Util_InitTimer();
  EXPECT_EQ(Util_GetTimer().has_performance_counter, 1);
  uint64_t a = Util_ReadTimer();
  uint64_t b = Util_ReadTimer();
  // Two reads may fall on the same tick, so equal values are allowed.
  EXPECT_LE(a, b);
}

// ---------------------------------------------------------------------------
// Profiler

TEST_F(FallbackTimer, ProfilerSlotsAndSectionsAreBounded) {
  KZPROFILER p;
  Util_ProfilerInit(&p);
  EXPECT_EQ(p.show_values, 1);
  EXPECT_EQ(p.show_names, 1);
  EXPECT_FLOAT_EQ(p.bar_scale, 120.0f);
  EXPECT_FLOAT_EQ(p.value_scale, 100.0f);
  // Slots are handed out in order from 0, and a full profiler answers -1 instead of reusing one.
  for (int i = 0; i < KZPROFILER_TIMER_COUNT; ++i) EXPECT_EQ(Util_ProfilerCreateTimer(&p, u"t", 0xFF00FF00u, 0, 1.0f), i);
  EXPECT_EQ(Util_ProfilerCreateTimer(&p, u"t", 0xFF00FF00u, 0, 1.0f), -1);

  // A new frame hands the slots out from 0 again, which is why the next timer gets slot 0 although
  // all were taken.
  Util_ProfilerBeginFrame(&p);
  int t = Util_ProfilerCreateTimer(&p, u"sections", 0xFF000001u, 100, 1.0f);
  ASSERT_EQ(t, 0);
  // Creation opens section 0 at 100 and mark m opens section m at 100 + 10 * m. Mark 15 opens the
  // last one at 250, so mark 16 at 260 finds no room and section 15 runs on until the stop at 300.
  for (int m = 1; m <= 16; ++m) Util_ProfilerMark(&p, t, 0xFF000001u + m, 100 + 10 * m);
  EXPECT_EQ(p.timers[t].open_section, 16);  // the 16th mark was ignored
  Util_ProfilerStop(&p, t, 300);
  EXPECT_EQ(p.timers[t].state, KZPROFILER_TIMER_STOPPED);
  EXPECT_EQ(p.timers[t].sections[14].elapsed, 10u);
  EXPECT_EQ(p.timers[t].sections[15].elapsed, 300u - 250u);
  EXPECT_EQ(p.timers[t].peak, 200u);
  Util_ProfilerMark(&p, t, 0, 400);  // stopped: ignored
  Util_ProfilerStop(&p, 40, 400);     // out of range: ignored
  EXPECT_EQ(p.timers[t].peak, 200u);
}

TEST_F(FallbackTimer, ProfilerPeakHoldOutliersAndHistoryByName) {
  KZPROFILER p;
  Util_ProfilerInit(&p);
  // Runs one whole frame with a single timer. Each frame gets slot 0 again, and a tick counts as
  // 0.001 seconds, so a total of 500 is half a second.
  auto frame = [&p](const char16_t* name, uint64_t total) {
    Util_ProfilerBeginFrame(&p);
    int t = Util_ProfilerCreateTimer(&p, name, 0xFFFFFFFFu, 1000, 0.001f);
    Util_ProfilerStop(&p, t, 1000 + total);
    return t;
  };
  frame(u"frame", 500);
  EXPECT_EQ(p.timers[0].peak, 500u);
  frame(u"frame", 4000);  // four seconds: an outlier, not a peak
  EXPECT_EQ(p.timers[0].peak, 500u);
  frame(u"frame", 100);
  EXPECT_EQ(p.timers[0].peak, 500u);  // held
  for (int i = 0; i < KZPROFILER_PEAK_HOLD_FRAMES; ++i) frame(u"frame", 100);
  EXPECT_EQ(p.timers[0].peak, 100u);  // the hold ran out

  // From here frames are averaged: (200 + 400) / 2 is 300 ticks, times 0.001 and the value scale
  // of 100 gives 30. The frames run before the switch are not in the count of 2.
  p.averaging = 1;
  frame(u"frame", 200);
  frame(u"frame", 400);
  EXPECT_EQ(p.timers[0].frames, 2);
  EXPECT_FLOAT_EQ(Util_ProfilerTimerValue(&p, 0), 300.0f * 0.001f * 100.0f);
  frame(u"other", 100);  // another name in the slot: history restarts
  EXPECT_EQ(p.timers[0].frames, 1);
  EXPECT_EQ(p.timers[0].peak, 100u);
}

TEST_F(FallbackTimer, ProfilerValueCountsOnlyOpaqueSectionsWithoutAveraging) {
  KZPROFILER p;
  Util_ProfilerInit(&p);
  Util_ProfilerSetValueScale(&p, 1000.0f);
  int t = Util_ProfilerCreateTimer(&p, u"gpu", 0xFF0000FFu, 0, 0.001f);
  Util_ProfilerMark(&p, t, 0x800000FFu, 30);  // first section 30, then a translucent one
  Util_ProfilerStop(&p, t, 50);
  // The top byte of the colour decides: 0xFF counts and 0x80 does not. So 30 ticks * 0.001 * 1000
  // gives 30, where the whole timer would give 50.
  EXPECT_FLOAT_EQ(Util_ProfilerTimerValue(&p, t), 30.0f);
}

// ---------------------------------------------------------------------------
// Job lists

namespace {

// Holds job ids in the order they ran. Tests share it, so each job test clears it first.
std::vector<int> g_ran;
void RunJob(void* argument) { g_ran.push_back(*static_cast<int*>(argument)); }

// Jobs keep pointers into this struct for their argument and dependents, so it must stay in place
// until the list has run.
struct JOBS {
  // Jobs are carved from frame memory and never freed, only finished in place.
  alignas(KZJOBGRAPH_JOB) unsigned char storage[8][sizeof(KZJOBGRAPH_JOB)];
  // Room for four dependents a job; a fifth is refused.
  KZJOBGRAPH_JOB* dependents[8][4];
  int ids[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  // The index picks the storage, the id and the dependents array, so it must be below 8 and used
  // once per struct. The job joins the list as soon as it is built.
  KZJOBGRAPH_JOB* Make(int i, KZJOBGRAPH_JOBLIST* list, bool with_function = true, THREAD_EVENT* done = nullptr) {
    auto* job = new (storage[i]) KZJOBGRAPH_JOB(with_function ? &RunJob : nullptr, &ids[i], dependents[i], 4, done);
    Util_JobListAdd(list, job);
    return job;
  }
};

}  // namespace

TEST(JobGraph, PrerequisitesRunFirstAndReleasedJobsRunNext) {
  EXPECT_EQ(Util_GetJobGraph(), nullptr);
  g_ran.clear();
  KZJOBGRAPH_JOBLIST list;
  Util_JobListInit(&list);
  JOBS jobs;
  KZJOBGRAPH_JOB* j0 = jobs.Make(0, &list);
  KZJOBGRAPH_JOB* j1 = jobs.Make(1, &list);
  KZJOBGRAPH_JOB* j2 = jobs.Make(2, &list);  // waits for 0 and 1
  jobs.Make(3, &list);
  KZJOBGRAPH_JOB* j4 = jobs.Make(4, &list);  // waits for 0
  EXPECT_EQ(Util_JobGraphAddDependency(j2, j0), 1);
  EXPECT_EQ(Util_JobGraphAddDependency(j2, j1), 1);
  EXPECT_EQ(Util_JobGraphAddDependency(j4, j0), 1);
  EXPECT_EQ(j0->dependent_count, 2);
  EXPECT_EQ(j2->unfinished_prerequisites, 2);
  // The run starts with 0, 1 and 3 ready and 2 and 4 waiting.
  EXPECT_EQ(Util_JobGraphRunReady(&list), 5);
  // 0 releases 4, which runs at once; 1 releases 2, ahead of the waiting 3.
  EXPECT_EQ(g_ran, (std::vector<int>{0, 4, 1, 2, 3}));
  EXPECT_EQ(j2->finished, 1);
  // An empty list is a head whose next link points back to itself.
  EXPECT_EQ(list.ready.next, &list.ready);
  EXPECT_EQ(list.waiting.next, &list.waiting);
}

TEST(JobGraph, SpliceKeepsOrderAndRunCountsOnlyJobsWithAFunction) {
  g_ran.clear();
  KZJOBGRAPH_JOBLIST target, source;
  Util_JobListInit(&target);
  Util_JobListInit(&source);
  JOBS jobs;
  THREAD_EVENT done;
  ASSERT_EQ(done.Create(0), 1);
  jobs.Make(0, &target);
  KZJOBGRAPH_JOB* j1 = jobs.Make(1, &target);
  jobs.Make(2, &source, false, &done);
  KZJOBGRAPH_JOB* j3 = jobs.Make(3, &source);
  Util_JobGraphAddDependency(j3, j1);  // across lists: waits in the source
  Util_JobGraphSplice(&target, &source);
  EXPECT_EQ(source.ready.next, &source.ready);
  EXPECT_EQ(source.waiting.next, &source.waiting);
  // Four jobs finish but three are counted, since job 2 has no function. Job 2 still signals its
  // event, and job 3, released by 1, goes ahead of it.
  EXPECT_EQ(Util_JobGraphRunReady(&target), 3);
  EXPECT_EQ(g_ran, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(done.IsSignalled(), 1);
  done.Close();
}

TEST(JobGraph, FullDependentsArrayRefusesAndJobsLeftWaitingAreDropped) {
  g_ran.clear();
  KZJOBGRAPH_JOBLIST list;
  Util_JobListInit(&list);
  JOBS jobs;
  KZJOBGRAPH_JOB* p = jobs.Make(0, &list);
  KZJOBGRAPH_JOB* never = jobs.Make(5, &list);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Util_JobGraphAddDependency(jobs.Make(i, &list), p), 1);
  EXPECT_EQ(Util_JobGraphAddDependency(never, p), 0);
  // A refused dependency leaves the count alone, so the job would run without waiting unless the
  // caller checks for 0.
  EXPECT_EQ(never->unfinished_prerequisites, 0);
  // A job waiting for one that is not in any list never becomes ready.
  alignas(KZJOBGRAPH_JOB) unsigned char outside_storage[sizeof(KZJOBGRAPH_JOB)];
  KZJOBGRAPH_JOB* dependents[1];
  auto* outside = new (outside_storage) KZJOBGRAPH_JOB(nullptr, nullptr, dependents, 1);
  Util_JobGraphAddDependency(never, outside);
  EXPECT_EQ(Util_JobGraphRunReady(&list), 5);
  // Job 0 releases 1, 2, 3 and 4 in that order and each goes to the front, so they run in reverse.
  EXPECT_EQ(g_ran, (std::vector<int>{0, 4, 3, 2, 1}));
  EXPECT_EQ(never->finished, 0);
  EXPECT_EQ(list.waiting.next, &list.waiting);
}

TEST_F(FallbackTimer, ProfilerTextShowsNameAndValueCutTo40Characters) {
  KZPROFILER p;
  Util_ProfilerInit(&p);
  int t = Util_ProfilerCreateTimer(&p, u"render", 0xFFFFFFFFu, 0, 0.001f);
  Util_ProfilerStop(&p, t, 16);  // 16 ms at a value scale of 100: 1.6
  char16_t text[64];
  EXPECT_EQ(Util_ProfilerTimerText(&p, t, text, 64), 12);
  EXPECT_EQ(std::u16string(text), u"render 1.600");
  p.show_names = 0;
  Util_ProfilerTimerText(&p, t, text, 64);
  // The space belongs to the value, so it stays when the name is off.
  EXPECT_EQ(std::u16string(text), u" 1.600");
  p.show_values = 0;
  p.show_names = 1;
  Util_ProfilerTimerText(&p, t, text, 64);
  EXPECT_EQ(std::u16string(text), u"render");

  p.show_values = 1;
  Util_ProfilerBeginFrame(&p);
  t = Util_ProfilerCreateTimer(&p, u"a very long timer name that is cut at 31", 0xFFFFFFFFu, 0, 1000.0f);
  Util_ProfilerStop(&p, t, 16);
  EXPECT_EQ(std::u16string(p.timers[t].name).size(), 31u);
  // 31 + " 1600000.000" would be 43 characters.
  EXPECT_EQ(Util_ProfilerTimerText(&p, t, text, 64), 40);
  // The stored name ends in a space at its 31st character and the value adds its own, hence two
  // spaces. That leaves 9 characters of the value before the limit of 40, although the buffer
  // holds 64.
  EXPECT_EQ(std::u16string(text), u"a very long timer name that is  1600000.");
}

}  // namespace timer_test
