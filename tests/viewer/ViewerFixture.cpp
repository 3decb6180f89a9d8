/*
 * A gtest fixture that drives the viewer's main form through real Qt input. SetUp fixes the number
 * separators, deletes the ini beside the executable and makes a fresh temporary root, and the
 * helpers write settings and build folders of JPEG pictures under that root. Create and Destroy
 * own the form through Form and keep the global MainForm in step. Input helpers find the Qt widget
 * behind a control, send mouse, key or wheel events and then pump events; dialogs and popup menus
 * are answered by swapping Dialogs.Answer for the call and restoring it. Expectation helpers
 * compare the status panels and enabled commands with the shown picture's place in the tree.
 */
#include "QtMenus.h"
#include "QtPeer.h"
#include "ViewerFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>
#include <QWindow>

#include "Jpeg.h"
#include "qt/QtPeer.h"
#include "Resources.h"
#include "SharedControls.h"

namespace fs = std::filesystem;

// Fixed separators make size texts comparable; deleting the ini lets each test start from default
// settings. mkdtemp replaces the XXXXXX in Template in place, giving a new folder each run.
void ViewerTest::SetUp() {
  RegisterSharedControls();
  RegisterViewerResources();
  Application->SetTitle("MERLO");
  ThousandSeparator = ",";
  DecimalSeparator = ".";
  fs::remove_all(IniPath());
  char Template[] = "/tmp/merlo_viewer_XXXXXX";
  ASSERT_NE(mkdtemp(Template), nullptr);
  Root = Template;
}

// The form is destroyed before its files are removed. Owner permissions are added back first so
// that folders whose permissions were taken away can still be emptied; the error_code overloads
// keep a failing removal from throwing here.
void ViewerTest::TearDown() {
  if (Form) Destroy();
  MainForm = nullptr;
  fs::remove_all(IniPath());
  std::error_code Ec;
  fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, Ec);
  fs::remove_all(Root, Ec);
}

// One ini file in the executable's folder, shared by every test, which is why SetUp and TearDown
// both delete it.
std::string ViewerTest::IniPath() { return ExecutableFolder() + "merlo.ini"; }

void ViewerTest::WriteIni(const std::string& Text) {
  std::ofstream(IniPath(), std::ios::binary) << Text;
}

std::string ViewerTest::ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// Extra is appended as is, so it must bring its own line ends; it can add keys to the Setting
// section or start further sections.
void ViewerTest::WriteRootIni(const std::string& Extra) {
  WriteIni("[Setting]\nMode=0\nLoadSetPath=" + Root + "\n" + Extra);
}

void ViewerTest::MakeDir(const std::string& Rel) const { fs::create_directories(Path(Rel)); }

// Writes three bytes per pixel, varying the first and third by the low five bits of X and Y, saves
// at quality 75 and returns the size on disk, creating any missing parent folders.
int ViewerTest::MakeJpeg(const std::string& Rel, int W, int H, std::uint32_t Colour) const {
  fs::create_directories(fs::path(Path(Rel)).parent_path());
  TBitmap B;
  B.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y) {
    auto* P = static_cast<BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < W; ++X) {
      // A gentle pattern, so that the data is not trivially small.
      P[3 * X] = static_cast<BYTE>((Colour & 0xFF) ^ (X & 0x1F));
      P[3 * X + 1] = static_cast<BYTE>((Colour >> 8) & 0xFF);
      P[3 * X + 2] = static_cast<BYTE>(((Colour >> 16) & 0xFF) ^ (Y & 0x1F));
    }
  }
  TJPEGImage J;
  J.Assign(&B);
  J.SetCompressionQuality(75);
  J.SaveToFile(Path(Rel));
  return static_cast<int>(fs::file_size(Path(Rel)));
}

void ViewerTest::MakeFile(const std::string& Rel, const std::string& Bytes) const {
  fs::create_directories(fs::path(Path(Rel)).parent_path());
  std::ofstream(Path(Rel), std::ios::binary) << Bytes;
}

