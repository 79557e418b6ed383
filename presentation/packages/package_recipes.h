// The recipe routines the package rows name: fixed slot plans, the random
// mix, the player and leader stories, both teams, the team's run and the
// single-clip picks. Each takes (team, player, second player, row, build
// flag, count); build flag 0 answers availability and leaves the queue.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_queue.h"

struct PLAYERDATA;
struct TEAMDATA;

#define PACKAGE_RECIPE_DECL(name)                                                                              \
  int32_t name(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t row, int32_t build, \
               int32_t count)
PACKAGE_RECIPE_DECL(Presentation_PackageRandomMix);
PACKAGE_RECIPE_DECL(Presentation_PackageRetease);
PACKAGE_RECIPE_DECL(Presentation_PackageGameRecap);
PACKAGE_RECIPE_DECL(Presentation_PackageTeamRecap);
PACKAGE_RECIPE_DECL(Presentation_PackageLeaderRecap);
PACKAGE_RECIPE_DECL(Presentation_PackageTrailerRecap);
PACKAGE_RECIPE_DECL(Presentation_PackageAwayRecap);
PACKAGE_RECIPE_DECL(Presentation_PackageLongRecap);
PACKAGE_RECIPE_DECL(Presentation_PackageDuel);
PACKAGE_RECIPE_DECL(Presentation_PackagePlayerRecap);
PACKAGE_RECIPE_DECL(Presentation_PackagePlayerStory);
PACKAGE_RECIPE_DECL(Presentation_PackageNewestTagged);
PACKAGE_RECIPE_DECL(Presentation_PackageNewestOwnPlay);
PACKAGE_RECIPE_DECL(Presentation_PackageBothTeams);
PACKAGE_RECIPE_DECL(Presentation_PackageSelectedMoment);
PACKAGE_RECIPE_DECL(Presentation_PackageTeamRun);
PACKAGE_RECIPE_DECL(Presentation_PackageLeaderStory);
PACKAGE_RECIPE_DECL(Presentation_PackageNewestScore);
PACKAGE_RECIPE_DECL(Presentation_PackageNewestScoreOrKind20);
PACKAGE_RECIPE_DECL(Presentation_PackageLastPlay);
PACKAGE_RECIPE_DECL(Presentation_PackagePhotoMontage);
// The rows whose recipe another subsystem fills (1, 77 to 79): the filled
// entry, else unavailable and nothing built.
PACKAGE_RECIPE_DECL(Presentation_PackageRecentClip);
PACKAGE_RECIPE_DECL(Presentation_PackagePanelRow);

// What the recipes and the moment test read of other subsystems: the
// ambient moment browser's selection (row 76) and the featured players.
// Null entries: nothing selected, nobody featured.
struct PACKAGE_RECIPE_READS {
  int32_t (*Overlay_GetSelectedMoment)(const REPLAY_CAPTURE** possession, const REPLAY_MOMENT** moment) = nullptr;
  int32_t (*Overlay_IsFeaturedPlayer)(const PLAYERDATA* player) = nullptr;
};
void Presentation_SetPackageRecipeReads(const PACKAGE_RECIPE_READS* reads);
const PACKAGE_RECIPE_READS& Presentation_GetPackageRecipeReads();
