// kzplayertextures: writes the created players' layer packages of the
// default data set into a folder.
//   kzplayertextures <folder>
#include <cstdio>
#include <string>

#include "tools/app/staged_file.h"
#include "tools/players/player_texture_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzplayertextures <folder>\n");
    return 2;
  }
  const std::vector<PLAYER_CONTENT_FILE> files = PlayerTextureWriter_DefaultPackages();
  if (files.empty()) return 1;
  for (const PLAYER_CONTENT_FILE& f : files)
    if (!Tool_WriteStagedFile(std::string(argv[1]) + "/" + f.name, f.bytes, "kzplayertextures")) return 1;
  return 0;
}
