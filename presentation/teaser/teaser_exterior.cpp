/*
 * Picks a day or night exterior picture for the current venue, loads it with its overlay element,
 * and shows it as a slowly panning, zooming backdrop. Prepare chooses the path that
 * RequestPackages loads, GetLoadState reports when both packages are in, and Start builds the box
 * that Update moves and Draw paints. Stop only hides the element, while ReleasePackages gives the
 * packages back. Outside calls go through a shared service table whose entries are tested for null
 * before use.
 */
#include "presentation/teaser/teaser_exterior.h"

#include <cmath>
#include <cstdio>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/roster/history/arena_records.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/command/render_targets.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_primitives.h"

// Each row has a count of 1 in exactly one of its two picture columns, so a listed venue has
// either a day or a night picture, not both.
const EXTERIOR_VENUE_ROW EXTERIOR_VENUE_TABLE[EXTERIOR_VENUE_ROWS] = {
    {1, 1, 0},  {2, 1, 0},  {3, 1, 0},  {6, 1, 0},  {8, 0, 1},  {9, 0, 1},  {10, 0, 1}, {13, 1, 0}, {15, 0, 1},
    {17, 1, 0}, {18, 1, 0}, {19, 0, 1}, {21, 0, 1}, {22, 1, 0}, {26, 0, 1}, {28, 0, 1}, {29, 1, 0}, {31, 1, 0},
};

namespace teaser_exterior_local {

TEASER_EXTERIOR_SERVICES services;
constexpr uint32_t kFileHash = "teaser_exterior.cpp"_kzhash;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }
float Random() { return Util_RandomBitsToFloat(Draw()); }
SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The first bound texture item of the exterior context.
GFX_TEXTURE* FirstTexture() {
  KZRESOURCECONTEXT* context = Util_FindContext(&Util_GetResourceRegistry().contexts, EXTERIOR_IMAGE_CONTEXT);
  KZPACKAGE_HEADER* h = context ? context->header : nullptr;
  for (uint32_t i = 0; h && i < h->item_count; ++i) {
    RESOURCE_ITEM* item = h->Item(i);
    if (!item || item->type_hash != EXTERIOR_TEXTURE_TYPE || !Util_IsResourceItemBound(context, item)) continue;
    uint32_t room = 0;
    // The first bound texture item decides the result, even if its data chunk comes back null. The
    // pointer refers to data held by the context, so the caller doesn't own it.
    return static_cast<GFX_TEXTURE*>(Util_FindResourceChunk(item, h, KZRESOURCE_DATA_KIND, &room));
  }
  return nullptr;
}

}  // namespace teaser_exterior_local

namespace TXL = teaser_exterior_local;

void Presentation_SetTeaserExteriorServices(const TEASER_EXTERIOR_SERVICES* s) {
  // The table is copied, so the caller's struct need not outlive the call; null restores the
  // defaults.
  TXL::services = s ? *s : TEASER_EXTERIOR_SERVICES{};
}
const TEASER_EXTERIOR_SERVICES& Presentation_GetTeaserExteriorServices() { return TXL::services; }

void EXTERIOR_IMAGE::Clear() {
  available = 0;
  texture = nullptr;
  element = nullptr;
}

void EXTERIOR_IMAGE::Prepare() {
  // Clearing first means every early return below leaves available at 0.
  Clear();
  const STADIUMDATA* venue = GameMode_GetVenue();
  if (!venue) return;
  // The signed 11-bit venue id.
  const int32_t id = static_cast<int32_t>(venue->word48 << 21) >> 21;
  const EXTERIOR_VENUE_ROW* row = nullptr;
  for (const EXTERIOR_VENUE_ROW& r : EXTERIOR_VENUE_TABLE)
    if (r.venue == id) row = &r;
  if (!row) return;
  const int32_t hour = TXL::services.Schedule_GetGameHour ? TXL::services.Schedule_GetGameHour() : -1;
  // An unknown hour (-1) counts as night, as does 19 or later.
  const bool want_night = hour < 0 || hour >= 19;
  bool night;
  // A venue with only night pictures gets none at hour 14, whereas one with only day pictures uses
  // them at any hour. The random choice needs both kinds and a night hour.
  if (row->day_pictures == 0) {
    if (!want_night || row->night_pictures == 0) return;
    night = true;
  } else if (!want_night || row->night_pictures == 0) {
    night = false;
  } else {
    night = (TXL::Draw() & 1u) != 0;
  }
  const int32_t count = night ? row->night_pictures : row->day_pictures;
  // Numbers start at 1. With a count of 1 the result is always 1, yet a random value is still
  // drawn.
  const int32_t number = 1 + static_cast<int32_t>(TXL::Draw() % static_cast<uint32_t>(count));
  char narrow[32];
  // Id 13 by day with number 1 gives exterior013_d01.iff.
  std::snprintf(narrow, sizeof narrow, "exterior%03d_%c%02d.iff", id, night ? 'n' : 'd', number);
  for (int32_t i = 0; i < 127 && (path[i] = static_cast<char16_t>(narrow[i])) != 0; ++i) {
  }
  path[127] = 0;
  available = 1;
}

