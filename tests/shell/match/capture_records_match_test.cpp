// The match brackets the replay capture's record table: its start and end
// clear it, and its frame stamps and expires the records on the replay
// clock.
#include <gtest/gtest.h>

#include "presentation/replay/capture_records.h"
#include "presentation/replay/director_events.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace capture_records_match_test {

class CAPTURE_RECORDS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
  }
  // Does not end the match: the test does so itself as part of what it checks.
  void TearDown() override {
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
  // Only its address matters: it is the key by which a record's value is looked up.
  int object = 0;
};

TEST_F(CAPTURE_RECORDS_MATCH, TheStartAndEndClearTheTableAndTheFrameStampsIt) {
  REPLAY_CAPTURE_RECORD* records = Replay_GetCaptureRecords();
  // Active and holding 7, so the lookup after the start would return 7 if the table were not
  // cleared.
  records[5] = {REPLAY_CAPTURE_ACTIVE, 7, 0, 0.0f, 1.0f, &object, nullptr};
  Main_StartMatch(1);
  EXPECT_EQ(Replay_GetCaptureRecordValue(&object), 0) << "a record left from before the match";
  // The end time of -1 marks the record as open. Its start at 0 has already been reached, so one
  // update passes both ends and replaces -1 with the current replay time.
  records[2] = {REPLAY_CAPTURE_ACTIVE, 9, 0, 0.0f, -1.0f, &object, nullptr};
  Main_UpdateMatch(process);
  EXPECT_TRUE(records[2].flags & REPLAY_CAPTURE_START_PASSED);
  EXPECT_TRUE(records[2].flags & REPLAY_CAPTURE_END_PASSED) << "open: stamped at once";
  EXPECT_EQ(records[2].end_time, Replay_GetElapsedTime());
  // Passing its end does not drop the record in that same frame; its value stays readable until
  // the match end clears it.
  EXPECT_EQ(Replay_GetCaptureRecordValue(&object), 9);
  Main_EndMatch();
  EXPECT_EQ(Replay_GetCaptureRecordValue(&object), 0);
}

}  // namespace capture_records_match_test
