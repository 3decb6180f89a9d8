/*
 * Builds JPEG test pictures with libjpeg from a per-pixel colour function and decodes them again
 * with libjpeg to give reference results. It also reads header facts, finds markers, moves files
 * and fills or reads bitmaps. Every libjpeg session installs a TErr whose error_exit jumps back to
 * a setjmp in the same function, which then throws std::runtime_error. ReferenceDecode is shared
 * by the BGR and quantised-gray decodes, which differ only in the Setup and Started callbacks.
 * TTempDir owns a mkdtemp folder for the life of the object.
 */
#include "TestPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <csetjmp>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>
#include <unistd.h>

#include <filesystem>

TTempDir::TTempDir() {
  // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array, not a
  // string literal.
  char Templ[] = "/tmp/merlo-gfx-XXXXXX";
  const char* D = mkdtemp(Templ);
  if (D == nullptr) throw std::runtime_error("mkdtemp");
  Dir = D;
}

TTempDir::~TTempDir() {
  std::error_code Ec;
  // Owner permissions are restored first so that a test which left entries read-only or unreadable
  // does not stop remove_all; the error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, Ec);
  std::filesystem::remove_all(Dir, Ec);
}

namespace {
// Pub must stay the first member: libjpeg holds &Pub as err, and Bail casts that pointer back to
// the whole TErr to reach Jump.
struct TErr {
  jpeg_error_mgr Pub;
  jmp_buf Jump;
};
// Replaces libjpeg's default error_exit, which ends the process; it must not return, so it jumps
// to the caller's setjmp.
void Bail(j_common_ptr C) { std::longjmp(reinterpret_cast<TErr*>(C->err)->Jump, 1); }
// Drops libjpeg's warning messages during the reference decode.
void Quiet(j_common_ptr, int) {}
}  // namespace

TJpegParams GrayPhoto(int W, int H) {
  TJpegParams P;
  P.Width = W;
  P.Height = H;
  P.Gray = true;
  P.Quality = 85;
  // Light rises from 40 by up to 150 across and 60 down; e.g. W=64, H=48, pixel (32,24) gives
  // 40+75+30=145 before the object and noise. The object is a box around (5W/8, H/2), darkened by
  // 35.
  P.Pixel = [W, H](int X, int Y) {
    // Shifting right by 28 keeps the top four bits of the wrapped unsigned mix, so Noise is 0..15;
    // the -8 below centres it on -8..7.
    const unsigned Noise = (static_cast<unsigned>(X) * 2654435761u ^ static_cast<unsigned>(Y) * 40503u) >> 28;
    const int Light = 40 + X * 150 / W + Y * 60 / H;
    const bool Object = std::abs(X - W * 5 / 8) < W / 6 && std::abs(Y - H / 2) < H / 4;
    return static_cast<std::uint32_t>(std::clamp(Light - (Object ? 35 : 0) + static_cast<int>(Noise) - 8, 0, 255));
  };
  return P;
}

