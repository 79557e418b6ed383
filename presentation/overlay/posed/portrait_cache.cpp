// The portrait cache, its capture pipeline, the portrait packages and the
// special portrait (declared in portrait_capture.h).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/window.h"
#include "engine/resource/async_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/async_thread.h"
#include "league/records/player_data.h"
#include "platform/gpu/gpu_device.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model.h"
#include "render/resource/format_convert.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "ui/scene/texture_export.h"

namespace portrait_cache_local {

// Sizes the fixed arrays of the cache; Overlay_InitPortraitCache refuses a larger count, so a
// place below cache.count stays inside them.
constexpr int32_t kMaxCount = 16;
constexpr uint32_t kDxt1 = Gfx_FourCC("DXT1");
constexpr uint32_t kTargetFormat = 21, kDepthFormat = 75;
// Four bytes a pixel, eight times what DXT1 needs for the same picture. The cache's target and the
// special capture's target both allocate and free with this size.
constexpr uint32_t kTargetBytes = OVERLAY_PORTRAIT_SIZE * OVERLAY_PORTRAIT_SIZE * 4;
// Equals 131,072, the byte count of one picture. It heads a saved portrait that has pixels; a save
// without a picture has 0 there, and a load accepts no other value than this one.
constexpr uint32_t kSavedSizeWord = 0x20000u;
constexpr int64_t kNoTicket = KZASYNCTHREAD::INVALID_TICKET;

OVERLAY_PORTRAIT_SERVICES services;

// The window block of the texture records: the cache's, the capture
// target and its depth, the special portrait.
struct RECORDS {
  GFX_TEXTURE cache[kMaxCount];
  GFX_TEXTURE target;
  GFX_TEXTURE depth;
};

// list and players are parallel arrays ordered by use: place 0 is the latest, the last place is
// the next to be overwritten. Reordering moves pointers only; the records and their pixels stay
// where they are.
struct CACHE {
  int32_t count = 0;
  RECORDS* records = nullptr;
  uint8_t* pixels = nullptr;         // count x 131,072 bytes
  uint8_t* target_memory = nullptr;  // the capture target's own pixels
  GFX_TEXTURE* list[kMaxCount] = {};
  // Null marks a texture whose content belongs to no one. Same() rejects null, so a lookup passes
  // over it.
  const PLAYERDATA* players[kMaxCount] = {};
  THREAD_EVENT event;  // signalled while no compression runs
};
CACHE cache;
// The state sits in the flags: 0 nothing going on, 1 a player was asked for and the next update
// prepares the model, 2 captures can run. The other fields follow one player through posing,
// rendering and compression.
OVERLAY_PORTRAIT_CAPTURE capture{0, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, kNoTicket};
// Set by Overlay_InitSpecialPortrait and tested by Overlay_InitPortraitCache, so the special
// portrait has to be set up before the cache.
int32_t portraits_enabled = 0;

// A hash of 0 marks a free slot. The path is copied into the slot because the loading call is
// given the slot's own buffer and context.
struct PACKAGE {
  uint32_t hash = 0;
  uint32_t flags = 0;
  char16_t path[128] = {};
  KZASYNCCONTEXT context;
};
PACKAGE packages[OVERLAY_PORTRAIT_PACKAGES];

// number is the player the slot is claimed for, -1 when unclaimed; valid says that his pixels are
// complete. The texture record and the pixels share one allocation, kept in block.
struct SPECIAL {
  GFX_TEXTURE* texture = nullptr;
  uint8_t* pixels = nullptr;
  int32_t number = -1;
  int32_t valid = 0;
  void* block = nullptr;
};
SPECIAL special;

// Without a cache the event has no handle and this answers false. Otherwise the event is reset
// before a compression is submitted and signalled by its completion.
bool Compressing() { return cache.event.handle && !cache.event.IsSignalled(); }
uint32_t State() { return (capture.flags & OVERLAY_CAPTURE_STATE_MASK) >> 1; }
// The state is kept one bit up, so state 2 is stored as 4; the enabled, requested, hook and model
// bits are left alone.
void SetState(uint32_t s) { capture.flags = (capture.flags & ~OVERLAY_CAPTURE_STATE_MASK) | (s << 1); }
bool Enabled() { return (capture.flags & OVERLAY_CAPTURE_ENABLED) != 0; }
bool InMatch() { return services.Main_IsMatchRunning && services.Main_IsMatchRunning(); }
bool FrontEndModel() { return services.MenuPlayer_Exists && services.MenuPlayer_Exists(); }
bool ModelThere() { return InMatch() || FrontEndModel(); }
bool LoadingIdle() { return Loading_GetService().IsIdle() != 0; }

// Only the low 16 bits count: a word of 0x00120345 gives 0x0345, which is 837.
int32_t Number(const PLAYERDATA* p) { return static_cast<int32_t>(p->word28 & 0xFFFFu); }
// Compares by value, so two different records of one player match. A null on either side does not
// match, not even another null.
bool Same(const PLAYERDATA* a, const PLAYERDATA* b) {
  return a && b && Number(a) == Number(b) && a->unique_id == b->unique_id;
}

// Pictures are named by number with at least four digits: 23 becomes "0023" and 837 "0837". The
// largest number from Number(), 65535, still fits the buffer.
uint32_t PictureHash(int32_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", number);
  return Util_HashString(name, KZHASH_NO_LIMIT);
}
GFX_TEXTURE* FindPicture(uint32_t package_hash, int32_t number) {
  // Zero is the mark of an empty package slot, so it finds nothing here and does not reach the
  // resource lookup.
  if (!package_hash) return nullptr;
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, package_hash, PictureHash(number),
                                                     OVERLAY_PORTRAIT_TEXTURE_TYPE, 0, nullptr, 0));
}

