// The showcase tables' counts and accessors, the subject handles, and the
// ball toss's update in a started match.
#include <gtest/gtest.h>

#include <vector>

#include "engine/memory/window.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/anim_tables.h"
#include "gameplay/courteval/defence/team_control.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace anim_tables_test {

// Clip memory inside the address window for cells already resolved.
class ANIM_TABLES_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    clips_ = static_cast<ANIM_CLIP*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  }
  void TearDown() override {
    for (int32_t r = 0; r < SHOWCASE_ROWS_A; ++r) GameType_GetShowcaseTableA()[r] = SHOWCASE_ROW_A{};
    GameType_ResetHandleServices();
    for (int32_t i = 0; i < 2; ++i) GameType_GetHandedResources()[i] = ANIM_REF{};
    Window_FreePages(clips_, KZWINDOW_GRANULE);
    MATCH_TEST::TearDown();
  }
  void Resolved(ANIM_REF* ref, int32_t k) {
    ref->name_hash = 0x1000u + static_cast<uint32_t>(k);
    ref->animation = &clips_[k];
  }
  ANIM_CLIP* clips_ = nullptr;
};

// The count stops at the first entry whose second animation does not
// resolve, even when later entries resolve; the shipped tables count 0.
TEST_F(ANIM_TABLES_TEST, ARowCountsItsLeadingResolvedEntries) {
  for (int32_t r = 0; r < SHOWCASE_ROWS_A; ++r) EXPECT_EQ(GameType_CountShowcaseEntriesA(r), 0) << r;
  for (int32_t r = 0; r < SHOWCASE_ROWS_B; ++r) EXPECT_EQ(GameType_CountShowcaseEntriesB(r), 0) << r;
  SHOWCASE_ROW_A& row = GameType_GetShowcaseTableA()[4];
  for (int32_t e = 0; e < SHOWCASE_ENTRIES; ++e) {
    Resolved(&row.entries[e].a, 2 * e);
    Resolved(&row.entries[e].b, 2 * e + 1);
  }
  EXPECT_EQ(GameType_CountShowcaseEntriesA(4), 6);
  row.entries[2].b = ANIM_REF{};
  EXPECT_EQ(GameType_CountShowcaseEntriesA(4), 2);
  EXPECT_EQ(GameType_GetShowcaseAnimA(4, 0, 3), &clips_[6]);
  EXPECT_EQ(GameType_GetShowcaseAnimA(4, 1, 3), &clips_[7]);
  EXPECT_EQ(GameType_GetShowcaseAnimA(4, 0, 6), nullptr);
  EXPECT_EQ(GameType_CountShowcaseEntriesA(SHOWCASE_ROWS_A), 0);
  void* pointer = &row;
  int32_t count = 9;
  EXPECT_EQ(GameType_GetShowcaseRowA(4, &pointer, &count), 0);
  EXPECT_EQ(pointer, nullptr);
  GameType_GetFixedList4(&pointer, &count);
  EXPECT_EQ(count, 0) << "the fixed lists ship empty";
}

