// The main window's registration with the form reader, its start-up (settings file, root
// folder, hand cursor, timers, tree) and the writing of the settings at exit.
#include "Main.h"

#include "IniFiles.h"
#include "StretchDrawDIB.h"
#include "WinUser.h"

extern const char* const Viewer_Main_dfm;

TMainForm* MainForm = nullptr;
Integer SaveTop = 0;
Integer SaveLeft = 0;
Integer SaveHeight = 0;
Integer SaveWidth = 0;

namespace {

const char* const SettingsFile = "merlo.ini";
const char* const RootPrompt = "Orvendの保存先の設定をします";
const char* const RootBrowserTitle = "Orvendの保存先を指定してください";
const char* const CaptionMode0 = "Vantor-Orvend Glimra (MERLO)";
const char* const CaptionFixed = "Photo Library";

// Folder and name joined with one delimiter, unless the folder already ends with one.
std::string JoinPath(const std::string& Dir, const std::string& Name) {
  if (IsPathDelimiter(Dir, static_cast<int>(Dir.size()))) return Dir + Name;
  return Dir + PathDelim + Name;
}

}  // namespace

TClassInfo& TMainForm::Info() {
  static TClassInfo& I = []() -> TClassInfo& {
    TClassInfo& F = RegisterClassInfo("TMainForm", "TForm");
#define MERLO_FIELD(N) RegisterField(F, #N, &TMainForm::N)
    MERLO_FIELD(StatusBar1);
    MERLO_FIELD(ToolBar1);
    MERLO_FIELD(ToolImageList);
    MERLO_FIELD(FolderToolBtn);
    MERLO_FIELD(ToolButton2);
    MERLO_FIELD(PrevToolBtn);
    MERLO_FIELD(AutoNextToolBtn);
    MERLO_FIELD(NextToolBtn);
    MERLO_FIELD(ToolButton6);
    MERLO_FIELD(FitWinToolBtn);
    MERLO_FIELD(ZoomOutToolBtn);
    MERLO_FIELD(UnZoomToolBtn);
    MERLO_FIELD(ZoomInToolBtn);
    MERLO_FIELD(ToolButton11);
    MERLO_FIELD(IndexToolBtn);
    MERLO_FIELD(ClipCopyToolBtn);
    MERLO_FIELD(PrintToolBtn);
    MERLO_FIELD(ToolButton14);
    MERLO_FIELD(SettingToolBtn);
    MERLO_FIELD(AboutToolBtn);
    MERLO_FIELD(FolderPanel);
    MERLO_FIELD(Splitter1);
    MERLO_FIELD(Splitter2);
    MERLO_FIELD(ImagePanel);
    MERLO_FIELD(PopupMenu1);
    MERLO_FIELD(PopupMenu2);
    MERLO_FIELD(N1);
    MERLO_FIELD(N2);
    MERLO_FIELD(pSlideShow);
    MERLO_FIELD(pAllSlideShow);
    MERLO_FIELD(MainMenu1);
    MERLO_FIELD(mFile);
    MERLO_FIELD(Folder1);
    MERLO_FIELD(N5);
    MERLO_FIELD(mPrint);
    MERLO_FIELD(mClipCopy);
    MERLO_FIELD(N9);
    MERLO_FIELD(Exit1);
    MERLO_FIELD(mImage);
    MERLO_FIELD(mView);
    MERLO_FIELD(mHelp);
    MERLO_FIELD(About1);
    MERLO_FIELD(Help2);
    MERLO_FIELD(N12);
    MERLO_FIELD(FitWin);
    MERLO_FIELD(N14);
    MERLO_FIELD(mZoomOut);
    MERLO_FIELD(mUnZoom);
    MERLO_FIELD(mZoomIn);
    MERLO_FIELD(mPrev);
    MERLO_FIELD(mNext);
    MERLO_FIELD(mAutoNext);
    MERLO_FIELD(N21);
    MERLO_FIELD(mIndex);
    MERLO_FIELD(N22);
    MERLO_FIELD(N23);
    MERLO_FIELD(TreeViewImageList);
    MERLO_FIELD(TreeView);
    MERLO_FIELD(PrevPanel);
    MERLO_FIELD(Image2);
    MERLO_FIELD(ToolImageList2);
    MERLO_FIELD(N19);
    MERLO_FIELD(mSlideShow);
    MERLO_FIELD(mAllSlideShow);
    MERLO_FIELD(N26);
    MERLO_FIELD(mFullScreen);
    MERLO_FIELD(ScrollBox);
    MERLO_FIELD(Image1);
    MERLO_FIELD(ImageTimer);
    MERLO_FIELD(pAutoNext);
    MERLO_FIELD(N8);
    MERLO_FIELD(pNext);
    MERLO_FIELD(pPrev);
    MERLO_FIELD(NextFolder);
    MERLO_FIELD(PrevFolder);
    MERLO_FIELD(N28);
    MERLO_FIELD(N29);
    MERLO_FIELD(pNextFol);
    MERLO_FIELD(pPrevFol);
    MERLO_FIELD(PrintDialog1);
    MERLO_FIELD(StatusProgressBar1);
    MERLO_FIELD(SlideTimer);
    MERLO_FIELD(ProgressTimer);
    MERLO_FIELD(N3);
    MERLO_FIELD(pFullScreen);
    MERLO_FIELD(pViewToolBar);
    MERLO_FIELD(pViewMenuBar);
    MERLO_FIELD(mFirst);
    MERLO_FIELD(mLast);
    MERLO_FIELD(pFirst);
    MERLO_FIELD(pLast);
    MERLO_FIELD(N4);
#undef MERLO_FIELD
#define MERLO_METHOD(N) RegisterMethod(F, #N, &TMainForm::N)
    MERLO_METHOD(FolderToolBtnClick);
    MERLO_METHOD(PrevToolBtnClick);
    MERLO_METHOD(AutoNextToolBtnClick);
    MERLO_METHOD(NextToolBtnClick);
    MERLO_METHOD(FitWinToolBtnClick);
    MERLO_METHOD(ZoomOutToolBtnClick);
    MERLO_METHOD(UnZoomToolBtnClick);
    MERLO_METHOD(ZoomInToolBtnClick);
    MERLO_METHOD(IndexToolBtnClick);
    MERLO_METHOD(ClipCopyToolBtnClick);
    MERLO_METHOD(PrintToolBtnClick);
    MERLO_METHOD(SettingToolBtnClick);
    MERLO_METHOD(AboutToolBtnClick);
    MERLO_METHOD(Folder1Click);
    MERLO_METHOD(Exit1Click);
    MERLO_METHOD(mFirstClick);
    MERLO_METHOD(mLastClick);
    MERLO_METHOD(NextFolderClick);
    MERLO_METHOD(PrevFolderClick);
    MERLO_METHOD(mAutoNextClick);
    MERLO_METHOD(mSlideShowClick);
    MERLO_METHOD(mAllSlideShowClick);
    MERLO_METHOD(FitWinClick);
    MERLO_METHOD(mFullScreenClick);
    MERLO_METHOD(Help2Click);
    MERLO_METHOD(N1Click);
    MERLO_METHOD(pAutoNextClick);
    MERLO_METHOD(pViewToolBarClick);
    MERLO_METHOD(pViewMenuBarClick);
    MERLO_METHOD(FormCreate);
    MERLO_METHOD(FormDestroy);
    MERLO_METHOD(FormKeyDown);
    MERLO_METHOD(FormKeyUp);
    MERLO_METHOD(FormMouseWheelDown);
    MERLO_METHOD(FormMouseWheelUp);
    MERLO_METHOD(TreeViewClick);
    MERLO_METHOD(TreeViewDblClick);
    MERLO_METHOD(ImagePanelCanResize);
    MERLO_METHOD(ScrollBoxCanResize);
    MERLO_METHOD(ScrollBoxMouseDown);
    MERLO_METHOD(Image1MouseDown);
    MERLO_METHOD(Image1MouseMove);
    MERLO_METHOD(Image1MouseUp);
    MERLO_METHOD(Image1Progress);
    MERLO_METHOD(ImageTimerTimer);
    MERLO_METHOD(SlideTimerTimer);
    MERLO_METHOD(ProgressTimerTimer);
#undef MERLO_METHOD
    return F;
  }();
  return I;
}

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) { InitForm(Info(), Viewer_Main_dfm, "Main.dfm"); }

