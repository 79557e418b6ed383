/*
 * Builds a block of cheerleader models from one template and dresses them by switching scene nodes
 * on or off and binding the textures of a row in the look table. Creation shuffles the six looks,
 * then gives the template to the block builder together with a callback that does the dressing.
 * The block in `kind` is the state the rest works on: posing, drawing and the getters index into
 * it, and destruction releases it. Creating again releases the old block first, so a pointer from
 * the getter must not be kept across a create or a destroy.
 */
#include "presentation/arena/models/cheerleader_models.h"

#include <new>

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/skin_materials.h"
#include "render/effects/fx_tweakables.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"

// Must hold the same names as the `body` column of the look table. Dressing recognises a body
// through this list, so a table body absent from it would reach the last branch and be hidden.
const uint32_t ARENA_CHEERLEADER_BODIES[ARENA_CHEERLEADER_LOOKS] = {0x1c3a5e01u, 0x1c3a5e02u, 0x1c3a5e03u,
                                                                    0x1c3a5e04u, 0x1c3a5e05u, 0x1c3a5e06u};
// The order counts: dressing sets up entry 0 with 6 and entry 1 with 7.
const uint32_t ARENA_CHEERLEADER_SKIN_PARTS[2] = {0x7e41d2a8u, 0x7e41d2a9u};

// The made-up dance team's six looks.
const CHEERLEADER_LOOK ARENA_CHEERLEADER_LOOK_TABLE[ARENA_CHEERLEADER_LOOKS] = {
    {0x1c3a5e01u, 0x3e8c0a01u, 1, 0x44d1a001u, 0x44d1b001u, 0x44d1c001u, 0x44d1d001u, 0x44d1e001u, 0x44d1f001u,
     0x44d20001u, 0x44d21001u, 0x44d22001u, 0x44d23001u, {}},
    {0x1c3a5e02u, 0x3e8c0a02u, 2, 0x44d1a002u, 0x44d1b002u, 0x44d1c002u, 0x44d1d002u, 0x44d1e002u, 0x44d1f002u,
     0x44d20002u, 0x44d21002u, 0x44d22002u, 0x44d23002u, {}},
    {0x1c3a5e03u, 0x3e8c0a03u, 3, 0x44d1a003u, 0x44d1b003u, 0x44d1c003u, 0x44d1d003u, 0x44d1e003u, 0x44d1f003u,
     0x44d20003u, 0x44d21003u, 0x44d22003u, 0x44d23003u, {}},
    {0x1c3a5e04u, 0x3e8c0a04u, 4, 0x44d1a004u, 0x44d1b004u, 0x44d1c004u, 0x44d1d004u, 0x44d1e004u, 0x44d1f004u,
     0x44d20004u, 0x44d21004u, 0x44d22004u, 0x44d23004u, {}},
    {0x1c3a5e05u, 0x3e8c0a05u, 5, 0x44d1a005u, 0x44d1b005u, 0x44d1c005u, 0x44d1d005u, 0x44d1e005u, 0x44d1f005u,
     0x44d20005u, 0x44d21005u, 0x44d22005u, 0x44d23005u, {}},
    {0x1c3a5e06u, 0x3e8c0a06u, 6, 0x44d1a006u, 0x44d1b006u, 0x44d1c006u, 0x44d1d006u, 0x44d1e006u, 0x44d1f006u,
     0x44d20006u, 0x44d21006u, 0x44d22006u, 0x44d23006u, {}},
};

namespace cheerleader_models_local {

constexpr uint32_t kFileHash = 0x2b7f9c14u;
constexpr uint32_t kVenueContext = 0x3df16510u;
constexpr uint32_t kBaseSampler = 0xb6e7ae40u;
constexpr uint32_t kColorSampler = 0x65347cf4u;

ARENA_MODEL_BLOCK kind;

GFX_TEXTURE* Texture(uint32_t name, uint32_t package = 0) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, package, name, ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}
// The venue's own first, then any package.
GFX_TEXTURE* VenueTexture(uint32_t name) {
  // The result is null only when both searches fail, and the dressing passes that null straight
  // on.
  GFX_TEXTURE* t = Texture(name, kVenueContext);
  return t ? t : Texture(name);
}

