/*
 * Binds game records to numbered text slots so that localized texts can name them. Each slot has a
 * handler with its own namespace hash; a setter stores the record in the handler and links it into
 * the shared parameter list, and Expand then passes the record to the vocabulary for its type.
 * Players, teams and coaches also have slot tables, from which the getters read the binding back.
 * Clearing unlinks the handlers, after which their namespaces are no longer served from here.
 */
#include "ui/text/record_parameters.h"

#include <cstring>

#include "league/game_mode/state/league_state.h"
#include "league/roster/roster_data.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/text/coach_text.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/bracket_tokens.h"
#include "ui/text/tokens/pick_tokens.h"
#include "ui/text/tokens/proposal_tokens.h"

// In this and the following tables the position is the slot number, so reordering entries would
// make texts name the wrong slot.
const uint32_t GameText_PlayerNamespaces[GAMETEXT_PLAYER_SLOTS] = {
    0x31233252u, 0x462402C4u, 0xDF2D537Eu, 0xA82A63E8u, 0x364EF64Bu, 0x4149C6DDu, 0xD8409767u,
    0xAF47A7F1u, 0x3FF8BA60u, 0x48FF8AF6u, 0x6894FD8Au, 0x1F93CD1Cu, 0x869A9CA6u, 0xF19DAC30u,
    0x6FF93993u, 0x18FE0905u, 0x81F758BFu, 0xF6F06829u, 0x8C8F94EBu,
};
const uint32_t GameText_TeamNamespaces[GAMETEXT_TEAM_SLOTS] = {
    0xD7FA547Bu, 0xA0FD64EDu, 0x39F43557u, 0x4EF305C1u, 0xD0979062u, 0xA790A0F4u,
    0x3E99F14Eu, 0x499EC1D8u, 0xD921DC49u, 0xAE26ECDFu, 0x2AC0BC80u, 0x5DC78C16u,
};
const uint32_t GameText_CoachNamespaces[GAMETEXT_COACH_SLOTS] = {
    0x82E2F1C6u, 0xF5E5C150u, 0x6CEC90EAu, 0x1BEBA07Cu, 0x858F35DFu,
    0xF2880549u, 0x6B8154F3u, 0x1C866465u, 0x8C3979F4u, 0xFB3E4962u,
};
const uint32_t GameText_PickNamespaces[GAMETEXT_PICK_SLOTS] = {0x19D03552u, 0x6ED705C4u, 0xF7DE547Eu, 0x80D964E8u};
const uint32_t GameText_ProposalNamespaces[GAMETEXT_PROPOSAL_SLOTS] = {0x37BCB398u, 0x40BB830Eu, 0xD9B2D2B4u,
                                                                       0xAEB5E222u};
const uint32_t GameText_TreeNamespaces[GAMETEXT_TREE_SLOTS] = {
    0x40357A68u, 0xD93C2BD2u, 0xAE3B1B44u, 0x305F8EE7u, 0x4758BE71u, 0xDE51EFCBu, 0xA956DF5Du, 0x39E9C2CCu,
    0x4EEEF25Au, 0xB7F20331u, 0xC0F533A7u, 0x59FC621Du, 0x2EFB528Bu, 0xB09FC728u, 0xC798F7BEu,
};
const uint32_t GameText_GroupPlayoffNamespaces[GAMETEXT_GROUP_PLAYOFF_SLOTS] = {
    0x9A466A84u, 0x034F3B3Eu, 0x74480BA8u, 0xEA2C9E0Bu, 0x9D2BAE9Du, 0x0422FF27u, 0x7325CFB1u, 0xE39AD220u,
    0x949DE2B6u, 0x1E94DE72u, 0x6993EEE4u, 0xF09ABF5Eu, 0x879D8FC8u, 0x19F91A6Bu, 0x6EFE2AFDu, 0xF7F77B47u,
};

// The linked flag makes repeated calls harmless to the list: a handler is inserted once, at the
// front, however often its slot is set.
void GameText_LinkParameterHandler(LOCALIZE_PARAMETER_HANDLER* handler) {
  if (!handler || handler->linked) return;
  handler->LinkFront(GameText_GetParameterList());
  handler->linked = 1;
}

// Does nothing for a handler that is not linked, so the clear functions can run over whole
// families.
void GameText_UnlinkParameterHandler(LOCALIZE_PARAMETER_HANDLER* handler) {
  if (!handler || !handler->linked) return;
  handler->Unlink();
  handler->linked = 0;
}

