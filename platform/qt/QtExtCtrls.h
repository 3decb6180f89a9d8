// What is shared by the peers of the standard and extra controls: the widget of a control
// that handles its own mouse input, and the peer of a windowed control whose client area
// sits inside a border.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "ExtCtrls.h"
#include "QtPeer.h"

// The widget of a control that takes the mouse itself: presses, moves and releases stop
// here instead of reaching the parent's window, as on the original platform. Reports the
// pointer entering and leaving.
class QtInputWidget : public QtPaintWidget {
 public:
  explicit QtInputWidget(TControl* Control) : QtPaintWidget(Control) {}
  std::function<void(bool Inside)> OnHover;

 protected:
  void mousePressEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void mouseDoubleClickEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void enterEvent(QEnterEvent* E) override;
  void leaveEvent(QEvent* E) override;
};

// The peer of a graphic control: painted by the control, with no background of its own.
class QtGraphicPeer : public QtControlPeer {
 public:
  explicit QtGraphicPeer(TControl* Control, QtInputWidget* Widget = nullptr);
};

// The border around a client area: a sunken edge of two pixels, or none.
class QtFrameWidget : public QWidget {
 public:
  explicit QtFrameWidget(TControl* Control) : FControl(Control) {}

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  TControl* FControl;
};

// A windowed control whose client area (the peer's widget, which holds the children) is
// placed inside a frame widget by the control's client rectangle.
class QtFramedPeer : public QtControlPeer, public TFramePeer {
 public:
  QtFramedPeer(TControl* Control, QWidget* Client);
  ~QtFramedPeer() override;

  void SetParentPeer(TControlPeer* Parent) override;
  void SetBounds(int Left, int Top, int Width, int Height) override;
  void SetVisible(bool Visible) override;
  void SetEnabled(bool Enabled) override;
  void BringToFront() override;
  void SendToBack() override;
  void Repaint() override;
  void FrameChanged() override;

 protected:
  QPointer<QtFrameWidget> FFrame;
};