// The owner's sets go into empty registry rows and resolve with the game
// start's pass; a set already in keeps its one row; a registry without room
// for them all takes none.
TEST_F(ANIM_TABLES_TEST, AnimSetsRegisterInTheRegistryAllOrNone) {
  default_clips_fixture::LOADED_CLIPS loaded;
  const std::vector<DEFAULT_CLIP> clips = DefaultClips_Describe();
  ASSERT_GE(clips.size(), 4u);
  ANIM_REF two[2] = {{clips[0].name_hash, {}}, {clips[1].name_hash, {}}};
  ANIM_REF four[4] = {{clips[2].name_hash, {}}, {clips[3].name_hash, {}}, {clips[0].name_hash, {}},
                      {clips[1].name_hash, {}}};
  auto rows_taken = [] {
    int32_t n = 0;
    for (int32_t k = 0; k < ANIM_REGISTRATION_TABLES; ++k)
      for (int32_t i = 0; i < ANIM_REGISTRATION_ROWS; ++i) n += Anim_GetRegistrationTable(k)[i].ref != nullptr;
    return n;
  };
  auto clear = [] {
    for (int32_t k = 0; k < ANIM_REGISTRATION_TABLES; ++k)
      for (int32_t i = 0; i < ANIM_REGISTRATION_ROWS; ++i) Anim_GetRegistrationTable(k)[i] = ANIM_REGISTRATION_ROW{};
  };
  ASSERT_EQ(rows_taken(), 0);
  EXPECT_EQ(GameType_RegisterAnimSets2(nullptr), 0);
  EXPECT_EQ(GameType_RegisterAnimSets2(two), 1);
  EXPECT_EQ(Anim_GetRegistrationTable(0)[0].ref, &two[0]);
  EXPECT_EQ(Anim_GetRegistrationTable(0)[1].ref, &two[1]);
  EXPECT_EQ(GameType_RegisterAnimSets2(two), 1);
  EXPECT_EQ(rows_taken(), 2) << "registered once";
  EXPECT_EQ(GameType_RegisterAnimSets4(four), 1);
  EXPECT_EQ(rows_taken(), 6);
  Anim_ResolveRegisteredRefs();
  for (const ANIM_REF& r : two) EXPECT_EQ(r.animation.get(), default_clips_fixture::LOADED_CLIPS::Clip(r.name_hash));
  for (const ANIM_REF& r : four) EXPECT_NE(r.animation.get(), nullptr);

  // 27 rows taken: three left for four new sets.
  clear();
  static ANIM_REF fillers[27];
  for (int32_t i = 0; i < 27; ++i) Anim_GetRegistrationTable(i / 10)[i % 10].ref = &fillers[i];
  ANIM_REF more[4] = {};
  EXPECT_EQ(GameType_RegisterAnimSets4(more), 0);
  EXPECT_EQ(rows_taken(), 27);
  EXPECT_EQ(GameType_RegisterAnimSets2(more), 1);
  EXPECT_EQ(Anim_GetRegistrationTable(2)[7].ref, &more[0]);
  clear();
}

// Slots of the five-entry table make handles index x 16 + 3 (0 -> 67);
// other values make none; kinds 0 and 4 name nothing.
TEST_F(ANIM_TABLES_TEST, SlotHandlesAndTheirObjects) {
  struct CASE {
    int32_t slot;
    uint32_t handle;
  } cases[] = {{1, 3}, {2, 19}, {4, 51}, {0, 67}, {5, 0}, {-1, 0}};
  for (const CASE& c : cases) EXPECT_EQ(GameType_MakeSlotHandle(c.slot), c.handle) << c.slot;
  static int32_t records[5];
  GameType_GetHandleServices().side_record = [](int32_t slot) -> void* { return &records[slot]; };
  GameType_GetHandleServices().side_user_word = [](int32_t slot) { return 100 + slot; };
  EXPECT_EQ(GameType_ResolveHandle(GameType_MakeSlotHandle(2)), &records[2]);
  EXPECT_EQ(GameType_GetHandleExtra(GameType_MakeSlotHandle(0)), 100);
  EXPECT_EQ(GameType_ResolveHandle(0x20u), nullptr) << "kind 0";
  EXPECT_EQ(GameType_ResolveHandle(0x24u), nullptr) << "kind 4";
  EXPECT_EQ(GameType_GetHandleExtra(0x21u), 0);
}