namespace record_parameters_local {


// A slot's handler: the bound record, handed to its vocabulary.
template <typename RECORD, void (*EXPAND)(KZSTRINGBUFFER*, const RECORD* const*, const char16_t**)>
class RECORD_PARAMETER_HANDLER final : public LOCALIZE_PARAMETER_HANDLER {
 public:
  // The namespace starts at 0 and is filled in by FAMILY, because array elements are built without
  // arguments.
  RECORD_PARAMETER_HANDLER() : LOCALIZE_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    // A slot bound to null stays linked but writes nothing. The vocabulary takes the address of
    // the record pointer, hence the member's address.
    if (record) EXPAND(pipe, &record, cursor);
    return 0;
  }
  // Borrowed, not owned: the record must stay alive while the slot is bound and linked.
  const RECORD* record = nullptr;
};
using PLAYER_PARAMETER_HANDLER = RECORD_PARAMETER_HANDLER<PLAYERDATA, GameText_ExpandPlayerToken>;
using TEAM_PARAMETER_HANDLER = RECORD_PARAMETER_HANDLER<TEAMDATA, GameText_ExpandTeamToken>;
using COACH_PARAMETER_HANDLER = RECORD_PARAMETER_HANDLER<COACHDATA, GameText_ExpandCoachToken>;

// Holds the pick by value and uses the counted link functions instead of the linked flag.
class PICK_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  PICK_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    GameText_ExpandPickToken(pipe, &pick, cursor);
    return 0;
  }
  uint8_t pick = 0;
};

class PROPOSAL_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  PROPOSAL_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    GameText_ExpandProposalToken(pipe, &proposal, cursor);
    return 0;
  }
  // Only the pointer is kept, unlike the pick, which is copied.
  const GAME_PROPOSAL* proposal = nullptr;
};

class TREE_PARAMETER_HANDLER final : public LOCALIZE_PARAMETER_HANDLER {
 public:
  TREE_PARAMETER_HANDLER() : LOCALIZE_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    // One team is enough for the series to be written; seeds or wins alone write nothing.
    if (series.team[0] || series.team[1]) GameText_ExpandTreeToken(pipe, &series, cursor);
    return 0;
  }
  // The starting value, which GameText_ClearTreeParameters also restores; without teams Expand
  // stays silent.
  GAMETEXT_TREE_SERIES series{{nullptr, nullptr}, {-1, -1}, {0, 0}, 0};
};

class GROUP_PLAYOFF_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  GROUP_PLAYOFF_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    // The third word decides whether the slot has anything to write; 0 means it is empty.
    if (words[2]) GameText_ExpandGroupPlayoffToken(pipe, words, cursor);
    return 0;
  }
  uint32_t words[10] = {};
};

class ARENAMUSIC_PARAMETER_HANDLER final : public LOCALIZE_PARAMETER_HANDLER {
 public:
  ARENAMUSIC_PARAMETER_HANDLER() : LOCALIZE_PARAMETER_HANDLER(GAMETEXT_ARENA_MUSIC_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    // No test for unset data is needed, since the handler is linked only after its words have been
    // copied in.
    GameText_ExpandArenaMusicToken(pipe, words, cursor);
    return 0;
  }
  uint32_t words[GAMETEXT_ARENA_MUSIC_WORDS] = {};
};

// A fixed array of handlers, one for each slot of a record type.
template <typename HANDLER, int32_t N>
struct FAMILY {
  // Taking the table as a reference to exactly N hashes makes a table of another length a compile
  // error.
  explicit FAMILY(const uint32_t (&names)[N]) {
    for (int32_t i = 0; i < N; ++i) slot[i].namespace_hash = names[i];
  }
  // Gives null outside the slots; the setters rely on this as their range check.
  HANDLER* At(int32_t index) { return index >= 0 && index < N ? &slot[index] : nullptr; }
  HANDLER slot[N];
};
FAMILY<PLAYER_PARAMETER_HANDLER, GAMETEXT_PLAYER_SLOTS> players(GameText_PlayerNamespaces);
FAMILY<TEAM_PARAMETER_HANDLER, GAMETEXT_TEAM_SLOTS> teams(GameText_TeamNamespaces);
FAMILY<COACH_PARAMETER_HANDLER, GAMETEXT_COACH_SLOTS> coaches(GameText_CoachNamespaces);
FAMILY<PICK_PARAMETER_HANDLER, GAMETEXT_PICK_SLOTS> picks(GameText_PickNamespaces);
FAMILY<PROPOSAL_PARAMETER_HANDLER, GAMETEXT_PROPOSAL_SLOTS> proposals(GameText_ProposalNamespaces);
FAMILY<TREE_PARAMETER_HANDLER, GAMETEXT_TREE_SLOTS> trees(GameText_TreeNamespaces);
FAMILY<GROUP_PLAYOFF_PARAMETER_HANDLER, GAMETEXT_GROUP_PLAYOFF_SLOTS> group_playoffs(GameText_GroupPlayoffNamespaces);
ARENAMUSIC_PARAMETER_HANDLER arena_music;

