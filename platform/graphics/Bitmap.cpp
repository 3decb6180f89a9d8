// Bitmaps: pixel storage shared between copies until one of them changes, the canvas on
// their pixels, device-independent copies, .bmp files and compiled-in resources.
#include <QBuffer>
#include <QImageReader>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "GraphicsInternal.h"
#include "Jpeg.h"

using namespace graphics_detail;

// ---------------------------------------------------------------------------
// TBitmapImage

namespace {
// Large images are mapped from the system in huge pages where it offers them: a decoded
// picture is written once from top to bottom, and small pages would make the first
// touch of every 4 KB cost more than decoding it.
constexpr size_t HugePage = size_t{2} << 20;
// Smaller blocks come from calloc and larger ones from mmap; TImageFree compares the size with
// this same threshold to pick free or munmap.
constexpr size_t MapFrom = size_t{4} << 20;

BYTE* AllocateZeroed(size_t Size, bool Prefaulted) {
  if (Size < MapFrom) return static_cast<BYTE*>(std::calloc(1, Size));
  // Guards the addition below, where a Size near the top of size_t would wrap around.
  if (Size > std::numeric_limits<size_t>::max() - HugePage) return nullptr;
  // Mapping one extra huge page makes sure a huge-page-aligned start with Size bytes after it lies
  // inside the mapping.
  size_t Mapped = Size + HugePage;
  void* P = mmap(nullptr, Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (P == MAP_FAILED) return nullptr;
  // Keep the part that starts on a huge-page boundary.
  auto Start = reinterpret_cast<std::uintptr_t>(P);
  // Rounds up to the next 2 MB boundary, e.g. Start 0x7f0000301000 gives Aligned 0x7f0000400000,
  // so the head of 0xff000 bytes is unmapped and the tail is HugePage minus that head, 0x101000.
  std::uintptr_t Aligned = (Start + HugePage - 1) & ~(std::uintptr_t{HugePage} - 1);
  if (Aligned > Start) munmap(P, Aligned - Start);
  size_t Tail = (Start + Mapped) - (Aligned + Size);
  if (Tail > 0) munmap(reinterpret_cast<void*>(Aligned + Size), Tail);
  // Only a hint: the block is usable whether or not the system grants huge pages.
  madvise(reinterpret_cast<void*>(Aligned), Size, MADV_HUGEPAGE);
  // Fresh anonymous pages read as zero, so the block needs no clearing to be zeroed.
  if (Prefaulted) Prefault(reinterpret_cast<void*>(Aligned), Size);
  return reinterpret_cast<BYTE*>(Aligned);
}
}  // namespace

namespace graphics_detail {
// Rounds the start up and the end down to 4 KB pages, so only whole pages inside the block are
// populated; blocks under 1 MB, null pointers and systems without MADV_POPULATE_WRITE are left
// alone.
void Prefault(void* P, size_t Size) {
#ifdef MADV_POPULATE_WRITE
  constexpr size_t Page = 4096;
  if (P == nullptr || Size < (size_t{1} << 20)) return;
  auto Start = (reinterpret_cast<std::uintptr_t>(P) + Page - 1) & ~std::uintptr_t{Page - 1};
  auto End = (reinterpret_cast<std::uintptr_t>(P) + Size) & ~std::uintptr_t{Page - 1};
  if (End > Start) madvise(reinterpret_cast<void*>(Start), End - Start, MADV_POPULATE_WRITE);
#else
  (void)P;
  (void)Size;
#endif
}
}  // namespace graphics_detail

// Size must be the size given to AllocateZeroed, because it both chooses between free and munmap
// and gives the length to unmap, which is exactly the aligned part kept.
void TImageFree::operator()(BYTE* P) const {
  if (Size < MapFrom)
    std::free(P);
  else
    munmap(P, Size);
}

// Rows are padded to a multiple of 4 bytes, e.g. width 5 at 24 bits is 120 bits, so (120 + 31) /
// 32 * 4 = 16 bytes, and at 8 bits it is 8 bytes.
size_t TBitmapImage::StrideFor(int AWidth, TPixelFormat AFormat) {
  size_t Bits = static_cast<size_t>(AWidth) * (AFormat == pf8bit ? 8 : 24);
  return (Bits + 31) / 32 * 4;
}

// Negative sizes clamp to zero; a zero-sized image keeps its Stride but allocates no Bits.
TBitmapImage::TBitmapImage(int AWidth, int AHeight, TPixelFormat AFormat, bool Prefaulted)
    : Width(std::max(0, AWidth)), Height(std::max(0, AHeight)), PixelFormat(AFormat) {
  Stride = StrideFor(Width, AFormat);
  if (Width == 0 || Height == 0) return;
  // Rejects a Stride * Height product that would overflow size_t before anything is allocated.
  if (Stride > std::numeric_limits<size_t>::max() / static_cast<size_t>(Height))
    throw EOutOfMemory(Consts::SOutOfMemory);
  const size_t Size = Stride * static_cast<size_t>(Height);
  Bits = std::unique_ptr<BYTE, TImageFree>(AllocateZeroed(Size, Prefaulted), TImageFree{Size});
  if (!Bits) throw EOutOfMemory(Consts::SOutOfMemory);
}

// From is clamped to 0..Height and To to From..Height; a count under 1 MB makes Prefault do
// nothing.
void TBitmapImage::PrefaultRows(int From, int To) const {
  From = std::clamp(From, 0, Height);
  To = std::clamp(To, From, Height);
  Prefault(Row(From), static_cast<size_t>(To - From) * Stride);
}

// ---------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FImage ? FImage->Width : 0; }
int TBitmap::Height() const { return FImage ? FImage->Height : 0; }
bool TBitmap::Empty() const { return Width() == 0 || Height() == 0; }

// An empty bitmap has no handle, so the GetDIB and GetDIBSizes overloads that take a TBitmap see
// null.
HBITMAP TBitmap::Handle() const { return Empty() ? nullptr : FImage.get(); }

// Only an 8-bit bitmap with at least one palette colour has a palette handle.
HPALETTE TBitmap::Palette() const {
  if (FPixelFormat != pf8bit || !FImage || FImage->Palette.Colors.empty()) return nullptr;
  return &FImage->Palette;
}

// A static empty vector keeps the returned reference valid when there is no image.
const std::vector<TColor>& TBitmap::PaletteColors() const {
  static const std::vector<TColor> None;
  return FImage ? FImage->Palette.Colors : None;
}

void TBitmap::SetPaletteColors(const std::vector<TColor>& Colors) {
  if (!FImage) FImage = std::make_shared<TBitmapImage>(0, 0, FPixelFormat);
  TBitmapImage& Img = WritableImage();
  // Takes at most the first 256 colours and ignores the rest.
  Img.Palette.Colors.assign(Colors.begin(), Colors.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(Colors.size(), 256)));
  Changed();
}

