// kzmovie: writes a made-up movie (moving coloured shapes with a tone) in
// the program's ".mov" format; with --fuzz-seeds, the movie fuzz target's
// seeds into a folder.
//   kzmovie <file.mov> [--size WxH] [--frames N] [--quality Q] [--silent]
//   kzmovie --fuzz-seeds <folder>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/movie/movie_writer.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0) {
    for (const auto& s : MovieWriter_FuzzSeeds())
      if (!Tool_WriteStagedFile(std::string(argv[2]) + "/" + s.first, s.second, "kzmovie")) return 1;
    return 0;
  }
  MOVIE_WRITER_OPTIONS o;
  const char* out = nullptr;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--size") == 0 && more) {
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2) out = nullptr, argc = 0;
    } else if (std::strcmp(argv[i], "--frames") == 0 && more) {
      o.frame_count = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--quality") == 0 && more) {
      o.quality = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--silent") == 0) {
      o.sample_rate = 0;
    } else if (!out && argv[i][0] != '-') {
      out = argv[i];
    } else {
      out = nullptr;
      break;
    }
  }
  const bool sizes_ok = o.width > 0 && o.height > 0 && o.width % 16 == 0 && o.height % 16 == 0 &&
                        o.width <= 4096 && o.height <= 4096 && o.frame_count > 0 && o.quality >= 1 &&
                        o.quality <= 100;
  if (!out || !sizes_ok) {
    std::fprintf(stderr,
                 "usage: kzmovie <file.mov> [--size WxH (multiples of 16)] [--frames N] [--quality 1-100] "
                 "[--silent]\n       kzmovie --fuzz-seeds <folder>\n");
    return 2;
  }
  return Tool_WriteStagedFile(out, MovieWriter_ShapesMovie(o), "kzmovie") ? 0 : 1;
}
