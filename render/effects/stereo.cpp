#include "render/effects/stereo.h"

#include <cmath>
#include <cstring>

#include "render/command/command_frame.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/effects/fullscreen_effects.h"
#include "render/render_services.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"

namespace stereo_local {

constexpr float kReferenceWidth = 46.0f;  // W
constexpr float kSeparationStep = 0.01f;  // E
constexpr float kConvergenceFactor = 1.0f;  // C0
constexpr float kExponent = 3.0f;  // X

struct STATE {
  uint8_t on = 0;
  uint8_t anaglyph = 0;
  uint8_t block_open = 0;
  uint8_t mask = 15;
  int32_t suppression = 0;
  float depth = 0.5f;
  float convergence = 0.5f;
  float scale = 1.0f;
};
STATE state;

// Every writer of the current buffer.
template <typename F>
void EachWriter(F f) {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  for (GFX_COMMAND_WRITER* w = buffer ? buffer->writers : nullptr; w; w = w->next) f(w);
}

void EyeRegister(GFX_COMMAND_WRITER* writer, float separation, float convergence) {
  const float eye[4] = {separation, convergence, 0.0f, 0.0f};
  Gfx_SetVertexConstant(writer, GFX_STEREO_EYE_REGISTER, eye, 0);
}

struct VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// A frame without a stereo scene shown side by side: the finished target
// copied into the texture and drawn back over the whole target with u
// running 0 to 2 (wrapped), so each half holds the whole image once.
void DrawIntoBothHalves(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* texture) {
  GFX_TEXTURE* target = writer->target_set ? writer->target_set->slots[0].texture : nullptr;
  if (!target) target = Gfx_GetBackBuffer();
  if (texture == target) return;
  Gfx_CopyTargetToTexture(writer, 0, texture, 0, 0, 0, nullptr, nullptr, nullptr);
  GFX_MATERIAL_DESC d{};
  d.texture = texture;
  d.flags = 0xF0003Fu;  // all passes, every channel, state 3, sampler state 0 = 15
  d.colour0 = 0xFFFFFFFFu;
  d.alpha_function = 8;  // no alpha test
  d.blend_operation = 1;
  d.source_blend = 2;  // one, zero: the copy replaces the target
  d.destination_blend = 1;
  d.state8 = 1;
  d.state9 = 4;
  d.min_filter = d.mag_filter = d.mip_filter = 2;
  d.address_u = 1;  // wrap: the second half repeats the image
  d.address_v = 3;
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 0);
  if (!node) return;
  const int32_t had_view = writer->view_set ? 1 : 0;
  const GFX_VIEW saved = writer->view;
  // Clip-space positions pass unchanged under the identity view.
  GFX_VIEW view = *Gfx_GetIdentityView();
  view.target = target == Gfx_GetBackBuffer() ? nullptr : target;
  Gfx_SetCurrentView(writer, &view);
  auto* v = reinterpret_cast<VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (v) {
    const VERTEX strip[4] = {{-1, 1, 0.5f, 0xFFFFFFFFu, 0, 0},
                             {1, 1, 0.5f, 0xFFFFFFFFu, 2, 0},
                             {-1, -1, 0.5f, 0xFFFFFFFFu, 0, 1},
                             {1, -1, 0.5f, 0xFFFFFFFFu, 2, 1}};
    for (int i = 0; i < 4; ++i) v[i] = strip[i];
    Gfx_EndPrimitives(4);
  }
  if (had_view) Gfx_SetCurrentView(writer, &saved);
  else Gfx_SetCurrentView(writer, nullptr);
}

}  // namespace stereo_local

void Gfx_SetStereoMode(int32_t mode) {
  stereo_local::STATE& s = stereo_local::state;
  switch (mode) {
    case 1:
      s.on = Gfx_GetBackBuffer()->width >= GFX_STEREO_MIN_SIDE_BY_SIDE_WIDTH ? 1 : 0;
      s.anaglyph = 0;
      s.mask = 15;
      break;
    case 2:
    case 3:
      s.on = 1;
      s.anaglyph = 1;
      s.mask = mode == 2 ? 9 : 10;
      break;
    default:
      s.on = 0;
      break;
  }
}

int32_t Gfx_IsStereoModeSupported(int32_t mode) {
  return mode == 1 && Gfx_GetBackBuffer()->width < GFX_STEREO_MIN_SIDE_BY_SIDE_WIDTH ? 0 : 1;
}

int32_t Gfx_IsStereoActive() { return stereo_local::state.suppression <= 0 && stereo_local::state.on ? 1 : 0; }
int32_t Gfx_IsAnaglyphActive() { return Gfx_IsStereoActive() && stereo_local::state.anaglyph ? 1 : 0; }
void Gfx_SuppressStereo() { ++stereo_local::state.suppression; }
void Gfx_ReleaseStereoSuppress() { --stereo_local::state.suppression; }
uint32_t Gfx_GetStereoColourMask() { return stereo_local::state.mask; }

void Gfx_SetStereoDepthAndConvergence(float depth, float convergence) {
  stereo_local::state.depth = depth;
  stereo_local::state.convergence = convergence;
}

