// Qt peer of the page control: the tabs and the frame around the pages.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ComCtrls.h"
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

// The widget of a page control: it paints the frame around the pages under a row of tabs, and
// turns left clicks and arrow keys on that row into the control's own tab selection.
class QtPageControlWidget : public QWidget {
 public:
  explicit QtPageControlWidget(TPageControl* Pages) : FPages(Pages) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    // TH is the height of the tab row, and the frame starts below it; with TH 20 in a widget 200
    // high, the frame runs from y 20 and is 180 high.
    const int TH = FPages->TabHeight();
    {
      // The canvas lives only in this block, so the frame is drawn through it before the tabs are
      // drawn on the painter directly.
      QtCanvas Canvas(P, this);
      TRect Frame = Bounds(0, TH, width(), height() - TH);
      Frame3D(Canvas.Canvas(), Frame, clBtnHighlight, cl3DDkShadow, 1);
      Frame3D(Canvas.Canvas(), Frame, cl3DLight, clBtnShadow, 1);
    }
    P.setFont(font());
    const int Active = FPages->ActivePageIndex();
    for (int I = 0; I < FPages->PageCount(); ++I) {
      QRect R = ToQRect(FPages->TabRect(I));
      if (I == Active) {
        // The chosen tab stands out and opens into its page.
        R.adjust(-2, -2, 2, 1);
        // The fill spares the side pixels and runs two rows past the grown tab's bottom; a tab at
        // (10,2), 60 by 20, grows to (8,0), 64 by 23, and is filled from (9,1), 62 by 24.
        P.fillRect(R.left() + 1, R.top() + 1, R.width() - 2, R.height() + 1, ToQColor(clBtnFace));
      }
      // Light left edge, a cut corner point and a light top; no bottom line is drawn, so the tab
      // stays open downward.
      P.setPen(ToQColor(clBtnHighlight));
      P.drawLine(R.left(), R.bottom(), R.left(), R.top() + 2);
      P.drawPoint(R.left() + 1, R.top() + 1);
      P.drawLine(R.left() + 2, R.top(), R.right() - 2, R.top());
      P.setPen(ToQColor(clBtnShadow));
      P.drawLine(R.right() - 1, R.top() + 1, R.right() - 1, R.bottom());
      P.setPen(ToQColor(cl3DDkShadow));
      P.drawPoint(R.right() - 1, R.top() + 1);
      P.drawLine(R.right(), R.top() + 2, R.right(), R.bottom());
      P.setPen(ToQColor(clBtnText));
      // The active tab's caption sits one pixel lower.
      QRect Text = R.adjusted(0, I == Active ? 1 : 0, 0, 0);
      P.drawText(Text, Qt::AlignCenter | Qt::TextSingleLine, ToQString(FPages->Pages(I)->Caption()));
      // The dotted outline is inset 3 and 2 pixels from the text box, and shows only on the active
      // tab while this widget has the focus.
      if (I == Active && hasFocus()) FocusRect(P, Text.adjusted(3, 2, -3, -2));
    }
  }

  void mousePressEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton) return;
    QPoint Pos = E->position().toPoint();
    TPageControl* PC = FPages;
    for (int I = 0; I < PC->PageCount(); ++I)
      if (ToQRect(PC->TabRect(I)).contains(Pos)) {
        setFocus(Qt::MouseFocusReason);
        Guarded([&] { PC->UserSelectTab(I); });
        return;
      }
  }

  // With the focus on the row of tabs, Left and Up choose the page before, Right and Down
  // the next one; at the first and the last page they do nothing.
  void keyPressEvent(QKeyEvent* E) override {
    int Step = 0;
    if (E->key() == Qt::Key_Left || E->key() == Qt::Key_Up) Step = -1;
    if (E->key() == Qt::Key_Right || E->key() == Qt::Key_Down) Step = 1;
    // Other keys, and arrows with Ctrl or Alt, go to the base class, which leaves them for the
    // parent.
    if (Step == 0 || (E->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return QWidget::keyPressEvent(E);
    TPageControl* PC = FPages;
    // With page 0 active, Left gives -1, which is out of range, so nothing is selected, but the
    // key is still accepted.
    const int To = PC->ActivePageIndex() + Step;
    if (To >= 0 && To < PC->PageCount()) Guarded([&] { PC->UserSelectTab(To); });
    E->accept();
  }

  // Repainting on each focus change makes the focus rectangle appear or go.
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  TPageControl* FPages;
};

}  // namespace

TControlPeer* QtWidgetSet::CreatePageControlPeer(TPageControl* Pages) {
  return new QtControlPeer(Pages, new QtPageControlWidget(Pages));
}
