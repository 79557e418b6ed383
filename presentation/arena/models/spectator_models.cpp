/*
 * Builds spectator models as copies of one template scene, dresses each copy once and then drives
 * them by index. Creating drops the previous block and shuffles the outfit and body tables before
 * dressing. After that, posing only stores two state numbers and a transform, and pass 0 of the
 * update turns the numbers into pass masks just before the base class runs. All of it works on one
 * file-wide block record, so a pointer from the getter holds only until the next create or
 * release.
 */
#include "presentation/arena/models/spectator_models.h"

#include <new>

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/model/model.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"

const SPECTATOR_BODY_ROW ARENA_SPECTATOR_BODY_ROWS[3] = {
    {0x41504c2fu, {0x5ec8029au, 0xc2a2025fu, 0x375e7f79u}},
    {0x9e0c8589u, {0xcc6b9aa0u, 0x50019a65u, 0xa5fde743u}},
    {0x6cf6f579u, {0xf8128152u, 0x64788197u, 0x9184fcb1u}},
};
const SPECTATOR_BODY_CHOICE ARENA_SPECTATOR_BODY_CHOICES[ARENA_SPECTATOR_BODIES] = {
    {0, 0x588ba19fu}, {0, 0xc182f025u}, {0, 0xb685c0b3u}, {2, 0x2f198899u}, {2, 0xb610d923u},
    {2, 0xc117e9b5u}, {1, 0x83f6f633u}, {1, 0x1affa789u}, {1, 0x6df8971fu},
};
const uint32_t ARENA_SPECTATOR_OUTFIT_TEXTURES[ARENA_SPECTATOR_OUTFITS] = {
    0x78241fe7u, 0xe12d4e5du, 0x962a7ecbu, 0x084eeb68u, 0x7f49dbfeu,
    0xe6408a44u, 0x9147bad2u, 0x01f8a743u, 0x76ff97d5u, 0x16381e30u};
const uint32_t ARENA_SPECTATOR_PARAMETERS[4] = {0x65347cf4u, 0x6096ed02u, 0x33cf711au, 0xf7bdac0bu};
const uint32_t ARENA_SPECTATOR_STATE_MATERIALS[4] = {0x8313f5aau, 0x45b63d9fu, 0x23229300u, 0x14acdd91u};
const uint32_t ARENA_SPECTATOR_CLOTH_MATERIALS[6] = {0xecf4c628u, 0xf91f3c11u, 0x35bd4f1bu,
                                                     0x1c3602f3u, 0x025ca888u, 0x05147b67u};
// State 1 reads {0, 1, 1, 0}: the second and third materials are drawn, the first and fourth are
// not. Table B shares no material with this one, so the two states never overwrite each other's
// masks.
const SPECTATOR_STATE_TABLE ARENA_SPECTATOR_STATE_A = {
    {0x35bd4f1bu, 0xf91f3c11u, 0x23229300u, 0x8313f5aau}, {{1, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 1}}};
const SPECTATOR_STATE_TABLE ARENA_SPECTATOR_STATE_B = {
    {0x025ca888u, 0x1c3602f3u, 0x14acdd91u, 0x45b63d9fu}, {{1, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 1}}};

