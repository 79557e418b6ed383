// kzbehaviors: writes the behaviour table file "behaviortables.dat" into a
// folder.
//   kzbehaviors <folder>
#include <cstdio>
#include <string>

#include "tools/app/staged_file.h"
#include "tools/behavior/behavior_table_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzbehaviors <folder>\n");
    return 2;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/behaviortables.dat", BehaviorTableWriter_Build(), "kzbehaviors")
             ? 0
             : 1;
}
