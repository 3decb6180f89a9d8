// TJPEGImage over libjpeg's release-6 interface. Loading keeps the file's bytes and
// parses the header; decoding writes libjpeg's output rows straight into the bitmap's
// rows; encoding feeds the bitmap's rows to the compressor.
//
// libjpeg reports errors through error_exit, which here jumps back (longjmp) to the
// guarded call that entered the library; only plain data lives in the frames between,
// and the C++ exception is raised after the jump.
#include "Jpeg.h"

#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <jpeglib.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "GraphicsInternal.h"

using namespace graphics_detail;

struct TJPEGImage::TData {
  std::vector<BYTE> Bytes;
};

namespace {

struct TErrorMgr {
  jpeg_error_mgr Pub;
  jmp_buf Jump;
};

void ErrorExit(j_common_ptr C) { std::longjmp(reinterpret_cast<TErrorMgr*>(C->err)->Jump, 1); }

// Warnings (corrupt data, premature end of the data) are counted, never printed.
void EmitMessage(j_common_ptr C, int Level) {
  if (Level < 0) C->err->num_warnings++;
}

void OutputMessage(j_common_ptr) {}

void InitErrors(TErrorMgr& E) {
  jpeg_std_error(&E.Pub);
  E.Pub.error_exit = ErrorExit;
  E.Pub.emit_message = EmitMessage;
  E.Pub.output_message = OutputMessage;
}

// Runs Fn, a single call into libjpeg; false when libjpeg raised an error meanwhile.
template <class F>
bool Guarded(TErrorMgr& E, F&& Fn) {
  if (setjmp(E.Jump) != 0) return false;
  Fn();
  return true;
}

EJPEG JpegError(const TErrorMgr& E) { return EJPEG(Format(Consts::SJPEGError, E.Pub.msg_code)); }

struct TDecompress {
  jpeg_decompress_struct Info{};
  TErrorMgr Err{};
  bool Created = false;
  TDecompress() { InitErrors(Err); Info.err = &Err.Pub; }
  ~TDecompress() {
    if (Created) jpeg_destroy_decompress(&Info);
  }
  // Creates the decompressor on Data and reads the header; false on a libjpeg error.
  bool Open(const std::vector<BYTE>& Data) {
    if (!Guarded(Err, [&] { jpeg_create_decompress(&Info); })) return false;
    Created = true;
    return Guarded(Err, [&] {
      jpeg_mem_src(&Info, Data.data(), static_cast<unsigned long>(Data.size()));
      jpeg_read_header(&Info, TRUE);
    });
  }
};

struct TCompress {
  jpeg_compress_struct Info{};
  TErrorMgr Err{};
  bool Created = false;
  unsigned char* Out = nullptr;
  unsigned long OutSize = 0;
  TCompress() { InitErrors(Err); Info.err = &Err.Pub; }
  ~TCompress() {
    if (Created) jpeg_destroy_compress(&Info);
    std::free(Out);
  }
};

// The machine's physical memory and the memory the system can still give, in bytes, from
// /proc/meminfo; 0 where unknown.
struct TMemory {
  unsigned long long Total = 0, Available = 0;
};

TMemory SystemMemory() {
  std::ifstream F("/proc/meminfo");
  TMemory M;
  std::string Key;
  unsigned long long Value = 0;
  std::string Unit;
  while ((M.Total == 0 || M.Available == 0) && F >> Key >> Value) {
    std::getline(F, Unit);
    if (Key == "MemTotal:") M.Total = Value * 1024ull;
    if (Key == "MemAvailable:") M.Available = Value * 1024ull;
  }
  return M;
}

// Whether a decode may take the memory it needs: the output rows plus libjpeg's
// whole-image buffers (the coefficients of a multi-scan file, the pixels of two-pass
// colour quantisation). It may take neither more than half of the machine's memory nor
// more than the system can still give, so that a header alone cannot make it commit more.
bool DecodeFits(const jpeg_decompress_struct& D, TPixelFormat Format, bool MultiScan) {
  const unsigned long long Max = std::numeric_limits<size_t>::max();
  unsigned long long Need = static_cast<unsigned long long>(TBitmapImage::StrideFor(static_cast<int>(D.output_width), Format)) *
                            D.output_height;
  if (MultiScan)
    for (int C = 0; C < D.num_components; ++C)
      Need += static_cast<unsigned long long>(D.comp_info[C].width_in_blocks + 1) *
              (D.comp_info[C].height_in_blocks + 1) * DCTSIZE2 * sizeof(JCOEF);
  if (D.quantize_colors && D.out_color_components == 3)
    Need += static_cast<unsigned long long>(D.output_width) * D.output_height * 3;
  if (Need > Max / 2) return false;
  const TMemory M = SystemMemory();
  if (M.Total != 0 && Need > M.Total / 2) return false;
  return M.Available == 0 || Need < M.Available;
}

// The gray levels of a grayscale picture, as libjpeg's one-pass quantiser makes them for one
// component and 236 colours without dithering: 236 levels evenly spaced from black to
// white, level I being I x 255 / 235 rounded to nearest. A gray belongs to the first level
// whose bound it does not pass; the bound of level I is the midpoint (2I + 1) x 255 / 470
// between the exact levels I and I + 1, rounded to nearest with a half upward. These bounds
// lie above the midpoints of the rounded levels, so that some grays, even some that are
// levels themselves, go to the level below the nearest: the decode gives libjpeg's result.
constexpr int GrayLevels = 236;
constexpr BYTE GrayLevel(int I) { return static_cast<BYTE>((I * 255 + (GrayLevels - 1) / 2) / (GrayLevels - 1)); }
constexpr int GrayBound(int I) { return ((2 * I + 1) * 255 + (GrayLevels - 1)) / (2 * (GrayLevels - 1)); }

// The level of every gray by those bounds.
struct TGrayIndex {
  BYTE Of[256]{};
  constexpr TGrayIndex() {
    for (int V = 0, I = 0; V < 256; ++V) {
      while (V > GrayBound(I)) ++I;
      Of[V] = static_cast<BYTE>(I);
    }
  }
};
constexpr TGrayIndex GrayIndex;

// The same levels in arithmetic that runs on 16 grays at once: the smallest I with
// V <= GrayBound(I) is (470 V + 19) / 510, which for every gray equals (47 V + 1) / 51;
// the division is a 16-bit multiply-high by 41121 and a shift by 5, exact for numerators
// up to 47 x 255 + 1. The assertion holds the arithmetic to the table.
constexpr BYTE GrayIndexByArithmetic(unsigned V) { return static_cast<BYTE>((((47 * V + 1) * 41121u) >> 16) >> 5); }
constexpr bool ArithmeticGivesTheIndex() {
  for (unsigned V = 0; V < 256; ++V)
    if (GrayIndexByArithmetic(V) != GrayIndex.Of[V]) return false;
  return true;
}
static_assert(ArithmeticGivesTheIndex());

// Maps N grays in place to their levels: a table lookup per pixel costs more than the
// rest of the decode can spare, so the grays go 16 at a time where the processor can.
void MapToGrayLevels(BYTE* P, size_t N) {
  size_t I = 0;
#ifdef __SSE2__
  const __m128i Zero = _mm_setzero_si128(), Times = _mm_set1_epi16(47), One = _mm_set1_epi16(1),
                Inverse = _mm_set1_epi16(static_cast<short>(41121));
  auto Levels = [&](__m128i V) { return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(V, Times), One), Inverse), 5); };
  for (; I + 16 <= N; I += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + I));
    const __m128i Out = _mm_packus_epi16(Levels(_mm_unpacklo_epi8(V, Zero)), Levels(_mm_unpackhi_epi8(V, Zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(P + I), Out);
  }
#endif
  for (; I < N; ++I) P[I] = GrayIndex.Of[P[I]];
}

