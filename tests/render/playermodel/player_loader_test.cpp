#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_lookup.h"
#include "engine/thread/thread.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/sequence_loaders.h"
#include "engine/hash/name_hash.h"
#include "engine/text/format_braces.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "league/records/small_records.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace player_loader_test {

using package_test::Hash;
using package_test::kType;

// The test's load batch: queued requests, posted on submit with the test's
// handlers; what the composition hears.
struct WORLD {
  struct REQUEST {
    uint32_t hash;
    const char16_t* path;
    KZRESOURCECONTEXT* context;
    LOADING_THREAD_CALLBACK callback;
    uintptr_t user;
  };
  std::vector<REQUEST> queue;
  std::vector<std::u16string> queued_paths;
  std::vector<std::u16string> files;  // the memory device answers no file information
  KZRESOURCEHANDLER_SENTINEL* handlers = nullptr;
  int32_t play_type = 0;
  int32_t level = 0;
  // While set, submitted requests wait here until the test releases them,
  // so a completion that asks for the next load cannot also see it finish.
  bool hold = false;
  std::vector<REQUEST> held;
  void Post(const REQUEST& r) const {
    Loading_GetService().LoadStaticContext(r.context, r.hash, r.path, nullptr, handlers, nullptr, r.callback, r.user,
                                           0, package_test::kTag, __LINE__);
  }
  void Release() {
    hold = false;
    for (const REQUEST& r : held) Post(r);
    held.clear();
  }
};
WORLD* g_world = nullptr;

struct Loader : ::testing::Test {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER handler;
  KZRESOURCEHANDLER_SENTINEL handlers;
  KZFILEDEVICE* old_default = nullptr;
  WORLD world;

