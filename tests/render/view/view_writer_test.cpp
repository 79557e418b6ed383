// A view made current on a command writer: the copy, the lazy upload of its
// matrices as transposed constants, the clipping state, and each eye's
// registers inside a two-pass block; then what the device holds after the
// replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/command/command_list.h"
#include "render/command/render_state.h"
#include "render/command/writer_state.h"
#include "render/view/view.h"
#include "tests/render/command/replay_device_fixture.h"

namespace view_writer_test {

using replay_device_fixture::REPLAY_DEVICE_TEST;

// Register r + c holds column c of the row-vector matrix.
void ExpectColumns(const float (*registers)[4], uint32_t first, const KZMATRIX& m, uint32_t count, const char* what) {
  for (uint32_t c = 0; c < count; ++c)
    for (uint32_t row = 0; row < 4; ++row)
      EXPECT_EQ(registers[first + c][row], m.m[row][c]) << what << " register " << first + c << " row " << row;
}

void ExpectViewRegisters(const float (*registers)[4], const GFX_VIEW& v) {
  ExpectColumns(registers, 0, v.view_projection, 4, "view-projection");
  ExpectColumns(registers, 4, v.projection, 4, "projection");
  ExpectColumns(registers, 8, v.inverse_projection, 4, "inverse projection");
  ExpectColumns(registers, 12, v.world_to_view, 3, "view matrix");
  ExpectColumns(registers, 15, v.camera_to_world, 3, "camera matrix");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(registers[18][k], v.camera_to_world.m[3][k]) << "eye " << k;
}

class ViewOnWriter : public REPLAY_DEVICE_TEST {
 protected:
  GFX_VIEW Aimed() {
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const KZVECTOR4 eye{300, 250, 900, 1}, at{0, 100, 0, 1};
    view.LookAt(&eye, &at);
    return view;
  }
};

TEST_F(ViewOnWriter, MadeCurrentItsMatricesReachRegistersZeroToEighteen) {
  GFX_VIEW view = Aimed();
  Gfx_SetCurrentView(writer, &view);
  EXPECT_EQ(writer->view.dirty, 0) << "the copy is brought up to date";
  EXPECT_NE(view.dirty, 0) << "the caller's record is not";
  Gfx_FlushLazyState(writer, 0);
  ExpectViewRegisters(writer->shadow.vertex, writer->view);
  ExpectViewRegisters(writer->shadow.pixel, writer->view);
  EXPECT_EQ(Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_CLIPPING), 1u) << "clipping on for perspective";
  // Another view made current before the flush replaces the pending upload.
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, nullptr);
  Gfx_SetCurrentView(writer, &view);
  Gfx_SetCurrentView(writer, &screen);
  Gfx_FlushLazyState(writer, 0);
  ExpectViewRegisters(writer->shadow.vertex, writer->view);
  EXPECT_EQ(Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_CLIPPING), 0u) << "off for orthographic";
  Replay();
  float device[19][4];
  std::memcpy(device, State().vertex_constants, sizeof(device));
  ExpectViewRegisters(device, writer->view);
}

TEST_F(ViewOnWriter, AFreshViewIsCopiedAsItStands) {
  GFX_VIEW view = Aimed();
  view.Update();
  // Written behind the dirty byte's back: a fresh view is not rebuilt.
  view.projection.m[0][0] = 5.0f;
  Gfx_SetCurrentView(writer, &view);
  EXPECT_EQ(std::memcmp(&writer->view, &view, sizeof(view)), 0);
}

std::vector<std::vector<float>> seen;
GPU_DEVICE* traced = nullptr;
void SeeRegisters(void*) {
  const GPU_HEADLESS_STATE* s = GpuHeadless_GetState(traced);
  seen.push_back({s->vertex_constants[0][0], s->vertex_constants[0][1], s->vertex_constants[0][2],
                  s->vertex_constants[0][3], s->vertex_constants[4][0], s->vertex_constants[4][1],
                  s->vertex_constants[4][2], s->vertex_constants[4][3]});
}

// Inside a two-pass block a view with an eye separation and convergence
// gives pass mask 1 the projection's first column moved by +separation
// (and +p00 x convergence) and pass mask 2 the opposite, each with its own
// view-projection column; an orthographic view moves both columns' last
// element by convergence x i00 + separation.
TEST_F(ViewOnWriter, EachEyeGetsItsOwnFirstColumns) {
  for (const int perspective : {1, 0}) {
    SCOPED_TRACE(perspective ? "perspective" : "orthographic");
    NewFrame();
    seen.clear();
    traced = device;
    GFX_VIEW view = Aimed();
    if (!perspective) Gfx_InitScreenView(&view, nullptr);
    view.stereo_separation = 0.01f;
    view.stereo_convergence = 0.373248f;
    view.Update();
    Gfx_BeginPasses(writer, 2);
    Gfx_SetCurrentView(writer, &view);
    Gfx_FlushLazyState(writer, 0);
    EXPECT_EQ(writer->pass_mask, -1) << "the mask is put back";
    Gfx_RecordCallback(writer, &SeeRegisters, nullptr);
    Gfx_EndPasses(writer);
    Replay();
    ASSERT_EQ(seen.size(), 2u);
    const KZMATRIX& p = view.projection;
    const KZMATRIX& w = view.world_to_view;
    const float sep = view.stereo_separation, conv = view.stereo_convergence;
    for (int pass = 0; pass < 2; ++pass) {
      const float sign = pass == 0 ? 1.0f : -1.0f;  // pass 0 is mask 1
      float column[4] = {p.m[0][0], p.m[1][0], p.m[2][0], p.m[3][0]};
      float vp[4] = {view.view_projection.m[0][0], view.view_projection.m[1][0], view.view_projection.m[2][0],
                     view.view_projection.m[3][0]};
      if (perspective) {
        column[2] += sign * sep;
        column[3] += sign * p.m[0][0] * conv;
        for (int i = 0; i < 4; ++i)
          vp[i] = w.m[i][0] * column[0] + w.m[i][1] * column[1] + w.m[i][2] * column[2] + (i == 3 ? column[3] : 0.0f);
      } else {
        const float delta = conv * view.inverse_projection.m[0][0] + sep;
        column[3] -= sign * delta;
        vp[3] -= sign * delta;
      }
      for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(seen[pass][4 + k], column[k]) << "pass " << pass << " projection " << k;
        EXPECT_FLOAT_EQ(seen[pass][k], vp[k]) << "pass " << pass << " view-projection " << k;
      }
    }
  }
}

// Without stereo values, or outside a pass block, no variants are made.
TEST_F(ViewOnWriter, NoEyeVariantsWithoutStereoOrOutsideABlock) {
  GFX_VIEW view = Aimed();
  view.stereo_separation = 0.01f;
  Gfx_SetCurrentView(writer, &view);
  const uint8_t* from = writer->cur;
  Gfx_FlushLazyState(writer, 0);
  const std::vector<int32_t> kinds = Kinds(from, writer->cur);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_PASS_MASK), 0);
  Gfx_BeginPasses(writer, 2);
  view.stereo_separation = 0.0f;
  Gfx_SetCurrentView(writer, &view);
  from = writer->cur;
  Gfx_FlushLazyState(writer, 0);
  const std::vector<int32_t> inside = Kinds(from, writer->cur);
  EXPECT_EQ(std::count(inside.begin(), inside.end(), GFX_CMD_PASS_MASK), 0);
  Gfx_EndPasses(writer);
}

}  // namespace view_writer_test
