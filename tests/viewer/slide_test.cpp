// Automatic advance: the switch on the tool bar and in both menus, and the guard that
// the user's commands run first.
#include "ViewerFixture.h"

namespace {

// Node indexes of the library below: A (5 pictures) 0..5, B (1) 6..7, C (2) 8..10.
constexpr int A1 = 1, A5 = 5;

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
