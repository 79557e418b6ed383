// ReadAndDecompress over real blocks written by the project's encoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "tests/support/file_helpers_test.h"
#include "tools/lz/lz_encoder.h"

namespace file_decompress_test {

using file_test::Hash;

// Mounts a disk device on a temporary folder and prepares 200000 bytes of test data. Members are
// initialised in the order they are declared, so temp comes before root, and storage before the
// pointer into it.
struct Decompress : ::testing::Test {
  file_test::TEMP_FOLDER temp;
  std::string root = temp.path + "/";
  KZWIN32FILEDEVICE device;
  std::vector<uint8_t> data;
  // The 64 spare bytes cover the worst case used below: up to 31 lost to alignment, 3 for the
  // shifted start and 29 extra bytes come to 63.
  std::vector<uint8_t> storage = std::vector<uint8_t>(KZFILEDEVICE_DECOMPRESS_MIN_WORK + 64);
  // The smallest work buffer, 32-byte aligned.
  uint8_t* work_aligned = reinterpret_cast<uint8_t*>(
      (reinterpret_cast<uintptr_t>(storage.data()) + 31) & ~uintptr_t{31});
  void SetUp() override {
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("Z:"), nullptr, root.c_str()};
    ASSERT_TRUE(device.Mount(&record));
    // The pattern repeats every 13 bytes and rises by one each 1000, so it compresses well yet is
    // not constant. The largest value is 12 + 199 = 211, which still fits a byte.
    for (uint32_t i = 0; i < 200000; ++i) data.push_back(static_cast<uint8_t>((i * 7) % 13 + (i / 1000)));
  }
  // Stores the block at offset 5 of a file and opens it.
  void Store(const std::vector<uint8_t>& block, KZFILEHANDLE* h) {
    file_test::PutFile(temp / "pkg", "12345" + std::string(block.begin(), block.end()));
    ASSERT_TRUE(device.OpenForRead(h, u"pkg"));
  }
};

TEST_F(Decompress, LzZlibAndBareZlibBlocksExpand) {
  LZ_ENCODED_BLOCK lz, zl;
  std::vector<uint8_t> bare;
  ASSERT_TRUE(LzEncoder_EncodeBlock(12, data.data(), static_cast<uint32_t>(data.size()), &lz));
  ASSERT_TRUE(LzEncoder_EncodeZlibBlock(data.data(), static_cast<uint32_t>(data.size()), 6, &zl));
  ASSERT_TRUE(LzEncoder_EncodeZlibStream(data.data(), static_cast<uint32_t>(data.size()), 6, &bare));
  // Each block gets a fresh handle, since an open refuses a handle that is already open.
  for (const std::vector<uint8_t>* block : {&lz.bytes, &zl.bytes, &bare}) {
    KZFILEHANDLE h;
    Store(*block, &h);
    // The 16 extra bytes of 0xEE are a guard; the first of them must still be there after the
    // block has filled exactly data.size() bytes.
    std::vector<uint8_t> out(data.size() + 16, 0xEE);
    ASSERT_TRUE(h.ReadAndDecompress(out.data(), 5, static_cast<uint32_t>(block->size()),
                                    static_cast<uint32_t>(data.size()), work_aligned,
                                    KZFILEDEVICE_DECOMPRESS_MIN_WORK));
    EXPECT_STREQ(h.GetErrorText(), "SUCCESS");
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    EXPECT_EQ(out[data.size()], 0xEE);
  }
}

TEST_F(Decompress, UnalignedSmallestWorkBufferIsTooSmall) {
  LZ_ENCODED_BLOCK lz;
  ASSERT_TRUE(LzEncoder_EncodeBlock(12, data.data(), static_cast<uint32_t>(data.size()), &lz));
  KZFILEHANDLE h;
  Store(lz.bytes, &h);
  std::vector<uint8_t> out(data.size());
  // From work_aligned + 3 the next 32-byte boundary is 29 bytes away. Aligning the buffer
  // therefore leaves 29 bytes less than the minimum, and the call fails although the size passed
  // is the minimum itself.
  EXPECT_FALSE(h.ReadAndDecompress(out.data(), 5, static_cast<uint32_t>(lz.bytes.size()),
                                   static_cast<uint32_t>(out.size()), work_aligned + 3,
                                   KZFILEDEVICE_DECOMPRESS_MIN_WORK));
  EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress buffer too small");
  // With exactly those 29 bytes added, the aligned rest is the minimum again. The same handle is
  // used, so the earlier refusal has not spoilt it.
  EXPECT_TRUE(h.ReadAndDecompress(out.data(), 5, static_cast<uint32_t>(lz.bytes.size()),
                                  static_cast<uint32_t>(out.size()), work_aligned + 3,
                                  KZFILEDEVICE_DECOMPRESS_MIN_WORK + 29));
}