// Maps the pages of a decoded picture's rows ahead of the rows decoded, on a thread of its
// own: the first touch of fresh memory (the system's zeroing, and on a virtual machine the
// host's own mapping, which for the first picture of a process can cost half as much again
// as the decode) then runs beside the decoder instead of inside it, while a picture that
// fails early has still committed only the rows just ahead. The thread maps 2 MB at a time:
// the system lets a new allocation of the decoder's wait while pages are being mapped, so
// it never waits long. Where no thread can be started, the decoder maps 8 MB at a time.
class TRowMapper {
 public:
  explicit TRowMapper(const TBitmapImage& Image)
      : FImage(Image), FStep(RowsOf(Image, size_t{2} << 20)), FAhead(RowsOf(Image, size_t{16} << 20)) {
    // A picture within the distance ahead is mapped by the decoder.
    if (Image.Height <= FAhead) return;
    FWanted = FAhead;
    try {
      FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
  }
  ~TRowMapper() {
    if (!FThread.joinable()) return;
    {
      std::lock_guard<std::mutex> L(FLock);
      FStop = true;
    }
    FWake.notify_one();
    FThread.join();
  }
  TRowMapper(const TRowMapper&) = delete;
  TRowMapper& operator=(const TRowMapper&) = delete;

  // The decoder is about to write its rows from Decoded on.
  void Reached(int Decoded) {
    if (!FThread.joinable()) {
      if (Decoded + 16 > FMapped && FMapped < FImage.Height) {
        const int Band = RowsOf(FImage, size_t{8} << 20);
        FImage.PrefaultRows(FMapped, FMapped + Band);
        FMapped += Band;
      }
      return;
    }
    // Asked for in whole steps, so that the thread is woken once a step.
    const int Want = std::min(FImage.Height, (Decoded + FAhead + FStep - 1) / FStep * FStep);
    {
      std::lock_guard<std::mutex> L(FLock);
      if (Want <= FWanted) return;
      FWanted = Want;
    }
    FWake.notify_one();
  }

 private:
  static int RowsOf(const TBitmapImage& Image, size_t Bytes) {
    return std::max(1, static_cast<int>(Bytes / std::max<size_t>(1, Image.Stride)));
  }

  void Run() {
    std::unique_lock<std::mutex> L(FLock);
    for (;;) {
      FWake.wait(L, [this] { return FStop || FMapped < FWanted; });
      if (FStop) return;
      const int From = FMapped, To = std::min(FImage.Height, FMapped + FStep);
      L.unlock();
      FImage.PrefaultRows(From, To);
      L.lock();
      FMapped = To;
    }
  }

  const TBitmapImage& FImage;
  const int FStep;   // rows of 2 MB
  const int FAhead;  // rows of 16 MB
  int FMapped = 0;   // rows whose pages are mapped
  int FWanted = 0;   // rows whose pages the decoder will want soon
  bool FStop = false;
  std::mutex FLock;
  std::condition_variable FWake;
  std::thread FThread;
};

}  // namespace

