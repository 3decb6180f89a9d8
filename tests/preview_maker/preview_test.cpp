// The preview maker's window as a person uses it: choosing a folder, picking a ratio and
// pressing "実行", with the previews read back through libjpeg.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <jpeglib.h>
#include <jerror.h>

#include "../controls/EllipsisParts.h"
#include "Buttons.h"
#include "DialogLog.h"
#include "Main.h"
#include "QtPeer.h"
#include "SharedControls.h"
#include "ProgramIcon.h"
#include "TestPictures.h"
#include "WinUser.h"

namespace {

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }

std::set<std::string> FolderNames(const std::string& Dir) {
  std::set<std::string> S;
  for (auto& E : std::filesystem::directory_iterator(Dir)) S.insert(E.path().filename().string());
  return S;
}

struct PreviewMaker : ::testing::Test {
  static void SetUpTestSuite() { RegisterSharedControls(); }

  DialogLog Dialogs;
  TTempDir T;
  std::unique_ptr<TForm1, TObjectDeleter> F;
  std::string Chosen;  // what the folder browser answers; empty text for a cancel

  void SetUp() override {
    Dialogs.Answer = [this](TDialogRequest& R) {
      if (R.Kind != "BrowseForFolder") return;
      R.Result = Chosen.empty() ? IDCANCEL : IDOK;
      R.ResultText = Chosen == "<empty>" ? std::string() : Chosen;
    };
    F.reset(new TForm1(nullptr));
    F->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F.get())));
  }

  std::string Pic(const std::string& Name) const { return T.Path(Name); }
  std::string PreviewOf(const std::string& Name) const { return T.Path("Preview/" + Name); }
  void AddPicture(const std::string& Name, int W, int H, bool Gray = false, bool Progressive = false) {
    TJpegParams S;
    S.Width = W;
    S.Height = H;
    S.Gray = Gray;
    S.Progressive = Progressive;
    WriteFile(Pic(Name), MakeJpeg(S));
  }

  // A click on the box's ellipsis button, answered with Folder.
  void ChooseFolder(const std::string& Folder) {
    Chosen = Folder;
    TSpeedButton* Button = EllipsisButtonOf(F->EllipsisEdit1);
    ASSERT_NE(Button, nullptr);
    QTest::mouseClick(WidgetOf(Button), Qt::LeftButton, {}, QPoint(5, 5));
  }
  void Run() { QTest::mouseClick(WidgetOf(F->Button1), Qt::LeftButton); }
  std::vector<std::string> Messages() const { return Dialogs.Messages(); }
};

