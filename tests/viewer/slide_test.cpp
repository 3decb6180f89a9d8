// Automatic advance: the switch on the tool bar and in both menus, the guard that the
// user's commands run first, the slide timer's steps and the slide shows of one folder
// and of all folders.
#include <filesystem>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include "ViewerFixture.h"

namespace fs = std::filesystem;

namespace {

// Node indexes of the library below: A (5 pictures) 0..5, B (1) 6..7, C (2) 8..10.
constexpr int A = 0, A1 = 1, A2 = 2, A3 = 3, A4 = 4, A5 = 5, B = 6, B1 = 7, C = 8, C1 = 9, C2 = 10;
// A tick that ended automatic advance.
constexpr int Off = -1;
// Slide steps of 100 ms.
const char* const Fast = "SLISetInte=1\n";

using TTimerPtr = std::unique_ptr<TTimer, TObjectDeleter>;

}  // namespace

class SlideTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeLibrary({5, 1, 2});
  }
  // The switch's whole state: button, check marks, timer, kind of advance.
  void ExpectSwitch(bool On, BYTE Mode = 0) {
    EXPECT_EQ(Form->AutoNextToolBtn->Down(), On);
    EXPECT_EQ(Form->mAutoNext->Checked(), On);
    EXPECT_EQ(Form->pAutoNext->Checked(), On);
    EXPECT_EQ(Probe().SlideMode(), Mode);
  }

  // What the slide timer's ticks and the decodes of the shown picture did, in order.
  struct TEvent {
    char Kind;  // 'T' a tick, 'E' the end of a decode
    int Index;  // the shown picture's node afterwards
    bool Down;  // automatic advance still on
    bool AutoEnabled;
    bool TimerOn;
  };
  std::vector<TEvent> Events;
  // Runs after each tick's record, for a test to act at a given step.
  std::function<void()> AfterTick;
  // A command of the user after the tick's handler has returned, before anything else is
  // due: a person acts between messages.
  static void Later(std::function<void()> Act) { QTimer::singleShot(0, qApp, std::move(Act)); }

  void Trace() {
    TMainForm* F = Form.get();
    auto Record = [this, F](char Kind) {
      Events.push_back({Kind, Probe().CurIndex(), F->AutoNextToolBtn->Down(), F->AutoNextToolBtn->Enabled(),
                        F->SlideTimer->Enabled()});
    };
    TNotifyEvent Tick = F->SlideTimer->OnTimer;
    F->SlideTimer->OnTimer = [this, Tick, Record](TObject* S) {
      // Recorded also when the step fails.
      struct Guard {
        std::function<void()> Done;
        ~Guard() { Done(); }
      } G{[&] {
        Record('T');
        if (AfterTick) AfterTick();
      }};
      Tick(S);
    };
    TProgressEvent Progress = F->Image1->OnProgress;
    F->Image1->OnProgress = [Progress, Record](TObject* S, TProgressStage St, BYTE P, bool Redraw, const TRect& R,
                                               const std::string& M) {
      Progress(S, St, P, Redraw, R, M);
      if (St == psEnding) Record('E');
    };
  }
  // The shown picture after each tick, Off where the tick ended automatic advance.
  std::vector<int> Ticks() const {
    std::vector<int> T;
    for (const TEvent& E : Events)
      if (E.Kind == 'T') T.push_back(E.Down ? E.Index : Off);
    return T;
  }
  size_t TickCount() const { return Ticks().size(); }
  // Each tick switches the timer off; the next tick comes only after the decode of the
  // picture it showed.
  void ExpectEachStepWaitsForItsDecode() const {
    for (size_t I = 0; I < Events.size(); ++I) {
      if (Events[I].Kind != 'T') continue;
      EXPECT_FALSE(Events[I].TimerOn) << I;
      if (I + 1 < Events.size()) {
        EXPECT_EQ(Events[I + 1].Kind, 'E') << I;
        EXPECT_EQ(Events[I + 1].Index, Events[I].Index) << I;
      }
    }
  }
  bool WaitUntilOff() {
    return WaitFor([this] { return !Form->AutoNextToolBtn->Down(); }, 60000);
  }
  // Lets the message loop run for Ticks ticks of a 20 ms timer: room for several slide
  // steps, had any been due.
  static void Idle(int Ticks = 25) {
    TTimerPtr Marker(new TTimer(nullptr));
    int N = 0;
    Marker->SetInterval(20);
    Marker->OnTimer = [&N](TObject*) { ++N; };
    Marker->SetEnabled(true);
    WaitFor([&N, Ticks] { return N >= Ticks; }, 60000);
  }
  // A window with steps of 100 ms (looping when asked), traced, in browse mode with the
  // first folder clicked.
  TMainForm* StartTraced(bool Loop) {
    TMainForm* F = Start(std::string(Fast) + (Loop ? "SlideLoop=1\n" : ""));
    Trace();
    EnterBrowse();
    ClickNode(Node(A));
    return F;
  }
  void Finish() {
    AfterTick = nullptr;
    Destroy();
    Events.clear();
  }
  // The window's state as a slide show leaves browse mode.
  void ExpectSlideShowLayout() {
    TMainForm* F = Form.get();
    EXPECT_FALSE(F->FolderToolBtn->Down());
    EXPECT_FALSE(F->FolderPanel->Visible());
    EXPECT_FALSE(F->Splitter1->Visible());
    EXPECT_FALSE(F->Folder1->Checked());
    for (TMenuItem* M : {F->N19, F->mSlideShow, F->mAllSlideShow}) EXPECT_FALSE(M->Visible()) << M->Name();
    EXPECT_TRUE(F->pSlideShow->Visible());
    EXPECT_TRUE(F->pAllSlideShow->Visible());
    EXPECT_EQ(F->ScrollBox->BoundsRect(), Bounds(0, 26, 609, 384));  // the whole window
    EXPECT_TRUE(F->AutoNextToolBtn->Enabled());
    EXPECT_TRUE(F->mAutoNext->Enabled());
    EXPECT_TRUE(F->pAutoNext->Enabled());
  }
};

