/*
 * Dresses a player's model by walking the nodes of its parts and choosing textures, colours and
 * visibility from each node's name hash. PlayerModel_BindMaterials drives a full pass: it clears
 * the cached parameter handles, gathers player, detail level and uniform variant into one record,
 * then handles head (3), body (2), jersey (1) and shorts (0) in turn. Binding comes first in each
 * part, and the pass masks are narrowed afterwards, because covering and pruning read the
 * visibility that binding has set. PlayerModel_BindMaterialParameters is the lighter pass, which
 * rebinds some textures and leaves visibility alone. The remaining functions answer questions
 * about the player, switch parts of the body or draw one part into a texture.
 */
#include "render/playermodel/dress/dress_materials.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/hash/checksum_pipe.h"
#include "league/records/player_flags.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "render/effects/fx_tweakables.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/model/skin_palette.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/dress/player_items.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/uniform_textures.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"

namespace dress_materials_local {

constexpr uint32_t kAll = 0xffffffffu;
// Pairs of node name and the pass bits that node may keep. PlayerModel_ApplyNodeMasks takes the
// first match, so kAll exempts a node from a narrow default. Row 0 must stay first, since
// skip_first drops it by position.
constexpr uint32_t kNodeMasks[18][2] = {
    {0x520eae71u, 5},    {0x821aa246u, 5},    {0x98b6bc25u, 5}, {0xed4e34d5u, kAll}, {0x1382df98u, kAll},
    {0x2c4c220cu, kAll}, {0x95f22d9fu, kAll}, {0x793a1c89u, kAll}, {0x206ce0a7u, 9}, {0xaf3ba66eu, kAll},
    {0xc6121fc2u, 10},   {0xede2999du, 2},    {0x82a18cfau, 2}, {0x56758fd6u, 4},    {0x95822e19u, 4},
    {0x8c0ccc3du, 4},    {0xe2c10c41u, 4},    {0x7a71423du, 8}};
// Bit i of a segment mask stands for entry i here, so reordering this table changes the meaning of
// every mask in kCoverage.
constexpr uint32_t kSegments[10] = {0x879b0e62u, 0x7874d79fu, 0x7e533fbfu, 0x9bc30253u, 0x7a95e1c4u,
                                    0x413ec657u, 0x1a31e15eu, 0x28265e54u, 0x1cfc2fcfu, 0xe2beff98u};
// Pairs of a covering node and the segments it hides while shown. For example 0xe0 hides segments
// 5, 6 and 7, and 0x318 hides 3, 4, 8 and 9. Rows may overlap, as hiding a segment twice does no
// harm.
constexpr uint32_t kCoverage[15][2] = {
    {0x392137b8u, 0x20}, {0x0eaf7929u, 0x1}, {0x140e9220u, 0x20},  {0xbd1f151au, 0x1},   {0x2f21f117u, 0xe0},
    {0xca08cff5u, 0x7},  {0xfce74e14u, 0x40}, {0xaa922fffu, 0x2},  {0x366ea942u, 0x100}, {0xcf504900u, 0x8},
    {0x84f8cf82u, 0x3e0}, {0xd28dae69u, 0x1f}, {0xcd662a18u, 0x100}, {0xfae86489u, 0x8},  {0x7a71423du, 0x318}};
// Head ids that carry accessory kind 7. The lists are searched linearly, so their ascending order
// is a convenience and not a requirement.
constexpr int32_t kKind7Heads[] = {138, 358, 420, 533, 779, 823, 907, 908, 912, 968, 1118, 1135, 1290, 1356, 1380,
                                   1452, 1499, 1564};
constexpr int32_t kKind17Heads[] = {1179, 1521};
constexpr int32_t kKind27Heads[] = {358,  787,  809,  826,  834,  870,  872,  873,  930,  940,  1016, 1044, 1097,
                                    1098, 1155, 1161, 1223, 1289, 1353, 1384, 1390, 1433, 1604, 1639, 1650, 1667};
constexpr int32_t kHeadbandHeads[] = {776, 1735, 1750};
// The position of a key is also the index of its handle in face_group, body_group_a and
// body_group_b, so the order must match whoever reads those handles.
constexpr uint32_t kFaceGroup[8] = {0x951d65fau, 0x336a6e4eu, 0x028274d3u, 0xa4f57f67u,
                                    0x615241e9u, 0xc7254a5du, 0xf6cd50c0u, 0x50ba5b74u};
// Indexed by the result of ShortsStyle, 0 to 2.
constexpr uint32_t kShortsNodes[3] = {0xbd5d7bc8u, 0x03f81af3u, 0xf9968b6fu};
// Indexed by shoe kind; BodyShoe turns on the entry whose index equals the kind and turns off the
// others.
constexpr uint32_t kShoeKindEntries[3] = {0x594f509eu, 0xe6c6ec59u, 0x325229b7u};
constexpr uint32_t kShoeNodes[3] = {0x92753e24u, 0xfca551ffu, 0xaf3ba66eu};
constexpr uint32_t kJerseyName = 0x0dae36bfu, kJerseyNameDivision = 0x853d76edu, kJerseyNameAlternate = 0xa2fc0bf9u;

// What one binding pass knows.
struct PASS {
  PLAYERMODEL* model;
  // May be null. The helpers below then fall back to zero bits, null textures or default names, so
  // a pass without a player still runs.
  MATCH_PLAYER* player;
  // Level 2 is the special case: it binds the shared textures and uses a different colour
  // conversion in BodyBand.
  int32_t level;
  int32_t variant;  // the uniform variant, bits 13-15 of the word at byte 156
};

GFX_TEXTURE* Context(const PASS& p, uint32_t kind, uint32_t name) { return PlayerDress_ContextTexture(p.player, kind, name); }
void Tweak(GFX_SCENE_NODE* node, uint32_t group, uint32_t kind, uint32_t value) {
  Gfx_ApplyFxTweakables(node, group, kind, value);
}
GFX_TEXTURE* UniformTexture(const PASS& p, int32_t n) {
  if (!p.player) return nullptr;
  // In the record's order: name plate, logo, number.
  return n == 0 ? p.player->name_plate_texture : n == 1 ? p.player->logo_texture : p.player->number_texture;
}
// Null when there is no player or the player has no draw node, so callers test the result before
// using it.
PLAYERMODEL_NODE* DrawNode(const PASS& p) {
  return p.player ? static_cast<PLAYERMODEL_NODE*>(p.player->draw_node) : nullptr;
}

// Caches a node's parameter handles, all or nothing. The first node that has every key fills the
// group and later nodes are ignored. If a key is missing, found stays 0 and the next candidate
// node overwrites the handles written so far, so handles may be read only when found is set.
template <int N>
void LookUp(PLAYERMODEL_PARAMETERS<N>* group, GFX_SCENE_NODE* node, const uint32_t (&keys)[N]) {
  if (group->found) return;
  for (int32_t i = 0; i < N; ++i)
    if (!node->definition || !Gfx_FindSceneParameter(node, keys[i], &group->handles[i])) return;
  group->found = 1;
}

// Hands the node to the skin service, if one is installed; without it the node's skin set-up is
// left out. Of a and b, the quality index is a for the floor and gameplay classes and b for the
// rest.
void SkinMaterial(const PASS& p, GFX_SCENE_NODE* node, int32_t a, int32_t b, GFX_TEXTURE* colour, GFX_TEXTURE* second,
                  GFX_TEXTURE* third) {
  if (auto setup = PlayerDress_GetServices().setup_skin_material)
    setup(node, PlayerModel_QualityIndex(p.model, a, b), p.variant, colour, second, third);
}

// Bits 22-24 of the fifth appearance word, so 0 to 7; no player counts as kind 0.
uint32_t ComplexionKind(const MATCH_PLAYER* player) { return player ? player->row.appearance[4] >> 22 & 7u : 0; }
uint32_t SleeveBits(const MATCH_PLAYER* player) { return player ? player->row.appearance[1] >> 8 & 3u : 0; }
int32_t UniformFlag(const MATCH_PLAYER* player) { return player && (player->row.appearance[0] & 0x1000u) ? 1 : 0; }

// The body's jersey name: the alternate when the league asks for it, the
// division texture for a team whose bit 26 is clear and bits 23-26 at 6
// or more.
uint32_t GarmentName(const MATCH_PLAYER* player) {
  uint32_t s = kJerseyName;
  if (auto alternate = PlayerDress_GetServices().alternate_jersey_name)
    if (alternate()) s = kJerseyNameAlternate;
  // Tested after the alternate name, so the division name wins when both apply.
  if (player && player->team) {
    const uint32_t w = player->team->word756;
    // Bit 26 is also the top bit of the four-bit field, so a field of 8 or more fails the first
    // test. Only 6 and 7 select the division texture.
    if (!(w >> 26 & 1u) && (w >> 23 & 0xfu) >= 6) s = kJerseyNameDivision;
  }
  return s;
}

// Continues a fixed hash with the formatted suffix instead of hashing a whole name: variant 3 adds
// "_03_color", or "_03_color_lo" when low is set.
uint32_t ColorHash(int32_t variant, bool low) {
  return low ? Util_ContinueHashFormatted(0xfd18438au, u"_%02d_color_lo", variant)
             : Util_ContinueHashFormatted(0xfd18438au, u"_%02d_color", variant);
}

// ---- Head part ----

void HeadCharacter2(const PASS& p, GFX_SCENE_NODE* n, uint32_t texture) {
  PlayerModel_SetCharacterMaterialMode(n, 2, 0);
  PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, Context(p, 0, texture));
}