// One folder per count, named A, B, C in order, each holding 1.jpg up to Count.jpg. Example: {2,
// 3} makes A/1.jpg, A/2.jpg and B/1.jpg to B/3.jpg. Sizes come from PictureWidth and PictureHeight
// with the same arguments ExpectShown uses, so a shown picture's size can be recomputed.
void ViewerTest::MakeLibrary(std::initializer_list<int> Counts) const {
  int Folder = 0;
  for (int Count : Counts) {
    const std::string Dir(1, static_cast<char>('A' + Folder));
    for (int I = 1; I <= Count; ++I)
      MakeJpeg(Dir + "/" + std::to_string(I) + ".jpg", PictureWidth(Folder, I), PictureHeight(I), 0x204080u * I);
    ++Folder;
  }
}

// With Shown false the form exists but gets no window on screen, so the input helpers, which need
// its widget, are not meant for it.
TMainForm* ViewerTest::Create(bool Shown) {
  Form.reset(new TMainForm(nullptr));
  MainForm = Form.get();
  if (Shown) {
    Form->Show();
    // Active too: on a real display keys and focus belong to the active window only.
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
  }
  return Form.get();
}

void ViewerTest::Destroy() {
  // Released first, so the unique_ptr never deletes the form itself and Form is empty afterwards.
  TMainForm* F = Form.release();
  Application->Guard([F] { F->Free(); });
  MainForm = nullptr;
  // Each window loads its own hand cursor into the screen's table.
  Screen->SetCursors(crHand1, nullptr);  // frees the window's hand cursor
}

QWidget* ViewerTest::WidgetOf(TControl* C) { return QtWidgetOf(C); }

namespace {
// The innermost widget at (X, Y) of C's own area (its centre by default), and the point
// in that widget's coordinates.
QWidget* WidgetAt(TControl* C, int X, int Y, QPoint& P) {
  // A negative coordinate means the middle: a 200 by 100 control gives (100, 50).
  if (X < 0) X = C->Width() / 2;
  if (Y < 0) Y = C->Height() / 2;
  // A control drawn by its parent takes the input on the parent's area.
  QWidget* W = C->HasPeer() ? QtWidgetOf(C) : QtControlPeer::ContainerOf(C->Parent()->Peer());
  // For a control without its own widget, the point is shifted by its Left and Top into the parent
  // container's coordinates.
  P = C->HasPeer() ? QPoint(X, Y) : QPoint(C->Left() + X, C->Top() + Y);
  // childAt finds the deepest child under the point, so the event reaches the widget that handles
  // it, with the point mapped into that widget's coordinates.
  if (QWidget* Inner = W->childAt(P)) {
    P = Inner->mapFrom(W, P);
    W = Inner;
  }
  return W;
}
}  // namespace

void ViewerTest::ClickControl(TControl* C, int X, int Y, bool Double) {
  QPoint P;
  QWidget* W = WidgetAt(C, X, Y, P);
  QTest::mouseClick(W, Qt::LeftButton, {}, P);
  // The same click, double-click press and release sequence as ClickNode.
  if (Double) {
    QTest::mouseDClick(W, Qt::LeftButton, {}, P);
    QTest::mouseRelease(W, Qt::LeftButton, {}, P);
  }
  PumpEvents();
}

void ViewerTest::MouseButton(TControl* C, Qt::MouseButton Button, bool Down, int X, int Y) {
  QPoint P;
  QWidget* W = WidgetAt(C, X, Y, P);
  if (Down)
    QTest::mousePress(W, Button, {}, P);
  else
    QTest::mouseRelease(W, Button, {}, P);
  PumpEvents();
}

