// Qt peers of the common controls. The controls keep their state; these widgets draw it
// in the classic look and hand the user's input back to the controls.
#include <QAbstractItemModel>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "ComCtrls.h"
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

QColor Q(TColor C) { return ToQColor(C); }

QString ToQString(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

// The classic dotted focus rectangle.
void FocusRect(QPainter& P, const QRect& R) {
  // Width 0 gives a one-pixel cosmetic pen; the rectangle is shrunk by one so that its outline
  // stays within R.
  P.setPen(QPen(Qt::black, 0, Qt::DotLine));
  P.setBrush(Qt::NoBrush);
  P.drawRect(R.adjusted(0, 0, -1, -1));
}

// TRect keeps edges while QRect keeps a size, so Left 10 and Right 30 give a QRect 20 wide.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

TShiftState ShiftOf(QMouseEvent* E) { return ShiftFromQt(E->modifiers(), E->buttons()); }

TMouseButton ButtonOf(QMouseEvent* E) {
  // Any button other than right or middle counts as left; callers check KnownButton first, so
  // extra buttons are not reported as left.
  return E->button() == Qt::RightButton ? mbRight : E->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
}

bool KnownButton(QMouseEvent* E) {
  return E->button() == Qt::LeftButton || E->button() == Qt::RightButton || E->button() == Qt::MiddleButton;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tool bar and tool buttons

namespace {

// The bar: its face with the etched line along the top edge.
class QtToolBarWidget : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    // A shadow line above a highlight line reads as an etched groove along the top.
    P.setPen(Q(clBtnShadow));
    P.drawLine(0, 0, width() - 1, 0);
    P.setPen(Q(clBtnHighlight));
    P.drawLine(0, 1, width() - 1, 1);
  }
};

// A tool button's peer also tells the button when the mouse enters and leaves it.
class QtToolButtonPeer : public QtControlPeer {
 public:
  QtToolButtonPeer(TToolButton* B, QWidget* W) : QtControlPeer(B, W), FButton(B) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Enter and Leave tell the button whether the pointer is over it.
    if (Watched == FWidget && (Event->type() == QEvent::Enter || Event->type() == QEvent::Leave)) {
      bool In = Event->type() == QEvent::Enter;
      TToolButton* B = FButton;
      Guarded([&] { B->SetMouseInControl(In); });
    }
    // A button knows no double click: the second press of one is another click.
    if (Watched == FWidget && Event->type() == QEvent::MouseButtonDblClick) {
      auto* M = static_cast<QMouseEvent*>(Event);
      // The double click is replayed to the base filter as a press with the same positions,
      // buttons and modifiers, and is then eaten so the widget never sees it.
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

// ---------------------------------------------------------------------------
// Progress bar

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
    // Two pixels in from each edge, inside the frame.
    QRect Inner = R.adjusted(2, 2, -2, -2);
    int Span = FBar->Max() - FBar->Min();
    // With no range or no room only the frame is drawn, which also keeps the division below from
    // dividing by zero.
    if (Span <= 0 || Inner.width() <= 0) return;
    // Computed in 64 bits so that width times position cannot overflow. For example, 200 pixels
    // with Min 0, Max 100 and Position 50 fills 100 pixels; a position at or below Min fills
    // nothing.
    int Filled = static_cast<int>(static_cast<long long>(Inner.width()) * (FBar->Position() - FBar->Min()) / Span);
    if (Filled <= 0) return;
    QColor Bar = Q(clHighlight);
    if (FBar->Smooth()) {
      P.fillRect(Inner.left(), Inner.top(), Filled, Inner.height(), Bar);
      return;
    }
    // Blocks two thirds as wide as the bar is high, two pixels apart.
    int Block = std::max(2, Inner.height() * 2 / 3);
    // With an inner height of 15, blocks are 10 wide and start at X 0, 12, 24 and so on; the last
    // block is cut at the inner edge.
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
    // Without a widget there is nothing to paint.
    if (!FWidget) return;
    QBackingStore* Store = FWidget->window()->backingStore();
    QPaintDevice* Device = Store != nullptr ? Store->paintDevice() : nullptr;
    // While the window's backing store is being painted, an immediate repaint would nest inside
    // that painting, so update() queues it instead.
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

// ---------------------------------------------------------------------------
// Tree view: a model over the class library's nodes, drawn in the classic look.

namespace {

// Each index carries its TTreeNode in the internal pointer, and its row is the node's position
// among its parent's children. The peer calls the Begin/End pairs around each change to the nodes,
// so the view's rows keep matching them.
class QtTreeModel : public QAbstractItemModel {
 public:
  explicit QtTreeModel(TTreeView* Tree) : FTree(Tree) {}

  static TTreeNode* NodeOf(const QModelIndex& I) {
    return I.isValid() ? static_cast<TTreeNode*>(I.internalPointer()) : nullptr;
  }
  // A null node gives the invalid index, which Qt takes as the invisible root.
  QModelIndex IndexOf(TTreeNode* N) const { return N != nullptr ? createIndex(N->Index(), 0, N) : QModelIndex(); }

  QModelIndex index(int Row, int Column, const QModelIndex& Parent) const override {
    if (Column != 0 || Row < 0) return {};
    TTreeNode* P = NodeOf(Parent);
    // A row out of range, whether at the top level or under a node, gives an invalid index.
    if (Row >= (P != nullptr ? P->Count() : FTree->Items()->RootCount())) return {};
    return createIndex(Row, 0, P != nullptr ? P->Item(Row) : FTree->Items()->RootItem(Row));
  }
  QModelIndex parent(const QModelIndex& Child) const override {
    TTreeNode* N = NodeOf(Child);
    // A top-level node's parent is null, so its parent index is the root.
    return N != nullptr ? IndexOf(N->Parent()) : QModelIndex();
  }
  int rowCount(const QModelIndex& Parent) const override {
    // By Qt's rule only column 0 has children.
    if (Parent.column() > 0) return 0;
    TTreeNode* P = NodeOf(Parent);
    return P != nullptr ? P->Count() : FTree->Items()->RootCount();
  }
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& I, int Role) const override {
    TTreeNode* N = NodeOf(I);
    // The edit role returns the text too, so an editor opens with the node's text.
    if (N != nullptr && (Role == Qt::DisplayRole || Role == Qt::EditRole)) return ToQString(N->Text());
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& I) const override {
    if (!I.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!FTree->ReadOnly()) F |= Qt::ItemIsEditable;
    return F;
  }
  bool setData(const QModelIndex& I, const QVariant& Value, int Role) override {
    TTreeNode* N = NodeOf(I);
    if (N == nullptr || Role != Qt::EditRole) return false;
    // The edited text goes to the control's UserEdited. True is returned whatever the control does
    // with it, and the row then shows the node's text as data() reads it.
    std::string Text = Value.toString().toStdString();
    TTreeView* T = FTree;
    Guarded([&] { T->UserEdited(N, Text); });
    return true;
  }

  // These expose the model's protected begin/end calls to the peer; every Begin must be followed
  // by its End.
  void BeginInsert(TTreeNode* Parent, int Row) { beginInsertRows(IndexOf(Parent), Row, Row); }
  void EndInsert() { endInsertRows(); }
  void BeginRemove(TTreeNode* Parent, int Row) { beginRemoveRows(IndexOf(Parent), Row, Row); }
  void EndRemove() { endRemoveRows(); }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void NodeChanged(TTreeNode* N) { emit dataChanged(IndexOf(N), IndexOf(N)); }
  // Emitting both signals together makes the view measure and redraw every row again, for changes
  // such as indent or read-only state that move no node.
  void LayoutChanged() {
    emit layoutAboutToBeChanged();
    emit layoutChanged();
  }

 private:
  TTreeView* FTree;
};

// Where a node's picture and text lie in its row: the only part of the row that takes a
// click, and the part that the selection marks (the text).
struct TNodeLabel {
  QRect Whole;
  QRect Text;
};

TNodeLabel NodeLabel(TTreeView* Tree, const QRect& Row, const QFontMetrics& FM, TTreeNode* N) {
  // Example: a row at left 40, pictures 16 wide and text 30 pixels wide put the text at 58, 35
  // wide and ending at 92; Whole covers 40 to 92.
  int X = Row.left() + 1;
  if (TImageList* L = Tree->Images()) X += L->Width() + 1;
  QRect Text(X, Row.top(), FM.horizontalAdvance(ToQString(N->Text())) + 5, Row.height());
  return {QRect(Row.left(), Row.top(), Text.right() + 1 - Row.left(), Row.height()), Text};
}

// Draws a node: its picture, then its text, which alone carries the selection.
class QtTreeDelegate : public QStyledItemDelegate {
 public:
  QtTreeDelegate(TTreeView* Tree, QTreeView* View) : QStyledItemDelegate(View), FTree(Tree), FView(View) {}

  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& I) const override {
    TTreeNode* N = QtTreeModel::NodeOf(I);
    if (N == nullptr) return;
    P->save();
    QRect R = Option.rect;
    const bool Selected = (Option.state & QStyle::State_Selected) != 0;
    // Selection colours depend on whether the view holds the focus, not on the item's own state.
    const bool Focus = FView->hasFocus();
    const QRect TR = NodeLabel(FTree, R, QFontMetrics(Option.font), N).Text;
    if (TImageList* L = FTree->Images()) {
      // A selected node shows its SelectedIndex picture.
      QImage Img = ImageOf(*L, Selected ? N->SelectedIndex() : N->ImageIndex());
      if (!Img.isNull()) P->drawImage(R.left() + 1, R.top() + (R.height() - Img.height()) / 2, Img);
    }
    QString Text = ToQString(N->Text());
    QFont F = Option.font;
    const bool Hot = FTree->HotTrack() && (Option.state & QStyle::State_MouseOver) != 0;
    if (Hot) F.setUnderline(true);
    P->setFont(F);
    QColor Ink = Q(clWindowText);
    // An unfocused selection shows only when HideSelection is off, in the face colour; the
    // highlight and its text colour appear only while the view has the focus.
    if (Selected && (Focus || !FTree->HideSelection())) {
      // Without the focus the selection shows in the face colour.
      P->fillRect(TR, Q(Focus ? clHighlight : clBtnFace));
      if (Focus) Ink = Q(clHighlightText);
    } else if (Hot) {
      Ink = QColor(0, 0, 255);
    }
    P->setPen(Ink);
    P->drawText(TR.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text);
    // The dotted rectangle marks the control's focused node, which need not be the selected one.
    if (Focus && FTree->Focused() == N) FocusRect(*P, TR);
    // The painter is returned to the view as it was, ready for the next item.
    P->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& I) const override {
    TTreeNode* N = QtTreeModel::NodeOf(I);
    QFontMetrics FM(Option.font);
    // The row is 8 pixels wider than the text, one more beside the picture, and 2 taller than the
    // taller of font and picture; with uniform row heights set, one row's height serves for all
    // rows.
    int W = (N != nullptr ? FM.horizontalAdvance(ToQString(N->Text())) : 0) + 8;
    int H = FM.height() + 2;
    if (TImageList* L = FTree->Images()) {
      W += L->Width() + 1;
      H = std::max(H, L->Height() + 2);
    }
    return QSize(W, H);
  }

 private:
  TTreeView* FTree;
  QTreeView* FView;
};

class QtTreeWidget : public QTreeView {
 public:
  explicit QtTreeWidget(TTreeView* Tree) : FTree(Tree) {
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Double clicks go to the control through mouseDoubleClickEvent and do not open nodes.
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    // A two-pixel sunken panel frame, the classic border.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setItemDelegate(new QtTreeDelegate(Tree, this));
    // Tracking and hover let moves without a button reach the control, and let the delegate see
    // State_MouseOver for hot tracking.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, true);
  }

  // The node whose picture or text lies at P.
  TTreeNode* NodeAt(const QPoint& P) const {
    QModelIndex I = indexAt(P);
    TTreeNode* N = QtTreeModel::NodeOf(I);
    // indexAt hits anywhere across the row; only the picture and text count, so a point past the
    // text finds no node.
    if (N == nullptr || !NodeLabel(FTree, visualRect(I), fontMetrics(), N).Whole.contains(P)) return nullptr;
    return N;
  }
  // Whether P lies on the box that opens or closes a node.
  bool OnButton(const QPoint& P) const {
    QModelIndex I = indexAt(P);
    TTreeNode* N = QtTreeModel::NodeOf(I);
    if (N == nullptr || !FTree->ShowButtons() || !N->HasChildren()) return false;
    QRect R = visualRect(I);
    // The box lies in the indentation column just left of the item: with indentation 19 and the
    // item starting at 38, x runs from 19 to 37.
    return P.x() < R.left() && P.x() >= R.left() - indentation();
  }

 protected:
  // The classic dotted lines from each node to its parent and siblings, and the boxes
  // with + and - on nodes that have children.
  void drawBranches(QPainter* P, const QRect& R, const QModelIndex& I) const override {
    TTreeNode* N = QtTreeModel::NodeOf(I);
    if (N == nullptr) return;
    const int Ind = indentation();
    // There is one column per level, plus one for top-level nodes when the root is decorated;
    // without that, top-level nodes draw nothing here.
    const int Levels = N->Level() + (rootIsDecorated() ? 1 : 0);
    if (Levels == 0 || Ind <= 0) return;
    // Left is the first column's left edge, and the node's own column is the last one. Example:
    // with indentation 19, a child of a top-level node, the root decorated and R ending at 37,
    // Levels is 2, Left is 0 and Cx is 28.
    const int Left = R.right() + 1 - Levels * Ind;
    const int Cy = R.top() + R.height() / 2;
    const int Own = Levels - 1;
    const int Cx = Left + Own * Ind + Ind / 2;
    P->save();
    if (FTree->ShowLines()) {
      P->setPen(Q(clGray));
      auto VDots = [&](int X, int Y1, int Y2) {
        // Drawing points only where x+y is even gives the dotted look and keeps the dots of
        // neighbouring rows in step.
        for (int Y = Y1; Y <= Y2; ++Y)
          if (((X + Y) & 1) == 0) P->drawPoint(X, Y);
      };
      auto HDots = [&](int Y, int X1, int X2) {
        for (int X = X1; X <= X2; ++X)
          if (((X + Y) & 1) == 0) P->drawPoint(X, Y);
      };
      // Only the very first top-level node has no line coming down from above.
      bool FirstRoot = N->Parent() == nullptr && N->Index() == 0;
      if (!FirstRoot) VDots(Cx, R.top(), Cy);
      // The line goes on down only when a sibling follows.
      if (N->GetNextSibling() != nullptr) VDots(Cx, Cy, R.bottom());
      HDots(Cy, Cx, Left + Levels * Ind - 1);
      int Col = Own - 1;
      // Each ancestor with a later sibling keeps a vertical line through this row in its own
      // column, walking the columns right to left.
      for (TTreeNode* A = N->Parent(); A != nullptr && Col >= 0; A = A->Parent(), --Col)
        if (A->GetNextSibling() != nullptr) VDots(Left + Col * Ind + Ind / 2, R.top(), R.bottom());
    }
    if (FTree->ShowButtons() && N->HasChildren()) {
      // A 9 by 9 box centred on the joint always has a minus, and gets the vertical stroke that
      // makes a plus while the node is closed.
      QRect Box(Cx - 4, Cy - 4, 9, 9);
      P->fillRect(Box, Qt::white);
      P->setPen(Q(clGray));
      P->drawRect(Box.adjusted(0, 0, -1, -1));
      P->setPen(Qt::black);
      P->drawLine(Cx - 2, Cy, Cx + 2, Cy);
      if (!isExpanded(I)) P->drawLine(Cx, Cy - 2, Cx, Cy + 2);
    }
    P->restore();
  }

  void mousePressEvent(QMouseEvent* E) override {
    // Only the left button on a node's picture or text moves the selection, and on its
    // box opens or closes it; elsewhere a press only takes the focus.
    if (E->button() == Qt::LeftButton) {
      QPoint At = E->position().toPoint();
      if (NodeAt(At) != nullptr || OnButton(At))
        QTreeView::mousePressEvent(E);
      else
        setFocus(Qt::MouseFocusReason);
    }
    // Every known button is also reported to the control, whatever Qt did with the press.
    if (!KnownButton(E)) return;
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TMouseButton B = ButtonOf(E);
    TShiftState S = ShiftOf(E);
    Guarded([&] { T->WndMouseDown(B, S, Pos.x(), Pos.y(), false); });
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    // Only left releases reach the tree, matching the presses it was given.
    if (E->button() == Qt::LeftButton) QTreeView::mouseReleaseEvent(E);
    if (!KnownButton(E)) return;
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TMouseButton B = ButtonOf(E);
    TShiftState S = ShiftOf(E);
    Guarded([&] { T->WndMouseUp(B, S, Pos.x(), Pos.y()); });
  }

  void mouseDoubleClickEvent(QMouseEvent* E) override {
    // A double click with any other button counts as another press.
    if (E->button() != Qt::LeftButton) {
      mousePressEvent(E);
      return;
    }
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TTreeNode* N = NodeAt(Pos);
    TShiftState S = ShiftOf(E);
    S << ssDouble;
    // Qt's own double-click handling is bypassed. The control gets the node under the pointer
    // (null past its label) and then a MouseDown carrying ssDouble.
    Guarded([&] {
      T->UserDblClick(N);
      T->MouseDown(mbLeft, S, Pos.x(), Pos.y());
    });
  }

  void mouseMoveEvent(QMouseEvent* E) override {
    // The base class handles hover and selection first, then the control sees the move.
    QTreeView::mouseMoveEvent(E);
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TShiftState S = ShiftOf(E);
    Guarded([&] { T->WndMouseMove(S, Pos.x(), Pos.y()); });
  }

  void contextMenuEvent(QContextMenuEvent* E) override {
    TTreeView* T = FTree;
    TPoint At = Point(E->globalPos().x(), E->globalPos().y());
    Guarded([&] { T->WndContextMenu(At); });
    // Accepted so that the event goes no further up the widgets.
    E->accept();
  }

  void focusInEvent(QFocusEvent* E) override {
    // The delegate draws the selection and focus rectangle according to hasFocus, so the rows must
    // be redrawn whenever the focus changes.
    QTreeView::focusInEvent(E);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* E) override {
    QTreeView::focusOutEvent(E);
    viewport()->update();
  }

 private:
  TTreeView* FTree;
};

class QtTreeViewPeer : public QtControlPeer, public TTreeViewPeer {
 public:
  QtTreeViewPeer(TTreeView* Tree, QtTreeWidget* W) : QtControlPeer(Tree, W), FTree(Tree), FView(W), FModel(new QtTreeModel(Tree)) {
    SetForwardMouse(false);
    // Parented to the widget, so the model is deleted with it.
    FModel->setParent(W);
    W->setModel(FModel);
    // Qt's selection, expand and collapse signals come back to the control as user actions, unless
    // the peer itself caused them while FPushing was set.
    QObject::connect(W->selectionModel(), &QItemSelectionModel::selectionChanged, W, [this] { QtSelectionChanged(); });
    QObject::connect(W, &QTreeView::expanded, W, [this](const QModelIndex& I) { QtExpanded(I, true); });
    QObject::connect(W, &QTreeView::collapsed, W, [this](const QModelIndex& I) { QtExpanded(I, false); });
    OptionsChanged();
    // A tree built inside an update waits for EndReset, which then applies the expanded nodes and
    // the selection.
    if (Tree->Items()->Updating())
      BeginReset();
    else
      ApplyState();
  }
  void SetColor(TColor Color) override {
    QtControlPeer::SetColor(Color);
    if (!FView) return;
    // The view fills rows and the indentation of a selected row with Highlight; the
    // delegate marks the selection itself, on the text only.
    QPalette P = FView->palette();
    P.setColor(QPalette::Base, Q(Color));
    // Highlight gets the background colour too, so the view's own selection fill blends into the
    // rows.
    P.setColor(QPalette::Highlight, Q(Color));
    FView->setPalette(P);
  }

  void BeginInsert(TTreeNode* Parent, int Row) override {
    // During a reset, single-row notices are dropped because the reset rebuilds everything.
    if (!FResetting) FModel->BeginInsert(Parent, Row);
  }
  void EndInsert() override {
    if (!FResetting) FModel->EndInsert();
  }
  void BeginRemove(TTreeNode* Parent, int Row) override {
    if (FResetting) return;
    // Removing the selected row makes Qt change its selection; FPushing keeps that from being
    // reported, and EndRemove then pushes the control's own selection back.
    FPushing = true;
    FModel->BeginRemove(Parent, Row);
  }
  void EndRemove() override {
    if (FResetting) return;
    FModel->EndRemove();
    FPushing = false;
    SelectionChanged();
  }
  void BeginReset() override {
    if (FResetting) return;
    FResetting = true;
    FPushing = true;
    // Painting stays off until EndReset, so the view is never drawn from a half-built model.
    FView->setUpdatesEnabled(false);
    FModel->BeginReset();
  }
  void EndReset() override {
    // An EndReset without its BeginReset still pairs the model's reset calls.
    if (!FResetting) BeginReset();
    FModel->EndReset();
    FResetting = false;
    FPushing = false;
    ApplyState();
    FView->setUpdatesEnabled(true);
  }
  void NodeChanged(TTreeNode* Node) override {
    if (!FResetting) FModel->NodeChanged(Node);
  }
  void ExpandedChanged(TTreeNode* Node) override {
    if (FResetting) return;
    FPushing = true;
    // FPushing keeps the resulting expanded or collapsed signal from coming back as a user action.
    FView->setExpanded(FModel->IndexOf(Node), Node->Expanded());
    FPushing = false;
  }
  void SelectionChanged() override {
    if (FResetting) return;
    FPushing = true;
    QItemSelectionModel* S = FView->selectionModel();
    if (TTreeNode* N = FTree->Selected())
      S->select(FModel->IndexOf(N), QItemSelectionModel::ClearAndSelect);
    else
      S->clearSelection();
    // ClearAndSelect leaves at most one node selected; NoUpdate moves the current index to the
    // control's focused node without touching the selection.
    S->setCurrentIndex(FModel->IndexOf(FTree->Focused()), QItemSelectionModel::NoUpdate);
    FPushing = false;
    // Redrawn for the focus rectangle, which the delegate draws on the current node.
    FView->viewport()->update();
  }
  void ScrollTo(TTreeNode* Node) override {
    if (!FResetting) FView->scrollTo(FModel->IndexOf(Node));
  }
  void OptionsChanged() override {
    FView->setIndentation(FTree->Indent());
    FView->setRootIsDecorated(FTree->ShowRoot());
    // When the tree is editable, a click on the already selected node or the edit key starts
    // editing.
    FView->setEditTriggers(FTree->ReadOnly() ? QAbstractItemView::NoEditTriggers
                                             : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    if (!FResetting) FModel->LayoutChanged();
    FView->viewport()->update();
  }

 private:
  // The expanded nodes and the selection, after the view lost them in a reset.
  void ApplyState() {
    // Walks depth first with an explicit stack and descends only through expanded nodes;
    // SelectionChanged then restores the selection and current node.
    FPushing = true;
    for (int I = 0; I < FTree->Items()->RootCount(); ++I) {
      std::vector<TTreeNode*> Stack{FTree->Items()->RootItem(I)};
      while (!Stack.empty()) {
        TTreeNode* N = Stack.back();
        Stack.pop_back();
        if (!N->Expanded()) continue;
        FView->setExpanded(FModel->IndexOf(N), true);
        for (int C = 0; C < N->Count(); ++C) Stack.push_back(N->Item(C));
      }
    }
    FPushing = false;
    SelectionChanged();
  }

  void QtSelectionChanged() {
    if (FPushing || FResetting) return;
    QModelIndexList L = FView->selectionModel()->selectedIndexes();
    // The tree uses single selection, so the first selected index, or none, is the choice.
    TTreeNode* N = L.isEmpty() ? nullptr : QtTreeModel::NodeOf(L.first());
    TTreeView* T = FTree;
    Guarded([&] { T->UserSelected(N); });
  }

  void QtExpanded(const QModelIndex& I, bool Expanded) {
    if (FPushing || FResetting) return;
    TTreeNode* N = QtTreeModel::NodeOf(I);
    TTreeView* T = FTree;
    Guarded([&] { T->UserExpanded(N, Expanded); });
  }

  TTreeView* FTree;
  QtTreeWidget* FView;
  QtTreeModel* FModel;
  // FResetting is true between BeginReset and EndReset; FPushing is true while the peer changes
  // the view itself.
  bool FResetting = false;
  bool FPushing = false;
};

}  // namespace

TControlPeer* QtWidgetSet::CreateTreeViewPeer(TTreeView* Tree) { return new QtTreeViewPeer(Tree, new QtTreeWidget(Tree)); }

// ---------------------------------------------------------------------------
// Track bar

namespace {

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
      Frame3D(Canvas.Canvas(), Frame, clBtnShadow, clBtnHighlight, 1);
      Frame3D(Canvas.Canvas(), Frame, cl3DDkShadow, cl3DLight, 1);
    }
    // Tick marks, longer at both ends.
    if (FBar->TickStyle() != tsNone) {
      std::vector<int> Ticks;
      const int Min = FBar->Min();
      const int Max = FBar->Max();
      // tsAuto puts a tick every Frequency from Min while below Max, stepping in 64 bits so the
      // step cannot overflow: Min 0, Max 10 and Frequency 3 give 0, 3, 6, 9 and then Max.
      if (FBar->TickStyle() == tsAuto && FBar->Frequency() > 0 && Max > Min)
        for (long long V = Min; V < Max; V += FBar->Frequency()) Ticks.push_back(static_cast<int>(V));
      else
        Ticks.push_back(Min);
      Ticks.push_back(Max);
      // Span is never 0, so a bar with one value puts both its ticks at the start.
      const int Span = Max > Min ? Max - Min : 1;
      // Along is the channel length less one, so Max lands on the last pixel: a channel at 10, 101
      // wide, with Min 0 and Max 10, puts tick 3 at 10 + 100 × 3 / 10 = 40.
      const int Along = Horz ? C.width() - 1 : C.height() - 1;
      P.setPen(Q(clBlack));
      for (size_t I = 0; I < Ticks.size(); ++I) {
        int At = (Horz ? C.left() : C.top()) +
                 static_cast<int>(static_cast<long long>(Along) * (Ticks[I] - Min) / Span);
        // The first and last ticks are one pixel longer.
        int Len = (I == 0 || I + 1 == Ticks.size()) ? 4 : 3;
        auto Tick = [&](int From, int Dir) {
          if (Horz)
            P.drawLine(At, From, At, From + Dir * (Len - 1));
          else
            P.drawLine(From, At, From + Dir * (Len - 1), At);
        };
        // Ticks stand 2 pixels beyond the thumb and point away from it. They appear above or left
        // unless the marks are bottom-right only, and below or right unless the marks are top-left
        // only.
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
    if (T.contains(Pos)) {
      FDragging = true;
      // The offset from the thumb's centre keeps the thumb from jumping under the pointer when a
      // drag starts.
      FGrab = Horz ? Pos.x() - T.center().x() : Pos.y() - T.center().y();
      return;
    }
    // A click in the channel moves the thumb a page toward it.
    bool Before = Horz ? Pos.x() < T.center().x() : Pos.y() < T.center().y();
    Guarded([&] { B->UserMove(B->Position() + (Before ? -B->PageSize() : B->PageSize())); });
  }

  void mouseMoveEvent(QMouseEvent* E) override {
    if (!FDragging) return;
    int To = DragPosition(E);
    TTrackBar* B = FBar;
    // Only a changed position is reported, so moves within one value send nothing.
    if (To != B->Position()) Guarded([&] { B->UserMove(To); });
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton || !FDragging) return;
    FDragging = false;
    int To = DragPosition(E);
    TTrackBar* B = FBar;
    // The final position is reported even when it is unchanged.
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

  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  int DragPosition(QMouseEvent* E) const {
    QPoint Pos = E->position().toPoint();
    // The grab offset is taken off, so PositionAt is asked about the point where the thumb's
    // centre would be.
    return FBar->Orientation() == trHorizontal ? FBar->PositionAt(Pos.x() - FGrab, 0) : FBar->PositionAt(0, Pos.y() - FGrab);
  }

  // The thumb: a raised body, pointed toward the single side that carries tick marks.
  void DrawThumb(QPainter& P, const QRect& T, bool Horz) {
    // The thumb is pointed only when ticks are drawn on exactly one side; TowardStart points it up
    // or left.
    const bool Pointed = FBar->TickStyle() != tsNone && FBar->TickMarks() != tmBoth;
    const bool TowardStart = FBar->TickMarks() == tmTopLeft;
    QPolygon Body;
    // The slopes reach half the thumb's width, so from the tip they run at 45 degrees.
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
    P.setPen(Qt::NoPen);
    P.setBrush(Q(clBtnFace));
    P.drawPolygon(Body);
    // Light on the upper and left edges, shadow on the others.
    for (int I = 0; I < Body.size(); ++I) {
      QPoint A = Body[I];
      QPoint B = Body[(I + 1) % Body.size()];
      // The vertices run clockwise, so edges heading right or up are the top and left ones. A
      // plain thumb therefore lights its top edge (rightward and level) and left edge (upward),
      // and shades its right edge (downward) and bottom edge (leftward).
      bool Lit = B.x() > A.x() ? B.y() <= A.y() : B.y() < A.y();
      P.setPen(Q(Lit ? clBtnHighlight : cl3DDkShadow));
      P.drawLine(A, B);
    }
  }

  TTrackBar* FBar;
  bool FDragging = false;
  int FGrab = 0;
};

}  // namespace

TControlPeer* QtWidgetSet::CreateTrackBarPeer(TTrackBar* Bar) { return new QtControlPeer(Bar, new QtTrackBarWidget(Bar)); }

// ---------------------------------------------------------------------------
// Page control

namespace {

class QtPageControlWidget : public QWidget {
 public:
  explicit QtPageControlWidget(TPageControl* Pages) : FPages(Pages) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    const int TH = FPages->TabHeight();
    {
      QtCanvas Canvas(P, this);
      // The page body begins below the row of tabs; two raised frames surround it.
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
        P.fillRect(R.left() + 1, R.top() + 1, R.width() - 2, R.height() + 1, Q(clBtnFace));
      }
      // Highlight runs up the left and along the top with a one-pixel corner, shadow runs just
      // inside the right edge, and dark shadow runs on the right edge itself.
      P.setPen(Q(clBtnHighlight));
      P.drawLine(R.left(), R.bottom(), R.left(), R.top() + 2);
      P.drawPoint(R.left() + 1, R.top() + 1);
      P.drawLine(R.left() + 2, R.top(), R.right() - 2, R.top());
      P.setPen(Q(clBtnShadow));
      P.drawLine(R.right() - 1, R.top() + 1, R.right() - 1, R.bottom());
      P.setPen(Q(cl3DDkShadow));
      P.drawPoint(R.right() - 1, R.top() + 1);
      P.drawLine(R.right(), R.top() + 2, R.right(), R.bottom());
      P.setPen(Q(clBtnText));
      // The chosen tab's caption sits one pixel lower.
      QRect Text = R.adjusted(0, I == Active ? 1 : 0, 0, 0);
      P.drawText(Text, Qt::AlignCenter | Qt::TextSingleLine, ToQString(FPages->Pages(I)->Caption()));
      if (I == Active && hasFocus()) FocusRect(P, Text.adjusted(3, 2, -3, -2));
    }
  }

  void mousePressEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton) return;
    QPoint Pos = E->position().toPoint();
    TPageControl* PC = FPages;
    // Hit-testing uses the tab rectangles as laid out, not the enlarged chosen tab; a press
    // outside every tab does nothing.
    for (int I = 0; I < PC->PageCount(); ++I)
      if (ToQRect(PC->TabRect(I)).contains(Pos)) {
        setFocus(Qt::MouseFocusReason);
        Guarded([&] { PC->UserSelectTab(I); });
        return;
      }
  }

  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  TPageControl* FPages;
};

}  // namespace

TControlPeer* QtWidgetSet::CreatePageControlPeer(TPageControl* Pages) {
  return new QtControlPeer(Pages, new QtPageControlWidget(Pages));
}
