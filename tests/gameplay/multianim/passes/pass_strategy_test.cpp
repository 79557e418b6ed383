// The pass strategy's record tests and start-motion acceptance, and the
// static candidate lists the pass table's set-up links.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace pass_strategy_test {

// One row of the match test: direction, bounds and mask go into the record; angle, situation and
// required go into the request; mirrored is passed as its own argument.
struct RECORD_CASE {
  const char* what;
  int32_t direction, lower, upper;
  uint64_t mask;
  int32_t angle;
  uint64_t situation, required;
  int32_t mirrored;
  int32_t matches;
};

TEST(PassStrategyFlagsMatch, RecordWindowsAndMasks) {
  constexpr uint64_t L = 1ull << 22, R = 1ull << 23, B20 = 1ull << 20;
  // The hand and bit 20 rows all fit one rule: the mask ANDed with the situation must equal the
  // required word, after mirroring the last two if asked. For example, mask L|R with situation L
  // and required L, mirrored, compares R with R and matches; mask B20 with situation B20 and
  // nothing required compares B20 with 0 and is refused.
  const RECORD_CASE cases[] = {
      {"equal bounds: the whole circle", 0, 0, 0, 0, 170, 0, 0, 0, 1},
      {"equal bounds: the whole circle, behind", 0, 45, 45, 0, -179, 0, 0, 0, 1},
      {"60..120 admits 90", 0, 60, 120, 0, 90, 0, 0, 0, 1},
      {"60..120 refuses 130", 0, 60, 120, 0, 130, 0, 0, 0, 0},
      {"a window across the back: 150..-150 admits 180", 0, 150, -150, 0, 180, 0, 0, 0, 1},
      {"a window across the back refuses 0", 0, 150, -150, 0, 0, 0, 0, 0, 0},
      {"bit 36: relative to the pass direction 90, 30 either side", 90, 30, 30, PASS_MASK_RELATIVE_WINDOW, 115, 0, 0,
       0, 1},
      {"bit 36: outside", 90, 30, 30, PASS_MASK_RELATIVE_WINDOW, 125, 0, 0, 0, 0},
      {"mirrored: the angle is negated", 0, 60, 120, 0, -90, 0, 0, 1, 1},
      {"a record forbidding the first-hand bit refuses it", 0, 0, 0, L, 0, L | B20, 0, 0, 0},
      {"and accepts the other hand", 0, 0, 0, L, 0, R | B20, 0, 0, 1},
      {"mirrored, the other hand becomes the forbidden one", 0, 0, 0, L, 0, R, 0, 1, 0},
      {"mirrored, the forbidden hand becomes the other", 0, 0, 0, L, 0, L, 0, 1, 1},
      {"the required word is mirrored too", 0, 0, 0, L | R, 0, L, L, 1, 1},
      {"required bit 20 (decision bit 5) with mask bit 20", 0, 0, 0, B20, 0, B20, B20, 0, 1},
      {"required bit 20 without mask bit 20", 0, 0, 0, 0, 0, B20, B20, 0, 0},
      {"no required bit 20 with mask bit 20", 0, 0, 0, B20, 0, B20, 0, 0, 0},
      {"no required bit 20 without mask bit 20", 0, 0, 0, 0, 0, B20, 0, 0, 1},
  };
  for (const RECORD_CASE& c : cases) {
    // The distance range 0 to 100 surely holds the request's 10, and no minimum rating is set
    // here, so angle and masks alone decide each row.
    PASS_ANIM_RECORD rec = PassTableResourceWriter_Record(0, c.direction, c.lower, c.upper, 0.0f, 100.0f);
    rec.mask = c.mask;
    PassAnimCandidate cand{};
    cand.record = &rec;
    PASS_REQUEST r{};
    r.situation = c.situation;
    r.required = c.required;
    r.angle = c.angle;
    r.distance = 10.0f;
    // FlagsMatch is called directly on the strategy, so no actors, clip or search are needed.
    EXPECT_EQ(MultiAnim_GetPassUtil()->FlagsMatch(&cand, &r, c.mirrored), c.matches) << c.what;
  }
}