// The node is shown only when the player's two sleeve bits are not both zero. It is bound either
// way, so its textures do not depend on its visibility.
void HeadSkin(const PASS& p, GFX_SCENE_NODE* n) {
  PlayerDress_Show(n, SleeveBits(p.player) != 0);
  Tweak(n, PLAYERDRESS_PLAYER_GROUP, 0xc818ec50u, 0x792377a0u);
  PlayerModel_BindSingleUniformColor(n, PlayerDress_Uniform(p.player));
  SkinMaterial(p, n, 0, 3, nullptr, nullptr, nullptr);
  const uint32_t kind = ComplexionKind(p.player);
  if (PlayerDress_HasParameter(n, 0xbba84f49u))
    Gfx_SetSceneFloatParameter(n, 0xbba84f49u, PlayerModel_ComplexionOffset(static_cast<int32_t>(kind)));
  // Kind 4 takes a texture of its own, and its complexion offset is 0; the other kinds use the
  // team's jersey texture here.
  PlayerDress_BindSlot(n, 0x9ab4ba40u,
                       Context(p, 0, kind == 4 ? 0xd43ce53bu : PlayerModel_JerseyTextureName(p.player ? p.player->team : nullptr)));
  PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, Context(p, 0, 0x46a48ca9u));
  PlayerDress_BindSlot(n, PLAYERDRESS_NORMAL_SAMPLER, Context(p, 0, 0x5779dbb0u));
  PlayerDress_BindSlot(n, 0xeb549571u, Context(p, 0, 0xf7f3d5afu));
}

// Besides binding the face, this node is the source of the handles in head_parameter and
// face_group. If the head has no such node, both groups stay marked as not found.
void HeadFace(const PASS& p, GFX_SCENE_NODE* n) {
  SkinMaterial(p, n, 0, 3, PlayerModel_GetComposedTexture(p.player, 0, 0xae2d486au),
               PlayerModel_FindPlayerTexture(0x55fcc17eu, p.player), PlayerModel_FindPlayerTexture(0x1f963ce5u, p.player));
  PlayerModel_SetTexelSize(n, p.player, 1);
  static constexpr uint32_t kHead[1] = {0x0b1200a2u};
  LookUp(&p.model->head_parameter, n, kHead);
  LookUp(&p.model->face_group, n, kFaceGroup);
}