// Lets the modifiers at the key's release differ from those at its press. Example: Key_A with Ctrl
// at press and none at release sends Ctrl down (carrying Ctrl), A down (Ctrl), Ctrl up (none), A
// up (none); the final Hold({}) releases anything still held. Events go to the form's window, so
// it must be shown.
void ViewerTest::KeyChord(Qt::Key Key, Qt::KeyboardModifiers AtPress, Qt::KeyboardModifiers AtRelease) {
  QWindow* W = WidgetOf(Form.get())->windowHandle();
  Qt::KeyboardModifiers Held;
  auto Send = [W, &Held](bool Press, int K) { QTest::simulateEvent(W, Press, K, Held, QString(), false); };
  auto Hold = [&](Qt::KeyboardModifiers Want) {
    for (auto [Mod, K] : {std::pair{Qt::ControlModifier, Qt::Key_Control}, std::pair{Qt::ShiftModifier, Qt::Key_Shift},
                          std::pair{Qt::AltModifier, Qt::Key_Alt}}) {
      if (Want.testFlag(Mod) == Held.testFlag(Mod)) continue;
      // A modifier's own press already carries it; its release no longer does.
      Held.setFlag(Mod, Want.testFlag(Mod));
      Send(Want.testFlag(Mod), K);
    }
  };
  Hold(AtPress);
  Send(true, Key);
  Hold(AtRelease);
  Send(false, Key);
  Hold({});
  PumpEvents();
}

void ViewerTest::TurnWheel(TControl* C, int Delta) {
  QPoint P;
  QWidget* W = WidgetAt(C, -1, -1, P);
  // A vertical turn of Delta units at the control's middle; sendEvent delivers it at once rather
  // than queueing it.
  QWheelEvent E(P, W->mapToGlobal(P), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(W, &E);
  PumpEvents();
}

// Opener is used through Use; while it runs, requests other than ShowModal go to the hook that was
// installed before. Act must close the dialog; one left open is given mrAbort so that it can close
// and the test can go on. The old hook is restored afterwards, and the form count must match the
// count taken beforehand.
void ViewerTest::OpenDialog(TComponent* Opener, const std::function<void(TCustomForm*)>& Act) {
  const int Forms = Screen->FormCount();
  bool Shown = false;
  std::function<void(TDialogRequest&)> Others = Dialogs.Answer;
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind != "ShowModal") {
      if (Others) Others(R);
      return;
    }
    Shown = true;
    auto* Dialog = static_cast<TCustomForm*>(R.Data);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Dialog)));
    Dialog->BringToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Dialog)));
    Act(Dialog);
    if (Dialog->ModalResult() == mrNone) {
      ADD_FAILURE() << Dialog->Caption() << ": still open";
      Dialog->SetModalResult(mrAbort);
    }
  };
  Use(Opener);
  Dialogs.Answer = Others;
  EXPECT_TRUE(Shown);
  // The dialog is freed once it has closed.
  EXPECT_EQ(Screen->FormCount(), Forms);
}

void ViewerTest::PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
  // With no widget focused (the focused one was hidden), the key goes to the window on
  // screen. (Qt's offscreen platform leaves a closed menu the active window.)
  QWidget* W = QApplication::focusWidget();
  // The last visible top-level widget that belongs to a control is taken.
  if (W == nullptr)
    for (QWidget* Top : QApplication::topLevelWidgets())
      if (Top->isVisible() && QtControlPeer::FromWidget(Top) != nullptr) W = Top;
  ASSERT_NE(W, nullptr) << "no window to take the key";
  QTest::keyClick(W, Key, Modifiers);
  PumpEvents();
}

namespace {
// Recursion builds the parent's index first, because a row is only found under its parent; a root
// node's parent gives an invalid index, the model's top level.
QModelIndex IndexOf(QAbstractItemModel* M, TTreeNode* Node) {
  if (Node == nullptr) return QModelIndex();
  return M->index(Node->Index(), 0, IndexOf(M, Node->Parent()));
}
}  // namespace