std::string TMainForm::SettingsFileName() const { return JoinPath(FExeDir, SettingsFile); }

void TMainForm::FormCreate(TObject* Sender) {
  FExeDir = ExecutableFolder();
  {
    TIniFile Ini(SettingsFileName());
    FRunMode = static_cast<BYTE>(Ini.ReadInteger("Setting", "Mode", 0) & 0xFF);
    SetTop(Ini.ReadInteger("Form", "Top", 0));
    SetLeft(Ini.ReadInteger("Form", "Left", 0));
    SetCaption(Ini.ReadString("Form", "Caption", FRunMode == 0 ? CaptionMode0 : CaptionFixed));
    FLoadSetPath = Ini.ReadString("Setting", "LoadSetPath", "");
    FSlideInterval = Ini.ReadInteger("Setting", "SLISetInte", 50);
    FAllAdjust = Ini.ReadBool("Printer", "AllAdjust", true);
    FAutoOrientation = Ini.ReadBool("Printer", "AutoOrientation", true);
    FFileSizeView = Ini.ReadBool("Setting", "FileSizeView", true);
    FIncremental = Ini.ReadBool("Setting", "Incremental", false);
    FSlideLoop = Ini.ReadBool("Setting", "SlideLoop", false);
    // In fixed-folder mode the root folder is relative to the executable's folder.
    if (FRunMode != 0) FLoadSetPath = FLoadSetPath.empty() ? FExeDir : JoinPath(FExeDir, FLoadSetPath);
  }
  if (FRunMode == 0 && FLoadSetPath.empty()) {
    MessageBeep(0);
    MessageDlg(RootPrompt, mtInformation, TMsgDlgButtons{mbOK}, 0);
    std::string Folder;
    while (!BrowseForFolder(RootBrowserTitle, Folder) || Folder.empty()) Folder.clear();
    FLoadSetPath = Folder;
  }
  FDragScrolling = false;
  FKeyScrolling = false;
  FWheelArmed = false;
  Screen->SetCursors(crHand1, LoadCursorA(HInstance, "Hand1"));
  Image1->SetCursor(crHand1);
  SlideTimer->SetInterval(static_cast<Cardinal>(FSlideInterval) * 100u);
  Image1->SetIncrementalDisplay(FIncremental);
  // The tree owns the records of its nodes.
  TreeView->OnDeletion = [](TObject*, TTreeNode* Node) {
    if (Node->Level() == 0)
      delete static_cast<TDirNameRec*>(Node->Data());
    else
      delete static_cast<TFileNameRec*>(Node->Data());
    Node->SetData(nullptr);
  };
  MakeFolderTree();
  EnableAllFolderShows();
}

