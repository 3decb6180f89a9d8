// The parts of an ellipsis edit box that tests drive and read: its button and the native
// text area with its scrolling.
#pragma once

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "Buttons.h"
#include "ELIEDIT.h"
#include "QtPeer.h"

inline TSpeedButton* EllipsisButtonOf(TCustomEllipsisEdit* Box) {
  for (int I = 0; I < Box->ControlCount(); ++I)
    if (auto* B = dynamic_cast<TSpeedButton*>(Box->Controls(I))) return B;
  return nullptr;
}

inline QAbstractScrollArea* TextAreaOf(TCustomEllipsisEdit* Box) {
  return QtWidgetOf(Box)->findChild<QAbstractScrollArea*>();
}

// Whether the box shows its text from the beginning, with the caret there and nothing
// selected.
inline bool ShowsItsTextFromTheBeginning(TCustomEllipsisEdit* Box) {
  return Box->SelStart() == 0 && Box->SelLength() == 0 && TextAreaOf(Box)->horizontalScrollBar()->value() == 0;
}
