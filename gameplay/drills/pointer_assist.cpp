#include "gameplay/drills/pointer_assist.h"

#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"

namespace pointer_assist_local {
constexpr int32_t kSides = 4;
constexpr int32_t kTeamSide[4] = {1, 2, 0, 3};
constexpr int32_t kUsers = 10;
constexpr PointerAssistRecord kTemplate = {{-1}};
constexpr uint32_t kNoColour = 0xff000000u;

int32_t flags[kSides] = {};
int32_t announced[2] = {};  // offence, defence
PointerAssistRecord records[POINTER_ASSIST_RECORDS] = {};

// The input layer's answer for a user's pointing device: none in this system.
int32_t HasPointingDevice(int32_t) { return 0; }

int32_t SideOf(const TEAM_GAME_RECORD* team) {
  if (!team || team->side_index < 0 || team->side_index > 3) return 0;
  return kTeamSide[team->side_index];
}
}  // namespace pointer_assist_local

namespace PAL = pointer_assist_local;

int32_t GameType_GetPointerSideFlag(const TEAM_GAME_RECORD* team) {
  return team ? PAL::flags[PAL::SideOf(team)] : 0;
}

void GameType_ResetPointerAssist() {
  for (int32_t& f : PAL::flags) f = 0;
  PAL::announced[0] = PAL::announced[1] = 0;
  GameType_RefreshPointerAssist();
}

void GameType_RefreshPointerAssist() {
  PAL::flags[1] = PAL::flags[2] = 0;
  for (PointerAssistRecord& r : PAL::records) r = PAL::kTemplate;
  int32_t next = 0;
  for (int32_t user = 0; user < PAL::kUsers && next < POINTER_ASSIST_RECORDS; ++user) {
    const int32_t side = GameMode_GetUserSide(user);
    if (!PAL::HasPointingDevice(user) || (side != 1 && side != 2)) continue;
    PAL::records[next++].words[0] = user;
    PAL::flags[side] = 1;
  }
  // The presentation's notice is set once per side that became flagged.
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* sides[2] = {r ? r->offence : nullptr, r ? r->defence : nullptr};
  for (int32_t i = 0; i < 2; ++i)
    if (GameType_GetPointerSideFlag(sides[i]) && !PAL::announced[i]) PAL::announced[i] = 1;
}

void GameType_StepPointerAssist() {
  if (!PAL::flags[1] && !PAL::flags[2]) return;
  // The steering of an assisted side needs a pointing-device input path,
  // which this system does not have.
}

const PointerAssistRecord* GameType_GetPointerAssistRecord(int32_t index) {
  return index >= 0 && index < POINTER_ASSIST_RECORDS ? &PAL::records[index] : nullptr;
}

// An assisted actor's answers come from the steering, which needs the
// pointing-device path this system lacks; no side is ever flagged.
int32_t GameType_IsPointerAssisted(const GAME_ACTOR*) { return 0; }
int32_t GameType_GetPointerAssistMode(const GAME_ACTOR*) { return 0; }
uint32_t GameType_GetPointerColour(const GAME_ACTOR*) { return PAL::kNoColour; }