// The slot tables the screens read back; a slot and its handler hold the
// same record after a bind.
const PLAYERDATA* player_slots[GAMETEXT_PLAYER_SLOTS] = {};
const TEAMDATA* team_slots[GAMETEXT_TEAM_SLOTS] = {};
const COACHDATA* coach_slots[GAMETEXT_COACH_SLOTS] = {};

bool InRange(int32_t index, int32_t count) { return index >= 0 && index < count; }

TREE_PARAMETER_HANDLER* Series(int32_t series, int32_t side) {
  // The side is checked here because the setters use it directly as an index into two-element
  // arrays.
  return side == 0 || side == 1 ? trees.At(series) : nullptr;
}

}  // namespace record_parameters_local
namespace RPL = record_parameters_local;


// An index outside the slots is ignored. Null is a valid player: it empties the slot and the
// handler then writes nothing.
void GameText_SetPlayerParameterData(int32_t index, const PLAYERDATA* player) {
  auto* handler = RPL::players.At(index);
  if (!handler) return;
  RPL::player_slots[index] = player;
  handler->record = player;
  GameText_LinkParameterHandler(handler);
}
const PLAYERDATA* GameText_GetPlayerParameterData(int32_t index) {
  return RPL::InRange(index, GAMETEXT_PLAYER_SLOTS) ? RPL::player_slots[index] : nullptr;
}
// Binds the player on the focused list's selected row to slot 0. With no process, list, row values
// or valid row, null is bound, so a player from an earlier screen does not linger.
void GameText_BindFocusedPlayerParameter(MENU_PROCESS* process) {
  const MENU_LIST* list = process ? VelkoMenu_GetFocusedList(process) : nullptr;
  const PLAYERDATA* player = nullptr;
  if (list && list->row_values) {
    const int32_t row = VelkoMenu_GetListSelection(list);
    // The row values hold player pointers as plain numbers, so this may only be used while the
    // focused list is one of players.
    if (row >= 0 && row < list->row_count) player = reinterpret_cast<const PLAYERDATA*>(list->row_values[row]);
  }
  GameText_SetPlayerParameterData(0, player);
}
// The handlers keep their old record pointers, but unlinked they are not reached, and the next set
// replaces the record before linking.
void GameText_ClearPlayerParameters() {
  for (auto& h : RPL::players.slot) GameText_UnlinkParameterHandler(&h);
  for (auto& s : RPL::player_slots) s = nullptr;
}
// Takes the players out of the texts but leaves the slot table, so GameText_GetPlayerParameterData
// still answers with them.
void GameText_UnlinkPlayerParameters() {
  for (auto& h : RPL::players.slot) GameText_UnlinkParameterHandler(&h);
}

// Works as for players: handler and slot table get the same pointer, and null empties both.
void GameText_SetTeamParameterData(int32_t index, const TEAMDATA* team) {
  auto* handler = RPL::teams.At(index);
  if (!handler) return;
  handler->record = team;
  GameText_LinkParameterHandler(handler);
  RPL::team_slots[index] = team;
}
const TEAMDATA* GameText_GetTeamParameterData(int32_t index) {
  return RPL::InRange(index, GAMETEXT_TEAM_SLOTS) ? RPL::team_slots[index] : nullptr;
}
// Resets the table that the getter reads and unlinks the handlers, so texts and screens lose the
// teams together.
void GameText_ClearTeamParameters() {
  for (auto& s : RPL::team_slots) s = nullptr;
  for (auto& h : RPL::teams.slot) GameText_UnlinkParameterHandler(&h);
}