TEST_F(PreviewMaker, WindowOpensAsItsDescriptionSays) {
  EXPECT_EQ(F->Caption(), "Thumbsmith");
  EXPECT_EQ(F->Width(), 332);
  EXPECT_EQ(F->Height(), 160);
  EXPECT_EQ(F->Left(), (Screen->Width() - 332) / 2);
  EXPECT_EQ(F->Top(), (Screen->Height() - 160) / 2);
  EXPECT_EQ(F->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  EXPECT_EQ(F->BorderStyle(), bsSizeable);
  EXPECT_EQ(F->Color(), clBtnFace);
  EXPECT_EQ(F->DragMode(), dmAutomatic);
  // The labels size themselves to their text in the font at hand.
  EXPECT_EQ(F->Label1->Caption(), "フォルダ");
  EXPECT_EQ(Point(F->Label1->Left(), F->Label1->Top()), Point(16, 0));
  EXPECT_EQ(F->Label2->Caption(), "縮小率");
  EXPECT_EQ(Point(F->Label2->Left(), F->Label2->Top()), Point(112, 56));
  struct Placed {
    TControl* C;
    TRect Bounds;
    std::string Text;
  };
  const Placed Controls[] = {
      {F->EllipsisEdit1, Bounds(16, 16, 289, 20), ""},
      {F->ProgressBar1, Bounds(16, 112, 289, 7), ""},
      {F->ComboBox1, Bounds(160, 48, 145, 20), "50%"},
      {F->Button1, Bounds(144, 80, 75, 25), "実行"},
      {F->Button2, Bounds(232, 80, 75, 25), "終了"},
  };
  for (const Placed& P : Controls) {
    ASSERT_NE(P.C, nullptr);
    EXPECT_EQ(P.C->BoundsRect(), P.Bounds) << P.C->Name();
    EXPECT_EQ(P.C->Caption(), P.Text) << P.C->Name();
  }
  EXPECT_EQ(F->Label3->Caption(), "");
  EXPECT_EQ(F->Label3->Left(), 16);
  EXPECT_EQ(F->Label3->Top(), 96);
  EXPECT_TRUE(F->EllipsisEdit1->ReadOnly());
  EXPECT_EQ(F->ComboBox1->Style(), csDropDownList);
  EXPECT_EQ(F->ComboBox1->ItemHeight(), 12);
  EXPECT_FALSE(F->EllipsisEdit1->AutoSize());
  EXPECT_EQ(F->ComboBox1->Items()->Text(), "50%\n40%\n30%\n20%\n10%\n");
  EXPECT_EQ(F->ComboBox1->ItemIndex(), 0);
  EXPECT_FALSE(F->Button1->Enabled());
  EXPECT_TRUE(F->Button2->Enabled());
  EXPECT_EQ(F->ProgressBar1->Min(), 0);
  EXPECT_EQ(F->ProgressBar1->Max(), 100);
  EXPECT_EQ(F->ProgressBar1->Position(), 0);
  const TWinControl* Tabs[] = {F->EllipsisEdit1, F->ProgressBar1, F->ComboBox1, F->Button1, F->Button2};
  for (int I = 0; I < 5; ++I) EXPECT_EQ(Tabs[I]->TabOrder(), I);
  EXPECT_EQ(F->FileList1->FileType(), TFileType{ftNormal});
  EXPECT_EQ(F->FileList1->Mask()->Text(), "*.jpg\n");
  EXPECT_EQ(F->FileList1->DirBox(), nullptr);
  EXPECT_EQ(F->FileList1->Directory(), "");

  // Thumbsmith's own icon: a framed picture, its reduced copy and the red arrow between
  // them, at 32 x 32, clear around them.
  SetPreviewMakerIcon();
  const QImage Icon = QGuiApplication::windowIcon().pixmap(QSize(32, 32)).toImage();
  ASSERT_EQ(Icon.size(), QSize(32, 32));
  const std::pair<QPoint, QRgb> Pixels[] = {
      {{0, 0}, 0x00000000}, {{1, 2}, 0xFF000000}, {{4, 5}, 0xFF00FFFF}, {{17, 6}, 0xFFFFFF00}, {{6, 22}, 0xFFFF0000},
  };
  for (const auto& [At, Want] : Pixels) {
    const QRgb Got = Icon.pixel(At);
    EXPECT_EQ(qAlpha(Got) == 0 ? 0u : Got, Want) << At.x() << "," << At.y();
  }
}

TEST_F(PreviewMaker, ChoosingAFolderListsItsPicturesAndEnablesTheRun) {
  AddPicture("a.jpg", 16, 16);
  // Cancelled: nothing changes.
  ChooseFolder("");
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Text, "ＪＰＥＧファイルのある場所を指定してください");
  EXPECT_EQ(F->EllipsisEdit1->Text(), "");
  EXPECT_FALSE(F->Button1->Enabled());

  ChooseFolder(T.Dir);
  EXPECT_EQ(F->EllipsisEdit1->Text(), T.Dir);
  EXPECT_TRUE(F->Button1->Enabled());
  EXPECT_EQ(F->FileList1->Directory(), T.Dir);
  EXPECT_EQ(F->FileList1->Files()->Count(), 1);

  // A double click in the box opens the same prompt; the box takes no typing.
  QTest::mouseDClick(WidgetOf(F->EllipsisEdit1), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(Dialogs.Requests.size(), 3u);
  EXPECT_EQ(Dialogs.Requests[2].Kind, "BrowseForFolder");
  QTest::keyClicks(WidgetOf(F->EllipsisEdit1), "x");
  EXPECT_EQ(F->EllipsisEdit1->Text(), T.Dir);

  // A prompt that yields an empty path disables the run.
  ChooseFolder("<empty>");
  EXPECT_FALSE(F->Button1->Enabled());
  EXPECT_EQ(F->FileList1->Directory(), "");
}

// Every ratio, picked from the list with the keyboard, on pictures whose products in
// double precision would round the wrong way.
TEST_F(PreviewMaker, PreviewsHaveTheTruncatedExtendedPrecisionSize) {
  AddPicture("a640.jpg", 640, 480);
  AddPicture("b1600.jpg", 1600, 1200, false, true);
  AddPicture("c2048.jpg", 2048, 1536);
  AddPicture("d333.jpg", 333, 10);
  ChooseFolder(T.Dir);
  struct Expect {
    const char* Ratio;
    int Sizes[4][2];
  };
  const Expect Table[] = {
      {"50%", {{320, 240}, {800, 600}, {1024, 768}, {166, 5}}},
      {"40%", {{256, 192}, {640, 480}, {819, 614}, {133, 4}}},
      {"30%", {{191, 143}, {479, 359}, {614, 460}, {99, 2}}},
      {"20%", {{128, 96}, {320, 240}, {409, 307}, {66, 2}}},
      {"10%", {{64, 48}, {160, 120}, {204, 153}, {33, 1}}},
  };
  const char* Names[] = {"a640.jpg", "b1600.jpg", "c2048.jpg", "d333.jpg"};
  TJpegParams Q30;
  Q30.Quality = 30;
  const std::vector<std::uint16_t> Quant30 = ReadFacts(MakeJpeg(Q30)).Quant0;
  for (int Item = 0; Item < 5; ++Item) {
    if (Item > 0) QTest::keyClick(WidgetOf(F->ComboBox1), Qt::Key_Down);
    ASSERT_EQ(F->ComboBox1->Text(), Table[Item].Ratio);
    Run();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    for (int P = 0; P < 4; ++P) {
      TJpegFacts Facts = ReadFacts(ReadFile(PreviewOf(Names[P])));
      EXPECT_EQ(Facts.Width, Table[Item].Sizes[P][0]) << Names[P] << " at " << Table[Item].Ratio;
      EXPECT_EQ(Facts.Height, Table[Item].Sizes[P][1]) << Names[P] << " at " << Table[Item].Ratio;
      EXPECT_TRUE(Facts.Progressive);
      EXPECT_TRUE(Facts.JFIF);
      EXPECT_EQ(Facts.Components, 3);
      EXPECT_EQ(Facts.Quant0, Quant30);
    }
    EXPECT_EQ(F->Label3->Caption(), "(4/4)");
    EXPECT_EQ(F->ProgressBar1->Max(), 3);
    EXPECT_EQ(F->ProgressBar1->Position(), 3);
  }
}

// Rows and columns are dropped, never blended: a picture of single-colour blocks keeps
// its colours, and a grayscale one becomes a colour preview that reads as gray.
TEST_F(PreviewMaker, PreviewIsANearestPixelReductionInThreeComponents) {
  TJpegParams Blocks;
  Blocks.Width = 320;
  Blocks.Height = 160;
  Blocks.Quality = 100;
  Blocks.Pixel = [](int X, int Y) -> std::uint32_t { return ((X / 80 + Y / 80) % 2) ? 0xFF0000 : 0x0000FF; };
  WriteFile(Pic("blocks.jpg"), MakeJpeg(Blocks));
  AddPicture("gray.jpg", 100, 60, true);
  ChooseFolder(T.Dir);
  Run();
  ASSERT_TRUE(Messages().empty());
  int W = 0, H = 0;
  std::vector<BYTE> Px = ReferenceDecodeBGR(ReadFile(PreviewOf("blocks.jpg")), W, H);
  ASSERT_EQ(W, 160);
  ASSERT_EQ(H, 80);
  // Block centres, away from the coarse quantisation's ringing at the edges.
  for (int By = 0; By < 2; ++By)
    for (int Bx = 0; Bx < 4; ++Bx) {
      const BYTE* P = &Px[3 * (static_cast<size_t>(By * 40 + 20) * W + static_cast<size_t>(Bx * 40 + 20))];
      const bool Red = (Bx + By) % 2 != 0;
      EXPECT_NEAR(P[2], Red ? 255 : 0, 24) << Bx << "," << By;
      EXPECT_NEAR(P[0], Red ? 0 : 255, 24) << Bx << "," << By;
    }
  TJpegFacts Gray = ReadFacts(ReadFile(PreviewOf("gray.jpg")));
  EXPECT_EQ(Gray.Components, 3);
  EXPECT_TRUE(Gray.Progressive);
  std::vector<BYTE> G = ReferenceDecodeBGR(ReadFile(PreviewOf("gray.jpg")), W, H);
  for (size_t I = 0; I < G.size(); I += 3) {
    ASSERT_NEAR(G[I], G[I + 1], 6);
    ASSERT_NEAR(G[I + 1], G[I + 2], 6);
  }
}

// A grayscale photograph's preview is the one made from libjpeg's own decode of it to 236
// gray levels without dithering: the same reduction of those levels, compressed alike,
// gives the same file byte for byte.
TEST_F(PreviewMaker, GrayPreviewIsMadeFromLibjpegsOwn236LevelDecode) {
  const TJpegParams Photo = GrayPhoto(320, 240);
  const std::vector<BYTE> Data = MakeJpeg(Photo);
  WriteFile(Pic("gray.jpg"), Data);
  ChooseFolder(T.Dir);
  ASSERT_EQ(F->ComboBox1->Text(), "50%");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const TQuantisedGray Ref = ReferenceDecodeGray236(Data);
  TJpegParams Expected;
  Expected.Width = 160;
  Expected.Height = 120;
  Expected.Quality = 30;
  Expected.Progressive = true;
  Expected.Pixel = [&](int X, int Y) {
    const size_t At = static_cast<size_t>(NearestSource(Y, Ref.Height, 120)) * Ref.Width + NearestSource(X, Ref.Width, 160);
    return Ref.Levels[Ref.Index[At]] * 0x010101u;
  };
  const std::vector<BYTE> Want = MakeJpeg(Expected), Got = ReadFile(PreviewOf("gray.jpg"));
  if (Got != Want) {
    int W = 0, H = 0, W2 = 0, H2 = 0, Off = 0, Worst = 0;
    const std::vector<BYTE> A = ReferenceDecodeBGR(Got, W, H), B = ReferenceDecodeBGR(Want, W2, H2);
    ASSERT_EQ(A.size(), B.size());
    for (size_t I = 0; I < A.size(); I += 3) {
      Off += A[I] != B[I];
      Worst = std::max(Worst, std::abs(A[I] - B[I]));
    }
    ADD_FAILURE() << "the preview differs: " << Off << " of " << W * H << " pixels, by up to " << Worst << " levels";
  }
}

TEST_F(PreviewMaker, ExistingPreviewFolderIsReusedAndForeignFilesStay) {
  AddPicture("IMG_0001.JPG", 64, 48);
  AddPicture("b.jpg", 64, 48);
  std::filesystem::create_directory(T.Path("Preview"));
  WriteFile(PreviewOf("foreign.txt"), {'k', 'e', 'e', 'p'});
  WriteFile(PreviewOf("b.jpg"), {'o', 'l', 'd'});
  ChooseFolder(T.Dir);
  Run();
  ASSERT_TRUE(Messages().empty());
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"IMG_0001.JPG", "b.jpg", "foreign.txt"}));
  EXPECT_EQ(ReadFile(PreviewOf("foreign.txt")), (std::vector<BYTE>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(ReadFacts(ReadFile(PreviewOf("b.jpg"))).Width, 32);
  EXPECT_EQ(ReadFacts(ReadFile(PreviewOf("IMG_0001.JPG"))).Width, 32);
}

// A file named Preview stands where the folder should be: nothing is made, the first save
// fails with the create error of its path (the chosen folder's trailing delimiter is not
// doubled), and nothing is written.
TEST_F(PreviewMaker, FileNamedPreviewFailsTheFirstSave) {
  AddPicture("a.jpg", 32, 32);
  AddPicture("b.jpg", 32, 32);
  WriteFile(T.Path("Preview"), {'x'});
  ChooseFolder(T.Dir + "/");
  Run();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ファイル " + T.Dir + "/Preview/a.jpg を作成できません");
  EXPECT_EQ(ReadFile(T.Path("Preview")), (std::vector<BYTE>{'x'}));
  EXPECT_EQ(F->Label3->Caption(), "(1/2)");
  EXPECT_EQ(F->ProgressBar1->Position(), 0);
  EXPECT_TRUE(F->Button1->Enabled());
}

// A picture that vanished and one that is no JPEG each end the run at that file with the
// class library's message; the previews written before stay, the one of the failing
// picture from an earlier run is left intact, and no partial file is left behind.
TEST_F(PreviewMaker, FailingPictureEndsTheRunAndKeepsEveryGoodPreview) {
  AddPicture("a.jpg", 40, 40);
  AddPicture("b.jpg", 40, 40);
  AddPicture("c.jpg", 40, 40);
  AddPicture("d.jpg", 40, 40);
  ChooseFolder(T.Dir);
  Run();
  ASSERT_TRUE(Messages().empty());
  const std::vector<BYTE> OldB = ReadFile(PreviewOf("b.jpg"));
  for (const char* N : {"a.jpg", "c.jpg", "d.jpg"}) std::filesystem::remove(PreviewOf(N));

  WriteFile(Pic("b.jpg"), {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'});
  Run();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("JPEG エラー #", 0), 0u) << Messages()[0];
  EXPECT_EQ(F->Label3->Caption(), "(2/4)");
  EXPECT_EQ(F->ProgressBar1->Position(), 0);
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(ReadFile(PreviewOf("b.jpg")), OldB);

  AddPicture("b.jpg", 40, 40);
  std::filesystem::remove(Pic("d.jpg"));
  Run();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], "ファイル " + Pic("d.jpg") + " は開けません");
  EXPECT_EQ(F->Label3->Caption(), "(4/4)");
  EXPECT_EQ(F->ProgressBar1->Position(), 2);
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg"}));

  // A preview that cannot take the place of what stands there (a folder of that name).
  std::filesystem::remove(PreviewOf("c.jpg"));
  std::filesystem::create_directory(PreviewOf("c.jpg"));
  Run();
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Messages()[2], "ファイル " + PreviewOf("c.jpg") + " を作成できません");
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
}

