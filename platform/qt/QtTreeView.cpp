// Qt peer of the tree view: a model over the class library's nodes, drawn in the classic
// look; the user's selections, expansions, edits and clicks go back to the tree.
#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <vector>

#include "ComCtrls.h"
#include "DeviceContext.h"
#include "QtPeer.h"
#include "QtServices.h"

namespace {

class QtTreeModel : public QAbstractItemModel {
 public:
  explicit QtTreeModel(TTreeView* Tree) : FTree(Tree) {}

  static TTreeNode* NodeOf(const QModelIndex& I) {
    return I.isValid() ? static_cast<TTreeNode*>(I.internalPointer()) : nullptr;
  }
  QModelIndex IndexOf(TTreeNode* N) const { return N != nullptr ? createIndex(N->Index(), 0, N) : QModelIndex(); }

  QModelIndex index(int Row, int Column, const QModelIndex& Parent) const override {
    if (Column != 0 || Row < 0) return {};
    TTreeNode* P = NodeOf(Parent);
    if (Row >= (P != nullptr ? P->Count() : FTree->Items()->RootCount())) return {};
    return createIndex(Row, 0, P != nullptr ? P->Item(Row) : FTree->Items()->RootItem(Row));
  }
  QModelIndex parent(const QModelIndex& Child) const override {
    TTreeNode* N = NodeOf(Child);
    return N != nullptr ? IndexOf(N->Parent()) : QModelIndex();
  }
  int rowCount(const QModelIndex& Parent) const override {
    if (Parent.column() > 0) return 0;
    TTreeNode* P = NodeOf(Parent);
    return P != nullptr ? P->Count() : FTree->Items()->RootCount();
  }
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& I, int Role) const override {
    TTreeNode* N = NodeOf(I);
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
    std::string Text = Value.toString().toStdString();
    TTreeView* T = FTree;
    Guarded([&] { T->UserEdited(N, Text); });
    return true;
  }