// The list resolver takes a single-actor clip, or a multi-actor
// animation with the flagged actor clips copied; a name the loaded set
// lacks leaves the entry empty. The reset clears the module's words and
// resolves the record's lists; script pairs resolve by their flags.
TEST_F(ANIM_TABLES_TEST, ListEntriesAndScriptPairsResolveSingleOrMultiActorClips) {
  default_clips_fixture::LOADED_CLIPS loaded;
  const DEFAULT_CLIP single = DefaultClips_Describe().front();
  const DEFAULT_GROUP_CLIP group = DefaultClips_DescribeGroups().front();
  ASSERT_GE(group.channels.size(), 2u);
  GAMETYPE_ANIM_LIST_ENTRY list[3] = {};
  list[0] = {single.name_hash, GAMETYPE_LIST_GROUP_CONTEXT, {}, {}, 0};
  list[1] = {group.name_hash, GAMETYPE_LIST_MULTI_SLOT1, {}, {}, 0};
  list[2] = {0x0badf00du, 0, &clips_[0], {&clips_[1], nullptr}, 0};
  GameType_ResolveAnimList(list, 3);
  EXPECT_EQ(list[0].resource.get(), default_clips_fixture::LOADED_CLIPS::Clip(single.name_hash));
  EXPECT_NE(list[0].resource.get(), nullptr);
  ANIM_MULTI_CLIP* multi = Anim_FindMultiActorAnim(group.name_hash, 0, 1);
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(list[1].resource.get(), reinterpret_cast<ANIM_CLIP*>(multi));
  EXPECT_EQ(list[1].actor_clips[0].get(), nullptr) << "slot 0 not asked for";
  EXPECT_EQ(list[1].actor_clips[1].get(), Anim_GetMultiClipActorClip(multi, 1));
  EXPECT_EQ(list[2].resource.get(), nullptr);
  EXPECT_EQ(list[2].actor_clips[0].get(), nullptr);

  GAMETYPE_SHOWCASE_RESOURCES* r = GameType_GetShowcaseResources();
  r->words[8] = 5;
  r->pairs[9][1] = list[0];
  r->pairs[9][1].resource = nullptr;
  ANIM_REF& named = *reinterpret_cast<ANIM_REF*>(&clips_[10]);  // inside the window
  named = {single.name_hash, {}};
  r->named = &named;
  r->named_count = 1;
  GameType_ResetShowcaseResources();
  EXPECT_EQ(r->words[8], 0u);
  EXPECT_EQ(r->pairs[9][1].resource.get(), list[0].resource.get());
  EXPECT_EQ(named.animation.get(), list[0].resource.get());
  *r = GAMETYPE_SHOWCASE_RESOURCES{};

  // A script pair by its flags: single-actor in the script context, or
  // multi-actor; a name the set lacks resolves to none.
  GAMETYPE_SCRIPT_PAIR pair{{{single.name_hash, {}}, {0x0badf00du, &clips_[2]}}, GAMETYPE_PAIR_IN_SCRIPT_CONTEXT};
  GameType_ResolveScriptPair(&pair);
  EXPECT_EQ(pair.anims[0].animation.get(), list[0].resource.get());
  EXPECT_EQ(pair.anims[1].animation.get(), nullptr);
  GAMETYPE_SCRIPT_PAIR group_pair{{{group.name_hash, {}}, {}}, GAMETYPE_PAIR_MULTI_ACTOR};
  GameType_ResolveScriptPair(&group_pair);
  EXPECT_EQ(group_pair.anims[0].animation.get(), reinterpret_cast<ANIM_CLIP*>(multi));
}

// Kind-5 handles name a defence-scheme row: its second hash word as the
// object and its level as the extra; an index past the table names none.
TEST_F(ANIM_TABLES_TEST, SchemePairHandlesNameTheSchemeRow) {
  for (int32_t scheme : {1, 12, CONTROL_STATE_COUNT - 1}) {
    const CONTROL_STATE_DESC* row = CourtEval_GetControlStateRow(scheme);
    const uint32_t handle = static_cast<uint32_t>(scheme) * 16u + 5u;
    EXPECT_EQ(GameType_GetHandleSchemePair(scheme), scheme);
    EXPECT_EQ(GameType_ResolveHandle(handle), &row->text_id) << scheme;
    EXPECT_EQ(GameType_GetHandleExtra(handle), row->value) << scheme;
  }
  const uint32_t past = static_cast<uint32_t>(CONTROL_STATE_COUNT) * 16u + 5u;
  EXPECT_EQ(GameType_GetHandleSchemePair(CONTROL_STATE_COUNT), -1);
  EXPECT_EQ(GameType_ResolveHandle(past), nullptr);
  EXPECT_EQ(GameType_GetHandleExtra(past), 0);
}