namespace spectator_models_local {

constexpr uint32_t kFileHash = 0x54acf2ebu;
constexpr uint32_t kStateTextures[4] = {0x0d037735u, 0xb8ad0978u, 0x24c709bdu, 0xd13b749bu};
constexpr uint32_t kClothTextures[3] = {0x3ec172e2u, 0xa2ab7227u, 0x57570f01u};
constexpr uint32_t kPlainMaterial = 0x7c7cfdeau;

ARENA_MODEL_BLOCK kind;

GFX_TEXTURE* Texture(uint32_t name) { return Arena_FindTextureAnyPackage(name); }

// The player models' opaque render states (no default map: the four
// textures follow), then the four textures.
void Bind(GFX_SCENE_NODE* e, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4) {
  PlayerModel_SetCharacterMaterialMode(e, 0, 1);
  const uint32_t names[4] = {p1, p2, p3, p4};
  for (int32_t k = 0; k < 4; ++k) Gfx_SetSceneTexture(e, ARENA_SPECTATOR_PARAMETERS[k], Texture(names[k]));
}

bool In(uint32_t name, const uint32_t* list, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (list[i] == name) return true;
  return false;
}

void ApplyState(GFX_SCENE_INSTANCE* scene, const SPECTATOR_STATE_TABLE& table, int32_t state) {
  // Out-of-range states fall to the nearest row: -1 reads row 0 and 7 reads row 2. Nodes the table
  // doesn't name keep their mask, which preserves the body variant chosen at dressing.
  const int32_t row = state <= 0 ? 0 : state >= 2 ? 2 : 1;
  GFX_SCENE_NODE* nodes = scene->Nodes();
  for (int32_t i = 0; i < scene->node_count; ++i)
    for (int32_t k = 0; k < 4; ++k)
      if (nodes[i].definition_name == table.materials[k]) nodes[i].pass_mask = table.drawn[row][k] ? 0xFFFFFFFFu : 0u;
}

// Item i swaps with one from i to N - 1: with N = 10 and i = 7, the remainder by 3 is 0 to 2, so j
// is 7 to 9. The last step has one candidate yet still takes a draw; skipping it would shift the
// values the next shuffle gets.
template <int32_t N, class T>
void Shuffle(T (&items)[N], RANDOM_GENERATOR* random) {
  for (int32_t i = 0; i < N; ++i) {
    const int32_t j = i + static_cast<int32_t>(random->Next() % static_cast<uint64_t>(N - i));
    const T t = items[i];
    items[i] = items[j];
    items[j] = t;
  }
}

}  // namespace spectator_models_local

namespace SPL = spectator_models_local;

void SPECTATOR::RenderPass(int32_t pass) {
  if (pass == 0 && main_scene) {
    SPL::ApplyState(main_scene, ARENA_SPECTATOR_STATE_A, state_a);
    SPL::ApplyState(main_scene, ARENA_SPECTATOR_STATE_B, state_b);
  }
  MODEL_ACTOR_OLDSCHOOL::RenderPass(pass);
}

void Arena_DressSpectator(SPECTATOR* s, uint32_t outfit, const SPECTATOR_BODY_CHOICE& body) {
  if (!s || !s->main_scene || body.row < 0 || body.row > 2) return;
  const SPECTATOR_BODY_ROW& row = ARENA_SPECTATOR_BODY_ROWS[body.row];
  GFX_SCENE_NODE* nodes = s->main_scene->Nodes();
  for (int32_t i = 0; i < s->main_scene->node_count; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    const uint32_t name = e->definition_name;
    const bool key = name == ARENA_SPECTATOR_BODY_ROWS[0].key || name == ARENA_SPECTATOR_BODY_ROWS[1].key ||
                     name == ARENA_SPECTATOR_BODY_ROWS[2].key;
    if (key || name == SPL::kPlainMaterial) {
      // Of the three key materials only the chosen row's stays drawn; the plain material takes the
      // same textures but keeps its mask.
      if (key) e->pass_mask = name == row.key ? 0xFFFFFFFFu : 0u;
      SPL::Bind(e, body.texture1, row.textures[0], row.textures[1], row.textures[2]);
    } else if (SPL::In(name, ARENA_SPECTATOR_STATE_MATERIALS, 4)) {
      SPL::Bind(e, SPL::kStateTextures[0], SPL::kStateTextures[1], SPL::kStateTextures[2], SPL::kStateTextures[3]);
    } else if (SPL::In(name, ARENA_SPECTATOR_CLOTH_MATERIALS, 6)) {
      SPL::Bind(e, outfit, SPL::kClothTextures[0], SPL::kClothTextures[1], SPL::kClothTextures[2]);
    } else {
      // A material in none of the groups is hidden, and ApplyState never shows it again, because
      // the state tables name only materials from the two lists above.
      e->pass_mask = 0;
    }
  }
  s->RegisterParts();
}

