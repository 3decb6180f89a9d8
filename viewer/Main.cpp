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

// SettingsFileName joins this to the executable's folder, so the settings are read from and
// written to the folder the program runs from.
const char* const SettingsFile = "merlo.ini";
const char* const RootPrompt = "Orvendの保存先の設定をします";
const char* const RootBrowserTitle = "Orvendの保存先を指定してください";
const char* const CaptionMode0 = "Vantor-Orvend Glimra (MERLO)";
const char* const CaptionFixed = "Photo Library";

// Folder and name joined with one delimiter, unless the folder already ends with one.
std::string JoinPath(const std::string& Dir, const std::string& Name) {
  // Position Dir.size() is the last character in the 1-based indexing IsPathDelimiter takes. A
  // folder already ending in the delimiter is joined directly; any other folder gets one delimiter
  // added between it and the name.
  if (IsPathDelimiter(Dir, static_cast<int>(Dir.size()))) return Dir + Name;
  return Dir + PathDelim + Name;
}

}  // namespace

MERLO_FORM_INFO(TMainForm, "TForm", TMAINFORM_PUBLISHED)

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) { InitForm(Info(), Viewer_Main_dfm, "Main.dfm"); }

std::string TMainForm::SettingsFileName() const { return JoinPath(FExeDir, SettingsFile); }

void TMainForm::FormCreate(TObject* Sender) {
  FExeDir = ExecutableFolder();
  {
    TIniFile Ini(SettingsFileName());
    // Only the low byte of the stored Mode is kept: 256 reads as mode 0 and 257 as mode 1.
    FRunMode = static_cast<BYTE>(Ini.ReadInteger("Setting", "Mode", 0) & 0xFF);
    SetTop(Ini.ReadInteger("Form", "Top", 0));
    SetLeft(Ini.ReadInteger("Form", "Left", 0));
    // The default caption depends on FRunMode, so the mode has to be read before this line.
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
  // Only mode 0 asks for a root. The loop below repeats the folder dialog until a non-empty folder
  // is chosen, so cancelling cannot leave the root empty.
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
  // The hand cursor resource is registered under crHand1 before Image1 is given that cursor
  // number.
  Screen->SetCursors(crHand1, LoadCursorA(HInstance, "Hand1"));
  Image1->SetCursor(crHand1);
  // The stored interval is in tenths of a second, so the default 50 becomes 5000 ms.
  SlideTimer->SetInterval(static_cast<Cardinal>(FSlideInterval) * 100u);
  Image1->SetIncrementalDisplay(FIncremental);
  // The tree owns the records of its nodes.
  TreeView->OnDeletion = [](TObject*, TTreeNode* Node) {
    // Level 0 nodes hold a TDirNameRec and deeper nodes a TFileNameRec. The cast has to match the
    // level, or the wrong type is deleted.
    if (Node->Level() == 0)
      delete static_cast<TDirNameRec*>(Node->Data());
    else
      delete static_cast<TFileNameRec*>(Node->Data());
    // Clearing Data means the handler finds nothing to delete if it runs again for the same node.
    Node->SetData(nullptr);
  };
  // The deletion handler is installed before the tree is built, so every record created by the
  // build is freed with its node.
  MakeFolderTree();
  EnableAllFolderShows();
}

void TMainForm::EnableAllFolderShows() {
  // The count includes folder nodes. One folder with one picture gives 2 and leaves both commands
  // off; one folder with two pictures gives 3 and turns them on.
  const bool Enough = TreeView->Items()->Count() > 2;
  mAllSlideShow->SetEnabled(Enough);
  pAllSlideShow->SetEnabled(Enough);
}

void TMainForm::FormDestroy(TObject* Sender) {
  // The records go with their nodes; the tree does not report its own destruction.
  TreeView->Items()->Clear();
  // In fixed-folder mode nothing is saved, so the joined absolute root made in FormCreate is never
  // written back over the relative setting.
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
  // Flushes the buffered writes to the settings file.
  Ini.UpdateFile();
}

void TMainForm::Exit1Click(TObject* Sender) { Close(); }

// The :: prefix calls the free function of the same name rather than recursing into this member.
void TMainForm::StretchDrawDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap) {
  ::StretchDrawDIB(Canvas, Rect, Bitmap);
}
