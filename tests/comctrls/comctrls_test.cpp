// The common controls and image lists, driven through their real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QItemSelectionModel>
#include <QTest>
#include <QScrollBar>
#include <QTreeView>
#include <QWheelEvent>
#include <QWidget>

#include "DeviceContext.h"
#include "DialogLog.h"
#include "LookForm.h"
#include "QtPeer.h"
#include "WinUser.h"

namespace {

using FormPtr = std::unique_ptr<TLookForm, TObjectDeleter>;

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }

FormPtr MakeShown() {
  FormPtr F(new TLookForm(nullptr));
  F->Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F.get())));
  return F;
}

QColor PixelOf(const QImage& I, int X, int Y) { return QColor(I.pixel(X, Y)); }

// The widget as drawn now.
QImage Grab(TControl* C) {
  QWidget* W = WidgetOf(C);
  W->repaint();
  return W->grab().toImage();
}

// Whether any pixel of R differs from the colour of its first pixel.
bool HasInk(const QImage& I, const QRect& R) {
  QRgb Ground = I.pixel(R.topLeft());
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X)
      if (I.pixel(X, Y) != Ground) return true;
  return false;
}

// What a double click delivers: a click, then a double-click press and its release.
void DoubleClick(QWidget* W, QPoint At) {
  QTest::mouseClick(W, Qt::LeftButton, {}, At);
  QMouseEvent Dbl(QEvent::MouseButtonDblClick, At, W->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W, &Dbl);
  QTest::mouseRelease(W, Qt::LeftButton, {}, At);
}

std::string ErrorText(const std::function<void()>& Fn) {
  try {
    Fn();
  } catch (const EListError& E) {
    return E.what();
  }
  return "no error";
}

// ---------------------------------------------------------------------------
// Image lists

TEST(ImageList, ResourcePicturesTurnTransparentByTheirBottomLeftPixel) {
  FormPtr F(new TLookForm(nullptr));
  TImageList* L = F->TreeViewImageList;
  ASSERT_EQ(L->Count(), 2);
  EXPECT_EQ(L->Width(), 16);
  EXPECT_EQ(L->Height(), 16);
  QImage Folder = ImageOf(*L, 0);
  EXPECT_EQ(qAlpha(Folder.pixel(0, 15)), 0);  // the magenta ground
  EXPECT_EQ(qAlpha(Folder.pixel(5, 8)), 255);
  EXPECT_EQ(QColor(Folder.pixel(5, 8)), QColor(0xFF, 0xD8, 0x00));

  // Drawn on a canvas, the transparent pixels leave what was there.
  TBitmap Target;
  Target.SetSize(20, 20);
  Target.Canvas()->Brush()->SetColor(clWhite);
  Target.Canvas()->FillRect(Rect(0, 0, 20, 20));
  L->Draw(Target.Canvas(), 2, 2, 0);
  EXPECT_EQ(Target.Canvas()->Pixels(2, 17), clWhite);
  EXPECT_EQ(Target.Canvas()->Pixels(7, 10), RGB(0xFF, 0xD8, 0x00));
  // Disabled, the same picture is grayed: its dark outline in the shadow colour, its
  // light fill gone. An index outside the list draws nothing.
  TBitmap Grayed;
  Grayed.SetSize(20, 20);
  L->Draw(Grayed.Canvas(), 2, 2, 0, false);
  EXPECT_EQ(Grayed.Canvas()->Pixels(3, 10), clGray);
  EXPECT_NE(Grayed.Canvas()->Pixels(7, 10), RGB(0xFF, 0xD8, 0x00));
  TBitmap Before;
  Before.Assign(&Target);
  L->Draw(Target.Canvas(), 2, 2, 7);
  EXPECT_EQ(Target.Canvas()->Pixels(7, 10), Before.Canvas()->Pixels(7, 10));

  // GetBitmap gives the colours, the ground included.
  TBitmap Out;
  EXPECT_TRUE(L->GetBitmap(1, &Out));
  EXPECT_EQ(Out.Width(), 16);
  EXPECT_EQ(Out.Canvas()->Pixels(0, 15), RGB(0xFF, 0x00, 0xFF));
  EXPECT_FALSE(L->GetBitmap(2, &Out));
}

