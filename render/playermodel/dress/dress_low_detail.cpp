/*
 * Dresses the low-detail, gameplay and reflection variants of a player model.
 * PlayerModel_BindVariantColors picks one binder by class hash; the binder walks the nodes of the
 * model's parts, recognises each by its name hash and gives it textures, colours, tint and render
 * states. PlayerModel_ApplyVisibilityRules is a separate walk over one part that mainly decides
 * which nodes are drawn. Both write the same pass masks, so on a node that both touch the later
 * call decides. Staff, the shorts style and the player's record values steer the choices in both.
 */
#include "render/playermodel/dress/dress_low_detail.h"

#include <algorithm>
#include <initializer_list>

#include "engine/hash/checksum_pipe.h"
#include "league/records/player_flags.h"
#include "league/records/small_records.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/dress/dress_materials.h"
#include "render/playermodel/dress/player_items.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

namespace dress_low_detail_local {

constexpr uint32_t kTint = 0xea2e68efu, kLowSlot = 0xa4dac081u, kReflectionSlot = 0x6b7bcfb6u;
// Indexed by the result of ShortsStyle, so the order must match its values 0, 1 and 2.
constexpr uint32_t kShorts[3] = {0xbd5d7bc8u, 0x03f81af3u, 0xf9968b6fu};  // by shorts style
constexpr uint32_t kArmTextures[6] = {0x12eb0b61u, 0x9b2c6fceu, 0x26af15bbu, 0x1f27ff7au, 0xb0dbed18u, 0x0922fe33u};
// Each row pairs a node name with the accessory kind it shows. No kind may be 0, because
// AccessoryKind returns 0 for a node that is not listed.
constexpr uint32_t kAccessoryNodes[3][2] = {{0x98b50639u, 7}, {0x6d35a0f9u, 17}, {0x17f5f399u, 27}};

bool In(uint32_t h, std::initializer_list<uint32_t> names) { return std::find(names.begin(), names.end(), h) != names.end(); }

template <typename F>
void EachNode(GFX_SCENE_INSTANCE* instance, F&& f) {
  GFX_SCENE_NODE* nodes = instance ? instance->Nodes() : nullptr;
  // A null instance or one without nodes is simply not walked. Since f is called once per node, a
  // return inside a callback only moves on to the next node.
  for (int32_t i = 0; nodes && i < instance->node_count; ++i) f(&nodes[i]);
}

int32_t Level() { return PlayerDress_DetailLevel(); }
void Tint(GFX_SCENE_NODE* n, float t) {
  if (PlayerDress_HasParameter(n, kTint)) Gfx_SetSceneFloat4Parameter(n, kTint, t, t, t, t);
}
void State(GFX_SCENE_NODE* n, uint32_t state, uint32_t value) { Gfx_SetRenderStateOnAllParts(n, state, value); }
GFX_TEXTURE* Context(MATCH_PLAYER* p, uint32_t kind, uint32_t name) { return PlayerDress_ContextTexture(p, kind, name); }
int32_t NoCloth(const MATCH_PLAYER* p) { return p && p->staff ? 1 : 0; }
// Bits 13 to 15 of the first appearance word, so 0 to 7: a word of 0x6000 gives 3. A null player
// counts as variant 0.
int32_t Variant(const MATCH_PLAYER* p) { return p ? static_cast<int32_t>(p->row.appearance[0] >> 13 & 7u) : 0; }
uint32_t LowColorHash(const MATCH_PLAYER* p) {
  // Continues from an already hashed prefix, so only the tail is formatted: variant 3 appends
  // "_03_color_lo".
  return Util_ContinueHashFormatted(0xfd18438au, u"_%02d_color_lo", Variant(p));
}
int32_t ShortsStyle(const MATCH_PLAYER* p) {
  const auto* uniform = PlayerDress_Uniform(p);
  if (!uniform) return 0;
  const auto word = static_cast<int32_t>(uniform->word52);
  // The signed comparisons read the top two bits of the word: 01 gives style 1, 10 gives style 2,
  // and both 00 and 11 give style 0. So 0x40000000 is style 1, 0x80000000 is style 2 and
  // 0xc0000000 is style 0.
  return word >= 0x40000000 ? 1 : word < -0x40000000 ? 2 : 0;
}
GFX_TEXTURE* UniformTexture(const MATCH_PLAYER* p, int32_t n) {
  // Reads the player directly, so p must not be null; an n other than 0 or 1 gives the number
  // texture.
  return n == 0 ? p->name_plate_texture : n == 1 ? p->logo_texture : p->number_texture;
}
bool InVariantRange(const MATCH_PLAYER* p) {
  // Only the low 16 bits count, and both ends of the range belong to it: 5000 and 5999 pass, 6000
  // does not.
  const uint32_t value = p ? p->row.word28 & 0xffffu : 0;
  return value >= 5000 && value <= 5999;
}
void Slot(GFX_SCENE_NODE* n, uint32_t slot, GFX_TEXTURE* t) { PlayerDress_BindSlot(n, slot, t); }

void LowSlot(GFX_SCENE_NODE* n, MATCH_PLAYER* p) {
  // At level 2 the slot keeps whatever is bound to it.
  if (Level() != 2) Slot(n, kLowSlot, Context(p, 2, 0x720ad60fu));
}

// Shorts, jersey, skin and "_lo" nodes as the bench and gameplay binders
// share them; 1 when the node was one of them.
bool BindSharedLowNode(GFX_SCENE_NODE* n, MATCH_PLAYER* p) {
  const uint32_t h = n->name_hash;
  const int32_t b = NoCloth(p);
  if (In(h, {kShorts[0], kShorts[1], kShorts[2]})) {
    // At most one of the three shorts nodes is drawn, and none for staff. The hidden ones still
    // get their textures and colours below.
    PlayerDress_Show(n, !b && h == kShorts[ShortsStyle(p)]);
    LowSlot(n, p);
    Slot(n, 0x8269ac09u, Context(p, 2, 0xfa254e5bu));
    PlayerModel_BindUniformColors(n, p);
    State(n, 8, 1);
    return true;
  }
  if (In(h, {0x109120cbu, 0x545ad06cu})) {
    // Staff get no jersey textures, but the node still counts as handled, so the caller's own
    // rules do not see it and its pass mask stays as it was.
    if (b) return true;
    LowSlot(n, p);
    Slot(n, 0xad237800u, UniformTexture(p, 1));
    Slot(n, 0x59b49df7u, UniformTexture(p, 0));
    Slot(n, 0x8269ac09u, Context(p, 2, 0x82d86378u));
    PlayerModel_BindUniformColors(n, p);
    State(n, 8, 1);
    return true;
  }
  if (In(h, {0x206ce0a7u, 0x473207c5u, 0xb6156f8cu, 0xed4e34d5u})) {
    // This only ever hides: for other players the mask is left alone, so a node hidden earlier
    // stays hidden here.
    if (b) PlayerDress_Show(n, 0);
    Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(p, 2, 0x05d2b3b8u));
    return true;
  }
  if (h == 0x6140d372u) {
    if (b) PlayerDress_Show(n, 0);
    // Kind 0 searches all of the player's contexts, since the name already carries the variant.
    Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(p, 0, LowColorHash(p)));
    return true;
  }
  return false;
}

