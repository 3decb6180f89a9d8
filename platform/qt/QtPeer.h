// Qt peers of the class library's controls.
//
// A peer owns one QWidget (the control's window) and, for windowed controls, names the
// widget that holds the children's widgets. The class library pushes geometry and state
// into the peer; the peer's event filter turns real input on the widget into the class
// library's events, each under the application's exception guard.
#pragma once

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "Controls.h"
#include "DeviceContext.h"
#include "Forms.h"
#include "Toolkit.h"
#include "WinUser.h"

struct TCursorHandle {
  QCursor Cursor;
};

class QtControlPeer : public QObject, public TControlPeer {
 public:
  // Takes ownership of Widget (deleted with the peer unless Qt deleted it first).
  QtControlPeer(TControl* Control, QWidget* Widget);
  ~QtControlPeer() override;

  TControl* Control() const { return FControl; }
  QWidget* Widget() const { return FWidget; }

  void SetParentPeer(TControlPeer* Parent) override;
  void SetBounds(int Left, int Top, int Width, int Height) override;
  void SetVisible(bool Visible) override;
  void SetEnabled(bool Enabled) override;
  void SetFont(const TFont& Font) override;
  void SetColor(TColor Color) override;
  void SetHint(const std::string& Hint) override;
  void SetCursorShape(TCursor Cursor) override;
  void SetFocus() override;
  bool Focused() const override;
  void SetTabStop(bool TabStop) override;
  void BringToFront() override;
  void SendToBack() override;
  void Invalidate() override;
  void Repaint() override;
  void ScrollPixels(int DX, int DY) override;
  // The notch goes to the widget itself (a scroll area's viewport), as the wheel that Qt
  // delivers would.
  void DefaultMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  // Qt forgets which widget a held button belongs to when the widget is hidden: while the
  // control has the capture, the widget that took the press grabs the mouse again when it
  // is shown with the left button still held, until the release.
  void SetMouseCapture(bool Captured) override;

  // Where child controls' widgets go: the client widget.
  virtual QWidget* ChildContainer() const { return FWidget.data(); }
  // The container of a parent peer (every peer of this toolkit is a QtControlPeer).
  static QWidget* ContainerOf(TControlPeer* Parent);

  // Which events the filter turns into the class library's mouse events; peers of native
  // controls that raise their own clicks switch this off.
  void SetForwardMouse(bool On) { FForwardMouse = On; }
  // Whether the peer fills its background with the control's colour.
  void SetFillBackground(bool On);

  // The peer of the control a widget belongs to (walking up the widget parents).
  static QtControlPeer* FromWidget(QWidget* W);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // Mouse input on the widget (or a child widget without a peer of its own).
  virtual bool HandleMouse(QObject* Watched, QEvent* Event);

  TControl* FControl;
  QPointer<QWidget> FWidget;
  bool FForwardMouse = true;
  bool FFillBackground = true;
  // The widget that took the last left press, and whether the control has the capture.
  QPointer<QWidget> FPressed;
  bool FCaptured = false;
  TColor FColor = clBtnFace;
};

// A plain widget that paints its control through the control's Paint on a canvas.
class QtPaintWidget : public QWidget {
 public:
  explicit QtPaintWidget(TControl* Control);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  // The mouse belongs to the control under it: its parent does not see the event again.
  void mousePressEvent(QMouseEvent* E) override { E->accept(); }
  void mouseReleaseEvent(QMouseEvent* E) override { E->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* E) override { E->accept(); }
  void mouseMoveEvent(QMouseEvent* E) override { E->accept(); }
  TControl* FControl;
};

// The class library's canvas on a painter of a widget's size, for the drawing routines
// that the peers share with the controls (Frame3D).
class QtCanvas {
 public:
  QtCanvas(QPainter& Painter, const QWidget* Widget) : FDC(&Painter, Widget->width(), Widget->height()) {
    FCanvas.SetHandle(&FDC);
  }
  ~QtCanvas() { FCanvas.SetHandle(nullptr); }
  TCanvas* Canvas() { return &FCanvas; }

 private:
  TDeviceContext FDC;
  TCanvas FCanvas;
};

// Conversions and drawing shared by the peers.
QString ToQString(const std::string& S);
QRect ToQRect(const TRect& R);
TShiftState ShiftFromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons);
// The class library's button of a mouse event, and whether it has one.
TMouseButton ButtonFromQt(Qt::MouseButton Button);
bool KnownButton(Qt::MouseButton Button);
// The classic dotted focus rectangle.
void FocusRect(QPainter& P, const QRect& R);
// Sends an event to a widget past the application's key and wheel routing: the toolkit's
// own delivery of what the class library left to the native widget.
bool SendUnrouted(QWidget* Receiver, QEvent* Event);  // QtApplication.cpp
// Whether a key event is one of the toolkit's standard bindings Keys: the peers turn off
// the bindings that the original platform's control does not have.
bool IsStandardKey(const QKeyEvent* Event, std::initializer_list<QKeySequence::StandardKey> Keys);
// The Windows virtual-key code of a key event, 0 when it has none.
WORD VirtualKeyFromQt(int QtKey, Qt::KeyboardModifiers Mods);
QCursor CursorFor(TCursor Cursor);

// The widget currently answering the set-cursor message (the widget under the mouse).
QWidget* CurrentSetCursorWidget();
void SetCurrentSetCursorWidget(QWidget* W);

// The widget of a control's peer (for tests and the toolkit's own code); none without one.
QWidget* QtWidgetOf(const TControl* Control);

// Runs the class library's handler code under the application's exception guard; false
// when it ended with an exception.
template <class F>
bool Guarded(F&& Fn) {
  return Application->Guard(std::forward<F>(Fn));
}