  void SetUp() override {
    g_world = &world;
    world.handlers = &handlers;
    handler.LinkFront(&handlers);
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    old_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&files.device);
    for (const char* name : {"png0001.iff", "shoe_001_00.iff", "shoe_002_00.iff", "shoe_003_00.iff"}) {
      files.Add(name, Package(name));
      world.files.push_back(std::u16string(name, name + std::strlen(name)));
    }
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.queue_static_load = [](uint32_t hash, const char16_t* path, KZRESOURCECONTEXT* context,
                             LOADING_THREAD_CALLBACK callback, uintptr_t user) -> int32_t {
      if (std::find(g_world->files.begin(), g_world->files.end(), path) == g_world->files.end()) return 0;
      g_world->queue.push_back({hash, path, context, callback, user});
      g_world->queued_paths.push_back(path);
      return 1;
    };
    s.reset_batch = [] { g_world->queue.clear(); };
    s.submit_batch = [] {
      for (const WORLD::REQUEST& r : g_world->queue) {
        if (g_world->hold) g_world->held.push_back(r);
        else g_world->Post(r);
      }
      g_world->queue.clear();
    };
    s.is_batch_empty = []() -> int32_t { return g_world->queue.empty(); };
    s.play_type = []() { return g_world->play_type; };
    s.detail_level = []() { return g_world->level; };
    s.file_exists = [](const char16_t* path) -> int32_t {
      return std::find(g_world->files.begin(), g_world->files.end(), path) != g_world->files.end();
    };
    PlayerModel_SetPlayerServices(&s);
  }
  void TearDown() override {
    PlayerLoader_EndBatch();
    Loading_GetService().WaitForAll();
    Pump([] { return true; });
    PlayerModel_SetPlayerServices(nullptr);
    File_GetFileSystem().SetDefaultDevice(old_default);
    g_world = nullptr;
  }
  // A package whose one item is named after the file.
  static std::vector<uint8_t> Package(const char* name) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data = package_test::Bytes(64, 1);
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(Hash(name), kType, {0}));
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  }
  template <class DONE>
  static bool Pump(DONE done) {
    for (int i = 0; i < 2000000 && !done(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    return done();
  }
  static bool Settle() {
    return Pump([] { return Loading_GetService().IsIdle() != 0; }) && (KZLIBRARY::RunUpdateFunctions(), true);
  }
  static void Wear(PLAYERDATA* row, int32_t shoe) { row->word152 = static_cast<uint32_t>(shoe); }
  // The records the loader's queued compositions will copy (a refresh's
  // swap carries its new record; the first composition's carries none).
  static std::vector<const PLAYERDATA*> Composed(PLAYERLOADER_BASE& l) {
    std::vector<const PLAYERDATA*> out;
    for (int32_t i = 0; i < PlayerTexture_QueuedCount(); ++i) {
      const PLAYERTEXTURE_REQUEST* r = PlayerTexture_QueuedRequest(i);
      if (r->state == &l.composition && r->kind == PLAYERTEXTURE_SWAP && r->record) out.push_back(r->record);
    }
    return out;
  }
  static void* Find(PLAYERLOADER_BASE& l, uint32_t kind, const char* name) {
    return l.FindResource(kind, kType, Hash(name));
  }
};

MATCH_PLAYER Player(int32_t shoe) {
  MATCH_PLAYER p{};
  p.row.value58 = 1;
  p.row.word28 = 900;
  p.row.word152 = static_cast<uint32_t>(shoe);
  return p;
}

TEST_F(Loader, DisabledOrLoadedRequestsNothingAndABatchLoadsHeadAndShoes) {
  MATCH_PLAYER p = Player(1);
  PLAYERLOADER_GAME loader;
  EXPECT_EQ(loader.RequestLoad(&p, 0), 0);  // loading disabled
  EXPECT_FALSE(loader.IsLoaded());
  EXPECT_TRUE(world.queue.empty());
  EXPECT_EQ(Find(loader, PLAYERLOADER_LOOKUP_PLAYER, "png0001.iff"), nullptr);

  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&p, 0), 1);
  EXPECT_EQ(world.queued_paths, (std::vector<std::u16string>{u"png0001.iff", u"shoe_001_00.iff"}));
  EXPECT_EQ(loader.RequestLoad(&p, 0), 0);  // already loaded: nothing more
  EXPECT_EQ(world.queue.size(), 2u);
  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_LOADING);
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());

  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_CURRENT);
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_PLAYER, "png0001.iff"), nullptr);
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_SHOE, "shoe_001_00.iff"), nullptr);
  EXPECT_EQ(Find(loader, PLAYERLOADER_LOOKUP_PLAYER, "shoe_001_00.iff"), nullptr);  // another context
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_ANY, "shoe_001_00.iff"), nullptr);
  // The choice of context is a table of seven kinds: a larger kind answers
  // null.
  for (uint32_t kind : {7u, 8u, 0xffffffffu}) EXPECT_EQ(Find(loader, kind, "png0001.iff"), nullptr) << kind;

  EXPECT_EQ(loader.Unload(), 1);
  EXPECT_EQ(loader.Unload(), 0);
  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_EMPTY);
  EXPECT_EQ(Find(loader, PLAYERLOADER_LOOKUP_ANY, "png0001.iff"), nullptr);
  EXPECT_EQ(Util_FindResourceItem(0, Hash("png0001.iff"), kType, nullptr), nullptr);
}

TEST_F(Loader, TwoShoeChangesWhileLoadingReuseTheSlotAndTheCurrentShoesStayFound) {
  MATCH_PLAYER p = Player(1);
  PLAYERLOADER_GAME loader;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&p, 0), 1);
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());

  PLAYERDATA second = p.row, third = p.row;
  Wear(&second, 2);
  Wear(&third, 3);
  loader.Refresh(&p.row, &second);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_LOADING);
  loader.Refresh(&second, &third);  // B is loading: its completion compares again
  EXPECT_EQ(world.queued_paths.back(), u"shoe_002_00.iff");
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_SHOE, "shoe_001_00.iff"), nullptr);

  // B's load of shoe 2 completes: the player wants shoe 3, so B asks again
  // (held back until the checks below have seen B still loading).
  world.hold = true;
  ASSERT_TRUE(Pump([&] { return world.queued_paths.back() == u"shoe_003_00.iff"; }));
  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_CURRENT);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_LOADING);
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_SHOE, "shoe_001_00.iff"), nullptr);
  EXPECT_TRUE(Composed(loader).empty());

  world.Release();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_SUPERSEDED);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_CURRENT);
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_SHOE, "shoe_003_00.iff"), nullptr);
  EXPECT_EQ(Find(loader, PLAYERLOADER_LOOKUP_SHOE, "shoe_001_00.iff"), nullptr);
  EXPECT_EQ(Util_FindResourceItem(0, Hash("shoe_002_00.iff"), kType, nullptr), nullptr);
  // The pending refresh rebuilds the composed textures once the shoes came.
  EXPECT_EQ(Composed(loader), (std::vector<const PLAYERDATA*>{&third}));

  // The next change frees the superseded slot A and loads into it.
  PLAYERDATA fourth = third;
  Wear(&fourth, 1);
  loader.Refresh(&third, &fourth);
  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_LOADING);
  EXPECT_EQ(world.queued_paths.back(), u"shoe_001_00.iff");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(loader.shoe_states[0], PLAYERLOADER_SHOE_CURRENT);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_SUPERSEDED);
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_SHOE, "shoe_001_00.iff"), nullptr);
}