// Copy on write: while another bitmap, a QImage from ImageOf or Draw's Keep shares the pixels, the
// first change gets a private copy with the same size, format and palette, so the other holders
// never see it.
TBitmapImage& TBitmap::WritableImage() {
  if (!FImage) {
    FImage = std::make_shared<TBitmapImage>(0, 0, FPixelFormat);
  } else if (FImage.use_count() > 1) {
    auto Copy = std::make_shared<TBitmapImage>(FImage->Width, FImage->Height, FImage->PixelFormat);
    // A zero-width image has no Bits to copy.
    if (Copy->Width > 0)
      for (int Y = 0; Y < Copy->Height; ++Y) std::memcpy(Copy->Row(Y), FImage->Row(Y), Copy->Stride);
    Copy->Palette = FImage->Palette;
    FImage = std::move(Copy);
  }
  return *FImage;
}

void TBitmap::SetImage(std::shared_ptr<TBitmapImage> Image) {
  FImage = std::move(Image);
  // A null image keeps the old pixel format.
  if (FImage) FPixelFormat = FImage->PixelFormat;
  Changed();
}

void TBitmap::Resize(int AWidth, int AHeight, TPixelFormat Format) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  // Asking for the current size and format changes nothing and fires no Changed.
  if (FImage && FImage->Width == AWidth && FImage->Height == AHeight && FImage->PixelFormat == Format) return;
  auto New = std::make_shared<TBitmapImage>(AWidth, AHeight, Format);
  if (FImage) New->Palette = FImage->Palette;
  // New pixels are white (the palette entry nearest white at 8 bits); the old ones stay
  // where both sizes overlap.
  BYTE Fill = 0xFF;
  if (Format == pf8bit) {
    // Picks the palette entry closest to white by the sum of its channel distances from 255, e.g.
    // {black, white} gives index 1; with an empty palette the fill is index 0.
    int Best = 0, BestD = std::numeric_limits<int>::max();
    for (size_t I = 0; I < New->Palette.Colors.size(); ++I) {
      TColor C = New->Palette.Colors[I];
      int D = (255 - GetRValue(C)) + (255 - GetGValue(C)) + (255 - GetBValue(C));
      if (D < BestD) BestD = D, Best = static_cast<int>(I);
    }
    Fill = static_cast<BYTE>(Best);
  }
  const size_t RowBytes = static_cast<size_t>(New->Width) * (Format == pf8bit ? 1 : 3);
  if (RowBytes > 0)
    for (int Y = 0; Y < New->Height; ++Y) std::memset(New->Row(Y), Fill, RowBytes);
  // Old pixels are kept only when the format does not change; otherwise the whole new image is
  // fill colour.
  if (RowBytes > 0 && FImage && FImage->Width > 0 && FImage->PixelFormat == Format) {
    int W = std::min(FImage->Width, AWidth), H = std::min(FImage->Height, AHeight);
    size_t Bytes = static_cast<size_t>(W) * (Format == pf8bit ? 1 : 3);
    for (int Y = 0; Y < H; ++Y) std::memcpy(New->Row(Y), FImage->Row(Y), Bytes);
  }
  FImage = std::move(New);
  FPixelFormat = Format;
  Changed();
}