  void BeginInsert(TTreeNode* Parent, int Row) { beginInsertRows(IndexOf(Parent), Row, Row); }
  void EndInsert() { endInsertRows(); }
  void BeginRemove(TTreeNode* Parent, int Row) { beginRemoveRows(IndexOf(Parent), Row, Row); }
  void EndRemove() { endRemoveRows(); }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void NodeChanged(TTreeNode* N) { emit dataChanged(IndexOf(N), IndexOf(N)); }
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
    const bool Focus = FView->hasFocus();
    const QRect TR = NodeLabel(FTree, R, QFontMetrics(Option.font), N).Text;
    if (TImageList* L = FTree->Images()) {
      QImage Img = ImageOf(*L, Selected ? N->SelectedIndex() : N->ImageIndex());
      if (!Img.isNull()) P->drawImage(R.left() + 1, R.top() + (R.height() - Img.height()) / 2, Img);
    }
    QString Text = ToQString(N->Text());
    QFont F = Option.font;
    const bool Hot = FTree->HotTrack() && (Option.state & QStyle::State_MouseOver) != 0;
    if (Hot) F.setUnderline(true);
    P->setFont(F);
    QColor Ink = ToQColor(clWindowText);
    if (Selected && (Focus || !FTree->HideSelection())) {
      // Without the focus the selection shows in the face colour.
      P->fillRect(TR, ToQColor(Focus ? clHighlight : clBtnFace));
      if (Focus) Ink = ToQColor(clHighlightText);
    } else if (Hot) {
      Ink = QColor(0, 0, 255);
    }
    P->setPen(Ink);
    P->drawText(TR.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text);
    if (Focus && FTree->Focused() == N) FocusRect(*P, TR);
    P->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& I) const override {
    TTreeNode* N = QtTreeModel::NodeOf(I);
    QFontMetrics FM(Option.font);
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
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setItemDelegate(new QtTreeDelegate(Tree, this));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, true);
  }

  // The node whose picture or text lies at P.
  TTreeNode* NodeAt(const QPoint& P) const {
    QModelIndex I = indexAt(P);
    TTreeNode* N = QtTreeModel::NodeOf(I);
    if (N == nullptr || !NodeLabel(FTree, visualRect(I), fontMetrics(), N).Whole.contains(P)) return nullptr;
    return N;
  }
  // Whether P lies on the box that opens or closes a node.
  bool OnButton(const QPoint& P) const {
    QModelIndex I = indexAt(P);
    TTreeNode* N = QtTreeModel::NodeOf(I);
    if (N == nullptr || !FTree->ShowButtons() || !N->HasChildren()) return false;
    QRect R = visualRect(I);
    return P.x() < R.left() && P.x() >= R.left() - indentation();
  }

 protected:
  // The classic dotted lines from each node to its parent and siblings, and the boxes
  // with + and - on nodes that have children.
  void drawBranches(QPainter* P, const QRect& R, const QModelIndex& I) const override {
    TTreeNode* N = QtTreeModel::NodeOf(I);
    if (N == nullptr) return;
    const int Ind = indentation();
    const int Levels = N->Level() + (rootIsDecorated() ? 1 : 0);
    if (Levels == 0 || Ind <= 0) return;
    const int Left = R.right() + 1 - Levels * Ind;
    const int Cy = R.top() + R.height() / 2;
    const int Own = Levels - 1;
    const int Cx = Left + Own * Ind + Ind / 2;
    P->save();
    if (FTree->ShowLines()) {
      P->setPen(ToQColor(clGray));
      auto VDots = [&](int X, int Y1, int Y2) {
        for (int Y = Y1; Y <= Y2; ++Y)
          if (((X + Y) & 1) == 0) P->drawPoint(X, Y);
      };
      auto HDots = [&](int Y, int X1, int X2) {
        for (int X = X1; X <= X2; ++X)
          if (((X + Y) & 1) == 0) P->drawPoint(X, Y);
      };
      bool FirstRoot = N->Parent() == nullptr && N->Index() == 0;
      if (!FirstRoot) VDots(Cx, R.top(), Cy);
      if (N->GetNextSibling() != nullptr) VDots(Cx, Cy, R.bottom());
      HDots(Cy, Cx, Left + Levels * Ind - 1);
      int Col = Own - 1;
      for (TTreeNode* A = N->Parent(); A != nullptr && Col >= 0; A = A->Parent(), --Col)
        if (A->GetNextSibling() != nullptr) VDots(Left + Col * Ind + Ind / 2, R.top(), R.bottom());
    }
    if (FTree->ShowButtons() && N->HasChildren()) {
      QRect Box(Cx - 4, Cy - 4, 9, 9);
      P->fillRect(Box, Qt::white);
      P->setPen(ToQColor(clGray));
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
    if (!KnownButton(E->button())) return;
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TMouseButton B = ButtonFromQt(E->button());
    TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
    Guarded([&] { T->WndMouseDown(B, S, Pos.x(), Pos.y(), false); });
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    if (E->button() == Qt::LeftButton) QTreeView::mouseReleaseEvent(E);
    if (!KnownButton(E->button())) return;
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TMouseButton B = ButtonFromQt(E->button());
    TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
    Guarded([&] { T->WndMouseUp(B, S, Pos.x(), Pos.y()); });
  }

  void mouseDoubleClickEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton) {
      mousePressEvent(E);
      return;
    }
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TTreeNode* N = NodeAt(Pos);
    TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
    S << ssDouble;
    Guarded([&] {
      T->UserDblClick(N);
      T->MouseDown(mbLeft, S, Pos.x(), Pos.y());
    });
  }

  void mouseMoveEvent(QMouseEvent* E) override {
    QTreeView::mouseMoveEvent(E);
    TTreeView* T = FTree;
    QPoint Pos = E->position().toPoint();
    TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
    Guarded([&] { T->WndMouseMove(S, Pos.x(), Pos.y()); });
  }

  // The original tree copies nothing and selects a single node: its copy and select-all
  // keys go on to the parents, like every key the tree does not take.
  void keyPressEvent(QKeyEvent* E) override {
    if (IsStandardKey(E, {QKeySequence::Copy, QKeySequence::SelectAll})) {
      E->ignore();
      return;
    }
    QTreeView::keyPressEvent(E);
  }

  // Typing finds a node as the original tree does: the first of the visible nodes, in
  // the order shown and round the end, whose text starts with what was typed without a
  // pause, letter case aside. A new search, and one character typed over and over, start
  // after the current node (the same letter again goes on to the next node with it);
  // more letters typed on look from the current node itself.
  void keyboardSearch(const QString& Search) override {
    const bool Pause = !FTypedAt.isValid() || FTypedAt.elapsed() > QApplication::keyboardInputInterval();
    FTypedAt.start();
    FTyped = Pause ? Search : FTyped + Search;
    if (FTyped.isEmpty()) return;
    const QString First = FTyped.left(1).toCaseFolded();
    const bool Repeated = FTyped.toCaseFolded().count(First) == FTyped.size();
    const QString Prefix = Repeated ? FTyped.left(1) : FTyped;
    const QModelIndex Top = model()->index(0, 0, rootIndex());
    if (!Top.isValid()) return;
    auto Next = [&](const QModelIndex& I) {
      const QModelIndex Below = indexBelow(I);
      return Below.isValid() ? Below : Top;
    };
    // A current node inside a closed folder is not shown: the search starts at the top.
    QModelIndex Current = currentIndex();
    for (QModelIndex P = Current.parent(); Current.isValid() && P.isValid(); P = P.parent())
      if (!isExpanded(P)) Current = QModelIndex();
    const QModelIndex From = !Current.isValid() ? Top : Pause || Repeated ? Next(Current) : Current;
    QModelIndex I = From;
    do {
      if (model()->data(I, Qt::DisplayRole).toString().startsWith(Prefix, Qt::CaseInsensitive)) {
        setCurrentIndex(I);
        return;
      }
      I = Next(I);
    } while (I != From);
  }

  // Nor does it take the selection away: Ctrl with a click or with Space on the selected
  // node leaves it selected.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& I, const QEvent* E) const override {
    QItemSelectionModel::SelectionFlags F = QTreeView::selectionCommand(I, E);
    return F.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : F;
  }

  void contextMenuEvent(QContextMenuEvent* E) override {
    TTreeView* T = FTree;
    TPoint At = Point(E->globalPos().x(), E->globalPos().y());
    Guarded([&] { T->WndContextMenu(At); });
    E->accept();
  }

  void focusInEvent(QFocusEvent* E) override {
    QTreeView::focusInEvent(E);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* E) override {
    QTreeView::focusOutEvent(E);
    viewport()->update();
  }

 private:
  TTreeView* FTree;
  // What was typed for the search, and when its last character came.
  QString FTyped;
  QElapsedTimer FTypedAt;
};

