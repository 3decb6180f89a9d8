// The viewer's main road: browse mode and the preview pane, the double click that shows
// a picture, the enable table, the status texts, the failures, and the decode progress.
#include <algorithm>
#include <filesystem>


#include "ViewerFixture.h"

namespace fs = std::filesystem;

namespace {

// Node indexes of the library below: A (5 pictures) 0..5, B (1) 6..7, C (2) 8..10.
constexpr int A1 = 1, A2 = 2, A3 = 3, A5 = 5, B = 6, B1 = 7, C1 = 9, C2 = 10;

}  // namespace

class ShowTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    for (int I = 1; I <= 5; ++I) Sizes.push_back(MakeJpeg("A/" + std::to_string(I) + ".jpg", 640, 480, 0x204080u * I));
    MakeJpeg("B/1.jpg", 200, 100);
    MakeJpeg("C/1.jpg", 300, 380);
    MakeJpeg("C/2.jpg", 100, 100);
  }
  TMainForm* Start(const std::string& Extra = std::string()) {
    WriteRootIni(Extra);
    return Create();
  }
  void EnterBrowse() {
    if (!Form->FolderToolBtn->Down()) ClickToolButton(Form->FolderToolBtn);
    ASSERT_TRUE(Form->FolderPanel->Visible());
  }
  // Opens the pane if needed and double-clicks a picture.
  void Show(int Index) {
    EnterBrowse();
    ClickNode(Node(Index), true);
  }
  std::vector<int> Sizes;
};

TEST_F(ShowTest, FolderButtonAndItsMenuItemSwitchBrowseMode) {
  TMainForm* F = Start();
  ClickToolButton(F->FolderToolBtn);
  EXPECT_TRUE(F->FolderToolBtn->Down());
  EXPECT_TRUE(F->FolderPanel->Visible());
  EXPECT_TRUE(F->Splitter1->Visible());
  EXPECT_TRUE(F->Folder1->Checked());
  for (TMenuItem* M : {F->N19, F->mSlideShow, F->mAllSlideShow}) EXPECT_TRUE(M->Visible()) << M->Name();
  EXPECT_EQ(F->FolderPanel->BoundsRect(), Bounds(0, 26, 225, 384));
  EXPECT_EQ(F->Splitter1->BoundsRect(), Bounds(225, 26, 4, 384));
  EXPECT_EQ(F->ScrollBox->BoundsRect(), Bounds(229, 26, 380, 384));
  EXPECT_EQ(F->ImagePanel->BoundsRect(), Bounds(0, 258, 225, 126));
  EXPECT_FALSE(F->PrevPanel->Visible());
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  F->Folder1->Click();
  EXPECT_FALSE(F->FolderToolBtn->Down());
  EXPECT_FALSE(F->FolderPanel->Visible());
  EXPECT_FALSE(F->Splitter1->Visible());
  EXPECT_FALSE(F->Folder1->Checked());
  for (TMenuItem* M : {F->N19, F->mSlideShow, F->mAllSlideShow}) EXPECT_FALSE(M->Visible()) << M->Name();
  // No picture shown: leaving leaves the automatic-advance commands disabled.
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  EXPECT_FALSE(F->mAutoNext->Enabled());
  F->Folder1->Click();
  EXPECT_TRUE(F->FolderToolBtn->Down());
  EXPECT_TRUE(F->Folder1->Checked());
}

TEST_F(ShowTest, EnteringBrowseModeStopsAutomaticAdvance) {
  TMainForm* F = Start();
  F->AutoNextToolBtn->SetEnabled(true);
  F->AutoNextToolBtn->SetDown(true);
  F->mAutoNext->SetChecked(true);
  F->pAutoNext->SetChecked(true);
  F->SlideTimer->SetEnabled(true);
  Probe().SlideMode() = 2;
  EnterBrowse();
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  EXPECT_FALSE(F->mAutoNext->Checked());
  EXPECT_FALSE(F->pAutoNext->Checked());
  EXPECT_FALSE(F->SlideTimer->Enabled());
  EXPECT_EQ(Probe().SlideMode(), 0);
  // Closing the pane again does not restart it.
  ClickToolButton(F->FolderToolBtn);
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  EXPECT_FALSE(F->SlideTimer->Enabled());
}