TEST(ImageList, AddAndAddMaskedCutWideBitmapsIntoPictures) {
  std::unique_ptr<TImageList, TObjectDeleter> L(new TImageList(nullptr));
  TBitmap Strip;
  Strip.SetSize(32, 16);
  Strip.Canvas()->Brush()->SetColor(clRed);
  Strip.Canvas()->FillRect(Rect(0, 0, 32, 16));
  Strip.Canvas()->Brush()->SetColor(clBlue);
  Strip.Canvas()->FillRect(Rect(20, 4, 28, 12));
  EXPECT_EQ(L->AddMasked(&Strip, clRed), 0);
  ASSERT_EQ(L->Count(), 2);
  EXPECT_EQ(qAlpha(ImageOf(*L, 1).pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(ImageOf(*L, 1).pixel(5, 5)), 255);

  TBitmap Mask;
  Mask.SetSize(16, 16);
  Mask.Canvas()->Brush()->SetColor(clBlack);
  Mask.Canvas()->FillRect(Rect(0, 0, 16, 16));
  Mask.Canvas()->Brush()->SetColor(clWhite);
  Mask.Canvas()->FillRect(Rect(0, 0, 8, 16));
  TBitmap Pic;
  Pic.SetSize(16, 16);
  EXPECT_EQ(L->Add(&Pic, &Mask), 2);
  EXPECT_EQ(qAlpha(ImageOf(*L, 2).pixel(3, 3)), 0);
  EXPECT_EQ(qAlpha(ImageOf(*L, 2).pixel(12, 3)), 255);
  EXPECT_EQ(L->Add(&Pic, nullptr), 3);
  EXPECT_EQ(qAlpha(ImageOf(*L, 3).pixel(3, 3)), 255);
  EXPECT_EQ(ErrorText([&] { L->Delete(4); }), "リストのインデックスが範囲を超えています (4)");
}

TEST(ImageList, MissingResourceNamesTheResource) {
  std::unique_ptr<TImageList, TObjectDeleter> L(new TImageList(nullptr));
  try {
    L->AddResource("NO_SUCH_PICTURE");
    FAIL() << "no error";
  } catch (const EResNotFound& E) {
    EXPECT_NE(std::string(E.what()).find("NO_SUCH_PICTURE"), std::string::npos);
  }
  EXPECT_EQ(L->Count(), 0);
}

// ---------------------------------------------------------------------------
// Tool bar

TEST(ToolBar, ButtonsLieLeftToRightInDescriptionOrderWithTheirTooltips) {
  auto F = MakeShown();
  TToolBar* Bar = F->ToolBar1;
  ASSERT_EQ(Bar->ButtonCount(), 7);
  EXPECT_EQ(Bar->Buttons(0), F->FolderToolBtn);
  EXPECT_EQ(Bar->Buttons(6), F->AutoToolBtn);
  EXPECT_EQ(F->PrevToolBtn->Index(), 2);
  const int Lefts[] = {0, 23, 31, 54, 77, 85, 108};
  const int Widths[] = {23, 8, 23, 23, 8, 23, 23};
  for (int I = 0; I < 7; ++I) {
    EXPECT_EQ(Bar->Buttons(I)->BoundsRect(), Bounds(Lefts[I], 2, Widths[I], 22)) << I;
    EXPECT_EQ(WidgetOf(Bar->Buttons(I))->geometry(), QRect(Lefts[I], 2, Widths[I], 22)) << I;
  }
  EXPECT_EQ(Bar->BoundsRect(), Bounds(0, 0, 609, 26));

  EXPECT_EQ(WidgetOf(F->FolderToolBtn)->toolTip(), QString("フォルダ・プレビュー表示"));
  EXPECT_EQ(WidgetOf(F->PrevToolBtn)->toolTip(), QString("前のイメージ"));
  EXPECT_TRUE(WidgetOf(F->UnZoomToolBtn)->toolTip().isEmpty());
  Bar->SetShowHint(false);
  EXPECT_TRUE(WidgetOf(F->NextToolBtn)->toolTip().isEmpty());
  Bar->SetShowHint(true);
  EXPECT_EQ(WidgetOf(F->NextToolBtn)->toolTip(), QString("次のイメージ"));

  // A hidden button takes no room; shown again it is back in its place.
  F->PrevToolBtn->SetVisible(false);
  EXPECT_EQ(F->NextToolBtn->Left(), 31);
  F->PrevToolBtn->SetVisible(true);
  EXPECT_EQ(F->NextToolBtn->Left(), 54);
}

TEST(ToolBar, CheckButtonFlipsDownBeforeItsHandlerRuns) {
  auto F = MakeShown();
  QTest::mouseClick(WidgetOf(F->FolderToolBtn), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(WidgetOf(F->FolderToolBtn), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"folder down", "folder up"}));
  EXPECT_FALSE(F->FolderToolBtn->Down());

  // A plain button keeps no down state; a quick double click is two clicks.
  F->Log.clear();
  QTest::mouseClick(WidgetOf(F->NextToolBtn), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"next"}));
  EXPECT_FALSE(F->NextToolBtn->Down());
  F->Log.clear();
  DoubleClick(WidgetOf(F->NextToolBtn), QPoint(10, 10));
  DoubleClick(WidgetOf(F->FolderToolBtn), QPoint(10, 10));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"next", "next", "folder down", "folder up"}));

  // Setting the state from code runs no handler.
  F->Log.clear();
  F->FolderToolBtn->SetDown(true);
  F->PrevToolBtn->SetEnabled(true);
  F->PrevToolBtn->SetEnabled(false);
  EXPECT_TRUE(F->Log.empty());
  EXPECT_TRUE(F->FolderToolBtn->Down());
}

TEST(ToolBar, DisabledButtonCannotBeClickedAndShowsItsDisabledPicture) {
  auto F = MakeShown();
  QTest::mouseClick(WidgetOf(F->PrevToolBtn), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(WidgetOf(F->AutoToolBtn), Qt::LeftButton, {}, QPoint(10, 10));
  F->PrevToolBtn->Click();
  EXPECT_TRUE(F->Log.empty());
  EXPECT_FALSE(F->AutoToolBtn->Down());

  // Disabled: the gray outline of the other list; enabled: the coloured picture.
  QImage Off = Grab(F->PrevToolBtn);
  F->PrevToolBtn->SetEnabled(true);
  QImage On = Grab(F->PrevToolBtn);
  // The arrow's shaft runs through the middle row of the 16 x 16 picture at (3, 3).
  EXPECT_EQ(PixelOf(Off, 3 + 8, 3 + 7), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(PixelOf(On, 3 + 8, 3 + 7), QColor(0x00, 0x30, 0xC0));
  QTest::mouseClick(WidgetOf(F->PrevToolBtn), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"prev"}));
}

// ---------------------------------------------------------------------------
// Status bar and progress bar

