// The telemetry recording: when it runs, the record buffer's layout and
// order, the summary, the file name and what reaches the upload.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/time/datetime.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "online/upload/online_upload.h"
#include "presentation/flow/break_services.h"
#include "presentation/flow/end_game_states.h"
#include "presentation/overlay/telemetry.h"

namespace telemetry_test {

class Telemetry : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_services = Overlay_GetTelemetryServices();
    saved_clock = Util_GetSystem()->clock;
    saved_period = Rules_GetState()->period;
    saved_play_type = GameMode_GetPlayType();
    Overlay_InitTelemetry();
    world = this;
    OVERLAY_TELEMETRY_SERVICES& s = Overlay_GetTelemetryServices();
    s.Tangler_GetServiceValue = [](uint32_t key) -> uint64_t {
      return key == OVERLAY_TELEMETRY_ENABLE_KEY ? world->enabled : 0;
    };
    s.Online_GetSignedInUserId = &Online_GetSignedInUserId;
    s.Online_UploadContent = &Online_UploadContent;
    s.Main_IsMatchRunning = [] { return world->match_running; };
    Online_GetUploadState() = {};
    Online_GetUploadState().signed_in_user_id = 77;
    Online_GetUploadState().free_request_slots = 4;
  }
  void TearDown() override {
    Overlay_EndTelemetry();
    Overlay_GetTelemetryServices() = saved_services;
    Online_GetUploadState() = {};
    Util_GetSystem()->clock = saved_clock;
    Rules_GetState()->period = saved_period;
    GameMode_SetPlayType(saved_play_type);
  }
  static const std::vector<uint8_t>& Sent(size_t i) { return Online_GetUploadState().submitted.at(i).data; }
  static size_t SentCount() { return Online_GetUploadState().submitted.size(); }
  static size_t Offset(const uint8_t* p) { return static_cast<size_t>(p - Overlay_GetTelemetryState().buffer); }

  static inline Telemetry* world = nullptr;
  OVERLAY_TELEMETRY_SERVICES saved_services;
  KZDATETIME saved_clock = 0;
  int32_t saved_period = 0, saved_play_type = 0;
  uint64_t enabled = 1;
  int32_t match_running = 0;
};

TEST_F(Telemetry, AnUntouchedRecordingIsTheFormatByteTheSummaryAndZeros) {
  Overlay_BeginTelemetry();
  ASSERT_EQ(Overlay_IsTelemetryRecording(), 1);
  Overlay_EndTelemetry();
  EXPECT_EQ(Overlay_IsTelemetryRecording(), 0);
  ASSERT_EQ(SentCount(), 1u);
  const std::vector<uint8_t>& file = Sent(0);
  ASSERT_EQ(file.size(), 1024u);
  EXPECT_EQ(file[0], 0x66);
  EXPECT_EQ(file[1], 13);
  size_t zeros = 0;
  for (size_t i = 10; i < file.size(); ++i) zeros += file[i] == 0;
  EXPECT_EQ(zeros, 1014u);
  const ONLINE_UPLOAD_REQUEST& r = Online_GetUploadState().submitted[0];
  EXPECT_EQ(r.user_id, 77u);
  EXPECT_EQ(r.content_kind, "DEBUGLOG"_kzhash);
  EXPECT_EQ(r.content_type, "PRESENTATION_TELEMETRY"_kzhash);
  EXPECT_EQ(r.words[0], 0u);
  EXPECT_EQ(r.words[1], 0u);
  EXPECT_EQ(r.word, 0u);
  EXPECT_EQ(r.description, "Presentation Telemetry");
}

TEST_F(Telemetry, WithoutTheSwitchOrASignedInUserNothingRecordsOrIsSent) {
  struct CASE {
    uint64_t enabled, user;
  };
  for (const CASE& c : {CASE{0, 77}, CASE{1, 0}, CASE{0, 0}}) {
    enabled = c.enabled;
    Online_GetUploadState().signed_in_user_id = c.user;
    Overlay_BeginTelemetry();
    EXPECT_EQ(Overlay_IsTelemetryRecording(), 0);
    EXPECT_EQ(Overlay_GetPopupTelemetryRecord(), nullptr);
    EXPECT_EQ(Overlay_GetTelemetryRecord(TELEMETRY_SUMMARY), nullptr);
    Overlay_SetTelemetryFlag();
    Overlay_EndTelemetry();
  }
  EXPECT_EQ(SentCount(), 0u);
  // Without a free request slot the file is dropped quietly.
  enabled = 1;
  Online_GetUploadState().signed_in_user_id = 77;
  Online_GetUploadState().free_request_slots = 0;
  Overlay_BeginTelemetry();
  Overlay_EndTelemetry();
  EXPECT_EQ(SentCount(), 0u);
}

