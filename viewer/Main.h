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

class TMainForm : public TForm {
 public:
  TStatusBar* StatusBar1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TImageList* ToolImageList = nullptr;
  TToolButton* FolderToolBtn = nullptr;
  TToolButton* ToolButton2 = nullptr;
  TToolButton* PrevToolBtn = nullptr;
  TToolButton* AutoNextToolBtn = nullptr;
  TToolButton* NextToolBtn = nullptr;
  TToolButton* ToolButton6 = nullptr;
  TToolButton* FitWinToolBtn = nullptr;
  TToolButton* ZoomOutToolBtn = nullptr;
  TToolButton* UnZoomToolBtn = nullptr;
  TToolButton* ZoomInToolBtn = nullptr;
  TToolButton* ToolButton11 = nullptr;
  TToolButton* IndexToolBtn = nullptr;
  TToolButton* ClipCopyToolBtn = nullptr;
  TToolButton* PrintToolBtn = nullptr;
  TToolButton* ToolButton14 = nullptr;
  TToolButton* SettingToolBtn = nullptr;
  TToolButton* AboutToolBtn = nullptr;
  TPanel* FolderPanel = nullptr;
  TSplitter* Splitter1 = nullptr;
  TSplitter* Splitter2 = nullptr;
  TPanel* ImagePanel = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TPopupMenu* PopupMenu2 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* pSlideShow = nullptr;
  TMenuItem* pAllSlideShow = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* mFile = nullptr;
  TMenuItem* Folder1 = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* mPrint = nullptr;
  TMenuItem* mClipCopy = nullptr;
  TMenuItem* N9 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* mImage = nullptr;
  TMenuItem* mView = nullptr;
  TMenuItem* mHelp = nullptr;
  TMenuItem* About1 = nullptr;
  TMenuItem* Help2 = nullptr;
  TMenuItem* N12 = nullptr;
  TMenuItem* FitWin = nullptr;
  TMenuItem* N14 = nullptr;
  TMenuItem* mZoomOut = nullptr;
  TMenuItem* mUnZoom = nullptr;
  TMenuItem* mZoomIn = nullptr;
  TMenuItem* mPrev = nullptr;
  TMenuItem* mNext = nullptr;
  TMenuItem* mAutoNext = nullptr;
  TMenuItem* N21 = nullptr;
  TMenuItem* mIndex = nullptr;
  TMenuItem* N22 = nullptr;
  TMenuItem* N23 = nullptr;
  TImageList* TreeViewImageList = nullptr;
  TTreeView* TreeView = nullptr;
  TPanel* PrevPanel = nullptr;
  TImage* Image2 = nullptr;
  TImageList* ToolImageList2 = nullptr;
  TMenuItem* N19 = nullptr;
  TMenuItem* mSlideShow = nullptr;
  TMenuItem* mAllSlideShow = nullptr;
  TMenuItem* N26 = nullptr;
  TMenuItem* mFullScreen = nullptr;
  TScrollBox* ScrollBox = nullptr;
  TImage* Image1 = nullptr;
  TTimer* ImageTimer = nullptr;
  TMenuItem* pAutoNext = nullptr;
  TMenuItem* N8 = nullptr;
  TMenuItem* pNext = nullptr;
  TMenuItem* pPrev = nullptr;
  TMenuItem* NextFolder = nullptr;
  TMenuItem* PrevFolder = nullptr;
  TMenuItem* N28 = nullptr;
  TMenuItem* N29 = nullptr;
  TMenuItem* pNextFol = nullptr;
  TMenuItem* pPrevFol = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;
  TStatusProgressBar* StatusProgressBar1 = nullptr;
  TTimer* SlideTimer = nullptr;
  TTimer* ProgressTimer = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* pFullScreen = nullptr;
  TMenuItem* pViewToolBar = nullptr;
  TMenuItem* pViewMenuBar = nullptr;
  TMenuItem* mFirst = nullptr;
  TMenuItem* mLast = nullptr;
  TMenuItem* pFirst = nullptr;
  TMenuItem* pLast = nullptr;
  TMenuItem* N4 = nullptr;