// Each setter keeps the bitmap's current pixel format.
void TBitmap::SetWidth(int Value) { Resize(Value, Height(), FPixelFormat); }
void TBitmap::SetHeight(int Value) { Resize(Width(), Value, FPixelFormat); }
void TBitmap::SetSize(int AWidth, int AHeight) { Resize(AWidth, AHeight, FPixelFormat); }

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  // An empty bitmap has no pixels to convert, so it just gets a blank image of the same size in
  // the new format.
  if (Empty()) {
    FPixelFormat = Value;
    if (FImage) FImage = std::make_shared<TBitmapImage>(FImage->Width, FImage->Height, Value);
    Changed();
    return;
  }
  QImage Src = ImageOf(*this);
  auto New = std::make_shared<TBitmapImage>(FImage->Width, FImage->Height, Value);
  if (Value == pf24bit) {
    QImage C = Src.convertToFormat(QImage::Format_BGR888);
    for (int Y = 0; Y < New->Height; ++Y) std::memcpy(New->Row(Y), C.constScanLine(Y), 3 * static_cast<size_t>(New->Width));
  } else {
    // At 8 bits, Qt's colour table, built with threshold dithering, becomes the bitmap's palette.
    QImage C = Src.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    for (QRgb Q : C.colorTable()) New->Palette.Colors.push_back(RGB(qRed(Q), qGreen(Q), qBlue(Q)));
    for (int Y = 0; Y < New->Height; ++Y) std::memcpy(New->Row(Y), C.constScanLine(Y), static_cast<size_t>(New->Width));
  }
  FImage = std::move(New);
  FPixelFormat = Value;
  Changed();
}

// The canvas is made on first use and draws through a device context on this bitmap; each change
// on the canvas is passed on through Changed.
TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FDC = std::make_unique<TDeviceContext>(this);
    FCanvas = std::make_unique<TCanvas>();
    FCanvas->SetHandle(FDC.get());
    FCanvas->OnChange = [this](TObject*) { Changed(); };
  }
  return FCanvas.get();
}

