// The viewer's start-up: the settings file in both modes, the root-folder prompt, the
// window as it opens, and the settings written back at exit.
#include <sys/stat.h>

#include <filesystem>

#include <QGuiApplication>
#include <QIcon>

#include "ViewerFixture.h"
#include "WinUser.h"

namespace fs = std::filesystem;

namespace {

const char* const Prompt = "Orvendの保存先の設定をします";
const char* const BrowserTitle = "Orvendの保存先を指定してください";

// Reduces the dialog log to the order of request kinds, so a whole dialog sequence is checked with
// one vector comparison. An empty log gives an empty vector.
std::vector<std::string> Kinds(const DialogLog& D) {
  std::vector<std::string> K;
  for (const auto& R : D.Requests) K.push_back(R.Kind);
  return K;
}

}  // namespace

// Only folder browses are counted. The first is cancelled, the second keeps its default result
// with no text, and only the third supplies Root. The viewer must therefore keep browsing until it
// gets a folder text: one message box followed by three browses.
TEST_F(ViewerTest, FirstStartAsksForTheRootUntilAFolderIsChosenAndWritesANewFile) {
  MakeJpeg("A/1.jpg", 32, 24);
  int Browses = 0;
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind != "BrowseForFolder") return;
    // Cancel, then OK without a folder, then the folder.
    ++Browses;
    if (Browses == 1) R.Result = IDCANCEL;
    if (Browses == 3) R.ResultText = Root;
  };
  // The beep count is read first, so exactly one beep during creation is checked whatever earlier
  // tests left in the counter.
  int Beeps = MessageBeepCount();
  TMainForm* F = Create(false);
  EXPECT_EQ(MessageBeepCount(), Beeps + 1);
  // This is an ASSERT rather than an EXPECT because the next lines index Requests[0] to
  // Requests[3]; a shorter log would read out of range.
  ASSERT_EQ(Kinds(Dialogs), (std::vector<std::string>{"MessageBox", "BrowseForFolder", "BrowseForFolder", "BrowseForFolder"}));
  EXPECT_EQ(Dialogs.Requests[0].Text, Prompt);
  EXPECT_EQ(Dialogs.Requests[0].Caption, "情報");
  // Masking with 0xF keeps only the button-set bits of the message box flags, so an added icon
  // flag does not affect the check.
  EXPECT_EQ(Dialogs.Requests[0].Flags & 0xF, MB_OK);
  for (size_t I = 1; I < 4; ++I) EXPECT_EQ(Dialogs.Requests[I].Text, BrowserTitle);
  EXPECT_EQ(Probe().LoadSetPath(), Root);
  // With no settings file there are no [Form] values, so the window opens at 0,0.
  EXPECT_EQ(F->Top(), 0);
  EXPECT_EQ(F->Left(), 0);
  EXPECT_EQ(F->Caption(), "Vantor-Orvend Glimra (MERLO)");
  EXPECT_EQ(F->TreeView->Items()->Count(), 2);
  Destroy();
  // With no file to keep, the written file has its sections in the order Form, Setting, Printer,
  // with a blank line after each section but the last. It holds the defaults: interval 50, file
  // sizes shown, incremental display and loop off, and both printer options on.
  EXPECT_EQ(ReadFile(IniPath()),
            "[Form]\nTop=0\nLeft=0\nCaption=Vantor-Orvend Glimra (MERLO)\n\n"
            "[Setting]\nLoadSetPath=" + Root + "\nSLISetInte=50\nFileSizeView=1\nIncremental=0\nSlideLoop=0\n\n"
            "[Printer]\nAllAdjust=1\nAutoOrientation=1\n");
}