TEST_F(Loader, ARefreshOutsideTheShoeFieldsGoesToTheBaseOnly) {
  MATCH_PLAYER p = Player(1);
  PLAYERLOADER_GAME loader;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&p, 0), 1);
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  const size_t queued = world.queued_paths.size();

  PLAYERDATA changed = p.row;
  changed.value58 = 9;
  changed.word152 |= (1u << 15) | (1u << 16) | (1u << 30) | (1u << 31);  // bits the comparison leaves out
  loader.Refresh(&p.row, &changed);
  EXPECT_EQ(world.queued_paths.size(), queued);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_EMPTY);
  EXPECT_EQ(Composed(loader), (std::vector<const PLAYERDATA*>{&changed}));

  // A shoe colour (one of the six words before the shoe word) counts.
  changed.editor_values[2] = 5;
  loader.Refresh(&p.row, &changed);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_LOADING);
}

TEST_F(Loader, TwoLoadersOfOneHeadGetTwoContexts) {
  MATCH_PLAYER a = Player(1), b = Player(2);
  PLAYERLOADER_GAME first, second;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(first.RequestLoad(&a, 0), 1);
  ASSERT_EQ(second.RequestLoad(&b, 0), 1);
  EXPECT_NE(first.GetPlayerContext(), second.GetPlayerContext());
  EXPECT_NE(first.GetShoeContext(), second.GetShoeContext());
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  EXPECT_NE(Find(first, PLAYERLOADER_LOOKUP_PLAYER, "png0001.iff"), nullptr);
  EXPECT_NE(Find(second, PLAYERLOADER_LOOKUP_PLAYER, "png0001.iff"), nullptr);
  EXPECT_EQ(Find(first, PLAYERLOADER_LOOKUP_SHOE, "shoe_002_00.iff"), nullptr);
  EXPECT_NE(Find(second, PLAYERLOADER_LOOKUP_SHOE, "shoe_002_00.iff"), nullptr);
  first.Unload();
  EXPECT_NE(Find(second, PLAYERLOADER_LOOKUP_PLAYER, "png0001.iff"), nullptr);
}

TEST_F(Loader, SideWordsAndTheSideThatSearchesEveryContext) {
  const struct {
    int32_t side;
    uint32_t hash;
    const char* cloth;
    const char* logo;
  } sides[] = {{0, 0x4743e164u, "CLOTHHOME", "HOMELOGO"},
               {1, 0x90ca4f65u, "CLOTHAWAY", "AWAYLOGO"},
               {2, 0x4905ed7bu, "CLOTHNONE", "NONELOGO"}};
  PLAYERLOADER_GAME loader;
  for (const auto& s : sides) {
    loader.BuildClothAndLogoNames(s.side);
    EXPECT_EQ(loader.team.context_hash, s.hash);
    EXPECT_EQ(loader.side.context_hash, s.hash);
    EXPECT_EQ(loader.cloth.context_hash, Hash(s.cloth));
    EXPECT_EQ(loader.logo.context_hash, Hash(s.logo));
  }
  MATCH_PLAYER p = Player(1);
  p.row.word116 = 3u << 10;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&p, 0), 1);
  EXPECT_EQ(loader.team.context_hash, 0u);
  EXPECT_EQ(loader.side.context_hash, 0u);
  EXPECT_EQ(loader.logo.context_hash, 0u);
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_TEAM, "png0001.iff"), nullptr);
  EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_SIDE, "shoe_001_00.iff"), nullptr);

  PLAYERLOADER_GAME home;
  MATCH_PLAYER h = Player(1);
  ASSERT_EQ(home.RequestLoad(&h, 0), 1);
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Find(home, PLAYERLOADER_LOOKUP_SIDE, "png0001.iff"), nullptr);  // no "HOME" context is loaded
}

