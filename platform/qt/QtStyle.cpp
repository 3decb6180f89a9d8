// The application's style: the toolkit's own look, with the cues of the classic controls
// that it does not draw. Every focused control shows where the keys act: a dotted
// rectangle round the caption of a push button, a check box or a radio button, the
// darker frame of the push button that Enter presses, the text of a drop-down list drawn
// selected. Disabled text is embossed on the face, readable. Installed on the whole
// application, it reaches the toolkit's own dialogs as well as the forms' controls.
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include "DeviceContext.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

// A push button that Enter would press now: the focused one, or the window's default
// button while the focus is on no other push button.
bool ShowsAsDefault(const QStyleOptionButton& B, const QWidget* W) {
  if (B.state & QStyle::State_HasFocus) return true;
  if (!(B.features & QStyleOptionButton::DefaultButton)) return false;
  const auto* Focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
  return Focus == nullptr || W == nullptr || Focus->window() != W->window();
}

class QtClassicStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement E, const QStyleOption* O, QPainter* P, const QWidget* W) const override {
    // The focus shows whether the keyboard or the mouse moved it.
    if (E == PE_FrameFocusRect) {
      P->save();
      FocusRect(*P, O->rect);
      P->restore();
      return;
    }
    QProxyStyle::drawPrimitive(E, O, P, W);
  }

  void drawControl(ControlElement E, const QStyleOption* O, QPainter* P, const QWidget* W) const override {
    if (E == CE_PushButton) {
      const auto* B = qstyleoption_cast<const QStyleOptionButton*>(O);
      if (B != nullptr && !(B->features & QStyleOptionButton::Flat)) {
        // The button that Enter presses sits one pixel inside a dark frame.
        const bool Default = ShowsAsDefault(*B, W);
        QStyleOptionButton Inner(*B);
        if (Default) Inner.rect = B->rect.adjusted(1, 1, -1, -1);
        QProxyStyle::drawControl(E, &Inner, P, W);
        P->save();
        if (Default) {
          P->setPen(ToQColor(cl3DDkShadow));
          P->setBrush(Qt::NoBrush);
          P->drawRect(B->rect.adjusted(0, 0, -1, -1));
        }
        if (B->state & QStyle::State_HasFocus) FocusRect(*P, subElementRect(SE_PushButtonFocusRect, &Inner, W));
        P->restore();
        return;
      }
    }
    if (E == CE_ComboBoxLabel) {
      const auto* C = qstyleoption_cast<const QStyleOptionComboBox*>(O);
      if (C != nullptr && !C->editable && (C->state & QStyle::State_HasFocus) && (C->state & QStyle::State_Enabled)) {
        // The chosen item's text in the selection colours, in a dotted rectangle.
        const QRect Field = subControlRect(CC_ComboBox, C, SC_ComboBoxEditField, W);
        const QColor Ink = ToQColor(clHighlightText);
        QStyleOptionComboBox Selected(*C);
        for (QPalette::ColorRole Role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
          Selected.palette.setColor(Role, Ink);
        P->save();
        P->fillRect(Field, ToQColor(clHighlight));
        P->setPen(Ink);
        QProxyStyle::drawControl(E, &Selected, P, W);
        FocusRect(*P, Field);
        P->restore();
        return;
      }
    }
    QProxyStyle::drawControl(E, O, P, W);
  }

  void drawComplexControl(ComplexControl C, const QStyleOptionComplex* O, QPainter* P,
                          const QWidget* W) const override {
    // A group box's caption shows no focus: a control inside the box that has it shows it
    // (the box has the focus only through them). A box with a check box keeps its own.
    const auto* G = qstyleoption_cast<const QStyleOptionGroupBox*>(O);
    if (C == CC_GroupBox && G != nullptr && !(G->subControls & SC_GroupBoxCheckBox)) {
      QStyleOptionGroupBox Plain(*G);
      Plain.state &= ~QStyle::State_HasFocus;
      return QProxyStyle::drawComplexControl(C, &Plain, P, W);
    }
    QProxyStyle::drawComplexControl(C, O, P, W);
  }

  void drawItemText(QPainter* P, const QRect& R, int Flags, const QPalette& Pal, bool Enabled, const QString& Text,
                    QPalette::ColorRole Role) const override {
    if (Enabled) return QProxyStyle::drawItemText(P, R, Flags, Pal, Enabled, Text, Role);
    // Disabled text embossed, as the class library's canvas draws it.
    P->save();
    QFont Crisp = P->font();
    Crisp.setStyleStrategy(QFont::NoAntialias);
    P->setFont(Crisp);
    for (const TDisabledInk& Ink : DisabledTextInks) {
      const QColor Color = ToQColor(Ink.Color);
      QPalette Inked(Pal);
      if (Role != QPalette::NoRole) Inked.setColor(Role, Color);
      P->setPen(Color);
      QProxyStyle::drawItemText(P, R.translated(Ink.Offset, Ink.Offset), Flags, Inked, true, Text, Role);
    }
    P->restore();
  }
};

// Where the focus moves. The toolkit's own cue of a focus moved by the keyboard (a
// coloured outline) is not the classic controls': their cues show the focus however it
// came. The default button's frame goes to the push button that takes the focus and
// comes back when the focus leaves the push buttons: the default buttons of the window
// that has the focus now are drawn again whenever a push button gains or loses it. (A
// focus that goes nowhere may be a window's end: its widgets are left alone.)
void FocusMoved(QWidget* Old, QWidget* Now) {
  if (Now == nullptr) return;
  Now->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
  if (qobject_cast<QPushButton*>(Old) == nullptr && qobject_cast<QPushButton*>(Now) == nullptr) return;
  for (QPushButton* B : Now->window()->findChildren<QPushButton*>())
    if (B->isDefault()) B->update();
}

}  // namespace

void InstallClassicStyle() {
  if (dynamic_cast<QtClassicStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new QtClassicStyle);
  QObject::connect(qApp, &QApplication::focusChanged, qApp, &FocusMoved);
}
