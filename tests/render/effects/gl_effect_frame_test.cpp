// The effect frame on the OpenGL device (Mesa's software rasterizer through
// EGL), replayed on the test's thread: the made-up model (a bar, stood up
// 200 units tall) skinned with its own shaders and registered as a
// contact-shadow caster, on a floor quad whose material reads
// "AmbientOcclusionSampler", seen through the orbit camera, drawn between
// Begin and Apply with depth of field on and the colour-tone look, and
// captured by the display's capture target. The image is saved as
// "effect_frame.ppm" (in $KZ_TEST_ARTEFACTS, else the working folder).
// Skips without an OpenGL 3.3 core context. Its own process: the effect
// frame starts once a run and keeps its targets.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/effects/blur_glow_dof.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_look.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/model/character_ao.h"
#include "render/model/model_draw.h"
#include "render/render_services.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_part.h"
#include "render/scene/materials/shader_cache.h"
#include "render/scene/materials/texture_slot.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/effects/effects_writer.h"
#include "tools/model/model_writer.h"

namespace gl_effect_frame_test {

using namespace package_test;

constexpr uint32_t kSize = 128;
constexpr float kScale = 100.0f;  // the bar's 2 units become 200

GFX_GPU_RESOURCE_LISTS* lists = nullptr;
const GFX_GPU_RESOURCE_HOST kHost = {
    [] { return lists; },
    [] { return int32_t{1}; },
    []() -> GPU_DEVICE* { return Gfx_GetModuleData()->shared_device; },
    [] { return int32_t{1}; },
    [] { return int32_t{0}; },
    [] {},
    [] {},
    [] { return uint32_t{0}; },
    [] { return GPU_HANDLE{0}; },
    nullptr,
};

int32_t config[16];
int32_t Config(int32_t key) { return key >= 0 && key < 16 ? config[key] : 0; }
int32_t One() { return 1; }
int32_t Ready(int32_t) { return 1; }
// In focus from the eye to well past the bar: no blur amount but the far
// background's.
void Lens(float point[3]) {
  point[0] = 500.0f;
  point[1] = 2000.0f;
  point[2] = 0.0f;
}

// The default model's scene, bound from its bytes, skipping the view test.
struct MODEL_SCENE {
  MODEL_SCENE() : block(model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_DefaultModel(), Form()).bytes) {
    bound = Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr);
  }
  ~MODEL_SCENE() {
    if (!bound) return;
    Model()->morph_frame = 0;  // no GPU thread finishes the test's frames
    Gfx_UnbindSceneData(block.Scene(), nullptr);
  }
  static model_writer::SCENE_FORM Form() {
    model_writer::SCENE_FORM form;
    form.name = u"bar";
    form.part_flags = GFX_PART_SKIP_VIEW_TEST;
    // Alpha is the blur amount the frame's depth of field reads: in focus.
    form.colour = {1, 1, 1, 0};
    return form;
  }
  GFX_SCENE_PART* Part() const { return reinterpret_cast<GFX_SCENE_PART*>(block.Scene()->Parts()); }
  GFX_MODEL* Model() const { return Part()->model.get(); }
  scene_fixture::WINDOW_BLOCK block;
  int bound = 0;
};

