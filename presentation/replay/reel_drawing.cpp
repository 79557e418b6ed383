/*
 * Draws the reel maker in two layers. The replay, caption, fade and overlay are rendered into a
 * preview colour target, which the editing screen then shows as a textured rectangle; the bars,
 * marks and letterbox are filled straight onto the UI canvas in back buffer pixels. Almost
 * everything is read from the shared session, so the page, letterbox and photo state decide what
 * appears in a frame. During an export the finished preview is also copied back into a picture in
 * main memory, and an atomic flag tells when its pixels are there. The targets must exist before a
 * preview can be rendered, and the layouts have to be found before their elements are drawn.
 */
#include "presentation/replay/reel_drawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "platform/gpu/gpu_device.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/instant_replay_screens.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_stream.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/effects/fullscreen_effects.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/reel/reel_timeline.h"
#include "ui/text/gui_view.h"
#include "engine/font/text.h"
#include "ui/text/game_text_parameters.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_canvas_view.h"
#include "ui/menu/ui_view.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "render/scene/scene_node.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/overlay_text.h"

// Full size is 1.62. A caption longer than half a second grows to it in its first 0.1 second and
// shrinks in its last: with total 3 and remaining 2.95, elapsed is 0.05 and the size 0.81. Shorter
// captions and those being configured stand at full size; outside their time the result is 0.
float Replay_GetCaptionSize(float total, float remaining, int32_t configuring) {
  if (!(remaining > 0.0f && remaining <= total)) return 0.0f;
  float s = 1.62f;
  if (!configuring && total > 0.5f) {
    const float elapsed = total - remaining;
    s = std::min({s, elapsed * 16.2f, remaining * 16.2f});
  }
  return s;
}

// A parabola over the fade's time, fully opaque halfway. With total 2, remaining 1 gives 255 and
// remaining 1.5 gives 0.75, which is 191. A fade that has not started or is over gives 0.
int32_t Replay_GetFadeAlpha(float total, float remaining) {
  if (!(remaining > 0.0f && remaining < total)) return 0;
  const float u = 1.0f - remaining / total;
  const float d = 2.0f * u - 1.0f;
  const float alpha = std::clamp(1.0f - d * d, 0.0f, 1.0f);
  return static_cast<int32_t>(alpha * 255.0f + 0.5f);
}

// The alpha byte of the stored colour is replaced by the fade's own alpha. A result of 0 means
// there is nothing to draw, which Replay_DrawFade relies on.
uint32_t Replay_GetPreviewFadeColour() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page != REEL_PAGE_TIMELINE && s.page != REEL_PAGE_SAVING && s.page != REEL_PAGE_EXPORTING) return 0;
  const int32_t a = Replay_GetFadeAlpha(s.fade_total, s.fade_remaining);
  return a ? (s.fade_colour & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24 : 0u;
}

// Maps 0..length to -162..162, so half the length gives 0. The position is not clamped; an empty
// length puts the playhead at the left end.
float Replay_GetPlayheadX(float position, float length) {
  return length > 0.0f ? 162.0f - (1.0f - position / length) * 324.0f : -162.0f;
}

// Runs from -63 at the clip's start to 261 at its end; halfway through a clip of length 10 it
// gives 99.
float Replay_GetEventMarkerX(float time, float clip_start, float clip_length) {
  return clip_length > 0.0f ? (time - clip_start) / clip_length * 324.0f - 63.0f : -63.0f;
}

// The clip's share of the buffer beyond the working area, on a bar 245 wide: a quarter of that
// area gives 61.25. The subtraction is made in 64 bits before it becomes a float.
float Replay_GetClipSegmentWidth(int32_t size, int32_t buffer_size) {
  const float area = static_cast<float>(buffer_size - static_cast<int64_t>(REEL_WORKING_AREA));
  return area > 0.0f ? static_cast<float>(size) / area * 245.0f : 0.0f;
}

// Yellow while the out mark is open, whatever the length so far. Once it is set, green needs at
// least one second and enough free clip memory; otherwise the span is red.
uint32_t Replay_GetCutSpanColour(float in, float out, int32_t out_set, int32_t fits) {
  constexpr uint32_t kYellow = 0xFFBFBF00u, kRed = 0xFFBF0000u, kGreen = 0xFF008000u;
  if (!out_set) return kYellow;
  if (out - in < 1.0f) return kRed;
  return fits ? kGreen : kRed;
}

// A selected event names itself by its type. Without one, the reel's start, its end and anywhere
// between have names of their own, under 10, 11 and 0.
uint32_t Replay_GetEventKindHelp() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (const ReelEditEvent* e = Replay_GetEvent(s.selected_event)) return VelkoMenu_ReelGetEffectNameHash(e->type);
  if (s.playhead <= 0.0f) return VelkoMenu_ReelGetEffectNameHash(10);
  if (s.playhead >= s.reel_length) return VelkoMenu_ReelGetEffectNameHash(11);
  return VelkoMenu_ReelGetEffectNameHash(0);
}

// The cells follow a different order from the tools: tool 2 lies in cell 8 and tool 7 in cell 3.
// Cells count from 1, so 0 can stand for a tool outside the grid.
int32_t Replay_UpdateGridItemHighlight(int32_t tool) {
  constexpr int32_t kCells[11] = {1, 2, 8, 6, 4, 5, 9, 3, 7, 10, 11};
  return tool >= 0 && tool <= 10 ? kCells[tool] : 0;
}

// Finds the tool by trying each against the cell, so the table in Replay_UpdateGridItemHighlight
// is the one place that holds the order. While a span is being marked the cells give no text.
uint32_t Replay_UpdateGridItemTexts(int32_t cell) {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page != REEL_PAGE_TIMELINE || (s.timeline.flags & (REEL_MARKING | REEL_AWAITING))) return 0;
  for (int32_t tool = REEL_TOOL_PLAY; tool <= REEL_TOOL_SAVE; ++tool)
    if (Replay_UpdateGridItemHighlight(tool) == cell) return Replay_GetToolNameText(tool);
  return 0;
}

uint32_t Replay_UpdatePlayPauseText() { return Replay_GetReelMaker().playing ? 0x0110FDFFu : 0xF2712679u; }

// Values 1..4 borrow the instant replay's legend entries 0..3; the plain value is the play or
// pause text, and others give 0 for no text.
uint32_t Replay_GetButtonLegendText(uint32_t value) {
  if (value == REEL_LEGEND_PLAIN) return Replay_UpdatePlayPauseText();
  // The reel maker plays its own clips: no capture list, no live stream.
  return value >= 1 && value <= 4 ? Replay_GetInstantReplayLegendText(static_cast<int32_t>(value) - 1, 0, 0) : 0u;
}

// Cross-fades two texts as t falls from 1 to -1. With a = 255 the kind name is solid down to t =
// 0.5, at 127 for t = 0.25 and gone near 0; the tool name then rises from 0 at t = 0 through 127
// at -0.25 to a at -0.5. The result is the alpha, and shows_kind says which text it belongs to.
int32_t Replay_UpdateToolHelpText(int32_t a, float t, int32_t* shows_kind) {
  auto clamp255 = [](float v) { return std::clamp(v, 0.0f, 255.0f); };
  if (t > 0.0f) {
    *shows_kind = 1;
    return static_cast<int32_t>(255.0f - clamp255((1.0f - 2.0f * t) * static_cast<float>(a)));
  }
  *shows_kind = 0;
  if (t > -1.0f) return std::max(0, static_cast<int32_t>(static_cast<float>(a) - clamp255(static_cast<float>(a) * (2.0f * t + 1.0f))));
  return a;
}

// ---------------------------------------------------------------- preview

