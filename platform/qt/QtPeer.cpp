/*
 * Binds each control of the class library to a Qt widget and the widget's events back to the
 * control. A peer marks its widget with a property that holds its own address, so any widget finds
 * its peer by walking up its parents. The peer's event filter turns mouse moves, presses and
 * releases into set-cursor and mouse calls on the control, and context-menu and focus events into
 * the control's matching calls. For a paint widget, the control's canvas draws through the
 * widget's painter for the length of one paint event. Free functions convert rectangles, strings,
 * buttons, shift states, keys and cursors, and draw the dotted focus rectangle.
 */
#include "QtPeer.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "DeviceContext.h"
#include "Forms.h"
#include "QtServices.h"
#include "WinUser.h"

namespace {
// This is the dynamic property that holds the peer's address on its widget; FromWidget reads it.
const char* const PeerProperty = "merlo_peer";
// Being a QPointer, this reads as null once the remembered widget is destroyed.
QPointer<QWidget> SetCursorWidget;
}  // namespace

QWidget* CurrentSetCursorWidget() { return SetCursorWidget.data(); }
void SetCurrentSetCursorWidget(QWidget* W) { SetCursorWidget = W; }

// ---------------------------------------------------------------------------

QtControlPeer::QtControlPeer(TControl* Control, QWidget* Widget) : FControl(Control), FWidget(Widget) {
  // The address is stored as void*, so FromWidget can reach this peer from the widget or any
  // descendant.
  FWidget->setProperty(PeerProperty, QVariant::fromValue(static_cast<void*>(this)));
  FWidget->installEventFilter(this);
  // Mouse tracking sends moves without a button down, so the set-cursor step in eventFilter runs
  // on every move over the widget.
  FWidget->setMouseTracking(true);
  FWidget->hide();
  // Background fill starts on, so the widget paints FColor as its palette's window colour.
  SetFillBackground(true);
}

QtControlPeer::~QtControlPeer() {
  if (FWidget) {
    // The filter and property are removed first, so the widget's destruction reaches this peer
    // neither through eventFilter nor through FromWidget.
    FWidget->removeEventFilter(this);
    FWidget->setProperty(PeerProperty, QVariant());
    // The remembered set-cursor widget must not outlive the peer that set it.
    if (SetCursorWidget == FWidget) SetCursorWidget = nullptr;
    delete FWidget.data();
  }
}

QtControlPeer* QtControlPeer::FromWidget(QWidget* W) {
  // A part without a peer of its own maps to the nearest peer above it; the result is null when no
  // ancestor has one.
  for (; W != nullptr; W = W->parentWidget()) {
    QVariant V = W->property(PeerProperty);
    if (V.isValid()) return static_cast<QtControlPeer*>(V.value<void*>());
  }
  return nullptr;
}

QWidget* QtControlPeer::ContainerOf(TControlPeer* Parent) {
  // The cast assumes every parent peer passed in is a QtControlPeer; a null parent gives a null
  // container.
  return Parent != nullptr ? static_cast<QtControlPeer*>(Parent)->ChildContainer() : nullptr;
}

QWidget* QtWidgetOf(const TControl* Control) {
  auto* P = static_cast<QtControlPeer*>(Control->Peer());
  return P != nullptr ? P->Widget() : nullptr;
}

void QtControlPeer::SetParentPeer(TControlPeer* Parent) {
  if (!FWidget) return;
  // Reparenting hides a Qt widget, so the control's own visibility is restored afterward; with no
  // container, the widget stays hidden rather than becoming a window.
  bool WasVisible = FControl->Visible();
  QWidget* Container = ContainerOf(Parent);
  if (FWidget->parentWidget() != Container) FWidget->setParent(Container);
  SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
  if (Container != nullptr) FWidget->setVisible(WasVisible);
}

void QtControlPeer::SetBounds(int Left, int Top, int Width, int Height) {
  // Negative sizes clamp to zero, so a width of -5 gives 0.
  if (FWidget) FWidget->setGeometry(Left, Top, std::max(0, Width), std::max(0, Height));
}

void QtControlPeer::SetVisible(bool Visible) {
  if (!FWidget) return;
  // A child widget without a parent would become a window of its own.
  if (Visible && FWidget->parentWidget() == nullptr && !FWidget->isWindow()) return;
  FWidget->setVisible(Visible);
}

void QtControlPeer::SetEnabled(bool Enabled) {
  if (FWidget) FWidget->setEnabled(Enabled);
}

void QtControlPeer::SetFont(const TFont& Font) {
  if (FWidget) FWidget->setFont(ToQFont(Font));
}

void QtControlPeer::SetFillBackground(bool On) {
  FFillBackground = On;
  if (!FWidget) return;
  FWidget->setAutoFillBackground(On);
  // Turning fill on reapplies the stored colour; while fill is off, SetColor only records the
  // colour.
  if (On) SetColor(FColor);
}

