// kzcareer: writes the career table file "careertables.dat", the
// accomplishment table "accomplishments.dat", the draft-projection table
// "draftprojection.dat", the topic table "careertopics.dat" and the coach
// goal table "coachgoals.dat" into a folder.
//   kzcareer <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/career/accomplishment_table_writer.h"
#include "tools/career/career_table_writer.h"
#include "tools/career/draft_projection_writer.h"
#include "tools/career/topic_table_writer.h"
#include "tools/career/goal_table_writer.h"

namespace {

// Written beside the target and renamed over it, so a failed run leaves
// the old file whole.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "kzcareer: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzcareer <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!WriteFile(folder + "/careertables.dat", CareerTableWriter_Build())) return 1;
  if (!WriteFile(folder + "/accomplishments.dat", AccomplishmentTableWriter_Build())) return 1;
  if (!WriteFile(folder + "/draftprojection.dat", DraftProjectionWriter_Build())) return 1;
  if (!WriteFile(folder + "/careertopics.dat", TopicTableWriter_Build())) return 1;
  if (!WriteFile(folder + "/coachgoals.dat", GoalTableWriter_Build())) return 1;
  return 0;
}
