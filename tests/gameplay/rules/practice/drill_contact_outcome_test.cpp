// The forced contact outcome a running drill of kind 3 or 4 gives the
// back-down by its flag word; none outside such a drill.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/practice/lesson_drills.h"

namespace drill_contact_outcome_test {

TEST(DRILL_CONTACT_OUTCOME, TheFlagWordPicksTheOutcomeOfADrillOfKind3Or4) {
  const int32_t running = GameType_IsDrillRunning(), kind = GameType_GetDrillKind();
  const uint32_t flags = GameType_GetDrillFlagWord();
  struct CASE {
    int32_t running, kind;
    uint32_t flags;
    int32_t outcome;
  };
  for (const CASE& c : {CASE{1, 3, 0x400u, 0}, CASE{1, 3, 0x800u, 1}, CASE{1, 4, 0x1000u, 3}, CASE{1, 4, 0x2000u, 4},
                        CASE{1, 4, 0x0u, 1}, CASE{1, 3, 0x400u | 0x2000u, 0}, CASE{1, 2, 0x400u, -1},
                        CASE{0, 3, 0x400u, -1}}) {
    GameType_SetDrillRunning(c.running);
    GameType_SetDrillKind(c.kind);
    GameType_SetDrillFlagWord(c.flags);
    EXPECT_EQ(Rules_GetDrillContactOutcome(), c.outcome) << c.running << " kind " << c.kind << std::hex << " flags " << c.flags;
  }
  GameType_SetDrillRunning(running);
  GameType_SetDrillKind(kind);
  GameType_SetDrillFlagWord(flags);
}

}  // namespace drill_contact_outcome_test