TEST(ToolBar, BarsHiddenAndShownAgainGiveTheirRoomAndTakeItBack) {
  auto F = MakeShown();
  F->StatusBar1->SetVisible(false);
  F->ToolBar1->SetVisible(false);
  EXPECT_EQ(F->TreeView->BoundsRect(), Bounds(0, 0, 225, 448));
  EXPECT_FALSE(WidgetOf(F->FolderToolBtn)->isVisible());
  F->StatusBar1->SetVisible(true);
  F->ToolBar1->SetVisible(true);
  EXPECT_EQ(F->TreeView->BoundsRect(), Bounds(0, 26, 225, 403));
  EXPECT_EQ(F->StatusBar1->BoundsRect(), Bounds(0, 429, 609, 19));
  EXPECT_TRUE(WidgetOf(F->FolderToolBtn)->isVisible());
  EXPECT_EQ(F->NextToolBtn->BoundsRect(), Bounds(54, 2, 23, 22));
  // The progress bar stays where it was put, over the last panel.
  EXPECT_EQ(F->ProgressBar1->BoundsRect(), Bounds(417, 2, 192, 17));
  EXPECT_TRUE(WidgetOf(F->ProgressBar1)->isVisible());
}

TEST(StatusBar, PanelsFromTheDescriptionAndTheListIndexError) {
  FormPtr F(new TLookForm(nullptr));
  TStatusPanels* P = F->StatusBar1->Panels();
  ASSERT_EQ(P->Count(), 6);
  const int Widths[] = {75, 100, 100, 75, 65, 50};
  for (int I = 0; I < 6; ++I) {
    EXPECT_EQ(P->Items(I)->Width(), Widths[I]);
    EXPECT_EQ(P->Items(I)->Alignment(), taRightJustify);
    EXPECT_EQ(P->Items(I)->Index(), I);
  }
  EXPECT_EQ(P->Items(0)->Text(), "イメージなし");
  EXPECT_EQ(P->Items(5)->Style(), psOwnerDraw);
  EXPECT_EQ(ErrorText([&] { P->Items(6); }), "リストのインデックスが範囲を超えています (6)");
  EXPECT_EQ(ErrorText([&] { P->Items(-1); }), "リストのインデックスが範囲を超えています (-1)");
  EXPECT_EQ(ErrorText([&] { F->StatusBar1->PanelRect(6); }), "リストのインデックスが範囲を超えています (6)");
}

TEST(StatusBar, PanelsAreDrawnLeftToRightWithTheirTexts) {
  auto F = MakeShown();
  TStatusBar* S = F->StatusBar1;
  EXPECT_EQ(S->BoundsRect(), Bounds(0, 429, 609, 19));
  // Each panel its own width and 2 pixels apart; the last one runs to the bar's end.
  EXPECT_EQ(S->PanelRect(0), Rect(0, 2, 75, 19));
  EXPECT_EQ(S->PanelRect(1), Rect(77, 2, 175, 19));
  EXPECT_EQ(S->PanelRect(4), Rect(352, 2, 415, 19));
  EXPECT_EQ(S->PanelRect(5), Rect(417, 2, 609, 19));

  // The progress bar is the status bar's child, over the last panel.
  EXPECT_EQ(F->ProgressBar1->Parent(), S);
  EXPECT_EQ(WidgetOf(F->ProgressBar1)->parentWidget(), WidgetOf(S));
  F->ProgressBar1->Hide();
  QImage I = Grab(S);
  // A sunken bevel: shadow on top, light at the bottom.
  EXPECT_EQ(PixelOf(I, 30, 2), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(PixelOf(I, 30, 18), QColor(0xFF, 0xFF, 0xFF));
  // Right-aligned texts: ink near each panel's right end, none at its left.
  EXPECT_TRUE(HasInk(I, QRect(20, 4, 52, 13)));
  EXPECT_FALSE(HasInk(I, QRect(2, 4, 8, 13)));
  EXPECT_TRUE(HasInk(I, QRect(120, 4, 52, 13)));
  // The owner-drawn panel without a drawing handler shows nothing.
  EXPECT_FALSE(HasInk(I, QRect(419, 4, 150, 13)));

  // A changed text is drawn; an emptied one leaves the panel blank.
  S->Panels()->Items(0)->SetText("");
  EXPECT_FALSE(HasInk(Grab(S), QRect(2, 4, 70, 13)));
  S->SetSimplePanel(true);
  S->SetSimpleText("単純");
  QImage Simple = Grab(S);
  EXPECT_TRUE(HasInk(Simple, QRect(2, 4, 40, 13)));
  EXPECT_FALSE(HasInk(Simple, QRect(100, 4, 200, 13)));
}

TEST(ProgressBar, PositionKeepsToTheRangeAndStepItStartsOver) {
  auto F = MakeShown();
  TProgressBar* P = F->ProgressBar1;
  EXPECT_EQ(P->Position(), 60);
  EXPECT_TRUE(P->Smooth());
  P->SetPosition(150);
  EXPECT_EQ(P->Position(), 100);
  P->SetPosition(-5);
  EXPECT_EQ(P->Position(), 0);
  P->SetPosition(95);
  P->StepIt();
  EXPECT_EQ(P->Position(), 5);
  P->StepBy(200);
  EXPECT_EQ(P->Position(), 100);
  P->SetMax(50);
  EXPECT_EQ(P->Position(), 50);

  // Half full: the left half of the inside is the highlight colour, the right half not.
  P->SetMax(100);
  P->SetPosition(50);
  QImage I = Grab(P);
  EXPECT_EQ(PixelOf(I, 40, 8), QColor(0x00, 0x00, 0x80));
  EXPECT_NE(PixelOf(I, 150, 8), QColor(0x00, 0x00, 0x80));
}

struct PaintCounter : QObject {
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// A control that sets the progress bar while it paints, as a picture that decodes when
// first drawn does.
class TProgressPainter : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TProgressBar* Bar = nullptr;
  void Paint() override {
    for (int I = 0; I <= 100; I += 10) Bar->SetPosition(I);
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, 20, 20));
  }
};