TEST_F(ShowTest, TreeClicksShowCountsPositionsAndPreviews) {
  MakeJpeg("A/Preview/4.jpg", 64, 48);
  MakeJpeg("C/Preview/1.jpg", 1000, 200);
  MakeJpeg("A/Preview/5.jpg", 442, 244);
  TMainForm* F = Start();
  EnterBrowse();
  ClickNoNode();
  EXPECT_EQ(Panel(0), "イメージなし");
  EXPECT_FALSE(F->mSlideShow->Enabled());

  ClickNode(Node(0));
  EXPECT_EQ(Panel(0), "5個");
  EXPECT_FALSE(F->PrevPanel->Visible());
  EXPECT_TRUE(F->mSlideShow->Enabled());
  EXPECT_TRUE(F->pSlideShow->Enabled());
  ClickNode(Node(B));
  EXPECT_EQ(Panel(0), "1個");
  EXPECT_FALSE(F->mSlideShow->Enabled());
  EXPECT_FALSE(F->pSlideShow->Enabled());

  // No copy in the Preview folder: the picture itself, in the framed pane.
  ClickNode(Node(A3));
  EXPECT_EQ(Panel(0), "(3/5)");
  EXPECT_TRUE(F->PrevPanel->Visible());
  EXPECT_TRUE(F->mSlideShow->Enabled());
  EXPECT_EQ(F->Image2->Picture()->Width(), 640);
  EXPECT_EQ(F->Image2->BoundsRect(), Bounds(2, 2, 162, 122));
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Bounds(29, 0, 166, 126));
  // The copy when there is one; the same shape gives the same frame.
  ClickNode(Node(4));
  EXPECT_EQ(Panel(0), "(4/5)");
  EXPECT_EQ(F->Image2->Picture()->Width(), 64);
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Bounds(29, 0, 166, 126));
  // A wide copy is limited by the width and centred vertically.
  ClickNode(Node(C1));
  EXPECT_EQ(Panel(0), "(1/2)");
  EXPECT_EQ(F->Image2->BoundsRect(), Bounds(2, 2, 221, 44));
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Bounds(0, 39, 225, 48));
  // Equal scales count as limited by the width.
  ClickNode(Node(A5));
  EXPECT_EQ(F->Image2->BoundsRect(), Bounds(2, 2, 221, 122));
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Bounds(0, 0, 225, 126));
  // A single click never shows a picture.
  EXPECT_FALSE(F->Image1->Visible());
  EXPECT_EQ(Probe().CurIndex(), 0);
  EXPECT_FALSE(F->NextToolBtn->Enabled());
  ClickNode(Node(B1));
  EXPECT_EQ(Panel(0), "(1/1)");
  EXPECT_FALSE(F->mSlideShow->Enabled());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

TEST_F(ShowTest, DamagedAndEmptyPreviewsFailWithoutReplacingThem) {
  MakeFile("A/Preview/2.jpg", "this is not a JPEG file at all");
  MakeFile("A/Preview/3.jpg", "");
  TMainForm* F = Start();
  EnterBrowse();
  ClickNode(Node(A1));
  const TRect Frame = F->PrevPanel->BoundsRect();
  ClickNode(Node(0));
  EXPECT_FALSE(F->PrevPanel->Visible());
  // A rejected header: the click has written panel 0, the rest stays.
  ClickNode(Node(A2));
  ASSERT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Dialogs.Messages()[0].rfind("JPEG エラー #", 0), 0u) << Dialogs.Messages()[0];
  EXPECT_EQ(Panel(0), "(2/5)");
  EXPECT_FALSE(F->PrevPanel->Visible());
  EXPECT_EQ(F->Image2->Picture()->Width(), 640);
  // A copy of zero bytes loads, then cannot be fitted: the frame shows, unchanged.
  ClickNode(Node(A3));
  ASSERT_EQ(Dialogs.Messages().size(), 2u);
  EXPECT_EQ(Dialogs.Messages()[1], "0 による浮動小数点数除算");
  EXPECT_EQ(Panel(0), "(3/5)");
  EXPECT_TRUE(F->PrevPanel->Visible());
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Frame);
  EXPECT_TRUE(F->Image2->Picture()->Graphic()->Empty());
  // A pane size change does not refit an empty picture.
  F->FolderPanel->SetWidth(300);
  PumpEvents();
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Frame);
  EXPECT_EQ(Dialogs.Messages().size(), 2u);
}

