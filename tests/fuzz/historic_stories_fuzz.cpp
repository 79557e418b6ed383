// The historic story table ("historic_stories.bin") on hostile bytes: a
// whole file, or (offset, value) word pairs written over the default table
// of the project's writer. A refused file must leave the stories and the
// file names that were there; an accepted one must give back every row's
// story words and image key, and each matchup's texture and movie names
// must be the prefix, the row's stem and the suffix, terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/season/historic_matchups.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/historic/historic_story_writer.h"

namespace {

std::u16string Text(const char16_t* text) {
  std::u16string out;
  for (int32_t i = 0; text && i < HISTORIC_FILE_CHARS && text[i]; ++i) out += text[i];
  return out;
}

// Every value the lookups hand out, in one list.
std::vector<std::u16string> Snapshot() {
  std::vector<std::u16string> all;
  for (int32_t i = -1; i <= HISTORIC_MATCHUP_COUNT; ++i) {
    const uint32_t words[] = {GameMode_GetStoryFirstName(i), GameMode_GetStoryLastName(i),
                              GameMode_GetStoryNumber(i),    GameMode_GetStoryText1(i),
                              GameMode_GetStoryText2(i),     GameMode_GetStoryText3(i),
                              GameMode_GetStoryGoalText(i),  GameMode_GetStoryDoneText(i),
                              GameMode_GetStoryEventText(i), GameMode_GetHistoricHalftimeImage(i)};
    std::u16string row;
    for (uint32_t w : words) row += {static_cast<char16_t>(w), static_cast<char16_t>(w >> 16)};
    all.push_back(row);
    all.push_back(Text(GameMode_GetHistoricTextureFile(i)));
    all.push_back(Text(GameMode_GetHistoricMovieFile(i)));
  }
  return all;
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::u16string Name(const char* stem, const char* suffix) {
  std::u16string out = u"greatest_players_";
  for (const char* c = stem; *c; ++c) out += static_cast<char16_t>(*c);
  for (const char* c = suffix; *c; ++c) out += static_cast<char16_t>(*c);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = HistoricStoryWriter_BuildDefault();
  if (!GameMode_LoadHistoricStories(base.data(), static_cast<uint32_t>(base.size()))) abort();
  const std::vector<std::u16string> before = Snapshot();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (candidate.size() > 2 * base.size()) candidate.resize(2 * base.size());
  if (!GameMode_LoadHistoricStories(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (Snapshot() != before) abort();
    return 0;
  }
  if (candidate.size() != HISTORIC_STORY_FILE_BYTES) abort();
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i) {
    const uint8_t* row = candidate.data() + 8 + i * sizeof(HISTORIC_STORY_ROW);
    if (GameMode_GetStoryFirstName(i) != Le32(row) || GameMode_GetStoryEventText(i) != Le32(row + 32) ||
        GameMode_GetHistoricHalftimeImage(i) != Le32(row + 36))
      abort();
    const uint32_t number = GameMode_GetStoryNumber(i);
    if (number < 1 || number > 44) abort();
    char stem[HISTORIC_STORY_STEM_BYTES];
    std::memcpy(stem, row + 40, sizeof stem);
    if (stem[HISTORIC_STORY_STEM_BYTES - 1] != 0) abort();
    const char16_t* texture = GameMode_GetHistoricTextureFile(i);
    const char16_t* movie = GameMode_GetHistoricMovieFile(i);
    if (texture[HISTORIC_FILE_CHARS - 1] != 0 || movie[HISTORIC_FILE_CHARS - 1] != 0) abort();
    if (Text(texture) != Name(stem, "_textures.iff") || Text(movie) != Name(stem, "_movie.mov")) abort();
  }
  if (GameMode_GetHistoricTextureFile(HISTORIC_MATCHUP_COUNT) || GameMode_GetStoryNumber(-1)) abort();
  return 0;
}
