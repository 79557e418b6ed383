// kzpresent: writes the halftime show's packages into a folder: the studio
// set "StudioShow.iff" and the re-tease templates "retease.iff".
//   kzpresent <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/presentation/presentation_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzpresent <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<uint8_t> studio, retease;
  if (!presentation_writer::PresentationWriter_BuildStudioShowPackage(&studio) ||
      !presentation_writer::PresentationWriter_BuildReteasePackage(
          presentation_writer::PresentationWriter_DefaultTemplates(), &retease)) {
    std::fprintf(stderr, "kzpresent: a package could not be built\n");
    return 1;
  }
  if (!Tool_WriteStagedFile(folder + "/StudioShow.iff", studio, "kzpresent")) return 1;
  if (!Tool_WriteStagedFile(folder + "/retease.iff", retease, "kzpresent")) return 1;
  return 0;
}
