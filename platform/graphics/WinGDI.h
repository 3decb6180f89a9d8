// The subset of the Windows drawing interface that the programs call by name: device
// contexts, device-independent bitmap headers, stretch modes and StretchDIBits.
#pragma once

#include "Types.h"

// A device context: a QPainter target (screen, printer) or a bitmap's own pixels.
struct TDeviceContext;
using HDC = TDeviceContext*;

struct TBitmapImage;
using HBITMAP = const TBitmapImage*;

struct TPaletteData;
using HPALETTE = const TPaletteData*;

#pragma pack(push, 2)
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: rows stored bottom-up
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];  // the colour table continues past the end of the structure
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD is 4 bytes");

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Stretch modes. BLACKONWHITE is a device context's initial mode.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// Sets the stretch mode of DC and returns the previous one (0 for an invalid DC or mode).
int SetStretchBltMode(HDC DC, int Mode);
int GetStretchBltMode(HDC DC);

// Draws the source rectangle of a device-independent bitmap (BITMAPINFOHEADER, 8 or 24
// bits per pixel, BI_RGB, bottom-up rows padded to 4 bytes) into the destination
// rectangle. Each axis is scaled on its own by whole rows and columns: destination
// column x (0-based within the destination) takes source column xSrc + x * wSrc / wDest,
// and likewise for rows; no blending except in HALFTONE mode on a painter target.
// Returns the number of source rows drawn, 0 when nothing was drawn (a destination or
// source size of zero or less, invalid arguments).
int StretchDIBits(HDC DC, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc,
                  int wSrc, int hSrc, const void* Bits, const BITMAPINFO* Info, UINT Usage,
                  DWORD Rop);
