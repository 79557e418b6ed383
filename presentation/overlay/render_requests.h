// Presentation render requests: small live pictures drawn into a texture
// of their own and refreshed from time to time. A client owns the request
// record, fills it through Overlay_RequestRender and keeps it until it
// cancels it; the list is walked once a frame (set-up and completion
// callbacks, a done picture renewed every 16 frames unless its texture is
// static) and the graphics module's frame callback renders the first
// waiting request of the frame, one a frame. Main thread only.
#pragma once
#include <cstdint>

#include "render/resource/texture.h"
#include "render/view/view.h"

class KZHEAPINTERFACE;
struct OVERLAY_RENDER_REQUEST;

using OVERLAY_RENDER_SETUP = void (*)(void* user);
using OVERLAY_RENDER_DRAW = void (*)(void* user, OVERLAY_RENDER_REQUEST* request);
using OVERLAY_RENDER_DONE = void (*)(void* user);

constexpr int32_t OVERLAY_RENDER_NONE = 0;
constexpr int32_t OVERLAY_RENDER_REQUESTED = 1;
constexpr int32_t OVERLAY_RENDER_WAITING = 2;
constexpr int32_t OVERLAY_RENDER_RENDERED = 3;
constexpr int32_t OVERLAY_RENDER_DONE_STATE = 4;
constexpr uint32_t OVERLAY_RENDER_COLOUR_FORMAT = 21;      // A8R8G8B8
constexpr uint32_t OVERLAY_RENDER_DEPTH_FORMAT = 75;       // D24S8

struct OVERLAY_RENDER_REQUEST {
  int32_t surfaces_created = 0;
  int32_t own_memory = 0;
  alignas(16) GFX_VIEW view;
  GFX_TEXTURE* target = nullptr;
  alignas(16) GFX_TEXTURE colour = {};
  alignas(16) GFX_TEXTURE colour2 = {};
  alignas(16) GFX_TEXTURE depth = {};
  void* memory = nullptr;
  OVERLAY_RENDER_SETUP setup = nullptr;
  OVERLAY_RENDER_DRAW draw = nullptr;
  OVERLAY_RENDER_DONE done = nullptr;
  float width = 0.0f, height = 0.0f;
  int32_t extra_targets = 0;
  int32_t backdrop = 0;
  int32_t exact_size = 0;
  void* user = nullptr;
  int32_t state = OVERLAY_RENDER_NONE;
  int32_t frames_done = 0;
  // The target texture is static: a done picture is not renewed by itself.
  // Kept here: the texture record's flag bit 0x400 marks every render
  // target in this engine.
  int32_t static_texture = 0;
  KZHEAPINTERFACE* heap = nullptr;
  OVERLAY_RENDER_REQUEST* next = this;
  OVERLAY_RENDER_REQUEST* previous = this;
};

// What the requests ask of the shell: the front end's heap while its flag
// is set, the match heap while a match runs or starts (null entries or
// answers: no heap, the graphics module's memory is used).
struct OVERLAY_RENDER_SERVICES {
  KZHEAPINTERFACE* (*FrontEndPage_GetRenderHeap)() = nullptr;
  KZHEAPINTERFACE* (*Main_GetMatchRenderHeap)() = nullptr;
};
void Overlay_SetRenderServices(const OVERLAY_RENDER_SERVICES* services);
const OVERLAY_RENDER_SERVICES& Overlay_GetRenderServices();

// Registers the frame callback and marks the list ready (once).
void Overlay_InitRenderCallback();
// Takes every request out and marks the list not ready (program end, tests).
void Overlay_ShutdownRenderRequests();
int32_t Overlay_RequestRender(OVERLAY_RENDER_REQUEST* request, OVERLAY_RENDER_SETUP setup, float width, float height,
                              OVERLAY_RENDER_DRAW draw, OVERLAY_RENDER_DONE done, int32_t extra_targets,
                              int32_t backdrop, KZHEAPINTERFACE* heap, void* user, int32_t exact_size,
                              int32_t own_memory);
int32_t Overlay_RenewRender(OVERLAY_RENDER_REQUEST* request);
void Overlay_CancelRender(OVERLAY_RENDER_REQUEST* request);
GFX_TEXTURE* Overlay_GetRenderTexture(OVERLAY_RENDER_REQUEST* request);
void Overlay_SelectRenderRequest();
void Overlay_RenderRequestFrame();
// The request the frame callback renders next, or null.
OVERLAY_RENDER_REQUEST* Overlay_GetSelectedRenderRequest();