TEST_F(SlideTest, ButtonAndBothMenuItemsSwitchAutomaticAdvance) {
  TMainForm* F = Start();
  // Disabled until a picture of a folder of several pictures is shown.
  ChooseMenuItem(F->mAutoNext);
  ClickToolButton(F->AutoNextToolBtn);
  ExpectSwitch(false);
  ShowByDoubleClick(A1);
  ASSERT_TRUE(F->AutoNextToolBtn->Enabled());

  ClickToolButton(F->AutoNextToolBtn);
  ExpectSwitch(true);
  EXPECT_TRUE(F->SlideTimer->Enabled());
  ClickToolButton(F->AutoNextToolBtn);
  ExpectSwitch(false);
  EXPECT_FALSE(F->SlideTimer->Enabled());

  ChooseMenuItem(F->mAutoNext);
  ExpectSwitch(true);
  EXPECT_TRUE(F->SlideTimer->Enabled());
  ChoosePopupItem(F->ScrollBox, F->pAutoNext);
  ExpectSwitch(false);
  EXPECT_FALSE(F->SlideTimer->Enabled());
  ChoosePopupItem(F->Image1, F->pAutoNext);
  ExpectSwitch(true);
  ChooseMenuItem(F->mAutoNext);
  ExpectSwitch(false);
  EXPECT_FALSE(F->SlideTimer->Enabled());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The guard stops every kind of automatic advance for any sender but the slide timer,
// and leaves it off when it is off.
TEST_F(SlideTest, GuardStopsAutomaticAdvanceForAnySenderButTheSlideTimer) {
  TMainForm* F = Start();
  ShowByDoubleClick(A5);
  Probe().StopAutoAdvance(nullptr);
  ExpectSwitch(false);
  EXPECT_FALSE(F->SlideTimer->Enabled());
  for (BYTE Mode : {0, 1, 2}) {
    for (TObject* Sender : {static_cast<TObject*>(nullptr), static_cast<TObject*>(F), static_cast<TObject*>(F->NextToolBtn),
                            static_cast<TObject*>(F->mNext), static_cast<TObject*>(F->SlideTimer)}) {
      SCOPED_TRACE(std::to_string(Mode) + (Sender != nullptr ? " " + static_cast<TComponent*>(Sender)->Name() : " none"));
      ClickToolButton(F->AutoNextToolBtn);
      Probe().SlideMode() = Mode;
      Probe().StopAutoAdvance(Sender);
      const bool Runs = Sender == F->SlideTimer;
      ExpectSwitch(Runs, Runs ? Mode : 0);
      EXPECT_EQ(F->SlideTimer->Enabled(), Runs);
      if (Runs) ChooseMenuItem(F->mAutoNext);
      ExpectSwitch(false);
    }
  }
}

// Plain advance steps to the end of the shown folder, never beyond, and switches itself
// off one interval after its last picture; switched on at a folder's last picture it
// only switches off.
TEST_F(SlideTest, PlainAdvanceRunsToTheEndOfTheFolderAndSwitchesOff) {
  const std::pair<int, std::vector<int>> Cases[] = {
      {A3, {A4, A5, Off}},
      {A5, {Off}},
      {C1, {C2, Off}},
  };
  TMainForm* F = Start(Fast);
  Trace();
  for (const auto& [From, Expected] : Cases) {
    SCOPED_TRACE(From);
    ShowByDoubleClick(From);
    Events.clear();
    Use(F->AutoNextToolBtn);
    ASSERT_TRUE(WaitUntilOff());
    EXPECT_EQ(Ticks(), Expected);
    ExpectEachStepWaitsForItsDecode();
    ExpectSwitch(false);
    EXPECT_FALSE(F->SlideTimer->Enabled());
    EXPECT_EQ(Probe().CurIndex(), Expected.size() > 1 ? Expected[Expected.size() - 2] : From);
    ExpectNavigationFitsTheShownPicture();
  }
  // The end leaves view mode as it was, and no later decode switches the timer on.
  Idle();
  EXPECT_FALSE(F->SlideTimer->Enabled());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A one-folder show starts at its folder's first picture whichever node of the folder is
// selected, runs to its last and switches off; with the loop it starts over.
TEST_F(SlideTest, OneFolderShowFromEitherMenuRunsThroughItsFolder) {
  for (bool Loop : {false, true}) {
    SCOPED_TRACE(Loop ? "loop" : "no loop");
    TMainForm* F = StartTraced(Loop);
    ChoosePopupItem(F->TreeView, F->pSlideShow);
    ExpectSlideShowLayout();
    EXPECT_EQ(Probe().CurIndex(), A1);
    ExpectSwitch(true, 1);
    if (Loop) {
      AfterTick = [&] {
        if (TickCount() == 6) Later([&] { Use(F->AutoNextToolBtn); });
      };
      ASSERT_TRUE(WaitUntilOff());
      EXPECT_EQ(Ticks(), (std::vector<int>{A2, A3, A4, A5, A1, A2}));
    } else {
      ASSERT_TRUE(WaitUntilOff());
      EXPECT_EQ(Ticks(), (std::vector<int>{A2, A3, A4, A5, Off}));
      EXPECT_EQ(Probe().CurIndex(), A5);
    }
    ExpectEachStepWaitsForItsDecode();
    ExpectSwitch(false);
    // Only a double click enables printing and the album page.
    EXPECT_FALSE(F->PrintToolBtn->Enabled());
    EXPECT_FALSE(F->IndexToolBtn->Enabled());
    EXPECT_TRUE(Dialogs.Messages().empty());
    Finish();
  }
  // Started from the main menu on the folder's third picture: from its first.
  TMainForm* F = Start();
  EnterBrowse();
  ClickNode(Node(A3));
  ChooseMenuItem(F->mSlideShow);
  ExpectSlideShowLayout();
  EXPECT_EQ(Probe().CurIndex(), A1);
  ExpectSwitch(true, 1);
  EXPECT_EQ(Panel(0), "(3/5)");
}

// The all-folder show goes through every folder in tree order, also through a folder of
// one picture, where the switch is disabled but stays down; with the loop it starts over
// at the tree's first picture. The folder commands always fit the shown picture.
TEST_F(SlideTest, AllFolderShowRunsThroughEveryFolder) {
  for (bool Loop : {false, true}) {
    SCOPED_TRACE(Loop ? "loop" : "no loop");
    TMainForm* F = StartTraced(Loop);
    // From a picture of the last folder: the start's folder commands are the first folder's.
    ShowByDoubleClick(C2);
    EnterBrowse();
    AfterTick = [&] {
      ExpectNavigationFitsTheShownPicture();
      if (TickCount() == 9) Later([&] { Use(F->AutoNextToolBtn); });
    };
    ChooseMenuItem(F->mAllSlideShow);
    ExpectSlideShowLayout();
    EXPECT_EQ(Probe().CurIndex(), A1);
    ExpectSwitch(true, 2);
    ExpectNavigationFitsTheShownPicture();
    ASSERT_TRUE(WaitUntilOff());
    if (Loop)
      EXPECT_EQ(Ticks(), (std::vector<int>{A2, A3, A4, A5, B1, C1, C2, A1, A2}));
    else
      EXPECT_EQ(Ticks(), (std::vector<int>{A2, A3, A4, A5, B1, C1, C2, Off}));
    ExpectEachStepWaitsForItsDecode();
    for (const TEvent& E : Events)
      EXPECT_EQ(E.AutoEnabled, !E.Down || E.Index != B1) << E.Index;
    ExpectSwitch(false);
    EXPECT_TRUE(Dialogs.Messages().empty());
    Finish();
  }
}

// A show that enters its folder from a picture of another folder brings the folder
// commands along: from the tree's first folder there is no previous one, from its last
// no next one, and a disabled command does nothing.
TEST_F(SlideTest, FolderCommandsAfterAStartHaveTheirTargets) {
  TMainForm* F = Start("SLISetInte=0\n");
  const struct {
    int Shown, Clicked;
    TMenuItem* Show;
    int First;
    TMenuItem *Dead, *DeadPopup;
    TMenuItem* Live;
    int Target;
  } Cases[] = {
      {C2, A, F->mAllSlideShow, A1, F->PrevFolder, F->pPrevFol, F->NextFolder, B1},
      {A1, C, F->pSlideShow, C1, F->NextFolder, F->pNextFol, F->pPrevFol, B1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Show->Name());
    ShowByDoubleClick(Case.Shown);
    EnterBrowse();
    ClickNode(Node(Case.Clicked));
    Use(Case.Show);
    ASSERT_EQ(Probe().CurIndex(), Case.First);
    Use(Case.Dead);
    Use(Case.DeadPopup);
    EXPECT_EQ(Probe().CurIndex(), Case.First);
    ExpectSwitch(true, Case.Show == F->mAllSlideShow ? 2 : 1);
    Use(Case.Live);
    EXPECT_EQ(Probe().CurIndex(), Case.Target);
    ExpectSwitch(false);
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// One folder of two pictures is a tree of three nodes: the all-folder show is available
// and runs through that folder only.
TEST_F(SlideTest, ATreeOfThreeNodesHasAnAllFolderShowOfOneFolder) {
  fs::remove_all(Path("B"));
  fs::remove_all(Path("C"));
  fs::remove(Path("A/3.jpg"));
  fs::remove(Path("A/4.jpg"));
  fs::remove(Path("A/5.jpg"));
  TMainForm* F = Start(Fast);
  ASSERT_EQ(F->TreeView->Items()->Count(), 3);
  EXPECT_TRUE(F->pAllSlideShow->Enabled());
  Trace();
  EnterBrowse();
  ChoosePopupItem(F->TreeView, F->pAllSlideShow);
  ASSERT_TRUE(WaitUntilOff());
  EXPECT_EQ(Ticks(), (std::vector<int>{A2, Off}));
  EXPECT_FALSE(F->PrevFolder->Enabled());
  EXPECT_FALSE(F->NextFolder->Enabled());
}

// The selection moved by the keys to a folder of one picture after a click had enabled
// the one-folder show: without the loop it ends after one interval, with it the same
// picture comes again at each interval.
TEST_F(SlideTest, OneFolderShowOfASinglePicture) {
  for (bool Loop : {false, true}) {
    SCOPED_TRACE(Loop ? "loop" : "no loop");
    TMainForm* F = StartTraced(Loop);
    QTest::keyClick(WidgetOf(F->TreeView), Qt::Key_Down);
    PumpEvents();
    ASSERT_EQ(F->TreeView->Selected(), Node(B));
    ASSERT_TRUE(F->mSlideShow->Enabled());
    ChooseMenuItem(F->mSlideShow);
    EXPECT_EQ(Probe().CurIndex(), B1);
    ExpectSwitch(true, 1);
    AfterTick = [&] {
      if (TickCount() == 3) Later([&] { Use(F->AutoNextToolBtn); });
    };
    ASSERT_TRUE(WaitUntilOff());
    EXPECT_EQ(Ticks(), Loop ? (std::vector<int>{B1, B1, B1}) : (std::vector<int>{Off}));
    ExpectEachStepWaitsForItsDecode();
    Finish();
  }
}

// A command of the user ends a slide show before it acts: the show takes no further
// step and the decode of the picture the command shows does not start the timer again.
TEST_F(SlideTest, AGuardedCommandEndsEachSlideShow) {
  TMainForm* F = Start(Fast);
  Trace();
  const std::pair<TMenuItem*, TComponent*> Cases[] = {
      {F->mSlideShow, F->NextToolBtn}, {F->mSlideShow, F->pFirst},   {F->mAllSlideShow, F->mLast},
      {F->mAllSlideShow, F->pPrev},    {F->mAllSlideShow, F->NextFolder}};
  for (const auto& [Show, Command] : Cases) {
    SCOPED_TRACE(Show->Name() + " " + Command->Name());
    EnterBrowse();
    ClickNode(Node(A));
    Events.clear();
    AfterTick = [&, Command = Command] {
      if (TickCount() == 2) Later([this, Command] { Use(Command); });
    };
    ChooseMenuItem(Show);
    ASSERT_TRUE(WaitUntilOff());
    ExpectSwitch(false);
    ASSERT_TRUE(WaitFor([&] { return Events.back().Kind == 'E'; }));
    Idle();
    EXPECT_EQ(TickCount(), 2u);
    EXPECT_FALSE(F->SlideTimer->Enabled());
    ExpectNavigationFitsTheShownPicture();
  }
  EXPECT_EQ(Probe().CurIndex(), B1);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A step whose picture cannot be opened shows its error once; the previous picture, its
// index and its commands stay, automatic advance stays on without stepping, and the next
// command of the user ends it.
TEST_F(SlideTest, AStepThatFailsWaitsWithThePreviousPicture) {
  const struct {
    const char* Missing;
    bool AllFolders;
    int Shown;
  } Cases[] = {{"A/3.jpg", false, A2}, {"B/1.jpg", true, A5}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Missing);
    MakeLibrary({5, 1, 2});
    TMainForm* F = Start(Fast);
    Trace();
    Dialogs.Requests.clear();
    fs::remove(Path(Case.Missing));
    if (Case.AllFolders) {
      EnterBrowse();
      ChooseMenuItem(F->mAllSlideShow);
    } else {
      ShowByDoubleClick(A1);
      Use(F->AutoNextToolBtn);
    }
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().empty(); }, 60000));
    Idle();
    ASSERT_EQ(Dialogs.Messages(), std::vector<std::string>{"ファイル " + Path(Case.Missing) + " は開けません"});
    EXPECT_EQ(Ticks().back(), Case.Shown);
    EXPECT_EQ(Probe().CurIndex(), Case.Shown);
    EXPECT_EQ(Panel(1), Node(Case.Shown)->Text());
    ExpectNavigationFitsTheShownPicture();
    ExpectSwitch(true, Case.AllFolders ? 2 : 0);
    EXPECT_FALSE(F->SlideTimer->Enabled());
    const size_t Steps = TickCount();
    Use(F->PrevToolBtn);
    ExpectSwitch(false);
    EXPECT_EQ(Probe().CurIndex(), Case.Shown - 1);
    Idle();
    EXPECT_EQ(TickCount(), Steps);
    EXPECT_EQ(Dialogs.Messages().size(), 1u);
    Finish();
  }
}

// A start or a loop whose first picture cannot be opened puts the index back on the
// picture still shown (none before any), so every enabled command keeps its target.
TEST_F(SlideTest, AFirstPictureThatFailsPutsTheIndexBack) {
  TMainForm* F = Start(std::string(Fast) + "SlideLoop=1\n");
  Trace();
  const std::string Missing = "ファイル " + Path("A/1.jpg") + " は開けません";
  // With no picture shown before: none is shown after.
  fs::remove(Path("A/1.jpg"));
  EnterBrowse();
  ClickNode(Node(A));
  ChooseMenuItem(F->mSlideShow);
  EXPECT_EQ(Dialogs.Messages(), std::vector<std::string>{Missing});
  ExpectSlideShowLayout();
  ExpectSwitch(true, 1);
  EXPECT_EQ(Probe().CurIndex(), 0);
  EXPECT_FALSE(F->Image1->Visible());
  for (TToolButton* Btn : {F->NextToolBtn, F->PrevToolBtn}) EXPECT_FALSE(Btn->Enabled()) << Btn->Name();
  for (TMenuItem* M : {F->mFirst, F->mLast, F->NextFolder, F->PrevFolder, F->pNextFol, F->pPrevFol})
    EXPECT_FALSE(M->Enabled()) << M->Name();
  Use(F->AutoNextToolBtn);
  MakeJpeg("A/1.jpg", PictureWidth(0, 1), PictureHeight(1));

  // The loop: the tree's first picture is gone when the show comes round to it.
  Dialogs.Requests.clear();
  EnterBrowse();
  AfterTick = [&] {
    if (Probe().CurIndex() == C2) fs::remove(Path("A/1.jpg"));
  };
  ChooseMenuItem(F->mAllSlideShow);
  ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().empty(); }, 60000));
  Idle();
  EXPECT_EQ(Dialogs.Messages(), std::vector<std::string>{Missing});
  EXPECT_EQ(Probe().CurIndex(), C2);
  EXPECT_EQ(Panel(1), "2.jpg");
  ExpectNavigationFitsTheShownPicture();
  ExpectSwitch(true, 2);
  AfterTick = nullptr;

  // A start from the last folder's picture: the window has left browse mode and pressed
  // the switch, and waits.
  Use(F->AutoNextToolBtn);
  for (TMenuItem* Show : {F->mAllSlideShow, F->mSlideShow}) {
    SCOPED_TRACE(Show->Name());
    Dialogs.Requests.clear();
    EnterBrowse();
    ClickNode(Node(A));
    ChooseMenuItem(Show);
    EXPECT_EQ(Dialogs.Messages(), std::vector<std::string>{Missing});
    ExpectSlideShowLayout();
    ExpectSwitch(true, Show == F->mSlideShow ? 1 : 2);
    EXPECT_EQ(Probe().CurIndex(), C2);
    ExpectNavigationFitsTheShownPicture();
    Use(F->AutoNextToolBtn);
  }
}

