// The settings dialog, opened from the tool bar and driven by real input: its stored
// layout, what it copies in, what OK stores (the root folder and the rebuilt tree among
// it), what Cancel and the title bar's close leave alone, the track bar's keys, the
// defaults and printer buttons, and an OK whose rebuild fails.
#include <filesystem>

#include <QApplication>
#include <QTest>

#include "../controls/EllipsisParts.h"
#include "About.h"
#include "Printers.h"
#include "ViewerFixture.h"
#include "setting.h"

namespace fs = std::filesystem;

namespace {

const char* const BrowserTitle = "Orvendの保存先を指定してください";

// Every command that the main window's description starts disabled, N1 aside.
const char* const PictureCommands[] = {
    "PrevToolBtn", "AutoNextToolBtn", "NextToolBtn", "ZoomOutToolBtn", "UnZoomToolBtn", "ZoomInToolBtn",
    "IndexToolBtn", "ClipCopyToolBtn", "PrintToolBtn", "mPrint", "mClipCopy", "mIndex", "mNext", "mPrev",
    "mFirst", "mLast", "NextFolder", "PrevFolder", "mAutoNext", "mSlideShow", "mAllSlideShow", "mZoomIn",
    "mUnZoom", "mZoomOut", "pNext", "pPrev", "pFirst", "pLast", "pNextFol", "pPrevFol", "pAutoNext",
    "pSlideShow", "pAllSlideShow",
};

bool EnabledByName(TMainForm* F, const char* Name) {
  TComponent* C = F->FindComponent(Name);
  if (auto* B = dynamic_cast<TToolButton*>(C)) return B->Enabled();
  if (auto* M = dynamic_cast<TMenuItem*>(C)) return M->Enabled();
  ADD_FAILURE() << "no command " << Name;
  return false;
}

}  // namespace

class SettingsTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeJpeg("A/1.jpg", 64, 48);
    MakeJpeg("A/2.jpg", 48, 64);
    // A second library inside the first, with one folder that holds no picture; the
    // first library does not list it, since no picture lies directly in it.
    Other = Path("lib2");
    fs::create_directories(Other + "/X");
  }
  TMainForm* Start(const std::string& Extra = std::string()) {
    WriteRootIni(Extra);
    return Create();
  }
  // Opens the settings dialog from its tool button and runs Act on it.
  void Settings(const std::function<void(TSettingForm*)>& Act) {
    OpenDialog(Form->SettingToolBtn, [&](TCustomForm* D) {
      auto* S = dynamic_cast<TSettingForm*>(D);
      ASSERT_NE(S, nullptr);
      Act(S);
    });
  }
  // The folder browser answers with Folder (cancels when it is empty).
  void BrowseTo(const std::string& Folder) {
    Dialogs.Answer = [Folder](TDialogRequest& R) {
      if (R.Kind != "BrowseForFolder") return;
      if (Folder.empty())
        R.Result = IDCANCEL;
      else
        R.ResultText = Folder;
    };
  }
  static void Click(TControl* C) { ClickControl(C); }
  static void ClickTab(TPageControl* P, int Index) {
    TRect R = P->TabRect(Index);
    ClickControl(P, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  int BrowserRequests() const {
    int N = 0;
    for (const auto& R : Dialogs.Requests)
      if (R.Kind == "BrowseForFolder") ++N;
    return N;
  }
  std::string Other;  // a second library with one folder that holds no picture
};

TEST_F(SettingsTest, DialogAsStoredShowsTheSettingsItWasCreatedWith) {
  WriteRootIni("SLISetInte=37\nSlideLoop=1\nFileSizeView=0\nIncremental=1\n[Printer]\nAutoOrientation=0\n");
  TMainForm* F = Create();
  Settings([&](TSettingForm* S) {
    EXPECT_EQ(S->Caption(), "設定");
    EXPECT_EQ(S->BorderStyle(), bsDialog);
    EXPECT_EQ(S->ClientWidth(), 484);
    EXPECT_EQ(S->ClientHeight(), 366);
    EXPECT_EQ(S->Left(), 234);
    EXPECT_EQ(S->Top(), 130);
    EXPECT_EQ(S->Owner(), nullptr);
    EXPECT_EQ(S->Font()->Name(), "ＭＳ Ｐゴシック");
    // Fixed size, and the only window that takes input.
    QWidget* W = WidgetOf(S);
    EXPECT_EQ(W->minimumSize(), W->maximumSize());
    EXPECT_EQ(QApplication::activeModalWidget(), W);

    struct Layout {
      TControl* C;
      TWinControl* Parent;
      TRect Bounds;
      const char* Caption;
      int TabOrder;  // -1: not a windowed control with a place in the tab order
    };
    const Layout Controls[] = {
        {S->PageControl1, S, Bounds(16, 16, 457, 313), "", 0},
        {S->Label1, S->TabSheet1, Bounds(16, 8, 99, 12), "Orvend保存先", -1},
        {S->LoadEllipsisEdit, S->TabSheet1, Bounds(16, 32, 401, 20), nullptr, 0},
        {S->Bevel1, S->TabSheet1, Bounds(16, 56, 401, 17), "", -1},
        {S->Label2, S->TabSheet1, Bounds(16, 64, 94, 12), "スライドショー間隔", -1},
        {S->Label5, S->TabSheet1, Bounds(288, 64, 129, 12), "3700ミリ秒", -1},
        {S->TimeTrackBar, S->TabSheet1, Bounds(16, 80, 401, 25), "", 1},
        {S->SlideLoopCheckBox, S->TabSheet1, Bounds(24, 112, 177, 17), "スライドショーをループさせる", 3},
        {S->IncrementalRadioGroup, S->TabSheet1, Bounds(16, 208, 225, 65), "画像表示設定", 4},
        {S->FileSizeViewCheckBox, S->TabSheet1, Bounds(248, 232, 185, 17), "ファイルサイズをＫＢ表示にする", 2},
        {S->SpeedButton2, S->TabSheet1, Bounds(352, 256, 87, 22), "デフォルト設定", -1},
        {S->AllAdjustPrint, S->TabSheet2, Bounds(16, 16, 169, 17), "画像を紙全体的に印刷する", 0},
        {S->AutoOrientationPrint, S->TabSheet2, Bounds(16, 40, 281, 17), "自動で紙の向きを決める(全体的に印刷のみ有効)", 1},
        {S->SpeedButton1, S->TabSheet2, Bounds(352, 256, 89, 22), "プリンター設定", -1},
        {S->Button1, S, Bounds(304, 336, 75, 25), "OK", 1},
        {S->Button2, S, Bounds(392, 336, 75, 25), "Cancel", 2},
    };
    for (const Layout& L : Controls) {
      SCOPED_TRACE(L.C->Name());
      EXPECT_EQ(L.C->Parent(), L.Parent);
      // Labels that size themselves to their text keep only their place.
      auto* Label = dynamic_cast<TLabel*>(L.C);
      if (Label != nullptr && Label->AutoSize()) {
        EXPECT_EQ(L.C->Left(), L.Bounds.Left);
        EXPECT_EQ(L.C->Top(), L.Bounds.Top);
      } else
        EXPECT_EQ(L.C->BoundsRect(), L.Bounds);
      if (L.Caption != nullptr) { EXPECT_EQ(L.C->Caption(), L.Caption); }
      if (L.TabOrder >= 0) { EXPECT_EQ(static_cast<TWinControl*>(L.C)->TabOrder(), L.TabOrder); }
    }
    ASSERT_EQ(S->PageControl1->PageCount(), 2);
    EXPECT_EQ(S->PageControl1->ActivePage(), S->TabSheet1);
    EXPECT_EQ(S->TabSheet1->Caption(), "設定");
    EXPECT_EQ(S->TabSheet2->Caption(), "印刷");
    EXPECT_EQ(S->Label5->Alignment(), taRightJustify);
    EXPECT_FALSE(S->Label5->AutoSize());
    EXPECT_TRUE(S->LoadEllipsisEdit->ReadOnly());
    EXPECT_FALSE(S->LoadEllipsisEdit->AutoSize());
    EXPECT_EQ(S->Bevel1->Shape(), bsTopLine);
    TTrackBar* T = S->TimeTrackBar;
    EXPECT_EQ(T->Orientation(), trHorizontal);
    EXPECT_EQ(T->Min(), 0);
    EXPECT_EQ(T->Max(), 1200);
    EXPECT_EQ(T->LineSize(), 0);
    EXPECT_EQ(T->PageSize(), 5);
    EXPECT_EQ(T->Frequency(), 10);
    EXPECT_EQ(T->ThumbLength(), 15);
    EXPECT_EQ(T->TickMarks(), tmTopLeft);
    EXPECT_EQ(T->Cursor(), crHandPoint);
    ASSERT_EQ(S->IncrementalRadioGroup->Items()->Count(), 2);
    EXPECT_EQ(S->IncrementalRadioGroup->Items()->Strings(0), "読み込み完了してから表示");
    EXPECT_EQ(S->IncrementalRadioGroup->Items()->Strings(1), "読み込み途中の経過を表示（遅い）");
    for (TSpeedButton* B : {S->SpeedButton1, S->SpeedButton2}) EXPECT_TRUE(B->Flat()) << B->Name();
    EXPECT_EQ(S->AllAdjustPrint->Hint(), "今のところ設定できません");
    EXPECT_EQ(S->AutoOrientationPrint->Hint(), "自動で紙の向きを決めます。プリンターの設定は無視されます");
    for (TCheckBox* C : {S->AllAdjustPrint, S->AutoOrientationPrint}) EXPECT_TRUE(C->ShowHint()) << C->Name();
    for (TButton* B : {S->Button1, S->Button2}) {
      EXPECT_FALSE(B->Default()) << B->Name();
      EXPECT_FALSE(B->Cancel()) << B->Name();
    }
    EXPECT_NE(S->PrinterSetupDialog1, nullptr);

    // The settings as the main window holds them.
    EXPECT_EQ(S->LoadEllipsisEdit->Text(), Root);
    EXPECT_EQ(T->Position(), 37);
    EXPECT_TRUE(S->SlideLoopCheckBox->Checked());
    EXPECT_FALSE(S->FileSizeViewCheckBox->Checked());
    EXPECT_EQ(S->IncrementalRadioGroup->ItemIndex(), 1);
    EXPECT_TRUE(S->AllAdjustPrint->Checked());
    EXPECT_FALSE(S->AllAdjustPrint->Enabled());
    EXPECT_FALSE(S->AutoOrientationPrint->Checked());
    EXPECT_TRUE(S->AutoOrientationPrint->Enabled());
    EXPECT_TRUE(S->LoadEllipsisEdit->Enabled());

    // Neither Enter nor Esc closes it.
    S->TimeTrackBar->SetFocus();
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(S->ModalResult(), mrNone);
    Click(S->Button2);
  });
  (void)F;
}

TEST_F(SettingsTest, OkWithNothingChangedStoresTheSameAndKeepsTheTree) {
  TMainForm* F = Start("SLISetInte=37\nSlideLoop=1\nIncremental=1\n");
  TTreeNode* First = Node(0);
  MakeJpeg("B/1.jpg", 8, 8);  // would show in a rebuilt tree
  Settings([&](TSettingForm* S) { Click(S->Button1); });
  EXPECT_EQ(F->TreeView->Items()->Count(), 3);
  EXPECT_EQ(Node(0), First);
  EXPECT_EQ(Probe().LoadSetPath(), Root);
  EXPECT_EQ(Probe().SlideInterval(), 37);
  EXPECT_EQ(F->SlideTimer->Interval(), 3700u);
  EXPECT_TRUE(Probe().SlideLoop());
  EXPECT_TRUE(Probe().Incremental());
  EXPECT_TRUE(F->Image1->IncrementalDisplay());
  EXPECT_TRUE(Probe().FileSizeView());
  EXPECT_TRUE(Probe().AllAdjust());
  EXPECT_TRUE(Probe().AutoOrientation());
}

// OK stores every box; the new file-size form and incremental display wait for the next
// picture, and the settings file waits for the end of the program.
TEST_F(SettingsTest, OkStoresTheChangesInTheWindowAndTheFileOnlyAtExit) {
  TMainForm* F = Start();
  const std::string Before = ReadFile(IniPath());
  Settings([&](TSettingForm* S) {
    Click(S->SlideLoopCheckBox);
    Click(S->FileSizeViewCheckBox);
    TRadioGroup* G = S->IncrementalRadioGroup;
    // The second button, in the lower half of the group.
    ClickControl(G, 40, G->Height() * 3 / 4);
    EXPECT_EQ(G->ItemIndex(), 1);
    S->TimeTrackBar->SetFocus();
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(S->Label5->Caption(), "5500ミリ秒");
    ClickTab(S->PageControl1, 1);
    EXPECT_EQ(S->PageControl1->ActivePage(), S->TabSheet2);
    Click(S->AutoOrientationPrint);
    EXPECT_FALSE(S->AutoOrientationPrint->Checked());
    Click(S->Button1);
  });
  EXPECT_EQ(Probe().SlideInterval(), 55);
  EXPECT_EQ(F->SlideTimer->Interval(), 5500u);
  EXPECT_FALSE(F->SlideTimer->Enabled());
  EXPECT_TRUE(Probe().SlideLoop());
  EXPECT_FALSE(Probe().FileSizeView());
  EXPECT_TRUE(Probe().Incremental());
  EXPECT_TRUE(F->Image1->IncrementalDisplay());
  EXPECT_FALSE(Probe().AutoOrientation());
  EXPECT_TRUE(Probe().AllAdjust());
  EXPECT_EQ(ReadFile(IniPath()), Before);
  // The dialog opens on its first page again.
  Settings([&](TSettingForm* S) {
    EXPECT_EQ(S->PageControl1->ActivePage(), S->TabSheet1);
    Click(S->Button2);
  });
  Destroy();
  const std::string After = ReadFile(IniPath());
  for (const char* Line : {"SLISetInte=55\n", "SlideLoop=1\n", "FileSizeView=0\n", "Incremental=1\n", "AutoOrientation=0\n"})
    EXPECT_NE(After.find(Line), std::string::npos) << Line;
}

// Only a root folder text that differs, to the byte, rebuilds the tree.
TEST_F(SettingsTest, ChoosingTheRootFolderRebuildsOnlyWhenTheTextDiffers) {
  std::string OtherCase = Root;
  const size_t At = OtherCase.find("merlo_viewer_");
  OtherCase.replace(At, 5, "MERLO");
  struct Case {
    const char* Name;
    std::string Chosen;  // empty: the browser is cancelled
    bool DoubleClick;
    std::string Root;
    bool Rebuilt;
  } Cases[] = {
      {"the same folder", Root, false, Root, false},
      {"cancelled", "", true, Root, false},
      {"other letter case", OtherCase, false, OtherCase, true},
      {"another folder by a double click", Other, true, Other, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Start();
    TTreeNode* First = Node(0);
    const int Asked = BrowserRequests();
    BrowseTo(C.Chosen);
    Settings([&](TSettingForm* S) {
      if (C.DoubleClick)
        ClickControl(S->LoadEllipsisEdit, 20, 10, true);
      else
        Click(EllipsisButtonOf(S->LoadEllipsisEdit));
      EXPECT_EQ(S->LoadEllipsisEdit->Text(), C.Root);
      Click(S->Button1);
    });
    EXPECT_EQ(BrowserRequests(), Asked + 1);
    EXPECT_EQ(Dialogs.Requests.back().Text, BrowserTitle);
    EXPECT_EQ(Probe().LoadSetPath(), C.Root);
    if (C.Rebuilt) {
      EXPECT_EQ(Form->TreeView->Items()->Count(), 0);
    } else {
      EXPECT_EQ(Node(0), First);
    }
    Destroy();
  }
}

TEST_F(SettingsTest, ANewRootWhileAPictureIsShownReturnsTheWindowToNoPicture) {
  for (int I = 1; I <= 2; ++I) MakeJpeg("lib2/X/" + std::to_string(I) + ".jpg", 20, 20);
  TMainForm* F = Start();
  ClickToolButton(F->FolderToolBtn);
  ClickNode(Node(1));  // the preview
  ASSERT_TRUE(F->PrevPanel->Visible());
  ClickNode(Node(1), true);
  ASSERT_TRUE(F->Image1->Visible());
  ClickToolButton(F->FitWinToolBtn);
  ClickToolButton(F->FolderToolBtn);
  ASSERT_TRUE(F->FolderToolBtn->Down());
  ASSERT_TRUE(F->NextToolBtn->Enabled());
  const std::string Before = ReadFile(IniPath());

  BrowseTo(Other);
  Settings([&](TSettingForm* S) {
    Click(EllipsisButtonOf(S->LoadEllipsisEdit));
    // Nothing reaches the window before OK.
    EXPECT_EQ(Probe().LoadSetPath(), Root);
    EXPECT_TRUE(F->Image1->Visible());
    Click(S->Button1);
  });
  EXPECT_EQ(F->Image1->Picture()->Graphic(), nullptr);
  EXPECT_FALSE(F->Image1->Visible());
  EXPECT_EQ(F->Image2->Picture()->Graphic(), nullptr);
  EXPECT_FALSE(F->PrevPanel->Visible());
  EXPECT_TRUE(F->Image2->Visible());
  const std::vector<std::string> Panels = {"イメージなし", "", "", "", ""};
  for (int I = 0; I < 5; ++I) EXPECT_EQ(Panel(I), Panels[static_cast<size_t>(I)]) << I;
  for (const char* Name : PictureCommands) {
    // Three nodes in the new tree: the all-folder shows are enabled again.
    const bool AllFolder = std::string(Name).find("AllSlideShow") != std::string::npos;
    EXPECT_EQ(EnabledByName(F, Name), AllFolder) << Name;
  }
  // The window's mode and the fit button stay.
  EXPECT_TRUE(F->FolderToolBtn->Down());
  EXPECT_TRUE(F->FolderPanel->Visible());
  EXPECT_TRUE(F->FitWinToolBtn->Down());
  ASSERT_EQ(F->TreeView->Items()->Count(), 3);
  EXPECT_EQ(Node(0)->Text(), "X");
  EXPECT_EQ(ReadFile(IniPath()), Before);

  // A picture of the new tree shows as usual.
  ClickNode(Node(2), true);
  EXPECT_TRUE(F->Image1->Visible());
  EXPECT_EQ(Panel(1), "2.jpg");
  EXPECT_EQ(Probe().PicturePath(2), Other + "/X/2.jpg");

  // A root with fewer than three nodes disables the all-folder shows.
  fs::remove(Other + "/X/2.jpg");
  BrowseTo(Root);
  fs::remove(Path("A/2.jpg"));
  Settings([&](TSettingForm* S) {
    Click(EllipsisButtonOf(S->LoadEllipsisEdit));
    Click(S->Button1);
  });
  EXPECT_EQ(F->TreeView->Items()->Count(), 2);
  EXPECT_FALSE(F->mAllSlideShow->Enabled());
  EXPECT_FALSE(F->pAllSlideShow->Enabled());
  Destroy();
  EXPECT_NE(ReadFile(IniPath()).find("LoadSetPath=" + Root + "\n"), std::string::npos);
}

TEST_F(SettingsTest, FixedFolderModeDisablesTheFolderBox) {
  for (const char* Mode : {"1", "2"}) {
    SCOPED_TRACE(Mode);
    WriteIni(std::string("[Setting]\nMode=") + Mode + "\nLoadSetPath=Photos\nSLISetInte=20\n");
    Create();
    const std::string Path = Probe().LoadSetPath();
    Settings([&](TSettingForm* S) {
      EXPECT_FALSE(S->LoadEllipsisEdit->Enabled());
      TControl* Button = EllipsisButtonOf(S->LoadEllipsisEdit);
      ASSERT_NE(Button, nullptr);
      EXPECT_FALSE(Button->Enabled());
      Click(Button);
      ClickControl(S->LoadEllipsisEdit, 20, 10, true);
      EXPECT_EQ(BrowserRequests(), 0);
      EXPECT_EQ(S->LoadEllipsisEdit->Text(), Path);
      S->TimeTrackBar->SetFocus();
      PressKey(Qt::Key_Right);
      Click(S->Button1);
    });
    EXPECT_EQ(Probe().LoadSetPath(), Path);
    EXPECT_EQ(Probe().SlideInterval(), 21);
    Destroy();
  }
}

TEST_F(SettingsTest, AnIntervalOutsideTheTrackBarIsShownAndStoredClamped) {
  struct Case {
    const char* Ini;
    int Position;
    const char* Label;
  } Cases[] = {
      {"5000", 1200, "120000ミリ秒"},
      {"-7", 0, "0ミリ秒"},
      {"0", 0, "0ミリ秒"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ini);
    TMainForm* F = Start(std::string("SLISetInte=") + C.Ini + "\n");
    Settings([&](TSettingForm* S) {
      EXPECT_EQ(S->TimeTrackBar->Position(), C.Position);
      EXPECT_EQ(S->Label5->Caption(), C.Label);
      Click(S->Button1);
    });
    EXPECT_EQ(Probe().SlideInterval(), C.Position);
    EXPECT_EQ(F->SlideTimer->Interval(), static_cast<Cardinal>(C.Position) * 100u);
    Destroy();
  }
}

// Left and Right step by one within 0..1200, Up and Down move nothing, Page Up and Page
// Down move by 5; each key reports the change, so the label follows.
TEST_F(SettingsTest, TrackBarKeys) {
  struct Case {
    int From;
    Qt::Key Key;
    int To;
  } Cases[] = {
      {0, Qt::Key_Left, 0},       {1200, Qt::Key_Right, 1200}, {600, Qt::Key_Left, 599}, {600, Qt::Key_Right, 601},
      {600, Qt::Key_Up, 600},     {600, Qt::Key_Down, 600},    {600, Qt::Key_PageUp, 595}, {600, Qt::Key_PageDown, 605},
      {1198, Qt::Key_PageDown, 1200},
  };
  Start();
  Settings([&](TSettingForm* S) {
    S->TimeTrackBar->SetFocus();
    for (const Case& C : Cases) {
      SCOPED_TRACE(testing::Message() << C.From << " key " << C.Key);
      S->TimeTrackBar->SetPosition(C.From);
      S->Label5->SetCaption("");
      PressKey(C.Key);
      EXPECT_EQ(S->TimeTrackBar->Position(), C.To);
      EXPECT_EQ(S->Label5->Caption(), std::to_string(C.To * 100) + "ミリ秒");
    }
    Click(S->Button2);
  });
}

TEST_F(SettingsTest, DefaultsButtonLeavesTheFolderTheLoopAndThePrintBoxes) {
  TMainForm* F = Start("SLISetInte=10\nSlideLoop=1\nFileSizeView=0\nIncremental=1\n[Printer]\nAutoOrientation=0\n");
  BrowseTo(Other);
  Settings([&](TSettingForm* S) {
    Click(EllipsisButtonOf(S->LoadEllipsisEdit));
    Click(S->SpeedButton2);
    EXPECT_EQ(S->TimeTrackBar->Position(), 50);
    EXPECT_EQ(S->Label5->Caption(), "5000ミリ秒");
    EXPECT_TRUE(S->FileSizeViewCheckBox->Checked());
    EXPECT_EQ(S->IncrementalRadioGroup->ItemIndex(), 0);
    EXPECT_TRUE(S->SlideLoopCheckBox->Checked());
    EXPECT_EQ(S->LoadEllipsisEdit->Text(), Other);
    EXPECT_TRUE(S->AllAdjustPrint->Checked());
    EXPECT_FALSE(S->AutoOrientationPrint->Checked());
    // Nothing reaches the window before OK.
    EXPECT_EQ(Probe().SlideInterval(), 10);
    EXPECT_FALSE(Probe().FileSizeView());
    Click(S->Button1);
  });
  EXPECT_EQ(Probe().SlideInterval(), 50);
  EXPECT_TRUE(Probe().FileSizeView());
  EXPECT_FALSE(Probe().Incremental());
  EXPECT_FALSE(F->Image1->IncrementalDisplay());
  EXPECT_TRUE(Probe().SlideLoop());
  EXPECT_EQ(Probe().LoadSetPath(), Other);
}

// The whole-page box cannot be changed by the user; the orientation box follows it.
TEST_F(SettingsTest, PrintBoxesFollowTheWholePageSetting) {
  for (bool AllAdjust : {true, false}) {
    SCOPED_TRACE(AllAdjust);
    Start(std::string("[Printer]\nAllAdjust=") + (AllAdjust ? "1" : "0") + "\nAutoOrientation=1\n");
    Settings([&](TSettingForm* S) {
      ClickTab(S->PageControl1, 1);
      EXPECT_FALSE(S->AllAdjustPrint->Enabled());
      EXPECT_EQ(S->AllAdjustPrint->Checked(), AllAdjust);
      EXPECT_EQ(S->AutoOrientationPrint->Enabled(), AllAdjust);
      Click(S->AllAdjustPrint);
      Click(S->AutoOrientationPrint);
      EXPECT_EQ(S->AllAdjustPrint->Checked(), AllAdjust);
      EXPECT_EQ(S->AutoOrientationPrint->Checked(), !AllAdjust);
      Click(S->Button1);
    });
    EXPECT_EQ(Probe().AllAdjust(), AllAdjust);
    EXPECT_EQ(Probe().AutoOrientation(), !AllAdjust);
    Destroy();
  }
}

// Cancel and the title bar's close store nothing, not even a chosen folder or the
// defaults; a printer chosen in the printer set-up stays chosen.
TEST_F(SettingsTest, CancelAndCloseStoreNothingButThePrinterChoiceStays) {
  struct Case {
    const char* Name;
    std::function<void(TSettingForm*)> End;
  } Cases[] = {
      {"Cancel", [](TSettingForm* S) { Click(S->Button2); }},
      {"title bar", [](TSettingForm* S) { WidgetOf(S)->close(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMainForm* F = Start("SLISetInte=10\nFileSizeView=0\n");
    Printer()->SetOrientation(poPortrait);
    Dialogs.Answer = [this](TDialogRequest& R) {
      if (R.Kind == "BrowseForFolder") R.ResultText = Other;
      if (R.Kind == "PrinterSetupDialog") {
        Printer()->SetOrientation(poLandscape);
        R.Result = IDCANCEL;
      }
    };
    TTreeNode* First = Node(0);
    Settings([&](TSettingForm* S) {
      Click(EllipsisButtonOf(S->LoadEllipsisEdit));
      Click(S->SpeedButton2);
      ClickTab(S->PageControl1, 1);
      Click(S->SpeedButton1);
      C.End(S);
    });
    ASSERT_FALSE(Dialogs.Requests.empty());
    EXPECT_EQ(Dialogs.Requests.back().Kind, "PrinterSetupDialog");
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Probe().LoadSetPath(), Root);
    EXPECT_EQ(Node(0), First);
    EXPECT_EQ(Probe().SlideInterval(), 10);
    EXPECT_EQ(F->SlideTimer->Interval(), 1000u);
    EXPECT_FALSE(Probe().FileSizeView());
    Destroy();
  }
  Printer()->SetOrientation(poPortrait);
}

// A picture that cannot be measured ends OK at the rebuild: the window shows no picture,
// the tree holds what was built, the other settings wait and the dialog stays open; the
// second OK finds the root already stored, stores the rest and closes.
TEST_F(SettingsTest, AFailingRebuildEndsOkAtTheTreeWithTheDialogOpen) {
  // A picture whose full path is longer than the system opens, in a folder it can list.
  std::string Deep = Other;
  while (Deep.size() < 3800) Deep += "/" + std::string(200, 'd');
  fs::create_directories(Deep + "/F");
  MakeJpeg("A/3.jpg", 8, 8);
  fs::copy_file(Path("A/1.jpg"), Deep + "/F/1.jpg");
  {
    const fs::path Here = fs::current_path();
    fs::current_path(Deep + "/F");
    fs::copy_file(Path("A/2.jpg"), "2" + std::string(240, 'x') + ".jpg");
    fs::current_path(Here);
  }
  TMainForm* F = Start();
  ClickToolButton(F->FolderToolBtn);
  ClickNode(Node(1), true);
  ASSERT_TRUE(F->Image1->Visible());
  ASSERT_TRUE(F->mAllSlideShow->Enabled());
  BrowseTo(Deep);
  Settings([&](TSettingForm* S) {
    Click(EllipsisButtonOf(S->LoadEllipsisEdit));
    S->TimeTrackBar->SetFocus();
    PressKey(Qt::Key_Right);
    Click(S->Button1);
    EXPECT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(S->ModalResult(), mrNone);
    EXPECT_TRUE(S->Visible());
    EXPECT_EQ(Probe().LoadSetPath(), Deep);
    EXPECT_EQ(F->Image1->Picture()->Graphic(), nullptr);
    EXPECT_FALSE(F->Image1->Visible());
    EXPECT_FALSE(F->mAllSlideShow->Enabled());
    EXPECT_FALSE(F->pAllSlideShow->Enabled());
    EXPECT_FALSE(F->NextToolBtn->Enabled());
    EXPECT_EQ(F->TreeView->Items()->Count(), 2);
    EXPECT_EQ(Probe().SlideInterval(), 50);
    Click(S->Button1);
  });
  EXPECT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Probe().SlideInterval(), 51);
  EXPECT_EQ(F->TreeView->Items()->Count(), 2);
  EXPECT_FALSE(F->mAllSlideShow->Enabled());
}

// Tab and Shift+Tab visit the controls in their stored tab order, page by page: the
// controls of the hidden page are left out until it is shown.
TEST_F(SettingsTest, TabFollowsTheStoredTabOrder) {
  Start();
  Settings([&](TSettingForm* S) {
    auto Focused = [S]() -> TWinControl* {
      // The control whose window (or a part of it) has the focus.
      for (QWidget* W = QApplication::focusWidget(); W != nullptr; W = W->parentWidget())
        for (TWinControl* C : S->TabOrderList())
          if (WidgetOf(C) == W) return C;
      return nullptr;
    };
    const std::vector<TWinControl*> Settings = {S->PageControl1, S->LoadEllipsisEdit, S->TimeTrackBar,
                                                S->FileSizeViewCheckBox, S->SlideLoopCheckBox,
                                                S->IncrementalRadioGroup, S->Button1, S->Button2};
    S->PageControl1->SetFocus();
    for (size_t I = 1; I <= Settings.size(); ++I) {
      PressKey(Qt::Key_Tab);
      EXPECT_EQ(Focused(), Settings[I % Settings.size()]) << I;
    }
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), S->Button2);
    ClickTab(S->PageControl1, 1);
    S->PageControl1->SetFocus();
    for (TWinControl* Next : {static_cast<TWinControl*>(S->AutoOrientationPrint), static_cast<TWinControl*>(S->Button1)}) {
      PressKey(Qt::Key_Tab);
      EXPECT_EQ(Focused(), Next) << Next->Name();
    }
    Click(S->Button2);
  });
}

// Both dialogs, from the tool bar and from the menu, switch automatic advance off before
// they open; closing them does not switch it on again.
TEST_F(SettingsTest, BothDialogsStopAutomaticAdvanceFirst) {
  TMainForm* F = Start();
  ShowByDoubleClick(1);
  for (TComponent* Opener : std::initializer_list<TComponent*>{F->SettingToolBtn, F->N22, F->AboutToolBtn, F->About1}) {
    SCOPED_TRACE(Opener->Name());
    ClickToolButton(F->AutoNextToolBtn);
    ASSERT_TRUE(F->AutoNextToolBtn->Down());
    ASSERT_TRUE(F->SlideTimer->Enabled());
    OpenDialog(Opener, [&](TCustomForm* D) {
      EXPECT_EQ(D->Caption(), Opener == F->SettingToolBtn || Opener == F->N22 ? "設定" : "バージョン情報");
      EXPECT_FALSE(F->AutoNextToolBtn->Down());
      EXPECT_FALSE(F->SlideTimer->Enabled());
      EXPECT_FALSE(F->mAutoNext->Checked());
      EXPECT_FALSE(F->pAutoNext->Checked());
      WidgetOf(D)->close();
    });
    EXPECT_FALSE(F->AutoNextToolBtn->Down());
    EXPECT_FALSE(F->SlideTimer->Enabled());
    EXPECT_EQ(Probe().SlideMode(), 0);
  }
}