// The handed pick follows the roster's handedness bit (1 left); the
// shipped pair is unnamed, so nobody gets a resource.
TEST_F(ANIM_TABLES_TEST, TheHandedResourceFollowsTheRosterHand) {
  PLAYERDATA row{};
  EXPECT_EQ(GameType_PickHandedResource(&row), nullptr);
  Resolved(&GameType_GetHandedResources()[0], 0);
  Resolved(&GameType_GetHandedResources()[1], 1);
  EXPECT_EQ(GameType_PickHandedResource(&row), &clips_[0]);
  RosterRecord_StoreField(&row, PLAYERDATA_HANDEDNESS, 1);
  EXPECT_EQ(GameType_PickHandedResource(&row), &clips_[1]);
  EXPECT_EQ(GameType_PickHandedResource(nullptr), nullptr);
}

// Event handles of kind 1 and class 1 name a hash by bits 20-22 and 23-25.
TEST_F(ANIM_TABLES_TEST, EventHandleNameHashes) {
  GameType_GetHandleServices().event_class = [](uint32_t) { return 1; };
  struct CASE {
    uint32_t handle, hash;
  } cases[] = {{1u | (1u << 23), 0x9d6c0a1fu}, {1u | (2u << 20), 0xec375d81u},
               {1u | (1u << 20) | (1u << 23), 0u}, {1u, 0u}, {2u | (1u << 23), 0u}};
  for (const CASE& c : cases) EXPECT_EQ(GameType_GetHandleNameHash(c.handle), c.hash) << std::hex << c.handle;
  GameType_GetHandleServices().event_class = [](uint32_t) { return 2; };
  EXPECT_EQ(GameType_GetHandleNameHash(1u | (1u << 23)), 0u);
}

// A player holding the ball tosses it: released into state 7, launched at
// his target for 0.8 s with arc 360, ball flag 0x8000 set.
TEST_F(ANIM_TABLES_TEST, TheBallTossReleasesAndLaunchesTheHeldBall) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, player);
  static float launched[2];
  static float target[3] = {100.0f, 300.0f, 50.0f};
  GAMETYPE_HANDLE_SERVICES& s = GameType_GetHandleServices();
  s.toss_target = [](const GAME_ACTOR*) -> const float* { return target; };
  s.launch_ball = [](GAME_BALL*, const float*, float seconds, float arc, int32_t) {
    launched[0] = seconds;
    launched[1] = arc;
  };
  GameType_UpdateBallToss(player);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_NE(ball->flags & 0x8000u, 0u);
  EXPECT_FLOAT_EQ(launched[0], 0.8f);
  EXPECT_FLOAT_EQ(launched[1], 360.0f);
  static int32_t unlocked = 0;
  s.plain_update = [](GAME_ACTOR*) { return 0; };
  s.clear_state_lock = [](GAME_ACTOR*) { ++unlocked; };
  GameType_UpdateBallToss(player);
  EXPECT_EQ(unlocked, 1) << "without a ball: the plain update, then the lock cleared at its end";
}

// The rating test reads the overall rating; the situation choice takes the
// held-ball facing table for a holder, the free one for anyone else.
TEST_F(ANIM_TABLES_TEST, TheRatingTestAndTheSituationChoice) {
  PLAYERDATA strong{}, weak{};
  for (uint8_t& r : strong.ratings) r = 99;
  EXPECT_EQ(GameType_IsRatingAtLeast40(&strong), 1);
  EXPECT_EQ(GameType_IsRatingAtLeast40(&weak), 0);
  EXPECT_EQ(GameType_IsRatingAtLeast40(nullptr), 0);

  Start();
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  holder->anim_state->choice_table = nullptr;
  other->anim_state->choice_table = nullptr;
  GameType_SelectSituationAnim(holder);
  GameType_SelectSituationAnim(other);
  ASSERT_NE(Anim_GetFacingTable(ANIM_FACING_HELD_BALL), nullptr);
  EXPECT_EQ(holder->anim_state->choice_table, Anim_GetFacingTable(ANIM_FACING_HELD_BALL));
  EXPECT_EQ(other->anim_state->choice_table, Anim_GetFacingTable(ANIM_FACING_FREE));
  GameType_SelectSituationAnim(nullptr);
}

}  // namespace anim_tables_test