TEST_F(Telemetry, RecordsAppearOnceEachInTheOrderOfFirstTouch) {
  Overlay_BeginTelemetry();
  uint8_t* page = Overlay_GetPageTelemetryRecord();
  uint8_t* launch = Overlay_GetBallLaunchTelemetryRecord();
  ASSERT_NE(page, nullptr);
  ++launch[0];
  EXPECT_EQ(Overlay_GetPageTelemetryRecord(), page);
  ++Overlay_GetBallLaunchTelemetryRecord()[0];
  page[0] = 3;
  EXPECT_EQ(Overlay_GetTelemetryRecord(0), nullptr);
  EXPECT_EQ(Overlay_GetTelemetryRecord(14), nullptr);
  Overlay_EndTelemetry();
  const std::vector<uint8_t>& f = Sent(0);
  EXPECT_EQ(f[1], 9);
  EXPECT_EQ(f[2], 3);
  EXPECT_EQ(f[18], 2);
  EXPECT_EQ(f[19], 2);  // two launches in one record
  EXPECT_EQ(f[23], 13);
  EXPECT_EQ(f[32], 0);
}

TEST_F(Telemetry, EveryKindsPayloadSitsAfterItsKindByteAtItsOffset) {
  // Touched in kind order: each payload starts one byte after the previous
  // record's end; all thirteen need 114 bytes.
  struct CASE {
    uint8_t* (*get)();
    int32_t kind;
    size_t offset;
  };
  const CASE cases[] = {
      {&Overlay_GetTeaserTelemetryRecord, 1, 2},       {&Overlay_GetBallLaunchTelemetryRecord, 2, 7},
      {&Overlay_GetPopupTelemetryRecord, 3, 12},       {&Overlay_GetHalftimeTelemetryRecord, 4, 29},
      {&Overlay_GetEndTelemetryRecord, 5, 38},         {&Overlay_GetSparkTelemetryRecord, 6, 43},
      {&Overlay_GetMenuTelemetryRecord, 7, 48},        {&Overlay_GetLineupTelemetryRecord, 8, 53},
      {&Overlay_GetPageTelemetryRecord, 9, 62},        {&Overlay_GetFrontEndTelemetryRecord, 10, 79},
      {&Overlay_GetScriptTelemetryRecord, 11, 84},     {&Overlay_GetPlayCallTelemetryRecord, 12, 89},
  };
  Overlay_BeginTelemetry();
  for (const CASE& c : cases) {
    uint8_t* p = c.get();
    ASSERT_NE(p, nullptr) << c.kind;
    EXPECT_EQ(Offset(p), c.offset) << c.kind;
    EXPECT_EQ(p[-1], c.kind);
  }
  EXPECT_EQ(Offset(Overlay_GetTelemetryRecord(TELEMETRY_SUMMARY)), 110u);
  EXPECT_EQ(Offset(Overlay_GetTelemetryState().write), 118u);
  // Asked again after all of them, each kind is found by the scan.
  for (const CASE& c : cases) EXPECT_EQ(Offset(c.get()), c.offset) << c.kind;
  // The rules' bound flag: bit 0 of the pop-up word at byte 12.
  Overlay_SetTelemetryFlag();
  EXPECT_EQ(Overlay_GetPopupTelemetryRecord()[12], 1);
}

TEST_F(Telemetry, TheSummaryGivesModePeriodAndMinutes) {
  Rules_SetupClocks();
  Rules_GetState()->period = 4;
  Rules_SetGameClock(0.0f);
  match_running = 1;
  GameMode_SetPlayType(2);
  Overlay_BeginTelemetry();
  Overlay_EndTelemetry();
  const uint8_t* summary = &Sent(0)[2];
  EXPECT_EQ(summary[0], 5);  // play type 2
  EXPECT_EQ(summary[1], 3);  // period 4 with no regulation time left
  const int32_t minutes = static_cast<int32_t>(Rules_GetPeriodLength() / 60.0f + 0.5f);
  EXPECT_EQ(summary[3], minutes);
  EXPECT_EQ(summary[2], minutes);
  // Outside a running game the period stands and no minutes are played.
  match_running = 0;
  Overlay_BeginTelemetry();
  Overlay_EndTelemetry();
  EXPECT_EQ(Sent(1)[3], 4);
  EXPECT_EQ(Sent(1)[4], 0);
  Rules_DetachClocks();
}

TEST_F(Telemetry, TheModeCodeByPlayType) {
  ASSERT_EQ(GameMode_GetLeagueMode(), 0);  // play type 1 outside a franchise or career
  struct CASE {
    int32_t play_type, code;
  };
  for (const CASE& c : {CASE{0, 2}, CASE{1, 0}, CASE{2, 5}, CASE{3, 1}, CASE{4, 9}, CASE{5, 1}, CASE{6, 14},
                        CASE{7, 1}, CASE{8, 10}}) {
    GameMode_SetPlayType(c.play_type);
    EXPECT_EQ(Overlay_GetTelemetryModeCode(), c.code) << c.play_type;
  }
}

