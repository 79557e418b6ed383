// The outcome tallies from global 40 down to one tally: the zeroed blocks
// without the overlays, and handed-down blocks read record by record.
#include <gtest/gtest.h>

#include "script/bind/outcome_tallies.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"

namespace outcome_tallies_test {

// Indexed by side. Values written by a test stay here afterwards; only the source that hands them
// out is withdrawn.
OUTCOME_TALLY_BLOCK g_blocks[2] = {};
const OUTCOME_TALLY_BLOCK* Handed(int32_t side) { return &g_blocks[side]; }

// The number stays -1 when any step fails, which tells a failed read from a tally of 0.
struct READ {
  int32_t ok = 0;
  float number = -1.0f;
};
// Global 40, then the side, the situation and the tally field.
READ Read(uint32_t side, uint32_t situation, uint32_t field, bool second_registry = false) {
  auto call = [second_registry](uint32_t f, const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
    return second_registry ? Script_CallMemberFieldB(nullptr, f, o, 0, r) : Script_CallMemberField(nullptr, f, o, 0, r);
  };
  SCRIPT_VALUE sides{};
  EXPECT_EQ(second_registry ? Script_CallGlobalFunctionB(nullptr, 40, 0, &sides)
                            : Script_CallGlobalFunction(nullptr, 40, 0, &sides),
            1);
  EXPECT_EQ(sides.type, SCRIPT_OUTCOME_TALLY_SIDES);
  // Each value starts as a copy of the one before it, so whatever an accessor leaves unwritten
  // carries over from the previous step.
  SCRIPT_VALUE block = sides, tally{}, out{};
  READ r;
  if (!call(side, &sides, &block)) return r;
  EXPECT_EQ(block.type, SCRIPT_TYPE_OUTCOME_TALLIES);
  tally = block;
  if (!call(situation, &block, &tally)) return r;
  EXPECT_EQ(tally.type, SCRIPT_TYPE_OUTCOME_TALLY);
  r.ok = call(field, &tally, &out);
  if (r.ok) r.number = Script_GetValueNumber(&out);
  return r;
}

class OutcomeTallies : public ::testing::Test {
 protected:
  void TearDown() override { ScriptBind_SetOutcomeTallySource(nullptr); }
};

TEST_F(OutcomeTallies, WithoutTheOverlaysEveryTallyHasNoGamesAndNoRatio) {
  for (uint32_t side : {0u, 1u})
    for (uint32_t situation : {0u, 26u}) {
      for (uint32_t field : {0u, 1u, 2u}) {
        const READ r = Read(side, situation, field);
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.number, 0.0f);
      }
      // Field 3 divides by the games played, and with none the read fails instead of giving 0.
      EXPECT_EQ(Read(side, situation, 3).ok, 0) << "no games: no ratio";
    }
}

TEST_F(OutcomeTallies, HandedDownBlocksReadRecordByRecordVariantZeroOnly) {
  // Three wins and one loss: field 2 gives 3 + 1 = 4 games and field 3 gives 3 / 4 = 0.75.
  g_blocks[1].records[26].pairs[0][0] = 3;
  g_blocks[1].records[26].pairs[0][1] = 1;
  g_blocks[1].records[26].pairs[1][0] = 50;  // variant 1 is not read
  // A loss count alone still makes games, so the ratio succeeds as 0 / 2 = 0. Record 25 of side 1
  // has no games, so its ratio fails and the number stays -1.
  g_blocks[0].records[0].pairs[0][1] = 2;
  // Set after the blocks are filled; TearDown withdraws it, so the other test sees no source
  // whatever the order.
  ScriptBind_SetOutcomeTallySource(&Handed);
  const struct {
    uint32_t side, situation, field;
    int32_t ok;
    float number;
  } cases[] = {
      {1, 26, 0, 1, 3}, {1, 26, 1, 1, 1}, {1, 26, 2, 1, 4}, {1, 26, 3, 1, 0.75f},  // the away block's last record
      {0, 26, 2, 1, 0}, {0, 0, 0, 1, 0},  {0, 0, 1, 1, 2},  {0, 0, 3, 1, 0},       // no wins in two games
      {1, 25, 3, 0, -1},
  };
  for (const auto& c : cases) {
    const READ r = Read(c.side, c.situation, c.field);
    EXPECT_EQ(r.ok, c.ok) << c.side << " " << c.situation << " " << c.field;
    EXPECT_EQ(r.number, c.number) << c.side << " " << c.situation << " " << c.field;
  }
  EXPECT_EQ(Read(1, 26, 3, true).number, 0.75f) << "the second registry alike";
  // A value without a block or record reports missing values.
  SCRIPT_VALUE none{};
  // Only the type is set, so the accessor finds no object behind it and must fail.
  none.type = SCRIPT_TYPE_OUTCOME_TALLIES;
  SCRIPT_VALUE out{};
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &none, 0, &out), 0);
  none.type = SCRIPT_TYPE_OUTCOME_TALLY;
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &none, 0, &out), 0);
}

}  // namespace outcome_tallies_test