void ShowAccessory(GFX_SCENE_NODE* n, MATCH_PLAYER* p, int32_t kind) {
  GFX_TEXTURE* hair = PlayerModel_GetComposedTexture(p, 1, 0x835dc651u);
  // The node needs both the accessory and its composed hair texture to be drawn; without the
  // texture it would show an empty slot.
  PlayerDress_Show(n, PlayerModel_HasAccessory(p, kind) && hair);
  Slot(n, 0xb6e7ae40u, hair);
  State(n, 13, 0);
}

int32_t AccessoryKind(uint32_t h) {
  for (const auto& row : kAccessoryNodes)
    if (row[0] == h) return static_cast<int32_t>(row[1]);
  // Doubles as "not an accessory node", which lets callers test the result directly in an if.
  return 0;
}

}  // namespace dress_low_detail_local

void PlayerModel_BindFloorLowColors(PLAYERMODEL* model, MATCH_PLAYER* player) {
  using namespace dress_low_detail_local;
  if (!model || !player) return;
  // Runs before the node walks, so where both write the same slot or parameter the values set
  // below remain.
  model->BindMaterials(player, 1);
  const int32_t level = Level();
  const bool created = PlayerDress_IsCreated(player);
  EachNode(model->GetPart(3), [&](GFX_SCENE_NODE* n) {
    const uint32_t h = n->name_hash;
    if (h == 0x1feb664fu) {
      if (level != 2) Tint(n, 0);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 0, 0x835dc651u));
      // Created players of variants 3, 4 and 5 take the first colour, all other variants the
      // second.
      if (created)
        PlayerModel_SetColorParameter(n, 0xa79767edu, Variant(player) >= 3 && Variant(player) <= 5 ? 0xff2c201au : 0xff100f10u);
    } else if (h == 0x239a5b58u) {
      Tint(n, 0);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(player, 0, 0xd7caf567u));
    } else if (In(h, {0x520eae71u, 0x5eb18dc5u})) {
      // Staff skip the whole set-up of these nodes, including the colour and texture.
      if (NoCloth(player)) {
        PlayerDress_Show(n, 0);
        return;
      }
      Tint(n, 0);
      // Shown when the two-bit field at bits 8 and 9 of the second appearance word is not 0:
      // 0x100, 0x200 and 0x300 all show it.
      PlayerDress_Show(n, (player->row.appearance[1] >> 8 & 3u) != 0);
      PlayerModel_BindSingleUniformColor(n, PlayerDress_Uniform(player));
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(player, 0, 0x46a48ca9u));
      State(n, 13, 0);
    } else if (h == 0x793a1c89u) {
      Tint(n, 0.2f);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 0, 0xb4db3fddu));
    } else if (In(h, {0x821aa246u, 0x98b6bc25u})) {
      // Created players never draw these nodes in this variant; for roster players the pass mask
      // is not touched.
      if (created) {
        PlayerDress_Show(n, 0);
        return;
      }
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 1, 0x835dc651u));
      Tint(n, 1);
      if (h == 0x98b6bc25u) State(n, 13, 1);
    } else if (h == 0xc1f2b04cu) {
      Tint(n, 0.2f);
      // A three-bit field can reach 7 while the table has six entries, so 6 and 7 bind no texture.
      // A word of 0x0c000000 gives 3 and therefore 0x1f27ff7a.
      const uint32_t arm = player->row.appearance[0] >> 26 & 7u;
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, arm < 6 ? Context(player, 0, kArmTextures[arm]) : nullptr);
    } else if (h == 0xcbdd90f5u) {
      Tint(n, 0);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(player, 0, 0x80aeea70u));
    } else if (h == 0xe76b212cu) {
      Tint(n, 0);
      State(n, 13, 1);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(player, 0, 0x94425550u));
    }
  });
  EachNode(model->GetPart(2), [&](GFX_SCENE_NODE* n) {
    const uint32_t h = n->name_hash;
    if (In(h, {0x206ce0a7u, 0x2c4c220cu, 0x473207c5u, 0xb6156f8cu, 0xed4e34d5u})) {
      Tint(n, 0.6f);
      // The same composed chest texture that BindSharedLowNode gives to four of these nodes; part
      // 2 has its own walk because it also sets tints.
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 2, 0x05d2b3b8u));
    } else if (In(h, {0x56758fd6u, 0x8c0ccc3du, 0x95822e19u, 0xe2c10c41u})) {
      Tint(n, 0);
    } else if (h == 0x6140d372u) {
      Tint(n, 0.6f);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(player, 0, LowColorHash(player)));
    } else if (In(h, {0x92753e24u, 0xaf3ba66eu, 0xfca551ffu})) {
      State(n, 13, 0);
      State(n, 4, 0);
      Tint(n, 0.2f);
    } else if (h == 0x95f22d9fu) {
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 0, 0xb4db3fddu));
    }
  });
  // Parts 1 and 0 are treated whole: every node gets the same bindings whatever its name. Part 1
  // takes the team texture of the jersey nodes in BindSharedLowNode, part 0 that of the shorts.
  EachNode(model->GetPart(1), [&](GFX_SCENE_NODE* n) {
    if (level != 2) {
      Tint(n, 0);
      // LowSlot tests the level again by itself; the test around it matters only for the tint.
      LowSlot(n, player);
    }
    Slot(n, 0xad237800u, UniformTexture(player, 1));
    Slot(n, 0x59b49df7u, UniformTexture(player, 0));
    Slot(n, 0x8269ac09u, Context(player, 2, 0x82d86378u));
    PlayerModel_BindAccessoryColors(n, player);
  });
  EachNode(model->GetPart(0), [&](GFX_SCENE_NODE* n) {
    if (level != 2) {
      Tint(n, 0);
      LowSlot(n, player);
    }
    Slot(n, 0x8269ac09u, Context(player, 2, 0xfa254e5bu));
    PlayerModel_BindAccessoryColors(n, player);
  });
}

