/*
 * Checks two pieces of address arithmetic on hand-made data: 32-bit self-relative fields that are
 * turned into window offsets and back, and the translation of offsets across a chunk list from
 * which some chunks are left out.
 */
#include <gtest/gtest.h>

#include "engine/memory/window.h"
#include "engine/resource/package_reader.h"
#include "engine/resource/resource_handler.h"

namespace resource_pointer_test {

TEST(SelfRelativePointer, FixUpGivesWindowOffsetsAndUndoRestoresTheStoredForm) {
  // Fixed-up fields hold offsets into the memory window, so the blob has to come from there.
  uint8_t* blob = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(blob, nullptr);
  uint32_t* forward = reinterpret_cast<uint32_t*>(blob + 16);
  uint32_t* backward = reinterpret_cast<uint32_t*>(blob + 64);
  uint32_t* null = reinterpret_cast<uint32_t*>(blob + 68);
  *forward = 100 - 16 + 1;  // to blob + 100
  *backward = static_cast<uint32_t>(8 - 64 + 1);  // to blob + 8
  *null = 0;
  // The target at 100 plus 28 bytes ends exactly at the blob's 128, and 100 is a multiple of 4 but
  // not of 8.
  EXPECT_EQ(Util_CheckSelfRelative(forward, blob, 128, 28, 4), 1);
  EXPECT_EQ(Util_CheckSelfRelative(forward, blob, 128, 29, 4), 0);  // runs past the blob
  EXPECT_EQ(Util_CheckSelfRelative(forward, blob, 128, 4, 8), 0);   // misaligned
  EXPECT_EQ(Util_CheckSelfRelative(backward, blob + 16, 112, 4, 4), 0);  // before the blob
  EXPECT_EQ(Util_CheckSelfRelative(null, blob, 128, 4, 4), 1);
  Util_FixUpSelfRelative(forward);
  Util_FixUpSelfRelative(backward);
  Util_FixUpSelfRelative(null);
  EXPECT_EQ(Window_FromOffset(*forward), blob + 100);
  EXPECT_EQ(Window_FromOffset(*backward), blob + 8);
  EXPECT_EQ(*null, 0u);
  // A copy of a fixed-up field still points at its target.
  uint32_t copy = *forward;
  EXPECT_EQ(KZPTR32<uint8_t>::FromOffset(copy).get(), blob + 100);
  Util_UndoSelfRelative(forward);
  Util_UndoSelfRelative(backward);
  Util_UndoSelfRelative(null);
  // The stored form is the distance plus one, which leaves zero free for null: 100 - 16 + 1 = 85
  // and 8 - 64 + 1 = -55.
  EXPECT_EQ(*forward, 85u);
  EXPECT_EQ(*backward, static_cast<uint32_t>(-55));
  EXPECT_EQ(*null, 0u);
  Window_FreePages(blob, KZWINDOW_GRANULE);
}

TEST(ChunkTranslation, RunLengthEndsWhereChunksStopBeingBackToBack) {
  // Three chunks of 100 bytes; the middle one is below the level.
  const KZPACKAGE_CHUNK chunks[3] = {{(100u << 10) | 1, 0}, {(100u << 10) | 0, 100}, {(100u << 10) | 1, 200}};
  KZCHUNK_TRANSLATION pairs[3];
  // Level 1 drops the middle chunk, so the third starts at 100 in memory. Offset 250 is 50 bytes
  // into it and becomes 150, with 50 bytes left.
  uint32_t size = File_LayoutPackageChunks(1, 3, chunks, pairs);
  ASSERT_EQ(size, 200u);
  uint32_t run = 99;
  EXPECT_EQ(File_TranslateChunkOffset(10, 3, pairs, &run, size), 10u);
  EXPECT_EQ(run, 90u);
  EXPECT_EQ(File_TranslateChunkOffset(250, 3, pairs, &run, size), 150u);
  EXPECT_EQ(run, 50u);
  EXPECT_EQ(File_TranslateChunkOffset(250, 3, pairs, nullptr, size), 150u);
}

}  // namespace resource_pointer_test
