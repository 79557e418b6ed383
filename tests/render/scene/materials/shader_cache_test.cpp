// Device shaders shared among byte-identical program records of one kind.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/materials/shader_cache.h"
#include "tests/support/pipeline_fixture.h"

namespace shader_cache_test {

// Program records with their texts in window pages.
struct PROGRAMS {
  static constexpr uint32_t kBytes = 4096;
  uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  uint32_t used = 0;
  PROGRAMS() { std::memset(memory, 0, kBytes); }
  ~PROGRAMS() { Window_FreePages(memory, kBytes); }
  GFX_SHADER_PROGRAM* Make(uint32_t kind, const char* text) {
    auto* p = reinterpret_cast<GFX_SHADER_PROGRAM*>(memory + used);
    used += 32;
    char* bytes = reinterpret_cast<char*>(memory + used);
    const uint32_t size = static_cast<uint32_t>(std::strlen(text));
    std::memcpy(bytes, text, size);
    used += (size + 16) & ~15u;
    p->flags = kind;
    p->size = size;
    p->bytecode = size ? Window_ToOffset(bytes) : 0;
    return p;
  }
};

// The creation borrows the device from "pusher" itself.
class SHADER_CACHE : public pipeline_fixture::PIPELINE_TEST {
 protected:
  // The object's references (AddRef answers the new count).
  uint32_t References(uint32_t object) {
    EXPECT_EQ(Gfx_BeginDeviceAccess(), 1);
    const uint32_t n = device->AddRef(object);
    device->Release(object);
    Gfx_EndDeviceAccess();
    return n ? n - 1 : 0;
  }
};

TEST_F(SHADER_CACHE, IdenticalBytesOfOneKindShareOneObjectAndReleaseLeavesTheOther) {
  PROGRAMS p;
  GFX_SHADER_REGISTRY* r = Gfx_GetShaderRegistry();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->version, 0x10001u);
  const uint32_t pixels_before = r->pixel_count, vertices_before = r->vertex_count;
  GFX_SHADER_PROGRAM* a = p.Make(1, "void main() { kz_target = vec4(1.0); }");
  GFX_SHADER_PROGRAM* b = p.Make(1, "void main() { kz_target = vec4(1.0); }");
  GFX_SHADER_PROGRAM* same_bytes_vertex = p.Make(0, "void main() { kz_target = vec4(1.0); }");
  GFX_SHADER_PROGRAM* same_size_other = p.Make(1, "void main() { kz_target = vec4(0.5); }");
  const uint32_t oa = Gfx_GetShaderObject(a);
  ASSERT_NE(oa, 0u);
  EXPECT_EQ(Gfx_GetShaderObject(b), oa) << "identical pixel sources: one object";
  EXPECT_EQ(References(oa), 2u);
  const uint32_t ov = Gfx_GetShaderObject(same_bytes_vertex);
  EXPECT_NE(ov, 0u);
  EXPECT_NE(ov, oa) << "a vertex and a pixel source with the same bytes are never shared";
  const uint32_t oc = Gfx_GetShaderObject(same_size_other);
  EXPECT_NE(oc, 0u);
  EXPECT_NE(oc, oa) << "equal size, other bytes";
  EXPECT_EQ(r->pixel_count, pixels_before + 3);
  EXPECT_EQ(r->vertex_count, vertices_before + 1);
  EXPECT_EQ(Gfx_GetShaderObject(a), oa) << "a second use makes nothing";

  Gfx_ReleaseShaderObject(nullptr, nullptr, a);
  EXPECT_EQ(a->device_object, 0u);
  EXPECT_EQ(a->next.get(), a) << "unlinked: its links point at itself";
  EXPECT_EQ(r->pixel_count, pixels_before + 2);
  // The deferred release drops a's reference a few frames later; b's stays.
  for (int i = 0; i < 5; ++i) Frame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(References(oa), 1u);
  EXPECT_EQ(Gfx_GetShaderObject(b), oa);
  for (GFX_SHADER_PROGRAM* q : {b, same_bytes_vertex, same_size_other}) Gfx_ReleaseShaderObject(nullptr, nullptr, q);
  EXPECT_EQ(r->pixel_count, pixels_before);
  EXPECT_EQ(r->vertex_count, vertices_before);
  for (int i = 0; i < 5; ++i) Frame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(References(oa), 0u) << "the last reference went";
}

TEST_F(SHADER_CACHE, ATextTheDeviceRefusesGetsNoObjectAndStaysOutOfTheRegistry) {
  PROGRAMS p;
  GFX_SHADER_REGISTRY* r = Gfx_GetShaderRegistry();
  const uint32_t before = r->pixel_count;
  GFX_SHADER_PROGRAM* empty = p.Make(1, "");
  empty->bytecode = Window_ToOffset(p.memory + p.used);  // text of no bytes: the device refuses it
  GFX_SHADER_PROGRAM* other_kind = p.Make(2, "void main() {}");
  EXPECT_EQ(Gfx_GetShaderObject(empty), 0u);
  EXPECT_EQ(empty->next.offset, 0u);
  EXPECT_EQ(Gfx_GetShaderObject(other_kind), 0u) << "only kinds 0 and 1 get device shaders";
  EXPECT_EQ(r->pixel_count, before);
  GFX_SHADER_PROGRAM* none = p.Make(1, "");
  EXPECT_EQ(Gfx_GetShaderObject(none), 0u) << "no text: nothing is tried";
}

}  // namespace shader_cache_test