namespace reel_drawing_local {

REEL_PREVIEW_SERVICES services;
// Both target records and the colour pixel block in one block of the reel
// heap: the records must lie in the address window for the device to make
// their objects.
uint8_t* target_memory = nullptr;
KZHEAPINTERFACE* target_heap = nullptr;
GFX_TEXTURE* colour_target = nullptr;
GFX_TEXTURE* depth_target = nullptr;
// The processor's copy of the colour target over the pixel block, which an
// export's worker encodes; set once the frame's pixels are back.
GFX_TEXTURE* picture = nullptr;
uint8_t* pixels = nullptr;
// Cleared before a read-back is queued and set on the replaying thread. The release store pairs
// with the acquire load in Replay_IsPreviewPictureReady, so a reader that sees 1 also sees the
// pixels.
std::atomic<int32_t> picture_ready{0};

// On the replaying thread after the frame's commands: the colour target's
// pixels into the picture's block, then the picture is ready.
void ReadBackPicture(GFX_REPLAY_CONTEXT*, void*) {
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE surface = 0;
  // The surface is released after the copy. If there is nothing to copy from or the surface can't
  // be had, the copy is skipped but the picture still counts as ready, so whoever polls the flag
  // is not kept waiting.
  if (colour_target && pixels && d &&
      d->GetSurfaceLevel(Gfx_PeekGpuObject(&colour_target->device), 0, &surface) == GPU_OK) {
    d->GetRenderTargetData(surface, pixels, 4u * colour_target->width);
    d->Release(surface);
  }
  picture_ready.store(1, std::memory_order_release);
}
constexpr uint32_t kFileHash = "reel_drawing.cpp"_kzhash;

bool OnFadePage(int32_t page) {
  return page == REEL_PAGE_TIMELINE || page == REEL_PAGE_SAVING || page == REEL_PAGE_EXPORTING;
}

}  // namespace reel_drawing_local

namespace RDRL = reel_drawing_local;

void Replay_SetReelPreviewServices(const REEL_PREVIEW_SERVICES* s) { RDRL::services = s ? *s : REEL_PREVIEW_SERVICES{}; }
const REEL_PREVIEW_SERVICES& Replay_GetReelPreviewServices() { return RDRL::services; }

// The textures are released before the block is freed because their records lie inside it. The
// heap is the one remembered from the allocation, since the free has to go back to where the block
// came from. Without a block nothing happens, so repeated calls do no harm.
void Replay_ReleasePreviewTargets() {
  if (!RDRL::target_memory) return;
  Gfx_ReleaseTexture(RDRL::colour_target);
  Gfx_ReleaseTexture(RDRL::depth_target);
  Gfx_ReleaseTexture(RDRL::picture);
  RDRL::picture = nullptr;
  RDRL::pixels = nullptr;
  RDRL::target_heap->Free(RDRL::target_memory, RDRL::kFileHash, __LINE__);
  RDRL::target_memory = nullptr;
  RDRL::target_heap = nullptr;
  Replay_SetPreviewTarget(nullptr);
  RDRL::colour_target = RDRL::depth_target = nullptr;
}

// Brings the targets to the session's preview size; 1 when they stand ready. Targets of the right
// size are kept. Otherwise the old ones go first, so a failure leaves no preview targets at all.
int32_t Replay_ResizePreviewTargets() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  const int32_t w = s.preview_width, h = s.preview_height;
  if (RDRL::target_memory && static_cast<int32_t>(RDRL::colour_target->width) == w &&
      static_cast<int32_t>(RDRL::colour_target->height) == h)
    return 1;
  Replay_ReleasePreviewTargets();
  const REEL_MAKER_SERVICES& services = Replay_GetReelMakerServices();
  KZHEAPINTERFACE* heap = services.GameMode_GetReelHeap ? services.GameMode_GetReelHeap() : nullptr;
  if (w <= 0 || h <= 0 || !heap) return 0;
  const uint32_t uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h);
  uint32_t bytes = 0, alignment = 0;
  if (!Gfx_ComputeTextureSize(REEL_PREVIEW_COLOUR_FORMAT, uw, uh, 1, 1, 1, &bytes, &alignment, 0, nullptr) || !bytes)
    return 0;
  // The block holds the colour, depth and picture records in that order, followed by the picture's
  // pixels; one allocation and one free cover them all.
  constexpr uint32_t kRecords = 3 * sizeof(GFX_TEXTURE);
  auto* memory = static_cast<uint8_t*>(heap->Alloc(kRecords + bytes, 16, 0, RDRL::kFileHash, __LINE__));
  if (!memory) return 0;
  // The records are zeroed because the failure path below releases all three, including those
  // whose creation was never reached.
  std::memset(memory, 0, kRecords);
  GFX_TEXTURE* colour = reinterpret_cast<GFX_TEXTURE*>(memory);
  GFX_TEXTURE* depth = colour + 1;
  GFX_TEXTURE* picture = colour + 2;
  uint8_t* pixels = memory + kRecords;
  // The pixel block is not the colour target's (handing it to the device
  // would upload it over what the preview renders): it is the picture's,
  // which the frames read back fill.
  if (!Gfx_CreateRenderTarget(colour, REEL_PREVIEW_COLOUR_FORMAT, uw, uh, 1, 1, 1, nullptr, nullptr, 0) ||
      !Gfx_CreateRenderTarget(depth, REEL_PREVIEW_DEPTH_FORMAT, uw, uh, 1, 1, 1, nullptr, nullptr, 0) ||
      Gfx_CreateTexture(picture, REEL_PREVIEW_COLOUR_FORMAT, uw, uh, 1, 1, 1, pixels, 1, 0, nullptr, 0) != 1) {
    Gfx_ReleaseTexture(colour);
    Gfx_ReleaseTexture(depth);
    Gfx_ReleaseTexture(picture);
    heap->Free(memory, RDRL::kFileHash, __LINE__);
    return 0;
  }
  // The device objects are made at once when this thread holds the device; otherwise this step is
  // left out.
  if (Gfx_HoldsDevice()) {
    Gfx_CreateGpuObjectNow(&colour->device);
    Gfx_CreateGpuObjectNow(&depth->device);
  }
  // The shared pointers are set once everything has been created, so a failed attempt never leaves
  // them on a freed block. The ready flag starts at 0 because no frame has been read into the new
  // pixels.
  RDRL::target_memory = memory;
  RDRL::target_heap = heap;
  Replay_SetPreviewTarget(colour);
  RDRL::colour_target = colour;
  RDRL::depth_target = depth;
  RDRL::picture = picture;
  RDRL::pixels = pixels;
  RDRL::picture_ready.store(0);
  return 1;
}

GFX_TEXTURE* Replay_GetPreviewPicture() { return RDRL::picture; }
int32_t Replay_IsPreviewPictureReady() { return RDRL::picture_ready.load(std::memory_order_acquire); }

GFX_TEXTURE* Replay_GetPreviewColourTarget() { return RDRL::colour_target; }
GFX_TEXTURE* Replay_GetPreviewDepthTarget() { return RDRL::depth_target; }

// Five target slots and the current view are saved, replaced for the preview and put back, so the
// frame around the call goes on drawing where it was.
void Replay_RenderPreviewTarget(GFX_COMMAND_WRITER* writer) {
  if (!writer || !RDRL::target_memory) return;
  GFX_TEXTURE* kept[5];
  uint32_t selector[5], face[5], level[5];
  for (uint32_t i = 0; i < 5; ++i) kept[i] = Gfx_GetTargetSlot(writer, i, &selector[i], &face[i], &level[i]);
  GFX_VIEW kept_view;
  const int32_t had_view = Gfx_CopyCurrentView(&kept_view);
  // The colour and depth targets are set and cleared before the scene is drawn, which itself sets
  // the view but not the targets.
  Gfx_SetColorAndDepthTargets(writer, RDRL::colour_target, RDRL::depth_target, 0, 0, 0);
  Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0x00000000u, 1);
  Replay_RenderPreviewScene();
  // The preview's slots are let go before the frame's own come back, so
  // nothing later draws into the preview by accident.
  for (uint32_t i = 0; i < 5; ++i) Gfx_SetTargetSlot(writer, i, nullptr, 0, 0, 0);
  for (uint32_t i = 0; i < 5; ++i) Gfx_SetTargetSlot(writer, i, kept[i], selector[i], face[i], level[i]);
  Gfx_SetView(had_view ? &kept_view : nullptr);
}

