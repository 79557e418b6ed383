/*
 * These tests pack a shape set into a resource file, load it through the collision handler and
 * sweep rays, spheres and floor circles against it. Loading binds the set in place, and starting
 * the collision world then looks the fixed sets up by name hash, so a load must come before the
 * start. The same hand-worked hits run after the load and again after an unbind and rebind. Other
 * tests place a set through an owner matrix and feed damaged sets that must be refused without
 * being changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/collision/collision_world.h"
#include "tests/support/blob_words.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace collision_package_test {

using namespace package_test;
using collision_fixture::P;
using collision_fixture::V;

constexpr uint32_t kArenaSet = COLLISION_FIXED_SET_HASHES[0];
// Queries carry a mask with one bit per shape kind; this one admits the near box of kind 3.
constexpr uint16_t kKind3 = 1u << 3;

// Two boxes: x 100..200, y 0..100, z -50..50 (kind 3), and a far one (kind 5).
SHAPE_SET_DESCRIPTION ArenaSet() {
  SHAPE_SET_DESCRIPTION d;
  d.shapes.push_back(ShapeSetWriter_Box(3, P(100, 0, -50), P(200, 100, 50)));
  d.shapes.push_back(ShapeSetWriter_Box(5, P(-600, 0, -600), P(-500, 50, -500)));
  return d;
}

// Each test gets its own files, heap and work buffer, plus the bytes of an intact set in stored,
// which tests compare with or copy and damage.
struct CollisionPackage : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  std::vector<uint8_t> stored;

  // The registry is emptied before the handler is registered, so nothing from an earlier test can
  // be found by the same hashes.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Actor_RegisterCollisionHandler();
    ASSERT_TRUE(ShapeSetWriter_Build(ArenaSet(), &stored));
  }
  // The world is cleared first because it still points at shape sets; then the handler leaves its
  // list, so the next SetUp can register it again.
  void TearDown() override {
    Actor_ClearCollisionWorld();
    Actor_GetCollisionHandler().Unlink();
  }
  void Write(const std::vector<uint8_t>& set) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = set;
    d.blocks = {b};
    d.items = {Item(kArenaSet, COLLISION_RESOURCE_TYPE, {0})};
    std::vector<uint8_t> file;
    // A failed ASSERT in a helper ends only the helper; the test itself goes on and fails at its
    // load.
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("arena.iff", file);
  }
  // Gives 1 when the set was bound and 0 when the handler refused it. Even after a refusal the
  // context can be searched through Data.
  int Load(KZSTATICCONTEXT* c) {
    return Util_LoadContext(c, COLLISION_GROUP_HASH, Path("arena.iff").c_str(), 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, kTag, __LINE__);
  }
  // Finds the set's bytes inside the loaded context, or null if the item is not there. These are
  // the live bytes, so comparing them shows what binding wrote.
  static uint8_t* Data(KZSTATICCONTEXT* c, uint32_t* size = nullptr) {
    RESOURCE_ITEM* item = Util_FindItemInTable(c->header, kArenaSet, COLLISION_RESOURCE_TYPE);
    return item ? static_cast<uint8_t*>(Util_FindResourceChunk(item, c->header, COLLISION_DATA_KIND, size)) : nullptr;
  }
};

COLLISION_SWEEP_QUERY Query(uint32_t mode, float radius, const KZVECTOR4& start, const KZVECTOR4& motion) {
  COLLISION_SWEEP_QUERY q{};
  q.mode = mode;
  q.kind_mask = kKind3;
  q.radius = radius;
  q.start = start;
  q.motion = motion;
  return q;
}

struct HIT {
  const char* what;
  COLLISION_SWEEP_QUERY q;
  float t;
  KZVECTOR4 point, normal;
};

// Worked by hand against the box x 100..200, y 0..100, z -50..50.
std::vector<HIT> HandWorkedHits() {
  // The time is the fraction of the motion covered. The sphere's centre stops one radius short of
  // the face, at 100 - 10 = 90, and 90 / 400 = 0.225. The reported point is that centre, not the
  // spot touched on the box. A radius of 0 makes a ray, and mode 1 sweeps a circle along the
  // floor.
  return {
      {"ray on x = 100 at 100 of 400", Query(0, 0, P(0, 30, 10), V(400, 0, 0)), 0.25f, P(100, 30, 10), V(-1, 0, 0)},
      {"sphere of 10 on x = 90", Query(0, 10, P(0, 30, 10), V(400, 0, 0)), 0.225f, P(90, 30, 10), V(-1, 0, 0)},
      {"ray on z = -50 from 150 away", Query(0, 0, P(150, 40, -200), V(0, 0, 400)), 0.375f, P(150, 40, -50),
       V(0, 0, -1)},
      {"ray down on the top", Query(0, 0, P(120, 300, 20), V(0, -400, 0)), 0.5f, P(120, 100, 20), V(0, 1, 0)},
      {"floor circle of 10 on x = 90", Query(1, 10, P(0, 0, 10), V(400, 0, 0)), 0.225f, P(90, 0, 10), V(-1, 0, 0)},
  };
}

void ExpectHits(const COLLISION_SHAPE_SET* set) {
  ASSERT_NE(set, nullptr);
  for (const HIT& h : HandWorkedHits()) {
    COLLISION_SWEEP_RESULT r{};
    ASSERT_EQ(Actor_SweepCollisionWorld(&h.q, 0, &r), 1) << h.what;
    EXPECT_FLOAT_EQ(r.t, h.t) << h.what;
    EXPECT_NEAR(r.point.x, h.point.x, 1e-3f) << h.what;
    EXPECT_NEAR(r.point.y, h.point.y, 1e-3f) << h.what;
    EXPECT_NEAR(r.point.z, h.point.z, 1e-3f) << h.what;
    EXPECT_FLOAT_EQ(r.normal.x, h.normal.x) << h.what;
    EXPECT_FLOAT_EQ(r.normal.y, h.normal.y) << h.what;
    EXPECT_FLOAT_EQ(r.normal.z, h.normal.z) << h.what;
    EXPECT_EQ(r.hit_kind, COLLISION_HIT_SHAPE) << h.what;
    // The hit names the record inside the loaded set, not a copy, so set must be the one the world
    // is using. Fixed sets have no owner.
    EXPECT_EQ(r.hit.shape.shape, &set->shapes.get()[0]) << h.what;
    EXPECT_EQ(r.hit.shape.owner, nullptr) << h.what;
  }
}

TEST_F(CollisionPackage, FoundByNameHashHitByHandAndRestoredByUnbindForARebind) {
  Write(stored);
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c), 1);
  // The world looks up its fixed sets here. Only the first hash was packed, so the other two slots
  // stay null.
  Actor_StartCollisionWorld();
  const COLLISION_SHAPE_SET* set = Actor_GetFixedShapeSet(0);
  EXPECT_EQ(set, reinterpret_cast<COLLISION_SHAPE_SET*>(Data(&c)));
  EXPECT_EQ(Actor_GetFixedShapeSet(1), nullptr);
  EXPECT_EQ(Actor_GetFixedShapeSet(2), nullptr);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->count, 2u);
  ExpectHits(set);

  RESOURCE_ITEM* item = Util_FindItemInTable(c.header, kArenaSet, COLLISION_RESOURCE_TYPE);
  uint32_t size = 0;
  uint8_t* data = Data(&c, &size);
  // The chunk may be larger than the set, so the comparisons cover only the stored size.
  ASSERT_GE(size, stored.size());
  EXPECT_NE(std::memcmp(data, stored.data(), stored.size()), 0) << "bound: pointers are window offsets";
  EXPECT_EQ(Actor_GetCollisionHandler().Unbind(item, c.header), 1);
  EXPECT_EQ(std::memcmp(data, stored.data(), stored.size()), 0) << "unbind restores the stored bytes";
  // Binding again works on the same memory, so the world's pointer stays good and the hits repeat
  // without a new start.
  EXPECT_EQ(Actor_GetCollisionHandler().Bind(item, c.header), 1);
  ExpectHits(set);
  EXPECT_EQ(Util_UnloadContextByHash(COLLISION_GROUP_HASH), 1);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(CollisionPackage, AnOwnerPlacesARegisteredSet) {
  collision_fixture::WINDOW_SET box(ArenaSet());
  // A quarter turn about y, then 1000 along x: local (x, y, z) is world (z + 1000, y, -x).
  KZMATRIX owner;
  Util_MatrixFromAngleY(&owner, 0x4000);
  owner.m[3][0] = 1000.0f;
  Actor_StartCollisionWorld();
  // The matrix is kept by address, as the last check shows, so it has to outlive the sweeps.
  ASSERT_EQ(Actor_RegisterShapeSet(box.Set(), &owner), 0);
  // In the world the box spans x 950..1050 and z -200..-100. The ray from z = 0 meets z = -100
  // after 100 of 400, and the local face at x = 100 now looks along +z.
  COLLISION_SWEEP_QUERY q = Query(0, 0, P(1000, 30, 0), V(0, 0, -400));
  COLLISION_SWEEP_RESULT r{};
  ASSERT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 1);
  EXPECT_FLOAT_EQ(r.t, 0.25f);
  EXPECT_NEAR(r.point.x, 1000.0f, 1e-3f);
  EXPECT_NEAR(r.point.z, -100.0f, 1e-3f);
  EXPECT_NEAR(r.normal.z, 1.0f, 1e-6f);
  EXPECT_EQ(r.hit.shape.owner, &owner);
}

// Offsets in the stored set: shape i at 16 + 192 i.
constexpr uint32_t Shape(uint32_t i) { return 16 + 192 * i; }
// Byte offsets inside one 192-byte shape record: pointers to the arrays, and the counts that go
// with them. Shape 1 starts at 208, so its flat count lies at 208 + 176 = 384. These must change
// together with the record layout.
constexpr uint32_t kFaces = 84, kEdges = 92, kVertices = 100, kFlat = 180, kFlatCount = 176, kFaceCount = 80;

using blob_words::BAD;
using blob_words::PointAt;
using blob_words::SetWord;
using blob_words::Target;
using blob_words::Word;

// Each entry spoils one field of an otherwise intact set, so a refusal can be traced to one rule.
// SetWord writes the raw word, while PointAt makes a pointer field lead to a given offset in the
// block. With 40 shapes the records alone would need 16 + 192 x 40 = 7696 bytes.
const BAD kBad[] = {
    {"a count of 0xffffffff", [](std::vector<uint8_t>* b) { SetWord(b, 0, 0xFFFFFFFFu); }},
    {"a shape count past the block", [](std::vector<uint8_t>* b) { SetWord(b, 0, 40); }},
    {"flat vertices leaving the block",
     [](std::vector<uint8_t>* b) { SetWord(b, Shape(1) + kFlatCount, Word(*b, Shape(1) + kFlatCount) + 1); }},
    {"a face count of 0xffffffff", [](std::vector<uint8_t>* b) { SetWord(b, Shape(0) + kFaceCount, 0xFFFFFFFFu); }},
    {"faces far outside", [](std::vector<uint8_t>* b) { SetWord(b, Shape(0) + kFaces, 0x100000); }},
    {"edges before the block", [](std::vector<uint8_t>* b) { PointAt(b, Shape(0) + kEdges, 0u - 64u); }},
    {"misaligned vertices",
     [](std::vector<uint8_t>* b) { PointAt(b, Shape(0) + kVertices, Target(*b, Shape(0) + kVertices) + 4); }},
    {"two shapes on one face array",
     [](std::vector<uint8_t>* b) { PointAt(b, Shape(1) + kFaces, Target(*b, Shape(0) + kFaces)); }},
    {"vertices over the shape records", [](std::vector<uint8_t>* b) { PointAt(b, Shape(0) + kVertices, 16); }},
    {"edges reaching into the vertices",
     [](std::vector<uint8_t>* b) { PointAt(b, Shape(0) + kEdges, Target(*b, Shape(0) + kEdges) + 32); }},
    {"a count without its array", [](std::vector<uint8_t>* b) { SetWord(b, Shape(1) + kFlat, 0); }},
};

TEST_F(CollisionPackage, ADamagedSetIsRefusedUnwrittenAndTheWorldSkipsIt) {
  for (const BAD& bad : kBad) {
    std::vector<uint8_t> spoilt = stored;
    bad.spoil(&spoilt);
    // The check runs on the bare bytes first and then through the handler during a load, so both
    // ways must refuse.
    EXPECT_EQ(Actor_CheckShapeSet(spoilt.data(), spoilt.size()), 0) << bad.what;
    Write(spoilt);
    KZSTATICCONTEXT c;
    EXPECT_EQ(Load(&c), 0) << bad.what;
    uint8_t* data = Data(&c);
    ASSERT_NE(data, nullptr) << bad.what;
    EXPECT_EQ(std::memcmp(data, spoilt.data(), spoilt.size()), 0) << bad.what << ": nothing written";
    // Even a context that a loader links despite the failure gives the world nothing.
    c.siblings.LinkFront(&Util_GetResourceRegistry().contexts);
    Actor_StartCollisionWorld();
    EXPECT_EQ(Actor_GetFixedShapeSet(0), nullptr) << bad.what;
    // This is the sphere that hits the intact box at 0.225, so a miss means that the world holds
    // no shape.
    COLLISION_SWEEP_QUERY q = Query(0, 10, P(0, 30, 10), V(400, 0, 0));
    COLLISION_SWEEP_RESULT r{};
    EXPECT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 0) << bad.what;
    // The context is a local linked by hand, so it must leave the registry before it goes out of
    // scope at the end of the round.
    c.UnlinkSibling();
    c.Unload();
  }
  // Checked after all rounds: refused loads must give back their memory too.
  EXPECT_EQ(heap.Used(), 0u);
}

}  // namespace collision_package_test
