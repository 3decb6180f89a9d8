// Qt peer of the track bar, drawn in the classic look; the mouse moves the thumb.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <vector>

#include "ComCtrls.h"
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

// Paints the channel, tick marks and thumb from the rectangles the TTrackBar reports, and turns
// mouse presses, drags and releases into UserMove calls; FDragging and FGrab carry one drag from
// press to release.
class QtTrackBarWidget : public QWidget {
 public:
  explicit QtTrackBarWidget(TTrackBar* Bar) : FBar(Bar) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    const bool Horz = FBar->Orientation() == trHorizontal;
    QRect C = ToQRect(FBar->ChannelRect());
    QRect T = ToQRect(FBar->ThumbRect());
    // The channel, sunken.
    {
      QtCanvas Canvas(P, this);
      TRect Frame = FBar->ChannelRect();
      // Shadow over highlight, then dark shadow over light, for the classic sunken well.
      Frame3D(Canvas.Canvas(), Frame, clBtnShadow, clBtnHighlight, 1);
      Frame3D(Canvas.Canvas(), Frame, cl3DDkShadow, cl3DLight, 1);
    }
    // Tick marks, longer at both ends.
    if (FBar->TickStyle() != tsNone) {
      std::vector<int> Ticks;
      const int Min = FBar->Min();
      const int Max = FBar->Max();
      // Auto ticks step by Frequency from Min, with V in long long so the last step past Max
      // cannot overflow int; Max is always added after the loop. For example, Min 0, Max 10 and
      // Frequency 3 give 0, 3, 6, 9, 10. Any other case gets only the two ends.
      if (FBar->TickStyle() == tsAuto && FBar->Frequency() > 0 && Max > Min)
        for (long long V = Min; V < Max; V += FBar->Frequency()) Ticks.push_back(static_cast<int>(V));
      else
        Ticks.push_back(Min);
      Ticks.push_back(Max);
      // Falls back to 1 so an empty range never divides by zero.
      const int Span = Max > Min ? Max - Min : 1;
      const int Along = Horz ? C.width() - 1 : C.height() - 1;
      P.setPen(ToQColor(clBlack));
      for (size_t I = 0; I < Ticks.size(); ++I) {
        // Scales the value along the channel: with Along 99, Min 0 and Max 10, the tick for 3
        // lands at 99*3/10 = 29 pixels in; the long long product avoids overflow.
        int At = (Horz ? C.left() : C.top()) +
                 static_cast<int>(static_cast<long long>(Along) * (Ticks[I] - Min) / Span);
        int Len = (I == 0 || I + 1 == Ticks.size()) ? 4 : 3;
        // Draws Len pixels from From, with Dir -1 going toward the top or left and +1 toward the
        // bottom or right.
        auto Tick = [&](int From, int Dir) {
          if (Horz)
            P.drawLine(At, From, At, From + Dir * (Len - 1));
          else
            P.drawLine(From, At, From + Dir * (Len - 1), At);
        };
        // Ticks stand two pixels clear of the thumb, on the top/left side unless only bottom/right
        // marks are asked for, and on the bottom/right side unless only top/left ones are.
        if (FBar->TickMarks() != tmBottomRight) Tick((Horz ? T.top() : T.left()) - 2, -1);
        if (FBar->TickMarks() != tmTopLeft) Tick((Horz ? T.bottom() : T.right()) + 2, 1);
      }
    }
    DrawThumb(P, T, Horz);
    if (hasFocus()) FocusRect(P, rect());
  }

  void mousePressEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    QPoint Pos = E->position().toPoint();
    QRect T = ToQRect(FBar->ThumbRect());
    const bool Horz = FBar->Orientation() == trHorizontal;
    TTrackBar* B = FBar;
    // A press on the thumb starts a drag; FGrab keeps the cursor's offset from the thumb centre so
    // the thumb does not jump under it.
    if (T.contains(Pos)) {
      FDragging = true;
      FGrab = Horz ? Pos.x() - T.center().x() : Pos.y() - T.center().y();
      return;
    }
    // A click in the channel moves the thumb a page toward it.
    bool Before = Horz ? Pos.x() < T.center().x() : Pos.y() < T.center().y();
    // One PageSize back when the click lies before the thumb centre, otherwise one PageSize
    // forward.
    Guarded([&] { B->UserMove(B->Position() + (Before ? -B->PageSize() : B->PageSize())); });
  }

  void mouseMoveEvent(QMouseEvent* E) override {
    if (!FDragging) return;
    int To = DragPosition(E);
    TTrackBar* B = FBar;
    // Moves that do not change the position make no UserMove call.
    if (To != B->Position()) Guarded([&] { B->UserMove(To); });
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    // Only a left release ends a drag, and it always reports the final position, even if it is
    // unchanged.
    if (E->button() != Qt::LeftButton || !FDragging) return;
    FDragging = false;
    int To = DragPosition(E);
    TTrackBar* B = FBar;
    Guarded([&] { B->UserMove(To); });
  }

  void keyPressEvent(QKeyEvent* E) override {
    // The class library handled the keys; these must not travel further.
    switch (E->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End: E->accept(); break;
      default: QWidget::keyPressEvent(E);
    }
  }

  // Repaints so the focus rectangle appears or goes.
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  int DragPosition(QMouseEvent* E) const {
    QPoint Pos = E->position().toPoint();
    // Removing FGrab turns the cursor into the point where the thumb centre should be; the unused
    // coordinate is passed as 0.
    return FBar->Orientation() == trHorizontal ? FBar->PositionAt(Pos.x() - FGrab, 0) : FBar->PositionAt(0, Pos.y() - FGrab);
  }

  // The thumb: a raised body, pointed toward the single side that carries tick marks.
  void DrawThumb(QPainter& P, const QRect& T, bool Horz) {
    // The point is drawn only when ticks are shown and lie on a single side.
    const bool Pointed = FBar->TickStyle() != tsNone && FBar->TickMarks() != tmBoth;
    const bool TowardStart = FBar->TickMarks() == tmTopLeft;
    QPolygon Body;
    // The point's depth is half the thumb's width, so an 11-pixel thumb gets a 5-pixel point.
    const int Half = (Horz ? T.width() : T.height()) / 2;
    if (!Pointed) {
      Body << T.topLeft() << T.topRight() << T.bottomRight() << T.bottomLeft();
    } else if (Horz) {
      if (TowardStart)
        Body << QPoint(T.center().x(), T.top()) << QPoint(T.right(), T.top() + Half) << T.bottomRight()
             << T.bottomLeft() << QPoint(T.left(), T.top() + Half);
      else
        Body << T.topLeft() << T.topRight() << QPoint(T.right(), T.bottom() - Half)
             << QPoint(T.center().x(), T.bottom()) << QPoint(T.left(), T.bottom() - Half);
    } else {
      if (TowardStart)
        Body << QPoint(T.left(), T.center().y()) << QPoint(T.left() + Half, T.top()) << T.topRight()
             << T.bottomRight() << QPoint(T.left() + Half, T.bottom());
      else
        Body << T.topLeft() << QPoint(T.right() - Half, T.top()) << QPoint(T.right(), T.center().y())
             << QPoint(T.right() - Half, T.bottom()) << T.bottomLeft();
    }
    // Fills without an outline; the edges are drawn one by one below.
    P.setPen(Qt::NoPen);
    P.setBrush(ToQColor(clBtnFace));
    P.drawPolygon(Body);
    // Light on the upper and left edges, shadow on the others.
    for (int I = 0; I < Body.size(); ++I) {
      QPoint A = Body[I];
      // Wraps around so the last vertex joins the first.
      QPoint B = Body[(I + 1) % Body.size()];
      // The vertices run clockwise on screen, so an edge going right and not down, or going up,
      // faces the light. topLeft to topRight is lit, topRight to bottomRight is shadowed, and
      // bottomLeft to topLeft is lit.
      bool Lit = B.x() > A.x() ? B.y() <= A.y() : B.y() < A.y();
      P.setPen(ToQColor(Lit ? clBtnHighlight : cl3DDkShadow));
      P.drawLine(A, B);
    }
  }

  TTrackBar* FBar;
  bool FDragging = false;
  int FGrab = 0;
};

}  // namespace

TControlPeer* QtWidgetSet::CreateTrackBarPeer(TTrackBar* Bar) { return new QtControlPeer(Bar, new QtTrackBarWidget(Bar)); }
