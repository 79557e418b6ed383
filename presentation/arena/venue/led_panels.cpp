/*
 * Rotates advertisements on arena panels whose textures hold two pictures, refilling one half
 * while the other is on show. The ads of a loaded package are listed first; then
 * Arena_StartLedPanels binds the scene, shuffles the list and fills half 0. From there
 * Arena_UpdateLedPanels works from one timer: it records a keyframe, eases the slide and takes the
 * hidden half from request to copy. Replay playback writes into the same static state, and the
 * next update holds its own slide back for it. Stopping clears that state with the ad list, so a
 * new start needs the listing again.
 */
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/arena/venue/led_panels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/overlay/presentation_random.h"
#include "render/resource/texture.h"
#include "render/resource/texture_copy.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/view/view.h"

const uint32_t ARENA_LED_SINGLE_NODES[ARENA_LED_SLOTS] = {
    0x1ED00000u, 0x1ED00001u, 0x1ED00002u, 0x1ED00003u, 0x1ED00004u, 0x1ED00005u, 0x1ED00006u,
    0x1ED00007u, 0x1ED00008u, 0x1ED00009u, 0x1ED0000Au, 0x1ED0000Bu, 0x1ED0000Cu, 0x1ED0000Du};
const uint32_t ARENA_LED_PAIRED_NODES[ARENA_LED_SLOTS] = {
    0x1ED00100u, 0x1ED00101u, 0x1ED00102u, 0x1ED00103u, 0x1ED00104u, 0x1ED00105u, 0x1ED00106u,
    0x1ED00107u, 0x1ED00108u, 0x1ED00109u, 0x1ED0010Au, 0x1ED0010Bu, 0x1ED0010Cu, 0x1ED0010Du};
const uint32_t ARENA_LED_AD_TEXTURES[ARENA_LED_SLOTS] = {
    0xAD000000u, 0xAD000001u, 0xAD000002u, 0xAD000003u, 0xAD000004u, 0xAD000005u, 0xAD000006u,
    0xAD000007u, 0xAD000008u, 0xAD000009u, 0xAD00000Au, 0xAD00000Bu, 0xAD00000Cu, 0xAD00000Du};
const uint32_t ARENA_LED_MARKER_VECTORS[5] = {0xAD5A0001u, 0xAD5A0002u, 0xAD5A0003u, 0xAD5A0004u, 0xAD5A0005u};

namespace led_panels_local {

constexpr uint32_t kFileHash = 0x1EDB0A2Du;
// Largest step in blend that replay interpolates. A slide out of half 1 climbs to nearly 1.0 and
// then lands on 0.0; mixing those two would sweep the panels backwards.
constexpr float kSnap = 0.1f;
constexpr float kLoadDelay = 0.1f;

ARENA_LED_STATE Default() {
  ARENA_LED_STATE s;
  std::memset(&s, 0, sizeof s);
  s.next = 1;
  return s;
}
ARENA_LED_STATE state = Default();
ARENA_LED_SERVICES services{};

uint32_t NameHash(const char* format, int32_t n) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<int>(n));
  return Util_HashString(text, KZHASH_NO_LIMIT);
}

GFX_SCENE_NODE* FindNode(GFX_SCENE_INSTANCE* scene, uint32_t name) {
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i)
    if (nodes[i].name_hash == name) return &nodes[i];
  return nullptr;
}

int HasSlot(GFX_SCENE_NODE* node, uint32_t hash) {
  GFX_PARAMETER_HANDLE h{};
  return Gfx_FindSceneTextureSlot(node, hash, &h);
}

// Sends the one shared blend to each bound panel. The second parameter name is tried only when the
// first call reports 0.
void WriteBlend() {
  for (const ARENA_LED_SLOT& slot : state.slots) {
    if (!slot.node) continue;
    if (!Gfx_SetSceneFloat4Parameter(slot.node, ARENA_LED_BLEND_PARAMETERS[0], 1.0f, 1.0f, 0.0f, state.blend))
      Gfx_SetSceneFloat4Parameter(slot.node, ARENA_LED_BLEND_PARAMETERS[1], 1.0f, 1.0f, 0.0f, state.blend);
  }
}

