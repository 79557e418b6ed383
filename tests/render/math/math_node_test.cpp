#include "render/math/math_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "render/model/model.h"

namespace math_node_test {

constexpr uint32_t kHeader = 0, kConstants = 64, kLocals = 96, kParameters = 112, kSlots = 128, kIndirect = 176,
                   kBindings = 200, kSize = 240, kMatrix = 256, kWeights = 320;
constexpr uint32_t kJointHash = 0x1111, kWeightHash = 0x2222, kParameterHash = 0x3333;

// A block in a scene's data: two constants, four locals, four parameter
// floats, six slots (a local, four external inputs of each kind and an
// indirect one that binding leaves alone), and a palette matrix and weights
// the fake scene hands out.
struct BLOCK {
  uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  GFX_MATHNODE_DATA* block = reinterpret_cast<GFX_MATHNODE_DATA*>(data + kHeader);
  struct CALL {
    uint32_t node, hash;
    float* source;
  };
  std::vector<CALL> sources;

  BLOCK() {
    std::memset(data, 0, KZWINDOW_GRANULE);
    block->slot_count = 6;
    block->indirect_count = 5;
    block->parameter_count = 4;
    Point(12, kConstants);
    Point(16, kLocals);
    Point(20, kParameters);
    Point(24, kSlots);
    Point(28, kIndirect);
    Point(32, kBindings);
    const uint32_t words[6] = {2u << 8, 0u << 8 | 0xc0, 1u << 8 | 0xc0, 2u << 8 | 0xc0, 3u << 8 | 0xc0, 4u << 8 | 0x80};
    for (uint32_t i = 0; i < 6; ++i) {
      Put32(kSlots + 8 * i, 0x100 + i);
      Put32(kSlots + 8 * i + 4, words[i]);
    }
    Record(kBindings, GFX_MATHNODE_BONE_MATRIX, 1, kJointHash);
    Record(kBindings + 8, GFX_MATHNODE_WEIGHT, 1, kWeightHash);
    Record(kBindings + 16, GFX_MATHNODE_EXPORTED_PARAMETER, 5, kParameterHash);
    Put16(kBindings + 26, 1);  // parameter float 1
    Record(kBindings + 32, GFX_MATHNODE_PARAMETER, 3, 0);
  }
  ~BLOCK() { Window_FreePages(data, KZWINDOW_GRANULE); }
  void Put32(uint32_t at, uint32_t v) { std::memcpy(data + at, &v, 4); }
  void Put16(uint32_t at, uint16_t v) { std::memcpy(data + at, &v, 2); }
  void Point(uint32_t field, uint32_t target) { Put32(field, target - field + 1); }
  void Record(uint32_t at, int16_t kind, uint16_t target, uint32_t hash) {
    std::memcpy(data + at, &kind, 2);
    Put16(at + 2, target);
    Put32(at + 4, hash);
  }
  float* At(uint32_t offset) { return reinterpret_cast<float*>(data + offset); }
};

BLOCK* g_block = nullptr;

KZMATRIX* JointMatrix(void*, uint32_t part, uint32_t hash) {
  return part == 1 && hash == kJointHash ? reinterpret_cast<KZMATRIX*>(g_block->data + kMatrix) : nullptr;
}
float* Weight(void*, uint32_t part, uint32_t hash) {
  return part == 1 && hash == kWeightHash ? g_block->At(kWeights + 8) : nullptr;
}
void BindSource(void*, uint32_t node, uint32_t hash, float* source) {
  g_block->sources.push_back({node, hash, source});
}

const GFX_MATHNODE_SCENE kScene = {&JointMatrix, &Weight, &BindSource};

TEST(MathNode, FixUpBindAndUndoRestoreTheBlock) {
  BLOCK b;
  g_block = &b;
  std::vector<uint8_t> stored(b.data, b.data + kSize);
  ASSERT_EQ(Gfx_FixupMathNodeData(b.block, b.data, kSize), 1);
  GFX_MATHNODE_OWNER owner{b.block, &kScene, nullptr};
  EXPECT_EQ(Gfx_GetMathNodeConstants(&owner), reinterpret_cast<const KZVECTOR4*>(b.data + kConstants));
  b.Put32(kIndirect + 16, Window_ToOffset(b.At(kLocals)));  // the plain indirect slot's entry, set by its owner
  Gfx_BindMathNodeInputs(&owner);
  const GFX_MATHNODE_SLOT* slots = b.block->slots.get();
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[0]), b.At(kLocals + 8));
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[1]), b.At(kMatrix));
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[2]), b.At(kWeights + 8));
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[3]), b.At(kParameters + 4));  // after a 16-byte record
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[4]), b.At(kParameters + 12));
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[5]), b.At(kLocals));  // not external: left alone
  ASSERT_EQ(b.sources.size(), 1u);
  EXPECT_EQ(b.sources[0].node, 5u);
  EXPECT_EQ(b.sources[0].hash, kParameterHash);
  EXPECT_EQ(b.sources[0].source, b.At(kParameters + 4));

  EXPECT_EQ(Gfx_UnfixMathNodeData(b.block), 1);
  EXPECT_EQ(std::memcmp(b.data, stored.data(), kIndirect), 0);  // the header and tables before the entries
  EXPECT_EQ(std::memcmp(b.data + kBindings, stored.data() + kBindings, kSize - kBindings), 0);
  g_block = nullptr;
}

