/*
 * Checks routines that save, pick, place or wait: the snapshot of both team coach records, clip
 * and animation set picks, line-up entries, placing an actor for a clip, the free throw ball and
 * the performers' readiness. Each test sets up match state directly, runs one routine and compares
 * the records or actors it changed. The snapshot tests share two helpers: `Fill` puts recognisable
 * values in both records, and `Run` passes a byte buffer through the serializer. Coach records,
 * player rows, the situation code and the clip switch are shared between tests, so the fixture
 * puts them back afterwards.
 */
#include "gameplay/behavior/modules/module_routines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace module_routines_test {
namespace {

class ModuleRoutines : public match_fixture::MATCH_TEST {
 protected:
  // The turn comes after the start because it acts on the running match. The fixed seed keeps the
  // random picks repeatable.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    // The away rows carry their side in the in-match flag word, as the
    // match session's copies do.
    saved_words_.clear();
    // Bits 0xC00 form one field: it is cleared first and then set to 0x400, so an old value of
    // 0x800 cannot remain and turn it into 0xC00. The words are saved in row order, and the
    // teardown relies on that order.
    for (PLAYERDATA& p : match_fixture::Rows().rows[1]) {
      saved_words_.push_back(p.word116);
      p.word116 = (p.word116 & ~0xC00u) | 0x400u;
    }
    TeamAI_ResetRecords();
    Util_GetGameRandomGenerator().Seed(11);
  }
  // The player rows come from the shared fixture data, so an away row left changed would reach the
  // next test. They are restored by position, which requires that no row is added or removed
  // meanwhile.
  void TearDown() override {
    size_t i = 0;
    for (PLAYERDATA& p : match_fixture::Rows().rows[1]) p.word116 = saved_words_[i++];
    TeamAI_ResetRecords();
    for (int32_t side = 0; side < 2; ++side) Actor_ResetTeamSideRecord(Player_GetTeamCoachRecord(side));
    Behavior_ResetLineupEntries();
    Behavior_SetAnimationSets(nullptr);
    Behavior_ResetAnimationSet();
    Behavior_SetClipSwitch(1);
    Rules_GetSituationCode()->code = 0;
    MATCH_TEST::TearDown();
  }
  // Both records filled with players, actors and words of the match.
  void Fill() {
    // The two sides get different values wherever `side` enters, so a serializer that swapped or
    // repeated a side would be caught.
    for (int32_t side = 0; side < 2; ++side) {
      TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
      TEAM_GAME_RECORD* team = side ? Away() : Home();
      int32_t i = 0;
      // Each player is paired with his next teammate as the one entering. The last has no next and
      // is paired with himself, which keeps the entry non-null.
      for (GAME_ACTOR* a = team->first_player; a && i < 5; a = Actor_GetNextTeammate(a), ++i) {
        r->requested[i] = Actor_GetPlayerRow(a);
        r->pairs[i].leaving = a;
        r->pairs[i].entering = Actor_GetPlayerRow(Actor_GetNextTeammate(a) ? Actor_GetNextTeammate(a) : a);
      }
      // Two holes are made on purpose, so that the snapshot has to carry an absent player and an
      // absent actor as well.
      r->requested[4] = nullptr;
      r->pairs[3].leaving = nullptr;
      // A count of 100 or of -7 does not describe the five-place arrays. It shows that the words
      // are stored as they are, without being clamped or used as a loop bound.
      r->request_count = 100 + side;
      r->pair_count = -7;
      r->trailing_value = 150.5f + side;
      r->last_substitution_time = 12.25f;
      // The lowest finite float, an extreme value that must survive the trip without rounding.
      r->interval_reference_time = -3.4028235e38f;
      r->interval_hold = side;
      for (int32_t w = 0; w < 3; ++w) r->timeout_counters[w] = side * 1000 + w * 3;
      r->coach_value = 21.0f + side;
    }
  }
  std::vector<uint32_t> saved_words_;
  // Runs the serializer once over the buffer and returns its result. The optional `cursor`
  // receives the place where the stream stopped, which shows how many bytes were used.
  static int32_t Run(uint8_t* buffer, size_t size, int32_t mode, uint8_t** cursor = nullptr) {
    TEAMAI_STREAM s{buffer, buffer + size, mode};
    const int32_t ok = Behavior_SerializeTeamAiRecords(&s);
    if (cursor) *cursor = s.cursor;
    return ok;
  }
};