// Whether the package holds the ad, its data resident or not (a streamed
// package reads an ad's data only on request).
bool HoldsAd(int32_t ad) {
  return Util_FindResourceItem(state.ad_context, ARENA_LED_AD_TEXTURES[ad], ARENA_TEXTURE_TYPE, nullptr) != nullptr;
}

// Ads 0 and 1 need a passing league check and drop out when that service is not set. With ads 0, 2
// and 5 held and no check, the list is {2, 5}, in ascending order until the start shuffles it.
void BuildList() {
  state.count = 0;
  for (int32_t ad = 0; ad < ARENA_LED_SLOTS; ++ad) {
    if (ad < 2 && !(services.GameMode_CheckLeagueState && services.GameMode_CheckLeagueState(ad))) continue;
    // The package holds up to 14 ads: one it does not hold is not available.
    if (HoldsAd(ad)) state.list[state.count++] = ad;
  }
}

// The ads of the context listed; 1 when the first is held or there is none.
// Asking for the first one's data streams it in for the panels' start.
int32_t ListAds() {
  BuildList();
  if (state.count == 0) return 1;
  Arena_FindAdTexture(state.list[0]);
  return HoldsAd(state.list[0]) ? 1 : 0;
}

void ResetStatuses() {
  for (int32_t i = 0; i < state.marker_count; ++i) state.markers[i]->status = 0;
}

}  // namespace led_panels_local

namespace LPL = led_panels_local;

void Arena_SetLedServices(const ARENA_LED_SERVICES* s) { LPL::services = s ? *s : ARENA_LED_SERVICES{}; }
const ARENA_LED_SERVICES& Arena_GetLedServices() { return LPL::services; }
const ARENA_LED_STATE& Arena_GetLedState() { return LPL::state; }
GFX_VIEW* Arena_GetLedPanelView() { return Gfx_GetCurrentView(); }

// A poll: 0 means ask again. An item neither loaded nor loading gives 1, so a missing ad package
// holds nothing up. Once started it answers without relisting, because the shuffled list and the
// position in it are in use.
int32_t Arena_PrepareLedAds() {
  ARENA_LED_STATE& s = LPL::state;
  if (s.started) return 1;
  s.ad_context = LPL::services.GameLoader_GetLoadedContext ? LPL::services.GameLoader_GetLoadedContext(ARENA_LED_AD_ITEM) : 0;
  if (!s.ad_context)
    return LPL::services.GameLoader_IsItemLoading && LPL::services.GameLoader_IsItemLoading(ARENA_LED_AD_ITEM) ? 0 : 1;
  return LPL::ListAds();
}

int32_t Arena_BindLedPanels() {
  ARENA_LED_STATE& s = LPL::state;
  if (s.started) return 1;
  s.ad_context = LPL::services.GameLoader_GetItemContext ? LPL::services.GameLoader_GetItemContext(ARENA_LED_AD_ITEM) : 0;
  return s.ad_context ? LPL::ListAds() : 1;
}

GFX_TEXTURE* Arena_FindAdTexture(int32_t ad) {
  if (ad < 0 || ad >= ARENA_LED_SLOTS || !LPL::state.ad_context) return nullptr;
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, LPL::state.ad_context,
                                                     ARENA_LED_AD_TEXTURES[ad], ARENA_TEXTURE_TYPE, 0, nullptr, 0));
}

// Prefers a slot's single node to its paired one. Paired slots 6 and 7 both take pixelmap 03. The
// pixelmap is looked up even without a node, so such a slot still receives pictures but no blend.
void Arena_BindLedPanelNodes(GFX_SCENE_INSTANCE* scene) {
  ARENA_LED_STATE& s = LPL::state;
  int32_t plain = 0, bound = 0;
  for (int32_t i = 0; i < ARENA_LED_SLOTS; ++i) {
    ARENA_LED_SLOT& slot = s.slots[i];
    slot = ARENA_LED_SLOT{};
    slot.node = LPL::FindNode(scene, ARENA_LED_SINGLE_NODES[i]);
    if (!slot.node && (slot.node = LPL::FindNode(scene, ARENA_LED_PAIRED_NODES[i]))) slot.paired = 1;
    slot.pixelmap = Gfx_FindSceneTexture(scene, LPL::NameHash("ADBOARD_PANEL_PIXELMAP_%02d", slot.paired ? i / 2 : i));
    if (!slot.node) continue;
    ++bound;
    if (LPL::HasSlot(slot.node, ARENA_LED_SCROLL_PARAMETER)) {
      Gfx_SetSceneTexture(slot.node, ARENA_LED_SCROLL_PARAMETER, slot.pixelmap);
    } else if (LPL::HasSlot(slot.node, ARENA_LED_PLAIN_PARAMETER)) {
      // A panel without the scrolling parameter cannot slide.
      Gfx_SetSceneTexture(slot.node, ARENA_LED_PLAIN_PARAMETER, slot.pixelmap);
      Gfx_SetSceneFloat4Parameter(slot.node, ARENA_LED_SCROLL_VALUES_PARAMETER, 51.2f, 51.2f, 0.0f, 0.0f);
      ++plain;
    }
  }
  // One blend serves all panels, so a single bound panel that can scroll keeps the slide for the
  // whole set.
  s.instant = bound > 0 && plain == bound;
}

