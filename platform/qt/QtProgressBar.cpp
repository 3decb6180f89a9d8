// Qt peer of the progress bar, drawn in the classic look.
#include <QBackingStore>
#include <QPainter>

#include "ComCtrls.h"
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

class QtProgressWidget : public QWidget {
 public:
  explicit QtProgressWidget(TProgressBar* Bar) : FBar(Bar) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    QRect R = rect();
    TRect Frame = Bounds(0, 0, width(), height());
    Frame3D(QtCanvas(P, this).Canvas(), Frame, clBtnShadow, clBtnHighlight, 1);
    QRect Inner = R.adjusted(2, 2, -2, -2);
    int Span = FBar->Max() - FBar->Min();
    if (Span <= 0 || Inner.width() <= 0) return;
    int Filled = static_cast<int>(static_cast<long long>(Inner.width()) * (FBar->Position() - FBar->Min()) / Span);
    if (Filled <= 0) return;
    QColor Bar = ToQColor(clHighlight);
    if (FBar->Smooth()) {
      P.fillRect(Inner.left(), Inner.top(), Filled, Inner.height(), Bar);
      return;
    }
    // Blocks two thirds as wide as the bar is high, two pixels apart.
    int Block = std::max(2, Inner.height() * 2 / 3);
    for (int X = 0; X < Filled; X += Block + 2)
      P.fillRect(Inner.left() + X, Inner.top(), std::min(Block, Inner.width() - X), Inner.height(), Bar);
  }

 private:
  TProgressBar* FBar;
};

// Drawn at once when asked, except while its window is already painting (a picture
// that decodes as it is drawn reports its progress from inside its own painting): then
// at the next chance.
class QtProgressPeer : public QtControlPeer {
 public:
  using QtControlPeer::QtControlPeer;
  void Repaint() override {
    if (!FWidget) return;
    QBackingStore* Store = FWidget->window()->backingStore();
    QPaintDevice* Device = Store != nullptr ? Store->paintDevice() : nullptr;
    if (Device != nullptr && Device->paintingActive())
      FWidget->update();
    else
      QtControlPeer::Repaint();
  }
};

}  // namespace

TControlPeer* QtWidgetSet::CreateProgressBarPeer(TProgressBar* Bar) {
  return new QtProgressPeer(Bar, new QtProgressWidget(Bar));
}
