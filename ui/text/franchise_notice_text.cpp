/*
 * Turns a franchise notice into a localized text by table lookup.
 * GameText_ExpandFranchiseNoticeToken reads the form name, takes the kind from the notice and
 * finds in kKinds a text with up to two argument codes. Add resolves each code from the notice's
 * three values, through roster lookups or the service table, and pairs teams, players and coaches
 * with the writer that expands them. Only the service pointer is kept between calls, and an unset
 * service yields null or 0.
 */
#include "ui/text/franchise_notice_text.h"

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/roster/roster_lookup.h"
#include "ui/text/coach_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace franchise_notice_text_local {

// Points at the caller's table without copying it, so the table must stay alive until it is
// replaced. The pointer and the entry are both tested before a call.
const GAMETEXT_NOTICE_SERVICES* services = nullptr;

// What an argument reads: the team of a slot (T, or T0 with 255 none), a
// player, an online member's team, the notice-text key, the injury text,
// the staff member, the trade's partner, first and second teams, the reason.
enum ARG : uint8_t { NONE, T1, T01, T02, T03, P1, P2, M1, M2, K, I, C, O, F, S, X };
// A text and the codes of its arguments, in the order they are passed to it.
struct FORM {
  uint32_t text;  // 0: nothing
  ARG args[2];
};
struct KIND {
  FORM forms[3];  // the long form, the short one, the third
};
constexpr FORM Plain(uint32_t t) { return {t, {NONE, NONE}}; }
constexpr FORM One(uint32_t t, ARG a) { return {t, {a, NONE}}; }
constexpr FORM Two(uint32_t t, ARG a, ARG b) { return {t, {a, b}}; }
constexpr FORM kNothing = {0, {NONE, NONE}};

// Indexed by kind, so a row inserted in the middle would shift every later kind. For kind 6 the
// long form passes the player of v2 and the injury text, the short form only the player. Kind 0
// and the kNothing cells have text 0 and write nothing.
constexpr KIND kKinds[36] = {
    {{kNothing, kNothing, kNothing}},
    {{One(0xA8CAFEC8u, T1), Plain(0xAE10503Cu), One(0xEEBDBB8Eu, T1)}},
    {{One(0x2121802Du, T1), Plain(0xC1F10EB9u), One(0xF916D56Du, T1)}},
    {{Plain(0x03677FB2u), Plain(0x03677FB2u), kNothing}},
    {{Plain(0xDC2D7BEEu), Plain(0xDC2D7BEEu), kNothing}},
    {{One(0xEE0D9D50u, K), Plain(0x3E3975A0u), One(0x700668D0u, K)}},
    {{Two(0x4701C11Du, P2, I), One(0x66ADE6BBu, P2), Two(0xF84CDA32u, P2, I)}},
    {{Two(0x87D04313u, C, P2), One(0xF421CA06u, C), One(0xA9086E60u, P2)}},
    {{Plain(0x18E867B2u), Plain(0x18E867B2u), kNothing}},
    {{Plain(0xECBECF2Du), Plain(0xECBECF2Du), kNothing}},
    {{Two(0x15521F0Cu, T02, P1), One(0xAF859762u, T02), One(0xB3A9A0F1u, P1)}},
    {{One(0x6F47D00Du, O), One(0x6F47D00Du, O), kNothing}},
    {{One(0xF8E6C2D0u, F), Plain(0x87CD2BD4u), One(0x0AD63E39u, F)}},
    {{One(0xF8D708FBu, F), Plain(0x87CD2BD4u), One(0x1D737A45u, F)}},
    {{One(0x717C4736u, F), Plain(0xA49FF863u), One(0x0AD63E39u, F)}},
    {{Two(0xD56DEE13u, S, F), Plain(0xAD9CF5E0u), Two(0xB01B2850u, S, F)}},
    {{Two(0x8B25601Bu, S, F), Plain(0x5922AAEDu), Two(0xB01B2850u, S, F)}},
    {{One(0xD14EFC8Bu, O), Plain(0x1482C803u), One(0x0AD63E39u, O)}},
    {{Two(0xFF008C6Cu, S, F), Plain(0x4A270A20u), Two(0xB01B2850u, S, F)}},
    {{Two(0xB7C321CDu, S, F), Plain(0x6C23EBC2u), Two(0xB01B2850u, S, F)}},
    {{Two(0x0C63ACDEu, S, F), Plain(0xA13F6E95u), Two(0xB01B2850u, S, F)}},
    {{One(0x66016E7Cu, T01), Plain(0xB1C26784u), One(0xF916D56Du, T01)}},
    {{One(0xCB3183D8u, T03), One(0x6B6DD5A9u, T03), One(0x0AD63E39u, T03)}},
    {{One(0x5179AA28u, T03), One(0x5179AA28u, T03), kNothing}},
    {{One(0x41194939u, T03), One(0x41194939u, T03), kNothing}},
    {{One(0xE0E97220u, T03), One(0x36EE33F7u, T03), One(0x0AD63E39u, T03)}},
    {{Two(0x1E907DABu, T01, P2), Plain(0x2498CC52u), Two(0x22BA883Fu, T01, P2)}},
    {{Two(0xB0033D7Fu, T01, P2), Two(0xFE210D2Bu, T01, P2), Two(0x22BA883Fu, T01, P2)}},
    {{Two(0x6113F987u, T01, P2), Plain(0x3DC405D5u), Two(0x22BA883Fu, T01, P2)}},
    {{Two(0x5AAF023Cu, T01, P2), Plain(0xA93F1D27u), Two(0x22BA883Fu, T01, P2)}},
    {{Two(0x36BD46CBu, T01, P2), Plain(0x829964CBu), Two(0x22BA883Fu, T01, P2)}},
    {{Two(0x526A0C73u, M1, M2), One(0x3CEBD8E0u, M2), kNothing}},
    {{Two(0x97FEED50u, M1, M2), One(0xF2A4AD8Fu, M2), kNothing}},
    {{Two(0xFFB2C335u, M1, T02), Plain(0x6C6C2C05u), One(0xF916D56Du, T02)}},
    {{Two(0x13EDF367u, M1, M2), Plain(0x7265A977u), kNothing}},
    {{One(0xC07FC5C7u, X), One(0xC07FC5C7u, X), kNothing}},
};
// The names that select forms[0], forms[1] and forms[2]; this order and that of KIND must stay the
// same.
constexpr uint32_t kForms[3] = {0x0D0244DCu, 0x91108BAFu, 0xE617BB39u};
// Indexed by v1; entry 0 is text 0, which is also what Add passes for 15 and above.
constexpr uint32_t kReasons[15] = {0u,          0x65643E1Au, 0x00425419u, 0x0F6D44D6u, 0x97CE8FC2u,
                                   0x4F10B350u, 0x0C8DEB41u, 0x467A63C3u, 0xC80F968Bu, 0x0E0FDDB1u,
                                   0x73D68C60u, 0xC6B729C4u, 0xE9D065DCu, 0x167DFE7Eu, 0xD940C197u};

