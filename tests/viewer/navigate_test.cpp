// Navigation: through a folder and across folders from the tool bar, the main menu and
// the picture's pop-up menu; the tree following in browse mode; the automatic-advance
// stop before each move; a picture that fails to load.
#include <algorithm>
#include <filesystem>

#include "ViewerFixture.h"

namespace fs = std::filesystem;

namespace {

// Node indexes of the library: A (5 pictures) 0..5, B (1) 6..7, C (2) 8..10.
constexpr int A = 0, A1 = 1, A2 = 2, A3 = 3, A4 = 4, A5 = 5, B1 = 7, C1 = 9, C2 = 10;

}  // namespace

class NavigateTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeLibrary({5, 1, 2});
  }
  bool AutoEnabled() const {
    const bool On = Form->AutoNextToolBtn->Enabled();
    EXPECT_EQ(Form->mAutoNext->Enabled(), On);
    EXPECT_EQ(Form->pAutoNext->Enabled(), On);
    return On;
  }
};

// Each step names the command as a person gives it; disabled commands do nothing.
TEST_F(NavigateTest, StepsThroughAFolderFromTheToolBarAndBothMenus) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  ExpectShown(A1);
  const struct {
    TComponent* Command;
    int Shown;
  } Steps[] = {
      {F->NextToolBtn, A2}, {F->mNext, A3},        {F->pNext, A4},   {F->mLast, A5},  {F->NextToolBtn, A5},
      {F->mNext, A5},       {F->pLast, A5},        {F->PrevToolBtn, A4}, {F->pFirst, A1}, {F->PrevToolBtn, A1},
      {F->mFirst, A1},      {F->pPrev, A1},        {F->pLast, A5},   {F->mPrev, A4},  {F->pPrev, A3},
      {F->mFirst, A1},      {F->NextToolBtn, A2},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Command->Name() + " to " + std::to_string(S.Shown));
    Use(S.Command);
    ExpectShown(S.Shown);
    // The folder states and panel 0 stay those of the double click.
    EXPECT_TRUE(AutoEnabled());
    EXPECT_EQ(Panel(0), "(1/5)");
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The folder commands land on the first picture of their folder (the previous folder's
// last one only for the wheel, which passes no sender) and set the folder states.
TEST_F(NavigateTest, FolderCommandsCrossFromTheFirstFolderToTheLast) {
  TMainForm* F = Start();
  ShowByDoubleClick(A3);
  const struct {
    TComponent* Command;  // none: the wheel's call of the previous-folder command
    int Shown;
    bool Auto;
  } Steps[] = {
      {F->PrevFolder, A3, true}, {F->pPrevFol, A3, true}, {F->NextFolder, B1, false}, {F->pNextFol, C1, true},
      {F->NextFolder, C1, true}, {F->pNextFol, C1, true}, {F->NextToolBtn, C2, true}, {F->PrevFolder, B1, false},
      {F->pPrevFol, A1, true},   {F->mLast, A5, true},    {F->pNextFol, B1, false}, {F->pNextFol, C1, true},
      {nullptr, B1, false},      {nullptr, A5, true},     {F->pNextFol, B1, false}, {F->pPrevFol, A1, true},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE((S.Command != nullptr ? S.Command->Name() : std::string("wheel")) + " to " + std::to_string(S.Shown));
    if (S.Command != nullptr)
      Use(S.Command);
    else
      F->PrevFolderClick(nullptr);
    ExpectShown(S.Shown);
    EXPECT_EQ(AutoEnabled(), S.Auto);
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

TEST_F(NavigateTest, InBrowseModeTheTreeFollowsAndFolderCommandsEnableAutomaticAdvance) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  EnterBrowse();
  ClickNode(Node(A));
  ASSERT_FALSE(F->PrevPanel->Visible());
  ASSERT_FALSE(AutoEnabled());
  auto ExpectFollowed = [&](int Index) {
    ExpectShown(Index);
    EXPECT_EQ(F->TreeView->Selected(), Node(Index));
    EXPECT_TRUE(Node(Index)->Parent()->Expanded());
    EXPECT_TRUE(F->PrevPanel->Visible());
    EXPECT_EQ(F->Image2->Picture()->Width(), F->Image1->Width());
    EXPECT_EQ(Panel(0), "5個");
    EXPECT_TRUE(F->FolderPanel->Visible());
  };
  Use(F->NextToolBtn);
  ExpectFollowed(A2);
  Use(F->mLast);
  ExpectFollowed(A5);
  // The commands inside a folder leave the automatic-advance commands disabled.
  EXPECT_FALSE(AutoEnabled());
  Use(F->NextFolder);
  ExpectFollowed(B1);
  EXPECT_FALSE(AutoEnabled());
  Use(F->NextFolder);
  ExpectFollowed(C1);
  EXPECT_TRUE(AutoEnabled());
  // Automatic advance can now be switched on in browse mode; a double click goes on
  // with it as plain advance from the new picture.
  Use(F->AutoNextToolBtn);
  ASSERT_TRUE(F->AutoNextToolBtn->Down());
  Probe().SlideMode() = 2;
  ClickNode(Node(A3), true);
  ExpectShown(A3);
  EXPECT_FALSE(F->FolderPanel->Visible());
  EXPECT_TRUE(F->AutoNextToolBtn->Down());
  EXPECT_TRUE(F->mAutoNext->Checked());
  EXPECT_EQ(Probe().SlideMode(), 0);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// Every command of the user ends any kind of automatic advance before it moves; the slide
// timer's own call goes through.
TEST_F(NavigateTest, EachCommandStopsAutomaticAdvanceBeforeItMoves) {
  TMainForm* F = Start();
  const struct {
    int From;
    TComponent* Command;
    BYTE Mode;
    int Shown;
  } Cases[] = {
      {A3, F->NextToolBtn, 0, A4}, {A3, F->mPrev, 1, A2},      {A3, F->pFirst, 2, A1},    {A3, F->mLast, 0, A5},
      {A3, F->pNextFol, 1, B1},    {C2, F->PrevFolder, 2, B1}, {C1, F->pNext, 0, C2},     {A4, F->PrevToolBtn, 2, A3},
      {C1, F->pPrevFol, 0, B1},    {A2, F->NextFolder, 2, B1}, {C2, F->pPrev, 1, C1},     {A1, F->pLast, 2, A5},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Command->Name() + " in mode " + std::to_string(C.Mode));
    ShowByDoubleClick(C.From);
    Use(F->AutoNextToolBtn);
    ASSERT_TRUE(F->AutoNextToolBtn->Down());
    Probe().SlideMode() = C.Mode;
    Use(C.Command);
    ExpectShown(C.Shown);
    EXPECT_FALSE(F->AutoNextToolBtn->Down());
    EXPECT_FALSE(F->mAutoNext->Checked());
    EXPECT_FALSE(F->pAutoNext->Checked());
    EXPECT_FALSE(F->SlideTimer->Enabled());
    EXPECT_EQ(Probe().SlideMode(), 0);
  }
  ShowByDoubleClick(A1);
  Use(F->AutoNextToolBtn);
  Probe().SlideMode() = 2;
  F->NextToolBtnClick(F->SlideTimer);
  ExpectShown(A2);
  EXPECT_TRUE(F->AutoNextToolBtn->Down());
  EXPECT_EQ(Probe().SlideMode(), 2);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The automatic-advance stop and the zoom reset come first; the picture, its index, its
// texts and its commands stay, so every enabled command keeps its target; the command
// tries the same picture again when given again.
TEST_F(NavigateTest, APictureThatFailsToLoadLeavesThePreviousOneAndItsCommands) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  fs::remove(Probe().PicturePath(A2));
  fs::remove(Probe().PicturePath(B1));
  const struct {
    TComponent* Command;
    std::string Missing;
  } Cases[] = {{F->NextToolBtn, Probe().PicturePath(A2)}, {F->mNext, Probe().PicturePath(A2)},
               {F->NextFolder, Probe().PicturePath(B1)}};
  size_t Messages = 0;
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Command->Name());
    Use(F->AutoNextToolBtn);
    ASSERT_TRUE(F->AutoNextToolBtn->Down());
    Use(C.Command);
    ASSERT_EQ(Dialogs.Messages().size(), ++Messages);
    EXPECT_EQ(Dialogs.Messages().back(), "ファイル " + C.Missing + " は開けません");
    ExpectShown(A1);
    EXPECT_TRUE(AutoEnabled());
    EXPECT_FALSE(F->AutoNextToolBtn->Down());
    EXPECT_FALSE(F->SlideTimer->Enabled());
  }
  Use(F->mLast);
  ExpectShown(A5);
  EXPECT_EQ(Dialogs.Messages().size(), Messages);

  // Chosen from the picture's own pop-up menu: the message once, and the press goes on
  // to open no pop-up menu of the area around the picture.
  fs::remove(Probe().PicturePath(A4));
  Dialogs.Requests.clear();
  ChoosePopupItem(F->Image1, F->pPrev);
  EXPECT_EQ(std::count_if(Dialogs.Requests.begin(), Dialogs.Requests.end(),
                          [](const TDialogRequest& R) { return R.Kind == "PopupMenu"; }),
            1);
  EXPECT_EQ(Dialogs.Messages(), std::vector<std::string>{"ファイル " + Probe().PicturePath(A4) + " は開けません"});
  ExpectShown(A5);
}
