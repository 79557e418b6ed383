/*
 * Checks the network log from both ends: the text line each call prints and the big-endian words
 * it leaves in the ring buffer. The fixture swaps in test lookups for discovery and the user id,
 * so an upload can start only when a test sets both a server and a user. Words and Records copy
 * the ring and decode it without consuming it. Uploads finish only while update passes are run,
 * which WaitUpload does.
 */
#include "net/log/tangler_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/hooks.h"
#include "tests/net/loopback_service.h"

namespace tangler_log_test {
namespace {

// Assembles the value from its bytes in memory order, so the result is the same whatever the byte
// order of the host.
uint32_t FromBig(uint32_t stored) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&stored);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// Sized for the whole ring first, then cut to the count CopyWords returns, so an empty ring gives
// an empty vector.
std::vector<uint32_t> Words() {
  std::vector<uint32_t> w(TANGLER_LOG_RING_WORDS);
  w.resize(Tangler_GetLogBuffer().CopyWords(w.data(), TANGLER_LOG_RING_WORDS));
  for (uint32_t& x : w) x = FromBig(x);
  return w;
}

// The records in the ring, each as its pairs {kind, value}.
std::vector<std::vector<std::pair<uint32_t, uint32_t>>> Records() {
  // A record is a count n, then (n + 3) / 4 words of packed kinds, then n values. The walk relies
  // on the ring starting at a record's count word, which no longer holds once an upload has taken
  // part of a record.
  const std::vector<uint32_t> w = Words();
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> out;
  for (size_t at = 0; at < w.size();) {
    const uint32_t n = w[at];
    const size_t kinds = at + 1, values = kinds + (n + 3) / 4;
    std::vector<std::pair<uint32_t, uint32_t>> r;
    // Pair 5, for example, has its kind in the second kinds word (5 / 4 = 1), shifted down by 8 *
    // (5 % 4) = 8 bits.
    for (uint32_t i = 0; i < n; ++i) r.push_back({(w[kinds + i / 4] >> (8 * (i % 4))) & 0xFF, w[values + i]});
    out.push_back(r);
    at = values + n;
  }
  return out;
}

// Sizes follow from the pair count: 32 pairs take 1 + 8 + 32 = 41 words, 24 take 1 + 6 + 24 = 31,
// and 5 take 8.
LOG_RECORD Record(uint32_t pairs, uint32_t name) {
  LOG_RECORD r;
  r.count = pairs;
  for (uint32_t i = 0; i < pairs; ++i) r.pairs[i] = {static_cast<uint8_t>(i == 0 ? LOG_KIND_NAME : LOG_KIND_INTEGER), i == 0 ? name : i};
  return r;
}

loopback_service::SERVER* g_server = nullptr;
uint64_t g_user = 0;
// Answers for the name CONTENT alone; another name, or no server set, gives
// TANGLER_RESULT_UNKNOWN.
uint32_t Find(KZTANGLER::SERVICE* s, uint32_t name, uint64_t) {
  if (!g_server || name != "CONTENT"_kzhash) return TANGLER_RESULT_UNKNOWN;
  g_server->Describe(s);
  return TANGLER_RESULT_SUCCESS;
}
uint64_t User(int32_t slot) { return slot == 0 ? g_user : 0; }
const TANGLER_SERVICE_SEAMS kSeams = {&Find, &User};

class NetworkLog : public testing::Test {
 protected:
  void SetUp() override {
    Tangler_GetLogBuffer().Reset();
    Tangler_SetOnlineLoggingOn(1);
    g_user = 0;
    g_server = nullptr;
    Tangler_SetServiceSeams(&kSeams);
  }
  void TearDown() override {
    Tangler_SetServiceSeams(nullptr);
    Tangler_SetOnlineLoggingOn(0);
    Tangler_GetLogBuffer().Reset();
  }
  // The words in flight drop to 0 after a failed upload as well as a sound one, so true means
  // finished, not delivered. Callers compare GetWordCount to tell the two apart.
  static bool WaitUpload() {
    for (int i = 0; i < 10000 && Tangler_GetLogBuffer().GetWordsInFlight(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Tangler_GetLogBuffer().GetWordsInFlight() == 0;
  }
};

}  // namespace

TEST(TanglerLog, ALineIsTheTagThenEachValueAndIsCounted) {
  uint32_t before = Tangler_GetLogLineCount();
  // 0x6FA prints as decimal 1786, and a null text must come out as (null).
  const TANGLER_LOG_VALUE values[] = {Tangler_LogInteger(0x6FA), Tangler_LogText("FAILED"), Tangler_LogText(nullptr)};
  // The debug output is the console when one is attached, else stderr.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Tangler_LogLine("Main_InitModule", values, 3);
  std::fflush(stdout);
  std::string said = testing::internal::GetCapturedStdout();
  said += testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Main_InitModule: 1786 FAILED (null)\n");
  EXPECT_EQ(Tangler_GetLogLineCount(), before + 1);
}

TEST_F(NetworkLog, ARecordIsTheClockLabelLineAndValuesInBigEndianWords) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  Tangler_Log("Op", 12, "ERROR");
  Tangler_Log("Op", 13, "ERROR", uint64_t{0x0000000500000007ull}, int32_t{-3}, uint64_t{9});
  const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Op: 12 ERROR\n"), std::string::npos) << said;
  EXPECT_NE(said.find("Op: 13 ERROR 21474836487 -3 9\n"), std::string::npos) << said;
  const std::vector<uint32_t> w = Words();
  ASSERT_GE(w.size(), 8u);
  EXPECT_EQ(w[0], 5u) << "five pairs take 1 + 2 + 5 = 8 words";
  // Read from the low byte up, the kinds are 8, 9, 0 and 2: the two clock halves, the label's hash
  // and the line number. The clock values in w[3] and w[4] vary, so they are not compared.
  EXPECT_EQ(w[1], 0x02000908u) << "kinds four to a word, the first in the low byte";
  EXPECT_EQ(w[2], 0x00000000u);
  EXPECT_EQ(w[5], "Op"_kzhash);
  EXPECT_EQ(w[6], 12u);
  EXPECT_EQ(w[7], "ERROR"_kzhash);
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  // Skips the two clock halves, the label and the line. A 64-bit value then takes two pairs, low
  // half first: 0x0000000500000007 gives {3, 7} and {4, 5}. The high half is written even when it
  // is 0, as for the 9.
  const std::vector<std::pair<uint32_t, uint32_t>> tail(records[1].begin() + 4, records[1].end());
  EXPECT_EQ(tail, (std::vector<std::pair<uint32_t, uint32_t>>{
                      {0, "ERROR"_kzhash}, {3, 7}, {4, 5}, {2, 0xFFFFFFFDu}, {3, 9}, {4, 0}}));
  // Off: the call site builds nothing.
  Tangler_SetOnlineLoggingOn(0);
  TANGLER_LOG("Op", "ERROR");
  EXPECT_EQ(Records().size(), 2u);
}

TEST_F(NetworkLog, FiltersKeepAllowedAndDropMutedRecords) {
  KZTANGLER::LOG::BUFFER& b = Tangler_GetLogBuffer();
  ASSERT_EQ(b.AddAllowed("KEEP"_kzhash), 1);
  Tangler_Log("Other", 1, "INFO");
  Tangler_Log("Other", 2, "KEEP");
  // Here the allowed hash is the label, in the record before it a value; either place lets a
  // record through.
  Tangler_Log("KEEP", 3);
  EXPECT_EQ(Records().size(), 2u) << "only records naming an allowed hash";
  b.ClearAllowed();
  b.AddMuted("NOISE"_kzhash);
  Tangler_Log("Other", 4, "NOISE");
  Tangler_Log("Other", 5);
  EXPECT_EQ(Records().size(), 3u);
  // The pool has 128 entries.
  b.ClearMuted();
  // Both lists draw on one pool, so 128 muted hashes leave no entry for an allowed one. NOISE had
  // to be cleared first, or the last of these adds would fail.
  for (int i = 0; i < 128; ++i) ASSERT_EQ(b.AddMuted(static_cast<uint32_t>(i + 1)), 1);
  EXPECT_EQ(b.AddAllowed(999), 0);
  b.ClearMuted();
  EXPECT_EQ(b.AddAllowed(999), 1);
}

TEST_F(NetworkLog, SettingsSwitchLoggingAndFillTheListsUnderEitherTag) {
  FIELD_ENTRY entries[8];
  uint8_t data[64];
  FIELD_LIST settings;
  Tangler_InitFieldList(&settings, entries, 8, data, sizeof data);
  Tangler_ApplyLogSettings(&settings);
  EXPECT_EQ(Tangler_IsOnlineLoggingOn(), 0) << "no switch: off";
  Tangler_AddBoolField(&settings, 0xf502eb2fu, 1, 0);
  FIELD_ENTRY allowed{0x4edb11f9u, 0x1ec6d82u, {}};
  allowed.value.words[0] = "A"_kzhash;
  Tangler_AddFields(&settings, 1, &allowed, nullptr, 1);
  Tangler_AddMessageField(&settings, 0x5cf49a0bu, "M"_kzhash, 1);  // as the reader delivers it
  Tangler_ApplyLogSettings(&settings);
  EXPECT_EQ(Tangler_IsOnlineLoggingOn(), 1);
  Tangler_Log("A", 1);
  Tangler_Log("A", 2, "M");
  Tangler_Log("B", 3);
  // Record 1 passes, record 2 names A but also the muted M, and record 3 lacks A. Muting therefore
  // wins over allowing, and a count of 2 would mean that one of the lists was not filled.
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(NetworkLog, AFullRingLosesRecordsAndReportsThemAfterAnUpload) {
  KZTANGLER::LOG::BUFFER& b = Tangler_GetLogBuffer();
  // 199 records of 41 words and one of 31: 8190 words, nobody signed in.
  for (int i = 0; i < 199; ++i) b.Append(Record(32, "FILL"_kzhash));
  b.Append(Record(24, "FILL"_kzhash));
  ASSERT_EQ(b.GetWordCount(), 8190u);
  EXPECT_EQ(b.GetWordsInFlight(), 0u) << "no user id: no upload";
  b.Append(Record(5, "LOST"_kzhash));
  EXPECT_EQ(b.GetWordCount(), 8190u);
  EXPECT_EQ(b.GetLostCount(), 1u);
  // Signed in, a failed upload keeps its words.
  loopback_service::SERVER server;
  g_server = &server;
  g_user = 77;
  Tangler_GetServiceInstance().Init();
  server.Answer(loopback_service::FAILED_RESULT);
  Tangler_FlushLog();
  ASSERT_GT(b.GetWordsInFlight(), 0u);
  ASSERT_TRUE(WaitUpload());
  EXPECT_EQ(b.GetWordCount(), 8190u);
  EXPECT_EQ(server.Last().field_count, 5u);
  // A sound one takes the words it carried: the FILE bytes are the ring's.
  server.Answer(loopback_service::SOUND);
  const std::vector<uint32_t> before = Words();
  Tangler_FlushLog();
  // Must be read before WaitUpload, which leaves the count in flight at 0.
  const uint32_t sent = b.GetWordsInFlight();
  ASSERT_GT(sent, 8000u);
  ASSERT_TRUE(WaitUpload());
  EXPECT_EQ(b.GetWordCount(), 8190u - sent);
  const std::vector<uint8_t> file = server.Last().file;
  ASSERT_EQ(file.size(), sent * 4u);
  for (uint32_t i = 0; i < sent; i += 997) {
    const uint32_t word = (uint32_t{file[4 * i]} << 24) | (uint32_t{file[4 * i + 1]} << 16) |
                          (uint32_t{file[4 * i + 2]} << 8) | file[4 * i + 3];
    EXPECT_EQ(word, before[i]) << i;
  }
  // The next record is followed by the count of the lost one. (An upload
  // takes whole words, not whole records: read the ring from its end.)
  g_user = 0;
  Tangler_Log("After", 1);
  const std::vector<uint32_t> w = Words();
  ASSERT_GE(w.size(), 16u);
  // The After record has 4 pairs, so 1 + 1 + 4 = 6 words; the loss report has 7, so 1 + 2 + 7 =
  // 10. Together they are the last 16 words.
  const std::vector<uint32_t> after(w.end() - 16, w.end() - 10), lost(w.end() - 10, w.end());
  EXPECT_EQ(after[0], 4u);
  EXPECT_EQ(after[4], "After"_kzhash);
  EXPECT_EQ(lost[0], 7u) << "clock, label, line, the message and the 64-bit count";
  EXPECT_EQ(lost[1], 0x02000908u);
  EXPECT_EQ(lost[2], 0x00040300u);
  EXPECT_EQ(lost[5], "KZTANGLER::LOG::BUFFER::Append"_kzhash);
  EXPECT_EQ(lost[7], "LOST_LINES"_kzhash);
  EXPECT_EQ(lost[8], 1u);
  EXPECT_EQ(lost[9], 0u);
  EXPECT_EQ(b.GetLostCount(), 0u);
}

}  // namespace tangler_log_test
