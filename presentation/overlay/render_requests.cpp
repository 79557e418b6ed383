/*
 * Moves a list of picture requests through a small state machine and draws at most one per frame
 * into its own texture. The walk in Overlay_SelectRenderRequest runs a new request's set-up, makes
 * it WAITING and picks the first waiting one; the graphics frame callback then draws that one and
 * marks it RENDERED. The next walk reports completion, and later walks count frames until the
 * picture is requested again. Walk and callback alternate through the busy flag, and requests are
 * refused until Overlay_InitRenderCallback has run.
 */
#include "presentation/overlay/render_requests.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "presentation/overlay/presentation_gate.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/device/headless_device.h"
#include "render/effects/fullscreen_effects.h"

namespace render_requests_local {

// Head of a circular list, not a request itself; its links point back to it while the list is
// empty.
OVERLAY_RENDER_REQUEST sentinel;
int32_t ready = 0;
// Set by the walk and cleared by the frame callback, so a second walk before the callback returns
// at once.
int32_t busy = 0;
OVERLAY_RENDER_REQUEST* chosen = nullptr;
OVERLAY_RENDER_SERVICES services;
constexpr int32_t kRenewFrames = 15;
constexpr uint32_t kFileHash = Util_HashNameConst("render_requests");

void Unlink(OVERLAY_RENDER_REQUEST* r) {
  r->previous->next = r->next;
  r->next->previous = r->previous;
  // Self-links are what Linked reads as "in no list", so they must be restored for the request to
  // be added again later.
  r->next = r->previous = r;
}

void LinkAtEnd(OVERLAY_RENDER_REQUEST* r) {
  r->previous = sentinel.previous;
  r->next = &sentinel;
  sentinel.previous->next = r;
  sentinel.previous = r;
}

bool Linked(const OVERLAY_RENDER_REQUEST* r) { return r->next != r; }

void ReleaseSurfaces(OVERLAY_RENDER_REQUEST* r) {
  if (!r->surfaces_created) return;
  Gfx_ReleaseTexture(&r->colour);
  if (r->extra_targets) {
    Gfx_ReleaseTexture(&r->colour2);
    Gfx_ReleaseTexture(&r->depth);
  }
  // Freed only after the colour texture that was created in this memory has been released.
  if (r->memory && r->heap) r->heap->Free(r->memory, kFileHash, 1);
  r->memory = nullptr;
  r->colour = GFX_TEXTURE{};
  r->colour2 = GFX_TEXTURE{};
  r->depth = GFX_TEXTURE{};
  r->target = nullptr;
  r->surfaces_created = 0;
}

int32_t CreateSurfaces(OVERLAY_RENDER_REQUEST* r) {
  // Existing surfaces are reused whatever size is asked now, so a renewal draws into the same
  // texture; a new size takes a cancel first.
  if (r->surfaces_created) return 1;
  uint32_t w = static_cast<uint32_t>(r->width), h = static_cast<uint32_t>(r->height);
  if (!r->exact_size) {
    if (const GFX_TEXTURE* back = Gfx_GetBackBuffer()) {
      if (w > back->width) w = back->width;
      if (h > back->height) h = back->height;
    }
  }
  // The conversion above drops fractions, so a side below 1.0 becomes 0 and is refused.
  if (w == 0 || h == 0) return 0;
  void* memory = nullptr;
  // Only the colour target is placed in heap memory, and this mode fails without a heap; the extra
  // targets are created with a null memory pointer.
  if (r->own_memory) {
    uint32_t size = 0, alignment = 0;
    if (!r->heap || !Gfx_ComputeTextureSize(OVERLAY_RENDER_COLOUR_FORMAT, w, h, 1, 1, 1, &size, &alignment, 1, nullptr))
      return 0;
    memory = r->heap->Alloc(size, alignment ? alignment : 16, 0, kFileHash, 2);
    if (!memory) return 0;
  }
  if (!Gfx_CreateRenderTarget(&r->colour, OVERLAY_RENDER_COLOUR_FORMAT, w, h, 1, 1, 1, nullptr, memory, 0)) {
    // r->memory is not set yet, so the block must be freed here or its address would be lost.
    if (memory) r->heap->Free(memory, kFileHash, 3);
    return 0;
  }
  if (r->extra_targets) {
    Gfx_CreateRenderTarget(&r->colour2, OVERLAY_RENDER_COLOUR_FORMAT, w, h, 1, 1, 1, nullptr, nullptr, 0);
    Gfx_CreateRenderTarget(&r->depth, OVERLAY_RENDER_DEPTH_FORMAT, w, h, 1, 1, 1, nullptr, nullptr, 0);
  }
  r->memory = memory;
  r->target = &r->colour;
  r->surfaces_created = 1;
  return 1;
}

void FrameCallback(void*) { Overlay_RenderRequestFrame(); }

}  // namespace render_requests_local