// A preview that fails while the pane opens on the shown picture: the selection has
// moved, the button is down, the pane stays closed and automatic advance is untouched;
// the next click on the button leaves browse mode as usual.
TEST_F(ShowTest, OpeningThePaneOnAPreviewThatFailsLeavesItClosed) {
  TMainForm* F = Start();
  Show(A1);
  const std::pair<std::string, std::string> Cases[] = {
      {"not a JPEG file", "JPEG エラー #"},
      {"", "0 による浮動小数点数除算"},
  };
  for (const auto& [Bytes, Message] : Cases) {
    SCOPED_TRACE(Message);
    EnterBrowse();
    ClickNode(Node(0));
    ClickToolButton(F->FolderToolBtn);
    ASSERT_TRUE(F->AutoNextToolBtn->Enabled());
    MakeFile("A/Preview/1.jpg", Bytes);
    Dialogs.Requests.clear();
    ClickToolButton(F->FolderToolBtn);
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages()[0].rfind(Message, 0), 0u) << Dialogs.Messages()[0];
    EXPECT_EQ(F->TreeView->Selected(), Node(A1));
    EXPECT_TRUE(F->FolderToolBtn->Down());
    EXPECT_FALSE(F->FolderPanel->Visible());
    EXPECT_FALSE(F->Splitter1->Visible());
    EXPECT_FALSE(F->Folder1->Checked());
    EXPECT_TRUE(F->AutoNextToolBtn->Enabled());
    EXPECT_EQ(Panel(0), "5個");
    ClickToolButton(F->FolderToolBtn);
    EXPECT_FALSE(F->FolderToolBtn->Down());
    EXPECT_FALSE(F->FolderPanel->Visible());
    fs::remove(Path("A/Preview/1.jpg"));
  }
  EXPECT_EQ(Probe().CurIndex(), A1);
}

TEST_F(ShowTest, PreviewFollowsThePaneSize) {
  TMainForm* F = Start();
  EnterBrowse();
  ClickNode(Node(A1));
  F->FolderPanel->SetWidth(300);
  PumpEvents();
  EXPECT_EQ(F->ImagePanel->Width(), 300);
  EXPECT_EQ(F->Image2->BoundsRect(), Bounds(2, 2, 162, 122));
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Bounds(67, 0, 166, 126));
}

TEST_F(ShowTest, DoubleClickOnAFolderChangesNothing) {
  TMainForm* F = Start();
  EnterBrowse();
  ClickNode(Node(0), true);
  EXPECT_TRUE(F->FolderToolBtn->Down());
  EXPECT_TRUE(F->FolderPanel->Visible());
  EXPECT_FALSE(F->Image1->Visible());
  EXPECT_EQ(Panel(1), "");
}

