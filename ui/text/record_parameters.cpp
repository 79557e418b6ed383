#include "ui/text/record_parameters.h"

#include "engine/hash/name_hash.h"
#include "stats/text/stat_text.h"
#include "ui/text/coach_text.h"
#include "ui/text/game_text_parameters.h"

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

namespace record_parameters_local {

constexpr uint32_t kStatToken = "STAT"_kzhash;

// A slot's handler: the bound record and whether it is in the ring.
template <typename RECORD, void (*EXPAND)(KZSTRINGBUFFER*, const RECORD* const*, const char16_t**)>
class RECORD_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  RECORD_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    if (record) EXPAND(pipe, &record, cursor);
    return 0;
  }
  void Bind(const RECORD* r) {
    record = r;
    if (!linked) LinkFront(GameText_GetParameterList());
    linked = 1;
  }
  void Clear() {
    record = nullptr;
    Detach();
  }
  void Detach() {
    Unlink();
    linked = 0;
  }
  const RECORD* record = nullptr;
  uint32_t linked = 0;
};
using PLAYER_PARAMETER_HANDLER = RECORD_PARAMETER_HANDLER<PLAYERDATA, GameText_ExpandPlayerToken>;
using TEAM_PARAMETER_HANDLER = RECORD_PARAMETER_HANDLER<TEAMDATA, GameText_ExpandTeamToken>;
using COACH_PARAMETER_HANDLER = RECORD_PARAMETER_HANDLER<COACHDATA, GameText_ExpandCoachToken>;

template <typename HANDLER, int32_t N>
struct HANDLERS {
  HANDLERS(const uint32_t (&names)[N]) {
    for (int32_t i = 0; i < N; ++i) slot[i].namespace_hash = names[i];
  }
  HANDLER slot[N];
};
HANDLERS<PLAYER_PARAMETER_HANDLER, GAMETEXT_PLAYER_SLOTS> players(GameText_PlayerNamespaces);
HANDLERS<TEAM_PARAMETER_HANDLER, GAMETEXT_TEAM_SLOTS> teams(GameText_TeamNamespaces);
HANDLERS<COACH_PARAMETER_HANDLER, GAMETEXT_COACH_SLOTS> coaches(GameText_CoachNamespaces);

bool InRange(int32_t index, int32_t count) { return index >= 0 && index < count; }

}  // namespace record_parameters_local
namespace RPL = record_parameters_local;

void GameText_SetPlayerParameterData(int32_t index, const PLAYERDATA* player) {
  if (RPL::InRange(index, GAMETEXT_PLAYER_SLOTS)) RPL::players.slot[index].Bind(player);
}
const PLAYERDATA* GameText_GetPlayerParameterData(int32_t index) {
  return RPL::InRange(index, GAMETEXT_PLAYER_SLOTS) ? RPL::players.slot[index].record : nullptr;
}
void GameText_ClearPlayerParameters() {
  for (auto& h : RPL::players.slot) h.Clear();
}
void GameText_UnlinkPlayerParameters() {
  for (auto& h : RPL::players.slot) h.Detach();
}
void GameText_SetTeamParameterData(int32_t index, const TEAMDATA* team) {
  if (RPL::InRange(index, GAMETEXT_TEAM_SLOTS)) RPL::teams.slot[index].Bind(team);
}
const TEAMDATA* GameText_GetTeamParameterData(int32_t index) {
  return RPL::InRange(index, GAMETEXT_TEAM_SLOTS) ? RPL::teams.slot[index].record : nullptr;
}
void GameText_ClearTeamParameters() {
  for (auto& h : RPL::teams.slot) h.Clear();
}

void GameText_SetCoachParameterData(int32_t index, const COACHDATA* coach) {
  if (RPL::InRange(index, GAMETEXT_COACH_SLOTS)) RPL::coaches.slot[index].Bind(coach);
}
const COACHDATA* GameText_GetCoachParameterData(int32_t index) {
  return RPL::InRange(index, GAMETEXT_COACH_SLOTS) ? RPL::coaches.slot[index].record : nullptr;
}
void GameText_ClearCoachParameters() {
  for (auto& h : RPL::coaches.slot) h.Clear();
}

void GameText_ExpandPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor) {
  if (!player || !*player || !cursor || !*cursor) return;
  if (Stats_ReadTokenPart(cursor) == RPL::kStatToken) Stats_ExpandPlayerStatToken(pipe, *player, cursor);
}

void GameText_ExpandTeamToken(KZSTRINGBUFFER* pipe, const TEAMDATA* const* team, const char16_t** cursor) {
  if (!team || !*team || !cursor || !*cursor) return;
  if (Stats_ReadTokenPart(cursor) == RPL::kStatToken) Stats_ExpandTeamStatToken(pipe, *team, cursor);
}

// A season-record player's tokens are the player vocabulary's.
void GameText_ExpandSeasonPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player,
                                      const char16_t** cursor) {
  GameText_ExpandPlayerToken(pipe, player, cursor);
}

void GameText_FormatIntArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgInt32(pipe, value, format);
}
void GameText_FormatFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgFloat(pipe, value, format);
}
void GameText_FormatNumberArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgInt32(pipe, value, format);
}
void Text_WriteFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgFloat(pipe, value, format);
}
