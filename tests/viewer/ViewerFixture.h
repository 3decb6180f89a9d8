// The viewer's main window under test: a settings file beside the test program, a picture
// library in a temporary folder, dialogs answered through the dialog log, and access to
// the window's private state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "DialogLog.h"
#include "Main.h"

// Reads and drives the private state of the main window.
struct TMainFormProbe {
  TMainForm* F;
  BYTE ZoomIndex() const { return F->FZoomIndex; }
  BYTE& SlideMode() { return F->FSlideMode; }
  const std::string& ExeDir() const { return F->FExeDir; }
  bool& WheelArmed() { return F->FWheelArmed; }
  bool DragScrolling() const { return F->FDragScrolling; }
  bool KeyScrolling() const { return F->FKeyScrolling; }
  Integer CurIndex() const { return F->FCurIndex; }
  std::string& LoadSetPath() { return F->FLoadSetPath; }
  Integer SlideInterval() const { return F->FSlideInterval; }
  BYTE RunMode() const { return F->FRunMode; }
  bool AllAdjust() const { return F->FAllAdjust; }
  bool AutoOrientation() const { return F->FAutoOrientation; }
  bool FileSizeView() const { return F->FFileSizeView; }
  bool Incremental() const { return F->FIncremental; }
  bool SlideLoop() const { return F->FSlideLoop; }
  void MakeFolderTree() { F->MakeFolderTree(); }
  void FitImageToWindow() { F->FitImageToWindow(); }
  void CenterImage() { F->CenterImage(); }
  void ZoomImage(Int64 Factor) { F->ZoomImage(Factor); }
  void FitPreviewImage() { F->FitPreviewImage(); }
  void ShowPicture(int Target, bool SetFolderStates) { F->ShowPicture(Target, SetFolderStates); }
  void StopAutoAdvance(TObject* Sender) { F->StopAutoAdvance(Sender); }
  TRect CalcPrintRect(int PW, int PH, int W, int H) { return F->CalcPrintRect(PW, PH, W, H); }
  TFileNameRec& FileRec(int Index) const { return F->FileRec(Index); }
  std::string PicturePath(int Index) const { return F->PicturePath(F->FileRec(Index)); }
  std::string PreviewPath(int Index) const { return F->PreviewPath(F->FileRec(Index)); }
};

// What the desktop clipboard gives another program (xclip) asking for Target, while this
// process serves it: what a program that pastes gets.
std::string DesktopClipboard(const char* Target);

using TMainFormPtr = std::unique_ptr<TMainForm, TObjectDeleter>;

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file beside the test program.
  static std::string IniPath();
  static void WriteIni(const std::string& Text);
  static std::string ReadFile(const std::string& Path);
  // A settings file in mode 0 whose root folder is the temporary picture library.
  void WriteRootIni(const std::string& Extra = std::string());

  // Picture library helpers, relative to Root.
  std::string Path(const std::string& Rel) const { return Root + "/" + Rel; }
  void MakeDir(const std::string& Rel) const;
  // A JPEG picture of W x H in one colour (0xRRGGBB); returns its size in bytes.
  int MakeJpeg(const std::string& Rel, int W, int H, std::uint32_t Colour = 0x4080C0) const;
  void MakeFile(const std::string& Rel, const std::string& Bytes) const;
  // Folders "A", "B", ... holding Counts[F] small pictures "1.jpg", "2.jpg", ...; picture I
  // (from 1) of folder F (from 0) is PictureWidth(F, I) x PictureHeight(I) pixels.
  void MakeLibrary(std::initializer_list<int> Counts) const;
  static int PictureWidth(int Folder, int I) { return 60 + 10 * Folder + I; }
  static int PictureHeight(int I) { return 40 + I; }

  // Creates the main window (answering its dialogs through Dialogs) and, when asked,
  // shows it and waits until it is on screen.
  TMainForm* Create(bool Shown = true);
  // A settings file on the picture library, then the window, shown.
  TMainForm* Start(const std::string& Extra = std::string()) {
    WriteRootIni(Extra);
    return Create();
  }
  // Frees the window the way the application does at the end of the program.
  void Destroy();
  TMainFormProbe Probe() const { return TMainFormProbe{Form.get()}; }

  // Real input on the window.
  static QWidget* WidgetOf(TControl* C);
  // A left click on C at (X, Y) of its own area (its centre by default), delivered to the
  // innermost widget there; a double click when asked.
  static void ClickControl(TControl* C, int X = -1, int Y = -1, bool Double = false);
  void ClickToolButton(TToolButton* B) { ClickControl(B); }
  void ClickNode(TTreeNode* Node, bool Double = false);
  void ClickNoNode();
  // Chooses an item of the main menu with the mouse: its menu on the bar, then the item
  // (a disabled item does not react, and the menu is closed again).
  void ChooseMenuItem(TMenuItem* Item);
  // A right press over a control, in the middle of its bottom edge; the pop-up menu that
  // opens is answered with Item.
  void ChoosePopupItem(TControl* Over, TMenuItem* Item);
  // Every navigation command is enabled exactly while its target exists for the picture
  // at the window's current index, read from the tree's own structure.
  void ExpectNavigationFitsTheShownPicture();
  // The shown picture is node Index of a library made by MakeLibrary, at 100 %, with its
  // own texts and size, and the navigation commands fit it.
  void ExpectShown(int Index);
  // Gives a command as a person does: a tool button is clicked, a main-menu item chosen
  // from the menu bar, a pop-up item from the pop-up menu of the tree or the picture area.
  void Use(TComponent* Command);
  // Opens the folder pane when it is closed; a double click on a picture node shows it.
  void EnterBrowse();
  void ShowByDoubleClick(int AbsoluteIndex);
  // Uses Opener, a command that shows a dialog modally, and runs Act on the dialog once it
  // is on screen. Act must end the dialog by real input; a dialog left open fails the test
  // and is ended. Requests other than the dialog's own go to the Answer set before.
  void OpenDialog(TComponent* Opener, const std::function<void(TCustomForm*)>& Act);
  // A key pressed and released on the focused widget.
  static void PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
  // Key pressed with the modifiers AtPress held and released with AtRelease held, the
  // modifier keys pressed and released around it as a hand does, all given to the window
  // as the window system gives them.
  void KeyChord(Qt::Key Key, Qt::KeyboardModifiers AtPress, Qt::KeyboardModifiers AtRelease);
  // The wheel turned over the middle of C by Delta (-120: one notch toward the user), as
  // one wheel event to the innermost widget there.
  static void TurnWheel(TControl* C, int Delta);
  // A press (Down) or release of Button on C at (X, Y) of its own area (its centre by
  // default), delivered to the innermost widget there; a middle click is both.
  static void MouseButton(TControl* C, Qt::MouseButton Button, bool Down, int X = -1, int Y = -1);
  static void MiddleClick(TControl* C, int X = -1, int Y = -1) {
    MouseButton(C, Qt::MiddleButton, true, X, Y);
    MouseButton(C, Qt::MiddleButton, false, X, Y);
  }
  TTreeNode* Node(int AbsoluteIndex) const { return Form->TreeView->Items()->Item(AbsoluteIndex); }
  std::string Panel(int Index) const { return Form->StatusBar1->Panels()->Items(Index)->Text(); }

  std::string Root;
  DialogLog Dialogs;
  TMainFormPtr Form;
};