std::vector<std::string> QtWarnings;
void KeepWarning(QtMsgType Type, const QMessageLogContext&, const QString& Msg) {
  if (Type == QtWarningMsg && !Msg.contains("raise()")) QtWarnings.push_back(Msg.toStdString());
}

TEST(ProgressBar, NewPositionIsDrawnAtOnceOrRightAfterThePaintingItCameFrom) {
  auto F = MakeShown();
  PumpEvents(20);
  PaintCounter Counter;
  WidgetOf(F->ProgressBar1)->installEventFilter(&Counter);
  F->ProgressBar1->SetPosition(10);
  EXPECT_EQ(Counter.Paints, 1);

  auto* P = new TProgressPainter(F.get());
  P->Bar = F->ProgressBar1;
  P->SetBounds(300, 300, 40, 40);
  P->SetParent(F.get());
  QtWarnings.clear();
  QtMessageHandler Old = qInstallMessageHandler(KeepWarning);
  WidgetOf(P)->repaint();
  PumpEvents(50);
  qInstallMessageHandler(Old);
  EXPECT_TRUE(QtWarnings.empty()) << QtWarnings.front();
  EXPECT_EQ(F->ProgressBar1->Position(), 100);
  EXPECT_GE(Counter.Paints, 2);
  WidgetOf(F->ProgressBar1)->removeEventFilter(&Counter);
}

// ---------------------------------------------------------------------------
// Tree view

struct TreeFixture : ::testing::Test {
  FormPtr F = MakeShown();
  TTreeNodes* Items = F->TreeView->Items();
  QTreeView* View = static_cast<QTreeView*>(WidgetOf(F->TreeView));

  // Where a node's text is drawn, in the view's viewport.
  QPoint TextPoint(TTreeNode* N) {
    QModelIndex I = IndexOf(N);
    QRect R = View->visualRect(I);
    return QPoint(R.left() + 16 + 8, R.center().y());
  }
  QModelIndex IndexOf(TTreeNode* N) {
    if (N->Parent() == nullptr) return View->model()->index(N->Index(), 0);
    return View->model()->index(N->Index(), 0, IndexOf(N->Parent()));
  }
  TTreeNode* QtSelected() {
    QModelIndexList L = View->selectionModel()->selectedIndexes();
    return L.isEmpty() ? nullptr : static_cast<TTreeNode*>(L.first().internalPointer());
  }
};

TEST_F(TreeFixture, AbsoluteIndexesFollowTheFlatPreOrderList) {
  // The viewer's example: A with two pictures, C with one.
  TTreeNode* A = Items->AddObject(nullptr, "A", nullptr);
  Items->AddChild(A, "a1");
  Items->AddChild(A, "a2");
  TTreeNode* C = Items->Add(A, "C");
  int* Marker = new int(4);  // released by the form's deletion handler
  Items->AddChildObject(C, "c1", Marker);
  ASSERT_EQ(Items->Count(), 5);
  const char* Texts[] = {"A", "a1", "a2", "C", "c1"};
  for (int I = 0; I < 5; ++I) {
    EXPECT_EQ(Items->Item(I)->Text(), Texts[I]);
    EXPECT_EQ(Items->Item(I)->AbsoluteIndex(), I);
  }
  EXPECT_EQ(Items->GetFirstNode(), A);
  EXPECT_EQ(Items->Item(4)->Data(), Marker);
  EXPECT_EQ(Items->Item(4)->Level(), 1);
  EXPECT_EQ(Items->Item(4)->Parent(), C);
  EXPECT_EQ(C->Count(), 1);
  EXPECT_EQ(A->Item(1)->Text(), "a2");
  EXPECT_EQ(ErrorText([&] { Items->Item(5); }), "リストのインデックスが範囲を超えています (5)");
  EXPECT_EQ(ErrorText([&] { A->Item(2); }), "リストのインデックスが範囲を超えています (2)");

  // A child added to an earlier folder renumbers everything after it.
  Items->AddChild(A, "a3");
  EXPECT_EQ(Items->Item(3)->Text(), "a3");
  EXPECT_EQ(C->AbsoluteIndex(), 4);
  EXPECT_EQ(Items->Item(5)->Text(), "c1");
  A->Item(0)->Delete();
  EXPECT_EQ(Items->Count(), 5);
  EXPECT_EQ(Items->Item(1)->Text(), "a2");
  EXPECT_EQ(C->AbsoluteIndex(), 3);
  // The view shows the same structure.
  EXPECT_EQ(View->model()->rowCount(QModelIndex()), 2);
  EXPECT_EQ(View->model()->rowCount(IndexOf(A)), 2);
}

