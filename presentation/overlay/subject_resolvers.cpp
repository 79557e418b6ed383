#include "presentation/overlay/subject_resolvers.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/player_lookups.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_table.h"
#include "stats/value/stat_value.h"

namespace subject_resolvers_local {

constexpr float kFacingDefenderReach = 182.88f;  // cm
constexpr uint16_t kMarquee[] = {1726, 1736, 1766, 1776, 1786, 1796, 2042, 2054};

TEAM_GAME_RECORD* Home() { return Player_GetTeamGameRecord(0); }
TEAM_GAME_RECORD* Away() { return Player_GetTeamGameRecord(1); }

// r in 1..m from the presentation's generator.
int32_t Draw(int32_t m) {
  return static_cast<int32_t>(static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()) %
                              static_cast<uint32_t>(m)) +
         1;
}

GAME_ACTOR* Slot(const TEAM_GAME_RECORD* team, int32_t slot) { return team ? Player_FindBySlot(team, slot) : nullptr; }

GAME_ACTOR* NthOfKind(int32_t kind, int32_t n) {
  GAME_ACTOR* a = Actor_GetKindHead(kind);
  for (int32_t i = 1; a && i < n; ++i) a = Actor_GetNextOfKind(a);
  return n >= 1 ? a : nullptr;
}

GAME_ACTOR* FirstOfKind(int32_t kind) { return Actor_GetKindHead(kind); }

// The player among the list whose overall fraction is highest.
void BestOf(GAME_ACTOR* first, GAME_ACTOR** best, float* best_value) {
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    if (!p) continue;
    const float v = RosterRecord_GetOverallFraction(p);
    if (!*best || v > *best_value) *best = a, *best_value = v;
  }
}

// The holder's defender: his matched opponent, else among the other
// team's on-court actors nearer than the reach the one whose direction
// from him differs least from his facing (later ones win ties).
GAME_ACTOR* HolderDefender() {
  GAME_ACTOR* holder = Anim_GetBallHolder();
  if (!holder || holder->kind != ACTOR_KIND_PLAYER) return nullptr;
  if (GAME_ACTOR* matched = Player_FindMatchedOpponent(holder)) return matched;
  const TEAM_GAME_RECORD* other = holder->team ? holder->team->opponent : nullptr;
  if (!other) return nullptr;
  const int32_t facing = Anim_GetActorFacing(holder);
  GAME_ACTOR* best = nullptr;
  int32_t best_gap = 0;
  for (GAME_ACTOR* d = other->first_player; d; d = Actor_GetNextTeammate(d)) {
    if (!d->physics || Player_GetDistanceTo(holder, d) >= kFacingDefenderReach) continue;
    const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(Player_GetAngleTo(holder, d) - facing)));
    if (!best || gap <= best_gap) best = d, best_gap = gap;
  }
  return best;
}

// Slots 1, 2, 4, 3, 5 of the home record when the team subject equals the
// home team, else of the away record.
GAME_ACTOR* OrderedSlot(int32_t team_subject, int32_t index) {
  static constexpr int32_t kOrder[] = {1, 2, 4, 3, 5};
  const void* team = Overlay_GetSubjectValue(team_subject);
  const bool home = team && team == Overlay_GetSubjectValue(1260);
  return Slot(home ? Home() : Away(), kOrder[index]);
}

GAME_ACTOR* CoachActor(int32_t side) { return Actor_GetSideHead(ACTOR_KIND_COACH, side); }

}  // namespace subject_resolvers_local

namespace SRV = subject_resolvers_local;

GAME_ACTOR* Overlay_GetBenchActor(const TEAM_GAME_RECORD* team, int32_t n) {
  if (!team || n < 1) return nullptr;
  GAME_ACTOR* a = team->first_bench;
  for (int32_t i = 1; a && i < n; ++i) a = Actor_GetNextTeammate(a);
  return a;
}
GAME_ACTOR* Overlay_GetListedActor(int32_t n) { return SRV::NthOfKind(ACTOR_KIND_REFEREE, n); }
GAME_ACTOR* Overlay_GetListedActor2(int32_t n) { return SRV::NthOfKind(ACTOR_KIND_CHEERLEADER, n); }
GAME_ACTOR* Overlay_GetListedActor3(int32_t n) { return SRV::NthOfKind(ACTOR_KIND_CAMERA_OPERATOR, n); }

