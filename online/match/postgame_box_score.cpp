/*
 * Keeps one static table that the setters overwrite and the getters read. Line access goes through
 * one bounds check that yields null, which the setter turns into a no-op and the getters into zero
 * or no output. Side totals are stored as handed in and are not summed from the lines, so the
 * caller must supply both.
 */
#include "online/match/postgame_box_score.h"

#include <cstring>

#include "engine/text/pipe.h"

namespace postgame_box_score_local {

POSTGAME_BOX_SCORE store = {};

POSTGAME_BOX_SCORE_LINE* Line(int32_t side, int32_t line) {
  if (side < 0 || side > 1 || line < 0 || line >= POSTGAME_BOX_LINES) return nullptr;
  return &store.lines[side][line];
}
bool StatInRange(int32_t stat) { return stat >= 0 && stat < POSTGAME_BOX_STATS; }

}  // namespace postgame_box_score_local
namespace PBL = postgame_box_score_local;

void BoxScore_Clear() { PBL::store = POSTGAME_BOX_SCORE{}; }

void BoxScore_SetLine(int32_t side, int32_t line, const char16_t* name, uint32_t text, const float* stats) {
  POSTGAME_BOX_SCORE_LINE* l = PBL::Line(side, line);
  if (!l) return;
  *l = POSTGAME_BOX_SCORE_LINE{};
  // Copies at most 47 characters, so the last of the 48 units keeps the zero from the reset above
  // and the name stays terminated. A null name leaves it empty.
  for (int32_t i = 0; name && name[i] && i + 1 < POSTGAME_BOX_NAME_LENGTH; ++i) l->name[i] = name[i];
  l->text = text;
  // The size comes from the destination, so the caller's array must hold all 224 floats.
  if (stats) std::memcpy(l->stats, stats, sizeof l->stats);
}

void BoxScore_SetSide(int32_t side, const float* stats) {
  if (side < 0 || side > 1) return;
  if (stats) std::memcpy(PBL::store.totals[side], stats, sizeof PBL::store.totals[side]);
  else std::memset(PBL::store.totals[side], 0, sizeof PBL::store.totals[side]);
}

float BoxScore_GetLineStat(int32_t side, int32_t line, int32_t stat) {
  const POSTGAME_BOX_SCORE_LINE* l = PBL::Line(side, line);
  return l && PBL::StatInRange(stat) ? l->stats[stat] : 0.0f;
}

float BoxScore_GetSideStat(int32_t side, int32_t stat) {
  return side >= 0 && side <= 1 && PBL::StatInRange(stat) ? PBL::store.totals[side][stat] : 0.0f;
}

uint32_t BoxScore_GetLineText(int32_t side, int32_t line) {
  const POSTGAME_BOX_SCORE_LINE* l = PBL::Line(side, line);
  return l ? l->text : 0u;
}

void BoxScore_WriteLineName(int32_t side, int32_t line, KZSTRINGBUFFER* pipe) {
  const POSTGAME_BOX_SCORE_LINE* l = PBL::Line(side, line);
  if (l && pipe && l->name[0]) pipe->WriteWideText(l->name);
}
