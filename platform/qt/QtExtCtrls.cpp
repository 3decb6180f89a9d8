// Qt peers of the panels, splitters, scroll boxes, bevels, shapes, images and speed
// buttons, and what the peers of the standard controls share.
#include "QtExtCtrls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "Buttons.h"
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "QtServices.h"
#include "StdCtrls.h"

// ---------------------------------------------------------------------------
// QtInputWidget

void QtInputWidget::mousePressEvent(QMouseEvent* E) { E->accept(); }
// Accepting each mouse event keeps Qt from passing it on to the parent widget.
void QtInputWidget::mouseReleaseEvent(QMouseEvent* E) { E->accept(); }
void QtInputWidget::mouseDoubleClickEvent(QMouseEvent* E) { E->accept(); }
void QtInputWidget::mouseMoveEvent(QMouseEvent* E) { E->accept(); }

// The base class handles the event first; OnHover is told true on enter and false on leave, and
// only when it is set.
void QtInputWidget::enterEvent(QEnterEvent* E) {
  QtPaintWidget::enterEvent(E);
  if (OnHover) OnHover(true);
}

void QtInputWidget::leaveEvent(QEvent* E) {
  QtPaintWidget::leaveEvent(E);
  if (OnHover) OnHover(false);
}

// When no widget is passed, the control gets a plain QtInputWidget.
QtGraphicPeer::QtGraphicPeer(TControl* Control, QtInputWidget* Widget)
    : QtControlPeer(Control, Widget != nullptr ? Widget : new QtInputWidget(Control)) {
  // A graphic control paints what it covers; the parent shows through the rest.
  SetFillBackground(false);
}

// ---------------------------------------------------------------------------
// Framed windowed controls

void QtFrameWidget::paintEvent(QPaintEvent* /*E*/) {
  // Borders narrower than 2 paint no frame, so the client area fills whatever the frame widget
  // shows.
  int B = FControl->ClientBorder();
  if (B < 2) return;
  QPainter P(this);
  QtCanvas Canvas(P, this);
  // The sunken edge of a client area: shadow and dark shadow above left, highlight and
  // light below right.
  TRect Frame = Bounds(0, 0, width(), height());
  Frame3D(Canvas.Canvas(), Frame, clBtnShadow, clBtnHighlight, 1);
  Frame3D(Canvas.Canvas(), Frame, cl3DDkShadow, cl3DLight, 1);
}

// FFrame is the outer widget that covers the whole control, and the client widget becomes its
// child, inset by the border. The frame stays hidden until SetParentPeer gives it a container.
QtFramedPeer::QtFramedPeer(TControl* Control, QWidget* Client)
    : QtControlPeer(Control, Client), FFrame(new QtFrameWidget(Control)) {
  FFrame->hide();
  Client->setParent(FFrame);
  Client->show();
}

// FFrame is deleted here, so the client widget parented to it goes with it. The QPointer reads
// null if Qt already destroyed the frame.
QtFramedPeer::~QtFramedPeer() {
  // The control is going: nothing from the dying widgets may reach it.
  if (FWidget) FWidget->removeEventFilter(this);
  delete FFrame.data();
}

// Reparenting comes before SetBounds so the geometry applies in the new container. Visibility is
// restored from the control only when there is a container.
void QtFramedPeer::SetParentPeer(TControlPeer* Parent) {
  if (!FFrame) return;
  bool WasVisible = FControl->Visible();
  QWidget* Container = ContainerOf(Parent);
  if (FFrame->parentWidget() != Container) FFrame->setParent(Container);
  SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
  if (Container != nullptr) FFrame->setVisible(WasVisible);
}

// The frame gets the full outer rect, clamped to non-negative sizes. The client sits at (B, B)
// with ClientRect's size; for example, with B = 2 its top-left is at (2, 2) inside the frame.
void QtFramedPeer::SetBounds(int Left, int Top, int Width, int Height) {
  if (!FFrame) return;
  FFrame->setGeometry(Left, Top, std::max(0, Width), std::max(0, Height));
  int B = FControl->ClientBorder();
  TRect C = FControl->ClientRect();
  if (FWidget) FWidget->setGeometry(B, B, C.Width(), C.Height());
}

