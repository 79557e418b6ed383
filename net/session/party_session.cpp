/*
 * Starts party sessions on top of GAME_SESSION and hands out the one party object the program
 * shares. Both party entry points meet in StartPartyThread, which refuses unless the session is
 * idle, stores the player's id and name, lays fixed party settings over the caller's parameters
 * and then starts the thread. The first state and the optional invite tell hosting from joining.
 * The two inherited start calls do nothing and return 0.
 */
#include "net/session/party_session.h"

#include "net/account/user_account.h"
#include "net/fields/field_list.h"
#include "net/log/tangler_log.h"

KZTANGLER::PARTY_SESSION* Tangler_GetPartySession() {
  // Built before the main routine and kept for the whole program.
  static KZTANGLER::PARTY_SESSION* party = new KZTANGLER::PARTY_SESSION;
  return party;
}

namespace KZTANGLER {

PARTY_SESSION::PARTY_SESSION() {
  is_party = 1;
  ReadSettings();
  // Comes after ReadSettings, so the copy holds game_port as the settings leave it.
  cached_public_port = game_port;
}

PARTY_SESSION::~PARTY_SESSION() = default;

int PARTY_SESSION::StartSession(const GAME_SESSION_PARAMS&) { return 0; }

int PARTY_SESSION::StartSessionFromInvite(const INVITE_RECORD&, const GAME_SESSION_PARAMS&) { return 0; }

int PARTY_SESSION::StartDestroy(uint32_t reason) { return GAME_SESSION::StartDestroy(reason); }

int PARTY_SESSION::StartParty(const GAME_SESSION_PARAMS& given) { return StartPartyThread(given, nullptr, SESSION_SEARCHING); }

int PARTY_SESSION::StartPartyFromInvite(const INVITE_RECORD& record, const GAME_SESSION_PARAMS& given) {
  return StartPartyThread(given, &record, SESSION_CREATING_FROM_INVITE);
}

int PARTY_SESSION::StartPartyThread(const GAME_SESSION_PARAMS& given, const INVITE_RECORD* invite_record,
                                    int32_t first_state) {
  constexpr const char* label = "KZTANGLER::PARTY_SESSION::StartParty";
  if (GetState() != SESSION_NONE) return 0;
  // A previous run may still be finishing its exit: let it end first.
  thread.Close();
  if (platform_session) return 0;
  Reset();
  const uint64_t id = Tangler_GetAccountU64(FIELD_USERID);
  if (id == 0) {
    TANGLER_LOG(label, "FAILED", "USERID");
    return 0;
  }
  const char* name = Tangler_GetAccountString(FIELD_GAMERTAG);
  if (!name || !name[0]) {
    TANGLER_LOG(label, "FAILED", "GAMERTAG");
    return 0;
  }
  own_id = id;
  Tangler_CopySessionName(own_name, name);
  if (invite_record) invite = *invite_record;
  // Working on a copy leaves the caller's parameters untouched. The property lists lose pointer
  // and count together, so the party thread keeps no pointer into the caller's lists.
  GAME_SESSION_PARAMS p = given;
  p.party = 1;
  p.is_private = 1;
  if (!invite_record) p.rematch = 1;
  p.NeverUseRelay = 0;
  p.AlwaysUseRelay = 1;
  p.arbitrated = 0;
  p.search_procedure = 0;
  p.search_result_count = 0;
  p.allocator = nullptr;
  p.extra_property_count = 0;
  p.extra_properties = nullptr;
  p.search_property_count = 0;
  p.search_properties = nullptr;
  p.reserved = 0;
  p.private_join = 1;
  p.user_index = 0;
  params = p;
  // Identity, invite and parameters are stored before the state moves. If the state is no longer
  // SESSION_NONE the start fails here with 0.
  if (!ChangeState(SESSION_NONE, first_state)) return 0;
  thread.session = this;
  return thread.Start("PartySessionThread", 0, reinterpret_cast<uintptr_t>(this), 1, 0x10000, 0, 1);
}

}  // namespace KZTANGLER
