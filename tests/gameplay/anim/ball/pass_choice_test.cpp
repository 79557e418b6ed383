#include "gameplay/anim/ball/pass_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_writer.h"

namespace pass_choice_test {

constexpr uint32_t kKind0Style0 = 0x22;  // pass kind 0, option style 0

PASS_TABLE_FILE_ROW Row(uint32_t index, uint32_t flags1, int32_t turn = 0) {
  PASS_TABLE_FILE_ROW r = PassTableWriter_DefaultRows()[0];
  r.index = index;
  r.animation_hash = 0x1000u + index;
  r.flags1 = flags1;
  r.row_turn = turn;
  return r;
}

std::vector<uint8_t> Bytes(const std::vector<PASS_TABLE_FILE_ROW>& rows) {
  std::vector<uint8_t> b;
  EXPECT_EQ(PassTableWriter_Build(rows, &b), 1);
  return b;
}

int32_t Load(const std::vector<PASS_TABLE_FILE_ROW>& rows) {
  const std::vector<uint8_t> b = Bytes(rows);
  return Anim_LoadPassTableBlob(b.data(), static_cast<uint32_t>(b.size()));
}

int32_t Units(double degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0)); }

class PassChoiceTest : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    passer_ = Slot(Home(), 1);
    ASSERT_NE(passer_, nullptr);
    Place(passer_, 0.0f, 0.0f);
    passer_->physics->facing = 0;
    direction_ = Actor_GetAttackDirection(passer_->team);
  }
  void TearDown() override {
    Anim_ClearPassTable();
    Anim_SetPassChoiceServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // A plan of kind 0, option style 0, released at the passer toward +z.
  PASS_PLAN Plan() const {
    PASS_PLAN p{};
    p.release[3] = p.target[3] = 1.0f;
    p.target[2] = 300.0f;
    return p;
  }
  PASS_ROW_CHOICE Choose(PASS_PLAN* plan) {
    PASS_ROW_CHOICE c{};
    Anim_ChoosePassAnimation(passer_, &c, plan);
    return c;
  }
  GAME_ACTOR* passer_ = nullptr;
  int32_t direction_ = 1;
};

TEST_F(PassChoiceTest, ShippedRowsRoundTripByteForByte) {
  const std::vector<uint8_t> written = Bytes(PassTableWriter_DefaultRows());
  EXPECT_EQ(Bytes(PassTableWriter_DefaultRows()), written) << "the same bytes on every run";
  ASSERT_EQ(Anim_LoadPassTableBlob(written.data(), static_cast<uint32_t>(written.size())), 1);
  // The loaded rows written out again give the file back.
  std::vector<PASS_TABLE_FILE_ROW> loaded;
  for (int32_t i = 0; i < PASS_TABLE_ROWS; ++i) {
    const PASS_TABLE_ROW* r = Anim_GetPassTableRow(i);
    if (!r->follow_state) continue;
    PASS_TABLE_FILE_ROW f{};
    f.index = static_cast<uint32_t>(i);
    f.animation_hash = r->animation.name_hash;
    f.mirrored_hash = r->mirrored.name_hash;
    f.direction_low = r->direction_low;
    f.direction_high = r->direction_high;
    f.row_turn = r->row_turn;
    f.distance_low = r->distance_low;
    f.distance_high = r->distance_high;
    f.spare = r->spare;
    f.flags1 = r->flags1;
    f.flags2 = r->flags2;
    f.state = r->follow_state == &StateMove122 ? PASS_ROW_STATE_PASS_122 : PASS_ROW_STATE_PASS;
    loaded.push_back(f);
  }
  EXPECT_GT(loaded.size(), 1u) << "rows beyond the default row";
  EXPECT_EQ(Bytes(loaded), written);
  const PASS_TABLE_ROW* r0 = Anim_GetPassTableRow(0);
  EXPECT_EQ(r0->animation.name_hash, ANIM_CLIP_PASS_CHEST);
  EXPECT_EQ(r0->mirrored.name_hash, ANIM_NO_ANIMATION_HASH);
  EXPECT_EQ(r0->flags1, 0u) << "the default row fits no plan";
  EXPECT_EQ(Anim_GetPassTableRow(748)->follow_state, nullptr);
  EXPECT_EQ(Anim_GetPassTableRow(749), nullptr);
}

