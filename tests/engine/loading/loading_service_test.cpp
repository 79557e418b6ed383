#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/dlc/dlc_devices.h"
#include "engine/file/file_thread.h"
#include "engine/file/passthrough_device.h"
#include "engine/loading/loading_thread.h"
#include "engine/loading/scene_list.h"
#include "engine/resource/async_context.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace loading_service_test {

using package_test::Hash;
using package_test::Item;
using package_test::kPermanentKind;
using package_test::kType;

// Opens block until released, so a test can hold a load while it runs.
class GATE_DEVICE : public KZPASSTHROUGHFILEDEVICE {
 public:
  using KZPASSTHROUGHFILEDEVICE::OpenForRead;
  GATE_DEVICE() {
    entered.Create(0);
    release.Create(0);
  }
  ~GATE_DEVICE() override {
    entered.Close();
    release.Close();
  }
  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override {
    entered.Signal();
    release.Wait(THREAD_EVENT_INFINITE);
    return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
  }
  THREAD_EVENT entered, release;  // manual-reset
};

// Releases a gate from inside the update pass.
class RELEASE_HOOK final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  GATE_DEVICE* gate = nullptr;
  int runs = 0;
  void Update() override {
    ++runs;
    gate->release.Signal();
  }
};

// Scene items: their handler makes each scene's links point to itself.
struct SCENE_HANDLER final : KZRESOURCEHANDLER {
  SCENE_HANDLER() : KZRESOURCEHANDLER(KZUI_SCENE_TYPE) {}
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER*, KZRESOURCECONTEXT* context,
                       KZRESOURCE_ADDRESS_TRANSLATOR, void*) override {
    void* scene = context->GetData(item, KZUI_SCENE_DATA_KIND, 0, nullptr, 0);
    if (!scene) return 0;
    LoadingScene_ResetLinks(scene);
    return 1;
  }
};

struct CALLBACK_LOG {
  std::vector<std::pair<uintptr_t, int>> calls;
  // What held when each callback ran.
  std::vector<int> linked_then;
  std::vector<int> scenes_then;
};
CALLBACK_LOG* g_log = nullptr;
KZRESOURCECONTEXT* g_contexts = nullptr;

int Record(int success, uintptr_t user) {
  g_log->calls.push_back({user, success});
  return 0;
}

// The UI hands the loading service its scene services at start-up; here
// the registrations are counted.
int32_t g_registered_scenes = 0;
void CountScene(void*) { ++g_registered_scenes; }
const LOADING_SCENE_SERVICES kSceneServices = {&CountScene, nullptr};

struct Loading : ::testing::Test {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER handler;
  SCENE_HANDLER scene_handler;
  KZRESOURCEHANDLER_SENTINEL handlers;
  CALLBACK_LOG log;
  LOADING_THREAD& service = Loading_GetService();