// Adapts the cursor-taking team expander to the writer signature, as the next two do for players
// and coaches. The cursor is a local copy, so the caller's format pointer doesn't move, and it is
// never null.
void Team(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &cursor);
}
void Player(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &cursor);
}
void Coach(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandCoachToken(pipe, static_cast<const COACHDATA* const*>(value), &cursor);
}

// Only the low byte is the slot: 0x1FF is looked up as 255.
TEAMDATA* SlotTeam(uint64_t v) { return RosterData_GetTeamBySlotOrNull(static_cast<uint8_t>(v & 0xFFu)); }
// The low 16 bits are the player's index: 0x12345 is looked up as 0x2345.
PLAYERDATA* SlotPlayer(uint64_t v) { return RosterData_GetPlayerOrNull(static_cast<uint16_t>(v & 0xFFFFu)); }
TEAMDATA* MemberTeam(uint64_t id) {
  return services && services->Online_GetMemberTeam ? services->Online_GetMemberTeam(id) : nullptr;
}
// The bound is tested on the 64-bit value before the cast, since 0x100000005 cut to 32 bits would
// pass as index 5.
const GAMETEXT_TRADE_RECORD* Trade(uint64_t index) {
  return services && services->Franchise_GetTradeRecord && index < 300
             ? services->Franchise_GetTradeRecord(static_cast<int32_t>(index))
             : nullptr;
}