void HeadEye(const PASS& p, GFX_SCENE_NODE* n) {
  Tweak(n, PLAYERDRESS_PLAYER_GROUP, 0x727887b1u, 0x727887b1u);
  PlayerModel_BindArmTextures(n, p.player);
  static constexpr uint32_t kEye[2] = {0xc19bd796u, 0xf073cd0bu};
  LookUp(&p.model->eye_parameters, n, kEye);
}

using ACTION = void (*)(const PASS& p, GFX_SCENE_NODE* node);
// One line of the head's dispatch table: a node name and the function that dresses it.
struct ROW {
  uint32_t name;
  ACTION action;
};

// The lambdas capture nothing, which is what lets them convert to the plain ACTION pointer;
// anything they need must come through the PASS. A head node without a row here is hidden by
// PlayerModel_BindMaterials.
constexpr ROW kHeadRows[] = {
    {0x239a5b58u, [](const PASS& p, GFX_SCENE_NODE* n) { HeadCharacter2(p, n, 0xd7caf567u); }},
    {0x520eae71u, &HeadSkin},
    {0x5eb18dc5u, &HeadSkin},
    {0x793a1c89u, &HeadFace},
    {0x821aa246u, [](const PASS& p, GFX_SCENE_NODE* n) { PlayerModel_BindSkin(n, p.player); }},
    {0x98b6bc25u, [](const PASS& p, GFX_SCENE_NODE* n) { PlayerModel_BindSkin(n, p.player); }},
    {0xa26ee6fau,
     [](const PASS& p, GFX_SCENE_NODE* n) {
       PlayerModel_SetCharacterMaterialMode(n, 0, 0);
       PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, Context(p, 0, 0x80aeea70u));
     }},
    {0xc1f2b04cu, &HeadEye},
    {0xcbdd90f5u,
     [](const PASS& p, GFX_SCENE_NODE* n) {
       Tweak(n, PLAYERDRESS_PLAYER_GROUP, 0x90797553u, 0x80aeea70u);
       HeadCharacter2(p, n, 0x80aeea70u);
     }},
    {0xe76b212cu, [](const PASS& p, GFX_SCENE_NODE* n) { HeadCharacter2(p, n, 0x94425550u); }},
};

// ---- Body part ----

void UniformName(const PASS& p, GFX_SCENE_NODE* n, int32_t mode) {
  // The body's nodes pass mode 0 and the separate jersey and shorts parts pass mode 1.
  PlayerModel_BindJerseyName(n, p.player, mode);
  PlayerModel_BindUniformColors(n, p.player);
}

int32_t ShortsStyle(const MATCH_PLAYER* player) {
  const auto* uniform = PlayerDress_Uniform(player);
  if (!uniform) return 0;
  // Reading the word as signed lets two comparisons test its top two bits. 0x40000000 and above is
  // 01 and gives 1, while 0x80000000 to 0xbfffffff is 10 and gives 2. Both 00 and 11 give 0:
  // 0xc0000000 equals -0x40000000, which is not below the limit.
  const auto word = static_cast<int32_t>(uniform->word52);
  if (word >= 0x40000000) return 1;   // top bits 01
  if (word < -0x40000000) return 2;   // top bits 10
  return 0;
}

void BodyShorts(const PASS& p, GFX_SCENE_NODE* n) {
  UniformName(p, n, 0);
  PlayerDress_BindSlot(n, 0x3054b91du, Context(p, 0, PlayerModel_JerseyTextureName(p.player ? p.player->team : nullptr)));
  PlayerDress_BindSlot(n, 0xad237800u, UniformTexture(p, 1));
  PlayerDress_BindSlot(n, 0x3f7fb963u, Context(p, 0, 0x19faf95fu));
  PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0xfa254e5bu));
  PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x582c779cu));
  PlayerDress_BindSlot(n, 0x3f430383u, Context(p, 0, 0xc0d7bf57u));
  // The three shorts nodes are alternatives. Each one is fully bound, then only the one matching
  // the player's style is shown.
  PlayerDress_Show(n, n->name_hash == kShortsNodes[ShortsStyle(p.player)]);
}

void BodyJersey(const PASS& p, GFX_SCENE_NODE* n) {
  UniformName(p, n, 0);
  PlayerDress_BindSlot(n, 0x3f7fb963u, Context(p, 0, 0x19faf95fu));
  PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0x82d86378u));
  PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x20d15abfu));
  PlayerDress_BindSlot(n, 0x2f98f9abu, UniformTexture(p, 0));
  PlayerDress_BindSlot(n, 0x422526e7u, UniformTexture(p, 1));
  PlayerDress_BindSlot(n, 0xad237800u, UniformTexture(p, 2));
  PlayerDress_BindSlot(n, 0x3054b91du, Context(p, 0, GarmentName(p.player)));
  PlayerDress_BindSlot(n, 0x3f430383u, Context(p, 0, 0x7e4991beu));
  PlayerDress_BindSlot(n, 0xfa43c64au, Context(p, 0, 0xd0e64cedu));
}

// Serves all the plain skin nodes of the body with the composed body texture; the uniform flag in
// the first appearance word picks the second texture.
void BodySkin(const PASS& p, GFX_SCENE_NODE* n) {
  SkinMaterial(p, n, 1, 4, PlayerModel_GetComposedTexture(p.player, 2, 0x1121a627u),
               Context(p, 0, UniformFlag(p.player) ? 0x5d2ef0bdu : 0x7158c79du), Context(p, 0, 0x22ffa0beu));
  PlayerModel_SetTexelSize(n, p.player, 0);
  // Fifteen nodes share this function, but just this one supplies the handles of body_group_a.
  if (n->name_hash == 0x206ce0a7u) LookUp(&p.model->body_group_a, n, kFaceGroup);
}