// A slide interval of 0 never fires: automatic advance stays on without a step.
TEST_F(SlideTest, AnIntervalOfZeroLeavesAutomaticAdvanceOnWithoutSteps) {
  TMainForm* F = Start("SLISetInte=0\n");
  EXPECT_EQ(F->SlideTimer->Interval(), 0u);
  Trace();
  ShowByDoubleClick(A1);
  ASSERT_TRUE(WaitFor([&] { return !Events.empty(); }));
  Events.clear();
  Use(F->AutoNextToolBtn);
  Idle();
  EXPECT_TRUE(Events.empty());
  ExpectSwitch(true);
  EnterBrowse();
  ChooseMenuItem(F->mAllSlideShow);
  ASSERT_TRUE(WaitFor([&] { return !Events.empty(); }));
  Idle();
  EXPECT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Kind, 'E');
  EXPECT_EQ(Probe().CurIndex(), A1);
  ExpectSwitch(true, 2);
  Use(F->mNext);
  ExpectSwitch(false);
}

// An all-folder show whose last folder holds one picture disables the switch there; the
// loop's return to the first folder enables it again, so the show's own button, either
// menu item and Num5 stop it.
TEST_F(SlideTest, TheLoopBackFromAOnePictureFolderEnablesTheSwitchAgain) {
  fs::remove_all(Path("C"));
  const std::pair<const char*, std::function<void(TMainForm*)>> Stops[] = {
      {"button", [this](TMainForm* F) { Use(F->AutoNextToolBtn); }},
      {"menu", [this](TMainForm* F) { Use(F->mAutoNext); }},
      {"pop-up", [this](TMainForm* F) { Use(F->pAutoNext); }},
      {"Num5", [](TMainForm*) { PressKey(Qt::Key_5, Qt::KeypadModifier); }},
  };
  for (const auto& [Name, Stop] : Stops) {
    SCOPED_TRACE(Name);
    TMainForm* F = StartTraced(true);
    AfterTick = [&, Stop = Stop] {
      if (TickCount() == 6) Later([F, Stop] { Stop(F); });
    };
    ChooseMenuItem(F->mAllSlideShow);
    // Stopped, or one step further when the stop did not reach it.
    ASSERT_TRUE(WaitFor([&] { return !F->AutoNextToolBtn->Down() || TickCount() > 6; }, 60000));
    EXPECT_EQ(Ticks(), (std::vector<int>{A2, A3, A4, A5, B1, A1}));
    for (const TEvent& E : Events) EXPECT_EQ(E.AutoEnabled, E.Index != B1) << E.Kind << " " << E.Index;
    ExpectSwitch(false);
    for (TMenuItem* M : {F->mAutoNext, F->pAutoNext}) EXPECT_TRUE(M->Enabled()) << M->Name();
    ExpectNavigationFitsTheShownPicture();
    Finish();
  }
}

