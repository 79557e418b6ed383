/*
 * Checks the records kept for each side's off-ball call, the drink prop, the mascot switches, the
 * release of the model parts and the fix-up of stored animation graphs. The first group runs on a
 * match fixture with recording callbacks, so a test can compare both the state left behind and the
 * exact order of calls made to the layers above. The graph tests need no match: they build a small
 * graph by hand in window pages, damage or fill it, and check which words the fix-up rewrites. The
 * last one also loads a package, from which nodes find their animations by name and kind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/memory/main_heap.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/players/order/model_parts.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "gameplay/players/sideline/side_records.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace side_records_test {

using match_fixture::MATCH_TEST;

// What the layers above were asked, in order.
struct CALLS {
  std::vector<std::string> log;
  // Stands in for the real prop slot: the create and remove callbacks switch it and the active
  // query reads it, so the code under test sees the result of its own calls.
  int32_t slot_active = 0;
};
// The recording lambdas capture nothing and reach the running test's log through this pointer. It
// is null outside a test, so the callbacks must not run then.
CALLS* calls = nullptr;

void Log(std::string s) { calls->log.push_back(std::move(s)); }

// Numbers are logged without separators: "side 1001" is side 1, key 0, column 0, index 1. The
// value returned is 40 plus the side, so a stored 41 shows that side 1 was asked.
PLAYER_SIDE_SERVICES RecordingServices() {
  PLAYER_SIDE_SERVICES s{};
  s.side_value = [](int32_t side, int32_t key, int32_t column, int32_t index) {
    Log("side " + std::to_string(side) + std::to_string(key) + std::to_string(column) + std::to_string(index));
    return 40 + side;
  };
  s.show_off_ball_call = [](int32_t home, int32_t a, int32_t b) {
    Log("show " + std::to_string(home) + std::to_string(a) + std::to_string(b));
  };
  s.hide_off_ball_call = [](int32_t home) { Log("hide " + std::to_string(home)); };
  s.clear_call_panels = [] { Log("panels"); };
  s.create_prop_slot = [](int32_t slot) {
    Log("create " + std::to_string(slot));
    calls->slot_active = 1;
  };
  s.remove_prop_slot = [](int32_t slot) {
    Log("remove " + std::to_string(slot));
    calls->slot_active = 0;
  };
  s.is_prop_slot_active = [](int32_t) { return calls->slot_active; };
  return s;
}

class SIDE_RECORDS : public MATCH_TEST {
 protected:
  // The log is cleared last, so that a test starts empty even if the resets call a service.
  void SetUp() override {
    MATCH_TEST::SetUp();
    calls = &calls_;
    const PLAYER_SIDE_SERVICES s = RecordingServices();
    Player_SetSideServices(&s);
    Player_ResetOffBallCalls();
    Player_ResetDrinkProp();
    calls_.log.clear();
  }
  // The services are removed before the resets and before `calls` becomes null, so no late
  // callback can log through a null pointer. Suppression is lifted here as well, since a test that
  // stops at a failed assertion would otherwise leave it on for the next one.
  void TearDown() override {
    Player_SetSideServices(nullptr);
    Player_ResetOffBallCalls();
    Player_ResetDrinkProp();
    Player_SetMascotsSuppressed(0);
    calls = nullptr;
    MATCH_TEST::TearDown();
  }
  // Compared field by field, so padding bytes between the members cannot make equal records
  // differ.
  static bool Same(const OFF_BALL_CALL_RECORD& a, const OFF_BALL_CALL_RECORD& b) {
    return a.caller == b.caller && a.target == b.target && a.team == b.team && a.game_state_id == b.game_state_id &&
           a.state == b.state && a.side_value == b.side_value && a.slot == b.slot;
  }
  // A reset record is not all zero: the game state id is 10 and the slot -1.
  static bool IsReset(const OFF_BALL_CALL_RECORD& r) {
    return Same(r, OFF_BALL_CALL_RECORD{nullptr, nullptr, nullptr, 10, 0, 0, -1});
  }
  CALLS calls_;
};

TEST_F(SIDE_RECORDS, ShownAndSilentCalls) {
  Start();
  GameType_SetState(8);
  GAME_ACTOR* caller = Slot(Away(), 1);
  GAME_ACTOR* target = Slot(Away(), 4);
  OFF_BALL_CALL_RECORD* away = Player_GetOffBallCallRecord(Away());
  // The away team is side 1 for `side_value` but home 0 for the show and hide callbacks, hence
  // "side 1001" next to "show 014". The record keeps the current game state, 8, together with the
  // value 41 that the callback returned.
  Player_StartOffBallCall(1, caller, target, Away(), 4, away);
  EXPECT_TRUE(Same(*away, {caller, target, Away(), 8, OFF_BALL_CALL_SHOWN, 41, 4}));
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"side 1001", "show 014"}));
  EXPECT_EQ(Player_IsOffBallCallShown(Away()), 1);
  EXPECT_EQ(Player_IsOffBallCallShown(Home()), 0);
  EXPECT_EQ(Player_GetOffBallCallTarget(Away()), target);

  // The rules code writes a silent call directly: no target, and ending it
  // changes nothing and calls nothing.
  OFF_BALL_CALL_RECORD* home = Player_GetOffBallCallRecord(Home());
  *home = {Slot(Home(), 2), Slot(Home(), 3), Home(), 8, OFF_BALL_CALL_SILENT, 0, 3};
  const OFF_BALL_CALL_RECORD before = *home;
  calls_.log.clear();
  EXPECT_EQ(Player_IsOffBallCallSilent(Home()), 1);
  EXPECT_EQ(Player_GetOffBallCallTarget(Home()), nullptr);
  Player_EndOffBallCall(Home());
  EXPECT_TRUE(Same(*home, before));
  EXPECT_TRUE(calls_.log.empty());

  // Ending the shown call clears the panels, then hides the away side's call.
  Player_EndOffBallCall(Away());
  EXPECT_TRUE(IsReset(*away));
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"panels", "hide 0"}));
  calls_.log.clear();
  // Unlike ending a call, a reset also wipes a silent one, and it hides the side's call without
  // clearing the panels.
  Player_ResetOffBallCall(Home());
  EXPECT_TRUE(IsReset(*home));
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"hide 1"}));

  // The game start resets both records and the mark without the overlay.
  *home = before;
  Player_GetRecentPlayerMark()->value = 7;
  Player_GetRecentPlayerMark()->is_set = 1;
  EXPECT_EQ(Player_GetRecentMarkValue(), 7);
  calls_.log.clear();
  Player_ResetOffBallCalls();
  EXPECT_TRUE(IsReset(*home));
  EXPECT_EQ(Player_GetRecentMarkValue(), 0);
  EXPECT_EQ(Player_GetRecentPlayerMark()->is_set, 0);
  EXPECT_TRUE(calls_.log.empty());
}

TEST_F(SIDE_RECORDS, OnlyTheHomeRecordNamesTheHomeRecord) {
  Start();
  OFF_BALL_CALL_RECORD* home = Player_GetOffBallCallRecord(Home());
  OFF_BALL_CALL_RECORD* away = Player_GetOffBallCallRecord(Away());
  EXPECT_NE(home, away);
  TEAM_GAME_RECORD stranger{};
  for (const TEAM_GAME_RECORD* team : {static_cast<const TEAM_GAME_RECORD*>(nullptr),
                                       static_cast<const TEAM_GAME_RECORD*>(&stranger)})
    EXPECT_EQ(Player_GetOffBallCallRecord(team), away);
  away->state = OFF_BALL_CALL_SHOWN;
  away->target = Slot(Away(), 2);
  // A null team is answered from the away record, so a caller without a team gets the away side's
  // state and not a plain no.
  EXPECT_EQ(Player_IsOffBallCallShown(nullptr), 1);
  EXPECT_EQ(Player_GetOffBallCallTarget(&stranger), Slot(Away(), 2));
}

TEST_F(SIDE_RECORDS, DrinkPropLifecycle) {
  DRINK_PROP_STATE* d = Player_GetDrinkPropState();
  // This reset leaves the prop enabled, while `Player_ResetDrinkProp` at the end of the test
  // leaves it disabled. The two are not interchangeable.
  Player_ResetDrinkPropState();
  EXPECT_EQ(d->enabled, 1);
  EXPECT_EQ(d->loaded, 0);
  EXPECT_EQ(d->load_result, 1);
  EXPECT_EQ(d->load_requested, 0);

  // Unrequested: only the team is cleared.
  TEAM_GAME_RECORD team{};
  // With `load_requested` at 0 the release must not touch the other fields. The 5 is a value no
  // other step here writes, so any reset of it would show.
  d->team = &team;
  d->loaded = 1;
  d->load_result = 5;
  Player_ReleaseDrinkProp();
  EXPECT_EQ(d->team, nullptr);
  EXPECT_EQ(d->loaded, 1);
  EXPECT_EQ(d->load_result, 5);
  EXPECT_EQ(d->enabled, 1);
  EXPECT_TRUE(calls_.log.empty());

  // A failed load leaves the prop uncreated.
  d->loaded = 0;
  d->load_requested = 1;
  Player_GetEffectSlot(DRINK_PROP_SLOT)->off = 0;
  Player_OnDrinkPropLoaded(0);
  EXPECT_EQ(d->load_result, 0);
  EXPECT_EQ(d->loaded, 0);
  EXPECT_EQ(Player_GetEffectSlot(DRINK_PROP_SLOT)->off, 0);
  EXPECT_TRUE(calls_.log.empty());
  // The successful load sets `off` in the effect slot and creates the prop. The create callback
  // marks the slot active, which is what stops the repeated call below from creating it again.
  Player_OnDrinkPropLoaded(1);
  EXPECT_EQ(d->loaded, 1);
  EXPECT_EQ(Player_GetEffectSlot(DRINK_PROP_SLOT)->off, 1);
  Player_OnDrinkPropLoaded(1);  // the slot is active: not made twice
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"create 1"}));

  d->team = &team;
  // This time a load was requested, so the release removes the prop and returns the load fields to
  // their starting values, ready for another request.
  Player_ReleaseDrinkProp();
  EXPECT_EQ(calls_.log.back(), "remove 1");
  EXPECT_EQ(d->loaded, 0);
  EXPECT_EQ(d->load_result, 1);
  EXPECT_EQ(d->load_requested, 0);
  EXPECT_EQ(d->team, nullptr);

  // The gameplay end: the prop goes when its slot is active, the record to
  // its reset value.
  calls_.slot_active = 1;
  calls_.log.clear();
  Player_ResetDrinkProp();
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"remove 1"}));
  EXPECT_EQ(d->enabled, 0);
  EXPECT_EQ(d->load_result, 1);
  EXPECT_EQ(Player_GetEffectSlot(4), nullptr);
  EXPECT_EQ(Player_GetEffectSlot(-1), nullptr);
}

TEST_F(SIDE_RECORDS, MascotSwitches) {
  // The callbacks are installed before `Start`, after which a mascot is expected to exist.
  ACTOR_VENUE_SERVICES venue{};
  venue.mascot_ready = [] { return 1; };
  venue.home_mascot_byte = [] { return 0x01u; };
  Actor_SetVenueServices(&venue);
  Start();
  GAME_ACTOR* mascot = Actor_GetKindHead(ACTOR_KIND_MASCOT);
  ASSERT_NE(mascot, nullptr);
  // Both starting values are tried, because code that toggled the skip bit would pass from 0 and
  // fail from 1.
  for (uint32_t before : {0u, 1u}) {
    mascot->flags = (mascot->flags & ~ACTOR_FLAG_SKIP) | before;
    Player_SetMascotsActive(0);
    EXPECT_EQ(mascot->flags & ACTOR_FLAG_SKIP, ACTOR_FLAG_SKIP);
    Player_SetMascotsActive(1);
    EXPECT_EQ(mascot->flags & ACTOR_FLAG_SKIP, 0u) << before;
  }
  // Built from the tail, since each link points at the next: ball, first, second. The search must
  // pass over the ball and stop at the first link of kind 4, not the last.
  ACTOR_ATTACHMENT second{4, nullptr, nullptr};
  ACTOR_ATTACHMENT first{4, &second, nullptr};
  ACTOR_ATTACHMENT ball{ACTOR_ATTACHMENT_BALL, &first, nullptr};
  GAME_ACTOR* player = Slot(Home(), 1);
  player->attachments = &ball;
  EXPECT_EQ(Player_FindKind4Attachment(player), &first);
  player->attachments = nullptr;
  EXPECT_EQ(Player_FindKind4Attachment(player), nullptr);
  EXPECT_EQ(Player_FindKind4Attachment(nullptr), nullptr);

  // Suppressed at the next game start: no mascot.
  Actor_ClearActorList();
  Player_SetMascotsSuppressed(1);
  EXPECT_EQ(Actor_AllocateMascots(1, 0), 0);
  EXPECT_EQ(Actor_GetKindHead(ACTOR_KIND_MASCOT), nullptr);
  Player_SetMascotsSuppressed(0);
  EXPECT_EQ(Actor_AllocateMascots(1, 0), 1);
}

namespace parts {
// Kept at namespace scope because the release callback captures nothing and has no other place to
// record to.
std::vector<std::pair<int32_t, void*>> released;
}  // namespace parts

TEST_F(SIDE_RECORDS, ModelPartsReleasedSecondFirstThirdThenTheBlock) {
  PLAYER_MODEL_SERVICES models{};
  models.part_size = [](int32_t) { return 16u; };
  models.part_alignment = [](int32_t) { return 16u; };
  // Returning the place it was given makes each component's address its position in the shared
  // block, so the released pointers can be compared directly with `model_parts`.
  models.create_part = [](int32_t, void* place, const PLAYERDATA*) { return place; };
  models.release_part = [](int32_t part, void* component) { parts::released.push_back({part, component}); };
  Player_SetModelServices(&models);
  parts::released.clear();
  Start();
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  // Collected before the release, which sets the pointers to null. The inner order 1, 0, 2 is the
  // order expected for each player, and the players follow in state order.
  std::vector<std::pair<int32_t, void*>> expected;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    for (int32_t k : {1, 0, 2})
      if (states[i].model_parts[k]) expected.push_back({k, states[i].model_parts[k]});
  ASSERT_EQ(expected.size(), 3u * 2 * match_fixture::kSideRows);
  ASSERT_NE(Player_GetModelPartsBlock(), nullptr);
  // Room is reserved before the heap is counted, so that recording the releases cannot allocate
  // between the two counts.
  parts::released.reserve(expected.size());
  const uint32_t held = Main_GetMainHeap()->GetAllocatedCount();
  Player_ReleaseModelParts();
  EXPECT_EQ(parts::released, expected);
  // All parts share one allocation, so the count drops by exactly one however many parts were
  // released.
  EXPECT_EQ(Main_GetMainHeap()->GetAllocatedCount(), held - 1) << "the block is freed";
  EXPECT_EQ(Player_GetModelPartsBlock(), nullptr);
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    for (void* p : states[i].model_parts) EXPECT_EQ(p, nullptr);
  // A second release and the next game start find nothing held twice.
  parts::released.clear();
  Player_ReleaseModelParts();
  EXPECT_TRUE(parts::released.empty());
  Player_ResetGameState();
  EXPECT_NE(Player_GetModelPartsBlock(), nullptr);
  // The block made by the reset is released while the services are still installed, because the
  // release goes through their `release_part`.
  Player_ReleaseModelParts();
  Player_SetModelServices(nullptr);
}

// ------------------------------------------------- animation graphs

// A stored graph in window pages: header, two nodes, one entry in each of
// lists B to F and in transition list 3. Every pointer word inside the
// lists holds 1 (itself) unless a test changes it.
struct GRAPH_BLOB {
  static constexpr uint32_t kSize = 304;
  // Offsets of the pieces, packed without gaps: the header ends at 136, two nodes of 40 bytes
  // reach 216, list B takes 24 bytes to 240, C 8, D 12, E 4, F 16, and transition list 3 fills 280
  // to 304. A longer list therefore runs into its neighbour or past the end.
  static constexpr uint32_t kNodes = 136, kB = 216, kC = 240, kD = 248, kE = 260, kF = 264, kT3 = 280;
  // Window pages are needed because a fixed-up pointer is a 32-bit window offset, which memory
  // outside the window does not have.
  uint8_t* p = static_cast<uint8_t*>(Window_AllocPages(kSize, 1));
  GRAPH_BLOB() {
    std::memset(p, 0, kSize);
    ANIM_GRAPH* g = Graph();
    g->node_count = 2;
    g->list_b_count = g->list_c_count = g->list_d_count = g->list_e_count = g->list_f_count = 1;
    g->transition_counts[3] = 1;
    Point(offsetof(ANIM_GRAPH, nodes), kNodes);
    Point(offsetof(ANIM_GRAPH, list_b), kB);
    Point(offsetof(ANIM_GRAPH, list_c), kC);
    Point(offsetof(ANIM_GRAPH, list_d), kD);
    Point(offsetof(ANIM_GRAPH, list_e), kE);
    Point(offsetof(ANIM_GRAPH, list_f), kF);
    // The transition lists are four-byte words, so byte 12 is entry 3, matching the count set
    // above.
    Point(offsetof(ANIM_GRAPH, transitions) + 12, kT3);
    Point(offsetof(ANIM_GRAPH, link_76), 8);
    for (uint32_t at : Links()) W(at) = 1;
  }
  ~GRAPH_BLOB() { Window_FreePages(p, kSize); }
  ANIM_GRAPH* Graph() { return reinterpret_cast<ANIM_GRAPH*>(p); }
  ANIM_GRAPH_NODE* Node(int32_t i) { return reinterpret_cast<ANIM_GRAPH_NODE*>(p + kNodes) + i; }
  uint32_t& W(uint32_t at) { return *reinterpret_cast<uint32_t*>(p + at); }
  // Stored pointers are relative to their own field, plus one: a field at 252 that points to 260
  // holds 9. The added one keeps 0 free for "none" and makes 1 mean the field itself. A target
  // before its field wraps around as an unsigned number.
  void Point(uint32_t field, uint32_t target) { W(field) = target - field + 1; }
  // The pointer words inside nodes and lists.
  static std::vector<uint32_t> Links() {
    return {kNodes + 28, kNodes + 36, kNodes + 40 + 28, kNodes + 40 + 36, kB + 16, kB + 20, kC + 4, kD, kE, kF,
            kT3 + 4,     kT3 + 8,     kT3 + 12,         kT3 + 16};
  }
  // The value a link that held 1 must have after the fix-up: the window offset of the word itself.
  uint32_t Self(uint32_t at) { return Window_ToOffset(p + at); }
};

TEST(SIDE_RECORDS_GRAPH, StoredPointersBecomeAddressesAndOneIsTheFieldItself) {
  GRAPH_BLOB b;
  b.W(GRAPH_BLOB::kC + 4) = 0;  // none stays none
  ASSERT_EQ(Player_CheckAnimGraph(b.p, GRAPH_BLOB::kSize), 1);
  ASSERT_EQ(Player_FixUpAnimGraph(b.p, GRAPH_BLOB::kSize), 1);
  ANIM_GRAPH* g = b.Graph();
  EXPECT_EQ(g->nodes.get(), b.Node(0));
  EXPECT_EQ(g->list_b, b.Self(GRAPH_BLOB::kB));
  EXPECT_EQ(g->list_f, b.Self(GRAPH_BLOB::kF));
  EXPECT_EQ(g->transitions[3], b.Self(GRAPH_BLOB::kT3));
  // A transition list with count 0 and no pointer stays 0 and is not turned into an address.
  EXPECT_EQ(g->transitions[2], 0u);
  EXPECT_EQ(g->link_76, b.Self(8));
  for (uint32_t at : GRAPH_BLOB::Links())
    EXPECT_EQ(b.W(at), at == GRAPH_BLOB::kC + 4 ? 0u : b.Self(at)) << at;
  // Nodes without a name have no animation.
  EXPECT_FALSE(b.Node(0)->clip);
  EXPECT_FALSE(b.Node(1)->resource);
}

TEST(SIDE_RECORDS_GRAPH, AGraphThatDoesNotFitIsRefusedUntouched) {
  using B = GRAPH_BLOB;
  // Each row breaks one rule of an otherwise good graph. Four entries of 24 bytes in list B would
  // end at 216 + 96 = 312, past 304. List C moved to 176 lies on the second node, and transition
  // list 3 at 64 lies in the 136-byte header. The cut block of 296 bytes loses the end of the last
  // transition entry.
  const struct {
    const char* what;
    std::function<void(GRAPH_BLOB&)> damage;
    uint32_t size;
  } cases[] = {
      {"list past the end", [](GRAPH_BLOB& b) { b.Graph()->list_b_count = 4; }, B::kSize},
      {"lists share bytes", [](GRAPH_BLOB& b) { b.Point(offsetof(ANIM_GRAPH, list_c), B::kNodes + 40); }, B::kSize},
      {"list over the header", [](GRAPH_BLOB& b) { b.Point(offsetof(ANIM_GRAPH, transitions) + 12, 64); }, B::kSize},
      {"count without a list", [](GRAPH_BLOB& b) { b.Graph()->transition_counts[5] = 1; }, B::kSize},
      {"unaligned list", [](GRAPH_BLOB& b) { b.W(offsetof(ANIM_GRAPH, list_f)) += 2; }, B::kSize},
      {"link out of the block", [](GRAPH_BLOB& b) { b.W(B::kT3 + 16) = 0x100000; }, B::kSize},
      {"link before the block", [](GRAPH_BLOB& b) { b.W(B::kNodes + 36) = 0u - 400u; }, B::kSize},
      {"header link out", [](GRAPH_BLOB& b) { b.Point(offsetof(ANIM_GRAPH, link_76), B::kSize + 4); }, B::kSize},
      {"block cut short", [](GRAPH_BLOB&) {}, B::kSize - 8},
      {"shorter than the header", [](GRAPH_BLOB&) {}, 100},
  };
  for (const auto& c : cases) {
    GRAPH_BLOB b;
    c.damage(b);
    // The whole block is compared afterwards: a refused graph must be unchanged, so every check
    // has to pass before the first word is rewritten. A half-converted graph would mix relative
    // values and addresses.
    const std::vector<uint8_t> before(b.p, b.p + B::kSize);
    EXPECT_EQ(Player_FixUpAnimGraph(b.p, c.size), 0) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), b.p, B::kSize), 0) << c.what;
  }
  // Outside the address window (the stack) nothing can become a window
  // offset.
  uint32_t outside[GRAPH_BLOB::kSize / 4] = {};
  EXPECT_EQ(Player_CheckAnimGraph(outside, GRAPH_BLOB::kSize), 0);
  EXPECT_EQ(Player_FixUpAnimGraph(nullptr, GRAPH_BLOB::kSize), 0);
}

// Nodes look their animations up by name and kind in loaded packages.
struct SIDE_RECORDS_GRAPH_NAMES : ::testing::Test {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  package_test::TEST_HANDLER single{ANIM_SINGLE_CLIP_TYPE}, multi{ANIM_MULTI_CLIP_TYPE};
  KZSTATICCONTEXT group;
  // The registry is emptied first, so that handlers left by another test cannot take the package's
  // resources.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(&single);
    Util_RegisterResourceHandler(&multi);
  }
  // The package is unloaded while the handlers for its types are still registered. They are
  // members of the fixture, so they must be unlinked before it is destroyed.
  void TearDown() override {
    group.Unload();
    single.Unlink();
    multi.Unlink();
  }
};

TEST_F(SIDE_RECORDS_GRAPH_NAMES, NodesResolveByKindAndTheNoneHashStaysNull) {
  using namespace package_test;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data.assign(64, 0);
  // The multi-actor clip at 16: one actor whose bound clip word is 0x1230.
  const uint32_t multi_words[4] = {0, 0, 1, 0x1230};
  std::memcpy(block.data.data() + 16, multi_words, sizeof multi_words);
  d.blocks = {block};
  // The three items share one 64-byte block at 0, 16 and 32. Two are single-actor clips and one is
  // multi-actor, so the same name looked up with the wrong kind finds nothing.
  d.items = {Item(Hash("SOLO"), ANIM_SINGLE_CLIP_TYPE, {0}), Item(Hash("DUO"), ANIM_MULTI_CLIP_TYPE, {16}),
             Item(ANIM_NO_ANIMATION_HASH, ANIM_SINGLE_CLIP_TYPE, {32})};
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("anims.iff", file);
  ASSERT_EQ(Util_LoadContext(&group, ANIM_PACKAGE_GROUP_HASH, Path("anims.iff").c_str(), 0, &heap.list, nullptr,
                             work.data(), static_cast<uint32_t>(work.size()), 0, kTag, __LINE__),
            1);
  void* solo = Util_FindResource(ANIM_DATA_KIND, 0, Hash("SOLO"), 0, 0, nullptr, 0);
  void* duo = Util_FindResource(ANIM_DATA_KIND, 0, Hash("DUO"), 0, 0, nullptr, 0);
  ASSERT_NE(solo, nullptr);
  ASSERT_NE(duo, nullptr);
  // The package really holds an item under the no-animation hash, so the null clips expected for
  // it below come from the hash being recognised and not from a failed lookup.
  ASSERT_NE(Util_FindResource(ANIM_DATA_KIND, 0, ANIM_NO_ANIMATION_HASH, 0, 0, nullptr, 0), nullptr);

  // A single-actor node gets the clip's own window offset. A multi-actor node gets the resource,
  // and as its clip the word bound to the first actor, 0x1230. A lookup that fails clears the clip
  // in both cases.
  const struct {
    uint32_t hash, flags, stored_resource;
    void* resource;
    uint32_t clip;
  } cases[] = {
      {Hash("SOLO"), 0, 0x77, nullptr, Window_ToOffset(solo)},  // the resource word stays as stored
      {Hash("DUO"), ANIM_GRAPH_NODE_MULTI, 0x77, duo, 0x1230},
      {Hash("DUO"), 0, 0, nullptr, 0},                   // no single-actor clip of that name
      {Hash("SOLO"), ANIM_GRAPH_NODE_MULTI, 0x77, nullptr, 0},  // nor a multi-actor one
      {ANIM_NO_ANIMATION_HASH, 0, 0x77, nullptr, 0},
      {ANIM_NO_ANIMATION_HASH, ANIM_GRAPH_NODE_MULTI, 0x77, nullptr, 0},
  };
  for (const auto& c : cases) {
    GRAPH_BLOB b;
    for (int32_t i = 0; i < 2; ++i) {
      b.Node(i)->name_hash = c.hash;
      b.Node(i)->flags = c.flags;
      b.Node(i)->resource = KZPTR32<ANIM_MULTI_CLIP>::FromOffset(c.stored_resource);
      // Neither 0x55 here nor the stored 0x77 is a result the fix-up could produce, so a word it
      // failed to write would be noticed.
      b.Node(i)->clip = KZPTR32<ANIM_CLIP>::FromOffset(0x55);
    }
    ASSERT_EQ(Player_FixUpAnimGraph(b.p, GRAPH_BLOB::kSize), 1);
    // Only a named single-actor node keeps its stored resource word. For a multi-actor node or the
    // no-animation hash the word is overwritten, with null when nothing was found.
    const bool kept = c.hash != ANIM_NO_ANIMATION_HASH && !(c.flags & ANIM_GRAPH_NODE_MULTI);
    for (int32_t i = 0; i < 2; ++i) {
      EXPECT_EQ(b.Node(i)->clip.offset, c.clip) << c.hash << " " << c.flags;
      EXPECT_EQ(b.Node(i)->resource.offset, kept ? c.stored_resource : Window_ToOffset(c.resource))
          << c.hash << " " << c.flags;
    }
  }
}

}  // namespace side_records_test