TEST(MathNode, InputsTheSceneLacksKeepTheirEntries) {
  BLOCK b;
  g_block = &b;
  ASSERT_EQ(Gfx_FixupMathNodeData(b.block, b.data, kSize), 1);
  b.Record(kBindings, GFX_MATHNODE_BONE_MATRIX, 2, kJointHash);  // another part
  GFX_MATHNODE_OWNER owner{b.block, &kScene, nullptr};
  Gfx_BindMathNodeInputs(&owner);
  EXPECT_EQ(b.block->indirect.get()[0].offset, 0u);
  GFX_MATHNODE_OWNER sceneless{b.block, nullptr, nullptr};
  b.Put32(kIndirect + 4, 0);
  Gfx_BindMathNodeInputs(&sceneless);
  EXPECT_EQ(b.block->indirect.get()[1].offset, 0u);
  EXPECT_EQ(b.block->indirect.get()[3].get(), b.At(kParameters + 12));  // parameters need no scene
  Gfx_BindMathNodeInputs(nullptr);
  GFX_MATHNODE_OWNER empty{nullptr, &kScene, nullptr};
  Gfx_BindMathNodeInputs(&empty);
  g_block = nullptr;
}

TEST(MathNode, FixUpRefusesABlockThatLeavesItsData) {
  struct CASE {
    const char* what;
    std::function<void(BLOCK&)> spoil;
    uint32_t size;
  };
  const CASE cases[] = {
      {"constants past the end", [](BLOCK& b) { b.Point(12, kSize + 16); }, kSize},
      {"constants unaligned", [](BLOCK& b) { b.Point(12, kConstants + 4); }, kSize},
      {"parameters do not fit their count", [](BLOCK& b) { b.block->parameter_count = 40; }, kSize},
      {"parameter floats counted but none given", [](BLOCK& b) { b.Put32(kHeader + 20, 0); }, kSize},
      {"slot table does not fit", [](BLOCK& b) { b.block->slot_count = 60; }, kSize},
      {"indirect index beyond its table", [](BLOCK& b) { b.Put32(kSlots + 12, 5u << 8 | 0xc0); }, kSize},
      {"local index beyond the data", [](BLOCK& b) { b.Put32(kSlots + 4, 100u << 8); }, kSize},
      {"unknown binding kind", [](BLOCK& b) { b.Record(kBindings, 7, 0, 0); }, kSize},
      {"kind 3 beyond the parameter floats", [](BLOCK& b) { b.Record(kBindings + 32, 3, 4, 0); }, kSize},
      {"kind 2 beyond the parameter floats", [](BLOCK& b) { b.Put16(kBindings + 26, 9); }, kSize},
      {"records run past the data", [](BLOCK&) {}, kBindings + 36},
      {"header outside the data", [](BLOCK& b) { b.block = reinterpret_cast<GFX_MATHNODE_DATA*>(b.data + 200); },
       kSize},
  };
  for (const CASE& c : cases) {
    BLOCK b;
    c.spoil(b);
    std::vector<uint8_t> before(b.data, b.data + kSize);
    EXPECT_EQ(Gfx_FixupMathNodeData(b.block, b.data, c.size), 0) << c.what;
    EXPECT_EQ(std::memcmp(b.data, before.data(), kSize), 0) << c.what;
  }
}

TEST(MathNode, BoneInputsAreFoundByTheHashOfTheJointsWideName) {
  uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(page);
  auto* names = reinterpret_cast<char16_t*>(page + 512);
  const char16_t text[3][8] = {u"hips", u"spine", u"spine"};
  for (int j = 0; j < 3; ++j) {
    joints[j] = GFX_MODEL_JOINT{};
    std::memcpy(names + 16 * j, text[j], sizeof(text[j]));
    joints[j].name = names + 16 * j;
    joints[j].name_hash = 0x1234;  // the stored hash is not what counts
  }
  GFX_MODEL skeleton{};
  skeleton.joint_count = 3;
  skeleton.joints = joints;
  KZMATRIX palette[3];
  EXPECT_EQ(Gfx_FindJointMatrix(&skeleton, palette, Util_HashWideString(u"spine", KZHASH_NO_LIMIT)), &palette[1]);
  EXPECT_EQ(Gfx_FindJointMatrix(&skeleton, palette, Util_HashWideString(u"hips", KZHASH_NO_LIMIT)), &palette[0]);
  EXPECT_EQ(Gfx_FindJointMatrix(&skeleton, palette, 0x1234), nullptr);
  EXPECT_EQ(Gfx_FindJointMatrix(&skeleton, palette, 0), nullptr);
  Window_FreePages(page, KZWINDOW_GRANULE);
}

}  // namespace math_node_test
