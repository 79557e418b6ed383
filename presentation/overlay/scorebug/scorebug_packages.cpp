/*
 * Acquiring reads the rule word afresh, turns it into a table row and passes that row's file to
 * the hub services under the name hash the caller gives. Releasing uses neither the table nor the
 * rules: it walks a fixed list of name hashes, so it does not depend on the game type still naming
 * the same kind. Both reach the cache through hub entries that may be empty, and no state is kept
 * here.
 */
#include "presentation/overlay/scorebug/scorebug_packages.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/scorebug/scorebug.h"

namespace scorebug_packages_local {

// Indexed directly by kind, so the order of the rows is part of the data. Kind 0 has no file and
// so acquires nothing.
constexpr SCOREBUG_PACKAGE_ROW kRows[SCOREBUG_KINDS] = {
    {nullptr, 0, 0},
    {u"newscorebug.iff", 0x91C72F67u, 0},
    {u"street_scorebug_bottombar.iff", 0x88406FB9u, 0},
    {u"legendsscorebug.iff", 0, 1},
    {u"legendsscorebug.iff", 0, 1},
    {u"street_scorebug_slamdunk.iff", 0x7119B1A4u, 0},
    {u"drillsscorebug.iff", 0x63B44C20u, 0},
    {u"legendshorsescoreboard.iff", 0, 1},
    {u"trainingcampscorebug.iff", 0x4490F3EAu, 0},
    {u"greatestplayersscorebug6070.iff", 0xAE442B73u, 0},
    {u"greatestplayersscorebug6070yellow.iff", 0x2B9F37D3u, 0},
    {u"greatestplayersscorebug8090.iff", 0xD01871CEu, 0},
    {u"legendsgameoftwentyone.iff", 0, 1},
};
// A name hash passed to the acquire must be listed here, or this release does not cover it.
constexpr uint32_t kReleased[] = {0x1286331Du, 0x1B33F9FFu, 0xD1220429u};

}  // namespace scorebug_packages_local

namespace SBP = scorebug_packages_local;

const SCOREBUG_PACKAGE_ROW* Overlay_GetScorebugPackageRow(int32_t kind) {
  return kind >= 0 && kind < SCOREBUG_KINDS ? &SBP::kRows[kind] : nullptr;
}

int32_t Overlay_AcquireScorebugPackage(uint32_t name_hash) {
  const uint32_t word = GameType_GetRuleWord(SCOREBUG_RULE_WORD);
  // The word is range-tested as unsigned before the cast, so 0xFFFFFFFF gives a null row.
  const SCOREBUG_PACKAGE_ROW* row =
      word < static_cast<uint32_t>(SCOREBUG_KINDS) ? Overlay_GetScorebugPackageRow(static_cast<int32_t>(word)) : nullptr;
  const OVERLAY_HUB_SERVICES& s = Overlay_GetHubServices();
  if (!row || !row->file || !s.GameMode_AcquireSharedResource) return 0;
  // Kind 3 gets 1 from its own flag; kind 1 has the flag clear, so the directory is asked about
  // 0x91C72F67.
  const int32_t ui_parent = row->ui_scene || (row->element && Overlay_IsUiDirectoryEntry(row->element)) ? 1 : 0;
  s.GameMode_AcquireSharedResource(name_hash, row->file, ui_parent, 0, nullptr);
  return 1;
}

void Overlay_ReleaseScorebugPackages() {
  const OVERLAY_HUB_SERVICES& s = Overlay_GetHubServices();
  if (s.GameMode_ReleaseSharedResource)
    for (uint32_t name : SBP::kReleased) s.GameMode_ReleaseSharedResource(name);
  if (s.FrontEndPage_UnloadSharedContext) s.FrontEndPage_UnloadSharedContext();
}
