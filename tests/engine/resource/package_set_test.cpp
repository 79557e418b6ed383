/*
 * Builds packages in memory and loads them to check three things: that a set package loads one
 * member at a time into memory it reserved up front, that a set with an overwritten header word is
 * refused without keeping heap, and that iterators walk a tree of contexts in a fixed order. The
 * fixture supplies one heap, one handler list and one work buffer for the loads. Member files must
 * be written before the set file, because the set records the largest member header measured so
 * far.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/context_set.h"
#include "engine/resource/resource_iterator.h"
#include "tests/support/package_test_fixture.h"

namespace package_set_test {

using namespace package_test;

struct Sets : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  TEST_HANDLER handler{kType};
  KZRESOURCEHANDLER_SENTINEL handlers;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  // Largest header space needed by a member written so far. Member raises it and Set copies it
  // into the set's description, so a member added after Set is not allowed for.
  uint32_t member_header = 0;
  void SetUp() override { handler.LinkFront(&handlers); }

  // Fills the whole block with marker, so one byte tells a test which member is in memory. Both
  // items lie in that block: "thing" at offset 0, a name the members share, and one at offset 4
  // under the member's own file name.
  void Member(const std::string& name, size_t bytes, uint8_t marker) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = std::vector<uint8_t>(bytes, marker);
    b.storage = PACKAGE_STORE_LZ;
    d.blocks = {b};
    d.items = {Item(Hash("thing"), kType, {0}), Item(Hash(name.c_str()), kType, {4})};
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
    uint32_t need = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(file), 1, 0);
    if (need > member_header) member_header = need;
  }
  // The set's block carries no data, so its size is given as an override: arena bytes reserved for
  // whichever member is selected. Members 4 and 5 exist to be refused, one for naming a device and
  // one for a path of 250 characters.
  void Set(const std::string& name, uint32_t arena) {
    PACKAGE_DESCRIPTION d;
    d.magic = KZPACKAGE_SET_MAGIC;
    PACKAGE_WRITER_BLOCK b;
    b.size_override = arena;
    d.blocks = {b};
    d.members = {{1, u"a.iff"}, {2, u"b.iff"}, {3, u"big.iff"}, {4, u"DVD:a.iff"}, {5, std::u16string(250, u'x')}};
    d.member_header_size = member_header;
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  }
};

TEST_F(Sets, MembersShareTheReservedArenasAndOneIsLoadedAtATime) {
  Member("a.iff", 1000, 0xA1);
  Member("b.iff", 3000, 0xB2);
  Member("big.iff", 5000, 0xC3);
  // 4096 bytes hold the members of 1000 and 3000 bytes but not the one of 5000, which is why
  // selecting member 3 fails below.
  Set("set.iff", 4096);
  uint32_t before = heap.Used();
  {
    KZCONTEXTSET set;
    std::u16string path = Path("set.iff");
    ASSERT_EQ(set.Load(Hash("set.iff"), path.c_str(), &heap.list, &heap.list, &handlers, &handlers, work.data(),
                       static_cast<uint32_t>(work.size()), 0, kTag, 1),
              1);
    // A context already in use refuses a second load, and the checks that follow show the first
    // load still intact.
    EXPECT_EQ(set.Load(Hash("set.iff"), path.c_str(), &heap.list, &heap.list, &handlers, &handlers, work.data(),
                       static_cast<uint32_t>(work.size()), 0, kTag, 1),
              0);
    EXPECT_EQ(set.HasMember(2), 1);
    EXPECT_EQ(set.HasMember(9), 0);
    uint32_t reserved = heap.Used();
    KZSTATICCONTEXT first, second, big;
    ASSERT_EQ(set.SelectMember(1, &first, 1), 1);
    // The set finds the item by searching its selected member, but the data has to be asked of the
    // member: the set's own GetData returns null for the same item.
    uint8_t* a = static_cast<uint8_t*>(set.FindItem(Hash("thing"), kType, nullptr) ? first.FindData(Hash("thing"), kType, KZRESOURCE_DATA_KIND, 0, nullptr, 0) : nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, 0xA1);
    EXPECT_EQ(set.GetData(set.FindItem(Hash("thing"), kType, nullptr), KZRESOURCE_DATA_KIND, 0, nullptr, 0), nullptr);
    EXPECT_EQ(heap.Used(), reserved);  // carved from the arenas, nothing from the heap
    ASSERT_EQ(set.SelectMember(2, &second, 1), 1);
    EXPECT_EQ(first.header, nullptr);  // the first member was unloaded first
    uint8_t* b = static_cast<uint8_t*>(second.FindData(Hash("thing"), kType, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
    EXPECT_EQ(b, a);  // the same arena
    EXPECT_EQ(*b, 0xB2);
    // Receives the context in which the item was found, here the member and not the set that was
    // asked.
    KZRESOURCECONTEXT* holder = nullptr;
    EXPECT_NE(set.FindItem(Hash("b.iff"), kType, &holder), nullptr);
    EXPECT_EQ(holder, &second);
    EXPECT_EQ(set.SelectMember(3, &big, 1), 0);  // larger than the set reserved
    // The failed switch still makes big the current member, and the one before it is gone, so
    // "thing" can no longer be found through the set.
    EXPECT_EQ(set.current_member, &big);
    EXPECT_EQ(set.FindItem(Hash("thing"), kType, nullptr), nullptr);
    // Member paths stay on the set's device; one too long is refused.
    KZSTATICCONTEXT other;
    EXPECT_EQ(set.SelectMember(4, &other, 1), 0);
    EXPECT_EQ(set.SelectMember(5, &other, 1), 0);
    EXPECT_EQ(heap.Used(), reserved);
    EXPECT_EQ(set.Unload(), 1);
  }
  EXPECT_EQ(heap.Used(), before);
  EXPECT_EQ(heap.heap.Validate(), 1);
}

TEST_F(Sets, DamagedSetsAreRefused) {
  Member("a.iff", 100, 1);
  Set("set.iff", 4096);
  // The page buffer of the file added last may be longer than the file, so the real size is looked
  // up in the device's entries and the copy is trimmed to it.
  std::vector<uint8_t> good(files.pages.back().size);
  uint32_t size = 0;
  for (uint32_t i = 0; i < files.device.Count(); ++i) {
    if (files.device.Entry(i)->name_hash == Hash("set.iff")) size = files.device.Entry(i)->size;
  }
  std::memcpy(good.data(), files.pages.back().p, size);
  good.resize(size);
  // Each round starts from the good copy and overwrites one 32-bit header word with 0x7FFFFFF0,
  // far more than the file's size, so a refusal can be traced to that word alone. The heap must
  // read zero after each round.
  for (size_t at : {size_t{32}, size_t{36}, size_t{40}}) {
    std::vector<uint8_t> file = good;
    uint32_t v = 0x7FFFFFF0;
    std::memcpy(&file[at], &v, 4);
    files.Add("bad.iff", file);
    KZCONTEXTSET set;
    std::u16string path = Path("bad.iff");
    EXPECT_EQ(set.Load(1, path.c_str(), &heap.list, &heap.list, &handlers, &handlers, work.data(),
                       static_cast<uint32_t>(work.size()), 0, kTag, 1),
              0);
    EXPECT_EQ(heap.Used(), 0u);
  }
}

// Iterators over a small tree: registry -> {p2, p1 -> {c1}}.
TEST_F(Sets, IteratorsVisitItemsAndContextsInTheirOrder) {
  KZRESOURCE_GLOBAL registry;
  auto write = [&](const std::string& name, std::vector<uint32_t> names, uint32_t type) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = std::vector<uint8_t>(16, 1);
    d.blocks = {b};
    for (uint32_t n : names) d.items.push_back(Item(n, type, {0}));
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  };
  TEST_HANDLER other(kOtherType);
  other.LinkFront(&handlers);
  write("p1.iff", {10, 11}, kType);
  write("c1.iff", {12}, kType);
  write("p2.iff", {13, 14}, kOtherType);
  KZSTATICCONTEXT p1, c1, p2;
  auto load = [&](KZSTATICCONTEXT* c, const char* name) {
    std::u16string path = Path(name);
    return c->Load(Hash(name), path.c_str(), &heap.list, &heap.list, &handlers, &handlers, nullptr, 0, 0, kTag, 1);
  };
  ASSERT_EQ(load(&p1, "p1.iff"), 1);
  ASSERT_EQ(load(&c1, "c1.iff"), 1);
  ASSERT_EQ(load(&p2, "p2.iff"), 1);
  // LinkFront puts a context at the head of the list, so p2, linked last, is visited first.
  p1.siblings.LinkFront(&registry.contexts);
  p1.AddChild(&c1);
  p2.siblings.LinkFront(&registry.contexts);

  KZRESOURCE_ITERATOR it;
  std::vector<uint32_t> seen;
  for (RESOURCE_ITEM* i = Util_BeginResourceItems(&it, &registry, 0, 0, 0); i; i = Util_NextResourceItem(&it)) {
    seen.push_back(i->name_hash);
    EXPECT_NE(Util_GetResourceItemData(&it, KZRESOURCE_DATA_KIND, 0, nullptr, 0), nullptr);
  }
  // 13 and 14 come from p2, then 12 from c1 because a child is visited before its parent, then
  // p1's own 10 and 11.
  EXPECT_EQ(seen, (std::vector<uint32_t>{13, 14, 12, 10, 11}));
  // Type filter skips the top-level context without a match.
  seen.clear();
  for (RESOURCE_ITEM* i = Util_BeginResourceItems(&it, &registry, 0, 0, kType); i; i = Util_NextResourceItem(&it))
    seen.push_back(i->name_hash);
  EXPECT_EQ(seen, (std::vector<uint32_t>{12, 10, 11}));
  EXPECT_EQ(Util_BeginResourceItems(&it, &registry, Hash("nowhere"), 0, 0), nullptr);
  // Confined to p1: ends there although p2 would match.
  seen.clear();
  for (RESOURCE_ITEM* i = Util_BeginResourceItems(&it, &registry, Hash("p1.iff"), 0, 0); i;
       i = Util_NextResourceItem(&it))
    seen.push_back(i->name_hash);
  EXPECT_EQ(seen, (std::vector<uint32_t>{12, 10, 11}));
  seen.clear();
  // Starts from a context pointer instead of the registry and filters by item name, so of p1's
  // tree only item 11 comes back.
  for (RESOURCE_ITEM* i = Util_BeginContextItems(&it, &p1, 11, 0); i; i = Util_NextResourceItem(&it))
    seen.push_back(i->name_hash);
  EXPECT_EQ(seen, (std::vector<uint32_t>{11}));
  // The context walk: p2, then p1's tree (its child, then p1).
  std::vector<KZRESOURCECONTEXT*> walk;
  // Beginning an item walk leaves the first context in it.holder, from which the same iterator can
  // step by whole contexts.
  Util_BeginResourceItems(&it, &registry, 0, 0, 0);
  for (KZRESOURCECONTEXT* c = it.holder; c; c = Util_NextResourceContext(&it)) walk.push_back(c);
  EXPECT_EQ(walk, (std::vector<KZRESOURCECONTEXT*>{&p2, &c1, &p1}));
  p1.Unload();
  p2.Unload();
  // The handler list belongs to the fixture and outlives this local handler, so the handler must
  // leave it before the test returns.
  other.Unlink();
}

}  // namespace package_set_test
