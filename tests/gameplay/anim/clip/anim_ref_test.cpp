/*
 * Checks how the name hash in an ANIM_REF turns into an animation pointer, using small packages
 * that are built, added to the test files and loaded through a context. Write fills a package's
 * data with one marker byte and Load brings it in under a chosen context hash, so the first byte
 * behind a resolved pointer tells which package answered. The resource registry is a global, so
 * SetUp initialises it again before the handler is registered.
 */
#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_ref.h"
#include "tests/support/package_test_fixture.h"

namespace anim_ref_test {

using namespace package_test;

struct AnimRef : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  TEST_HANDLER handler{kType};
  KZSTATICCONTEXT group, other;
  void SetUp() override {
    registry.Init();
    Util_RegisterResourceHandler(&handler);
  }
  // Both contexts unload while the handler is still linked. One test never loads other, so Unload
  // must also accept a context that was never filled.
  void TearDown() override {
    group.Unload();
    other.Unload();
    handler.Unlink();
  }
  // A package whose items carry animation data starting with the marker.
  void Write(const std::string& name, const std::vector<const char*>& items, uint8_t marker) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = std::vector<uint8_t>(64, marker);
    d.blocks = {b};
    for (const char* item : items) d.items.push_back(Item(Hash(item), kType, {0}));
    std::vector<uint8_t> file;
    // A failed assertion here returns from Write only; the calling test runs on to its own Load
    // assertion.
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  }
  int Load(KZSTATICCONTEXT* c, uint32_t name_hash, const std::string& name) {
    return Util_LoadContext(c, name_hash, Path(name).c_str(), 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, kTag, __LINE__);
  }
  // Reads 0 for an unresolved reference, so a package's marker must not be 0.
  static uint8_t Marker(const ANIM_REF& ref) {
    return ref.animation ? *reinterpret_cast<const uint8_t*>(ref.animation.get()) : 0;
  }
};

TEST_F(AnimRef, TheGroupFirstThenEveryPackage) {
  Write("other.iff", {"SHARED", "OUTSIDE"}, 0x22);
  Write("group.iff", {"SHARED"}, 0x11);
  // The other package goes in first, so a search in plain load order would find its 0x22 for
  // SHARED.
  ASSERT_EQ(Load(&other, Hash("other.iff"), "other.iff"), 1);
  ASSERT_EQ(Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff"), 1);
  ANIM_REF shared{Hash("SHARED"), {}};
  EXPECT_NE(Anim_ResolveNameHash(&shared), nullptr);
  EXPECT_EQ(Marker(shared), 0x11) << "the group package wins";
  ANIM_REF outside{Hash("OUTSIDE"), {}};
  Anim_ResolveNameHash(&outside);
  EXPECT_EQ(Marker(outside), 0x22) << "found by the second lookup";
  ANIM_REF nowhere{Hash("NOWHERE"), {}};
  EXPECT_EQ(Anim_ResolveNameHash(&nowhere), nullptr);
  EXPECT_EQ(Anim_ResolveNameHash(&nowhere), nullptr);
  EXPECT_FALSE(nowhere.animation);
  // No animation: the pointer is cleared without a lookup.
  for (uint32_t none : {0u, ANIM_NO_ANIMATION_HASH}) {
    // Starts from a resolved copy, so a null pointer afterwards proves that it was cleared.
    ANIM_REF ref = shared;
    ref.name_hash = none;
    EXPECT_EQ(Anim_ResolveNameHash(&ref), nullptr);
    EXPECT_FALSE(ref.animation);
  }
  EXPECT_EQ(Anim_ResolveNameHash(nullptr), nullptr);
}

TEST_F(AnimRef, ANameRefResolvesOnlyANamedCellNotYetResolved) {
  Write("group.iff", {"SHARED"}, 0x11);
  ASSERT_EQ(Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff"), 1);
  ANIM_REF fresh{Hash("SHARED"), {}};
  Anim_ResolveNameRef(&fresh);
  EXPECT_EQ(Marker(fresh), 0x11);
  // A resolved cell keeps what it points at, even when its name now names
  // nothing loaded.
  ANIM_REF kept = fresh;
  kept.name_hash = Hash("NOWHERE");
  Anim_ResolveNameRef(&kept);
  EXPECT_EQ(kept.animation.get(), fresh.animation.get());
  // An unnamed cell is not looked up (the plain rule would clear it).
  for (uint32_t none : {0u, ANIM_NO_ANIMATION_HASH}) {
    ANIM_REF ref = fresh;
    ref.name_hash = none;
    Anim_ResolveNameRef(&ref);
    EXPECT_EQ(ref.animation.get(), fresh.animation.get());
  }
  Anim_ResolveNameRef(nullptr);
}

}  // namespace anim_ref_test
