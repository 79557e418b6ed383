// kzplayers: writes the shown players' head and shoe packages and the
// default teams' uniform packages and the arena's bench props of the
// default data set into a folder.
//   kzplayers <folder>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/players/bench_props_writer.h"
#include "tools/players/player_content_writer.h"
#include "tools/players/uniform_content_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzplayers <folder>\n");
    return 2;
  }
  std::vector<PLAYER_CONTENT_FILE> files = PlayerContentWriter_DefaultPackages();
  std::vector<PLAYER_CONTENT_FILE> uniforms = UniformContentWriter_DefaultPackages();
  if (files.empty() || uniforms.empty()) return 1;
  for (PLAYER_CONTENT_FILE& f : uniforms) files.push_back(std::move(f));
  PLAYER_CONTENT_FILE props{BENCHPROPS_PACKAGE_NAME, {}};
  if (!BenchPropsWriter_BuildPackage(&props.bytes)) return 1;
  files.push_back(std::move(props));
  for (const PLAYER_CONTENT_FILE& f : files)
    if (!Tool_WriteStagedFile(std::string(argv[1]) + "/" + f.name, f.bytes, "kzplayers")) return 1;
  return 0;
}