void QtControlPeer::SetColor(TColor Color) {
  FColor = Color;
  if (!FWidget || !FFillBackground) return;
  QPalette P = FWidget->palette();
  P.setColor(QPalette::Window, ToQColor(Color));
  FWidget->setPalette(P);
}

void QtControlPeer::SetHint(const std::string& Hint) {
  if (FWidget) FWidget->setToolTip(QString::fromStdString(Hint));
}

void QtControlPeer::SetCursorShape(TCursor Cursor) {
  if (!FWidget) return;
  // crDefault removes the widget's own cursor, so the parent's cursor shows.
  if (Cursor == crDefault)
    FWidget->unsetCursor();
  else
    FWidget->setCursor(CursorFor(Cursor));
}

void QtControlPeer::SetFocus() {
  if (FWidget) {
    FWidget->activateWindow();
    FWidget->setFocus(Qt::OtherFocusReason);
  }
}

bool QtControlPeer::Focused() const { return FWidget && FWidget->hasFocus(); }

void QtControlPeer::SetTabStop(bool TabStop) {
  // A control without a tab stop can still take the focus by a click.
  if (FWidget) FWidget->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void QtControlPeer::BringToFront() {
  if (!FWidget) return;
  FWidget->raise();
  // Only a top-level widget is activated; a child only moves up among its siblings.
  if (FWidget->isWindow()) FWidget->activateWindow();
}

void QtControlPeer::SendToBack() {
  if (FWidget) FWidget->lower();
}

void QtControlPeer::Invalidate() {
  if (FWidget) FWidget->update();
}

void QtControlPeer::Repaint() {
  // The widget paints at once, unlike the queued update of Invalidate, and a hidden widget is not
  // painted.
  if (FWidget && FWidget->isVisible()) FWidget->repaint();
}

void QtControlPeer::ScrollPixels(int DX, int DY) {
  // The child container is scrolled, which moves its children along with its painted contents.
  if (QWidget* C = ChildContainer()) C->scroll(DX, DY);
}

void QtControlPeer::DefaultMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  QWidget* W = FWidget.data();
  if (W == nullptr) return;
  // A scroll area takes wheel events on its viewport, so the event is sent there.
  if (auto* Area = qobject_cast<QAbstractScrollArea*>(W)) W = Area->viewport();
  Qt::KeyboardModifiers Mods;
  if (Shift.Contains(ssShift)) Mods |= Qt::ShiftModifier;
  if (Shift.Contains(ssCtrl)) Mods |= Qt::ControlModifier;
  if (Shift.Contains(ssAlt)) Mods |= Qt::AltModifier;
  Qt::MouseButtons Buttons;
  if (Shift.Contains(ssLeft)) Buttons |= Qt::LeftButton;
  if (Shift.Contains(ssRight)) Buttons |= Qt::RightButton;
  if (Shift.Contains(ssMiddle)) Buttons |= Qt::MiddleButton;
  // MousePos is in screen coordinates, and the local position is mapped from it.
  const QPointF Global(MousePos.X, MousePos.Y);
  // There is no pixel delta, and the angle delta is vertical only, set to WheelDelta.
  QWheelEvent E(W->mapFromGlobal(Global), Global, QPoint(), QPoint(0, WheelDelta), Buttons, Mods, Qt::NoScrollPhase,
                false);
  SendUnrouted(W, &E);
}

void QtControlPeer::SetMouseCapture(bool Captured) {
  FCaptured = Captured;
  // Only a grab held by this peer's pressed part is released; a grab by another widget stays.
  if (!Captured && FPressed && QWidget::mouseGrabber() == FPressed) FPressed->releaseMouse();
}