// Moves entry i to place `to`, the entries between moving down.
void MoveEntry(int32_t i, int32_t to) {
  GFX_TEXTURE* t = cache.list[i];
  const PLAYERDATA* p = cache.players[i];
  if (i > to) {
    // Toward the front: with A B C D, moving entry 2 to 0 gives C A B D.
    for (int32_t k = i; k > to; --k) {
      cache.list[k] = cache.list[k - 1];
      cache.players[k] = cache.players[k - 1];
    }
  } else {
    // Toward the back: with A B C D, moving entry 0 to 3 gives B C D A. When i equals to, neither
    // loop runs and the entry is written back unchanged.
    for (int32_t k = i; k < to; ++k) {
      cache.list[k] = cache.list[k + 1];
      cache.players[k] = cache.players[k + 1];
    }
  }
  cache.list[to] = t;
  cache.players[to] = p;
}

// Leaves the state, the pending request and the two-frame memory in previous alone, so the next
// player can be posed without preparing the model again.
void EndCapture() {
  capture.in_progress = 0;
  capture.capture_ready = 0;
  capture.posed = nullptr;
}

// ------------------------------------------------------------ requests

class PORTRAITCAPTURE_COMPRESSION_REQUEST final : public KZASYNCTHREAD::REQUEST {
 public:
  // Works on the front texture, which the main thread leaves in place while the event is
  // unsignalled: a cache hit then moves to place 1, not 0.
  void Execute() override {
    GFX_TEXTURE* front = cache.list[0];
    if (!front || !cache.records) return;
    Gfx_CompressDxt1(&cache.records->target, Gfx_GetLevelData(front, 0, 0), nullptr);
    // A transfer request alone makes no device object: the texture would
    // draw as nothing. The upload makes it the first time.
    Gfx_CreateDeviceTexture(front);
  }
  // The front entry gets its player before the event is signalled, so whoever sees the compression
  // as over also finds the entry named. After EndCapture the target is no longer handed out; the
  // compressed copy takes its place.
  void Complete() override {
    cache.players[0] = capture.pending;
    capture.pending = nullptr;
    cache.event.Signal();
    capture.ticket = kNoTicket;
    EndCapture();
  }
};
PORTRAITCAPTURE_COMPRESSION_REQUEST compression;

// The special capture: the worker asks the main thread for each picture,
// waits until it is rendered into the capture's own target (or the popup
// gave up), and compresses it where it belongs.
struct SPECIAL_CAPTURE {
  const PLAYERDATA* player = nullptr;
  MENU_PROCESS* process = nullptr;
  // 1 from just before the request is submitted until its target has been given back. It keeps a
  // second capture from starting and the popup's frame callback running.
  std::atomic<int32_t> pending{0};
  std::atomic<int32_t> wanted_row{-1};  // the pose the main thread renders next
  std::atomic<int32_t> cancelled{0};
  std::atomic<int32_t> rendered_ok{0};
  THREAD_EVENT rendered;                // auto-reset: the target holds a picture
  GFX_TEXTURE* target = nullptr;        // window records: colour, depth
  uint8_t* memory = nullptr;
};
SPECIAL_CAPTURE special_capture;

// The worker's half of the exchange with SpecialFrame: post a row, sleep until woken, then
// compress the target into the caller's pixels. False means that nothing was written there.
bool CaptureInto(int32_t row, uint8_t* into) {
  SPECIAL_CAPTURE& c = special_capture;
  if (c.cancelled.load() || !into || !c.target) return false;
  // Cleared before the row is posted: the main thread may answer as soon as it sees the row, and
  // clearing afterwards would wipe out that answer.
  c.rendered_ok.store(0);
  c.wanted_row.store(row);
  // This wait has no time limit of its own. It ends by the read-back callback, by SpecialFrame
  // when nothing could be recorded, or by SpecialTimedOut.
  c.rendered.Wait(THREAD_EVENT_INFINITE);
  // Being woken does not mean there is a picture, since a popup that gave up and a failed
  // read-back signal the same event.
  if (c.cancelled.load() || !c.rendered_ok.load()) return false;
  Gfx_CompressDxt1(c.target, into, nullptr);
  return true;
}

class PORTRAITCAPTURE_CAPTUREPORTRAITREQUEST final : public KZASYNCTHREAD::REQUEST {
 public:
  void Execute() override {
    SPECIAL_CAPTURE& c = special_capture;
    // Asking for the slot claims it for this player and marks it not valid. It becomes valid again
    // only after the compression and the upload, so a capture that fails halfway is not shown as
    // his portrait.
    if (GFX_TEXTURE* slot = Overlay_GetSpecialPortraitSlot(c.player)) {
      if (CaptureInto(OVERLAY_HEAD_PORTRAIT, Gfx_GetLevelData(slot, 0, 0))) {
        Gfx_CreateDeviceTexture(slot);
        Overlay_SetSpecialPortraitValid(c.player, 1);
      }
    }
    // 193.04 cm is 76 inches, or 6 ft 4 in. A player above that draws among rows 0, 1 and 2,
    // others between 0 and 1, so row 2 is kept for tall players. Without a generator the row is 0.
    const bool tall = c.player && c.player->height_cm > 193.04f;
    const uint32_t rows = tall ? 3u : 2u;
    const int32_t row = static_cast<int32_t>(services.random ? services.random(rows) % rows : 0u);
    GFX_TEXTURE* second = services.MenuPlayer_GetSecondPicture ? services.MenuPlayer_GetSecondPicture() : nullptr;
    // The compression writes a whole picture of the target's dimensions, so a second texture of
    // another size is left untouched.
    if (second && second->width == OVERLAY_PORTRAIT_SIZE && second->height == OVERLAY_PORTRAIT_SIZE &&
        CaptureInto(row, Gfx_GetLevelData(second, 0, 0)))
      Gfx_CreateDeviceTexture(second);
    // A cancelled capture can leave its row posted; clearing it keeps the popup from rendering for
    // a worker that no longer waits.
    c.wanted_row.store(-1);
  }
  void Complete() override;
};
PORTRAITCAPTURE_CAPTUREPORTRAITREQUEST special_request;