TEST(PassStrategyFlagsMatch, RatingDistanceCandidateFlagsAndMissingRecord) {
  // Both ends of the 5 to 30 range are admitted: 5.0 and 30.0 match, 4.9 and 30.1 do not. The
  // minimum rating is inclusive too, with 50 passing and 49 failing.
  PASS_ANIM_RECORD rec = PassTableResourceWriter_Record(0, 0, 0, 0, 5.0f, 30.0f);
  rec.min_rating = 50;
  // The candidate's flags stay zero. A request with mask 1 and value 1 therefore fails, while mask
  // 1 and value 0 passes.
  PassAnimCandidate cand{};
  cand.record = &rec;
  struct CASE {
    float distance;
    int32_t rating;
    uint32_t mask, value;
    int32_t matches;
  };
  const CASE cases[] = {{5.0f, 50, 0, 0, 1},   {30.0f, 99, 0, 0, 1}, {4.9f, 50, 0, 0, 0},
                        {30.1f, 50, 0, 0, 0},  {10.0f, 49, 0, 0, 0}, {10.0f, 50, 1, 1, 0},
                        {10.0f, 50, 1, 0, 1}};
  for (const CASE& c : cases) {
    PASS_REQUEST r{};
    r.distance = c.distance;
    r.rating = c.rating;
    r.mask = c.mask;
    r.value = c.value;
    EXPECT_EQ(MultiAnim_GetPassUtil()->FlagsMatch(&cand, &r, 0), c.matches)
        << c.distance << " ft, rating " << c.rating << ", mask " << c.mask;
  }
  cand.record = nullptr;
  PASS_REQUEST r{};
  // Distance and rating would both pass, so the refusal comes from the null record alone.
  r.distance = 10.0f;
  r.rating = 99;
  EXPECT_EQ(MultiAnim_GetPassUtil()->FlagsMatch(&cand, &r, 0), 0) << "no record: never matches";
}

TEST(PassStrategyMirror, SwapsTheSidePairsOnly) {
  EXPECT_EQ(MultiAnim_MirrorPassWord(1ull << 22), 1ull << 23);
  EXPECT_EQ(MultiAnim_MirrorPassWord(1ull << 34), 1ull << 33);
  // Two bits at once: 29 and 32 must both move, and land on 30 and 31.
  EXPECT_EQ(MultiAnim_MirrorPassWord((1ull << 29) | (1ull << 32)), (1ull << 30) | (1ull << 31));
  // Bits 0 to 19, 21, 28, 35 and 63 belong to no side and must come through unchanged.
  const uint64_t kept = (1ull << 21) | (1ull << 28) | (1ull << 35) | 0xFFFFFull | (1ull << 63);
  EXPECT_EQ(MultiAnim_MirrorPassWord(kept), kept);
  // The word holds bits 22, 23 and 25 to 34; mirroring it twice must give it back.
  EXPECT_EQ(MultiAnim_MirrorPassWord(MultiAnim_MirrorPassWord(0x7FEC00000ull)), 0x7FEC00000ull);
}

