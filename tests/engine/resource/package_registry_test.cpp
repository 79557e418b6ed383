/*
 * Loads small packages through the global registry and checks which context answers a lookup as
 * contexts are added, nested and unloaded. Packages built by the fixture share one item name but
 * carry different marker bytes, so the byte a lookup returns tells which package won. Other tests
 * cover the choice between own and default handlers, the global allocators, parameter tables whose
 * pointers are fixed up in place, and the text report that describes an address.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_parameters.h"
#include "tests/support/package_test_fixture.h"

namespace package_registry_test {

using namespace package_test;

struct Registry : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  TEST_HANDLER handler{kType};
  // A reference to the one global registry, which outlives each test. SetUp therefore initialises
  // it again before registering the handler.
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  void SetUp() override {
    registry.Init();
    Util_RegisterResourceHandler(&handler);
  }
  // The handler is a member of the fixture, so it must leave the global list before the fixture is
  // destroyed.
  void TearDown() override { handler.Unlink(); }

  // A package with one item "shared" whose data starts with the marker.
  void Write(const std::string& name, uint8_t marker) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = std::vector<uint8_t>(64, marker);
    d.blocks = {b};
    // The second item bears the package's own name, which lets a test ask for something that only
    // this package has. The whole block is filled with the marker, so it reads the same at either
    // offset.
    d.items = {Item(Hash("shared"), kType, {0}), Item(Hash(name.c_str()), kType, {8})};
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  }
  int Load(KZSTATICCONTEXT* c, const std::string& name, uint32_t parent = 0) {
    return Util_LoadContext(c, Hash(name.c_str()), Path(name).c_str(), parent, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, kTag, __LINE__);
  }
  // Returns 0 when nothing is found, so packages need a nonzero marker. A context hash of 0
  // searches all contexts; any other limits the search to that one and its children.
  uint8_t Marker(uint32_t context_hash = 0) {
    void* p = Util_FindResource(KZRESOURCE_DATA_KIND, context_hash, Hash("shared"), kType, 0, nullptr, 0);
    return p ? *static_cast<uint8_t*>(p) : 0;
  }
};

TEST_F(Registry, NewestPackageWinsAndUnloadingItRevealsTheOlder) {
  Write("old.iff", 0x11);
  Write("new.iff", 0x22);
  KZSTATICCONTEXT older, newer;
  ASSERT_EQ(Load(&older, "old.iff"), 1);
  ASSERT_EQ(Load(&newer, "new.iff"), 1);
  EXPECT_EQ(Marker(), 0x22);
  // Naming the context reaches the older package even though the newer one hides it in an open
  // search.
  EXPECT_EQ(Marker(Hash("old.iff")), 0x11);
  EXPECT_EQ(Marker(Hash("nowhere.iff")), 0);  // an unknown context hides everything
  KZRESOURCECONTEXT* holder = nullptr;
  EXPECT_NE(Util_FindResourceItem(0, Hash("old.iff"), kType, &holder), nullptr);
  EXPECT_EQ(holder, &older);
  EXPECT_EQ(Util_FindResourceItem(0, Hash("nothing"), kType, &holder), nullptr);
  // A failed search also clears the holder, which still pointed to the older context from the
  // lookup before.
  EXPECT_EQ(holder, nullptr);
  // An item without data of the asked kind gives null although it exists.
  EXPECT_EQ(Util_FindResource("NO_KIND"_kzhash, 0, Hash("shared"), kType, 0, nullptr, 0), nullptr);
  EXPECT_EQ(Load(&newer, "new.iff"), 0);  // already loaded
  EXPECT_EQ(Util_UnloadContextByHash(Hash("new.iff")), 1);
  EXPECT_EQ(Marker(), 0x11);
  EXPECT_EQ(Util_UnloadContextByHash(Hash("new.iff")), 0);
  older.Unload();
  EXPECT_EQ(Marker(), 0);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(Registry, ChildrenAreSearchedBeforeTheirParent) {
  Write("parent.iff", 0x31);
  Write("child.iff", 0x32);
  KZSTATICCONTEXT parent, child, stray;
  ASSERT_EQ(Load(&parent, "parent.iff"), 1);
  // The parent is named by its hash, so it has to be loaded before the child can be linked under
  // it.
  ASSERT_EQ(Load(&child, "child.iff", Hash("parent.iff")), 1);
  EXPECT_EQ(parent.FirstChild(), &child);
  // The search starts at the parent, yet the child's marker comes back because children are asked
  // first.
  EXPECT_EQ(Marker(Hash("parent.iff")), 0x32);
  // The count includes children: two items of the parent plus two of the child.
  EXPECT_EQ(parent.GetItemCount(), 4u);
  // A parent hash no context has links at the top level.
  Write("stray.iff", 0x33);
  ASSERT_EQ(Load(&stray, "stray.iff", Hash("absent")), 1);
  // The stray context was loaded last and sits at the top level, so it wins an open search.
  EXPECT_EQ(Marker(), 0x33);
  stray.Unload();
  parent.Unload();  // unloads the child too
  EXPECT_EQ(child.header, nullptr);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(Registry, OwnHandlerHidesTheGlobalOneAndUnlinkingTwiceIsHarmless) {
  KZRESOURCEHANDLER_SENTINEL own;
  TEST_HANDLER mine(kType);
  mine.LinkFront(&own);
  KZSTATICCONTEXT c;
  // The context is never loaded here; its lists are set by hand to test the lookup alone. The own
  // list is asked first, and with that list null the search falls back to the default one.
  c.own_handlers = &own;
  c.default_handlers = &registry.handlers;
  EXPECT_EQ(Util_FindHandler(&c, kType), &mine);
  c.own_handlers = nullptr;
  EXPECT_EQ(Util_FindHandler(&c, kType), &handler);
  EXPECT_EQ(Util_FindHandler(&c, "NONE"_kzhash), nullptr);
  c.default_handlers = nullptr;
  // Global allocators of the fixed kinds, the temporary one marked.
  c.default_allocators = &registry.allocators;
  KZRESOURCEALLOCATOR* temp = Util_FindAllocator(&c, KZRESOURCE_KIND_TEMPORARY);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->temporary, 1u);
  EXPECT_NE(Util_FindAllocator(&c, 0xCCDB0184u), nullptr);
  c.default_allocators = nullptr;

  KZRESOURCE_LINK head, a, b;
  // After both links the order is head, b, a. Unlinking a node makes it point to itself, so a
  // second unlink touches only that node and leaves head and b joined.
  a.LinkFront(&head);
  b.LinkFront(&head);
  Util_UnlinkNode(&a);
  Util_UnlinkNode(&a);
  EXPECT_EQ(head.next, &b);
  EXPECT_EQ(b.next, &head);
  EXPECT_EQ(head.prev, &b);
  EXPECT_EQ(a.next, &a);
}

TEST_F(Registry, GlobalAllocatorsTakeFromTheirHeapsAtTheirEnds) {
  KZSTATICCONTEXT c;
  c.default_allocators = &registry.allocators;
  KZRESOURCEALLOCATOR* low = Util_FindAllocator(&c, 0xBB05A9C1u);
  KZRESOURCEALLOCATOR* high = Util_FindAllocator(&c, 0x4D650E58u);
  KZRESOURCEALLOCATOR* audio = Util_FindAllocator(&c, 0x76CBC6E7u);
  ASSERT_TRUE(low && high && audio);
  void* p = low->Alloc(1000, 16, kTag, 1);
  void* q = high->Alloc(1000, 16, kTag, 1);
  ASSERT_TRUE(p && q);
  EXPECT_LT(p, q);
  EXPECT_EQ(audio->Alloc(16, 16, kTag, 1), nullptr);  // no audio heap yet
  EXPECT_EQ(low->Free(p), 1);
  EXPECT_EQ(high->Free(q), 1);
  c.default_allocators = nullptr;
}

TEST(ResourceParameters, RowsAreFoundByKeyAndPointersFixedOnceAndUndone) {
  // The table must lie in the memory window, because a fixed-up pointer is kept as a 32-bit window
  // offset that Window_FromOffset turns back into an address.
  uint8_t* blob = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(blob, nullptr);
  KZPARAMETER_TABLE* t = reinterpret_cast<KZPARAMETER_TABLE*>(blob);
  t->count = 3;
  t->rows[0].key = 5;
  t->rows[0].kind = 1;
  t->rows[0].value[0] = 42;
  KZPARAMETER_ROW* rows = t->rows;
  rows[1].key = 7;
  rows[1].kind = KZPARAMETER_KIND_POINTER;
  uint32_t target = 400;
  // A stored pointer is the distance from its own field to the target, plus 1. For a field at byte
  // 40 it would be 400 - 40 + 1 = 361.
  rows[1].value[0] = static_cast<uint32_t>(target - (reinterpret_cast<uint8_t*>(&rows[1].value[0]) - blob) + 1);
  rows[2].key = 7;  // a second row of the same key: the first wins
  rows[2].kind = 1;
  EXPECT_EQ(Util_FindParameter(t, 7), &rows[1]);
  EXPECT_EQ(Util_FindParameter(t, 9), nullptr);
  EXPECT_EQ(Util_FindParameter(nullptr, 7), nullptr);
  uint32_t stored = rows[1].value[0];
  // With a size of 200 the target at 400 is out of range, so the call fails and must leave the
  // table untouched.
  EXPECT_EQ(Util_FixUpParameterTable(t, blob, 200), 0);  // the target lies outside
  EXPECT_EQ(rows[1].value[0], stored);
  EXPECT_EQ(Util_FixUpParameterTable(t, blob, 4096), 1);
  EXPECT_EQ(Window_FromOffset(rows[1].value[0]), blob + target);
  // Only rows of the pointer kind are changed; this plain value stays as it was.
  EXPECT_EQ(rows[0].value[0], 42u);
  EXPECT_EQ(Util_UnfixParameterTable(t), 1);
  // Undoing gives back the exact relative value, so the table could be fixed up again.
  EXPECT_EQ(rows[1].value[0], stored);
  Window_FreePages(blob, KZWINDOW_GRANULE);
}

}  // namespace package_registry_test

namespace package_registry_test {

// Keeps only the low byte of each character, which is enough for the plain ASCII text of the
// report.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

// Pads to eight digits, so 0x1A becomes 0x0000001A. Ten characters and the terminator fit in the
// 16 bytes.
std::string HashText(uint32_t hash) {
  char text[16];
  snprintf(text, sizeof text, "0x%08X", hash);
  return text;
}

TEST_F(Registry, MemoryReportNamesTheContextBlockAndItems) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.data = std::vector<uint8_t>(256, 1);
  d.blocks = {b};
  // No item size is given to the writer. The report takes the distance to the next item or to the
  // end of the block: 100 - 0 = 100 for the first and 256 - 100 = 156 for the second.
  d.items = {Item(Hash("first"), kType, {0}), Item(Hash("second"), kType, {100})};
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("report.iff", file);
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "report.iff"), 1);
  char16_t text[512];
  {
    KZSTRINGBUFFER pipe(text, 512);
    // An address inside the header is reported as context data, while one inside a block is
    // reported with the block's allocator kind.
    c.DescribeAddress(&pipe, reinterpret_cast<uint8_t*>(c.header) + 8, 1);
    EXPECT_EQ(Narrow(text), "," + HashText(Hash("report.iff")) + ",CONTEXT_DATA");
  }
  uint8_t* block = c.header->Block(0)->Address();
  {
    KZSTRINGBUFFER pipe(text, 512);
    c.DescribeAddress(&pipe, block + 10, 1);
    EXPECT_EQ(Narrow(text), "," + HashText(Hash("report.iff")) + "," + HashText(0xBB05A9C1u));
  }
  {
    // Through the registry: every context is asked; items at level 2.
    KZSTRINGBUFFER pipe(text, 512);
    Util_DescribeResourceAddress(&registry, &pipe, block + 10, 2);
    std::string s = Narrow(text);
    char line[128];
    snprintf(line, sizeof line, "\n0x%016llX,100,%s,%s", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block)),
             HashText(kType).c_str(), HashText(Hash("first")).c_str());
    EXPECT_NE(s.find(line), std::string::npos) << s;
    // Only the start of this line is compared, up to the size; the type and name columns are
    // checked on the first item's line.
    snprintf(line, sizeof line, "\n0x%016llX,156,", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block + 100)));
    EXPECT_NE(s.find(line), std::string::npos) << s;
  }
  c.Unload();
}

}  // namespace package_registry_test