// Overwrites the whole mask: a node ends up with all 32 pass bits or none, and any finer mask it
// had is lost.
void Show(GFX_SCENE_NODE* node, bool shown) { node->pass_mask = shown ? 0xFFFFFFFFu : 0u; }

bool IsBody(uint32_t name) {
  for (uint32_t b : ARENA_CHEERLEADER_BODIES)
    if (b == name) return true;
  return false;
}

bool InSecondList(uint32_t name) {
  return name == ARENA_CHEERLEADER_FACE || name == ARENA_CHEERLEADER_HAIR || name == ARENA_CHEERLEADER_DETAIL;
}

}  // namespace cheerleader_models_local

namespace CML = cheerleader_models_local;

void Arena_DressCheerleader(CHEERLEADER* c, int32_t look) {
  // A rejected call changes nothing, so `look` keeps its former value, -1 on a model never
  // dressed. The range check also guards the table index below.
  if (!c || look < 0 || look >= ARENA_CHEERLEADER_LOOKS || !c->main_scene) return;
  const CHEERLEADER_LOOK& l = ARENA_CHEERLEADER_LOOK_TABLE[look];
  c->look = look;
  c->RegisterParts();
  GFX_SCENE_NODE* nodes = c->main_scene->Nodes();
  const int32_t n = c->main_scene->node_count;
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    const uint32_t name = e->definition_name;
    // The bodies are alternatives. With look 2 only 0x1c3a5e03 stays visible; the other five are
    // switched off and skip the texture work.
    if (CML::IsBody(name)) {
      const bool chosen = name == l.body;
      CML::Show(e, chosen);
      if (!chosen) continue;
      Gfx_SetSceneTexture(e, CML::kBaseSampler, CML::VenueTexture(l.diffuse));
      Gfx_ApplyFxTweakables(e, ARENA_CHEERLEADER_SCENE, 0x55c97675u, l.tweak);
    } else if (name == ARENA_CHEERLEADER_SKIN_PARTS[0] || name == ARENA_CHEERLEADER_SKIN_PARTS[1]) {
      // The skin parts get a material but no call to Show, unlike the other dressed parts.
      Arena_SetupSkinMaterial(e, name == ARENA_CHEERLEADER_SKIN_PARTS[0] ? 6 : 7, static_cast<int32_t>(l.colour),
                              CML::VenueTexture(l.skin_colour), CML::VenueTexture(l.skin_normal),
                              CML::VenueTexture(l.skin_detail));
    } else if (name == ARENA_CHEERLEADER_UNIFORM || name == ARENA_CHEERLEADER_SHOES ||
               name == ARENA_CHEERLEADER_POMPOMS) {
      // Pom-poms are the final arm of this choice, so a name added to the condition above needs
      // its own arm here or it would take the pom-pom texture.
      const uint32_t t = name == ARENA_CHEERLEADER_UNIFORM ? l.uniform
                         : name == ARENA_CHEERLEADER_SHOES ? l.shoes
                                                           : l.pompoms;
      CML::Show(e, true);
      Gfx_SetBlendModeOnAllParts(e, 0);
      Gfx_SetSceneTexture(e, CML::kColorSampler, CML::VenueTexture(t));
    } else if (!CML::InSecondList(name)) {
      // A node no branch knows is switched off, so a part newly added to the scene stays invisible
      // until it is handled here. Second-list names are left for the loop below.
      CML::Show(e, false);
    }
  }
  // The second list: the face, hair and uniform detail take the look's
  // textures.
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    const uint32_t name = e->definition_name;
    if (!CML::InSecondList(name)) continue;
    const uint32_t t = name == ARENA_CHEERLEADER_FACE ? l.face : name == ARENA_CHEERLEADER_HAIR ? l.hair : l.detail;
    CML::Show(e, true);
    Gfx_SetSceneTexture(e, CML::kColorSampler, CML::VenueTexture(t));
  }
  // The skeleton's scene only carries the animation: nothing of it is drawn.
  if (GFX_SCENE_INSTANCE* s = c->second_scene)
    for (int32_t i = 0; i < s->node_count; ++i) CML::Show(&s->Nodes()[i], false);
}