  void SetUp() override {
    g_log = &log;
    handler.LinkFront(&handlers);
    scene_handler.LinkFront(&handlers);
    // Blocks come from the registry's allocators on the main heap, which
    // is safe to use from the request thread and the main thread at once.
    test_support::ResetResourceRegistry();
    service.Init();
    Loading_SetSceneServices(&kSceneServices);
    ASSERT_TRUE(service.manager.bound);
  }
  void TearDown() override {
    service.WaitForAll();
    Loading_SetSceneServices(nullptr);
    g_log = nullptr;
  }
  std::vector<uint8_t> Plain(uint32_t name, uint32_t seed) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = kPermanentKind;
    b.data = package_test::Bytes(64, seed);
    d.blocks.push_back(b);
    d.items.push_back(Item(name, kType, {0}));
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  }
  int Load(KZRESOURCECONTEXT* c, uint32_t name, const std::string& file, uintptr_t user,
           KZRESOURCECONTEXT* parent = nullptr) {
    std::u16string path = package_test::Path(file);
    return service.LoadStaticContext(c, name, path.c_str(), parent, &handlers, nullptr, &Record, user, 0,
                                     package_test::kTag, __LINE__);
  }
  template <class DONE>
  bool Pump(DONE done) {
    for (int i = 0; i < 5000000 && !done(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    return done();
  }
};

TEST_F(Loading, LoadsCompleteInTheUpdatePassLinkedFirstThenCalledBack) {
  files.Add("a.iff", Plain(Hash("ITEM_A"), 1));
  files.Add("b.iff", Plain(Hash("ITEM_B"), 2));
  KZSTATICCONTEXT a, b;
  ASSERT_TRUE(Load(&a, Hash("A_CTX"), "a.iff", 1));
  ASSERT_TRUE(Load(&b, Hash("B_CTX"), "b.iff", 2));
  EXPECT_FALSE(Load(&a, Hash("A_CTX"), "a.iff", 3));  // already loading
  EXPECT_FALSE(service.IsIdle());
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 2; }));
  EXPECT_EQ(log.calls[0], (std::pair<uintptr_t, int>{1, 1}));
  EXPECT_EQ(log.calls[1], (std::pair<uintptr_t, int>{2, 1}));
  EXPECT_TRUE(service.IsIdle());
  // The package loaded last is found first.
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  EXPECT_EQ(registry.contexts.next->owner, &b);
  EXPECT_EQ(Util_FindContext(&registry.contexts, Hash("A_CTX")), &a);
  EXPECT_NE(Util_FindResourceItem(0, Hash("ITEM_A"), kType, nullptr), nullptr);
  EXPECT_FALSE(Load(&a, Hash("A_CTX"), "a.iff", 4));  // already linked

  // A load that fails reports 0 and links nothing.
  KZSTATICCONTEXT missing;
  ASSERT_TRUE(Load(&missing, Hash("MISSING"), "none.iff", 5));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 3; }));
  EXPECT_EQ(log.calls[2], (std::pair<uintptr_t, int>{5, 0}));
  EXPECT_FALSE(missing.IsLinked());

  ASSERT_EQ(service.UnloadContext(&a, nullptr, 0), 1);
  EXPECT_EQ(a.header, nullptr);
  EXPECT_EQ(service.UnloadContextByHash(Hash("B_CTX"), &Record, 6), 1);
  EXPECT_EQ(log.calls.back(), (std::pair<uintptr_t, int>{6, 1}));
  EXPECT_FALSE(b.IsLinked());
  EXPECT_EQ(service.UnloadContextByHash(Hash("B_CTX"), nullptr, 0), 0);
}

TEST_F(Loading, The257thOutstandingLoadIsRefused) {
  files.Add("p.iff", Plain(Hash("ITEM_P"), 3));
  std::vector<KZSTATICCONTEXT> contexts(LOADING_THREAD_SLOTS + 1);
  for (int i = 0; i < LOADING_THREAD_SLOTS; ++i)
    ASSERT_TRUE(Load(&contexts[i], 1000 + i, "p.iff", static_cast<uintptr_t>(i))) << i;
  // Slots are freed only by completions, which run in the update pass.
  EXPECT_FALSE(Load(&contexts[LOADING_THREAD_SLOTS], 5000, "p.iff", 999));
  ASSERT_TRUE(Pump([&] { return !log.calls.empty(); }));
  EXPECT_TRUE(Load(&contexts[LOADING_THREAD_SLOTS], 5000, "p.iff", 999));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == LOADING_THREAD_SLOTS + 1; }));
  for (KZSTATICCONTEXT& c : contexts) EXPECT_EQ(service.UnloadContext(&c, nullptr, 0), 1);
}