// Each case's Fixed flag follows the low byte of Mode. "1" and "2" stay as they are, "-1" becomes
// 255, and "256" becomes 0, which is why the last case behaves like mode 0.
TEST_F(ViewerTest, ModeChoosesTheRootFolderAndWhetherTheFileIsWritten) {
  struct Case {
    const char* Mode;
    std::string LoadSetPath;  // empty: key missing
    bool Fixed;
    std::string ExpectedRoot;
    const char* ExpectedCaption;
  };
  const std::string Exe = ExecutableFolder();
  // In the fixed cases the root is the executable's folder plus LoadSetPath, or that folder alone
  // when the key is missing. The caption is fixed too, even though the file sets none.
  const Case Cases[] = {
      {"1", "Photos", true, Exe + "Photos", "Photo Library"},
      {"1", "", true, Exe, "Photo Library"},
      {"2", "Photos", true, Exe + "Photos", "Photo Library"},
      {"-1", "Photos", true, Exe + "Photos", "Photo Library"},
      {"256", Root, false, Root, "Vantor-Orvend Glimra (MERLO)"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string("Mode=") + C.Mode);
    // The text puts [Setting] before [Form] and has no [Printer] section. The writable case
    // expects that order kept, with [Printer] added at the end.
    std::string Text = std::string("[Setting]\nMode=") + C.Mode + "\n";
    if (!C.LoadSetPath.empty()) Text += "LoadSetPath=" + C.LoadSetPath + "\n";
    Text += "[Form]\nTop=40\nLeft=30\n";
    WriteIni(Text);
    // The log is cleared per case so the empty check below sees only this creation. No root prompt
    // appears because every case yields a root, even when the key is missing.
    Dialogs.Requests.clear();
    TMainForm* F = Create(false);
    EXPECT_TRUE(Dialogs.Requests.empty());
    // The expected mode is the low byte from stoi. For "256" this is 0, which agrees with the 0
    // expected for the one case that is not fixed.
    EXPECT_EQ(Probe().RunMode(), C.Fixed ? static_cast<BYTE>(std::stoi(C.Mode) & 0xFF) : 0);
    EXPECT_EQ(Probe().LoadSetPath(), C.ExpectedRoot);
    EXPECT_EQ(F->Caption(), C.ExpectedCaption);
    F->SetBounds(0, 0, 700, 500);  // moved and resized: stored only in mode 0
    Destroy();
    std::string After = ReadFile(IniPath());
    if (C.Fixed) {
      EXPECT_EQ(After, Text);
    } else {
      // Written in place: Mode untouched, the new position, the size not stored, the
      // missing keys added to their sections and the missing section at the end.
      EXPECT_EQ(After, "[Setting]\nMode=256\nLoadSetPath=" + Root +
                           "\nSLISetInte=50\nFileSizeView=1\nIncremental=0\nSlideLoop=0\n"
                           "[Form]\nTop=0\nLeft=0\nCaption=Vantor-Orvend Glimra (MERLO)\n\n"
                           "[Printer]\nAllAdjust=1\nAutoOrientation=1\n");
    }
  }
}

