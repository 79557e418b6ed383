// kzsongs: writes the song key table "songkeys.dat" into a folder.
//   kzsongs <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/songs/song_key_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzsongs <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!SongKeyWriter_Build(SongKeyWriter_DefaultKeys(), &bytes)) return 1;
  const std::string path = std::string(argv[1]) + "/songkeys.dat";
  // Written beside the target and renamed over it, so a failed run leaves
  // the old file whole.
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "kzsongs: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