TEST_F(Loading, UnloadWithoutCallbackWaitsForTheRunningLoad) {
  files.Add("g.iff", Plain(Hash("ITEM_G"), 4));
  GATE_DEVICE gate;
  gate.SetTarget(&files.device);
  gate.SetNameHash(Hash("gate:"));
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&gate));
  RELEASE_HOOK hook;
  hook.gate = &gate;
  KZSTATICCONTEXT running, queued;
  std::u16string path = u"gate:g.iff";
  ASSERT_TRUE(service.LoadStaticContext(&running, Hash("RUNNING"), path.c_str(), nullptr, &handlers, nullptr,
                                        &Record, 1, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Load(&queued, Hash("QUEUED"), "g.iff", 2));
  ASSERT_TRUE(gate.entered.Wait(30000000));  // the first load now runs
  // A queued load unloaded by name is cancelled: its callback reports 0.
  EXPECT_EQ(service.UnloadContextByHash(Hash("QUEUED"), nullptr, 0), 1);
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0], (std::pair<uintptr_t, int>{2, 0}));
  // The running one: the call returns once it has loaded and been unloaded,
  // and the update pass ran meanwhile (it released the gate).
  KZLIBRARY::RegisterUpdateFunction(&hook, 0);
  EXPECT_EQ(service.UnloadContext(&running, nullptr, 0), 2);
  hook.Unlink();
  EXPECT_GT(hook.runs, 0);
  ASSERT_EQ(log.calls.size(), 2u);
  EXPECT_EQ(log.calls[1], (std::pair<uintptr_t, int>{1, 0}));  // loaded, then undone: not a success
  EXPECT_TRUE(service.IsIdle());
  EXPECT_EQ(running.header, nullptr);
  EXPECT_FALSE(running.IsLinked());
  EXPECT_EQ(Util_FindContext(&Util_GetResourceRegistry().contexts, Hash("RUNNING")), nullptr);
  File_GetFileSystem().UnregisterDevice(&gate);
}

TEST_F(Loading, ChildOfAParentShadowsAndGoesWithIt) {
  files.Add("parent.iff", Plain(Hash("SHARED"), 5));
  files.Add("child.iff", Plain(Hash("SHARED"), 6));
  KZSTATICCONTEXT parent, child;
  ASSERT_TRUE(Load(&parent, Hash("PARENT"), "parent.iff", 1));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 1; }));
  ASSERT_TRUE(Load(&child, Hash("CHILD"), "child.iff", 2, &parent));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 2; }));
  EXPECT_EQ(parent.FirstChild(), &child);
  KZRESOURCECONTEXT* holder = nullptr;
  EXPECT_NE(parent.FindItem(Hash("SHARED"), kType, &holder), nullptr);
  EXPECT_EQ(holder, &child);
  ASSERT_EQ(service.UnloadContext(&parent, nullptr, 0), 1);
  EXPECT_EQ(child.header, nullptr);
  EXPECT_EQ(parent.header, nullptr);
}

TEST_F(Loading, ScenesAreRegisteredBeforeTheCallbackOnce) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = kPermanentKind;
  b.data.assign(256, 0);
  d.blocks.push_back(b);
  d.items.push_back(Item(KZUI_MAIN_SCENE_NAMES[1], KZUI_SCENE_TYPE, {0}));
  d.items.push_back(Item(Hash("OTHER_SCENE"), KZUI_SCENE_TYPE, {64}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PackageWriter_Build(d, &bytes));
  files.Add("scenes.iff", bytes);
  int32_t registered = g_registered_scenes;
  int32_t listed = LoadingScene_Count();
  KZSTATICCONTEXT c;
  ASSERT_TRUE(Load(&c, Hash("SCENES"), "scenes.iff", 1));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 1; }));
  EXPECT_EQ(log.calls[0].second, 1);
  EXPECT_EQ(g_registered_scenes, registered + 2);
  EXPECT_EQ(LoadingScene_Count(), listed + 1);  // only the main scene is listed
  void* main_scene = LoadingScene_FindMainScene(&c);
  ASSERT_NE(main_scene, nullptr);
  EXPECT_FALSE(LoadingScene_IsInNoList(main_scene));
  // Unloading takes the scene out of the list before its memory goes.
  ASSERT_EQ(service.UnloadContext(&c, nullptr, 0), 1);
  EXPECT_EQ(LoadingScene_Count(), listed);
}


}  // namespace loading_service_test

