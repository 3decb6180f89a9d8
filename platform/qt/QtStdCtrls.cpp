// Qt peers of the standard controls: push buttons, check boxes, radio groups, combo boxes
// and memos, and the dialog keys (Enter and Escape) of forms.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>

#include <functional>
#include <utility>
#include <vector>

#include "DeviceContext.h"
#include "QtExtCtrls.h"
#include "QtServices.h"
#include "StdCtrls.h"

namespace {

// ---------------------------------------------------------------------------
// Dialog keys: an Enter or Escape that the focused control does not take goes to the
// form's default or cancel button. Installed on the application at start-up, so it sees a
// key after the class library's key events and before the focused widget.

TWinControl* WinControlOf(QWidget* W) {
  for (QtControlPeer* P = W != nullptr ? QtControlPeer::FromWidget(W) : nullptr; P != nullptr;) {
    if (auto* WC = dynamic_cast<TWinControl*>(P->Control())) return WC;
    QWidget* Up = P->Widget() != nullptr ? P->Widget()->parentWidget() : nullptr;
    P = Up != nullptr ? QtControlPeer::FromWidget(Up) : nullptr;
  }
  return nullptr;
}

class QtDialogKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* K = static_cast<QKeyEvent*>(Event);
    bool Enter = K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter;
    if (!Enter && K->key() != Qt::Key_Escape) return false;
    if ((K->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (QApplication::activePopupWidget() != nullptr) return false;
    auto* W = qobject_cast<QWidget*>(Watched);
    // Only the first delivery, to the focused widget (or the window when none has focus).
    QWidget* Focus = QApplication::focusWidget();
    if (W == nullptr || (Focus != nullptr && W != Focus) || (Focus == nullptr && !W->isWindow())) return false;
    TWinControl* C = WinControlOf(W);
    if (C == nullptr) return false;
    auto* Memo = dynamic_cast<TCustomMemo*>(C);
    if (Enter && Memo != nullptr && Memo->WantReturns()) return false;
    bool Clicked = false;
    Guarded([&] { Clicked = DialogKey(C, Enter ? VK_RETURN : VK_ESCAPE); });
    // A memo without line breaks never takes the Enter key itself.
    return Clicked || (Enter && Memo != nullptr);
  }
};

// ---------------------------------------------------------------------------

class QtButtonPeer : public QtControlPeer, public TButtonPeer {
 public:
  QtButtonPeer(TButton* B, QPushButton* W) : QtControlPeer(B, W), FButton(W) {
    FButton->setAutoDefault(false);
    QObject::connect(W, &QPushButton::clicked, W, [B] { Guarded([&] { B->Click(); }); });
  }
  ~QtButtonPeer() override { FButton->disconnect(); }
  void SetText(const std::string& Text) override { FButton->setText(ToQString(Text)); }
  void SetDefault(bool Default) override { FButton->setDefault(Default); }
  void SetColor(TColor Color) override {
    // The button face is the control's colour.
    QtControlPeer::SetColor(Color);
    QPalette P = FButton->palette();
    P.setColor(QPalette::Button, ToQColor(Color));
    FButton->setPalette(P);
  }

