#include "render/playermodel/player_model_set.h"

#include <new>

#include "render/effects/fx_tweakables.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/uniform_textures.h"
#include "render/render_services.h"

namespace player_model_set_local {

constexpr int32_t kSetSidelineKey = 16;  // the configuration's sideline-character setting

int32_t IsLive(const PLAYERMODEL_SET* set, const PLAYERMODEL_NODE* node) {
  return set->attached && node->mode >= 1 && node->mode <= 4;
}

// The mark and prop material around one model draw.
template <typename F>
void Bracket(PLAYERMODEL_NODE* node, F draw) {
  const PLAYERMODEL_MODEL_SERVICES& m = PlayerModel_GetModelServices();
  if (m.push_render_mark) m.push_render_mark(node->mark_index);
  if (m.setup_prop_material) m.setup_prop_material(node, node->highlight);
  draw();
  if (m.pop_render_mark) m.pop_render_mark();
}

}  // namespace player_model_set_local

using namespace player_model_set_local;

PLAYERMODEL_SET::PLAYERMODEL_SET()
    : table{}, attached(0), player_index(0), instance_size(0), instance_alignment(16) {
  sentinel.next = sentinel.previous = &sentinel;
  const int32_t level = PlayerModel_GetPlayerServices().detail_level();
  if (level == 0) {
    Link(&floor);
    Link(&bench);
    Link(&reflection);
    floor.SetTag(1);
    table[1] = table[2] = {&reflection, &bench};
    table[3] = table[4] = {&reflection, &floor};
  } else if (level == 1) {
    Link(&floor);
    Link(&bench);
    Link(&reflection);
    Link(&reflection_lo);
    floor.SetTag(0);
    table[1] = table[2] = {&reflection, &bench};
    table[3] = table[4] = {&reflection_lo, &floor};
  } else {
    Link(&floor_nocloth);
    Link(&gameplay);
    Link(&bench_nocloth);
    Link(&reflection_lo);
    table[1] = {&reflection_lo, &bench_nocloth};
    table[2] = {&reflection_lo, &floor_nocloth};
    table[3] = {&reflection_lo, &gameplay};
    table[4] = {&reflection_lo, &floor_nocloth};
    auto config = Gfx_GetRenderServices().Main_GetConfigValue;
    if (config && config(kSetSidelineKey) == 1) table[2].main = &bench_nocloth;
  }
}

void PLAYERMODEL_SET::Link(PLAYERMODEL* model) {
  model->previous = sentinel.previous;
  model->next = &sentinel;
  sentinel.previous->next = model;
  sentinel.previous = model;
}

void PLAYERMODEL_SET::MeasureModels(MATCH_PLAYER* player) {
  uint32_t size = sizeof(PLAYERMODEL_SET);
  uint32_t alignment = 16;
  ForEach([&](PLAYERMODEL* m) {
    m->PrepareParts(player);
    const uint32_t a = m->instance_alignment ? m->instance_alignment : 1;
    size = (size + a - 1) / a * a + static_cast<uint32_t>(m->instance_size);
    if (a > alignment) alignment = a;
  });
  instance_size = static_cast<int32_t>(size);
  instance_alignment = alignment;
}

void PLAYERMODEL_SET::Prepare(PLAYERMODEL_SET* set) {
  set->ForEach([](PLAYERMODEL* m) { m->Init(); });
  set->MeasureModels(nullptr);
}

void PLAYERMODEL_SET::Measure(PLAYERMODEL_SET* set, MATCH_PLAYER* player) {
  set->ForEach([player](PLAYERMODEL* m) { m->SelectLods(player); });
  set->MeasureModels(player);
}

