#include "camera/aux/aux_cameras.h"

#include <cstring>

#include "camera/core/camera_services.h"
#include "camera/core/startup_objects.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/command/render_targets.h"
#include "render/frame/device_setup.h"
#include "render/view/view.h"

const float CAMERA_AUX_RECTS[CAMERA_AUX_RECT_COUNT][4] = {
    {0.0f, 1.0f, 0.0f, 1.0f},  {0.0f, 1.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.5f, 1.0f},
    {0.0f, 0.5f, 0.0f, 1.0f},  {0.5f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f, 0.5f},
    {0.5f, 1.0f, 0.0f, 0.5f},  {0.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 1.0f, 0.5f, 1.0f},
};

namespace aux_local {

// Built by the program's start-up list (or on first use), each header's
// words at 0; the cameras are reset on first use, which runs their
// pipelines and so waits for the services.
CAMERA_AUX_SLOT* Storage() {
  static CAMERA_AUX_SLOT* slots = new CAMERA_AUX_SLOT[CAMERA_AUX_SLOT_COUNT]();
  return slots;
}
CAMERA_AUX_SLOT* Slots() {
  static const bool reset = [] {
    for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i) Camera_ResetObject(&Storage()[i].camera);
    return true;
  }();
  (void)reset;
  return Storage();
}
CAMERA_AUX_STATE state{};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < CAMERA_AUX_SLOT_COUNT; }
GFX_VIEW* ViewOf(CAMERA_AUX_SLOT& s) { return s.view ? s.view : &s.camera.view; }

int32_t PowerOfTwoAtLeast(int32_t v) {
  int32_t p = 2;
  while (p < v && p < (1 << 30)) p <<= 1;
  return p;
}

}  // namespace aux_local

namespace AXL = aux_local;

// The record lives in graphics memory: the device's resource records keep
// their owners by address within it.
int32_t Camera_CreateAuxTexture(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  auto* texture = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
  if (!texture) return 0;
  std::memset(static_cast<void*>(texture), 0, sizeof(GFX_TEXTURE));
  if (!Gfx_CreateRenderTarget(texture, 21, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 1, 1,
                              nullptr, nullptr, 0)) {
    Gfx_FreeGraphicsMemory(texture);
    return 0;
  }
  AXL::state.texture = texture;
  return 1;
}

int32_t Camera_InitAuxCameras(int32_t width, int32_t height) {
  Camera_ShutdownAuxCameras();
  AXL::state = CAMERA_AUX_STATE{};
  CAMERA_AUX_SLOT* slots = AXL::Slots();
  for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i) slots[i].enabled = 0;
  if (width <= 0 || height <= 0) return 0;
  const GFX_DISPLAY_MODE* display = Gfx_GetDisplaySettings();
  const int32_t quarter = display ? display->width / 4 : 0;
  const int32_t S = quarter <= 1 ? 2 : AXL::PowerOfTwoAtLeast(quarter);
  const int32_t w = width > S ? width : S;
  const int32_t h = static_cast<int32_t>(static_cast<int64_t>(w) * height / width);
  if (!Camera_CreateAuxTexture(w, h)) {
    AXL::state = CAMERA_AUX_STATE{};
    return 0;
  }
  AXL::state.width = w;
  AXL::state.height = h;
  for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i) Camera_ResetObject(&slots[i].camera);
  AXL::state.initialised = 1;
  return 1;
}

void Camera_ShutdownAuxCameras() {
  if (!AXL::state.initialised) return;
  if (AXL::state.texture) {
    Gfx_ReleaseTexture(AXL::state.texture);
    Gfx_FreeGraphicsMemory(AXL::state.texture);
  }
  AXL::state = CAMERA_AUX_STATE{};
}