TEST_F(ShowTest, DoubleClickShowsThePictureAndLeavesBrowseMode) {
  TMainForm* F = Start();
  Show(A2);
  EXPECT_FALSE(F->FolderToolBtn->Down());
  EXPECT_FALSE(F->FolderPanel->Visible());
  EXPECT_FALSE(F->Folder1->Checked());
  EXPECT_TRUE(F->Image1->Visible());
  // Centred at 100 % in the 605 x 380 area: wider and taller, so its middle and top show.
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(-18, 0, 640, 480));
  EXPECT_EQ(Probe().CurIndex(), A2);
  EXPECT_EQ(Probe().ZoomIndex(), 8);
  EXPECT_EQ(Panel(0), "(2/5)");
  EXPECT_EQ(Panel(1), "2.jpg");
  // A small picture's size in kilobytes, rounded to a tenth, half up; no thousands.
  ASSERT_LT(Sizes[1], 1000 * 1024);
  const int Tenths = (Sizes[1] * 10 + 512) / 1024;
  EXPECT_EQ(Panel(2), std::to_string(Tenths / 10) + "." + std::to_string(Tenths % 10) + "KB");
  EXPECT_EQ(Panel(3), "640x480");
  EXPECT_EQ(Panel(4), "100%");
  for (TToolButton* Btn : {F->ClipCopyToolBtn, F->PrintToolBtn, F->IndexToolBtn, F->ZoomOutToolBtn})
    EXPECT_TRUE(Btn->Enabled()) << Btn->Name();
  for (TMenuItem* M : {F->mClipCopy, F->mPrint, F->mIndex, F->mZoomOut}) EXPECT_TRUE(M->Enabled()) << M->Name();
  for (TToolButton* Btn : {F->ZoomInToolBtn, F->UnZoomToolBtn}) EXPECT_FALSE(Btn->Enabled()) << Btn->Name();
  for (TMenuItem* M : {F->mZoomIn, F->mUnZoom}) EXPECT_FALSE(M->Enabled()) << M->Name();
  EXPECT_TRUE(Dialogs.Messages().empty());
  // The pane opens on the shown picture: the selection is there, nothing is reloaded.
  TGraphic* Preview = F->Image2->Picture()->Graphic();
  EnterBrowse();
  EXPECT_EQ(F->TreeView->Selected(), Node(A2));
  EXPECT_EQ(F->Image2->Picture()->Graphic(), Preview);
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  // Leaving again sets the automatic-advance commands by the shown picture's folder.
  ClickToolButton(F->FolderToolBtn);
  EXPECT_TRUE(F->AutoNextToolBtn->Enabled());
  EXPECT_TRUE(F->pAutoNext->Enabled());
  EXPECT_TRUE(F->mAutoNext->Enabled());
}

TEST_F(ShowTest, TheTreeFollowsTheShownPictureWhenThePaneOpens) {
  TMainForm* F = Start();
  Show(B1);
  EnterBrowse();
  ClickNode(Node(0));
  EXPECT_EQ(Panel(0), "5個");
  EXPECT_FALSE(F->PrevPanel->Visible());
  ClickToolButton(F->FolderToolBtn);
  // One picture in its folder: the automatic-advance commands stay disabled.
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  EnterBrowse();
  EXPECT_EQ(F->TreeView->Selected(), Node(B1));
  EXPECT_TRUE(Node(B)->Expanded());
  EXPECT_TRUE(F->PrevPanel->Visible());
  EXPECT_EQ(F->Image2->Picture()->Width(), 200);
  // Panel 0 and the slide-show items are the last click's.
  EXPECT_EQ(Panel(0), "5個");
  EXPECT_TRUE(F->mSlideShow->Enabled());
}

TEST_F(ShowTest, EnableTableFollowsThePicturesPlaceInItsFolderAndTree) {
  TMainForm* F = Start();
  struct Case {
    int Node;
    bool Next, Prev, First, Last, Auto, PrevFolder, NextFolder;
  } Cases[] = {
      {A1, true, false, false, true, true, false, true},   {A3, true, true, true, true, true, false, true},
      {A5, false, true, true, false, true, false, true},   {B1, false, false, false, false, false, true, true},
      {C1, true, false, false, true, true, true, false},   {C2, false, true, true, false, true, true, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Node);
    Show(C.Node);
    ASSERT_EQ(Probe().CurIndex(), C.Node);
    auto Group = [](std::initializer_list<bool> States, bool Expected) {
      for (bool S : States) EXPECT_EQ(S, Expected);
    };
    Group({F->NextToolBtn->Enabled(), F->mNext->Enabled(), F->pNext->Enabled()}, C.Next);
    Group({F->PrevToolBtn->Enabled(), F->mPrev->Enabled(), F->pPrev->Enabled()}, C.Prev);
    Group({F->mFirst->Enabled(), F->pFirst->Enabled()}, C.First);
    Group({F->mLast->Enabled(), F->pLast->Enabled()}, C.Last);
    Group({F->AutoNextToolBtn->Enabled(), F->mAutoNext->Enabled(), F->pAutoNext->Enabled()}, C.Auto);
    Group({F->PrevFolder->Enabled(), F->pPrevFol->Enabled()}, C.PrevFolder);
    Group({F->NextFolder->Enabled(), F->pNextFol->Enabled()}, C.NextFolder);
  }
}