void BodyArm(const PASS& p, GFX_SCENE_NODE* n) {
  PlayerModel_SetCharacterMaterialMode(n, 0, 0);
  Tweak(n, PLAYERDRESS_PLAYER_GROUP, 0x90797553u, 0x895c829eu);
  PlayerModel_BindAccessoryColors(n, p.player);
  PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, Context(p, 2, 0x895c829eu));
  PlayerDress_BindSlot(n, PLAYERDRESS_NORMAL_SAMPLER, Context(p, 0, 0x598becaeu));
  PlayerDress_BindSlot(n, 0xf7bdac0bu, Context(p, 0, 0x7c54b7a9u));
}

void BodyVariantSkin(const PASS& p, GFX_SCENE_NODE* n) {
  // The colour texture is found by the hash built from the uniform variant, whereas BodySkin uses
  // the player's composed texture.
  SkinMaterial(p, n, 2, 5, Context(p, 0, ColorHash(p.variant, false)),
               Context(p, 0, UniformFlag(p.player) ? 0x59805020u : 0xa22f8857u), Context(p, 0, 0x485db91fu));
  PlayerModel_SetTexelSize(n, p.player, 0);
  LookUp(&p.model->body_group_b, n, kFaceGroup);
}

void BodyBand(const PASS& p, GFX_SCENE_NODE* n) {
  Tweak(n, PLAYERDRESS_PLAYER_GROUP, 0xc818ec50u, 0x4f583a72u);
  constexpr uint32_t kContext = 0xfd936591u;
  PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, PlayerDress_GlobalTexture(kContext, 0x7b4fd87eu));
  PlayerDress_BindSlot(n, PLAYERDRESS_NORMAL_SAMPLER, PlayerDress_GlobalTexture(kContext, 0x5c71e98cu));
  PlayerDress_BindSlot(n, 0x9ab4ba40u, PlayerDress_GlobalTexture(kContext, 0xe48e9a13u));
  PlayerDress_BindSlot(n, 0xeb549571u, PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0xf7f3d5afu));
  // A player without uniform data keeps this near-black value, including its fourth component.
  // With a uniform, the colour is replaced and the fourth component is forced to 1.
  float colour[4] = {0.005f, 0.005f, 0.005f, 0.005f};
  const float fallback[4] = {0.005f, 0.005f, 0.005f, 0.005f};
  if (const UNIFORMDATA* uniform = PlayerDress_Uniform(p.player)) {
    // Bits 3-5 of word56 are the colour's index, 0 to 7. A word of 0x28 gives 0x28 >> 3 = 5.
    const uint32_t word = RosterRecord_GetUniformColor(uniform, static_cast<int32_t>(uniform->word56 >> 3 & 7u));
    if (p.level == 2) {
      PlayerModel_UnpackColor(colour, word);
    } else {
      PlayerModel_ColorToFloats(colour, word, p.level);
    }
    colour[3] = 1.0f;
  }
  // Materials differ in the parameters they define, so each key is checked before it is written.
  auto set4 = [n](uint32_t key, const float* v) {
    if (PlayerDress_HasParameter(n, key)) Gfx_SetSceneFloat4Parameter(n, key, v[0], v[1], v[2], v[3]);
  };
  set4(0x61a6f1eau, colour);
  if (p.level == 2) set4(0xa79767edu, colour);
  set4(0xf97e64ebu, fallback);
  set4(0xa37598cdu, fallback);
  if (PlayerDress_HasParameter(n, 0x14a8acd1u)) Gfx_SetSceneFloatParameter(n, 0x14a8acd1u, 0.0f);
  // The band is shown only if the player's draw node exists and has special set.
  const PLAYERMODEL_NODE* draw = DrawNode(p);
  PlayerDress_Show(n, draw && draw->special);
}

// Sets the named switches in every part that has them, unlike PlayerModel_SetNodeEnabled, which
// stops at the first. A null instance or one without parts is left alone.
void SwitchEntries(GFX_SCENE_INSTANCE* instance, const uint32_t* names, int32_t count, int32_t on) {
  GFX_SCENE_PART* parts = instance ? reinterpret_cast<GFX_SCENE_PART*>(instance->Parts()) : nullptr;
  for (int32_t i = 0; parts && i < instance->part_count; ++i)
    for (int32_t k = 0; k < count; ++k)
      if (const GFX_MODEL_GROUP* entry = Gfx_FindScenePartSwitch(&parts[i], names[k]))
        Gfx_SetScenePartSwitch(&parts[i], entry, on);
}

void BodyShoe(const PASS& p, GFX_SCENE_NODE* n, GFX_SCENE_INSTANCE* body) {
  Tweak(n, PLAYERDRESS_SHOE_GROUP, PLAYERDRESS_SHOE_GROUP, 0x606be667u);
  PlayerModel_BindShoeColors(n, p.player);
  // The order is a contract with PlayerModel_SetShoeTextures: 0 and 1 are the colour and normal
  // textures of the alternate shoes, 2 and 3 those of the regular ones.
  GFX_TEXTURE* textures[4] = {Context(p, 0, 0xd43ce53bu), Context(p, 0, 0x74e68a86u), Context(p, 4, 0x94a6a1d2u),
                              Context(p, 4, 0x907c7129u)};
  if (PLAYERMODEL_NODE* draw = DrawNode(p))
    for (int32_t i = 0; i < 4; ++i) draw->shoe_textures[i] = textures[i];
  // The regular pair is bound just below, so the recorded side has to go back to 0 to agree with
  // what the node now shows.
  p.model->applied_shoe_side = 0;
  PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, textures[2]);
  PlayerDress_BindSlot(n, PLAYERDRESS_NORMAL_SAMPLER, textures[3]);
  const int32_t kind = p.player ? RosterRecord_GetShoeKind(&p.player->row) : 0;
  // A kind outside 0 to 2 matches no index and turns all three entries off.
  for (int32_t i = 0; i < 3; ++i) SwitchEntries(body, &kShoeKindEntries[i], 1, i == kind);
  SwitchEntries(body, kShoeNodes, 3, 0);
}

