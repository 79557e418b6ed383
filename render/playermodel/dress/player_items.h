// Accessory materials: one static item for every accessory a player model
// can show (undershirts, shorts liners, leg sleeves, knee and ankle braces,
// socks, arm sleeves, elbow pads, wristbands, finger tape). Each names the
// material (scene node) of a part it controls, the textures and effect set
// it binds, the colours it takes and whether the player wears it, read from
// his accessory fields (the words at bytes 160 to 176 of his row).
//
// Main thread only; the items never change.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct MATCH_PLAYER;
struct PLAYERDATA;

class PLAYERITEMS_MATERIAL {
 public:
  constexpr PLAYERITEMS_MATERIAL(uint32_t type, uint32_t material, uint32_t texture, uint32_t effect,
                                 uint32_t second_texture, uint32_t sock)
      : type(type), material(material), texture(texture), effect(effect), second_texture(second_texture),
        sock(sock) {}
  PLAYERITEMS_MATERIAL(const PLAYERITEMS_MATERIAL&) = delete;
  PLAYERITEMS_MATERIAL& operator=(const PLAYERITEMS_MATERIAL&) = delete;
  virtual ~PLAYERITEMS_MATERIAL() = default;
  // The two colour source codes: 0 white, 1 near black, 2 and 3 the
  // uniform's two accessory colours.
  virtual void GetColorSources(const MATCH_PLAYER* player, int32_t* codes) const = 0;
  virtual int32_t IsWorn(const MATCH_PLAYER* player) const = 0;

  uint32_t type;  // 0..96, the item's position in the list
  uint32_t material;
  uint32_t texture;
  uint32_t effect;
  uint32_t second_texture;
  uint32_t sock;  // 1: the material's sock parameter is 1
};

constexpr int32_t PLAYERITEMS_COUNT = 97;
// The items in type order.
const PLAYERITEMS_MATERIAL* const* PlayerItems_GetList();

// Every item's material the part has: shown (-1) or hidden (0).
void PlayerItems_HideAll(GFX_SCENE_INSTANCE* part, int32_t show);
// Hides all, then shows every material of an item the player wears.
void PlayerItems_UpdateVisibility(GFX_SCENE_INSTANCE* part, const MATCH_PLAYER* player);
// Hides all, then binds every worn item in list order. The light flag
// (reflection and low-detail passes) skips the effect set, the normal and
// second textures and the sock parameter.
void PlayerItems_BindMaterials(GFX_SCENE_INSTANCE* part, const MATCH_PLAYER* player, int32_t light);
// The four floats of a colour source code for the player at a level.
void PlayerItems_ColorFromCode(float* out, int32_t code, const MATCH_PLAYER* player, int32_t level);
