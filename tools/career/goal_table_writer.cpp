#include "tools/career/goal_table_writer.h"

#include <cstring>
#include <memory>

namespace goal_table_writer_local {

struct ROW_VALUES {
  int32_t table, kind, role;
  int8_t points[COACH_GOAL_BRACKETS];
};
constexpr ROW_VALUES kValues[] = {
    {COACH_GOAL_REACH, 0, 0, {4, 6, 8, 11, 13}},
    {COACH_GOAL_LIMIT, 0, 0, {4, 6, 8, 11, 13}},
    {COACH_GOAL_LIMIT, 11, 0, {45, 40, 35, 30, 25}},
};

// A weight a kind has in every role.
struct KIND_WEIGHT {
  int32_t table, kind;
  int8_t weight;
};
constexpr KIND_WEIGHT kWeights[] = {
    {COACH_GOAL_REACH, 9, 50},   {COACH_GOAL_REACH, 15, 75},  {COACH_GOAL_REACH, 19, 100},
    {COACH_GOAL_REACH, 20, 80},  {COACH_GOAL_LIMIT, 0, 100},  {COACH_GOAL_LIMIT, 11, 100},
    {COACH_GOAL_LIMIT, 19, 100},
};

// The first role's stat pairs.
constexpr COACH_ROLE_STAT kFirstRoleStats[] = {{55, 15}, {108, 15}, {18, 30}, {15, 30}, {16, 30}};

}  // namespace goal_table_writer_local

void GoalTableWriter_FillTable(COACH_GOAL_TABLE_FILE* file) {
  namespace L = goal_table_writer_local;
  GameMode_FillDefaultCoachGoalTables(file);
  for (const L::ROW_VALUES& v : L::kValues)
    std::memcpy(file->values[v.table][v.kind][v.role], v.points, sizeof v.points);
  for (const L::KIND_WEIGHT& w : L::kWeights)
    for (int32_t role = 0; role < COACH_GOAL_ROLES; ++role) file->weights[w.table][w.kind][role] = w.weight;
  int32_t n = 0;
  for (const COACH_ROLE_STAT& pair : L::kFirstRoleStats) file->role_stats[0][n++] = pair;
}

std::vector<uint8_t> GoalTableWriter_Build() {
  auto file = std::make_unique<COACH_GOAL_TABLE_FILE>();
  GoalTableWriter_FillTable(file.get());
  std::vector<uint8_t> bytes(sizeof *file);
  std::memcpy(bytes.data(), file.get(), sizeof *file);
  return bytes;
}