// Writes both records, clears them, reads them back and writes again. A side takes 25 words,
// numbered 0 to 24, so both together fill 200 bytes.
TEST_F(ModuleRoutines, TheTeamAiSnapshotRoundTripsByteForByte) {
  Fill();
  // Full copies, because the live records are reset before the read and would no longer give
  // anything to compare with.
  const TeamCoachRecord before[2] = {*Player_GetTeamCoachRecord(0), *Player_GetTeamCoachRecord(1)};
  uint8_t bytes[BEHAVIOR_TEAMAI_SNAPSHOT_BYTES];
  uint8_t* end = nullptr;
  ASSERT_EQ(Run(bytes, sizeof bytes, TEAMAI_STREAM_WRITE, &end), 1);
  EXPECT_EQ(end, bytes + BEHAVIOR_TEAMAI_SNAPSHOT_BYTES);
  // Word 0: the first requested player as side x 12 + index; word 5 the
  // count; word 24 the coach value's bits.
  int32_t w0, w5, w10;
  std::memcpy(&w0, bytes, 4);
  std::memcpy(&w5, bytes + 20, 4);
  // The pairs start at word 6 and take two words each, so pair 2 begins at 6 + 2 x 2 = 10.
  std::memcpy(&w10, bytes + 4 * 10, 4);  // pair 2's actor
  EXPECT_EQ(w0, TeamAI_GetGameSlot(before[0].requested[0]));
  EXPECT_EQ(w5, 100);
  // An actor is stored by pool index and a player by game slot. Pointers would mean nothing to a
  // later reader of the bytes.
  EXPECT_EQ(w10, Actor_AsPlayer(before[0].pairs[2].leaving)->pool_index);
  float w24;
  std::memcpy(&w24, bytes + 4 * 24, 4);
  EXPECT_EQ(w24, 21.0f);
  int32_t none;
  // Byte 16 is word 4, the fifth requested player, who was set to null; -1 is the mark for none.
  std::memcpy(&none, bytes + 16, 4);
  EXPECT_EQ(none, -1) << "no fifth requested player";
  // Without this reset the read could do nothing at all and the comparisons would still pass.
  for (int32_t side = 0; side < 2; ++side) Actor_ResetTeamSideRecord(Player_GetTeamCoachRecord(side));
  ASSERT_EQ(Run(bytes, sizeof bytes, TEAMAI_STREAM_READ), 1);
  for (int32_t side = 0; side < 2; ++side) {
    const TeamCoachRecord& r = *Player_GetTeamCoachRecord(side);
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(r.requested[i], before[side].requested[i]);
      EXPECT_EQ(r.pairs[i].leaving, before[side].pairs[i].leaving);
      EXPECT_EQ(r.pairs[i].entering, before[side].pairs[i].entering);
    }
    EXPECT_EQ(r.request_count, before[side].request_count);
    EXPECT_EQ(r.pair_count, before[side].pair_count);
    EXPECT_EQ(r.trailing_value, before[side].trailing_value);
    EXPECT_EQ(r.last_substitution_time, before[side].last_substitution_time);
    EXPECT_EQ(r.interval_reference_time, before[side].interval_reference_time);
    EXPECT_EQ(r.interval_hold, before[side].interval_hold);
    for (int32_t w = 0; w < 3; ++w) EXPECT_EQ(r.timeout_counters[w], before[side].timeout_counters[w]);
    EXPECT_EQ(r.coach_value, before[side].coach_value);
  }
  // The second write also covers what the field comparisons might miss: if the read lost or
  // altered a stored word, the bytes would differ.
  uint8_t again[BEHAVIOR_TEAMAI_SNAPSHOT_BYTES];
  ASSERT_EQ(Run(again, sizeof again, TEAMAI_STREAM_WRITE), 1);
  EXPECT_EQ(std::memcmp(bytes, again, sizeof bytes), 0);
}