TEST(PassStrategyAccept, MovingStartsNeedTheirSpeedAndDirection) {
  PassAnimCandidate cand{};
  // The moving flag, start speed and start direction are kept per participant. Only the passer's
  // are set, so the receiver's motion is not tested.
  cand.moving[0] = 1;
  cand.start_speed[0] = 200.0f;
  cand.start_direction[0] = 0;
  GAME_ACTOR passer{};
  ACTOR_PHYSICS ph{};
  passer.physics = &ph;
  MULTI_ANIM_MATCH m{};
  m.candidate = &cand;
  m.list.count = 2;
  m.list.actors[0] = &passer;
  m.alignment.scale = 1.0f;
  struct CASE {
    float speed, degrees;
    int32_t accepted;
  };
  // For a start speed of 200 the rows accept 133.4 (just over two thirds of it) and 800 (four
  // times it), and refuse 130 and 900. The direction may be off by 64 degrees to either side but
  // not by 66.
  const CASE cases[] = {{200.0f, 0.0f, 1},  {800.0f, 0.0f, 1},  {133.4f, 0.0f, 1}, {900.0f, 0.0f, 0},
                        {130.0f, 0.0f, 0},  {0.0f, 0.0f, 0},    {200.0f, 64.0f, 1}, {200.0f, -64.0f, 1},
                        {200.0f, 66.0f, 0}, {200.0f, -66.0f, 0}};
  for (const CASE& c : cases) {
    const float a = c.degrees * 3.14159265f / 180.0f;
    // Sine goes to x and cosine to z, so 0 degrees is movement along +z, the clip's start
    // direction here.
    ph.velocity[0] = c.speed * std::sin(a);
    ph.velocity[2] = c.speed * std::cos(a);
    EXPECT_EQ(MultiAnim_GetPassUtil()->Accept(nullptr, &m), c.accepted) << c.speed << " cm/s at " << c.degrees;
  }
  cand.moving[0] = 0;
  // The same zero speed was refused in the table above while the moving flag was set.
  ph.velocity[0] = ph.velocity[2] = 0.0f;
  EXPECT_EQ(MultiAnim_GetPassUtil()->Accept(nullptr, &m), 1) << "a standing start tests nothing";
  cand.moving[0] = 1;
  m.mirrored = 1;
  // Angles are 16-bit turns: 8192 / 65536 of 360 degrees is 45. Unmirrored, the velocity at -45
  // would be 90 degrees off and refused, so accepting it proves that the start direction is
  // negated.
  cand.start_direction[0] = 8192;  // 45 degrees, -45 mirrored
  const float a = -45.0f * 3.14159265f / 180.0f;
  ph.velocity[0] = 200.0f * std::sin(a);
  ph.velocity[2] = 200.0f * std::cos(a);
  EXPECT_EQ(MultiAnim_GetPassUtil()->Accept(nullptr, &m), 1) << "the start direction is mirrored";
}

TEST(PassStrategyCandidates, ThreeStaticListsLinkedOnlyToTheRecordsGiven) {
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(0), 212);
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(1), 75);
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(2), 66);
  // Lists exist for kinds 0 to 2 only; beyond them the list is null and the count 0.
  EXPECT_EQ(MultiAnim_GetPassCandidates(3), nullptr);
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(4), 0);
  MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetPassCandidates(1);
  ASSERT_NE(list, nullptr);
  PASS_ANIM_RECORD records[2] = {};
  records[0].mask = 0x1C;  // asks for a moving start
  // Links the first two candidates to the two local records. The count must not exceed the array,
  // because candidate i takes the address of records[i].
  MultiAnim_SetUpPassCandidates(records, list, 2);
  const auto* c0 = static_cast<const PassAnimCandidate*>(list[0]);
  EXPECT_EQ(c0->record, &records[0]);
  EXPECT_EQ(static_cast<const PassAnimCandidate*>(list[1])->record, &records[1]);
  EXPECT_EQ(c0->participants[0].role, 1) << "the passer";
  EXPECT_EQ(c0->participants[1].role, 2) << "the receiver";
  EXPECT_EQ(c0->moving[0], 0) << "no animation: no start motion";
  // The candidates are static and outlive this test, so a null record array unlinks them before
  // the local records go out of scope.
  MultiAnim_SetUpPassCandidates(nullptr, list, 2);
  EXPECT_EQ(c0->record, nullptr);
}

namespace pass_strategy_match_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_MULTI;

// A two-actor pass: the passer at the origin, the receiver 300 cm ahead
// facing back; both stand still.
std::vector<CLIP_DESCRIPTION> PassPair() {
  CLIP_DESCRIPTION a = Plain(31), b = Plain(31);
  const float z = 300.0f;
  // The actor words are integers, so the float's bits are copied in unchanged. Word 1 holds the
  // distance ahead, and word 2 the heading, where 0x8000 is half a turn.
  std::memcpy(&b.actor_words[1], &z, 4);
  b.actor_words[2] = 0x8000;
  return {a, b};
}