void Camera_SetAuxView(int32_t slot, int32_t rect_index, int32_t flag, GFX_VIEW* view, const float* custom) {
  if (!AXL::ValidSlot(slot) || rect_index < 0 || rect_index >= CAMERA_AUX_RECT_COUNT) return;
  CAMERA_AUX_SLOT& s = AXL::Slots()[slot];
  s.rect_index = rect_index;
  s.flag = flag;
  s.view = view;
  if (custom) std::memcpy(s.custom, custom, sizeof s.custom);
  else std::memset(s.custom, 0, sizeof s.custom);
  const bool has_custom = s.custom[0] != 0.0f || s.custom[1] != 0.0f || s.custom[2] != 0.0f || s.custom[3] != 0.0f;
  const float* r = has_custom ? s.custom : CAMERA_AUX_RECTS[rect_index];
  const float W = static_cast<float>(AXL::state.width), H = static_cast<float>(AXL::state.height);
  GFX_VIEW* v = AXL::ViewOf(s);
  if (AXL::state.initialised) v->target = AXL::state.texture;
  GFX_VIEW_BOX clip = v->clip_box;
  clip.first[0] = -0.5f * (r[1] - r[0]) * W;
  clip.first[1] = 0.5f * (r[3] - r[2]) * H;
  clip.second[0] = -clip.first[0];
  clip.second[1] = -clip.first[1];
  v->SetClipRect(&clip);
  const float* t = CAMERA_AUX_RECTS[rect_index];
  GFX_VIEW_BOX port = v->viewport_box;
  port.first[0] = t[0] * W;
  port.first[1] = t[2] * H;
  port.second[0] = t[1] * W;
  port.second[1] = t[3] * H;
  v->SetViewport(&port);
}

int32_t Camera_IsAuxEnabled(int32_t slot) { return AXL::ValidSlot(slot) ? AXL::Slots()[slot].enabled : 0; }
void Camera_SetAuxEnabled(int32_t slot, int32_t value) {
  if (AXL::ValidSlot(slot)) AXL::Slots()[slot].enabled = value;
}
void Camera_DisableAuxViews() {
  for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i) AXL::Slots()[i].enabled = 0;
  AXL::state.no_clear_alpha = 0;
}
CAMERA_OBJECT* Camera_GetAuxCamera(int32_t slot) {
  return AXL::ValidSlot(slot) ? &AXL::Slots()[slot].camera : nullptr;
}
int32_t Camera_IsAuxInitialised() { return AXL::state.initialised; }
GFX_TEXTURE* Camera_GetAuxTexture() { return AXL::state.initialised ? AXL::state.texture : nullptr; }
const CAMERA_AUX_SLOT* Camera_GetAuxSlot(int32_t slot) { return AXL::ValidSlot(slot) ? &AXL::Slots()[slot] : nullptr; }
const CAMERA_AUX_STATE& Camera_GetAuxState() { return AXL::state; }
void Camera_SetAuxNoClearAlpha(int32_t value) { AXL::state.no_clear_alpha = value; }

void Camera_UpdateAuxCameras(float dt) {
  if (!AXL::state.initialised) return;
  for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i)
    if (AXL::Slots()[i].enabled) Camera_AdvanceCamera(&AXL::Slots()[i].camera, dt);
}

void Camera_RenderAuxViews(CAMERA_AUX_DRAW draw) {
  if (!draw || !AXL::state.initialised) return;
  CAMERA_AUX_SLOT* slots = AXL::Slots();
  bool any = false;
  for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i) any = any || slots[i].enabled;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!any || !buffer || !writer) return;
  AXL::state.rendering = 1;
  GFX_VIEW saved;
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  // Every stage is emptied, the depth one too: the texture has no depth
  // surface of its size, so the pictures draw without depth.
  GFX_TEXTURE* kept[GFX_TARGET_SLOT_COUNT];
  GFX_TEXTURE_STAGE_MODES kept_modes[GFX_TARGET_SLOT_COUNT];
  for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i) {
    kept[i] = Gfx_GetTextureStage(buffer, i, &kept_modes[i]);
    Gfx_SetTextureStage(buffer, i, nullptr, nullptr);
  }
  Gfx_SetTextureStage(buffer, 0, AXL::state.texture, nullptr);
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, AXL::state.no_clear_alpha ? 0x00000000u : 0xFF000000u, 1);
  const CAMERA_SERVICES& sv = Camera_GetServices();
  const int32_t rebind = sv.Main_GetConfigValue && sv.Main_GetConfigValue(7) > 1;
  for (int32_t i = 0; i < CAMERA_AUX_SLOT_COUNT; ++i) {
    if (!slots[i].enabled) continue;
    GFX_VIEW* v = AXL::ViewOf(slots[i]);
    v->target = AXL::state.texture;
    Gfx_SetView(v);
    draw(v);
    if (rebind) Gfx_SetTextureStage(buffer, 0, AXL::state.texture, nullptr);
  }
  // The target is the texture itself here, so no closing clear follows:
  // it would wipe the pictures just drawn.
  if (!rebind) Gfx_SetClipState(writer, nullptr);
  for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i) Gfx_SetTextureStage(buffer, i, kept[i], &kept_modes[i]);
  Gfx_SetView(had_view ? &saved : nullptr);
  AXL::state.rendering = 0;
}

void Camera_BuildAuxCameras() { (void)AXL::Storage(); }
