#include "ui/text/tokens/box_score_tokens.h"

#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/player_objectives.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/field_descriptors.h"
#include "stats/names/stat_names.h"
#include "ui/text/tokens/objective_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace box_score_tokens_local {

// Points at the caller's own table, so that table must stay alive until it is replaced or cleared
// with null.
const GAMETEXT_BOX_SCORE_SERVICES* services = nullptr;
// A copy, so the caller's table may go once the setter returns. Its entry can still be null and is
// tested before use.
GAMETEXT_GOAL_SERVICES goal_services{};

constexpr uint32_t kGoalText = 0x329BDEC9u;
constexpr uint32_t kGoalLevelTexts[9] = {0x7FAD3891u, 0xB566450Cu, 0xCE664317u, 0x5B7F2799u, 0x273CE2E9u,
                                         0x3977FAD9u, 0x2891B40Du, 0xD02D5B27u, 0x948AC6ADu};
// The sizes 5 and 9 are also the counts GameText_WriteLevelText hands to Index; a list that
// changes length needs its count changed there too.
constexpr uint32_t kLevelTextsA[5] = {0u, 0x320D3BEAu, 0x0145C09Au, 0x274DED73u, 0xC0755039u};
constexpr uint32_t kLevelTextsB[9] = {0u,          0x214FDDF2u, 0x0EAAA711u, 0xD2404EE5u, 0x1556D5A0u,
                                      0x2FAFF4A1u, 0x387487B8u, 0xD898159Eu, 0x12E04E9Du};
constexpr uint32_t kTotalLineText = 0xD1346B87u;
constexpr uint32_t kLinePositionText = 0x52D36D29u;
constexpr uint32_t kOneStatText = 0x416605DDu;
constexpr uint32_t kMadeAttemptedText = 0xC6A58C48u;
constexpr uint32_t kFieldNameText = 0x2E3B5363u;
constexpr uint32_t kLevelText = 0x90F11867u;

// With no table or no matching entry the result is 0, so the stat text is still written, with a
// zero in it. Stat(1, 3, 5) calls side_stat(1, 3), while Stat(1, 3, 2) calls line_stat(1, 2, 3),
// with line before stat.
float Stat(int32_t side, int32_t stat, int32_t line) {
  if (!services) return 0.0f;
  if (line == BOX_SCORE_TOTAL_LINE) return services->side_stat ? services->side_stat(side, stat) : 0.0f;
  return services->line_stat ? services->line_stat(side, line, stat) : 0.0f;
}

// The i32 an argument's value points at, when it lies in [0, count).
bool Index(const void* value, int32_t count, int32_t* out) {
  if (!value) return false;
  *out = *static_cast<const int32_t*>(value);
  // The number is stored before this test, so *out may be out of range when the result is false.
  return *out >= 0 && *out < count;
}

}  // namespace box_score_tokens_local
namespace BSL = box_score_tokens_local;

void GameText_SetBoxScoreServices(const GAMETEXT_BOX_SCORE_SERVICES* services) { BSL::services = services; }
const GAMETEXT_BOX_SCORE_SERVICES* GameText_GetBoxScoreServices() { return BSL::services; }

void GameText_WriteBoxScoreStat(KZSTRINGBUFFER* pipe, int32_t side, int32_t stat, int32_t line) {
  if (!pipe) return;
  if (stat == 109) {
    GAMETEXT_ARGS().Real(BSL::Stat(side, 3, line)).Real(BSL::Stat(side, 4, line)).Write(pipe, BSL::kMadeAttemptedText);
    return;
  }
  GAMETEXT_ARGS().Real(BSL::Stat(side, stat, line)).Write(pipe, BSL::kOneStatText);
}

void GameText_ExpandBoxScoreToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const auto* row = *static_cast<const SHEET_BOX_SCORE_ROW* const*>(value);
  if (!row || row->side < 0 || row->side > 1 || row->line < 0 || row->line > BOX_SCORE_TOTAL_LINE) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u:
      if (row->line == BOX_SCORE_TOTAL_LINE) GameText_WriteTextId(pipe, BSL::kTotalLineText);
      else if (BSL::services && BSL::services->write_line_name)
        BSL::services->write_line_name(row->side, row->line, pipe);
      return;
    case 0x801F78B9u:
      GAMETEXT_ARGS().IntWith(row->line, &GameText_ExpandPositionToken).Write(pipe, BSL::kLinePositionText);
      return;
    case 0xAE0E6C84u:
      if (BSL::services && BSL::services->line_text)
        GameText_WriteTextId(pipe, BSL::services->line_text(row->side, row->line));
      return;
    case 0x162D1295u:
      // The stat's name is the next part of the token, read from where the first read left the
      // cursor. An index of 0 counts as not found and writes nothing.
      if (const int32_t stat = Stats_FindStatByNameHash(Util_ReadTokenNameHash(&cursor)))
        GameText_WriteBoxScoreStat(pipe, row->side, stat, row->line);
      return;
    default: return;
  }
}

