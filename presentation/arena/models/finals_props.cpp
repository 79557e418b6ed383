/*
 * Requests the ceremony's package from the shared match cache, builds three props in static
 * storage and draws the stage with one of the two trophies. Flags in a single STATE object record
 * each step, and the load callback reports through them. Creation does not test whether loading
 * has finished, so the caller must wait for the loaded flag first. Unloading undoes the load and
 * the creation, while a reset returns the whole state to its defaults.
 */
#include "presentation/arena/models/finals_props.h"

#include <cstring>
#include <new>

#include "league/game_mode/state/shared_cache.h"

const uint32_t ARENA_FINALS_PROP_SCENES[ARENA_FINALS_PROPS] = {0xe7425785u, 0xae96d3f2u, 0xc5e3e13fu};

namespace finals_props_local {

constexpr uint32_t kFileHash = 0x1d8e6a35u;

struct STATE {
  int32_t loaded = 0;
  int32_t failed = 0;  // missing or damaged: it will never load
  int32_t requested = 0;
  int32_t created = 0;
  int32_t visible = 0;
  // Only tested for null, to choose between the held and the resting trophy; it is never
  // dereferenced here.
  void* holder = nullptr;
  ARENA_TALKING_HEAD head{};
  KZMATRIX transforms[12]{};
};
STATE state;
// The props are constructed in place in this memory, so they are ended by an explicit destructor
// call and never by delete.
alignas(16) unsigned char storage[ARENA_FINALS_PROPS][sizeof(FINALS_PROP)];
FINALS_PROP* props[ARENA_FINALS_PROPS] = {};

SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }

void OnLoaded(int32_t result, SHARED_RESOURCE_ENTRY*) {
  if (result == 1) state.loaded = 1;
  else state.failed = 1;
}

void DestroyProps() {
  // Clearing each pointer makes a second call harmless and lets the getter answer null afterwards.
  for (FINALS_PROP*& p : props) {
    if (p) p->~FINALS_PROP();
    p = nullptr;
  }
}

}  // namespace finals_props_local

namespace FPL = finals_props_local;

FINALS_PROP::~FINALS_PROP() = default;

void Arena_LoadFinalsProps() {
  if (FPL::state.requested) return;
  SHARED_RESOURCE_CACHE* cache = FPL::Cache();
  // Leaves `requested` at 0, so a later call can try again once the cache exists. After a failed
  // load it stays 1, and a retry needs an unload or a reset first.
  if (!cache) return;
  FPL::state.requested = 1;
  // Cleared before the request, so a result reported during the call is not overwritten.
  FPL::state.failed = 0;
  if (!GameMode_AcquireSharedResource(cache, ARENA_FINALS_PACKAGE_HASH, ARENA_FINALS_PACKAGE, nullptr, &FPL::OnLoaded,
                                      0, FPL::kFileHash, __LINE__))
    FPL::state.failed = 1;
}

int32_t Arena_IsFinalsLoaded() { return FPL::state.loaded; }
int32_t Arena_HasFinalsLoadFailed() { return FPL::state.failed; }

void Arena_CreateFinalsProps() {
  if (FPL::state.created) return;
  for (int32_t k = 0; k < ARENA_FINALS_PROPS; ++k) {
    GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_FINALS_PROP_SCENES[k]);
    FPL::props[k] = new (FPL::storage[k]) FINALS_PROP(scene);
  }
  Arena_InitTalkingHead(&FPL::state.head);
  FPL::state.created = 1;
}

int32_t Arena_AreFinalsPropsCreated() { return FPL::state.created; }
void Arena_ShowFinalsProps() { FPL::state.visible = 1; }
void Arena_HideFinalsProps() { FPL::state.visible = 0; }
int32_t Arena_AreFinalsPropsVisible() { return FPL::state.visible; }
void Arena_SetFinalsHolder(void* holder) { FPL::state.holder = holder; }
void* Arena_GetFinalsHolder() { return FPL::state.holder; }

FINALS_PROP* Arena_GetFinalsProp(int32_t prop) {
  return prop >= 0 && prop < ARENA_FINALS_PROPS ? FPL::props[prop] : nullptr;
}

void Arena_UpdateFinalsProps(int32_t pass) {
  if (!FPL::state.visible) return;
  FINALS_PROP* trophy = Arena_GetFinalsProp(FPL::state.holder ? ARENA_FINALS_HELD : ARENA_FINALS_RESTING);
  // The pointers are null before creation and after unloading, even if `visible` is still set,
  // hence both checks.
  if (trophy) trophy->RenderPass(pass);
  if (FINALS_PROP* stage = Arena_GetFinalsProp(ARENA_FINALS_STAGE)) stage->RenderPass(pass);
}

void Arena_SetFinalsPropTransform(int32_t prop, const float matrix[16]) {
  if (FINALS_PROP* p = Arena_GetFinalsProp(prop)) p->SetTransform(matrix);
}

int32_t Arena_ResetFinalsPropTransform() {
  if (!FPL::state.visible) return 0;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Arena_SetFinalsPropTransform(FPL::state.holder ? ARENA_FINALS_HELD : ARENA_FINALS_RESTING, identity);
  return FPL::state.holder ? 1 : 0;
}

void Arena_QueueFinalsSpeech(uint32_t track) {
  if (FPL::state.created) Arena_QueueTalkingHeadTrack(&FPL::state.head, track);
}

void Arena_ResetFinalsSpeech() {
  if (FPL::state.created) Arena_ResetTalkingHead(&FPL::state.head);
}

void Arena_UpdateFinalsSpeech() {
  // Queueing needs only the created props, but the head is advanced only once the package is
  // loaded as well.
  if (FPL::state.loaded && FPL::state.created) Arena_UpdateTalkingHead(&FPL::state.head);
}

ARENA_TALKING_HEAD* Arena_GetFinalsTalkingHead() { return FPL::state.created ? &FPL::state.head : nullptr; }

void Arena_UnloadFinalsProps() {
  // The props go before the package is given back, as their models come from it. `visible` and
  // `holder` are not touched here; only a reset clears them.
  FPL::DestroyProps();
  FPL::state.created = 0;
  FPL::state.loaded = 0;
  FPL::state.failed = 0;
  if (FPL::state.requested && FPL::Cache()) GameMode_ReleaseSharedResource(FPL::Cache(), ARENA_FINALS_PACKAGE_HASH, nullptr);
  FPL::state.requested = 0;
}

// Forgets a pending request without releasing the package.
void Arena_ResetFinalsState() {
  FPL::DestroyProps();
  FPL::state = FPL::STATE{};
}

void Arena_EndFinalsState() {
  // Must come before the reset, which wipes the `requested` flag that tells the unload there is a
  // package to release.
  if (FPL::state.loaded || FPL::state.requested) Arena_UnloadFinalsProps();
  Arena_ResetFinalsState();
}