// ---------------------------------------------------------------- render

// The target's pixels read back into its memory on the replaying thread.
// A special capture's read-back also wakes its worker, whatever came back.
struct READ_BACK {
  // Filled in before the render and read when the frame is replayed, so an instance and the memory
  // it points to must outlive that frame. That is why both are statics, and why the release paths
  // wait for the GPU.
  GFX_TEXTURE* texture = nullptr;
  uint8_t* memory = nullptr;
  std::atomic<int32_t>* done = nullptr;
  THREAD_EVENT* wake = nullptr;
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<READ_BACK*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    GPU_HANDLE surface = 0;
    if (d && d->GetSurfaceLevel(Gfx_PeekGpuObject(&r->texture->device), 0, &surface) == GPU_OK) {
      // The row pitch is four bytes a pixel, as in kTargetBytes. The done word is set only when
      // the copy succeeded, so a failed one leaves it at 0.
      if (d->GetRenderTargetData(surface, r->memory, 4u * r->texture->width) == GPU_OK && r->done) r->done->store(1);
      d->Release(surface);
    }
    if (r->wake) r->wake->Signal();
  }
};
READ_BACK cache_read_back, special_read_back;
// Zeroed before a render is recorded and set when its pixels have arrived. Together with
// capture.render_done it tells "recorded" from "in memory".
std::atomic<int32_t> cache_read_done{0};

// The posed player's model drawn into the colour target; with a read-back
// its pixels come back into memory when the frame is replayed (and its
// done word and event follow). A capture drawn by the services' own render
// is there at once.
int32_t RenderPosed(const PLAYERDATA* player, const OVERLAY_PORTRAIT_PRESET& preset, GFX_TEXTURE* colour,
                    GFX_TEXTURE* depth, READ_BACK* back) {
  // With this service there is no replay to wait for, so the done word and the wake-up that the
  // callback would give are given here.
  if (services.Overlay_RenderCapture) {
    const int32_t made = services.Overlay_RenderCapture(player, preset, colour, depth);
    if (back && back->done && made) back->done->store(1);
    if (back && back->wake) back->wake->Signal();
    return made;
  }
  MATCH_PLAYER* model = nullptr;
  const PLAYERDATA* shown = nullptr;
  PLAYERMODEL_DRAWREQUEST request{};
  if (!services.MenuPlayer_GetCaptureModel || !services.MenuPlayer_GetCaptureModel(player, &model, &shown, &request))
    return 0;
  if (!Overlay_RunCaptureRender(model, &request, preset, colour, depth)) return 0;
  // Recorded after the drawing, so that the copy sees the finished picture. If the callback can't
  // be added the pixels would not come back, and the render counts as failed.
  if (back && !Gfx_AddDrawCallback(nullptr, &READ_BACK::Callback, back)) return 0;
  return 1;
}

// Also cleans up after a half-finished Overlay_InitPortraitCache, hence the test on each part. The
// textures are released before the pages they were built on, and count must still hold its value
// because the array release and the page size use it.
void ReleaseCache() {
  if (cache.event.handle) cache.event.Close();
  if (cache.records) {
    Gfx_ReleaseTextureArray(cache.records->cache, static_cast<uint32_t>(cache.count));
    Gfx_ReleaseTexture(&cache.records->target);
    Gfx_ReleaseTexture(&cache.records->depth);
    // The records were built in place in window pages, so their destructor is called by hand
    // before the pages go.
    cache.records->~RECORDS();
    Window_FreePages(cache.records, sizeof(RECORDS));
  }
  if (cache.pixels) Window_FreePages(cache.pixels, static_cast<uint64_t>(cache.count) * OVERLAY_PORTRAIT_BYTES);
  if (cache.target_memory) Window_FreePages(cache.target_memory, kTargetBytes);
  cache = CACHE{};
}

}  // namespace portrait_cache_local

namespace PCAL = portrait_cache_local;

void Overlay_SetPortraitServices(const OVERLAY_PORTRAIT_SERVICES* services) {
  PCAL::services = services ? *services : OVERLAY_PORTRAIT_SERVICES{};
}
const OVERLAY_PORTRAIT_SERVICES& Overlay_GetPortraitServices() { return PCAL::services; }
const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture() { return PCAL::capture; }

// With no cache the count is 0, so every place is out of range and the answer is null.
GFX_TEXTURE* Overlay_GetPortraitCacheTexture(int32_t place) {
  return place >= 0 && place < PCAL::cache.count ? PCAL::cache.list[place] : nullptr;
}
const PLAYERDATA* Overlay_GetPortraitCachePlayer(int32_t place) {
  return place >= 0 && place < PCAL::cache.count ? PCAL::cache.players[place] : nullptr;
}
int32_t Overlay_GetPortraitCacheCount() { return PCAL::cache.count; }
GFX_TEXTURE* Overlay_GetPortraitCaptureTarget() { return PCAL::cache.records ? &PCAL::cache.records->target : nullptr; }
int32_t Overlay_IsPortraitCompressing() { return PCAL::Compressing() ? 1 : 0; }