TEST_F(ShowTest, SingleFolderDisablesBothFolderCommands) {
  fs::remove_all(Path("B"));
  fs::remove_all(Path("C"));
  TMainForm* F = Start();
  Show(A3);
  EXPECT_FALSE(F->PrevFolder->Enabled());
  EXPECT_FALSE(F->NextFolder->Enabled());
  EXPECT_FALSE(F->pPrevFol->Enabled());
  EXPECT_FALSE(F->pNextFol->Enabled());
}

TEST_F(ShowTest, FitToWindowFitsEveryShownPictureAtTheZoomResetsState) {
  TMainForm* F = Start();
  F->FitWinToolBtn->SetDown(true);
  Show(A1);
  // 640 x 480 into 605 x 380: limited by the height, centred across.
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(49, 0, 506, 380));
  EXPECT_EQ(Panel(4), "100%");
  EXPECT_TRUE(F->ZoomOutToolBtn->Enabled());
  EXPECT_TRUE(F->mZoomOut->Enabled());
  Show(C2);
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(112, 0, 380, 380));
}

TEST_F(ShowTest, APictureThatCannotBeLoadedLeavesThePreviousOneInPlace) {
  TMainForm* F = Start();
  Show(A1);
  const std::string Missing = Probe().PicturePath(A2);
  fs::remove(Missing);
  Show(A2);
  // The click before the double click fails to load the preview (the picture itself),
  // then the double click fails to load the picture.
  const std::string Message = "ファイル " + Missing + " は開けません";
  EXPECT_EQ(Dialogs.Messages(), (std::vector<std::string>{Message, Message}));
  EXPECT_EQ(Dialogs.Requests.back().Caption, "MERLO");  // the application's handler
  // Browse mode was left and the area stays empty; everything else is the first picture's.
  EXPECT_FALSE(F->FolderPanel->Visible());
  EXPECT_FALSE(F->Image1->Visible());
  EXPECT_EQ(F->Image1->Picture()->Width(), 640);
  EXPECT_EQ(Probe().CurIndex(), A1);
  EXPECT_EQ(Panel(1), "1.jpg");
  EXPECT_EQ(Panel(3), "640x480");
  EXPECT_TRUE(F->NextToolBtn->Enabled());
  EXPECT_FALSE(F->PrevToolBtn->Enabled());
  EXPECT_TRUE(F->mLast->Enabled());
}

// The double click runs its steps in its own order: a first picture that fails to load,
// or loads and then fails its fit, leaves the zoom, print and album states untouched and
// no picture shown, so opening the pane later follows nothing.
TEST_F(ShowTest, AFirstDoubleClickThatFailsShowsNoPicture) {
  MakeFile("A/3.jpg", "");
  TMainForm* F = Start();
  fs::remove(Path("A/2.jpg"));
  auto ExpectNothingShown = [&] {
    EXPECT_EQ(Probe().CurIndex(), 0);
    EXPECT_FALSE(F->Image1->Visible());
    EXPECT_FALSE(F->FolderPanel->Visible());
    for (int I = 1; I <= 4; ++I) EXPECT_EQ(Panel(I), "") << I;
    for (TToolButton* Btn : {F->ZoomOutToolBtn, F->PrintToolBtn, F->IndexToolBtn, F->ClipCopyToolBtn, F->NextToolBtn})
      EXPECT_FALSE(Btn->Enabled()) << Btn->Name();
    for (TMenuItem* M : {F->mZoomOut, F->mPrint, F->mIndex, F->mClipCopy}) EXPECT_FALSE(M->Enabled()) << M->Name();
  };
  Show(A2);
  ASSERT_EQ(Dialogs.Messages().size(), 2u);  // the click's preview, then the double click
  ExpectNothingShown();
  F->FitWinToolBtn->SetDown(true);
  Show(A3);
  ASSERT_EQ(Dialogs.Messages().size(), 4u);
  EXPECT_EQ(Dialogs.Messages()[3], "0 による浮動小数点数除算");
  ExpectNothingShown();
  // The pane opens without a follow-up and closes without enabling automatic advance.
  EnterBrowse();
  ClickNode(Node(0));
  ClickToolButton(F->FolderToolBtn);
  ClickToolButton(F->FolderToolBtn);
  EXPECT_TRUE(F->FolderPanel->Visible());
  EXPECT_EQ(F->TreeView->Selected(), Node(0));
  ClickToolButton(F->FolderToolBtn);
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  EXPECT_EQ(Dialogs.Messages().size(), 4u);
}