bool IsIn(uint32_t name, std::initializer_list<uint32_t> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Shoes need the part as well, so the body's walk is by group.
void BindBodyNode(const PASS& p, GFX_SCENE_NODE* n, GFX_SCENE_INSTANCE* body) {
  const uint32_t h = n->name_hash;
  if (IsIn(h, {0x03f81af3u, 0xbd5d7bc8u, 0xf9968b6fu})) return BodyShorts(p, n);
  if (IsIn(h, {0x109120cbu, 0x545ad06cu})) return BodyJersey(p, n);
  if (IsIn(h, {0x1a31e15eu, 0x1cfc2fcfu, 0x206ce0a7u, 0x473207c5u, 0x28265e54u, 0x2c4c220cu, 0x413ec657u, 0x7874d79fu,
               0x7e533fbfu, 0x879b0e62u, 0x7a95e1c4u, 0x9bc30253u, 0xb6156f8cu, 0xe2beff98u, 0xed4e34d5u}))
    return BodySkin(p, n);
  if (IsIn(h, {0x56758fd6u, 0x8c0ccc3du, 0x95822e19u, 0xe2c10c41u})) return BodyArm(p, n);
  if (IsIn(h, {0x6140d372u, 0x68840466u})) return BodyVariantSkin(p, n);
  // Left exactly as it is, neither bound nor hidden; without this line the node would fall through
  // to the hiding at the end.
  if (h == 0x793a1c89u) return;
  if (h == 0x7a71423du) return BodyBand(p, n);
  // The low 16 bits of word28 choose the variant, and the node's name decides between the two
  // texture sets.
  if (IsIn(h, {0xc6121fc2u, 0xede2999du}))
    return PlayerModel_BindVariantMaterial(n, 0xcc874a19u, p.player ? p.player->row.word28 & 0xffffu : 0,
                                           h == 0xc6121fc2u);
  if (IsIn(h, {0x92753e24u, 0xaf3ba66eu, 0xfca551ffu})) return BodyShoe(p, n, body);
  // Body nodes not named above are hidden, so a new mesh node stays invisible until it is added to
  // one of these groups.
  PlayerDress_Show(n, 0);
}

void JerseyNode(const PASS& p, GFX_SCENE_NODE* n) {
  // Either of these two nodes can supply the body_parameter handle; the rest of the function
  // applies to each node of the jersey part.
  if (n->name_hash == 0x545ad06cu || n->name_hash == 0x109120cbu) {
    static constexpr uint32_t kBody[1] = {0x0b1200a2u};
    LookUp(&p.model->body_parameter, n, kBody);
  }
  UniformName(p, n, 1);
  PlayerDress_BindSlot(n, 0x3f7fb963u, Context(p, 0, 0x19faf95fu));
  PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0x82d86378u));
  PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x20d15abfu));
  PlayerDress_BindSlot(n, 0x2f98f9abu, UniformTexture(p, 0));
  PlayerDress_BindSlot(n, 0x422526e7u, UniformTexture(p, 2));
  PlayerModel_BindArmTextures(n, p.player);
  PlayerDress_BindSlot(n, 0xeb549571u, Context(p, 0, 0xf7f3d5afu));
  PlayerDress_BindSlot(n, 0x3054b91du, Context(p, 0, GarmentName(p.player)));
  PlayerDress_BindSlot(n, 0xfa43c64au, Context(p, 0, 0xd0e64cedu));
}

// Binds each node of the shorts part without looking at its name or changing its visibility, so
// ShortsStyle plays no role here.
void ShortsNode(const PASS& p, GFX_SCENE_NODE* n) {
  UniformName(p, n, 1);
  PlayerDress_BindSlot(n, 0x3054b91du, Context(p, 0, PlayerModel_JerseyTextureName(p.player ? p.player->team : nullptr)));
  PlayerDress_BindSlot(n, 0xad237800u, UniformTexture(p, 1));
  PlayerDress_BindSlot(n, 0x3f7fb963u, Context(p, 0, 0x19faf95fu));
  PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0xfa254e5bu));
  PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x582c779cu));
  PlayerDress_BindSlot(n, 0xeb549571u, Context(p, 0, 0xf7f3d5afu));
}

// Does nothing for a null instance or one without nodes, which lets callers pass the result of
// GetPart unchecked. Nodes are visited in index order, and PlayerModel_RenderPartToTexture relies
// on that.
template <typename F>
void EachNode(GFX_SCENE_INSTANCE* instance, F&& f) {
  GFX_SCENE_NODE* nodes = instance ? instance->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < instance->node_count; ++i) f(&nodes[i]);
}

bool InList(int32_t value, const int32_t* first, const int32_t* last) { return std::find(first, last, value) != last; }

// The nodes a part's capture into a texture keeps.
constexpr uint32_t kCaptureNodes[5] = {0x206ce0a7u, 0x473207c5u, 0x793a1c89u, 0xb6156f8cu, 0xed4e34d5u};

// A listed node must also have a colour texture bound, otherwise it is left out of the capture.
bool KeptForCapture(const GFX_SCENE_NODE* n) {
  return std::find(std::begin(kCaptureNodes), std::end(kCaptureNodes), n->name_hash) != std::end(kCaptureNodes) &&
         PlayerDress_SlotTexture(n, PLAYERDRESS_COLOR_SAMPLER) != nullptr;
}

}  // namespace dress_materials_local

float PlayerModel_ComplexionOffset(int32_t kind) {
  switch (kind) {
    case 1: return -5.1f;
    case 2: return -3.7f;
    case 3: return 0.35f;
    case 4: return 0.0f;
    // Covers kind 0, which a missing player also yields, and kinds 5 to 7.
    default: return -6.5f;
  }
}