TEST_F(PassChoiceTest, ShippedRowsServeTheKindsAndHeightsWithTheirClips) {
  ASSERT_EQ(Load(PassTableWriter_DefaultRows()), 1);
  struct CASE {
    const char* name;
    int32_t kind, height;
    float ahead, across;  // the target from the passer, cm
    uint32_t clip;
    bool default_row;
  };
  const CASE cases[] = {
      {"a chest pass ahead", 0, 0, 500.0f, 0.0f, ANIM_CLIP_PASS_CHEST, false},
      {"a chest pass to the side", 2, 0, 150.0f, 500.0f, ANIM_CLIP_PASS_CHEST, false},
      {"a chest pass to the other side", 0, 0, 150.0f, -500.0f, ANIM_CLIP_PASS_CHEST, false},
      {"a low pass bounces", 0, 1, 450.0f, 0.0f, ANIM_CLIP_PASS_BOUNCE, false},
      {"a high pass goes overhead", 2, 2, 600.0f, 0.0f, ANIM_CLIP_PASS_INBOUND, false},
      {"a lob goes overhead", 1, 0, 900.0f, 0.0f, ANIM_CLIP_PASS_INBOUND, false},
      {"a long high outlet goes overhead", 0, 3, 1800.0f, 0.0f, ANIM_CLIP_PASS_INBOUND, false},
      {"a pass back over the shoulder has only the default row", 0, 0, -500.0f, 0.0f, ANIM_CLIP_PASS_CHEST, true},
  };
  for (const CASE& c : cases) {
    PASS_PLAN plan = Plan();
    plan.kind = c.kind;
    plan.height = c.height;
    plan.target[0] = c.across;
    plan.target[2] = c.ahead;
    const PASS_ROW_CHOICE choice = Choose(&plan);
    ASSERT_NE(choice.row, nullptr) << c.name;
    EXPECT_EQ(choice.row == Anim_GetPassTableRow(0), c.default_row) << c.name;
    EXPECT_EQ((choice.mirrored ? choice.row->mirrored : choice.row->animation).name_hash, c.clip) << c.name;
  }
}

TEST_F(PassChoiceTest, DamagedFileIsRefusedWholeAndTheTableKept) {
  ASSERT_EQ(Load({Row(0, 0), Row(5, kKind0Style0)}), 1);
  using ROWS = std::vector<PASS_TABLE_FILE_ROW>;
  using BYTES = std::vector<uint8_t>;
  struct CASE {
    const char* name;
    void (*rows)(ROWS& r);   // null: rows left whole
    void (*bytes)(BYTES& b);  // null: bytes left whole
  };
  const CASE cases[] = {
      {"index beyond the table", [](ROWS& r) { r[1].index = 749; }, nullptr},
      {"row given twice", [](ROWS& r) { r[1].index = 0; }, nullptr},
      {"direction window reversed", [](ROWS& r) { r[1].direction_low = 90, r[1].direction_high = 10; }, nullptr},
      {"distance not finite", [](ROWS& r) { r[1].distance_high = NAN; }, nullptr},
      {"spare word set", [](ROWS& r) { r[1].spare = 1; }, nullptr},
      {"unknown state", [](ROWS& r) { r[1].state = 9; }, nullptr},
      {"truncated", nullptr, [](BYTES& b) { b.pop_back(); }},
      {"bad magic", nullptr, [](BYTES& b) { b[0] ^= 1; }},
      {"count beyond the table", nullptr, [](BYTES& b) { b[9] = 0x10; }},
  };
  for (const CASE& c : cases) {
    ROWS rows = {Row(0, 0), Row(9, 0x24)};
    if (c.rows) c.rows(rows);
    BYTES bytes = Bytes(rows);
    if (c.bytes) c.bytes(bytes);
    EXPECT_EQ(Anim_LoadPassTableBlob(bytes.data(), static_cast<uint32_t>(bytes.size())), 0) << c.name;
    EXPECT_STRNE(Anim_GetPassTableError(), "") << c.name;
    EXPECT_EQ(Anim_GetPassTableRow(5)->flags1, kKind0Style0) << c.name;
    EXPECT_EQ(Anim_GetPassTableRow(9)->flags1, 0u) << c.name;
  }
  EXPECT_EQ(Anim_LoadPassTableFile(u"NO_SUCH_DEVICE:passtable.dat"), 0);
  EXPECT_EQ(Anim_GetPassTableRow(5)->flags1, kKind0Style0);
}

