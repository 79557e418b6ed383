// The packages a default game loads, each removed from a copy of the data
// set in turn: kzmatch plays the game to its end by the rules all the same
// (exit 0 and the box score), without what the package held. Each copy is
// the built data set's files hard-linked into a folder of its own; the
// games run side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/match/kzmatch_child.h"

namespace missing_packages_game_test {

TEST(MISSING_PACKAGES, EachPackageOfTheGameMissingInTurnStillLetsTheGameReachItsEnd) {
  const std::string built = std::string(KZ_BINARY_DIR) + "/bin";
  // The front end's package, the overlays' and the scorebug's, the sound
  // banks, and the rule databases of the director and the named scripts.
  const std::vector<std::string> packages = {"VelkoFrontend.iff", "overlay_velko.iff", "overlay_loaded.iff",
                                             "newscorebug.iff",   "audio.iff",         "crowd.bnk",
                                             "commentary.bnk",    "director.iff",      "namedscripts.dat"};
  std::vector<std::string> folders;
  std::vector<kzmatch_child::CHILD> children(packages.size());
  for (size_t i = 0; i < packages.size(); ++i) {
    const std::string data = kzmatch_child::TempFolder();
    ASSERT_FALSE(data.empty());
    folders.push_back(data);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (name == packages[i] || !entry.is_regular_file()) continue;
      const std::string to = data + "/" + name;
      std::filesystem::create_hard_link(entry.path(), to, ec);
      if (ec) std::filesystem::copy_file(entry.path(), to, ec);
      ASSERT_FALSE(ec) << to << ": " << ec.message();
    }
    children[i].Start({"--data", data, "--period-minutes", "1", "--seed", "3", "--quiet"},
                      {{"SDL_VIDEODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  }
  for (size_t i = 0; i < packages.size(); ++i) {
    SCOPED_TRACE(packages[i]);
    const int code = children[i].Wait();
    EXPECT_EQ(code, 0) << children[i].Output() << children[i].Errors();
    EXPECT_NE(children[i].Output().find("Final: "), std::string::npos) << "the box score";
    // The named scripts say so in one line that names their file.
    if (packages[i] == "namedscripts.dat")
      EXPECT_NE(children[i].Errors().find("\"namedscripts.dat\" not loaded"), std::string::npos)
          << children[i].Errors();
    children[i].Remove();
    std::error_code ec;
    std::filesystem::remove_all(folders[i], ec);
  }
}

}  // namespace missing_packages_game_test