namespace loading_service_test {

void CountFile(KZFILEDEVICE*, uintptr_t, uintptr_t user) { ++*reinterpret_cast<int*>(user); }

// Loads, unloads and file commands from the main thread while the request
// thread and the file command thread run; run under ThreadSanitizer too.
TEST_F(Loading, StressLoadsUnloadsAndFileCommands) {
  for (int i = 0; i < 4; ++i) files.Add("s" + std::to_string(i) + ".iff", Plain(Hash("S_ITEM") + i, 10 + i));
  constexpr int kContexts = 48;
  std::vector<KZSTATICCONTEXT> contexts(kContexts);
  FILE_THREAD* thread = File_GetFileThread();
  int file_calls = 0, posted = 0;
  std::vector<char> sink(16);
  std::u16string file_path = u"pkgmem:s0.iff";
  uint32_t x = 12345;
  for (int round = 0; round < 400; ++round) {
    x = x * 1103515245u + 12345u;
    int k = static_cast<int>((x >> 8) % kContexts);
    KZSTATICCONTEXT& c = contexts[k];
    switch ((x >> 20) % 4) {
      case 0:
      case 1:
        Load(&c, 7000 + k, "s" + std::to_string(k % 4) + ".iff", static_cast<uintptr_t>(k));
        break;
      case 2:
        service.UnloadContext(&c, (x & 1) ? &Record : nullptr, static_cast<uintptr_t>(k));
        break;
      default:
        if (thread->QueueLoadFile(0, file_path.c_str(), sink.data(), 0, 8, &CountFile,
                                  reinterpret_cast<uintptr_t>(&file_calls)))
          ++posted;
        break;
    }
    KZLIBRARY::RunUpdateFunctions();
    File_DeliverFileCommandCompletion();
  }
  service.WaitForAll();
  ASSERT_TRUE(Pump([&] {
    File_DeliverFileCommandCompletion();
    return file_calls == posted;
  }));
  for (KZSTATICCONTEXT& c : contexts) service.UnloadContext(&c, nullptr, 0);
  EXPECT_TRUE(service.IsIdle());
  for (KZSTATICCONTEXT& c : contexts) {
    EXPECT_EQ(c.header, nullptr);
    EXPECT_FALSE(c.IsLinked());
  }
}

}  // namespace loading_service_test

namespace loading_service_test {

// A member package whose main scene sits at the start of its block.
std::vector<uint8_t> MemberWithScene(uint32_t marker) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = kPermanentKind;
  b.data.assign(128, static_cast<uint8_t>(marker));
  b.storage = PACKAGE_STORE_PLAIN;
  d.blocks.push_back(b);
  d.items.push_back(Item(KZUI_MAIN_SCENE_NAMES[0], KZUI_SCENE_TYPE, {0}));
  d.items.push_back(Item(Hash("MEMBER_ITEM"), kType, {64}));
  std::vector<uint8_t> out;
  EXPECT_TRUE(PackageWriter_Build(d, &out));
  return out;
}

// A set "set.iff" of the members "m1.iff" (key 1) and "m2.iff" (key 2).
void AddSetWithTwoMembers(package_test::PACKAGE_FILES& files) {
  std::vector<uint8_t> one = MemberWithScene(1), two = MemberWithScene(2);
  files.Add("m1.iff", one);
  files.Add("m2.iff", two);
  uint32_t member_header = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(one), 1, 0);
  PACKAGE_DESCRIPTION d;
  d.magic = KZPACKAGE_SET_MAGIC;
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = kPermanentKind;
  b.size_override = 4096;
  d.blocks = {b};
  d.members = {{1, u"m1.iff"}, {2, u"m2.iff"}};
  d.member_header_size = member_header;
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("set.iff", file);
}

