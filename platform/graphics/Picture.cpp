// Graphics in general, the picture with its file-extension registry, and file access.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "GraphicsInternal.h"
#include "Jpeg.h"

namespace graphics_detail {

namespace {
// Owns one file descriptor and closes it when destroyed, unless it is negative or was released;
// copying is deleted so that only one owner ever closes it.
class TFd {
 public:
  explicit TFd(int F) : FFd(F) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }
  // Hands the descriptor to the caller and leaves -1, so the destructor no longer closes it;
  // WriteFileBytes uses this to close by hand and see whether close failed.
  int Release() {
    int F = FFd;
    FFd = -1;
    return F;
  }

 private:
  int FFd;
};
}  // namespace

// Reads a whole regular file into memory. A failed open, fstat or read, or a path that is not a
// regular file, throws EFOpenError; running out of memory throws EOutOfMemory. Example: a
// 1000-byte file gets a 1001-byte buffer, one read returns 1000, the next returns 0, and the
// buffer is cut back to 1000.
std::vector<BYTE> ReadFileBytes(const std::string& FileName) {
  auto Fail = [&] { return EFOpenError(Format(Consts::SFOpenError, FileName)); };
  // Non-blocking, so that a named pipe cannot stall the open; only regular files are read.
  TFd F(::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (F.Get() < 0) throw Fail();
  struct stat St {};
  if (::fstat(F.Get(), &St) != 0 || !S_ISREG(St.st_mode)) throw Fail();
  std::vector<BYTE> Data;
  try {
    // One byte more than the file's size: the read that fills it shows the file has grown,
    // so a file read whole lands in one buffer that is never copied.
    const size_t Want = static_cast<size_t>(St.st_size) + 1;
    Data.reserve(Want);
    Prefault(Data.data(), Data.capacity());
    Data.resize(Want);
    size_t Done = 0;
    for (;;) {
      // Each time the buffer is full it grows by another 65536 bytes, until a read returns 0.
      if (Done == Data.size()) Data.resize(Data.size() + 65536);  // the file has grown
      ssize_t N = ::read(F.Get(), Data.data() + Done, Data.size() - Done);
      // A read interrupted by a signal is retried rather than taken as a failure.
      if (N < 0 && errno == EINTR) continue;
      if (N < 0) throw Fail();
      if (N == 0) break;
      Done += static_cast<size_t>(N);
    }
    Data.resize(Done);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(Consts::SOutOfMemory);
  }
  return Data;
}

// Creates or truncates the file and writes Size bytes, looping over partial writes; a failed or
// zero-byte write, or a failed close, removes the partly written file and throws EFCreateError.
void WriteFileBytes(const std::string& FileName, const BYTE* Data, size_t Size) {
  auto Fail = [&] { return EFCreateError(Format(Consts::SFCreateError, FileName)); };
  TFd F(::open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (F.Get() < 0) throw Fail();
  size_t Done = 0;
  while (Done < Size) {
    ssize_t N = ::write(F.Get(), Data + Done, Size - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      ::unlink(FileName.c_str());
      throw Fail();
    }
    Done += static_cast<size_t>(N);
  }
  if (::close(F.Release()) != 0) {
    ::unlink(FileName.c_str());
    throw Fail();
  }
}

}  // namespace graphics_detail

// ---------------------------------------------------------------------------
// TGraphic

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::Progress(TProgressStage Stage, BYTE PercentDone, bool RedrawNow, const TRect& R,
                        const std::string& Msg) {
  if (OnProgress) OnProgress(this, Stage, PercentDone, RedrawNow, R, Msg);
}

// ---------------------------------------------------------------------------
// TPicture

namespace {
// The registered file formats, by extension without the dot, letter case ignored.
std::unique_ptr<TGraphic> NewGraphicFor(const std::string& Ext) {
  if (TCaseLess::Equal(Ext, "jpg") || TCaseLess::Equal(Ext, "jpeg")) return std::make_unique<TJPEGImage>();
  if (TCaseLess::Equal(Ext, "bmp")) return std::make_unique<TBitmap>();
  return nullptr;
}

std::string ExtensionOf(const std::string& FileName) {
  // Searching for the last dot or slash keeps a dot in a directory name from counting:
  // "pics.old/scan" gives an empty extension, while "scan.JPG" gives "JPG".
  size_t Dot = FileName.find_last_of("./");
  if (Dot == std::string::npos || FileName[Dot] != '.') return std::string();
  return FileName.substr(Dot + 1);
}
}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

// Replaces and destroys the current graphic, then routes the new one's change and progress events
// through this picture; Changed fires even when G is null.
void TPicture::Adopt(std::unique_ptr<TGraphic> G) {
  FGraphic = std::move(G);
  if (FGraphic) {
    FGraphic->OnChange = [this](TObject*) { Changed(); };
    FGraphic->OnProgress = [this](TObject* Sender, TProgressStage Stage, BYTE Percent, bool RedrawNow,
                                  const TRect& R, const std::string& Msg) {
      if (OnProgress) OnProgress(Sender, Stage, Percent, RedrawNow, R, Msg);
    };
  }
  Changed();
}

void TPicture::SetGraphic(TGraphic* Value) {
  // The picture keeps its own copy, made by NewInstance and Assign, so the caller still owns
  // Value; passing the current graphic changes nothing.
  if (Value == FGraphic.get()) return;
  if (Value == nullptr) {
    Adopt(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> G(Value->NewInstance());
  G->Assign(Value);
  Adopt(std::move(G));
}

void TPicture::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    SetGraphic(nullptr);
  } else if (auto* P = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(P->Graphic());
  } else if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(G);
  } else {
    TPersistent::Assign(Source);
  }
}

TBitmap* TPicture::Bitmap() {
  // Any graphic that is not a bitmap, or no graphic at all, is replaced by a new empty TBitmap,
  // discarding what was there.
  if (dynamic_cast<TBitmap*>(FGraphic.get()) == nullptr) Adopt(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::LoadFromFile(const std::string& FileName) {
  std::string Ext = ExtensionOf(FileName);
  std::unique_ptr<TGraphic> G = NewGraphicFor(Ext);
  if (!G) throw EInvalidGraphic(Format(Consts::SUnknownExtension, Ext));
  // Loaded apart from the current graphic, which stays when loading fails.
  G->LoadFromFile(FileName);
  Adopt(std::move(G));
}

void TPicture::SaveToFile(const std::string& FileName) {
  // With no graphic, nothing is written and no file is created.
  if (FGraphic) FGraphic->SaveToFile(FileName);
}