namespace RRL = render_requests_local;

void Overlay_SetRenderServices(const OVERLAY_RENDER_SERVICES* services) {
  RRL::services = services ? *services : OVERLAY_RENDER_SERVICES{};
}

const OVERLAY_RENDER_SERVICES& Overlay_GetRenderServices() { return RRL::services; }

void Overlay_InitRenderCallback() {
  if (RRL::ready) return;
  Gfx_RegisterFrameCallback(&RRL::FrameCallback, nullptr);
  RRL::ready = 1;
}

// Each cancel unlinks the first request, which is what ends the loop. The records belong to their
// clients and are not freed.
void Overlay_ShutdownRenderRequests() {
  while (RRL::Linked(&RRL::sentinel)) Overlay_CancelRender(RRL::sentinel.next);
  Gfx_RemoveFrameCallback(&RRL::FrameCallback, nullptr);
  RRL::ready = 0;
  RRL::busy = 0;
  RRL::chosen = nullptr;
}

int32_t Overlay_RequestRender(OVERLAY_RENDER_REQUEST* r, OVERLAY_RENDER_SETUP setup, float width, float height,
                              OVERLAY_RENDER_DRAW draw, OVERLAY_RENDER_DONE done, int32_t extra_targets,
                              int32_t backdrop, KZHEAPINTERFACE* heap, void* user, int32_t exact_size,
                              int32_t own_memory) {
  if (!r || !draw || !RRL::ready) return 0;
  if (!exact_size) {
    if (const GFX_TEXTURE* back = Gfx_GetBackBuffer()) {
      const float bw = static_cast<float>(back->width), bh = static_cast<float>(back->height);
      // Shrinks to the back buffer while keeping the aspect ratio, width first. With a 1280x720
      // buffer, 2000x2000 becomes 1280x1280 here and 720x720 in the height step.
      if (width > bw && width > 0.0f) {
        height *= bw / width;
        width = bw;
      }
      if (height > bh && height > 0.0f) {
        width *= bh / height;
        height = bh;
      }
    }
  }
  r->setup = setup;
  r->draw = draw;
  r->done = done;
  r->extra_targets = extra_targets;
  r->backdrop = backdrop;
  r->exact_size = exact_size;
  r->own_memory = own_memory;
  r->width = width;
  r->height = height;
  r->user = user;
  // A heap passed by the caller wins, then the front end's, then the match's.
  if (!heap) {
    if (RRL::services.FrontEndPage_GetRenderHeap) heap = RRL::services.FrontEndPage_GetRenderHeap();
    if (!heap && RRL::services.Main_GetMatchRenderHeap) heap = RRL::services.Main_GetMatchRenderHeap();
  }
  r->heap = heap;
  // On failure the state and the place in the list stay as they were, but the parameters above are
  // already overwritten.
  if (!RRL::CreateSurfaces(r)) return 0;
  r->state = OVERLAY_RENDER_REQUESTED;
  // A renewed request is still linked and keeps its place; linking it a second time would corrupt
  // the list.
  if (!RRL::Linked(r)) RRL::LinkAtEnd(r);
  return 1;
}

// Feeds the stored parameters back in. After a cancel the stored draw callback is null, so this
// returns 0.
int32_t Overlay_RenewRender(OVERLAY_RENDER_REQUEST* r) {
  if (!r) return 0;
  return Overlay_RequestRender(r, r->setup, r->width, r->height, r->draw, r->done, r->extra_targets, r->backdrop,
                               r->heap, r->user, r->exact_size, r->own_memory);
}

void Overlay_CancelRender(OVERLAY_RENDER_REQUEST* r) {
  if (!r) return;
  RRL::ReleaseSurfaces(r);
  // Keeps the frame callback from drawing into surfaces that were just released.
  if (RRL::chosen == r) RRL::chosen = nullptr;
  if (RRL::Linked(r)) RRL::Unlink(r);
  r->state = OVERLAY_RENDER_NONE;
  r->frames_done = 0;
  r->draw = nullptr;
  r->width = r->height = 0.0f;
}

// Answers as soon as a request is accepted, so the texture may not be drawn yet; during a renewal
// it is the same texture as before.
GFX_TEXTURE* Overlay_GetRenderTexture(OVERLAY_RENDER_REQUEST* r) {
  return r && r->surfaces_created && r->state != OVERLAY_RENDER_NONE ? r->target : nullptr;
}

