// The native side of forms: the top-level window with its menu bar and client area.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DeviceContext.h"
#include "Forms.h"
#include "Menus.h"
#include "QtMenus.h"
#include "QtPeer.h"
#include "QtServices.h"

class QtFormPeer;

namespace {
// Qt puts the program's name into the window system's title of a window whose title is
// empty; a form's title is its caption, so an empty caption gives an empty title. On X11
// the title the window manager shows is _NET_WM_NAME (WM_NAME Qt leaves empty itself).
// The native window is the one of now: Qt makes a new one for another stacking (above
// others or not) when the window is shown again, unknown to the widget.
void KeepEmptyTitle(QWidget* W) {
  QWindow* Window = W->windowHandle();
  if (!W->windowTitle().isEmpty() || Window == nullptr || Window->handle() == nullptr) return;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* C = X11 != nullptr ? X11->connection() : nullptr;
  if (C == nullptr) return;
  auto Atom = [C](const char* Name) {
    xcb_intern_atom_reply_t* R = xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, std::strlen(Name), Name), nullptr);
    const xcb_atom_t A = R != nullptr ? R->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(R);
    return A;
  };
  static const xcb_atom_t Name = Atom("_NET_WM_NAME"), Utf8 = Atom("UTF8_STRING");
  xcb_change_property(C, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window->winId()), Name, Utf8, 8, 0, nullptr);
  xcb_flush(C);
}
}  // namespace

// The client area of a window; the mouse over it belongs to the form alone.
class QtClientWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mousePressEvent(QMouseEvent* E) override { E->accept(); }
  void mouseReleaseEvent(QMouseEvent* E) override { E->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* E) override { E->accept(); }
  void mouseMoveEvent(QMouseEvent* E) override { E->accept(); }
};

class QtFormWidget : public QWidget {
 public:
  QtFormWidget(TCustomForm* Form) : FForm(Form) {}
  QtFormPeer* Peer = nullptr;

 protected:
  void closeEvent(QCloseEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void moveEvent(QMoveEvent* E) override;
  void changeEvent(QEvent* E) override;

 private:
  TCustomForm* FForm;
};

class QtFormPeer : public QtControlPeer, public TFormPeer {
 public:
  QtFormPeer(TCustomForm* Form, QtFormWidget* W) : QtControlPeer(Form, W), FForm(Form) {
    W->Peer = this;
    FClient = new QtClientWidget(W);
    FClient->setAutoFillBackground(true);
    FClient->installEventFilter(this);
    FClient->setMouseTracking(true);
    W->setAttribute(Qt::WA_DeleteOnClose, false);
    StyleChanged();
  }

  void SetParentPeer(TControlPeer*) override {}

  void SetBounds(int Left, int Top, int Width, int Height) override {
    if (!FWidget) return;
    FProgrammatic = true;
    TRect C = FForm->ClientRect();
    int MenuH = FMenuBar != nullptr ? FForm->FrameMetrics().MenuBar : 0;
    const QSize Size(std::max(1, C.Width()), std::max(1, C.Height() + MenuH));
    // Only a sizeable frame lets the user change the size.
    const TFormBorderStyle B = FForm->BorderStyle();
    if (B == bsSingle || B == bsDialog || B == bsToolWindow) {
      FWidget->move(Left, Top);
      FWidget->setFixedSize(Size);
    } else {
      FWidget->setMinimumSize(0, 0);
      FWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      if (B == bsNone) {
        // Without a frame the window itself is at the bounds: set them as its geometry,
        // which also replaces what is left of an earlier frame (a window maximised before).
        FWidget->setGeometry(Left, Top, Size.width(), Size.height());
      } else {
        FWidget->move(Left, Top);
        FWidget->resize(Size);
      }
    }
    LayoutChildren();
    FProgrammatic = false;
  }

  void LayoutChildren() {
    TRect C = FForm->ClientRect();
    int MenuH = FMenuBar != nullptr ? FForm->FrameMetrics().MenuBar : 0;
    if (FMenuBar != nullptr) FMenuBar->setGeometry(0, 0, FWidget->width(), MenuH);
    FClient->setGeometry(0, MenuH, C.Width(), C.Height());
  }

  void SetVisible(bool Visible) override {
    if (!FWidget) return;
    FWidget->setVisible(Visible);
    if (!Visible) return;
    WatchNativeWindow();
    KeepEmptyTitle(FWidget);
  }

  void SetText(const std::string& Text) override {
    if (!FWidget) return;
    FWidget->setWindowTitle(QString::fromStdString(Text));
    KeepEmptyTitle(FWidget);
  }

  void SetColor(TColor Color) override {
    QPalette P = FClient->palette();
    P.setColor(QPalette::Window, ToQColor(Color));
    FClient->setPalette(P);
  }

  void SetModal(bool Modal) override {
    if (!FWidget) return;
    bool WasVisible = FWidget->isVisible();
    if (WasVisible) FWidget->hide();
    FWidget->setWindowModality(Modal ? Qt::ApplicationModal : Qt::NonModal);
    if (WasVisible) FWidget->show();
  }

