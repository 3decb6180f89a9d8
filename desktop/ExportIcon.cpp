// Writes a program's own icon as PNG files for the desktop's icon theme: OUT/32.png at the
// icon's own size and OUT/64.png with each pixel doubled, transparent where the icon has
// its transparent colour. Built once per program (PROGRAM_ICON names the routine that
// gives the program's icon).
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Graphics.h"
#include PROGRAM_ICON_HEADER

namespace {

void PutBig32(std::vector<unsigned char>& Out, std::uint32_t V) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(static_cast<unsigned char>(V >> Shift));
}

// One chunk: length, type, data and the CRC of type and data.
void Chunk(std::vector<unsigned char>& Png, const char* Type, const std::vector<unsigned char>& Data) {
  PutBig32(Png, static_cast<std::uint32_t>(Data.size()));
  const size_t Start = Png.size();
  Png.insert(Png.end(), Type, Type + 4);
  Png.insert(Png.end(), Data.begin(), Data.end());
  uLong Crc = crc32(0L, Png.data() + Start, static_cast<uInt>(Png.size() - Start));
  PutBig32(Png, static_cast<std::uint32_t>(Crc));
}

// The icon at Scale times its size as an 8-bit RGBA PNG.
std::vector<unsigned char> EncodePng(TBitmap& Icon, int Scale) {
  const int W = Icon.Width() * Scale, H = Icon.Height() * Scale;
  const TColor Clear = ColorToRGB(Icon.TransparentColor());
  std::vector<unsigned char> Raw;
  for (int Y = 0; Y < H; ++Y) {
    Raw.push_back(0);  // no filter
    for (int X = 0; X < W; ++X) {
      const TColor C = ColorToRGB(Icon.Canvas()->Pixels(X / Scale, Y / Scale));
      const bool Transparent = C == Clear;
      Raw.push_back(Transparent ? 0 : GetRValue(C));
      Raw.push_back(Transparent ? 0 : GetGValue(C));
      Raw.push_back(Transparent ? 0 : GetBValue(C));
      Raw.push_back(Transparent ? 0 : 255);
    }
  }
  uLongf Size = compressBound(static_cast<uLong>(Raw.size()));
  std::vector<unsigned char> Packed(Size);
  if (compress2(Packed.data(), &Size, Raw.data(), static_cast<uLong>(Raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  Packed.resize(Size);

  std::vector<unsigned char> Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> Header;
  PutBig32(Header, static_cast<std::uint32_t>(W));
  PutBig32(Header, static_cast<std::uint32_t>(H));
  Header.insert(Header.end(), {8, 6, 0, 0, 0});  // 8 bits per sample, RGBA, deflate, no filter, no interlace
  Chunk(Png, "IHDR", Header);
  Chunk(Png, "IDAT", Packed);
  Chunk(Png, "IEND", {});
  return Png;
}

bool WriteFile(const std::string& Path, const std::vector<unsigned char>& Bytes) {
  std::FILE* F = std::fopen(Path.c_str(), "wb");
  if (F == nullptr) return false;
  const bool Ok = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
  return std::fclose(F) == 0 && Ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  TBitmap Icon;
  PROGRAM_ICON(Icon);
  for (int Scale : {1, 2}) {
    const std::string Path = std::string(argv[1]) + "/" + std::to_string(Icon.Width() * Scale) + ".png";
    const std::vector<unsigned char> Png = EncodePng(Icon, Scale);
    if (Png.empty() || !WriteFile(Path, Png)) {
      std::fprintf(stderr, "cannot write %s\n", Path.c_str());
      return 1;
    }
  }
  return 0;
}