void TMainForm::EnableAllFolderShows() {
  const bool Enough = TreeView->Items()->Count() > 2;
  mAllSlideShow->SetEnabled(Enough);
  pAllSlideShow->SetEnabled(Enough);
}

void TMainForm::FormDestroy(TObject* Sender) {
  // The records go with their nodes; the tree does not report its own destruction.
  TreeView->Items()->Clear();
  if (FRunMode != 0) return;
  TIniFile Ini(SettingsFileName());
  Ini.WriteInteger("Form", "Top", Top());
  Ini.WriteInteger("Form", "Left", Left());
  Ini.WriteString("Form", "Caption", Caption());
  Ini.WriteString("Setting", "LoadSetPath", FLoadSetPath);
  Ini.WriteInteger("Setting", "SLISetInte", FSlideInterval);
  Ini.WriteBool("Printer", "AllAdjust", FAllAdjust);
  Ini.WriteBool("Printer", "AutoOrientation", FAutoOrientation);
  Ini.WriteBool("Setting", "FileSizeView", FFileSizeView);
  Ini.WriteBool("Setting", "Incremental", FIncremental);
  Ini.WriteBool("Setting", "SlideLoop", FSlideLoop);
  Ini.UpdateFile();
}

void TMainForm::Exit1Click(TObject* Sender) { Close(); }

void TMainForm::StretchDrawDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap) {
  ::StretchDrawDIB(Canvas, Rect, Bitmap);
}
