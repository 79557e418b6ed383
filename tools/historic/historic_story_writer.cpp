/*
 * Writes the historic matchups' story table: a magic and version, then fixed-size rows of ten
 * 32-bit values and a name stem. The defaults are made up from the row index, with text keys
 * stored as hashes. HistoricStoryWriter_BuildDefault fills the rows and serialises them; the two
 * steps can also be called apart to change rows in between.
 */
#include "tools/historic/historic_story_writer.h"

#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"

namespace historic_story_writer_local {

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Key(int32_t index, const char* field) {
  char text[64];
  // Row 3 and TEXT1 give "HISTORIC_03_TEXT1". A text too long for the buffer would be cut, and the
  // cut text hashed.
  std::snprintf(text, sizeof text, "HISTORIC_%02d_%s", static_cast<int>(index), field);
  return Util_HashString(text, KZHASH_NO_LIMIT);
}

}  // namespace historic_story_writer_local

void HistoricStoryWriter_FillDefaults(HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT]) {
  namespace L = historic_story_writer_local;
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i) {
    HISTORIC_STORY_ROW& r = rows[i];
    // Clearing first matters for the stem: Build copies its full width, so the bytes behind the
    // terminator must be defined.
    std::memset(&r, 0, sizeof r);
    r.story = {L::Key(i, "FIRST"), L::Key(i, "LAST"),  static_cast<uint32_t>(i + 1),
               L::Key(i, "TEXT1"), L::Key(i, "TEXT2"), L::Key(i, "TEXT3"),
               L::Key(i, "GOAL"),  L::Key(i, "DONE"),  L::Key(i, "EVENT")};
    r.halftime_image = L::Key(i, "HALFTIME");
    std::snprintf(r.stem, sizeof r.stem, "featured_player_%02d", static_cast<int>(i));
  }
}

std::vector<uint8_t> HistoricStoryWriter_Build(const HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT]) {
  namespace L = historic_story_writer_local;
  std::vector<uint8_t> out;
  L::Put32(&out, HISTORIC_STORY_MAGIC);
  L::Put32(&out, HISTORIC_STORY_VERSION);
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i) {
    const PLAYER_STORY& s = rows[i].story;
    // This order is the stored layout; moving a name here changes the file.
    for (uint32_t v : {s.first_name, s.last_name, s.number, s.text1, s.text2, s.text3, s.goal_text, s.done_text,
                       s.event_text, rows[i].halftime_image})
      L::Put32(&out, v);
    out.insert(out.end(), rows[i].stem, rows[i].stem + HISTORIC_STORY_STEM_BYTES);
  }
  return out;
}

std::vector<uint8_t> HistoricStoryWriter_BuildDefault() {
  HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT];
  HistoricStoryWriter_FillDefaults(rows);
  return HistoricStoryWriter_Build(rows);
}
