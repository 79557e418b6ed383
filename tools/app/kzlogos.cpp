// kzlogos: writes the three team logo packages "logos_small.iff",
// "logos_medium.iff" and "logos_large.iff" of the default league's teams
// into a folder, streamed, as the front end opens them by those paths.
//   kzlogos <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/ui/logo_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzlogos <folder>\n");
    return 2;
  }
  const std::vector<logo_writer::LOGO_TEAM> teams = logo_writer::LogoWriter_DefaultTeams();
  if (teams.empty()) {
    std::fprintf(stderr, "kzlogos: the default league has no teams\n");
    return 1;
  }
  // The large logos are also named "logo%03d" of the team's id.
  const std::vector<uint16_t> ids = logo_writer::LogoWriter_DefaultTeamIds();
  for (int i = 0; i < 3; ++i) {
    std::vector<uint8_t> bytes;
    if (!logo_writer::LogoWriter_BuildPackage(logo_writer::LOGOWRITER_SIZES[i], teams, &bytes,
                                              logo_writer::LOGOWRITER_PATHS[i], i == 2 ? &ids : nullptr))
      return 1;
    if (!Tool_WriteStagedFile(std::string(argv[1]) + "/" + logo_writer::LOGOWRITER_FILES[i], bytes, "kzlogos"))
      return 1;
  }
  return 0;
}