// Packs the markers without gaps, so the panel number is kept in the record and is not the array
// index. The count restarts without freeing, so call this with no records held;
// Arena_StopLedPanels frees them.
void Arena_FindAdSpaceMarkers(GFX_SCENE_INSTANCE* scene) {
  ARENA_LED_STATE& s = LPL::state;
  s.marker_count = 0;
  for (int32_t i = 0; i < ARENA_LED_SLOTS; ++i) {
    GFX_SCENE_NODE* node = LPL::FindNode(scene, LPL::NameHash("ADBOARD_PANEL_ADSPACE_MARKER_%02d", i));
    if (!node) continue;
    auto* m = static_cast<ARENA_AD_MARKER*>(Util_AllocMemory(sizeof(ARENA_AD_MARKER), 16, LPL::kFileHash, __LINE__));
    if (!m) break;
    std::memset(m, 0, sizeof *m);
    m->panel = i;
    m->one = 1;
    for (int k = 0; k < 5; ++k) {
      GFX_PARAMETER_HANDLE h{};
      if (Gfx_FindSceneParameter(node, ARENA_LED_MARKER_VECTORS[k], &h)) Gfx_ReadParameterFloatsHandle(h, m->vectors[k], 4);
    }
    s.markers[s.marker_count++] = m;
  }
  s.marker_mode = s.marker_count > 0;
}

void Arena_StartLedPanels(GFX_SCENE_INSTANCE* scene) {
  ARENA_LED_STATE& s = LPL::state;
  if (s.started) return;
  Arena_BindLedPanelNodes(scene);
  Arena_FindAdSpaceMarkers(scene);
  if (!s.count && s.ad_context) LPL::BuildList();
  RANDOM_GENERATOR& random = Overlay_GetPresentationRandom();
  // The shuffle starts at 1 and leaves entry 0, whose data was requested at listing and which is
  // copied just below. With 4 ads, entry 1 swaps with one of 1 to 3, then entry 2 with 2 or 3.
  for (int32_t i = 1; i < s.count; ++i) {
    const int32_t j = i + static_cast<int32_t>(random.Next() % static_cast<uint64_t>(s.count - i));
    const int32_t t = s.list[i];
    s.list[i] = s.list[j];
    s.list[j] = t;
  }
  if (s.count) Arena_CopyAdToPanels(s.list[s.position], s.current);
  s.load[s.current] = ARENA_LED_IDLE;
  s.next = (s.current + 1) % 2;
  s.load[s.next] = ARENA_LED_REQUESTED;
  s.channel = REPLAY_CHANNEL{};
  s.channel.id = Replay_ChannelId('D', 'n');
  s.channel.apply.pair = [](REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
    Arena_SetLedPanelBlend(static_cast<const uint8_t*>(a), static_cast<int32_t>(la), static_cast<const uint8_t*>(b),
                           static_cast<int32_t>(lb), f);
  };
  Replay_LinkChannel(&s.channel, 0);
  s.started = 1;
}

void Arena_StopLedPanels() {
  ARENA_LED_STATE& s = LPL::state;
  if (!s.started) return;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  for (int32_t i = 0; i < s.marker_count; ++i)
    if (heap) heap->Free(s.markers[i], LPL::kFileHash, __LINE__);
  // The channel lives inside the state, so it must be unlinked before the assignment below
  // overwrites it.
  Replay_UnlinkChannel(&s.channel);
  s = LPL::Default();
}