// A preview that the user protected (read-only) is refused with the create error and
// stays as it was; a picture of zero bytes is no readable JPEG: libjpeg's empty-input
// error ends the run there.
TEST_F(PreviewMaker, ProtectedPreviewAndEmptyPictureEndTheRunWithTheirErrors) {
  AddPicture("a.jpg", 40, 40);
  AddPicture("b.jpg", 40, 40);
  std::filesystem::create_directory(T.Path("Preview"));
  WriteFile(PreviewOf("b.jpg"), {'o', 'l', 'd'});
  ASSERT_EQ(chmod(PreviewOf("b.jpg").c_str(), 0444), 0);
  ChooseFolder(T.Dir);
  Run();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ファイル " + PreviewOf("b.jpg") + " を作成できません");
  EXPECT_EQ(ReadFile(PreviewOf("b.jpg")), (std::vector<BYTE>{'o', 'l', 'd'}));
  struct stat St;
  ASSERT_EQ(stat(PreviewOf("b.jpg").c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0444u);
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"a.jpg", "b.jpg"}));

  std::filesystem::remove(PreviewOf("b.jpg"));
  WriteFile(Pic("b.jpg"), {});
  Run();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], "JPEG エラー #" + std::to_string(JERR_INPUT_EMPTY));
  EXPECT_EQ(F->Label3->Caption(), "(2/2)");
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"a.jpg"}));
}

