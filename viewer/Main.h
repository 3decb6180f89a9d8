// The viewer's main window: tool bar, folder pane (tree and preview), picture area and
// status bar. The window's controls come from its stored description (Main.dfm); its
// behaviour lives in the handlers below, spread over the Main*.cpp files by concern.
#pragma once

#include <memory>
#include <string>

#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "STSPRBAR.h"
#include "StringList.h"
#include "Timer.h"

// The data of a folder node of the tree.
struct TDirNameRec {
  std::string DirName;
  Integer FileCount = 0;   // picture nodes under the folder node, 1 or more
  Integer FirstIndex = 0;  // absolute node index of the first picture
  Integer LastIndex = 0;   // absolute node index of the last picture
};

// The data of a picture node of the tree.
struct TFileNameRec {
  std::string FileName;
  std::string DirName;
  Integer FileNo = 0;     // position in the folder, from 1
  Integer FileCount = 0;  // pictures in the folder
  Integer Index = 0;      // absolute node index of this node
  Integer DirIndex = 0;   // absolute node index of the folder node
  Int64 FileSize = 0;     // bytes, taken when the tree was built
};

// The number of the hand cursor in the screen's cursor table.
inline constexpr TCursor crHand1 = 10000;

using TStringListPtr = std::unique_ptr<TStringList, TObjectDeleter>;