void PlayerModel_BindBenchLowColors(PLAYERMODEL* model, MATCH_PLAYER* player) {
  using namespace dress_low_detail_local;
  if (!model || !player) return;
  model->BindMaterials(player, 1);
  const int32_t b = NoCloth(player);
  EachNode(model->GetMainInstance(), [&](GFX_SCENE_NODE* n) {
    const uint32_t h = n->name_hash;
    // Must come first: the chain below ends by hiding every node it does not know, which would
    // also hide the shorts and jersey.
    if (BindSharedLowNode(n, player)) return;
    if (In(h, {0x793a1c89u, 0x95f22d9fu})) {
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 0, 0xb4db3fddu));
    } else if (const int32_t kind = AccessoryKind(h)) {
      ShowAccessory(n, player, kind);
    } else if (In(h, {0xc6121fc2u, 0xede2999du})) {
      State(n, 8, 1);
      // These two nodes are the reverse of the clothed ones: drawn for staff and hidden for
      // everyone else.
      PlayerDress_Show(n, b);
    } else if (In(h, {0x92753e24u, 0xaf3ba66eu, 0xfca551ffu})) {
      State(n, 13, 0);
      State(n, 4, 0);
    } else if (In(h, {0x56758fd6u, 0x8c0ccc3du, 0xe2c10c41u})) {
      Tint(n, 0);
    } else if (h == 0x81f7f4a0u) {
      if (!b) Slot(n, 0x8269ac09u, Context(player, 2, 0xfa254e5bu));
    } else {
      // Nodes without a rule are hidden here, whereas the gameplay binder leaves them as they are.
      PlayerDress_Show(n, 0);
    }
  });
}