GAME_ACTOR* Overlay_GetBestOverallActor(const TEAM_GAME_RECORD* team, int32_t on_court_only) {
  if (!team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float value = 0.0f;
  SRV::BestOf(team->first_player, &best, &value);
  if (!on_court_only) SRV::BestOf(team->first_bench, &best, &value);
  return best;
}

GAME_ACTOR* Overlay_PickRandomActorAbove(const TEAM_GAME_RECORD* team, int32_t on_court_only, float threshold) {
  if (!team) return nullptr;
  GAME_ACTOR* choice = nullptr;
  uint32_t k = 0;
  for (GAME_ACTOR* first : {team->first_player, on_court_only ? nullptr : team->first_bench})
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a)) {
      const PLAYERDATA* p = Actor_GetPlayerRow(a);
      if (!p || RosterRecord_GetOverallFraction(p) < threshold) continue;
      ++k;
      if (static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()) % k == 0) choice = a;
    }
  return choice;
}

GAME_ACTOR* Overlay_GetCoachActorOfRecord(const TEAM_GAME_RECORD* team) {
  return team ? SRV::CoachActor(team == SRV::Home() ? 0 : 1) : nullptr;
}

PLAYERDATA* Overlay_FindGamePlayerByUniqueId(int32_t unique_id) {
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (p->unique_id == unique_id) return p;
  for (PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p))
    if (p->unique_id == unique_id) return p;
  return nullptr;
}

int32_t Overlay_GetFixedPlayerId(int32_t id) { return id >= 270 && id <= 1102 ? kOverlayFixedPlayerIds[id - 270] : -1; }

int32_t Overlay_IsMarqueePlayer(const PLAYERDATA* player) {
  if (!player) return 0;
  for (uint16_t id : SRV::kMarquee)
    if (player->unique_id == id) return 1;
  return 0;
}

PLAYERDATA* Overlay_FindMarqueePlayer() {
  for (const TEAMDATA* team : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()})
    for (int32_t i = 0; team && i < team->player_count && i < 20; ++i)
      if (PLAYERDATA* p = team->players[i].get(); Overlay_IsMarqueePlayer(p)) return p;
  return nullptr;
}