// The components of the stored description and the handlers it binds.
#define TMAINFORM_PUBLISHED(Field, Handler)                                     \
  Field(TStatusBar, StatusBar1)                                                 \
  Field(TToolBar, ToolBar1)                                                     \
  Field(TImageList, ToolImageList)                                              \
  Field(TToolButton, FolderToolBtn)                                             \
  Field(TToolButton, ToolButton2)                                               \
  Field(TToolButton, PrevToolBtn)                                               \
  Field(TToolButton, AutoNextToolBtn)                                           \
  Field(TToolButton, NextToolBtn)                                               \
  Field(TToolButton, ToolButton6)                                               \
  Field(TToolButton, FitWinToolBtn)                                             \
  Field(TToolButton, ZoomOutToolBtn)                                            \
  Field(TToolButton, UnZoomToolBtn)                                             \
  Field(TToolButton, ZoomInToolBtn)                                             \
  Field(TToolButton, ToolButton11)                                              \
  Field(TToolButton, IndexToolBtn)                                              \
  Field(TToolButton, ClipCopyToolBtn)                                           \
  Field(TToolButton, PrintToolBtn)                                              \
  Field(TToolButton, ToolButton14)                                              \
  Field(TToolButton, SettingToolBtn)                                            \
  Field(TToolButton, AboutToolBtn)                                              \
  Field(TPanel, FolderPanel)                                                    \
  Field(TSplitter, Splitter1)                                                   \
  Field(TSplitter, Splitter2)                                                   \
  Field(TPanel, ImagePanel)                                                     \
  Field(TPopupMenu, PopupMenu1)                                                 \
  Field(TPopupMenu, PopupMenu2)                                                 \
  Field(TMenuItem, N1)                                                          \
  Field(TMenuItem, N2)                                                          \
  Field(TMenuItem, pSlideShow)                                                  \
  Field(TMenuItem, pAllSlideShow)                                               \
  Field(TMainMenu, MainMenu1)                                                   \
  Field(TMenuItem, mFile)                                                       \
  Field(TMenuItem, Folder1)                                                     \
  Field(TMenuItem, N5)                                                          \
  Field(TMenuItem, mPrint)                                                      \
  Field(TMenuItem, mClipCopy)                                                   \
  Field(TMenuItem, N9)                                                          \
  Field(TMenuItem, Exit1)                                                       \
  Field(TMenuItem, mImage)                                                      \
  Field(TMenuItem, mView)                                                       \
  Field(TMenuItem, mHelp)                                                       \
  Field(TMenuItem, About1)                                                      \
  Field(TMenuItem, Help2)                                                       \
  Field(TMenuItem, N12)                                                         \
  Field(TMenuItem, FitWin)                                                      \
  Field(TMenuItem, N14)                                                         \
  Field(TMenuItem, mZoomOut)                                                    \
  Field(TMenuItem, mUnZoom)                                                     \
  Field(TMenuItem, mZoomIn)                                                     \
  Field(TMenuItem, mPrev)                                                       \
  Field(TMenuItem, mNext)                                                       \
  Field(TMenuItem, mAutoNext)                                                   \
  Field(TMenuItem, N21)                                                         \
  Field(TMenuItem, mIndex)                                                      \
  Field(TMenuItem, N22)                                                         \
  Field(TMenuItem, N23)                                                         \
  Field(TImageList, TreeViewImageList)                                          \
  Field(TTreeView, TreeView)                                                    \
  Field(TPanel, PrevPanel)                                                      \
  Field(TImage, Image2)                                                         \
  Field(TImageList, ToolImageList2)                                             \
  Field(TMenuItem, N19)                                                         \
  Field(TMenuItem, mSlideShow)                                                  \
  Field(TMenuItem, mAllSlideShow)                                               \
  Field(TMenuItem, N26)                                                         \
  Field(TMenuItem, mFullScreen)                                                 \
  Field(TScrollBox, ScrollBox)                                                  \
  Field(TImage, Image1)                                                         \
  Field(TTimer, ImageTimer)                                                     \
  Field(TMenuItem, pAutoNext)                                                   \
  Field(TMenuItem, N8)                                                          \
  Field(TMenuItem, pNext)                                                       \
  Field(TMenuItem, pPrev)                                                       \
  Field(TMenuItem, NextFolder)                                                  \
  Field(TMenuItem, PrevFolder)                                                  \
  Field(TMenuItem, N28)                                                         \
  Field(TMenuItem, N29)                                                         \
  Field(TMenuItem, pNextFol)                                                    \
  Field(TMenuItem, pPrevFol)                                                    \
  Field(TPrintDialog, PrintDialog1)                                             \
  Field(TStatusProgressBar, StatusProgressBar1)                                 \
  Field(TTimer, SlideTimer)                                                     \
  Field(TTimer, ProgressTimer)                                                  \
  Field(TMenuItem, N3)                                                          \
  Field(TMenuItem, pFullScreen)                                                 \
  Field(TMenuItem, pViewToolBar)                                                \
  Field(TMenuItem, pViewMenuBar)                                                \
  Field(TMenuItem, mFirst)                                                      \
  Field(TMenuItem, mLast)                                                       \
  Field(TMenuItem, pFirst)                                                      \
  Field(TMenuItem, pLast)                                                       \
  Field(TMenuItem, N4)                                                          \
  /* Command handlers. */                                                       \
  Handler(FolderToolBtnClick, (TObject* Sender))                                \
  Handler(PrevToolBtnClick, (TObject* Sender))                                  \
  Handler(AutoNextToolBtnClick, (TObject* Sender))                              \
  Handler(NextToolBtnClick, (TObject* Sender))                                  \
  Handler(FitWinToolBtnClick, (TObject* Sender))                                \
  Handler(ZoomOutToolBtnClick, (TObject* Sender))                               \
  Handler(UnZoomToolBtnClick, (TObject* Sender))                                \
  Handler(ZoomInToolBtnClick, (TObject* Sender))                                \
  Handler(IndexToolBtnClick, (TObject* Sender))                                 \
  Handler(ClipCopyToolBtnClick, (TObject* Sender))                              \
  Handler(PrintToolBtnClick, (TObject* Sender))                                 \
  Handler(SettingToolBtnClick, (TObject* Sender))                               \
  Handler(AboutToolBtnClick, (TObject* Sender))                                 \
  Handler(Folder1Click, (TObject* Sender))                                      \
  Handler(Exit1Click, (TObject* Sender))                                        \
  Handler(mFirstClick, (TObject* Sender))                                       \
  Handler(mLastClick, (TObject* Sender))                                        \
  Handler(NextFolderClick, (TObject* Sender))                                   \
  Handler(PrevFolderClick, (TObject* Sender))                                   \
  Handler(mAutoNextClick, (TObject* Sender))                                    \
  Handler(mSlideShowClick, (TObject* Sender))                                   \
  Handler(mAllSlideShowClick, (TObject* Sender))                                \
  Handler(FitWinClick, (TObject* Sender))                                       \
  Handler(mFullScreenClick, (TObject* Sender))                                  \
  Handler(Help2Click, (TObject* Sender))                                        \
  Handler(N1Click, (TObject* Sender))                                           \
  Handler(pAutoNextClick, (TObject* Sender))                                    \
  Handler(pViewToolBarClick, (TObject* Sender))                                 \
  Handler(pViewMenuBarClick, (TObject* Sender))                                 \
  /* Other event handlers. */                                                   \
  Handler(FormCreate, (TObject* Sender))                                        \
  Handler(FormDestroy, (TObject* Sender))                                       \
  Handler(FormKeyDown, (TObject* Sender, WORD& Key, TShiftState Shift))         \
  Handler(FormKeyUp, (TObject* Sender, WORD& Key, TShiftState Shift))           \
  Handler(FormMouseWheelDown, (TObject* Sender, TShiftState Shift,              \
                               TPoint MousePos, bool& Handled))                 \
  Handler(FormMouseWheelUp, (TObject* Sender, TShiftState Shift,                \
                             TPoint MousePos, bool& Handled))                   \
  Handler(TreeViewClick, (TObject* Sender))                                     \
  Handler(TreeViewDblClick, (TObject* Sender))                                  \
  Handler(ImagePanelCanResize, (TObject* Sender, int& NewWidth, int& NewHeight, \
                                bool& Resize))                                  \
  Handler(ScrollBoxCanResize, (TObject* Sender, int& NewWidth, int& NewHeight,  \
                               bool& Resize))                                   \
  Handler(ScrollBoxMouseDown, (TObject* Sender, TMouseButton Button,            \
                               TShiftState Shift, int X, int Y))                \
  Handler(Image1MouseDown, (TObject* Sender, TMouseButton Button,               \
                            TShiftState Shift, int X, int Y))                   \
  Handler(Image1MouseMove, (TObject* Sender, TShiftState Shift, int X, int Y))  \
  Handler(Image1MouseUp, (TObject* Sender, TMouseButton Button,                 \
                          TShiftState Shift, int X, int Y))                     \
  Handler(Image1Progress, (TObject* Sender, TProgressStage Stage,               \
                           BYTE PercentDone, bool RedrawNow, const TRect& R,    \
                           const std::string& Msg))                             \
  Handler(ImageTimerTimer, (TObject* Sender))                                   \
  Handler(SlideTimerTimer, (TObject* Sender))                                   \
  Handler(ProgressTimerTimer, (TObject* Sender))