// A picture that begins as a JPEG but whose frame header is damaged (no width or
// height): libjpeg's error ends the run there; the preview written before stays.
TEST_F(PreviewMaker, DamagedFrameHeaderEndsTheRunWithTheJpegError) {
  AddPicture("a.jpg", 40, 40);
  TJpegParams S;
  std::vector<BYTE> Damaged = MakeJpeg(S);
  size_t Sof = 0;
  for (size_t I = 2; I + 9 < Damaged.size() && Sof == 0; ++I)
    if (Damaged[I] == 0xFF && (Damaged[I + 1] == 0xC0 || Damaged[I + 1] == 0xC2)) Sof = I;
  ASSERT_NE(Sof, 0u);
  // Marker, length (2), precision (1), then height and width (2 each).
  for (size_t I = Sof + 5; I < Sof + 9; ++I) Damaged[I] = 0;
  WriteFile(Pic("b.jpg"), Damaged);
  AddPicture("c.jpg", 40, 40);
  ChooseFolder(T.Dir);
  Run();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("JPEG エラー #", 0), 0u) << Messages()[0];
  EXPECT_EQ(F->Label3->Caption(), "(2/3)");
  EXPECT_EQ(F->ProgressBar1->Position(), 0);
  EXPECT_EQ(FolderNames(T.Path("Preview")), (std::set<std::string>{"a.jpg"}));
  EXPECT_EQ(ReadFacts(ReadFile(PreviewOf("a.jpg"))).Width, 20);
}