// ---------------------------------------------------------------------------
// Decoding with progress

namespace {

struct TDecodeState;

struct TProgressMgr {
  jpeg_progress_mgr Pub;
  TDecodeState* State;
};

// Reports running progress at most every 500 ms and only when the whole percentage
// changed; a handler's exception is kept and re-raised once libjpeg has been left.
struct TDecodeState {
  std::function<void(BYTE Percent, int Rows)> Report;
  std::chrono::steady_clock::time_point Last;
  int LastPercent = 0;
  std::exception_ptr Pending;
  TErrorMgr* Err = nullptr;

  void Poll(j_decompress_ptr D) {
    auto Now = std::chrono::steady_clock::now();
    if (Now - Last < std::chrono::milliseconds(500)) return;
    const jpeg_progress_mgr* P = D->progress;
    double Pass = P->pass_limit > 0 ? static_cast<double>(P->pass_counter) / static_cast<double>(P->pass_limit) : 0.0;
    int Total = P->total_passes > 0 ? P->total_passes : 1;
    int Percent = static_cast<int>((P->completed_passes + std::min(Pass, 1.0)) * 100.0 / Total);
    Percent = std::clamp(Percent, 0, 100);
    if (Percent == LastPercent) return;
    LastPercent = Percent;
    Last = Now;  // the handler's own time counts toward the next interval
    Report(static_cast<BYTE>(Percent), static_cast<int>(D->output_scanline));
  }
};

void ProgressMonitor(j_common_ptr C) {
  auto* M = reinterpret_cast<TProgressMgr*>(C->progress);
  TDecodeState* S = M->State;
  if (S->Pending) return;
  bool Failed = false;
  try {
    S->Poll(reinterpret_cast<j_decompress_ptr>(C));
  } catch (...) {
    S->Pending = std::current_exception();
    Failed = true;
  }
  if (Failed) std::longjmp(S->Err->Jump, 1);
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

bool TJPEGImage::Empty() const {
  bool NoData = !FData || FData->Bytes.empty();
  return NoData && (!FBitmap || FBitmap->Empty());
}

const std::vector<BYTE>& TJPEGImage::Data() const {
  static const std::vector<BYTE> None;
  return FData ? FData->Bytes : None;
}

void TJPEGImage::LoadData(std::shared_ptr<TData> Data) {
  int W = 0, H = 0;
  bool Gray = false, Progressive = false;
  if (!Data->Bytes.empty()) {
    TDecompress D;
    if (!D.Open(Data->Bytes)) throw JpegError(D.Err);
    W = static_cast<int>(D.Info.image_width);
    H = static_cast<int>(D.Info.image_height);
    Gray = D.Info.jpeg_color_space == JCS_GRAYSCALE;
    Progressive = D.Info.progressive_mode != 0;
  }
  // The header is good: the picture is replaced.
  ++FGeneration;
  FData = std::move(Data);
  FBitmap.reset();
  FDecoding = false;
  FDecodeFailed = false;
  FWidth = W;
  FHeight = H;
  FGrayscale = Gray;
  FProgressiveEncoding = Progressive;
  Changed();
}

void TJPEGImage::LoadFromFile(const std::string& FileName) {
  auto Data = std::make_shared<TData>();
  Data->Bytes = ReadFileBytes(FileName);
  LoadData(std::move(Data));
}

void TJPEGImage::LoadFromStream(std::istream& Stream) {
  auto Data = std::make_shared<TData>();
  Data->Bytes.assign(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
  LoadData(std::move(Data));
}

TBitmap* TJPEGImage::Bitmap() {
  DIBNeeded();
  return FBitmap.get();
}

void TJPEGImage::DIBNeeded() {
  // Data of zero bytes (an empty file) has no picture to decode: the decode fails with
  // libjpeg's empty-input error, as for any file that is no readable JPEG.
  if (FBitmap || FDecoding || FDecodeFailed || !FData) return;
  Decode();
}

void TJPEGImage::Decode() {
  // Kept for the whole decode, whatever a progress handler does to this picture.
  std::shared_ptr<TData> Data = FData;
  const unsigned Generation = FGeneration;
  FDecoding = true;
  FBitmap = std::make_unique<TBitmap>();
  std::shared_ptr<TBitmapImage> Image;
  bool Done = false;
  auto Finish = [&](bool Ok) {
    if (Generation == FGeneration) {
      FDecoding = false;
      FDecodeFailed = !Ok;
    }
  };
  const auto Started = std::chrono::steady_clock::now();
  try {
    Progress(psStarting, 0, false, Rect(0, 0, 0, 0));
    TDecompress D;
    if (!D.Open(Data->Bytes)) throw JpegError(D.Err);
    D.Info.dct_method = JDCT_ISLOW;
    D.Info.do_block_smoothing = TRUE;
    const bool Gray = D.Info.jpeg_color_space == JCS_GRAYSCALE || D.Info.num_components == 1;
    const bool Quantize = Gray || DisplayBitsPerPixel() <= 8;
    if (Gray) {
      // Decoded as 8-bit gray and mapped in place to the 236 levels of libjpeg's own
      // undithered quantisation: the same result at less cost than libjpeg's quantising
      // pass, which goes through a buffer of its own.
      D.Info.out_color_space = JCS_GRAYSCALE;
    } else if (Quantize) {
      D.Info.quantize_colors = TRUE;
      D.Info.desired_number_of_colors = 236;
      D.Info.out_color_space = JCS_RGB;
    } else {
      D.Info.out_color_space = JCS_EXT_BGR;
    }
    bool MultiScan = false;
    if (!Guarded(D.Err, [&] {
          jpeg_calc_output_dimensions(&D.Info);
          MultiScan = jpeg_has_multiple_scans(&D.Info);
        }))
      throw JpegError(D.Err);
    const TPixelFormat Format = Quantize ? pf8bit : pf24bit;
    if (!DecodeFits(D.Info, Format, MultiScan)) throw EOutOfMemory(Consts::SOutOfMemory);
    // The rows' pages are mapped by a row mapper, ahead of the decoder.
    Image = std::make_shared<TBitmapImage>(static_cast<int>(D.Info.output_width), static_cast<int>(D.Info.output_height),
                                           Format, false);
    // Drawn as far as decoded while the decode goes on (unless a handler has meanwhile
    // given this object another picture).
    if (Generation == FGeneration) FBitmap->SetImage(Image);

    TDecodeState State;
    State.Err = &D.Err;
    State.Last = Started;
    const int W = Image->Width;
    State.Report = [this, W](BYTE Percent, int Rows) { Progress(psRunning, Percent, true, Rect(0, 0, W, Rows)); };
    TProgressMgr Mgr{};
    Mgr.Pub.progress_monitor = ProgressMonitor;
    Mgr.State = &State;
    D.Info.progress = &Mgr.Pub;
    auto Check = [&](bool Ok) {
      if (State.Pending) std::rethrow_exception(State.Pending);
      if (!Ok) throw JpegError(D.Err);
    };

    Check(Guarded(D.Err, [&] { jpeg_start_decompress(&D.Info); }));
    // Started once libjpeg has made its own buffers, which it does not wait for.
    TRowMapper Mapper(*Image);
    std::vector<TColor>& Pal = Image->Palette.Colors;
    if (Gray) {
      for (int I = 0; I < GrayLevels; ++I) {
        const BYTE V = GrayLevel(I);
        Pal.push_back(RGB(V, V, V));
      }
    } else if (Quantize) {
      for (int I = 0; I < D.Info.actual_number_of_colors; ++I)
        Pal.push_back(RGB(D.Info.colormap[0][I], D.Info.colormap[1][I], D.Info.colormap[2][I]));
    }
    std::vector<JSAMPROW> Rows(static_cast<size_t>(Image->Height));
    for (int Y = 0; Y < Image->Height; ++Y) Rows[static_cast<size_t>(Y)] = Image->Row(Y);
    while (D.Info.output_scanline < D.Info.output_height) {
      JDIMENSION Got = 0;
      JDIMENSION At = D.Info.output_scanline;
      Mapper.Reached(static_cast<int>(At));
      Check(Guarded(D.Err, [&] { Got = jpeg_read_scanlines(&D.Info, &Rows[At], D.Info.output_height - At); }));
      if (Got == 0) break;
      // Given their levels before the next call, whose progress report may draw these rows.
      if (Gray)
        for (JDIMENSION Y = At; Y < At + Got; ++Y) MapToGrayLevels(Rows[Y], static_cast<size_t>(Image->Width));
    }
    Check(Guarded(D.Err, [&] { jpeg_finish_decompress(&D.Info); }));
    Done = true;
  } catch (const std::bad_alloc&) {
    Finish(false);
    Progress(psEnding, 0, false, Rect(0, 0, 0, 0));
    throw EOutOfMemory(Consts::SOutOfMemory);
  } catch (...) {
    Finish(false);
    Progress(psEnding, 0, false, Rect(0, 0, 0, 0));
    throw;
  }
  Finish(Done);
  Progress(psEnding, 100, false, Rect(0, 0, Image ? Image->Width : 0, Image ? Image->Height : 0));
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& R) {
  DIBNeeded();
  if (FBitmap && !FBitmap->Empty()) FBitmap->Draw(ACanvas, R);
}

// ---------------------------------------------------------------------------
// Encoding

void TJPEGImage::Assign(TPersistent* Source) {
  if (auto* J = dynamic_cast<TJPEGImage*>(Source)) {
    if (J == this) return;
    ++FGeneration;
    FData = J->FData;
    FBitmap.reset();
    if (J->FBitmap && !J->FDecoding) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->Assign(J->FBitmap.get());
    }
    FDecodeFailed = J->FDecodeFailed;
    FDecoding = false;
    FWidth = J->FWidth;
    FHeight = J->FHeight;
    FGrayscale = J->FGrayscale;
    FQuality = J->FQuality;
    FProgressiveEncoding = J->FProgressiveEncoding;
    Changed();
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    ++FGeneration;
    FData.reset();
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->Assign(B);
    FDecodeFailed = false;
    FDecoding = false;
    FWidth = FBitmap->Width();
    FHeight = FBitmap->Height();
    FGrayscale = false;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TJPEGImage::SetCompressionQuality(int Value) { FQuality = std::clamp(Value, 1, 100); }

void TJPEGImage::SetProgressiveEncoding(bool Value) { FProgressiveEncoding = Value; }

void TJPEGImage::JPEGNeeded() {
  if (!FData && FBitmap) Compress();
}

void TJPEGImage::Compress() {
  try {
    EncodeBitmap();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(Consts::SOutOfMemory);
  }
}

void TJPEGImage::EncodeBitmap() {
  auto Data = std::make_shared<TData>();
  std::shared_ptr<TBitmapImage> Image = FBitmap ? FBitmap->Image() : nullptr;
  if (Image && Image->Width > 0 && Image->Height > 0) {
    TCompress C;
    auto Fail = [&] { return JpegError(C.Err); };
    if (!Guarded(C.Err, [&] { jpeg_create_compress(&C.Info); })) throw Fail();
    C.Created = true;
    const bool Indexed = Image->PixelFormat == pf8bit;
    C.Info.image_width = static_cast<JDIMENSION>(Image->Width);
    C.Info.image_height = static_cast<JDIMENSION>(Image->Height);
    C.Info.input_components = 3;
    C.Info.in_color_space = Indexed ? JCS_RGB : JCS_EXT_BGR;
    const int Quality = FQuality;
    const bool Progressive = FProgressiveEncoding;
    if (!Guarded(C.Err, [&] {
          jpeg_mem_dest(&C.Info, &C.Out, &C.OutSize);
          jpeg_set_defaults(&C.Info);
          jpeg_set_quality(&C.Info, Quality, TRUE);
          if (Progressive) jpeg_simple_progression(&C.Info);
          C.Info.write_JFIF_header = TRUE;
          jpeg_start_compress(&C.Info, TRUE);
        }))
      throw Fail();
    if (Indexed) {
      // Palette indexes become red, green, blue one row at a time.
      BYTE Lut[256][3] = {};
      for (size_t I = 0; I < Image->Palette.Colors.size() && I < 256; ++I) {
        TColor Col = Image->Palette.Colors[I];
        Lut[I][0] = GetRValue(Col);
        Lut[I][1] = GetGValue(Col);
        Lut[I][2] = GetBValue(Col);
      }
      std::vector<BYTE> Line(3 * static_cast<size_t>(Image->Width));
      JSAMPROW Row = Line.data();
      for (int Y = 0; Y < Image->Height; ++Y) {
        const BYTE* Src = Image->Row(Y);
        for (int X = 0; X < Image->Width; ++X) std::memcpy(&Line[3 * static_cast<size_t>(X)], Lut[Src[X]], 3);
        if (!Guarded(C.Err, [&] { jpeg_write_scanlines(&C.Info, &Row, 1); })) throw Fail();
      }
    } else {
      std::vector<JSAMPROW> Rows(static_cast<size_t>(Image->Height));
      for (int Y = 0; Y < Image->Height; ++Y) Rows[static_cast<size_t>(Y)] = Image->Row(Y);
      while (C.Info.next_scanline < C.Info.image_height) {
        JDIMENSION At = C.Info.next_scanline;
        if (!Guarded(C.Err, [&] { jpeg_write_scanlines(&C.Info, &Rows[At], C.Info.image_height - At); })) throw Fail();
      }
    }
    if (!Guarded(C.Err, [&] { jpeg_finish_compress(&C.Info); })) throw Fail();
    Data->Bytes.assign(C.Out, C.Out + C.OutSize);
  }
  FData = std::move(Data);
}

void TJPEGImage::SaveToStream(std::ostream& Stream) {
  JPEGNeeded();
  const std::vector<BYTE>& B = Data();
  Stream.write(reinterpret_cast<const char*>(B.data()), static_cast<std::streamsize>(B.size()));
}

void TJPEGImage::SaveToFile(const std::string& FileName) {
  // Encoded in memory first: an encoding error leaves no file behind.
  JPEGNeeded();
  const std::vector<BYTE>& B = Data();
  WriteFileBytes(FileName, B.data(), B.size());
}