void Replay_PostDrawReelMaker() {
  ReelMakerSession& s = Replay_GetReelMaker();
  if (s.clip_count <= 0) return;
  // An export renders a frame only when the exporter waits for one.
  if (s.page == REEL_PAGE_EXPORTING)
    if (HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager()) {
      // State 2 is the exporter's request and 3 the answer that its frame is being rendered. In
      // any other state nothing is drawn, so a frame is not rendered twice for one request.
      if (m->pump_state != 2) return;
      m->pump_state = 3;
    }
  const uint32_t photo = s.flags & REEL_FLAG_PHOTO_MASK;
  if (photo == 4) return;  // the photo of the last frame is being saved
  Replay_RenderPreviewTarget(Gfx_GetCommandWriter());
  // An export's frame comes back into the picture once its commands ran.
  if (s.page == REEL_PAGE_EXPORTING && RDRL::target_memory) {
    // The flag is cleared before the callback is queued; the other way round could wipe out a
    // ready set by the replaying thread. If the callback can't be queued, the picture is marked
    // ready here, as nothing else would do it.
    RDRL::picture_ready.store(0);
    if (!Gfx_AddDrawCallback(nullptr, &RDRL::ReadBackPicture, nullptr)) RDRL::picture_ready.store(1);
  }
  Gfx_ClearFrame(0, 0, 1.0f);
  // Photo state 3 moves to 4 once this frame has been rendered. From then on the function returns
  // early, so the preview target keeps that picture.
  if (photo == 3) s.flags = (s.flags & ~REEL_FLAG_PHOTO_MASK) | 4u;
}

// The order gives the layering: replay, caption, fade, then overlay. The fade therefore darkens
// the replay and the caption but leaves overlays uncovered. The targets must already be set, as
// Replay_RenderPreviewTarget does.
void Replay_RenderPreviewScene() {
  ReelMakerSession& s = Replay_GetReelMaker();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !RDRL::target_memory) return;
  GFX_VIEW view;
  // Camera choice 0 looks through the preview view, another choice or the free camera page through
  // the current one. If that service is absent or has no view, a plain perspective view for the
  // target stands in.
  const bool chosen = s.camera_choice != 0 || s.page == REEL_PAGE_FREE_CAMERA;
  const auto copy = chosen ? RDRL::services.Camera_CopyCurrentView : RDRL::services.Camera_CopyPreviewView;
  if (!(copy && copy(&view))) Gfx_InitPerspectiveView(&view, RDRL::colour_target);
  const float w = static_cast<float>(RDRL::colour_target->width);
  const GFX_VIEW_BOX viewport{{0.0f, 0.0f, 0.0f, 0.0f}, {w, static_cast<float>(RDRL::colour_target->height), 1.0f, 0.0f}};
  view.SetViewport(&viewport);
  // The viewport covers the whole target, while the clip rectangle is 16:9 by width: 1280 wide
  // gives 720 high, whatever the target's own height.
  const GFX_VIEW_BOX clip{{0.0f, 0.0f, 0.0f, 0.0f}, {w, w * 9.0f / 16.0f, 1.0f, 0.0f}};
  view.SetClipRect(&clip);
  Gfx_SetView(&view);
  if (RDRL::services.Replay_DrawReplayFrame) {
    // On the cut page the picture comes from the working document, which has not become a clip
    // yet; elsewhere it comes from the clip being edited.
    REPLAY_STREAM* stream = s.page == REEL_PAGE_CUT ? Replay_GetWorkingStream() : Replay_GetEditingClip();
    if (stream) RDRL::services.Replay_DrawReplayFrame(stream);
  }
  Replay_DrawPlayerGraphic();
  Replay_DrawFade();
  // The reel's own overlay element takes the place of the match's overlays.
  const bool overlays = s.page != REEL_PAGE_CUT && s.page != REEL_PAGE_PLACING && s.page != REEL_PAGE_PICKER &&
                        s.page != REEL_PAGE_SLIDER;
  // A shown reel overlay keeps the match's layers out even on pages where overlays are hidden;
  // there neither is drawn.
  if (Replay_GetShownReelOverlay()) {
    if (overlays) Replay_DrawReelOverlay();
  } else if (overlays && RDRL::services.Overlay_DrawLayers) {
    RDRL::services.Overlay_DrawLayers();
  }
}

namespace reel_drawing_local {
// A rectangle in pixels of a target of the size, alpha-blended; or a
// picture over it, which replaces what is under it (a target's alpha is
// what its passes left, not the picture's).
void ScreenRect(const float rect[4], uint32_t colour, float width, float height, GFX_TEXTURE* picture = nullptr) {
  // A colour with zero alpha draws nothing, for pictures as well. The width and height must be
  // those of the target in force, since the corners are given in its pixels.
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !(colour >> 24)) return;
  const float x0 = rect[0], y0 = rect[1], x1 = rect[0] + rect[2], y1 = rect[1] + rect[3];
  Gfx_SetScreenConstants(writer, width, height);
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1 | (picture ? 0u : GFX_DESC_UNTEXTURED);
  d.texture = picture;
  d.colour0 = 0xFFFFFFFFu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = picture ? 2 : 5;
  d.destination_blend = picture ? 1 : 6;
  d.min_filter = d.mag_filter = picture ? 2 : 0;
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginScreenPrimitives(5, &d, nullptr));
  if (!v) return;
  // The corners go left to right, upper row first, with texture coordinates from 0 to 1, so a
  // picture's first row lies at the top.
  v[0] = GFX_PLAIN_VERTEX{x0, y0, 0.0f, colour, 0.0f, 0.0f};
  v[1] = GFX_PLAIN_VERTEX{x1, y0, 0.0f, colour, 1.0f, 0.0f};
  v[2] = GFX_PLAIN_VERTEX{x0, y1, 0.0f, colour, 0.0f, 1.0f};
  v[3] = GFX_PLAIN_VERTEX{x1, y1, 0.0f, colour, 1.0f, 1.0f};
  Gfx_EndPrimitives(4);
}

// A box of the UI canvas (x right, y up, about the centre) from x0 to x1
// and y up by height, in the back buffer's pixels.
void CanvasRect(float x0, float x1, float y, float height, float rect[4]) {
  // y turns over, as the canvas counts up from the centre and pixels count down from the top. With
  // half extents 320 and 240 on a 1280 by 960 back buffer the scale is 2, so the timeline bar
  // (-162..162, y -36, height 12) becomes left 316, top 528, width 648 and height 24.
  float hw = 320.0f, hh = 240.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  const float sx = static_cast<float>(Gfx_GetBackBufferWidth()) / (2.0f * hw);
  const float sy = static_cast<float>(Gfx_GetBackBufferHeight()) / (2.0f * hh);
  rect[0] = (x0 + hw) * sx;
  rect[1] = (hh - (y + height)) * sy;
  rect[2] = (x1 - x0) * sx;
  rect[3] = height * sy;
}
}  // namespace reel_drawing_local

// The rectangle is in pixels of the preview colour target, so this belongs inside the preview's
// rendering, while that target is set.
void Replay_DrawFilledRect(GFX_VIEW*, const float rect[4], uint32_t colour) {
  if (!RDRL::colour_target) return;
  RDRL::ScreenRect(rect, colour, static_cast<float>(RDRL::colour_target->width),
                   static_cast<float>(RDRL::colour_target->height));
}

