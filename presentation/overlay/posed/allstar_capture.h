// Two halftime features. The all-star capture renders ten randomly picked
// league players, one after another, at 256 x 256 into the overlay's
// portrait slots (load, capture, release); it waits while its enable word
// is 0 and stops for good after the tenth. The greatest-players screen
// ("GreatestPlayersHalftime") holds the historic matchup's player texture
// package while it is attached and binds its image nodes from it. Main
// thread only.
#pragma once
#include <cstdint>

#include "presentation/overlay/posed/showcase_model.h"
#include "ui/menu/element_handler.h"
#include "ui/menu/ui_system.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/sequence_loaders.h"

struct PLAYERDATA;
struct TEAMDATA;
struct GFX_TEXTURE;

constexpr int32_t OVERLAY_ALLSTAR_CAPTURES = 10;
constexpr int32_t OVERLAY_ALLSTAR_SIZE = 256;
constexpr uint32_t OVERLAY_GREATEST_PLAYERS_SCREEN = 0x66299a99u;
constexpr uint32_t OVERLAY_GREATEST_PLAYERS_LOADING = 0x656ac9cdu;

constexpr int32_t ALLSTAR_IDLE = 0, ALLSTAR_LOADING = 1, ALLSTAR_CAPTURING = 2, ALLSTAR_RELEASING = 3;

struct OVERLAY_ALLSTAR_STATE {
  int32_t capture_index;  // 10: done
  int32_t capture_state;
  int32_t enable;
  int32_t done;
  const PLAYERDATA* player;
  int32_t team_id;
  int32_t roster_slot;
  OVERLAY_SHOWCASE_MODEL model;
  MATCH_PLAYER record;  // the capture player's game-data record
};
const OVERLAY_ALLSTAR_STATE& Overlay_GetAllStarCapture();
// The pose clip of each capture index, by name hash.
uint32_t Overlay_GetAllStarPoseHash(int32_t index);

struct OVERLAY_ALLSTAR_SERVICES {
  const PLAYERDATA* (*Roster_GetTeamPlayer)(int32_t team_id, int32_t slot) = nullptr;
  // The player's loader with his team's default uniform, the uniform's
  // package and the model batch.
  void (*AllStar_RequestPlayer)(const PLAYERDATA* player) = nullptr;
  int32_t (*Loading_IsIdle)() = nullptr;
  const ANIM_CLIP* (*AllStar_FindPose)(uint32_t name_hash) = nullptr;
  // A 256 x 256 capture of the posed model into portrait slot `index`; the
  // pose callback re-applies the pose before the render.
  void (*Overlay_RequestPortraitSlotCapture)(int32_t index, int32_t size, void (*pose)(int32_t index)) = nullptr;
  int32_t (*Overlay_IsPortraitSlotCaptureDone)(int32_t index) = nullptr;
  void (*AllStar_ReleasePlayer)(const PLAYERDATA* player) = nullptr;
  uint32_t (*random)(uint32_t range) = nullptr;
  // The greatest-players screen's package and material binding.
  int32_t (*GameMode_GetHistoricGameIndex)() = nullptr;
  void (*Cache_Acquire)(uint32_t key, const char* name) = nullptr;
  void (*Cache_Release)(uint32_t key) = nullptr;
  int32_t (*Cache_IsLoaded)(uint32_t key) = nullptr;
  GFX_TEXTURE* (*Cache_FindTexture)(uint32_t key, uint32_t name_hash) = nullptr;
};
void Overlay_SetAllStarServices(const OVERLAY_ALLSTAR_SERVICES* services);
const OVERLAY_ALLSTAR_SERVICES& Overlay_GetAllStarServices();

// The capture player's record alone.
class ALLSTAR_VOTING_ITERATOR final : public PLAYERGAMEDATA_ITERATOR {
 public:
  MATCH_PLAYER* First() override;
  MATCH_PLAYER* Next() override { return current = nullptr; }
};

// An all-star capture player: the game's packages, then his uniform's full
// package ("%s.iff" whatever the detail level) into his team slot under
// "uni{0:X}"; the sequence loaders' unload.
class ALLSTAR_VOTING_LOADER final : public BOOTUPSEQUENCE_PLAYERLOADER {
 public:
  int32_t RequestLoad(MATCH_PLAYER* player, int32_t argument) override;
};

void Overlay_ResetAllStarCapture();
void Overlay_SetAllStarCaptureEnabled(int32_t enable);
void Overlay_UpdateAllStarCapture(float dt);
void Overlay_PoseAllStarModel(int32_t index);

// The greatest-players screen.
struct OVERLAY_GREATEST_PLAYER {
  uint32_t key;
  const char* package;  // "greatest_players_<name>_textures.iff"
};
const OVERLAY_GREATEST_PLAYER& Overlay_GetGreatestPlayer(int32_t matchup);
int32_t Overlay_GreatestPlayersHandles(uint32_t screen);
void Overlay_AttachGreatestPlayers();
void Overlay_DetachGreatestPlayers();
// The sampler's texture name hash, 0 for another sampler.
uint32_t Overlay_GreatestPlayersTextureName(uint32_t sampler);
// The material callback: the bound texture (null none), the node's result
// word and the element's loading value (-1: left alone). Its answer.
struct OVERLAY_GREATEST_BINDING {
  GFX_TEXTURE* texture;
  uint32_t result;
  int32_t loading_value;
};
int32_t Overlay_ResolveGreatestPlayersMaterial(uint32_t sampler, int32_t has_request, int32_t has_element,
                                               OVERLAY_GREATEST_BINDING* out);

// The screen "GreatestPlayersHalftime": attach adds the material listener
// and takes the historic player's package, detach gives both back.
class GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER final : public ELEMENT_HANDLER {
 public:
  void Attach(KZUIELEMENT* root) override;
  void Detach(KZUIELEMENT* root) override;
  int32_t Handles(uint32_t screen) const override { return Overlay_GreatestPlayersHandles(screen); }
};
// The screen's image nodes: the sampler's texture from the historic
// player's package bound on the node (its result word all ones), or the
// element's loading value 1 while the package loads.
class GREATEST_PLAYERS_HALFTIME_MATERIALCALLBACKHANDLER final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER& Overlay_GetGreatestPlayersHandler();
GREATEST_PLAYERS_HALFTIME_MATERIALCALLBACKHANDLER& Overlay_GetGreatestPlayersMaterials();