class QtTreeViewPeer : public QtControlPeer, public TTreeViewPeer {
 public:
  QtTreeViewPeer(TTreeView* Tree, QtTreeWidget* W) : QtControlPeer(Tree, W), FTree(Tree), FView(W), FModel(new QtTreeModel(Tree)) {
    SetForwardMouse(false);
    FModel->setParent(W);
    W->setModel(FModel);
    QObject::connect(W->selectionModel(), &QItemSelectionModel::selectionChanged, W, [this] { QtSelectionChanged(); });
    QObject::connect(W, &QTreeView::expanded, W, [this](const QModelIndex& I) { QtExpanded(I, true); });
    QObject::connect(W, &QTreeView::collapsed, W, [this](const QModelIndex& I) { QtExpanded(I, false); });
    OptionsChanged();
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
    P.setColor(QPalette::Base, ToQColor(Color));
    P.setColor(QPalette::Highlight, ToQColor(Color));
    FView->setPalette(P);
  }

  void BeginInsert(TTreeNode* Parent, int Row) override {
    if (!FResetting) FModel->BeginInsert(Parent, Row);
  }
  void EndInsert() override {
    if (!FResetting) FModel->EndInsert();
  }
  void BeginRemove(TTreeNode* Parent, int Row) override {
    if (FResetting) return;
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
    FView->setUpdatesEnabled(false);
    FModel->BeginReset();
  }
  void EndReset() override {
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
    S->setCurrentIndex(FModel->IndexOf(FTree->Focused()), QItemSelectionModel::NoUpdate);
    FPushing = false;
    FView->viewport()->update();
  }
  void ScrollTo(TTreeNode* Node) override {
    if (!FResetting) FView->scrollTo(FModel->IndexOf(Node));
  }
  void OptionsChanged() override {
    FView->setIndentation(FTree->Indent());
    FView->setRootIsDecorated(FTree->ShowRoot());
    FView->setEditTriggers(FTree->ReadOnly() ? QAbstractItemView::NoEditTriggers
                                             : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    if (!FResetting) FModel->LayoutChanged();
    FView->viewport()->update();
  }

 private:
  // The expanded nodes and the selection, after the view lost them in a reset.
  void ApplyState() {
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
  bool FResetting = false;
  bool FPushing = false;
};

}  // namespace

TControlPeer* QtWidgetSet::CreateTreeViewPeer(TTreeView* Tree) { return new QtTreeViewPeer(Tree, new QtTreeWidget(Tree)); }
