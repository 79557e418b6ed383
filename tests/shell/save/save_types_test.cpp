/*
 * Checks the rules that tie a save file's name, type, size and header together. Types come from
 * the extension and lead to a mask bit and an expected size, which is built from the 8-byte header
 * plus whatever the installed services report. The service table is global, so the size test sets
 * it to null first and again when done. Headers are stamped and verified on a plain byte buffer,
 * and the name functions work in caller-sized UTF-16 buffers.
 */
#include "league/game_mode/state/league_save.h"
#include "shell/save/save_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "presentation/replay/export/save_summary.h"
#include "shell/save/save_services.h"

namespace save_types_test {

// "Roster.ROS.bak" gives 0 because only the part after the last full stop is looked up, and
// "Shot.TGA" gives 0 where "Shot.tga" gives 13.
TEST(SaveTypes, CodesMapCaseSensitivelyAndTheLastFullStopCounts) {
  struct CASE {
    const char16_t* name;
    int32_t type;
  } cases[] = {
      {u"Roster.ROS", 5}, {u"My.Team.ROS", 5}, {u"Roster", 0},     {u"Roster.xyz", 0},
      {u"Roster.ROS.bak", 0}, {u"Shot.TGA", 0}, {u"Shot.tga", 13}, {u"A.LSC", 31},
      {u"x.NNN", 0},
  };
  for (const CASE& c : cases) EXPECT_EQ(Main_GetSaveTypeFromName(c.name), c.type);
  EXPECT_EQ(Main_GetSaveTypeFromCode(nullptr), 0);
  // Type 31 sits on bit 32, so masks need 64 bits; a 32-bit mask would lose it. Type 0 has no bit
  // at all.
  EXPECT_EQ(Main_GetSaveTypeBits(31), uint64_t{1} << 32);
  EXPECT_EQ(Main_GetSaveTypeBits(0), 0u);
  EXPECT_EQ(Main_GetSaveNoticeText(29), 0xC577DDC6u);
}

// Sizes follow their owners; a missing owner gives the header alone or 0.
TEST(SaveTypes, SizesAndTheSizeCheck) {
  Main_SetSaveServices(nullptr);
  EXPECT_EQ(Main_GetSaveFileSize(2), 47044);
  EXPECT_TRUE(Main_IsSaveSizeValid(47044, 2));
  // A size passes either exact or rounded up to a multiple of 32: 47044 becomes 1471 * 32 = 47072,
  // and one byte more fails.
  EXPECT_TRUE(Main_IsSaveSizeValid(47072, 2));
  EXPECT_FALSE(Main_IsSaveSizeValid(47073, 2));
  EXPECT_EQ(Main_GetSaveFileSize(14), 8);
  EXPECT_TRUE(Main_IsSaveSizeValid(8, 14));
  // The bare 8-byte header rounds up to 32, so 33 is the first size past the rounded one.
  EXPECT_FALSE(Main_IsSaveSizeValid(33, 14));
  EXPECT_EQ(Main_GetSaveFileSize(25), 0);
  EXPECT_TRUE(Main_IsSaveSizeValid(0, 25));
  EXPECT_FALSE(Main_IsSaveSizeValid(1, 25));
  EXPECT_EQ(Main_GetSaveFileSize(29), 2227208);
  EXPECT_EQ(Save_RoundSize(2227208), 2227232u);
  EXPECT_EQ(Main_GetSaveFileSize(26), 0);  // no league-today owner yet
  EXPECT_EQ(Main_GetSaveFileSize(6), 8);   // L(4) unknown: header only
  SAVE_SERVICES s{};
  // The result depends on the kind, so a wrong kind shows in the total. Type 6 asks for kind 4:
  // 1004 plus the 8-byte header is 1012.
  s.league_save_size = [](int32_t kind) -> uint32_t { return 1000u + static_cast<uint32_t>(kind); };
  s.payload_size = [](int32_t type) -> uint32_t { return type == SAVE_TYPE_LEAGUE_TODAY ? 100u : 0u; };
  Main_SetSaveServices(&s);
  // A league save: the header, the save summary, the league's image; one of
  // the size without the summary (written before saves carried it) passes.
  const uint32_t summary = Replay_GetSaveSummarySize();
  EXPECT_EQ(Main_GetSaveFileSize(6), static_cast<int32_t>(1012 + summary));
  EXPECT_TRUE(Main_IsSaveSizeValid(1012, 6));
  // Only the sizes with and without the summary count; one that falls between them is refused.
  EXPECT_FALSE(Main_IsSaveSizeValid(1012 + summary / 2, 6));
  // A listing knows only the rounded size, so the exact one is worked back from it: 1012 is listed
  // as 1024 and must come back as 1012, not as the size with a summary.
  EXPECT_EQ(Main_GetListedSaveFileSize(6, Save_RoundSize(1012)), 1012);
  EXPECT_EQ(Main_GetListedSaveFileSize(6, Save_RoundSize(1012 + summary)), static_cast<int32_t>(1012 + summary));
  EXPECT_EQ(Main_GetSaveSummaryBytes(26), 0u) << "not a league save";
  // The lambda would give 1001 and 1000 for kinds 1 and 0, so equal sizes show that both types ask
  // for the same kind.
  EXPECT_EQ(Main_GetSaveFileSize(11), Main_GetSaveFileSize(8));  // kinds 1 and 0 share their size
  EXPECT_EQ(Main_GetSaveFileSize(26), 108);
  // Whatever size a sized type reports must pass its own check, or a file just written would be
  // refused on loading.
  for (int32_t t = 0; t < SAVE_TYPE_COUNT; ++t) {
    if (Main_GetSaveType(t)->policy != SAVE_POLICY_SIZED) continue;
    EXPECT_TRUE(Main_IsSaveSizeValid(static_cast<uint32_t>(Main_GetSaveFileSize(t)), t)) << t;
  }
  // The table s is local to this test, so it is taken out before it goes out of scope.
  Main_SetSaveServices(nullptr);
  // The program's own table answers the league state's queries.
  EXPECT_NE(Main_GetDefaultSaveServices().league_mode, nullptr);
  // and sizes the league saves by the league's own images.
  EXPECT_EQ(Main_GetDefaultSaveServices().league_save_size, &GameMode_GetSaveSize);
}

// The header is a CRC-32 in bytes 0 to 3 and a version in bytes 4 to 7. The CRC covers everything
// after itself, version included.
TEST(SaveTypes, HeaderRoundTripAndOneChangedByte) {
  std::vector<uint8_t> image(32, 0);
  Main_StampSaveHeader(image.data(), 32);
  uint32_t version;
  std::memcpy(&version, image.data() + 4, 4);
  EXPECT_EQ(version, 1u);
  // A "REC" image: CRC-32 of version 1 and 24 zero bytes.
  uint32_t crc;
  std::memcpy(&crc, image.data(), 4);
  // These are bytes 4 to 31 of the image: version 1 with its low byte first, then zeros.
  const uint8_t tail[28] = {1};
  uint32_t want = 0xFFFFFFFFu;
  for (uint8_t b : tail) {
    want ^= b;
    // Bitwise CRC-32, low bit first. The term 0u - (want & 1u) is all ones when the low bit is set
    // and zero otherwise, so the polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) want = (want >> 1) ^ (0xEDB88320u & (0u - (want & 1u)));
  }
  EXPECT_EQ(crc, ~want);
  EXPECT_TRUE(Main_CheckSaveHeader(image.data(), 32));
  // Flips one bit in each byte in turn, covering the CRC, the version and the payload. The second
  // XOR restores the byte, so only one differs at a time.
  for (size_t i = 0; i < image.size(); ++i) {
    image[i] ^= 0x40;
    EXPECT_FALSE(Main_CheckSaveHeader(image.data(), 32)) << i;
    image[i] ^= 0x40;
  }
  // Seven bytes cannot hold the 8-byte header, so the check fails on length.
  EXPECT_FALSE(Main_CheckSaveHeader(image.data(), 7));
}

// A hyphen is refused in the stem but allowed after the full stop, as "Bad-name" and "A.b-c" show.
// Colons and slashes are refused there too, and an empty name is valid.
TEST(SaveNames, ValidNamesAndExtensions) {
  struct CASE {
    const char16_t* name;
    bool valid;
  } cases[] = {
      {u"", true},          {u"My Team 2", true}, {u"My Team.ROS", true}, {u"A.b-c", true},
      {u"Bad-name", false}, {u"\u00e9t\u00e9", false}, {u"A:B", false},  {u"A.x/y", false},
      {u"A.x\\y", false},   {u"A.SAVES:", false},
  };
  for (const CASE& c : cases) EXPECT_EQ(Main_IsValidSaveName(c.name), c.valid);

  char16_t name[24] = u"Team.ROS";
  ASSERT_TRUE(Main_AppendSaveExtension(name, 24, SAVE_TYPE_ROSTER));
  EXPECT_EQ(std::u16string(name), u"Team.ROS");
  // An extension already present is replaced, not added to, so the name does not grow into
  // "Team.ROS.STG".
  ASSERT_TRUE(Main_AppendSaveExtension(name, 24, SAVE_TYPE_SETTINGS));
  EXPECT_EQ(std::u16string(name), u"Team.STG");
  // Anything after the last full stop counts as an extension, even one that names no type, so
  // "Team" is lost here.
  char16_t plain[24] = u"My.Team";
  ASSERT_TRUE(Main_AppendSaveExtension(plain, 24, SAVE_TYPE_SNAPSHOT));
  EXPECT_EQ(std::u16string(plain), u"My.tga");
  // Seven characters and the terminator fill the buffer. With no room for ".ROS" the call fails
  // and leaves the name unchanged.
  char16_t tight[8] = u"Abcdefg";
  EXPECT_FALSE(Main_AppendSaveExtension(tight, 8, SAVE_TYPE_ROSTER));
  EXPECT_EQ(std::u16string(tight), u"Abcdefg");
  char16_t stem[8];
  Main_CopySaveStem(stem, 8, u"My.Team.ROS");
  EXPECT_EQ(std::u16string(stem), u"My");  // cut to 7, then at its last full stop
}

}  // namespace save_types_test
