// The pass strategy's record tests and start-motion acceptance, and the
// static candidate lists the pass table's set-up links.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/pass_strategy.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace pass_strategy_test {

// One row of the table below. The direction, bounds and mask go into the record, the angle,
// situation and required word go into the request, and mirrored is handed to the match call
// itself.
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
  // The mask rows fit one rule: the situation, cut down to the record's mask bits, must equal the
  // required word. With mask L, situation L leaves L, which is not 0, and is refused; situation R
  // leaves 0 and matches. Mirroring swaps L and R in the situation and the required word but not
  // in the mask. In the relative window, 115 is 25 from the direction 90 and passes, while 125 is
  // 35 away and fails.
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
    PASS_ANIM_RECORD rec = PassTableResourceWriter_Record(0, c.direction, c.lower, c.upper, 0.0f, 100.0f);
    rec.mask = c.mask;
    PassAnimCandidate cand{};
    cand.record = &rec;
    PASS_REQUEST r{};
    r.situation = c.situation;
    r.required = c.required;
    r.angle = c.angle;
    // The distance lies well inside the record's 0 to 100 range, so the angle and the masks decide
    // each row.
    r.distance = 10.0f;
    EXPECT_EQ(MultiAnim_GetPassUtil()->FlagsMatch(&cand, &r, c.mirrored), c.matches) << c.what;
  }
}

TEST(PassStrategyFlagsMatch, RatingDistanceCandidateFlagsAndMissingRecord) {
  PASS_ANIM_RECORD rec = PassTableResourceWriter_Record(0, 0, 0, 0, 5.0f, 30.0f);
  rec.min_rating = 50;
  PassAnimCandidate cand{};
  cand.record = &rec;
  struct CASE {
    float distance;
    int32_t rating;
    uint32_t mask, value;
    int32_t matches;
  };
  // Both ends of the distance range are included: 5.0 and 30.0 match, 4.9 and 30.1 do not. A
  // rating equal to the minimum of 50 is enough. The candidate is zeroed, so a request that looks
  // at bit 0 and wants it set fails, and one that wants it clear passes.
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
  // The request's distance and rating would satisfy the record used above, so the missing record
  // is what refuses it.
  cand.record = nullptr;
  PASS_REQUEST r{};
  r.distance = 10.0f;
  r.rating = 99;
  EXPECT_EQ(MultiAnim_GetPassUtil()->FlagsMatch(&cand, &r, 0), 0) << "no record: never matches";
}

TEST(PassStrategyMirror, SwapsTheSidePairsOnly) {
  EXPECT_EQ(MultiAnim_MirrorPassWord(1ull << 22), 1ull << 23);
  EXPECT_EQ(MultiAnim_MirrorPassWord(1ull << 34), 1ull << 33);
  EXPECT_EQ(MultiAnim_MirrorPassWord((1ull << 29) | (1ull << 32)), (1ull << 30) | (1ull << 31));
  // These bits lie outside the swapped pairs and must come through unchanged. The last check
  // mirrors a word with bits 22, 23 and 25 to 34 set twice over, which has to give the same word
  // back.
  const uint64_t kept = (1ull << 21) | (1ull << 28) | (1ull << 35) | 0xFFFFFull | (1ull << 63);
  EXPECT_EQ(MultiAnim_MirrorPassWord(kept), kept);
  EXPECT_EQ(MultiAnim_MirrorPassWord(MultiAnim_MirrorPassWord(0x7FEC00000ull)), 0x7FEC00000ull);
}

TEST(PassStrategyAccept, MovingStartsNeedTheirSpeedAndDirection) {
  PassAnimCandidate cand{};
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
  // For a start speed of 200 the accepted speeds run from about two thirds of it to four times it:
  // 133.4 and 800 pass, 130 and 900 fail. The direction may be off by 64 degrees to either side
  // but not by 66.
  const CASE cases[] = {{200.0f, 0.0f, 1},  {800.0f, 0.0f, 1},  {133.4f, 0.0f, 1}, {900.0f, 0.0f, 0},
                        {130.0f, 0.0f, 0},  {0.0f, 0.0f, 0},    {200.0f, 64.0f, 1}, {200.0f, -64.0f, 1},
                        {200.0f, 66.0f, 0}, {200.0f, -66.0f, 0}};
  for (const CASE& c : cases) {
    const float a = c.degrees * 3.14159265f / 180.0f;
    // Sine goes to x and cosine to z, so 0 degrees points along +z, the same way as a start
    // direction of 0.
    ph.velocity[0] = c.speed * std::sin(a);
    ph.velocity[2] = c.speed * std::cos(a);
    EXPECT_EQ(MultiAnim_GetPassUtil()->Accept(nullptr, &m), c.accepted) << c.speed << " cm/s at " << c.degrees;
  }
  // A speed of 0 was refused above with moving set, so clearing that flag is what lets the passer
  // through here.
  cand.moving[0] = 0;
  ph.velocity[0] = ph.velocity[2] = 0.0f;
  EXPECT_EQ(MultiAnim_GetPassUtil()->Accept(nullptr, &m), 1) << "a standing start tests nothing";
  cand.moving[0] = 1;
  m.mirrored = 1;
  cand.start_direction[0] = 8192;  // 45 degrees, -45 mirrored
  // The passer runs at -45 degrees. Against an unmirrored +45 he would be 90 degrees off, far
  // outside the window, so acceptance proves the sign was flipped.
  const float a = -45.0f * 3.14159265f / 180.0f;
  ph.velocity[0] = 200.0f * std::sin(a);
  ph.velocity[2] = 200.0f * std::cos(a);
  EXPECT_EQ(MultiAnim_GetPassUtil()->Accept(nullptr, &m), 1) << "the start direction is mirrored";
}

TEST(PassStrategyCandidates, ThreeStaticListsLinkedOnlyToTheRecordsGiven) {
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(0), 212);
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(1), 75);
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(2), 66);
  EXPECT_EQ(MultiAnim_GetPassCandidates(3), nullptr);
  EXPECT_EQ(MultiAnim_GetPassCandidateCount(4), 0);
  MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetPassCandidates(1);
  ASSERT_NE(list, nullptr);
  PASS_ANIM_RECORD records[2] = {};
  records[0].mask = 0x1C;  // asks for a moving start
  // Records are linked by position, record 0 to the first candidate and record 1 to the second, so
  // the count must not exceed either array.
  MultiAnim_SetUpPassCandidates(records, list, 2);
  const auto* c0 = static_cast<const PassAnimCandidate*>(list[0]);
  EXPECT_EQ(c0->record, &records[0]);
  EXPECT_EQ(static_cast<const PassAnimCandidate*>(list[1])->record, &records[1]);
  EXPECT_EQ(c0->participants[0].role, 1) << "the passer";
  EXPECT_EQ(c0->participants[1].role, 2) << "the receiver";
  EXPECT_EQ(c0->moving[0], 0) << "no animation: no start motion";
  // The candidate lists are static while records is a local array, so the links are taken back
  // before the test returns; otherwise later users of the list would follow dangling pointers.
  MultiAnim_SetUpPassCandidates(nullptr, list, 2);
  EXPECT_EQ(c0->record, nullptr);
}

}  // namespace pass_strategy_test