 private:
  QPushButton* FButton;
};

class QtCheckBoxPeer : public QtControlPeer, public TCheckBoxPeer {
 public:
  QtCheckBoxPeer(TCheckBox* C, QCheckBox* W) : QtControlPeer(C, W), FBox(W) {
    // The caption's background is the control's colour, not the button face of the style.
    FBox->setBackgroundRole(QPalette::Window);
    QObject::connect(W, &QCheckBox::clicked, W, [C] { Guarded([&] { C->WndToggled(); }); });
  }
  ~QtCheckBoxPeer() override { FBox->disconnect(); }
  void SetText(const std::string& Text) override { FBox->setText(ToQString(Text)); }
  void SetState(TCheckBoxState State) override {
    FBox->setCheckState(State == cbChecked ? Qt::Checked : State == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  void SetAlignment(TLeftRight Alignment) override {
    // The caption left of the box, or (the default) right of it.
    FBox->setLayoutDirection(Alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  }

 private:
  QCheckBox* FBox;
};

// A radio group's button: the arrow keys move the choice within the group, the way the
// original dialogs move it.
class QtGroupButton : public QRadioButton {
 public:
  QtGroupButton(const QString& Text, QWidget* Parent, std::function<bool(int Key)> Arrow)
      : QRadioButton(Text, Parent), FArrow(std::move(Arrow)) {}

 protected:
  void keyPressEvent(QKeyEvent* E) override {
    if ((E->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && FArrow(E->key())) {
      E->accept();
      return;
    }
    QRadioButton::keyPressEvent(E);
  }

 private:
  std::function<bool(int Key)> FArrow;
};

class QtRadioGroupPeer : public QtControlPeer, public TItemsPeer {
 public:
  QtRadioGroupPeer(TCustomRadioGroup* G, QGroupBox* W) : QtControlPeer(G, W), FGroup(G), FBox(W) {}
  ~QtRadioGroupPeer() override {
    for (QRadioButton* B : FButtons) {
      B->disconnect();
      B->removeEventFilter(this);
    }
  }

  void SetText(const std::string& Text) override { FBox->setTitle(ToQString(Text)); }
  void SetBounds(int Left, int Top, int Width, int Height) override {
    QtControlPeer::SetBounds(Left, Top, Width, Height);
    ItemLayoutChanged();
  }
  void SetFont(const TFont& Font) override {
    QtControlPeer::SetFont(Font);
    ItemLayoutChanged();
  }

  void SetItems(const TStrings* Items) override {
    FBox->setFocusProxy(nullptr);
    for (QRadioButton* B : FButtons) delete B;
    FButtons.clear();
    for (int I = 0; I < Items->Count(); ++I) {
      auto* B = new QtGroupButton(ToQString(Items->Strings(I)), FBox, [this, I](int Key) { return ArrowKey(I, Key); });
      // The group decides which button is on; the buttons only report clicks.
      B->setAutoExclusive(false);
      QObject::connect(B, &QRadioButton::clicked, B, [this, I] { Choose(I); });
      // The focus on a button is the group's.
      B->installEventFilter(this);
      B->show();
      FButtons.push_back(B);
    }
    ItemLayoutChanged();
  }

  void SetItemIndex(int Index) override {
    for (size_t I = 0; I < FButtons.size(); ++I) FButtons[I]->setChecked(static_cast<int>(I) == Index);
    // The focus given to the group goes to its chosen button (the first when none is).
    if (!FButtons.empty()) FBox->setFocusProxy(FButtons[Index >= 0 && Index < static_cast<int>(FButtons.size()) ? Index : 0]);
  }

  void ItemLayoutChanged() override {
    int N = static_cast<int>(FButtons.size());
    if (N == 0 || !FWidget) return;
    // The buttons fill the room below the caption, column by column, rows evenly spaced.
    int Cols = FGroup->Columns();
    int Rows = (N + Cols - 1) / Cols;
    int TextH = FBox->fontMetrics().height();
    int Room = std::max(0, FWidget->height() - TextH - 5);
    int RowH = Room / Rows;
    int Top = TextH + 1 + (Room % Rows) / 2;
    int ColW = std::max(0, (FWidget->width() - 10) / Cols);
    for (int I = 0; I < N; ++I)
      FButtons[static_cast<size_t>(I)]->setGeometry(8 + (I / Rows) * ColW, Top + (I % Rows) * RowH, ColW, RowH);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Of the buttons' events only the focus is the group's; their clicks choose an item.
    if (Watched != FWidget && Event->type() != QEvent::FocusIn && Event->type() != QEvent::FocusOut) return false;
    return QtControlPeer::eventFilter(Watched, Event);
  }

 private:
  void Choose(int Index) {
    TCustomRadioGroup* G = FGroup;
    Guarded([&] { G->WndItemClicked(Index); });
    SetItemIndex(G->ItemIndex());
  }

  // Down and Right move to the next button, Up and Left to the one before, round the
  // group's ends: the button takes the focus, then is chosen.
  bool ArrowKey(int From, int Key) {
    const int Step = Key == Qt::Key_Down || Key == Qt::Key_Right ? 1 : Key == Qt::Key_Up || Key == Qt::Key_Left ? -1 : 0;
    const int N = static_cast<int>(FButtons.size());
    if (Step == 0 || N == 0) return false;
    const int To = (From + Step + N) % N;
    FButtons[static_cast<size_t>(To)]->setFocus(Qt::OtherFocusReason);
    Choose(To);
    return true;
  }

  TCustomRadioGroup* FGroup;
  QGroupBox* FBox;
  std::vector<QRadioButton*> FButtons;
};

// The toolkit's edit keys that the original edit box does not have: selecting all,
// redoing and the X11 line-editing keys.
bool IsForeignEditKey(const QKeyEvent* E) {
  if (IsStandardKey(E, {QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::Redo,
                        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}))
    return true;
  // The X11 keys of commands whose other keys the original has.
  const QKeyCombination Pressed(E->modifiers() & ~Qt::KeypadModifier, Qt::Key(E->key()));
  for (QKeyCombination K : {Qt::ControlModifier | Qt::Key_D, Qt::ControlModifier | Qt::Key_E,
                            Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Insert})
    if (Pressed == K) return true;
  return false;
}

// An edit field with the keys and the menu of the original edit box: copying, cutting,
// pasting and undoing, no redoing in its menu and no pasting by the middle button.
template <class Editor>
class QtEditKeys : public Editor {
 public:
  using Editor::Editor;

 protected:
  void keyPressEvent(QKeyEvent* E) override {
    if (IsForeignEditKey(E)) {
      E->ignore();
      return;
    }
    Editor::keyPressEvent(E);
  }
  void contextMenuEvent(QContextMenuEvent* E) override {
    QMenu* Menu = this->createStandardContextMenu();
    for (QAction* A : Menu->actions())
      if (A->objectName() == QLatin1String("edit-redo")) Menu->removeAction(A);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(E->globalPos());
  }
  void mousePressEvent(QMouseEvent* E) override {
    if (E->button() == Qt::MiddleButton) return E->accept();
    Editor::mousePressEvent(E);
  }
  void mouseReleaseEvent(QMouseEvent* E) override {
    if (E->button() == Qt::MiddleButton) return E->accept();
    Editor::mouseReleaseEvent(E);
  }
};

// The original pick list opens by F4 and Alt+Down, not by Space: Space is a character
// typed to find an item, like any other.
class QtComboWidget : public QComboBox {
 protected:
  void keyPressEvent(QKeyEvent* E) override {
    if (E->key() == Qt::Key_Space && !isEditable()) {
      QKeyEvent Typed(E->type(), Qt::Key_unknown, E->modifiers(), E->text(), E->isAutoRepeat());
      QComboBox::keyPressEvent(&Typed);
      E->setAccepted(Typed.isAccepted());
      return;
    }
    QComboBox::keyPressEvent(E);
  }
};

class QtComboBoxPeer : public QtControlPeer, public TItemsPeer {
 public:
  QtComboBoxPeer(TCustomComboBox* C, QComboBox* W) : QtControlPeer(C, W), FCombo(C), FBox(W) {
    FBox->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(W, &QComboBox::activated, W, [C](int I) { Guarded([&] { C->WndItemPicked(I); }); });
    ItemLayoutChanged();
  }

  ~QtComboBoxPeer() override {
    // Leaving the edit field while the widget goes would still report a pick.
    if (QLineEdit* E = FBox->lineEdit()) E->disconnect();
    FBox->disconnect();
  }

  void SetText(const std::string& Text) override {
    if (!FBox->isEditable()) return;
    QSignalBlocker B(FBox);
    FBox->setEditText(ToQString(Text));
  }

  void SetItems(const TStrings* Items) override {
    QSignalBlocker B(FBox);
    QString Edit = FBox->isEditable() ? FBox->currentText() : QString();
    FBox->clear();
    for (int I = 0; I < Items->Count(); ++I) FBox->addItem(ToQString(Items->Strings(I)));
    if (FBox->isEditable()) FBox->setEditText(Edit);
  }

  void SetItemIndex(int Index) override {
    QSignalBlocker B(FBox);
    QString Edit = FBox->isEditable() ? FBox->currentText() : QString();
    FBox->setCurrentIndex(Index);
    if (FBox->isEditable() && Index < 0) FBox->setEditText(Edit);
  }

  void ItemLayoutChanged() override {
    bool Editable = FCombo->Style() == csDropDown;
    if (FBox->isEditable() == Editable) return;
    if (Editable)
      FBox->setLineEdit(new QtEditKeys<QLineEdit>);
    else
      FBox->setEditable(false);
    if (QLineEdit* E = FBox->lineEdit()) {
      TCustomComboBox* C = FCombo;
      QObject::connect(E, &QLineEdit::textEdited, E, [C](const QString& T) { Guarded([&] { C->WndTextEdited(T.toStdString()); }); });
      E->setText(ToQString(FCombo->Text()));
    }
  }

 private:
  TCustomComboBox* FCombo;
  QComboBox* FBox;
};

// ---------------------------------------------------------------------------
// Memo: a plain-text editor filling the client area, its text laid out in the viewport
// that the formatting rectangle leaves.

class QtMemoEditor : public QtEditKeys<QPlainTextEdit> {
 public:
  using QtEditKeys<QPlainTextEdit>::QtEditKeys;
  using QPlainTextEdit::setViewportMargins;
};

class QtMemoPeer : public QtFramedPeer, public TEditPeer {
 public:
  QtMemoPeer(TCustomMemo* M, QWidget* Client) : QtFramedPeer(M, Client), FMemo(M) {
    FEditor = new QtMemoEditor(Client);
    FEditor->setFrameShape(QFrame::NoFrame);
    FEditor->document()->setDocumentMargin(0);
    FEditor->setBackgroundVisible(false);
    FEditor->installEventFilter(this);
    FEditor->viewport()->installEventFilter(this);
    FEditor->viewport()->setMouseTracking(true);
    Client->setFocusProxy(FEditor);
    FEditor->show();
    QObject::connect(FEditor, &QPlainTextEdit::textChanged, FEditor, [this] { TextEdited(); });
    QObject::connect(FEditor, &QPlainTextEdit::cursorPositionChanged, FEditor, [this] { SelectionEdited(); });
    QObject::connect(FEditor, &QPlainTextEdit::selectionChanged, FEditor, [this] { SelectionEdited(); });
  }

  ~QtMemoPeer() override {
    // The control is going: the editor's last signals and focus events stay here.
    FEditor->disconnect();
    FEditor->removeEventFilter(this);
    FEditor->viewport()->removeEventFilter(this);
  }

  void SetBounds(int Left, int Top, int Width, int Height) override {
    QtFramedPeer::SetBounds(Left, Top, Width, Height);
    if (FWidget) FEditor->setGeometry(0, 0, FWidget->width(), FWidget->height());
    ApplyMargins();
  }

  void SetText(const std::string& Text) override {
    FUpdating = true;
    FEditor->setPlainText(ToQString(Text));
    ApplyAlignment();
    FUpdating = false;
  }

  void SetFont(const TFont& Font) override {
    QtFramedPeer::SetFont(Font);
    FEditor->setFont(ToQFont(Font));
    // The font's colour while enabled; a disabled box shows its text grayed.
    QPalette P = FEditor->palette();
    P.setColor(QPalette::Active, QPalette::Text, ToQColor(Font.Color()));
    P.setColor(QPalette::Inactive, QPalette::Text, ToQColor(Font.Color()));
    P.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    FEditor->setPalette(P);
    ApplyHideSelection();
  }

  void SetColor(TColor Color) override {
    QtFramedPeer::SetColor(Color);
    QPalette P = FEditor->palette();
    P.setColor(QPalette::Base, ToQColor(Color));
    FEditor->setPalette(P);
    ApplyHideSelection();
  }

  void SetTabStop(bool TabStop) override {
    // Only the text takes the focus by a click: a press on a child control (a button in
    // the box) leaves the focus where it is, as a graphic control's press does.
    if (FWidget) FWidget->setFocusPolicy(Qt::NoFocus);
    FEditor->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }

  void SetCursorShape(TCursor Cursor) override {
    QtFramedPeer::SetCursorShape(Cursor);
    ApplyViewportCursor();
  }

  void SetSelection(int Start, int Length) override {
    FUpdating = true;
    QTextCursor C = FEditor->textCursor();
    int End = FEditor->document()->characterCount() - 1;
    C.setPosition(std::clamp(Start, 0, End));
    C.setPosition(std::clamp(Start + Length, 0, End), QTextCursor::KeepAnchor);
    FEditor->setTextCursor(C);
    FUpdating = false;
  }

  void SetReadOnly(bool ReadOnly) override {
    FEditor->setReadOnly(ReadOnly);
    // A read-only edit keeps its caret and keyboard selection.
    if (ReadOnly) FEditor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }

  void SetEditRect(const TRect& R) override {
    FRect = R;
    ApplyMargins();
  }

  void OptionsChanged() override {
    FrameChanged();
    if (FWidget) FEditor->setGeometry(0, 0, FWidget->width(), FWidget->height());
    FEditor->setLineWrapMode(FMemo->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    TScrollStyle S = FMemo->ScrollBars();
    FEditor->setHorizontalScrollBarPolicy(S == ssHorizontal || S == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FEditor->setVerticalScrollBarPolicy(S == ssVertical || S == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FEditor->setTabChangesFocus(!FMemo->WantTabs());
    ApplyAlignment();
    ApplyMargins();
    ApplyHideSelection();
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (FEditor == nullptr) return QtFramedPeer::eventFilter(Watched, Event);
    if (Watched == FEditor) {
      if (Event->type() == QEvent::FocusIn) {
        // A click into the text gives the focus while the left button is down, before
        // the press itself arrives: entering knows the press is there.
        auto* F = static_cast<QFocusEvent*>(Event);
        if (F->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton))
          FMemo->ControlStateRef() << csLButtonDown;
        TCustomMemo* M = FMemo;
        Guarded([&] { M->WndFocusIn(); });
      } else if (Event->type() == QEvent::FocusOut) {
        TCustomMemo* M = FMemo;
        Guarded([&] { M->WndFocusOut(); });
      }
      return false;
    }
    if (Watched == FEditor->viewport()) {
      switch (Event->type()) {
        case QEvent::MouseMove: {
          SetCurrentSetCursorWidget(FEditor->viewport());
          bool Set = false;
          TCustomMemo* M = FMemo;
          Guarded([&] { Set = M->WMSetCursor(); });
          if (!Set) ApplyViewportCursor();
          return HandleMouse(Watched, Event);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
          return HandleMouse(Watched, Event);
        default:
          return false;
      }
    }
    return QtFramedPeer::eventFilter(Watched, Event);
  }

 private:
  // Qt draws the selection of an editor without the focus in the inactive colours: a box
  // that hides its selection then draws it as plain text, one that keeps it as it is
  // drawn with the focus.
  void ApplyHideSelection() {
    QPalette P = FEditor->palette();
    bool Hide = FMemo->HideSelection();
    P.setColor(QPalette::Inactive, QPalette::Highlight,
               Hide ? P.color(QPalette::Inactive, QPalette::Base) : P.color(QPalette::Active, QPalette::Highlight));
    P.setColor(QPalette::Inactive, QPalette::HighlightedText,
               Hide ? P.color(QPalette::Inactive, QPalette::Text) : P.color(QPalette::Active, QPalette::HighlightedText));
    FEditor->setPalette(P);
  }

  void ApplyViewportCursor() {
    TCursor C = FMemo->Cursor();
    FEditor->viewport()->setCursor(CursorFor(C == crDefault ? crIBeam : C));
  }

  void ApplyMargins() {
    if (!FWidget) return;
    int W = FWidget->width(), H = FWidget->height();
    FEditor->setViewportMargins(std::max(0, FRect.Left), std::max(0, FRect.Top), std::max(0, W - FRect.Right),
                                std::max(0, H - FRect.Bottom));
  }

  void ApplyAlignment() {
    QTextOption O = FEditor->document()->defaultTextOption();
    TAlignment A = FMemo->Alignment();
    O.setAlignment(A == taRightJustify ? Qt::AlignRight : A == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    FEditor->document()->setDefaultTextOption(O);
  }

  void TextEdited() {
    if (FUpdating) return;
    int Max = FMemo->MaxLength();
    if (Max > 0 && FEditor->document()->characterCount() - 1 > Max) {
      // What was typed or pasted beyond the limit is taken back.
      FUpdating = true;
      QTextCursor C = FEditor->textCursor();
      while (FEditor->document()->characterCount() - 1 > Max && C.position() > 0) C.deletePreviousChar();
      FEditor->setTextCursor(C);
      FUpdating = false;
    }
    TCustomMemo* M = FMemo;
    std::string T = FEditor->toPlainText().toStdString();
    Guarded([&] { M->WndTextEdited(T); });
  }

  void SelectionEdited() {
    if (FUpdating) return;
    QTextCursor C = FEditor->textCursor();
    int Start = C.selectionStart();
    int Len = C.selectionEnd() - Start;
    TCustomMemo* M = FMemo;
    Guarded([&] { M->WndSelectionChanged(Start, Len); });
  }

  TCustomMemo* FMemo;
  QtMemoEditor* FEditor = nullptr;
  TRect FRect;
  bool FUpdating = false;
};

}  // namespace

void InstallDialogKeys() {
  static QtDialogKeys* Filter = nullptr;
  if (Filter != nullptr) return;
  Filter = new QtDialogKeys(QApplication::instance());
  QApplication::instance()->installEventFilter(Filter);
}

TControlPeer* QtWidgetSet::CreateButtonPeer(TButton* Button) { return new QtButtonPeer(Button, new QPushButton); }
TControlPeer* QtWidgetSet::CreateCheckBoxPeer(TCheckBox* Box) { return new QtCheckBoxPeer(Box, new QCheckBox); }
TControlPeer* QtWidgetSet::CreateRadioGroupPeer(TCustomRadioGroup* Group) {
  return new QtRadioGroupPeer(Group, new QGroupBox);
}
TControlPeer* QtWidgetSet::CreateComboBoxPeer(TCustomComboBox* Box) { return new QtComboBoxPeer(Box, new QtComboWidget); }
TControlPeer* QtWidgetSet::CreateMemoPeer(TCustomMemo* Memo) { return new QtMemoPeer(Memo, new QWidget); }