// Mode 2 is neither read nor write. The call still succeeds and moves past the block, but neither
// the buffer nor the record may change.
TEST_F(ModuleRoutines, ASnapshotInAnyOtherModeOnlyMovesTheCursor) {
  Fill();
  const TeamCoachRecord before = *Player_GetTeamCoachRecord(1);
  // Eight spare bytes follow the block, so a write past its end would also disturb the fill
  // pattern.
  uint8_t bytes[BEHAVIOR_TEAMAI_SNAPSHOT_BYTES + 8];
  std::memset(bytes, 0x5A, sizeof bytes);
  uint8_t* end = nullptr;
  ASSERT_EQ(Run(bytes, sizeof bytes, 2, &end), 1);
  EXPECT_EQ(end, bytes + BEHAVIOR_TEAMAI_SNAPSHOT_BYTES);
  for (uint8_t b : bytes) EXPECT_EQ(b, 0x5A);
  EXPECT_EQ(std::memcmp(&before, Player_GetTeamCoachRecord(1), sizeof before), 0);
  // Short of 200 bytes nothing moves or changes.
  EXPECT_EQ(Run(bytes, BEHAVIOR_TEAMAI_SNAPSHOT_BYTES - 1, TEAMAI_STREAM_READ, &end), 0);
  EXPECT_EQ(end, bytes);
  EXPECT_EQ(std::memcmp(&before, Player_GetTeamCoachRecord(1), sizeof before), 0);
}

// A bad reference becomes null and makes the call return 0, but reading goes on. A caller that
// gets 0 therefore has records that were already changed.
TEST_F(ModuleRoutines, BadSnapshotReferencesGiveNone) {
  Fill();
  uint8_t bytes[BEHAVIOR_TEAMAI_SNAPSHOT_BYTES];
  ASSERT_EQ(Run(bytes, sizeof bytes, TEAMAI_STREAM_WRITE), 1);
  // Slots run from 0 to 23, two sides of twelve, so 24 is the first one outside. -2 is chosen
  // because -1 is the valid mark for none, and 77 is an index with no actor behind it.
  const int32_t outside = 24, below = -2, no_actor = 77;
  std::memcpy(bytes + 4 * 1, &outside, 4);   // requested[1]
  std::memcpy(bytes + 4 * 2, &below, 4);     // requested[2]
  std::memcpy(bytes + 4 * 6, &no_actor, 4);  // pair 0's actor
  EXPECT_EQ(Run(bytes, sizeof bytes, TEAMAI_STREAM_READ), 0);
  const TeamCoachRecord& r = *Player_GetTeamCoachRecord(0);
  EXPECT_EQ(r.requested[1], nullptr);
  EXPECT_EQ(r.requested[2], nullptr);
  EXPECT_EQ(r.pairs[0].leaving, nullptr);
  EXPECT_NE(r.requested[0], nullptr) << "the rest of the block is read";
  EXPECT_EQ(r.coach_value, 21.0f);
}