// A picture shown in browse mode (as the navigation commands show them) brings the tree's
// selection and the preview along, once; panel 0 and the folder states stay.
TEST_F(ShowTest, ShowingInBrowseModeMovesTheSelectionOnce) {
  TMainForm* F = Start();
  EnterBrowse();
  ClickNode(Node(B));
  Probe().ShowPicture(A3, false);
  EXPECT_EQ(Probe().CurIndex(), A3);
  EXPECT_EQ(F->TreeView->Selected(), Node(A3));
  EXPECT_TRUE(Node(0)->Expanded());
  EXPECT_TRUE(F->PrevPanel->Visible());
  EXPECT_EQ(F->PrevPanel->BoundsRect(), Bounds(29, 0, 166, 126));
  EXPECT_EQ(Panel(0), "1個");
  EXPECT_FALSE(F->mSlideShow->Enabled());
  EXPECT_FALSE(F->AutoNextToolBtn->Enabled());
  EXPECT_FALSE(F->NextFolder->Enabled());
  EXPECT_TRUE(F->NextToolBtn->Enabled());
  TGraphic* Preview = F->Image2->Picture()->Graphic();
  Probe().ShowPicture(A3, false);
  EXPECT_EQ(F->Image2->Picture()->Graphic(), Preview);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

TEST_F(ShowTest, ZeroBytePictureFailsItsFitButShowsAtZeroSizeWithoutIt) {
  MakeFile("A/3.jpg", "");
  TMainForm* F = Start();
  Show(A1);
  F->FitWinToolBtn->SetDown(true);
  // The click fails to fit the zero-size preview, the double click to fit the picture.
  Show(A3);
  const std::string ZeroDivide = "0 による浮動小数点数除算";
  ASSERT_EQ(Dialogs.Messages(), (std::vector<std::string>{ZeroDivide, ZeroDivide}));
  EXPECT_EQ(Probe().CurIndex(), A1);
  EXPECT_EQ(Panel(1), "1.jpg");
  EXPECT_EQ(Panel(3), "640x480");
  EXPECT_FALSE(F->PrevToolBtn->Enabled());
  F->FitWinToolBtn->SetDown(false);
  Show(A3);
  EXPECT_EQ(Dialogs.Messages().size(), 3u);
  EXPECT_EQ(Probe().CurIndex(), A3);
  EXPECT_EQ(Panel(3), "0x0");
  EXPECT_EQ(Panel(2), "0.0KB");
  EXPECT_EQ(F->Image1->Width(), 0);
  EXPECT_TRUE(F->PrevToolBtn->Enabled());
}

// A picture whose header is sound but whose decoding fails: it is shown as far as the
// load goes, the decode error comes when it is painted, and the ending stage still
// starts the progress timer.
TEST_F(ShowTest, APictureDamagedBehindItsHeaderFailsWhenPainted) {
  MakeJpeg("A/Preview/2.jpg", 64, 48);
  std::string Bytes = ReadFile(Path("A/2.jpg"));
  // Without its quantisation tables the header still reads; the decode cannot start.
  for (size_t At; (At = Bytes.find("\xFF\xDB")) != std::string::npos;)
    Bytes.erase(At, 2 + (static_cast<BYTE>(Bytes[At + 2]) << 8 | static_cast<BYTE>(Bytes[At + 3])));
  MakeFile("A/2.jpg", Bytes);
  TMainForm* F = Start();
  std::vector<TProgressStage> Stages;
  TProgressEvent Handler = F->Image1->OnProgress;
  F->Image1->OnProgress = [&](TObject* S, TProgressStage St, BYTE P, bool Redraw, const TRect& R, const std::string& M) {
    Handler(S, St, P, Redraw, R, M);
    Stages.push_back(St);
  };
  Show(A2);
  EXPECT_EQ(Probe().CurIndex(), A2);
  EXPECT_EQ(Panel(3), "640x480");
  ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().empty(); }));
  EXPECT_EQ(Dialogs.Messages()[0].rfind("JPEG エラー #", 0), 0u) << Dialogs.Messages()[0];
  ASSERT_TRUE(WaitFor([&] { return !Stages.empty() && Stages.back() == psEnding; }));
  EXPECT_EQ(F->StatusProgressBar1->Position(), 0);
  EXPECT_TRUE(F->ProgressTimer->Enabled());
}

