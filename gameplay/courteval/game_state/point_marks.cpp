#include "gameplay/courteval/game_state/point_marks.h"

namespace point_marks_local {

struct ENTRY {
  const PLAYERDATA* player;
  float points;
};
ENTRY tables[COURTEVAL_POINT_MARK_TABLES][COURTEVAL_POINT_MARK_ENTRIES] = {};

}  // namespace point_marks_local
namespace PML = point_marks_local;

void CourtEval_MarkPoints(int32_t table, const PLAYERDATA* player, float points) {
  if (table < 0 || table >= COURTEVAL_POINT_MARK_TABLES || !player) return;
  PML::ENTRY* free_entry = nullptr;
  for (PML::ENTRY& e : PML::tables[table]) {
    if (e.player == player) {
      e.points = points;
      return;
    }
    if (!e.player && !free_entry) free_entry = &e;
  }
  if (free_entry) *free_entry = {player, points};
}

float CourtEval_GetPointsMark(int32_t table, const PLAYERDATA* player) {
  if (table < 0 || table >= COURTEVAL_POINT_MARK_TABLES || !player) return 0.0f;
  for (const PML::ENTRY& e : PML::tables[table])
    if (e.player == player) return e.points;
  return 0.0f;
}

void CourtEval_ClearPointsMarks() {
  for (auto& table : PML::tables)
    for (PML::ENTRY& e : table) e = {};
}
