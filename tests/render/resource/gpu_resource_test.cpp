#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/memory/window.h"
#include "render/resource/gpu_resource.h"

namespace gpu_resource_test {

// What a record's owner heard from its callbacks.
struct OWNER {
  // The counters are atomic because the device thread raises them while the test thread reads
  // them.
  std::atomic<int32_t> creates{0};
  std::atomic<int32_t> uploads{0};
  std::atomic<int32_t> read_backs{0};
  std::atomic<int32_t> releases{0};
  int32_t needs_transfer = 0;
  int32_t lost_failures = 0;   // transfers that fail with the device lost
  int32_t plain_failures = 0;  // transfers that fail otherwise
  // Called from inside Create, while the record is still being created, so a test can act at
  // exactly that moment.
  void (*during_create)(OWNER*) = nullptr;
  // Lets the during_create hook, which receives only the owner, reach its record.
  GFX_GPU_RESOURCE* resource = nullptr;
  std::atomic<GPU_HANDLE> handle{0};
};

// The GPU thread module as the protocol sees it: a device thread that
// drains the lists in passes, each pass counted; in window memory.
struct MODEL {
  GFX_GPU_RESOURCE_LISTS lists;
  alignas(8) GFX_GPU_RESOURCE records[64];
  OWNER owners[64];
  uint32_t cells[64];
};

// Shared by the host, the callbacks and the tests. SetUp builds it and TearDown clears it, so it
// is valid only while a test runs.
MODEL* model = nullptr;
std::atomic<int32_t> device_thread_running{0};
std::atomic<uint32_t> passes{0};
std::atomic<uint32_t> services{0};
std::atomic<uint32_t> frame{0};
std::thread::id device_thread;
// Not reset between tests, so each creation hands out a number not given before and a cell left
// over from an earlier round cannot match by chance.
std::atomic<uint32_t> next_handle{100};

// The hook runs before the handle is issued, so a request made from it finds a record that has no
// object yet.
GPU_HANDLE Create(void* owner, int32_t* needs) {
  OWNER* o = static_cast<OWNER*>(owner);
  ++o->creates;
  if (o->during_create) o->during_create(o);
  *needs = o->needs_transfer;
  o->handle = next_handle++;
  return o->handle.load();
}
// Planned failures are used up first, those with the device lost before the others. Only a
// transfer that succeeds is counted.
int32_t Transfer(void* owner, int32_t direction, int32_t* lost) {
  OWNER* o = static_cast<OWNER*>(owner);
  *lost = 0;
  if (o->lost_failures > 0) {
    --o->lost_failures;
    *lost = 1;
    return 0;
  }
  if (o->plain_failures > 0) {
    --o->plain_failures;
    return 0;
  }
  ++(direction == GFX_TRANSFER_UPLOAD ? o->uploads : o->read_backs);
  return 1;
}
std::atomic<int32_t> released{0};
void Release(GFX_GPU_RESOURCE*, GPU_HANDLE object) {
  if (object) ++released;
}

// Creation comes before transfers so that an upload waiting for its object can run in the same
// pass in which the object is made.
void Pass() {
  Gfx_RunCreationList(&model->lists);
  Gfx_RunTransferList(&model->lists);
  Gfx_RunReleaseList(&model->lists, frame.load());
  ++passes;
}
// A pass may be half done when the count is read, so the next increment proves little; the second
// one guarantees a pass that began after this call. With no device thread running it returns at
// once instead of waiting for ever.
void WaitPass() {
  const uint32_t seen = passes.load();
  while (device_thread_running.load() && passes.load() < seen + 2) std::this_thread::yield();
}

const GFX_GPU_RESOURCE_HOST kHost = {
    [] { return &model->lists; },
    [] { return static_cast<int32_t>(std::this_thread::get_id() == device_thread); },
    []() -> GPU_DEVICE* { return nullptr; },
    [] { return int32_t{1}; },
    [] { return int32_t{1}; },
    [] {
      // Counted so that a test can tell a wait that needed the device thread from one that
      // returned immediately.
      ++services;
      WaitPass();
    },
    WaitPass,
    [] { return frame.load(); },
    [] { return GPU_HANDLE{0x66}; },
    nullptr,
};

class GPU_RESOURCE : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_ = Window_AllocPages(sizeof(MODEL), 1);
    ASSERT_NE(memory_, nullptr);
    model = new (memory_) MODEL();
    Gfx_InitGpuResourceLists(&model->lists);
    for (int i = 0; i < 64; ++i) model->owners[i].resource = &model->records[i];
    Gfx_RegisterGpuResourceType(1, GFX_GPU_RESOURCE_TYPE{Create, Transfer, Release});
    Gfx_SetGpuResourceHost(&kHost);
    // A default id matches no running thread, so until a device thread is named the test thread
    // counts as an ordinary caller.
    device_thread = std::thread::id();
    passes = services = frame = 0;
    released = 0;
  }
  // The thread is stopped first because its passes use the host and the model. MODEL was built
  // with placement new, so its destructor is called by hand before the pages go back.
  void TearDown() override {
    StopDeviceThread();
    Gfx_SetGpuResourceHost(nullptr);
    Gfx_RegisterGpuResourceType(1, GFX_GPU_RESOURCE_TYPE{});
    model->~MODEL();
    Window_FreePages(memory_, sizeof(MODEL));
    model = nullptr;
  }
  void StartDeviceThread() {
    // Set before the thread starts, since its loop ends as soon as it reads 0.
    device_thread_running = 1;
    thread_ = std::thread([] {
      while (device_thread_running.load()) {
        Pass();
        std::this_thread::yield();
      }
    });
    device_thread = thread_.get_id();
  }
  void StopDeviceThread() {
    // Makes a second call harmless: a test may stop the thread itself and TearDown will still call
    // this.
    if (!thread_.joinable()) return;
    device_thread_running = 0;
    thread_.join();
    device_thread = std::thread::id();
  }
  // The test thread acts as the device thread for one pass.
  static void DevicePass() {
    device_thread = std::this_thread::get_id();
    Pass();
    device_thread = std::thread::id();
  }
  // Sets the record up afresh but leaves the owner's counters as they are; a test that reuses an
  // index resets the ones it checks.
  static GFX_GPU_RESOURCE* Record(int i, int32_t needs_transfer = 0) {
    model->owners[i].needs_transfer = needs_transfer;
    Gfx_InitGpuResource(&model->records[i], &model->owners[i], 2);
    return &model->records[i];
  }
  static uint32_t* Cell(int i) { return &model->cells[i]; }
  // Only the low 32 bits of the head say whether there is an entry; the upper half may be non-zero
  // in an empty list.
  static bool Empty(const KZLOCKFREE_HEAD& h) { return static_cast<uint32_t>(h.value) == 0; }

  void* memory_ = nullptr;
  std::thread thread_;
};

