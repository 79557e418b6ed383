// Particle systems over made-up model layouts: the confetti's 48,000
// particles in one block with their random values and unemitted payloads,
// the quantisation of the confetti bounds (x 0 to -1, positions outside
// held at the edge), the ring writer wrapping onto record 0, and layouts
// that fail the checks leaving the system unbuilt.
#include "presentation/overlay/media/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <vector>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "presentation/overlay/presentation_random.h"
#include "render/model/model.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/vertex_elements.h"
#include "tests/render/model/bound_model.h"
#include "tools/model/model_writer.h"

namespace particle_system_test {

// One row of a made-up vertex layout; the offset counts bytes within its stream's record.
struct ELEMENT {
  uint32_t usage;
  uint32_t stream;
  uint32_t offset;
  int32_t type;  // engine format
};

// Stream 0 holds 8 bytes of random values per particle, stream 1 a 24-byte record: position at 0,
// direction at 8, payload at 16. Apart from the direction's usage, each failing layout further
// down changes one thing in this one.
const std::vector<ELEMENT> kConfetti = {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20},
                                        {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20},
                                        {0x5A3C1E01u, 1, 8, 20},
                                        {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}};
// Lanes 0 to 2 bound the position, lane 3 the speed. The y and speed lanes both span 6553.5 over
// 65,535 steps, so their scale is 10 and the expected shorts can be worked out by hand.
const float kMin[4] = {-1524.0f, -3276.8f, -3810.0f, 0.0f};
const float kMax[4] = {1524.0f, 3276.7f, 3810.0f, 6553.5f};

// A model of only a layout, its elements in the main heap (they are
// referred to by window offset).
class LAYOUT_MODEL {
 public:
  // The row's offset and stream have to be in the flags before the layout is built from the
  // elements. Tests declare this model ahead of the system made from it, so the system is
  // destroyed while the elements still exist.
  explicit LAYOUT_MODEL(const std::vector<ELEMENT>& rows) {
    elements = static_cast<GFX_DATA_FORMAT*>(
        Main_GetMainHeap()->Alloc(uint32_t(rows.size() * sizeof(GFX_DATA_FORMAT)), 16, 0, 0, __LINE__));
    for (size_t i = 0; i < rows.size(); ++i) {
      Gfx_BuildVertexElement(&elements[i], 0, rows[i].usage, 0, rows[i].type, 0, 0, 0);
      // The offset field is cleared before the row's value goes in; the stream is only ORed, which
      // relies on its bits still being 0 after the build call.
      elements[i].flags = (elements[i].flags & ~GFX_FORMAT_OFFSET_MASK) | rows[i].offset << GFX_FORMAT_OFFSET_SHIFT |
                          rows[i].stream << GFX_FORMAT_STREAM_SHIFT;
    }
    Gfx_BuildVertexLayout(&model.vertex_layout, elements, uint32_t(rows.size()), 0);
  }
  ~LAYOUT_MODEL() { Main_GetMainHeap()->Free(elements, 0, __LINE__); }
  GFX_MODEL model{};
  GFX_DATA_FORMAT* elements = nullptr;
};

// Copies record i out of stream 1, so a test can keep it while later emits overwrite the ring. The
// 24 is the stream's stride, which the first test checks.
PARTICLESYSTEM_RECORD Record(const PARTICLESYSTEM_BASE& s, int32_t i) {
  PARTICLESYSTEM_RECORD r;
  std::memcpy(&r, s.GetStream(1)->data + size_t(i) * 24, sizeof r);
  return r;
}