// How fast this goes is measured by the viewer's tree benchmark, not here.
TEST_F(TreeFixture, HundredThousandNodesAreFoundByIndex) {
  F->FillTree(1000, 99);
  ASSERT_EQ(Items->Count(), 100000);
  // Every node, looked up by its index, has that index; a folder's pictures follow it.
  for (int I = 0; I < Items->Count(); ++I) {
    TTreeNode* N = Items->Item(I);
    ASSERT_EQ(*static_cast<int*>(N->Data()), I);
    ASSERT_EQ(N->AbsoluteIndex(), I);
  }
  EXPECT_EQ(Items->Item(100)->Text(), "Folder1");
  EXPECT_EQ(Items->Item(99999)->Text(), "PIC98.JPG");
  // Open every folder and scroll through to the end; the view keeps up.
  for (int D = 0; D < 1000; ++D) Items->Item(D * 100)->Expand(false);
  View->scrollToBottom();
  View->repaint();
  Items->Item(99999)->SetSelected(true);
  EXPECT_EQ(QtSelected(), Items->Item(99999));
  F->Deletions = 0;
  Items->Clear();
  EXPECT_EQ(F->Deletions, 100000);
  EXPECT_EQ(Items->Count(), 0);
  EXPECT_EQ(View->model()->rowCount(QModelIndex()), 0);
}

TEST_F(TreeFixture, UpdateBracketHoldsOffRepaintsUntilItCloses) {
  // The window system's own exposures of the new window come first: they are not the
  // bracket's to hold off.
  QGuiApplication::sync();
  PaintCounter Counter;
  View->viewport()->installEventFilter(&Counter);
  Items->BeginUpdate();
  Items->BeginUpdate();
  TTreeNode* D = Items->Add(nullptr, "Folder");
  Items->AddChild(D, "PIC.JPG");
  View->viewport()->update();
  PumpEvents(50);
  Items->EndUpdate();
  PumpEvents(50);
  EXPECT_EQ(Counter.Paints, 0);
  Items->EndUpdate();
  EXPECT_TRUE(WaitFor([&] { return Counter.Paints > 0; }));
  EXPECT_EQ(View->model()->rowCount(QModelIndex()), 1);
  View->viewport()->removeEventFilter(&Counter);
}

TEST_F(TreeFixture, ClickRunsAfterTheSelectionMovedAndDoubleClickThenOpensTheFolder) {
  F->FillTree(2, 3);
  TTreeNode* Folder0 = Items->Item(0);
  TTreeNode* Folder1 = Items->Item(4);
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, TextPoint(Folder1));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"change Folder1", "click Folder1"}));
  EXPECT_EQ(F->TreeView->Selected(), Folder1);

  // A double click: first the click, then the handler while the folder is still closed;
  // the tree opens it afterwards, and a second double click closes it.
  F->Log.clear();
  DoubleClick(View->viewport(), TextPoint(Folder0));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"change Folder0", "click Folder0", "dblclick Folder0 closed"}));
  EXPECT_TRUE(Folder0->Expanded());
  EXPECT_TRUE(View->isExpanded(IndexOf(Folder0)));
  F->Log.clear();
  DoubleClick(View->viewport(), TextPoint(Folder0));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"click Folder0", "dblclick Folder0 open"}));
  EXPECT_FALSE(Folder0->Expanded());

  // A click beside the nodes neither moves nor clears the selection; the box opens a
  // folder without selecting it.
  F->Log.clear();
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(150, View->visualRect(IndexOf(Folder1)).center().y()));
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(100, 300));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"click Folder0", "click Folder0"}));
  EXPECT_EQ(F->TreeView->Selected(), Folder0);
  QRect Row1 = View->visualRect(IndexOf(Folder1));
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(Row1.left() - 9, Row1.center().y()));
  EXPECT_TRUE(Folder1->Expanded());
  EXPECT_EQ(F->TreeView->Selected(), Folder0);
  Folder1->Collapse(false);

  // A picture node has nothing to open.
  Folder0->Expand(false);
  TTreeNode* Pic = Folder0->Item(1);
  F->Log.clear();
  DoubleClick(View->viewport(), TextPoint(Pic));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"change PIC1.JPG", "click PIC1.JPG", "dblclick PIC1.JPG closed"}));
  EXPECT_EQ(F->TreeView->Selected(), Pic);
}

TEST_F(TreeFixture, RightPressOpensThePopupMenuAndLeavesTheSelection) {
  F->FillTree(2, 2);
  Items->Item(0)->SetSelected(true);
  F->Log.clear();
  DialogLog Dialogs;
  QPoint At = TextPoint(Items->Item(3));
  QTest::mousePress(View->viewport(), Qt::RightButton, {}, At);
  QContextMenuEvent Menu(QContextMenuEvent::Mouse, At, View->viewport()->mapToGlobal(At));
  QApplication::sendEvent(View->viewport(), &Menu);
  QTest::mouseRelease(View->viewport(), Qt::RightButton, {}, At);
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Kind, "PopupMenu");
  EXPECT_EQ(Dialogs.Requests[0].Data, F->PopupMenu1);
  EXPECT_EQ(F->TreeView->Selected(), Items->Item(0));
  EXPECT_TRUE(F->Log.empty());
}

TEST_F(TreeFixture, SelectionAndFocusFromCodeOpenTheParentsAndReachTheView) {
  F->FillTree(3, 2);
  TTreeNode* Pic = Items->Item(4);  // the first picture of the second folder
  EXPECT_FALSE(Pic->Parent()->Expanded());
  // The viewer's follow-up: focus and selection off the old node, onto the new one.
  Items->Item(1)->SetSelected(true);
  F->Log.clear();
  Items->Item(1)->SetFocused(false);
  Items->Item(1)->SetSelected(false);
  Pic->SetFocused(true);
  Pic->SetSelected(true);
  EXPECT_EQ(F->Log, (std::vector<std::string>{"change -", "change PIC0.JPG"}));
  EXPECT_TRUE(Pic->Selected());
  EXPECT_TRUE(Pic->Focused());
  EXPECT_TRUE(Pic->Parent()->Expanded());
  EXPECT_TRUE(View->isExpanded(IndexOf(Pic->Parent())));
  EXPECT_EQ(QtSelected(), Pic);
  EXPECT_EQ(View->currentIndex(), IndexOf(Pic));

  // MakeVisible opens every parent.
  TTreeNode* Deep = Items->AddChild(Items->Item(7), "deep");
  Deep->MakeVisible();
  EXPECT_TRUE(Items->Item(7)->Expanded());
  EXPECT_TRUE(Items->Item(6)->Expanded());
  EXPECT_TRUE(View->isExpanded(IndexOf(Items->Item(7))));

  // Closing the folder that holds the selection moves the selection to the folder.
  F->Log.clear();
  Pic->Parent()->Collapse(false);
  EXPECT_EQ(F->TreeView->Selected(), Pic->Parent());
  EXPECT_EQ(F->Log, (std::vector<std::string>{"change Folder1"}));
}