void* TBitmap::ScanLine(int Row) {
  // Indexes outside 0..Height-1 throw instead of returning a pointer.
  if (Row < 0 || Row >= Height()) throw EInvalidGraphic(Format(Consts::SListIndexError, Row));
  // The row comes through WritableImage, so writing through the pointer changes only this bitmap.
  return WritableImage().Row(Row);
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentColor) return *FTransparentColor;
  if (Empty()) return clNone;
  // With no explicit colour, the bottom-left pixel is used: row Height-1 is the bottom row, stored
  // as B, G, R at 24 bits.
  const BYTE* Row = FImage->Row(FImage->Height - 1);
  if (FImage->PixelFormat == pf24bit) return RGB(Row[2], Row[1], Row[0]);
  // An index with no palette entry gives black.
  return Row[0] < FImage->Palette.Colors.size() ? FImage->Palette.Colors[Row[0]] : clBlack;
}

void TBitmap::SetTransparentColor(TColor Value) {
  FTransparentColor = Value;
  Changed();
}

void TBitmap::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    FImage.reset();
    Changed();
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    if (B == this) return;
    // The pixels are shared, not copied, until either bitmap is changed.
    FImage = B->FImage;
    FPixelFormat = B->FPixelFormat;
    FTransparentColor = B->FTransparentColor;
    SetTransparent(B->Transparent());
    Changed();
    return;
  }
  if (auto* J = dynamic_cast<TJPEGImage*>(Source)) {
    // A JPEG that gives no bitmap empties this one.
    TBitmap* Decoded = J->Bitmap();  // decodes unless done
    if (Decoded == nullptr) {
      FImage.reset();
      Changed();
    } else {
      Assign(Decoded);
    }
    return;
  }
  if (auto* P = dynamic_cast<TPicture*>(Source)) {
    // A picture hands on its graphic; a null graphic clears this bitmap through the null case
    // above.
    Assign(P->Graphic());
    return;
  }
  TGraphic::Assign(Source);
}

QImage ImageOf(const TBitmap& B) {
  if (B.Empty()) return QImage();
  // The image keeps a reference to the pixels; changing the bitmap copies them first.
  auto* Keep = new std::shared_ptr<TBitmapImage>(B.Image());
  auto Release = [](void* P) { delete static_cast<std::shared_ptr<TBitmapImage>*>(P); };
  const TBitmapImage& I = *B.Image();
  if (I.PixelFormat == pf24bit)
    return QImage(I.Row(0), I.Width, I.Height, static_cast<qsizetype>(I.Stride), QImage::Format_BGR888, Release, Keep);
  QImage Q(I.Row(0), I.Width, I.Height, static_cast<qsizetype>(I.Stride), QImage::Format_Indexed8, Release, Keep);
  QList<QRgb> Table;
  for (TColor C : I.Palette.Colors) Table.append(qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
  while (Table.size() < 256) Table.append(qRgb(0, 0, 0));
  Q.setColorTable(Table);
  return Q;
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& R) {
  if (ACanvas == nullptr || Empty()) return;
  TPixelSource S = SourceOf(*FImage);
  if (Transparent()) S.TransparentColor = TransparentColor();
  // Holding the image keeps the source alive and shared, so drawing into this bitmap's own canvas
  // copies the target instead of changing the source.
  std::shared_ptr<TBitmapImage> Keep = FImage;  // drawing onto itself copies the target first
  StretchToDC(ACanvas->Handle(), R, S, Rect(0, 0, Keep->Width, Keep->Height));
}

// ---------------------------------------------------------------------------
// .bmp files

void TBitmap::LoadFromFile(const std::string& FileName) {
  std::vector<BYTE> Data = ReadFileBytes(FileName);
  // A file with no bytes (missing or empty) clears the bitmap instead of throwing.
  if (Data.empty()) {
    FImage.reset();
    Changed();
    return;
  }
  // fromRawData does not copy, so Data must outlive the reader, as it does within this function.
  QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size()));
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::ReadOnly);
  // The data is always decoded as .bmp, whatever the file name says.
  QImageReader Reader(&Buffer, "bmp");
  QImage Q = Reader.read();
  if (Q.isNull()) throw EInvalidGraphic(Consts::SInvalidBitmap);
  std::shared_ptr<TBitmapImage> New;
  // 8-bit and 1-bit files become 8-bit with their colour table; every other format becomes 24-bit
  // BGR, and any alpha is lost.
  if (Q.format() == QImage::Format_Indexed8 || Q.format() == QImage::Format_Mono || Q.format() == QImage::Format_MonoLSB) {
    QImage C = Q.convertToFormat(QImage::Format_Indexed8);
    New = std::make_shared<TBitmapImage>(C.width(), C.height(), pf8bit);
    for (QRgb Rgb : C.colorTable()) New->Palette.Colors.push_back(RGB(qRed(Rgb), qGreen(Rgb), qBlue(Rgb)));
    for (int Y = 0; Y < New->Height; ++Y) std::memcpy(New->Row(Y), C.constScanLine(Y), static_cast<size_t>(New->Width));
  } else {
    QImage C = Q.convertToFormat(QImage::Format_BGR888);
    New = std::make_shared<TBitmapImage>(C.width(), C.height(), pf24bit);
    for (int Y = 0; Y < New->Height; ++Y) std::memcpy(New->Row(Y), C.constScanLine(Y), 3 * static_cast<size_t>(New->Width));
  }
  SetImage(std::move(New));
}