TEST_F(Loader, TheRecordSetUpCopiesMarksAndRequests) {
  PLAYERDATA row{};
  row.value58 = 1;
  row.word152 = 1;
  row.appearance[1] = 3u << 8;
  MATCH_PLAYER p{};
  PLAYERLOADER_GAME loader;
  PlayerLoader_BeginBatch();
  MatchPlayer_InitFromRecord(&p, &row, 1, nullptr, nullptr, &loader, 0, 1, 1, 7, 0);
  EXPECT_EQ(p.roster_row, &row);
  EXPECT_EQ((p.row.word116 >> 10) & 3, 1u);
  EXPECT_TRUE(p.row.word52 & (1u << 14));
  EXPECT_EQ(p.row.appearance[1] & (3u << 8), 0u);
  EXPECT_EQ(p.head_morph, nullptr);  // not a created player
  EXPECT_EQ(p.staff, 1);
  EXPECT_EQ(p.option_word, 7u);
  EXPECT_EQ(p.loader, &loader);
  EXPECT_TRUE(loader.IsLoaded());
  EXPECT_EQ(loader.team.context_hash, 0x90ca4f65u);
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());

  PLAYERDATA next = p.row;
  next.word152 = 2;
  MatchPlayer_Refresh(&p, &next);
  EXPECT_EQ(loader.shoe_states[1], PLAYERLOADER_SHOE_LOADING);
  ASSERT_TRUE(Settle());
  MatchPlayer_Release(&p);
  EXPECT_FALSE(loader.IsLoaded());
  EXPECT_EQ(p.roster_row, nullptr);
  EXPECT_FALSE(p.row.word52 & (1u << 14));
}

}  // namespace player_loader_test