TEST_F(TreeFixture, EveryRemovedNodeIsReportedAndTheSelectionGoesWithIt) {
  F->FillTree(2, 3);
  std::vector<std::string> Removed;
  F->TreeView->OnDeletion = [&](TObject* Sender, TTreeNode* Node) {
    EXPECT_EQ(Sender, F->TreeView);
    Removed.push_back(Node->Text());
    delete static_cast<int*>(Node->Data());
  };
  Items->Item(2)->SetSelected(true);
  Items->Item(0)->Delete();
  EXPECT_EQ(Removed, (std::vector<std::string>{"PIC0.JPG", "PIC1.JPG", "PIC2.JPG", "Folder0"}));
  EXPECT_EQ(F->TreeView->Selected(), nullptr);
  EXPECT_EQ(QtSelected(), nullptr);
  EXPECT_EQ(Items->Count(), 4);
  EXPECT_EQ(Items->Item(0)->Text(), "Folder1");
  Removed.clear();
  Items->Clear();
  EXPECT_EQ(Removed.size(), 4u);
  EXPECT_EQ(Items->GetFirstNode(), nullptr);
}

TEST_F(TreeFixture, WheelThatTheFormLeavesScrollsTheTree) {
  F->FillTree(20, 10);
  for (int D = 0; D < 20; ++D) Items->Item(D * 11)->Expand(false);
  F->TreeView->SetFocus();
  PumpEvents(10);
  ASSERT_EQ(View->verticalScrollBar()->value(), 0);
  QPoint At(50, 50);
  QWheelEvent Wheel(At, View->viewport()->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(View->viewport(), &Wheel);
  EXPECT_GT(View->verticalScrollBar()->value(), 0);
}

// A form handler that fails ends there: its message is shown, and the key or the wheel
// notch goes on to no native handling (the tree neither moves its selection nor scrolls).
TEST_F(TreeFixture, KeyOrWheelWhoseHandlerFailsGoesNoFurther) {
  DialogLog Dialogs;
  F->FillTree(20, 10);
  for (int D = 0; D < 20; ++D) Items->Item(D * 11)->Expand(false);
  Items->Item(0)->SetSelected(true);
  F->SetKeyPreview(true);
  F->OnKeyDown = [](TObject*, WORD& Key, TShiftState) {
    if (Key == VK_DOWN) throw Exception("キーの例外");
  };
  F->OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool&) { throw Exception("ホイールの例外"); };
  F->TreeView->SetFocus();
  PumpEvents(10);
  QTest::keyClick(View, Qt::Key_Down);
  QPoint At(50, 50);
  QWheelEvent Wheel(At, View->viewport()->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(View->viewport(), &Wheel);
  EXPECT_EQ(Dialogs.Messages(), (std::vector<std::string>{"キーの例外", "ホイールの例外"}));
  EXPECT_EQ(F->TreeView->Selected(), Items->Item(0));
  EXPECT_EQ(View->verticalScrollBar()->value(), 0);
}

// The tree takes only the keys of the original one: its copy and select-all keys copy
// nothing and go on to the form, and neither Ctrl+Space nor a Ctrl+click takes the
// selection away. Typing a node's first letter and the arrows move the selection as before.
TEST_F(TreeFixture, CopyAndSelectAllKeysAndDeselectingAreNotTheTrees) {
  F->FillTree(3, 2);
  Items->Item(0)->Expand(false);
  Items->Item(1)->SetSelected(true);
  F->SetKeyPreview(true);
  std::vector<WORD> FormKeys;
  F->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { FormKeys.push_back(Key); };
  F->TreeView->SetFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get())));
  QTest::keyClick(View, Qt::Key_P);
  EXPECT_EQ(F->TreeView->Selected(), Items->Item(2));
  QTest::keyClick(View, Qt::Key_Up);
  EXPECT_EQ(F->TreeView->Selected(), Items->Item(1));
  QTest::mouseClick(View->viewport(), Qt::LeftButton, Qt::ControlModifier, TextPoint(Items->Item(1)));
  EXPECT_EQ(F->TreeView->Selected(), Items->Item(1));
  EXPECT_EQ(QtSelected(), Items->Item(1));
  QGuiApplication::clipboard()->setText(QStringLiteral("前の内容"));
  const std::pair<Qt::Key, WORD> Keys[] = {{Qt::Key_C, 'C'}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_A, 'A'}, {Qt::Key_Space, VK_SPACE}};
  for (auto [K, VK] : Keys) {
    SCOPED_TRACE(QKeySequence(K | Qt::ControlModifier).toString().toStdString());
    FormKeys.clear();
    QTest::keyClick(View, K, Qt::ControlModifier);
    EXPECT_EQ(std::count(FormKeys.begin(), FormKeys.end(), VK), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "前の内容");
    EXPECT_EQ(F->TreeView->Selected(), Items->Item(1));
  }
}

