// kzarena: writes the six ball packages ("kavball.iff", "ababall.iff",
// "tovrball.iff" and their "_lo" forms: the ball scene and its shadow
// caster), the finals package "kavfinals.iff" (the trophy at rest,
// held, and the stage), the figures' "gamedataextra.iff", the stadium every
// made-up arena names ("s729.iff" and its low-detail "s729_lo.iff": the
// venue scenes, the figure set and the global lighting), its ads
// "dadboard729.iff", the boards' clip scenes "boardclips.iff" and the
// default league's club packages ("team_000.iff".., each with its "_lo"
// form: the club mascot) into a folder.
//   kzarena <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/arena/board_content_writer.h"
#include "tools/arena/club_writer.h"
#include "tools/arena/finals_writer.h"
#include "tools/arena/hoop_writer.h"
#include "tools/arena/stadium_writer.h"
#include "tools/roster/roster_writer.h"

namespace {

// The boards' clips and the court-side figures' packages.
int WriteBoardContent(const std::string& folder) {
  struct FILE_ROW {
    const char* name;
    int (*build)(std::vector<uint8_t>*);
  } files[] = {{"gamedataextra.iff", &BoardContentWriter_BuildExtraPackage},
               {"s729.iff", [](std::vector<uint8_t>* out) { return StadiumWriter_BuildPackage(0, out); }},
               {"s729_lo.iff", [](std::vector<uint8_t>* out) { return StadiumWriter_BuildPackage(1, out); }},
               {"dadboard729.iff", &StadiumWriter_BuildAdPackage},
               {"boardclips.iff", &BoardContentWriter_BuildClipPackage}};
  for (const FILE_ROW& f : files) {
    std::vector<uint8_t> bytes;
    if (!f.build(&bytes)) {
      std::fprintf(stderr, "kzarena: cannot build %s\n", f.name);
      return 0;
    }
    if (!Tool_WriteStagedFile(folder + "/" + f.name, bytes, "kzarena")) return 0;
  }
  return 1;
}

// One package for every club of the default league, in both forms.
int WriteClubs(const std::string& folder) {
  std::vector<uint8_t> bytes;
  if (!ClubWriter_BuildPackage(&bytes)) {
    std::fprintf(stderr, "kzarena: cannot build the club package\n");
    return 0;
  }
  for (int32_t id = 0; id < ROSTER_WRITER_LEAGUE{}.teams; ++id)
    for (int32_t low = 0; low < 2; ++low)
      if (!Tool_WriteStagedFile(folder + "/" + ClubWriter_FileName(id, low), bytes, "kzarena")) return 0;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzarena <folder>\n");
    return 2;
  }
  for (int32_t f = 0; f < HOOP_WRITER_BALL_FILE_COUNT; ++f) {
    std::vector<uint8_t> bytes;
    if (!HoopWriter_BuildBallPackage(&bytes, f)) {
      std::fprintf(stderr, "kzarena: cannot build %s\n", HOOP_WRITER_BALL_FILES[f].name);
      return 1;
    }
    if (!Tool_WriteStagedFile(std::string(argv[1]) + "/" + HOOP_WRITER_BALL_FILES[f].name, bytes, "kzarena")) return 1;
  }
  std::vector<uint8_t> finals;
  if (!FinalsWriter_BuildPackage(&finals)) {
    std::fprintf(stderr, "kzarena: cannot build the finals package\n");
    return 1;
  }
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/kavfinals.iff", finals, "kzarena")) return 1;
  return WriteBoardContent(argv[1]) && WriteClubs(argv[1]) ? 0 : 1;
}
