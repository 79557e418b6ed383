// kzteaser: writes the pregame teaser's packages into a folder: the scripts
// and layouts "teaser.iff", the scene sets "pg000.iff".."pg008.iff" with the
// staged scenes' animation packages "animations_teaser_*.iff", the hype
// moments' clips "animations_teaser_hype.iff", the default
// venue's exterior pair "exterior%03d_d01.iff" / "exterior%03d_n01.iff" and
// each script's music package with its bank file.
//   kzteaser <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "presentation/teaser/teaser_moments.h"
#include "tools/teaser/teaser_writer.h"

namespace {
// Each UTF-16 unit is cut down to one char, so this suits ASCII names; a unit above 0xFF would
// lose its high byte.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
}  // namespace

// Exits with 2 for a wrong argument count and 1 at the first package that fails to build or write.
// Files written before a failure stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzteaser <folder>\n");
    return 2;
  }
  namespace tw = teaser_writer;
  const std::string folder = argv[1];
  const std::vector<tw::SCRIPT> scripts = tw::TeaserWriter_DefaultScripts();
  std::vector<uint8_t> teaser, day, night;
  // These three are built before anything is written, so a failure here leaves the folder
  // untouched.
  if (!tw::TeaserWriter_BuildTeaserPackage(scripts, &teaser) ||
      !tw::TeaserWriter_BuildExteriorPackage('d', &day) || !tw::TeaserWriter_BuildExteriorPackage('n', &night)) {
    std::fprintf(stderr, "kzteaser: a package could not be built\n");
    return 1;
  }
  char name[64];
  // The write helper prints its own message when given a program name, so a failed write just
  // returns.
  if (!Tool_WriteStagedFile(folder + "/teaser.iff", teaser, "kzteaser")) return 1;
  // The set index is one-based, 1 to 9, and the same index goes to the builder and to the name
  // function.
  for (int32_t index = 1; index <= 9; ++index) {
    std::vector<uint8_t> set;
    if (!tw::TeaserWriter_BuildSceneSet(index, &set)) {
      std::fprintf(stderr, "kzteaser: the scene set %d could not be built\n", index);
      return 1;
    }
    if (!Tool_WriteStagedFile(folder + "/" + tw::TeaserWriter_SceneSetName(index), set, "kzteaser")) return 1;
  }
  for (const tw::TEASER_ANIMATION& a : tw::TeaserWriter_SceneAnimations()) {
    std::vector<uint8_t> package;
    const std::string file = tw::TeaserWriter_AnimationPackageName(a.name);
    if (!tw::TeaserWriter_BuildAnimationPackage(a, &package)) {
      std::fprintf(stderr, "kzteaser: %s could not be built\n", file.c_str());
      return 1;
    }
    if (!Tool_WriteStagedFile(folder + "/" + file, package, "kzteaser")) return 1;
  }
  std::vector<uint8_t> hype;
  if (!tw::TeaserWriter_BuildHypePackage(&hype)) {
    std::fprintf(stderr, "kzteaser: the hype clips could not be built\n");
    return 1;
  }
  if (!Tool_WriteStagedFile(folder + "/" + Narrow(TEASER_HYPE_PACKAGE), hype, "kzteaser")) return 1;
  // The slash is part of the format, hence the plain folder + name below. A three-digit venue
  // takes 20 characters, well inside the 64-byte buffer.
  std::snprintf(name, sizeof name, "/exterior%03d_d01.iff", tw::TeaserWriter_DefaultVenue());
  if (!Tool_WriteStagedFile(folder + name, day, "kzteaser")) return 1;
  // Reuses the buffer, so the day file has to be written before this line.
  std::snprintf(name, sizeof name, "/exterior%03d_n01.iff", tw::TeaserWriter_DefaultVenue());
  if (!Tool_WriteStagedFile(folder + name, night, "kzteaser")) return 1;
  // Each script yields two files, the package and its bank, both named by the built music and not
  // by the script.
  for (const tw::SCRIPT& s : scripts) {
    tw::MUSIC music;
    if (!tw::TeaserWriter_BuildMusic(s, &music)) {
      std::fprintf(stderr, "kzteaser: the music of %s could not be built\n", Narrow(s.music).c_str());
      return 1;
    }
    if (!Tool_WriteStagedFile(folder + "/" + Narrow(music.package_name), music.package, "kzteaser")) return 1;
    if (!Tool_WriteStagedFile(folder + "/" + Narrow(music.bank_name), music.bank, "kzteaser")) return 1;
  }
  return 0;
}