int32_t Arena_CreateSpectators(int32_t n) {
  // Released before the count is checked, so a call with 0, or one that finds no scene, leaves no
  // spectators behind.
  Arena_ReleaseSpectators();
  if (n < 1) return 0;
  GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_SPECTATOR_SCENE);
  if (!scene) return 0;
  SPECTATOR tmpl(scene, nullptr, sizeof(SPECTATOR), 16, ARENA_SPECTATOR_LIST_KIND);
  // The gameplay generator's next values, from a copy: the watched and the
  // headless game keep one sequence.
  RANDOM_GENERATOR random = Util_GetGameRandomGenerator();
  uint32_t outfits[ARENA_SPECTATOR_OUTFITS];
  SPECTATOR_BODY_CHOICE bodies[ARENA_SPECTATOR_BODIES];
  for (int32_t i = 0; i < ARENA_SPECTATOR_OUTFITS; ++i) outfits[i] = ARENA_SPECTATOR_OUTFIT_TEXTURES[i];
  for (int32_t i = 0; i < ARENA_SPECTATOR_BODIES; ++i) bodies[i] = ARENA_SPECTATOR_BODY_CHOICES[i];
  SPL::Shuffle(outfits, &random);
  SPL::Shuffle(bodies, &random);
  Arena_BuildModelBlock(
      &SPL::kind, tmpl, n, SPL::kFileHash, 196,
      [](const SPECTATOR& from, uint8_t* at, uint8_t** cursor) { return new (at) SPECTATOR(from, cursor); },
      [&](SPECTATOR* made, int32_t u) {
        made->state_a = made->state_b = 0;
        // 10 and 9 have no common factor, so a pair of outfit and body comes back only after 90
        // copies: copies 0 and 10 share outfit 0 but have bodies 0 and 1. The stored numbers are
        // positions in the shuffled arrays, not in the constant tables.
        made->outfit = u % ARENA_SPECTATOR_OUTFITS;
        made->body = u % ARENA_SPECTATOR_BODIES;
        Arena_DressSpectator(made, outfits[made->outfit], bodies[made->body]);
      });
  return SPL::kind.count;
}

void Arena_ReleaseSpectators() {
  if (SPL::kind.count > 0 && SPL::kind.block) Arena_ReleaseModelBlock(&SPL::kind, SPL::kFileHash, 285);
  SPL::kind = {};
}

int32_t Arena_GetSpectatorCount() { return SPL::kind.count; }

SPECTATOR* Arena_GetSpectator(int32_t index) {
  if (index < 0 || index >= SPL::kind.count || !SPL::kind.models) return nullptr;
  return static_cast<SPECTATOR*>(SPL::kind.models[index]);
}

void Arena_UpdateSpectators(int32_t pass) {
  for (int32_t i = 0; i < SPL::kind.count; ++i) Arena_GetSpectator(i)->RenderPass(pass);
}

void Arena_PoseSpectator(int32_t index, const KZMATRIX* world, int32_t state_a, int32_t state_b) {
  SPECTATOR* s = Arena_GetSpectator(index);
  if (!s) return;
  // The masks follow at the next pass 0, so pose before that pass for the states to show in the
  // same frame.
  s->state_a = state_a;
  s->state_b = state_b;
  s->SetFrameInput(world, nullptr);
}

// Scales elements 0-2, 4-6 and 8-10 and leaves the fourth row and column, so a translation there
// keeps its size. The factor compounds: two calls give 0.9025.
void Arena_ShrinkPose(float matrix[16]) {
  if (!matrix) return;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) matrix[4 * r + c] *= 0.95f;
}

// Spectator 0 supplies the skeleton for any pose, since the copies come from one template. With no
// spectators built, out is left unwritten.
void Arena_BuildSpectatorMatrices(const KZMATRIX* pose, KZMATRIX* out, const KZMATRIX* parent) {
  const SPECTATOR* first = Arena_GetSpectator(0);
  const GFX_MODEL* skeleton = first && first->main_scene ? first->main_scene->GetFirstSkeleton() : nullptr;
  if (skeleton && pose && out) Gfx_BuildJointWorldMatrices(skeleton, out, pose, parent);
}