// The handler's record is set before linking, so the list never gains a handler with a stale
// coach.
void GameText_SetCoachParameterData(int32_t index, const COACHDATA* coach) {
  auto* handler = RPL::coaches.At(index);
  if (!handler) return;
  if (RPL::coach_slots[index] != coach) RPL::coach_slots[index] = coach;
  handler->record = coach;
  GameText_LinkParameterHandler(handler);
}
const COACHDATA* GameText_GetCoachParameterData(int32_t index) {
  return RPL::InRange(index, GAMETEXT_COACH_SLOTS) ? RPL::coach_slots[index] : nullptr;
}
void GameText_ClearCoachParameters() {
  for (auto& s : RPL::coach_slots) s = nullptr;
  for (auto& h : RPL::coaches.slot) GameText_UnlinkParameterHandler(&h);
}

void GameText_SetPickParameterData(int32_t index, const uint8_t* pick) {
  auto* handler = RPL::picks.At(index);
  // Null is ignored here and leaves the slot's earlier pick in place, unlike the player, team and
  // coach setters. Returning before the lock is taken keeps its push and pop paired.
  if (!handler || !pick) return;
  RosterData_PushWriteLock(0);
  // The pick is copied into the handler, so the caller's byte may change or go away afterwards.
  RosterData_CopyRecordFlags(&handler->pick, pick);
  RosterData_PopWriteLock();
  GameText_LinkCountedParameterHandler(handler);
}
void GameText_ClearPickParameters() {
  // One write lock spans the whole loop, and each handler is unlinked before its pick is cleared.
  RosterData_PushWriteLock(0);
  for (auto& h : RPL::picks.slot) {
    GameText_UnlinkCountedParameterHandler(&h);
    RosterData_ClearRecordFlags(&h.pick);
  }
  RosterData_PopWriteLock();
}

void GameText_SetProposalParameterData(int32_t index, const GAME_PROPOSAL* proposal) {
  auto* handler = RPL::proposals.At(index);
  if (!handler) return;
  handler->proposal = proposal;
  GameText_LinkCountedParameterHandler(handler);
}

// The three tree setters each fill one field for one side and link the series, so they may be
// called in any order. The text appears once either side has a team.
void GameText_SetTreeParameterTeam(int32_t series, int32_t side, const TEAMDATA* team) {
  auto* handler = RPL::Series(series, side);
  if (!handler) return;
  handler->series.team[side] = team;
  GameText_LinkParameterHandler(handler);
}
void GameText_SetTreeParameterSeed(int32_t series, int32_t side, int32_t seed) {
  auto* handler = RPL::Series(series, side);
  if (!handler) return;
  handler->series.seed[side] = seed;
  GameText_LinkParameterHandler(handler);
}
void GameText_SetTreeParameterWins(int32_t series, int32_t side, int32_t wins) {
  auto* handler = RPL::Series(series, side);
  if (!handler) return;
  handler->series.wins[side] = wins;
  GameText_LinkParameterHandler(handler);
}
void GameText_ClearTreeParameters() {
  for (auto& h : RPL::trees.slot) {
    // Each setter links its series, so an unlinked one still has its starting values and can be
    // skipped.
    if (!h.linked) continue;
    GameText_UnlinkParameterHandler(&h);
    h.series = GAMETEXT_TREE_SERIES{{nullptr, nullptr}, {-1, -1}, {0, 0}, 0};
  }
}
// Clears the tree and then links all its series, so the namespaces are present with nothing to
// write until teams are set.
void GameText_ResetTreeParameters() {
  GameText_ClearTreeParameters();
  for (auto& h : RPL::trees.slot) GameText_LinkParameterHandler(&h);
}

void GameText_SetArenaMusicParameterData(int32_t index, const uint32_t* data) {
  // There is a single arena music slot, so any index but 0 is ignored.
  if (index != 0 || !data) return;
  // The data must hold at least GAMETEXT_ARENA_MUSIC_WORDS words, as that many are copied whatever
  // the caller passed.
  std::memcpy(RPL::arena_music.words, data, sizeof RPL::arena_music.words);
  GameText_LinkParameterHandler(&RPL::arena_music);
}
// The copied words stay in the handler; the next set overwrites them before linking again.
void GameText_UnlinkArenaMusicParameters(int32_t index) {
  if (index == 0) GameText_UnlinkParameterHandler(&RPL::arena_music);
}