void PlayerModel_BindGameplayColors(PLAYERMODEL* model, MATCH_PLAYER* player) {
  using namespace dress_low_detail_local;
  if (!model || !player) return;
  model->BindMaterials(player, 1);
  const int32_t level = Level();
  // A code of 3 looks for "hair0003_wii" and a code of 0 for "hair0000". The hash is made once,
  // ahead of the walk, as it is the same for all nodes.
  const int32_t code = RosterRecord_GetAccessoryCode(&player->row);
  // The hair texture of the accessory code ("_wii" for a code of 1 or more).
  const uint32_t hair_name = code >= 1 ? Util_HashFormatted(u"hair00%02d%s", code, u"_wii")
                                       : Util_HashFormatted(u"hair00%02d%s", code, u"");
  // The same accessory kinds as in kAccessoryNodes, but under the node names that this binder
  // looks for.
  static constexpr uint32_t kHairNodes[3][2] = {{0x582e8856u, 7}, {0x3cd5f374u, 17}, {0x3462e281u, 27}};
  EachNode(model->GetMainInstance(), [&](GFX_SCENE_NODE* n) {
    const uint32_t h = n->name_hash;
    if (BindSharedLowNode(n, player)) return;
    if (h == 0x821aa246u) {
      GFX_TEXTURE* band = PlayerModel_GetComposedTexture(player, 1, 0x835dc651u);
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, band);
      if (level != 2) Tint(n, 1);
      // As with the accessories, a headband without its composed texture is not drawn.
      PlayerDress_Show(n, PlayerModel_HasHeadband(player) && band);
      return;
    }
    for (const auto& row : kHairNodes)
      if (row[0] == h) {
        GFX_TEXTURE* hair = Context(player, 0, hair_name);
        const bool shown = hair && PlayerModel_HasAccessory(player, static_cast<int32_t>(row[1]));
        PlayerDress_Show(n, shown);
        // A hidden node keeps its old texture, unlike in ShowAccessory, which binds even a null
        // one. The render state is set in both cases.
        if (shown) Slot(n, 0xb6e7ae40u, hair);
        State(n, 13, 0);
        return;
      }
  });
}