TEST_F(Telemetry, TheFileNameCarriesThePlatformAndTheDateWithJanuaryAsZero) {
  Util_DateToMilliseconds(&Util_GetSystem()->clock, 2012, 0, 4, 9, 8, 7, 0, 0);
  char16_t name[64];
  Overlay_FormatTelemetryFileName(name, 2012, 0, 5, 9, 8, 7);
  EXPECT_EQ(std::u16string(name), u"WIN32DX.2012.00.05.09.08.07.PRESENTATION_TELEMETRY.ptb");
  Overlay_SetTelemetryPlatformName(u"LINUXGL");
  Overlay_FormatTelemetryFileName(name, 2031, 11, 31, 23, 59, 58);
  EXPECT_EQ(std::u16string(name), u"LINUXGL.2031.11.31.23.59.58.PRESENTATION_TELEMETRY.ptb");
  Overlay_SetTelemetryPlatformName(nullptr);
  // The upload's name: the system clock's 5 January, cut to the request's 31 characters.
  Overlay_BeginTelemetry();
  Overlay_EndTelemetry();
  EXPECT_EQ(Online_GetUploadState().submitted.at(0).name, "WIN32DX.2012.00.05.09.08.07.PRE");
}

TEST_F(Telemetry, TheUploadKeepsTheBytesAsTheyStoodAtTheEnd) {
  Overlay_BeginTelemetry();
  Overlay_GetScriptTelemetryRecord()[0] = 9;
  Overlay_EndTelemetry();
  Overlay_BeginTelemetry();  // the buffer is reset for the next recording
  Overlay_GetPopupTelemetryRecord()[0] = 1;
  EXPECT_EQ(Sent(0)[1], 11);
  EXPECT_EQ(Sent(0)[2], 9);
}

TEST_F(Telemetry, AScreenshotJoinsARunningRecordingOrMakesItsOwnFile) {
  Overlay_BeginTelemetry();
  Overlay_RecordCaptureTelemetry(TELEMETRY_SCREENSHOT_FIRST | TELEMETRY_SCREENSHOT_THIRD);
  EXPECT_EQ(SentCount(), 0u);
  EXPECT_EQ(Overlay_IsTelemetryRecording(), 1);
  Overlay_EndTelemetry();
  ASSERT_EQ(SentCount(), 1u);
  EXPECT_EQ(Sent(0)[1], 10);
  uint32_t word;
  std::memcpy(&word, &Sent(0)[2], 4);
  EXPECT_EQ(word, (1u << 14) | (1u << 12));
  EXPECT_EQ(Sent(0)[6], 13);
  // In the front end: a file of its own with kind 10 and the summary.
  Overlay_RecordCaptureTelemetry(TELEMETRY_SCREENSHOT_SECOND);
  ASSERT_EQ(SentCount(), 2u);
  EXPECT_EQ(Overlay_IsTelemetryRecording(), 0);
  std::memcpy(&word, &Sent(1)[2], 4);
  EXPECT_EQ(Sent(1)[1], 10);
  EXPECT_EQ(word, 1u << 13);
  EXPECT_EQ(Sent(1)[6], 13);
  EXPECT_EQ(Sent(1)[15], 0);
}

// The instant replay's kept clip or review lands in bits 6-8 of the
// kind-10 word of the running recording, each mark replacing the last, the
// screenshot bits beside it kept; without a recording nothing is written.
TEST_F(Telemetry, TheReplayMarkReplacesBitsSixToEightOfTheFrontEndWord) {
  Overlay_MarkReplayTelemetry(2);
  EXPECT_EQ(Overlay_IsTelemetryRecording(), 0);
  EXPECT_EQ(SentCount(), 0u) << "nothing without a recording";
  Overlay_BeginTelemetry();
  Overlay_RecordCaptureTelemetry(TELEMETRY_SCREENSHOT_FIRST);
  const struct {
    int32_t value;
    uint32_t bits;
  } kMarks[] = {{1, 1u << 6}, {2, 2u << 6}, {4, 1u << 8}, {9, 1u << 6}};
  for (const auto& m : kMarks) {
    Overlay_MarkReplayTelemetry(m.value);
    uint32_t word;
    std::memcpy(&word, Overlay_GetFrontEndTelemetryRecord(), 4);
    EXPECT_EQ(word, m.bits | TELEMETRY_SCREENSHOT_FIRST) << m.value;
  }
  Overlay_EndTelemetry();
  ASSERT_EQ(SentCount(), 1u);
  EXPECT_EQ(Sent(0)[1], 10);
}

TEST_F(Telemetry, ASegmentLeftAfter300Point7SecondsStoresItsSecondsInEightBits) {
  FLOW_BREAK_SERVICES s;
  s.Overlay_GetEndTelemetryRecord = &Overlay_GetEndTelemetryRecord;
  Flow_SetBreakServices(&s);
  Overlay_BeginTelemetry();
  // States join the list of all states for the life of the process.
  static END_OF_GAME_POG_STATE pog(-7001, nullptr, 0, 0.0f, 0.0f);  // an id no tree state has
  pog.elapsed = 300.7f;
  pog.Exit(2);
  Flow_SetBreakServices(nullptr);
  const uint8_t* record = Overlay_GetEndTelemetryRecord();
  EXPECT_EQ(record[0], GameMode_GetLeagueMode());
  EXPECT_EQ(record[1], 44);
}

}  // namespace telemetry_test