TEST_F(ViewerTest, SettingsAreReadByTheirTypesAndDefaults) {
  // This file tests parsing. 0x1E is read as hex, giving 30. FileSizeView=2 counts as on because
  // it is nonzero. Incremental=yes is not a number, so it falls back to its default of off.
  // AutoOrientation=$0 is read as hex zero; its default would be on.
  WriteRootIni(
      "SLISetInte=0x1E\nFileSizeView=2\nIncremental=yes\nSlideLoop=1\n"
      "[Form]\nTop=-5000\nLeft=99999\nCaption=\n[Printer]\nAllAdjust=0\nAutoOrientation=$0\n");
  TMainForm* F = Create(false);
  TMainFormProbe P = Probe();
  // The interval is kept in tenths of a second, and the timer gets milliseconds: 30 × 100 = 3000.
  EXPECT_EQ(P.SlideInterval(), 30);
  EXPECT_EQ(F->SlideTimer->Interval(), 3000u);
  EXPECT_FALSE(F->SlideTimer->Enabled());
  EXPECT_TRUE(P.FileSizeView());
  EXPECT_FALSE(P.Incremental());
  EXPECT_FALSE(F->Image1->IncrementalDisplay());
  EXPECT_TRUE(P.SlideLoop());
  EXPECT_FALSE(P.AllAdjust());
  EXPECT_FALSE(P.AutoOrientation());
  // Positions far off any screen are taken as read and written back unchanged, with no clamping.
  EXPECT_EQ(F->Top(), -5000);
  EXPECT_EQ(F->Left(), 99999);
  // An empty Caption value gives an empty title rather than the default, and it is written back as
  // an empty key.
  EXPECT_EQ(F->Caption(), "");
  Destroy();
  std::string After = ReadFile(IniPath());
  EXPECT_NE(After.find("Caption=\n"), std::string::npos);
  EXPECT_NE(After.find("SLISetInte=30\n"), std::string::npos);
  EXPECT_NE(After.find("Top=-5000\nLeft=99999\n"), std::string::npos);

  // Each non-numeric value falls back to its key's default. For example, SLISetInte=abc and 4.5
  // both give 50, and FileSizeView=yes gives on because its default is on. FileSizeView=-1 is on
  // because it is nonzero. An interval of 0 is accepted and gives a 0 ms timer.
  struct Case {
    const char* Lines;
    Integer Interval;
    bool FileSize;
    bool Incremental;
  } Cases[] = {
      {"SLISetInte=abc\nFileSizeView=yes\nIncremental=1\n", 50, true, true},
      {"SLISetInte=0\nFileSizeView=0\n", 0, false, false},
      {"SLISetInte=4.5\nFileSizeView=-1\n", 50, true, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Lines);
    WriteRootIni(C.Lines);
    Create(false);
    EXPECT_EQ(Probe().SlideInterval(), C.Interval);
    // The timer interval is always the stored value times 100: 50 gives 5000, and 0 gives 0.
    EXPECT_EQ(Form->SlideTimer->Interval(), static_cast<Cardinal>(C.Interval * 100));
    EXPECT_EQ(Probe().FileSizeView(), C.FileSize);
    EXPECT_EQ(Form->Image1->IncrementalDisplay(), C.Incremental);
    Destroy();
  }
}

// A caption longer than a value may be is cut after its last whole character: the window
// shows whole characters and the file gets them back, still in UTF-8.
TEST_F(ViewerTest, ALongCaptionIsCutAfterItsLastWholeCharacter) {
  std::string Long, Kept;
  // Each "あ" takes 3 bytes in UTF-8, so 700 of them make 2100 bytes. 682 of them make 2046 bytes,
  // while a 683rd would reach 2049, past the 2047-byte limit.
  for (int I = 0; I < 700; ++I) Long += "あ";
  for (int I = 0; I < 682; ++I) Kept += "あ";  // 2046 of the 2047 bytes
  WriteRootIni("[Form]\nCaption=" + Long + "\n");
  TMainForm* F = Create();
  EXPECT_EQ(F->Caption(), Kept);
  // The window title is compared with the kept bytes decoded from UTF-8, so the widget received
  // whole decoded characters.
  EXPECT_EQ(WidgetOf(F)->windowTitle(), QString::fromUtf8(Kept.data(), static_cast<qsizetype>(Kept.size())));
  Destroy();
  EXPECT_NE(ReadFile(IniPath()).find("\nCaption=" + Kept + "\n"), std::string::npos);
}

TEST_F(ViewerTest, ASettingsFileThatCannotBeWrittenIsReported) {
  MakeJpeg("A/1.jpg", 32, 24);
  WriteRootIni();
  Create(false);
  // The file's place is taken by a folder, so the write is refused.
  fs::remove(IniPath());
  fs::create_directory(IniPath());
  Destroy();
  EXPECT_EQ(Dialogs.Messages(), std::vector<std::string>{IniPath() + " に書き込めません"});
  // The folder is still there: the viewer neither removes it nor writes into it.
  EXPECT_TRUE(fs::is_directory(IniPath()));

  // A folder there from the start reads as no file: the root is asked for, and the
  // refused write at exit is the only error.
  Dialogs.Requests.clear();
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind == "BrowseForFolder") R.ResultText = Root;
  };
  Create(false);
  EXPECT_EQ(Probe().LoadSetPath(), Root);
  EXPECT_EQ(Form->TreeView->Items()->Count(), 2);
  Destroy();
  // The first-start prompt comes before the write error, in the order the dialogs were shown.
  EXPECT_EQ(Dialogs.Messages(), (std::vector<std::string>{"Orvendの保存先の設定をします", IniPath() + " に書き込めません"}));
  // The folder stays empty, so nothing was written inside it under another name.
  EXPECT_TRUE(fs::is_empty(IniPath()));
}