void PlayerModel_BindReflectionColors(PLAYERMODEL* model, MATCH_PLAYER* player) {
  using namespace dress_low_detail_local;
  if (!model || !player) return;
  GFX_SCENE_INSTANCE* part = model->GetMainInstance();
  const int32_t kind = RosterRecord_GetShoeKind(&player->row);
  // The position in this table is the shoe kind that the node belongs to.
  static constexpr uint32_t kShoeKinds[3] = {0x594f509eu, 0xe6c6ec59u, 0x325229b7u};
  EachNode(part, [&](GFX_SCENE_NODE* n) {
    const uint32_t h = n->name_hash;
    if (In(h, {0x206ce0a7u, 0x473207c5u, 0xb6156f8cu})) {
      Slot(n, kReflectionSlot, PlayerModel_GetComposedTexture(player, 2, 0x1121a627u));
    } else if (In(h, {0x325229b7u, 0x594f509eu, 0xe3ed6998u, 0xe6c6ec59u, 0xfca551ffu})) {
      // Lookup kind 4 restricts the search to the shoe context. The colours that follow are
      // skipped for shoe kinds 6 and 7, which then differ by texture only.
      Slot(n, kReflectionSlot, Context(player, 4, 0x94a6a1d2u));
      PlayerModel_BindShoeColors(n, player);
    } else if (h == 0x545ad06cu) {
      Slot(n, kReflectionSlot, Context(player, 2, 0x82d86378u));
      PlayerModel_BindUniformColors(n, player);
    } else if (In(h, {0x56758fd6u, 0x8c0ccc3du, 0x95822e19u, 0xe2c10c41u})) {
      Slot(n, kReflectionSlot, Context(player, 2, 0x895c829eu));
      PlayerModel_BindAccessoryColors(n, player);
    } else if (h == 0x6140d372u) {
      // The full "_color" texture of the variant, not the "_color_lo" one: variant 2 appends
      // "_02_color".
      Slot(n, kReflectionSlot, Context(player, 0, Util_ContinueHashFormatted(0xfd18438au, u"_%02d_color", Variant(player))));
    } else if (h == 0x793a1c89u) {
      Slot(n, kReflectionSlot, PlayerModel_GetComposedTexture(player, 0, 0xae2d486au));
    } else if (In(h, {0x82a18cfau, 0xede2999du, 0xc6121fc2u})) {
      Slot(n, kReflectionSlot, Context(player, 0, h == 0xc6121fc2u ? 0x00e599afu : 0xb120a6ebu));
      static constexpr uint32_t kKeys[6] = {0x10e5699eu, 0x67e25908u, 0xfeeb08b2u, 0x89ec3824u, 0x1788ad87u, 0x608f9d11u};
      // The low 16 bits of word28 modulo 6 choose the tweakable set, so a given record value gets
      // the same set each time: 5003 leaves 5 and takes 0x608f9d11.
      Gfx_ApplyFxTweakables(n, PLAYERDRESS_PLAYER_GROUP, 0x55c97675u, kKeys[(player->row.word28 & 0xffffu) % 6]);
    } else if (h == 0xbd5d7bc8u) {
      Slot(n, kReflectionSlot, Context(player, 2, 0xfa254e5bu));
      PlayerModel_BindUniformColors(n, player);
    }
  });
  // Enables the one node that matches the shoe kind; a kind outside 0 to 2 disables all three.
  for (int32_t i = 0; i < 3; ++i) PlayerModel_SetNodeEnabled(part, kShoeKinds[i], i == kind);
  // These two are switched off whatever the shoe kind, even though the walk above has given them a
  // texture.
  PlayerModel_SetNodeEnabled(part, 0xe3ed6998u, 0);
  PlayerModel_SetNodeEnabled(part, 0xfca551ffu, 0);
  // The other four binders call model->BindMaterials up front; this one binds the item materials
  // after its own walk instead.
  PlayerItems_BindMaterials(part, player, 1);
  PlayerModel_HideCoveredSegments(part);
  PlayerModel_ApplyNodeMasks(part, 1, 0);
}

