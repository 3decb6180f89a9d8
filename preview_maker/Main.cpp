#include "Main.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>

#include "Consts.h"
#include "Dialogs.h"
#include "Jpeg.h"
#include "StretchDrawDIB.h"
#include "WinUser.h"

extern const char* const PreviewMaker_Main_dfm;

TForm1* Form1 = nullptr;

namespace {

// The reduction factors of the ratio items "50%" to "10%", as the nearest doubles.
constexpr std::array<double, 5> Factors = {0.5, 0.4, 0.3, 0.2, 0.1};

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the reduced size is taken in extended precision");

// A dimension of the reduced picture: the pixel count times the factor in extended
// precision, truncated (640 at 30 % gives 191, since 0.3 as a double lies just below
// three tenths). At least one pixel, so that every preview written holds a picture.
int ReducedSize(int Pixels, double Factor) {
  const int N = static_cast<int>(static_cast<long double>(Pixels) * static_cast<long double>(Factor));
  return N < 1 ? 1 : N;
}

// Folder and name with a delimiter between them, unless the folder already ends with one.
std::string JoinPath(const std::string& Folder, const std::string& Name) {
  if (IsPathDelimiter(Folder, static_cast<int>(Folder.size()))) return Folder + Name;
  return Folder + PathDelim + Name;
}

// Writes the encoded preview beside its place under a temporary name, flushes it to the
// disk and renames it over the final name: a failed or interrupted save never leaves a
// damaged file in place of a good preview. Failures are the create error of FileName;
// a read-only preview is refused as a direct create refuses it, and stays.
void SavePreview(TJPEGImage* Jpeg, const std::string& FileName) {
  const std::string Temp = ExtractFilePath(FileName) + ".thumbsmith-" + IntToStr(getpid()) + ".tmp";
  auto CreateError = [&] { return EFCreateError(Format(Consts::SFCreateError, FileName)); };
  const Integer Attr = FileGetAttr(FileName);
  if (Attr != -1 && (Attr & faReadOnly) != 0) throw CreateError();
  try {
    Jpeg->SaveToFile(Temp);
  } catch (const EFCreateError&) {
    ::unlink(Temp.c_str());
    throw CreateError();
  }
  // A file system that cannot flush on request is no failure; an input/output error is.
  bool Flushed = true;
  const int Fd = ::open(Temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd >= 0) {
    if (::fdatasync(Fd) != 0 && errno != EINVAL && errno != ENOSYS) Flushed = false;
    ::close(Fd);
  }
  if (!Flushed || std::rename(Temp.c_str(), FileName.c_str()) != 0) {
    ::unlink(Temp.c_str());
    throw CreateError();
  }
}

}  // namespace

MERLO_FORM_INFO(TForm1, "TForm", TFORM1_PUBLISHED)

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  // The description holds a file list.
  RegisterFileListClasses();
  InitForm(Info(), PreviewMaker_Main_dfm, "Main.dfm");
}

void TForm1::FormCreate(TObject* /*Sender*/) { ComboBox1->SetItemIndex(0); }

void TForm1::EllipsisEdit1EllipsisClick(TObject* /*Sender*/) {
  std::string Folder;
  if (!BrowseForFolder("ＪＰＥＧファイルのある場所を指定してください", Folder)) return;
  EllipsisEdit1->SetText(Folder);
  Button1->SetEnabled(!Folder.empty());
  FileList1->SetDirectory(Folder);
  Label3->SetCaption("");
  ProgressBar1->SetPosition(0);
}

void TForm1::Button2Click(TObject* /*Sender*/) { Close(); }

void TForm1::Button1Click(TObject* /*Sender*/) {
  TStringList* Files = FileList1->Files();
  const int N = Files->Count();
  if (N == 0) {
    MessageBeep(0);
    MessageDlg("JPGファイルがありません", mtInformation, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(N - 1);
  ProgressBar1->SetPosition(0);
  const double Factor = Factors.at(static_cast<size_t>(ComboBox1->ItemIndex()));
  const std::string Folder = FileList1->Directory();
  const std::string PreviewFolder = JoinPath(Folder, "Preview");
  // A failure to make it shows as the create error of the first preview.
  if (!DirectoryExists(PreviewFolder)) CreateDir(PreviewFolder);

  std::unique_ptr<TJPEGImage, TObjectDeleter> Jpeg(new TJPEGImage);
  std::unique_ptr<TBitmap, TObjectDeleter> Full(new TBitmap);
  std::unique_ptr<TBitmap, TObjectDeleter> Reduced(new TBitmap);
  for (int I = 0; I < N; ++I) {
    Label3->SetCaption("(" + IntToStr(I + 1) + "/" + IntToStr(N) + ")");
    Jpeg->LoadFromFile(JoinPath(Folder, Files->Strings(I)));
    Full->Assign(Jpeg.get());
    const int H = ReducedSize(Full->Height(), Factor);
    const int W = ReducedSize(Full->Width(), Factor);
    Reduced->SetSize(W, H);
    StretchDrawDIB(Reduced->Canvas(), Rect(0, 0, W, H), Full.get());
    // The full-size pixels go before the next picture decodes.
    Full->Assign(nullptr);
    Jpeg->Assign(Reduced.get());
    Jpeg->SetProgressiveEncoding(true);
    Jpeg->SetCompressionQuality(30);
    Jpeg->Compress();
    SavePreview(Jpeg.get(), JoinPath(PreviewFolder, Files->Strings(I)));
    // No messages are handled during the run, so both are painted here and now.
    ProgressBar1->SetPosition(I);
    ProgressBar1->Repaint();
    Label3->Repaint();
  }
}