void Replay_DrawFade() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (!RDRL::OnFadePage(s.page) || !RDRL::target_memory) return;
  const uint32_t colour = Replay_GetPreviewFadeColour();
  if (!colour) return;
  const float rect[4] = {0.0f, 0.0f, static_cast<float>(RDRL::colour_target->width),
                         static_cast<float>(RDRL::colour_target->height)};
  Replay_DrawFilledRect(nullptr, rect, colour);
}

// ---------------------------------------------------------------- layout elements

const uint32_t REEL_ELEMENT_NAMES[REEL_ELEMENT_COUNT] = {
    "reel_timeline_bar"_kzhash, "reel_memory_bar"_kzhash, "reel_span_marker"_kzhash,
    "reel_event_marker"_kzhash, "reel_picker_list"_kzhash, "reel_help"_kzhash,
    "reel_slider"_kzhash,       "reel_caption"_kzhash,     "reel_safe_frame"_kzhash};
// Indexed by overlay style in the same order as REEL_OVERLAY_STYLES; Replay_GetOverlayStyleLength
// uses one index for both.
const uint32_t REEL_OVERLAY_STYLE_ELEMENTS[REEL_OVERLAY_STYLE_COUNT] = {
    "reel_overlay_style_0"_kzhash, "reel_overlay_style_1"_kzhash, "reel_overlay_style_2"_kzhash,
    "reel_overlay_style_3"_kzhash, "reel_overlay_style_4"_kzhash};

namespace reel_drawing_local {
// Found layouts, or null. They belong to the resource system and are not released here, so
// Replay_ClearReelLayoutElements has to run before their package goes away.
const void* elements[REEL_ELEMENT_COUNT] = {};
const void* overlay_styles[REEL_OVERLAY_STYLE_COUNT] = {};

// A found element is bound in the layout context, so its items and scenes
// can be found and moved.
// The caption's text parts print the current style's text, its tokens
// through the game's parameter handlers.
// A localised text printed with the game's parameter handlers.
void PrintWithParameters(KZTEXT* text, uint32_t hash) {
  // The text is formatted with one argument entry holding the list's head. Head, entry and list
  // are locals, which is enough because they are needed just for the length of the PrintText call.
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  text->PrintText(hash, &list);
}
void PrintCaptionText(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text) return;
  PrintWithParameters(c->text, Replay_GetCaptionStyleText(std::clamp(Replay_GetReelMaker().caption_style, 0, 11)));
}
const VELKO_TEXT_BINDING kCaptionTexts[] = {{0, REEL_CAPTION_TEXT_PART, &PrintCaptionText, nullptr}};
const VELKO_LAYOUT_BINDINGS kCaptionBindings = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                kCaptionTexts, 1};

// The UI canvas over the current view's target and viewport; the current
// view kept (0 when none).
int32_t CanvasOverTarget(GFX_VIEW* canvas, GFX_VIEW* kept) {
  // The canvas takes over the target and viewport of the view in force, so a layout drawn inside
  // the preview lands in the preview. The caller sets the canvas itself, and afterwards puts kept
  // back if the result is nonzero.
  const int32_t had = Gfx_CopyCurrentView(kept);
  VelkoMenu_SetupUiView(canvas);
  if (had) {
    canvas->target = kept->target;
    canvas->SetViewport(&kept->viewport_box);
  }
  return had;
}

// Looks a layout up by name in the reel's layout context and binds it there; the caption alone
// gets text bindings of its own.
const void* FindLayout(uint32_t name) {
  void* layout = Util_FindResource(KZRESOURCE_DATA_KIND, REEL_LAYOUT_CONTEXT, name, LAYOUT_RESOURCE_TYPE, 0, nullptr, 0);
  const bool caption = name == REEL_ELEMENT_NAMES[REEL_ELEMENT_CAPTION];
  if (layout) VelkoMenu_BindLayoutElements(layout, caption ? &kCaptionBindings : nullptr, 1, REEL_LAYOUT_CONTEXT);
  return layout;
}
}  // namespace reel_drawing_local

void Replay_ClearReelLayoutElements() {
  for (const void*& e : RDRL::elements) e = nullptr;
  for (const void*& e : RDRL::overlay_styles) e = nullptr;
}

// Returns how many layouts were found, the editing screen's included. A missing one is stored as
// null, and its element is then skipped when drawing.
int32_t Replay_FindReelLayoutElements() {
  int32_t found = 0;
  for (int32_t i = 0; i < REEL_ELEMENT_COUNT; ++i) found += (RDRL::elements[i] = RDRL::FindLayout(REEL_ELEMENT_NAMES[i])) != nullptr;
  for (int32_t i = 0; i < REEL_OVERLAY_STYLE_COUNT; ++i)
    found += (RDRL::overlay_styles[i] = RDRL::FindLayout(REEL_OVERLAY_STYLE_ELEMENTS[i])) != nullptr;
  return found + (Replay_BindEditingScreenLayout() != nullptr);
}

const void* Replay_GetReelLayoutElement(int32_t element) {
  return element >= 0 && element < REEL_ELEMENT_COUNT ? RDRL::elements[element] : nullptr;
}

const void* Replay_GetReelOverlayStyleElement(int32_t style) {
  return style >= 0 && style < REEL_OVERLAY_STYLE_COUNT ? RDRL::overlay_styles[style] : nullptr;
}

// The longest range among the layout's scene items, whether it plays forwards or backwards, hence
// both range ends. The search starts at -1 so that a layout without scenes can be told from one of
// length 0; it falls back to the style table's duration.
float Replay_GetOverlayStyleLength(int32_t style) {
  if (style < 0 || style >= REEL_OVERLAY_STYLE_COUNT) return 0.0f;
  auto* layout = static_cast<MENU_LAYOUT*>(const_cast<void*>(RDRL::overlay_styles[style]));
  float length = -1.0f;
  MENU_ITEM_ITERATOR it;
  for (MENU_ITEM* i = VelkoMenu_StartItemIteration(&it, layout, MENU_ITEM_SCENE); i; i = VelkoMenu_NextItemInTree(&it)) {
    const auto* item = reinterpret_cast<const MENU_SCENE_ITEM*>(i);
    length = std::max({length, item->range_start, item->range_end});
  }
  return length >= 0.0f ? length : REEL_OVERLAY_STYLES[style].duration;
}

// ---------------------------------------------------------------- layout items

namespace reel_drawing_local {
MENU_ITEM* FindElementItem(int32_t element, uint32_t item) {
  auto* layout = static_cast<MENU_LAYOUT*>(const_cast<void*>(Replay_GetReelLayoutElement(element)));
  return layout ? VelkoMenu_FindItemOfKind(layout, item, -1) : nullptr;
}
}  // namespace reel_drawing_local

// With set nonzero the item's offset becomes x, y, z; otherwise they are added to it, so repeated
// calls keep moving the item. Returns 0 if the layout or the item is not there.
int32_t Replay_MoveSceneItem(int32_t element, uint32_t item, float x, float y, float z, int32_t set) {
  MENU_ITEM* i = RDRL::FindElementItem(element, item);
  if (!i) return 0;
  const float by[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) i->offset[k] = set ? by[k] : i->offset[k] + by[k];
  return 1;
}

// Changes the visible bit and leaves the other flags alone. Items that are not scenes are refused,
// because the cast below would read them as the wrong type.
int32_t Replay_SetLayoutItemFlag(int32_t visible, int32_t element, uint32_t item) {
  MENU_ITEM* i = RDRL::FindElementItem(element, item);
  if (!i || i->kind != MENU_ITEM_SCENE) return 0;
  auto* scene = reinterpret_cast<MENU_SCENE_ITEM*>(i);
  scene->flags = visible ? scene->flags | MENU_ITEM_VISIBLE : scene->flags & ~MENU_ITEM_VISIBLE;
  return 1;
}

