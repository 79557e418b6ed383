// The coach's clipboard panels: one class tree of 31 virtual operations (32
// from the highlight panel on, which adds SetRow), in a fixed slot order.
// The clipboard routes each input bit of a controller to one slot of the
// panel that controller owns. A panel is engaged when it is ready (it has
// run its first Update since Init), engaged and owned by a controller.
// Controllers are user slots 0..9; a controller matches an owner when it is
// the owner or its linked user slot is. Main thread only.
#pragma once
#include <cstdint>

class CoachsClipboardPanel {
 public:
  CoachsClipboardPanel(uint32_t own_hash, uint32_t kind_hash);
  virtual ~CoachsClipboardPanel();
  virtual int32_t Init();
  virtual int32_t Shutdown();
  virtual void Update(float dt);
  virtual void Engage(int32_t controller);
  virtual void Release(int32_t controller);
  virtual int32_t IsOwnedBy(int32_t controller) const;
  virtual int32_t RowBack(int32_t controller);
  virtual int32_t RowForward(int32_t controller);
  virtual int32_t ColumnBack(int32_t controller);
  virtual int32_t ColumnForward(int32_t controller);
  virtual int32_t RowBackAlt(int32_t controller);
  virtual int32_t RowForwardAlt(int32_t controller);
  virtual int32_t ColumnBackAlt(int32_t controller);
  virtual int32_t ColumnForwardAlt(int32_t controller);
  virtual int32_t Input400000(int32_t controller);
  virtual int32_t Input800000(int32_t controller);
  virtual int32_t Input100000(int32_t controller);
  virtual int32_t Input200000(int32_t controller);
  virtual int32_t Accept(int32_t controller);
  virtual int32_t AcceptAlt1(int32_t controller);
  virtual int32_t Back(int32_t controller);
  virtual int32_t AcceptAlt2(int32_t controller);
  virtual int32_t PagePrevious(int32_t controller);
  virtual int32_t PageNext(int32_t controller);
  virtual int32_t OptionBack(int32_t controller);
  virtual int32_t OptionForward(int32_t controller);
  virtual int32_t ColumnBackReleased(int32_t controller);
  virtual int32_t ColumnForwardReleased(int32_t controller);
  virtual int32_t ColumnBackAltReleased(int32_t controller);
  virtual int32_t ColumnForwardAltReleased(int32_t controller);

  int32_t IsEngaged() const { return ready && engaged ? 1 : 0; }

  int32_t ready = 0;
  int32_t engaged = 0;
  int32_t owner = -1;
  uint32_t own_hash;
  uint32_t kind_hash;
};

class CoachsClipboardPanel_GamePanel : public CoachsClipboardPanel {
 public:
  using CoachsClipboardPanel::CoachsClipboardPanel;
  ~CoachsClipboardPanel_GamePanel() override;
  int32_t Init() override;
  int32_t Shutdown() override;
  int32_t word = 0;
};

class CoachsClipboardPanel_HeatCheck : public CoachsClipboardPanel_GamePanel {
 public:
  using CoachsClipboardPanel_GamePanel::CoachsClipboardPanel_GamePanel;
  int32_t Back(int32_t controller) override;
};

// Holds the side's play category for the play-call overlay; not on the
// clipboard's ring, so nothing in the clipboard engages it.
class CoachsClipboardPanel_PlayCall : public CoachsClipboardPanel_GamePanel {
 public:
  using CoachsClipboardPanel_GamePanel::CoachsClipboardPanel_GamePanel;
  int32_t Init() override;
  int32_t Shutdown() override;
  void Engage(int32_t controller) override;
  void Release(int32_t controller) override;
  int32_t Accept(int32_t controller) override;
  int32_t AcceptAlt1(int32_t controller) override;
  int32_t Back(int32_t controller) override;
  int32_t AcceptAlt2(int32_t controller) override;
  int32_t OptionBack(int32_t controller) override;
  int32_t OptionForward(int32_t controller) override;
  int32_t category = 0;

 private:
  int32_t CallAndRelease(int32_t controller, int32_t play_slot);
  int32_t StepCategory(int32_t controller, int32_t step);
};

class CoachsClipboardPanel_HighlightPanel : public CoachsClipboardPanel_GamePanel {
 public:
  CoachsClipboardPanel_HighlightPanel(uint32_t own_hash, uint32_t kind_hash, int32_t rows);
  int32_t Init() override;
  int32_t Shutdown() override;
  void Update(float dt) override;
  void Engage(int32_t controller) override;
  void Release(int32_t controller) override;
  int32_t RowBack(int32_t controller) override;
  int32_t RowForward(int32_t controller) override;
  int32_t RowBackAlt(int32_t controller) override;
  int32_t RowForwardAlt(int32_t controller) override;
  int32_t Back(int32_t controller) override;
  // Clamps the row to 0..row count - 1 and gives the row count.
  virtual int32_t SetRow(int32_t row);
  int32_t row = -1;
  int32_t row_count;
};