void QtFramedPeer::SetVisible(bool Visible) {
  if (!FFrame) return;
  // A parentless widget shown by Qt becomes a top-level window, so showing waits until
  // SetParentPeer has given the frame a container.
  if (Visible && FFrame->parentWidget() == nullptr) return;
  FFrame->setVisible(Visible);
}

void QtFramedPeer::SetEnabled(bool Enabled) {
  if (FFrame) FFrame->setEnabled(Enabled);
}

void QtFramedPeer::BringToFront() {
  if (FFrame) FFrame->raise();
}

void QtFramedPeer::SendToBack() {
  if (FFrame) FFrame->lower();
}

// Repaints immediately, and only when the frame is visible.
void QtFramedPeer::Repaint() {
  if (FFrame && FFrame->isVisible()) FFrame->repaint();
}

// Recomputes the geometry so the client moves inside a border of a new width, then schedules a
// repaint of the frame itself.
void QtFramedPeer::FrameChanged() {
  SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
  if (FFrame) FFrame->update();
}

// Containers pair a client input widget with the frame built by QtFramedPeer.
TControlPeer* QtWidgetSet::CreateContainerPeer(TWinControl* Control) {
  return new QtFramedPeer(Control, new QtInputWidget(Control));
}

// ---------------------------------------------------------------------------
// Graphic controls

TControlPeer* QtWidgetSet::CreateGraphicPeer(TGraphicControl* Control) { return new QtGraphicPeer(Control); }

namespace {

class QtSplitterPeer : public QtGraphicPeer, public TSplitterPeer {
 public:
  explicit QtSplitterPeer(TSplitter* S) : QtGraphicPeer(S) {}
  // FLine is a child of the splitter widget's parent rather than of the splitter peer, so it is
  // deleted here; the QPointer is null if Qt already deleted it with that parent.
  ~QtSplitterPeer() override { delete FLine.data(); }

  // The line is created on first use as a sibling of the splitter's widget and ignores the mouse,
  // so drag input still reaches the splitter. raise keeps it above the other siblings. Without a
  // widget or parent nothing is shown.
  void ShowDragLine(const TRect& R) override {
    if (!FWidget || FWidget->parentWidget() == nullptr) return;
    if (!FLine) {
      FLine = new QWidget(FWidget->parentWidget());
      FLine->setAttribute(Qt::WA_TransparentForMouseEvents);
      FLine->setAutoFillBackground(true);
      QPalette P = FLine->palette();
      P.setBrush(QPalette::Window, QBrush(Qt::black, Qt::Dense4Pattern));
      FLine->setPalette(P);
    }
    FLine->setGeometry(R.Left, R.Top, R.Width(), R.Height());
    FLine->show();
    FLine->raise();
  }

  void HideDragLine() override {
    if (FLine) FLine->hide();
  }

 private:
  QPointer<QWidget> FLine;
};

// The image's widget runs a pending decode right after the paint that found it waiting.
class QtImageWidget : public QtInputWidget {
 public:
  explicit QtImageWidget(TImage* Image) : QtInputWidget(Image), FImage(Image) {}

 protected:
  // The widget paints first; when TakeDecodeRequest reports a pending request, DecodePicture is
  // queued with a zero-delay timer so it runs after this paint event returns. Because the timer is
  // tied to this widget, it is dropped if the widget is destroyed first.
  void paintEvent(QPaintEvent* E) override {
    QtInputWidget::paintEvent(E);
    if (!FImage->TakeDecodeRequest()) return;
    TImage* I = FImage;
    QTimer::singleShot(0, this, [I] { Guarded([&] { I->DecodePicture(); }); });
  }

 private:
  TImage* FImage;
};

}  // namespace

TControlPeer* QtWidgetSet::CreateSplitterPeer(TSplitter* Splitter) { return new QtSplitterPeer(Splitter); }

TControlPeer* QtWidgetSet::CreateImagePeer(TImage* Image) { return new QtGraphicPeer(Image, new QtImageWidget(Image)); }

TControlPeer* QtWidgetSet::CreateSpeedButtonPeer(TSpeedButton* Button) {
  auto* W = new QtInputWidget(Button);
  // Hover changes on the button's widget become WndMouseEnter or WndMouseLeave calls on the speed
  // button.
  W->OnHover = [Button](bool Inside) { Guarded([&] { Inside ? Button->WndMouseEnter() : Button->WndMouseLeave(); }); };
  return new QtGraphicPeer(Button, W);
}