// Fixture for whole pass searches. It lends the first static candidate of list 0 a two-actor clip
// and a record, and stands passer and receiver on that clip's spots, so a search from the passer
// succeeds unless a test changes something.
class PassSearch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // Every player is first sent to one far point, so that only the two placed below are near the
    // pass.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, 3000.0f, 3000.0f);
    passer = Slot(Home(), 1);
    receiver = Slot(Home(), 2);
    Place(passer, 0.0f, 0.0f);
    Place(receiver, 0.0f, 300.0f);
    // Standing: the pass strategy refuses a root on the floor.
    passer->physics->position[1] = receiver->physics->position[1] = 100.0f;
    // Half a turn makes the receiver face the passer, as the second actor does in the clip.
    Anim_TurnActorTo(receiver, 0x8000);
    // Equal bounds admit every angle, and the range 0 to 100 covers the distances used here.
    record = PassTableResourceWriter_Record(0, 0, 0, 0, 0.0f, 100.0f);
    auto* c = static_cast<PassAnimCandidate*>(MultiAnim_GetPassCandidates(0)[0]);
    c->animations[0].name_hash = c->animations[1].name_hash = 1;
    c->animations[0].animation = c->animations[1].animation = reinterpret_cast<ANIM_CLIP*>(clip.Multi());
    c->flags_a = MULTI_ANIM_SKIP_INTERRUPT | MULTI_ANIM_SKIP_PATH_TEST;
    c->record = &record;
  }
  // The static candidate points at this fixture's clip and record, so the links must be cut before
  // those members are destroyed.
  void TearDown() override {
    auto* c = static_cast<PassAnimCandidate*>(MultiAnim_GetPassCandidates(0)[0]);
    c->animations[0] = c->animations[1] = ANIM_REF{};
    c->flags_a = 0;
    c->record = nullptr;
    MATCH_TEST::TearDown();
  }
  MOVE_DECISION Decision(int32_t kind) const {
    MOVE_DECISION d{};
    // Option 0 stays empty and the receiver is option 1. An option_index of 0 after a search
    // therefore means that nothing was selected.
    d.option_count = 2;
    d.options[1].actor = receiver;
    d.options[1].pass_kind = kind;
    d.target_point[1] = 0.0f;
    d.target_point[2] = 300.0f;
    d.target_point[3] = 1.0f;
    d.predicted_point[3] = 1.0f;
    return d;
  }
  WINDOW_MULTI clip{PassPair()};
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;
  PASS_ANIM_RECORD record{};
};

TEST_F(PassSearch, AFreeTeamMateAheadGetsTheCandidatesRecord) {
  MOVE_DECISION d = Decision(0);
  PASS_CHOICE out{};
  // Asserted, because the checks below read a result that a failed search need not have filled.
  ASSERT_EQ(MultiAnim_FindPassAnimation(passer, &d, &out, 0), 1);
  EXPECT_EQ(out.record, &record);
  EXPECT_EQ(d.option_index, 1);
  EXPECT_EQ(out.match.list.actors[0], passer);
  EXPECT_EQ(out.match.list.actors[1], receiver);
  EXPECT_EQ(out.mirrored, out.match.mirrored);
}

TEST_F(PassSearch, RefusedSearchesLeaveNoOptionSelected) {
  struct CASE {
    const char* what;
    int32_t kind, option_count;
    uint32_t flags;
  };
  const CASE cases[] = {
      {"list kind 3 is never searched", 3, 2, 0},
      {"list kind 4 is never searched", 4, 2, 0},
      {"fewer than two options", 0, 1, 0},
      {"decision bit 4 skips every option", 0, 2, 1u << 4},
  };
  for (const CASE& c : cases) {
    MOVE_DECISION d = Decision(c.kind);
    d.option_count = c.option_count;
    d.flags = c.flags;
    // A stale index, so that a 0 afterwards shows the search has reset it.
    d.option_index = 3;
    PASS_CHOICE out{};
    const int32_t found = MultiAnim_FindPassAnimation(passer, &d, &out, 0);
    EXPECT_EQ(found, 0) << c.what;
    // The reset is checked only when there are at least two options; with fewer, the index is left
    // out of the test.
    if (c.option_count >= 2) EXPECT_EQ(d.option_index, 0) << c.what;
  }
  // Decision bit 5 requires bit 20: only a record whose mask holds it.
  MOVE_DECISION d = Decision(0);
  d.flags = 1u << 5;
  PASS_CHOICE out{};
  EXPECT_EQ(MultiAnim_FindPassAnimation(passer, &d, &out, 0), 0) << "mask without bit 20";
  // The candidate holds a pointer to this record, so the change takes effect in the next search
  // without linking again.
  record.mask = PASS_MASK_BIT20;
  EXPECT_EQ(MultiAnim_FindPassAnimation(passer, &d, &out, 0), 1) << "mask with bit 20";
  d.flags = 0;
  EXPECT_EQ(MultiAnim_FindPassAnimation(passer, &d, &out, 0), 0) << "bit 20 in the mask, not required";
}

