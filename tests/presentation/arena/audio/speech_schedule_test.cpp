/*
 * Builds speech bank schedules in memory, feeds them to the reader, and checks how speech lookups
 * and speech permission answer. The first test takes one well-formed schedule, then damages copies
 * of it or builds bad ones, each of which must be refused without touching the output rows. The
 * later tests work on state shared by the whole process, the lookup slots, the speech services and
 * the phase, so the last one puts services and phase back when it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/speech/speech_lookup.h"
#include "engine/hash/name_hash.h"
#include "presentation/arena/audio/speech_schedule.h"

namespace speech_schedule_test {
namespace {

struct ENTRY {
  std::u16string bank, index;
  uint32_t slot, kind;
};

// A stored schedule: the count, 16-byte entries, then the wide names.
std::vector<uint8_t> Schedule(const std::vector<ENTRY>& entries) {
  // The names are appended behind the fixed part, so the buffer first takes its full header size:
  // two entries give 4 + 32 = 36 bytes, and the first name starts at 36.
  const uint32_t n = uint32_t(entries.size());
  std::vector<uint8_t> out(4 + 16 * n);
  std::memcpy(out.data(), &n, 4);
  // Takes out.data() anew on each call, because name() grows the vector and may move its storage.
  auto put = [&](uint32_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
  auto name = [&](const std::u16string& s) {
    const uint32_t at = uint32_t(out.size());
    for (char16_t c : s) {
      out.push_back(uint8_t(c));
      out.push_back(uint8_t(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return at;
  };
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t f = 4 + 16 * i;
    // A name is stored as its distance from the field that holds it, not from the start. With two
    // entries the first bank field is at 4 and its name at 36, so it holds 32.
    put(f, name(entries[i].bank) - f);
    put(f + 4, name(entries[i].index) - (f + 4));
    put(f + 8, entries[i].slot);
    put(f + 12, entries[i].kind);
  }
  return out;
}

TEST(SpeechSchedule, ASoundScheduleGivesItsRowsAndAnyDamageRefusesItWhole) {
  const std::vector<ENTRY> good = {{u"pa-bank", u"pa-index", 10, 0}, {u"cues-bank", u"cues-table", 15, 3}};
  std::vector<uint8_t> bytes = Schedule(good);
  SPEECH_SCHEDULE_ROW rows[4];
  ASSERT_EQ(Arena_ReadSpeechBankSchedule(bytes.data(), uint32_t(bytes.size()), rows, 4), 2);
  EXPECT_EQ(rows[0].bank_hash, Util_HashWideString(u"pa-bank", KZHASH_NO_LIMIT));
  EXPECT_EQ(rows[1].index_hash, Util_HashWideString(u"cues-table", KZHASH_NO_LIMIT));
  EXPECT_EQ(rows[1].slot, 15u);
  EXPECT_EQ(rows[1].kind, 3u);

  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<CASE> cases;
  cases.push_back({"slot 21", Schedule({{u"a", u"b", 21, 0}})});
  cases.push_back({"kind 4", Schedule({{u"a", u"b", 0, 4}})});
  std::vector<uint8_t> count = bytes;
  // Nine entries would need 4 + 9 * 16 = 148 bytes, while this schedule has 112.
  count[0] = 9;  // more entries than the item holds
  cases.push_back({"count past its size", count});
  std::vector<uint8_t> outside = bytes;
  const uint32_t far = uint32_t(bytes.size()) + 40;
  // Byte 8 is the first entry's index name field (4 + 4).
  std::memcpy(outside.data() + 8, &far, 4);
  cases.push_back({"a name outside the item", outside});
  std::vector<uint8_t> unended = Schedule({{u"a", u"b", 0, 0}});
  unended.resize(unended.size() - 2);  // the last name loses its end
  cases.push_back({"a name without its end", unended});
  cases.push_back({"shorter than its count", std::vector<uint8_t>{1, 0}});
  for (const CASE& c : cases) {
    // Sevens mark the row, so a reader that stored anything before refusing would show.
    rows[0] = SPEECH_SCHEDULE_ROW{7, 7, 7, 7};
    EXPECT_EQ(Arena_ReadSpeechBankSchedule(c.bytes.data(), uint32_t(c.bytes.size()), rows, 4), -1) << c.what;
    EXPECT_STRNE(Arena_GetSpeechScheduleError(), "") << c.what;
    EXPECT_EQ(rows[0].slot, 7u) << c.what;  // nothing written
  }
}

TEST(SpeechSchedule, IndicesOutsideZeroToTwentyGiveTheEmptyLookup) {
  for (int32_t i : {-1, -21, 21, 1000})
    EXPECT_EQ(Arena_GetSpeechLookup(i), static_cast<SPEECH_LOOKUP*>(Audio_GetDummySpeechLookup())) << i;
  for (int32_t i : {0, 10, 20}) EXPECT_EQ(Arena_GetSpeechLookup(i), Audio_GetOwnSpeechLookup(i)) << i;
  EXPECT_EQ(Arena_GetCommentaryLookup(), Arena_GetSpeechLookup(0));
  // No schedule loaded: the build leaves every slot as it was.
  Arena_BuildSpeechLookups();
  EXPECT_EQ(Arena_GetSpeechScheduleCount(), 0);
  EXPECT_EQ(Arena_GetBuiltSpeechLookupCount(), 0);
}

TEST(SpeechSchedule, HistoricRosterGamesTakeTheLegendsPackageAndPlayTypeThreeBlocksSpeech) {
  EXPECT_EQ(std::u16string(Arena_GetModeAudioPackage(6)), u"legends_audio.iff");
  for (int32_t p : {0, 3, 4, 5}) EXPECT_EQ(std::u16string(Arena_GetModeAudioPackage(p)), u"patchableaudio.iff") << p;
  // Static, so that the lambdas below can read them without a capture.
  static int32_t play_type = 3, option = 0, drill = 0, resets = 0;
  ARENA_SPEECH_SERVICES s;
  s.play_type = [] { return play_type; };
  s.play_type_option = [] { return option; };
  s.drill_flag_set = [](uint32_t mask) { return mask == 0x400000u ? drill : 0; };
  s.reset_speech = [] { ++resets; };
  Arena_SetSpeechServices(&s);
  Arena_ResetSpeechState();
  EXPECT_EQ(Arena_IsSpeechBlocked(), 2);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(Arena_IsSpeechAllowed(), 0);
  // The option alone lifts the ban for play type 3, with no new reset.
  option = 1;
  EXPECT_EQ(Arena_IsSpeechAllowed(), 1);
  play_type = 0;
  Arena_ResetSpeechState();
  EXPECT_EQ(Arena_IsSpeechBlocked(), 0);
  EXPECT_EQ(Arena_GetSpeechPhase(), 1);
  EXPECT_EQ(resets, 1);
  drill = 1;
  EXPECT_EQ(Arena_IsSpeechAllowed(), 0);
  Arena_SetSpeechServices(nullptr);
  Arena_SetSpeechPhase(0);
}

}  // namespace
}  // namespace speech_schedule_test