  void StyleChanged() override {
    if (!FWidget) return;
    Qt::WindowFlags F = Qt::Window;
    switch (FForm->BorderStyle()) {
      case bsNone: F |= Qt::FramelessWindowHint; break;
      case bsDialog: F = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
      default: {
        F |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        TBorderIcons I = FForm->BorderIcons();
        if (I.Contains(biSystemMenu)) F |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (I.Contains(biMinimize)) F |= Qt::WindowMinimizeButtonHint;
        if (I.Contains(biMaximize)) F |= Qt::WindowMaximizeButtonHint;
        break;
      }
    }
    if (FForm->FormStyle() == fsStayOnTop) F |= Qt::WindowStaysOnTopHint;
    bool WasVisible = FWidget->isVisible();
    if (FWidget->windowFlags() != F) {
      FWidget->setWindowFlags(F);
      if (WasVisible) {
        FWidget->show();
        WatchNativeWindow();
        KeepEmptyTitle(FWidget);
      }
    }
    // The menu bar is rebuilt from the menu's current items.
    delete FMenuBar;
    FMenuBar = nullptr;
    if (FForm->Menu() != nullptr && FForm->Menu()->HasVisibleItems())
      FMenuBar = CreateMenuBarWidget(FForm->Menu(), FWidget);
    if (FMenuBar != nullptr) FMenuBar->show();
    SetBounds(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
    const Qt::WindowStates Sized = Qt::WindowMaximized | Qt::WindowMinimized;
    if (FForm->WindowState() == wsMaximized)
      FWidget->setWindowState(Qt::WindowMaximized);
    else if (FForm->WindowState() == wsMinimized)
      FWidget->setWindowState(Qt::WindowMinimized);
    else if (FWidget->windowState() & Sized)
      FWidget->setWindowState(FWidget->windowState() & ~Sized);
  }

  bool ClientOffset(TPoint& Offset) const override {
    // A window not on screen has no frame yet.
    QWindow* Window = FWidget ? FWidget->windowHandle() : nullptr;
    if (Window == nullptr || !FWidget->isVisible()) return false;
    QMargins Frame = Window->frameMargins();
    QPoint Client = FClient->mapTo(FWidget, QPoint(0, 0));
    Offset = Point(Frame.left() + Client.x(), Frame.top() + Client.y());
    return true;
  }

  QWidget* ChildContainer() const override { return FClient; }
  void ScrollPixels(int DX, int DY) override { FClient->scroll(DX, DY); }
  bool Programmatic() const { return FProgrammatic; }
  QWidget* Client() const { return FClient; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // A new native window (the first, or one made anew for another frame or stacking) has
    // its title from Qt before it is mapped.
    if (Watched == FWidget && Event->type() == QEvent::WinIdChange) KeepEmptyTitle(FWidget);
    if (FWidget && Watched == FWidget->windowHandle()) {
      if (Event->type() == QEvent::Expose) FollowNativeWindow(FWidget->windowHandle());
      return false;
    }
    return QtControlPeer::eventFilter(Watched, Event);
  }

 private:
  // Qt makes a new native window itself when the window's stacking changes (above others or
  // not) and keeps the geometry last reported for the old one; when the window manager's
  // first resize of the new one equals that, the window has it but the widget is not told.
  // A window is exposed after every resize: then the widget takes the window's geometry.
  void WatchNativeWindow() {
    if (QWindow* Window = FWidget->windowHandle()) Window->installEventFilter(this);
  }
  void FollowNativeWindow(QWindow* Window) {
    const QRect G = Window->geometry(), W = FWidget->geometry();
    if (G.size() != W.size()) {
      QResizeEvent E(G.size(), W.size());
      QCoreApplication::sendEvent(Window, &E);
    }
    if (G.topLeft() != W.topLeft()) {
      QMoveEvent E(G.topLeft(), W.topLeft());
      QCoreApplication::sendEvent(Window, &E);
    }
  }

  TCustomForm* FForm;
  QWidget* FClient = nullptr;
  QWidget* FMenuBar = nullptr;
  bool FProgrammatic = false;
};

void QtFormWidget::closeEvent(QCloseEvent* E) {
  // Closing is the class library's decision: the window stays until the form hides it.
  E->ignore();
  TCustomForm* F = FForm;
  Guarded([&] { F->WndClose(); });
}

void QtFormWidget::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  if (Peer == nullptr) return;
  if (Peer->Programmatic()) return;
  int MenuH = height() - Peer->Client()->height();
  if (Peer->Client()->y() > 0) MenuH = Peer->Client()->y();
  TCustomForm* F = FForm;
  int W = width();
  int H = height() - MenuH;
  Guarded([&] { F->WndResized(W, H); });
  Peer->LayoutChildren();
}

void QtFormWidget::moveEvent(QMoveEvent* E) {
  QWidget::moveEvent(E);
  if (Peer == nullptr || Peer->Programmatic()) return;
  // A window without frame is where its client area is; the widget's record of the frame
  // lags behind a frame taken away while the window was hidden.
  const QPoint P = windowFlags() & Qt::FramelessWindowHint ? geometry().topLeft() : pos();
  FForm->WndMoved(P.x(), P.y());
}

void QtFormWidget::changeEvent(QEvent* E) {
  QWidget::changeEvent(E);
  if (E->type() != QEvent::WindowStateChange) return;
  // The window system's maximising and restoring is the form's state too.
  const Qt::WindowStates S = windowState();
  FForm->WndStateChanged(S & Qt::WindowMinimized ? wsMinimized : S & Qt::WindowMaximized ? wsMaximized : wsNormal);
}

TControlPeer* QtWidgetSet::CreateFormPeer(TCustomForm* Form) { return new QtFormPeer(Form, new QtFormWidget(Form)); }