bool QtControlPeer::HandleMouse(QObject* Watched, QEvent* Event) {
  auto* W = qobject_cast<QWidget*>(Watched);
  // A disabled control takes no mouse input (the filter sees the events all the same).
  if (W == nullptr || !W->isEnabled()) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      auto* M = static_cast<QMouseEvent*>(Event);
      // The point is mapped from the part that got the event into the peer's widget, so inner
      // parts report in the control's coordinates.
      QPoint P = W->mapTo(FWidget, M->position().toPoint());
      TShiftState Shift = ShiftFromQt(M->modifiers(), M->buttons());
      TMouseButton B = ButtonFromQt(M->button());
      // ButtonFromQt turns any other button into left, so Known keeps extra buttons from making
      // mouse-down or mouse-up calls; their moves still pass.
      bool Known = KnownButton(M->button());
      TControl* C = FControl;
      // The part that took the left press is kept, so a capture can later grab the mouse for it.
      if (Event->type() == QEvent::MouseButtonPress && M->button() == Qt::LeftButton) FPressed = W;
      // A grab whose release went elsewhere (to a menu that took the mouse) ends at the
      // first move without the button.
      if (Event->type() == QEvent::MouseMove && !(M->buttons() & Qt::LeftButton) && QWidget::mouseGrabber() == W)
        Guarded([&] { C->SetMouseCapture(false); });
      if (Event->type() == QEvent::MouseMove) {
        Guarded([&] { C->WndMouseMove(Shift, P.x(), P.y()); });
      } else if (Known && Event->type() == QEvent::MouseButtonRelease) {
        Guarded([&] { C->WndMouseUp(B, Shift, P.x(), P.y()); });
      } else if (Known) {
        bool Double = Event->type() == QEvent::MouseButtonDblClick;
        Guarded([&] { C->WndMouseDown(B, Shift, P.x(), P.y(), Double); });
      }
      // Returning false lets the widget handle the event after the control has seen it.
      return false;
    }
    default:
      return false;
  }
}

