// The program's installers as its entry runs them, then a walk over every
// service table the areas hand down (kzservicetables lists them from the
// headers): an entry left empty, or still holding the empty world's answer,
// is wrong unless its row in service_walk_rows.h says which later subsystem
// gives it, or names it as work left in a built one. An installer that
// empties an entry its table had by default drops that default. A process
// of its own: the tables are read before the installers run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/main/run/main_run.h"
#include "shell/static_objects.h"
#include "tests/shell/main/service_walk.h"
#include "tests/shell/main/service_walk_rows.h"

namespace service_tables_test {

namespace {

using service_walk::WALK_TABLE;

bool IsBuilt(int32_t subsystem) { return (subsystem >= 1 && subsystem <= 19) || subsystem == 39; }

int32_t SubsystemOfName(const std::string& entry) {
  size_t best = 0;
  int32_t subsystem = 0;
  for (const service_walk::PREFIX_ROW& p : service_walk::PREFIXES) {
    const size_t n = std::strlen(p.prefix);
    if (n > best && entry.compare(0, n, p.prefix) == 0) {
      best = n;
      subsystem = p.subsystem;
    }
  }
  return subsystem;
}

bool HoldsLeastDefaults(const char* type) {
  for (const char* t : service_walk::LEAST_DEFAULT_TABLES)
    if (std::strcmp(t, type) == 0) return true;
  return false;
}

std::vector<std::vector<unsigned char>> ReadAll() {
  std::vector<std::vector<unsigned char>> tables;
  for (size_t i = 0; i < service_walk::WALK_TABLE_COUNT; ++i) {
    const WALK_TABLE& t = service_walk::WALK_TABLES[i];
    std::vector<unsigned char> bytes(t.size, 0);
    if (t.read) t.read(bytes.data());
    tables.push_back(std::move(bytes));
  }
  return tables;
}

using FN = void (*)();
FN EntryOf(const std::vector<unsigned char>& table, size_t offset) {
  FN f = nullptr;
  std::memcpy(&f, table.data() + offset, sizeof f);
  return f;
}

std::string Key(const char* table, const char* entry) { return std::string(table) + "." + entry; }

// The program's entry up to its run: the static objects, the user folders,
// the screen calls with every installer after them, the start-up hooks.
void RunTheProgramsInstallers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Main_RegisterStaticObjects();
  Main_InstallProgramServices();
}

}  // namespace