int32_t Overlay_InitPortraitCache(int32_t count) {
  using namespace PCAL;
  // Refuses a second start while the cache is up; Overlay_ShutdownPortraitCache has to come first.
  if (!portraits_enabled || Enabled()) return 0;
  if (count <= 0 || count > kMaxCount) return 0;
  // Nothing here comes from a package, so no load is waited for: the front
  // end's entry runs while its own loads still need the frames to finish.
  cache.count = count;
  void* block = Window_AllocPages(sizeof(RECORDS), 1);
  cache.pixels = static_cast<uint8_t*>(Window_AllocPages(static_cast<uint64_t>(count) * OVERLAY_PORTRAIT_BYTES, 1));
  cache.target_memory = static_cast<uint8_t*>(Window_AllocPages(kTargetBytes, 1));
  if (block) cache.records = new (block) RECORDS{};
  bool made = cache.records && cache.pixels && cache.target_memory;
  if (made) {
    // An all-zero DXT1 picture is plain black, so a texture that has not been filled yet shows no
    // stray memory.
    std::memset(cache.pixels, 0, static_cast<size_t>(count) * OVERLAY_PORTRAIT_BYTES);
    // The colour target is built over target_memory, the same memory the read-back later fills.
    // The depth target gets none, as its content is not read back.
    made = Gfx_CreateTextureSet(cache.pixels, cache.records->cache, static_cast<uint32_t>(count), kDxt1,
                                OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE, 1, 1, 1, 0, 0, nullptr, 0) == 1 &&
           Gfx_CreateRenderTarget(&cache.records->target, kTargetFormat, OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE,
                                  1, 1, 1, nullptr, cache.target_memory, 0) == 1 &&
           Gfx_CreateRenderTarget(&cache.records->depth, kDepthFormat, OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE,
                                  1, 1, 1, nullptr, nullptr, 0) == 1;
  }
  if (made) made = cache.event.Create(0) == 1;
  if (!made) {
    ReleaseCache();
    return 0;
  }
  // Signalled means idle. Left unsignalled, the cache would look as if a compression were running
  // and no capture would begin.
  cache.event.Signal();
  for (int32_t i = 0; i < count; ++i) {
    cache.list[i] = &cache.records->cache[i];
    cache.players[i] = nullptr;
  }
  const uint32_t keep = capture.flags & OVERLAY_CAPTURE_ENABLED;
  capture = OVERLAY_PORTRAIT_CAPTURE{keep | OVERLAY_CAPTURE_ENABLED, nullptr, nullptr, nullptr, 0, 0, 0, 0,
                                     nullptr, kNoTicket};
  return 1;
}

void Overlay_ShutdownPortraitCache() {
  using namespace PCAL;
  if (!Enabled()) return;
  // Cleared first, so that the update, the frame hook and portrait requests turn away from the
  // cache before its parts go.
  capture.flags &= ~OVERLAY_CAPTURE_ENABLED;
  if (capture.ticket != kNoTicket) Util_GetGlobalAsyncThread()->WaitForRequest(capture.ticket);
  // A compression whose completion has not run yet is done with the target.
  if (!compression.IsDone()) Util_GetGlobalAsyncThread()->CancelRequest(&compression, 1);
  // Only a model that Overlay_PreparePortraitCapture acquired itself is released; a match's or the
  // front end's own model is not.
  if (capture.flags & OVERLAY_CAPTURE_MODEL_ACQUIRED && services.MenuPlayer_Release) services.MenuPlayer_Release();
  // A recorded read-back writes into the target's memory when its frame
  // is replayed: that frame is done before the memory goes.
  if (capture.render_done || capture.flags & OVERLAY_CAPTURE_HOOK) Gfx_WaitGpuIdle();
  // The hook reads the cache's records, so it is taken off before they are freed.
  Gfx_RemoveFrameEndHook(&Overlay_RunPortraitFrameHook);
  cache_read_back = READ_BACK{};
  ReleaseCache();
  capture = OVERLAY_PORTRAIT_CAPTURE{0, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, kNoTicket};
}

GFX_TEXTURE* Overlay_FindDefaultPortrait() {
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, OVERLAY_DEFAULT_PORTRAIT,
                                                     OVERLAY_PORTRAIT_TEXTURE_TYPE, 0, nullptr, 0));
}

GFX_TEXTURE* Overlay_FindPackagePortrait(uint32_t package_hash, const PLAYERDATA* player) {
  GFX_TEXTURE* t = player ? PCAL::FindPicture(package_hash, PCAL::Number(player)) : nullptr;
  return t ? t : Overlay_FindDefaultPortrait();
}

GFX_TEXTURE* Overlay_FindPackagePortraitByNumber(uint32_t package_hash, uint32_t record_word) {
  // The number is in bits 8 to 20 of the word, at most 8191: 0x00012345 gives 0x123, or 291, and
  // the picture "0291".
  GFX_TEXTURE* t = PCAL::FindPicture(package_hash, static_cast<int32_t>((record_word >> 8) & 0x1FFFu));
  return t ? t : Overlay_FindDefaultPortrait();
}

int32_t Overlay_PackageHasPortrait(uint32_t package_hash, const PLAYERDATA* player) {
  return player && PCAL::FindPicture(package_hash, PCAL::Number(player)) ? 1 : 0;
}

int32_t Overlay_LoadPortraitPackage(uint32_t name_hash, const char16_t* path, uint32_t flags, void* parent_set) {
  using namespace PCAL;
  if (!name_hash || !path) return 0;
  PACKAGE* free_slot = nullptr;
  // Runs through the whole table even after a free slot was found, because the same hash may stand
  // further on. A package already there, or a full table, gives 0.
  for (PACKAGE& p : packages) {
    if (p.hash == name_hash) return 0;
    if (!p.hash && !free_slot) free_slot = &p;
  }
  if (!free_slot) return 0;
  size_t n = 0;
  // Copies at most 127 characters and leaves room for the terminator; a longer path is cut.
  while (path[n] && n + 1 < sizeof free_slot->path / sizeof free_slot->path[0]) {
    free_slot->path[n] = path[n];
    ++n;
  }
  free_slot->path[n] = 0;
  if (!Loading_GetService().LoadAsyncContext(&free_slot->context, name_hash, free_slot->path, 1,
                                             Util_GetGlobalAsyncThread(),
                                             static_cast<KZRESOURCECONTEXT*>(parent_set), nullptr, nullptr, nullptr,
                                             0, 0, 0, 0))
    return 0;
  // Written only once the load was accepted, so a refused load leaves the slot free. The pictures
  // may still be missing at this point, as the load is asynchronous.
  free_slot->hash = name_hash;
  free_slot->flags = flags;
  return 1;
}

