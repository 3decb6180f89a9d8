// Pictures made for the tests with libjpeg, and a temporary folder for their files.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Graphics.h"

struct TTempDir {
  TTempDir();
  ~TTempDir();
  std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
  std::string Dir;
};

struct TJpegParams {
  int Width = 64;
  int Height = 48;
  bool Gray = false;
  bool Progressive = false;
  int Quality = 90;
  bool FullChroma = false;  // 1x1 sampling for every component
  // The colour of a pixel, 0x00RRGGBB (gray pictures use the low byte).
  std::function<std::uint32_t(int X, int Y)> Pixel = [](int X, int Y) {
    return static_cast<std::uint32_t>(((X * 4) & 0xFF) << 16 | ((Y * 4) & 0xFF) << 8 | ((X + Y) & 0xFF));
  };
};

// A grayscale photograph of W x H: soft light across the frame, a darker object with hard
// edges, and sensor noise.
TJpegParams GrayPhoto(int W, int H);

std::vector<BYTE> MakeJpeg(const TJpegParams& Params);
void WriteFile(const std::string& Path, const std::vector<BYTE>& Data);
std::vector<BYTE> ReadFile(const std::string& Path);

// What libjpeg itself decodes from Data with the class library's settings, as
// top-down rows of blue, green, red without padding.
std::vector<BYTE> ReferenceDecodeBGR(const std::vector<BYTE>& Data, int& Width, int& Height);

// What libjpeg itself decodes from a grayscale picture with its own one-pass quantiser
// for 236 colours without dithering (the class library's other settings as above): the
// level index of every pixel, top-down rows without padding, and each level's gray.
struct TQuantisedGray {
  int Width = 0, Height = 0;
  std::vector<BYTE> Index;
  std::vector<BYTE> Levels;
};
TQuantisedGray ReferenceDecodeGray236(const std::vector<BYTE>& Data);

struct TJpegFacts {
  int Width = 0, Height = 0, Components = 0;
  bool Progressive = false, JFIF = false;
  std::vector<std::uint16_t> Quant0;  // the first quantisation table, natural order
};
TJpegFacts ReadFacts(const std::vector<BYTE>& Data);

// Index of the byte after the marker FF Code (its length field), or npos.
size_t FindMarker(const std::vector<BYTE>& Data, BYTE Code, size_t From = 0);

// A 24-bit bitmap of W x H filled by Pixel (0x00RRGGBB).
void FillBitmap(TBitmap& B, int W, int H, const std::function<std::uint32_t(int, int)>& Pixel);
std::uint32_t PixelRGB(TBitmap& B, int X, int Y);  // 0x00RRGGBB, through the palette at 8 bits
// The source index nearest to destination index D when Src pixels are stretched over Dst:
// the one under the destination pixel's centre.
inline int NearestSource(int D, int Src, int Dst) { return static_cast<int>(std::floor((D + 0.5) * Src / Dst)); }