void Arena_CreateCheerleaders(int32_t count) {
  // Comes before the count check, so asking for none also clears the present team.
  Arena_DestroyCheerleaders();
  if (count < 1) return;
  // A copy of the game's generator: the dressing never moves gameplay's sequence.
  RANDOM_GENERATOR random = Util_GetGameRandomGenerator();
  int32_t looks[ARENA_CHEERLEADER_LOOKS] = {0, 1, 2, 3, 4, 5};
  for (int32_t i = 0; i < ARENA_CHEERLEADER_LOOKS; ++i) {
    // A Fisher-Yates shuffle: slot i swaps with a slot j between i and 5, so the array stays a
    // permutation of the six looks. At i = 4 the remainder is taken by 2 and j is 4 or 5; at i = 5
    // it is taken by 1, so j equals i.
    const int32_t j =
        i + static_cast<int32_t>(random.Next() % static_cast<uint64_t>(ARENA_CHEERLEADER_LOOKS - i));
    const int32_t t = looks[i];
    looks[i] = looks[j];
    looks[j] = t;
  }
  GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_CHEERLEADER_SCENE);
  if (!scene) return;
  // Only the main scene is required; the skeleton's goes in untested, and dressing checks
  // `second_scene` before using it. The size is the derived class's, so it covers `look` too.
  CHEERLEADER tmpl(scene, Arena_FindScene(ARENA_CHEERLEADER_SKELETON), sizeof(CHEERLEADER), 16,
                   ARENA_CHEERLEADER_LIST_KIND);
  // The first callback copy-constructs a model at the address the builder gives it, the second
  // dresses it. With 8 models, numbers 6 and 7 repeat the looks of 0 and 1. `looks` is captured by
  // reference, so the callback must not outlive this function.
  Arena_BuildModelBlock(
      &CML::kind, tmpl, count, CML::kFileHash, __LINE__,
      [](const CHEERLEADER& from, uint8_t* at, uint8_t** cursor) { return new (at) CHEERLEADER(from, cursor); },
      [&looks](CHEERLEADER* made, int32_t i) { Arena_DressCheerleader(made, looks[i % ARENA_CHEERLEADER_LOOKS]); });
}

void Arena_DestroyCheerleaders() {
  if (CML::kind.block) Arena_ReleaseModelBlock(&CML::kind, CML::kFileHash, __LINE__);
}

int32_t Arena_GetCheerleaderCount() { return CML::kind.count; }

CHEERLEADER* Arena_GetCheerleader(int32_t index) {
  // The downcast below is unchecked; it holds because this block is only ever filled with
  // CHEERLEADER objects.
  if (index < 0 || index >= CML::kind.count || !CML::kind.models) return nullptr;
  return static_cast<CHEERLEADER*>(CML::kind.models[index]);
}

// The setting is read on each call, so a change shows at the next pass without rebuilding. Posing
// does not test it and carries on while the team is hidden.
void Arena_UpdateCheerleaders(int32_t pass) {
  if (Arena_IsSidelineHidden()) return;
  // Relies on the block holding a model for every index below its count, as the getter's result is
  // used directly.
  for (int32_t i = 0; i < CML::kind.count; ++i) Arena_GetCheerleader(i)->RenderPass(pass);
}

void Arena_PoseCheerleader(int32_t index, const KZMATRIX* world, const float motion[3], const uint8_t* pose) {
  if (CHEERLEADER* c = Arena_GetCheerleader(index)) c->SetFrameInput(world, motion, pose);
}

float Arena_GetCheerleaderScale() { return ARENA_CHEERLEADER_SCALE; }

void Arena_ScaleCheerleaderActor(float* model_scale) {
  // Stores the factor instead of multiplying by it, so repeated calls still leave 0.836.
  if (model_scale) *model_scale = ARENA_CHEERLEADER_SCALE;
}
