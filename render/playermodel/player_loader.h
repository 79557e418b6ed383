// Player loaders: what names, requests, waits for and releases the packages
// one shown player needs beyond his team's: his head, his shoes (two slots,
// so that a shoe change never leaves him without shoes) and, in
// historic-roster play (play type 6), his uniform (through the uniform
// cache) and cloth packages. Every slot's context name carries the slot's
// address, so two loaders of one head never share a context.
//
// Requests go through one load batch that the match and scene set-up code
// opens (PlayerLoader_BeginBatch), submits (FlushBatch) and closes
// (EndBatch); a loader asks for nothing while loading is disabled.
// Completions run on the main thread in the engine's update pass, so the
// slot states need no lock.
#pragma once
#include <cstdint>

#include "engine/loading/loading_thread.h"
#include "engine/resource/static_context.h"
#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/player_names.h"

struct MATCH_PLAYER;
struct PLAYERDATA;

constexpr uint32_t PLAYERLOADER_RESOURCE_KIND = 0xbb05a9c1u;
constexpr uint32_t PLAYERLOADER_GLOBAL_CONTEXT = 0x18fd4c05u;  // "GLOBAL"
constexpr uint32_t PLAYERLOADER_TEXTURE_TYPE = 0x5c369069u;

// One package of a loader.
struct PLAYERLOADER_PACKAGE {
  KZSTATICCONTEXT context;
  char16_t path[PLAYER_PACKAGE_PATH_CHARACTERS];
  uint32_t context_hash;
  uint32_t spare;
};

// Lookup kinds of FindResource: the context each searches.
enum PLAYERLOADER_LOOKUP : uint32_t {
  PLAYERLOADER_LOOKUP_ANY = 0,
  PLAYERLOADER_LOOKUP_GLOBAL = 1,
  PLAYERLOADER_LOOKUP_TEAM = 2,
  PLAYERLOADER_LOOKUP_PLAYER = 3,
  PLAYERLOADER_LOOKUP_SHOE = 4,
  PLAYERLOADER_LOOKUP_SIDE = 5,
  PLAYERLOADER_LOOKUP_LOGO = 6,
  PLAYERLOADER_LOOKUP_KINDS = 7,
};

// Side words and side context hashes by side index 0..2; index 3 has no
// word and hash 0.
const char16_t* PlayerLoader_GetSideWord(int32_t side);
uint32_t PlayerLoader_GetSideHash(int32_t side);

class PLAYERLOADER_BASE {
 public:
  PLAYERLOADER_BASE() = default;
  PLAYERLOADER_BASE(const PLAYERLOADER_BASE&) = delete;
  PLAYERLOADER_BASE& operator=(const PLAYERLOADER_BASE&) = delete;
  virtual ~PLAYERLOADER_BASE();

  // 1 when requests were made; 0 while loading is disabled or when loaded.
  virtual int32_t RequestLoad(MATCH_PLAYER* player, int32_t argument) = 0;
  // The former loaded flag.
  virtual int32_t Unload() = 0;
  // Side index 0..3: the side hash in the team and side slots, "CLOTH{0}"
  // and "{0}LOGO" of the side word in the cloth and logo slots.
  virtual void BuildClothAndLogoNames(int32_t side);
  // When loaded, the player's composed textures are rebuilt.
  virtual void Refresh(const PLAYERDATA* old_record, const PLAYERDATA* new_record);
  virtual uint32_t GetPlayerContext() = 0;
  virtual uint32_t GetShoeContext();
  // Context "{0}{1:X}" of the key word and the slot's address; queues the
  // slot's path under its hash through the load batch. 1 when queued (0: no
  // such file, or a name that does not fit; nothing requested).
  virtual int32_t RequestPackage(PLAYERLOADER_PACKAGE* slot, const char16_t* key_word,
                                 LOADING_THREAD_CALLBACK callback, uintptr_t argument);
  virtual void UnloadPackage(PLAYERLOADER_PACKAGE* slot);
  // Kind 0..6 (PLAYERLOADER_LOOKUP); null when not loaded, not found or for
  // a kind above 6.
  virtual void* FindResource(uint32_t kind, uint32_t type_hash, uint32_t name_hash);
  virtual void FurtherOperationA() {}
  virtual void FurtherOperationB() {}

  int32_t IsLoaded() const { return loaded; }

  int32_t derived_word = 0;
  int32_t loaded = 0;
  int32_t spare = 0;
  // The composed-texture state of the player.
  PLAYERTEXTURE_STATE composition;
  PLAYERLOADER_PACKAGE team;
  PLAYERLOADER_PACKAGE side;
  PLAYERLOADER_PACKAGE cloth;
  PLAYERLOADER_PACKAGE logo;
};

// Shoe slot states.
enum PLAYERLOADER_SHOE_STATE : uint32_t {
  PLAYERLOADER_SHOE_EMPTY = 0,
  PLAYERLOADER_SHOE_LOADING = 1,
  PLAYERLOADER_SHOE_CURRENT = 2,
  PLAYERLOADER_SHOE_SUPERSEDED = 3,
};

class PLAYERLOADER_GAME : public PLAYERLOADER_BASE {
 public:
  PLAYERLOADER_GAME() = default;
  ~PLAYERLOADER_GAME() override;

  int32_t RequestLoad(MATCH_PLAYER* player, int32_t argument) override;
  int32_t Unload() override;
  void Refresh(const PLAYERDATA* old_record, const PLAYERDATA* new_record) override;
  uint32_t GetPlayerContext() override { return head.context_hash; }
  uint32_t GetShoeContext() override;
  // The base's answer; in historic-roster play, when it is null, the
  // uniform cache's answer for the player's uniform key.
  void* FindResource(uint32_t kind, uint32_t type_hash, uint32_t name_hash) override;
  // The team slot's package into the uniform cache under the uniform key.
  virtual void RequestUniform();
  virtual void ReleaseUniform();

  // The uniform cache key (the team slot's context name hash).
  uint32_t UniformKey() const { return team.context_hash; }
  // The shoe completion (callback argument: the loader).
  static int OnShoeLoaded(int success, uintptr_t loader);

  PLAYERLOADER_PACKAGE head;
  uint32_t shoe_states[2] = {};
  PLAYERLOADER_PACKAGE shoes[2];
  const PLAYERDATA* pending_refresh = nullptr;
  const PLAYERDATA* player = nullptr;

 private:
  void ShoeLoaded();
};

// Resets the load batch, loads the created-player shared packages and
// enables player loading.
void PlayerLoader_BeginBatch();
// Submits every queued request while loading is enabled.
void PlayerLoader_FlushBatch();
// Unloads the created-player shared packages, resets the batch and disables
// player loading.
void PlayerLoader_EndBatch();
int32_t PlayerLoader_IsLoadingEnabled();