TEST(SERVICE_TABLES, AfterTheInstallersNoEntryOfABuiltSubsystemIsEmptyOrHoldsTheEmptyWorld) {
  const std::vector<std::vector<unsigned char>> defaults = ReadAll();
  RunTheProgramsInstallers();
  const std::vector<std::vector<unsigned char>> installed = ReadAll();

  std::map<std::string, int32_t> waiting, gaps, default_runs;
  for (const service_walk::ENTRY_ROW& r : service_walk::WAITING_ENTRIES) waiting[Key(r.table, r.entry)] = r.subsystem;
  for (const service_walk::ENTRY_ROW& r : service_walk::KNOWN_GAPS) gaps[Key(r.table, r.entry)] = r.subsystem;
  for (const service_walk::ENTRY_ROW& r : service_walk::DEFAULT_RUNS_ENTRIES)
    default_runs[Key(r.table, r.entry)] = r.subsystem;

  std::string faults, new_waiting, new_gaps;
  std::set<std::string> seen;
  size_t entries = 0, filled = 0, unjudged = 0, own_routine = 0;
  std::map<int32_t, size_t> waiting_by_subsystem;
  std::map<std::string, size_t> gaps_by_table;
  for (size_t i = 0; i < service_walk::WALK_TABLE_COUNT; ++i) {
    const WALK_TABLE& t = service_walk::WALK_TABLES[i];
    if (!t.read) {
      faults += std::string("  ") + t.type + " (" + t.header + "): " + t.setter + " has no getter to walk it by\n";
      continue;
    }
    const bool least = HoldsLeastDefaults(t.type);
    for (size_t e = 0; e < t.entry_count; ++e) {
      const char* name = t.entries[e].name;
      const std::string key = Key(t.type, name);
      seen.insert(key);
      ++entries;
      const FN before = EntryOf(defaults[i], t.entries[e].offset);
      const FN now = EntryOf(installed[i], t.entries[e].offset);
      const bool dropped = before && !now;
      const bool empty = !now || (least && now == before);
      const auto w = waiting.find(key);
      const auto g = gaps.find(key);
      const auto d = default_runs.find(key);
      char row[256];
      if ((w != waiting.end()) + (g != gaps.end()) + (d != default_runs.end()) > 1)
        faults += "  " + key + " has rows in two lists: keep one\n";
      if (!empty) {
        ++filled;
        if (w != waiting.end() || g != gaps.end() || d != default_runs.end())
          faults += "  " + key + " is filled now: remove its row from service_walk_rows.h\n";
        continue;
      }
      if (dropped && g == gaps.end())
        faults += "  " + key + ": an installer drops the table's default (keep it, or fill the entry)\n";
      if (d != default_runs.end()) {
        if (dropped) faults += "  " + key + ": an installer empties an override the table had\n";
        ++own_routine;
        continue;
      }
      if (w != waiting.end()) {
        if (IsBuilt(w->second) || dropped)
          faults += "  " + key + " waits for subsystem " + std::to_string(w->second) +
                    (dropped ? ", yet it had a default" : ", which is built") + "\n";
        ++waiting_by_subsystem[w->second];
        continue;
      }
      if (g != gaps.end()) {
        if (g->second != 0 && !IsBuilt(g->second))
          faults += "  " + key + " is listed as a gap of subsystem " + std::to_string(g->second) +
                    ", which is not built: it waits\n";
        ++gaps_by_table[t.type];
        if (g->second == 0) ++unjudged;
        continue;
      }
      const int32_t subsystem = SubsystemOfName(name);
      std::snprintf(row, sizeof row, "    {\"%s\", \"%s\", %d},\n", t.type, name, subsystem);
      if (subsystem != 0 && !IsBuilt(subsystem) && !dropped)
        new_waiting += row;
      else
        new_gaps += row;
    }
  }
  for (const auto* list : {&waiting, &gaps, &default_runs})
    for (const auto& [key, subsystem] : *list)
      if (!seen.count(key)) faults += "  " + key + " names no entry of a walked table: remove its row\n";

  size_t waiting_count = 0, gap_count = 0;
  std::printf("[ walk ] %zu tables, %zu entries, %zu filled, %zu overrides left to their own routine\n",
              service_walk::WALK_TABLE_COUNT, entries, filled, own_routine);
  for (const auto& [subsystem, n] : waiting_by_subsystem) {
    std::printf("[ walk ] waiting for subsystem %d: %zu\n", subsystem, n);
    waiting_count += n;
  }
  for (const auto& [table, n] : gaps_by_table) {
    std::printf("[ walk ] known gaps of %s: %zu\n", table.c_str(), n);
    gap_count += n;
  }
  std::printf("[ walk ] %zu waiting, %zu known gaps (%zu of them named without a module)\n", waiting_count, gap_count,
              unjudged);

  if (!faults.empty()) ADD_FAILURE() << "service tables:\n" << faults;
  if (!new_waiting.empty())
    ADD_FAILURE() << "empty entries whose name's module is a later subsystem; if it gives them, paste into "
                     "WAITING_ENTRIES:\n"
                  << new_waiting;
  if (!new_gaps.empty())
    ADD_FAILURE() << "empty entries of built subsystems: fill them, or paste into KNOWN_GAPS (subsystem 0: the "
                     "name names no module; give the row the subsystem that owns the service):\n"
                  << new_gaps;
}

}  // namespace service_tables_test