float Gfx_GetStereoSeparation() {
  namespace L = stereo_local;
  return L::state.depth * 2.0f * 46.0f / L::kReferenceWidth * L::kSeparationStep;
}

float Gfx_GetStereoConvergence() {
  namespace L = stereo_local;
  return L::kConvergenceFactor * (L::state.depth * 2.0f * 46.0f / L::kReferenceWidth) *
         std::pow(2.0f * L::state.convergence * 0.72f, L::kExponent) * L::state.scale;
}

float Gfx_GetStereoScale() { return stereo_local::state.scale; }
void Gfx_SetStereoScale(float scale) { stereo_local::state.scale = scale; }

void Gfx_UpdateStereoSettings() {
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  Gfx_SetStereoMode(s.GameMode_GetStereoMode ? s.GameMode_GetStereoMode() : 0);
  Gfx_SetStereoDepthAndConvergence(s.GameMode_GetStereoDepth ? s.GameMode_GetStereoDepth() : 0.5f,
                                   s.GameMode_GetStereoConvergence ? s.GameMode_GetStereoConvergence() : 0.5f);
}

void Gfx_SetViewStereo(GFX_VIEW* view) {
  if (!view) return;
  if (Gfx_IsStereoActive() && stereo_local::state.scale > 0.0f) {
    view->stereo_separation = Gfx_GetStereoSeparation();
    view->stereo_convergence = Gfx_GetStereoConvergence();
  } else {
    view->stereo_separation = 0.0f;
    view->stereo_convergence = 0.0f;
  }
}

void Gfx_BeginStereoFrame(int32_t clear) {
  namespace L = stereo_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !Gfx_IsStereoActive() || !(L::state.scale > 0.0f)) return;
  Gfx_FlushLazyState(writer, 0);
  if (!writer->in_pass_block) Gfx_BeginPasses(writer, 2);
  if (clear) {
    if (L::state.anaglyph) {
      L::EachWriter([](GFX_COMMAND_WRITER* w) { Gfx_SetPassMask(w, 2); });
      L::EachWriter([](GFX_COMMAND_WRITER* w) { Gfx_SetRenderState(w, GFX_RS_SLOT_COLORWRITE2, L::state.mask ^ 15u, 0); });
      Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0, 0);
      L::EachWriter([](GFX_COMMAND_WRITER* w) {
        Gfx_SetPassMask(w, 1);
        Gfx_SetRenderState(w, GFX_RS_SLOT_COLORWRITE2, L::state.mask, 0);
      });
    } else {
      Gfx_SetViewportRecorder(&Gfx_SplitStereoViewport);
    }
    L::EachWriter([](GFX_COMMAND_WRITER* w) { Gfx_SetPassMask(w, -1); });
  }
  GFX_VIEW view = writer->view;
  Gfx_SetViewStereo(&view);
  L::EachWriter([&view](GFX_COMMAND_WRITER* w) {
    Gfx_SetCurrentView(w, &view);
    // Each eye sees the scene moved by half its separation the other way.
    const int32_t mask = w->pass_mask;
    Gfx_SetPassMask(w, 1);
    L::EyeRegister(w, -view.stereo_separation, view.stereo_convergence);
    Gfx_SetPassMask(w, 2);
    L::EyeRegister(w, view.stereo_separation, view.stereo_convergence);
    Gfx_SetPassMask(w, mask);
  });
  L::state.block_open = 1;
}

int32_t Gfx_IsStereoPassBlockOpen() { return stereo_local::state.block_open; }

void Gfx_EndStereoEye() {
  namespace L = stereo_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (writer && writer->in_pass_block) Gfx_EndPasses(writer);
  L::EachWriter([](GFX_COMMAND_WRITER* w) {
    Gfx_SetRenderState(w, GFX_RS_SLOT_COLORWRITE2, 15, 0);
    L::EyeRegister(w, 0.0f, 0.0f);
  });
}

void Gfx_FinishStereoFrame() {
  namespace L = stereo_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_TEXTURE* resolve = Gfx_GetMsaaResolveTexture();
  if (L::state.block_open) Gfx_EndStereoEye();
  else if (writer && resolve && Gfx_IsStereoActive() && !L::state.anaglyph) L::DrawIntoBothHalves(writer, resolve);
  Gfx_SetViewportRecorder(nullptr);
  L::state.block_open = 0;
}

void Gfx_SplitStereoViewport(GFX_COMMAND_WRITER* writer, const uint32_t words[6]) {
  if (!writer || !words) return;
  GFX_TEXTURE* target = writer->target_set ? writer->target_set->slots[0].texture : nullptr;
  if (!target) target = Gfx_GetBackBuffer();
  const uint32_t full = target ? target->width : 0;
  const int32_t mask = writer->pass_mask;
  uint32_t half[6];
  std::memcpy(half, words, sizeof half);
  half[0] = words[0] / 2;
  half[2] = words[2] / 2;
  Gfx_SetPassMask(writer, 1);
  Gfx_RecordViewport(writer, half);
  half[0] = full / 2 + words[0] / 2;
  Gfx_SetPassMask(writer, 2);
  Gfx_RecordViewport(writer, half);
  Gfx_SetPassMask(writer, mask);
}
