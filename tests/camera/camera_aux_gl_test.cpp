// The auxiliary cameras on the OpenGL device (Mesa's software rasterizer
// through EGL): two enabled slots clear the shared texture once and each
// draws a quad, read back inside its own rectangle of the texture. Skips
// without an OpenGL 3.3 core context.
#include <vector>

#include "camera/aux/aux_cameras.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture_device.h"
#include "render/scene/primitive_batch.h"
#include "tests/render/scene/gl_draw_fixture.h"

namespace camera_aux_gl_test {

using CAMERA_AUX_GL = gl_draw_fixture::GL_DRAW_TEST;
using gl_draw_fixture::kSize;

uint32_t colours[2] = {0xffff0000u, 0xff00ff00u};
int32_t drawn = 0;
GFX_SCENE_NODE* shader = nullptr;

// The world of each picture: one wall at z = 0 wider than the view, seen
// from 10 m in front of it.
void DrawQuad(const GFX_VIEW*) {
  auto* v = reinterpret_cast<gl_draw_fixture::PLAIN_VERTEX*>(
      Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), shader, nullptr));
  if (!v) return;
  const uint32_t c = colours[drawn++ & 1];
  v[0] = {-50000, -50000, 0, c, 0, 0};
  v[1] = {50000, -50000, 0, c, 1, 0};
  v[2] = {-50000, 50000, 0, c, 0, 1};
  v[3] = {50000, 50000, 0, c, 1, 1};
  Gfx_EndPrimitives(4);
}

// Releases the texture with the device still there, whatever fails.
struct RELEASE {
  ~RELEASE() {
    Camera_DisableAuxViews();
    if (GFX_TEXTURE* t = Camera_GetAuxTexture()) t->last_use = 0;
    Camera_ShutdownAuxCameras();
    Gfx_ReleaseDeviceState();
  }
};

TEST_F(CAMERA_AUX_GL, TwoSlotsClearAndDrawAQuadEachIntoTheirRectangles) {
  Gfx_InitDeviceState(nullptr, nullptr);
  RELEASE release;
  ASSERT_EQ(Camera_InitAuxCameras(32, 32), 1);
  GFX_TEXTURE* texture = Camera_GetAuxTexture();
  Gfx_CreateGpuObjectNow(&texture->device);
  const uint32_t W = static_cast<uint32_t>(Camera_GetAuxState().width);
  const uint32_t H = static_cast<uint32_t>(Camera_GetAuxState().height);
  Camera_SetAuxView(0, 5, 0, nullptr, nullptr);  // top left quarter
  Camera_SetAuxView(1, 8, 0, nullptr, nullptr);  // bottom right quarter
  const KZVECTOR4 eye{0, 0, 1000, 1}, focus{0, 0, 0, 1}, up{0, 1, 0, 0};
  for (int32_t slot = 0; slot < 2; ++slot) {
    Camera_SetViewLook(&Camera_GetAuxCamera(slot)->view, &focus, &eye, &up, 36.0f);
    Camera_SetAuxEnabled(slot, 1);
  }
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  shader = Gfx_SelectDefaultShader(&d, 0);
  drawn = 0;
  NewFrame(0xff0000ffu);
  Camera_RenderAuxViews(&DrawQuad);
  ASSERT_EQ(drawn, 2);
  const std::vector<uint32_t> frame = ReplayAndRead();
  ExpectNear(frame[kSize / 2 * kSize + kSize / 2], 0xff0000ffu, "the frame's own target keeps its clear");

  GPU_HANDLE surface = 0;
  ASSERT_EQ(device->GetSurfaceLevel(Gfx_PeekGpuObject(&texture->device), 0, &surface), GPU_OK);
  std::vector<uint32_t> p(W * H, 0);
  ASSERT_EQ(device->GetRenderTargetData(surface, p.data(), W * 4), GPU_OK);
  device->Release(surface);
  const auto at = [&](float fx, float fy) { return p[static_cast<uint32_t>(fy * H) * W + static_cast<uint32_t>(fx * W)]; };
  ExpectNear(at(0.25f, 0.25f), colours[0], "slot 0 in rectangle 5");
  ExpectNear(at(0.75f, 0.75f), colours[1], "slot 1 in rectangle 8");
  ExpectNear(at(0.75f, 0.25f), 0xff000000u, "rectangle 6 keeps the clear: colour 0, alpha 255");
  ExpectNear(at(0.25f, 0.75f), 0xff000000u, "rectangle 7 too");
}

}  // namespace camera_aux_gl_test
