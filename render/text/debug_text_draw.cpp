#include "render/text/debug_text_draw.h"

#include <cstring>

#include "engine/diag/debug_text.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_state.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/texture_slot.h"
#include "render/view/view.h"

namespace debug_text_draw_local {

struct VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(VERTEX) == 24, "the plain layout");

// The text being recorded: what the engine set before its record.
struct PENDING {
  GFX_TEXTURE* texture = nullptr;
  uint32_t colour = 0xFFFFFFFFu;
  uint32_t tint = 0xFFFFFFFFu;
  alignas(16) float placement[4][4] = {};
};
PENDING pending;

// The default object stands for the 2-D default shader: the engine never
// reads it, only hands it back.
int default_object;

GFX_SCENE_NODE* Node(void* object) { return object == &default_object ? nullptr : static_cast<GFX_SCENE_NODE*>(object); }

// Quads as two triangles each, in text units (8 x 16 a glyph) and atlas
// texels; code 0 is a line's box.
uint32_t WriteQuads(VERTEX* out, const DEBUGTEXT_QUAD* quads, uint32_t count, int boxes, uint32_t colour) {
  constexpr int kCorners[6] = {0, 1, 2, 0, 2, 3};
  constexpr float kTexel = 1.0f / DEBUGFONT_TEXTURE_SIZE;
  uint32_t n = 0;
  for (uint32_t q = 0; q < count; ++q) {
    // The engine gives a box the glyph index of code 0 (before the atlas).
    const int box = quads[q].corner[0].v < 0;
    if (box != boxes) continue;
    for (int c : kCorners) {
      const DEBUGTEXT_VERTEX& v = quads[q].corner[c];
      out[n++] = VERTEX{static_cast<float>(v.x), static_cast<float>(v.y), 0.0f, colour, v.u * kTexel, v.v * kTexel};
    }
  }
  return n;
}

void Draw(GFX_SCENE_NODE* node, const GFX_MATRIX_BLOCK* block, const DEBUGTEXT_QUAD* quads, uint32_t count, int boxes,
          uint32_t colour) {
  uint32_t n = 0;
  for (uint32_t q = 0; q < count; ++q) n += (quads[q].corner[0].v < 0) == boxes ? 6 : 0;
  if (!node || n == 0) return;
  auto* v = reinterpret_cast<VERTEX*>(Gfx_BeginPrimitives(GFX_DRAW_TRIANGLE_LIST, Gfx_GetPlainVertexLayout(), node, block));
  if (!v) return;
  Gfx_EndPrimitives(WriteQuads(v, quads, count, boxes, colour));
}

GFX_MATERIAL_DESC Description(GFX_TEXTURE* texture) {
  GFX_MATERIAL_DESC d{};
  d.texture = texture;
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1 | (texture ? 0u : GFX_DESC_UNTEXTURED);
  d.colour0 = 0xFFFFFFFFu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;
  d.destination_blend = 6;
  d.min_filter = d.mag_filter = GFX_FILTER_POINT;
  d.mip_filter = GFX_FILTER_NONE;
  d.address_u = d.address_v = GFX_ADDRESS_CLAMP;
  return d;
}