int32_t Replay_ShowLayoutItem(int32_t element, uint32_t item) { return Replay_SetLayoutItemFlag(1, element, item); }

namespace reel_drawing_local {
void DrawPlayheadAt(float x);
}

// On the cut page the bar stands for the whole working window, elsewhere for the current clip, so
// the reel time is first made relative to the clip's start. The layout item is moved before the
// bar's layout is drawn, so it appears at this frame's place.
void Replay_DrawPlayhead() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page == REEL_PAGE_SLIDER || s.letterbox > 0.0f) return;
  float position = 0.0f, length = 0.0f;
  if (s.page == REEL_PAGE_CUT) {
    REPLAY_STREAM* working = Replay_GetWorkingStream();
    if (!working) return;
    position = Replay_GetPlayPosition(working);
    length = Replay_GetWindowLength(working);
  } else {
    if (s.current_clip < 0 || s.current_clip >= s.clip_count) return;
    const ReelClipEntry& c = s.save.clips[s.current_clip];
    position = s.playhead - c.start;
    length = c.length;
  }
  const float x = Replay_GetPlayheadX(position, length);
  Replay_MoveSceneItem(REEL_ELEMENT_TIMELINE_BAR, REEL_ITEM_PLAYHEAD, x, -36.0f, 0.0f, 1);
  RDRL::DrawPlayheadAt(x);
}

int32_t Replay_UpdatePickerVisible() { return Replay_GetReelMaker().page != REEL_PAGE_PICKER; }

// The tool grid gives way as soon as an event is selected or the free camera runs, and it belongs
// to the timeline page.
int32_t Replay_UpdateGridItemVisible() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  return s.page == REEL_PAGE_TIMELINE && s.selected_event < 0 && !(s.flags & REEL_FLAG_FREE_CAMERA);
}

GFX_TEXTURE* Replay_BindPreviewTexture() { return Replay_GetPreviewColourTarget(); }

// The title shown while a tool is being configured; tools without a picker title give 0, and the
// caller then prints nothing.
uint32_t Replay_GetPickerTitle(int32_t tool) {
  switch (tool) {
    case REEL_TOOL_CAPTION: return 0x7FB30933u;
    case REEL_TOOL_SOUND: return 0x7164D084u;
    case REEL_TOOL_CAMERA: return 0x859C7C1Au;
    case REEL_TOOL_OVERLAY: return 0x94BADCB2u;
    case REEL_TOOL_FADE: return 0x68D03844u;
    default: return 0;
  }
}

// The lists are drawn under the GUI view, and the view in force before is put back afterwards.
// Without a picker record nothing is drawn and the view stays as it was.
void Replay_DrawPickerList(MENU_PROCESS* menu) {
  if (!Replay_GetPickerListRecord()) return;
  alignas(16) GFX_VIEW kept;
  const int32_t had = Gfx_CopyCurrentView(&kept);
  Gfx_SetView(GameText_GetGuiView());
  VelkoMenu_DrawLists(menu);
  Gfx_SetView(had ? &kept : nullptr);
}

// ---------------------------------------------------------------- editing screen

const uint32_t REEL_ITEM_GRID_CELLS[REEL_GRID_CELLS] = {
    "reel_grid_cell_1"_kzhash, "reel_grid_cell_2"_kzhash, "reel_grid_cell_3"_kzhash,  "reel_grid_cell_4"_kzhash,
    "reel_grid_cell_5"_kzhash, "reel_grid_cell_6"_kzhash, "reel_grid_cell_7"_kzhash,  "reel_grid_cell_8"_kzhash,
    "reel_grid_cell_9"_kzhash, "reel_grid_cell_10"_kzhash, "reel_grid_cell_11"_kzhash};

namespace reel_drawing_local {

// The preview colour target over the element's box, its first row on top:
// a callback element is handed the layer's offset, to which its own adds.
void DrawPreview(const MENU_DRAW_CALL* call) {
  GFX_TEXTURE* preview = Replay_BindPreviewTexture();
  if (!preview || !call || !call->element) return;
  float box[4];
  for (int k = 0; k < 4; ++k) box[k] = call->element->offset[k] + (call->offset ? call->offset[k] : 0.0f);
  // A box without width or height is skipped. The preview is then stretched over the whole box, so
  // the layout's box decides the proportions it is seen in.
  if (!(box[2] > 0.0f && box[3] > 0.0f)) return;
  float rect[4];
  CanvasRect(box[0], box[0] + box[2], box[1], box[3], rect);
  ScreenRect(rect, 0xFFFFFFFFu, static_cast<float>(Gfx_GetBackBufferWidth()),
             static_cast<float>(Gfx_GetBackBufferHeight()), preview);
}

void ShowGridCell(const MENU_ELEMENT_CONTEXT* c) {
  VelkoMenu_SetItemVisible(reinterpret_cast<MENU_SCENE_ITEM*>(c->item), Replay_UpdateGridItemVisible());
}
void ShowUnlessPicker(const MENU_ELEMENT_CONTEXT* c) {
  VelkoMenu_SetItemVisible(reinterpret_cast<MENU_SCENE_ITEM*>(c->item), Replay_UpdatePickerVisible());
}

// The cell number comes through the binding's parameter, a pointer into EDITING_BINDINGS::cells.
// The cell of the tool under the cursor takes the lit colour but keeps its own alpha; when there
// is no text for the cell, nothing is printed.
void PrintGridCell(const MENU_ELEMENT_CONTEXT* c) {
  const int32_t cell = *static_cast<const int32_t*>(c->parameter);
  if (Replay_UpdateGridItemHighlight(Replay_GetGridTool()) == cell)
    c->text->colour = (c->text->colour & 0xFF000000u) | (REEL_GRID_LIT_COLOUR & 0xFFFFFFu);
  if (const uint32_t text = Replay_UpdateGridItemTexts(cell)) PrintWithParameters(c->text, text);
}

// The kind name after a jump, fading to the tool under the cursor; the
// picker's title while a tool is configured there.
void PrintToolHelp(const MENU_ELEMENT_CONTEXT* c) {
  const ReelMakerSession& s = Replay_GetReelMaker();
  KZTEXT* t = c->text;
  if (s.page == REEL_PAGE_PICKER) {
    if (const uint32_t title = Replay_GetPickerTitle(static_cast<int32_t>(Replay_GetConfiguredTool())))
      PrintWithParameters(t, title);
    return;
  }
  if (s.page != REEL_PAGE_TIMELINE) return;
  int32_t kind = 0;
  // The text's own alpha is the full strength of the tool name, and its colour is kept; the kind
  // name has a fixed colour. A grid tool below 0 is shown as tool 0.
  const int32_t alpha = Replay_UpdateToolHelpText(static_cast<int32_t>(t->colour >> 24), s.help_fade, &kind);
  const uint32_t rgb = kind ? 0xF0E68Cu : t->colour & 0xFFFFFFu;
  t->colour = static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | rgb;
  PrintWithParameters(t, kind ? Replay_GetEventKindHelp() : Replay_GetToolNameText(std::max(Replay_GetGridTool(), 0)));
}

void PrintPlayPause(const MENU_ELEMENT_CONTEXT* c) { PrintWithParameters(c->text, Replay_UpdatePlayPauseText()); }

// The binding tables point into this object's own arrays, and the cell texts point at its cells,
// so a copy or a move would leave pointers to the old place. It is held as one static object for
// that reason.
struct EDITING_BINDINGS {
  int32_t cells[REEL_GRID_CELLS];
  VELKO_DRAW_BINDING draws[1];
  VELKO_ITEM_BINDING items[REEL_GRID_CELLS + 1];
  VELKO_TEXT_BINDING texts[REEL_GRID_CELLS + 2];
  VELKO_LAYOUT_BINDINGS bindings;
  EDITING_BINDINGS() {
    draws[0] = {REEL_ITEM_PREVIEW, &DrawPreview, nullptr};
    for (int32_t i = 0; i < REEL_GRID_CELLS; ++i) {
      cells[i] = i + 1;
      items[i] = {REEL_ITEM_GRID_CELLS[i], &ShowGridCell, nullptr};
      texts[i] = {REEL_ITEM_GRID_CELLS[i], REEL_EDITING_TEXT_PART, &PrintGridCell, &cells[i]};
    }
    items[REEL_GRID_CELLS] = {REEL_ITEM_PLAY_PAUSE, &ShowUnlessPicker, nullptr};
    // The two texts after the grid cells are the tool help and the play or pause label; the array
    // sizes and the counts in bindings must grow with any addition here.
    texts[REEL_GRID_CELLS] = {REEL_ITEM_TOOL_HELP, REEL_EDITING_TEXT_PART, &PrintToolHelp, nullptr};
    texts[REEL_GRID_CELLS + 1] = {REEL_ITEM_PLAY_PAUSE, REEL_EDITING_TEXT_PART, &PrintPlayPause, nullptr};
    bindings = {nullptr, 0, nullptr, 0, draws, 1, nullptr, 0, items, REEL_GRID_CELLS + 1, texts, REEL_GRID_CELLS + 2};
  }
};

}  // namespace reel_drawing_local

