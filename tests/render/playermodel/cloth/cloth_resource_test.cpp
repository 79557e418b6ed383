// Cloth items bound from packages, the fix-up's checks, and instances.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "tests/render/playermodel/cloth/cloth_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/cloth/cloth_writer.h"

namespace cloth_resource_test {
namespace {

using namespace package_test;
using cloth_fixture::WINDOW_BLOCK;

struct CLOTH_PACKAGE : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  void SetUp() override {
    test_support::ResetResourceRegistry();
    PlayerModel_RegisterClothHandler();
  }
  void TearDown() override {
    Util_UnloadContextByHash(Hash("cloth_u.iff"));
    PlayerModel_GetClothHandler()->Unlink();
  }
  CLOTH_RESOURCE* Find(const char* name) {
    return static_cast<CLOTH_RESOURCE*>(Util_FindResource(KZRESOURCE_DATA_KIND, Hash("cloth_u.iff"),
                                                          Util_HashWideString(std::u16string(name, name + std::strlen(name)).c_str(), KZHASH_NO_LIMIT),
                                                          CLOTH_RESOURCE_TYPE, 0, nullptr, 0));
  }
};

TEST_F(CLOTH_PACKAGE, BindingThenUnbindingGivesTheWritersItemBackByteForByte) {
  std::vector<uint8_t> file;
  ASSERT_TRUE(cloth_writer::ClothWriter_BuildPackage({u"jersey_u_thin", u"jersey_u_reg", u"shortsfat"}, &file));
  files.Add("cloth_u.iff", file);
  ASSERT_EQ(LoadPackage(&context, Hash("cloth_u.iff"), "cloth_u.iff", &heap, &work), 1);
  // The jersey hangs from the chest (its neckline the first ring, after the
  // four capsules' ends), the shorts from the pelvis; the highest bones are
  // the left upper arm's and the right knee's.
  const struct {
    const char* name;
    uint32_t bones, first_ring;
    float top;
  } kCases[] = {{"jersey_u_reg", 79, 8, 66.0f}, {"shortsfat", 18, 4, 6.0f}};
  for (const auto& c : kCases) {
    const std::vector<uint8_t> item =
        cloth_writer::ClothWriter_Build(cloth_writer::ClothWriter_NamedGarment(std::u16string(c.name, c.name + std::strlen(c.name))));
    CLOTH_RESOURCE* bound = Find(c.name);
    ASSERT_NE(bound, nullptr) << c.name;
    EXPECT_EQ(bound->bone_count, c.bones) << c.name;
    EXPECT_EQ(bound->positions.offset, 0u) << "a null field stays null";
    ASSERT_NE(bound->rest.get(), nullptr);
    EXPECT_EQ(bound->rest.get()[4 * c.first_ring + 1], c.top) << c.name << ": the fixed field reaches its array";
    EXPECT_NE(std::memcmp(bound, item.data(), item.size()), 0);

    RESOURCE_ITEM* entry = Util_FindResourceItem(
        Hash("cloth_u.iff"), Util_HashWideString(std::u16string(c.name, c.name + std::strlen(c.name)).c_str(), KZHASH_NO_LIMIT),
        CLOTH_RESOURCE_TYPE, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(PlayerModel_GetClothHandler()->Unbind(entry, context.header), 1);
    EXPECT_EQ(std::memcmp(bound, item.data(), item.size()), 0) << c.name << ": every pointer field and the bone word as written";
    EXPECT_EQ(PlayerModel_GetClothHandler()->Bind(entry, context.header), 1);
    EXPECT_EQ(Find(c.name), bound);
  }
  EXPECT_NE(Find("jersey_u_thin"), Find("jersey_u_reg"));
}

TEST_F(CLOTH_PACKAGE, AnItemOfAnotherVersionOrOneThatFailsItsChecksIsUnreachable) {
  std::vector<uint8_t> good = cloth_writer::ClothWriter_Build(cloth_writer::ClothWriter_DefaultGarment());
  std::vector<uint8_t> old = good, broken = good;
  const uint32_t version = 0x019957A2u, zero = 0;
  std::memcpy(old.data() + 0xa4, &version, 4);
  std::memcpy(broken.data() + 0xbc, &zero, 2);  // no distance constraint
  std::vector<uint8_t> file;
  auto name = [](const char* n) { return Util_HashWideString(std::u16string(n, n + std::strlen(n)).c_str(), KZHASH_NO_LIMIT); };
  ASSERT_TRUE(BuildAlignedPackage({{Item(name("a"), CLOTH_RESOURCE_TYPE, {}), good},
                                   {Item(name("b"), CLOTH_RESOURCE_TYPE, {}), old},
                                   {Item(name("c"), CLOTH_RESOURCE_TYPE, {}), broken}},
                                  &file));
  files.Add("cloth_u.iff", file);
  ASSERT_EQ(LoadPackage(&context, Hash("cloth_u.iff"), "cloth_u.iff", &heap, &work), 1);
  EXPECT_NE(Find("a"), nullptr);
  EXPECT_EQ(Find("b"), nullptr) << "another version";
  EXPECT_EQ(Find("c"), nullptr) << "refused by the fix-up";
  EXPECT_STRNE(PlayerModel_GetClothError(), "") << "the last refusal's reason is kept";
}

// One damage to the writer's item each; the fix-up refuses it untouched.
TEST(CLOTH_FIXUP, EachBrokenRuleIsRefusedBeforeAnythingIsWritten) {
  const std::vector<uint8_t> good = cloth_writer::ClothWriter_Build(cloth_writer::ClothWriter_DefaultGarment());
  auto word = [](std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
  auto get = [](const std::vector<uint8_t>& b, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  };
  auto target = [&](const std::vector<uint8_t>& b, uint32_t field) { return field + get(b, field) - 1; };
  const uint32_t counts = get(good, 0xb8);
  struct CASE {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  } cases[] = {
      {"N not a multiple of 8", [&](auto& b) { word(b, 0xb8, (counts & ~0xFFFu) | 60); }, "multiple of 8"},
      {"P not a multiple of 8", [&](auto& b) { word(b, 0xc0, 12); }, "multiple of 8"},
      {"P above N", [&](auto& b) { word(b, 0xc0, 72); }, "does not fit"},
      {"2S above P", [&](auto& b) { word(b, 0xb8, (counts & ~(0x1Fu << 26)) | 9u << 26); }, "does not fit"},
      {"V not a multiple of 4", [&](auto& b) { word(b, 0xb8, (counts & ~(0x3FFFu << 12)) | 30u << 12); }, "multiple of 4"},
      {"distance count not a multiple of 8", [&](auto& b) { b[0xbc] = 12; }, "constraint counts"},
      {"no minimum-distance constraint", [&](auto& b) { b[0xbe] = 0; b[0xbf] = 0; }, "constraint counts"},
      {"bone word set in the stored item", [&](auto& b) { word(b, 0xb4, 3); }, "bone count"},
      {"rest positions past the item", [&](auto& b) { word(b, 0x78, get(b, 0x78) + static_cast<uint32_t>(b.size())); }, "outside"},
      {"skin bindings misaligned", [&](auto& b) { word(b, 0x80, get(b, 0x80) + 4); }, "outside the item or is misaligned"},
      {"no constraint blocks", [&](auto& b) { word(b, 0x8c, 0); }, "missing"},
      {"distance particle past N", [&](auto& b) { word(b, target(b, 0x8c), Cloth_PackConstraint(8, 63, 63) + (1u << 22)); }, "distance constraint"},
      {"minimum-distance first particle past N",
       [&](auto& b) { word(b, target(b, 0x90) + 4, (get(b, target(b, 0x90) + 4) & ~(0xFFFu << 10)) | 64u << 10); },
       "minimum-distance constraint"},
      {"free entry past N", [&](auto& b) { word(b, target(b, 0x94) + 8, Cloth_PackEntry(40, 40, 40) + (30u << 22)); }, "collision entry"},
      {"pinned entry past P", [&](auto& b) { word(b, target(b, 0x88), Cloth_PackEntry(16, 16, 16)); }, "collision entry"},
      {"free run past the item",
       [&](auto& b) {
         const uint32_t caps = target(b, 0x84);
         const uint16_t start = 60000;
         std::memcpy(b.data() + caps + 10, &start, 2);
       },
       "collision run"},
      {"pinned run not padded to 4",
       [&](auto& b) {
         const uint16_t count = 10;
         std::memcpy(b.data() + target(b, 0x84) + 12, &count, 2);
       },
       "padded"},
      {"render vertex offset below particle 0",
       [&](auto& b) {
         const uint32_t f = target(b, 0x7c) + 16;  // word f of vertex 0
         word(b, f, get(b, f) | 0x200u);            // t0 = -512
       },
       "render vertex 0"},
      {"capsules over the header's pointer words", [&](auto& b) { word(b, 0x84, static_cast<uint32_t>(0x70 - 0x84 + 1)); }, "overlaps the header"},
      {"distance blocks read from the capsule array", [&](auto& b) { word(b, 0x8c, target(b, 0x84) - 0x8c + 1); }, "capsule array overlaps the array at 0x8c"},
      {"render vertex base past N", [&](auto& b) { word(b, target(b, 0x7c) + 4, (get(b, target(b, 0x7c) + 4) & ~0xFFFu) | 70); }, "render vertex 1"},
  };
  for (const CASE& c : cases) {
    WINDOW_BLOCK window;
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    CLOTH_RESOURCE* r = cloth_fixture::Place(&window, bad);
    EXPECT_EQ(PlayerModel_FixupClothPointers(r, static_cast<uint32_t>(bad.size())), 0) << c.what;
    EXPECT_EQ(std::memcmp(r, bad.data(), bad.size()), 0) << c.what << ": nothing written";
    EXPECT_NE(std::string(PlayerModel_GetClothError()).find(c.reason), std::string::npos)
        << c.what << ": " << PlayerModel_GetClothError();
  }
  WINDOW_BLOCK window;
  CLOTH_RESOURCE* r = cloth_fixture::Place(&window, good);
  EXPECT_EQ(PlayerModel_FixupClothPointers(r, sizeof(CLOTH_RESOURCE) - 4), 0) << "shorter than the header";
  EXPECT_EQ(PlayerModel_FixupClothPointers(r, static_cast<uint32_t>(good.size()) - 16), 0) << "the free list cut off";
  EXPECT_EQ(PlayerModel_FixupClothPointers(r, static_cast<uint32_t>(good.size())), 1);
}

TEST(CLOTH_FIXUP, TheHighestBoneIndexOfTheSkinBindingsIsRecorded) {
  WINDOW_BLOCK window;
  cloth_writer::GARMENT g = cloth_writer::ClothWriter_DefaultGarment();
  g.skin[37].bones[2] = 1023;
  CLOTH_RESOURCE* r = cloth_fixture::Bind(&window, g);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->bone_count, 1024u);
  CLOTH_INSTANCE* instance = cloth_fixture::Instance(&window, r);
  EXPECT_EQ(instance->bone_count, 1024u) << "copied into instances, where a job's palette is held to it";
  PlayerModel_UnfixClothPointers(r);
  EXPECT_EQ(r->bone_count, 0u);
}

TEST(CLOTH_INSTANCE_CALLS, SizesCountsAndSharedOrOwnCapsules) {
  WINDOW_BLOCK window;
  cloth_writer::GARMENT eight = cloth_fixture::Strip(8, 8);
  CLOTH_RESOURCE* small = cloth_fixture::Bind(&window, eight);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(PlayerModel_ClothInstanceSize(small, 0), 512) << "208 + 256 rounded up to 128";
  EXPECT_EQ(PlayerModel_ClothInstanceSize(small, CLOTH_INSTANCE_COPY_CAPSULES), 512);
  EXPECT_EQ(PlayerModel_ClothInstanceSize(nullptr, 0), 0);

  CLOTH_RESOURCE* r = cloth_fixture::Bind(&window, cloth_writer::ClothWriter_DefaultGarment());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(PlayerModel_ClothInstanceSize(r, 0), 2304);
  EXPECT_EQ(PlayerModel_ClothInstanceSize(r, CLOTH_INSTANCE_COPY_CAPSULES), 2304) << "2256 + 32 still fits";
  r->state |= 0x2Au << 14;  // some live instances already
  const uint32_t before = r->state;
  uint8_t* memory = window.Take(4096);
  EXPECT_EQ(PlayerModel_CreateClothInstance(r, memory + 16, 0), nullptr) << "off a 128-byte boundary";
  EXPECT_EQ(PlayerModel_CreateClothInstance(r, nullptr, 0), nullptr);
  EXPECT_EQ(PlayerModel_CreateClothInstance(nullptr, memory, 0), nullptr);
  alignas(128) static uint8_t outside[4096];
  EXPECT_EQ(PlayerModel_CreateClothInstance(r, outside, 0), nullptr) << "outside the address window";
  EXPECT_EQ(r->state, before) << "refusals count nothing";

  CLOTH_INSTANCE* shared[2] = {cloth_fixture::Instance(&window, r), cloth_fixture::Instance(&window, r)};
  ASSERT_TRUE(shared[0] && shared[1]);
  EXPECT_EQ(r->state, before + (2u << 14)) << "two instances: only the live count moves, by 2";
  CLOTH_INSTANCE* own = cloth_fixture::Instance(&window, r, CLOTH_INSTANCE_COPY_CAPSULES);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(shared[0]->state, (before & 0x3FFFu) | CLOTH_STATE_INSTANCE);
  EXPECT_EQ(shared[0]->resource.get(), r);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(shared[0]->positions.get()), reinterpret_cast<uint8_t*>(shared[0]) + 208);
  EXPECT_EQ(shared[0]->previous.get(), shared[0]->positions.get() + 4 * 64);
  EXPECT_EQ(shared[0]->rest.get(), r->rest.get());
  EXPECT_EQ(reinterpret_cast<float*>(own->capsules.get()), own->positions.get() + 8 * 64);
  EXPECT_EQ(own->capsules.get()[1].radius[0], 7.0f) << "the resource's capsules copied";

  PlayerModel_SetClothCapsuleRadii(shared[0], 1, 3.0f, 2.5f);
  EXPECT_EQ(shared[1]->capsules.get()[1].radius[0], 3.0f) << "without the copy flag every instance shares the radii";
  EXPECT_EQ(r->capsules.get()[1].radius[1], 2.5f);
  EXPECT_EQ(own->capsules.get()[1].radius[0], 7.0f);
  PlayerModel_SetClothCapsuleRadii(own, 0, 9.0f, 9.0f);
  EXPECT_EQ(r->capsules.get()[0].radius[0], 7.0f) << "the own copy is the instance's alone";
  PlayerModel_SetClothCapsuleRadii(own, 2, 1.0f, 1.0f);  // no third capsule: ignored

  EXPECT_EQ(PlayerModel_ClothOutputSize(own), 1152) << "36 x 32";
  EXPECT_EQ(PlayerModel_ClothOutputSize(nullptr), 0);
  EXPECT_EQ(PlayerModel_ReleaseClothInstance(own), before + (3u << 14));
  EXPECT_EQ(PlayerModel_ReleaseClothInstance(shared[1]), before + (2u << 14));
  EXPECT_EQ(r->state, before + (1u << 14));
}

}  // namespace
}  // namespace cloth_resource_test