TEST(ParticleSystem, TheConfettisParticlesLieInOneBlock) {
  const LAYOUT_MODEL f(kConfetti);
  // The constructor draws its random values from this shared generator, so the seed must be set
  // before each system that is to be compared.
  Overlay_GetPresentationRandom().Seed(7);
  PARTICLESYSTEM_SIMPLE s(48000, &f.model, Main_GetMainHeap(), 0, kMin, kMax);
  ASSERT_EQ(s.IsBuilt(), 1);
  EXPECT_EQ(s.GetStream(1)->stride, 24u);
  // 48,000 records of 24 bytes.
  EXPECT_EQ(s.GetStream(1)->size, 1152000u);
  EXPECT_EQ(s.GetStream(0)->stride, 8u);
  EXPECT_EQ(s.GetStream(0)->draw_kind, 4u) << "quads";
  EXPECT_EQ(s.memory_size, PARTICLESYSTEM_BASE::BlockSize(48000, &f.model.vertex_layout, 0));
  const auto* block = static_cast<const uint8_t*>(s.memory);
  // Stream 0's data starts past the block's first byte and stream 1's last record ends within the
  // block, so neither stream has memory of its own.
  EXPECT_TRUE(s.GetStream(0)->data > block && s.GetStream(1)->data + 1152000 <= block + s.memory_size);
  // Stream 0: even values up to 0x7FFE, and the same ones again from the same seed.
  const auto* random = reinterpret_cast<const uint16_t*>(s.GetStream(0)->data);
  // distinct_high counts the values above 0x4000, repeats included. An even spread up to 0x7FFE
  // puts about half of the 192,000 there, so the bound of 48,000 leaves wide room for chance.
  uint32_t odd = 0, distinct_high = 0;
  for (uint32_t i = 0; i < 48000 * 4; ++i) {
    odd += random[i] & 1;
    distinct_high += random[i] > 0x4000;
  }
  EXPECT_EQ(odd, 0u);
  EXPECT_GT(distinct_high, 48000u) << "spread over the range";
  Overlay_GetPresentationRandom().Seed(7);
  PARTICLESYSTEM_SIMPLE again(48000, &f.model, Main_GetMainHeap(), 0, kMin, kMax);
  EXPECT_EQ(std::memcmp(again.GetStream(0)->data, s.GetStream(0)->data, 48000 * 8), 0);
  // The first two records and the last, so a fill that stops one short is noticed.
  for (int32_t i : {0, 1, 47999}) {
    EXPECT_EQ(Record(s, i).payload[0], -2.0f);
    EXPECT_EQ(Record(s, i).payload[1], -1.0f);
  }
  // Filling the records at construction leaves the flag clear; the quantisation test below sees it
  // set after emits.
  EXPECT_EQ(s.GetStream(1)->flags & PARTICLESYSTEM_STREAM_DIRTY, 0u);
}

TEST(ParticleSystem, TheConfettiModelsLayoutBuildsASystem) {
  // The model has to be bound before its layout can be used; the sizes must then match those of
  // the hand-made layout above.
  bound_model::BOUND_MODEL model(model_writer::ModelWriter_ConfettiModel());
  ASSERT_EQ(model.Bind(), 1);
  PARTICLESYSTEM_SIMPLE s(48000, model.Model(), Main_GetMainHeap(), 0, kMin, kMax);
  ASSERT_EQ(s.IsBuilt(), 1);
  EXPECT_EQ(s.GetStream(0)->stride, 8u);
  EXPECT_EQ(s.GetStream(1)->stride, 24u);
  EXPECT_EQ(s.GetStream(1)->size, 1152000u);
}

TEST(ParticleSystem, EmittedPositionsQuantiseHalfAwayFromZeroAndHoldAtTheEdges) {
  const LAYOUT_MODEL f(kConfetti);
  PARTICLESYSTEM_SIMPLE s(8, &f.model, Main_GetMainHeap(), 0, kMin, kMax);
  ASSERT_EQ(s.IsBuilt(), 1);
  // The bounds map to -32768 and 32767, whose middle is -0.5, so x, with bounds symmetric about 0,
  // gets that bias. For y, -3276.8 times 10 is already -32768 and no bias is needed.
  EXPECT_FLOAT_EQ(s.bias[0], -0.5f);
  EXPECT_FLOAT_EQ(s.inverse_scale[1], 0.1f);
  // The fourth position short is the speed: 10 gives 10 * 10 - 32768 = -32668. The direction is
  // the velocity at unit length times 32767: for (3, 4, 0) the speed is 5, so x is 0.6 * 32767 =
  // 19660.2, stored as 19660.
  const struct {
    float position[3];
    float velocity[3];
    int16_t want_position[4];
    int16_t want_direction[3];
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {-1, 0, -1, -32668}, {0, 0, 32767}},  // x 0 is -0.5: -1
      {{1524, 3276.7f, -3810}, {3, 4, 0}, {32767, 32767, -32768, -32718}, {19660, 26214, 0}},
      {{5000, -9000, 9000}, {-6553.5f, 0, 0}, {32767, -32768, 32767, 32767}, {-32767, 0, 0}},  // held
  };
  for (const auto& c : cases) {
    const int32_t at = s.Emit(c.position, c.velocity, 0.25f, 3.0f);
    const PARTICLESYSTEM_RECORD r = Record(s, at);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r.position[k], c.want_position[k]) << at << " " << k;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(r.direction[k], c.want_direction[k]) << at << " " << k;
    EXPECT_EQ(r.direction[3], 0);
    EXPECT_EQ(r.payload[0], 0.25f);
    EXPECT_EQ(r.payload[1], 3.0f);
  }
  EXPECT_NE(s.GetStream(1)->flags & PARTICLESYSTEM_STREAM_DIRTY, 0u);
  // Halves go away from zero on both sides, where adding 0.5 and flooring would turn -2.5 into -2.
  EXPECT_EQ(Particle_Quantise(2.5f), 3);
  EXPECT_EQ(Particle_Quantise(-2.5f), -3);
  EXPECT_EQ(Particle_Quantise(-2.49f), -2);
}