// The plain legend is printed as it is, the others with the parameter handlers that expand their
// tokens. A value without a text leaves the item as it was.
void Replay_UpdateButtonLegend(MENU_PROCESS*, int32_t value, KZTEXT* text) {
  const uint32_t id = Replay_GetButtonLegendText(static_cast<uint32_t>(value));
  if (!text || !id) return;
  if (static_cast<uint32_t>(value) == REEL_LEGEND_PLAIN)
    text->PrintText(id, nullptr);
  else
    RDRL::PrintWithParameters(text, id);
}

// Built on the first call and kept at one address, which lets Replay_BindEditingScreenLayout tell
// by comparing pointers whether the layout is already bound.
const VELKO_LAYOUT_BINDINGS* Replay_GetEditingScreenBindings() {
  static const RDRL::EDITING_BINDINGS table;
  return &table.bindings;
}

MENU_LAYOUT* Replay_BindEditingScreenLayout() {
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, REEL_LAYOUT_CONTEXT, REEL_EDITING_LAYOUT, LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  // Bound once per loaded layout: repeated calls find these bindings in place and leave the layout
  // alone. A newly loaded one does not have them yet and is bound again.
  if (layout && VelkoMenu_GetLayoutBindings(layout) != Replay_GetEditingScreenBindings())
    VelkoMenu_BindLayoutElements(layout, Replay_GetEditingScreenBindings(), 1, REEL_LAYOUT_CONTEXT);
  return layout;
}

// ---------------------------------------------------------------- bars

uint32_t Replay_GetSelectionColour(float start, float end) {
  // With start 4, an end of 4.2 is red, 4.5 yellow and 5 green. An end before the start is red
  // too.
  constexpr uint32_t kYellow = 0xFFBFBF00u, kRed = 0xFFBF0000u, kGreen = 0xFF008000u;
  return end < start + 0.25f ? kRed : end < start + 1.0f ? kYellow : kGreen;
}

namespace reel_drawing_local {

// The timeline bar: 324 units about the centre; the memory bar 245 units
// from (-248.5, -140).
constexpr float kBarLeft = -162.0f, kBarWidth = 324.0f, kBarY = -36.0f, kBarHeight = 12.0f;
constexpr float kMemoryLeft = -248.5f, kMemoryY = -140.0f, kMemoryHeight = 10.0f;

// A quad of the UI canvas (x right, y up, about the centre) drawn in the
// back buffer's pixels.
void Fill(uint32_t colour, float x0, float x1, float y, float height) {
  // An empty or reversed box draws nothing, which lets callers pass zero widths, such as an empty
  // slider or the letterbox's side bands.
  if (!(x1 > x0 && height > 0.0f)) return;
  float rect[4];
  CanvasRect(x0, x1, y, height, rect);
  ScreenRect(rect, colour, static_cast<float>(Gfx_GetBackBufferWidth()), static_cast<float>(Gfx_GetBackBufferHeight()));
}

// x on the timeline bar of t over [start, start + length].
float BarX(float t, float start, float length) {
  // In a clip from 10 with length 8, time 12 is a quarter of the way and gives -81. Times outside
  // the clip stick to the nearer end of the bar.
  return length > 0.0f ? kBarLeft + std::clamp((t - start) / length, 0.0f, 1.0f) * kBarWidth : kBarLeft;
}

const ReelClipEntry* CurrentClip(const ReelMakerSession& s) {
  return s.current_clip >= 0 && s.current_clip < s.clip_count ? &s.save.clips[s.current_clip] : nullptr;
}

// An element drawn as its layout gives it, when the package bound it.
void DrawElement(int32_t element) {
  auto* layout = static_cast<MENU_LAYOUT*>(const_cast<void*>(Replay_GetReelLayoutElement(element)));
  if (layout) VelkoMenu_DrawLayout(layout, nullptr, nullptr, 0, VelkoMenu_GetMainProcess(), 1);
}

void DrawPlayheadAt(float x) {
  const UI_CANVAS_VIEW view;
  // Two units wide and reaching two beyond the bar above and below, from -38 to -22. It is filled
  // before the layout is drawn, so the layout's own items come on top.
  Fill(REEL_PLAYHEAD_COLOUR, x - 1.0f, x + 1.0f, kBarY - 2.0f, kBarHeight + 4.0f);
  DrawElement(REEL_ELEMENT_TIMELINE_BAR);
}

}  // namespace reel_drawing_local

void Replay_DrawClipBar() {
  ReelMakerSession& s = Replay_GetReelMaker();
  if (s.letterbox != 0.0f) return;
  const UI_CANVAS_VIEW view;
  float x = RDRL::kMemoryLeft;
  for (int32_t i = 0; i < s.clip_count && i < REEL_CLIP_ENTRIES; ++i) {
    const float w = Replay_GetClipSegmentWidth(s.save.clips[i].size, s.buffer_size);
    RDRL::Fill(i == s.current_clip ? REEL_CURRENT_CLIP_COLOUR : REEL_CLIP_COLOUR, x, x + w, RDRL::kMemoryY,
               RDRL::kMemoryHeight);
    x += w;
  }
  // Set before the layout is drawn, counting clips from 1.
  s.label_clip = s.current_clip + 1;
  RDRL::DrawElement(REEL_ELEMENT_MEMORY_BAR);
}

void Replay_UpdateSliderBar() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page != REEL_PAGE_SLIDER) return;
  const REEL_SLIDER_RANGE r = Replay_GetSliderRange(static_cast<int32_t>(Replay_GetConfiguredTool()), s.slider_stage);
  const float span = r.maximum - r.minimum;
  // The filled part of the slider: a value of 0.75 in a range of 0.5 to 1.5 gives 0.25, so the
  // fill runs from -142 to -117. A range without width gives an empty bar instead of a division by
  // zero.
  const float f = span > 0.0f ? std::clamp((s.slider_value - r.minimum) / span, 0.0f, 1.0f) : 0.0f;
  constexpr float kX = -142.0f, kY = -40.0f, kLength = 100.0f, kHeight = 12.0f;
  Replay_MoveSceneItem(REEL_ELEMENT_SLIDER, REEL_ITEM_SLIDER_BAR, kX, kY, 100.0f, 1);
  const UI_CANVAS_VIEW view;
  RDRL::Fill(REEL_SLIDER_COLOUR, kX, kX + f * kLength, kY, kHeight);
  RDRL::DrawElement(REEL_ELEMENT_SLIDER);
}

