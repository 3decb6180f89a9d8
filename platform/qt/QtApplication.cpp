// The native application: the message loop and timers, key and wheel routing in the
// manner of the original platform, the program's icon, the screen and cursors.
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>

#include "DeviceContext.h"
#include "Forms.h"
#include "QtPeer.h"
#include "QtServices.h"

// ---------------------------------------------------------------------------
// Key and wheel routing

namespace {

// Keys and the wheel are routed when Qt first delivers them, before Qt passes an
// ignored event on to the parents.
class QtInputRouter {
 public:
  bool Route(QObject* Receiver, QEvent* Event) {
    // An open menu (or the menu bar in its keyboard mode) takes the keys and the wheel for
    // itself; the form's key and wheel handlers do not see them.
    if (qobject_cast<QMenu*>(Receiver) != nullptr || qobject_cast<QMenuBar*>(Receiver) != nullptr) return false;
    switch (Event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Key(Receiver, static_cast<QKeyEvent*>(Event));
      case QEvent::Wheel:
        return Wheel(Receiver, static_cast<QWheelEvent*>(Event));
      default:
        return false;
    }
  }

 private:
  // The peer of the control a widget belongs to, within the widget's own window: a Qt
  // dialog or menu opened over a form is no part of it, and its keys are its own.
  static QtControlPeer* PeerInWindow(QWidget* W) {
    QtControlPeer* P = W != nullptr ? QtControlPeer::FromWidget(W) : nullptr;
    if (P == nullptr || P->Widget() == nullptr || P->Widget()->window() != W->window()) return nullptr;
    return P;
  }

  static TWinControl* WinControlOf(QObject* Watched) {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (W == nullptr) return nullptr;
    for (QtControlPeer* P = PeerInWindow(W); P != nullptr;) {
      if (auto* WC = dynamic_cast<TWinControl*>(P->Control())) return WC;
      QWidget* Up = P->Widget() != nullptr ? P->Widget()->parentWidget() : nullptr;
      P = Up != nullptr ? QtControlPeer::FromWidget(Up) : nullptr;
    }
    return nullptr;
  }

  bool Key(QObject* Watched, QKeyEvent* E) {
    // A held key repeats its key-down and gives one key-up, at its release.
    if (E->type() == QEvent::KeyRelease && E->isAutoRepeat()) return true;
    TWinControl* W = WinControlOf(Watched);
    if (W == nullptr) return false;
    WORD VK = VirtualKeyFromQt(E->key(), E->modifiers());
    if (VK == 0) return false;
    TShiftState Shift = ShiftFromQt(E->modifiers(), QGuiApplication::mouseButtons());
    bool Consumed = false;
    bool Down = E->type() == QEvent::KeyPress;
    // Tab and Shift+Tab are the form's: they move the focus in the stored tab order
    // before the key reaches any handler, unless the control takes them itself. Ctrl+Tab
    // goes first to the controls that hold this one (a page control turns its pages).
    if (Down && VK == VK_TAB && !Shift.Contains(ssAlt) && !W->WantsTabKey()) {
      const bool Forward = !Shift.Contains(ssShift);
      if (!Shift.Contains(ssCtrl)) {
        Application->Guard([&] { W->WndTabKey(Forward); });
        return true;
      }
      bool Taken = false;
      if (!Application->Guard([&] { Taken = W->WndCtrlTabKey(Forward); }) || Taken) return true;
    }
    // A handler that fails ends there: the key goes on to no other control.
    bool Done = Application->Guard([&] { Consumed = Down ? W->WndKeyDown(VK, Shift) : W->WndKeyUp(VK, Shift); });
    return Consumed || !Done;
  }

  bool Wheel(QObject* Watched, QWheelEvent* E) {
    // A sideways turn is left to Qt.
    if (E->angleDelta().y() == 0) return false;
    auto* W = qobject_cast<QWidget*>(Watched);
    QtControlPeer* P = PeerInWindow(W);
    if (P == nullptr) return false;
    TCustomForm* Form = P->Control()->ParentForm();
    if (Form == nullptr) return false;
    // The wheel goes to the focused control, as on the original platform, where it
    // reaches the window with the focus: not to the widget under the pointer.
    TControl* Target = Form;
    if (TWinControl* A = Form->ActiveControl(); A != nullptr && A->Focused()) Target = A;
    FAccumulated += E->angleDelta().y();
    TShiftState Shift = ShiftFromQt(E->modifiers(), E->buttons());
    TPoint Pos = Point(E->globalPosition().toPoint().x(), E->globalPosition().toPoint().y());
    while (FAccumulated >= 120 || FAccumulated <= -120) {
      int Notch = FAccumulated > 0 ? 120 : -120;
      FAccumulated -= Notch;
      // A handler that fails ends there: the notch does not scroll the native widget.
      Application->Guard([&] { Target->WndMouseWheel(Shift, Notch, Pos); });
    }
    // A step smaller than a notch waits for the rest of its notch.
    return true;
  }

  int FAccumulated = 0;
};

QtInputRouter Router;

// An event that the toolkit hands to a widget itself, past the routing.
QEvent* Unrouted = nullptr;

class MerloApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* Receiver, QEvent* Event) override {
    if (Event != Unrouted &&
        (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease || Event->type() == QEvent::Wheel))
      if (Router.Route(Receiver, Event)) return true;
    return QApplication::notify(Receiver, Event);
  }
};

}  // namespace

bool SendUnrouted(QWidget* Receiver, QEvent* Event) {
  QEvent* Outer = Unrouted;
  Unrouted = Event;
  bool Accepted = QApplication::sendEvent(Receiver, Event);
  Unrouted = Outer;
  return Accepted;
}