TEST_F(PreviewMaker, EmptyListBeepsAndSaysSoWithoutMakingAFolder) {
  WriteFile(T.Path("note.txt"), {'x'});
  ChooseFolder(T.Dir);
  ASSERT_TRUE(F->Button1->Enabled());
  const int Beeps = MessageBeepCount();
  Run();
  EXPECT_EQ(MessageBeepCount(), Beeps + 1);
  ASSERT_EQ(Dialogs.Requests.size(), 2u);
  const TDialogRequest& R = Dialogs.Requests[1];
  EXPECT_EQ(R.Kind, "MessageBox");
  EXPECT_EQ(R.Text, "JPGファイルがありません");
  EXPECT_EQ(R.Caption, "情報");
  EXPECT_EQ(R.Flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_FALSE(std::filesystem::exists(T.Path("Preview")));
  EXPECT_EQ(F->ProgressBar1->Max(), 100);
  EXPECT_EQ(F->Label3->Caption(), "");
}

// The list is read when the folder is set: the same text again reads nothing, the same
// folder in other letter case (a link of that name here) reads it anew. Either choice
// clears the progress.
TEST_F(PreviewMaker, SameFolderTextIsNotReadAgain) {
  AddPicture("a.jpg", 20, 20);
  ChooseFolder(T.Dir);
  Run();
  EXPECT_EQ(F->Label3->Caption(), "(1/1)");
  EXPECT_EQ(F->ProgressBar1->Max(), 0);
  EXPECT_EQ(F->ProgressBar1->Position(), 0);

  AddPicture("b.jpg", 20, 20);
  ChooseFolder(T.Dir);
  EXPECT_EQ(F->Label3->Caption(), "");
  Run();
  EXPECT_EQ(F->Label3->Caption(), "(1/1)");
  EXPECT_FALSE(std::filesystem::exists(PreviewOf("b.jpg")));

  const std::string Other = T.Path("PICS");
  std::filesystem::create_directory(Other);
  AddPicture("PICS/a.jpg", 20, 20);
  const std::string Lower = T.Path("pics");
  std::filesystem::create_directory_symlink(Other, Lower);
  ChooseFolder(Other);
  ChooseFolder(Lower);
  AddPicture("PICS/b.jpg", 20, 20);
  ChooseFolder(Other);
  Run();
  EXPECT_EQ(F->Label3->Caption(), "(2/2)");
  EXPECT_TRUE(std::filesystem::exists(T.Path("PICS/Preview/b.jpg")));
}

// Pictures too small for the ratio still get a preview of one pixel per dimension.
TEST_F(PreviewMaker, TinyPictureGetsAOnePixelPreview) {
  AddPicture("dot.jpg", 1, 1);
  AddPicture("thin.jpg", 9, 400);
  F->ComboBox1->SetItemIndex(4);
  ChooseFolder(T.Dir);
  Run();
  ASSERT_TRUE(Messages().empty());
  TJpegFacts Dot = ReadFacts(ReadFile(PreviewOf("dot.jpg")));
  EXPECT_EQ(Dot.Width, 1);
  EXPECT_EQ(Dot.Height, 1);
  TJpegFacts Thin = ReadFacts(ReadFile(PreviewOf("thin.jpg")));
  EXPECT_EQ(Thin.Width, 1);
  EXPECT_EQ(Thin.Height, 40);
}

// No messages are handled during a run, yet the progress text and the bar are painted
// after every file.
class TPaintLog : public QObject {
 public:
  std::function<void()> OnPaint;
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Paint && OnPaint) OnPaint();
    return QObject::eventFilter(O, E);
  }
};

