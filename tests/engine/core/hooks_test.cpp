#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "engine/input/controller.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/loading/loading_thread.h"
#include "engine/localize/localize.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/startup/engine_start.h"
#include "engine/startup/registration.h"

namespace hooks_test {

namespace {

std::vector<std::string> g_trace;

class TRACE_INIT : public KZLIBRARY::INIT_FUNCTION {
 public:
  explicit TRACE_INIT(std::string n) : name(std::move(n)) {}
  void Init() override {
    g_trace.push_back(name);
    if (late) KZLIBRARY::RegisterInitFunction(late, late_priority);
    if (unlink_self) Unlink();
  }
  bool unlink_self = false;
  std::string name;
  INIT_FUNCTION* late = nullptr;
  int32_t late_priority = 0;
};

class TRACE_UPDATE : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  explicit TRACE_UPDATE(std::string n) : name(std::move(n)) {}
  void Update() override {
    g_trace.push_back(name);
    if (nest && depth++ == 0) KZLIBRARY::RunUpdateFunctions();
  }
  std::string name;
  bool nest = false;
  int depth = 0;
};

// The update hooks linked before a test unlinks everything (the global
// request thread's completions among them) are linked again, in their
// order, when it ends: later tests in the process need them.
struct KEEP_UPDATE_HOOKS {
  std::vector<std::pair<KZLIBRARY::UPDATE_FUNCTION*, int32_t>> hooks;
  KEEP_UPDATE_HOOKS() {
    KZLIBRARY::ForEachUpdateFunction(
        [](KZLIBRARY::UPDATE_FUNCTION* h, void* user) {
          static_cast<KEEP_UPDATE_HOOKS*>(user)->hooks.emplace_back(h, h->priority);
        },
        this);
  }
  ~KEEP_UPDATE_HOOKS() {
    for (const auto& [hook, priority] : hooks) KZLIBRARY::RegisterUpdateFunction(hook, priority);
  }
};

class Hooks : public ::testing::Test {
 protected:
  KEEP_UPDATE_HOOKS keep;
  void SetUp() override {
    // Each test starts from a process whose start-up pass has not run.
    KZLIBRARY::RunInitFunctions();
    KZLIBRARY::UnlinkAllFunctions();
    g_trace.clear();
  }
};

}  // namespace

TEST_F(Hooks, StartUpListRunsByDescendingPriorityThenRegistrationOrder) {
  TRACE_INIT a("0a"), b("5a"), c("0b"), d("-10"), e("5b");
  KZLIBRARY::RegisterInitFunction(&a, 0);
  KZLIBRARY::RegisterInitFunction(&b, 5);
  KZLIBRARY::RegisterInitFunction(&c, 0);
  KZLIBRARY::RegisterInitFunction(&d, -10);
  KZLIBRARY::RegisterInitFunction(&e, 5);
  // Registered while "0a" runs, behind it: runs in the same pass.
  TRACE_INIT late("late");
  a.late = &late;
  a.late_priority = -5;
  b.unlink_self = true;  // a hook that leaves the list as it runs does not end the pass
  KZLIBRARY::RunInitFunctions();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"5a", "5b", "0a", "0b", "late", "-10"}));
  g_trace.clear();
  KZLIBRARY::RunInitFunctions();  // once per process
  EXPECT_TRUE(g_trace.empty());
  // Exit unlinks everything and leaves each hook linked to itself.
  KZLIBRARY::UnlinkAllFunctions();
  EXPECT_EQ(a.next, &a);
  EXPECT_EQ(d.prev, &d);
}

