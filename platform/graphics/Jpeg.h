// The JPEG picture class over libjpeg: reads only the file and its header when loaded,
// decodes into a bitmap when first drawn or handed to a bitmap, encodes a bitmap.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Graphics.h"

// A libjpeg error: "JPEG エラー #<libjpeg message code>".
MERLO_DECLARE_EXCEPTION(EJPEG, EInvalidGraphic);

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage();
  ~TJPEGImage() override;
  // From a TJPEGImage (shares its data and decoded bitmap) or a TBitmap (to be encoded).
  void Assign(TPersistent* Source) override;

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  bool Empty() const override;
  bool Grayscale() const { return FGrayscale; }

  // Reads the file and parses its header; a zero-byte file gives an empty picture.
  void LoadFromFile(const std::string& FileName) override;
  void LoadFromStream(std::istream& Stream);
  // Encodes first if the picture came from a bitmap.
  void SaveToFile(const std::string& FileName) override;
  void SaveToStream(std::ostream& Stream);

  void Draw(TCanvas* ACanvas, const TRect& R) override;
  TGraphic* NewInstance() const override { return new TJPEGImage; }

  // Decodes the data into the bitmap unless already done.
  void DIBNeeded();
  // Encodes the bitmap into JPEG data unless data already exist.
  void JPEGNeeded();
  void Compress();
  // The decoded (or assigned) bitmap; decodes when needed.
  TBitmap* Bitmap();

  int CompressionQuality() const { return FQuality; }
  void SetCompressionQuality(int Value);  // 1..100
  // After loading: whether the file is progressive; for encoding: write progressive.
  bool ProgressiveEncoding() const { return FProgressiveEncoding; }
  void SetProgressiveEncoding(bool Value);

  // The JPEG data (the file's bytes, or the encoder's output).
  const std::vector<BYTE>& Data() const;

 private:
  struct TData;
  void LoadData(std::shared_ptr<TData> Data);
  void Decode();
  void EncodeBitmap();
  std::shared_ptr<TData> FData;
  std::unique_ptr<TBitmap> FBitmap;
  int FWidth = 0;
  int FHeight = 0;
  bool FGrayscale = false;
  int FQuality = 90;
  bool FProgressiveEncoding = false;
  bool FDecoding = false;
  bool FDecodeFailed = false;  // not tried again until new data arrive
  unsigned FGeneration = 0;    // counts replacements of the picture
};
