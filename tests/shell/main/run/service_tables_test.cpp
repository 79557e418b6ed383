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

#include "render/resource/texture_device.h"
#include "render/scene/primitive_batch.h"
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
  // The render module's own tables, which the device start fills before
  // the first frame (render/frame/device_setup.cpp): the texture device's
  // state and the scene drawing's.
  Gfx_InitDeviceState(nullptr, nullptr);
  Gfx_InitSceneDrawing();
}

// What a walk found: faults, rows to paste, and the counts it prints.
struct VERDICT {
  std::string faults, new_waiting, new_gaps;
  size_t entries = 0, filled = 0, unjudged = 0, own_routine = 0;
  std::map<int32_t, size_t> waiting_by_subsystem;
  std::map<std::string, size_t> gaps_by_table;
};

// Judges the installed tables against the tables as they were before the
// installers ran and the rows of service_walk_rows.h.
VERDICT Judge(const std::vector<std::vector<unsigned char>>& defaults,
              const std::vector<std::vector<unsigned char>>& installed) {
  std::map<std::string, int32_t> waiting, gaps, default_runs;
  for (const service_walk::ENTRY_ROW& r : service_walk::WAITING_ENTRIES) waiting[Key(r.table, r.entry)] = r.subsystem;
  for (const service_walk::ENTRY_ROW& r : service_walk::KNOWN_GAPS) gaps[Key(r.table, r.entry)] = r.subsystem;
  for (const service_walk::ENTRY_ROW& r : service_walk::DEFAULT_RUNS_ENTRIES)
    default_runs[Key(r.table, r.entry)] = r.subsystem;

  VERDICT v;
  std::set<std::string> seen;
  for (size_t i = 0; i < service_walk::WALK_TABLE_COUNT; ++i) {
    const WALK_TABLE& t = service_walk::WALK_TABLES[i];
    if (!t.read) {
      v.faults += std::string("  ") + t.type + " (" + t.header + "): " + t.setter + " has no getter to walk it by\n";
      continue;
    }
    const bool least = HoldsLeastDefaults(t.type);
    for (size_t e = 0; e < t.entry_count; ++e) {
      const char* name = t.entries[e].name;
      const std::string key = Key(t.type, name);
      seen.insert(key);
      ++v.entries;
      const FN before = EntryOf(defaults[i], t.entries[e].offset);
      const FN now = EntryOf(installed[i], t.entries[e].offset);
      const bool dropped = before && !now;
      const bool empty = !now || (least && now == before);
      const auto w = waiting.find(key);
      const auto g = gaps.find(key);
      const auto d = default_runs.find(key);
      char row[256];
      if ((w != waiting.end()) + (g != gaps.end()) + (d != default_runs.end()) > 1)
        v.faults += "  " + key + " has rows in two lists: keep one\n";
      if (!empty) {
        ++v.filled;
        if (w != waiting.end() || g != gaps.end() || d != default_runs.end())
          v.faults += "  " + key + " is filled now: remove its row from service_walk_rows.h\n";
        continue;
      }
      if (dropped && g == gaps.end())
        v.faults += "  " + key + ": an installer drops the table's default (keep it, or fill the entry)\n";
      if (d != default_runs.end()) {
        if (dropped) v.faults += "  " + key + ": an installer empties an override the table had\n";
        ++v.own_routine;
        continue;
      }
      if (w != waiting.end()) {
        if (IsBuilt(w->second) || dropped)
          v.faults += "  " + key + " waits for subsystem " + std::to_string(w->second) +
                      (dropped ? ", yet it had a default" : ", which is built") + "\n";
        ++v.waiting_by_subsystem[w->second];
        continue;
      }
      if (g != gaps.end()) {
        if (g->second != 0 && !IsBuilt(g->second))
          v.faults += "  " + key + " is listed as a gap of subsystem " + std::to_string(g->second) +
                      ", which is not built: it waits\n";
        ++v.gaps_by_table[t.type];
        if (g->second == 0) ++v.unjudged;
        continue;
      }
      const int32_t subsystem = SubsystemOfName(name);
      std::snprintf(row, sizeof row, "    {\"%s\", \"%s\", %d},\n", t.type, name, subsystem);
      if (subsystem != 0 && !IsBuilt(subsystem) && !dropped)
        v.new_waiting += row;
      else
        v.new_gaps += row;
    }
  }
  for (const auto* list : {&waiting, &gaps, &default_runs})
    for (const auto& [key, subsystem] : *list)
      if (!seen.count(key)) v.faults += "  " + key + " names no entry of a walked table: remove its row\n";
  return v;
}

// The tables before and after the program's installers, read once per
// process: the installers run only the first time.
struct READS {
  std::vector<std::vector<unsigned char>> defaults, installed;
};
const READS& ReadBeforeAndAfterTheInstallers() {
  static const READS reads = [] {
    READS r;
    r.defaults = ReadAll();
    RunTheProgramsInstallers();
    r.installed = ReadAll();
    return r;
  }();
  return reads;
}