void EXTERIOR_IMAGE::RequestPackages() {
  // held remembers whether the cache accepted the picture, so that ReleasePackages gives back only
  // what was acquired.
  held = GameMode_AcquireSharedResource(TXL::Cache(), EXTERIOR_IMAGE_CONTEXT, path, nullptr, nullptr, 0, TXL::kFileHash,
                                        __LINE__)
             ? 1
             : 0;
  if (TXL::services.Overlay_LoadElementPackage) TXL::services.Overlay_LoadElementPackage(EXTERIOR_IMAGE_ELEMENT);
}

void EXTERIOR_IMAGE::ReleasePackages() {
  if (TXL::services.Overlay_UnloadElementPackage) TXL::services.Overlay_UnloadElementPackage(EXTERIOR_IMAGE_ELEMENT);
  if (held) GameMode_ReleaseSharedResource(TXL::Cache(), EXTERIOR_IMAGE_CONTEXT, nullptr);
  held = 0;
}

// Returns 0 while loading, 1 when both packages are ready and 2 on failure. Before a successful
// RequestPackages, held is 0 and the answer is 2.
int32_t EXTERIOR_IMAGE::GetLoadState() {
  // A picture refused by the cache, or an element package nothing can load,
  // never comes: the load has failed, or the teaser would hold the start of
  // play for ever.
  if (!held || !TXL::services.Overlay_IsElementPackageLoaded) return 2;
  const int32_t picture = held && GameMode_IsSharedResourceReady(TXL::Cache(), EXTERIOR_IMAGE_CONTEXT);
  const int32_t element_package =
      TXL::services.Overlay_IsElementPackageLoaded && TXL::services.Overlay_IsElementPackageLoaded(EXTERIOR_IMAGE_ELEMENT);
  return picture && element_package ? 1 : 0;
}

