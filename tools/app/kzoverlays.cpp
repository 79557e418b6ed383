// kzoverlays: writes the overlay packages into a folder: the resident
// layouts and the general directory "overlay_loaded.iff", the UI-scene
// directory "overlay_velko.iff" and the replay indicator's own package
// "overlay_replay.iff", the instant-replay viewer's "instant_replay.iff",
// the reel maker's editing screen "HighlightCreate.iff",
// the scorebugs' "newscorebug.iff",
// "legendshorsescoreboard.iff", "legendsgameoftwentyone.iff" and
// "street_scorebug_bottombar.iff", and the
// portrait package "portrait.iff", and the coach's clipboard's
// "coachsclipboard.iff" and "quickmenus.iff", and the drills-challenge
// HUD's "drillschallenge.iff", the dynamic-goals screen's
// "DynamicGoals.iff", the rating indicator's "ratingindicator.iff" and the
// players' autographs "signatures.iff" and the player showcases' sets
// "showcase_sets.iff".
//   kzoverlays <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/overlay/clipboard_writer.h"
#include "tools/overlay/overlay_writer.h"
#include "tools/overlay/panels_writer.h"
#include "tools/overlay/portrait_writer.h"
#include "tools/overlay/showcase_sets_writer.h"
#include "tools/overlay/signature_writer.h"
#include "tools/replay/instant_replay_content.h"
#include "tools/replay/reel_maker_content.h"

// Works in two stages: every package is built in memory, then the files are written one after
// another. A build that fails therefore leaves the folder untouched. Exit code 2 means wrong
// arguments, 1 a failed build or write, and 0 that all files were written.
int main(int argc, char** argv) {
  // argc counts the program's own name, so 2 means exactly one folder argument.
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzoverlays <folder>\n");
    return 2;
  }
  namespace ow = overlay_writer;
  // The folder is joined to each name with a slash as given; this function does not create it.
  const std::string folder = argv[1];
  // Each package has its own buffer, and all of them stay in memory until the writes are done. A
  // new package needs a buffer here, a builder call in the condition below and a write at the end;
  // leaving out the builder call would hand an empty buffer to the write.
  std::vector<uint8_t> loaded, velko, static_overlays, replay, scorebug, horse, twenty_one, street, portraits, instant_replay, reel_maker, clipboard,
      quick_menus, drills, goals, rating, signatures, showcase_sets;
  // The chain stops at the first builder that returns false, so the later ones do not run, and the
  // message is the same whichever one failed.
  if (!ow::OverlayWriter_BuildLoadedPackage(&loaded) || !ow::OverlayWriter_BuildVelkoPackage(&velko) ||
      !ow::OverlayWriter_BuildStaticPackage(&static_overlays) ||
      !ow::OverlayWriter_BuildReplayPackage(&replay) || !ow::OverlayWriter_BuildScorebugPackage(&scorebug) ||
      !ow::OverlayWriter_BuildHorseScorebugPackage(&horse) || !ow::OverlayWriter_BuildTwentyOneScorebugPackage(&twenty_one) ||
      !ow::OverlayWriter_BuildStreetScorebugPackage(&street) ||
      !PortraitWriter_BuildPackage(&portraits) || !instant_replay_content::InstantReplayContent_BuildPackage(&instant_replay) ||
      !reel_maker_content::ReelMakerContent_BuildPackage(&reel_maker) ||
      !clipboard_writer::ClipboardWriter_BuildClipboardPackage(&clipboard) ||
      !clipboard_writer::ClipboardWriter_BuildQuickMenuPackage(&quick_menus) ||
      !panels_writer::PanelsWriter_BuildDrillsPackage(&drills) || !panels_writer::PanelsWriter_BuildGoalsPackage(&goals) ||
      !panels_writer::PanelsWriter_BuildRatingPackage(&rating) || !SignatureWriter_BuildPackage(&signatures) ||
      !showcase_sets_writer::ShowcaseSetsWriter_BuildPackage(&showcase_sets)) {
    std::fprintf(stderr, "kzoverlays: a package could not be built\n");
    return 1;
  }
  // From here each failure returns at once without removing the files written before it, so a
  // failed run can leave a mix of new files and ones from an earlier run. Running it again writes
  // the whole set from the start.
  if (!Tool_WriteStagedFile(folder + "/overlay_loaded.iff", loaded, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/overlay_velko.iff", velko, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/overlay_static.iff", static_overlays, "kzoverlays")) return 1;
  // The same bytes go out a second time under the street name, so 18 buffers make 19 files. A
  // change to the static package reaches both; making them differ would need a second buffer and
  // builder.
  if (!Tool_WriteStagedFile(folder + "/overlay_street_static.iff", static_overlays, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/overlay_replay.iff", replay, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/newscorebug.iff", scorebug, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/legendshorsescoreboard.iff", horse, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/legendsgameoftwentyone.iff", twenty_one, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/street_scorebug_bottombar.iff", street, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/portrait.iff", portraits, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/instant_replay.iff", instant_replay, "kzoverlays")) return 1;
  // This name and DynamicGoals.iff below mix upper and lower case while the others are all lower
  // case. On a case-sensitive file system the spelling is part of the name, so keep it exactly.
  if (!Tool_WriteStagedFile(folder + "/HighlightCreate.iff", reel_maker, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/coachsclipboard.iff", clipboard, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/quickmenus.iff", quick_menus, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/drillschallenge.iff", drills, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/DynamicGoals.iff", goals, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/ratingindicator.iff", rating, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/signatures.iff", signatures, "kzoverlays")) return 1;
  if (!Tool_WriteStagedFile(folder + "/showcase_sets.iff", showcase_sets, "kzoverlays")) return 1;
  // Reached only when every build and every write has succeeded, so a script can rely on 0 meaning
  // the full set.
  return 0;
}