// Typing finds a node as the original tree does: the next of the visible nodes in the
// order shown, round the end, whose text starts with the letters typed without a pause,
// their case aside; the same letter again goes on to the next node with it, and a pause
// starts a new search after the selected node. A closed folder's nodes are not found.
TEST_F(TreeFixture, TypingFindsTheNextVisibleNodeInTheOrderShown) {
  TTreeNode* Alpha = Items->Add(nullptr, "Alpha");
  Items->AddChild(Alpha, "apple");
  Items->AddChild(Alpha, "Berry");
  TTreeNode* Bravo = Items->Add(nullptr, "Bravo");
  TTreeNode* Banana = Items->AddChild(Bravo, "Banana");
  TTreeNode* Charlie = Items->Add(nullptr, "Charlie");
  Items->AddChild(Charlie, "Avocado");
  Items->AddChild(Charlie, "blue");
  Items->Add(nullptr, "alto");
  Alpha->Expand(false);
  Charlie->Expand(false);
  Alpha->SetSelected(true);
  F->TreeView->SetFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get())));
  // The pause is the toolkit's keyboard input interval: no pause within a step, and one
  // of more than the interval before the steps that ask for it.
  struct RestoredInterval {
    int Ms = QApplication::keyboardInputInterval();
    ~RestoredInterval() { QApplication::setKeyboardInputInterval(Ms); }
  } Restored;
  const struct {
    const char* Typed;
    bool Pause;
    const char* Found;
  } Steps[] = {
      {"a", true, "apple"},     {"a", false, "Avocado"}, {"a", false, "alto"},   {"a", false, "Alpha"},
      {"b", true, "Berry"},     {"b", true, "Bravo"},    {"B", false, "blue"},   {"c", true, "Charlie"},
      {"ha", false, "Charlie"}, {"a", true, "Avocado"},  {"a", true, "alto"},    {"b", true, "Berry"},
      {"r", false, "Bravo"},
  };
  auto Type = [&](const char* Typed, bool Pause) {
    for (const char* C = Typed; *C != 0; ++C) {
      QApplication::setKeyboardInputInterval(Pause && C == Typed ? 0 : 3600000);
      if (Pause && C == Typed) QTest::qWait(5);
      QTest::keyClick(View, *C);
    }
  };
  std::string Before = "Alpha";
  for (const auto& S : Steps) {
    SCOPED_TRACE(std::string(S.Typed) + (S.Pause ? " after a pause" : ""));
    F->Log.clear();
    Type(S.Typed, S.Pause);
    ASSERT_NE(F->TreeView->Selected(), nullptr);
    EXPECT_EQ(F->TreeView->Selected()->Text(), S.Found);
    EXPECT_EQ(QtSelected(), F->TreeView->Selected());
    EXPECT_EQ(F->Log, S.Found != Before ? std::vector<std::string>{std::string("change ") + S.Found}
                                        : std::vector<std::string>{});
    Before = S.Found;
  }
  EXPECT_FALSE(Bravo->Expanded());
  // A current node hidden in a closed folder: the search goes once through the shown
  // nodes from the first one, also when none matches.
  Bravo->Expand(false);
  Banana->SetFocused(true);
  Bravo->Collapse(false);
  ASSERT_EQ(View->currentIndex(), IndexOf(Banana));
  ASSERT_FALSE(View->isExpanded(IndexOf(Bravo)));
  Type("z", false);
  EXPECT_EQ(F->TreeView->Selected(), Bravo);
  Type("a", true);
  EXPECT_EQ(F->TreeView->Selected(), Alpha);
}

TEST_F(TreeFixture, SelectionStaysVisibleWithoutTheFocus) {
  F->FillTree(1, 1);
  Items->Item(0)->SetSelected(true);
  F->PageControl1->Pages(0)->HandleNeeded();
  F->TimeTrackBar->SetFocus();
  PumpEvents(20);
  ASSERT_FALSE(View->hasFocus());
  QImage I = View->viewport()->grab().toImage();
  QPoint P = TextPoint(Items->Item(0));
  // The text's ground is the face colour, not the window's white.
  EXPECT_EQ(PixelOf(I, P.x() - 4, P.y() - 5), QColor(0xC0, 0xC0, 0xC0));
  F->TreeView->SetHideSelection(true);
  I = View->viewport()->grab().toImage();
  EXPECT_EQ(PixelOf(I, P.x() - 4, P.y() - 5), QColor(0xFF, 0xFF, 0xFF));
}

// ---------------------------------------------------------------------------
// Track bar

