// The game's text parameter handlers: static handler families, one per kind
// of bound data (players, teams, coaches, draft picks, game proposals,
// playoff-tree series, group-playoff entries, arena music), and the slot
// tables that screens fill before they show text. A text names a slot
// through its handler's namespace ("{0:<namespace>:...}"); the handler hands
// the rest of the token to its family's vocabulary. Binding stores the
// record and links the handler into the game's list (a flag, or for picks
// and proposals a link count, keeps it linked once); nothing is allocated.
// An index outside a family's instances does nothing (get: null). The
// career-mode and game-mode handlers: game_mode_handlers.h. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"

struct COACHDATA;
struct GAME_PROPOSAL;
struct MENU_PROCESS;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t GAMETEXT_PLAYER_SLOTS = 19;
constexpr int32_t GAMETEXT_TEAM_SLOTS = 12;
constexpr int32_t GAMETEXT_COACH_SLOTS = 10;
constexpr int32_t GAMETEXT_PICK_SLOTS = 4;
constexpr int32_t GAMETEXT_PROPOSAL_SLOTS = 4;
constexpr int32_t GAMETEXT_TREE_SLOTS = 15;
constexpr int32_t GAMETEXT_GROUP_PLAYOFF_SLOTS = 16;
constexpr int32_t GAMETEXT_ARENA_MUSIC_WORDS = 20;
extern const uint32_t GameText_PlayerNamespaces[GAMETEXT_PLAYER_SLOTS];
extern const uint32_t GameText_TeamNamespaces[GAMETEXT_TEAM_SLOTS];
extern const uint32_t GameText_CoachNamespaces[GAMETEXT_COACH_SLOTS];
extern const uint32_t GameText_PickNamespaces[GAMETEXT_PICK_SLOTS];
extern const uint32_t GameText_ProposalNamespaces[GAMETEXT_PROPOSAL_SLOTS];
extern const uint32_t GameText_TreeNamespaces[GAMETEXT_TREE_SLOTS];
extern const uint32_t GameText_GroupPlayoffNamespaces[GAMETEXT_GROUP_PLAYOFF_SLOTS];
constexpr uint32_t GAMETEXT_ARENA_MUSIC_NAMESPACE = 0xF96BDE4Du;

// A handler linked by its flag: the families' base, and that of other
// areas' screen handlers, which link theirs through the two calls below.
class LOCALIZE_PARAMETER_HANDLER : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  using KZLOCALIZE_PARAMETER_HANDLER::KZLOCALIZE_PARAMETER_HANDLER;
  uint32_t linked = 0;
};
// Links the handler first in the game's list unless its flag is set.
void GameText_LinkParameterHandler(LOCALIZE_PARAMETER_HANDLER* handler);
// Takes it out (linked to itself) when its flag is set.
void GameText_UnlinkParameterHandler(LOCALIZE_PARAMETER_HANDLER* handler);

// A playoff-tree series as its handler keeps it.
struct GAMETEXT_TREE_SERIES {
  const TEAMDATA* team[2];
  int32_t wins[2];  // -1: none
  int32_t seed[2];  // 1-based
  int32_t reserved;
};


// A null record is stored like any other: the handler stays linked and
// writes nothing.
void GameText_SetPlayerParameterData(int32_t index, const PLAYERDATA* player);
const PLAYERDATA* GameText_GetPlayerParameterData(int32_t index);
// Menu action: the selected row's record of the focused list of the
// process's current menu (null without one) to player slot 0.
void GameText_BindFocusedPlayerParameter(MENU_PROCESS* process);
// Unlinks every player handler and empties the slots.
void GameText_ClearPlayerParameters();
// Unlinks every player handler; slots and handlers keep their records, so
// a later set makes a slot answer again.
void GameText_UnlinkPlayerParameters();
void GameText_SetTeamParameterData(int32_t index, const TEAMDATA* team);
const TEAMDATA* GameText_GetTeamParameterData(int32_t index);
void GameText_ClearTeamParameters();
// The coach handlers use the staff vocabulary (coach_text.h).
void GameText_SetCoachParameterData(int32_t index, const COACHDATA* coach);
const COACHDATA* GameText_GetCoachParameterData(int32_t index);
void GameText_ClearCoachParameters();

// Copies the one-byte pick record's three fields (while the roster allows
// the write) and adds a link; each link needs its own unlink.
void GameText_SetPickParameterData(int32_t index, const uint8_t* pick);
// One unlink per pick handler, and its record cleared.
void GameText_ClearPickParameters();
void GameText_SetProposalParameterData(int32_t index, const GAME_PROPOSAL* proposal);

// Side 0 or 1 of a series; the handler is linked by the first write.
void GameText_SetTreeParameterTeam(int32_t series, int32_t side, const TEAMDATA* team);
void GameText_SetTreeParameterSeed(int32_t series, int32_t side, int32_t seed);
void GameText_SetTreeParameterWins(int32_t series, int32_t side, int32_t wins);
// Every linked series is unlinked and emptied (wins -1); unlinked ones keep
// their data.
void GameText_ClearTreeParameters();
// Clears, then links every series in table order.
void GameText_ResetTreeParameters();

// Copies twenty words into the arena-music handler (index 0) and links it.
void GameText_SetArenaMusicParameterData(int32_t index, const uint32_t* data);
void GameText_UnlinkArenaMusicParameters(int32_t index);