namespace player_loader_test {

// The shoe commercial's cast member: his own packages, then the uniform
// package the commercial gives him into his team slot under a context of
// its own, unloaded with the rest; a loader that asked for no uniform
// leaves the side's uniform context alone.
TEST_F(Loader, AShoeCommercialCastMemberLoadsHisGivenUniformAndUnloadsOnlyWhatHeAskedFor) {
  files.Add("uh123.iff", Package("uh123.iff"));
  files.Add("uh123_lo.iff", Package("uh123_lo.iff"));
  world.files.push_back(u"uh123.iff");
  world.files.push_back(u"uh123_lo.iff");
  auto* code = static_cast<char16_t*>(Main_GetMainHeap()->Alloc(64, 4, KZHEAP_PLACEMENT_DEFAULT, 0, 0));
  ASSERT_NE(code, nullptr);
  const char16_t text[] = u"uh123";
  std::memcpy(code, text, sizeof text);
  UNIFORMDATA uniform{};
  uniform.text8 = code;
  for (int32_t level : {0, 2}) {
    world.level = level;
    world.queued_paths.clear();
    MATCH_PLAYER p = Player(1);
    p.uniform = &uniform;
    SHOECOMMERCIALSEQUENCE_PLAYERLOADER loader;
    PlayerLoader_BeginBatch();
    ASSERT_EQ(loader.RequestLoad(&p, 0), 1);
    const char16_t* want = level == 2 ? u"uh123_lo.iff" : u"uh123.iff";
    EXPECT_EQ(world.queued_paths,
              (std::vector<std::u16string>{u"png0001.iff", u"shoe_001_00.iff", want}));
    EXPECT_NE(loader.UniformKey(), PlayerLoader_GetSideHash(0)) << "his own uniform context";
    PlayerLoader_FlushBatch();
    ASSERT_TRUE(Settle());
    const std::string name = level == 2 ? "uh123_lo.iff" : "uh123.iff";
    EXPECT_NE(Find(loader, PLAYERLOADER_LOOKUP_TEAM, name.c_str()), nullptr);
    EXPECT_EQ(loader.Unload(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Util_FindResourceItem(0, Hash(name.c_str()), kType, nullptr), nullptr) << "gone with him";
    PlayerLoader_EndBatch();
  }
  // Without a uniform code nothing more is asked for, and the unload leaves
  // a context under the side's hash (the side's shown uniform) alone.
  KZSTATICCONTEXT side_uniform;
  world.level = 0;
  PlayerLoader_BeginBatch();
  world.Post({PlayerLoader_GetSideHash(0), u"uh123.iff", &side_uniform, nullptr, 0});
  ASSERT_TRUE(Settle());
  ASSERT_NE(Util_FindContext(&Util_GetResourceRegistry().contexts, PlayerLoader_GetSideHash(0)), nullptr);
  MATCH_PLAYER p = Player(1);
  SHOECOMMERCIALSEQUENCE_PLAYERLOADER plain;
  world.queued_paths.clear();
  ASSERT_EQ(plain.RequestLoad(&p, 0), 1);
  EXPECT_EQ(world.queued_paths.size(), 2u);
  EXPECT_EQ(plain.UniformKey(), PlayerLoader_GetSideHash(0));
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(plain.Unload(), 1);
  ASSERT_TRUE(Settle());
  EXPECT_NE(Util_FindContext(&Util_GetResourceRegistry().contexts, PlayerLoader_GetSideHash(0)), nullptr);
  Util_UnloadContextByHash(PlayerLoader_GetSideHash(0));
  Main_GetMainHeap()->Free(code, 0, 0);
}

}  // namespace player_loader_test

namespace player_loader_test {

// Two live cast members asking for one uniform get two contexts, each
// named "uni" and its own slot's address and hashed from that name; at
// detail level 2 a uniform without its "_lo" package is not asked for (no
// fall back to the full one).
TEST_F(Loader, TwoCastMembersNameTheirUniformContextsApartAndTakeNoFullFallback) {
  files.Add("uh321.iff", Package("uh321.iff"));
  world.files.push_back(u"uh321.iff");
  auto* code = static_cast<char16_t*>(Main_GetMainHeap()->Alloc(64, 4, KZHEAP_PLACEMENT_DEFAULT, 0, 0));
  ASSERT_NE(code, nullptr);
  const char16_t text[] = u"uh321";
  std::memcpy(code, text, sizeof text);
  UNIFORMDATA uniform{};
  uniform.text8 = code;
  SHOECOMMERCIALSEQUENCE_PLAYERLOADER first, second;
  world.level = 0;
  PlayerLoader_BeginBatch();
  MATCH_PLAYER a = Player(1), b = Player(2);
  a.uniform = b.uniform = &uniform;
  world.queued_paths.clear();
  ASSERT_EQ(first.RequestLoad(&a, 0), 1);
  ASSERT_EQ(second.RequestLoad(&b, 0), 1);
  EXPECT_EQ(std::count(world.queued_paths.begin(), world.queued_paths.end(), u"uh321.iff"), 2);
  EXPECT_NE(first.UniformKey(), second.UniformKey());
  for (SHOECOMMERCIALSEQUENCE_PLAYERLOADER* l : {&first, &second}) {
    char16_t name[64];
    ASSERT_GT(Util_FormatBraces(name, 64, u"uni{0:X}", static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&l->team))), 0);
    EXPECT_EQ(l->UniformKey(), Util_HashWideString(name, 0x7fffffff));
  }
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(first.Unload(), 1);
  EXPECT_EQ(second.Unload(), 1);
  ASSERT_TRUE(Settle());
  PlayerLoader_EndBatch();

  world.level = 2;
  PlayerLoader_BeginBatch();
  MATCH_PLAYER c = Player(1);
  c.uniform = &uniform;
  SHOECOMMERCIALSEQUENCE_PLAYERLOADER low;
  world.queued_paths.clear();
  ASSERT_EQ(low.RequestLoad(&c, 0), 1);
  EXPECT_EQ(std::count(world.queued_paths.begin(), world.queued_paths.end(), u"uh321_lo.iff"), 0);
  EXPECT_EQ(std::count(world.queued_paths.begin(), world.queued_paths.end(), u"uh321.iff"), 0) << "no fallback";
  PlayerLoader_FlushBatch();
  ASSERT_TRUE(Settle());
  low.Unload();
  ASSERT_TRUE(Settle());
  PlayerLoader_EndBatch();
  Main_GetMainHeap()->Free(code, 0, 0);
}

}  // namespace player_loader_test