TEST_F(Hooks, ReRegisteringAnUpdateHookMovesIt) {
  TRACE_UPDATE a("a"), b("b"), c("c");
  KZLIBRARY::RegisterUpdateFunction(&a, 0);
  KZLIBRARY::RegisterUpdateFunction(&b, 0);
  KZLIBRARY::RegisterUpdateFunction(&c, 0);
  KZLIBRARY::RegisterUpdateFunction(&a, 0);  // to the back of the zeros
  KZLIBRARY::RegisterUpdateFunction(&c, 3);  // to the front
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(Hooks, NestedPassSkipsTheRunningHookOnly) {
  TRACE_UPDATE a("a"), waiting("waiting"), c("c");
  waiting.nest = true;  // pumps the pass from inside its update, as a blocking wait does
  KZLIBRARY::RegisterUpdateFunction(&a, 0);
  KZLIBRARY::RegisterUpdateFunction(&waiting, 0);
  KZLIBRARY::RegisterUpdateFunction(&c, 0);
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a", "waiting", "a", "c", "c"}));
  EXPECT_EQ(waiting.running, 0);
}

TEST_F(Hooks, HookUnlinkingItsSuccessorDoesNotStallThePass) {
  struct UNLINKER : KZLIBRARY::UPDATE_FUNCTION {
    KZLIBRARY::UPDATE_FUNCTION* victim = nullptr;
    void Update() override {
      g_trace.push_back("unlinker");
      victim->Unlink();
    }
  } unlinker;
  TRACE_UPDATE victim("victim"), last("last");
  unlinker.victim = &victim;
  KZLIBRARY::RegisterUpdateFunction(&unlinker, 0);
  KZLIBRARY::RegisterUpdateFunction(&victim, 0);
  KZLIBRARY::RegisterUpdateFunction(&last, 0);
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"unlinker", "last"}));
}

// ---------------------------------------------------------------------------
// Call-all table

namespace {

std::vector<int> g_calls;

template <int N>
void CallAllProbe() {
  g_calls.push_back(N);
}

template <int... N>
std::vector<KZCALLALL_FUNCTION> MakeProbes(std::integer_sequence<int, N...>) {
  return {&CallAllProbe<N>...};
}

class CallAll : public ::testing::Test {
 protected:
  void SetUp() override {
    probes = MakeProbes(std::make_integer_sequence<int, 33>());
    Util_StartCallAll();
    // Another test may have run the process-exit unlinking after an engine
    // start; put the hook back where a start leaves it.
    KZLIBRARY::RegisterUpdateFunction(&Util_GetCallAll(), 0);
    g_calls.clear();
  }
  void TearDown() override {
    for (KZCALLALL_FUNCTION p : probes) Util_RemoveCallAllFunction(p);
    Util_StopCallAll();
  }
  std::vector<KZCALLALL_FUNCTION> probes;
};

}  // namespace

TEST_F(CallAll, TableRefusesThe33rdEntryAndDuplicates) {
  int base = Util_GetCallAll().count;  // entries other code left (none in a fresh process)
  for (int i = base; i < KZUPDATE_CALLALL_CAPACITY; ++i) EXPECT_EQ(Util_AddCallAllFunction(probes[i], 1), 1) << i;
  EXPECT_EQ(Util_AddCallAllFunction(probes[32], 1), 0);
  EXPECT_EQ(Util_AddCallAllFunction(probes[32], 0), 0);
  EXPECT_EQ(Util_GetCallAll().count, KZUPDATE_CALLALL_CAPACITY);
  EXPECT_EQ(Util_RemoveCallAllFunction(probes[31]), 1);
  EXPECT_EQ(Util_AddCallAllFunction(probes[30], 1), 0);  // already present
  EXPECT_EQ(Util_AddCallAllFunction(probes[31], 2), 0);  // no such position
  EXPECT_EQ(Util_GetCallAll().count, KZUPDATE_CALLALL_CAPACITY - 1);
  EXPECT_EQ(Util_RemoveCallAllFunction(probes[31]), 0);
}

TEST_F(CallAll, RunsInTableOrderFromThePerFrameList) {
  EXPECT_EQ(Util_AddCallAllFunction(probes[1], 1), 1);
  EXPECT_EQ(Util_AddCallAllFunction(probes[2], 1), 1);
  EXPECT_EQ(Util_AddCallAllFunction(probes[0], 0), 1);  // front
  EXPECT_EQ(Util_AddCallAllFunction(probes[3], 1), 1);
  EXPECT_EQ(Util_RemoveCallAllFunction(probes[2]), 1);  // later ones move down
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_EQ(g_calls, (std::vector<int>{0, 1, 3}));

  // Reference-counted: a nested start and stop keeps the hook in the pass.
  Util_StartCallAll();
  Util_StopCallAll();
  g_calls.clear();
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_EQ(g_calls, (std::vector<int>{0, 1, 3}));
}

// ---------------------------------------------------------------------------
// Engine start, update pass and static registration

