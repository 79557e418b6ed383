// The overlay directories: the check the handler binds with, the search
// order over the three contexts and the lower-cased copy of a path.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "presentation/overlay/overlay_packages.h"
#include "tests/support/overlay_layout_package.h"

namespace overlay_packages_test {

using overlay_test::Directory;

TEST(OverlayDirectory, TheCheckRefusesShortItemsOverrunsAndUnterminatedPaths) {
  // The valid base for the damaged copies below: a 4-byte count, then 260 bytes per entry, which
  // are a 4-byte id and a fixed-length UTF-16 path.
  const std::vector<uint8_t> good = Directory({{1, u"a.iff"}, {2, u"b.iff"}});
  std::vector<uint8_t> overrun = good;
  overrun.resize(good.size() - 1);
  std::vector<uint8_t> huge = good;
  const uint32_t many = 0x01000000u;  // count x 260 wraps a 32-bit product
  std::memcpy(huge.data(), &many, 4);
  std::vector<uint8_t> unterminated = good;
  // Fills the second entry's whole path, skipping the count, the first entry and the second id, so
  // no zero unit is left to end it. The first entry stays valid, so a check that stopped there
  // would accept these bytes.
  for (int c = 0; c < OVERLAY_DIRECTORY_PATH; ++c) {
    unterminated[4 + 260 + 4 + 2 * c] = 'x';
    unterminated[4 + 260 + 4 + 2 * c + 1] = 0;
  }
  // Only the count, so 4 bytes is the smallest accepted size; at 3 the count itself cannot be read
  // whole.
  const std::vector<uint8_t> empty = Directory({});
  struct CASE {
    const char* what;
    const std::vector<uint8_t>* bytes;
    uint32_t size;
    int32_t ok;
  } cases[] = {
      {"two entries", &good, static_cast<uint32_t>(good.size()), 1},
      {"no entries", &empty, 4, 1},
      {"shorter than its count", &empty, 3, 0},
      {"the last entry cut", &overrun, static_cast<uint32_t>(overrun.size()), 0},
      {"a count past the data", &huge, static_cast<uint32_t>(huge.size()), 0},
      {"a path without its end", &unterminated, static_cast<uint32_t>(unterminated.size()), 0},
  };
  for (const CASE& c : cases) EXPECT_EQ(Overlay_CheckDirectory(c.bytes->data(), c.size), c.ok) << c.what;
  EXPECT_EQ(Overlay_CheckDirectory(nullptr, 8), 0);
}

TEST(OverlayDirectory, EntriesAreFoundUiContextFirstAndLowerCasedInACopy) {
  overlay_test::PACKAGE::ResetRegistry();
  overlay_test::PACKAGE p;
  // Wraps the entries as the single directory item of a package, so each context below gets one
  // directory.
  const auto directory = [](const std::vector<std::pair<uint32_t, std::u16string>>& entries) {
    return std::vector<overlay_test::RAW_ITEM>{{OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, Directory(entries)}};
  };
  ASSERT_EQ(p.Load(OVERLAY_LOADED_CONTEXT, "loaded.iff",
                   overlay_test::PACKAGE::Build({}, {}, directory({{1, u"General/One.IFF"}, {2, u"Two.iff"}}))),
            1);
  ASSERT_EQ(p.Load(OVERLAY_VELKO_CONTEXT, "velko.iff",
                   overlay_test::PACKAGE::Build({}, {}, directory({{2, u"Ui/Two.IFF"}, {3, u"three.iff"}}))),
            1);
  ASSERT_EQ(p.Load(OVERLAY_LEGENDS_CONTEXT, "legends.iff",
                   overlay_test::PACKAGE::Build({}, {}, directory({{4, u"Legends/Four.iff"}, {1, u"Legend.iff"}}))),
            1);
  // Id 1 is in both the loaded and the legends directories, and the loaded one wins. With id 2
  // below, this fixes the order: velko, loaded, legends.
  const std::u16string one = Overlay_FindDirectoryEntry(1);
  EXPECT_EQ(one, u"general/one.iff");
  EXPECT_EQ(std::u16string(Overlay_FindDirectoryEntry(2)), u"ui/two.iff");  // the UI context's before the general one
  EXPECT_EQ(std::u16string(Overlay_FindDirectoryEntry(4)), u"legends/four.iff");
  // Compared as a pointer, because a string cannot be built from the null that an unlisted id
  // returns.
  EXPECT_EQ(Overlay_FindDirectoryEntry(5), nullptr);
  EXPECT_EQ(Overlay_IsUiDirectoryEntry(3), 1);
  EXPECT_EQ(Overlay_IsUiDirectoryEntry(1), 0);
  // The package's own bytes keep their case.
  const auto* data = static_cast<const uint8_t*>(Util_FindResource(KZRESOURCE_DATA_KIND, OVERLAY_LOADED_CONTEXT,
                                                                    OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, 0,
                                                                    nullptr, 0));
  ASSERT_NE(data, nullptr);
  // Offset 8 skips the count and the first id, landing on the low byte of the path's first
  // character. Id 1 was looked up from this directory above, so lower-casing in place would leave
  // 'g' here.
  EXPECT_EQ(data[4 + 4], 'G');
}

TEST(OverlayDirectory, ADamagedDirectoryInAPackageListsNothing) {
  overlay_test::PACKAGE::ResetRegistry();
  overlay_test::PACKAGE p;
  std::vector<uint8_t> bytes = Directory({{7, u"seven.iff"}});
  // The id and the short name survive the cut, which only takes the end of the path field, so a
  // lookup that skipped the size check could still find id 7.
  bytes.resize(bytes.size() - 2);  // its one entry cut short
  p.Load(OVERLAY_VELKO_CONTEXT, "damaged.iff",
         overlay_test::PACKAGE::Build({}, {}, {{OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, bytes}}));
  EXPECT_EQ(Overlay_FindDirectoryEntry(7), nullptr);
  EXPECT_EQ(Overlay_IsUiDirectoryEntry(7), 0);
}

}  // namespace overlay_packages_test