// An entry's last word is a mask with one bit for each variant: the first clip allows 1 and 2, the
// second only 2, the third only 4. A variant already in the record is used as it is, and 0 asks
// for a new one.
TEST_F(ModuleRoutines, TheVariantPickDrawsOnceAndKeepsAVariantNoEntryAllows) {
  clip_fixture::WINDOW_CLIP a(clip_fixture::Plain(3)), b(clip_fixture::Plain(4)), c(clip_fixture::Plain(5));
  const BEHAVIOR_CLIP_ENTRY entries[] = {
      {a.Clip(), 0, 0, 1u << 1 | 1u << 2}, {b.Clip(), 0, 0, 1u << 2}, {c.Clip(), 0, 0, 1u << 4}};
  const BEHAVIOR_CLIP_LIST list{entries, 3};
  const BEHAVIOR_CLIP_LISTS lists{&list, 1};
  BEHAVIOR_CLIP_RECORD record{0, 0};
  std::set<const ANIM_CLIP*> seen;
  // Variant 2 fits two entries, and 60 draws have to turn up both of them and never the third.
  for (int32_t i = 0; i < 60; ++i) {
    record.variant = 2;
    seen.insert(Behavior_PickClipForVariant(&lists, &record));
  }
  EXPECT_EQ(seen, (std::set<const ANIM_CLIP*>{a.Clip(), b.Clip()})) << "either entry allowing variant 2";
  // No entry allows variant 3. The pick returns null and does not try another variant, so the
  // record still says 3.
  record.variant = 3;
  EXPECT_EQ(Behavior_PickClipForVariant(&lists, &record), nullptr);
  EXPECT_EQ(record.variant, 3) << "kept";
  // Situations 15 and 16 give variant 4, 17 variant 5, else 1..3.
  Rules_GetSituationCode()->code = 16;
  record.variant = 0;
  EXPECT_EQ(Behavior_PickClipForVariant(&lists, &record), c.Clip());
  EXPECT_EQ(record.variant, 4);
  // The variant is written before the entries are searched: the record ends with 5 although no
  // clip allows it.
  Rules_GetSituationCode()->code = 17;
  record.variant = 0;
  EXPECT_EQ(Behavior_PickClipForVariant(&lists, &record), nullptr);
  EXPECT_EQ(record.variant, 5);
  Rules_GetSituationCode()->code = 0;
  // Only the range is checked. No entry allows 3, so some of these picks may return null.
  for (int32_t i = 0; i < 30; ++i) {
    record.variant = 0;
    Behavior_PickClipForVariant(&lists, &record);
    EXPECT_GE(record.variant, 1);
    EXPECT_LE(record.variant, 3);
  }
  // The switch off, a missing list or an index past the lists: none.
  Behavior_SetClipSwitch(0);
  record.variant = 2;
  EXPECT_EQ(Behavior_PickClipForVariant(&lists, &record), nullptr);
  Behavior_SetClipSwitch(1);
  // The record's first number chooses the list. There is a single list, at index 0, so index 1 is
  // past the end for both pick functions.
  BEHAVIOR_CLIP_RECORD past{1, 2};
  EXPECT_EQ(Behavior_PickClipForVariant(&lists, &past), nullptr);
  EXPECT_EQ(Behavior_PickAnyClip(&lists, &past), nullptr);
  std::set<const ANIM_CLIP*> any;
  // This pick ignores the masks: the record says variant 2, and the clip meant for variant 4 still
  // appears among the three.
  for (int32_t i = 0; i < 60; ++i) any.insert(Behavior_PickAnyClip(&lists, &record));
  EXPECT_EQ(any.size(), 3u);
}

// By signed z the home order is slot 2 at -100, slot 4 at 50, slot 1 at 300, then slots 5 and 3.
// The three home entries go out in array order, so the last two players get none.
TEST_F(ModuleRoutines, LineUpEntriesGoToThePlayersByDepthAndTheDeepestGoWithout) {
  // Home attacks +z: by depth the lowest z first.
  const float zs[5] = {300.0f, -100.0f, 900.0f, 50.0f, 600.0f};
  for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Home(), slot), 0.0f, zs[slot - 1]);
  BEHAVIOR_LINEUP_ENTRY entries[4] = {};
  // Word 6 is set in every entry used here, and word 5 holds the side, which stays 0 for these
  // three.
  for (int32_t i = 0; i < 3; ++i) entries[i].words[6] = 1, entries[i].words[0] = i;
  entries[3].words[6] = 1, entries[3].words[5] = 1;  // the away side's only entry
  Behavior_AssignLineupEntries(entries, 4);
  EXPECT_EQ(Behavior_GetLineupLead(0), Slot(Home(), 2));
  EXPECT_EQ(Behavior_GetLineupEntry(0, 2), &entries[0]);
  EXPECT_EQ(Behavior_GetLineupEntry(0, 4), &entries[1]);
  EXPECT_EQ(Behavior_GetLineupEntry(0, 1), &entries[2]);
  EXPECT_EQ(Behavior_GetLineupEntry(0, 5), nullptr) << "fewer entries: the deeper players have none";
  EXPECT_EQ(Behavior_GetLineupEntry(0, 3), nullptr);
  int32_t away_with = 0;
  // The away players keep their starting places, so the test counts holders of the entry without
  // naming one.
  for (int32_t slot = 1; slot <= 5; ++slot) away_with += Behavior_GetLineupEntry(1, slot) == &entries[3];
  EXPECT_EQ(away_with, 1);
  // The comparison is positive when the first player is deeper: slot 3 stands at 900 and slot 1 at
  // 300.
  EXPECT_GT(Behavior_CompareByDepth(Slot(Home(), 3), Slot(Home(), 1)), 0.0f);
  EXPECT_LT(Behavior_CompareByDepth(Slot(Away(), 3), Slot(Away(), 1)), 1.0f);
}

