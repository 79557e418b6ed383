#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/speech/speech_tracking.h"
#include "audio/streams/stream_sequence.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace speech_tracking_test {

// A name whose wide hash is `target`: a prefix and four forged characters
// below 256 (each hashes as one byte of the CRC-32).
std::u16string ForgeName(uint32_t target) {
  uint32_t table[256];
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  for (int n = 0;; ++n) {
    std::u16string name = u"speech-" + std::u16string(1, char16_t(u'a' + n % 26)) + u"-";
    uint32_t s = ~Util_HashWideString(name.c_str(), 64);
    // Backwards from the wanted register: the table index of each step
    // is the one whose top byte matches.
    uint32_t want = ~target, index[4];
    for (int k = 3; k >= 0; --k) {
      uint32_t i = 0;
      while ((table[i] >> 24) != (want >> 24)) ++i;
      index[k] = i;
      want = (want ^ table[i]) << 8;
    }
    std::u16string tail;
    for (int k = 0; k < 4; ++k) {
      tail += char16_t((s ^ index[k]) & 0xFF);
      s = (s >> 8) ^ table[index[k]];
    }
    if (tail.find(char16_t(0)) == std::u16string::npos) return name + tail;
  }
}

struct UPLOAD {
  uint32_t key[4];
  std::u16string name, description;
  std::vector<uint8_t> data;
};
std::vector<UPLOAD> uploads;
uint64_t config_value = 1;

class SpeechTracking : public ::testing::Test {
 protected:
  void SetUp() override {
    uploads.clear();
    config_value = 1;
    AUDIO_SERVICES s = {};
    s.Tangler_GetConfigValue = [](uint32_t key) -> uint64_t { return key == 0xfa004ac9 ? config_value : 0; };
    s.Online_GetPlatformSession = []() -> uint64_t { return 0x1100000000ull; };
    s.Online_UploadItem = [](const uint32_t key[4], const char16_t* name, const char16_t* description,
                             const void* data, int32_t size) {
      UPLOAD u;
      std::memcpy(u.key, key, sizeof u.key);
      u.name = name;
      u.description = description;
      u.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
      uploads.push_back(u);
      return 1;
    };
    services_ = s;
    Audio_SetServices(&services_);
    tracked_name_ = ForgeName(Audio_TrackedSpeechStreams[3]);
    ASSERT_EQ(Util_HashWideString(tracked_name_.c_str(), 64), Audio_TrackedSpeechStreams[3]);
    tracked_ = {tracked_name_.c_str(), {}, {}};
    other_ = {u"crowd.bnk", {}, {}};
  }
  void TearDown() override {
    Audio_BeginSpeechTracking();
    Audio_SetServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetUserSide(2, 0);
  }
  void Track(const AUDIO_STREAM_SOURCE* source, int32_t line, int32_t take, int32_t variant) {
    AUDIOSTREAM_SEQUENCE q;
    q.AppendStream({source, 0, 100, 1.0f}, line, take, 0);
    Audio_TrackSpeechLine(&q, line, take, variant);
  }
  AUDIO_SERVICES services_ = {};
  std::u16string tracked_name_;
  AUDIO_STREAM_SOURCE tracked_ = {}, other_ = {};
};