void Arena_UpdateLedPanels(float dt) {
  ARENA_LED_STATE& s = LPL::state;
  if (!s.started) return;
  // Recorded before this step changes anything, so it holds what the previous update left. Half 1
  // in mid-slide packs as 0x80000001.
  if (auto* record = static_cast<uint8_t*>(Replay_ReserveKeyframe(&s.channel, sizeof(ARENA_LED_KEYFRAME)))) {
    const ARENA_LED_KEYFRAME k{s.blend, (static_cast<uint32_t>(s.current) & 0x7FFFFFFFu) | (s.sliding ? 0x80000000u : 0u)};
    std::memcpy(record, &k, sizeof k);
  }
  s.timer += dt;
  // Both halves must be idle: while an ad is still on its way, the current picture stays up beyond
  // the period.
  if (s.timer >= ARENA_LED_PERIOD && !s.sliding && s.load[0] == ARENA_LED_IDLE && s.load[1] == ARENA_LED_IDLE &&
      !s.played_back) {
    s.from = static_cast<float>(s.current) * 0.5f;
    s.current = (s.current + 1) % 2;
    s.to = static_cast<float>(s.current) * 0.5f;
    s.timer = s.instant ? ARENA_LED_SLIDE : 0.0f;
    s.sliding = 1;
    // The half now sliding out is the next to refill. Its ad is requested during the slide but
    // copied only once it is out of view.
    s.next = (s.current + 1) % 2;
    s.load[s.next] = ARENA_LED_REQUESTED;
  }
  if (s.sliding || s.played_back) {
    if (s.sliding && !s.played_back) {
      // The angle as a 16-bit binary angle: half a turn a second.
      const auto angle = static_cast<uint16_t>(static_cast<int32_t>(s.timer * 32768.0f));
      if (s.timer >= ARENA_LED_SLIDE) {
        // Out of half 1 the ease climbs from 0.5 towards 1.0, yet the value set here is 0.0, so
        // the blend does not grow from slide to slide.
        s.blend = s.to;
        s.timer = 0.0f;
        s.sliding = 0;
      } else {
        // At 0.5 s the angle is 16384, its cosine is 0 and the blend is from + 0.25, half of the
        // 0.5 that a slide adds.
        s.blend = s.from - (std::cos(static_cast<float>(angle) * (3.14159265f / 32768.0f)) - 1.0f) * 0.25f;
      }
    }
    LPL::WriteBlend();
    s.played_back = 0;
  }
  int32_t& load = s.load[s.next];
  switch (load) {
    case ARENA_LED_REQUESTED:
      if (s.marker_mode && s.next == 1 && s.marker_count > 0) {
        // Unless all markers stand at 3 they go back to 0; marker mode then ends, and the next
        // update requests an ordinary ad for half 1.
        if (!Arena_AllMarkersInState(3)) LPL::ResetStatuses();
        if (Arena_AllMarkersInState(0))
          s.marker_mode = 0;  // half 1 stays requested
        else
          load = ARENA_LED_LOADING;
      } else if (s.count == 0) {
        load = ARENA_LED_IDLE;  // no ad to show: nothing is requested
      } else {
        s.position = (s.position + 1) % s.count;
        // Must come before the request: without a texture service the completion runs inside that
        // call and sets the state to loaded, which a later assignment would overwrite.
        load = ARENA_LED_LOADING;
        Arena_RequestAdTexture(s.next, &Arena_OnAdTextureLoaded, s.list[s.position]);
      }
      break;
    case ARENA_LED_LOADED:
      if (!s.sliding && s.timer >= LPL::kLoadDelay) {
        Arena_CopyAdToPanels(s.list[s.position], s.next);
        load = ARENA_LED_IDLE;
      }
      break;
    case ARENA_LED_MARKERS:
      if (!s.sliding && s.timer >= LPL::kLoadDelay) {
        LPL::ResetStatuses();
        if (!Arena_AllMarkersInState(3)) {
          s.marker_mode = 0;
          load = ARENA_LED_REQUESTED;
        }
      }
      break;
    default: break;
  }
}