void Overlay_SelectRenderRequest() {
  if (!RRL::ready || RRL::busy) return;
  RRL::busy = 1;
  RRL::chosen = nullptr;
  for (OVERLAY_RENDER_REQUEST* r = RRL::sentinel.next; r != &RRL::sentinel;) {
    OVERLAY_RENDER_REQUEST* next = r->next;
    switch (r->state) {
      case OVERLAY_RENDER_REQUESTED:
        if (r->setup) r->setup(r->user);
        r->state = OVERLAY_RENDER_WAITING;
        break;
      case OVERLAY_RENDER_RENDERED:
        if (r->done) r->done(r->user);
        r->state = OVERLAY_RENDER_DONE_STATE;
        r->frames_done = 0;
        break;
      case OVERLAY_RENDER_DONE_STATE:
        ++r->frames_done;
        if (r->static_texture) break;
        // Counts 1 to 15 pass and the 16th renews. The request is then REQUESTED again, so its
        // set-up runs in the next walk.
        if (r->frames_done > RRL::kRenewFrames) {
          r->frames_done = 0;
          Overlay_RenewRender(r);
        }
        break;
      default: break;
    }
    r = next;
  }
  // Runs after the states have advanced, so a request set up just above can be drawn this frame.
  // Earlier list entries go first.
  for (OVERLAY_RENDER_REQUEST* r = RRL::sentinel.next; r != &RRL::sentinel; r = r->next)
    if (r->state == OVERLAY_RENDER_WAITING) {
      RRL::chosen = r;
      break;
    }
}

OVERLAY_RENDER_REQUEST* Overlay_GetSelectedRenderRequest() { return RRL::chosen; }

void Overlay_RenderRequestFrame() {
  // Cleared ahead of the early returns; otherwise a frame with nothing to draw would block every
  // later walk.
  RRL::busy = 0;
  OVERLAY_RENDER_REQUEST* r = RRL::chosen;
  RRL::chosen = nullptr;
  // A request asked for again since the walk is back in REQUESTED and must wait for its set-up.
  if (!r || !r->target || !r->draw || r->state != OVERLAY_RENDER_WAITING) return;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // The request stays WAITING here, so a later walk can choose it again.
  if (!buffer || !writer) return;
  GFX_TEXTURE_STAGE_MODES modes[2];
  // Stage 0 takes the colour target and stage 4 the depth target; the previous bindings are kept
  // to be put back after drawing.
  GFX_TEXTURE* kept[2] = {Gfx_GetTextureStage(buffer, 0, &modes[0]), Gfx_GetTextureStage(buffer, 4, &modes[1])};
  // The picture is drawn straight into its texture, so no copy follows.
  Gfx_SetTextureStage(buffer, 0, r->target, nullptr);
  Gfx_SetTextureStage(buffer, 4, r->extra_targets ? &r->depth : nullptr, nullptr);
  Gfx_ClearColor(writer, r->extra_targets, 1.0f, 0, r->extra_targets, 0x00000000u, 1);
  const float w = static_cast<float>(r->target->width), h = static_cast<float>(r->target->height);
  Gfx_InitPerspectiveView(&r->view, r->target);
  const GFX_VIEW_BOX viewport{{0.0f, 0.0f, 0.0f, 0.0f}, {w, h, 1.0f, 0.0f}};
  r->view.SetViewport(&viewport);
  const KZVECTOR4 eye{0.0f, 130.0f, 410.0f, 1.0f}, at{0.0f, 140.0f, 0.0f, 1.0f};
  r->view.LookAt(&eye, &at);
  r->view.SetXScale(1, 65.0f / 18.0f);
  Overlay_FitViewToAspect(&r->view, w, h);
  alignas(16) GFX_VIEW kept_view;
  const int32_t had_view = Gfx_CopyCurrentView(&kept_view);
  Gfx_SetView(&r->view);
  r->draw(r->user, r);
  if (r->backdrop) Gfx_DrawTextureQuad(0.0f, 0.0f, nullptr, w, h);
  // View and stages are restored because this draws into the current command buffer; later
  // commands would otherwise still target the request's texture.
  Gfx_SetView(had_view ? &kept_view : nullptr);
  Gfx_SetTextureStage(buffer, 0, kept[0], &modes[0]);
  Gfx_SetTextureStage(buffer, 4, kept[1], &modes[1]);
  r->state = OVERLAY_RENDER_RENDERED;
  r->frames_done = 0;
}