void ViewerTest::ClickNode(TTreeNode* Node, bool Double) {
  auto* View = qobject_cast<QTreeView*>(WidgetOf(Form->TreeView));
  ASSERT_NE(View, nullptr);
  // The parent is expanded and the row scrolled into view, otherwise visualRect would give an
  // invalid rectangle and the assertion stop the click.
  if (Node->Parent() != nullptr) Node->Parent()->Expand(false);
  PumpEvents();
  QModelIndex I = IndexOf(View->model(), Node);
  View->scrollTo(I);
  QRect R = View->visualRect(I);
  ASSERT_TRUE(R.isValid());
  // On the node's text, just after its picture.
  QPoint P(R.left() + 22, R.center().y());
  // A real double click: a click, then the double-click press and its release.
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, P);
  if (Double) {
    QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, P);
    QTest::mouseRelease(View->viewport(), Qt::LeftButton, {}, P);
  }
  PumpEvents();
}

void ViewerTest::ClickNoNode() {
  auto* View = qobject_cast<QTreeView*>(WidgetOf(Form->TreeView));
  ASSERT_NE(View, nullptr);
  // Five pixels from the left and three above the viewport's bottom, a place aimed at empty space
  // rather than at a node.
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(5, View->viewport()->height() - 3));
  PumpEvents();
}

// Opens the item's parent menu by clicking its title on the menu bar, waits until the menu shows,
// then clicks the item's rectangle. An item must be visible to be chosen. The second Escape leaves
// the menu bar's active state once no popup is open.
void ViewerTest::ChooseMenuItem(TMenuItem* Item) {
  QWidget* W = WidgetOf(Form.get());
  auto* Bar = W->findChild<QMenuBar*>();
  ASSERT_NE(Bar, nullptr);
  auto* Top = QtActionOf(Item->Parent());
  auto* A = QtActionOf(Item);
  ASSERT_TRUE(Top != nullptr && A != nullptr) << Item->Name();
  QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->actionGeometry(Top).center());
  QMenu* Menu = Top->menu<QMenu*>();
  ASSERT_TRUE(WaitFor([Menu] { return Menu->isVisible(); })) << Item->Name();
  const QRect R = Menu->actionGeometry(A);
  ASSERT_TRUE(A->isVisible() && R.isValid()) << Item->Name();
  QTest::mouseClick(Menu, Qt::LeftButton, {}, R.center());
  // A disabled item leaves its menu open.
  if (Menu->isVisible()) QTest::keyClick(Menu, Qt::Key_Escape);
  if (QApplication::activePopupWidget() == nullptr && Bar->activeAction() != nullptr) QTest::keyClick(Bar, Qt::Key_Escape);
  PumpEvents();
}

// No real popup is shown: the PopupMenu request is answered with the item's name. The hook stays
// installed until events have been pumped, so it is in place when the right click raises the
// request; other requests go to the previous hook.
void ViewerTest::ChoosePopupItem(TControl* Over, TMenuItem* Item) {
  auto Before = Dialogs.Answer;
  const std::string Name = Item->Name();
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind == "PopupMenu")
      R.ResultText = Name;
    else if (Before)
      Before(R);
  };
  QWidget* W = WidgetOf(Form.get());
  // Near the bottom edge: below the nodes of a short tree.
  QPoint P = WidgetOf(Over)->mapTo(W, QPoint(Over->Width() / 2, Over->Height() - 6));
  QTest::mousePress(W->windowHandle(), Qt::RightButton, {}, P);
  QTest::mouseRelease(W->windowHandle(), Qt::RightButton, {}, P);
  PumpEvents();
  Dialogs.Answer = Before;
}

// A tool button is clicked, a main-menu item chosen through the bar; any other command is taken to
// be a popup item, over the tree for PopupMenu1 and over the scroll box otherwise.
void ViewerTest::Use(TComponent* Command) {
  if (auto* B = dynamic_cast<TToolButton*>(Command)) return ClickToolButton(B);
  auto* M = static_cast<TMenuItem*>(Command);
  if (M->GetParentMenu() == Form->MainMenu1) return ChooseMenuItem(M);
  ChoosePopupItem(M->GetParentMenu() == Form->PopupMenu1 ? static_cast<TControl*>(Form->TreeView) : Form->ScrollBox, M);
}