TEST_F(GPU_RESOURCE, TwoAskersPostOnceAndBothCellsGetTheObject) {
  StartDeviceThread();
  for (int round = 0; round < 200; ++round) {
    GFX_GPU_RESOURCE* r = Record(0);
    // All ones is not a handle the test expects, so a cell that was never filled cannot pass for a
    // finished one.
    model->cells[0] = model->cells[1] = 0xFFFFFFFFu;
    model->owners[0].creates = 0;
    std::atomic<int> go{0};
    // Both threads spin on `go`, so their requests start as close together as possible and the
    // race for posting is likely to happen.
    std::thread a([&] {
      while (!go.load()) {
      }
      Gfx_RequestGpuObject(r, 5, Cell(0));
    });
    std::thread b([&] {
      while (!go.load()) {
      }
      Gfx_RequestGpuObject(r, 5, Cell(1));
    });
    go = 1;
    a.join();
    b.join();
    // The limit turns a lost cell into a failed assertion below instead of a test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Cells are filled just before the record settles as ready.
    while ((std::atomic_ref<uint32_t>(model->cells[0]).load() != model->owners[0].handle.load() ||
            std::atomic_ref<uint32_t>(model->cells[1]).load() != model->owners[0].handle.load() ||
            std::atomic_ref<int32_t>(r->state).load() != GFX_GPU_READY) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    ASSERT_EQ(model->owners[0].creates.load(), 1) << round;
    ASSERT_EQ(model->cells[0], model->owners[0].handle.load()) << round;
    ASSERT_EQ(model->cells[1], model->owners[0].handle.load()) << round;
    EXPECT_EQ(std::atomic_ref<int32_t>(r->state).load(), GFX_GPU_READY);
    Gfx_DestroyGpuResource(r);
  }
}

TEST_F(GPU_RESOURCE, ARequestDuringCreationGivesOneMorePass) {
  GFX_GPU_RESOURCE* r = Record(0);
  model->owners[0].during_create = [](OWNER* o) {
    EXPECT_EQ(o->resource->state, GFX_GPU_CREATING);
    // The record is in the middle of creation, so the late cell cannot simply be posted again. The
    // request moves the state from creating back to posted, and the creation run sees this when
    // the callback returns and goes over the record once more.
    Gfx_RequestGpuObject(o->resource, 0, Cell(1));
    EXPECT_EQ(o->resource->state, GFX_GPU_CREATION_POSTED) << "sent back for another pass";
  };
  Gfx_RequestGpuObject(r, 3, Cell(0));
  EXPECT_EQ(r->state, GFX_GPU_CREATION_POSTED);
  EXPECT_EQ(r->last_use_frame, 3u);
  DevicePass();
  EXPECT_EQ(r->state, GFX_GPU_READY);
  // The extra pass serves the late cell from the existing object; it must not call Create a second
  // time.
  EXPECT_EQ(model->owners[0].creates.load(), 1);
  EXPECT_EQ(model->cells[0], model->owners[0].handle.load());
  EXPECT_EQ(model->cells[1], model->owners[0].handle.load()) << "the second pass filled the late cell";
  EXPECT_TRUE(Empty(model->lists.creation));
}

TEST_F(GPU_RESOURCE, TransfersMergeRunAfterCreationAndRetryOnlyALostDevice) {
  // Upload asked before the object exists: runs right after creation.
  GFX_GPU_RESOURCE* early = Record(0);
  // With no object to transfer to, only the request word is set. The state stays at not created
  // and nothing is posted until somebody asks for the object.
  Gfx_RequestTransfer(early, GFX_TRANSFER_UPLOAD);
  EXPECT_EQ(early->state, GFX_GPU_NOT_CREATED);
  EXPECT_EQ(early->request, GFX_GPU_REQUEST_UPLOAD);
  Gfx_RequestGpuObject(early, 0, Cell(0));
  // The lists are run one at a time here, as a full pass would hide the moment between creation
  // and transfer.
  Gfx_RunCreationList(&model->lists);
  EXPECT_EQ(early->state, GFX_GPU_TRANSFER_POSTED);
  Gfx_RunTransferList(&model->lists);
  EXPECT_EQ(model->owners[0].uploads.load(), 1);
  EXPECT_EQ(early->state, GFX_GPU_READY);
  EXPECT_EQ(early->request, GFX_GPU_REQUEST_NONE);

  // Upload then read-back back to back: the first runs, the second is dropped.
  Gfx_RequestTransfer(early, GFX_TRANSFER_UPLOAD);
  Gfx_RequestTransfer(early, GFX_TRANSFER_READ_BACK);
  DevicePass();
  EXPECT_EQ(model->owners[0].uploads.load(), 2);
  EXPECT_EQ(model->owners[0].read_backs.load(), 0);

  struct CASE {
    int32_t lost, plain, passes_to_settle, uploads;
  };
  // A lost device costs one pass per failure: 3 failures settle on pass 4 with one upload. Any
  // other failure is final, so the last case settles on its first pass with no upload at all.
  const CASE cases[] = {{1, 0, 2, 1}, {3, 0, 4, 1}, {0, 1, 1, 0}};
  int i = 1;
  for (const CASE& c : cases) {
    GFX_GPU_RESOURCE* r = Record(i);
    model->owners[i].lost_failures = c.lost;
    model->owners[i].plain_failures = c.plain;
    Gfx_RequestGpuObject(r, 0, Cell(i));
    // Creation gets its own pass. The owner asks for no transfer at that point, so the planned
    // failures are all left for the upload requested next.
    DevicePass();
    Gfx_RequestTransfer(r, GFX_TRANSFER_UPLOAD);
    for (int p = 0; p < c.passes_to_settle - 1; ++p) {
      DevicePass();
      EXPECT_EQ(r->state, GFX_GPU_TRANSFER_POSTED) << "lost device: posted again, pass " << p;
      EXPECT_EQ(r->request, GFX_GPU_REQUEST_UPLOAD);
    }
    DevicePass();
    EXPECT_EQ(r->state, GFX_GPU_READY) << i;
    EXPECT_EQ(r->request, GFX_GPU_REQUEST_NONE) << i;
    EXPECT_EQ(model->owners[i].uploads.load(), c.uploads) << i;
    EXPECT_TRUE(Empty(model->lists.transfer)) << i;
    ++i;
  }
}

TEST_F(GPU_RESOURCE, DestroyAliasesAndReadyAtOnceTypes) {
  // State 1: cleared, nothing for the device thread.
  GFX_GPU_RESOURCE* fresh = Record(0);
  Gfx_DestroyGpuResource(fresh);
  EXPECT_EQ(fresh->type, 0);
  EXPECT_EQ(fresh->state, 0);
  EXPECT_TRUE(Empty(model->lists.release));

  // State 4: the object goes to the release list, the record is cleared at once;
  // its spare stays while the frame of its last use may still be in flight.
  GFX_GPU_RESOURCE* ready = Record(1);
  // The frame given here, 10, is recorded as the last use and decides when the object may be
  // released.
  Gfx_RequestGpuObject(ready, 10, Cell(1));
  DevicePass();
  ASSERT_EQ(ready->state, GFX_GPU_READY);
  Gfx_DestroyGpuResource(ready);
  EXPECT_EQ(ready->state, 0);
  EXPECT_EQ(ready->object, 0u);
  EXPECT_FALSE(Empty(model->lists.release));
  // Frames 7 to 9 lie before the last use. An unsigned 7 - 10 would wrap to a huge age, so the
  // release rule has to cope with a frame number behind the record's own. Frame 10 is still too
  // early, and 11 is the first that releases.
  for (uint32_t f : {7u, 8u, 9u, 10u}) {
    Gfx_RunReleaseList(&model->lists, f);
    EXPECT_EQ(released.load(), 0) << f;
  }
  Gfx_RunReleaseList(&model->lists, 11);
  EXPECT_EQ(released.load(), 1);
  EXPECT_TRUE(Empty(model->lists.release));

  // An alias reports the aliased object; its own field holds the marker.
  GFX_GPU_RESOURCE* target = Record(2);
  GFX_GPU_RESOURCE* alias = &model->records[3];
  Gfx_InitAliasResource(alias, &model->owners[3], target);
  EXPECT_EQ(Gfx_IsAliasResource(alias), 1);
  // The request passes through to the target, which is the record that gets posted; the alias
  // itself never goes on the creation list.
  Gfx_RequestGpuObject(alias, 0, Cell(3));
  EXPECT_EQ(target->state, GFX_GPU_CREATION_POSTED);
  EXPECT_TRUE(Empty(alias->waiters)) << "an alias registers no waiter";
  DevicePass();
  EXPECT_EQ(alias->object, GFX_GPU_ALIAS_MARKER);
  EXPECT_EQ(Gfx_PeekGpuObject(alias), model->owners[2].handle.load());
  // Asked again once ready, the cell a replay binds gets the aliased
  // object, never the marker.
  *Cell(3) = 0;
  Gfx_RequestGpuObject(alias, 0, Cell(3));
  EXPECT_EQ(*Cell(3), model->owners[2].handle.load());
  EXPECT_NE(*Cell(3), GFX_GPU_ALIAS_MARKER);
  // Once detached, the record is an ordinary one that would need an object of its own.
  Gfx_DetachAliasResource(alias);
  EXPECT_EQ(alias->type, 1);
  EXPECT_EQ(alias->state, GFX_GPU_NOT_CREATED);

  // Types 6 and 8: ready at once, never posted.
  GFX_GPU_RESOURCE* wrapped = &model->records[4];
  Gfx_InitWrappedResource(wrapped, &model->owners[4], 77);
  GFX_GPU_RESOURCE* back = &model->records[5];
  Gfx_InitBackBufferResource(back, &model->owners[5]);
  Gfx_RequestGpuObject(wrapped, 0, Cell(4));
  // The object existed beforehand, so the cell is filled during the request itself, with no pass
  // run.
  EXPECT_EQ(model->cells[4], 77u);
  EXPECT_EQ(back->state, GFX_GPU_READY);
  // The handle comes from the host's back buffer callback, not from a creation.
  EXPECT_EQ(Gfx_PeekGpuObject(back), 0x66u);
  EXPECT_TRUE(Empty(model->lists.creation));
}

TEST_F(GPU_RESOURCE, WaitersAreOnlyKeptCellsAndAWaitWithNoRequestSendsNoPacket) {
  StartDeviceThread();
  GFX_GPU_RESOURCE* r = Record(0);
  Gfx_WaitForTransfer(r);
  EXPECT_EQ(services.load(), 0u) << "request word already 0";
  EXPECT_TRUE(Empty(r->waiters)) << "posting alone registers no cell";
  uint32_t on_stack = 0xFFFFFFFFu;
  GFX_GPU_RESOURCE* other = Record(1);
  // The cell is a local variable whose address means nothing after the function ends, so it is set
  // to 0 at once and not remembered.
  Gfx_RequestGpuObject(other, 0, &on_stack);
  EXPECT_EQ(on_stack, 0u);
  EXPECT_TRUE(Empty(other->waiters)) << "a cell outside the window is never written later";

  // A waited upload: service packets until the request word is 0.
  GFX_GPU_RESOURCE* up = Record(2, 1);
  Gfx_RequestTransfer(up, GFX_TRANSFER_UPLOAD);
  // Nobody has requested this object, so the wait itself has to bring about its creation before
  // the upload can run.
  Gfx_WaitForTransfer(up);
  EXPECT_EQ(up->request, GFX_GPU_REQUEST_NONE);
  EXPECT_EQ(model->owners[2].uploads.load(), 1) << "the pending upload ran once, merged with creation's";
  EXPECT_GT(services.load(), 0u);
}

// Requests landing on a posted transfer while the device thread starts and
// ends it: once the lists are drained no request may be left that nothing
// will run (a waiter would wait for ever).
TEST_F(GPU_RESOURCE, RequestsOnARunningTransferAreNeverLeftUnposted) {
  GFX_GPU_RESOURCE* r = Record(0);
  // A null cell asks for the object without registering a waiter.
  Gfx_RequestGpuObject(r, 0, nullptr);
  DevicePass();
  ASSERT_EQ(r->state, GFX_GPU_READY);
  for (int round = 0; round < 10; ++round) {
    StartDeviceThread();
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
      threads.emplace_back([t, r] {
        for (int step = 0; step < 20000; ++step)
          Gfx_RequestTransfer(r, (step + t) % 2 ? GFX_TRANSFER_READ_BACK : GFX_TRANSFER_UPLOAD);
      });
    for (std::thread& t : threads) t.join();
    StopDeviceThread();
    // Once the thread has stopped, one pass by hand drains whatever was still posted. A request
    // that was recorded but never posted would survive it and fail the check below.
    DevicePass();
    ASSERT_EQ(r->request, GFX_GPU_REQUEST_NONE) << "round " << round << ", state " << r->state;
    ASSERT_EQ(r->state, GFX_GPU_READY);
    ASSERT_TRUE(Empty(model->lists.transfer));
  }
  EXPECT_GT(model->owners[0].uploads.load() + model->owners[0].read_backs.load(), 0);
}

// Random askers, transfers and destroys on several threads against the
// device thread: every created object is released exactly once.
TEST_F(GPU_RESOURCE, RandomThreadsKeepEveryRecordConsistent) {
  StartDeviceThread();
  constexpr int kRecords = 32;
  // Odd records ask for a transfer as part of creation, so both ways from creation to ready are
  // taken.
  for (int i = 0; i < kRecords; ++i) Record(i, i % 2);
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &done] {
      // Each thread repeats the same choices on every run; only the interleaving varies.
      std::mt19937 random(1234 + t);
      for (int step = 0; step < 3000; ++step) {
        const int i = static_cast<int>(random() % kRecords);
        GFX_GPU_RESOURCE* r = &model->records[i];
        switch (random() % 8) {
          // Three of eight draws ask for the object, two ask for a transfer and three do nothing.
          case 0: case 1: case 2: Gfx_RequestGpuObject(r, frame.load(), nullptr); break;
          case 3: Gfx_RequestTransfer(r, GFX_TRANSFER_UPLOAD); break;
          case 4: Gfx_RequestTransfer(r, GFX_TRANSFER_READ_BACK); break;
          default: break;
        }
        if (step % 256 == 0) ++frame;
      }
      ++done;
    });
  for (std::thread& t : threads) t.join();
  // Settles every record before its state is read. Without this the device thread might still be
  // creating or transferring.
  for (int i = 0; i < kRecords; ++i) Gfx_WaitForTransfer(&model->records[i]);
  frame += 8;  // no frame in flight uses the objects any more
  int32_t created = 0;
  for (int i = 0; i < kRecords; ++i) {
    const int32_t state = model->records[i].state;
    EXPECT_TRUE(state == GFX_GPU_NOT_CREATED || state == GFX_GPU_READY) << i << " " << state;
    EXPECT_LE(model->owners[i].creates.load(), 1) << i;
    created += model->owners[i].creates.load();
    // Records are destroyed only here, after the asking threads have joined, so no request can
    // reach a cleared record.
    Gfx_DestroyGpuResource(&model->records[i]);
    EXPECT_EQ(model->records[i].state, 0);
  }
  // The releases happen on the device thread, so a complete pass must go by before they are
  // counted. Each created object then has exactly one release.
  WaitPass();
  EXPECT_EQ(released.load(), created);
}

}  // namespace gpu_resource_test
