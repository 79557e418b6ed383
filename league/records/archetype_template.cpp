#include "league/records/archetype_template.h"

#include <algorithm>

#include "engine/math/random.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/record_utils.h"
#include "league/roster/roster_lookup.h"

const ARCHETYPE_GROUP ARCHETYPE_GROUPS[ARCHETYPE_GROUP_COUNT] = {
    {4, {8, 9, 11, 10}},
    {3, {12, 13, 14}},
    {9, {15, 16, 17, 18, 19, 20, 21, 22, 23}},
    {2, {24, 25}},
    {1, {26}},
    {2, {29, 30}},
    {5, {40, 41, 42, 43, 45}},
    {2, {47, 48}},
    {6, {67, 68, 69, 70, 71, 72}},
    {5, {83, 84, 85, 86, 87}},
    {10, {73, 74, 75, 76, 77, 78, 79, 80, 81, 82}},
    {4, {88, 89, 90, 91}},
};

namespace archetype_template_local {

constexpr int32_t kFirstAttribute = 57;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
int32_t Read(const PLAYERDATA* p, int32_t nn) { return RosterRecord_GetRawFieldByIndex(p, kFirstAttribute + nn); }
void Write(PLAYERDATA* p, int32_t nn, int32_t v) { RosterRecord_SetFieldByIndex(p, kFirstAttribute + nn, v); }

void RaisePass(PLAYERDATA* p, const ARCHETYPE_GROUP& g, int32_t points) {
  int32_t r = points;
  do {
    for (int32_t k = 0; k < g.count; ++k) {
      int32_t d = static_cast<int32_t>(Draw() % static_cast<uint32_t>(r + 1));
      const int32_t v = Read(p, g.attributes[k]);
      Write(p, g.attributes[k], RosterRecord_SpillOver(v, &d, 1));
      // A byte of 100 meets s = 100 + d and would use one point more than
      // is left.
      r = std::max(0, r - d);
    }
  } while (r != 0);
}

void LowerPass(PLAYERDATA* p, const ARCHETYPE_GROUP& g, int32_t points) {
  int32_t r = points;
  for (;;) {
    const int32_t before = r;
    int32_t left = 0;
    for (int32_t k = 0; k < g.count; ++k) {
      int32_t d = static_cast<int32_t>(Draw() % static_cast<uint32_t>(r + 1));
      const int32_t v = Read(p, g.attributes[k]);
      Write(p, g.attributes[k], RosterRecord_SpillOver(v, &d, 0));
      r -= d;
      left += Read(p, g.attributes[k]);
    }
    if (r == 0) return;
    // Nothing taken and nothing left to take: no later sweep could end.
    if (r == before && left == 0) return;
  }
}

}  // namespace archetype_template_local

const PLAYERDATA* RosterRecord_FindArchetypeTemplate(int32_t archetype) {
  const int32_t count = RosterData_GetAttributeTemplateCount();
  for (int32_t i = 0; i < count; ++i) {
    const PLAYERDATA* row = RosterData_GetAttributeTemplate(i);
    if (row && RosterRecord_ReadField(row, PLAYERDATA_ROLE) == archetype) return row;
  }
  return count > 0 ? RosterData_GetAttributeTemplate(count - 1) : nullptr;
}

void RosterRecord_ApplyArchetypeAttributes(PLAYERDATA* player) {
  using namespace archetype_template_local;
  if (!player) return;
  const PLAYERDATA* source = RosterRecord_FindArchetypeTemplate(RosterRecord_ReadField(player, PLAYERDATA_ROLE));
  if (!source) return;
  for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS) {
    for (int32_t k = 0; k < g.count; ++k) Write(player, g.attributes[k], Read(source, g.attributes[k]));
    const int32_t points = static_cast<int32_t>(Draw() % 11u) + 5;
    RaisePass(player, g, points);
    LowerPass(player, g, points);
  }
}
