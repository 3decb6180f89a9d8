// The native side of a control. The class library keeps the authoritative state of every
// control and pushes it to its peer; the peer (platform/qt/) owns the Qt widget and turns
// real input back into the class library's events. Nothing here includes Qt.
#pragma once

#include <string>

#include "Graphics.h"
#include "Types.h"

class TControl;

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  // The peer of the windowed control that now holds this one; none for a top-level window.
  virtual void SetParentPeer(TControlPeer* Parent) = 0;
  virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
  virtual void SetVisible(bool Visible) = 0;
  virtual void SetEnabled(bool Enabled) = 0;
  virtual void SetText(const std::string& Text) {}
  virtual void SetFont(const TFont& Font) {}
  virtual void SetColor(TColor Color) {}
  virtual void SetHint(const std::string& Hint) {}
  virtual void SetCursorShape(int Cursor) {}
  virtual void SetFocus() {}
  virtual bool Focused() const { return false; }
  virtual void SetTabStop(bool TabStop) {}
  virtual void BringToFront() {}
  virtual void SendToBack() {}
  // A window's style (frame, icons, menu bar, stays-on-top) changed.
  virtual void StyleChanged() {}
  // A window shown modally blocks input to the others.
  virtual void SetModal(bool Modal) {}
  // Schedules a repaint; Repaint paints at once; Update carries out a pending repaint now.
  virtual void Invalidate() = 0;
  virtual void Repaint() = 0;
  virtual void Update() = 0;
  // Moves the painted pixels of the client area (and the children) by DX, DY.
  virtual void ScrollPixels(int DX, int DY) {}
  // The native widget (a QWidget*), for peers that need one another's widgets.
  virtual void* NativeWidget() const = 0;
  // Where child controls' widgets go (the client widget; a QWidget*).
  virtual void* ChildContainer() const { return NativeWidget(); }
};