// Emit quantises four lanes at once; every lane follows the one-value rule,
// at the halves, the edges and on values that are no numbers.
TEST(ParticleSystem, EveryEmittedShortFollowsTheOneValueRule) {
  const LAYOUT_MODEL f(kConfetti);
  PARTICLESYSTEM_SIMPLE s(4, &f.model, Main_GetMainHeap(), 0, kMin, kMax);
  ASSERT_EQ(s.IsBuilt(), 1);
  std::vector<float> xs = {std::nanf(""), INFINITY, -INFINITY, 0.0f, -0.0f};
  // Some 240,000 values, running past the x and y bounds on both sides, so held values are
  // compared as well as rounded ones. The four-record ring wraps throughout, hence the read at the
  // index Emit returns.
  for (float x = -6000.0f; x <= 6000.0f; x += 0.05f) xs.push_back(x);
  for (float x : xs) {
    const float p[3] = {x, -x, x * 0.5f}, v[3] = {x, 1.0f, -2.0f};
    const PARTICLESYSTEM_RECORD r = Record(s, s.Emit(p, v, 0.0f, 0.0f));
    const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // With 1 and -2 in the other lanes the speed is never 0 here; the guard catches NaN, which
    // fails the comparison. An infinite speed makes the unit 0, and infinity times 0 is NaN again,
    // so both paths must agree on NaN too.
    const float unit = speed > 0.0f ? 32767.0f / speed : 0.0f;
    for (int k = 0; k < 3; ++k) {
      // ASSERT stops at the first mismatch, where EXPECT could report hundreds of thousands.
      ASSERT_EQ(r.position[k], Particle_Quantise(p[k] * s.scale[k] + s.bias[k])) << x << " " << k;
      ASSERT_EQ(r.direction[k], Particle_Quantise(v[k] * unit)) << x << " " << k;
    }
    ASSERT_EQ(r.position[3], Particle_Quantise(speed * s.scale[3] + s.bias[3])) << x;
  }
}

TEST(ParticleSystem, TheRingWrapsOntoTheFirstRecord) {
  const LAYOUT_MODEL f(kConfetti);
  PARTICLESYSTEM_SIMPLE s(3, &f.model, Main_GetMainHeap(), 0, kMin, kMax);
  const float p[3] = {0, 0, 0}, v[3] = {1, 0, 0};
  // The emission time serves as a label: record i holds i until it is overwritten.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(s.Emit(p, v, float(i), 0.0f), i);
  EXPECT_EQ(s.Emit(p, v, 9.0f, 0.0f), 0) << "count + 1 overwrites record 0";
  EXPECT_EQ(Record(s, 0).payload[0], 9.0f);
  EXPECT_EQ(Record(s, 1).payload[0], 1.0f);
  // The fourth emit wrote record 0, so the next one goes to record 1, which still holds its first
  // value.
  EXPECT_EQ(s.write_index, 1);
}

TEST(ParticleSystem, ALayoutThatFailsTheCheckLeavesItUnbuilt) {
  // The direction's usage is 1 in these rows and another value in kConfetti, which builds, so it
  // is not the usage that makes them fail.
  const struct {
    const char* name;
    std::vector<ELEMENT> rows;
  } cases[] = {
      {"random values off offset 0", {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 4, 20}, {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20}, {1, 1, 8, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}}},
      {"random values as floats", {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 34}, {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20}, {1, 1, 8, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}}},
      {"a second element in stream 0", {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20}, {7, 0, 8, 20}, {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20}, {1, 1, 8, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}}},
      {"no random values", {{PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20}, {1, 1, 8, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}}},
      {"payload as shorts", {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20}, {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20}, {1, 1, 8, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 20}}},
      {"no position at 0", {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20}, {1, 1, 8, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}}},
      {"no direction at 8", {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20}, {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20}, {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LAYOUT_MODEL f(c.rows);
    // A failed check shows in IsBuilt, with no block kept, and Emit then returns -1 in place of a
    // record index.
    PARTICLESYSTEM_SIMPLE s(16, &f.model, Main_GetMainHeap(), 0, kMin, kMax);
    EXPECT_EQ(s.IsBuilt(), 0);
    EXPECT_EQ(s.memory, nullptr);
    const float p[3] = {0, 0, 0}, v[3] = {1, 0, 0};
    EXPECT_EQ(s.Emit(p, v, 0, 0), -1);
  }
  // The base check alone takes a layout without the simple system's stream 1.
  const LAYOUT_MODEL random_only({{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20}});
  // The base check looks for the random values in stream 0; the position, direction and payload
  // are demanded by the simple system's own check.
  EXPECT_EQ(PARTICLESYSTEM_BASE::CheckFormat(&random_only.model.vertex_layout), 1);
  EXPECT_EQ(PARTICLESYSTEM_SIMPLE::CheckFormat(&random_only.model.vertex_layout), 0);
}

}  // namespace particle_system_test