TEST_F(PreviewMaker, ProgressIsPaintedFileByFile) {
  for (const char* N : {"1.jpg", "2.jpg", "3.jpg"}) AddPicture(N, 200, 150);
  ChooseFolder(T.Dir);
  PumpEvents(50);
  std::vector<std::string> Texts;
  std::vector<int> Positions;
  TPaintLog LabelLog, BarLog;
  LabelLog.OnPaint = [&] { Texts.push_back(F->Label3->Caption()); };
  BarLog.OnPaint = [&] { Positions.push_back(F->ProgressBar1->Position()); };
  WidgetOf(F->Label3)->installEventFilter(&LabelLog);
  WidgetOf(F->ProgressBar1)->installEventFilter(&BarLog);
  Run();
  WidgetOf(F->Label3)->removeEventFilter(&LabelLog);
  WidgetOf(F->ProgressBar1)->removeEventFilter(&BarLog);
  std::vector<std::string> Seen;
  for (const std::string& S : Texts)
    if (Seen.empty() || Seen.back() != S) Seen.push_back(S);
  EXPECT_EQ(Seen, (std::vector<std::string>{"(1/3)", "(2/3)", "(3/3)"}));
  EXPECT_NE(std::find(Positions.begin(), Positions.end(), 1), Positions.end());
  EXPECT_EQ(Positions.back(), 2);
}