uint32_t GameText_GetGoalText() { return BSL::kGoalText; }

void GameText_WriteGoalLevel(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  int32_t level = 0;
  if (!pipe || !format || !BSL::Index(value, 9, &level)) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x6E46752Fu: GAMETEXT_ARGS().Text(BSL::kGoalLevelTexts[level]).Write(pipe, 0xB06B2889u); return;
    // Passes this same function as the argument's writer, so a token inside the goal text can come
    // back with the same level and ask for the level's own text.
    case 0x7C75E558u: GAMETEXT_ARGS().IntWith(level, &GameText_WriteGoalLevel).Write(pipe, BSL::kGoalText); return;
    default: return;
  }
}

// The valid range depends on the list named: level 6 has a text in the second list and writes
// nothing for the first.
void GameText_WriteLevelText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !format || !value) return;
  const char16_t* cursor = format;
  const uint32_t list = Util_ReadTokenNameHash(&cursor);
  int32_t v = 0;
  // The first entry of either list is no text: the text's argument is empty.
  if (list == 0x68B693B2u && BSL::Index(value, 5, &v))
    GAMETEXT_ARGS().Text(BSL::kLevelTextsA[v]).Write(pipe, BSL::kLevelText);
  else if (list == 0xE0E7D2CEu && BSL::Index(value, 9, &v))
    GAMETEXT_ARGS().Text(BSL::kLevelTextsB[v]).Write(pipe, BSL::kLevelText);
}

void GameText_WriteFieldName(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  int32_t field = 0;
  if (!pipe || !format || !BSL::Index(value, 151, &field)) return;
  const char16_t* cursor = format;
  const uint32_t form = Util_ReadTokenNameHash(&cursor);
  if (form == 0x0D0244DCu) GAMETEXT_ARGS().Text(RosterRecord_GetFieldNameText(field)).Write(pipe, BSL::kFieldNameText);
  else if (form == 0x787C5212u) GAMETEXT_ARGS().Text(RosterRecord_GetEntryText(field)).Write(pipe, BSL::kFieldNameText);
}

void GameText_SetGoalServices(const GAMETEXT_GOAL_SERVICES* services) {
  // Null stores a table with a null entry, so GameText_GetGoalServices has an address to return
  // either way, while its box-score counterpart returns null when no table is set.
  BSL::goal_services = services ? *services : GAMETEXT_GOAL_SERVICES{};
}

const GAMETEXT_GOAL_SERVICES* GameText_GetGoalServices() { return &BSL::goal_services; }

void GameText_ExpandGoalPanelToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const auto* panel = *static_cast<const GOAL_PANEL_RECORD* const*>(value);
  if (!panel) return;
  const char16_t* cursor = format;
  const int32_t user = Rules_MapNoneToMinusOne(GameMode_FindFirstUserSlot());
  const int32_t level = LivingSeason_GetGoalLevel();
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  switch (name) {
    case 0x09A2AD83u: GameText_WriteTextId(pipe, Rules_GetRatingGradeText(Rules_GetPlayerPerformanceScore(user))); return;
    case 0x1958343Au:
      // Until the final flag is set, one fixed text stands in for the verdict. After that the
      // grade must reach the level: grade 4 against level 5 takes the first text, grade 5 the
      // second.
      if (!GameMode_GetFinalStateFlag())
        GameText_WriteTextId(pipe, 0xC6FA5EBBu);
      else
        GameText_WriteTextId(pipe,
                             Rules_GetRatingGrade(Rules_GetPlayerPerformanceScore(user)) < level ? 0xA94849FBu : 0x4D1F7301u);
      return;
    case 0x1CEA993Bu: GAMETEXT_ARGS().Int(Rules_GetUserChannelValue(user, 40)).Write(pipe, 0xBF169B9Cu); return;
    case 0x33B27423u:
      if (BSL::goal_services.GameMode_GetCareerMatchupPoints)
        GAMETEXT_ARGS()
            .Int(BSL::goal_services.GameMode_GetCareerMatchupPoints(GameMode_GetCareerPlayerInGame()))
            .Write(pipe, 0x4F44E65Bu);
      return;
    case 0x973C4D99u:
      // Guards the nine-entry table; a level outside it writes nothing.
      if (level >= 0 && level <= 8) GAMETEXT_ARGS().Text(BSL::kGoalLevelTexts[level]).Write(pipe, 0xB06B2889u);
      return;
    case 0x1D030508u:
    case 0x5F23FB4Cu: {
      const PLAYER_OBJECTIVE* objective =
          name == 0x1D030508u ? panel->first_objective.get() : panel->second_objective.get();
      // The objective expander takes a cell, hence the address of the local pointer, and continues
      // with the rest of the token from the cursor.
      if (objective) GameText_ExpandObjectiveToken(pipe, &objective, cursor);
      return;
    }
    default: return;
  }
}
