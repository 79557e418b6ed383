#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/uniform_cache.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace uniform_cache_test {

using package_test::Hash;
using package_test::kType;

// Members of the cache file: a package per uniform whose one item is named
// after the uniform.
const char* const kUniforms[] = {"uh550", "ua550", "r1h006", "r1a006"};

struct Cache : ::testing::Test {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER handler;
  KZFILEDEVICE* old_default = nullptr;

  void SetUp() override {
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    handler.LinkFront(&Util_GetResourceRegistry().handlers);
    old_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&files.device);
  }
  void TearDown() override {
    UniformCache_Destroy();
    Pump([] { return true; });
    handler.Unlink();
    File_GetFileSystem().SetDefaultDevice(old_default);
  }
  void AddCacheFile() {
    std::vector<uint8_t> largest;
    PACKAGE_DESCRIPTION set;
    set.magic = KZPACKAGE_SET_MAGIC;
    for (const char* u : kUniforms) {
      PACKAGE_DESCRIPTION d;
      PACKAGE_WRITER_BLOCK b;
      b.allocator_kind = package_test::kPermanentKind;
      b.data = package_test::Bytes(64, 3);
      d.blocks.push_back(b);
      d.items.push_back(package_test::Item(Hash(u), kType, {0}));
      std::vector<uint8_t> member;
      ASSERT_TRUE(PackageWriter_Build(d, &member));
      const std::string file = std::string("m_") + u + ".iff";
      files.Add(file, member);
      set.members.push_back({Hash(u), std::u16string(file.begin(), file.end())});
      if (member.size() > largest.size()) largest = member;
    }
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.size_override = 4096;
    set.blocks = {b};
    set.member_header_size = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(largest), 1, 0);
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(set, &file));
    files.Add("uniform_cache.iff", file);
  }
  template <class DONE>
  static bool Pump(DONE done) {
    for (int i = 0; i < 2000000 && !done(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    return done();
  }
  static void Settle() {
    ASSERT_TRUE(Pump([] { return Loading_GetService().IsIdle() != 0; }));
    KZLIBRARY::RunUpdateFunctions();
  }
  static std::vector<int32_t> List(int32_t list) {
    UNIFORM_CACHE_SLOT* slots[16];
    const int32_t n = UniformCache_GetList(list, slots, 16);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(static_cast<int32_t>(slots[i] - UniformCache_GetSlot(0)));
    return out;
  }
  static void* Find(uint32_t key, const char* uniform) { return UniformCache_Find(key, kType, Hash(uniform)); }
};

TEST_F(Cache, ARequestBeforeTheOpenIsDoneByItsCallbackAndReleaseFreesTheSlotFirst) {
  AddCacheFile();
  UniformCache_Create(3);
  EXPECT_EQ(UniformCache_GetSlotCount(), 3);
  EXPECT_EQ(UniformCache_Request(11, u"uh550.iff"), Hash("uh550"));
  EXPECT_EQ(UniformCache_Request(12, u"ua550_lo.iff"), Hash("ua550_lo"));  // no such member
  EXPECT_EQ(UniformCache_GetSlot(0)->pending, 1u);
  EXPECT_EQ(List(UNIFORM_CACHE_REQUESTED_LIST), (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(UniformCache_AllLoaded());
  UniformCache_OpenRequested();
  Settle();
  EXPECT_EQ(List(UNIFORM_CACHE_LOADED_LIST), (std::vector<int32_t>{0}));
  EXPECT_EQ(List(UNIFORM_CACHE_FREE_LIST), (std::vector<int32_t>{2, 1}));  // the missing member's slot at the tail
  EXPECT_EQ(UniformCache_GetSlot(1)->state, UNIFORM_CACHE_DONE);
  EXPECT_TRUE(UniformCache_AllLoaded());
  EXPECT_NE(Find(11, "uh550"), nullptr);
  EXPECT_EQ(Find(12, "ua550"), nullptr);
  EXPECT_EQ(Find(99, "uh550"), nullptr);

  UniformCache_Release(99);  // no loaded slot holds it: nothing happens
  EXPECT_EQ(List(UNIFORM_CACHE_LOADED_LIST), (std::vector<int32_t>{0}));
  UniformCache_Release(11);
  EXPECT_EQ(UniformCache_GetSlot(0)->state, UNIFORM_CACHE_OPEN);
  Settle();
  EXPECT_EQ(List(UNIFORM_CACHE_FREE_LIST), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(Find(11, "uh550"), nullptr);

  // The released slot's file stays open: the next request selects at once.
  EXPECT_EQ(UniformCache_Request(13, u"r1h006.iff"), Hash("r1h006"));
  EXPECT_EQ(UniformCache_GetSlot(0)->state, UNIFORM_CACHE_LOADING);
  Settle();
  EXPECT_NE(Find(13, "r1h006"), nullptr);
}

TEST_F(Cache, AFullCacheReturnsTheKeyAndAnInactiveOneAnswersNothing) {
  EXPECT_EQ(UniformCache_Request(5, u"uh550.iff"), 5u);
  EXPECT_TRUE(UniformCache_AllLoaded());
  AddCacheFile();
  UniformCache_Create(2);
  UniformCache_Request(1, u"uh550.iff");
  UniformCache_Request(2, u"ua550.iff");
  EXPECT_EQ(UniformCache_Request(3, u"r1h006.iff"), 3u);
  EXPECT_EQ(List(UNIFORM_CACHE_REQUESTED_LIST), (std::vector<int32_t>{0, 1}));
  UniformCache_Destroy();
  EXPECT_EQ(UniformCache_GetSlotCount(), 0);
  EXPECT_EQ(UniformCache_Find(1, kType, Hash("uh550")), nullptr);

  UniformCache_Create(0);  // active with no slot
  EXPECT_EQ(UniformCache_Request(4, u"uh550.iff"), 4u);
}

TEST_F(Cache, AFailedOpenOfTheCacheFileFreesTheSlotSoTheSetUpIsNotHeld) {
  UniformCache_Create(2);  // no "uniform_cache.iff"
  UniformCache_Request(1, u"uh550.iff");
  UniformCache_OpenRequested();
  Settle();
  EXPECT_TRUE(List(UNIFORM_CACHE_REQUESTED_LIST).empty());
  EXPECT_EQ(List(UNIFORM_CACHE_FREE_LIST), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(UniformCache_GetSlot(0)->state, UNIFORM_CACHE_DONE);
  EXPECT_TRUE(UniformCache_AllLoaded());
  EXPECT_EQ(Find(1, "uh550"), nullptr);
}

// Random requests, opens, loads and releases against a model of the three
// lists: requests take the free list's head to the requested tail; a settled
// open or selection moves a slot to the loaded tail (a member the file has)
// or the free tail (one it lacks); a release puts the slot at the free head.
TEST_F(Cache, RandomisedOperationsKeepTheThreeListsOfTheModel) {
  AddCacheFile();
  constexpr int32_t kSlots = 4;
  UniformCache_Create(kSlots);
  std::deque<int32_t> loaded, free_list = {0, 1, 2, 3}, requested;
  std::vector<uint32_t> key_of(kSlots, 0);
  std::vector<int32_t> known(kSlots, 0);  // the member exists
  std::vector<int32_t> open(kSlots, 0);   // the slot's file is open
  const char16_t* names[] = {u"uh550.iff", u"ua550.iff", u"r1h006.iff", u"r1a006.iff", u"none.iff"};
  RANDOM_GENERATOR rng;
  rng.Seed(165);
  uint32_t next_key = 100;
  std::vector<int32_t> uniform_of(kSlots, 0);
  for (int32_t step = 0; step < 300; ++step) {
    const uint32_t op = rng.Next() % 3;
    if (op == 0) {
      const int32_t which = static_cast<int32_t>(rng.Next() % 5);
      const uint32_t key = next_key++;
      const uint32_t answer = UniformCache_Request(key, names[which]);
      if (free_list.empty()) {
        EXPECT_EQ(answer, key);
      } else {
        const int32_t s = free_list.front();
        free_list.pop_front();
        key_of[s] = key;
        uniform_of[s] = which;
        known[s] = which < 4;
        if (open[s]) {
          // An open file selects at once: a member it lacks fails there and
          // then, one it has loads by the next settle.
          Settle();
          (known[s] ? loaded : free_list).push_back(s);
        } else {
          requested.push_back(s);
        }
      }
    } else if (op == 1) {
      UniformCache_OpenRequested();
      Settle();
      for (int32_t s : requested) {
        open[s] = 1;
        (known[s] ? loaded : free_list).push_back(s);
      }
      requested.clear();
    } else if (!loaded.empty()) {
      const int32_t pick = loaded[rng.Next() % loaded.size()];
      UniformCache_Release(key_of[pick]);
      Settle();
      loaded.erase(std::find(loaded.begin(), loaded.end(), pick));
      free_list.push_front(pick);
    }
    ASSERT_EQ(List(UNIFORM_CACHE_LOADED_LIST), std::vector<int32_t>(loaded.begin(), loaded.end())) << step;
    ASSERT_EQ(List(UNIFORM_CACHE_FREE_LIST), std::vector<int32_t>(free_list.begin(), free_list.end())) << step;
    ASSERT_EQ(List(UNIFORM_CACHE_REQUESTED_LIST), std::vector<int32_t>(requested.begin(), requested.end())) << step;
    for (int32_t s : loaded) {
      const std::u16string name = names[uniform_of[s]];
      const std::string item(name.begin(), name.end() - 4);
      EXPECT_NE(UniformCache_Find(key_of[s], kType, Hash(item.c_str())), nullptr) << step;
    }
    EXPECT_EQ(UniformCache_AllLoaded(), requested.empty() ? 1 : 0) << step;
  }
  UniformCache_ReleaseAll();
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_TRUE(List(UNIFORM_CACHE_LOADED_LIST).empty());
  EXPECT_EQ(List(UNIFORM_CACHE_FREE_LIST).size(), static_cast<size_t>(kSlots));
}

// In historic-roster play a loader names his uniform package, requests it
// into the cache under his team context's hash and, where his own contexts
// have nothing, finds the uniform's resources there; his release frees the
// slot.
TEST_F(Cache, AHistoricLoaderFindsItsUniformThroughTheCache) {
  AddCacheFile();
  PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
  s.play_type = []() -> int32_t { return 6; };
  s.format_uniform_package_name = [](const void*, char16_t* out, int32_t capacity) -> int32_t {
    const char16_t name[] = u"uh550.iff";
    if (capacity < 10) return 0;
    std::copy(name, name + 10, out);
    return 1;
  };
  PlayerModel_SetPlayerServices(&s);
  UniformCache_Create(2);
  MATCH_PLAYER p{};
  p.row.value58 = 1;
  PLAYERLOADER_GAME loader;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&p, 0), 1);
  EXPECT_EQ(std::u16string(loader.team.path), u"uh550.iff");
  EXPECT_NE(loader.UniformKey(), 0u);
  EXPECT_EQ(UniformCache_GetSlot(0)->key, loader.UniformKey());
  UniformCache_OpenRequested();
  Settle();
  EXPECT_TRUE(UniformCache_AllLoaded());
  EXPECT_NE(loader.FindResource(PLAYERLOADER_LOOKUP_TEAM, kType, Hash("uh550")), nullptr);
  loader.ReleaseUniform();
  Settle();
  EXPECT_EQ(loader.FindResource(PLAYERLOADER_LOOKUP_TEAM, kType, Hash("uh550")), nullptr);
  loader.Unload();
  PlayerLoader_EndBatch();
  PlayerModel_SetPlayerServices(nullptr);
}

}  // namespace uniform_cache_test
