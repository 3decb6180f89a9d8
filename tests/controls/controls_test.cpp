// The shared controls: the status-bar progress bar's placement over a panel (by hand and
// while a form description is read) and the ellipsis edit box driven through its widgets.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "Buttons.h"
#include "ComCtrls.h"
#include "DialogLog.h"
#include "ELIEDIT.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Reader.h"
#include "STSPRBAR.h"
#include "SharedControls.h"

namespace {

QWidget* WidgetOf(TControl* C) { return static_cast<QWidget*>(C->Peer()->NativeWidget()); }

using FormPtr = std::unique_ptr<TForm, TObjectDeleter>;

// ---------------------------------------------------------------------------
// Status-bar progress bar placed by hand

// A shown form with a status bar of the viewer's shape: 609 x 19, panels 75, 100, 100,
// 75, 65, 50, holding a progress bar that is not yet placed.
struct StatusBarFixture : ::testing::Test {
  FormPtr Form{new TForm(nullptr)};
  TStatusBar* Bar = nullptr;
  TStatusProgressBar* Progress = nullptr;

  void SetUp() override {
    RegisterSharedControls();
    Form->SetBounds(50, 50, 617, 200);
    Bar = new TStatusBar(Form.get());
    Bar->SetParent(Form.get());
    Bar->SetAlign(alBottom);
    Bar->SetHeight(19);
    for (int W : {75, 100, 100, 75, 65, 50}) Bar->Panels()->Add()->SetWidth(W);
    Progress = new TStatusProgressBar(Form.get());
    Progress->SetParent(Form.get());
    Progress->SetBounds(10, 20, 30, 40);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    ASSERT_EQ(Bar->Width(), 609);
  }

  void ExpectAt(const TRect& R, TWinControl* Parent) {
    EXPECT_EQ(Progress->Parent(), Parent);
    EXPECT_EQ(Progress->BoundsRect(), R);
    EXPECT_EQ(WidgetOf(Progress)->geometry(), QRect(R.Left, R.Top, R.Width(), R.Height()));
    EXPECT_EQ(WidgetOf(Progress)->parentWidget() != nullptr, Parent != nullptr);
  }
};

TEST_F(StatusBarFixture, PanelRectanglesFollowTheWidthsAndTheLastRunsToTheEnd) {
  struct Case {
    int Index;
    TRect Expected;
  } Cases[] = {
      {0, Bounds(0, 2, 75, 17)},
      {1, Bounds(77, 2, 98, 17)},
      {4, Bounds(352, 2, 63, 17)},
      // The last panel is 50 wide, but its rectangle reaches the bar's right end.
      {5, Bounds(417, 2, 192, 17)},
  };
  Progress->SetStatusBar(Bar);
  for (const Case& C : Cases) {
    Progress->SetPanelIndex(C.Index);
    EXPECT_EQ(Progress->PanelIndex(), C.Index);
    ExpectAt(C.Expected, Bar);
    EXPECT_EQ(PanelLeft(Bar, C.Index), C.Expected.Left) << C.Index;
    EXPECT_EQ(PanelWidth(Bar, C.Index), C.Expected.Width()) << C.Index;
  }
  // A last panel wider than the room left still ends at the bar's right end.
  Bar->Panels()->Items(5)->SetWidth(400);
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);
}

TEST_F(StatusBarFixture, SinglePanelTakesTheWholeBar) {
  Bar->Panels()->Clear();
  Bar->Panels()->Add()->SetWidth(40);
  Bar->SetHeight(25);
  Progress->SetStatusBar(Bar);
  ExpectAt(Bounds(0, 2, 609, 23), Bar);
}

TEST_F(StatusBarFixture, RunTimeAssignmentsPlaceAsTheWritersSay) {
  // Outside loading a new status bar means panel 0, whatever index was set before.
  Progress->SetPanelIndex(3);
  EXPECT_EQ(Progress->Parent(), Form.get());
  Progress->SetStatusBar(Bar);
  EXPECT_EQ(Progress->StatusBar(), Bar);
  EXPECT_EQ(Progress->PanelIndex(), 0);
  ExpectAt(Bounds(0, 2, 75, 17), Bar);
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // The bar already held changes nothing, even when its panels changed since.
  Bar->Panels()->Items(0)->SetWidth(10);
  Progress->SetStatusBar(Bar);
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // The same index again places the bar again, with the new widths.
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(352, 2, 257, 17), Bar);
  Bar->Panels()->Items(0)->SetWidth(75);
  Progress->SetBounds(1, 1, 5, 5);
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // Later changes of the status bar's size move nothing.
  Form->SetBounds(50, 50, 817, 300);
  EXPECT_EQ(Bar->Width(), 809);
  PumpEvents(20);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // No status bar: onto the form, bounds unchanged, and the index back to 0.
  Progress->SetStatusBar(nullptr);
  EXPECT_EQ(Progress->StatusBar(), nullptr);
  EXPECT_EQ(Progress->PanelIndex(), 0);
  ExpectAt(Bounds(417, 2, 192, 17), Form.get());
}

TEST_F(StatusBarFixture, MissingPanelRaisesTheListErrorAfterTheStepsAlreadyTaken) {
  Progress->SetStatusBar(Bar);
  Progress->SetPanelIndex(5);
  auto ExpectListError = [](const std::function<void()>& Fn, const char* Text) {
    try {
      Fn();
      ADD_FAILURE() << "no error, expected " << Text;
    } catch (const EListError& E) {
      EXPECT_STREQ(E.what(), Text);
    }
  };
  // Index 6: the left edge sums the six panels; only the width lookup fails.
  ExpectListError([&] { Progress->SetPanelIndex(6); }, "リストのインデックスが範囲を超えています (6)");
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(467, 2, 192, 17), Bar);
  // Index 7: the left edge already fails at panel 6.
  Progress->SetTop(5);
  ExpectListError([&] { Progress->SetPanelIndex(7); }, "リストのインデックスが範囲を超えています (6)");
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(467, 5, 192, 17), Bar);

  // A status bar without panels: the bar becomes its child, then panel 0 is missing;
  // the bar and index held before stay.
  auto* Empty = new TStatusBar(Form.get());
  Empty->SetParent(Form.get());
  Empty->SetBounds(0, 0, 300, 21);
  ExpectListError([&] { Progress->SetStatusBar(Empty); }, "リストのインデックスが範囲を超えています (0)");
  EXPECT_EQ(Progress->StatusBar(), Bar);
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(0, 2, 192, 17), Empty);
}

}  // namespace