void PlayerModel_BindReflectionLowColors(PLAYERMODEL* model, MATCH_PLAYER* player) {
  using namespace dress_low_detail_local;
  if (!model || !player) return;
  model->BindMaterials(player, 1);
  // Players in this range have the jersey and shorts nodes hidden, but both still receive their
  // textures and colours.
  const bool f = InVariantRange(player);
  EachNode(model->GetMainInstance(), [&](GFX_SCENE_NODE* n) {
    const uint32_t h = n->name_hash;
    // No shorts style is looked at here: the style 0 node serves for every player.
    if (h == 0x545ad06cu || h == 0xbd5d7bc8u) {
      PlayerDress_Show(n, !f);
      Slot(n, 0x8269ac09u, Context(player, 2, h == 0x545ad06cu ? 0x82d86378u : 0xfa254e5bu));
      PlayerModel_BindUniformColors(n, player);
    } else if (h == 0x6140d372u) {
      Slot(n, PLAYERDRESS_COLOR_SAMPLER, Context(player, 0, LowColorHash(player)));
    }
  });
}

void PlayerModel_BindVariantColors(PLAYERMODEL* model, MATCH_PLAYER* player, uint32_t class_hash) {
  switch (class_hash) {
    case PLAYERMODEL_FLOOR_NOCLOTH_CLASS: return PlayerModel_BindFloorLowColors(model, player);
    case PLAYERMODEL_BENCH_NOCLOTH_CLASS: return PlayerModel_BindBenchLowColors(model, player);
    case PLAYERMODEL_GAMEPLAY_CLASS: return PlayerModel_BindGameplayColors(model, player);
    case PLAYERMODEL_REFLECTION_CLASS: return PlayerModel_BindReflectionColors(model, player);
    case PLAYERMODEL_REFLECTION_LO_CLASS: return PlayerModel_BindReflectionLowColors(model, player);
    // A class without a binder is left exactly as it is.
    default: return;
  }
}