// A slide show started while plain advance waits for its next step drops that step: the
// show's first interval runs from the end of its first picture's decode.
TEST_F(SlideTest, AShowStartedDuringPlainAdvanceWaitsForItsFirstDecode) {
  TMainForm* F = Start();
  Trace();
  const std::pair<TMenuItem*, int> Shows[] = {{F->pSlideShow, A2}, {F->pAllSlideShow, A2}};
  for (const auto& [Show, Second] : Shows) {
    SCOPED_TRACE(Show->Name());
    // Steps of a minute: plain advance takes no step while the show is being started,
    // however slowly that runs.
    F->SlideTimer->SetInterval(60000);
    ShowByDoubleClick(C1);
    // The folder command enables automatic advance in browse mode, where the shows start.
    EnterBrowse();
    Use(F->PrevFolder);
    ASSERT_EQ(Probe().CurIndex(), B1);
    Use(F->NextFolder);
    ASSERT_EQ(Probe().CurIndex(), C1);
    Use(F->AutoNextToolBtn);
    ASSERT_TRUE(F->SlideTimer->Enabled());
    ClickNode(Node(A));
    // The start's own handler, watched from outside: the timer is off when it returns.
    bool TimerOnAfterStart = true;
    TNotifyEvent Click = Show->OnClick;
    Show->OnClick = [&, Click](TObject* S) {
      Click(S);
      TimerOnAfterStart = F->SlideTimer->Enabled();
    };
    Events.clear();
    Use(Show);
    Show->OnClick = Click;
    EXPECT_FALSE(TimerOnAfterStart);
    // The show's own steps, 100 ms apart.
    F->SlideTimer->SetInterval(100);
    ASSERT_TRUE(WaitFor([&] { return TickCount() >= 1; }, 60000));
    ASSERT_GE(Events.size(), 2u);
    EXPECT_EQ(Events[0].Kind, 'E');
    EXPECT_EQ(Events[0].Index, A1);
    EXPECT_EQ(Ticks()[0], Second);
    ExpectEachStepWaitsForItsDecode();
    Use(F->AutoNextToolBtn);
    ExpectSwitch(false);
  }
}