TEST_F(PassSearch, TheScoreLimitIs15ForTypes0And1And40ForTheOthers) {
  // The receiver stands off the part's spot: the alignment scores a quarter
  // of the distance off (25 for 100 cm, 50 for 200 cm); a score equal to
  // the limit (15 at 60 cm, 40 at 160 cm) is refused.
  struct CASE {
    float off;
    int32_t type, found;
  };
  // Limits are tried from both sides: 59 cm scores 14.75 and passes under 15, 60 cm scores exactly
  // 15 and fails; 159 cm scores 39.75 and passes under 40, 160 cm fails.
  const CASE cases[] = {{0.0f, 0, 1},   {100.0f, 0, 0}, {100.0f, 1, 0},  {100.0f, 2, 1}, {100.0f, 4, 1},
                        {200.0f, 3, 0}, {60.0f, 0, 0},  {59.0f, 1, 1},   {160.0f, 2, 0}, {159.0f, 4, 1}};
  for (const CASE& c : cases) {
    Place(receiver, 0.0f, 300.0f + c.off);
    MOVE_DECISION d = Decision(0);
    d.situation_kind = c.type;
    // The decision's target moves with the receiver, so the two still agree and only the distance
    // from the clip's spot grows.
    d.target_point[2] = 300.0f + c.off;
    PASS_CHOICE out{};
    EXPECT_EQ(MultiAnim_FindPassAnimation(passer, &d, &out, 0), c.found) << c.off << " cm off, type " << c.type;
  }
}

TEST(PassAlignmentTurn, ParticipantZeroTurnsAboutTheAnchorAndTheOthersFollowFromTheResource) {
  WINDOW_MULTI pair(PassPair());
  MULTI_ANIM_PARTICIPANT_LIST list{};
  list.resource = pair.Multi();
  list.count = 2;
  MULTI_ANIM_ALIGNMENT al{};
  al.scale = 2.0f;
  // The anchor's position is left at the origin, which makes the turned coordinates easy to check
  // by hand.
  al.anchor[3] = 1.0f;
  al.targets[0].position[0] = 100.0f;
  al.targets[1].position[0] = -999.0f;  // rebuilt from the resource, not turned
  al.targets[1].heading = 0x8000;
  // 0x4000 is a quarter turn, carrying +x to -z and +z to +x. Target 0 goes from (100, 0) to (0,
  // -100) in x and z; target 1 then lies 300 x 2 = 600 along the new forward direction from it, at
  // (600, -100).
  MultiAnim_RotateAlignmentBody(&list, 0x4000, &al);
  EXPECT_NEAR(al.targets[0].position[0], 0.0f, 1e-3f);
  EXPECT_NEAR(al.targets[0].position[2], -100.0f, 1e-3f);
  EXPECT_NEAR(al.targets[1].position[0], 600.0f, 1e-3f) << "300 cm ahead, scaled by 2, turned a quarter";
  EXPECT_NEAR(al.targets[1].position[2], -100.0f, 1e-3f);
  EXPECT_EQ(al.targets[0].heading, 0x4000);
  // The half turn 0x8000 plus the quarter 0x4000.
  EXPECT_EQ(al.targets[1].heading, 0xC000);
}

}  // namespace pass_strategy_match_test

}  // namespace pass_strategy_test