void EXTERIOR_IMAGE::Start(float duration) {
  texture = TXL::FirstTexture();
  element = Overlay_Show(Overlay_GetManager(), EXTERIOR_IMAGE_ELEMENT, 1);
  if (element) {
    // Without auto-hide and with the largest float as time left, the element stays up until Stop
    // hides it.
    element->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
    element->display_time_left = 3.4028235e38f;
  }
  VelkoMenu_SetupUiView(&view);
  const float vx0 = view.clip_box.first[0], vy0 = view.clip_box.first[1];
  const float vx1 = view.clip_box.second[0], vy1 = view.clip_box.second[1];
  // The box runs top to bottom: its extents by magnitude.
  const float vw = std::fabs(vx1 - vx0), vh = std::fabs(vy1 - vy0);
  // A missing texture or zero height counts as square.
  const float aspect = texture && texture->height ? static_cast<float>(texture->width) / texture->height : 1.0f;
  float w = vw, h = vh;
  // The picture covers the view and keeps its proportions: in a 1600 by 900 view, a 2:1 picture
  // becomes 1800 by 900 and a square one 1600 by 1600.
  if (vh != 0.0f && aspect > vw / vh) w = vh * aspect;
  else h = aspect != 0.0f ? vw / aspect : vh;
  const float cx = 0.5f * (vx0 + vx1), cy = 0.5f * (vy0 + vy1);
  current[0] = cx - 0.5f * w;
  current[1] = cx + 0.5f * w;
  current[2] = cy - 0.5f * h;
  current[3] = cy + 0.5f * h;
  // Despite its name, this value scales the pan speed: 0.7 moves the box 7 view units per unit of
  // time.
  zoom = 0.6f + 0.4f * TXL::Random();
  pan_angle = static_cast<int32_t>(TXL::Random() * 65536.0f);
  // A faster pan gets a slower zoom: 0.7 gives a rate of 0.9 or -0.9. Positive rates grow the
  // picture, negative ones shrink it.
  zoom_rate = TXL::Random() < 0.6f ? 1.6f - zoom : zoom - 1.6f;
  // Enlarged so that neither the pan nor the zoom uncovers an edge.
  const float a = static_cast<float>(pan_angle) * 6.28318530718f / 65536.0f;
  const float ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
  const float extent = ca >= sa ? current[1] - current[0] : current[3] - current[2];
  // Room for the pan is added on both sides along the dominant axis. A speed value of 0.8 for 5
  // seconds straight along a 1600 extent travels 40, so the scale is 1 + 80 / 1600 = 1.05.
  float scale = 1.0f + (extent != 0.0f ? 2.0f * 10.0f * zoom * duration * (ca >= sa ? ca : sa) / extent : 0.0f);
  // Only a shrinking picture needs this: a rate of -0.8 over 5 seconds gives a factor of 1.16.
  if (zoom_rate < 0.0f) scale *= 1.0f - TXL::Clamp(0.04f * zoom_rate, -0.04f, 0.04f) * duration;
  scale *= 1.05f;
  const float hw = 0.5f * (current[1] - current[0]) * scale, hh = 0.5f * (current[3] - current[2]) * scale;
  current[0] = cx - hw;
  current[1] = cx + hw;
  current[2] = cy - hh;
  current[3] = cy + hh;
  // Update measures its zoom against this enlarged box, so it must be copied after the scaling.
  for (int32_t i = 0; i < 4; ++i) initial[i] = current[i];
}

void EXTERIOR_IMAGE::Stop() {
  // The element is looked up again by its id, so nothing happens if it is no longer there.
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), EXTERIOR_IMAGE_ELEMENT, nullptr))
    Overlay_HideElement(e);
}

void EXTERIOR_IMAGE::Update(MENU_PROCESS*, float dt) {
  const float a = static_cast<float>(pan_angle) * 6.28318530718f / 65536.0f;
  const float dx = std::cos(a), dy = std::sin(a);
  const float n = std::sqrt(dx * dx + dy * dy);
  const float step = 10.0f * zoom * dt / (n > 0.0f ? n : 1.0f);
  // Both edges of an axis shift equally, so panning leaves the size unchanged.
  current[0] += dx * step;
  current[1] += dx * step;
  current[2] += dy * step;
  current[3] += dy * step;
  // The zoom is linear, being a share of the initial size rather than the current one. At rate 1.0
  // and dt 0.5, k is 0.02, so a 2000 wide box gains 20 on each side.
  const float k = TXL::Clamp(0.04f * zoom_rate, -0.04f, 0.04f) * dt;
  const float w0 = initial[1] - initial[0], h0 = initial[3] - initial[2];
  current[0] -= k * w0 / 2.0f;
  current[1] += k * w0 / 2.0f;
  current[2] -= k * h0 / 2.0f;
  current[3] += k * h0 / 2.0f;
}

void EXTERIOR_IMAGE::Draw(MENU_PROCESS*) {
  if (!texture) return;
  GFX_VIEW saved;
  // The caller's view is put back at the end only if there was one to copy.
  const int32_t had = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(&view);
  const uint32_t white = 0xFFFFFFFFu;
  const GFX_PLAIN_VERTEX v[4] = {{current[0], current[2], 0.0f, white, 0.0f, 0.0f},
                                 {current[1], current[2], 0.0f, white, 1.0f, 0.0f},
                                 {current[1], current[3], 0.0f, white, 1.0f, 1.0f},
                                 {current[0], current[3], 0.0f, white, 0.0f, 1.0f}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_FAN, v, 4, texture, nullptr);
  if (had) Gfx_SetView(&saved);
}

int32_t MOVIE_CLIP::IsAvailable() {
  // A clip counts as available only when it has a file, the lookup service is set and that lookup
  // finds the file.
  return file && TXL::services.KZFILE_GetFileInfo && TXL::services.KZFILE_GetFileInfo(file) ? 1 : 0;
}
