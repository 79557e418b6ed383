// The debug server here is in the test process, on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

#include "engine/core/boot.h"
#include "engine/diag/notification_hook.h"
#include "engine/memory/debug_heap.h"
#include "engine/memory/heap.h"
#include "engine/names/hash_names.h"
#include "tests/support/debug_server_fixture.h"

namespace hash_names_test {

namespace {

std::u16string NameFor(uint32_t hash, uint32_t length) {
  std::u16string s;
  for (uint32_t i = 0; i < length; ++i) s.push_back(static_cast<char16_t>(u'a' + (hash + i) % 26));
  s[0] = static_cast<char16_t>(0x100 + hash % 0x100);  // one character above 255
  return s;
}

// The global client points at a fresh server for each test.
struct SERVED_CACHE {
  TEST_DEBUG_SERVER server;
  void Start() {
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(Util_GetDebugClient().Configure(server.ConfigText().c_str()), 1);
  }
  // The names this server gave leave with it: the next test's server may
  // know none of them.
  ~SERVED_CACHE() {
    Util_GetDebugClient().Configure(nullptr);
    HASH_NAME_CACHE* c = Util_GetHashNameCache();
    UTIL_SCOPED_LOCK hold(c->lock);
    c->entry_end = 0;
    c->name_floor = c->size;
    c->counter = 0;
    c->root = 0;
  }
};

std::u16string Lookup(uint32_t hash) {
  char16_t buffer[HASH_NAME_MAX_CHARACTERS + 1];
  const char16_t* r = Util_LookupHashName(hash, buffer, HASH_NAME_MAX_CHARACTERS + 1);
  return r ? std::u16string(r) : u"<none>";
}

}  // namespace

TEST(HashNames, NullHashAndNoServer) {
  Util_GetDebugClient().Configure(nullptr);
  EXPECT_EQ(Lookup(0), u"(null)");
  EXPECT_EQ(Lookup(0x1234), u"<none>");  // returns at once: no server configured
  char16_t small[4];
  EXPECT_EQ(std::u16string(Util_LookupHashName(0, small, 4)), u"(nu");  // cut and terminated
  EXPECT_EQ(Util_RequestHashName(0x1234, small, 4), 0);
  EXPECT_EQ(small[0], 0);
}

TEST(HashNames, LookupsAreCachedAndUnknownHashesAreNull) {
  SERVED_CACHE s;
  s.server.texts[0xABCD] = u"Player_Model";
  s.server.texts[0x77] = NameFor(0x77, HASH_NAME_MAX_CHARACTERS);
  s.Start();
  EXPECT_EQ(Lookup(0), u"(null)");
  EXPECT_EQ(s.server.text_requests.load(), 0);
  EXPECT_EQ(Lookup(0xABCD), u"Player_Model");
  EXPECT_EQ(Lookup(0xABCD), u"Player_Model");
  EXPECT_EQ(s.server.text_requests.load(), 1);
  EXPECT_EQ(Lookup(0x5555), u"<none>");  // the server does not know it
  EXPECT_EQ(Lookup(0x77), NameFor(0x77, HASH_NAME_MAX_CHARACTERS));  // the longest name
  EXPECT_EQ(s.server.text_requests.load(), 3);
  char16_t name[16];
  ASSERT_EQ(Util_RequestHashName(0xABCD, name, 16), 1);
  EXPECT_EQ(std::u16string(name), u"Player_Model");
}

TEST(HashNames, AServerThatIsConfiguredButAbsentFailsQuickly) {
  KZSOCKETSTREAM probe;
  ASSERT_EQ(probe.OpenListener(0), KZSOCKET_OK);
  std::string text = ":" + std::to_string(probe.local_address.port);
  probe.Close(0.0f);
  ASSERT_EQ(Util_GetDebugClient().Configure(text.c_str()), 1);
  for (uint32_t h = 1; h <= 3; ++h) EXPECT_EQ(Lookup(h), u"<none>");
  Util_GetDebugClient().Configure(nullptr);
}

TEST(HashNames, AFullBlockEvictsTheLeastRecentlyUsed) {
  SERVED_CACHE s;
  // 200 characters: 20 + 402 bytes an entry, 9 fit in the block.
  for (uint32_t h = 1; h <= 10; ++h) s.server.texts[h] = NameFor(h, 200);
  s.Start();
  for (uint32_t h = 1; h <= 9; ++h) ASSERT_EQ(Lookup(h), NameFor(h, 200));
  EXPECT_EQ(s.server.text_requests.load(), 9);
  EXPECT_EQ(Lookup(1), NameFor(1, 200));  // 2 is now the oldest
  EXPECT_EQ(Lookup(10), NameFor(10, 200));
  EXPECT_EQ(s.server.text_requests.load(), 10);
  HASH_NAME_CACHE* cache = Util_GetHashNameCache();
  EXPECT_EQ(cache->EntryCount(), 9u);
  // Every name still cached survived the compaction and needs no request.
  for (uint32_t h : {1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) EXPECT_EQ(Lookup(h), NameFor(h, 200)) << h;
  EXPECT_EQ(s.server.text_requests.load(), 10);
  EXPECT_EQ(Lookup(2), NameFor(2, 200));
  EXPECT_EQ(s.server.text_requests.load(), 11);
}

TEST(HashNames, RandomisedLookupsStayCorrect) {
  SERVED_CACHE s;
  std::mt19937 rng(12345);
  std::vector<uint32_t> hashes;
  for (int i = 0; i < 300; ++i) {
    uint32_t h = rng() | 1;
    hashes.push_back(h);
    s.server.texts[h] = NameFor(h, 1 + rng() % 120);
  }
  s.Start();
  int lookups = 0;
  for (int i = 0; i < 3000; ++i) {
    // Mostly a small hot set, sometimes any name.
    uint32_t h = hashes[(rng() % 4) ? rng() % 20 : rng() % hashes.size()];
    ASSERT_EQ(Lookup(h), s.server.texts[h]) << i;
    ++lookups;
  }
  EXPECT_LT(s.server.text_requests.load(), lookups / 2);  // the hot set stays cached
  // The block is consistent: entries below names, names terminated inside it.
  HASH_NAME_CACHE* c = Util_GetHashNameCache();
  ASSERT_LE(c->entry_end, c->name_floor);
  for (uint32_t i = 0; i < c->EntryCount(); ++i) {
    HASH_NAME_ENTRY* e = c->Entry(i);
    EXPECT_GE(e->name, c->name_floor);
    EXPECT_LT(e->name, c->size);
    EXPECT_GT(e->stamp, 0u);
    EXPECT_LE(e->stamp, c->counter);
  }
}

TEST(HashNames, ConcurrentLookupsGetTheirOwnCopies) {
  SERVED_CACHE s;
  for (uint32_t h = 1; h <= 64; ++h) s.server.texts[h] = NameFor(h, 60 + h);
  s.Start();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 rng(t);
      for (int i = 0; i < 400; ++i) {
        uint32_t h = 1 + rng() % 64;
        if (Lookup(h) != s.server.texts[h]) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

namespace {

uint32_t First(uint32_t a, uint32_t b, uint32_t c, uint32_t d, void* context) {
  *static_cast<int*>(context) += 1;
  return a + b + c + d;
}

struct CHAIN {
  KZNOTIFICATION_CALLBACK previous;
  void* previous_context;
  int calls = 0;
};

uint32_t Second(uint32_t a, uint32_t b, uint32_t c, uint32_t d, void* context) {
  CHAIN* chain = static_cast<CHAIN*>(context);
  ++chain->calls;
  return 1000 + Util_CallNotificationHook(a, b, c, d, chain->previous, chain->previous_context);
}

}  // namespace

TEST(NotificationHook, ChainsThroughTheSavedPair) {
  KZNOTIFICATION_CALLBACK cb = nullptr;
  void* ctx = nullptr;
  Util_SetNotificationHook(nullptr, nullptr);
  EXPECT_EQ(Util_CallNotificationHook(1, 2, 3, 4, nullptr, nullptr), 0u);
  int first_calls = 0;
  Util_SetNotificationHook(First, &first_calls);
  CHAIN chain;
  Util_GetNotificationHook(&chain.previous, &chain.previous_context);
  Util_SetNotificationHook(Second, &chain);
  Util_GetNotificationHook(&cb, &ctx);
  EXPECT_EQ(Util_CallNotificationHook(1, 2, 3, 4, cb, ctx), 1010u);
  EXPECT_EQ(chain.calls, 1);
  EXPECT_EQ(first_calls, 1);
  Util_SetNotificationHook(nullptr, nullptr);
}

TEST(DebugHeap, OneHeapSharedThroughTheBootBlock) {
  KZHEAPINTERFACE* heap = Util_GetDebugHeap();
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(Util_GetDebugHeap(), heap);
  EXPECT_EQ(Util_FindBootEntry(Util_GetBootModuleData(), KZDEBUGHEAP_BOOT_KEY), heap);
  void* a = heap->Alloc(4096, 0, 4, HASH_NAME_FILE_HASH, 1);
  void* b = heap->Alloc(100, 16, 4, HASH_NAME_FILE_HASH, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
  heap->Free(a, HASH_NAME_FILE_HASH, 3);
  heap->Free(b, HASH_NAME_FILE_HASH, 4);
}

}  // namespace hash_names_test
