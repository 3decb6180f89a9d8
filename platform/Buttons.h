// Speed buttons: graphic buttons with a glyph and a caption, flat or raised, single or in
// groups that stay down.
#pragma once

#include <memory>
#include <string>

#include "Controls.h"

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  // The glyph; its bottom-left pixel's colour is transparent. With NumGlyphs > 1 the
  // bitmap holds that many pictures side by side: up, disabled, pressed, down.
  TBitmap* Glyph() { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  TButtonState State() const { return FState; }

  void Paint() override;
  // A disabled button raises nothing.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMEnabledChanged() override;

  // From the peer: the mouse entered or left the button (a flat button lights up).
  void WndMouseEnter();
  void WndMouseLeave();

 protected:
  TControlPeer* CreatePeer() override;
  void TextChanged() override { Invalidate(); }

 private:
  void UpdateExclusive();
  void PaintGlyph(int X, int Y, TButtonState DrawState);
  int GlyphWidth() const;
  std::unique_ptr<TBitmap> FGlyph;
  int FNumGlyphs = 1;
  bool FFlat = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FDragging = false;
  bool FMouseInControl = false;
  TButtonState FState = bsUp;
};

// Registers TSpeedButton with the form reader (called by RegisterExtCtrlsClasses).
void RegisterButtonsClasses();
