// Colours, fonts, pens, brushes, canvases, bitmaps and pictures of the class library.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"
#include "Types.h"
#include "WinGDI.h"

MERLO_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
MERLO_DECLARE_EXCEPTION(EResNotFound, Exception);

// ---------------------------------------------------------------------------
// Colours: 0x00BBGGRR, or a system colour 0x80000000 | index (negative as a TColor).

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor SystemColor(int Index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(Index)); }
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoBk = SystemColor(24);

// The plain 0x00BBGGRR value of a colour; system colours in the classic look.
TColor ColorToRGB(TColor Color);
inline constexpr BYTE GetRValue(TColor C) { return static_cast<BYTE>(C & 0xFF); }
inline constexpr BYTE GetGValue(TColor C) { return static_cast<BYTE>((C >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(TColor C) { return static_cast<BYTE>((C >> 16) & 0xFF); }
inline constexpr TColor RGB(BYTE R, BYTE G, BYTE B) { return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16); }

// The screen's colour depth at start-up; the screen object sets it (default 24).
int DisplayBitsPerPixel();
void SetDisplayBitsPerPixel(int Bits);

// ---------------------------------------------------------------------------
// Fonts, brushes, pens. Each fires OnChange after every change of a property.

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
inline constexpr TFontStyle fsBold = TFontStyle::fsBold;
inline constexpr TFontStyle fsItalic = TFontStyle::fsItalic;
inline constexpr TFontStyle fsUnderline = TFontStyle::fsUnderline;
inline constexpr TFontStyle fsStrikeOut = TFontStyle::fsStrikeOut;

using TFontCharset = int;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;

class TFont : public TPersistent {
 public:
  TFont();
  void Assign(TPersistent* Source) override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Negative: character height in pixels; positive: cell height in pixels.
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  // Points at PixelsPerInch: Size = -Height * 72 / PixelsPerInch, rounded.
  int Size() const;
  void SetSize(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::string FName;
  int FHeight;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  int FPixelsPerInch = 96;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TPersistent {
 public:
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

enum TPenStyle { psSolid, psClear };

class TPen : public TPersistent {
 public:
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
};

// ---------------------------------------------------------------------------
// Canvas: draws on a device context with its font, brush and pen.

class TGraphic;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  HDC Handle() const { return FHandle; }
  void SetHandle(HDC Value);
  TBrush* Brush() { return &FBrush; }
  TPen* Pen() { return &FPen; }
  TFont* Font() { return &FFont; }
  TPoint PenPos() const { return FPenPos; }

  void FillRect(const TRect& R);   // with the brush, right and bottom edges excluded
  void FrameRect(const TRect& R);  // a 1-pixel frame in the brush colour
  void Rectangle(int X1, int Y1, int X2, int Y2);  // pen outline, brush inside
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);  // the end point itself is not drawn
  // Text with its top-left at (X, Y); the background is the brush unless bsClear.
  void TextOut(int X, int Y, const std::string& Text);
  // Like TextOut, clipped to R, whose background is filled with the brush first.
  void TextRect(const TRect& R, int X, int Y, const std::string& Text);
  // Text as the classic controls draw it disabled, clipped to R on a clear background:
  // embossed, a highlight copy one pixel below right and the shadow gray in place, both
  // unsmoothed so that they stay apart and readable on the face. Leaves the font in the
  // shadow colour.
  void DisabledTextRect(const TRect& R, int X, int Y, const std::string& Text);
  int TextWidth(const std::string& Text);
  int TextHeight(const std::string& Text);
  void Draw(int X, int Y, TGraphic* Graphic);
  void StretchDraw(const TRect& R, TGraphic* Graphic);
  // The colour of a pixel (clNone where it cannot be read or lies outside).
  TColor Pixels(int X, int Y);
  void SetPixel(int X, int Y, TColor Color);
  TRect ClipRect() const;
  void Lock() {}
  void Unlock() {}

  TNotifyEvent OnChange;  // after each drawing operation

 private:
  TBrush FBrush;
  TPen FPen;
  TFont FFont;
  HDC FHandle = nullptr;
  TPoint FPenPos;
};

// ---------------------------------------------------------------------------
// Graphics

class TGraphic : public TPersistent {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void LoadFromFile(const std::string& FileName) = 0;
  virtual void SaveToFile(const std::string& FileName) = 0;
  // Draws the whole graphic stretched into R of the canvas.
  virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
  // A new empty graphic of the same class.
  virtual TGraphic* NewInstance() const = 0;

  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);

  TNotifyEvent OnChange;
  TProgressEvent OnProgress;

 protected:
  void Changed();
  void Progress(TProgressStage Stage, BYTE PercentDone, bool RedrawNow, const TRect& R,
                const std::string& Msg = std::string());

 private:
  bool FTransparent = false;
};

enum TPixelFormat { pf8bit, pf24bit };

// A bitmap's palette: up to 256 colours, 0x00BBGGRR.
struct TPaletteData {
  std::vector<TColor> Colors;
};

// The pixels of a bitmap: top-down rows of Stride bytes (a multiple of 4), blue, green,
// red per pixel at 24 bits, palette indexes at 8 bits.
// Releases the pixels of an image of Size bytes.
struct TImageFree {
  size_t Size = 0;
  void operator()(BYTE* P) const;
};

// Allocated zero-filled (black, or palette entry 0); raises EOutOfMemory when the size
// overflows or the memory is not there. A large image's pages are mapped at once, unless
// the writer maps them row by row as it goes (Prefaulted false, then PrefaultRows).
struct TBitmapImage {
  TBitmapImage(int AWidth, int AHeight, TPixelFormat AFormat, bool Prefaulted = true);
  int Width = 0;
  int Height = 0;
  TPixelFormat PixelFormat = pf24bit;
  size_t Stride = 0;
  TPaletteData Palette;
  BYTE* Row(int Y) const { return Bits.get() + static_cast<size_t>(Y) * Stride; }
  // Maps the pages of the rows [From, To) ahead of their first write.
  void PrefaultRows(int From, int To) const;
  static size_t StrideFor(int AWidth, TPixelFormat AFormat);

 private:
  std::unique_ptr<BYTE, TImageFree> Bits;
};

class TBitmap : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;
  void Assign(TPersistent* Source) override;  // a TBitmap, a TPicture or a TJPEGImage

  int Width() const override;
  int Height() const override;
  bool Empty() const override;
  void SetWidth(int Value);
  void SetHeight(int Value);
  void SetSize(int AWidth, int AHeight);
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  // The palette of a pf8bit bitmap (null otherwise).
  HPALETTE Palette() const;
  const std::vector<TColor>& PaletteColors() const;
  void SetPaletteColors(const std::vector<TColor>& Colors);

  TCanvas* Canvas();
  // Non-null while the bitmap has an image (width and height above 0).
  HBITMAP Handle() const;
  // The first byte of a pixel row, top row 0.
  void* ScanLine(int Row);

  // The bottom-left pixel's colour unless set.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value);

  // Reads a .bmp file; writes one (24 or 8 bits).
  void LoadFromFile(const std::string& FileName) override;
  void SaveToFile(const std::string& FileName) override;
  void LoadFromResourceName(const std::string& Name);

  void Draw(TCanvas* ACanvas, const TRect& R) override;
  TGraphic* NewInstance() const override { return new TBitmap; }

  // For the class library: the image shared with other bitmaps, the owned copy made
  // before any change, and adopting decoded pixels.
  const std::shared_ptr<TBitmapImage>& Image() const { return FImage; }
  TBitmapImage& WritableImage();
  void SetImage(std::shared_ptr<TBitmapImage> Image);

 private:
  void Resize(int AWidth, int AHeight, TPixelFormat Format);
  std::shared_ptr<TBitmapImage> FImage;
  TPixelFormat FPixelFormat = pf24bit;
  std::optional<TColor> FTransparentColor;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TDeviceContext> FDC;
};

// Bitmaps compiled into the programs, found by name.
void RegisterBitmapResource(const std::string& Name, int Width, int Height,
                            std::vector<std::uint32_t> RGBTopDown /* 0x00RRGGBB */);

// The device-independent copy of a bitmap: header size (BITMAPINFOHEADER plus the colour
// table of a bitmap of 8 bits or fewer) and image size (bottom-up rows padded to 4
// bytes). A bitmap without a valid image raises EInvalidGraphic.
void GetDIBSizes(HBITMAP Bitmap, DWORD& InfoHeaderSize, DWORD& ImageSize);
void GetDIBSizes(TBitmap* Bitmap, DWORD& InfoHeaderSize, DWORD& ImageSize);
// Fills Info (of the header size) and Bits (of the image size), colours through Palette.
bool GetDIB(HBITMAP Bitmap, HPALETTE Palette, BITMAPINFO* Info, void* Bits);
bool GetDIB(TBitmap* Bitmap, HPALETTE Palette, BITMAPINFO* Info, void* Bits);

// ---------------------------------------------------------------------------
// Picture: holds one graphic, of the class registered for the file's extension.

class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;
  void Assign(TPersistent* Source) override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(TGraphic* Value);  // takes a copy
  // The graphic as a bitmap; a graphic of another class is replaced by an empty bitmap.
  TBitmap* Bitmap();
  int Width() const;
  int Height() const;
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);

  TNotifyEvent OnChange;
  TProgressEvent OnProgress;  // forwarded from the graphic, with the graphic as sender

 private:
  void Adopt(std::unique_ptr<TGraphic> G);
  void Changed();
  std::unique_ptr<TGraphic> FGraphic;
};