TEST_F(Decompress, TooSmallOutputNeverWrittenPast) {
  LZ_ENCODED_BLOCK lz, zl;
  ASSERT_TRUE(LzEncoder_EncodeBlock(10, data.data(), static_cast<uint32_t>(data.size()), &lz));
  ASSERT_TRUE(LzEncoder_EncodeZlibBlock(data.data(), static_cast<uint32_t>(data.size()), 6, &zl));
  for (const LZ_ENCODED_BLOCK* block : {&lz, &zl}) {
    KZFILEHANDLE h;
    Store(block->bytes, &h);
    // The call is told 1000 bytes, but the vector has 4096 more filled with 0xEE. A decoder that
    // overruns changes the guard instead of foreign memory, and the loop below reports the first
    // changed index.
    const uint32_t capacity = 1000;
    std::vector<uint8_t> out(capacity + 4096, 0xEE);
    EXPECT_FALSE(h.ReadAndDecompress(out.data(), 5, static_cast<uint32_t>(block->bytes.size()),
                                     capacity, work_aligned, KZFILEDEVICE_DECOMPRESS_MIN_WORK));
    EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress data overflow");
    for (size_t i = capacity; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << i;
  }
}

TEST_F(Decompress, DamagedBlockIsAFailureNotPlainData) {
  LZ_ENCODED_BLOCK lz;
  ASSERT_TRUE(LzEncoder_EncodeBlock(12, data.data(), static_cast<uint32_t>(data.size()), &lz));
  // Keeps the start of the block, so it can still be recognised as LZ, but the data ends halfway.
  // Copying it out as stored bytes would hide the damage, so the read must fail.
  std::vector<uint8_t> cut(lz.bytes.begin(), lz.bytes.begin() + lz.bytes.size() / 2);
  KZFILEHANDLE h;
  Store(cut, &h);
  std::vector<uint8_t> out(data.size(), 0);
  EXPECT_FALSE(h.ReadAndDecompress(out.data(), 5, static_cast<uint32_t>(cut.size()),
                                   static_cast<uint32_t>(out.size()), work_aligned,
                                   KZFILEDEVICE_DECOMPRESS_MIN_WORK));
}

TEST_F(Decompress, AHeaderlessBlockOpeningAsZlibThatDoesNotInflateIsDamagedNotPlain) {
  std::vector<uint8_t> bare;
  ASSERT_TRUE(LzEncoder_EncodeZlibStream(data.data(), 4096, 6, &bare));
  std::vector<uint8_t> broken = bare;
  // Starts at 2 to keep the two-byte zlib header, by which the block is still taken for zlib.
  // Everything after it has all its bits inverted, for example 0x12 becomes 0xED.
  for (size_t i = 2; i < broken.size(); ++i) broken[i] = static_cast<uint8_t>(0xFF - broken[i]);
  // This one is valid from the start but breaks off, so the stream never reaches its end.
  std::vector<uint8_t> cut(bare.begin(), bare.begin() + bare.size() / 2);
  // 'p' is 0x70, whose low four bits are 0, while a zlib header has 8 there for deflate. The block
  // is therefore not zlib and is copied as it stands.
  std::vector<uint8_t> plain = {'p', 'l', 'a', 'i', 'n', ' ', 'd', 'a', 't', 'a'};
  struct CASE {
    const std::vector<uint8_t>* block;
    bool read;
  };
  const CASE cases[] = {{&broken, false}, {&cut, false}, {&plain, true}};
  for (const CASE& c : cases) {
    KZFILEHANDLE h;
    Store(*c.block, &h);
    std::vector<uint8_t> out(4096, 0);
    int ok = h.ReadAndDecompress(out.data(), 5, static_cast<uint32_t>(c.block->size()), 4096, work_aligned,
                                 KZFILEDEVICE_DECOMPRESS_MIN_WORK);
    EXPECT_EQ(ok != 0, c.read);
    if (c.read) {
      // Only the ten stored bytes are compared; the output buffer is larger than the block.
      EXPECT_TRUE(std::equal(c.block->begin(), c.block->end(), out.begin())) << "stored as it is";
    } else {
      EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress damaged block");
    }
  }
}

}  // namespace file_decompress_test