PLAYERMODEL_SET* PLAYERMODEL_SET::Instantiate(PLAYERMODEL_SET* set, MATCH_PLAYER* player, uint8_t** cursor) {
  if (set->instance_size <= 0) return nullptr;
  auto* created = new (*cursor) PLAYERMODEL_SET();
  *cursor += sizeof(PLAYERMODEL_SET);
  created->instance_size = set->instance_size;
  created->instance_alignment = set->instance_alignment;
  created->attached = 0;
  set->ForEach([&](PLAYERMODEL* m) {
    switch (m->class_hash) {
      case PLAYERMODEL_FLOOR_CLASS:
        created->floor.Instantiate(static_cast<PLAYERMODEL_FLOOR*>(m), player, cursor);
        break;
      case PLAYERMODEL_FLOOR_NOCLOTH_CLASS:
        created->floor_nocloth.Instantiate(static_cast<PLAYERMODEL_FLOOR_NOCLOTH*>(m), player, cursor);
        break;
      case PLAYERMODEL_GAMEPLAY_CLASS:
        created->gameplay.Instantiate(static_cast<PLAYERMODEL_GAMEPLAY*>(m), player, cursor);
        break;
      case PLAYERMODEL_BENCH_CLASS:
        created->bench.Instantiate(static_cast<PLAYERMODEL_BENCH*>(m), player, cursor);
        break;
      case PLAYERMODEL_BENCH_NOCLOTH_CLASS:
        created->bench_nocloth.Instantiate(static_cast<PLAYERMODEL_BENCH_NOCLOTH*>(m), player, cursor);
        break;
      case PLAYERMODEL_REFLECTION_CLASS:
        created->reflection.Instantiate(static_cast<PLAYERMODEL_REFLECTION*>(m), player, cursor);
        break;
      case PLAYERMODEL_REFLECTION_LO_CLASS:
        created->reflection_lo.Instantiate(static_cast<PLAYERMODEL_REFLECTION*>(m), player, cursor);
        break;
      default:
        break;
    }
  });
  return created;
}

void PLAYERMODEL_SET::Attach(PLAYERMODEL_SET* set, MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) {
  if (set->attached) return;
  set->ForEach([&](PLAYERMODEL* m) { m->AttachRigPrograms(player, options); });
  set->attached = 1;
}

void PLAYERMODEL_SET::Release(PLAYERMODEL_SET* set) {
  if (set->attached) set->ForEach([](PLAYERMODEL* m) { m->FinishRigJobs(); });
  set->ForEach([](PLAYERMODEL* m) { m->ReleaseParts(); });
  set->attached = 0;
}

void PLAYERMODEL_SET::BindColorTextures(PLAYERMODEL_SET* set, MATCH_PLAYER* player) {
  if (!set->attached) return;
  Gfx_EnableFxTweakables();
  set->ForEach([player](PLAYERMODEL* m) { m->BindColorTextures(player); });
  Gfx_DisableFxTweakables();
}

void PLAYERMODEL_SET::BindMaterialParameters(PLAYERMODEL_SET* set, MATCH_PLAYER* player) {
  if (!set->attached) return;
  PlayerModel_BindUniformTextures(player, set->player_index);
  set->ForEach([player](PLAYERMODEL* m) { m->BindMaterialParameters(player); });
}

void PLAYERMODEL_SET::Update(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node) {
  if (!IsLive(set, node)) return;
  set->table[node->mode].reflection->Update(node);
  set->table[node->mode].main->Update(node);
}

void PLAYERMODEL_SET::DrawFirst(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node, int32_t which) {
  if (!IsLive(set, node)) return;
  PLAYERMODEL* m = which ? set->table[node->mode].main : set->table[node->mode].reflection;
  Bracket(node, [&] { m->DrawFirst(node); });
}

void PLAYERMODEL_SET::DrawSecond(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node, int32_t which) {
  if (!IsLive(set, node)) return;
  PLAYERMODEL* m = which ? set->table[node->mode].main : set->table[node->mode].reflection;
  Bracket(node, [&] { m->DrawSecond(node); });
}

void PLAYERMODEL_SET::ClearFlags(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node) {
  if (!IsLive(set, node)) return;
  set->table[node->mode].reflection->ClearFlags(node);
  set->table[node->mode].main->ClearFlags(node);
}

void PLAYERMODEL_SET::CompleteRigJobs(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node) {
  if (set->attached && node->mode == 4) set->table[4].main->CompleteRigJobs(node);
}

void PLAYERMODEL_SET::MarkOnCourt(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node) {
  set->floor.on_court[0] = set->attached && (node->mode == 3 || node->mode == 4) ? 1 : 0;
}

int32_t PLAYERMODEL_SET::HasCloth(PLAYERMODEL_SET* set, int32_t no_cloth) {
  if (no_cloth) return 0;
  int32_t any = 0;
  set->ForEach([&](PLAYERMODEL* m) { any = any || m->HasCloth(); });
  return any;
}

GFX_SCENE_INSTANCE* PLAYERMODEL_SET::GetPart(PLAYERMODEL_SET* set, int32_t mode, int32_t part) {
  return set->table[mode].main->GetPart(part);
}

uint32_t PLAYERMODEL_SET::GetTag(PLAYERMODEL_SET* set, int32_t mode) { return set->table[mode].main->GetTag(); }