// The column operations of the match-ups, coach-settings, coach-options and
// inbounding panels edit records of their own; the alternative inputs reach
// the same operations.
struct PLAYERDATA;
class CoachsClipboardPanel_Matchups : public CoachsClipboardPanel_HighlightPanel {
 public:
  using CoachsClipboardPanel_HighlightPanel::CoachsClipboardPanel_HighlightPanel;
  int32_t Init() override;
  int32_t Shutdown() override;
  void Engage(int32_t controller) override;
  void Release(int32_t controller) override;
  int32_t ColumnBack(int32_t controller) override;
  int32_t ColumnForward(int32_t controller) override;
  int32_t ColumnBackAlt(int32_t controller) override { return ColumnBack(controller); }
  int32_t ColumnForwardAlt(int32_t controller) override { return ColumnForward(controller); }
  int32_t Accept(int32_t controller) override;
  int32_t first_pick = -1;  // the row picked first for a swap
  int32_t column = -1;      // 0 swap, 1 instruction w2, 2 instruction w0
  PLAYERDATA* pairs[5][2] = {};  // {defender, opponent}
};

// The six coach settings (rows) of the controller's side; the floats are
// the snapshot of side 0's six settings, then side 1's, taken at each open.
class CoachsClipboardPanel_CoachSettings : public CoachsClipboardPanel_HighlightPanel {
 public:
  using CoachsClipboardPanel_HighlightPanel::CoachsClipboardPanel_HighlightPanel;
  int32_t Init() override;
  int32_t Shutdown() override;
  int32_t ColumnBack(int32_t controller) override;
  int32_t ColumnForward(int32_t controller) override;
  int32_t ColumnBackAlt(int32_t controller) override { return ColumnBack(controller); }
  int32_t ColumnForwardAlt(int32_t controller) override { return ColumnForward(controller); }
  int32_t ColumnBackReleased(int32_t controller) override;
  int32_t ColumnForwardReleased(int32_t controller) override;
  int32_t ColumnBackAltReleased(int32_t controller) override { return ColumnBackReleased(controller); }
  int32_t ColumnForwardAltReleased(int32_t controller) override { return ColumnForwardReleased(controller); }
  float snapshot[12] = {};
};

// The six on/off coach options (rows) of the controller's side.
class CoachsClipboardPanel_CoachOptions : public CoachsClipboardPanel_HighlightPanel {
 public:
  using CoachsClipboardPanel_HighlightPanel::CoachsClipboardPanel_HighlightPanel;
  int32_t ColumnBack(int32_t controller) override;
  int32_t ColumnForward(int32_t controller) override;
  int32_t ColumnBackAlt(int32_t controller) override { return ColumnBack(controller); }
  int32_t ColumnForwardAlt(int32_t controller) override { return ColumnForward(controller); }
};

class CoachsClipboardPanel_Substitutions : public CoachsClipboardPanel_HighlightPanel {
 public:
  using CoachsClipboardPanel_HighlightPanel::CoachsClipboardPanel_HighlightPanel;
  void Engage(int32_t controller) override;
  void Release(int32_t controller) override;
  int32_t IsOwnedBy(int32_t controller) const override;
  int32_t RowBack(int32_t controller) override;
  int32_t RowForward(int32_t controller) override;
  int32_t ColumnBack(int32_t controller) override;
  int32_t ColumnForward(int32_t controller) override;
  int32_t ColumnBackAlt(int32_t controller) override { return ColumnBack(controller); }
  int32_t ColumnForwardAlt(int32_t controller) override { return ColumnForward(controller); }
  int32_t OptionBack(int32_t controller) override;
  int32_t OptionForward(int32_t controller) override;
  int32_t Accept(int32_t controller) override;
  int32_t Back(int32_t controller) override;
};

// The inbounder, the receiver and the inbound play the user picks; the
// clipboard hands a plan with all three to the rules when it closes.
class CoachsClipboardPanel_Inbounding : public CoachsClipboardPanel_HighlightPanel {
 public:
  CoachsClipboardPanel_Inbounding(uint32_t own_hash, uint32_t kind_hash);
  ~CoachsClipboardPanel_Inbounding() override;
  int32_t Init() override;
  int32_t Shutdown() override;
  void Engage(int32_t controller) override;
  void Release(int32_t controller) override;
  int32_t ColumnBack(int32_t controller) override;
  int32_t ColumnForward(int32_t controller) override;
  int32_t ColumnBackAlt(int32_t controller) override { return ColumnBack(controller); }
  int32_t ColumnForwardAlt(int32_t controller) override { return ColumnForward(controller); }
  int32_t Accept(int32_t controller) override;
  int32_t HasAllPicks() const { return picks[0] >= 0 && picks[1] >= 0 && picks[2] >= 0 ? 1 : 0; }
  void ResetPicks() { picks[0] = picks[1] = picks[2] = -1; }
  int32_t column = -1;  // 0 inbounder, 1 receiver, 2 play
  int32_t picks[3] = {-1, -1, -1};
  int32_t spare = -1;  // always -1
};

// The controller's side: 0 home, 1 away (its user set-up, else its linked
// slot's), 2 none; 2 for controllers outside 0..9.
int32_t Overlay_GetControllerSide(int32_t controller);
// Owner o matches controller c: o is not -1 and is c or c's linked slot.
int32_t Overlay_ControllerMatchesOwner(int32_t controller, int32_t owner);