GAME_ACTOR* Overlay_ResolveSubjectActor(int32_t id) {
  if (id < 1 || id > 1259) return nullptr;
  if (id >= 270 && id <= 1102) {
    return Overlay_GetPlayerActor(Overlay_FindGamePlayerByUniqueId(Overlay_GetFixedPlayerId(id)));
  }
  if (id <= 5) return SRV::Slot(SRV::Home(), id);
  if (id == 6) return SRV::Slot(SRV::Home(), SRV::Draw(5));
  if (id <= 11) return SRV::Slot(SRV::Away(), id - 6);
  if (id == 12) return SRV::Slot(SRV::Away(), SRV::Draw(5));
  if (id <= 17) return SRV::Slot(SRV::Home(), id - 12);
  if (id <= 22) return SRV::Slot(SRV::Away(), id - 17);
  if (id <= 27) return SRV::Slot(Rules_GetState()->offence, id - 22);
  if (id <= 32) return SRV::Slot(Rules_GetState()->defence, id - 27);
  if (id >= 43 && id <= 49) return Overlay_GetBenchActor(SRV::Home(), id - 42);
  if (id == 50) return Overlay_GetBenchActor(SRV::Home(), SRV::Draw(7));
  if (id >= 51 && id <= 57) return Overlay_GetBenchActor(SRV::Away(), id - 50);
  if (id == 58) return Overlay_GetBenchActor(SRV::Away(), SRV::Draw(7));
  if (id >= 222 && id <= 226) return SRV::OrderedSlot(1299, id - 222);
  if (id >= 227 && id <= 231) return SRV::OrderedSlot(1302, id - 227);
  if (id >= 1209 && id <= 1211) return Overlay_GetListedActor(id - 1208);
  if (id >= 1218 && id <= 1223) return Overlay_GetListedActor2(id - 1217);
  if (id >= 1226 && id <= 1235) return Overlay_GetListedActor3(id - 1225);
  switch (id) {
    case 64: {
      // Live play: the holder; the rules' fallback ball actor and the
      // replays' caught-ball events are not kept for this yet.
      return Anim_GetBallHolder();
    }
    case 65: return SRV::HolderDefender();
    case 95: return Overlay_GetBestOverallActor(SRV::Home(), 0);
    case 96: return Overlay_GetBestOverallActor(SRV::Away(), 0);
    case 99: return Overlay_GetBestOverallActor(SRV::Home(), 1);
    case 100: return Overlay_GetBestOverallActor(SRV::Away(), 1);
    case 105: return Overlay_PickRandomActorAbove(SRV::Home(), 1, 0.8f);
    case 106: return Overlay_PickRandomActorAbove(SRV::Away(), 1, 0.8f);
    case 151: {
      GAME_ACTOR* holder = Anim_GetBallHolder();
      return holder ? Player_FindMatchedOpponent(holder) : nullptr;
    }
    case 1197: return SRV::CoachActor(0);
    case 1198: return SRV::CoachActor(1);
    case 1199: return Overlay_GetCoachActorOfRecord(Rules_GetState()->offence);
    case 1200: return Overlay_GetCoachActorOfRecord(Rules_GetState()->defence);
    case 1207: return SRV::NthOfKind(ACTOR_KIND_SECOND_COACH, 1);
    case 1208: return SRV::NthOfKind(ACTOR_KIND_SECOND_COACH, 2);
    case 1213: return Overlay_GetListedActor(SRV::Draw(3));
    case 1214: return SRV::FirstOfKind(ACTOR_KIND_MASCOT);
    case 1215: return SRV::FirstOfKind(ACTOR_KIND_MOP_BOY);
    case 1216: return SRV::NthOfKind(ACTOR_KIND_MOP_BOY, 2);
    case 1217: return Overlay_ResolveSubjectActor(SRV::Draw(2) == 1 ? 1215 : 1216);
    case 1224: return Overlay_GetListedActor2(SRV::Draw(6));
    case 1236: return Overlay_GetListedActor3(SRV::Draw(10));
    case 1259: return Actor_GetFirstActor();
    default: return nullptr;
  }
}

void* Overlay_ResolveSubjectObject(int32_t id) {
  if (id < 33 || id > OVERLAY_SUBJECT_LAST) return nullptr;
  if (id <= 42) {
    const TEAMDATA* team = id <= 37 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
    const int32_t entry = (id - 33) % 5;
    return team && entry < team->player_count ? team->players[entry].get() : nullptr;
  }
  if (id >= 270 && id <= 1102) return Overlay_FindGamePlayerByUniqueId(Overlay_GetFixedPlayerId(id));
  switch (id) {
    case 109:
    case 110: {
      // The side's player with the highest stat 7 above 0; first found wins ties.
      const TEAMDATA* team = id == 109 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
      PLAYERDATA* best = nullptr;
      int32_t best_value = 0;
      for (int32_t i = 0; team && i < team->player_count && i < 20; ++i) {
        PLAYERDATA* p = team->players[i].get();
        const int32_t v = p ? static_cast<int32_t>(Stats_GetPlayerValue(p, 7, 0, 0)) : 0;
        if (v > best_value) best = p, best_value = v;
      }
      return best;
    }
    case 219: return Overlay_FindMarqueePlayer();
    case 247: return GameMode_GetCareerPlayerInGame();
    default: return nullptr;
  }
}