TEST_F(PassChoiceTest, NothingFittingGivesTheDefaultRowUnmirroredWithoutTurn) {
  ASSERT_EQ(Load({Row(0, 0), Row(1, 0x24), Row(2, 0x2 | 0x10)}), 1);  // other kinds and styles
  PASS_PLAN plan = Plan();
  plan.height = 3;
  plan.zone = 2;
  plan.wanted_turn = Units(30);
  const PASS_ROW_CHOICE c = Choose(&plan);
  EXPECT_EQ(c.row, Anim_GetPassTableRow(0));
  EXPECT_EQ(c.mirrored, 0);
  EXPECT_EQ(c.turn_offset, 0);
  EXPECT_EQ(plan.height, 0);  // every height was tried
}

TEST_F(PassChoiceTest, RowsForFarPassesAreRefusedNearTheAttackedBasket) {
  ASSERT_EQ(Load({Row(0, 0), Row(1, kKind0Style0 | PASS_ROW_NEAR_BASKET)}), 1);
  for (const float distance : {600.0f, 610.0f}) {
    PASS_PLAN plan = Plan();
    plan.release[2] = static_cast<float>(direction_) * (1274.445f - distance);
    plan.target[2] = plan.release[2] - static_cast<float>(direction_) * 300.0f;
    EXPECT_EQ(Choose(&plan).row, Anim_GetPassTableRow(distance < 605.0f ? 0 : 1)) << distance;
  }
}

TEST_F(PassChoiceTest, HeightStepsDownAndTheFirstStepFromThreeClearsItsWords) {
  struct CASE {
    int32_t start;
    uint32_t row_height;  // the only height a row serves
    int32_t end;
    bool cleared;
  };
  const CASE cases[] = {{3, 0x100000u, 2, true}, {3, 0x80000u, 1, true}, {3, 0, 0, true}, {2, 0, 0, false}};
  for (const CASE& c : cases) {
    ASSERT_EQ(Load({Row(0, 0), Row(1, kKind0Style0 | c.row_height)}), 1);
    PASS_PLAN plan = Plan();
    plan.height = c.start;
    plan.word59 = 7;
    plan.flags2 = 1u << 3;
    plan.flags1 = 1u << 0;
    EXPECT_EQ(Choose(&plan).row, Anim_GetPassTableRow(1)) << c.start << " " << c.end;
    EXPECT_EQ(plan.height, c.end);
    EXPECT_EQ(plan.word59, c.cleared ? 0 : 7);
    EXPECT_EQ(plan.flags2, c.cleared ? 0u : 1u << 3);
    EXPECT_EQ(plan.flags1, c.cleared ? 0u : 1u);
  }
}

TEST_F(PassChoiceTest, RelaxingDropsTheWantedBitsInOrder) {
  // Row 1 lacks 0x1000 but serves the zone, row 2 has 0x1000 but not the
  // zone: dropping 0x1000 first finds row 1 before the zones are dropped.
  ASSERT_EQ(Load({Row(0, 0), Row(1, kKind0Style0 | 0x800000u), Row(2, kKind0Style0 | 0x1000u)}), 1);
  PASS_PLAN plan = Plan();
  plan.zone = 2;
  plan.flags2 = 1u << 16;
  EXPECT_EQ(Choose(&plan).row, Anim_GetPassTableRow(1));
  ASSERT_EQ(Load({Row(0, 0), Row(2, kKind0Style0 | 0x1000u)}), 1);
  EXPECT_EQ(Choose(&plan).row, Anim_GetPassTableRow(2));  // zones dropped too, 0x1000 still wanted
}