class RENDERER final : public KZDEBUGTEXT_RENDERER {
 public:
  void* CreateFontTexture(void* device_state, uint32_t format, uint32_t width, uint32_t height,
                          const uint32_t* pixels, uint32_t pitch) override {
    Gfx_InitDeviceState(device_state, nullptr);
    // The record lives in the window, as every texture with a device object.
    GFX_TEXTURE* texture = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
    if (!texture || (format != GFX_FORMAT_A8R8G8B8 && format != GFX_FORMAT_A8L8)) {
      Gfx_FreeGraphicsMemory(texture);
      Gfx_ReleaseDeviceState();
      return nullptr;
    }
    Gfx_CreateTexture(texture, format, width, height, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
    void* memory = Gfx_AllocGraphicsMemory(Gfx_GetTextureByteSize(texture), 16);
    if (!memory || !Gfx_AttachTextureMemory(texture, memory) ||
        !Gfx_UploadTextureRect(texture, 0, 0, 0, 0, 0, width, height, 1, pixels, pitch, 0)) {
      Gfx_ReleaseTexture(texture);  // out of the list of live textures before its memory goes
      Gfx_FreeGraphicsMemory(memory);
      Gfx_FreeGraphicsMemory(texture);
      Gfx_ReleaseDeviceState();
      return nullptr;
    }
    texture->flags |= GFX_TEXTURE_OWNS_DATA;
    // The device object is made and filled where the device lives.
    Gfx_RequestGpuObject(&texture->device, 0, nullptr);
    return texture;
  }
  void ReleaseFontTexture(void* texture) override {
    if (pending.texture == texture) pending.texture = nullptr;
    Gfx_DetachTextureBindings(static_cast<GFX_TEXTURE*>(texture));
    Gfx_ReleaseTexture(static_cast<GFX_TEXTURE*>(texture));
    Gfx_FreeGraphicsMemory(texture);
    Gfx_ReleaseDeviceState();
  }
  int GetViewAxes(float axes[4][4]) override {
    GFX_VIEW* view = Gfx_GetCurrentView();
    if (!view) return 0;
    KZMATRIX billboard;
    view->GetBillboardMatrix(&billboard);
    std::memcpy(axes, billboard.m, sizeof billboard.m);
    return 1;
  }
  void* GetDefaultSceneObject() override { return &default_object; }
  void SetSceneTexture(void* object, uint32_t slot, void* texture) override {
    if (slot == 0) pending.texture = static_cast<GFX_TEXTURE*>(texture);
    (void)object;
  }
  // The 2-D default shader has no switch; a caller's node keeps its own.
  void SetSceneSwitch(void*, uint32_t, uint32_t) override {}
  void SetSceneParameter(void* object, uint32_t hash, uint32_t value) override {
    if (hash == DEBUGTEXT_PARAM_COLOUR) pending.colour = value;
    if (hash == DEBUGTEXT_PARAM_TINT) pending.tint = value;
    if (GFX_SCENE_NODE* node = Node(object)) Gfx_SetSceneParameter(node, hash, value);
  }
  void* RecordText(void*, const float placement[4][4], uint32_t record_bytes) override {
    std::memcpy(pending.placement, placement, sizeof(pending.placement));
    return Gfx_AllocFrameMemory(record_bytes);
  }
  void SubmitText(void* object, void* data) override {
    const auto* record = static_cast<const DEBUGTEXT_RECORD*>(data);
    GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
    const uint32_t total = Util_GetDebugTextQuadCount(record);
    if (!w || total == 0) return;
    auto* quads = static_cast<DEBUGTEXT_QUAD*>(Gfx_AllocFrameMemory(total * sizeof(DEBUGTEXT_QUAD)));
    auto* matrix = static_cast<float(*)[4]>(Gfx_AllocFrameMemory(sizeof(pending.placement)));
    if (!quads || !matrix) return;
    const uint32_t built = Util_BuildDebugTextQuads(record, quads, total);
    std::memcpy(matrix, pending.placement, sizeof(pending.placement));
    const GFX_MATRIX_BLOCK block{GFX_MATRIX_BLOCK_ONE_4X4, 1.0f, 64, reinterpret_cast<uint8_t*>(matrix)};
    // Texts facing the camera stand in the current view; the others are
    // placed in the back buffer's pixels.
    GFX_VIEW* view = Gfx_GetCurrentView();
    if (view && (record->flags & DEBUGTEXT_FACE_CAMERA))
      Gfx_SetViewConstants(w, view);
    else
      Gfx_SetScreenConstants(w, Gfx_GetBackBuffer()->width, Gfx_GetBackBuffer()->height);
    GFX_SCENE_NODE* own = Node(object);
    const GFX_MATERIAL_DESC boxes = Description(nullptr);
    Draw(own ? own : Gfx_SelectDefaultShader(&boxes, 0), &block, quads, built, 1, pending.tint);
    const GFX_MATERIAL_DESC glyphs = Description(pending.texture);
    Draw(own ? own : Gfx_SelectDefaultShader(&glyphs, 0), &block, quads, built, 0, pending.colour);
  }
};
RENDERER renderer;

}  // namespace debug_text_draw_local

KZDEBUGTEXT_RENDERER* Gfx_GetDebugTextRenderer() { return &debug_text_draw_local::renderer; }