TEST_F(ShowTest, SizeTextInKilobytesOrBytes) {
  const std::pair<Int64, std::pair<const char*, const char*>> Cases[] = {
      {0, {"0.0KB", "0Byte"}},
      {1023, {"1.0KB", "1023Byte"}},
      {1280, {"1.3KB", "1280Byte"}},
      {1234567, {"1,205.6KB", "1234567Byte"}},
      {12345678, {"12,056.0KB", "12345678Byte"}},
      {102400000, {"1E5KB", "102400000Byte"}},
      {126419763, {"1.2346E5KB", "126419763Byte"}},
      // 2 GiB and more (2.5 GiB, 5 GB): the whole size, never a negative one.
      {2684354560, {"2.6214E6KB", "2684354560Byte"}},
      {5000000000, {"4.8828E6KB", "5000000000Byte"}},
  };
  for (bool KB : {true, false}) {
    TMainForm* F = Start(KB ? "FileSizeView=1\n" : "FileSizeView=0\n");
    for (const auto& [Size, Texts] : Cases) {
      Probe().FileRec(A1).FileSize = Size;
      Probe().ShowPicture(A1, false);
      EXPECT_EQ(Panel(2), KB ? Texts.first : Texts.second) << Size;
    }
    EXPECT_EQ(F->Image1->Picture()->Width(), 640);
    Destroy();
  }
}

// The bar follows each decode; the one-second timer started at a decode's end is stopped
// when the next decode starts, so only the tick after the last decode empties the bar.
TEST_F(ShowTest, ProgressBarRunsWithEachDecodeAndEmptiesASecondAfterTheLast) {
  MakeJpeg("D/big1.jpg", 2400, 1800);
  MakeJpeg("D/big2.jpg", 2400, 1800, 0xC08040);
  TMainForm* F = Start();
  const int D1 = 12, D2 = 13;
  ASSERT_EQ(Node(D1)->Text(), "big1.jpg");
  EXPECT_EQ(F->ProgressTimer->Interval(), 1000u);
  auto Bar = [F] { return F->StatusProgressBar1->Position(); };
  // What the window's handlers did, in order: each decode stage with the bar and the
  // timer after it, and each tick with the bar before and after it.
  std::vector<std::string> Log;
  auto Mark = [&](const std::string& What) {
    Log.push_back(What + " " + std::to_string(Bar()) + (F->ProgressTimer->Enabled() ? " timer" : ""));
  };
  TProgressEvent Handler = F->Image1->OnProgress;
  F->Image1->OnProgress = [&](TObject* S, TProgressStage St, BYTE P, bool Redraw, const TRect& R, const std::string& M) {
    Handler(S, St, P, Redraw, R, M);
    if (St != psRunning) Mark(St == psStarting ? "start" : "end");
  };
  TNotifyEvent Tick = F->ProgressTimer->OnTimer;
  F->ProgressTimer->OnTimer = [&](TObject* S) {
    Mark("tick");
    Tick(S);
    Mark("cleared");
  };
  auto Decoded = [&] {
    return std::count_if(Log.begin(), Log.end(), [](const std::string& L) { return L.rfind("end", 0) == 0; });
  };
  Show(D1);
  ASSERT_TRUE(WaitFor([&] { return Decoded() == 1; }));
  // The second picture as soon as the first has decoded, mostly before its timer ticks.
  Show(D2);
  ASSERT_TRUE(WaitFor([&] { return Decoded() == 2; }));
  ASSERT_TRUE(WaitFor([&] { return Log.back().rfind("cleared", 0) == 0; }));
  // However slowly the machine runs: a decode starts with an empty bar and the timer off,
  // ends full with the timer on, and a tick comes only after an end, never in a decode.
  int Starts = 0, Ends = 0;
  for (size_t I = 0; I < Log.size(); ++I) {
    if (Log[I].rfind("start", 0) == 0) {
      ++Starts;
      EXPECT_EQ(Log[I], "start 0");
    } else if (Log[I].rfind("end", 0) == 0) {
      ++Ends;
      EXPECT_EQ(Log[I], "end 100 timer");
    } else if (Log[I].rfind("tick", 0) == 0) {
      ASSERT_GT(I, 0u);
      EXPECT_EQ(Log[I - 1], "end 100 timer") << I;
    }
  }
  EXPECT_EQ(Starts, 2);
  EXPECT_EQ(Ends, 2);
  ASSERT_GE(Log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(Log.end() - 3, Log.end()),
            (std::vector<std::string>{"end 100 timer", "tick 100 timer", "cleared 0"}));
  const size_t After = Log.size();
  PumpEvents(1200);
  EXPECT_EQ(Log.size(), After);  // the tick stopped its timer
}