class GL_EFFECT_FRAME : public ::testing::Test {
 protected:
  void SetUp() override {
    m = Gfx_GetModuleData();
    d3d = PlatformGl_CreateDirect3D(0);
    ASSERT_NE(d3d, nullptr);
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = p.back_buffer_height = kSize;
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.back_buffer_count = 1;
    p.windowed = 1;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) != GPU_OK)
      GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    device->GetDeviceCaps(&m->caps);
    m->shared_device = device;
    Gfx_SetBackBufferSize(static_cast<int32_t>(kSize), static_cast<int32_t>(kSize));
    m->display_settings.width = m->display_settings.height = static_cast<int32_t>(kSize);
    m->screen_view_stamp = 0;
    // The capture targets take device access and give it back themselves.
    Gfx_CreateCaptureTargets();
    ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    held = 1;
    Gfx_ResetDeviceState(nullptr);
    for (GPU_HANDLE& cached : m->shader_cache) cached = 0xFFFFFFFFu;
    Gfx_InstallDeclarationBuilder();
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    Gfx_InitModels();
    Gfx_InitDeviceState(nullptr, nullptr);
    lists_memory = Window_AllocPages(KZWINDOW_GRANULE, 1);
    lists = static_cast<GFX_GPU_RESOURCE_LISTS*>(lists_memory);
    Gfx_InitGpuResourceLists(lists);
    Gfx_SetGpuResourceHost(&kHost);
    buffer = Gfx_GetCurrentCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    // The capsules of "colorfx.iff" as the writer ships it.
    Gfx_RegisterTextureResourceHandler();
    Gfx_RegisterAOCapsuleHandler();
    std::vector<uint8_t> file;
    ASSERT_EQ(EffectsWriter_BuildPackage(&file), 1);
    files.Add("colorfx.iff", file);
    ASSERT_EQ(LoadPackage(&context, EFFECTS_PACKAGE_CONTEXT, "colorfx.iff", &heap, &work), 1);
    // A match with four samples and depth of field configured.
    config[7] = 4;
    config[10] = 1;
    GFX_RENDER_SERVICES s{};
    s.Main_GetConfigValue = Config;
    s.Main_GetActiveMatch = One;
    s.GameMode_IsCacheReady = Ready;
    s.Arena_ComputeLensFocus = Lens;
    s.Arena_GetSharedWord = One;
    Gfx_SetRenderServices(&s);
  }
  void TearDown() override {
    if (!device) {
      if (d3d) d3d->ReleaseObject();
      return;
    }
    if (writer) Gfx_EmptyCommandWriter(writer);
    Util_UnloadContextByHash(EFFECTS_PACKAGE_CONTEXT);
    // The test's frames were replayed in place: nothing waits for them.
    for (GFX_TEXTURE* t : {Gfx_GetAOTarget(), Gfx_GetAOBlobTexture(), Gfx_GetAORampTexture()})
      if (t) t->last_use = 0;
    while (Gfx_GetCharacterAOReferences() > 0) Gfx_ReleaseCharacterAO();
    Gfx_GetTextureResourceHandler()->Unlink();
    Gfx_GetAOCapsuleHandler()->Unlink();
    Gfx_SetRenderServices(nullptr);
    Gfx_SetGpuResourceHost(nullptr);
    Gfx_ReleaseModels();
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
    Gfx_ForgetQuadIndices();
    Gfx_ReleaseDynamicVertices();
    Gfx_ReleaseCaptureTargets();
    if (held) Gfx_EndDeviceAccess();
    // The process ends with the test: the device goes with its objects.
    Window_FreePages(lists_memory, KZWINDOW_GRANULE);
    lists = nullptr;
  }

  // Makes the device objects of textures the module made on the spot.
  static void Made(GFX_TEXTURE* t) {
    if (t) Gfx_CreateGpuObjectNow(&t->device);
  }

  GFX_MODULE_DATA* m = nullptr;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GFX_COMMAND_WRITER* writer = nullptr;
  void* lists_memory = nullptr;
  int held = 0;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 20);
  KZSTATICCONTEXT context;
};

