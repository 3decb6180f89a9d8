// Full screen under a real window manager: the window really covers the screen, without
// frame, and comes back to its place; a maximised window comes back maximised and keeps
// its normal bounds for when it is restored.
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "WindowManagerFixture.h"

namespace {

QRect ScreenRect() { return QGuiApplication::primaryScreen()->geometry(); }

// What the screen shows: near each corner and in the middle the empty picture area's
// colour, nothing of the desktop behind or of a frame.
bool ScreenShowsOnlyTheArea() {
  const QImage G = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const QRgb Area = G.pixel(G.width() / 2, G.height() / 2);
  for (QPoint P : {QPoint(10, 10), QPoint(G.width() - 10, 10), QPoint(10, G.height() - 10), QPoint(G.width() - 10, G.height() - 10)})
    if (G.pixel(P) != Area) return false;
  return true;
}

void ExpectCoversTheScreen(QWidget* W) {
  EXPECT_TRUE(WaitFor([W] { return W->windowHandle()->geometry() == ScreenRect() && W->windowHandle()->frameMargins().isNull(); }, 10000))
      << "window at " << Describe(W->windowHandle()->geometry());
  EXPECT_TRUE(WaitFor(ScreenShowsOnlyTheArea, 5000));
}

}  // namespace

TEST_F(WindowManagerTest, FullScreenCoversTheScreenAndTheWindowComesBackToItsPlace) {
  TMainForm* F = StartFramed();
  QWidget* W = WidgetOf(F);
  // Somewhere else first, as a person puts it.
  W->move(90, 60);
  ASSERT_TRUE(WaitFor([W] { return W->frameGeometry().topLeft() == QPoint(90, 60); }, 5000));
  const QRect Frame = W->frameGeometry(), Client = W->geometry();
  UserTime();
  Use(F->mFullScreen);
  ExpectCoversTheScreen(W);
  // The keys reach the window in full screen: Ctrl+F leaves it (the letter released while
  // Ctrl is held).
  TypeKeys({"keydown", "ctrl", "key", "f", "keyup", "ctrl"}, Qt::Key_Control);
  EXPECT_FALSE(F->mFullScreen->Checked());
  EXPECT_TRUE(WaitFor([&] { return W->frameGeometry() == Frame && W->geometry() == Client; }, 10000)) << Describe(W);
  EXPECT_EQ(F->BoundsRect(), Bounds(90, 60, F->Width(), F->Height()));
}

// Maximised by the window manager (a double click on the title bar) or by the program, the
// window goes full screen and comes back maximised at the size it had; restored from there
// by the title bar, it has the bounds it had before the maximise.
TEST_F(WindowManagerTest, AMaximisedWindowComesBackMaximisedAndRestoresToItsNormalBounds) {
  struct TCase {
    const char* By;
    void (*Maximise)(TMainForm*);
  };
  const TCase Cases[] = {
      {"the title bar", [](TMainForm* F) { DoubleClickTitleBar(WidgetOf(F)); }},
      {"the program", [](TMainForm* F) { F->SetWindowState(wsMaximized); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.By);
    TMainForm* F = StartFramed();
    QWidget* W = WidgetOf(F);
    W->move(90, 60);
    ASSERT_TRUE(WaitFor([W] { return W->frameGeometry().topLeft() == QPoint(90, 60); }, 5000));
    const QRect NormalFrame = W->frameGeometry(), NormalClient = W->geometry();
    const TRect NormalBounds = F->BoundsRect();
    C.Maximise(F);
    ASSERT_TRUE(WaitFor([F, W] { return F->WindowState() == wsMaximized && W->geometry().width() == ScreenRect().width(); }, 10000));
    const QRect Client = W->geometry();
    UserTime();
    Use(F->mFullScreen);
    ExpectCoversTheScreen(W);
    Use(F->pFullScreen);
    // Maximised again, at the size it had (where the frame puts it is the window manager's).
    EXPECT_TRUE(WaitFor([&] { return F->WindowState() == wsMaximized && W->isMaximized() && W->size() == Client.size(); }, 10000))
        << Describe(W) << " state " << F->WindowState() << " before " << Describe(Client);
    // The widget has the window's real geometry, and so has the form.
    EXPECT_EQ(W->geometry(), W->windowHandle()->geometry());
    EXPECT_EQ(F->ClientWidth(), W->width());
    DoubleClickTitleBar(W);
    EXPECT_TRUE(WaitFor([&] { return F->WindowState() == wsNormal && W->frameGeometry() == NormalFrame && W->geometry() == NormalClient; }, 10000))
        << Describe(W) << " state " << F->WindowState() << " before the maximise " << Describe(NormalClient);
    EXPECT_EQ(F->BoundsRect(), NormalBounds);
    Destroy();
  }
}