// A settings file that the user made read-only is not replaced at exit: the write is
// refused with the settings file's message, and the file stays as it was.
TEST_F(ViewerTest, AReadOnlySettingsFileIsLeftAsItWas) {
  MakeJpeg("A/1.jpg", 32, 24);
  WriteRootIni();
  const std::string Before = ReadFile(IniPath());
  // Mode 0444 clears every write bit. This is an ASSERT so the test stops if the mode cannot be
  // set, rather than checking a file that is still writable.
  ASSERT_EQ(chmod(IniPath().c_str(), 0444), 0);
  Create(false);
  Destroy();
  EXPECT_EQ(Dialogs.Messages(), std::vector<std::string>{IniPath() + " に書き込めません"});
  EXPECT_EQ(ReadFile(IniPath()), Before);
  // The permission bits are unchanged, so the viewer did not make the file writable to save it.
  EXPECT_EQ(fs::status(IniPath()).permissions() & fs::perms::all, fs::perms(0444));
}

TEST_F(ViewerTest, WindowOpensInViewModeWithOnlyTheStartCommandsAvailable) {
  MakeJpeg("A/1.jpg", 32, 24);
  MakeJpeg("A/2.jpg", 32, 24);
  WriteRootIni("[Form]\nTop=50\nLeft=70\n");
  TMainForm* F = Create();
  // Bounds takes left, top, width, height, so 70 and 50 come from Left and Top in the file. The
  // 617 × 475 frame leaves a 609 × 429 client area.
  EXPECT_EQ(F->BoundsRect(), Bounds(70, 50, 617, 475));
  EXPECT_EQ(F->ClientWidth(), 609);
  EXPECT_EQ(F->ClientHeight(), 429);
  EXPECT_FALSE(F->FolderPanel->Visible());
  EXPECT_FALSE(F->Splitter1->Visible());
  EXPECT_FALSE(F->Image1->Visible());
  EXPECT_FALSE(F->PrevPanel->Visible());
  // The scroll box starts below the 26-pixel tool bar. It ends at 26 + 384 = 410, leaving 19
  // pixels of the 429-pixel client height for the status bar.
  EXPECT_EQ(F->ScrollBox->BoundsRect(), Bounds(0, 26, 609, 384));
  EXPECT_EQ(F->StatusProgressBar1->Parent(), F->StatusBar1);
  // The bar starts at 417, two pixels past the 415 that the first five panel widths
  // (75+100+100+75+65) add up to. It runs 192 pixels to the client's right edge at 609.
  EXPECT_EQ(F->StatusProgressBar1->BoundsRect(), Bounds(417, 2, 192, 17));
  EXPECT_EQ(F->StatusProgressBar1->StatusBar(), F->StatusBar1);
  EXPECT_EQ(F->StatusProgressBar1->PanelIndex(), 5);
  EXPECT_EQ(F->StatusProgressBar1->Min(), 0);
  EXPECT_EQ(F->StatusProgressBar1->Max(), 100);
  EXPECT_TRUE(F->StatusProgressBar1->Smooth());
  EXPECT_EQ(F->StatusProgressBar1->Position(), 0);
  // All three timers start stopped. The slide timer's 5000 ms is the default interval of 50 tenths
  // times 100.
  for (TTimer* T : {F->ImageTimer, F->SlideTimer, F->ProgressTimer}) EXPECT_FALSE(T->Enabled()) << T->Name();
  EXPECT_EQ(F->ImageTimer->Interval(), 50u);
  EXPECT_EQ(F->ProgressTimer->Interval(), 1000u);
  EXPECT_EQ(F->SlideTimer->Interval(), 5000u);
  EXPECT_EQ(F->Image1->Cursor(), crHand1);
  // The hand cursor shown over the picture must be registered with the screen, or Image1's cursor
  // index would resolve to nothing.
  EXPECT_NE(Screen->Cursors(crHand1), nullptr);
  // The 13 pictures in each list match the image indices 0 to 12 used by the tool buttons. The
  // second list supplies the disabled look.
  EXPECT_EQ(F->ToolImageList->Count(), 13);
  EXPECT_EQ(F->ToolImageList2->Count(), 13);
  EXPECT_EQ(F->TreeViewImageList->Count(), 2);
  // The program's own icon on its windows: the framed picture at 32 x 32, each pixel of
  // its 16 x 16 design doubled, clear around the frame.
  {
    const QImage Icon = QGuiApplication::windowIcon().pixmap(QSize(32, 32)).toImage();
    // The size is asserted before any pixels are read, so a smaller pixmap cannot be read out of
    // range.
    ASSERT_EQ(Icon.size(), QSize(32, 32));
    const std::pair<QPoint, QRgb> Pixels[] = {
        {{0, 0}, 0x00000000},  {{1, 3}, 0xFF805020},   {{3, 5}, 0xFFE08020},
        {{4, 6}, 0xFF000000},  {{7, 9}, 0xFF90D0FF},   {{22, 10}, 0xFFFFE000},
    };
    for (const auto& [At, Want] : Pixels) {
      const QRgb Got = Icon.pixel(At);
      // A fully transparent pixel is compared as 0 whatever its colour channels hold, so only
      // opaque pixels must match exactly.
      EXPECT_EQ(qAlpha(Got) == 0 ? 0u : Got, Want) << At.x() << "," << At.y();
    }
  }
  const std::vector<std::string> Panels = {"イメージなし", "", "", "", "", ""};
  for (int I = 0; I < 6; ++I) EXPECT_EQ(Panel(I), Panels[static_cast<size_t>(I)]) << I;

  // Every command, with whether it starts enabled and visible (three tree nodes: the
  // all-folder slide shows are enabled, the menu's one still hidden).
  struct Cmd {
    const char* Name;
    bool Enabled;
    bool Visible;
  };
  const Cmd Commands[] = {
      {"FolderToolBtn", true, true},   {"PrevToolBtn", false, true},    {"AutoNextToolBtn", false, true},
      {"NextToolBtn", false, true},    {"FitWinToolBtn", true, true},   {"ZoomOutToolBtn", false, true},
      {"UnZoomToolBtn", false, true},  {"ZoomInToolBtn", false, true},  {"IndexToolBtn", false, true},
      {"ClipCopyToolBtn", false, true}, {"PrintToolBtn", false, true},  {"SettingToolBtn", true, true},
      {"AboutToolBtn", true, true},    {"Folder1", true, true},         {"mPrint", false, true},
      {"mClipCopy", false, true},      {"mIndex", false, true},         {"N22", true, true},
      {"Exit1", true, true},           {"mNext", false, true},          {"mPrev", false, true},
      {"mFirst", false, true},         {"mLast", false, true},          {"NextFolder", false, true},
      {"PrevFolder", false, true},     {"mAutoNext", false, true},      {"N19", true, false},
      {"mSlideShow", false, false},    {"mAllSlideShow", true, false},  {"FitWin", true, true},
      {"mZoomIn", false, true},        {"mUnZoom", false, true},        {"mZoomOut", false, true},
      {"mFullScreen", true, true},     {"Help2", true, true},           {"About1", true, true},
      {"N1", false, true},             {"pSlideShow", false, true},     {"pAllSlideShow", true, true},
      {"pNext", false, true},          {"pPrev", false, true},          {"pFirst", false, true},
      {"pLast", false, true},          {"pNextFol", false, true},       {"pPrevFol", false, true},
      {"pAutoNext", false, true},      {"pFullScreen", true, true},     {"pViewToolBar", true, false},
      {"pViewMenuBar", true, false},
  };
  for (const Cmd& C : Commands) {
    SCOPED_TRACE(C.Name);
    TComponent* Comp = F->FindComponent(C.Name);
    ASSERT_NE(Comp, nullptr);
    // Each named component must be either a tool button or a menu item. Anything else fails the
    // ASSERT on the menu-item cast.
    if (auto* B = dynamic_cast<TToolButton*>(Comp)) {
      EXPECT_EQ(B->Enabled(), C.Enabled);
      EXPECT_EQ(B->Visible(), C.Visible);
      EXPECT_FALSE(B->Down());
    } else {
      auto* M = dynamic_cast<TMenuItem*>(Comp);
      ASSERT_NE(M, nullptr);
      EXPECT_EQ(M->Enabled(), C.Enabled);
      EXPECT_EQ(M->Visible(), C.Visible);
      EXPECT_FALSE(M->Checked());
    }
  }
  // Clicking the disabled next-picture button does not reach its handler, which would show
  // a picture; the tool-tip texts are the hints.
  ClickToolButton(F->NextToolBtn);
  // The picture staying hidden and panel 1 staying empty show that the handler did not run.
  EXPECT_FALSE(F->Image1->Visible());
  EXPECT_EQ(Panel(1), "");
  EXPECT_EQ(F->FolderToolBtn->Hint(), "フォルダ・プレビュー表示");
  // The empty hint matches the button table below, where this button is listed with no tooltip.
  EXPECT_EQ(F->UnZoomToolBtn->Hint(), "");
  EXPECT_EQ(F->AboutToolBtn->Hint(), "Ａｂｏｕｔ");
}