// Applies the same team rule as GarmentName but never the league's alternate name. With bits 23-26
// at 5 the result is the default name, at 6 or 7 the division name, and from 8 up the default
// again because bit 26 is set.
uint32_t PlayerModel_JerseyTextureName(const TEAMDATA* team) {
  using namespace dress_materials_local;
  if (!team) return kJerseyName;
  const uint32_t w = team->word756;
  return (w >> 26 & 1u) || (w >> 23 & 0xfu) < 6 ? kJerseyName : kJerseyNameDivision;
}

// Picks the first index for the three floor and gameplay classes and the second for any other
// class or a null model. HeadSkin, for instance, passes 0 and 3.
int32_t PlayerModel_QualityIndex(const PLAYERMODEL* model, int32_t a, int32_t b) {
  if (!model) return b;
  const uint32_t c = model->class_hash;
  return c == PLAYERMODEL_FLOOR_CLASS || c == PLAYERMODEL_FLOOR_NOCLOTH_CLASS || c == PLAYERMODEL_GAMEPLAY_CLASS ? a : b;
}

int32_t PlayerModel_HasAccessory(const MATCH_PLAYER* player, int32_t kind) {
  using namespace dress_materials_local;
  if (!player) return 0;
  // These players answer from the accessory code in their record, and their head id is not
  // consulted: code 1 means kind 7, code 2 kind 27 and code 3 kind 17. Everyone else is looked up
  // by head id in the lists above.
  if (RosterData_IsPlayerStatus1(&player->row) || PlayerDress_IsCreated(player)) {
    const int32_t code = RosterRecord_GetAccessoryCode(&player->row);
    return (code == 1 && kind == 7) || (code == 2 && kind == 27) || (code == 3 && kind == 17) ? 1 : 0;
  }
  const int32_t head = RosterRecord_GetHeadId(&player->row);
  if (kind == 7) return InList(head, std::begin(kKind7Heads), std::end(kKind7Heads));
  if (kind == 17) return InList(head, std::begin(kKind17Heads), std::end(kKind17Heads));
  if (kind == 27) return InList(head, std::begin(kKind27Heads), std::end(kKind27Heads));
  return 0;
}

int32_t PlayerModel_HasHeadband(const MATCH_PLAYER* player) {
  using namespace dress_materials_local;
  return player && InList(RosterRecord_GetHeadId(&player->row), std::begin(kHeadbandHeads), std::end(kHeadbandHeads));
}

// Masks are combined with AND, so a call can take passes away but never give them back, and a node
// already at 0 stays at 0. With a default of 1, a node holding 0xf ends at 1 if unlisted and at 9
// if its row says 9.
void PlayerModel_ApplyNodeMasks(GFX_SCENE_INSTANCE* instance, uint32_t default_mask, int32_t skip_first) {
  using namespace dress_materials_local;
  EachNode(instance, [&](GFX_SCENE_NODE* n) {
    uint32_t mask = default_mask;
    // Starting at row 1 leaves the first listed node without a row, so it gets the default mask
    // instead of 5.
    for (int32_t r = skip_first ? 1 : 0; r < 18; ++r)
      if (kNodeMasks[r][0] == n->name_hash) {
        mask = kNodeMasks[r][1];
        break;
      }
    n->pass_mask &= mask;
  });
}

// A name may belong to a switch in a part's model or to a scene node. Switches are tried first,
// and the first part that has one ends the search; the node's own visibility is changed only when
// no part has the switch.
void PlayerModel_SetNodeEnabled(GFX_SCENE_INSTANCE* instance, uint32_t name_hash, int32_t on) {
  if (!instance) return;
  GFX_SCENE_PART* parts = reinterpret_cast<GFX_SCENE_PART*>(instance->Parts());
  for (int32_t i = 0; parts && i < instance->part_count; ++i)
    if (const GFX_MODEL_GROUP* entry = Gfx_FindScenePartSwitch(&parts[i], name_hash)) {
      Gfx_SetScenePartSwitch(&parts[i], entry, on);
      return;
    }
  PlayerDress_Show(PlayerModel_FindNode(instance, name_hash), on);
}

void PlayerModel_SetBodySegments(GFX_SCENE_INSTANCE* instance, uint32_t mask, int32_t on) {
  // Bits outside the mask leave their segments untouched. A mask of 0x20, for example, changes
  // only kSegments[5].
  for (int32_t bit = 0; bit < 10; ++bit)
    if (mask >> bit & 1u) PlayerModel_SetNodeEnabled(instance, dress_materials_local::kSegments[bit], on);
}

void PlayerModel_RenderPartToTexture(GFX_SCENE_INSTANCE* instance, GFX_TEXTURE* texture) {
  using namespace dress_materials_local;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(instance);
  // Every check comes before the first change, so an early return leaves no node mask or render
  // target to put back.
  if (!buffer || !writer || !texture || !record || !record->model) return;
  GFX_MODEL* model = record->model.get();
  std::vector<uint32_t> masks;
  EachNode(instance, [&](GFX_SCENE_NODE* n) {
    // The masks are saved in visiting order and put back by the same walk at the end, so the node
    // list must not change in between. Nodes that do not belong in the capture get mask 0 for this
    // one draw.
    masks.push_back(n->pass_mask);
    if (!KeptForCapture(n)) n->pass_mask = 0;
  });
  // The frame goes on drawing into its own targets afterwards.
  GFX_TEXTURE_STAGE_MODES modes[2];
  GFX_TEXTURE* kept[2] = {Gfx_GetTextureStage(buffer, 0, &modes[0]), Gfx_GetTextureStage(buffer, 4, &modes[1])};
  // Without world matrices the model is drawn with no palette.
  const GFX_PALETTE_BLOCK* palette = record->world_matrices
                                         ? Gfx_PrepareSkinPalette(model, record->world_matrices.get(), writer)
                                         : nullptr;
  Gfx_SetTextureStage(buffer, 0, texture, nullptr);
  Gfx_SetTextureStage(buffer, 4, nullptr, nullptr);
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0x00000000u, 1);
  const uint32_t all = 0xFFFFFFFFu;
  // A part without switch words, or a model that needs none, is drawn with a single word of all
  // ones, which leaves its groups switched on. The pointer may refer to the local variable, so it
  // must not be kept beyond this function.
  const uint32_t* words = record->switch_words && Gfx_GetModelGroupWordCount(model) ? record->switch_words.get() : &all;
  const float* weights = model->morph_count ? reinterpret_cast<const float*>(record->parameter_values.get()) : nullptr;
  Gfx_DrawModel(model, palette, reinterpret_cast<const GFX_SCENE_NODE*>(record->drawing_record.get()), weights, 0,
                words);
  // Both stages are restored with the modes read earlier, not just with their textures.
  Gfx_SetTextureStage(buffer, 0, kept[0], &modes[0]);
  Gfx_SetTextureStage(buffer, 4, kept[1], &modes[1]);
  size_t i = 0;
  EachNode(instance, [&](GFX_SCENE_NODE* n) { n->pass_mask = masks[i++]; });
}

