/*
 * Checks how a player's textures are composed, first on the request queue alone and then on real
 * pixels. Prepare and Compose turn a player's record into requests in one shared pool, and the
 * worker takes them by kind and then by source name until they are painted, skipped or dropped.
 * The Queue tests read that order without loading a package, while the heap and module tests check
 * the ordering structure and the worker's states. The Composing tests load made-up packages
 * through a batch, run the worker from the update functions and compare texels with the layers'
 * colours. Pool, services and module state are global, so each fixture resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/text/string.h"
#include "engine/thread/thread.h"
#include "league/records/small_accessors.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/dress/dress_low_detail.h"
#include "render/playermodel/player_model_variants.h"
#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_services.h"
#include "render/resource/data_format.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_names.h"
#include "tests/render/playermodel/dress/dress_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/players/player_texture_writer.h"

namespace player_texture_test {

std::u16string Wide(const char* s) { return std::u16string(s, s + std::strlen(s)); }
// Keeps the low byte of each unit, which is enough for the ASCII names here. The pointer must not
// be null, so callers with optional names test it first.
std::string Narrow(const char16_t* s) {
  std::string out;
  for (; *s; ++s) out.push_back(static_cast<char>(*s));
  return out;
}

// Bit 8 marks the created player, with the skin tone from bit 13 and the hair style from bit 16:
// Created(1, 2) gives 0x100 | 0x2000 | 0x20000 = 0x22100. The 5000 lies outside the ids that get a
// chest copy.
PLAYERDATA Created(int32_t skin, int32_t hair) {
  PLAYERDATA r{};
  r.word28 = 5000;
  r.appearance[0] = 0x100u | static_cast<uint32_t>(skin) << 13 | static_cast<uint32_t>(hair) << 16;
  return r;
}
// Bit 8 stays clear, which makes this a roster player. The skin tone matters for rookies, whose
// sources carry it as 03.
PLAYERDATA Roster(uint32_t id) {
  PLAYERDATA r{};
  r.word28 = id;
  r.appearance[0] = 3u << 13;  // skin tone 3
  return r;
}

// The queued requests in the order the worker takes them.
std::vector<PLAYERTEXTURE_REQUEST> RunOrder(const PLAYERTEXTURE_STATE* state = nullptr) {
  // Works on copies, so a test can look at the order and still run or cancel the real requests. A
  // null state takes the requests of all players.
  std::vector<PLAYERTEXTURE_REQUEST> out;
  for (int32_t i = 0; i < PlayerTexture_QueuedCount(); ++i)
    if (!state || PlayerTexture_QueuedRequest(i)->state == state) out.push_back(*PlayerTexture_QueuedRequest(i));
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return PlayerTexture_RequestLess(&a, &b); });
  return out;
}
std::vector<uint32_t> Kinds(const std::vector<PLAYERTEXTURE_REQUEST>& v) {
  std::vector<uint32_t> k;
  for (const auto& r : v) k.push_back(r.kind);
  return k;
}
// Keeps the order of v, so comparing the result checks the sequence as well as the names.
std::vector<std::string> Sources(const std::vector<PLAYERTEXTURE_REQUEST>& v, uint32_t kind) {
  std::vector<std::string> s;
  for (const auto& r : v)
    if (r.kind == kind) s.push_back(Narrow(r.source));
  return s;
}

// The queue on its own: no package is ever found, no file exists.
struct Queue : ::testing::Test {
  MATCH_PLAYER player{};
  PLAYERTEXTURE_STATE state;
  // Unloading first clears what an earlier test left behind; loading then brings the module to the
  // ready state with an empty pool and no worker.
  void SetUp() override {
    PlayerModel_SetPlayerServices(nullptr);
    PlayerTexture_UnloadSharedPackages();
    PlayerTexture_LoadSharedPackages();
  }
  void TearDown() override { PlayerTexture_UnloadSharedPackages(); }
};

TEST_F(Queue, APlainCreatedPlayerQueuesNineRequestsThatRunCopiesMorphFinishesSwapAndLookup) {
  player.row = Created(1, 2);
  PlayerTexture_Prepare(&state, &player, 0);
  const auto order = RunOrder(&state);
  // The kind number decides first: three base copies (0), the morph (3), three finishes (4), the
  // swap (5) and the lookup (6). Names order the requests inside one kind, so the chest comes
  // before the face.
  EXPECT_EQ(Kinds(order), (std::vector<uint32_t>{0, 0, 0, 3, 4, 4, 4, 5, 6}));
  EXPECT_EQ(Sources(order, 0),
            (std::vector<std::string>{"chest_01_color", "face_01_color", RosterRecord_GetHairStyleName(2)}));
  EXPECT_EQ(Sources(order, 3), (std::vector<std::string>{std::string("pchead_") + RosterRecord_GetHairStyleName(2)}));
  EXPECT_EQ(order[7].record, nullptr);  // no live record: the swap copies nothing
  // Targets 0 to 2 wait for their requests. Target 3 has nothing painted into it and counts as
  // done at once, though it is still marked changed below.
  EXPECT_EQ((std::vector<uint32_t>(state.done, state.done + 4)), (std::vector<uint32_t>{0, 0, 0, 1}));
  EXPECT_EQ(state.current, state.previous);
  EXPECT_EQ(state.current->targets[3].changed, 1u);
  // rfind with position 0 is a prefix test; the rest of the context name is left open.
  EXPECT_TRUE(Narrow(state.current->context_name).rfind("ptex", 0) == 0);
  EXPECT_EQ(Narrow(state.current->path), "createpholder.iff");

  // Facial hair adds one overlay each, in the face table's order of names.
  player.row.appearance[1] = 1u << 17 | 2u << 10 | 3u << 21 | 4u | 2u << 13;  // beard, moustache, goatee, brows, colour
  PLAYERTEXTURE_STATE other;
  PlayerTexture_Prepare(&other, &player, 0);
  const auto face = RunOrder(&other);
  // The first two digits are the colour (2) and the last two the style. Beard 1, moustache 2 and
  // goatee 3 count from zero and give 00, 01 and 02, while eyebrow 4 keeps its number.
  EXPECT_EQ(Sources(face, 2),
            (std::vector<std::string>{"beard0200", "eyebrow0204", "goatee0202", "stache0201"}));
  for (const auto& r : face)
    if (r.kind == 2 && Narrow(r.source) == "goatee0202") EXPECT_EQ(std::make_pair(r.x, r.y), std::make_pair(194, 258));
}

TEST_F(Queue, TattooValuesChooseTheLongOrShortLayerAndItsPlace) {
  // A short layer's number is the value less one, so 12 at word 5 gives sho_11. Above the last
  // short value the count restarts with the long layers: 13 gives long_01, and 31 on the other
  // upper arm gives long_19 (31 - 12). The two lower places switch at 46 and 45, so neighbouring
  // values such as 44 and 45 test the border.
  struct ROW {
    int32_t word;
    int32_t shift;
    uint32_t value;
    const char* source;
    const char* scratch;
    int32_t x, y;
  } rows[] = {
      {5, 23, 13, "long_01", "long_temp", 100, 80},  {5, 23, 12, "sho_11", "sho_temp", 60, 80},
      {6, 0, 31, "long_19", "long_temp", 346, 80},   {6, 0, 1, "sho_00", "sho_temp", 330, 80},
      {6, 5, 46, "long_01", "long_temp", 100, 150},  {6, 12, 3, "bic_02", "bic_temp", 330, 150},
      {6, 19, 45, "long_01", "long_temp", 100, 250}, {6, 19, 44, "for_43", "for_temp", 30, 274},
      {7, 0, 2, "l_for_01", "for_temp", 346, 274},
  };
  for (const ROW& row : rows) {
    PLAYERTEXTURE_STATE s;
    // Rebuilding the record removes the previous row's tattoo, so exactly one overlay is expected.
    player.row = Created(0, 0);
    player.row.appearance[row.word] = row.value << row.shift;
    PlayerTexture_Prepare(&s, &player, 0);
    const auto order = RunOrder(&s);
    const auto overlays = Sources(order, 1);
    ASSERT_EQ(overlays, (std::vector<std::string>{row.source})) << row.source;
    for (const auto& r : order)
      if (r.kind == 1) {
        // All tattoos in this table go onto the chest target, whichever arm they belong to.
        EXPECT_EQ(r.target, 2u);
        EXPECT_EQ(Narrow(r.scratch), row.scratch);
        EXPECT_EQ(std::make_pair(r.x, r.y), std::make_pair(row.x, row.y)) << row.source;
      }
    // Requests point at their state, and s ends with this pass, so they are taken out here. That
    // also gives the next row its pool space back.
    PlayerTexture_CancelRequests(&s);
  }
}

TEST_F(Queue, ChangingOnlyTheGogglesDrawsNothingAndMarksTargetThree) {
  player.row = Created(2, 1);
  PlayerTexture_Prepare(&state, &player, 0);
  PlayerTexture_CancelRequests(&state);
  // Stands in for a finished composition. With targets still open, Compose could not be expected
  // to skip their layers.
  for (uint32_t& d : state.done) d = 1;
  PLAYERDATA goggles = player.row;
  goggles.appearance[1] |= 5u << 4;
  GFX_TEXTURE placeholder{};
  state.current->targets[3].texture = &placeholder;
  // Compose compares the old record with the new one to choose the work. These two differ in the
  // goggles bits alone, so no copy or finish is queued.
  ASSERT_EQ(PlayerTexture_Compose(&state, &player.row, &goggles, &player), 1);
  const auto order = RunOrder(&state);
  EXPECT_EQ(Kinds(order), (std::vector<uint32_t>{3, 5, 6}));
  // The swap keeps the address of the new record and not a copy, so the caller must keep that
  // record alive until the swap has run.
  EXPECT_EQ(order[1].record, &goggles);
  // The old pointer is dropped as soon as the work is queued, leaving the target empty until the
  // lookup request has run.
  EXPECT_EQ(state.current->targets[3].texture, nullptr);
  EXPECT_EQ(state.current->targets[3].changed, 1u);
  // The same goggles with every target done leave target 3 alone.
  PlayerTexture_CancelRequests(&state);
  // The first Compose set this flag; without the reset the next check could not tell whether the
  // second one set it again.
  state.current->targets[3].changed = 0;
  ASSERT_EQ(PlayerTexture_Compose(&state, &goggles, &goggles, &player), 1);
  EXPECT_EQ(state.current->targets[3].changed, 0u);
}

TEST_F(Queue, OnlyRookieIdsGetTheChestCopyAndARosterSwapCompletesAtOnce) {
  // The ids sit on both sides of each border: 2122 and 2210 belong to the range and queue the swap
  // plus two chest copies, while 2121 and 2211 queue one request.
  const std::pair<uint32_t, size_t> rows[] = {{2121, 1}, {2122, 3}, {2210, 3}, {2211, 1}};
  for (const auto& [id, count] : rows) {
    PLAYERTEXTURE_STATE s;
    player.row = Roster(id);
    PlayerTexture_Prepare(&s, &player, 0);
    const auto order = RunOrder(&s);
    ASSERT_EQ(order.size(), count) << id;
    if (count == 3) {
      EXPECT_EQ(Sources(order, 7), (std::vector<std::string>{"rookie_03_color", "rookie_lo_03_color"}));
      EXPECT_EQ(Narrow(order[1].scratch), "chest_color");
      EXPECT_EQ(Narrow(order[2].scratch), "chest_color_lo");
    }
    // A roster player has no target to paint, so all four count as done even while his chest
    // copies are still queued.
    EXPECT_EQ((std::vector<uint32_t>(s.done, s.done + 4)), (std::vector<uint32_t>{1, 1, 1, 1}));
    PlayerTexture_CancelRequests(&s);
  }
  player.row = Roster(2211);
  PlayerTexture_Prepare(&state, &player, 0);
  // Called directly, without registering the worker. One call finishes the swap and hands its slot
  // back to the free list.
  PlayerTexture_RunWorker();
  EXPECT_EQ(PlayerTexture_QueuedCount(), 0);
  EXPECT_EQ(PlayerTexture_FreeCount(), PLAYERTEXTURE_POOL_SIZE);
}

TEST_F(Queue, ACompositionThatDoesNotFitThePoolWholeQueuesNothing) {
  // Id 1 is no rookie, so each Compose takes one slot and the loop below can stop at exactly eight
  // free.
  player.row = Roster(1);
  PlayerTexture_Prepare(&state, &player, 0);
  while (PlayerTexture_FreeCount() > 8) ASSERT_EQ(PlayerTexture_Compose(&state, nullptr, &player.row, &player), 1);
  MATCH_PLAYER created{};
  created.row = Created(1, 1);
  PLAYERTEXTURE_STATE other;
  PlayerTexture_Prepare(&other, &created, 0);  // nine wanted, eight free
  EXPECT_EQ(PlayerTexture_QueuedCount(), PLAYERTEXTURE_POOL_SIZE - 8);
  EXPECT_TRUE(RunOrder(&other).empty());
  // This texture and the full done flags stand for a player already on show. The refused Compose
  // must return 0 before it touches either, or he would lose his textures with nothing queued to
  // replace them.
  GFX_TEXTURE shown{};
  other.current->targets[0].texture = &shown;
  for (uint32_t& d : other.done) d = 1;
  EXPECT_EQ(PlayerTexture_Compose(&other, nullptr, &created.row, &created), 0);
  EXPECT_EQ(other.current->targets[0].texture, &shown);  // he keeps his textures
  EXPECT_EQ((std::vector<uint32_t>(other.done, other.done + 4)), (std::vector<uint32_t>{1, 1, 1, 1}));
  // One request freed: it fits.
  PlayerTexture_CancelRequests(&state);
  EXPECT_EQ(PlayerTexture_Compose(&other, nullptr, &created.row, &created), 1);
  EXPECT_EQ(RunOrder(&other).size(), 9u);
}

TEST_F(Queue, AMissingSourceHoldsTheQueueWhileTheBatchIsBusyAndIsSkippedOnceItIsEmpty) {
  // Static so that the lambda below can read it without a capture. It is set separately on the
  // next line because a static's initialiser runs once, even if the test is repeated.
  static int32_t busy;
  busy = 1;
  PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
  s.is_batch_empty = []() -> int32_t { return busy ? 0 : 1; };
  PlayerModel_SetPlayerServices(&s);
  dress_fixture::DRESS_LOADER loader;  // holds no chest texture to copy into
  player.loader = &loader;
  // Id 2150 lies in the rookie range, giving three requests: the swap and two chest copies whose
  // destination the loader cannot find.
  player.row = Roster(2150);
  PlayerTexture_Prepare(&state, &player, 0);
  ASSERT_EQ(PlayerTexture_QueuedCount(), 3);
  PlayerTexture_RunWorker();  // the swap completes; the first copy waits on top
  EXPECT_EQ(Kinds(RunOrder(&state)), (std::vector<uint32_t>{7, 7}));
  PlayerTexture_RunWorker();
  // While the batch is busy the texture may still arrive, so another run leaves both copies where
  // they are.
  EXPECT_EQ(PlayerTexture_QueuedCount(), 2);
  busy = 0;
  // With the batch empty nothing more can arrive, and a single run drops both copies.
  PlayerTexture_RunWorker();
  EXPECT_EQ(PlayerTexture_QueuedCount(), 0);
  PlayerModel_SetPlayerServices(nullptr);
}

TEST_F(Queue, ReleasingWhileSuspendedTakesTheStatesRequestsAlong) {
  // A suspended module has no worker but still accepts requests, so two created players queue 2 *
  // 9 = 18.
  PlayerTexture_Suspend();
  ASSERT_EQ(PlayerTexture_GetModuleState(), PLAYERTEXTURE_POOL_READY);
  auto* doomed = new PLAYERTEXTURE_STATE;
  player.row = Created(1, 1);
  PlayerTexture_Prepare(doomed, &player, 0);
  PlayerTexture_Prepare(&state, &player, 0);
  ASSERT_EQ(PlayerTexture_QueuedCount(), 18);
  // Must come before the delete: queued requests point at the state and would otherwise refer to
  // freed memory once the worker resumes.
  PlayerTexture_Release(doomed);
  delete doomed;
  EXPECT_EQ(PlayerTexture_QueuedCount(), 9);
  EXPECT_EQ(RunOrder(&state).size(), 9u);
}

TEST(PlayerTextureHeap, RandomPushesAndPopsFollowASortedModel) {
  // The fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
  std::mt19937 random(167);
  std::vector<PLAYERTEXTURE_REQUEST> pool(PLAYERTEXTURE_POOL_SIZE);
  PLAYERTEXTURE_HEAP heap{};
  std::vector<uint16_t> free_slots;
  // Filled from the highest index down, because slots are taken from the back: slot 0 goes out
  // first.
  for (int32_t i = PLAYERTEXTURE_POOL_SIZE - 1; i >= 0; --i) free_slots.push_back(static_cast<uint16_t>(i));
  // Serves as a bag of live entries that allows equal keys. Its own order compares strings by code
  // unit, which need not agree with Util_CompareWideStrings, so the test goes through all entries
  // instead of trusting begin().
  std::multimap<std::pair<uint32_t, std::u16string>, uint16_t> model;
  // Names that differ in case, in the last digit or in number length, plus an empty one, put the
  // string comparison under strain.
  const char16_t* names[] = {u"face_01_color", u"Face_01_color", u"beard0102", u"beard0101", u"", u"long_2", u"long_10"};
  auto key = [](const PLAYERTEXTURE_REQUEST& r) { return std::make_pair(r.kind, std::u16string(r.source)); };
  auto less = [](const std::pair<uint32_t, std::u16string>& a, const std::pair<uint32_t, std::u16string>& b) {
    if (a.first != b.first) return a.first < b.first;
    return Util_CompareWideStrings(a.second.c_str(), b.second.c_str()) < 0;
  };
  for (int32_t step = 0; step < 20000; ++step) {
    // Pushes are about twice as likely as pops, so the heap tends to fill up. An empty model
    // forces a push, and a lack of free slots forces a pop.
    const bool push = !free_slots.empty() && (model.empty() || random() % 3 != 0);
    if (push) {
      const uint16_t index = free_slots.back();
      free_slots.pop_back();
      PLAYERTEXTURE_REQUEST& r = pool[index];
      // Slots are reused, so the old request is wiped before the new name is written over it.
      r = PLAYERTEXTURE_REQUEST{};
      r.kind = random() % 8;
      const char16_t* name = names[random() % 7];
      // The extra unit copies the terminator, which the key and the comparison rely on to find the
      // end.
      std::copy(name, name + std::char_traits<char16_t>::length(name) + 1, r.source);
      ASSERT_EQ(PlayerTexture_HeapPush(&heap, pool.data(), index), 1);
      model.emplace(key(r), index);
    } else {
      // Position 0 is the top, and the result is an index into the pool. The entry is still in the
      // model during the check below, which is harmless because no key is less than itself.
      const uint16_t top = PlayerTexture_HeapRemove(&heap, pool.data(), 0);
      // The top is never above any key still in the model.
      for (const auto& entry : model) ASSERT_FALSE(less(entry.first, key(pool[top])));
      // Looked up by slot index, since several entries may share a kind and a name.
      auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.second == top; });
      ASSERT_NE(it, model.end());
      model.erase(it);
      free_slots.push_back(top);
    }
    ASSERT_EQ(heap.count, static_cast<int32_t>(model.size()));
  }
  // A full heap refuses the next push.
  PLAYERTEXTURE_HEAP full{};
  // The heap stores indexes and orders them by the pool's contents, so the requests left from the
  // random run will do. Its capacity equals the pool size, and one push more must return 0.
  for (int32_t i = 0; i < PLAYERTEXTURE_POOL_SIZE; ++i)
    ASSERT_EQ(PlayerTexture_HeapPush(&full, pool.data(), static_cast<uint16_t>(i)), 1);
  EXPECT_EQ(PlayerTexture_HeapPush(&full, pool.data(), 0), 0);
}

TEST(PlayerTextureModule, StateTransitionsFollowTheTable) {
  PlayerModel_SetPlayerServices(nullptr);
  enum OP { LOAD, START, CANCEL, STOP, SUSPEND, UNLOAD };
  // Each state is reached from unloaded: loading gives 2, suspending after it gives 1, and
  // starting the worker gives 3. A failed ASSERT_EQ returns from this lambda alone, not from the
  // test.
  auto reach = [](int32_t state) {
    PlayerTexture_UnloadSharedPackages();
    if (state >= 1) PlayerTexture_LoadSharedPackages();
    if (state == 1) PlayerTexture_Suspend();
    if (state == 3) PlayerTexture_StartWorker(0);
    ASSERT_EQ(PlayerTexture_GetModuleState(), state);
  };
  auto run = [](OP op) {
    switch (op) {
      case LOAD: PlayerTexture_LoadSharedPackages(); break;
      case START: PlayerTexture_StartWorker(1); break;
      case CANCEL: PlayerTexture_CancelRequests(nullptr); break;
      case STOP: PlayerTexture_StopWorker(); break;
      case SUSPEND: PlayerTexture_Suspend(); break;
      case UNLOAD: PlayerTexture_UnloadSharedPackages(); break;
    }
  };
  // from, operation, to (the worker is registered exactly in state 3).
  const int32_t rows[][3] = {
      {0, LOAD, 2},    {1, LOAD, 2},    {2, LOAD, 2},    {3, LOAD, 3},     {0, START, 0},   {1, START, 1},
      {2, START, 3},   {3, START, 3},   {0, CANCEL, 0},  {1, CANCEL, 1},   {2, CANCEL, 2},  {3, CANCEL, 2},
      {0, STOP, 0},    {1, STOP, 1},    {2, STOP, 2},    {3, STOP, 2},     {0, SUSPEND, 0}, {1, SUSPEND, 1},
      {2, SUSPEND, 1}, {3, SUSPEND, 1}, {0, UNLOAD, 0},  {1, UNLOAD, 0},   {2, UNLOAD, 0},  {3, UNLOAD, 0},
  };
  for (const auto& row : rows) {
    reach(row[0]);
    run(static_cast<OP>(row[1]));
    EXPECT_EQ(PlayerTexture_GetModuleState(), row[2]) << row[0] << " op " << row[1];
    EXPECT_EQ(PlayerTexture_IsWorkerRegistered(), row[2] == 3 ? 1 : 0) << row[0] << " op " << row[1];
  }
  // A cancel that leaves requests queued keeps the worker.
  reach(3);
  MATCH_PLAYER a{}, b{};
  a.row = Roster(1);
  b.row = Roster(2);
  PLAYERTEXTURE_STATE sa, sb;
  PlayerTexture_Prepare(&sa, &a, 0);
  PlayerTexture_Prepare(&sb, &b, 0);
  // One request of sb is still queued, so the worker has to stay registered; the second cancel
  // empties the queue and returns the module to ready.
  PlayerTexture_CancelRequests(&sa);
  EXPECT_EQ(PlayerTexture_GetModuleState(), PLAYERTEXTURE_WORKING);
  PlayerTexture_CancelRequests(&sb);
  EXPECT_EQ(PlayerTexture_GetModuleState(), PLAYERTEXTURE_READY);
  PlayerTexture_UnloadSharedPackages();
}

TEST(PlayerTextureModule, SharedPackageTables) {
  // A null marks a row without a file. The reduced set has its own face package and also leaves
  // out rows 5 and 6.
  const char* full[] = {"pcface.iff", "pchair.iff", "pcchest.iff", nullptr, "pcarmtats.iff", "pcfacehair.iff",
                        "pcmorphs.iff", "rookie2.iff"};
  const char* reduced[] = {"pcface_lo.iff", "pchair.iff", "pcchest.iff", nullptr, "pcarmtats.iff", nullptr, nullptr,
                           "rookie2.iff"};
  for (int32_t row = 0; row < 8; ++row) {
    const char16_t* f = PlayerTexture_GetSharedPackageFile(row, 0);
    const char16_t* r = PlayerTexture_GetSharedPackageFile(row, 1);
    // Null becomes an empty string on both sides, since a std::string must not be built from a
    // null pointer.
    EXPECT_EQ(f ? Narrow(f) : "", full[row] ? full[row] : "") << row;
    EXPECT_EQ(r ? Narrow(r) : "", reduced[row] ? reduced[row] : "") << row;
  }
  EXPECT_EQ(PlayerTexture_GetSharedPackageFile(-1, 0), nullptr);
  EXPECT_EQ(PlayerTexture_GetSharedPackageFile(8, 1), nullptr);
  // Wide and narrow text must hash alike, because resources named in narrow text are also looked
  // up by wide names.
  EXPECT_EQ(Util_HashWideString(u"head", 0x7fffffff), "head"_kzhash);
}

// ---- composing from the made-up layer packages, loaded through the batch

struct WORLD {
  // Holds one queued load until the batch is submitted. The path is kept as a pointer, so the
  // caller's string has to live until then.
  struct REQUEST {
    uint32_t hash;
    const char16_t* path;
    KZRESOURCECONTEXT* context;
    LOADING_THREAD_CALLBACK callback;
    uintptr_t user;
  };
  std::vector<REQUEST> queue;
  std::vector<std::u16string> files;
  bool refuse_placeholder = false;
};
// The service lambdas capture nothing and reach the running test's world through this pointer. It
// is valid from SetUp to the end of TearDown.
WORLD* g_world = nullptr;

struct Composing : ::testing::Test {
  package_test::PACKAGE_FILES files;
  KZFILEDEVICE* old_default = nullptr;
  WORLD world;

  void SetUp() override {
    g_world = &world;
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    Gfx_RegisterTextureResourceHandler();
    old_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&files.device);
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    // Each package is entered twice: the device serves its bytes, and the list of names decides
    // whether a load is accepted and whether the file exists. A file missing from the list is
    // refused even if the device has it.
    for (const PLAYER_CONTENT_FILE& f : PlayerTextureWriter_DefaultPackages()) {
      files.Add(f.name, f.bytes);
      world.files.push_back(Wide(f.name.c_str()));
    }
    ASSERT_EQ(world.files.size(), 8u);
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    // Returns 0 for an unknown or refused file, which then does not enter the batch. An accepted
    // load just waits here until submit_batch.
    s.queue_static_load = [](uint32_t hash, const char16_t* path, KZRESOURCECONTEXT* context,
                             LOADING_THREAD_CALLBACK callback, uintptr_t user) -> int32_t {
      if (std::find(g_world->files.begin(), g_world->files.end(), path) == g_world->files.end()) return 0;
      if (g_world->refuse_placeholder && std::u16string(path) == u"createpholder.iff") return 0;
      g_world->queue.push_back({hash, path, context, callback, user});
      return 1;
    };
    s.reset_batch = [] { g_world->queue.clear(); };
    s.submit_batch = [] {
      for (const WORLD::REQUEST& r : g_world->queue)
        Loading_GetService().LoadStaticContext(r.context, r.hash, r.path, nullptr, nullptr, nullptr, r.callback,
                                               r.user, 0, package_test::kTag, __LINE__);
      // From here on is_batch_empty answers 1, although the loading service may still be working
      // on what it was given.
      g_world->queue.clear();
    };
    s.is_batch_empty = []() -> int32_t { return g_world->queue.empty(); };
    s.file_exists = [](const char16_t* path) -> int32_t {
      return std::find(g_world->files.begin(), g_world->files.end(), path) != g_world->files.end();
    };
    PlayerModel_SetPlayerServices(&s);
  }
  void TearDown() override {
    // The order matters: the batch is closed, running loads are waited for and the update
    // functions run once more while services, handlers and file device are still in place. Only
    // then are these taken away.
    PlayerLoader_EndBatch();
    Loading_GetService().WaitForAll();
    KZLIBRARY::RunUpdateFunctions();
    PlayerModel_SetPlayerServices(nullptr);
    Gfx_GetTextureResourceHandler()->Unlink();
    Gfx_GetSceneResourceHandler()->Unlink();
    // The test's device is a member of this fixture and dies with it, so the previous default has
    // to be back before that.
    File_GetFileSystem().SetDefaultDevice(old_default);
    g_world = nullptr;
  }
  // Frames until the queue is empty.
  static bool RunUntilComposed() {
    // The limit turns a stuck queue into a failed test instead of an endless loop. The update
    // functions run the registered worker, and the yield gives the loading thread time.
    for (int32_t i = 0; i < 2000000 && PlayerTexture_QueuedCount() > 0; ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    return PlayerTexture_QueuedCount() == 0;
  }
  // Gives 0 for an unknown file or layer, so a misspelt name shows up as a wrong expected colour.
  static uint32_t Colour(const char* file, const char* name) {
    for (const PLAYER_TEXTURE_LAYER& l : PlayerTextureWriter_Layers(file))
      if (l.name == name) return l.colour;
    return 0;
  }
};

TEST_F(Composing, ACreatedPlayersFaceAndChestArePaintedFromTheirLayers) {
  MATCH_PLAYER player{};
  player.row = Created(2, 1);
  player.row.appearance[1] = 1u << 17;   // beard 1, colour 0
  player.row.appearance[7] = 1u << 7;    // neck tattoo 1
  player.row.appearance[5] = 13u << 23;  // left upper arm: the first long tattoo
  PLAYERLOADER_GAME loader;
  player.loader = &loader;
  // Loads requested between begin and flush are collected and handed over together by the flush.
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&player, 0), 1);
  PlayerLoader_FlushBatch();
  PlayerTexture_StartWorker(0);
  ASSERT_TRUE(RunUntilComposed());

  PLAYERTEXTURE_STATE& state = loader.composition;
  EXPECT_EQ((std::vector<uint32_t>(state.done, state.done + 4)), (std::vector<uint32_t>{1, 1, 1, 1}));
  GFX_TEXTURE* head = PlayerTexture_GetComposedTexture(&state, 0);
  GFX_TEXTURE* hair = PlayerTexture_GetComposedTexture(&state, 1);
  GFX_TEXTURE* chest = PlayerTexture_GetComposedTexture(&state, 2);
  ASSERT_TRUE(head && hair && chest);
  // Target 3 is found but never drawn.
  ASSERT_NE(PlayerTexture_GetComposedTexture(&state, 3), nullptr);
  // Expecting the placeholder package's own goggle colour shows that no layer was painted over it.
  EXPECT_EQ(Gfx_GetTexel(PlayerTexture_GetComposedTexture(&state, 3), 1, 1, 0, 0, 0, 0),
            Colour("createpholder.iff", "goggle"));
  // The face base, the beard from y = 64 * 158 / 512 = 19 down, the neck
  // tattoo at (45, 39).
  EXPECT_EQ(Gfx_GetTexel(head, 60, 2, 0, 0, 0, 0), Colour("pcface.iff", "face_02_color"));
  // Row 25 lies below the beard's upper edge and row 18 just above it, so a shifted overlay would
  // fail one of the two checks. Beard 1 with colour 0 gives the name beard0000.
  EXPECT_EQ(Gfx_GetTexel(head, 5, 25, 0, 0, 0, 0), Colour("pcfacehair.iff", "beard0000"));
  EXPECT_EQ(Gfx_GetTexel(head, 5, 18, 0, 0, 0, 0), Colour("pcface.iff", "face_02_color"));
  EXPECT_EQ(Gfx_GetTexel(head, 46, 40, 0, 0, 0, 0), Colour("pcarmtats.iff", "neck_01"));
  // Lower levels were rebuilt from the painted top level.
  EXPECT_EQ(Gfx_GetTexel(head, 15, 0, 0, 0, 2, 0), Colour("pcface.iff", "face_02_color"));
  EXPECT_EQ(Gfx_GetTexel(hair, 3, 3, 0, 0, 0, 0), Colour("pchair.iff", RosterRecord_GetHairStyleName(1)));
  // At the scale of 64 to 512 the tattoo's place (100, 80) becomes (12, 10), so this texel is its
  // upper left corner. The one at (40, 40) must still show the bare chest.
  EXPECT_EQ(Gfx_GetTexel(chest, 12, 10, 0, 0, 0, 0), Colour("pcarmtats.iff", "long_01"));
  EXPECT_EQ(Gfx_GetTexel(chest, 40, 40, 0, 0, 0, 0), Colour("pcchest.iff", "chest_02_color"));
  EXPECT_EQ(state.current->targets[0].changed, 1u);
  // Dressed: the low-detail floor model's face node samples the composed
  // face, and what it samples is the painted texture.
  EXPECT_EQ(PlayerModel_GetComposedTexture(&player, 0, 0xae2d486au), head);
  {  // the scene lets go of the texture before the package goes
    dress_fixture::DRESS_SCENE face({0x793a1c89u});
    face.ShowAll();
    PLAYERMODEL_FLOOR_NOCLOTH model;
    model.parts[3].instance = face.instance();
    PlayerModel_BindFloorLowColors(&model, &player);
    GFX_TEXTURE* sampled = dress_fixture::SlotTexture(face.Node(0x793a1c89u), PLAYERDRESS_COLOR_SAMPLER);
    EXPECT_EQ(sampled, head);
    if (sampled) EXPECT_EQ(Gfx_GetTexel(sampled, 5, 25, 0, 0, 0, 0), Colour("pcfacehair.iff", "beard0000"));
    // The instance belongs to the scene and the model merely borrows it, so the pointer is cleared
    // before the model ends.
    model.parts[3].instance = nullptr;
  }
  loader.Unload();
}

TEST_F(Composing, AMissingLayerOrPlaceholderIsSkippedOnceLoadingIsIdleAndBlocksNobody) {
  MATCH_PLAYER first{}, second{};
  // The style's name can be formed, but its layer cannot be found, which leaves the copy without a
  // source.
  first.row = Created(0, 30);  // a hair style no package holds
  second.row = Created(1, 1);
  PLAYERLOADER_GAME a, b;
  first.loader = &a;
  second.loader = &b;
  PlayerLoader_BeginBatch();
  world.refuse_placeholder = true;  // the second player's placeholder never arrives
  // The refusal is decided when a load is queued, so the flag has to be up for this call alone.
  // The request still returns 1 without its placeholder.
  ASSERT_EQ(b.RequestLoad(&second, 0), 1);
  world.refuse_placeholder = false;
  ASSERT_EQ(a.RequestLoad(&first, 0), 1);
  PlayerLoader_FlushBatch();
  PlayerTexture_StartWorker(0);
  ASSERT_TRUE(RunUntilComposed());

  // The first player's missing hair layer was skipped: his hair keeps the
  // placeholder, the rest is painted.
  GFX_TEXTURE* hair = PlayerTexture_GetComposedTexture(&a.composition, 1);
  ASSERT_NE(hair, nullptr);
  EXPECT_EQ(Gfx_GetTexel(hair, 1, 1, 0, 0, 0, 0), Colour("createpholder.iff", "hair"));
  EXPECT_EQ(Gfx_GetTexel(PlayerTexture_GetComposedTexture(&a.composition, 0), 1, 1, 0, 0, 0, 0),
            Colour("pcface.iff", "face_00_color"));
  // The second's requests were dropped: nothing finished, nothing found.
  EXPECT_EQ(b.composition.done[0], 0u);
  EXPECT_EQ(PlayerTexture_GetComposedTexture(&b.composition, 0), nullptr);
  a.Unload();
  b.Unload();
}

TEST_F(Composing, EverySharedPackageLoadsAndTheMorphScenesAreFoundByTheCreatedHeadsNames) {
  // An empty batch is enough to bring in the shared packages; no player has to ask for them.
  PlayerLoader_BeginBatch();
  PlayerLoader_FlushBatch();
  // No requests are queued here, so the loop watches the loading service instead. The update after
  // it handles loads that finished between the last update and the idle check.
  for (int32_t i = 0; i < 2000000 && !Loading_GetService().IsIdle(); ++i) {
    KZLIBRARY::RunUpdateFunctions();
    KZTHREAD_PLATFORM::Yield();
  }
  KZLIBRARY::RunUpdateFunctions();
  for (int32_t row = 0; row < PLAYERTEXTURE_SHARED_ROWS; ++row) {
    const char16_t* context = PlayerTexture_GetSharedPackageContext(row);
    // A row without a context has no package, and Narrow below could not take its null file name.
    if (!context) continue;
    const std::string file = Narrow(PlayerTexture_GetSharedPackageFile(row, 0));
    const auto layers = PlayerTextureWriter_Layers(file);
    for (const PLAYER_TEXTURE_LAYER& l : layers)
      EXPECT_NE(Util_FindResource(KZRESOURCE_DATA_KIND, Util_HashWideString(context, KZHASH_NO_LIMIT),
                                  Util_HashString(l.name.c_str(), KZHASH_NO_LIMIT), PLAYERLOADER_TEXTURE_TYPE, 0,
                                  nullptr, 0),
                nullptr)
          << file << " " << l.name;
  }
  MATCH_PLAYER created{};
  created.row = Created(0, 3);
  char16_t head[40];
  ASSERT_TRUE(PlayerNames_BuildHeadPackage(&created.row, 0, head, 40));
  // The name built for the created player's head must also be the name of a scene in the morph
  // package, or his morph would find no source.
  EXPECT_NE(Util_FindResource(KZRESOURCE_DATA_KIND, Util_HashWideString(u"PCMORPHS", KZHASH_NO_LIMIT),
                              Util_HashWideString(head, KZHASH_NO_LIMIT), PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0),
            nullptr)
      << Narrow(head);
}

TEST_F(Composing, ARookiesChestIsCopiedIntoHisHeadPackageWithTheSourcesColourTransform) {
  // His head package holds the chest textures the copy writes into.
  std::vector<uint8_t> head;
  // The grey differs from the source layers, so a copy that did not happen cannot pass the colour
  // checks.
  ASSERT_TRUE(PlayerTextureWriter_BuildPackage(
      {{"chest_color", 16, 1, 0xFF808080u}, {"chest_color_lo", 8, 1, 0xFF808080u}}, &head));
  files.Add("png0001.iff", head);
  // Without this entry queue_static_load would refuse the head package, and the copies would have
  // no destination.
  world.files.push_back(u"png0001.iff");
  MATCH_PLAYER player{};
  player.row = Roster(2150);
  // This number selects the head package: 1 leads to png0001.iff.
  player.row.value58 = 1;
  PLAYERLOADER_GAME loader;
  player.loader = &loader;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&player, 0), 1);
  PlayerLoader_FlushBatch();
  PlayerTexture_StartWorker(0);
  ASSERT_TRUE(RunUntilComposed());
  auto* chest = static_cast<GFX_TEXTURE*>(
      loader.FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERLOADER_TEXTURE_TYPE, Util_HashString("chest_color", KZHASH_NO_LIMIT)));
  auto* low = static_cast<GFX_TEXTURE*>(
      loader.FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERLOADER_TEXTURE_TYPE, Util_HashString("chest_color_lo", KZHASH_NO_LIMIT)));
  ASSERT_TRUE(chest && low);
  // The far corner of the 16-texel texture shows that the copy reached its end.
  EXPECT_EQ(Gfx_GetTexel(chest, 15, 15, 0, 0, 0, 0), Colour("rookie2.iff", "rookie_03_color"));
  EXPECT_EQ(Gfx_GetTexel(low, 0, 0, 0, 0, 0, 0), Colour("rookie2.iff", "rookie_lo_03_color"));
  EXPECT_FALSE(chest->layout.flags & GFX_FORMAT_TRANSFORM);  // the source has none: scale 1, offset 0
  loader.Unload();
}

TEST_F(Composing, ARefreshRebuildsOnlyWhatChangedAndTheSwapTakesTheNewRecord) {
  MATCH_PLAYER player{};
  player.row = Created(1, 1);
  PLAYERLOADER_GAME loader;
  player.loader = &loader;
  PlayerLoader_BeginBatch();
  ASSERT_EQ(loader.RequestLoad(&player, 0), 1);
  PlayerLoader_FlushBatch();
  PlayerTexture_StartWorker(0);
  ASSERT_TRUE(RunUntilComposed());

  // A new skin tone repaints face and chest; the hair stays as it is.
  PLAYERDATA changed = player.row;
  // The three skin bits are cleared before the new tone goes in, since a plain OR would mix both:
  // 0x12100 becomes 0x10100, then 0x18100 with tone 4.
  changed.appearance[0] = (changed.appearance[0] & ~(7u << 13)) | 4u << 13;
  // Changes no layer and serves as a marker that shows whether the swap carried over the whole
  // record.
  changed.value270 = 77;
  // A separate copy, because the swap later overwrites player.row and the old record should not
  // change under the comparison.
  const PLAYERDATA old = player.row;
  ASSERT_EQ(PlayerTexture_Compose(&loader.composition, &old, &changed, &player), 1);
  const auto order = RunOrder(&loader.composition);
  EXPECT_EQ(Sources(order, 0), (std::vector<std::string>{"chest_04_color", "face_04_color"}));
  // The hair target keeps its done flag while face and chest are repainted, so his hair stays
  // usable in the meantime.
  EXPECT_EQ(loader.composition.done[1], 1u);
  ASSERT_TRUE(RunUntilComposed());
  EXPECT_EQ(player.row.value270, 77);  // the swap copied the new record over his row
  EXPECT_EQ(Gfx_GetTexel(PlayerTexture_GetComposedTexture(&loader.composition, 0), 1, 1, 0, 0, 0, 0),
            Colour("pcface.iff", "face_04_color"));
  EXPECT_EQ(Gfx_GetTexel(PlayerTexture_GetComposedTexture(&loader.composition, 1), 1, 1, 0, 0, 0, 0),
            Colour("pchair.iff", RosterRecord_GetHairStyleName(1)));
  loader.Unload();
}

}  // namespace player_texture_test