TEST_F(SpeechTracking, TwoRecordsUploadedByteForByte) {
  GameMode_SetPlayType(1);
  GameMode_SetUserSide(2, 1);
  Audio_BeginSpeechTracking();
  const int32_t matches = Audio_GetTrackedMatchCount();
  ASSERT_EQ(Audio_GetSpeechTracking().tracking, 1);
  Track(&tracked_, 44209, 2, 1);
  Track(&other_, 500, 1, 0);  // a stream outside the table
  {
    AUDIOSTREAM_SEQUENCE q;  // a resident buffer
    static const AUDIO_BUFFER_OWNER owner = {1.0f, {1, 22050, 2, 0}};
    static const uint8_t data[4] = {};
    q.AppendBuffer(&owner, data, 4, 0, nullptr, nullptr, nullptr, nullptr);
    Audio_TrackSpeechLine(&q, 600, 0, 0);
  }
  Track(&tracked_, 70000, 0x1234, 0xAB);
  EXPECT_EQ(Audio_GetSpeechTracking().count, 2);
  Audio_EndSpeechTracking();
  ASSERT_EQ(uploads.size(), 1u);
  const UPLOAD& u = uploads[0];
  EXPECT_EQ(u.key[0], 0x8cbf31a5u);
  EXPECT_EQ(u.key[1], 0u);
  EXPECT_EQ(u.key[2], 0u);
  EXPECT_EQ(u.key[3], 0x031f334du);
  EXPECT_EQ(u.description, u"Speech Variation Tracking");
  ASSERT_EQ(u.name.size(), 28u);
  EXPECT_EQ(u.name.substr(0, 16), u"SPEECH_TRACKING_");
  // The game values as the rules and the intensity give them now (no match
  // runs: no scores, nothing queued), little-endian behind each record's head.
  const uint16_t period = uint16_t(Rules_GetCurrentPeriod());
  const uint16_t ticks = uint16_t(int32_t((Rules_GetPeriodLength() - Rules_GetGameClock()) * 60.0f));
  const uint16_t excitement = uint16_t(int32_t(Actor_GetShapedIntensity(6)));
  std::vector<uint8_t> game = {uint8_t(period), uint8_t(period >> 8), uint8_t(ticks), uint8_t(ticks >> 8),
                               uint8_t(excitement), uint8_t(excitement >> 8), 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> expected = {1, 0, 1, 0};  // play type 1, one user with a side
  for (uint8_t b : {0xB1, 0xAC, 0, 0, 2, 0, 1, 3}) expected.push_back(b);  // 44209, take 2, variant 1, stream 3
  expected.insert(expected.end(), game.begin(), game.end());
  for (uint8_t b : {0x70, 0x11, 1, 0, 0x34, 0x12, 0xAB, 3}) expected.push_back(b);  // 70000, 0x1234, 0xAB, 3
  expected.insert(expected.end(), game.begin(), game.end());
  EXPECT_EQ(u.data, expected);
  // The block stays until the next start, which clears it.
  EXPECT_EQ(Audio_GetSpeechTracking().count, 2);
  Audio_BeginSpeechTracking();
  EXPECT_EQ(Audio_GetSpeechTracking().count, 0);
  EXPECT_EQ(Audio_GetTrackedMatchCount(), matches + 1);
}

TEST_F(SpeechTracking, SwitchOffFullBlockAndEmptyMatch) {
  config_value = 0;
  Audio_BeginSpeechTracking();
  Track(&tracked_, 1, 1, 0);
  EXPECT_EQ(Audio_GetSpeechTracking().count, 0);
  Audio_EndSpeechTracking();
  EXPECT_TRUE(uploads.empty()) << "switch off";
  config_value = 1;
  Audio_BeginSpeechTracking();
  Audio_EndSpeechTracking();
  EXPECT_TRUE(uploads.empty()) << "no tracked line";
  for (int32_t i = 0; i < 1025; ++i) Track(&tracked_, i, 0, 0);
  EXPECT_EQ(Audio_GetSpeechTracking().count, 1024);
  EXPECT_EQ(Audio_GetSpeechTracking().records[1023].line, 1023);
  Audio_EndSpeechTracking();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].data.size(), 1024u * 20 + 4);
}

TEST(SpeechTrackingValues, QueuedSecondsInHundredths) {
  EXPECT_EQ(Audio_SpeechTrackingHundredths(700.0f), 65534);
  EXPECT_EQ(Audio_SpeechTrackingHundredths(1.5f), 150);
  EXPECT_EQ(Audio_SpeechTrackingHundredths(0.0f), 0);
}

}  // namespace speech_tracking_test