namespace {

// The application and its message loop.
class QtApplication final : public TApplicationService {
 public:
  void Initialize() override {
    if (QApplication::instance() == nullptr) {
      // The executable's name is the program's name for the window system: Qt makes the
      // X11 window class and the application name of it (merlo, thumbsmith).
      static std::string Name = ExtractFileName(ExecutablePath());
      static int Argc = 1;
      static char* Argv[] = {Name.data(), nullptr};
      new MerloApplication(Argc, Argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // The programs speak Japanese, and so do Qt's own dialogs (folder browser, printing).
    static QTranslator QtTexts;
    static bool Translated = false;
    if (!Translated) {
      Translated = true;
      if (QtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&QtTexts);
    }
    // The programs ask for a Japanese proportional Gothic under its Windows name.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
    InstallDialogKeys();
    InstallClassicStyle();
  }

  void Run() override { QApplication::exec(); }
  void ProcessMessages() override { QApplication::processEvents(QEventLoop::AllEvents); }
  void HandleMessage() override { QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents); }
  void Quit() override { QApplication::quit(); }

  void Beep() override {
    if (QApplication::instance() != nullptr) QApplication::beep();
  }

  void SetIcon(const TBitmap& Icon, TColor TransparentColor) override {
    if (QGuiApplication::instance() == nullptr) return;
    QImage Img = ImageOf(Icon).convertToFormat(QImage::Format_ARGB32);
    const TColor Key = ColorToRGB(TransparentColor);
    const QRgb KeyRgb = qRgb(GetRValue(Key), GetGValue(Key), GetBValue(Key));
    for (int Y = 0; Y < Img.height(); ++Y) {
      auto* Row = reinterpret_cast<QRgb*>(Img.scanLine(Y));
      for (int X = 0; X < Img.width(); ++X)
        if ((Row[X] & 0xFFFFFF) == (KeyRgb & 0xFFFFFF)) Row[X] = 0;
    }
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(Img)));
  }

  std::unique_ptr<TTimerPeer> CreateTimer(std::function<void()> OnTick) override {
    return std::make_unique<QtTimerPeer>(std::move(OnTick));
  }

 private:
  class QtTimerPeer final : public TTimerPeer {
   public:
    explicit QtTimerPeer(std::function<void()> OnTick) {
      FTimer.setTimerType(Qt::PreciseTimer);
      QObject::connect(&FTimer, &QTimer::timeout, std::move(OnTick));
    }
    // The interval is an unsigned count of milliseconds; Qt takes an int.
    void Start(Cardinal Interval) override { FTimer.start(static_cast<int>(std::min<Cardinal>(Interval, 0x7FFFFFFF))); }
    void Stop() override { FTimer.stop(); }

   private:
    QTimer FTimer;
  };
};

// The screen, the pointer and cursors.
class QtScreen final : public TScreenService {
 public:
  int Width() const override {
    QScreen* S = QGuiApplication::primaryScreen();
    return S != nullptr ? S->geometry().width() : 1024;
  }
  int Height() const override {
    QScreen* S = QGuiApplication::primaryScreen();
    return S != nullptr ? S->geometry().height() : 768;
  }
  int PixelsPerInch() const override {
    QScreen* S = QGuiApplication::primaryScreen();
    return S != nullptr ? static_cast<int>(S->logicalDotsPerInch() + 0.5) : 0;
  }
  int BitsPerPixel() const override {
    QScreen* S = QGuiApplication::primaryScreen();
    return S != nullptr ? S->depth() : 0;
  }
  TCustomForm* ActiveForm() const override {
    QWidget* W = QApplication::activeWindow();
    QtControlPeer* P = W != nullptr ? QtControlPeer::FromWidget(W) : nullptr;
    return P != nullptr ? dynamic_cast<TCustomForm*>(P->Control()) : nullptr;
  }
  void OverrideCursor(TCursor Cursor) override { QApplication::setOverrideCursor(CursorFor(Cursor)); }
  void RestoreCursor() override { QApplication::restoreOverrideCursor(); }

  HCURSOR CreateCursor(TCursor Shape) override { return new TCursorHandle{CursorFor(Shape)}; }
  HCURSOR CreateCursor(const std::vector<std::string>& Rows, int HotX, int HotY) override {
    int H = static_cast<int>(Rows.size());
    int W = H > 0 ? static_cast<int>(Rows[0].size()) : 0;
    QImage Img(W, H, QImage::Format_ARGB32);
    Img.fill(Qt::transparent);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W && X < static_cast<int>(Rows[static_cast<size_t>(Y)].size()); ++X) {
        char C = Rows[static_cast<size_t>(Y)][static_cast<size_t>(X)];
        if (C == 'X') Img.setPixel(X, Y, qRgba(0, 0, 0, 255));
        if (C == 'O') Img.setPixel(X, Y, qRgba(255, 255, 255, 255));
      }
    return new TCursorHandle{QCursor(QPixmap::fromImage(Img), HotX, HotY)};
  }
  void DestroyCursor(HCURSOR Cursor) override { delete Cursor; }
  void SetCursor(HCURSOR Cursor) override {
    if (QWidget* W = CurrentSetCursorWidget()) W->setCursor(Cursor->Cursor);
  }
  TPoint CursorPos() const override {
    QPoint Q = QCursor::pos();
    return Point(Q.x(), Q.y());
  }
};

}  // namespace

TApplicationService& QtApplicationService() {
  static QtApplication A;
  return A;
}

TScreenService& QtScreenService() {
  static QtScreen S;
  return S;
}
