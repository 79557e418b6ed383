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
#include "tools/app/staged_file.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return Tool_WriteStagedFile(path, bytes, "kzcareer");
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
