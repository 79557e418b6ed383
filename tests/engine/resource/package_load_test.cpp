/*
 * Builds packages in memory with the writer, loads them into static contexts through one fixture,
 * and checks what the load leaves behind. The fixture's heap records usage and the order of
 * allocations, and its handler records which items were bound and unbound. Successful loads are
 * compared byte for byte with the blocks that went into the writer, while failing ones must leave
 * heap usage where it was before the call. The later tests cover damaged files, chunked blocks
 * chosen by detail level, and the block reader called directly without a context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/resource/package_reader.h"
#include "engine/resource/resource_lookup.h"
#include "tests/support/package_test_fixture.h"
#include "tools/lz/lz_encoder.h"

namespace package_load_test {

using namespace package_test;

// The handler serves items of kType only. A test with items of another type links a further
// handler into the same list.
struct PackageLoad : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  TEST_HANDLER handler{kType};
  KZRESOURCEHANDLER_SENTINEL handlers;
  // The vector is built with parentheses on the right of the equals sign because a braced size
  // would be taken as a list of elements.
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  void SetUp() override { handler.LinkFront(&handlers); }

  // The same heap list and the same handler list are passed for both list arguments of each kind,
  // so a lookup ends at the fixture's objects whichever list it uses. Without work memory both the
  // pointer and the size are zero.
  int Load(KZSTATICCONTEXT* c, const std::string& name, bool with_work = true, uint32_t level = 0) {
    std::u16string path = Path(name);
    return c->Load(Hash(name.c_str()), path.c_str(), &heap.list, &heap.list, &handlers, &handlers,
                   with_work ? work.data() : nullptr, with_work ? static_cast<uint32_t>(work.size()) : 0, level,
                   kTag, __LINE__);
  }
};

// Two blocks of different kinds and three items with data in them.
PACKAGE_DESCRIPTION TwoBlocks(uint32_t storage, uint32_t method) {
  // The first block keeps the writer's default kinds and the second sets its own, so each can be
  // asked for separately by data kind.
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK a;
  a.data = Bytes(70000, 1);
  a.storage = storage;
  a.lz_method = method;
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = kTopKind;
  b.data_kind = "OTHER_DATA"_kzhash;
  b.data = Bytes(3000, 2);
  b.storage = storage;
  b.lz_method = method;
  b.alignment = 64;
  d.blocks = {a, b};
  // The offsets stand in block order, one for each block. "zeta" has data in both, at 100 in the
  // first and 0 in the second; "alpha" has data only in the first and "mid" only in the second.
  d.items = {Item(Hash("zeta"), kType, {100, 0}), Item(Hash("alpha"), kType, {0, KZPACKAGE_NO_OFFSET}),
             Item(Hash("mid"), kType, {KZPACKAGE_NO_OFFSET, 2000})};
  return d;
}

TEST_F(PackageLoad, EveryStorageRoundTripsByteForByteAndUnloadRestoresTheHeap) {
  struct CASE {
    uint32_t storage, method;
  };
  // The method differs only among the LZ cases; the others pass 0.
  const CASE cases[] = {{PACKAGE_STORE_PLAIN, 0},  {PACKAGE_STORE_ZLIB_BLOCK, 0}, {PACKAGE_STORE_LZ, 1},
                        {PACKAGE_STORE_LZ, 4},     {PACKAGE_STORE_LZ, 8},         {PACKAGE_STORE_LZ, 12},
                        {PACKAGE_STORE_LZ, 15}};
  for (const CASE& k : cases) {
    // Each storage must load with and without a work buffer, since these blocks have no chunks.
    // Chunked blocks have a stricter rule, tested further down.
    for (bool with_work : {true, false}) {
      SCOPED_TRACE(testing::Message() << "storage " << k.storage << " method " << k.method << " work " << with_work);
      PACKAGE_DESCRIPTION d = TwoBlocks(k.storage, k.method);
      std::vector<uint8_t> file;
      ASSERT_TRUE(PackageWriter_Build(d, &file));
      files.Add("two.iff", file);
      // Usage is sampled before the context exists and compared after it is gone, so anything the
      // load or the unload leaves allocated shows as a difference.
      uint32_t before = heap.Used();
      // The handler lives through all the passes, so its lists are emptied here; otherwise the
      // second pass would count 6 bound items instead of 3.
      handler.bound.clear();
      handler.unbound.clear();
      {
        KZSTATICCONTEXT c;
        ASSERT_EQ(Load(&c, "two.iff", with_work), 1);
        EXPECT_EQ(handler.bound.size(), 3u);
        EXPECT_EQ(c.GetItemCount(), 3u);
        KZRESOURCECONTEXT* holder = nullptr;
        RESOURCE_ITEM* zeta = c.FindItem(Hash("zeta"), kType, &holder);
        ASSERT_NE(zeta, nullptr);
        EXPECT_EQ(holder, &c);
        uint8_t* data = static_cast<uint8_t*>(c.GetData(zeta, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
        ASSERT_NE(data, nullptr);
        // The item's data starts at offset 100, so stepping back 100 bytes reaches the start of
        // the block and all 70000 bytes can be compared.
        EXPECT_EQ(std::memcmp(data - 100, d.blocks[0].data.data(), d.blocks[0].data.size()), 0);
        uint8_t* other = static_cast<uint8_t*>(c.GetData(zeta, "OTHER_DATA"_kzhash, 0, nullptr, 0));
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(std::memcmp(other, d.blocks[1].data.data(), d.blocks[1].data.size()), 0);
        // The offset of "zeta" in this block is 0, so its pointer is the block's own address and
        // shows the requested alignment of 64 directly.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(other) % 64, 0u);
        RESOURCE_ITEM* mid = c.FindItem(Hash("mid"), kType, &holder);
        ASSERT_NE(mid, nullptr);
        EXPECT_EQ(c.GetData(mid, KZRESOURCE_DATA_KIND, 0, nullptr, 0), nullptr);  // no offset there
        EXPECT_EQ(heap.heap.Validate(), 1);
        EXPECT_EQ(c.Unload(), 1);
        EXPECT_EQ(c.header, nullptr);
        EXPECT_EQ(c.name_hash, Hash("two.iff"));  // kept
      }
      EXPECT_EQ(handler.unbound.size(), 3u);
      EXPECT_EQ(heap.Used(), before);
      EXPECT_EQ(heap.heap.Validate(), 1);
    }
  }
}

TEST_F(PackageLoad, ItemsAreFoundByNameAndTypeAndDataByKind) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK a, b;
  a.data = Bytes(256, 3);
  b.data = Bytes(256, 4);  // same data kind: GetData goes on to it
  d.blocks = {a, b};
  // The second item named "same" has this type, so it gets a handler of its own next to the
  // fixture's.
  TEST_HANDLER other(kOtherType);
  other.LinkFront(&handlers);
  // The two items share a name and differ in type and in the block that holds their data. "x" has
  // no offset at all, so it can be found but gives no data.
  d.items = {Item(Hash("same"), kType, {0, KZPACKAGE_NO_OFFSET}), Item(Hash("same"), kOtherType, {KZPACKAGE_NO_OFFSET, 16}),
             Item(Hash("x"), kType, {})};
  for (int i = 0; i < 20; ++i) d.items.push_back(Item(Hash(("n" + std::to_string(i)).c_str()), kType, {8}));
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("find.iff", file);
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "find.iff"), 1);
  RESOURCE_ITEM* t1 = c.FindItem(Hash("same"), kType, nullptr);
  RESOURCE_ITEM* t2 = c.FindItem(Hash("same"), kOtherType, nullptr);
  ASSERT_NE(t1, nullptr);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t1->type_hash, kType);
  EXPECT_EQ(t2->type_hash, kOtherType);
  // A zero type matches every type. Two items fit here, and the test accepts either because it
  // relies on no order between them.
  RESOURCE_ITEM* any = c.FindItem(Hash("same"), 0, nullptr);
  EXPECT_TRUE(any == t1 || any == t2);
  EXPECT_EQ(c.FindItem(Hash("same"), "NONE"_kzhash, nullptr), nullptr);
  // A zero name matches every name, but the type must still fit. No item has the type "NONE",
  // while exactly one has kOtherType, so the next lookup has a single right answer.
  EXPECT_EQ(c.FindItem(0, "NONE"_kzhash, nullptr), nullptr);
  EXPECT_EQ(c.FindItem(0, kOtherType, nullptr), t2);
  for (int i = 0; i < 20; ++i) EXPECT_NE(c.FindItem(Hash(("n" + std::to_string(i)).c_str()), kType, nullptr), nullptr);
  // The first block of the kind where the item has an offset gives the data.
  uint8_t* data = static_cast<uint8_t*>(c.GetData(t2, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
  ASSERT_NE(data, nullptr);
  // The first block has no offset for this item, so the search moves on to the second block of the
  // same kind and finds the data at 16.
  EXPECT_EQ(std::memcmp(data, b.data.data() + 16, 16), 0);
  EXPECT_EQ(c.GetData(c.FindItem(Hash("x"), kType, nullptr), KZRESOURCE_DATA_KIND, 0, nullptr, 0), nullptr);
  struct SEEN {
    void* data = nullptr;
    uintptr_t user = 0;
  };
  // Static, so that the lambda below can write to it without a capture; a lambda with captures
  // would not convert to a plain function pointer.
  static SEEN seen;
  // The callback gets the data pointer along with the caller's own value, here 77, which must
  // arrive unchanged.
  c.GetData(t1, KZRESOURCE_DATA_KIND, 0, [](void* p, uint32_t, KZRESOURCECONTEXT*, RESOURCE_ITEM*, uintptr_t u) {
    seen.data = p;
    seen.user = u;
  }, 77);
  EXPECT_EQ(seen.user, 77u);
  EXPECT_NE(seen.data, nullptr);
  // The list belongs to the fixture and outlives this local handler, so the handler leaves the
  // list before it goes out of scope.
  other.Unlink();
}

TEST_F(PackageLoad, EmptyPackageLoadsAndBindsNothing) {
  PACKAGE_DESCRIPTION d;
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("empty.iff", file);
  KZSTATICCONTEXT c;
  EXPECT_EQ(Load(&c, "empty.iff"), 1);
  EXPECT_TRUE(handler.bound.empty());
  // Zero for both name and type matches any item, so null here shows that the package holds none.
  EXPECT_EQ(c.FindItem(0, 0, nullptr), nullptr);
  EXPECT_EQ(c.Unload(), 1);
}

TEST_F(PackageLoad, OrderOfAllocationsAndTheLifetimeOfTemporaryBlocks) {
  PACKAGE_DESCRIPTION d;
  // The temporary block comes first in the table but must be allocated last, so the log can tell
  // table order from allocation order.
  PACKAGE_WRITER_BLOCK temp, perm, top;
  temp.allocator_kind = KZRESOURCE_KIND_TEMPORARY;
  temp.data_kind = KZRESOURCE_KIND_TEMPORARY;
  temp.data = Bytes(64, 5);
  perm.data = Bytes(64, 6);
  top.allocator_kind = kTopKind;
  top.data = Bytes(64, 7);
  d.blocks = {temp, perm, top};
  d.items = {Item(1, kType, {0, 0, 0})};
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("order.iff", file);
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "order.iff"), 1);
  // Header, work table, permanent blocks in table order, then the temporary.
  const std::vector<uint32_t> expected = {KZRESOURCE_KIND_HEADER, KZRESOURCE_KIND_HEADER, kPermanentKind, kTopKind,
                                          KZRESOURCE_KIND_TEMPORARY};
  EXPECT_EQ(heap.log, expected);
  // An address of 0 marks a block whose memory is gone. The item still has an offset of 0 in it,
  // yet GetData must return null rather than a pointer built from that address.
  EXPECT_EQ(c.header->Block(0)->address, 0u);  // freed after binding
  EXPECT_NE(c.header->Block(1)->address, 0u);
  EXPECT_EQ(c.GetData(c.FindItem(1, 0, nullptr), KZRESOURCE_KIND_TEMPORARY, 0, nullptr, 0), nullptr);
  // A second load of a loaded context fails and leaves it as it was.
  KZPACKAGE_HEADER* header = c.header;
  EXPECT_EQ(Load(&c, "order.iff"), 0);
  EXPECT_EQ(c.header, header);
  EXPECT_NE(c.FindItem(1, 0, nullptr), nullptr);
}

TEST_F(PackageLoad, WrongMagicFailsBeforeAnyAllocation) {
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(TwoBlocks(PACKAGE_STORE_PLAIN, 0), &file));
  // Flipping one bit of the first byte is enough to make the magic differ.
  file[0] ^= 1;
  files.Add("magic.iff", file);
  KZSTATICCONTEXT c;
  EXPECT_EQ(Load(&c, "magic.iff"), 0);
  EXPECT_TRUE(heap.log.empty());
  EXPECT_FALSE(c.InUse());
  // The same context is tried again after the failure, which works because a refused load leaves
  // it unused.
  EXPECT_EQ(Load(&c, "missing.iff"), 0);
  EXPECT_FALSE(c.InUse());
}

TEST_F(PackageLoad, FailedBindKeepsTheContextAndUnbindsOnlyBoundItems) {
  std::vector<uint8_t> file;
  PACKAGE_DESCRIPTION d = TwoBlocks(PACKAGE_STORE_PLAIN, 0);
  // No handler in the list takes this type, so of the four items "zeta" and "alpha" are bound,
  // "mid" is refused by the handler and "orphan" has nobody to bind it.
  d.items.push_back(Item(Hash("orphan"), "NO_HANDLER"_kzhash, {0, 0}));
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("bind.iff", file);
  handler.fail_name = Hash("mid");
  uint32_t before = heap.Used();
  KZSTATICCONTEXT c;
  EXPECT_EQ(Load(&c, "bind.iff"), 0);
  EXPECT_NE(c.header, nullptr);  // stays loaded: the caller decides
  EXPECT_EQ(handler.bound.size(), 2u);
  EXPECT_NE(c.FindItem(Hash("mid"), kType, nullptr), nullptr);
  c.Unload();
  std::vector<uint32_t> unbound = handler.unbound;
  // Both lists are sorted because only the set of items matters here, not the order in which they
  // are unbound.
  std::sort(unbound.begin(), unbound.end());
  std::vector<uint32_t> bound = handler.bound;
  std::sort(bound.begin(), bound.end());
  EXPECT_EQ(unbound, bound);  // the failed item is not undone
  EXPECT_EQ(heap.Used(), before);
}

// Damaged packages are refused whole and leave the heap as it was.
TEST_F(PackageLoad, DamagedPackagesAreRefusedAndFreeEverything) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(PackageWriter_Build(TwoBlocks(PACKAGE_STORE_LZ, 9), &good));
  struct CASE {
    const char* what;
    size_t at;
    uint32_t value;
    size_t truncate;
  };
  // Reads a word of the undamaged file, for cases that change a value slightly instead of
  // replacing it. The copy avoids an unaligned access.
  auto word = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &good[at], 4);
    return v;
  };
  // The header takes 32 bytes and the two block entries 32 bytes each, so the item table starts at
  // 32 + 64 = 96. These positions hold only for a package of two blocks.
  size_t block_table = 32;
  size_t item_table = block_table + 64;
  // Item pointers are stored relative to their own position plus 1, which leaves 0 free to mean
  // null. For the pointer at 96, the value -96 + 1 = -95 leads to 96 - 95 - 1 = 0, the header
  // itself. The three pointers take 12 bytes, so the first item record starts at 108 and its first
  // data offset is the word at 120.
  const CASE cases[] = {
      {"header size below 32", 4, 31, 0},
      {"header size past the file", 4, 0x100000, 0},
      {"fixed-up flag set", 12, 1, 0},
      {"block count too large", 16, 1000, 0},
      {"block table outside", 20, 0x7FFFFFF0, 0},
      {"item table unaligned", 28, word(28) + 1, 0},
      {"item pointer outside", item_table, 0x10000, 0},
      {"item pointer null", item_table, 0, 0},
      {"item points at the header", item_table, static_cast<uint32_t>(-static_cast<int32_t>(item_table) + 1), 0},
      {"offset past the block", item_table + 4 * 3 + 12, 0x7FFFFF00, 0},
      {"stored size past the file", block_table + 24, 0x7FFFFFFF, 0},
      {"file offset past the file", block_table + 20, 0x7FFFFFF0, 0},
      {"block size too large", block_table + 12, 0x7FFFFFFF, 0},
      {"damaged block bytes", 0, 0, 0},
      {"truncated", 0, 0, good.size() - 100},
      {"alignment not a power of two", block_table + 8, 24, 0},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<uint8_t> file = good;
    // A case takes one of three forms: a nonzero length cuts the file, a nonzero position
    // overwrites one word, and zeros in both damage the stored bytes of the first block. Position
    // 0 therefore can't be used for an overwrite.
    if (k.truncate) {
      file.resize(k.truncate);
    } else if (k.at) {
      std::memcpy(&file[k.at], &k.value, 4);
    } else {
      uint32_t offset;
      // The file offset of the first block is the word 20 bytes into its table entry, at 32 + 20 =
      // 52.
      std::memcpy(&offset, &file[block_table + 20], 4);
      // The first 20 stored bytes stay intact and the next 380 are changed. The XOR value is not
      // zero, so each of those bytes really differs.
      for (size_t i = offset + 20; i < offset + 400; ++i) file[i] ^= 0x5A;
    }
    files.Add("bad.iff", file);
    uint32_t before = heap.Used();
    for (bool with_work : {true, false}) {
      KZSTATICCONTEXT c;
      EXPECT_EQ(Load(&c, "bad.iff", with_work), 0);
      EXPECT_EQ(c.header, nullptr);
      EXPECT_FALSE(c.InUse());
      // Checked while the context is still alive and without an Unload, so the failed load itself
      // must have freed what it took.
      EXPECT_EQ(heap.Used(), before);
    }
    EXPECT_EQ(heap.heap.Validate(), 1);
  }
}

// Chunked blocks: levels below the minimum take no space and are not read.
TEST_F(PackageLoad, ChunkedBlocksLoadByDetailLevelInEveryStorage) {
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = KZRESOURCE_KIND_TEMPORARY;
  b.data_kind = KZRESOURCE_KIND_TEMPORARY;
  b.data = Bytes(3 * 4096, 8);
  // Three chunks of 4096 bytes each, with detail levels 0, 1 and 2 in the last field. A load at
  // level 2 keeps only the third, and a load at level 31 keeps none.
  b.chunks = {{0, 4096, 4, 0}, {4096, 4096, 4, 1}, {8192, 4096, 4, 2}};
  struct CASE {
    uint32_t storage;
    uint32_t level;
  };
  const CASE cases[] = {{PACKAGE_STORE_PLAIN, 0},       {PACKAGE_STORE_PLAIN, 2},       {PACKAGE_STORE_ZLIB_BLOCK, 0},
                        {PACKAGE_STORE_ZLIB_BLOCK, 1},  {PACKAGE_STORE_ZLIB_STREAM, 2}, {PACKAGE_STORE_PLAIN, 31}};
  // The block is temporary and is freed after binding, so its data can only be looked at during
  // the bind. This handler copies what it needs there for the test to check later.
  struct RECORD final : KZRESOURCEHANDLER {
    RECORD() : KZRESOURCEHANDLER(kOtherType) {}
    std::vector<uint8_t> seen;
    uint32_t length = 0;
    const PACKAGE_WRITER_BLOCK* block = nullptr;
    int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* h, KZRESOURCECONTEXT* c,
                         KZRESOURCE_ADDRESS_TRANSLATOR t, void* w) override {
      // This is the address the item would have if every chunk were in memory. With chunks left
      // out it must go through the translator before it is read.
      uint8_t* stored = h->Block(0)->Address() + item->offsets[0];
      uint8_t* at = static_cast<uint8_t*>(t(stored, w, &length));
      (void)c;
      // A length of 0 means that the chunk was not loaded, so the translated pointer is not read
      // in that case.
      if (length) seen.assign(at, at + 16);
      else seen.clear();
      return 1;
    }
  } record;
  record.LinkFront(&handlers);
  for (const CASE& k : cases) {
    SCOPED_TRACE(testing::Message() << "storage " << k.storage << " level " << k.level);
    b.storage = k.storage;
    PACKAGE_DESCRIPTION d;
    d.blocks = {b};
    // Offset 8224 lies 32 bytes into the third chunk, so the item has data at levels 0 to 2, with
    // 4096 - 32 = 4064 bytes left up to the end of the chunk.
    d.items = {Item(1, kOtherType, {8192 + 32})};
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("chunks.iff", file);
    uint32_t before = heap.Used();
    KZSTATICCONTEXT c;
    bool plain = k.storage == PACKAGE_STORE_PLAIN;
    ASSERT_EQ(Load(&c, "chunks.iff", true, k.level), 1);
    if (k.level <= 2) {
      ASSERT_EQ(record.seen.size(), 16u);
      EXPECT_EQ(std::memcmp(record.seen.data(), b.data.data() + 8192 + 32, 16), 0);
      EXPECT_EQ(record.length, 4096u - 32);
    } else {
      EXPECT_TRUE(record.seen.empty());
    }
    // The context is used again below, and loading a context that is still loaded would fail.
    c.Unload();
    // Without a work buffer only plainly stored chunks can be read.
    EXPECT_EQ(Load(&c, "chunks.iff", false, k.level), plain ? 1 : 0);
    c.Unload();
    EXPECT_EQ(heap.Used(), before);
  }
  record.Unlink();
}

TEST(PackageBlockReader, StreamedPathRefusesASmallWorkBuffer) {
  PACKAGE_FILES files;
  std::vector<uint8_t> data = Bytes(1000, 1), stream;
  ASSERT_TRUE(LzEncoder_EncodeZlibStream(data.data(), 1000, 9, &stream));
  files.Add("stream.bin", stream);
  KZFILEHANDLE h;
  ASSERT_TRUE(File_GetFileSystem().OpenForRead(&h, Path("stream.bin").c_str()));
  // One chunk of 1000 bytes: the size sits above the low ten bits, so the word is 1000 * 1024 =
  // 1024000.
  KZCHUNK_TABLE table{1, {{(1000u << 10) | 0, 0}}};
  KZCHUNK_TRANSLATION pair;
  // The layout fills in the translation pair that the reads below take as input, so it has to run
  // first. It returns the total size of the chunks it keeps, here the single chunk's 1000 bytes.
  ASSERT_EQ(File_LayoutPackageChunks(0, 1, table.chunks, &pair), 1000u);
  std::vector<uint8_t> work(KZPACKAGE_STREAM_MIN_WORK), out(1000);
  // One byte under the minimum is refused, and exactly the minimum is accepted by the next call.
  EXPECT_EQ(File_ReadPackageBlock(&h, out.data(), 0, static_cast<uint32_t>(stream.size()), 1000, work.data(),
                                  KZPACKAGE_STREAM_MIN_WORK - 1, &table, &pair, 0), 0);
  EXPECT_EQ(File_ReadPackageBlock(&h, out.data(), 0, static_cast<uint32_t>(stream.size()), 1000, work.data(),
                                  KZPACKAGE_STREAM_MIN_WORK, &table, &pair, 0), 1);
  EXPECT_EQ(out, data);
  // A stream that ends before every chunk has its bytes fails.
  EXPECT_EQ(File_ReadPackageBlock(&h, out.data(), 0, static_cast<uint32_t>(stream.size()) - 30, 1000, work.data(),
                                  KZPACKAGE_STREAM_MIN_WORK, &table, &pair, 0), 0);
}

}  // namespace package_load_test
