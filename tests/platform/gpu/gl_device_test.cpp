#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/gpu/gl_device.h"

namespace gl_device_test {

namespace {

// A device on Mesa's software rasterizer through EGL; the test skips when
// the machine gives no OpenGL 3.3 core context.
class GL_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    d3d = PlatformGl_CreateDirect3D(0);
    ASSERT_NE(d3d, nullptr) << PlatformGl_GetError();
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = kSize;
    p.back_buffer_height = kSize;
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.back_buffer_count = 1;
    p.windowed = 1;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) != GPU_OK)
      GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    ASSERT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
  }
  void TearDown() override {
    if (device) {
      device->Release(back);
      device->ReleaseDevice();
    }
    if (d3d) d3d->ReleaseObject();
  }
  std::vector<uint32_t> Read() {
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    EXPECT_EQ(device->GetRenderTargetData(back, pixels.data(), kSize * 4), GPU_OK);
    return pixels;
  }

  static constexpr uint32_t kSize = 64;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GPU_HANDLE back = 0;
};

}  // namespace

TEST_F(GL_TEST, AClearReadsBackExactly) {
  ASSERT_EQ(device->Clear(0, nullptr, GPU_CLEAR_TARGET | GPU_CLEAR_ZBUFFER, 0xFF204080u, 1.0f, 0), GPU_OK);
  for (uint32_t pixel : Read()) ASSERT_EQ(pixel, 0xFF204080u);
  EXPECT_EQ(device->Present(), GPU_OK);
}

// Direct3D's clip space has +y at the top: a quad over y 0..1 covers the
// top rows of the read-back, which is never flipped.
TEST_F(GL_TEST, AQuadInTheTopHalfReadsBackInTheTopRows) {
  GPU_HANDLE vs = 0, ps = 0;
  ASSERT_EQ(device->CreateVertexShader("in vec3 kz_position;\nvoid main() { gl_Position = vec4(kz_position, 1.0); }\n",
                                       &vs),
            GPU_OK)
      << PlatformGl_GetError();
  ASSERT_EQ(device->CreatePixelShader("out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n", &ps), GPU_OK)
      << PlatformGl_GetError();
  GPU_HANDLE bad = 0;
  EXPECT_EQ(device->CreateVertexShader("this is not a shader", &bad), GPU_INVALIDCALL);
  ASSERT_EQ(device->SetVertexShader(vs), GPU_OK);
  ASSERT_EQ(device->SetPixelShader(ps), GPU_OK);
  device->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  const float quad[6][3] = {{-1, 0, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, 0, 0.5f}, {1, 1, 0.5f}, {1, 0, 0.5f}};
  ASSERT_EQ(device->DrawPrimitiveUP(GPU_PT_TRIANGLELIST, 2, quad, sizeof(quad[0])), GPU_OK);
  const std::vector<uint32_t> pixels = Read();
  for (uint32_t row : {1u, 15u, 30u}) EXPECT_EQ(pixels[row * kSize + 10], 0xFFFFFFFFu) << "row " << row;
  for (uint32_t row : {34u, 50u, 62u}) EXPECT_EQ(pixels[row * kSize + 10], 0xFF000000u) << "row " << row;
  EXPECT_EQ(device->Release(vs), 0u);
  EXPECT_EQ(device->Release(ps), 0u);
}

TEST_F(GL_TEST, EventQueriesAreFences) {
  GPU_HANDLE q = 0;
  ASSERT_EQ(device->CreateQuery(GPU_QUERY_EVENT, &q), GPU_OK);
  EXPECT_EQ(device->GetData(q, nullptr, 0, GPU_GETDATA_FLUSH), GPU_OK) << "never issued: done";
  device->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  ASSERT_EQ(device->Issue(q, GPU_ISSUE_END), GPU_OK);
  int32_t r = GPU_S_FALSE;
  for (int i = 0; i < 10000 && r == GPU_S_FALSE; ++i) {  // up to 10 s on a loaded machine
    r = device->GetData(q, nullptr, 0, GPU_GETDATA_FLUSH);
    if (r == GPU_S_FALSE) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(r, GPU_OK);
  EXPECT_EQ(device->Issue(0xDEAD, GPU_ISSUE_END), GPU_INVALIDCALL);
  device->Release(q);
}

}  // namespace gl_device_test