// Writes a 14-byte file header, then the info header and 256-entry colour table from GetDIB (8-bit
// only), then the rows bottom to top.
void TBitmap::SaveToFile(const std::string& FileName) {
  DWORD InfoSize = 0, ImageSize = 0;
  if (Empty()) throw EInvalidGraphic(Consts::SInvalidBitmap);
  GetDIBSizes(this, InfoSize, ImageSize);
  const DWORD FileHeader = 14;
  std::vector<BYTE> Out(static_cast<size_t>(FileHeader) + InfoSize + ImageSize);
  auto Put16 = [&](size_t At, unsigned V) { Out[At] = BYTE(V); Out[At + 1] = BYTE(V >> 8); };
  auto Put32 = [&](size_t At, DWORD V) { Put16(At, V & 0xFFFF); Put16(At + 2, V >> 16); };
  Out[0] = 'B';
  Out[1] = 'M';
  // Both fields are little-endian: file size at offset 2, pixel data offset at 10; bytes 6 to 9
  // stay zero from the vector's initial values.
  Put32(2, static_cast<DWORD>(Out.size()));
  Put32(10, FileHeader + InfoSize);
  // Palette() is null for 24-bit or palette-less bitmaps, and GetDIB then falls back to the
  // bitmap's own palette.
  GetDIB(this, Palette(), reinterpret_cast<BITMAPINFO*>(Out.data() + FileHeader), Out.data() + FileHeader + InfoSize);
  WriteFileBytes(FileName, Out.data(), Out.size());
}

// ---------------------------------------------------------------------------
// Resources

namespace {
struct TResource {
  int Width;
  int Height;
  // Pixels run top-down, row after row; the low byte of each value is blue and bits 16 to 23 are
  // red.
  std::vector<std::uint32_t> Pixels;
};
std::map<std::string, TResource, TCaseLess>& Resources() {
  static std::map<std::string, TResource, TCaseLess> R;
  return R;
}
}  // namespace

void RegisterBitmapResource(const std::string& Name, int Width, int Height, std::vector<std::uint32_t> RGBTopDown) {
  Resources()[Name] = TResource{Width, Height, std::move(RGBTopDown)};
}

void TBitmap::LoadFromResourceName(const std::string& Name) {
  auto It = Resources().find(Name);
  if (It == Resources().end()) throw EResNotFound(Format("リソース %s が見つかりません", Name));
  const TResource& R = It->second;
  auto New = std::make_shared<TBitmapImage>(R.Width, R.Height, pf24bit);
  for (int Y = 0; Y < New->Height; ++Y) {
    BYTE* Out = New->Row(Y);
    for (int X = 0; X < New->Width; ++X) {
      size_t I = static_cast<size_t>(Y) * static_cast<size_t>(R.Width) + static_cast<size_t>(X);
      // Pixels that are missing from a short vector come out black.
      std::uint32_t P = I < R.Pixels.size() ? R.Pixels[I] : 0;
      Out[3 * X] = BYTE(P);
      Out[3 * X + 1] = BYTE(P >> 8);
      Out[3 * X + 2] = BYTE(P >> 16);
    }
  }
  SetImage(std::move(New));
}