void PlayerModel_HideCoveredSegments(GFX_SCENE_INSTANCE* instance) {
  if (!instance) return;
  // Turning all ten segments on first makes the call repeatable: a segment hidden by a garment
  // that is no longer shown comes back.
  PlayerModel_SetBodySegments(instance, 0x3ff, 1);
  // The effects add up. If the 0xe0 row and the 0x100 row are both shown, segments 5 to 8 go off.
  // Since this reads the nodes' current visibility, it must run after they have been shown or
  // hidden.
  for (const auto& row : dress_materials_local::kCoverage)
    if (PlayerDress_IsShown(PlayerModel_FindNode(instance, row[0]))) PlayerModel_SetBodySegments(instance, row[1], 0);
}

// Clears the draws whose node has no pass left. It works in one direction only: nothing here
// restores a draw's mask if its node gets passes again later.
void PlayerModel_PruneHiddenNodes(GFX_SCENE_INSTANCE* instance) {
  if (!instance) return;
  GFX_SCENE_NODE* nodes = instance->Nodes();
  GFX_SCENE_PART* parts = reinterpret_cast<GFX_SCENE_PART*>(instance->Parts());
  for (int32_t i = 0; nodes && parts && i < instance->part_count; ++i) {
    // Only a model cloned into the player's memory is edited: a shared
    // model's entries belong to every player drawing it.
    GFX_MODEL* model = parts[i].model.get();
    GFX_MODEL_DRAW* draws = model && (model->flags & GFX_MODEL_CLONE) ? model->draws.get() : nullptr;
    // The node index is compared with the node count before it is used, so a draw that points
    // outside the instance's nodes is skipped and keeps its mask.
    for (uint32_t d = 0; draws && d < model->draw_count; ++d)
      if (draws[d].node < static_cast<uint32_t>(instance->node_count) && nodes[draws[d].node].pass_mask == 0)
        draws[d].mask = 0;
  }
}

void PlayerModel_SetShoeTextures(GFX_SCENE_INSTANCE* part, const uint32_t* node_hashes, int32_t count,
                                 PLAYERMODEL_NODE* node) {
  if (!part || !node_hashes || !node) return;
  // Selects from the four textures stored by BodyShoe: slots 0 and 1 for the alternate shoes, 2
  // and 3 otherwise.
  const int32_t alternate = node->alternate_shoes ? 1 : 0;
  for (int32_t i = 0; i < count; ++i) {
    GFX_SCENE_NODE* n = PlayerModel_FindNode(part, node_hashes[i]);
    PlayerDress_BindSlot(n, PLAYERDRESS_COLOR_SAMPLER, node->shoe_textures[alternate ? 0 : 2]);
    PlayerDress_BindSlot(n, PLAYERDRESS_NORMAL_SAMPLER, node->shoe_textures[alternate ? 1 : 3]);
  }
}

void PlayerModel_BindVariantMaterial(GFX_SCENE_NODE* node, uint32_t name_hash, int32_t variant_value, int32_t alternate) {
  if (!node) return;
  static constexpr uint32_t kKeys[6] = {0x10e5699eu, 0x67e25908u, 0xfeeb08b2u, 0x89ec3824u, 0x1788ad87u, 0x608f9d11u};
  static constexpr uint32_t kTextures[2][4] = {{0xb120a6ebu, 0x802ffcaeu, 0x0f0b7321u, 0x1e7dafd9u},
                                               {0x00e599afu, 0x37ab58d9u, 0xbece4c65u, 0x5aa16263u}};
  // The double remainder keeps the index within 0 to 5 for negative values too: -1 % 6 is -1, plus
  // 6 is 5, so the last key is used. A value of 8 gives 2.
  const uint32_t key = kKeys[((variant_value % 6) + 6) % 6];
  const uint32_t* names = kTextures[alternate ? 1 : 0];
  Gfx_ApplyFxTweakables(node, PLAYERDRESS_PLAYER_GROUP, 0x55c97675u, key);
  PlayerDress_BindSlot(node, PLAYERDRESS_COLOR_SAMPLER, PlayerDress_GlobalTexture(0, names[0]));
  // At level 2 only the colour texture is bound, and name_hash goes unused.
  if (PlayerDress_DetailLevel() != 2) {
    PlayerDress_BindSlot(node, 0x41430a5fu, PlayerDress_GlobalTexture(0, name_hash));
    PlayerDress_BindSlot(node, PLAYERDRESS_NORMAL_SAMPLER, PlayerDress_GlobalTexture(0, names[1]));
    PlayerDress_BindSlot(node, 0x33cf711au, PlayerDress_GlobalTexture(0, names[2]));
    PlayerDress_BindSlot(node, 0xf7bdac0bu, PlayerDress_GlobalTexture(0, names[3]));
  }
  // Copies the chosen variant's tweakable values onto the node. A parameter is skipped if the
  // entry is missing or the material does not define it, and the component count decides between
  // one float and four.
  for (uint32_t parameter : {0x61a6f1eau, 0xf97e64ebu, 0xa37598cdu}) {
    GFX_FX_TWEAKABLE_ENTRY* entry = Gfx_FindFxTweakableEntry(PLAYERDRESS_PLAYER_GROUP, 0x55c97675u, key, parameter);
    if (!entry || !PlayerDress_HasParameter(node, parameter)) continue;
    if (entry->components == 1) Gfx_SetSceneFloatParameter(node, parameter, entry->values[0]);
    else Gfx_SetSceneFloat4Parameter(node, parameter, entry->values[0], entry->values[1], entry->values[2], entry->values[3]);
  }
}

