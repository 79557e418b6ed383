// The party session: a small private group of players who stay together
// between matches. It is a game session started only by its own two
// operations, which force it private, relayed, never arbitrated and (for
// the host) rematching; it runs on its own thread "PartySessionThread"
// and reads its port from its own setting. A game session that names it
// as linked party takes the party's members along: the party host
// publishes the game session in the party's state (offsets 808 to 863),
// and every member's game session waits for it and joins from it.
#pragma once
#include "net/session/game_session.h"

namespace KZTANGLER {

class PARTY_SESSION final : public GAME_SESSION {
 public:
  PARTY_SESSION();
  ~PARTY_SESSION() override;

  // A party starts only through StartParty and StartPartyFromInvite.
  int StartSession(const GAME_SESSION_PARAMS& params) override;
  int StartDestroy(uint32_t reason) override;
  int StartSessionFromInvite(const INVITE_RECORD& invite, const GAME_SESSION_PARAMS& params) override;

  // 1 when the thread started, else 0; this machine hosts.
  int StartParty(const GAME_SESSION_PARAMS& params);
  // Joins the party the record names.
  int StartPartyFromInvite(const INVITE_RECORD& invite, const GAME_SESSION_PARAMS& params);

 private:
  int StartPartyThread(const GAME_SESSION_PARAMS& params, const INVITE_RECORD* invite, int32_t first_state);
};

}  // namespace KZTANGLER

KZTANGLER::PARTY_SESSION* Tangler_GetPartySession();