void Overlay_UnloadPortraitPackage(uint32_t name_hash) {
  for (PCAL::PACKAGE& p : PCAL::packages)
    if (name_hash && p.hash == name_hash) {
      Loading_GetService().UnloadContextByHash(name_hash, nullptr, 0);
      p.hash = 0;
      p.flags = 0;
    }
}

// First by slot, not by time of loading: a package put into a freed early slot comes before older
// ones.
uint32_t Overlay_GetFirstPortraitPackage() {
  for (const PCAL::PACKAGE& p : PCAL::packages)
    if (p.hash) return p.hash;
  return 0;
}

// Asks only the special portrait and the packages. A captured picture in the cache does not count,
// nor does the default portrait.
int32_t Overlay_HasPlayerPortrait(const PLAYERDATA* player) {
  using namespace PCAL;
  if (!player) return 0;
  if (special.texture && special.valid && special.number == Number(player)) return 1;
  for (const PACKAGE& p : packages)
    if (p.hash && FindPicture(p.hash, Number(player))) return 1;
  return 0;
}

GFX_TEXTURE* Overlay_GetCoachPortrait(const COACHDATA*) { return nullptr; }

// Looks in order at the special portrait, the packages and the captured pictures. Null means that
// a capture is wanted or under way: the caller must ask again each frame, since the asking itself
// keeps the capture going.
GFX_TEXTURE* Overlay_GetPlayerPortrait(const PLAYERDATA* player, int32_t allow_capture) {
  using namespace PCAL;
  if (!player) return nullptr;
  if (special.texture && special.valid && special.number == Number(player)) return special.texture;
  for (const PACKAGE& p : packages)
    if (GFX_TEXTURE* t = p.hash ? FindPicture(p.hash, Number(player)) : nullptr) return t;
  // During a match only its own players can be captured; without the service to ask, no one can.
  const bool barred = InMatch() && !(services.Match_IsPlayerInMatch && services.Match_IsPlayerInMatch(player));
  // The front end's switch: off until the front end answers it.
  const bool allowed = services.FrontEnd_IsPortraitCaptureAllowed && services.FrontEnd_IsPortraitCaptureAllowed();
  // When no capture may be made, the caller gets the first package's picture or the default one,
  // so he does not wait for a picture that won't come.
  if (!allow_capture || !Enabled() || barred || !allowed) {
    const uint32_t first = Overlay_GetFirstPortraitPackage();
    return first ? Overlay_FindPackagePortrait(first, player) : Overlay_FindDefaultPortrait();
  }
  if (State() == 0) {
    capture.requested = player;
    SetState(1);
    capture.flags |= OVERLAY_CAPTURE_REQUESTED;
  }
  // Tells the next update that the posed player is still wanted; without it the capture is
  // dropped.
  if (player == capture.posed && capture.in_progress && State() == 2) capture.asked_again = 1;
  GFX_TEXTURE* found = nullptr;
  for (int32_t i = 0; i < cache.count; ++i)
    if (Same(cache.players[i], player)) {
      // The front texture is being filled while a compression runs.
      const int32_t to = Compressing() ? std::min(1, cache.count - 1) : 0;
      if (i != to) MoveEntry(i, to);
      found = cache.list[to];
      break;
    }
  // One request a frame: the first player without a picture takes it, and others asking in that
  // frame must ask again later.
  if (!found && State() == 2 && !capture.requested && !Compressing()) capture.requested = player;
  // The finished target is shown directly while its compressed copy is being made, so the picture
  // appears without waiting for the worker.
  if (player == capture.posed && capture.capture_ready) return &cache.records->target;
  if (found) return found;
  // Rendering waits for the end of the frame, and only for the player now posed. The hook flag
  // keeps the hook from being added twice.
  if (State() == 2 && ModelThere() && player == capture.posed && !capture.render_done &&
      !(capture.flags & OVERLAY_CAPTURE_HOOK)) {
    capture.flags |= OVERLAY_CAPTURE_HOOK;
    Gfx_AddFrameEndHook(&Overlay_RunPortraitFrameHook, 1);
  }
  return nullptr;
}

void Overlay_ForgetPlayerPortrait(const PLAYERDATA* player) {
  using namespace PCAL;
  if (!player) return;
  if (special.texture && special.number == Number(player)) {
    special.valid = 0;
    return;
  }
  for (int32_t i = 0; i < cache.count; ++i)
    if (Same(cache.players[i], player)) {
      // Without a player and in the last place, this texture is the next one a compression takes.
      cache.players[i] = nullptr;
      MoveEntry(i, cache.count - 1);
      return;
    }
}

int32_t Overlay_IsPortraitCaptureBusy() { return PCAL::State() != 0 ? 1 : 0; }
int32_t Overlay_IsPortraitCaptureRequested() { return PCAL::capture.flags & OVERLAY_CAPTURE_REQUESTED ? 1 : 0; }

// Settles where the model comes from. A running match or the front end already has one; otherwise
// one is acquired and flagged, so that stopping gives it back. While something is loading the
// state falls back to 0, and the next portrait request starts over.
void Overlay_PreparePortraitCapture() {
  using namespace PCAL;
  if (InMatch()) {
    SetState(2);
    capture.flags &= ~OVERLAY_CAPTURE_MODEL_ACQUIRED;
  } else if (!LoadingIdle()) {
    SetState(0);
  } else if (FrontEndModel()) {
    SetState(2);
    capture.flags &= ~OVERLAY_CAPTURE_MODEL_ACQUIRED;
  } else {
    if (services.MenuPlayer_Acquire) services.MenuPlayer_Acquire(1, nullptr);
    SetState(2);
    capture.flags |= OVERLAY_CAPTURE_MODEL_ACQUIRED;
  }
}