namespace {
std::vector<std::string> g_start_trace;
void RecordStartStep(const char* name) { g_start_trace.push_back(name); }
}  // namespace

TEST(EngineStart, RunsItsFixedCallListOnce) {
  // The engine starts once per process, but the controllers and the call-all
  // hook it starts go back down here: a later test starts them afresh.
  struct STOP_STARTED_SERVICES {
    ~STOP_STARTED_SERVICES() {
      Controller_Stop();
      Util_StopCallAll();
    }
  } stop_started;
  Util_GetRandomGenerator().Seed(77);
  Util_SetEngineStartTrace(&RecordStartStep);
  EXPECT_EQ(Util_StartEngine(), 1);
  EXPECT_EQ(Util_StartEngine(), 0);
  Util_SetEngineStartTrace(nullptr);
  EXPECT_EQ(g_start_trace, (std::vector<std::string>{
                               "Util_SeedRandom(1)", "Util_StartCallAll", "Controller_StartModule",
                               "Gfx_StartDisplayThreads", "Gfx_InitDeviceState", "Gfx_InitSceneGraph",
                               "Gfx_InitViews", "Gfx_InitModelTables", "Util_StartProfiling",
                               "Audio_SetStreamHeap(Main_GetMainHeap())", "Audio_StartVoices",
                               "Audio_StartStreams"}));
  RANDOM_GENERATOR seeded_with_one;
  seeded_with_one.Seed(1);
  EXPECT_EQ(Util_GetRandomGenerator().Next(), seeded_with_one.Next());
  // The call-all hook is in the per-frame list from now on.
  bool found = false;
  KZLIBRARY::ForEachUpdateFunction(
      [](KZLIBRARY::UPDATE_FUNCTION* h, void* user) {
        if (h == &Util_GetCallAll()) *static_cast<bool*>(user) = true;
      },
      &found);
  EXPECT_TRUE(found);
}

TEST(EngineStart, UpdatePassReportsTheQuitFlag) {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  EXPECT_EQ(Util_UpdateEngine(), 0);
  boot->quit_flag = 1;
  EXPECT_EQ(Util_UpdateEngine(), 1);
  boot->quit_flag = 0;
}

TEST(StaticObjects, StartUpHooksRegisterInTheirOneOrder) {
  int count = 0;
  const KZSTATIC_HOOK_SLOT* slots = Util_GetStaticHookSlots(&count);
  ASSERT_EQ(count, 18);
  EXPECT_STREQ(slots[0].name, "LOADING_THREAD");
  EXPECT_STREQ(slots[8].name, "KZSYSTEM_WIN32DX_INIT_MODULE");
  EXPECT_STREQ(slots[12].name, "KZFILE");
  EXPECT_STREQ(slots[17].name, "KZDEBUGCLIENT");

  KEEP_UPDATE_HOOKS keep;
  KZLIBRARY::RunInitFunctions();
  KZLIBRARY::UnlinkAllFunctions();
  Util_RegisterStaticObjects();
  std::vector<KZLIBRARY::INIT_FUNCTION*> order;
  KZLIBRARY::ForEachInitFunction(
      [](KZLIBRARY::INIT_FUNCTION* h, void* user) {
        static_cast<std::vector<KZLIBRARY::INIT_FUNCTION*>*>(user)->push_back(h);
      },
      &order);
  // The owners built so far: the loading service, the resource registry,
  // the system module, the localisation, the keyboard, the mouse, the debug
  // client and, last by its priority of -10, the file system.
  ASSERT_EQ(order.size(), 8u);
  EXPECT_EQ(order[0], &Loading_GetService());
  EXPECT_EQ(order[1], &Util_GetResourceRegistry().boot_time_init);
  EXPECT_EQ(order[2], &Util_GetSystemInitModule());
  EXPECT_EQ(order[3], &Util_GetLocalize());
  EXPECT_EQ(order[4], &Controller_GetKeyboardInitHook());
  EXPECT_EQ(order[5], &Controller_GetMouseInitHook());
  EXPECT_EQ(order[7]->priority, -10);
  // Running it registers the system module's per-frame hook.
  Util_GetSystemInitModule().Init();
  EXPECT_EQ(Util_GetSystemUpdateModule().next != &Util_GetSystemUpdateModule(), true);
}

}  // namespace hooks_test