void WritePpm(const std::vector<uint32_t>& pixels) {
  const char* folder = std::getenv("KZ_TEST_ARTEFACTS");
  const std::string path = std::string(folder ? folder : ".") + "/effect_frame.ppm";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%u %u\n255\n", kSize, kSize);
  for (uint32_t p : pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

struct RGB {
  int r, g, b;
};
RGB Channels(uint32_t p) { return RGB{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)}; }
int Sum(uint32_t p) {
  const RGB c = Channels(p);
  return c.r + c.g + c.b;
}

TEST_F(GL_EFFECT_FRAME, TheSkinnedModelItsShadowAndTheToneLookThroughBeginAndApply) {
  MODEL_SCENE scene;
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_PART* part = scene.Part();

  // The frame's targets and the shadows' module, their device objects made.
  Gfx_InitFullScreenEffects();
  Gfx_SetDepthOfFieldOverride(1);
  Made(Gfx_GetMsaaResolveTexture());
  for (GFX_TEXTURE* t : Gfx_GetEffectLevel(1)->targets) Made(t);
  Gfx_InitCharacterAO(1);
  ASSERT_NE(Gfx_GetAOTarget(), nullptr);
  for (GFX_TEXTURE* t : {Gfx_GetAOTarget(), Gfx_GetAOBlobTexture(), Gfx_GetAORampTexture()}) Made(t);
  // The blob and the ramp filled as "pusher" fills them.
  for (GFX_TEXTURE* t : {Gfx_GetAOBlobTexture(), Gfx_GetAORampTexture()}) Gfx_CreateDeviceTexture(t);
  Gfx_RegisterAOCaster(6, 1, scene.Model());
  ASSERT_EQ(Gfx_GetAOCapsuleSet(6)->sphere_count, 3);
  Gfx_AllocAOBounds();
  ASSERT_NE(m->capture_colour, 0u);

  // The look: colour tone, wholly desaturated, half toward the sepia tones.
  Gfx_ResetLookState();
  Gfx_SetLookMode(1);
  Gfx_SetCurrentLookValue(LOOK_TONE_DESAT, 1);
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0.5f);
  Gfx_SetCurrentLookValue(LOOK_TONE_BRIGHTNESS, 0.8f);

  // The bar stood up: its x axis along +y, scaled, the tip joint 100 up.
  KZMATRIX* joints = part->world_matrices.get();
  for (int j = 0; j < 2; ++j) {
    std::memset(&joints[j], 0, sizeof(KZMATRIX));
    joints[j].m[0][1] = kScale;
    joints[j].m[1][0] = -kScale;
    joints[j].m[2][2] = kScale;
    joints[j].m[3][3] = 1.0f;
  }
  joints[1].m[3][1] = kScale;

  // The orbit camera 500 away, a little above, looking at the bar's middle.
  ORBIT_CAMERA camera;
  Gfx_InitOrbitCamera(&camera, -1, 500.0f, 0, 6400, nullptr, nullptr);
  camera.target[1] = 100.0f;
  Gfx_ResolveOrbitCamera(&camera, 0.0f, 1);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{camera.smoothed_eye[0], camera.smoothed_eye[1], camera.smoothed_eye[2], 1};
  const KZVECTOR4 target{camera.smoothed_target[0], camera.smoothed_target[1], camera.smoothed_target[2], 1};
  view.LookAt(&eye, &target);
  view.Update();

  // The floor: 300 on a side, its material's stage 0 the shadow target.
  GFX_SCENE_NODE* floor = Gfx_MakeStaticMaterialNode("ShadowedFloor"_kzhash, "ShadowedFloor"_kzhash,
                                                     "AmbientOcclusionSampler"_kzhash, "FloorColour"_kzhash,
                                                     "ao_receiver.vs", "ao_receiver.ps");
  ASSERT_NE(floor, nullptr);
  GFX_DEFAULT_SHADER floor_record;
  Gfx_InitDefaultShader(&floor_record, floor);
  GFX_MATERIAL_DESC floor_description{};
  floor_description.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  floor_description.colour0 = 0xffffffffu;
  floor_description.alpha_function = 8;
  floor_description.blend_operation = 1;
  floor_description.source_blend = 2;
  floor_description.destination_blend = 1;
  ASSERT_EQ(Gfx_SetSceneTexture(floor, "AmbientOcclusionSampler"_kzhash, Gfx_GetAOTarget()), 1);
  Gfx_SetSceneTextureMinFilter(floor, "AmbientOcclusionSampler"_kzhash, GFX_FILTER_LINEAR);
  Gfx_SetSceneTextureMagFilter(floor, "AmbientOcclusionSampler"_kzhash, GFX_FILTER_LINEAR);

  std::vector<uint32_t> pixels(kSize * kSize, 0);
  // Buffers and textures asked for in one frame are made for the next.
  // As an open frame: the frame's clears go to the buffer recorded.
  auto frames = [&] {
    GFX_COMMAND_BUFFER* kept_buffer = m->current_buffer;
    m->current_buffer = buffer;
    for (uint32_t frame = 0; frame < 3; ++frame) {
      Gfx_ResetCommandBuffer(buffer, 9000 + frame);
      writer = Gfx_GetCommandWriter();
      Gfx_SetClipState(writer, nullptr);
      Gfx_SetView(&view);
      Gfx_AddAOCaster(6, joints);
      Gfx_DrawCharacterAO();
      Gfx_BeginFullScreenEffects(1);
      // The floor's alpha (the blur amount) 0: in focus. A light brown.
      Gfx_ApplyDefaultShader(&floor_record, &floor_description);
      auto* v = reinterpret_cast<float*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), floor, nullptr));
      ASSERT_NE(v, nullptr);
      const float h = 300.0f;
      const float corners[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
      for (int i = 0; i < 4; ++i) {
        float* at = v + 6 * i;
        at[0] = corners[i][0];
        at[1] = 0.0f;
        at[2] = corners[i][1];
        const uint32_t colour = 0x00c0a080u;
        std::memcpy(&at[3], &colour, 4);
        at[4] = at[5] = 0.0f;
      }
      Gfx_EndPrimitives(4);
      EXPECT_EQ(Gfx_DrawScenePart(part), 1);
      Gfx_ApplyFullScreenEffects();
      Gfx_RunCreationList(lists);
      Gfx_RunTransferList(lists);
      Gfx_SetReplayError("");
      Gfx_FinishAndReplayCommandList(writer);
      EXPECT_STREQ(Gfx_GetReplayError(), "");
    }
    Gfx_SetView(nullptr);
    m->current_buffer = kept_buffer;
  };
  frames();
  EXPECT_EQ(Gfx_GetFullScreenEffectsState().dof_on, 1);
  EXPECT_EQ(Gfx_GetFullScreenEffectsState().msaa_on, Config(7) ? 1 : 0);
  // The floor lets go of the shadow target before the module goes.
  Gfx_SetSceneTexture(floor, "AmbientOcclusionSampler"_kzhash, nullptr);

  // The frame into the capture target, read back from there.
  auto read_back = [&] {
    GPU_HANDLE back = 0, capture = 0;
    ASSERT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
    ASSERT_EQ(device->GetSurfaceLevel(m->capture_colour, 0, &capture), GPU_OK);
    ASSERT_EQ(device->StretchRect(back, nullptr, capture, nullptr, 0), GPU_OK);
    ASSERT_EQ(device->GetRenderTargetData(capture, pixels.data(), kSize * 4), GPU_OK);
    device->Release(capture);
    device->Release(back);
  };
  read_back();
  WritePpm(pixels);

  auto at = [&](float x, float y, float z) {
    KZVECTOR4 world{x, y, z, 1}, screen{};
    view.Project(&world, &screen);
    const int px = static_cast<int>(screen.x), py = static_cast<int>(screen.y);
    EXPECT_TRUE(px >= 0 && py >= 0 && px < static_cast<int>(kSize) && py < static_cast<int>(kSize)) << x << ", " << y << ", " << z;
    return pixels[static_cast<size_t>(std::min<int>(std::max(py, 0), kSize - 1)) * kSize +
                  static_cast<size_t>(std::min<int>(std::max(px, 0), kSize - 1))];
  };
  // The silhouette where the bar stands, the background beside its top.
  const uint32_t bar = at(0, 120, 0), beside = at(60, 190, 0);
  EXPECT_GT(Sum(bar), 120) << std::hex << bar;
  EXPECT_LT(Sum(beside), 30) << std::hex << beside;
  // The floor beside the bar's foot, where both lights stretch its shadow
  // (along x), against the floor a metre in front of it.
  const uint32_t shadowed = at(25, 0, 0), open = at(25, 0, -100);
  EXPECT_LT(Sum(shadowed) + 30, Sum(open)) << std::hex << shadowed << " against " << open;
  // The tone: each of them sepia, red over green over blue; the lit ones
  // plainly tinted.
  for (uint32_t p : {bar, shadowed, open}) {
    const RGB c = Channels(p);
    EXPECT_GE(c.r + 2, c.g) << std::hex << p;
    EXPECT_GE(c.g + 2, c.b) << std::hex << p;
  }
  for (uint32_t p : {bar, open}) EXPECT_GT(Channels(p).r, Channels(p).b + 8) << std::hex << p;
  // With the front-end setting at 2 only the first light draws: the shadow
  // the second one stretches away from the foot is gone, the first one's stays.
  const uint32_t first = at(-60, 0, 0), second = at(60, 0, 0);
  GFX_RENDER_SERVICES one_light = Gfx_GetRenderServices();
  one_light.GameMode_GetMenuSetting = [] { return 2; };
  Gfx_SetRenderServices(&one_light);
  ASSERT_EQ(Gfx_SetSceneTexture(floor, "AmbientOcclusionSampler"_kzhash, Gfx_GetAOTarget()), 1);
  frames();
  Gfx_SetSceneTexture(floor, "AmbientOcclusionSampler"_kzhash, nullptr);
  read_back();
  EXPECT_LT(Sum(second) + 30, Sum(open)) << std::hex << second << " against " << open;
  EXPECT_LT(Sum(first) + 30, Sum(open)) << std::hex << first << " against " << open;
  EXPECT_GT(Sum(at(60, 0, 0)) + 12, Sum(open)) << std::hex << at(60, 0, 0) << " against " << open;
  EXPECT_LT(std::abs(Sum(at(-60, 0, 0)) - Sum(first)), 12) << std::hex << at(-60, 0, 0) << " against " << first;
}

}  // namespace gl_effect_frame_test