// Ends the state but keeps the cache and its pictures; a later request prepares the model again.
void Overlay_StopPortraitCapture() {
  using namespace PCAL;
  if ((State() == 1 || State() == 2) && capture.flags & OVERLAY_CAPTURE_MODEL_ACQUIRED && services.MenuPlayer_Release)
    services.MenuPlayer_Release();
  capture.flags &= ~(OVERLAY_CAPTURE_STATE_MASK | OVERLAY_CAPTURE_REQUESTED | OVERLAY_CAPTURE_MODEL_ACQUIRED);
}

void Overlay_ResetPortraitCapture() {
  using namespace PCAL;
  if (!Enabled()) return;
  capture.posed = capture.previous = nullptr;
  capture.capture_ready = capture.in_progress = 0;
  if (services.MenuPlayer_StopAnimation) services.MenuPlayer_StopAnimation();
}

int32_t Overlay_PosePortraitModel(const PLAYERDATA* player, int32_t row) {
  const auto& s = PCAL::services;
  return s.MenuPlayer_Pose ? s.MenuPlayer_Pose(player, Overlay_GetPortraitPreset(row)) : 0;
}

namespace portrait_cache_local {
// The oldest texture goes to the front, without a player, for the
// compression to fill.
void Overlay_StartPortraitCompression() {
  // The last place is the longest unused: A B C D becomes D A B C, and D is overwritten.
  MoveEntry(cache.count - 1, 0);
  // The old player's name goes before his pixels do, so a lookup misses this texture until the
  // completion names its new player.
  cache.players[0] = nullptr;
  // Must precede the submit: a completion that ran first would have its signal wiped out, and the
  // compression would seem to run on for ever.
  cache.event.Reset();
  capture.ticket = Util_GetGlobalAsyncThread()->Submit(&compression);
  capture.pending = capture.posed;
}
}  // namespace portrait_cache_local

// One step a frame. It relies on portrait requests made since the last update, which set requested
// and asked_again, and clears both at the end so that a player no longer asked for drops out.
void Overlay_UpdatePortraitCapture(float dt) {
  using namespace PCAL;
  if (!Enabled()) return;
  if (State() == 1) Overlay_PreparePortraitCapture();
  if (State() != 2 || !ModelThere()) return;
  // The completion signals the event before it has finished its own cleanup; the wait lets it end
  // before new work starts.
  if (!Compressing() && capture.ticket != kNoTicket) {
    Util_GetGlobalAsyncThread()->WaitForRequest(capture.ticket);
    capture.ticket = kNoTicket;
  }
  if (capture.requested) {
    // Plays the pose on until its picture is taken. In a match the model belongs to the game and
    // is not advanced from here.
    if (capture.posed && !capture.capture_ready && !InMatch() && services.MenuPlayer_Advance)
      services.MenuPlayer_Advance(dt);
    // The picture is in the target's memory once its frame was replayed.
    if (capture.requested == capture.posed && capture.render_done && cache_read_done.load() && !Compressing() &&
        !capture.pending) {
      capture.render_done = 0;
      capture.capture_ready = 1;
      if (services.MenuPlayer_StopAnimation) services.MenuPlayer_StopAnimation();
      Overlay_StartPortraitCompression();
    }
    if (LoadingIdle() && !capture.in_progress && !Compressing()) {
      // A player is posed only when requested in two updates running: the first stores him in
      // previous, the second poses him. One who shows up for a single frame costs no pose.
      if (capture.requested == capture.previous) {
        Overlay_PosePortraitModel(capture.requested, OVERLAY_HEAD_PORTRAIT);
        capture.posed = capture.requested;
        capture.capture_ready = capture.asked_again = 0;
        capture.render_done = 0;
        capture.in_progress = 1;
        capture.requested = nullptr;
        // Returns before the checks below, which would end the new capture at once because
        // asked_again was just cleared.
        return;
      }
      capture.previous = capture.requested;
    }
  } else {
    // Two frames in a row, not two frames apart.
    capture.previous = nullptr;
  }
  if (!capture.in_progress) {
    capture.requested = nullptr;
    capture.asked_again = 0;
    return;
  }
  // Nobody asked for the posed player this frame, so he makes room for another. A picture already
  // taken, or a running compression, is allowed to finish.
  if (!capture.asked_again && !Compressing() && !capture.capture_ready) EndCapture();
  capture.requested = nullptr;
  capture.asked_again = 0;
}

void Overlay_RunPortraitFrameHook() {
  using namespace PCAL;
  // Takes itself off at once, so one request gives one render; Overlay_GetPlayerPortrait adds it
  // again if it is still needed.
  Gfx_RemoveFrameEndHook(&Overlay_RunPortraitFrameHook);
  if (!(capture.flags & OVERLAY_CAPTURE_HOOK)) return;
  capture.flags &= ~OVERLAY_CAPTURE_HOOK;
  if (!Enabled() || !cache.records || !capture.posed) return;
  // A front end model that is not ready gives no render. The hook flag is already cleared, so the
  // next request tries again.
  if (!InMatch() && !(services.MenuPlayer_IsReady && services.MenuPlayer_IsReady())) return;
  cache_read_back.texture = &cache.records->target;
  cache_read_back.memory = cache.target_memory;
  cache_read_back.done = &cache_read_done;
  cache_read_back.wake = nullptr;
  // Cleared before the render, because a capture drawn by the services sets it during the call.
  cache_read_done.store(0);
  capture.render_done = RenderPosed(capture.posed, Overlay_GetPortraitPreset(OVERLAY_HEAD_PORTRAIT),
                                    &cache.records->target, &cache.records->depth, &cache_read_back);
}

