// The button icons over a user's team-mates while he holds the icon-pass
// or swap modifier or while a give-and-go is open (the button that passes
// to, or switches to, each of them), and the play-call buttons over every
// team-mate's head while a user calls a play. Four screen-pass HUD
// components; the first three keep one team state per on-court team. Also
// the button-sheet drawing they share. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

#include "gameplay/players/order/team_game_record.h"
#include "presentation/hud/hud_components.h"

struct GFX_SCENE_INSTANCE;
struct GFX_TEXTURE;

// The uv rectangle of cell 0..15 of a 4 x 4 button sheet.
void Presentation_GetButtonCell(int32_t cell, float* u0, float* v0, float* u1, float* v1);
// Draws button 0..7 of the sheet at a world point: its backing in the
// user's colour, then its face in white, centred on the point projected
// with the HUD's world view; nothing behind the eye, off the display or for
// a button outside 0..7. 1 when drawn.
int32_t Presentation_DrawButtonIcon(const KZVECTOR4* point, int32_t button, int32_t user_slot, GFX_TEXTURE* buttons);
// The sheet of a button-icon style: "passicons_360" for style 3, else "passicons".
uint32_t Presentation_GetButtonSheetName(int32_t style);
// The alternate texture of the slot-button icon (flags bit 1: a receiver
// far from his spot), "passicon_far", its icon in the top-left quarter.
constexpr uint32_t PRESENTATION_SLOT_ICON_ALTERNATE = Util_HashNameConst("passicon_far");
// The stand-alone button icon that gameplay and drill code draw over a
// player (the play art's pass icon over its receiver, `viewer` the
// passer): a cell of the play-call scene above his head in the GUI view at
// depth 100, the icon depth set with the match's world view. Flags bit 0:
// the cell of his court slot (an on-court player), else cell 0; bit 1: the
// alternate texture. Nothing for a null actor or viewer, without the
// scene, or with the point off the match view.
void Presentation_DrawSlotButtonIcon(GAME_ACTOR* actor, GAME_ACTOR* viewer, int32_t flags);

class BUTTON_ICON_TEAM_STATE {
 public:
  virtual ~BUTTON_ICON_TEAM_STATE() = default;
  virtual void Draw() = 0;
  virtual int32_t IsShownOver(GAME_ACTOR* actor) = 0;
  virtual void SelectSource() = 0;
  void Init(TEAM_GAME_RECORD* team);
  void Clear();
  void Update();
  GAME_ACTOR* GetSource() const { return source_; }
  GFX_TEXTURE* GetSheet() const { return sheet_; }
  int32_t GetStyle() const { return style_; }
  int32_t IsShownAt(int32_t court_slot) const { return court_slot >= 1 && court_slot <= 5 ? shown_[court_slot - 1] : 0; }

 protected:
  // The pass and swap rule (the give-and-go's adds its receiver test).
  int32_t IsShownOverCommon(GAME_ACTOR* actor, int32_t give_and_go);
  void DrawButtons(int32_t give_and_go);
  TEAM_GAME_RECORD* team_ = nullptr;
  GAME_ACTOR* source_ = nullptr;
  int32_t style_ = -1;
  GFX_TEXTURE* sheet_ = nullptr;
  int32_t shown_[5] = {};
};

class PASS_ICON_TEAM_STATE : public BUTTON_ICON_TEAM_STATE {
 public:
  void Draw() override { DrawButtons(0); }
  int32_t IsShownOver(GAME_ACTOR* actor) override { return IsShownOverCommon(actor, 0); }
  void SelectSource() override;
};
class SWAP_ICON_TEAM_STATE : public BUTTON_ICON_TEAM_STATE {
 public:
  void Draw() override { DrawButtons(0); }
  int32_t IsShownOver(GAME_ACTOR* actor) override { return IsShownOverCommon(actor, 0); }
  void SelectSource() override;
};
class GIVE_AND_GO_ICON_TEAM_STATE : public BUTTON_ICON_TEAM_STATE {
 public:
  void Draw() override { DrawButtons(1); }
  int32_t IsShownOver(GAME_ACTOR* actor) override { return IsShownOverCommon(actor, 1); }
  void SelectSource() override;
};

template <typename STATE>
class BUTTON_ICON_COMPONENT : public PlayerIconComponent {
 public:
  void Create() override {
    states_[0].Init(Player_GetTeamGameRecord(0));
    states_[1].Init(Player_GetTeamGameRecord(1));
  }
  void Release() override {
    states_[0].Clear();
    states_[1].Clear();
  }
  void Update(float) override {
    states_[0].Update();
    states_[1].Update();
  }
  void Draw() override {
    states_[0].Draw();
    states_[1].Draw();
  }
  int32_t IsVisible(GAME_ACTOR* actor) override {
    return states_[0].IsShownOver(actor) ? 1 : states_[1].IsShownOver(actor);
  }
  const STATE& GetState(int32_t side) const { return states_[side]; }

 private:
  STATE states_[2];
};

class PASS_ICON_COMPONENT : public BUTTON_ICON_COMPONENT<PASS_ICON_TEAM_STATE> {};
class SWAP_ICON_COMPONENT : public BUTTON_ICON_COMPONENT<SWAP_ICON_TEAM_STATE> {};
class GIVE_AND_GO_ICON_COMPONENT : public BUTTON_ICON_COMPONENT<GIVE_AND_GO_ICON_TEAM_STATE> {};

class PlayCallComponent : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    int32_t shown = 0;
    float time = 0.0f;
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  virtual int32_t IsPlayCallTarget(GAME_ACTOR* actor);
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }
  GAME_ACTOR* GetCaller() const { return caller_; }

 private:
  RECORD records_[PRESENTATION_HUD_SLOTS];
  GAME_ACTOR* caller_ = nullptr;
  GFX_SCENE_INSTANCE* scene_ = nullptr;
  GFX_TEXTURE* sheets_[2] = {};
};

PASS_ICON_COMPONENT& Presentation_GetPassIconComponent();
SWAP_ICON_COMPONENT& Presentation_GetSwapIconComponent();
GIVE_AND_GO_ICON_COMPONENT& Presentation_GetGiveAndGoIconComponent();
PlayCallComponent& Presentation_GetPlayCallComponent();
