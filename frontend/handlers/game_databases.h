// The value databases through which UI scenes read the game being shown or
// played: "GAMEINFO" (the presented or the current scheduled game),
// "PT_SUBJECT" (presentation subjects that are players) and "SCORE" in the
// root database, and three nested ones a lookup hands out, each bound to
// one record: the game's facts, a player's control and his user's skill
// level. A nested database is shared: every lookup that hands it out
// rebinds it, so of two bindings in one frame the second wins. None of
// them lists keys (count 0); writes are refused. The objects live in the
// address window, where UI values can point. Main thread only.
#pragma once
#include <cstdint>

#include "ui/scene/ui_database.h"

struct USER_SLOT;
struct PLAYERDATA;
struct SCHEDULE_GAME;

constexpr uint32_t GAMEINFO_KEY_PROMO = 0x4747584Bu;   // the presentation's game
constexpr uint32_t GAMEINFO_KEY_ACTIVE = 0xBBE63B84u;  // the current scheduled game
constexpr uint32_t PLAYERDB_KEY_SKILL_LEVEL = 0x356DC8F1u;
// The two era colours of a historic matchup (ARGB, alpha 0xA5).
constexpr uint32_t GAMEINFO_COLOUR_SEVENTIES = 0xA5F5B13Au;
constexpr uint32_t GAMEINFO_COLOUR_OTHER_ERA = 0xA5FFFFFFu;

class UIDB_FRONTEND_DATABASE : public KZUISTATICDATABASE {
 public:
  int32_t Count() override { return 0; }
  uint32_t KeyAt(int32_t) override { return 0; }
};

class UIDB_GAMEINFO final : public UIDB_FRONTEND_DATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
};
class UIDB_SCORE final : public UIDB_FRONTEND_DATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
};
class UIDB_PTSUBJECTS final : public UIDB_FRONTEND_DATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
};

// Bound to a game; unbound (null) it answers for the chosen historic matchup.
class UIDB_GAMEINFO_SPECIFIC final : public UIDB_FRONTEND_DATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  SCHEDULE_GAME* game = nullptr;
};
class UIDB_PLAYER final : public UIDB_FRONTEND_DATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  const PLAYERDATA* player = nullptr;
};
class UIDB_SKILL_LEVEL final : public UIDB_FRONTEND_DATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  const USER_SLOT* profile = nullptr;
};

KZUIDATABASE* FrontEndPage_GetGameInfoDatabase();
KZUIDATABASE* FrontEndPage_GetSubjectDatabase();
KZUIDATABASE* FrontEndPage_GetScoreDatabase();
// The shared nested databases, as the lookups above last bound them.
UIDB_GAMEINFO_SPECIFIC* FrontEndPage_GetGameInfoSpecificDatabase();
UIDB_PLAYER* FrontEndPage_GetPlayerDatabase();
UIDB_SKILL_LEVEL* FrontEndPage_GetSkillLevelDatabase();

