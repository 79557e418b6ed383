// kzsongs: writes the song key table "songkeys.dat" into a folder.
//   kzsongs <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/songs/song_key_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzsongs <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!SongKeyWriter_Build(SongKeyWriter_DefaultKeys(), &bytes)) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/songkeys.dat", bytes, "kzsongs") ? 0 : 1;
}