void PlayerModel_ApplyVisibilityRules(GFX_SCENE_INSTANCE* part, MATCH_PLAYER* player, uint32_t class_hash,
                                      int32_t part_index) {
  using namespace dress_low_detail_local;
  if (!part || !player) return;
  const int32_t b = NoCloth(player);
  const int32_t style = ShortsStyle(player);
  // Sets render states only; the pass mask of these nodes is not changed by it.
  auto shoes = [](GFX_SCENE_NODE* n) {
    State(n, 4, 0);
    State(n, 13, 0);
  };
  if (class_hash == PLAYERMODEL_FLOOR_NOCLOTH_CLASS) {
    // Only part 2 of the floor variant has rules; its other parts keep the masks the binder gave
    // them.
    if (part_index != 2) return;
    EachNode(part, [&](GFX_SCENE_NODE* n) {
      const uint32_t h = n->name_hash;
      // Staff swap these nodes for 0x95f22d9f, so one or the other is drawn. The names in the last
      // list below are deliberately passed over and keep their masks; anything unknown is hidden.
      if (In(h, {0x206ce0a7u, 0x2c4c220cu, 0x473207c5u, 0xb6156f8cu, 0xed4e34d5u, 0x6140d372u})) PlayerDress_Show(n, !b);
      else if (h == 0x95f22d9fu) PlayerDress_Show(n, b);
      else if (In(h, {0x92753e24u, 0xaf3ba66eu, 0xfca551ffu})) shoes(n);
      else if (!In(h, {0x56758fd6u, 0x8c0ccc3du, 0x95822e19u, 0xc6121fc2u, 0xe2c10c41u, 0xede2999du}))
        PlayerDress_Show(n, 0);
    });
    // Items follow the walk, which by then has hidden the unknown nodes, and staff get none.
    if (!b) PlayerItems_BindMaterials(part, player, 0);
  } else if (class_hash == PLAYERMODEL_BENCH_NOCLOTH_CLASS) {
    EachNode(part, [&](GFX_SCENE_NODE* n) {
      const uint32_t h = n->name_hash;
      // Accessories are matched first, through the table rather than a name list, so a row added
      // to kAccessoryNodes takes effect here and in the gameplay branch too.
      if (const int32_t kind = AccessoryKind(h)) PlayerDress_Show(n, PlayerModel_HasAccessory(player, kind));
      else if (In(h, {0x109120cbu, 0x545ad06cu, 0x206ce0a7u, 0x473207c5u, 0x6140d372u, 0xb6156f8cu, 0xed4e34d5u,
                      0x81f7f4a0u}))
        PlayerDress_Show(n, !b);
      else if (In(h, {kShorts[0], kShorts[1], kShorts[2]})) PlayerDress_Show(n, !b && h == kShorts[style]);
      else if (In(h, {0xc6121fc2u, 0xede2999du, 0x95f22d9fu})) PlayerDress_Show(n, b);
      else if (In(h, {0x92753e24u, 0xaf3ba66eu, 0xfca551ffu})) shoes(n);
      else if (!In(h, {0x793a1c89u, 0x8c0ccc3du, 0x95822e19u, 0x56758fd6u})) PlayerDress_Show(n, 0);
    });
    if (!b) PlayerItems_BindMaterials(part, player, 0);
  } else if (class_hash == PLAYERMODEL_GAMEPLAY_CLASS) {
    EachNode(part, [&](GFX_SCENE_NODE* n) {
      const uint32_t h = n->name_hash;
      // One shorts node is always chosen here, since ShortsStyle falls back to 0 without a
      // uniform.
      if (In(h, {kShorts[0], kShorts[1], kShorts[2]})) PlayerDress_Show(n, h == kShorts[style]);
      else if (const int32_t kind = AccessoryKind(h)) PlayerDress_Show(n, PlayerModel_HasAccessory(player, kind));
      else if (In(h, {0x92753e24u, 0xaf3ba66eu, 0xfca551ffu})) shoes(n);
      else if (!In(h, {0x206ce0a7u, 0x2c4c220cu, 0x473207c5u, 0xb6156f8cu, 0xed4e34d5u, 0x6140d372u, 0x56758fd6u,
                       0x8c0ccc3du, 0x95822e19u, 0xe2c10c41u, 0x109120cbu, 0x545ad06cu, 0x793a1c89u}))
        PlayerDress_Show(n, 0);
    });
  } else if (class_hash == PLAYERMODEL_REFLECTION_LO_CLASS) {
    // Must be the same test as in PlayerModel_BindReflectionLowColors, or the two would disagree
    // about the jersey and shorts nodes.
    const bool f = InVariantRange(player);
    EachNode(part, [&](GFX_SCENE_NODE* n) {
      const uint32_t h = n->name_hash;
      // Players in the range trade these three nodes for 0xc6121fc2 and 0xede2999d; 0x92753e24 and
      // 0xaf3ba66e are drawn for both. Unlike the branches above, this one writes the mask of
      // every node, so nothing keeps an earlier state.
      if (In(h, {0x545ad06cu, 0x6140d372u, 0xbd5d7bc8u})) PlayerDress_Show(n, !f);
      else if (In(h, {0x92753e24u, 0xaf3ba66eu})) PlayerDress_Show(n, 1);
      else if (In(h, {0xc6121fc2u, 0xede2999du})) PlayerDress_Show(n, f);
      else PlayerDress_Show(n, 0);
    });
  }
}