TEST_F(Loading, ContextSetMembersSwitchThroughTheService) {
  AddSetWithTwoMembers(files);

  // Storage no constructor ran on, as a module's static storage is.
  alignas(KZCONTEXTSET) static unsigned char storage[sizeof(KZCONTEXTSET)];
  std::memset(storage, 0, sizeof storage);
  KZCONTEXTSET* set = reinterpret_cast<KZCONTEXTSET*>(storage);
  alignas(KZSTATICCONTEXT) static unsigned char member_storage[2][sizeof(KZSTATICCONTEXT)];
  std::memset(member_storage, 0, sizeof member_storage);
  auto* first = reinterpret_cast<KZRESOURCECONTEXT*>(member_storage[0]);
  auto* second = reinterpret_cast<KZRESOURCECONTEXT*>(member_storage[1]);

  std::u16string path = package_test::Path("set.iff");
  ASSERT_TRUE(service.LoadContextSet(set, Hash("SET"), path.c_str(), nullptr, &handlers, nullptr, &Record, 1,
                                     0, package_test::kTag, __LINE__));
  // Not linked yet: a member switch is refused.
  EXPECT_FALSE(service.SelectContextSetMember(set, 1, first, &Record, 2, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 1; }));
  ASSERT_EQ(log.calls[0].second, 1);
  EXPECT_FALSE(service.LoadContextSet(set, Hash("SET"), path.c_str(), nullptr, &handlers, nullptr, &Record, 9,
                                      0, package_test::kTag, __LINE__));  // linked: kept as it is

  int32_t listed = LoadingScene_Count();
  ASSERT_TRUE(service.SelectContextSetMember(set, 1, first, &Record, 2, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 2; }));
  EXPECT_EQ(log.calls[1], (std::pair<uintptr_t, int>{2, 1}));
  EXPECT_EQ(set->FirstChild(), first);
  EXPECT_EQ(LoadingScene_Count(), listed + 1);
  EXPECT_NE(Util_FindResourceItem(Hash("SET"), Hash("MEMBER_ITEM"), kType, nullptr), nullptr);

  ASSERT_TRUE(service.SelectContextSetMember(set, 2, second, &Record, 3, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 3; }));
  EXPECT_EQ(log.calls[2].second, 1);
  EXPECT_EQ(first->header, nullptr);  // the first member went
  EXPECT_EQ(set->FirstChild(), second);
  EXPECT_EQ(LoadingScene_Count(), listed + 1);  // its scene left the list

  // One context taking member after member: the current one is linked
  // under the set and goes first.
  ASSERT_TRUE(service.SelectContextSetMember(set, 1, second, &Record, 4, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 4; }));
  EXPECT_EQ(log.calls[3], (std::pair<uintptr_t, int>{4, 1}));
  EXPECT_EQ(set->FirstChild(), second);
  EXPECT_NE(Util_FindResourceItem(Hash("SET"), Hash("MEMBER_ITEM"), kType, nullptr), nullptr);

  ASSERT_EQ(service.UnloadContext(set, nullptr, 0), 1);
  EXPECT_EQ(second->header, nullptr);
  EXPECT_EQ(LoadingScene_Count(), listed);
  set->~KZCONTEXTSET();
  first->~KZRESOURCECONTEXT();
  second->~KZRESOURCECONTEXT();
}

// A set whose load fails is unlinked by the worker while it fails: a member
// switch asked for meanwhile is refused from the pending request alone and
// never reads the set's links (a race ThreadSanitizer reports otherwise).
TEST_F(Loading, AMemberSwitchWhileTheSetsLoadIsFailingIsRefusedAndTouchesNoLink) {
  GATE_DEVICE gate;
  gate.SetTarget(&files.device);
  gate.SetNameHash(Hash("gate:"));
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&gate));
  KZCONTEXTSET set;
  KZSTATICCONTEXT member;
  ASSERT_TRUE(service.LoadContextSet(&set, Hash("SET"), u"gate:missing.iff", nullptr, &handlers, nullptr, &Record,
                                     1, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(gate.entered.Wait(30000000));
  gate.release.Signal();  // the worker fails the open and unlinks the set
  EXPECT_FALSE(service.SelectContextSetMember(&set, 1, &member, &Record, 2, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 1; }));
  EXPECT_EQ(log.calls[0], (std::pair<uintptr_t, int>{1, 0}));
  EXPECT_FALSE(set.IsLinked());
  EXPECT_FALSE(service.SelectContextSetMember(&set, 1, &member, &Record, 2, 0, package_test::kTag, __LINE__));
  EXPECT_TRUE(service.IsIdle());
  EXPECT_EQ(log.calls.size(), 1u);
  File_GetFileSystem().UnregisterDevice(&gate);
}

