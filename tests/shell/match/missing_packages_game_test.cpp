// The packages a default game loads, each removed from a copy of the data
// set in turn (and the overlays' packages also replaced by a damaged file):
// kzmatch says so in one line naming the file and plays the game to its
// end by the rules all the same (exit 0 and the box score), without what
// the package held. Each copy is the built
// data set's files hard-linked into a folder of its own; the games run side
// by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/match/kzmatch_child.h"

namespace missing_packages_game_test {

TEST(MISSING_PACKAGES, EachPackageOfTheGameMissingOrDamagedInTurnStillLetsTheGameReachItsEnd) {
  const std::string built = std::string(KZ_BINARY_DIR) + "/bin";
  // The front end's package, the overlays' (the match's static one among
  // them) and the scorebug's, the sound
  // banks, the rule databases of the director and the named scripts, and
  // the venue's advertising boards (a streamed package).
  // A name ending in "!" is written damaged: a package header over junk.
  const std::vector<std::string> packages = {"VelkoFrontend.iff", "overlay_velko.iff",  "overlay_loaded.iff",
                                             "overlay_static.iff", "newscorebug.iff",   "audio.iff",   "crowd.bnk",
                                             "commentary.bnk",    "director.iff",       "namedscripts.dat",
                                             "overlay_velko.iff!", "overlay_loaded.iff!", "dadboard729.iff",
                                             "dadboard729.iff!"};
  std::vector<std::string> folders;
  std::vector<kzmatch_child::CHILD> children(packages.size());
  for (size_t i = 0; i < packages.size(); ++i) {
    const std::string data = kzmatch_child::TempFolder();
    ASSERT_FALSE(data.empty());
    folders.push_back(data);
    const bool damaged = packages[i].back() == '!';
    const std::string file = damaged ? packages[i].substr(0, packages[i].size() - 1) : packages[i];
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (name == file || !entry.is_regular_file()) continue;
      const std::string to = data + "/" + name;
      std::filesystem::create_hard_link(entry.path(), to, ec);
      if (ec) std::filesystem::copy_file(entry.path(), to, ec);
      ASSERT_FALSE(ec) << to << ": " << ec.message();
    }
    if (damaged) {
      std::ofstream out(data + "/" + file, std::ios::binary);
      out.write("FORM\0\0\0\x10not a package at all", 28);
    }
    children[i].Start({"--data", data, "--period-minutes", "1", "--seed", "3", "--quiet"},
                      {{"SDL_VIDEODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  }
  for (size_t i = 0; i < packages.size(); ++i) {
    SCOPED_TRACE(packages[i]);
    const int code = children[i].Wait();
    EXPECT_EQ(code, 0) << children[i].Output() << children[i].Errors();
    EXPECT_NE(children[i].Output().find("Final: "), std::string::npos) << "the box score";
    // One line names the file and what is wrong with it. The crowd's bank
    // is only read while its loops stream, which a headless game never
    // does, so nothing of it is missed.
    const bool damaged = packages[i].back() == '!';
    const std::string file = damaged ? packages[i].substr(0, packages[i].size() - 1) : packages[i];
    const std::string line = "\"" + file + "\" not loaded: ";
    const std::string& errors = children[i].Errors();
    // The loader takes the advertising-board package only when its file is
    // there: an absent one is no fault, and the panels show no ads.
    if (file != "crowd.bnk" && packages[i] != "dadboard729.iff") {
      const size_t at = errors.find(line);
      ASSERT_NE(at, std::string::npos) << errors;
      if (file != "namedscripts.dat") {
        EXPECT_EQ(errors.compare(at + line.size(), 7, damaged ? "damaged" : "missing"), 0);
      }
      EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << "one line";
    }
    children[i].Remove();
    std::error_code ec;
    std::filesystem::remove_all(folders[i], ec);
  }
}

}  // namespace missing_packages_game_test