TEST_F(PassChoiceTest, AlternativeFacing) {
  ASSERT_EQ(Load({Row(0, 0), Row(1, kKind0Style0 | PASS_ROW_ALT_FACING)}), 1);
  PASS_PLAN plan = Plan();
  plan.flags1 = PASS_PLAN_ALT_FACING;
  plan.alt_facing = 1234;
  plan.wanted_turn = Units(20);
  PASS_ROW_CHOICE c = Choose(&plan);
  EXPECT_EQ(c.row, Anim_GetPassTableRow(1));
  EXPECT_EQ(plan.facing, 1234);
  EXPECT_EQ(c.turn_offset, 0);

  ASSERT_EQ(Load({Row(0, 0), Row(1, kKind0Style0)}), 1);
  plan = Plan();
  plan.flags1 = PASS_PLAN_ALT_FACING;
  plan.alt_facing = 1234;
  c = Choose(&plan);
  EXPECT_EQ(c.row, Anim_GetPassTableRow(1));
  EXPECT_EQ(plan.flags1 & PASS_PLAN_ALT_FACING, 0u);
  EXPECT_EQ(plan.facing, 0);
}

TEST_F(PassChoiceTest, PlanSituationsWantTheirRowBits) {
  struct CASE {
    const char* name;
    uint32_t flags1, flags2;  // of the only row that can fit
    void (*plan)(PASS_PLAN* p, GAME_ACTOR* passer);
  };
  const CASE cases[] = {
      {"pass kind 2", 0x8 | 0x20, 0, [](PASS_PLAN* p, GAME_ACTOR*) { p->kind = 2; }},
      {"option style 4", 0x2 | 0x100, 0,
       [](PASS_PLAN* p, GAME_ACTOR*) { p->option = 3, p->options[3].style = 4; }},
      {"inbound, near side", kKind0Style0 | 0x200, 0, [](PASS_PLAN* p, GAME_ACTOR*) { p->flags1 = 1u << 8; }},
      {"free-throw shooter", kKind0Style0 | 0x4000000, 0,
       [](PASS_PLAN* p, GAME_ACTOR* passer) { p->flags1 = 1u << 4, p->receiver = passer; }},
      {"zone 0 with bit 6", kKind0Style0 | 0x4000, 0, [](PASS_PLAN* p, GAME_ACTOR*) { p->flags1 = 1u << 6; }},
      {"fixed direction", kKind0Style0, 4, [](PASS_PLAN* p, GAME_ACTOR*) { p->direction_mode = 2; }},
      {"moving to the right", kKind0Style0, 1,
       [](PASS_PLAN* p, GAME_ACTOR* passer) { p->direction_mode = 1, passer->physics->velocity[0] = 5.0f; }},
      {"moving to the left", kKind0Style0, 2,
       [](PASS_PLAN* p, GAME_ACTOR* passer) { p->direction_mode = 1, passer->physics->velocity[0] = -5.0f; }},
  };
  for (const CASE& c : cases) {
    PASS_TABLE_FILE_ROW wrong = Row(1, kKind0Style0);  // fits only when the plan wants nothing more
    PASS_TABLE_FILE_ROW right = Row(2, c.flags1);
    right.flags2 = c.flags2;
    ASSERT_EQ(Load({Row(0, 0), wrong, right}), 1);
    PASS_PLAN plan = Plan();
    passer_->physics->velocity[0] = 0.0f;
    c.plan(&plan, passer_);
    EXPECT_EQ(Choose(&plan).row, Anim_GetPassTableRow(2)) << c.name;
  }
}

TEST_F(PassChoiceTest, EndTurnBeyondSixtyDegreesIsDropped) {
  ASSERT_EQ(Load({Row(0, 0), Row(1, kKind0Style0, 30)}), 1);
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(31));  // 1 s without root motion
  Anim_GetPassTableRow(1)->animation.animation = clip.Clip();
  for (const double degrees : {61.0, 59.0}) {
    PASS_PLAN plan = Plan();
    plan.wanted_turn = Units(30);
    plan.orientation = 2;  // toward the target
    const double r = degrees * 3.14159265358979 / 180.0;
    plan.target[0] = static_cast<float>(300.0 * std::sin(r));
    plan.target[2] = static_cast<float>(300.0 * std::cos(r));
    const PASS_ROW_CHOICE c = Choose(&plan);
    ASSERT_EQ(c.row, Anim_GetPassTableRow(1));
    if (degrees > 60.0) EXPECT_EQ(c.turn_offset, 0);
    else EXPECT_NEAR(c.turn_offset, Units(59), 8);
  }
}

}  // namespace pass_choice_test
