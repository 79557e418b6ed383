/*
 * Expands one token of a content item through a string buffer and compares the text with the
 * item's field, for known and unknown names and for a null item.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/text/pipe.h"
#include "online/content/content_items.h"

namespace content_items_test {

std::u16string Expand(const ONLINE_CONTENT_ITEM* item, const char16_t* rest) {
  char16_t out[256];
  KZSTRINGBUFFER pipe(out, 256);
  const char16_t* cursor = rest;
  OnlineContent_ExpandItemToken(&pipe, &item, &cursor);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

TEST(OnlineContentItems, TheTokenNamesPickAFieldCutAtItsRecordsSize) {
  ONLINE_CONTENT_ITEM item{};
  // Eight units are the seven letters and their terminator.
  std::memcpy(item.file_name, u"Rosters", 8 * sizeof(char16_t));
  std::memcpy(item.description, u"Made-up", 8 * sizeof(char16_t));
  for (char16_t& c : item.gamertag) c = u'g';  // fills its record: no terminator
  EXPECT_EQ(Expand(&item, u"FILENAME}"), u"Rosters");
  EXPECT_EQ(Expand(&item, u"description}"), u"Made-up") << "names are read without case";
  // Exactly 64 units come out: with no terminator, the record's size must end the copy.
  EXPECT_EQ(Expand(&item, u"GAMERTAG}"), std::u16string(64, u'g'));
  EXPECT_EQ(Expand(&item, u"RATING}"), u"");
  EXPECT_EQ(Expand(nullptr, u"FILENAME}"), u"");
}

}  // namespace content_items_test