// Fit, zoom, full screen and the help file run no guard: automatic advance goes on
// through them to the end of its folder.
TEST_F(SlideTest, FitZoomFullScreenAndHelpLeaveAutomaticAdvanceRunning) {
  TMainForm* F = Start(Fast);
  Trace();
  const std::pair<const char*, std::function<void()>> Commands[] = {
      {"zoom in", [&] { Use(F->ZoomInToolBtn); }},
      {"zoom menu", [&] { Use(F->mZoomOut); }},
      {"actual size", [&] { Use(F->UnZoomToolBtn); }},
      {"fit button", [&] { Use(F->FitWinToolBtn); }},
      {"Num0", [] { PressKey(Qt::Key_0, Qt::KeypadModifier); }},
      {"F1", [] { PressKey(Qt::Key_F1); }},
      {"full screen menu", [&] { Use(F->mFullScreen); }},
      {"Ctrl+F", [&] { KeyChord(Qt::Key_F, Qt::ControlModifier, Qt::ControlModifier); }},
  };
  for (const auto& [Name, Command] : Commands) {
    SCOPED_TRACE(Name);
    ShowByDoubleClick(A2);
    Events.clear();
    AfterTick = [&, Command = Command] {
      if (TickCount() == 1) Later(Command);
    };
    Use(F->AutoNextToolBtn);
    ASSERT_TRUE(WaitUntilOff());
    EXPECT_EQ(Ticks(), (std::vector<int>{A3, A4, A5, Off}));
    AfterTick = nullptr;
    if (F->mFullScreen->Checked()) Use(F->pFullScreen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F)));
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}
