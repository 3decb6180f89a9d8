// Ellipsis edit box: a one-line text box with a small button showing three dots inside
// its right edge. A click on the button raises OnEllipsisClick with the box as sender.
//
// The box is a multi-line edit with word wrap and the Enter key's line break switched
// off, because only a multi-line edit honours a formatting rectangle: the rectangle keeps
// the text clear of the button.
#pragma once

#include <string>

#include "StdCtrls.h"

class TShape;
class TSpeedButton;

class TCustomEllipsisEdit : public TCustomMemo {
 public:
  explicit TCustomEllipsisEdit(TComponent* AOwner);
  ~TCustomEllipsisEdit() override;

  // The button's hint; the button takes its tooltip switch from the box.
  std::string EllipsisHint() const;
  void SetEllipsisHint(const std::string& Value);

  // Raised by a click on the button; the sender is the box.
  TNotifyEvent OnEllipsisClick;

  // The box scales its own bounds and font only: the button keeps its 15 pixels.
  void ChangeScale(int M, int D) override;

 protected:
  void CreateWnd() override;
  void WMSize() override;
  bool WMSetCursor() override;
  void CMEnabledChanged() override;
  void CMEnter() override;
  // The handlers given to the button.
  void EllipsisButtonClick(TObject* Sender);
  void EllipsisButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The formatting rectangle: the client area less the button's width at the right.
  void SetEditRect();

 private:
  TShape* FStrip = nullptr;
  TSpeedButton* FButton = nullptr;
};

class TEllipsisEdit : public TCustomEllipsisEdit {
 public:
  explicit TEllipsisEdit(TComponent* AOwner) : TCustomEllipsisEdit(AOwner) {}
};