bool QtControlPeer::eventFilter(QObject* Watched, QEvent* Event) {
  TControl* C = FControl;
  switch (Event->type()) {
    case QEvent::Show:
      // A widget shown while the control holds the capture and the left button is still down grabs
      // the mouse for the pressed part.
      if (Watched == FWidget && FCaptured && FPressed && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        FPressed->grabMouse();
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      if (Event->type() == QEvent::MouseMove) {
        // The set-cursor message: the control may set the cursor itself.
        SetCurrentSetCursorWidget(FWidget);
        bool Set = false;
        Guarded([&] { Set = C->WMSetCursor(); });
        // When the control sets no cursor itself, its Cursor property applies.
        if (!Set) SetCursorShape(C->Cursor());
      }
      // Only a peer with FForwardMouse set passes mouse events to the control; for others the
      // filter stops at the cursor.
      if (FForwardMouse) return HandleMouse(Watched, Event);
      return false;
    case QEvent::ContextMenu: {
      auto* E = static_cast<QContextMenuEvent*>(Event);
      bool Opened = false;
      TPoint At = Point(E->globalPos().x(), E->globalPos().y());
      // A command chosen from the menu that fails ends there: the press is done with, and
      // does not go on to the parents' menus.
      bool Done = Guarded([&] { Opened = C->WndContextMenu(At); });
      // When no menu opened and the handler did not fail, the event goes on to the parents'
      // widgets.
      if (Opened || !Done) {
        E->accept();
        return true;
      }
      return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      // The focus on the widget or on a part of it without a peer of its own (a radio
      // group's buttons) is the control's; its form tells entering from focus that only
      // passes (the window's activation, a menu, another part of the same control).
      auto* W = dynamic_cast<TWinControl*>(C);
      auto* Part = qobject_cast<QWidget*>(Watched);
      // A focus event on a part that belongs to a nested peer is left to that peer.
      if (W == nullptr || Part == nullptr || FromWidget(Part) != this) return false;
      if (Event->type() == QEvent::FocusIn)
        Guarded([&] { W->WndFocusIn(); });
      else
        Guarded([&] { W->WndFocusOut(); });
      return false;
    }
    default:
      return false;
  }
}

TControlPeer* QtWidgetSet::CreateControlPeer(TControl* Control) {
  return new QtControlPeer(Control, new QtPaintWidget(Control));
}

// ---------------------------------------------------------------------------

QtPaintWidget::QtPaintWidget(TControl* Control) : FControl(Control) {}

void QtPaintWidget::paintEvent(QPaintEvent* Event) {
  TCanvas* Canvas = nullptr;
  if (auto* G = dynamic_cast<TGraphicControl*>(FControl)) Canvas = G->Canvas();
  // A custom control is checked after a graphic control; any other control has no canvas and is
  // not painted here.
  if (auto* W = dynamic_cast<TCustomControl*>(FControl)) Canvas = W->Canvas();
  if (Canvas == nullptr) return;
  QPainter P(this);
  // Drawing is limited to what needs painting: a picture far larger than its visible part
  // (a 24-megapixel picture at full size) is stretched only where it shows.
  P.setClipRegion(Event->region());
  // The device context spans the whole widget, while the clip limits what is actually drawn.
  TDeviceContext DC(&P, width(), height());
  // The canvas holds the context only during Paint and is detached afterward, since the context
  // and painter are local to this event.
  Canvas->SetHandle(&DC);
  // The control's font is copied into the canvas before each paint.
  Canvas->Font()->Assign(FControl->Font());
  TControl* C = FControl;
  Guarded([&] { C->Paint(); });
  Canvas->SetHandle(nullptr);
}

// ---------------------------------------------------------------------------

QString ToQString(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

// The rectangle is built from width and height, because QRect's right edge is left plus width
// minus one.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

TMouseButton ButtonFromQt(Qt::MouseButton Button) {
  // Any button other than right and middle becomes left; KnownButton tells when that mapping does
  // not apply.
  return Button == Qt::RightButton ? mbRight : Button == Qt::MiddleButton ? mbMiddle : mbLeft;
}

bool KnownButton(Qt::MouseButton Button) {
  return Button == Qt::LeftButton || Button == Qt::RightButton || Button == Qt::MiddleButton;
}

void FocusRect(QPainter& P, const QRect& R) {
  // Every other pixel of the outline inverted, as the classic focus rectangle draws it, so
  // that it shows on any background (the selection colour too); each pixel once.
  if (R.width() <= 0 || R.height() <= 0) return;
  QVector<QPoint> Dots;
  auto Dot = [&](int X, int Y) {
    // Only pixels with an even distance from the top-left corner are kept; for a 4 by 3 rectangle
    // at (0,0) these are (0,0), (2,0), (3,1), (0,2) and (2,2).
    if (((X - R.left()) + (Y - R.top())) % 2 == 0) Dots.append(QPoint(X, Y));
  };
  for (int X = R.left(); X <= R.right(); ++X) {
    Dot(X, R.top());
    // A rectangle one row high does not add that row twice, since a second inversion would erase
    // it.
    if (R.bottom() != R.top()) Dot(X, R.bottom());
  }
  // The corners come from the row loops, so the side columns run only between them.
  for (int Y = R.top() + 1; Y < R.bottom(); ++Y) {
    Dot(R.left(), Y);
    if (R.right() != R.left()) Dot(R.right(), Y);
  }
  P.save();
  P.setRenderHint(QPainter::Antialiasing, false);
  // A NOT-destination raster operation with a zero-width pen inverts each pixel whatever its
  // colour.
  P.setCompositionMode(QPainter::RasterOp_NotDestination);
  P.setPen(QPen(Qt::black, 0));
  P.drawPoints(Dots.constData(), static_cast<int>(Dots.size()));
  P.restore();
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons) {
  TShiftState S;
  if (Mods & Qt::ShiftModifier) S << ssShift;
  if (Mods & Qt::ControlModifier) S << ssCtrl;
  if (Mods & Qt::AltModifier) S << ssAlt;
  if (Buttons & Qt::LeftButton) S << ssLeft;
  if (Buttons & Qt::RightButton) S << ssRight;
  if (Buttons & Qt::MiddleButton) S << ssMiddle;
  return S;
}

bool IsStandardKey(const QKeyEvent* Event, std::initializer_list<QKeySequence::StandardKey> Keys) {
  return std::any_of(Keys.begin(), Keys.end(), [Event](QKeySequence::StandardKey K) { return Event->matches(K); });
}

WORD VirtualKeyFromQt(int K, Qt::KeyboardModifiers Mods) {
  bool Keypad = (Mods & Qt::KeypadModifier) != 0;
  if (Keypad) {
    // Keypad keys with Num Lock on arrive as digits; with it off as navigation keys.
    if (K >= Qt::Key_0 && K <= Qt::Key_9) return static_cast<WORD>(VK_NUMPAD0 + (K - Qt::Key_0));
    switch (K) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma: return VK_DECIMAL;
      case Qt::Key_Slash: return VK_DIVIDE;
      default: break;
    }
  }
  // Letters and digits map to their ASCII codes, so Key_C gives 'C'.
  if (K >= Qt::Key_A && K <= Qt::Key_Z) return static_cast<WORD>('A' + (K - Qt::Key_A));
  if (K >= Qt::Key_0 && K <= Qt::Key_9) return static_cast<WORD>('0' + (K - Qt::Key_0));
  // F1 to F24 run consecutively in both sets, so Key_F5 gives VK_F1 + 4.
  if (K >= Qt::Key_F1 && K <= Qt::Key_F24) return static_cast<WORD>(VK_F1 + (K - Qt::Key_F1));
  switch (K) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    // Off the keypad, plus, minus, comma and period map to the main keyboard's OEM keys.
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    // An unmapped key gives 0.
    default: return 0;
  }
}

QCursor CursorFor(TCursor Cursor) {
  switch (Cursor) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crArrow: return QCursor(Qt::ArrowCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crUpArrow: return QCursor(Qt::UpArrowCursor);
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crDrag: return QCursor(Qt::DragMoveCursor);
    case crNoDrop:
    case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: break;
  }
  // Other positive values look up cursors registered with Screen; anything else, or a lookup that
  // finds none, gives the arrow.
  if (Cursor > 0 && Screen != nullptr)
    if (HCURSOR H = Screen->Cursors(Cursor)) return H->Cursor;
  return QCursor(Qt::ArrowCursor);
}
