// Qt peers of the tool bar and its buttons.
#include <QMouseEvent>
#include <QPainter>

#include "ComCtrls.h"
#include "DeviceContext.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

// The bar: its face with the etched line along the top edge.
class QtToolBarWidget : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.setPen(ToQColor(clBtnShadow));
    P.drawLine(0, 0, width() - 1, 0);
    P.setPen(ToQColor(clBtnHighlight));
    P.drawLine(0, 1, width() - 1, 1);
  }
};

// A tool button's peer also tells the button when the mouse enters and leaves it.
class QtToolButtonPeer : public QtControlPeer {
 public:
  QtToolButtonPeer(TToolButton* B, QWidget* W) : QtControlPeer(B, W), FButton(B) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == FWidget && (Event->type() == QEvent::Enter || Event->type() == QEvent::Leave)) {
      bool In = Event->type() == QEvent::Enter;
      TToolButton* B = FButton;
      Guarded([&] { B->SetMouseInControl(In); });
    }
    // A button knows no double click: the second press of one is another click.
    if (Watched == FWidget && Event->type() == QEvent::MouseButtonDblClick) {
      auto* M = static_cast<QMouseEvent*>(Event);
      QMouseEvent Press(QEvent::MouseButtonPress, M->position(), M->scenePosition(), M->globalPosition(), M->button(),
                        M->buttons(), M->modifiers());
      QtControlPeer::eventFilter(Watched, &Press);
      return true;
    }
    return QtControlPeer::eventFilter(Watched, Event);
  }

 private:
  TToolButton* FButton;
};

}  // namespace

TControlPeer* QtWidgetSet::CreateToolBarPeer(TToolBar* Bar) { return new QtControlPeer(Bar, new QtToolBarWidget); }

TControlPeer* QtWidgetSet::CreateToolButtonPeer(TToolButton* Button) {
  return new QtToolButtonPeer(Button, new QtPaintWidget(Button));
}
