/*
 * Colour words from the roster records become float4 parameters of material nodes here. Each
 * binder picks the words for its part of the dress and hands them one by one to
 * PlayerModel_SetColorParameter, which skips a node without the key and converts the rest by the
 * current detail level. The binders share the three kColorKeys, so when two of them run on the
 * same node the later one's colours stay.
 */
#include "render/playermodel/dress/dress_colors.h"

#include <cmath>

#include "league/records/player_flags.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_queries.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/match_player.h"
#include "render/scene/scene_node.h"

namespace dress_colors_local {

struct SRGB_TABLE {
  float entry[256];
  SRGB_TABLE() {
    // Computed in double and rounded once, so every machine holds the same
    // floats.
    for (int32_t i = 0; i < 256; ++i) {
      const double c = static_cast<double>(i) / 255.0;
      // Bytes 0 to 10 take the linear branch (10 / 255 is 0.0392) and 11 upwards the power curve;
      // byte 128 decodes to about 0.216.
      const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      entry[i] = static_cast<float>(linear);
    }
  }
};

const SRGB_TABLE& Table() {
  // Built during the first call and kept until the program ends, so the pointer
  // PlayerModel_GetSrgbTable hands out stays valid.
  static const SRGB_TABLE table;
  return table;
}

// Row slot - 1 holds the parameter keys of that slot; a second key of 0 means there is none. Slots
// 4, 5 and 6 also write the three kColorKeys, in that order.
constexpr uint32_t kUniformSlotKeys[15][2] = {
    {0xe4b37569u, 0}, {0x03056d4fu, 0}, {0xd7415fd3u, 0}, {0x0fabd032u, 0x61a6f1eau}, {0x78ace0a4u, 0xf97e64ebu},
    {0xe1a5b11eu, 0xa37598cdu}, {0x6c2bfdf5u, 0}, {0x3d922bd3u, 0}, {0x2e701834u, 0}, {0xefa03e4bu, 0},
    {0x45b9b864u, 0}, {0x022a0d7cu, 0}, {0xc06bd6efu, 0}, {0x21038408u, 0}, {0xd3bea165u, 0}};
constexpr uint32_t kColorKeys[3] = {0x61a6f1eau, 0xf97e64ebu, 0xa37598cdu};
constexpr uint32_t kBlack = 0xff000000u;

}  // namespace dress_colors_local

const float* PlayerModel_GetSrgbTable() { return dress_colors_local::Table().entry; }

void PlayerModel_UnpackColor(float* out, uint32_t argb) {
  constexpr float kScale = 0.003921569f;
  out[0] = static_cast<float>(argb >> 16 & 0xffu) * kScale;
  out[1] = static_cast<float>(argb >> 8 & 0xffu) * kScale;
  out[2] = static_cast<float>(argb & 0xffu) * kScale;
  out[3] = static_cast<float>(argb >> 24) * kScale;
}

void PlayerModel_ColorToFloats(float* out, uint32_t argb, int32_t level) {
  const uint32_t bytes[3] = {argb >> 16 & 0xffu, argb >> 8 & 0xffu, argb & 0xffu};
  const float* table = PlayerModel_GetSrgbTable();
  // Byte 128 gives about 0.502 at level 2 and 0.216 at other levels.
  for (int32_t i = 0; i < 3; ++i)
    out[i] = level == 2 ? static_cast<float>(bytes[i]) / 255.0f : table[bytes[i]];
  out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

int32_t PlayerModel_SetColorParameter(GFX_SCENE_NODE* node, uint32_t key, uint32_t argb) {
  if (!PlayerDress_HasParameter(node, key)) return 0;
  float v[4];
  PlayerModel_ColorToFloats(v, argb, PlayerDress_DetailLevel());
  return Gfx_SetSceneFloat4Parameter(node, key, v[0], v[1], v[2], v[3]) ? 1 : 0;
}

uint32_t PlayerModel_UniformColorSlot(const UNIFORMDATA* uniform, int32_t slot) {
  // Slots count from 1 and part colours from 0, so slot 15 reads part 14; a slot outside the range
  // never reaches the record.
  return slot >= 1 && slot <= 15 ? RosterRecord_GetUniformPartColor(uniform, slot - 1) : 0;
}

void PlayerModel_BindUniformColors(GFX_SCENE_NODE* node, const MATCH_PLAYER* player) {
  PlayerModel_BindUniformRecordColors(node, PlayerDress_Uniform(player));
}

void PlayerModel_BindUniformRecordColors(GFX_SCENE_NODE* node, const UNIFORMDATA* uniform) {
  using namespace dress_colors_local;
  for (int32_t slot = 1; slot <= 15; ++slot) {
    const uint32_t colour = PlayerModel_UniformColorSlot(uniform, slot);
    for (uint32_t key : kUniformSlotKeys[slot - 1])
      if (key) PlayerModel_SetColorParameter(node, key, colour);
  }
}

void PlayerModel_BindShoeColors(GFX_SCENE_NODE* node, const MATCH_PLAYER* player) {
  using namespace dress_colors_local;
  if (!PlayerDress_Uniform(player)) return;
  const int32_t kind = RosterRecord_GetShoeKind(&player->row);
  // These kinds leave whatever colours the node already carries, as a missing uniform does.
  if (kind == 6 || kind == 7) return;
  const UNIFORMDATA* uniform = PlayerDress_Uniform(player);
  const uint32_t colours[3] = {RosterRecord_GetShoeColour1(&player->row, uniform),
                               RosterRecord_GetShoeColour2(&player->row, uniform),
                               RosterRecord_GetShoeColour3(&player->row, uniform)};
  for (int32_t i = 0; i < 3; ++i) PlayerModel_SetColorParameter(node, kColorKeys[i], colours[i]);
}

void PlayerModel_BindAccessoryColors(GFX_SCENE_NODE* node, const MATCH_PLAYER* player) {
  using namespace dress_colors_local;
  const UNIFORMDATA* uniform = PlayerDress_Uniform(player);
  // Slot 4 goes to the first key, 5 to the second and 6 to the third, the same pairs as in
  // kUniformSlotKeys.
  for (int32_t i = 0; i < 3; ++i)
    PlayerModel_SetColorParameter(node, kColorKeys[i], PlayerModel_UniformColorSlot(uniform, 4 + i));
  if (PlayerDress_HasParameter(node, 0x8d8e73e4u)) Gfx_SetSceneFloatParameter(node, 0x8d8e73e4u, 1.0f);
}

void PlayerModel_BindSingleUniformColor(GFX_SCENE_NODE* node, const UNIFORMDATA* uniform) {
  using namespace dress_colors_local;
  // The index sits in bits 3 to 5 of word56, so it runs from 0 to 7: a word of 0x28 picks colour
  // 5.
  const uint32_t colour = uniform ? RosterRecord_GetUniformColor(uniform, static_cast<int32_t>(uniform->word56 >> 3 & 7u))
                                  : kBlack;
  PlayerModel_SetColorParameter(node, kColorKeys[0], colour);
  PlayerModel_SetColorParameter(node, kColorKeys[1], kBlack);
  PlayerModel_SetColorParameter(node, kColorKeys[2], kBlack);
  if (PlayerDress_DetailLevel() == 2) PlayerModel_SetColorParameter(node, 0xa79767edu, colour);
}