// The window owns the folder tree, whose node records are freed by the OnDeletion handler set in
// FormCreate. The settings fields are filled in FormCreate and, in mode 0 only, written back in
// FormDestroy.
class TMainForm : public TForm {
 public:
  // The component fields and the handlers listed in TMAINFORM_PUBLISHED are declared through this
  // macro.
  MERLO_FORM_PUBLISHED(TMAINFORM_PUBLISHED)

  static TClassInfo& Info();
  // Reads the controls from the stored description through InitForm. The settings are read later,
  // in FormCreate.
  explicit TMainForm(TComponent* Owner);

 private:
  // Folder tree and picture index.
  TStringListPtr GetDirNameList(const std::string& Pattern);
  // FormCreate calls this after installing the deletion handler and before EnableAllFolderShows,
  // which counts the nodes this builds.
  void MakeFolderTree();
  TStringListPtr GetFileNameList(const std::string& Pattern);
  // Preview pane and the tree follow-up.
  void FitPreviewImage();
  void HideFolderPane();
  void FitPreviewInto(int CW, int CH);
  void TreeFollowUp();
  void LoadPreview(const TFileNameRec& R);
  // Placement of the shown picture, in the picture area as it is or in an area of AW x AH.
  void FitImageToWindow();
  void FitImageToWindow(int AW, int AH);
  void CenterImage();
  void CenterImage(int AW, int AH);
  void ZoomImage(Int64 Factor);
  // Fit and zoom commands.
  bool PictureLoaded() const;
  void ZoomTo(BYTE Index);
  void SetZoomText(const std::string& Text);
  // The picture fitted (fit to window on) or centred in an area of AW x AH.
  void PlaceForArea(int AW, int AH);
  // Panning: the left-button drag and the arrow keys record, the scroll tick moves.
  void DragScrollStart(TMouseButton Button, int X, int Y);
  void TakeScrollLimits();
  void KeyScrollDown(WORD Key);
  void KeyScrollUp(WORD Key);
  void EndPanning();
  // Full screen.
  void SetMenuBarVisible(bool Visible);
  // Enables or disables the buttons, then the items, in the order given.
  static void EnableAll(std::initializer_list<TToolButton*> Buttons, std::initializer_list<TMenuItem*> Items, bool On);
  // Showing a picture and its steps.
  void ShowPicture(int Target, bool SetFolderStates);
  void ResetZoom();
  void LoadPicture(const TFileNameRec& R);
  void WritePictureStatus(const TFileNameRec& R);
  void ApplyEnableTable(const TFileNameRec& R, bool SetFolderStates);
  bool PictureShown() const;
  void SetFolderNavigation(const TFileNameRec& R);
  void SetAutoAdvanceCommands(const TFileNameRec& R);
  // Automatic advance and slide shows.
  void StopAutoAdvance(TObject* Sender);
  void EndAutoAdvance();
  void StartSlideShow(int From, BYTE Mode);
  void SlideToFirstPicture(int Shown);
  // One wheel notch: a step within the folder by Step, or at the folder's end the arming
  // and the crossing by Cross.
  using TNotifyMethod = void (TMainForm::*)(TObject*);
  void WheelNotch(TToolButton* Step, TNotifyMethod StepClick, TMenuItem* Cross, TNotifyMethod CrossClick);
  // The picture state of the window after start-up: no picture, no preview, the status
  // texts and the picture commands as the form description has them.
  void ShowNoPicture();
  // The two all-folder slide shows need at least two pictures in the tree.
  void EnableAllFolderShows();
  TRect CalcPrintRect(int PageWidth, int PageHeight, int PictureWidth, int PictureHeight);
  // Forwards to the global StretchDrawDIB with the same arguments.
  void StretchDrawDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap);
  // Records and paths.
  TFileNameRec& FileRec(int Index) const;
  TDirNameRec& DirRec(int Index) const;
  // The picture's folder, ending in the delimiter.
  std::string PictureFolder(const TFileNameRec& R) const;
  std::string PicturePath(const TFileNameRec& R) const;
  std::string PreviewPath(const TFileNameRec& R) const;
  // The name is built from FExeDir, so it is only meaningful once FormCreate has set FExeDir.
  std::string SettingsFileName() const;

  BYTE FZoomIndex = 0;
  BYTE FSlideMode = 0;
  // The executable's folder is set first in FormCreate. Both the settings file name and the
  // fixed-mode root are built from it.
  std::string FExeDir;
  // False after FormCreate. Per the comment on DragScrollStart, the left-button drag sets this
  // state.
  bool FDragScrolling = false;
  // False after FormCreate. Per the comment on DragScrollStart, the arrow keys set this state.
  bool FKeyScrolling = false;
  // False after FormCreate. Per the WheelNotch comment, a notch at the folder's end arms this
  // before a further notch crosses.
  bool FWheelArmed = false;
  Integer FMaxScrollX = 0;
  Integer FMaxScrollY = 0;
  Integer FCurX = 0;
  Integer FCurY = 0;
  Integer FLastX = 0;
  Integer FLastY = 0;
  Integer FCurIndex = 0;
  // The tree's root is read from LoadSetPath. In fixed-folder mode it is joined under FExeDir, or
  // is FExeDir itself when empty. In mode 0 an empty value is replaced by the folder chosen in the
  // dialog, so it is never empty after FormCreate.
  std::string FLoadSetPath;
  // The interval is in tenths of a second, with a default of 50; SlideTimer gets this times 100
  // ms.
  Integer FSlideInterval = 0;
  // Mode 0 asks for a root when none is set and saves the settings at exit. Any other value roots
  // the tree under the executable's folder and skips saving. Only the low byte of the stored value
  // is kept.
  BYTE FRunMode = 0;
  // Read from the Printer section with a default of true, and written back only in mode 0.
  bool FAllAdjust = false;
  // Read from the Printer section with a default of true, and written back only in mode 0.
  bool FAutoOrientation = false;
  // Read from the Setting section with a default of true, and written back only in mode 0.
  bool FFileSizeView = false;
  // Passed to Image1's incremental display at start-up. The default is false.
  bool FIncremental = false;
  // Read from the Setting section with a default of false, and written back only in mode 0.
  bool FSlideLoop = false;

  // These friend declarations give TSettingForm and TMainFormProbe access to the private members,
  // including the settings fields FormDestroy saves.
  friend class TSettingForm;
  friend struct TMainFormProbe;
};

extern TMainForm* MainForm;
// The window's bounds saved on entering full screen.
extern Integer SaveTop;
extern Integer SaveLeft;
extern Integer SaveHeight;
extern Integer SaveWidth;
