// The about box, opened from the tool bar: its stored layout with the program's icon, the
// keys and the title bar's close, and its two links handed to the desktop's opener.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QTest>

#include "About.h"
#include "ViewerFixture.h"

namespace fs = std::filesystem;

class AboutTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    WriteRootIni();
    Create();
  }
  void About(const std::function<void(TAboutBox*)>& Act) {
    OpenDialog(Form->AboutToolBtn, [&](TCustomForm* D) {
      auto* A = dynamic_cast<TAboutBox*>(D);
      ASSERT_NE(A, nullptr);
      Act(A);
    });
  }
};

TEST_F(AboutTest, BoxAsStoredWithTheProgramsIcon) {
  About([](TAboutBox* A) {
    EXPECT_EQ(A->Caption(), "バージョン情報");
    EXPECT_EQ(A->BorderStyle(), bsDialog);
    EXPECT_EQ(A->ClientWidth(), 298);
    EXPECT_EQ(A->ClientHeight(), 260);
    EXPECT_EQ(A->Owner(), nullptr);
    EXPECT_EQ(A->Position(), poScreenCenter);
    EXPECT_EQ(A->Left(), (Screen->Width() - A->Width()) / 2);
    EXPECT_EQ(A->Top(), (Screen->Height() - A->Height()) / 2);
    QWidget* W = WidgetOf(A);
    EXPECT_EQ(W->minimumSize(), W->maximumSize());
    EXPECT_EQ(QApplication::activeModalWidget(), W);

    struct Layout {
      TControl* C;
      TWinControl* Parent;
      TPoint Place;
      const char* Caption;
    };
    const Layout Controls[] = {
        {A->Panel1, A, {8, 8}, ""},
        {A->Image1, A->Panel1, {16, 16}, nullptr},
        {A->ProductName, A->Panel1, {64, 16}, "Vantor-Orvend専用　Ｇｌｉｍｒａ"},
        {A->Version, A->Panel1, {64, 40}, "Ver0.5"},
        {A->Label1, A->Panel1, {64, 64}, "2001 example.org"},
        {A->Bevel1, A->Panel1, {8, 80}, ""},
        {A->Label2, A->Panel1, {8, 88}, "免責"},
        {A->Label3, A->Panel1, {8, 104}, "当ソフトで発生したいかなる障害も"},
        {A->Label4, A->Panel1, {8, 120}, "当方は一切責任を負いません"},
        {A->OKButton, A, {111, 228}, "OK"},
        {A->Panel2, A, {8, 160}, ""},
        {A->Label5, A->Panel2, {8, 8}, "Homepage:"},
        {A->Label6, A->Panel2, {8, 32}, "E-Mail:"},
        {A->Label7, A->Panel2, {72, 8}, "http://www.example.org/glimra/"},
        {A->Label8, A->Panel2, {72, 32}, "glimra@example.org"},
    };
    for (const Layout& L : Controls) {
      SCOPED_TRACE(L.C->Name());
      EXPECT_EQ(L.C->Parent(), L.Parent);
      EXPECT_EQ(L.C->Left(), L.Place.X);
      EXPECT_EQ(L.C->Top(), L.Place.Y);
      if (L.Caption != nullptr) { EXPECT_EQ(L.C->Caption(), L.Caption); }
    }
    // The labels size themselves to their text; the rest keep the stored size.
    EXPECT_EQ(A->Panel1->BoundsRect(), Bounds(8, 8, 281, 145));
    EXPECT_EQ(A->Panel2->BoundsRect(), Bounds(8, 160, 281, 57));
    EXPECT_EQ(A->OKButton->BoundsRect(), Bounds(111, 228, 75, 25));
    EXPECT_EQ(A->Bevel1->BoundsRect(), Bounds(8, 80, 265, 9));
    EXPECT_EQ(A->Bevel1->Shape(), bsTopLine);
    for (TPanel* P : {A->Panel1, A->Panel2}) {
      EXPECT_EQ(P->BevelInner(), bvRaised) << P->Name();
      EXPECT_EQ(P->BevelOuter(), bvLowered) << P->Name();
      EXPECT_EQ(P->Color(), A->Color()) << P->Name();
    }
    EXPECT_EQ(A->Panel1->TabOrder(), 0);
    EXPECT_EQ(A->OKButton->TabOrder(), 1);
    EXPECT_EQ(A->Panel2->TabOrder(), 2);
    EXPECT_TRUE(A->OKButton->Default());
    EXPECT_FALSE(A->OKButton->Cancel());
    EXPECT_EQ(A->OKButton->ModalResult(), mrOk);
    EXPECT_EQ(A->Label2->Font()->Color(), clRed);
    for (TLabel* L : {A->Label7, A->Label8}) {
      EXPECT_EQ(L->Font()->Color(), clBlue) << L->Name();
      EXPECT_EQ(L->Cursor(), crHandPoint) << L->Name();
    }
    EXPECT_EQ(A->Label8->Color(), clBtnFace);

    // The program's icon, 32 x 32, drawn with its background left out.
    EXPECT_EQ(A->Image1->BoundsRect(), Bounds(16, 16, 32, 32));
    EXPECT_TRUE(A->Image1->AutoSize());
    EXPECT_TRUE(A->Image1->Transparent());
    TBitmap Icon;
    Icon.LoadFromResourceName("MAINICON");
    TBitmap* Shown = A->Image1->Picture()->Bitmap();
    ASSERT_EQ(Shown->Width(), 32);
    ASSERT_EQ(Shown->Height(), 32);
    int Differ = 0;
    for (int Y = 0; Y < 32; ++Y)
      for (int X = 0; X < 32; ++X) Differ += Shown->Canvas()->Pixels(X, Y) != Icon.Canvas()->Pixels(X, Y);
    EXPECT_EQ(Differ, 0);
    EXPECT_TRUE(QGuiApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
    ClickControl(A->OKButton);
  });
}

// Enter presses the default OK button and the title bar's close closes the box too; Esc
// does nothing, since the box has no cancel button.
TEST_F(AboutTest, EnterAndTheCloseButtonCloseTheBoxAndEscDoesNot) {
  struct Case {
    const char* Name;
    std::function<void(TAboutBox*)> Act;
    TModalResult Result;
  } Cases[] = {
      {"Enter", [](TAboutBox*) { PressKey(Qt::Key_Return); }, mrOk},
      {"Enter on the keypad", [](TAboutBox*) { PressKey(Qt::Key_Enter, Qt::KeypadModifier); }, mrOk},
      {"close button", [](TAboutBox* A) { WidgetOf(A)->close(); }, mrCancel},
      {"Esc", [](TAboutBox*) { PressKey(Qt::Key_Escape); }, mrNone},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    About([&](TAboutBox* A) {
      C.Act(A);
      EXPECT_EQ(A->ModalResult(), C.Result);
      if (A->ModalResult() == mrNone) ClickControl(A->OKButton);
    });
  }
}

// The links go to a stand-in "xdg-open" that records its arguments; the box stays open.
TEST_F(AboutTest, LinksGoToTheDesktopsOpener) {
  const std::string Bin = Root + "/bin";
  const std::string Log = Root + "/opened";
  fs::create_directories(Bin);
  std::ofstream(Bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << Log << ".tmp'\n"
                                   << "mv '" << Log << ".tmp' '" << Log << "'\n";
  chmod((Bin + "/xdg-open").c_str(), 0755);
  const std::string OldPath = getenv("PATH");
  setenv("PATH", (Bin + ":" + OldPath).c_str(), 1);
  // What the stand-in received for one click, once it has run.
  auto Opened = [&](TLabel* Link) {
    ClickControl(Link);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(Log); }, 30000));
    std::string Line = ReadFile(Log);
    fs::remove(Log);
    return Line;
  };
  About([&](TAboutBox* A) {
    EXPECT_EQ(Opened(A->Label7), "1|http://www.example.org/glimra/\n");
    // The subject "Ｇｌｉｍｒａについて" in quotes, as percent-encoded UTF-8.
    EXPECT_EQ(Opened(A->Label8),
              "1|mailto:glimra@example.org?Subject=%22%EF%BC%A7%EF%BD%8C%EF%BD%89%EF%BD%8D%EF%BD%92%EF%BD%81"
              "%E3%81%AB%E3%81%A4%E3%81%84%E3%81%A6%22\n");
    EXPECT_EQ(A->ModalResult(), mrNone);
    // Without any opener nothing is reported and the box stays open.
    setenv("PATH", Bin.c_str(), 1);
    fs::remove(Bin + "/xdg-open");
    ClickControl(A->Label7);
    EXPECT_TRUE(Dialogs.Messages().empty());
    EXPECT_EQ(A->ModalResult(), mrNone);
    ClickControl(A->OKButton);
  });
  setenv("PATH", OldPath.c_str(), 1);
}