// Going through 7, 7, 9, 8, 6, the repeated 7 counts once, 9 is passed over because its flag is 0,
// and 8 is the second id. With two ids kept, 6 has its flag cleared.
TEST_F(ModuleRoutines, TheAnimationSetKeepsTwoIdsAndDisablesTheRest) {
  BEHAVIOR_ANIM_SET_ROW rows[4][5];
  BEHAVIOR_ANIM_SETS sets{};
  // All four sets have the same content, so the outcome does not depend on which one is picked.
  // Each has its own copy because the pick changes the flags in place.
  for (int32_t s = 0; s < 4; ++s) {
    const BEHAVIOR_ANIM_SET_ROW set[5] = {{7, 1, nullptr}, {7, 1, nullptr}, {9, 0, nullptr}, {8, 1, nullptr},
                                          {6, 1, nullptr}};
    std::memcpy(rows[s], set, sizeof set);
    sets.rows[s] = rows[s];
    sets.counts[s] = 5;
  }
  Behavior_SetAnimationSets(&sets);
  // With no set picked there is nothing to wait for, so the answer is 1. After the pick it becomes
  // 0 until the kept ids are loaded.
  EXPECT_EQ(Behavior_AreSetClipsLoaded(), 1) << "no set picked";
  Behavior_PickAnimationSet();
  const int32_t k = Behavior_GetAnimationSetIndex();
  ASSERT_GE(k, 0);
  ASSERT_LE(k, 3);
  uint32_t kept[2];
  ASSERT_EQ(Behavior_GetKeptSetIds(kept), 2);
  EXPECT_EQ(kept[0], 7u);
  EXPECT_EQ(kept[1], 8u);
  EXPECT_EQ(rows[k][1].flag, 1) << "a kept id stays on";
  EXPECT_EQ(rows[k][2].flag, 0);
  EXPECT_EQ(rows[k][4].flag, 0) << "a third id is disabled";
  EXPECT_EQ(Behavior_AreSetClipsLoaded(), 0) << "ids 7 and 8 are no loaded clips";
}