TEST_F(ShowTest, PlacementFitsCentresAndZooms) {
  TMainForm* F = Start();
  Show(A1);
  F->ScrollBox->SetAlign(alNone);
  auto Area = [F](int W, int H) { F->ScrollBox->SetBounds(0, 26, W + 4, H + 4); };
  auto Picture = [this](int W, int H) {
    MakeJpeg("P/p.jpg", W, H);
    Form->Image1->Picture()->LoadFromFile(Path("P/p.jpg"));
  };
  struct Fit {
    int AW, AH, W, H;
    TRect Expected;
  } Fits[] = {
      {376, 380, 640, 480, Bounds(0, 49, 376, 282)},  {500, 400, 640, 480, Bounds(0, 13, 499, 374)},
      {601, 500, 800, 600, Bounds(0, 25, 601, 450)},  {376, 380, 480, 640, Bounds(46, 0, 285, 380)},
      {400, 300, 800, 600, Bounds(0, 0, 400, 300)},   {376, 380, 100, 100, Bounds(0, 2, 376, 376)},
      {0, 0, 640, 480, Bounds(0, 0, 0, 0)},
  };
  for (const Fit& C : Fits) {
    SCOPED_TRACE(std::to_string(C.W) + "x" + std::to_string(C.H) + " in " + std::to_string(C.AW) + "x" + std::to_string(C.AH));
    Area(C.AW, C.AH);
    Picture(C.W, C.H);
    ASSERT_EQ(F->ScrollBox->ClientWidth(), C.AW);
    Probe().FitImageToWindow();
    EXPECT_EQ(F->Image1->BoundsRect(), C.Expected);
    EXPECT_TRUE(F->Image1->Visible());
  }
  struct Centre {
    int AW, AH, W, H, Left, Top;
  } Centres[] = {
      {376, 380, 640, 480, -132, 0}, {376, 380, 200, 100, 88, 140}, {376, 380, 300, 380, 38, 0},
      {600, 400, 301, 201, 150, 100},
  };
  for (const Centre& C : Centres) {
    Area(C.AW, C.AH);
    F->Image1->SetBounds(7, 7, C.W, C.H);
    F->Image1->Hide();
    Probe().CenterImage();
    EXPECT_EQ(F->Image1->BoundsRect(), Bounds(C.Left, C.Top, C.W, C.H));
    EXPECT_TRUE(F->Image1->Visible());
  }
  Area(376, 380);
  Picture(640, 480);
  const std::pair<Int64, std::pair<int, int>> Zooms[] = {
      {500, {32, 24}}, {700, {44, 33}}, {15000, {960, 720}}, {100000, {6400, 4800}}};
  for (const auto& [Factor, Size] : Zooms) {
    Probe().ZoomImage(Factor);
    EXPECT_EQ(F->Image1->Width(), Size.first) << Factor;
    EXPECT_EQ(F->Image1->Height(), Size.second) << Factor;
    EXPECT_EQ(F->Image1->Left(), 188 - Size.first / 2);
  }
  Picture(10, 10);
  for (Int64 Factor : {500, 700}) {
    Probe().ZoomImage(Factor);
    EXPECT_EQ(F->Image1->Width(), 0);
  }
}