// The walked table of the type and the offset of its entry.
bool FindEntry(const char* type, const char* entry, size_t* table, size_t* offset) {
  for (size_t i = 0; i < service_walk::WALK_TABLE_COUNT; ++i) {
    const WALK_TABLE& t = service_walk::WALK_TABLES[i];
    if (std::strcmp(t.type, type) != 0) continue;
    for (size_t e = 0; e < t.entry_count; ++e)
      if (std::strcmp(t.entries[e].name, entry) == 0) {
        *table = i;
        *offset = t.entries[e].offset;
        return true;
      }
  }
  return false;
}

void Empty(std::vector<std::vector<unsigned char>>* tables, size_t table, size_t offset) {
  std::memset((*tables)[table].data() + offset, 0, sizeof(FN));
}

}  // namespace

TEST(SERVICE_TABLES, AfterTheInstallersNoEntryOfABuiltSubsystemIsEmptyOrHoldsTheEmptyWorld) {
  const READS& reads = ReadBeforeAndAfterTheInstallers();
  const VERDICT v = Judge(reads.defaults, reads.installed);

  size_t waiting_count = 0, gap_count = 0;
  std::printf("[ walk ] %zu tables, %zu entries, %zu filled, %zu overrides left to their own routine\n",
              service_walk::WALK_TABLE_COUNT, v.entries, v.filled, v.own_routine);
  for (const auto& [subsystem, n] : v.waiting_by_subsystem) {
    std::printf("[ walk ] waiting for subsystem %d: %zu\n", subsystem, n);
    waiting_count += n;
  }
  for (const auto& [table, n] : v.gaps_by_table) {
    std::printf("[ walk ] known gaps of %s: %zu\n", table.c_str(), n);
    gap_count += n;
  }
  std::printf("[ walk ] %zu waiting, %zu known gaps (%zu of them named without a module)\n", waiting_count, gap_count,
              v.unjudged);

  if (!v.faults.empty()) ADD_FAILURE() << "service tables:\n" << v.faults;
  if (!v.new_waiting.empty())
    ADD_FAILURE() << "empty entries whose name's module is a later subsystem; if it gives them, paste into "
                     "WAITING_ENTRIES:\n"
                  << v.new_waiting;
  if (!v.new_gaps.empty())
    ADD_FAILURE() << "empty entries of built subsystems: fill them, or paste into KNOWN_GAPS (subsystem 0: the "
                     "name names no module; give the row the subsystem that owns the service):\n"
                  << v.new_gaps;
}

// The walk fails on an installed entry emptied, on an installer that drops
// its table's default, and on a waiting row whose entry is filled.
TEST(SERVICE_TABLES, TheWalkFailsOnAnEmptiedEntryADroppedDefaultAndAStaleRow) {
  const READS& reads = ReadBeforeAndAfterTheInstallers();
  ASSERT_TRUE(Judge(reads.defaults, reads.installed).faults.empty());
  size_t table = 0, offset = 0;

  // An entry the shell fills, of a table without a default.
  ASSERT_TRUE(FindEntry("RULES_THROW_IN_SERVICES", "Actor_IterateCourtSideObstacles", &table, &offset));
  std::vector<std::vector<unsigned char>> installed = reads.installed;
  ASSERT_NE(EntryOf(installed[table], offset), nullptr);
  Empty(&installed, table, offset);
  VERDICT v = Judge(reads.defaults, installed);
  EXPECT_TRUE(v.faults.empty()) << v.faults;
  EXPECT_EQ(v.new_gaps, "    {\"RULES_THROW_IN_SERVICES\", \"Actor_IterateCourtSideObstacles\", 8},\n");

  // The rules' own possession clocks, the table's default.
  ASSERT_TRUE(FindEntry("RULES_POSSESSION_SERVICES", "Rules_StartTeamPossessionClocks", &table, &offset));
  installed = reads.installed;
  ASSERT_NE(EntryOf(reads.defaults[table], offset), nullptr);
  Empty(&installed, table, offset);
  v = Judge(reads.defaults, installed);
  EXPECT_NE(v.faults.find("RULES_POSSESSION_SERVICES.Rules_StartTeamPossessionClocks: an installer drops the "
                          "table's default"),
            std::string::npos)
      << v.faults;

  // A known gap filled by hand: its row is stale.
  const service_walk::ENTRY_ROW& gap = service_walk::KNOWN_GAPS[0];
  ASSERT_TRUE(FindEntry(gap.table, gap.entry, &table, &offset));
  installed = reads.installed;
  const FN filled = &Main_RegisterStaticObjects;
  std::memcpy(installed[table].data() + offset, &filled, sizeof filled);
  v = Judge(reads.defaults, installed);
  EXPECT_NE(v.faults.find(Key(gap.table, gap.entry) + " is filled now"), std::string::npos) << v.faults;
}

}  // namespace service_tables_test
