// The match presentation's modules in the program's own game: with the
// online switch on and a user signed in, telemetry records from the begin
// and the end sends one 1024-byte ".ptb" through the online upload; the cue
// queue releases a cue to the rules; the holiday days are set meanwhile;
// the hub ticks the flow root in every match frame and the end finishes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "league/game_mode/state/exit_request.h"
#include "online/upload/online_upload.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/cue_queue.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/teaser/teaser.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace telemetry_game_test {

constexpr int64_t kFrames = 120;

// The hub's flow-root rows: one per frame's tick, one at the start and the end.
int64_t g_root_rows = 0;

struct WATCH {
  int64_t frames = 0, recording = 0, started = 0, cues_running = 0, holidays_set = 0;
  int64_t ticked = 0, last_root_rows = 0, root_rows_at_last = 0, root_active_at_last = 0;
  int32_t queued = 0, kind_after = -1, active_after = -1;
  // Match frames only: none runs while the teaser's screen covers the match.
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (w->frames >= kFrames || Presentation_IsTeaserActive()) return;
    const int64_t frame = w->frames++;
    w->recording += Overlay_IsTelemetryRecording();
    w->started += Overlay_IsMatchPresentationStarted();
    w->cues_running += Overlay_GetCueQueue().started;
    w->holidays_set += Overlay_GetHolidayRow(16)->day != 0 ? 1 : 0;
    w->ticked += g_root_rows > w->last_root_rows ? 1 : 0;
    w->last_root_rows = g_root_rows;
    // A cue asked for at frame 10 is released to the rules within the next frames.
    if (frame == 10) w->queued = Overlay_QueueCue(77, nullptr, 5.0f, 1.0f);
    if (frame == 60) {
      w->kind_after = Overlay_GetCueKind();
      w->active_after = 0;
      for (const OVERLAY_CUE_SLOT& slot : Overlay_GetCueQueue().slots) w->active_after += slot.active;
    }
    // The user leaves the match after its 120th frame.
    if (w->frames == kFrames) {
      w->root_rows_at_last = g_root_rows;
      w->root_active_at_last = Presentation_GetFlowRoot()->active;
      GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
    }
  }
};

class TELEMETRY_GAME : public program_game::PROGRAM_GAME {
 protected:
  void TearDown() override {
    Overlay_GetHubServices().trace = nullptr;
    Online_GetUploadState() = {};
    program_game::PROGRAM_GAME::TearDown();
  }
};

TEST_F(TELEMETRY_GAME, TheMatchRecordsFromItsBeginAndItsEndSendsOneFile) {
  Overlay_GetTelemetryServices().Tangler_GetServiceValue = [](uint32_t key) -> uint64_t {
    return key == OVERLAY_TELEMETRY_ENABLE_KEY ? 1 : 0;
  };
  Online_GetUploadState().signed_in_user_id = 1234;
  Online_GetUploadState().free_request_slots = 1;
  g_root_rows = 0;
  Overlay_GetHubServices().trace = [](const char* row) { g_root_rows += std::strcmp(row, "flow root") == 0 ? 1 : 0; };
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.frames, kFrames) << result.reason;
  EXPECT_EQ(watch.recording, kFrames);
  EXPECT_EQ(watch.started, kFrames);
  EXPECT_EQ(watch.cues_running, kFrames);
  EXPECT_EQ(watch.holidays_set, kFrames);
  EXPECT_EQ(watch.queued, 1);
  EXPECT_EQ(watch.kind_after, 77);
  EXPECT_EQ(watch.active_after, 0);
  EXPECT_EQ(watch.ticked, kFrames) << "the hub ticks the flow root in each match frame";
  // The end finishes the root (exit code 0: every active state's Exit runs) and resets it.
  EXPECT_EQ(watch.root_active_at_last, 1) << "the pregame runs under the root";
  EXPECT_GT(g_root_rows, watch.root_rows_at_last);
  EXPECT_EQ(Presentation_GetFlowRoot()->active, 0);
  // The end: recording off, queue and computed days cleared, one file sent.
  EXPECT_EQ(Overlay_IsMatchPresentationStarted(), 0);
  EXPECT_EQ(Overlay_IsTelemetryRecording(), 0);
  EXPECT_EQ(Overlay_GetCueQueue().started, 0);
  EXPECT_EQ(Overlay_GetHolidayRow(16)->day, 0);
  const auto& sent = Online_GetUploadState().submitted;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].user_id, 1234u);
  ASSERT_EQ(sent[0].data.size(), 1024u);
  EXPECT_EQ(sent[0].data[0], 0x66);
  // Every record is a known kind; the summary holds the game's mode code.
  size_t at = 1;
  int32_t kinds = 0, summary = -1;
  while (at < 1024 && sent[0].data[at] != 0) {
    const int32_t kind = sent[0].data[at];
    ASSERT_LE(kind, 13);
    ++kinds;
    if (kind == 13) summary = static_cast<int32_t>(at);
    static const int32_t sizes[14] = {0, 4, 4, 16, 8, 4, 4, 4, 8, 16, 4, 4, 20, 8};
    at += 1 + sizes[kind];
  }
  std::printf("[ telemetry ] %d records in the match's file, summary at byte %d\n", kinds, summary);
  ASSERT_GT(summary, 0);
  EXPECT_EQ(sent[0].data[summary + 1], Overlay_GetTelemetryModeCode());
  EXPECT_EQ(sent[0].name.rfind("WIN32DX.", 0), 0u);
}

}  // namespace telemetry_game_test
