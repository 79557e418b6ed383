// kzroster: writes the default league as "roster.iff" into a folder, or,
// with --saved, as a saved roster (byte count, then the blob) to a file.
//   kzroster <folder>
//   kzroster --saved <file>
// The league comes from a fixed seed, so every run writes the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/roster/roster_writer.h"

namespace {

int WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Written beside the target and renamed over it, so a failed run leaves
  // the old file whole.
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool saved = argc == 3 && std::string(argv[1]) == "--saved";
  if (argc != 2 && !saved) {
    std::fprintf(stderr, "usage: kzroster <folder> | kzroster --saved <file>\n");
    return 2;
  }
  ROSTER_WRITER writer;
  if (!RosterWriter_WriteDefaultLeague(&writer, ROSTER_WRITER_DEFAULT_SEED)) {
    std::fprintf(stderr, "kzroster: the default league does not fit a roster blob\n");
    return 1;
  }
  std::vector<uint8_t> bytes;
  std::string path;
  if (saved) {
    bytes = RosterWriter_SavedForm(writer.Blob());
    path = argv[2];
  } else {
    bytes = RosterWriter_BuildPackage(writer.Blob());
    path = std::string(argv[1]) + "/roster.iff";
  }
  if (bytes.empty() || !WriteFile(path, bytes)) {
    std::fprintf(stderr, "kzroster: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
