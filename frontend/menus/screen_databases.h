// The front-end screens' value databases that the UI's root database lists
// under "GAMEINFO", "PT_SUBJECT" and "SCORE". Until the screens behind them
// exist, each reports every key as found with the empty value (so a path
// through them reads as the empty value, never as not found) and lists no
// keys. The objects live in the address window, where UI values can point.
#pragma once

#include "ui/scene/ui_database.h"

class UIDB_SCREEN_DATABASE : public KZUISTATICDATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  int32_t Count() override { return 0; }
  uint32_t KeyAt(int32_t) override { return 0; }
};
class UIDB_PTSUBJECTS final : public UIDB_SCREEN_DATABASE {};
class UIDB_GAMEINFO final : public UIDB_SCREEN_DATABASE {};
class UIDB_SCORE final : public UIDB_SCREEN_DATABASE {};

KZUIDATABASE* FrontEnd_GetGameInfoDatabase();
KZUIDATABASE* FrontEnd_GetSubjectDatabase();
KZUIDATABASE* FrontEnd_GetScoreDatabase();