void ViewerTest::EnterBrowse() {
  // Clicked only when not already down, so a second call does not toggle it back.
  if (!Form->FolderToolBtn->Down()) ClickToolButton(Form->FolderToolBtn);
  ASSERT_TRUE(Form->FolderPanel->Visible());
}

void ViewerTest::ShowByDoubleClick(int AbsoluteIndex) {
  EnterBrowse();
  ClickNode(Node(AbsoluteIndex), true);
}

// Index counts over the whole tree; the parent's position is the folder and the node's position
// plus one the number in its file name, matching MakeLibrary. The name, the size as WxH in panel 3
// and on Image1, and a zoom of 100% are checked.
void ViewerTest::ExpectShown(int Index) {
  TTreeNode* N = Node(Index);
  ASSERT_NE(N->Parent(), nullptr) << "not a picture node: " << Index;
  const int Folder = N->Parent()->Index(), I = N->Index() + 1;
  EXPECT_EQ(Probe().CurIndex(), Index);
  EXPECT_EQ(Panel(1), std::to_string(I) + ".jpg");
  const std::string Size = std::to_string(PictureWidth(Folder, I)) + "x" + std::to_string(PictureHeight(I));
  EXPECT_EQ(Panel(3), Size);
  EXPECT_EQ(std::to_string(Form->Image1->Width()) + "x" + std::to_string(Form->Image1->Height()), Size);
  EXPECT_EQ(Panel(4), "100%");
  ExpectNavigationFitsTheShownPicture();
}

// Next and Last are expected enabled only before the folder's last picture, Prev and First only
// after its first; folder commands follow the folder's place among the roots. Example: the second
// of three pictures in the first of two folders enables every picture command and NextFolder, but
// not PrevFolder.
void ViewerTest::ExpectNavigationFitsTheShownPicture() {
  TMainForm* F = Form.get();
  TTreeNode* Shown = Node(Probe().CurIndex());
  ASSERT_NE(Shown->Parent(), nullptr) << "not a picture node: " << Probe().CurIndex();
  const int Pos = Shown->Index(), Count = Shown->Parent()->Count();
  const int Folder = Shown->Parent()->Index(), Folders = F->TreeView->Items()->RootCount();
  SCOPED_TRACE(Shown->Parent()->Text() + "/" + Shown->Text());
  auto Group = [](std::initializer_list<TComponent*> Commands, bool Expected) {
    for (TComponent* C : Commands) {
      auto* B = dynamic_cast<TToolButton*>(C);
      EXPECT_EQ(B != nullptr ? B->Enabled() : static_cast<TMenuItem*>(C)->Enabled(), Expected) << C->Name();
    }
  };
  Group({F->NextToolBtn, F->mNext, F->pNext}, Pos < Count - 1);
  Group({F->PrevToolBtn, F->mPrev, F->pPrev}, Pos > 0);
  Group({F->mFirst, F->pFirst}, Pos > 0);
  Group({F->mLast, F->pLast}, Pos < Count - 1);
  Group({F->PrevFolder, F->pPrevFol}, Folder > 0);
  Group({F->NextFolder, F->pNextFol}, Folder < Folders - 1);
}

// Reads the desktop clipboard in the given target type through xclip, waiting up to 60000 ms; the
// output is returned as raw bytes and a non-zero exit is reported with xclip's error text.
std::string DesktopClipboard(const char* Target) {
  QProcess P;
  P.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                     QStringLiteral("-t"), QString::fromLatin1(Target)});
  EXPECT_TRUE(WaitFor([&] { return P.state() == QProcess::NotRunning; }, 60000)) << "xclip";
  EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  return P.readAllStandardOutput().toStdString();
}