// A member loads into its set's block: unloading the set while the worker
// is reading the member must wait for that read, not free the block under it.
TEST_F(Loading, UnloadingASetWaitsForTheMemberTheWorkerIsLoading) {
  AddSetWithTwoMembers(files);
  GATE_DEVICE gate;
  gate.SetTarget(&files.device);
  gate.SetNameHash(Hash("gate:"));
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&gate));
  gate.release.Signal();
  KZCONTEXTSET set;
  KZSTATICCONTEXT member;
  ASSERT_TRUE(service.LoadContextSet(&set, Hash("SET"), u"gate:set.iff", nullptr, &handlers, nullptr, &Record, 1,
                                     0, package_test::kTag, __LINE__));
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 1; }));
  ASSERT_EQ(log.calls[0].second, 1);

  gate.release.Reset();
  gate.entered.Reset();
  ASSERT_TRUE(service.SelectContextSetMember(&set, 1, &member, &Record, 2, 0, package_test::kTag, __LINE__));
  ASSERT_TRUE(gate.entered.Wait(30000000));  // the member's read now runs
  // The worker needs nothing of the main thread: another thread lets it go.
  std::thread opener([&] {
    KZTHREAD_PLATFORM::Sleep(50000);
    gate.release.Signal();
  });
  EXPECT_EQ(service.UnloadContext(&set, nullptr, 0), 1);
  opener.join();
  EXPECT_EQ(member.header, nullptr);
  EXPECT_EQ(set.header, nullptr);
  EXPECT_TRUE(service.IsIdle());
  ASSERT_EQ(log.calls.size(), 2u);
  EXPECT_EQ(log.calls[1], (std::pair<uintptr_t, int>{2, 0})) << "the member's load was undone";
  File_GetFileSystem().UnregisterDevice(&gate);
}

}  // namespace loading_service_test

namespace loading_service_test {

void Streamed(void* data, uint32_t, KZRESOURCECONTEXT*, RESOURCE_ITEM*, uintptr_t user) {
  *reinterpret_cast<void**>(user) = data ? data : reinterpret_cast<void*>(1);
}

TEST_F(Loading, StreamedPackageOnTheGlobalRequestThread) {
  PACKAGE_DESCRIPTION d;
  d.magic = KZPACKAGE_STREAMED_MAGIC;
  d.own_path = u"stream.iff";
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = kPermanentKind;
  b.size_override = 256;
  d.blocks = {b};
  std::vector<uint8_t> bytes = package_test::Bytes(256, 7);
  PACKAGE_WRITER_ITEM item = Item(Hash("STREAMED"), kType, {0});
  item.streamed = {bytes};
  d.items.push_back(item);
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("stream.iff", file);

  KZASYNCCONTEXT context;
  std::u16string path = package_test::Path("stream.iff");
  ASSERT_TRUE(service.LoadAsyncContext(&context, Hash("STREAM"), path.c_str(), 2, nullptr, nullptr, &handlers,
                                       nullptr, &Record, 1, 0, package_test::kTag, __LINE__));
  EXPECT_EQ(context.slot_count, 2u);
  EXPECT_EQ(context.request_thread, Util_GetGlobalAsyncThread());
  ASSERT_TRUE(Pump([&] { return log.calls.size() == 1; }));
  ASSERT_EQ(log.calls[0].second, 1);
  // Its items are read on demand and bound in a later update pass.
  void* data = nullptr;
  EXPECT_EQ(Util_FindResource(KZRESOURCE_DATA_KIND, Hash("STREAM"), Hash("STREAMED"), kType, 0, &Streamed,
                              reinterpret_cast<uintptr_t>(&data)),
            nullptr);
  ASSERT_TRUE(Pump([&] { return data != nullptr; }));
  ASSERT_NE(data, reinterpret_cast<void*>(1));
  EXPECT_EQ(std::memcmp(data, bytes.data(), bytes.size()), 0);
  ASSERT_EQ(service.UnloadContext(&context, nullptr, 0), 1);
  EXPECT_EQ(context.header, nullptr);
}

}  // namespace loading_service_test