// The command table as stored: every menu in its order with each item's caption (the runs
// of spaces and the full-width space exactly), the tool bar's buttons with their styles,
// hints and pictures, the status bar's panels, and the handler that each command is bound to.
TEST_F(ViewerTest, CommandTableAsStored) {
  WriteRootIni();
  TMainForm* F = Create(false);
  // The full-width space is written as an escape so it cannot be mistaken for ordinary spaces in
  // the captions.
  const std::string Sp15(15, ' '), Sp12(12, ' '), FullWidth = "\u3000";
  struct Item {
    TMenuItem* M;
    std::string Caption;
    const char* Handler;  // the bound handler's name; "" for none
  };
  // Each menu is paired with its expected children in display order. The four top-level items
  // carry no handler of their own.
  const std::vector<std::pair<TMenuItem*, std::vector<Item>>> Menus = {
      {F->MainMenu1->Items(),
       {{F->mFile, "ファイル(&F)", ""}, {F->mImage, "画像(&I)", ""}, {F->mView, "表示(&V)", ""}, {F->mHelp, "ヘルプ(&H)", ""}}},
      {F->mFile,
       {{F->Folder1, "フォルダ・プレビュー表示", "Folder1Click"},
        {F->N5, "-", ""},
        {F->mPrint, "表示中の画像を印刷" + std::string(4, ' ') + "Ctrl+P", "PrintToolBtnClick"},
        {F->mClipCopy, "表示中の画像をコピー" + std::string(2, ' ') + "Ctrl+C", "ClipCopyToolBtnClick"},
        {F->mIndex, "アルパム表示", "IndexToolBtnClick"},
        {F->N9, "-", ""},
        {F->N22, "設定", "SettingToolBtnClick"},
        {F->N23, "-", ""},
        {F->Exit1, "終了" + std::string(24, ' ') + "Alt+F4", "Exit1Click"}}},
      {F->mImage,
       {{F->mNext, "次の画像" + Sp15 + "Num6", "NextToolBtnClick"},
        {F->mPrev, "前の画像" + Sp15 + "Num4", "PrevToolBtnClick"},
        {F->mFirst, "最初の画像" + Sp12 + "Num7", "mFirstClick"},
        {F->mLast, "最後の画像" + Sp12 + "Num9", "mLastClick"},
        {F->N21, "-", ""},
        {F->NextFolder, "次のフォルダの画像 Num3", "NextFolderClick"},
        {F->PrevFolder, "前のフォルダの画像 Num1", "PrevFolderClick"},
        {F->N28, "-", ""},
        {F->mAutoNext, "自動進行" + Sp15 + "Num5", "mAutoNextClick"},
        {F->N19, "-", ""},
        {F->mSlideShow, "スライドショー", "mSlideShowClick"},
        {F->mAllSlideShow, "全ファルダスライドショー", "mAllSlideShowClick"}}},
      {F->mView,
       {{F->FitWin, "表示最適化", "FitWinClick"},
        {F->N14, "-", ""},
        {F->mZoomIn, "拡大", "ZoomInToolBtnClick"},
        {F->mUnZoom, "実物サイズ", "UnZoomToolBtnClick"},
        {F->mZoomOut, "縮小", "ZoomOutToolBtnClick"},
        {F->N26, "-", ""},
        {F->mFullScreen, "フルスクリーン" + FullWidth + "Ctrl+F", "mFullScreenClick"}}},
      {F->mHelp, {{F->Help2, "ヘルプ", "Help2Click"}, {F->N12, "-", ""}, {F->About1, "About", "AboutToolBtnClick"}}},
      {F->PopupMenu1->Items(),
       {{F->N1, "最新の状態", "N1Click"}, {F->N2, "-", ""}, {F->pSlideShow, "スライドショー", "mSlideShowClick"}, {F->pAllSlideShow, "全スライドショー", "mAllSlideShowClick"}}},
      {F->PopupMenu2->Items(),
       {{F->pNext, "次の画像" + Sp15 + "Num6", "NextToolBtnClick"},
        {F->pPrev, "前の画像" + Sp15 + "Num4", "PrevToolBtnClick"},
        {F->N4, "-", ""},
        {F->pFirst, "最初の画像" + Sp12 + "Num7", "mFirstClick"},
        {F->pLast, "最後の画像" + Sp12 + "Num9", "mLastClick"},
        {F->N8, "-", ""},
        {F->pNextFol, "次のフォルダの画像 Num3", "NextFolderClick"},
        {F->pPrevFol, "前のフォルダの画像 Num1", "PrevFolderClick"},
        {F->N29, "-", ""},
        {F->pAutoNext, "自動進行" + Sp15 + "Num5", "pAutoNextClick"},
        {F->N3, "-", ""},
        {F->pFullScreen, "フルスクリーン" + FullWidth + std::string(6, ' ') + "Ctrl+F", "mFullScreenClick"},
        {F->pViewToolBar, "", "pViewToolBarClick"},
        {F->pViewMenuBar, "", "pViewMenuBarClick"}}},
  };
  for (const auto& [Menu, Items] : Menus) {
    // The count is asserted first so that Items(I) below stays in range.
    ASSERT_EQ(Menu->Count(), static_cast<int>(Items.size())) << Menu->Name();
    for (size_t I = 0; I < Items.size(); ++I) {
      TMenuItem* M = Menu->Items(static_cast<int>(I));
      SCOPED_TRACE(M->Name());
      // The child is compared by pointer, so each form field must sit at exactly this position in
      // its menu.
      EXPECT_EQ(M, Items[I].M);
      EXPECT_EQ(M->Caption(), Items[I].Caption);
      // Every item but the separators and the four menus runs the handler that its row
      // names (bound by name when the description was read).
      EXPECT_EQ(MethodName(M->OnClick), Items[I].Handler);
    }
  }

  struct Button {
    TToolButton* B;
    TToolButtonStyle Style;
    const char* Hint;  // nullptr: no tooltip
    int Picture;
    const char* Handler;
  };
  const Button Buttons[] = {
      {F->FolderToolBtn, tbsCheck, "フォルダ・プレビュー表示", 0, "FolderToolBtnClick"},
      {F->ToolButton2, tbsSeparator, nullptr, -1, ""},
      {F->PrevToolBtn, tbsButton, "前のイメージ", 1, "PrevToolBtnClick"},
      {F->AutoNextToolBtn, tbsCheck, "自動進行", 2, "AutoNextToolBtnClick"},
      {F->NextToolBtn, tbsButton, "次のイメージ", 3, "NextToolBtnClick"},
      {F->ToolButton6, tbsSeparator, nullptr, -1, ""},
      {F->FitWinToolBtn, tbsCheck, "表示最適化", 4, "FitWinToolBtnClick"},
      {F->ZoomOutToolBtn, tbsButton, "縮小", 5, "ZoomOutToolBtnClick"},
      {F->UnZoomToolBtn, tbsButton, nullptr, 6, "UnZoomToolBtnClick"},
      {F->ZoomInToolBtn, tbsButton, "拡大", 7, "ZoomInToolBtnClick"},
      {F->ToolButton11, tbsSeparator, nullptr, -1, ""},
      {F->IndexToolBtn, tbsButton, "アルバム表示", 8, "IndexToolBtnClick"},
      {F->ClipCopyToolBtn, tbsButton, "イメージをクリップボードにコピー", 9, "ClipCopyToolBtnClick"},
      {F->PrintToolBtn, tbsButton, "表示中の画像を印刷", 10, "PrintToolBtnClick"},
      {F->ToolButton14, tbsSeparator, nullptr, -1, ""},
      {F->SettingToolBtn, tbsButton, "設定・印刷設定", 11, "SettingToolBtnClick"},
      {F->AboutToolBtn, tbsButton, "Ａｂｏｕｔ", 12, "AboutToolBtnClick"},
  };
  // The count is asserted first so that Controls(I) below stays in range.
  ASSERT_EQ(F->ToolBar1->ControlCount(), static_cast<int>(std::size(Buttons)));
  // Each control must start where the previous one ended, with buttons 23 pixels wide and
  // separators 8. For example, FolderToolBtn is at 0, ToolButton2 at 23 and PrevToolBtn at 31.
  int Left = 0;
  for (size_t I = 0; I < std::size(Buttons); ++I) {
    const Button& C = Buttons[I];
    SCOPED_TRACE(C.B->Name());
    EXPECT_EQ(F->ToolBar1->Controls(static_cast<int>(I)), C.B);
    EXPECT_EQ(C.B->Style(), C.Style);
    const bool Separator = C.Style == tbsSeparator;
    EXPECT_EQ(C.B->Left(), Left);
    EXPECT_EQ(C.B->Width(), Separator ? 8 : 23);
    Left += C.B->Width();
    // Separators have no picture, hint or handler, so only their position, width and style are
    // checked.
    if (Separator) continue;
    EXPECT_EQ(C.B->ImageIndex(), C.Picture);
    // The tooltip is shown exactly when the row lists a hint. UnZoomToolBtn is the one button
    // without one.
    EXPECT_EQ(C.B->EffectiveShowHint(), C.Hint != nullptr);
    if (C.Hint != nullptr) {
      EXPECT_EQ(C.B->Hint(), C.Hint);
    }
    EXPECT_EQ(MethodName(C.B->OnClick), C.Handler);
  }
  EXPECT_EQ(F->ToolBar1->Images(), F->ToolImageList);
  EXPECT_EQ(F->ToolBar1->DisabledImages(), F->ToolImageList2);
  EXPECT_EQ(F->TreeView->Images(), F->TreeViewImageList);

  const int Widths[] = {75, 100, 100, 75, 65, 50};
  TStatusPanels* Panels = F->StatusBar1->Panels();
  ASSERT_EQ(Panels->Count(), 6);
  for (int I = 0; I < 6; ++I) {
    EXPECT_EQ(Panels->Items(I)->Width(), Widths[I]) << I;
    EXPECT_EQ(Panels->Items(I)->Alignment(), taRightJustify) << I;
    // Only the last panel is owner-drawn, and it is the panel that hosts the progress bar.
    EXPECT_EQ(Panels->Items(I)->Style(), I == 5 ? psOwnerDraw : psText) << I;
  }
}

// One folder with one picture gives only two tree nodes, so both all-folder slide show commands
// stay disabled. By contrast, the start-up test has three nodes and enables the pop-up one.
TEST_F(ViewerTest, FewerThanThreeNodesLeaveTheAllFolderShowsDisabled) {
  MakeJpeg("A/1.jpg", 32, 24);
  WriteRootIni();
  TMainForm* F = Create(false);
  EXPECT_EQ(F->TreeView->Items()->Count(), 2);
  EXPECT_FALSE(F->mAllSlideShow->Enabled());
  EXPECT_FALSE(F->pAllSlideShow->Enabled());
}

TEST_F(ViewerTest, ExitClosesTheWindow) {
  WriteRootIni();
  TMainForm* F = Create();
  // Clicking the exit item runs its bound handler, and the window is no longer visible afterwards.
  F->Exit1->Click();
  EXPECT_FALSE(F->Visible());
}
