// kzroster: writes the default league as "roster.iff" into a folder, or,
// with --saved, as a saved roster (byte count, then the blob) to a file;
// --saved-small writes a two-team league in a 64 KiB saved roster.
//   kzroster <folder>
//   kzroster --saved <file>
//   kzroster --saved-small <file>
// The league comes from a fixed seed, so every run writes the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/roster/roster_writer.h"


int main(int argc, char** argv) {
  const bool small = argc == 3 && std::string(argv[1]) == "--saved-small";
  const bool saved = small || (argc == 3 && std::string(argv[1]) == "--saved");
  if (argc != 2 && !saved) {
    std::fprintf(stderr, "usage: kzroster <folder> | kzroster --saved <file> | kzroster --saved-small <file>\n");
    return 2;
  }
  ROSTER_WRITER writer(small ? ROSTER_WRITER_SMALL_SIZE : ROSTERDATA_SIZE,
                       small ? 16 * 1024 : ROSTER_WRITER_POOL_BYTES);
  const int written = small ? RosterWriter_WriteLeague(&writer, ROSTER_WRITER_DEFAULT_SEED, RosterWriter_SmallLeague())
                            : RosterWriter_WriteDefaultLeague(&writer, ROSTER_WRITER_DEFAULT_SEED);
  if (!written) {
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
  if (bytes.empty() || !Tool_WriteStagedFile(path, bytes, nullptr)) {
    std::fprintf(stderr, "kzroster: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