// ---------------------------------------------------------------------------
// Device-independent copies

void GetDIBSizes(HBITMAP Bitmap, DWORD& InfoHeaderSize, DWORD& ImageSize) {
  if (Bitmap == nullptr || Bitmap->Width <= 0 || Bitmap->Height <= 0) throw EInvalidGraphic(Consts::SInvalidBitmap);
  const bool Indexed = Bitmap->PixelFormat == pf8bit;
  // An 8-bit bitmap always reserves room for a full 256-entry table, whatever its palette size.
  InfoHeaderSize = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + (Indexed ? 256 * sizeof(RGBQUAD) : 0));
  unsigned long long Size = static_cast<unsigned long long>(Bitmap->Stride) * static_cast<unsigned>(Bitmap->Height);
  // Pixel data too large for a DWORD throws instead of being truncated.
  if (Size > std::numeric_limits<DWORD>::max()) throw EOutOfMemory(Consts::SOutOfMemory);
  ImageSize = static_cast<DWORD>(Size);
}

void GetDIBSizes(TBitmap* Bitmap, DWORD& InfoHeaderSize, DWORD& ImageSize) {
  GetDIBSizes(Bitmap != nullptr ? Bitmap->Handle() : nullptr, InfoHeaderSize, ImageSize);
}

bool GetDIB(HBITMAP Bitmap, HPALETTE Palette, BITMAPINFO* Info, void* Bits) {
  if (Bitmap == nullptr || Info == nullptr || Bits == nullptr || Bitmap->Width <= 0 || Bitmap->Height <= 0) return false;
  DWORD InfoSize = 0, ImageSize = 0;
  GetDIBSizes(Bitmap, InfoSize, ImageSize);
  const bool Indexed = Bitmap->PixelFormat == pf8bit;
  // Info must hold at least InfoSize bytes; table entries past the palette stay zero from this
  // clear.
  std::memset(Info, 0, InfoSize);
  BITMAPINFOHEADER& H = Info->bmiHeader;
  H.biSize = sizeof(BITMAPINFOHEADER);
  H.biWidth = Bitmap->Width;
  H.biHeight = Bitmap->Height;
  H.biPlanes = 1;
  H.biBitCount = Indexed ? 8 : 24;
  H.biCompression = BI_RGB;
  H.biSizeImage = ImageSize;
  if (Indexed) {
    // The colour table comes from the palette given, else the bitmap's own.
    const TPaletteData& Pal = Palette != nullptr ? *Palette : Bitmap->Palette;
    auto* Table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(Info) + sizeof(BITMAPINFOHEADER));
    for (size_t I = 0; I < Pal.Colors.size() && I < 256; ++I) {
      TColor C = Pal.Colors[I];
      Table[I] = RGBQUAD{GetBValue(C), GetGValue(C), GetRValue(C), 0};
    }
  }
  auto* Out = static_cast<BYTE*>(Bits);
  // Rows are written bottom-up, e.g. with height 3 the top row goes to offset 2 * Stride and the
  // bottom row to 0.
  for (int Y = 0; Y < Bitmap->Height; ++Y)
    std::memcpy(Out + Bitmap->Stride * static_cast<size_t>(Bitmap->Height - 1 - Y), Bitmap->Row(Y), Bitmap->Stride);
  return true;
}

bool GetDIB(TBitmap* Bitmap, HPALETTE Palette, BITMAPINFO* Info, void* Bits) {
  // A null or empty bitmap gives false rather than throwing.
  return GetDIB(Bitmap != nullptr ? Bitmap->Handle() : nullptr, Palette, Info, Bits);
}