// ------------------------------------------------- the special portrait

void Overlay_InitSpecialPortrait() {
  using namespace PCAL;
  // A second call keeps the existing slot and its picture and only switches portraits on.
  if (special.texture) {
    portraits_enabled = 1;
    return;
  }
  // One block: the texture record first, its pixels right behind it. The shutdown frees it with
  // the same sum.
  const uint64_t bytes = sizeof(GFX_TEXTURE) + OVERLAY_PORTRAIT_BYTES;
  void* block = Window_AllocPages(bytes, 1);
  if (!block) return;
  special.block = block;
  special.texture = new (block) GFX_TEXTURE{};
  special.pixels = static_cast<uint8_t*>(block) + sizeof(GFX_TEXTURE);
  std::memset(special.pixels, 0, OVERLAY_PORTRAIT_BYTES);
  if (!Gfx_CreateTexture(special.texture, kDxt1, OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE, 1, 1, 1,
                         special.pixels, 0, 0, nullptr, 0)) {
    Window_FreePages(block, bytes);
    special = SPECIAL{};
    return;
  }
  special.number = -1;
  special.valid = 0;
  if (!special_capture.rendered.handle) special_capture.rendered.Create(1);
  portraits_enabled = 1;
}

void Overlay_ShutdownSpecialPortrait() {
  using namespace PCAL;
  Overlay_ShutdownPortraitCache();
  if (special.texture) {
    Gfx_ReleaseTexture(special.texture);
    Window_FreePages(special.block, sizeof(GFX_TEXTURE) + OVERLAY_PORTRAIT_BYTES);
  }
  special = SPECIAL{};
  portraits_enabled = 0;
}

GFX_TEXTURE* Overlay_GetSpecialPortraitSlot(const PLAYERDATA* player) {
  using namespace PCAL;
  if (!special.texture || !player) return nullptr;
  // A slot claimed by another player is refused until it is cleared. The same player may claim it
  // again, which marks his old picture not valid because it is about to be overwritten.
  if (special.number != -1 && special.number != Number(player)) return nullptr;
  special.number = Number(player);
  special.valid = 0;
  return special.texture;
}

void Overlay_SetSpecialPortraitValid(const PLAYERDATA* player, int32_t valid) {
  using namespace PCAL;
  if (!player) return;
  if (special.number == Number(player)) special.valid = valid ? 1 : 0;
  else special.number = valid;
}

// Gives up the claim and leaves the pixels; they are not shown while valid is 0.
void Overlay_ClearSpecialPortrait() {
  PCAL::special.number = -1;
  PCAL::special.valid = 0;
}

GFX_TEXTURE* Overlay_GetSpecialPortrait() { return PCAL::special.texture; }
int32_t Overlay_IsSpecialPortraitValid() { return PCAL::special.valid; }
uint32_t Overlay_GetSpecialPortraitSaveSize() { return OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE; }

int32_t Overlay_SaveSpecialPortrait(void* buffer, const PLAYERDATA* player) {
  using namespace PCAL;
  if (!portraits_enabled || !special.texture || !buffer) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  const bool his = player && special.valid && special.number == Number(player);
  const uint32_t word = his ? kSavedSizeWord : 0u;
  // Without a valid picture of this player only these four bytes are written, as 0, and the call
  // still returns 1. The load takes that 0 as "no portrait".
  std::memcpy(out, &word, 4);
  if (his) std::memcpy(out + 4, special.pixels, OVERLAY_PORTRAIT_BYTES);
  return 1;
}

int32_t Overlay_LoadSpecialPortrait(const void* buffer, uint32_t size, const PLAYERDATA* player) {
  using namespace PCAL;
  if (!special.texture) return 0;
  uint32_t word = 0;
  if (buffer && size >= 4) std::memcpy(&word, buffer, 4);
  // Any mismatch also clears the portrait that was there, so a failed load leaves the slot
  // unclaimed instead of showing the previous player's face.
  if (!buffer || size != OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE || word != kSavedSizeWord || !player) {
    Overlay_ClearSpecialPortrait();
    return 0;
  }
  std::memcpy(special.pixels, static_cast<const uint8_t*>(buffer) + 4, OVERLAY_PORTRAIT_BYTES);
  // The pixels changed in memory only; this brings the new ones to the device.
  Gfx_CreateDeviceTexture(special.texture);
  special.number = Number(player);
  special.valid = 1;
  return 1;
}

