// kzanims: writes the default clip set "kav_animations.iff", the shoe
// commercial's clips "shoecommercialsequence.iff" and the game promo's
// "animations_promo_crawl.iff" into a folder.
//   kzanims <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/commercial_clips.h"
#include "tools/anim/default_clips.h"
#include "tools/anim/promo_clips.h"
#include "tools/app/staged_file.h"

// Builds and writes the three packages one after the other and stops at the first failure, so
// files written before it stay in the folder. The exit code is 2 for a wrong argument count, 1
// when a package cannot be built or written, and 0 once all three are in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzanims <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!DefaultClips_BuildPackage(&bytes)) {
    std::fprintf(stderr, "kzanims: a clip of the default set does not build\n");
    return 1;
  }
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/kav_animations.iff", bytes, "kzanims")) return 1;
  std::vector<uint8_t> commercial;
  if (!ShoeCommercialClips_BuildPackage(&commercial)) {
    std::fprintf(stderr, "kzanims: a clip of the shoe commercial does not build\n");
    return 1;
  }
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/shoecommercialsequence.iff", commercial, "kzanims")) return 1;
  std::vector<uint8_t> promo;
  if (!PromoClips_BuildPackage(&promo)) {
    std::fprintf(stderr, "kzanims: a clip of the game promo does not build\n");
    return 1;
  }
  // The write returns nonzero on success, so it is turned round here into the process's exit code.
  return Tool_WriteStagedFile(std::string(argv[1]) + "/animations_promo_crawl.iff", promo, "kzanims") ? 0 : 1;
}