// Every code but NONE makes one call on args, even when its lookup finds null, so a failed first
// argument doesn't keep the second from being added.
void Add(GAMETEXT_ARGS& args, ARG a, const FRANCHISE_NOTICE& n) {
  const GAMETEXT_TRADE_RECORD* trade = nullptr;
  switch (a) {
    case NONE: return;
    // T1 finds the team through the game mode, T01 to T03 through the roster data; all four use
    // only the low byte of their value.
    case T1: args.Cell(GameMode_GetTeamBySlot(static_cast<int32_t>(n.v1 & 0xFFu)), &Team); return;
    case T01: args.Cell(SlotTeam(n.v1), &Team); return;
    case T02: args.Cell(SlotTeam(n.v2), &Team); return;
    case T03: args.Cell(SlotTeam(n.v3), &Team); return;
    case P1: args.Cell(SlotPlayer(n.v1), &Player); return;
    case P2: args.Cell(SlotPlayer(n.v2), &Player); return;
    case M1: args.Cell(MemberTeam(n.v1), &Team); return;
    case M2: args.Cell(MemberTeam(n.v2), &Team); return;
    case K:
      args.Text(services && services->Franchise_GetNoticeTextKey
                    ? services->Franchise_GetNoticeTextKey(static_cast<int32_t>(n.v1))
                    : 0u);
      return;
    case I: {
      // A single day of injury has a text of its own.
      const PLAYERDATA* p = SlotPlayer(n.v2);
      args.Text(p && GameMode_GetInjuryDays(p) == 1 ? 0xC75A51F5u : 0xEDAB7E95u);
      return;
    }
    // The staff member is looked up on the online franchise's team, with v1 as the index; without
    // that team a null is passed.
    case C: {
      const TEAMDATA* team =
          services && services->Online_GetFranchiseTeam ? services->Online_GetFranchiseTeam() : nullptr;
      args.Cell(team ? RosterData_GetTeamStaff(team, 2, static_cast<int32_t>(n.v1)) : nullptr, &Coach);
      return;
    }
    // The partner lookup accepts a null trade itself; the two cases below read a slot and so have
    // to test for it first.
    case O: trade = Trade(n.v1), args.Cell(Franchise_GetTradePartnerTeam(trade), &Team); return;
    case F: trade = Trade(n.v1), args.Cell(trade ? RosterData_GetTeamBySlotOrNull(trade->first_slot) : nullptr, &Team); return;
    case S: trade = Trade(n.v1), args.Cell(trade ? RosterData_GetTeamBySlotOrNull(trade->second_slot) : nullptr, &Team); return;
    case X: args.Text(n.v1 < 15 ? kReasons[n.v1] : 0u); return;
  }
}

}  // namespace franchise_notice_text_local
namespace FNL = franchise_notice_text_local;

void GameText_SetNoticeServices(const GAMETEXT_NOTICE_SERVICES* services) { FNL::services = services; }
const GAMETEXT_NOTICE_SERVICES* GameText_GetNoticeServices() { return FNL::services; }

// Walks the items from the front and stops at the first one not in use, so used items must come
// first in the record. Without the in-use service the walk ends at once with null.
TEAMDATA* Franchise_GetTradePartnerTeam(const GAMETEXT_TRADE_RECORD* record) {
  if (!record) return nullptr;
  for (const uint8_t* item : record->items) {
    if (!FNL::services || !FNL::services->Franchise_IsTradeItemInUse ||
        !FNL::services->Franchise_IsTradeItemInUse(item))
      break;
    // With first_slot 4, an item starting 4, 9 gives the team of slot 9; one starting 4, 4 names
    // no other team and the walk goes on.
    if (item[0] != record->first_slot) return RosterData_GetTeamBySlotOrNull(item[0]);
    if (item[1] != record->first_slot) return RosterData_GetTeamBySlotOrNull(item[1]);
  }
  return nullptr;
}

void GameText_ExpandFranchiseNoticeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* notice = value ? *static_cast<const FRANCHISE_NOTICE* const*>(value) : nullptr;
  if (!pipe || !notice || !format) return;
  const char16_t* cursor = format;
  const uint32_t form_name = Util_ReadTokenNameHash(&cursor);
  // 0x46 masks to kind 6. Six bits reach 63, hence the test against the 36 rows before kKinds is
  // indexed.
  const uint32_t kind = notice->kind_word & 0x3Fu;
  int32_t form = -1;
  for (int32_t i = 0; i < 3; ++i)
    if (FNL::kForms[i] == form_name) form = i;
  if (form < 0 || kind >= 36) return;
  const FNL::FORM& f = FNL::kKinds[kind].forms[form];
  if (!f.text) return;
  GAMETEXT_ARGS args;
  // NONE adds nothing, so this loop serves texts with no, one or two arguments.
  for (FNL::ARG a : f.args) FNL::Add(args, a, *notice);
  args.Write(pipe, f.text);
}
