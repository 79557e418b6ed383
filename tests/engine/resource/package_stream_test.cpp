/*
 * Exercises streamed packages, whose item data is read on a request thread into a few slots, and
 * the context manager, which queues whole loads onto such a thread. A request claims a slot, an
 * update pass submits waiting slots to the thread, and finished reads reach the handlers and
 * callbacks while the update functions run. Settle drives those frames for streamed contexts, and
 * WaitForAll does the waiting for the manager's loads. The manager's fixture builds on the
 * streamed one and records each completion as an event with a status and a phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/resource/async_context.h"
#include "engine/resource/context_manager.h"
#include "engine/resource/resource_lookup.h"
#include "tests/support/package_test_fixture.h"

namespace package_stream_test {

using namespace package_test;

struct CALLS {
  std::vector<std::pair<uint32_t, bool>> got;  // item name, data given
  // The CALLS object travels as the integer user argument. Null data marks a read that failed or
  // was dropped, and is recorded as false.
  static void Callback(void* data, uint32_t, KZRESOURCECONTEXT*, RESOURCE_ITEM* item, uintptr_t user) {
    reinterpret_cast<CALLS*>(user)->got.push_back({item->name_hash, data != nullptr});
  }
};

struct Streamed : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  TEST_HANDLER handler{kType};
  KZRESOURCEHANDLER_SENTINEL handlers;
  KZASYNCTHREAD thread;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  // Expected contents by item: data[0] belongs to item 1, since item names start at 1.
  std::vector<std::vector<uint8_t>> data;
  void SetUp() override {
    handler.LinkFront(&handlers);
    ASSERT_TRUE(thread.Start("stream-test", 0, 256 * 1024, 0));
    PACKAGE_DESCRIPTION d;
    d.magic = KZPACKAGE_STREAMED_MAGIC;
    // Item reads open the file again through this stored path, not through the path given to Load.
    d.own_path = u"stream.iff";
    PACKAGE_WRITER_BLOCK b;
    // Gives each slot room for 2048 bytes, exactly the size of each item below.
    b.size_override = 2048;
    d.blocks = {b};
    for (uint32_t i = 1; i <= 5; ++i) {
      PACKAGE_WRITER_ITEM item = Item(i, kType, {0});
      data.push_back(Bytes(2048, i));
      item.streamed = {data.back()};
      // Items 1, 3 and 5 are stored with LZ and items 2 and 4 plain, so the tests cover both ways
      // of filling a slot.
      item.streamed_storage = i % 2 ? PACKAGE_STORE_LZ : PACKAGE_STORE_PLAIN;
      d.items.push_back(item);
    }
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("stream.iff", file);
  }
  // Contexts are locals of the test bodies, so they are destroyed before the thread that serves
  // their reads is stopped here.
  void TearDown() override { thread.Stop(); }
  // The slot count and the request thread are set on the context before it loads. The count
  // decides how many items can be in memory at once.
  int Load(KZASYNCCONTEXT* c, uint32_t slots) {
    c->slot_count = slots;
    c->request_thread = &thread;
    std::u16string path = Path("stream.iff");
    return c->Load(1, path.c_str(), &heap.list, &heap.list, &handlers, &handlers, work.data(),
                   static_cast<uint32_t>(work.size()), 0, kTag, 1);
  }
  // Runs frames until the context has nothing waiting or reading.
  void Settle(KZASYNCCONTEXT* c) {
    // A slot is busy while an item waits in it, while its request is not idle or while the request
    // is not done. The limit turns a stuck read into a failure instead of a hang: 10000 frames of
    // at least 1 ms give it ten seconds or more. FAIL leaves only this function, so the caller
    // still runs its own checks.
    for (int frame = 0; frame < 10000; ++frame) {
      bool busy = false;
      for (uint32_t k = 0; k < c->slot_count; ++k) {
        if (c->slots[k].waiting || !c->slots[k].request.idle.load() || !c->slots[k].request.IsDone()) busy = true;
      }
      if (!busy) return;
      // A loaded streamed context registers an update hook, so this call is what makes its passes
      // run.
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Sleep(1000);  // below 1 ms a sleep only polls
    }
    FAIL() << "reads never finished";
  }
};

TEST_F(Streamed, ItemsAreReadOnDemandIntoLeastRecentlyUsedSlots) {
  uint32_t before = heap.Used();
  {
    KZASYNCCONTEXT c;
    ASSERT_EQ(Load(&c, 2), 1);
    EXPECT_EQ(c.hook_registered, 1);
    CALLS calls;
    RESOURCE_ITEM* one = c.FindItem(1, kType, nullptr);
    RESOURCE_ITEM* two = c.FindItem(2, kType, nullptr);
    RESOURCE_ITEM* three = c.FindItem(3, kType, nullptr);
    ASSERT_TRUE(one && two && three);
    // Item states as these tests see them: 2 is not in memory, 1 is on its way in or about to be
    // released, 0 is ready to use.
    EXPECT_EQ(c.GetItemState(one), 2);
    auto cb = reinterpret_cast<uintptr_t>(&calls);
    // GetData on an item that is not in memory returns null and files a request. Although the
    // callback is passed twice, it fires once.
    EXPECT_EQ(c.GetData(one, KZRESOURCE_DATA_KIND, 0, CALLS::Callback, cb), nullptr);
    EXPECT_EQ(c.GetData(one, KZRESOURCE_DATA_KIND, 0, CALLS::Callback, cb), nullptr);  // no second request
    EXPECT_EQ(c.GetItemState(one), 1);
    Settle(&c);
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(calls.got[0], std::make_pair(1u, true));
    EXPECT_EQ(c.GetItemState(one), 0);
    // For an item that is ready the pointer comes back at once. Such a call also counts as a use
    // of the slot, which decides what is replaced below.
    uint8_t* p = static_cast<uint8_t*>(c.GetData(one, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, data[0].data(), 2048), 0);
    c.GetData(two, KZRESOURCE_DATA_KIND, 0, CALLS::Callback, cb);
    Settle(&c);
    p = static_cast<uint8_t*>(c.GetData(two, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, data[1].data(), 2048), 0);
    // Both slots hold an item; touching two makes one the least recent.
    EXPECT_EQ(c.GetItemState(two), 0);
    // Item one was used before item two, so three claims its slot. One changes to state 1
    // immediately and reaches state 2 once the new read has settled, by which time the handler has
    // seen it unbound.
    c.GetData(three, KZRESOURCE_DATA_KIND, 0, CALLS::Callback, cb);
    EXPECT_EQ(c.GetItemState(one), 1);  // about to be released
    EXPECT_EQ(c.GetItemState(two), 0);
    Settle(&c);
    EXPECT_EQ(c.GetItemState(one), 2);
    EXPECT_NE(std::find(handler.unbound.begin(), handler.unbound.end(), 1u), handler.unbound.end());
    p = static_cast<uint8_t*>(c.GetData(three, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, data[2].data(), 2048), 0);
    // Unloading with a waiting request calls none of the callbacks.
    size_t calls_before = calls.got.size();
    c.GetData(one, KZRESOURCE_DATA_KIND, 0, CALLS::Callback, cb);
    EXPECT_EQ(c.Unload(), 1);
    EXPECT_EQ(calls.got.size(), calls_before);
    // The update hook goes with the unload, so later frames no longer reach this context.
    EXPECT_EQ(c.hook_registered, 0);
  }
  EXPECT_EQ(heap.Used(), before);
}

// Handlers find an item's data through the package's chunk look-up: it
// must reach every slot's share, not only the first, or an item read into
// a later slot would never bind (nor unbind when it is released).
struct CHUNK_HANDLER final : KZRESOURCEHANDLER {
  CHUNK_HANDLER() : KZRESOURCEHANDLER(kType) {}
  std::vector<uint32_t> bound, unbound;
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT*, KZRESOURCE_ADDRESS_TRANSLATOR,
                       void*) override {
    // A failed look-up leaves the name out of the list, which is how the test notices that a slot
    // was not reached.
    if (!Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, nullptr)) return 0;
    bound.push_back(item->name_hash);
    return 1;
  }
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override {
    if (!Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, nullptr)) return 0;
    unbound.push_back(item->name_hash);
    return 1;
  }
};

TEST_F(Streamed, AnItemInAnySlotIsFoundByTheChunkLookUp) {
  CHUNK_HANDLER chunks;
  // Both handlers serve kType, so the fixture's one steps aside and leaves the binding to chunks.
  handler.Unlink();
  chunks.LinkFront(&handlers);
  KZASYNCCONTEXT c;
  ASSERT_EQ(Load(&c, 3), 1);
  for (uint32_t name = 1; name <= 3; ++name) c.GetData(c.FindItem(name, kType, nullptr), KZRESOURCE_DATA_KIND, 0, nullptr, 0);
  Settle(&c);
  for (uint32_t name = 1; name <= 3; ++name) {
    RESOURCE_ITEM* item = c.FindItem(name, kType, nullptr);
    ASSERT_EQ(c.GetItemState(item), 0) << name;
    void* data = c.GetData(item, KZRESOURCE_DATA_KIND, 0, nullptr, 0);
    uint32_t size = 0;
    // The look-up through the header must give the very pointer GetData returned, for items in
    // later slots too. The size it reports may exceed the item's 2048 bytes.
    EXPECT_EQ(Util_FindResourceChunk(item, c.header, KZRESOURCE_DATA_KIND, &size), data) << name;
    EXPECT_GE(size, 2048u) << name;
  }
  // A fourth item takes the least recent slot: the one it replaces is
  // unbound, the new one bound.
  c.GetData(c.FindItem(4, kType, nullptr), KZRESOURCE_DATA_KIND, 0, nullptr, 0);
  Settle(&c);
  // The loop above touched the items in the order 1, 2, 3, so item 1 is the least recently used
  // and gives up its slot.
  EXPECT_EQ(chunks.unbound, std::vector<uint32_t>{1u});
  // Sorted so that the comparison does not depend on the order in which the reads were bound.
  std::sort(chunks.bound.begin(), chunks.bound.end());
  EXPECT_EQ(chunks.bound, (std::vector<uint32_t>{1u, 2u, 3u, 4u}));
  // Past the slots' room nothing is found.
  RESOURCE_ITEM* four = c.FindItem(4, kType, nullptr);
  const uint32_t kept = four->offsets[0];
  // Block size plus extra is the first offset beyond the room of all the slots.
  four->offsets[0] = c.header->Block(0)->size + c.header->Block(0)->extra;
  EXPECT_EQ(Util_FindResourceChunk(four, c.header, KZRESOURCE_DATA_KIND, nullptr), nullptr);
  // Put back before Unload, because this handler's Unbind looks the chunk up by this offset.
  four->offsets[0] = kept;
  EXPECT_EQ(c.Unload(), 1);
  chunks.Unlink();
}

TEST_F(Streamed, PassSubmitsByPriorityAndDropsReplacedReads) {
  KZASYNCCONTEXT c;
  ASSERT_EQ(Load(&c, 2), 1);
  // List order is the order of the requests (each claimed slot goes to the tail).
  auto idle_of = [&](uint32_t name) {
    // Searches by name because the context chooses the slot. The result is 0 for a submitted read,
    // 1 for one held back and -1 when no slot waits for that name.
    for (uint32_t k = 0; k < 2; ++k)
      if (c.slots[k].waiting && c.slots[k].waiting->name_hash == name) return c.slots[k].request.idle.load();
    return -1;
  };
  // The three rounds fit one rule: a pass submits a request if no request behind it in the list
  // has an equal or higher priority. With 5 then 3 both go, with 3 then 5 the 3 stays behind, and
  // with 7 then 7 the earlier one stays behind.
  c.RequestItem(c.FindItem(1, 0, nullptr), 5, KZRESOURCE_DATA_KIND, nullptr, 0);
  c.RequestItem(c.FindItem(2, 0, nullptr), 3, KZRESOURCE_DATA_KIND, nullptr, 0);
  c.UpdatePass();
  EXPECT_EQ(idle_of(1), 0);  // 5 then 3: both in one pass
  EXPECT_EQ(idle_of(2), 0);
  // Finishes this round's reads first, since a request left waiting would compete in the next
  // pass.
  Settle(&c);
  c.RequestItem(c.FindItem(3, 0, nullptr), 3, KZRESOURCE_DATA_KIND, nullptr, 0);
  c.RequestItem(c.FindItem(4, 0, nullptr), 5, KZRESOURCE_DATA_KIND, nullptr, 0);
  c.UpdatePass();
  EXPECT_EQ(idle_of(4), 0);  // 3 then 5: only 5 now
  EXPECT_EQ(idle_of(3), 1);
  Settle(&c);
  c.RequestItem(c.FindItem(1, 0, nullptr), 7, KZRESOURCE_DATA_KIND, nullptr, 0);
  c.RequestItem(c.FindItem(2, 0, nullptr), 7, KZRESOURCE_DATA_KIND, nullptr, 0);
  c.UpdatePass();
  EXPECT_EQ(idle_of(2), 0);  // equal: the later one in list order first
  EXPECT_EQ(idle_of(1), 1);
  Settle(&c);

  // A request that takes a slot whose read is running: the earlier item's
  // callback gets null at once and its read is dropped.
  CALLS calls;
  auto cb = reinterpret_cast<uintptr_t>(&calls);
  KZASYNCCONTEXT one;
  ASSERT_EQ(Load(&one, 1), 1);
  // With a single slot, the later request for item 3 has to take the slot in which item 5 is
  // already being read.
  one.RequestItem(one.FindItem(5, 0, nullptr), 0, KZRESOURCE_DATA_KIND, CALLS::Callback, cb);
  one.UpdatePass();
  one.RequestItem(one.FindItem(3, 0, nullptr), 0, KZRESOURCE_DATA_KIND, CALLS::Callback, cb);
  ASSERT_EQ(calls.got.size(), 1u);
  EXPECT_EQ(calls.got[0], std::make_pair(5u, false));
  Settle(&one);
  ASSERT_EQ(calls.got.size(), 2u);
  EXPECT_EQ(calls.got[1], std::make_pair(3u, true));
  // Whether or not the read of item 5 got to its end on the thread, the item must not count as
  // loaded.
  EXPECT_EQ(one.GetItemState(one.FindItem(5, 0, nullptr)), 2);
  EXPECT_EQ(one.GetItemState(one.FindItem(3, 0, nullptr)), 0);
}

TEST_F(Streamed, FailedReadsBindNothingAndDamagedHeadersAreRefused) {
  KZASYNCCONTEXT c;
  ASSERT_EQ(Load(&c, 1), 1);
  // The helper writes slot_count before Load refuses, so the same count is passed and the loaded
  // context stays as it was.
  EXPECT_EQ(Load(&c, 1), 0);  // in use
  CALLS calls;
  // The file disappears before the read opens it again.
  files.device.RemoveFile(Hash("stream.iff"));
  // The header is in memory, so the item is still found and only its read fails. The callback
  // comes once with null, and the item returns to state 2.
  c.GetData(c.FindItem(2, 0, nullptr), KZRESOURCE_DATA_KIND, 0, CALLS::Callback, reinterpret_cast<uintptr_t>(&calls));
  Settle(&c);
  ASSERT_EQ(calls.got.size(), 1u);
  EXPECT_EQ(calls.got[0], std::make_pair(2u, false));
  EXPECT_EQ(c.GetItemState(c.FindItem(2, 0, nullptr)), 2);
  // c is still in scope at the closing heap check, so it must be unloaded by hand for that check
  // to read zero.
  c.Unload();
  // The package's own path may not leave the device it was loaded from.
  {
    PACKAGE_DESCRIPTION d;
    d.magic = KZPACKAGE_STREAMED_MAGIC;
    d.own_path = u"DVD:stream.iff";
    PACKAGE_WRITER_BLOCK b;
    b.size_override = 2048;
    d.blocks = {b};
    PACKAGE_WRITER_ITEM item = Item(1, kType, {0});
    item.streamed = {data[0]};
    d.items = {item};
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("stream.iff", file);
    KZASYNCCONTEXT away;
    // Load opens the path it is given and succeeds. The stored path matters when the item is read,
    // and its device prefix makes that read fail.
    ASSERT_EQ(Load(&away, 1), 1);
    calls.got.clear();
    away.GetData(away.FindItem(1, 0, nullptr), KZRESOURCE_DATA_KIND, 0, CALLS::Callback,
                 reinterpret_cast<uintptr_t>(&calls));
    Settle(&away);
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(calls.got[0], std::make_pair(1u, false));
  }
  KZASYNCCONTEXT none;
  // This context has no slots and is given no request thread or work buffer. Its load is refused
  // and keeps no heap.
  none.slot_count = 0;
  std::u16string path = Path("stream.iff");
  EXPECT_EQ(none.Load(1, path.c_str(), &heap.list, &heap.list, &handlers, &handlers, nullptr, 0, 0, kTag, 1), 0);
  EXPECT_EQ(heap.Used(), 0u);
}

// ------------------------------------------------------------ manager

struct EVENTS {
  // Phase 0 reports the end of a load and phase 2 the end of an unload. Status 0 is success, 1 a
  // failed load and 2 a cancelled one.
  struct CALL {
    uint32_t status, phase;
    KZRESOURCECONTEXT* context;
  };
  std::vector<CALL> calls;
  static void Callback(uint32_t status, uint32_t phase, KZRESOURCE_GLOBAL*, KZRESOURCECONTEXT*, KZRESOURCECONTEXT* c,
                       uint32_t, const char16_t*, uintptr_t user, uintptr_t) {
    reinterpret_cast<EVENTS*>(user)->calls.push_back({status, phase, c});
  }
};

// Holds the request thread inside a request until released.
struct GATE final : KZASYNCTHREAD::REQUEST {
  // entered tells the test that the thread is inside Execute, and open lets it leave. Both are
  // atomic because two threads use them at the same time.
  std::atomic<int> entered{0}, open{0};
  void Execute() override {
    entered = 1;
    while (!open.load()) KZTHREAD_PLATFORM::Sleep(1000);
  }
  void Complete() override {}
};

struct Manager : Streamed {
  KZCONTEXTMANAGER manager;
  KZRESOURCE_GLOBAL registry;
  // The fixture owns the request slots and the manager only borrows them. A slot stays busy until
  // its load has completed or been cancelled.
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST slots[4];
  EVENTS events;
  void SetUp() override {
    // Must come first, because the manager is bound to the thread that is started there.
    Streamed::SetUp();
    ASSERT_EQ(manager.Bind(&thread, work.data(), static_cast<uint32_t>(work.size())), 1);
    EXPECT_EQ(manager.Bind(&thread, nullptr, 0), 0);
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = Bytes(100, 1);
    d.blocks = {b};
    d.items = {Item(7, kType, {0})};
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("plain.iff", file);
  }
  // Queues a load under the name 99 with events as the recorder. A refused call returns 0 and
  // records no event.
  int Queue(int slot, KZRESOURCECONTEXT* c, const std::u16string& path) {
    return manager.QueueLoad(&slots[slot], &registry, c, 99, path.c_str(), &handlers, &heap.list, nullptr, nullptr,
                             EVENTS::Callback, reinterpret_cast<uintptr_t>(&events), 0, 0, kTag, 1);
  }
};

TEST_F(Manager, LoadsCompleteOnTheMainThreadAndLinkIntoTheRegistry) {
  KZSTATICCONTEXT c;
  ASSERT_EQ(Queue(0, &c, Path("plain.iff")), 1);
  EXPECT_EQ(Queue(1, &c, Path("plain.iff")), 0);  // a second load of the same context
  EXPECT_EQ(Queue(0, &c, Path("plain.iff")), 0);  // a busy slot
  EXPECT_EQ(manager.FindRequestByName(99), &slots[0]);
  // The event, the link into the registry and the freed slot all come from the completion, which
  // has run once this returns.
  manager.WaitForAll();
  ASSERT_EQ(events.calls.size(), 1u);
  EXPECT_EQ(events.calls[0].status, 0u);
  EXPECT_EQ(events.calls[0].phase, 0u);
  EXPECT_EQ(registry.contexts.next->owner, &c);
  EXPECT_TRUE(slots[0].IsFree());
  // The slot is free again, so this refusal is due to the context, which is still linked into the
  // registry.
  EXPECT_EQ(Queue(0, &c, Path("plain.iff")), 0);  // already linked
  EXPECT_EQ(manager.UnloadContext(&c, EVENTS::Callback, reinterpret_cast<uintptr_t>(&events), 0), 1);
  ASSERT_EQ(events.calls.size(), 2u);
  EXPECT_EQ(events.calls[1].status, 0u);
  EXPECT_EQ(events.calls[1].phase, 2u);
  EXPECT_TRUE(registry.contexts.Empty());
  // A failed load reports status 1; a path too long for the slot is refused.
  KZSTATICCONTEXT missing;
  // A missing file is accepted here and fails at completion, while a path that is too long is
  // refused by the queue call itself.
  ASSERT_EQ(Queue(1, &missing, Path("missing.iff")), 1);
  manager.WaitForAll();
  EXPECT_EQ(events.calls.back().status, 1u);
  EXPECT_EQ(Queue(1, &missing, Path(std::string(300, 'p'))), 0);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(Manager, UnloadingCancelsQueuedLoadsAndUnloadsRunningOnesAtTheirEnd) {
  // Keeps the request thread occupied, so the load queued next cannot start and is still
  // cancellable.
  GATE gate;
  thread.Submit(&gate);
  while (!gate.entered.load()) KZTHREAD_PLATFORM::Sleep(1000);
  KZSTATICCONTEXT queued;
  ASSERT_EQ(Queue(0, &queued, Path("plain.iff")), 1);
  auto user = reinterpret_cast<uintptr_t>(&events);
  EXPECT_EQ(manager.UnloadContext(&queued, EVENTS::Callback, user, 0), 1);
  // The order is fixed: first the load's own completion, then the unload.
  ASSERT_EQ(events.calls.size(), 2u);
  EXPECT_EQ(events.calls[0].status, 2u);  // completion: cancelled
  EXPECT_EQ(events.calls[1].phase, 2u);
  EXPECT_TRUE(registry.contexts.Empty());
  EXPECT_TRUE(slots[0].IsFree());
  // Lets the thread leave Execute. Without this the load queued further down would never start.
  gate.open = 1;
  manager.WaitForAll();

  // A running load: the handler's bind holds the thread.
  struct SLOW final : KZRESOURCEHANDLER {
    SLOW() : KZRESOURCEHANDLER(kType) {}
    std::atomic<int> entered{0}, open{0};
    // Runs on the request thread in the middle of a load, so blocking here gives a load that has
    // begun but not ended.
    int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override {
      entered = 1;
      while (!open.load()) KZTHREAD_PLATFORM::Sleep(1000);
      return 1;
    }
  } slow;
  // At the front of the list, slow comes before the fixture's handler for the same type.
  slow.LinkFront(&handlers);
  events.calls.clear();
  KZSTATICCONTEXT running;
  ASSERT_EQ(Queue(1, &running, Path("plain.iff")), 1);
  while (!slow.entered.load()) KZTHREAD_PLATFORM::Sleep(1000);
  // 2 means the unload is put off, where 1 means it is done: a running load is not cancelled but
  // unloaded when it ends. The bind is released only afterwards, so the load is certain to be
  // running here.
  EXPECT_EQ(manager.UnloadContext(&running, EVENTS::Callback, user, 0), 2);
  slow.open = 1;
  manager.WaitForAll();
  ASSERT_EQ(events.calls.size(), 2u);
  EXPECT_EQ(events.calls[0].status, 0u);  // the load itself succeeded
  EXPECT_EQ(events.calls[1].status, 0u);  // then it was unloaded
  EXPECT_EQ(events.calls[1].phase, 2u);
  EXPECT_EQ(running.header, nullptr);
  EXPECT_TRUE(registry.contexts.Empty());
  slow.Unlink();
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(Manager, MemberSwitchesAndLoadsUnderAParent) {
  // Built again from the description used in SetUp, only to measure the header for
  // member_header_size. The file itself is already on the device.
  std::vector<uint8_t> plain;
  {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = Bytes(100, 1);
    d.blocks = {b};
    d.items = {Item(7, kType, {0})};
    ASSERT_TRUE(PackageWriter_Build(d, &plain));
  }
  PACKAGE_DESCRIPTION d;
  d.magic = KZPACKAGE_SET_MAGIC;
  PACKAGE_WRITER_BLOCK b;
  b.size_override = 4096;
  d.blocks = {b};
  // Both members name the same file, so a switch shows in which context is loaded and not in the
  // data.
  d.members = {{1, u"plain.iff"}, {2, u"plain.iff"}};
  d.member_header_size = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(plain), 1, 0);
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("set.iff", file);
  KZCONTEXTSET set;
  std::u16string path = Path("set.iff");
  ASSERT_EQ(set.Load(5, path.c_str(), &heap.list, &heap.list, &handlers, &handlers, work.data(),
                     static_cast<uint32_t>(work.size()), 0, kTag, 1),
            1);
  auto user = reinterpret_cast<uintptr_t>(&events);
  KZSTATICCONTEXT first, second;
  ASSERT_EQ(manager.QueueSelectMember(&slots[0], &set, &first, 1, EVENTS::Callback, user, 0, 0, kTag, 1), 1);
  manager.WaitForAll();
  ASSERT_EQ(events.calls.size(), 1u);
  EXPECT_EQ(events.calls[0].status, 0u);
  EXPECT_EQ(set.FirstChild(), &first);  // linked at completion
  EXPECT_NE(set.FindItem(7, kType, nullptr), nullptr);
  // The next switch unloads the current member at once, before posting.
  ASSERT_EQ(manager.QueueSelectMember(&slots[0], &set, &second, 2, EVENTS::Callback, user, 0, 0, kTag, 1), 1);
  EXPECT_EQ(first.header, nullptr);
  manager.WaitForAll();
  EXPECT_EQ(set.FirstChild(), &second);
  EXPECT_EQ(events.calls.back().status, 0u);

  // A load under a parent takes the parent's default lists.
  KZSTATICCONTEXT parent, child;
  std::u16string plain_path = Path("plain.iff");
  ASSERT_EQ(parent.Load(8, plain_path.c_str(), &heap.list, &heap.list, &handlers, &handlers, nullptr, 0, 0, kTag, 1), 1);
  // The parent here is a plain static context, not a set, in spite of the call's name.
  ASSERT_EQ(manager.QueueLoadIntoSet(&slots[1], &parent, &child, 9, plain_path.c_str(), nullptr, nullptr, nullptr,
                                     nullptr, EVENTS::Callback, user, 0, 0, kTag, 1),
            1);
  manager.WaitForAll();
  EXPECT_EQ(parent.FirstChild(), &child);
  EXPECT_EQ(child.default_allocators, &heap.list);
  // Unloading the parent through the manager takes its child along.
  EXPECT_EQ(manager.UnloadContext(&parent, nullptr, 0, 0), 1);
  EXPECT_EQ(child.header, nullptr);
  // The set was loaded directly and not through the manager, so it is unloaded directly, and its
  // current member goes with it.
  set.Unload();
  EXPECT_EQ(second.header, nullptr);
  EXPECT_EQ(heap.Used(), 0u);
}

}  // namespace package_stream_test