  // Command handlers.
  void FolderToolBtnClick(TObject* Sender);
  void PrevToolBtnClick(TObject* Sender);
  void AutoNextToolBtnClick(TObject* Sender);
  void NextToolBtnClick(TObject* Sender);
  void FitWinToolBtnClick(TObject* Sender);
  void ZoomOutToolBtnClick(TObject* Sender);
  void UnZoomToolBtnClick(TObject* Sender);
  void ZoomInToolBtnClick(TObject* Sender);
  void IndexToolBtnClick(TObject* Sender);
  void ClipCopyToolBtnClick(TObject* Sender);
  void PrintToolBtnClick(TObject* Sender);
  void SettingToolBtnClick(TObject* Sender);
  void AboutToolBtnClick(TObject* Sender);
  void Folder1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void mFirstClick(TObject* Sender);
  void mLastClick(TObject* Sender);
  void NextFolderClick(TObject* Sender);
  void PrevFolderClick(TObject* Sender);
  void mAutoNextClick(TObject* Sender);
  void mSlideShowClick(TObject* Sender);
  void mAllSlideShowClick(TObject* Sender);
  void FitWinClick(TObject* Sender);
  void mFullScreenClick(TObject* Sender);
  void Help2Click(TObject* Sender);
  void N1Click(TObject* Sender);
  void pAutoNextClick(TObject* Sender);
  void pViewToolBarClick(TObject* Sender);
  void pViewMenuBarClick(TObject* Sender);

  // Other event handlers.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void TreeViewClick(TObject* Sender);
  void TreeViewDblClick(TObject* Sender);
  void ImagePanelCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
  void ScrollBoxCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
  void ScrollBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image1Progress(TObject* Sender, TProgressStage Stage, BYTE PercentDone, bool RedrawNow, const TRect& R,
                      const std::string& Msg);
  void ImageTimerTimer(TObject* Sender);
  void SlideTimerTimer(TObject* Sender);
  void ProgressTimerTimer(TObject* Sender);

  static TClassInfo& Info();
  explicit TMainForm(TComponent* Owner);

 private:
  // Folder tree and picture index.
  TStringListPtr GetDirNameList(const std::string& Pattern);
  void MakeFolderTree();
  TStringListPtr GetFileNameList(const std::string& Pattern);
  // Preview pane and the tree follow-up.
  void FitPreviewImage();
  void HideFolderPane();
  void FitPreviewInto(int CW, int CH);
  void TreeFollowUp();
  void LoadPreview(const TFileNameRec& R);
  // Placement of the shown picture.
  void FitImageToWindow();
  void CenterImage();
  void ZoomImage(Int64 Factor);
  // Showing a picture and its steps.
  void ShowPicture(int Target, bool SetFolderStates);
  void ResetZoom();
  void LoadPicture(const TFileNameRec& R);
  void WritePictureStatus(const TFileNameRec& R);
  void ApplyEnableTable(const TFileNameRec& R, bool SetFolderStates);
  bool PictureShown() const;
  void SetFolderNavigation(const TFileNameRec& R);
  // Automatic advance and slide shows.
  void StopAutoAdvance(TObject* Sender);
  void EndAutoAdvance();
  void StartSlideShow(int From, BYTE Mode);
  void SlideToFirstPicture(int Shown);
  // The picture state of the window after start-up: no picture, no preview, the status
  // texts and the picture commands as the form description has them.
  void ShowNoPicture();
  // The two all-folder slide shows need at least two pictures in the tree.
  void EnableAllFolderShows();
  TRect CalcPrintRect(int PageWidth, int PageHeight, int PictureWidth, int PictureHeight);
  void StretchDrawDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap);
  // Records and paths.
  TFileNameRec& FileRec(int Index) const;
  TDirNameRec& DirRec(int Index) const;
  std::string PicturePath(const TFileNameRec& R) const;
  std::string PreviewPath(const TFileNameRec& R) const;
  std::string SettingsFileName() const;

  BYTE FZoomIndex = 0;
  BYTE FSlideMode = 0;
  std::string FExeDir;
  bool FDragScrolling = false;
  bool FKeyScrolling = false;
  bool FWheelArmed = false;
  Integer FMaxScrollX = 0;
  Integer FMaxScrollY = 0;
  Integer FCurX = 0;
  Integer FCurY = 0;
  Integer FLastX = 0;
  Integer FLastY = 0;
  Integer FCurIndex = 0;
  std::string FLoadSetPath;
  Integer FSlideInterval = 0;
  BYTE FRunMode = 0;
  bool FAllAdjust = false;
  bool FAutoOrientation = false;
  bool FFileSizeView = false;
  bool FIncremental = false;
  bool FSlideLoop = false;

  friend class TSettingForm;
  friend struct TMainFormProbe;
};

extern TMainForm* MainForm;
// The window's bounds saved on entering full screen.
extern Integer SaveTop;
extern Integer SaveLeft;
extern Integer SaveHeight;
extern Integer SaveWidth;