TEST(TrackBar, OnlyTheUsersMovesRaiseOnChange) {
  auto F = MakeShown();
  TTrackBar* T = F->TimeTrackBar;
  T->SetPosition(1500);
  EXPECT_EQ(T->Position(), 1200);
  T->SetPosition(-3);
  EXPECT_EQ(T->Position(), 0);
  T->SetPosition(50);
  EXPECT_TRUE(F->Log.empty());

  QWidget* W = WidgetOf(T);
  T->SetFocus();
  // The handler moves the position by one; the bar's own line step of 0 moves nothing
  // but still tells of a change.
  QTest::keyClick(W, Qt::Key_Right);
  QTest::keyClick(W, Qt::Key_Left);
  QTest::keyClick(W, Qt::Key_Left);
  QTest::keyClick(W, Qt::Key_Up);
  QTest::keyClick(W, Qt::Key_PageDown);
  QTest::keyClick(W, Qt::Key_End);
  QTest::keyClick(W, Qt::Key_Right);
  EXPECT_EQ(F->Log, (std::vector<std::string>{"track 51", "track 50", "track 49", "track 49", "track 54", "track 1200",
                                              "track 1200"}));
  EXPECT_EQ(T->Position(), 1200);

  // Dragging the thumb to the channel's start, and a click in the channel a page on.
  F->Log.clear();
  QPoint Thumb(T->ThumbRect().Left + 3, T->ThumbRect().Top + 5);
  QPoint Start(T->ChannelRect().Left - 20, Thumb.y());
  QTest::mousePress(W, Qt::LeftButton, {}, Thumb);
  QTest::mouseMove(W, Start);
  QTest::mouseRelease(W, Qt::LeftButton, {}, Start);
  EXPECT_EQ(T->Position(), 0);
  ASSERT_FALSE(F->Log.empty());
  EXPECT_EQ(F->Log.back(), "track 0");
  F->Log.clear();
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(T->ChannelRect().Right - 5, Thumb.y()));
  EXPECT_EQ(F->Log, (std::vector<std::string>{"track 5"}));
}

// ---------------------------------------------------------------------------
// Page control

TEST(PageControl, TabsChooseThePageThatShowsItsControls) {
  auto F = MakeShown();
  TPageControl* PC = F->PageControl1;
  ASSERT_EQ(PC->PageCount(), 2);
  EXPECT_EQ(PC->ActivePage(), F->TabSheet1);
  EXPECT_EQ(F->TabSheet2->PageIndex(), 1);
  EXPECT_EQ(F->TimeTrackBar->Parent(), F->TabSheet1);
  EXPECT_EQ(F->TabSheet1->BoundsRect(), Bounds(4, 24, 349, 185));
  EXPECT_TRUE(WidgetOf(F->TimeTrackBar)->isVisible());

  QRect Tab = QRect(PC->TabRect(1).Left, PC->TabRect(1).Top, PC->TabRect(1).Width(), PC->TabRect(1).Height());
  QTest::mouseClick(WidgetOf(PC), Qt::LeftButton, {}, Tab.center());
  EXPECT_EQ(PC->ActivePage(), F->TabSheet2);
  EXPECT_EQ(F->Log, (std::vector<std::string>{"page 1"}));
  EXPECT_FALSE(WidgetOf(F->TimeTrackBar)->isVisible());
  EXPECT_TRUE(WidgetOf(F->TabSheet2)->isVisible());

  // Choosing from code raises no change event; the page order can change.
  F->Log.clear();
  PC->SetActivePageIndex(0);
  EXPECT_TRUE(WidgetOf(F->TimeTrackBar)->isVisible());
  F->TabSheet2->SetPageIndex(0);
  EXPECT_EQ(PC->Pages(0), F->TabSheet2);
  EXPECT_EQ(PC->ActivePageIndex(), 1);
  EXPECT_TRUE(F->Log.empty());
}

// With the focus on the row of tabs, Left and Up choose the page before, Right and Down
// the next one, up to the first and the last page; Ctrl+Tab and Ctrl+Shift+Tab anywhere
// inside the page control choose the next and the previous page round the ends, and the
// focus on a control of the page that goes moves to the row of tabs. Each change raises
// OnChange as a click on a tab does.
TEST(PageControl, ArrowsOnTheTabsAndCtrlTabInsideChooseThePage) {
  auto F = MakeShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get())));
  TPageControl* PC = F->PageControl1;
  const struct {
    TWinControl* From;  // none: where the focus is
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    int Page;
  } Steps[] = {
      {PC, Qt::Key_Right, Qt::NoModifier, 1},
      {nullptr, Qt::Key_Right, Qt::NoModifier, 1},
      {nullptr, Qt::Key_Down, Qt::NoModifier, 1},
      {nullptr, Qt::Key_Left, Qt::NoModifier, 0},
      {nullptr, Qt::Key_Up, Qt::NoModifier, 0},
      {nullptr, Qt::Key_Down, Qt::NoModifier, 1},
      {nullptr, Qt::Key_Up, Qt::NoModifier, 0},
      {F->TimeTrackBar, Qt::Key_Tab, Qt::ControlModifier, 1},
      {nullptr, Qt::Key_Tab, Qt::ControlModifier, 0},
      {nullptr, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {nullptr, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
      {F->TimeTrackBar, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
  };
  int Page = PC->ActivePageIndex();
  ASSERT_EQ(Page, 0);
  for (const auto& S : Steps) {
    SCOPED_TRACE(QKeySequence(S.Key | S.Mods).toString().toStdString() + " to page " + std::to_string(S.Page) +
                 (S.From == F->TimeTrackBar ? " from the track bar" : ""));
    if (S.From != nullptr) S.From->SetFocus();
    F->Log.clear();
    QTest::keyClick(QApplication::focusWidget(), S.Key, S.Mods);
    EXPECT_EQ(PC->ActivePageIndex(), S.Page);
    const std::vector<std::string> Changes{"page " + std::to_string(S.Page)};
    EXPECT_EQ(F->Log, S.Page != Page ? Changes : std::vector<std::string>{});
    EXPECT_TRUE(PC->Focused());
    EXPECT_EQ(F->ActiveControl(), PC);
    Page = S.Page;
  }
  // Outside the page control Ctrl+Tab leaves the pages alone.
  F->TreeView->SetFocus();
  F->Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(PC->ActivePageIndex(), Page);
  EXPECT_TRUE(WidgetOf(F->TreeView)->hasFocus());
  EXPECT_EQ(F->ActiveControl(), F->TreeView);
  EXPECT_TRUE(F->Log.empty());
}

}  // namespace