TEST_F(PreviewMaker, QuitButtonClosesTheWindow) {
  QTest::mouseClick(WidgetOf(F->Button2), Qt::LeftButton);
  EXPECT_FALSE(F->Visible());
  EXPECT_TRUE(Dialogs.Requests.empty());
}

// The window system knows each program by its own name: the application's name is the
// executable's, and on a real X server Thumbsmith's window carries the class and the
// instance name "thumbsmith", not Merlo's.
TEST(PreviewMakerProgram, WindowSystemKnowsItAsThumbsmith) {
  EXPECT_EQ(QCoreApplication::applicationName(), QString("test_preview_maker"));
  if (QGuiApplication::platformName() != "xcb") return;
  pid_t Pid = fork();
  ASSERT_GE(Pid, 0);
  if (Pid == 0) {
    execl(THUMBSMITH_EXE, THUMBSMITH_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  // --sync waits until the window is mapped.
  auto Found = [](const std::string& Query) {
    return std::system(("xdotool search --sync --limit 1 --onlyvisible " + Query + " > /dev/null").c_str()) == 0;
  };
  EXPECT_TRUE(Found("--classname '^thumbsmith$'"));
  EXPECT_TRUE(Found("--class '^thumbsmith$'"));
  EXPECT_FALSE(std::system("xdotool search --class '^merlo$' > /dev/null") == 0);
  kill(Pid, SIGTERM);
  int Status = 0;
  waitpid(Pid, &Status, 0);
}

}  // namespace