namespace portrait_cache_local {
constexpr uint64_t kSpecialRecords = 2 * sizeof(GFX_TEXTURE);

// Also serves a target that was only partly made. The read-back is forgotten before the memory it
// names is freed, after waiting for a frame that may still write there.
void ReleaseSpecialTarget() {
  SPECIAL_CAPTURE& c = special_capture;
  // A render the popup recorded reads back into the target when replayed.
  if (c.target && special_read_back.texture == &c.target[0]) Gfx_WaitGpuIdle();
  special_read_back = READ_BACK{};
  if (c.target) {
    Gfx_ReleaseTexture(&c.target[0]);
    Gfx_ReleaseTexture(&c.target[1]);
    Window_FreePages(c.target, kSpecialRecords);
  }
  if (c.memory) Window_FreePages(c.memory, kTargetBytes);
  c.target = nullptr;
  c.memory = nullptr;
}

bool MakeSpecialTarget() {
  SPECIAL_CAPTURE& c = special_capture;
  void* block = Window_AllocPages(kSpecialRecords, 1);
  c.memory = static_cast<uint8_t*>(Window_AllocPages(kTargetBytes, 1));
  if (block) c.target = new (block) GFX_TEXTURE[2]{};
  const bool made = c.target && c.memory &&
                    Gfx_CreateRenderTarget(&c.target[0], kTargetFormat, OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE,
                                           1, 1, 1, nullptr, c.memory, 0) == 1 &&
                    Gfx_CreateRenderTarget(&c.target[1], kDepthFormat, OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE,
                                           1, 1, 1, nullptr, nullptr, 0) == 1;
  if (!made) {
    if (!c.target && block) Window_FreePages(block, kSpecialRecords);
    ReleaseSpecialTarget();
  }
  return made;
}

// The popup's frame: renders the picture the worker waits for; 0 once the
// request has finished.
int32_t SpecialFrame(void*) {
  SPECIAL_CAPTURE& c = special_capture;
  // Returning 0 tells the popup that the work is over; the request's completion clears pending.
  if (!c.pending.load()) return 0;
  // Takes the row and clears it in one step, so a posted row is rendered once even if the worker
  // needs several frames to answer.
  const int32_t row = c.wanted_row.exchange(-1);
  if (row >= 0) {
    Overlay_PosePortraitModel(c.player, row);
    special_read_back.texture = &c.target[0];
    special_read_back.memory = c.memory;
    special_read_back.done = &c.rendered_ok;
    special_read_back.wake = &c.rendered;
    // Nothing to wait for when nothing was recorded.
    if (!RenderPosed(c.player, Overlay_GetPortraitPreset(row), &c.target[0], &c.target[1], &special_read_back))
      c.rendered.Signal();
  }
  return 1;
}

// A popup that gave up lets the worker go and takes back a request that
// has not started: the request thread never waits for a render no one
// will make.
void SpecialTimedOut(void*) {
  SPECIAL_CAPTURE& c = special_capture;
  // Set before the signal, so the woken worker sees it and does not compress a target without a
  // picture.
  c.cancelled.store(1);
  c.rendered.Signal();
  // A request taken back before it started gets its cleanup here. One already running is let go by
  // the signal, and its own completion gives back the target.
  if (Util_GetGlobalAsyncThread()->CancelRequest(&special_request, 1)) {
    ReleaseSpecialTarget();
    c.pending.store(0);
  }
}

void PORTRAITCAPTURE_CAPTUREPORTRAITREQUEST::Complete() {
  ReleaseSpecialTarget();
  // Last, because a pending of 0 allows a new capture, which makes its own target in the same
  // fields.
  special_capture.pending.store(0);
}
}  // namespace portrait_cache_local

int32_t Overlay_CaptureSpecialPortrait(MENU_PROCESS* process, const PLAYERDATA* player) {
  using namespace PCAL;
  SPECIAL_CAPTURE& c = special_capture;
  // Without a popup nothing would render for the worker.
  if (!player || !special.texture || c.pending.load() || !services.VelkoMenu_OpenPopup ||
      !(services.MenuPlayer_IsReady && services.MenuPlayer_IsReady()))
    return 0;
  if (!MakeSpecialTarget()) return 0;
  c.player = player;
  c.process = process;
  c.cancelled.store(0);
  c.wanted_row.store(-1);
  // Drops a signal left by an earlier capture that timed out; otherwise the first wait would
  // return without a picture.
  c.rendered.Reset();
  c.pending.store(1);
  if (Util_GetGlobalAsyncThread()->Submit(&special_request) == KZASYNCTHREAD::INVALID_TICKET &&
      special_request.IsDone()) {
    ReleaseSpecialTarget();
    c.pending.store(0);
    return 0;
  }
  // A popup that can't be opened is handled like one that gave up, or the worker would wait for a
  // render no one makes. The result stays 1: it says that the request was submitted, not that a
  // portrait was made.
  if (!services.VelkoMenu_OpenPopup(process, OVERLAY_PORTRAIT_POPUP_TEXT, OVERLAY_PORTRAIT_POPUP_SECONDS,
                                    &SpecialFrame, &SpecialTimedOut, nullptr))
    SpecialTimedOut(nullptr);
  return 1;
}

int32_t Overlay_IsSpecialCapturePending() { return PCAL::special_capture.pending.load(); }

namespace portrait_cache_local {
// Steps the model by a fixed sixtieth of a second per popup frame until it is ready, whatever the
// real frame time.
int32_t AdvanceUntilReady(void*) {
  if (services.MenuPlayer_IsReady && services.MenuPlayer_IsReady()) return 0;
  if (services.MenuPlayer_Advance) services.MenuPlayer_Advance(1.0f / 60.0f);
  return 1;
}
}  // namespace portrait_cache_local

int32_t Overlay_RenderPortraitToTexture(MENU_PROCESS* process, int32_t row, GFX_TEXTURE* texture, int32_t,
                                        const OVERLAY_PORTRAIT_PRESET* own) {
  using namespace PCAL;
  if (!texture) return 0;
  const bool ready = services.MenuPlayer_IsReady && services.MenuPlayer_IsReady();
  if (!ready) {
    if (services.VelkoMenu_OpenPopup)
      services.VelkoMenu_OpenPopup(process, OVERLAY_PORTRAIT_POPUP_TEXT, OVERLAY_PORTRAIT_POPUP_SECONDS,
                                   &AdvanceUntilReady, nullptr, nullptr);
    // Asked again, because the popup may have given up or may not exist at all.
    if (!(services.MenuPlayer_IsReady && services.MenuPlayer_IsReady())) return 0;
  }
  // Row 6 is the caller's own preset when one is given; other rows, and row 6 without one, come
  // from the preset table.
  const OVERLAY_PORTRAIT_PRESET& preset = row == 6 && own ? *own : Overlay_GetPortraitPreset(row);
  if (services.MenuPlayer_Pose) services.MenuPlayer_Pose(nullptr, preset);
  // No read-back is asked for, so the picture stays in the texture and the result says only
  // whether the render was made.
  return RenderPosed(nullptr, preset, texture, nullptr, nullptr);
}