std::vector<BYTE> MakeJpeg(const TJpegParams& S) {
  jpeg_compress_struct C{};
  TErr E{};
  C.err = jpeg_std_error(&E.Pub);
  E.Pub.error_exit = Bail;
  unsigned char* Out = nullptr;
  unsigned long Size = 0;
  // setjmp returns nonzero only when Bail jumps back here from a libjpeg failure.
  if (setjmp(E.Jump)) throw std::runtime_error("libjpeg failed while making a test picture");
  jpeg_create_compress(&C);
  // libjpeg allocates the output buffer and sets Out and Size when compression finishes, hence the
  // copy and std::free at the end.
  jpeg_mem_dest(&C, &Out, &Size);
  C.image_width = static_cast<JDIMENSION>(S.Width);
  C.image_height = static_cast<JDIMENSION>(S.Height);
  C.input_components = S.Gray ? 1 : 3;
  C.in_color_space = S.Gray ? JCS_GRAYSCALE : JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the two lines above must come first; it also resets
  // quality and sampling, so those settings follow it.
  jpeg_set_defaults(&C);
  jpeg_set_quality(&C, S.Quality, TRUE);
  // Sets 1x1 sampling on every component; a gray picture has only one component.
  if (S.FullChroma)
    for (int I = 0; I < C.num_components; ++I) C.comp_info[I].h_samp_factor = C.comp_info[I].v_samp_factor = 1;
  if (S.Progressive) jpeg_simple_progression(&C);
  jpeg_start_compress(&C, TRUE);
  // One row buffer is reused for every scanline: Width bytes for gray, 3*Width for RGB.
  std::vector<BYTE> Row(static_cast<size_t>(S.Width) * (S.Gray ? 1 : 3));
  for (int Y = 0; Y < S.Height; ++Y) {
    for (int X = 0; X < S.Width; ++X) {
      std::uint32_t P = S.Pixel(X, Y);
      if (S.Gray) {
        Row[static_cast<size_t>(X)] = static_cast<BYTE>(P);
      } else {
        // 0x00RRGGBB is written red, green, blue to match JCS_RGB order.
        Row[3 * static_cast<size_t>(X)] = static_cast<BYTE>(P >> 16);
        Row[3 * static_cast<size_t>(X) + 1] = static_cast<BYTE>(P >> 8);
        Row[3 * static_cast<size_t>(X) + 2] = static_cast<BYTE>(P);
      }
    }
    JSAMPROW R = Row.data();
    jpeg_write_scanlines(&C, &R, 1);
  }
  jpeg_finish_compress(&C);
  // The bytes are copied out before the compressor and its buffer are released.
  std::vector<BYTE> Data(Out, Out + Size);
  jpeg_destroy_compress(&C);
  std::free(Out);
  return Data;
}

void WriteFile(const std::string& Path, const std::vector<BYTE>& Data) {
  std::ofstream F(Path, std::ios::binary);
  F.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
}

