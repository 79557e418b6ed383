// A shown player's model set: one model of each variant, the models the
// player detail level uses linked in a circular list through a sentinel,
// and the table of the two models (reflection, main) each draw mode 1..4
// draws. A template set is prepared and measured per player; instances are
// built at a cursor in the caller's block, attached, driven each frame and
// released. The set allocates nothing.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/playermodel/player_model_variants.h"

struct alignas(16) PLAYERMODEL_SET {
  PLAYERMODEL_SET();
  PLAYERMODEL_SET(const PLAYERMODEL_SET&) = delete;
  PLAYERMODEL_SET& operator=(const PLAYERMODEL_SET&) = delete;

  // Each model's Init, then the measuring without a player.
  static void Prepare(PLAYERMODEL_SET* set);
  // Each model's SelectLods for the player, then the measuring.
  static void Measure(PLAYERMODEL_SET* set, MATCH_PLAYER* player);
  // A new set built at *cursor (which advances past it and its models'
  // parts); null, the cursor untouched, for a template never measured.
  static PLAYERMODEL_SET* Instantiate(PLAYERMODEL_SET* set, MATCH_PLAYER* player, uint8_t** cursor);
  static void Attach(PLAYERMODEL_SET* set, MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options);
  static void Release(PLAYERMODEL_SET* set);
  static void BindColorTextures(PLAYERMODEL_SET* set, MATCH_PLAYER* player);
  static void BindMaterialParameters(PLAYERMODEL_SET* set, MATCH_PLAYER* player);
  static void Update(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node);
  // which: 0 the reflection model, 1 the main model.
  static void DrawFirst(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node, int32_t which);
  static void DrawSecond(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node, int32_t which);
  static void ClearFlags(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node);
  static void CompleteRigJobs(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node);
  static void MarkOnCourt(PLAYERMODEL_SET* set, PLAYERMODEL_NODE* node);
  static int32_t HasCloth(PLAYERMODEL_SET* set, int32_t no_cloth);
  // Mode 1..4; the attached flag is not tested.
  static GFX_SCENE_INSTANCE* GetPart(PLAYERMODEL_SET* set, int32_t mode, int32_t part);
  static uint32_t GetTag(PLAYERMODEL_SET* set, int32_t mode);

  PLAYERMODEL_FLOOR floor;
  PLAYERMODEL_FLOOR_NOCLOTH floor_nocloth;
  PLAYERMODEL_GAMEPLAY gameplay;
  PLAYERMODEL_BENCH bench;
  PLAYERMODEL_BENCH_NOCLOTH bench_nocloth;
  PLAYERMODEL_REFLECTION reflection;
  PLAYERMODEL_REFLECTION_LO reflection_lo;
  PLAYERMODEL_REFLECTION sentinel;  // the list head; never measured or drawn
  struct PAIR {
    PLAYERMODEL* reflection;
    PLAYERMODEL* main;
  } table[5];
  int32_t attached;
  int32_t player_index;
  int32_t instance_size;
  uint32_t instance_alignment;

 private:
  void Link(PLAYERMODEL* model);
  void MeasureModels(MATCH_PLAYER* player);
  template <typename F>
  void ForEach(F f) {
    for (PLAYERMODEL* m = sentinel.next; m != &sentinel; m = m->next) f(m);
  }
};