void PlayerModel_BindMaterials(PLAYERMODEL* model, MATCH_PLAYER* player, int32_t flag) {
  using namespace dress_materials_local;
  if (!model) return;
  // LookUp returns at once for a group marked as found, so without this reset the model would keep
  // the handles of its previous dressing.
  model->head_parameter.found = model->body_parameter.found = model->eye_parameters.found = 0;
  model->face_group.found = model->body_group_a.found = model->body_group_b.found = 0;
  const PASS p{model, player, PlayerDress_DetailLevel(),
               player ? static_cast<int32_t>(player->row.appearance[0] >> 13 & 7u) : 0};
  // Called after each node's own binding, and has an effect at detail level 2 only.
  auto shared = [&](GFX_SCENE_NODE* n) {
    if (p.level == 2) PlayerDress_BindSharedTextures(n);
  };
  if (GFX_SCENE_INSTANCE* head = model->GetPart(3)) {
    EachNode(head, [&](GFX_SCENE_NODE* n) {
      const ROW* row = std::find_if(std::begin(kHeadRows), std::end(kHeadRows),
                                    [n](const ROW& r) { return r.name == n->name_hash; });
      if (row != std::end(kHeadRows)) row->action(p, n);
      else PlayerDress_Show(n, 0);
      shared(n);
    });
    PlayerModel_BindHead(head, player);
    // The default of kAll leaves unlisted head nodes their passes. For a created player the first
    // table row is skipped, so node 0x520eae71 also keeps its whole mask.
    PlayerModel_ApplyNodeMasks(head, kAll, PlayerDress_IsCreated(player));
  }
  if (GFX_SCENE_INSTANCE* body = model->GetPart(2)) {
    EachNode(body, [&](GFX_SCENE_NODE* n) {
      BindBodyNode(p, n, body);
      shared(n);
    });
    // The order matters from here on. Covered segments are worked out from what is shown, so they
    // follow the node walk, and pruning looks for masks of 0, so it comes after the masks have
    // been narrowed.
    PlayerItems_BindMaterials(body, player, 0);
    PlayerModel_HideCoveredSegments(body);
    // With a default of 1, body nodes without a table row keep at most pass bit 0; the jersey and
    // shorts below are treated the same way.
    PlayerModel_ApplyNodeMasks(body, 1, 0);
    // A nonzero flag keeps the draws of hidden nodes intact, for a caller that may still want to
    // show them.
    if (flag == 0) PlayerModel_PruneHiddenNodes(body);
  }
  if (GFX_SCENE_INSTANCE* jersey = model->GetPart(1)) {
    EachNode(jersey, [&](GFX_SCENE_NODE* n) {
      JerseyNode(p, n);
      shared(n);
    });
    PlayerModel_ApplyNodeMasks(jersey, 1, 0);
  }
  if (GFX_SCENE_INSTANCE* shorts = model->GetPart(0)) {
    EachNode(shorts, [&](GFX_SCENE_NODE* n) {
      ShortsNode(p, n);
      shared(n);
    });
    PlayerModel_ApplyNodeMasks(shorts, 1, 0);
  }
  // Repeated here because BodyShoe resets the side only when the body has a shoe node.
  model->applied_shoe_side = 0;
}

// Rebinds uniform textures and kind 2 context textures on nodes that are already dressed.
// Visibility, pass masks and cached handles stay as the full pass left them.
void PlayerModel_BindMaterialParameters(PLAYERMODEL* model, MATCH_PLAYER* player) {
  using namespace dress_materials_local;
  if (!model) return;
  // The variant is set to 0 because nothing called from this function reads it.
  const PASS p{model, player, PlayerDress_DetailLevel(), 0};
  // In the main instance, nodes are picked by name, and those that are neither shorts nor jersey
  // are left untouched. The separate parts below need no such test, as each holds a single
  // garment.
  EachNode(model->GetMainInstance(), [&](GFX_SCENE_NODE* n) {
    if (IsIn(n->name_hash, {0x03f81af3u, 0xbd5d7bc8u, 0xf9968b6fu})) {
      PlayerDress_BindSlot(n, 0xad237800u, UniformTexture(p, 1));
      PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0xfa254e5bu));
      PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x582c779cu));
    } else if (IsIn(n->name_hash, {0x109120cbu, 0x545ad06cu})) {
      PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0x82d86378u));
      PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x20d15abfu));
      PlayerDress_BindSlot(n, 0xad237800u, UniformTexture(p, 0));
      PlayerDress_BindSlot(n, 0x2f98f9abu, UniformTexture(p, 1));
      PlayerDress_BindSlot(n, 0x422526e7u, UniformTexture(p, 2));
    }
  });
  EachNode(model->GetPart(1), [&](GFX_SCENE_NODE* n) {
    PlayerDress_BindSlot(n, 0x2f98f9abu, UniformTexture(p, 0));
    PlayerDress_BindSlot(n, 0x422526e7u, UniformTexture(p, 2));
    PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0x82d86378u));
    PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x20d15abfu));
    PlayerDress_BindSlot(n, 0xad237800u, UniformTexture(p, 1));
  });
  EachNode(model->GetPart(0), [&](GFX_SCENE_NODE* n) {
    PlayerDress_BindSlot(n, 0x8269ac09u, Context(p, 2, 0xfa254e5bu));
    PlayerDress_BindSlot(n, 0xa37d3e73u, Context(p, 2, 0x582c779cu));
  });
}