std::vector<BYTE> ReadFile(const std::string& Path) {
  std::ifstream F(Path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return std::vector<BYTE>(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

namespace {
// libjpeg's decode of Data with the class library's settings and those that Setup adds,
// as top-down rows of Components samples each, without padding.
std::vector<BYTE> ReferenceDecode(const std::vector<BYTE>& Data, int Components, int& Width, int& Height,
                                  const std::function<void(jpeg_decompress_struct&)>& Setup,
                                  const std::function<void(jpeg_decompress_struct&)>& Started = nullptr) {
  jpeg_decompress_struct D{};
  TErr E{};
  D.err = jpeg_std_error(&E.Pub);
  E.Pub.error_exit = Bail;
  E.Pub.emit_message = Quiet;
  if (setjmp(E.Jump)) throw std::runtime_error("libjpeg failed in the reference decode");
  jpeg_create_decompress(&D);
  jpeg_mem_src(&D, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&D, TRUE);
  // Set after jpeg_read_header, which resets decompression parameters; Setup runs later so it can
  // override them.
  D.dct_method = JDCT_ISLOW;
  D.do_block_smoothing = TRUE;
  Setup(D);
  jpeg_start_decompress(&D);
  // Started runs after jpeg_start_decompress, the first point where output sizes and the
  // quantiser's colormap exist.
  if (Started) Started(D);
  Width = static_cast<int>(D.output_width);
  Height = static_cast<int>(D.output_height);
  // Rows are packed with no padding, so row Y starts at Y*Width*Components.
  const size_t RowSize = static_cast<size_t>(Width) * static_cast<size_t>(Components);
  std::vector<BYTE> Out(RowSize * static_cast<size_t>(Height));
  while (D.output_scanline < D.output_height) {
    JSAMPROW R = Out.data() + static_cast<size_t>(D.output_scanline) * RowSize;
    jpeg_read_scanlines(&D, &R, 1);
  }
  jpeg_finish_decompress(&D);
  jpeg_destroy_decompress(&D);
  return Out;
}
}  // namespace

std::vector<BYTE> ReferenceDecodeBGR(const std::vector<BYTE>& Data, int& Width, int& Height) {
  return ReferenceDecode(Data, 3, Width, Height, [](jpeg_decompress_struct& D) { D.out_color_space = JCS_EXT_BGR; });
}

TQuantisedGray ReferenceDecodeGray236(const std::vector<BYTE>& Data) {
  TQuantisedGray Q;
  auto Setup = [](jpeg_decompress_struct& D) {
    D.out_color_space = JCS_GRAYSCALE;
    D.quantize_colors = TRUE;
    D.desired_number_of_colors = 236;
    D.dither_mode = JDITHER_NONE;
    D.two_pass_quantize = FALSE;
  };
  auto Started = [&](jpeg_decompress_struct& D) {
    // With one output component colormap[0] lists each level's gray; libjpeg may give fewer levels
    // than the 236 asked for.
    Q.Levels.assign(D.colormap[0], D.colormap[0] + D.actual_number_of_colors);
  };
  Q.Index = ReferenceDecode(Data, 1, Q.Width, Q.Height, Setup, Started);
  return Q;
}

TJpegFacts ReadFacts(const std::vector<BYTE>& Data) {
  jpeg_decompress_struct D{};
  TErr E{};
  D.err = jpeg_std_error(&E.Pub);
  E.Pub.error_exit = Bail;
  if (setjmp(E.Jump)) throw std::runtime_error("libjpeg cannot read the picture back");
  jpeg_create_decompress(&D);
  jpeg_mem_src(&D, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&D, TRUE);
  TJpegFacts F;
  F.Width = static_cast<int>(D.image_width);
  F.Height = static_cast<int>(D.image_height);
  F.Components = D.num_components;
  F.Progressive = D.progressive_mode != 0;
  F.JFIF = D.saw_JFIF_marker != 0;
  // Only table 0 is copied, 64 entries; a picture without it leaves Quant0 empty.
  if (D.quant_tbl_ptrs[0] != nullptr) F.Quant0.assign(D.quant_tbl_ptrs[0]->quantval, D.quant_tbl_ptrs[0]->quantval + 64);
  jpeg_destroy_decompress(&D);
  return F;
}

// Scans byte pairs from From. E.g. for FF D8 FF DB with Code 0xDB it returns 4. Data shorter than
// two bytes, or no match, gives npos.
size_t FindMarker(const std::vector<BYTE>& Data, BYTE Code, size_t From) {
  for (size_t I = From; I + 1 < Data.size(); ++I)
    if (Data[I] == 0xFF && Data[I + 1] == Code) return I + 2;
  return std::string::npos;
}

void FillBitmap(TBitmap& B, int W, int H, const std::function<std::uint32_t(int, int)>& Pixel) {
  // The format is set before the size so that the rows are allocated at 24 bits.
  B.SetPixelFormat(pf24bit);
  B.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y) {
    auto* Row = static_cast<BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < W; ++X) {
      std::uint32_t P = Pixel(X, Y);
      // Rows store blue, green, red: 0x112233 is written as 33 22 11.
      Row[3 * X] = static_cast<BYTE>(P);
      Row[3 * X + 1] = static_cast<BYTE>(P >> 8);
      Row[3 * X + 2] = static_cast<BYTE>(P >> 16);
    }
  }
}

std::uint32_t PixelRGB(TBitmap& B, int X, int Y) {
  const BYTE* Row = static_cast<const BYTE*>(B.ScanLine(Y));
  // Any format other than 24 bits is read as one palette index per byte; PaletteColors().at throws
  // for an index past the palette.
  if (B.PixelFormat() == pf24bit)
    return std::uint32_t(Row[3 * X + 2]) << 16 | std::uint32_t(Row[3 * X + 1]) << 8 | Row[3 * X];
  TColor C = B.PaletteColors().at(Row[X]);
  return std::uint32_t(GetRValue(C)) << 16 | std::uint32_t(GetGValue(C)) << 8 | GetBValue(C);
}
