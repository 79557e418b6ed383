// The replay capture's record table: the queries answer from the earlier of
// two records, the newest record is the latest start, parameters read as signed fields, the frame step stamps
// starts and ends and expires records past the replay window.
#include "presentation/replay/capture_records.h"

#include <gtest/gtest.h>

#include "presentation/replay/director_events.h"

namespace capture_records_test {

uint32_t Pack(uint32_t p1, uint32_t p2, uint32_t p3) { return (p1 & 0xF) << 1 | (p2 & 0x3F) << 5 | (p3 & 0x3F) << 11; }

class CaptureRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    Replay_ResetHistory();
    Replay_ClearCaptureRecords();
  }
  void TearDown() override { Replay_ClearCaptureRecords(); }
  REPLAY_CAPTURE_RECORD& At(int32_t i) { return Replay_GetCaptureRecords()[i]; }
  int object_a = 0, object_b = 0;
};

TEST_F(CaptureRecords, QueriesAnswerFromTheEarlierActiveRecordWithSignedParameters) {
  At(3) = {REPLAY_CAPTURE_ACTIVE | 2u, 0xBEEF, Pack(15, 31, 32), 0.0f, -1.0f, &object_a, nullptr};
  At(7) = {REPLAY_CAPTURE_ACTIVE | 2u, 0x1111, Pack(1, 1, 1), 0.0f, -1.0f, &object_a, nullptr};
  At(1) = {2u, 0x2222, Pack(2, 2, 2), 0.0f, -1.0f, &object_a, nullptr};  // not active: never answers
  EXPECT_EQ(Replay_GetCaptureRecordValue(&object_a), 0xBEEF);
  EXPECT_EQ(Replay_GetCaptureRecordParam1(&object_a), -1) << "15 in a 4-bit field";
  EXPECT_EQ(Replay_GetCaptureRecordParam2(&object_a), 31);
  EXPECT_EQ(Replay_GetCaptureRecordParam3(&object_a), -32);
  EXPECT_EQ(Replay_GetCaptureRecordValue(&object_b), 0);
  EXPECT_EQ(Replay_GetCaptureRecordParam1(nullptr), 0);
  Replay_ClearCaptureRecords();
  EXPECT_EQ(Replay_GetCaptureRecordValue(&object_a), 0);
}

TEST_F(CaptureRecords, TheNewestRecordOfAnObjectIsItsActiveOneWithTheLatestStart) {
  At(2) = {REPLAY_CAPTURE_ACTIVE, 1, 0, 4.0f, -1.0f, &object_a, nullptr};
  At(5) = {REPLAY_CAPTURE_ACTIVE, 2, 0, 9.0f, -1.0f, &object_a, nullptr};
  At(6) = {0u, 3, 0, 12.0f, -1.0f, &object_a, nullptr};  // not active
  At(9) = {REPLAY_CAPTURE_ACTIVE, 4, 0, 20.0f, -1.0f, &object_b, nullptr};
  EXPECT_EQ(Replay_FindNewestCaptureRecord(&object_a), &At(5));
  EXPECT_EQ(Replay_FindNewestCaptureRecord(&object_b), &At(9));
  EXPECT_EQ(Replay_FindNewestCaptureRecord(nullptr), nullptr);
  At(9).flags = 0;
  EXPECT_EQ(Replay_FindNewestCaptureRecord(&object_b), nullptr);
}

TEST_F(CaptureRecords, TheFrameStepStampsStartsAndEndsAndExpiresAtTheWindow) {
  EXPECT_EQ(Replay_GetReplayWindowLength(), 10.0f);
  At(0) = {REPLAY_CAPTURE_ACTIVE, 1, 0, 2.0f, 5.0f, &object_a, nullptr};
  At(1) = {REPLAY_CAPTURE_ACTIVE, 2, 0, 3.0f, -1.0f, &object_b, nullptr};
  Replay_AdvanceHistoryClocks(1, 1.0f);  // the replay clock at 1 s
  Replay_UpdateCaptureRecords();
  EXPECT_EQ(At(0).flags & (REPLAY_CAPTURE_START_PASSED | REPLAY_CAPTURE_END_PASSED), 0u);
  EXPECT_EQ(At(1).end_time, 1.0f) << "an open record is stamped at once";
  Replay_AdvanceHistoryClocks(1, 1.5f);  // 2.5 s
  Replay_UpdateCaptureRecords();
  EXPECT_TRUE(At(0).flags & REPLAY_CAPTURE_START_PASSED);
  EXPECT_EQ(At(0).start_time, 2.5f);
  EXPECT_FALSE(At(0).flags & REPLAY_CAPTURE_END_PASSED);
  // Expiry: a start at or before now - 10 - 1 ends the record's activity.
  Replay_ExpireCaptureRecords(2.5f + 11.0f - 0.01f);
  EXPECT_TRUE(At(0).flags & REPLAY_CAPTURE_ACTIVE);
  Replay_ExpireCaptureRecords(2.5f + 11.0f);
  EXPECT_FALSE(At(0).flags & REPLAY_CAPTURE_ACTIVE);
}

}  // namespace capture_records_test
