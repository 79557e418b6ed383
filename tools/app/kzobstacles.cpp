// kzobstacles: writes the obstacle-row table "obstaclerows.dat" into a
// folder.
//   kzobstacles <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/obstacle_row_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzobstacles <folder>\n");
    return 2;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/obstaclerows.dat", ObstacleRowWriter_Build(), "kzobstacles")
             ? 0
             : 1;
}
