// Four more HUD components: the pass target on the floor under the
// team-mate the user's ball handler aims a pass at, the off-ball play
// caller's icon over an off-ball play's target, the arrows at the screen
// edge that point at user players who have left the picture, and the
// ability badges (a strong rating, a streak, fatigue, an online state) shown
// for 2.25 s. The first three draw in the world pass, the badges in the
// screen pass. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/hud/hud_components.h"

struct GFX_SCENE_INSTANCE;
struct GFX_TEXTURE;

// Where an off-screen arrow goes for a player projected to (x, y) of a
// viewport (left, top, right, bottom), in front of the eye or behind it.
struct PRESENTATION_ARROW {
  int32_t drawn = 0;  // 0: the point is inside the viewport
  float x = 0.0f, y = 0.0f;
  float size = 0.0f;  // 25 at the edge down to 10 at 4000 beyond it
  int32_t angle = 0;  // 16-bit; the quad turns by angle + 32768
};
PRESENTATION_ARROW Presentation_PlaceOffscreenArrow(float x, float y, int32_t in_front, float left, float top,
                                                    float right, float bottom);

int32_t Presentation_ShouldShowPassTarget();
int32_t Presentation_ShouldShowOffballCaller();

class PassTargetComponent : public PlayerIconComponent {
 public:
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t GetState() const { return state_; }

 private:
  int32_t state_ = 0;  // 0 hidden, 2 shown
  GFX_SCENE_INSTANCE* scene_ = nullptr;
};

class OffballPlayCallerComponent : public PlayerIconComponent {
 public:
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t GetState() const { return state_; }

 private:
  int32_t state_ = 0;
  GFX_SCENE_INSTANCE* scene_ = nullptr;
};

class OFFSCREEN_ARROW_COMPONENT : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    int32_t state = 0;  // 0 hidden, 2 shown
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t IsVisible(GAME_ACTOR* actor) override;
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }

 private:
  RECORD records_[PRESENTATION_HUD_SLOTS];
  // The arrow scene "offscreen"; its quad takes the texture of that name.
  GFX_SCENE_INSTANCE* scene_ = nullptr;
};

constexpr int32_t PRESENTATION_BADGE_KINDS = 11;  // 0 none, 1..10
// The badge kind of the player now, first match of the badge table wins.
int32_t Presentation_GetAbilityKind(GAME_ACTOR* actor);

class PLAYER_ABILITY_COMPONENT : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    const void* player = nullptr;  // the actor's match player
    int32_t shown = 0;
    float shown_time = 0.0f;
    float anim_time = 0.0f;
    int32_t kind = 0;
    int32_t fade = 0;
    int32_t had_ball = 0;
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t IsVisible(GAME_ACTOR* actor) override;
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }
  // The badge's alpha from the record's shown time and fade flag.
  static int32_t GetAlpha(const RECORD& record);

 private:
  RECORD records_[PRESENTATION_HUD_SLOTS];
  GFX_SCENE_INSTANCE* scene_ = nullptr;
  GFX_TEXTURE* textures_[PRESENTATION_BADGE_KINDS] = {};
};

// Whether the player's badge record starts over.
int32_t Presentation_ShouldResetAbility(GAME_ACTOR* actor, const PLAYER_ABILITY_COMPONENT::RECORD& record);

PassTargetComponent& Presentation_GetPassTargetComponent();
OffballPlayCallerComponent& Presentation_GetOffballPlayCallerComponent();
OFFSCREEN_ARROW_COMPONENT& Presentation_GetOffscreenArrowComponent();
PLAYER_ABILITY_COMPONENT& Presentation_GetPlayerAbilityComponent();
