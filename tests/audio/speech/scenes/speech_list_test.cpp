// The draft and trophy speech list as the writer makes it read back to the
// four phrase kinds, and damaged lists refused whole with their reason.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/speech/scenes/speech_list.h"
#include "engine/hash/name_hash.h"
#include "tools/audio/scene_speech_writer.h"

namespace speech_list_test {
namespace {

// Checks Audio_ReadSpeechList on a list made by the scene speech writer and on damaged ones. The
// four sets are passed in the order of phrase kinds 0 to 3, which the first test relies on when it
// compares row numbers with kinds. Each damaged case breaks one thing and expects -1 and a piece
// of the matching error text.
std::vector<uint8_t> WrittenList() {
  return SceneSpeech_List(
      {SCENE_SET_DRAFT_PHRASES, SCENE_SET_DRAFT_NAMES, SCENE_SET_DRAFT_PLAYERS, SCENE_SET_DRAFT_TEAMS});
}

TEST(SpeechList, TheWrittenListNamesThePhraseKindsAndTheirLookups) {
  const std::vector<uint8_t> list = WrittenList();
  SPEECH_LIST_ROW rows[SPEECH_LIST_MAX_ROWS];
  ASSERT_EQ(Audio_ReadSpeechList(list.data(), uint32_t(list.size()), rows, SPEECH_LIST_MAX_ROWS), 4)
      << Audio_GetSpeechListError();
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Audio_GetSpeechPhraseKind(rows[k].bank_hash), k);
    EXPECT_EQ(rows[k].kind, k >= 2 ? 1u : 0u);
  }
  EXPECT_EQ(rows[0].lookup_hash, Util_HashString("draft-phrases-index", KZHASH_NO_LIMIT));
  // A real set of the scene package, but not one of the four phrase kinds.
  EXPECT_EQ(Audio_GetSpeechPhraseKind(Util_HashString("pressconf", KZHASH_NO_LIMIT)), -1);
}

TEST(SpeechList, DamagedListsAreRefusedWithTheirReason) {
  const std::vector<uint8_t> good = WrittenList();
  auto put = [](std::vector<uint8_t>* v, size_t at, uint32_t w) { std::memcpy(v->data() + at, &w, 4); };
  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<CASE> cases;
  cases.push_back({"shorter than its count", {1, 0}, "shorter"});
  {
    std::vector<uint8_t> v = good;
    // The row count is the first word of the list.
    put(&v, 0, 1000);
    cases.push_back({"more rows than it holds", v, "counts more rows"});
  }
  {
    std::vector<uint8_t> v = good;
    // The count takes 4 bytes and a row 16, so this word is at byte 24.
    put(&v, 4 + 16 + 4, uint32_t(v.size()));  // row 1's lookup name
    cases.push_back({"a reference past the end", v, "leaves the list"});
  }
  {
    std::vector<uint8_t> v = good;
    v.resize(v.size() - 2);  // the last text loses its end
    cases.push_back({"a text without its end", v, "runs past"});
  }
  {
    std::vector<uint8_t> v(4 + 16, 0);
    put(&v, 0, 1);
    // The text starts at byte 20, after the count and one row, and is reached from byte 4 by a
    // reference of 16. Its 300 two-byte letters do have an end, so only the length can be refused.
    put(&v, 4, 16);
    for (int i = 0; i < 300; ++i) v.insert(v.end(), {'a', 0});
    v.insert(v.end(), {0, 0});
    cases.push_back({"a text too long", v, "too long"});
  }
  for (const CASE& c : cases) {
    SPEECH_LIST_ROW rows[4];
    EXPECT_EQ(Audio_ReadSpeechList(c.bytes.data(), uint32_t(c.bytes.size()), rows, 4), -1) << c.what;
    EXPECT_NE(std::string(Audio_GetSpeechListError()).find(c.reason), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace speech_list_test