// The actor is placed as if the clip had already played from the step's point up to event 163,
// including the distance its root travels until then.
TEST_F(ModuleRoutines, AClipStepPlacesTheActorWhereTheClipReachesItsEvent163) {
  // Static so that the captureless lambda can reach it, which is also why it must be cleared on
  // entry.
  static std::vector<int32_t> raised;
  raised.clear();
  BEHAVIOR_MODULE_SERVICES s{};
  s.ScriptBind_RaiseGameEvent = [](int32_t e) { raised.push_back(e); };
  Behavior_SetModuleServices(&s);
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  // The root moves evenly from 0 to 100 along z over 31 keys. The event at 0.5 s falls on key 15,
  // where z is 50, so the actor should stand at -100 + 50 times his scale.
  for (size_t k = 0; k < d.root_keys.size(); ++k) d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
  d.events = {{163, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  GAME_ACTOR* a = Slot(Home(), 1);
  BEHAVIOR_CLIP_STEP step{};
  step.clip = clip.Clip();
  step.point[0] = 200.0f, step.point[2] = -100.0f, step.point[3] = 1.0f;
  Behavior_PlaceForClipStep(a, &step);
  EXPECT_EQ(step.phase, 3);
  EXPECT_EQ(step.placed, 1);
  EXPECT_NEAR(a->physics->position[0], 200.0f, 1.0f);
  EXPECT_NEAR(a->physics->position[2], -100.0f + 50.0f * a->scale, 2.0f);
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  // The clip starts at the event's time and not at 0; otherwise the pose would not match the place
  // the actor was moved to.
  EXPECT_NEAR(a->anim_player->layer_a->time, 0.5f, 1e-4f);
  EXPECT_EQ(raised, std::vector<int32_t>{246});
  // Without event 163 nothing happens.
  clip_fixture::WINDOW_CLIP plain(clip_fixture::Plain(31));
  BEHAVIOR_CLIP_STEP other{};
  other.clip = plain.Clip();
  // The clip has no event 163, so there is no time to place the actor at and the phase stays 0.
  Behavior_PlaceForClipStep(a, &other);
  EXPECT_EQ(other.phase, 0);
  // The table is a local variable, and this fixture's own teardown does not detach it.
  Behavior_SetModuleServices(nullptr);
}

// In play type 3 the ball counts as loose either because it is near the middle, as at z = 500, or
// because a player is close to it. At 1200 only the second can apply.
TEST_F(ModuleRoutines, TheFreeThrowShooterGetsALooseBallNearMidcourtInPlayType3) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[2] = 500.0f;
  EXPECT_EQ(Behavior_IsBallLooseNearMid(), 0) << "not play type 3";
  GameMode_SetPlayType(3);
  EXPECT_EQ(Behavior_IsBallLooseNearMid(), 1);
  ball->position[2] = 1200.0f;
  EXPECT_EQ(Behavior_IsBallLooseNearMid(), 0);
  GAME_ACTOR* shooter = Slot(Home(), 4);
  // Puts the shooter 100 to the side of the ball at the same z, inside the limit of 121.92.
  Place(shooter, ball->position[0] + 100.0f, 1200.0f);
  EXPECT_EQ(Behavior_IsBallLooseNearMid(), 1) << "a player within 121.92";
  // The routine takes no argument and finds the shooter through the rules state, so this has to be
  // set before the call.
  Rules_GetState()->restart_actor = shooter;
  Behavior_GiveBallToFreeThrowShooter();
  EXPECT_EQ(ball->holder, shooter);
  GameMode_SetPlayType(0);
}

// Brings every performer to the ready state, then breaks one condition at a time on the first
// performer and restores it, so each 0 has a single cause.
TEST_F(ModuleRoutines, TrackedReadinessWaitsForEveryPerformerSeatedAndFree) {
  static const ANIM_STATE_DESC kCat3E = {0x3E000000u};
  Behavior_ResetTrackedEvents();
  GAME_ACTOR* first = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 0) << "nobody walks to a seat";
  // Every performer needs a walk-and-sit entry with words 24 and 25 both set. Leaving one out
  // would keep the answer at 0.
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) {
    BEHAVIOR_ENTRY* sit = Behavior_Push(a, &Behavior_WalkAndSit);
    Behavior_SetWord(sit->params, 24, 1);
    Behavior_SetWord(sit->params, 25, 1);
  }
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 1) << "offline the sync point is reached at once";
  EXPECT_EQ(Behavior_GetTrackedRecord()->ready, 1);
  // Any one performer holds it back.
  first->anim_state->busy_time = 0.5f;
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 0);
  first->anim_state->busy_time = 0.0f;
  BEHAVIOR_ENTRY* sit = Behavior_FindEntry(first, &Behavior_WalkAndSit);
  Behavior_SetWord(sit->params, 25, 0);
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 0);
  Behavior_SetWord(sit->params, 25, 1);
  // The descriptor belongs to the match, so its address is kept and put back. Category 3E alone is
  // enough to hold the group back.
  const ANIM_STATE_DESC* was = first->anim_state->desc;
  first->anim_state->desc = &kCat3E;
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 0);
  first->anim_state->desc = was;
  BEHAVIOR_STACK* stack = first->behavior_stack;
  // A performer without a behavior stack counts as not ready and must not be read through. The
  // stack is put back at once, since the match still owns it.
  first->behavior_stack = nullptr;
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 0);
  first->behavior_stack = stack;
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 1);
  // Not before the record is ready.
  Behavior_ResetTrackedEvents();
  BEHAVIOR_MODULE_SERVICES s{};
  s.Online_IsSyncPointReached = [](int32_t) { return 0; };
  Behavior_SetModuleServices(&s);
  EXPECT_EQ(Behavior_AreAllTrackedReady(), 0);
  Behavior_SetModuleServices(nullptr);
}

}  // namespace
}  // namespace module_routines_test