// Draws the span being marked, on the cut page over the working window and elsewhere over the
// current clip. While the second mark is open the band runs to the play position, so it follows
// playback.
void Replay_DrawCutMarks() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.letterbox > 0.0f || s.page == REEL_PAGE_SLIDER) return;
  float start = 0.0f, length = 0.0f, from = 0.0f, to = 0.0f;
  uint32_t colour = 0;
  if (s.page == REEL_PAGE_CUT) {
    REPLAY_STREAM* working = Replay_GetWorkingStream();
    if (!working || s.in_mark < 0.0f) return;
    length = Replay_GetWindowLength(working);
    from = s.in_mark;
    const int32_t out_set = s.out_mark >= 0.0f;
    to = out_set ? s.out_mark : Replay_GetPlayPosition(working);
    // The span is measured once both marks are set, with the same channel list that the cut uses,
    // so the colour agrees with what Replay_CutClip would need.
    const int32_t fits = out_set && static_cast<int64_t>(Replay_MeasureSpan(working, REEL_CLIP_EXCLUDED_COUNT, from, to,
                                                                              REEL_CLIP_EXCLUDED_CHANNELS)) <=
                                        Replay_GetFreeClipMemory();
    colour = Replay_GetCutSpanColour(from, to, out_set, fits);
  } else {
    const ReelClipEntry* c = RDRL::CurrentClip(s);
    if (!c || !(s.timeline.flags & (REEL_MARKING | REEL_AWAITING)) || s.timeline.mark_start < 0.0f) return;
    start = c->start;
    length = c->length;
    from = s.timeline.mark_start;
    to = s.timeline.mark_end >= 0.0f ? s.timeline.mark_end : s.playhead;
    colour = Replay_GetSelectionColour(from, to);
  }
  const UI_CANVAS_VIEW view;
  // The ends are sorted here because the playhead may stand before the first mark; the colour
  // above was chosen from the unsorted pair.
  RDRL::Fill(colour, RDRL::BarX(std::min(from, to), start, length), RDRL::BarX(std::max(from, to), start, length),
             RDRL::kBarY, RDRL::kBarHeight);
}

namespace reel_drawing_local {
// The span and event markers are drawn on the timeline's pages outside the
// cut page and the slider, with the interface shown.
bool MarkersShown(const ReelMakerSession& s) {
  return s.page != REEL_PAGE_CUT && s.page != REEL_PAGE_SLIDER && !(s.letterbox > 0.0f);
}
}  // namespace reel_drawing_local

void Replay_DrawSpanMarkers() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  const ReelClipEntry* c = RDRL::CurrentClip(s);
  if (!RDRL::MarkersShown(s) || !c) return;
  const UI_CANVAS_VIEW view;
  const float end_time = c->start + c->length;
  const int32_t n = std::min(s.save.event_count, REEL_MAX_EVENTS);
  // Each span start is paired with the next span end in the list, and the search goes on after
  // that end. A start without an end stops the loop. An end beyond the clip is held at the bar's
  // edge by BarX.
  for (int32_t i = 0; i < n; ++i) {
    const ReelEditEvent& a = s.save.events[i];
    if (a.type != REEL_KIND_SPAN_START || a.time < c->start || a.time > end_time) continue;
    int32_t j = i + 1;
    while (j < n && s.save.events[j].type != REEL_KIND_SPAN_END) ++j;
    if (j >= n) break;
    const ReelEditEvent& b = s.save.events[j];
    // The span counts as reversed when the value in the end event's slot_b is below the one in the
    // start event's slot_a.
    const uint32_t colour = b.slot_b.f < a.slot_a.f ? REEL_SPAN_REVERSED_COLOUR : REEL_SPAN_COLOUR;
    // A band along the bar's lower third, below the playhead and the marks.
    RDRL::Fill(colour, RDRL::BarX(a.time, c->start, c->length), RDRL::BarX(b.time, c->start, c->length), RDRL::kBarY,
               RDRL::kBarHeight / 3.0f);
    i = j;
  }
  RDRL::DrawElement(REEL_ELEMENT_SPAN_MARKER);
}

void Replay_DrawEventMarkers() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  const ReelClipEntry* c = RDRL::CurrentClip(s);
  if (!RDRL::MarkersShown(s) || !c) return;
  const UI_CANVAS_VIEW view;
  const int32_t n = std::min(s.save.event_count, REEL_MAX_EVENTS);
  for (int32_t i = 0; i < n; ++i) {
    const ReelEditEvent& e = s.save.events[i];
    // Span starts and ends are left out, as Replay_DrawSpanMarkers shows them as bands.
    if (e.type == REEL_KIND_SPAN_START || e.type == REEL_KIND_SPAN_END || e.type == REEL_KIND_NONE) continue;
    // Both ends of the clip count as inside, so an event exactly on the boundary between two clips
    // is marked on either one.
    if (e.time < c->start || e.time > c->start + c->length) continue;
    const float x = RDRL::BarX(e.time, c->start, c->length);
    RDRL::Fill(REEL_EVENT_MARKER_COLOUR, x - 1.0f, x + 1.0f, RDRL::kBarY + RDRL::kBarHeight, 4.0f);
  }
  RDRL::DrawElement(REEL_ELEMENT_EVENT_MARKER);
}

namespace reel_drawing_local {
// A corner item's point: a rectangle's own corner, moved by its placement.
bool CornerPoint(uint32_t item, float out[2]) {
  // A rectangle item has its own x and y on top of the placement offset; for other kinds the
  // offset alone is the point.
  MENU_ITEM* i = FindElementItem(REEL_ELEMENT_SAFE_FRAME, item);
  if (!i) return false;
  out[0] = i->offset[0];
  out[1] = i->offset[1];
  if (i->kind == MENU_ITEM_RECTANGLE) {
    const auto* r = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(i);
    out[0] += r->x;
    out[1] += r->y;
  }
  return true;
}
}  // namespace reel_drawing_local

// Half the distance between the two corner items gives the frame's half extents: corners at (-300,
// 220) and (300, -220) give 300 and 220. If a corner is missing or the two share an x or a y, the
// whole canvas is used, so the result never has zero size from the layout.
void Replay_PlaceReelSafeFrame() {
  ReelMakerSession& s = Replay_GetReelMaker();
  float a[2], b[2];
  if (RDRL::CornerPoint(REEL_ITEM_SAFE_CORNERS[0], a) && RDRL::CornerPoint(REEL_ITEM_SAFE_CORNERS[1], b) &&
      a[0] != b[0] && a[1] != b[1]) {
    s.safe_half_width = std::fabs(b[0] - a[0]) * 0.5f;
    s.safe_half_height = std::fabs(b[1] - a[1]) * 0.5f;
    return;
  }
  VelkoMenu_GetCanvasHalfExtents(&s.safe_half_width, &s.safe_half_height);
}