// Only the blend is interpolated; the half and the slide flag come from the first record. A step
// from 0.98 to 0.0 exceeds the snap limit, so 0.98 is kept. The flag set at the end stops the next
// update from easing over these values.
void Arena_SetLedPanelBlend(const uint8_t* record, int32_t size, const uint8_t* next, int32_t next_size,
                            float fraction) {
  constexpr int32_t n = sizeof(ARENA_LED_KEYFRAME);
  if (!record || !next || size < n || next_size < n) return;
  ARENA_LED_KEYFRAME a, b;
  std::memcpy(&a, record, n);
  std::memcpy(&b, next, n);
  ARENA_LED_STATE& s = LPL::state;
  s.blend = s.instant || std::fabs(b.blend - a.blend) > LPL::kSnap ? a.blend : a.blend + (b.blend - a.blend) * fraction;
  LPL::WriteBlend();
  s.current = static_cast<int32_t>(a.half_and_slide & 0x7FFFFFFFu);
  s.sliding = (a.half_and_slide >> 31) & 1;
  s.played_back = 1;
}

void Arena_ResetAdSpaceMarkers() { LPL::ResetStatuses(); }

int32_t Arena_AllMarkersInState(int32_t status) {
  const ARENA_LED_STATE& s = LPL::state;
  if (s.marker_count <= 0) return 0;
  for (int32_t i = 0; i < s.marker_count; ++i)
    if (s.markers[i]->status != status) return 0;
  return 1;
}

void Arena_RequestAdTexture(int32_t half, void (*done)(int32_t flag, int32_t half), int32_t ad) {
  ARENA_LED_STATE& s = LPL::state;
  if (ad < 0 || ad >= ARENA_LED_SLOTS) return;
  ++s.requests;
  if (LPL::services.Util_RequestTexture) {
    LPL::services.Util_RequestTexture(s.ad_context, ARENA_LED_AD_TEXTURES[ad], done, half);
  } else if (done) {
    // The ad package is resident once prepared: its texture answers at once.
    done(Arena_FindAdTexture(ad) ? 1 : 0, half);
  }
}

// A completion that arrives after the stop is dropped. A failed load makes the half idle, so the
// panels still slide, to the picture it already had.
void Arena_OnAdTextureLoaded(int32_t flag, int32_t half) {
  if (LPL::state.started && (half == 0 || half == 1)) LPL::state.load[half] = flag ? ARENA_LED_LOADED : ARENA_LED_IDLE;
}

void Arena_CopyAdToPanels(int32_t ad, int32_t half) { Arena_CopyAdTextureToPanels(Arena_FindAdTexture(ad), half); }

// A null texture leaves the half as it was. A panel is filled only when the ad is a whole number
// of panels wide and exactly half the pixelmap's height, both in DXT1.
void Arena_CopyAdTextureToPanels(GFX_TEXTURE* source, int32_t half) {
  if (!source) return;
  ARENA_LED_STATE& s = LPL::state;
  for (int32_t i = 0; i < ARENA_LED_SLOTS; ++i) {
    const ARENA_LED_SLOT& slot = s.slots[i];
    if (slot.paired && (i & 1)) continue;  // a pair shares the even slot's pixelmap
    GFX_TEXTURE* map = slot.pixelmap;
    if (!map || !map->width || source->width % map->width != 0 || map->height != 2 * source->height ||
        map->format != ARENA_LED_DXT1 || source->format != ARENA_LED_DXT1)
      continue;
    const uint32_t panel = static_cast<uint32_t>(slot.paired ? i / 2 : i);
    // Panels beyond the ad's width start again from its left edge: with a 2048 wide ad and 512
    // wide panels, panel 5 starts at 2560 % 2048 = 512.
    const uint32_t x = (panel * map->width) % source->width;
    const uint32_t levels = std::min(Gfx_GetTextureLevelCount(map), Gfx_GetTextureLevelCount(source));
    for (uint32_t level = 0; level < levels; ++level) {
      const uint32_t w = std::max(1u, static_cast<uint32_t>(map->width) >> level);
      const uint32_t h = std::max(1u, static_cast<uint32_t>(source->height) >> level);
      // With a 2048 x 128 ad and 512 x 256 pixelmaps, level 2 of panel 5 copies 128 x 32 from x
      // 128, and half 1 lands at y 32.
      Gfx_CopyTextureRectAndNotify(map, 0, level, 0, static_cast<uint32_t>(half) * h, 0, source, 0, level, x >> level, 0,
                                   0, w, h, 1, 0, 0.0f, 0, nullptr);
    }
  }
}