void Replay_DrawLetterbox() {
  ReelMakerSession& s = Replay_GetReelMaker();
  // The bands appear at once when the letterbox value reaches 0.75; below that nothing is drawn.
  if (s.letterbox < 0.75f) return;
  if (!(s.safe_half_width > 0.0f && s.safe_half_height > 0.0f)) Replay_PlaceReelSafeFrame();
  const float hw = s.safe_half_width, hh = s.safe_half_height;
  // The 16:9 picture as wide as the frame, or as high when that is taller.
  float pw = hw, ph = hw * 9.0f / 16.0f;
  // With half extents 320 and 240 the picture is 320 by 180, leaving bands 60 high. With 320 and
  // 150 the height limits it: ph is 150, pw about 266.7, and the bands stand at the sides.
  if (ph > hh) {
    ph = hh;
    pw = hh * 16.0f / 9.0f;
  }
  // While a photo state is set the picture shrinks by 4.5% of the frame's full width on every
  // side: 28.8 for a half width of 320, turning 320 by 180 into 291.2 by 151.2.
  if (s.flags & REEL_FLAG_PHOTO_MASK) {
    const float in = 0.045f * 2.0f * hw;
    pw = std::max(0.0f, pw - in);
    ph = std::max(0.0f, ph - in);
  }
  const UI_CANVAS_VIEW view;
  // Upper and lower bands take the full width and the side bands just the picture's height, so no
  // two of them overlap and a translucent colour would stay even.
  RDRL::Fill(REEL_LETTERBOX_COLOUR, -hw, hw, ph, hh - ph);
  RDRL::Fill(REEL_LETTERBOX_COLOUR, -hw, hw, -hh, hh - ph);
  RDRL::Fill(REEL_LETTERBOX_COLOUR, -hw, -pw, -ph, 2.0f * ph);
  RDRL::Fill(REEL_LETTERBOX_COLOUR, pw, hw, -ph, 2.0f * ph);
}

// Later calls cover earlier ones: the playhead lies over marks and markers, and the letterbox over
// them all. The safe frame is measured anew in each frame when its layout is there, so a moved
// corner takes effect at once. The help element comes last, over the letterbox, in photo state 1.
void Replay_DrawReelMaker() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.clip_count <= 0 || s.page == REEL_PAGE_SAVING) return;
  if (Replay_GetReelLayoutElement(REEL_ELEMENT_SAFE_FRAME)) Replay_PlaceReelSafeFrame();
  Replay_DrawClipBar();
  Replay_UpdateSliderBar();
  Replay_DrawCutMarks();
  Replay_DrawSpanMarkers();
  Replay_DrawEventMarkers();
  Replay_DrawPlayhead();
  Replay_DrawLetterbox();
  if ((s.flags & REEL_FLAG_PHOTO_MASK) == 1u && s.letterbox >= 0.75f) RDRL::DrawElement(REEL_ELEMENT_HELP);
}

// ---------------------------------------------------------------- caption

int32_t Replay_SetItemColour(GFX_SCENE_NODE* node, uint32_t colour) {
  // Looks for the node's UIColor parameter; a missing node or parameter returns 0 and changes
  // nothing.
  GFX_PARAMETER_HANDLE h{};
  if (!node || !Gfx_FindSceneParameter(node, "UIColor"_kzhash, &h)) return 0;
  Gfx_WriteParameterColor(h, colour);
  return 1;
}

void Replay_DrawPlayerGraphic() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page == REEL_PAGE_CUT || s.page == REEL_PAGE_FREE_CAMERA || s.page == REEL_PAGE_PICKER) return;
  if (!(s.caption_remaining > 0.0f && s.caption_remaining <= s.caption_total)) return;
  // Looked up again here if it is still missing, so a caption can appear even when the layout was
  // loaded after the elements were first searched for.
  if (!RDRL::elements[REEL_ELEMENT_CAPTION])
    RDRL::elements[REEL_ELEMENT_CAPTION] = RDRL::FindLayout(REEL_ELEMENT_NAMES[REEL_ELEMENT_CAPTION]);
  auto* layout = static_cast<MENU_LAYOUT*>(const_cast<void*>(RDRL::elements[REEL_ELEMENT_CAPTION]));
  if (!layout) return;
  // While the caption tool is on its slider or placing page the caption stands at full size,
  // without growing or shrinking, so that it can be judged.
  const bool configuring = Replay_GetConfiguredTool() == REEL_TOOL_CAPTION &&
                           (s.page == REEL_PAGE_SLIDER || s.page == REEL_PAGE_PLACING);
  // In slider stage 1 the slider's live value is the scale, ahead of being stored in
  // caption_scale.
  const float scale = configuring && s.page == REEL_PAGE_SLIDER && s.slider_stage == 1 ? s.slider_value : s.caption_scale;
  const float k = Replay_GetCaptionSize(s.caption_total, s.caption_remaining, configuring) * scale;
  const int32_t style = std::clamp(s.caption_style, 0, 11);
  // The second six styles repeat the first six's colours on the other set.
  const int32_t set = style >= 6 ? 1 : 0;
  // One of the two scene sets is shown and the other hidden, but both are coloured. Style 7, for
  // example, shows set 1 with the colours of row 7.
  for (int32_t i = 0; i < 2; ++i) {
    Replay_SetLayoutItemFlag(i == set, REEL_ELEMENT_CAPTION, REEL_ITEM_CAPTION_SETS[i]);
    GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemSceneByHash(layout, REEL_ITEM_CAPTION_SETS[i]);
    for (int32_t c = 0; c < 2 && scene; ++c)
      Replay_SetItemColour(VelkoMenu_FindSceneNode(scene, REEL_CAPTION_COLOUR_NODES[c]), REEL_CAPTION_COLOURS[style][c]);
  }
  // Nothing is drawn at size 0, which also keeps the divisions below from dividing by zero.
  if (!(k > 0.0f)) return;
  // The canvas seen through a clip box k times smaller and shifted: what
  // the layout puts at p lands at k p + offset, over the current target.
  alignas(16) GFX_VIEW kept;
  alignas(16) GFX_VIEW canvas;
  const int32_t had = RDRL::CanvasOverTarget(&canvas, &kept);
  // With k = 2, caption_x = 100 and a canvas from -320 to 320, the clip box becomes -210 to 110. A
  // point at 50 is then 260 of 320 across, which is where 200 lies on the plain canvas, and that
  // equals 2 * 50 + 100.
  GFX_VIEW_BOX clip = canvas.clip_box;
  clip.first[0] = (clip.first[0] - s.caption_x) / k;
  clip.second[0] = (clip.second[0] - s.caption_x) / k;
  clip.first[1] = (clip.first[1] - s.caption_y) / k;
  clip.second[1] = (clip.second[1] - s.caption_y) / k;
  canvas.SetClipRect(&clip);
  Gfx_SetView(&canvas);
  VelkoMenu_DrawLayout(layout, nullptr, nullptr, 1, VelkoMenu_GetMainProcess(), 1);
  Gfx_SetView(had ? &kept : nullptr);
}

// Returns 1 when the overlay was drawn and 0 when there is none, it has no layout, or it is not
// both ready and visible.
int32_t Replay_DrawReelOverlay() {
  OVERLAY_ELEMENT* e = Replay_GetShownReelOverlay();
  if (!e || !e->layout || e->state != OVERLAY_STATE_READY || !(e->flags & OVERLAY_FLAG_VISIBLE)) return 0;
  // Whatever the frame's overlay update did, the items stand at reel time.
  Overlay_SetElementTime(e, Replay_GetReelMaker().overlay_time);
  alignas(16) GFX_VIEW kept;
  alignas(16) GFX_VIEW canvas;
  const int32_t had = RDRL::CanvasOverTarget(&canvas, &kept);
  Gfx_SetView(&canvas);
  // Its texts and materials read the element's parameters (the filler's).
  Overlay_InstallTextHandler();
  // The element is made current for the text handler and for the overlay code before its layout is
  // drawn. Both are set back to null and the handler removed afterwards, so layouts drawn later
  // don't take their parameters from this element.
  Overlay_SetTextHandlerElement(e);
  Overlay_SetCurrentElement(e);
  Overlay_ResetCurrentElementBlock(e);
  VelkoMenu_DrawLayout(e->layout, nullptr, nullptr, 1, VelkoMenu_GetMainProcess(), 1);
  Overlay_SetCurrentElement(nullptr);
  Overlay_SetTextHandlerElement(nullptr);
  Overlay_RemoveTextHandler();
  Gfx_SetView(had ? &kept : nullptr);
  return 1;
}
