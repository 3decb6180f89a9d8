// The viewer's pictures, drawn as 16 x 16 character art. Each character is one pixel of
// the palette below; '.' is the transparent key colour, which the image lists take from
// the bottom-left pixel, so every picture keeps that pixel transparent.
#include "Resources.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "Forms.h"
#include "Graphics.h"
#include "WinUser.h"

namespace {

using TArt = std::vector<std::string>;

// The colour '.' maps to. LoadProgramIcon marks clFuchsia as transparent, and its comment ties
// that to this value, so the two must name the same colour for the icon's key pixels to vanish.
constexpr std::uint32_t KeyColour = 0xFF00FF;

std::uint32_t PaletteColour(char C) {
  // Built once, on the first call. Every art character must appear here, and the lookup is exact
  // and case-sensitive: 'y' and 'Y', 'b' and 'B', 'g' and 'G' are separate entries.
  static const std::map<char, std::uint32_t> P = {
      {'.', KeyColour}, {'k', 0x000000}, {'w', 0xFFFFFF}, {'s', 0xC0C0C0}, {'g', 0x808080},
      {'y', 0xFFE000}, {'Y', 0xC09000}, {'o', 0xE08020}, {'n', 0x805020}, {'b', 0x1040FF},
      {'B', 0x000080}, {'c', 0x90D0FF}, {'G', 0x209030}, {'l', 0x60D060}, {'r', 0xE01010},
      {'p', 0xFFD0A0},
  };
  auto It = P.find(C);
  // An art holding a character the palette lacks fails at registration, with that character in the
  // message, instead of drawing a wrong colour.
  if (It == P.end()) throw std::logic_error(std::string("unknown colour in picture: ") + C);
  return It->second;
}

std::vector<std::uint32_t> ToPixels(const TArt& Art) {
  // Rows are converted top to bottom, 16 pixels each, so the result is row-major with index Y * 16
  // + X. That is the layout Doubled reads, 256 values in all.
  if (Art.size() != 16) throw std::logic_error("a picture needs 16 rows");
  std::vector<std::uint32_t> Px;
  for (const std::string& Row : Art) {
    if (Row.size() != 16) throw std::logic_error("a picture row needs 16 pixels: " + Row);
    for (char C : Row) Px.push_back(PaletteColour(C));
  }
  // This check comes after the size checks, so Art[15] surely exists. This is the pixel the image
  // lists take as their transparent key.
  if (Art[15][0] != '.') throw std::logic_error("the bottom-left pixel must be transparent");
  return Px;
}

void Set(TArt& A, int X, int Y, char C) {
  // Writes outside the 16 x 16 grid are dropped. Shapes may therefore run partly off the edge, as
  // Arrow and the FitWindow corners do, with no bounds checks of their own.
  if (X >= 0 && X < 16 && Y >= 0 && Y < 16) A[static_cast<size_t>(Y)][static_cast<size_t>(X)] = C;
}

void Fill(TArt& A, int X0, int Y0, int X1, int Y1, char C) {
  for (int Y = Y0; Y <= Y1; ++Y)
    for (int X = X0; X <= X1; ++X) Set(A, X, Y, C);
}

// Both ranges are inclusive: the top and bottom rows run X0 to X1, and the side columns run Y0 to
// Y1. A frame one row high, such as the signpost's cap, is therefore a filled strip.
void Frame(TArt& A, int X0, int Y0, int X1, int Y1, char C) {
  for (int X = X0; X <= X1; ++X) Set(A, X, Y0, C), Set(A, X, Y1, C);
  for (int Y = Y0; Y <= Y1; ++Y) Set(A, X0, Y, C), Set(A, X1, Y, C);
}

TArt Blank() { return TArt(16, std::string(16, '.')); }

// A small landscape (sky, sun, hills) inside a black frame.
void FramedPicture(TArt& A, int X0, int Y0, int X1, int Y1) {
  Frame(A, X0, Y0, X1, Y1, 'k');
  Fill(A, X0 + 1, Y0 + 1, X1 - 1, Y1 - 1, 'c');
  Set(A, X1 - 2, Y0 + 2, 'y');
  // H is the inside height. For PrevPicture's frame (5, 2, 15, 13), H is 10. Columns 7 and 12,
  // where (X - X0) % 5 is 2, get hills 5 high and the others 4, all rising from row 12.
  int H = Y1 - Y0 - 1;
  for (int X = X0 + 1; X < X1; ++X) {
    int Hill = (X - X0) % 5 == 2 ? H / 2 : H / 2 - 1;
    Fill(A, X, Y1 - Hill, X, Y1 - 1, 'G');
  }
}

// A solid arrow: its tip at (TipX, CY), pointing left (Dir -1) or right (Dir 1).
void Arrow(TArt& A, int TipX, int CY, int Dir, char C) {
  for (int I = 0; I < 4; ++I) Fill(A, TipX - Dir * I, CY - I, TipX - Dir * I, CY + 1 + I, C);
  // The shaft: six more columns, each 4 pixels tall, from CY - 1 to CY + 2.
  for (int I = 4; I < 10; ++I) Fill(A, TipX - Dir * I, CY - 1, TipX - Dir * I, CY + 2, C);
}

TArt Mirror(TArt A) {
  // Each row is reversed left to right. The next-picture button is the previous-picture art
  // mirrored; that art's bottom row is blank, so the bottom-left pixel stays transparent.
  for (std::string& Row : A) Row = std::string(Row.rbegin(), Row.rend());
  return A;
}

TArt Folder() {
  return {
      "................", "................", "..kkkkk.........", ".kyyyyyk........",
      "kyyyyyyykkkkkkk.", "kywwwwwwwwwwwwYk", "kyyyyyyyyyyyyyYk", "kyyyyyyyyyyyyyYk",
      "kyyyyyyyyyyyyyYk", "kyyyyyyyyyyyyyYk", "kyyyyyyyyyyyyyYk", "kyyyyyyyyyyyyyYk",
      "kYYYYYYYYYYYYYYk", "kkkkkkkkkkkkkkkk", "................", "................",
  };
}

TArt PrevPicture() {
  TArt A = Blank();
  FramedPicture(A, 5, 2, 15, 13);
  // The arrow is drawn after the framed picture, so its shaft, which reaches column 9, covers the
  // picture's left part.
  Arrow(A, 0, 7, -1, 'b');
  return A;
}

TArt AutoNext() {
  TArt A = Blank();
  Frame(A, 0, 0, 8, 6, 'k');
  Fill(A, 1, 1, 7, 5, 'w');
  Frame(A, 2, 2, 10, 8, 'k');
  Fill(A, 3, 3, 9, 7, 'w');
  FramedPicture(A, 4, 4, 12, 10);
  for (int Base : {7, 11})
    for (int I = 0; I < 3; ++I) Fill(A, Base + I, 11 + I, Base + I, 15 - I, 'b');
  return A;
}

TArt FitWindow() {
  TArt A = Blank();
  Fill(A, 1, 2, 14, 3, 'b');
  Fill(A, 1, 12, 14, 13, 'b');
  Fill(A, 1, 2, 2, 13, 'b');
  Fill(A, 13, 2, 14, 13, 'b');
  // Red corners: an L of two-pixel strokes in each corner, over the blue edges.
  auto Corner = [&A](int X, int Y, int DX, int DY) {
    // For Corner(1, 2, 1, 1) this paints columns 1 to 4 of rows 2 and 3, and rows 2 to 5 of
    // columns 1 and 2. A negative DX or DY mirrors the L into the other corners.
    for (int I = 0; I < 4; ++I)
      for (int T = 0; T < 2; ++T) {
        Set(A, X + DX * I, Y + DY * T, 'r');
        Set(A, X + DX * T, Y + DY * I, 'r');
      }
  };
  Corner(1, 2, 1, 1);
  Corner(14, 2, -1, 1);
  Corner(1, 13, 1, -1);
  Corner(14, 13, -1, -1);
  return A;
}

TArt Magnifier() {
  return {
      "................", "....kkkkk.......", "..kkwwwwwkk.....", ".kwwwwwwwwwk....",
      ".kwwwwwwwwwk....", "kwwwwwwwwwwwk...", "kwwwwwwwwwwwk...", "kwwwwwwwwwwwk...",
      ".kwwwwwwwwwk....", ".kwwwwwwwwwk....", "..kkwwwwwkkn....", "....kkkkk.nnn...",
      "...........nnn..", "............nnn.", ".............nn.", "................",
  };
}

TArt ZoomOut() {
  TArt A = Magnifier();
  Fill(A, 3, 6, 9, 6, 'B');
  return A;
}

TArt UnZoom() {
  TArt A = Magnifier();
  for (int I = 0; I < 7; ++I) Set(A, 9 - I, 3 + I, 'B');
  return A;
}

TArt ZoomIn() {
  TArt A = ZoomOut();
  // Built on ZoomOut's bar, so the vertical bar through column 6 crosses it into a plus.
  Fill(A, 6, 3, 6, 9, 'B');
  return A;
}

TArt Album() {
  TArt A = Blank();
  Frame(A, 2, 0, 13, 15, 'k');
  Fill(A, 3, 1, 12, 14, 'w');
  // The folded corner.
  Fill(A, 11, 0, 13, 2, '.');
  // The square cleared just above is outlined here as the folded-back flap.
  Set(A, 10, 0, 'k'), Set(A, 10, 1, 'k'), Set(A, 10, 2, 'k');
  Set(A, 11, 2, 'k'), Set(A, 12, 2, 'k'), Set(A, 11, 1, 'k');
  Set(A, 12, 3, 'w');
  Set(A, 13, 2, 'k'), Set(A, 13, 3, 'k');
  for (int X : {4, 8})
    for (int Y : {4, 9}) {
      Fill(A, X, Y, X + 2, Y + 1, 'c');
      Fill(A, X, Y + 2, X + 2, Y + 3, 'G');
    }
  return A;
}

TArt CopyPicture() {
  TArt A = Blank();
  Frame(A, 0, 0, 8, 13, 'k');
  Fill(A, 1, 1, 7, 12, 'w');
  for (int Y = 2; Y <= 10; Y += 2) Fill(A, 2, Y, 6, Y, 'g');
  FramedPicture(A, 6, 5, 15, 14);
  return A;
}

TArt Printer() {
  return {
      "................", "....kkkkkkkk....", "....kwwwwwwk....", "....kwggggwk....",
      "....kwwwwwwk....", "..kkkkkkkkkkkk..", ".kssssssssssssk.", ".ksssssssssslsk.",
      ".kssssssssssssk.", ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", "...kwwwwwwwwk...",
      "...kwggggggwk...", "...kwwwwwwwwk...", "...kkkkkkkkkk...", "................",
  };
}

TArt Signpost() {
  TArt A = Blank();
  Fill(A, 7, 0, 8, 15, 'n');
  Frame(A, 7, 0, 8, 0, 'k');
  // A board pointing right and one pointing left, outlined.
  auto Board = [&A](int X0, int X1, int Y0, int Dir) {
    Fill(A, X0, Y0, X1, Y0 + 4, 'o');
    Frame(A, X0, Y0, X1, Y0 + 4, 'k');
    // Tip is the column just beyond the board's pointing end. Its three black rows and the single
    // pixel one column further out form the point, and the orange pixel at row Y0 + 2 fills its
    // middle.
    int Tip = Dir > 0 ? X1 + 1 : X0 - 1;
    Fill(A, Tip, Y0 + 1, Tip, Y0 + 3, 'k');
    Set(A, Dir > 0 ? X1 : X0, Y0, 'k');
    Set(A, Tip + Dir, Y0 + 2, 'k');
    Set(A, Tip, Y0 + 2, 'o');
  };
  Board(2, 12, 1, 1);
  Board(3, 13, 7, -1);
  return A;
}

TArt Question() {
  return {
      "................", ".....kkkkkk.....", "....kyyyyyyk....", "...kyyykkyyyk...",
      "...kyyk..kyyk...", "....kk...kyyk...", ".........kyyk...", "........kyyk....",
      ".......kyyk.....", "......kyyk......", "......kyyk......", "......kkkk......",
      "......kyyk......", "......kyyk......", "......kkkk......", "................",
  };
}

TArt PicturePage() {
  TArt A = Blank();
  Frame(A, 2, 0, 13, 15, 'k');
  Fill(A, 3, 1, 12, 14, 'w');
  FramedPicture(A, 4, 4, 11, 10);
  Fill(A, 4, 12, 11, 12, 'g');
  return A;
}

TArt ProgramIcon() {
  TArt A = Blank();
  Frame(A, 0, 1, 15, 14, 'n');
  Frame(A, 1, 2, 14, 13, 'o');
  FramedPicture(A, 2, 3, 13, 12);
  return A;
}

// The disabled look: the outline of every shape and its dark lines in flat gray, the
// rest transparent.
TArt GrayOutline(const TArt& A) {
  TArt Out = Blank();
  // Anything outside the grid counts as transparent, so a shape touching the border is outlined
  // along it.
  auto Clear = [&A](int X, int Y) {
    return X < 0 || X > 15 || Y < 0 || Y > 15 || A[static_cast<size_t>(Y)][static_cast<size_t>(X)] == '.';
  };
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      char C = A[static_cast<size_t>(Y)][static_cast<size_t>(X)];
      if (C == '.') continue;
      bool Edge = Clear(X - 1, Y) || Clear(X + 1, Y) || Clear(X, Y - 1) || Clear(X, Y + 1);
      std::uint32_t P = PaletteColour(C);
      // A weighted brightness from 0 to 255. Black gives 0 and is always kept; 'g' gives (128*30 +
      // 128*59 + 128*11) / 100 = 128, so its pixels are kept only on an edge.
      int Lum = ((P >> 16 & 0xFF) * 30 + (P >> 8 & 0xFF) * 59 + (P & 0xFF) * 11) / 100;
      if (Edge || Lum < 90) Set(Out, X, Y, 'g');
    }
  return Out;
}

std::vector<TArt> ToolArts() {
  return {Folder(),  PrevPicture(), AutoNext(),    Mirror(PrevPicture()), FitWindow(),
          ZoomOut(), UnZoom(),      ZoomIn(),      Album(),               CopyPicture(),
          Printer(), Signpost(),    Question()};
}

std::vector<std::string> Names(const char* Prefix, size_t N) {
  std::vector<std::string> V;
  // The names run from Prefix0 to Prefix(N - 1), for example TOOL0 to TOOL12.
  for (size_t I = 0; I < N; ++I) V.push_back(Prefix + std::to_string(I));
  return V;
}

// The cursor shown over the picture: an open hand.
const std::vector<std::string> HandCursor = {
    "......XX........", "...XXXOOXXX.....", "..XOOXOOXOOX....", "..XOOXOOXOOX.XX.",
    "..XOOXOOXOOXXOOX", "..XOOXOOXOOXXOOX", ".XXOOOOOOOOOXOOX", "XOOXOOOOOOOOOOOX",
    "XOOOOOOOOOOOOOOX", ".XOOOOOOOOOOOOOX", "..XOOOOOOOOOOOX.", "..XOOOOOOOOOOOX.",
    "...XOOOOOOOOOX..", "....XOOOOOOOX...", "....XOOOOOOOX...", "....XXXXXXXXX...",
};

// A 16 x 16 picture at twice its size, each pixel a 2 x 2 block.
std::vector<std::uint32_t> Doubled(const std::vector<std::uint32_t>& Pixels) {
  std::vector<std::uint32_t> Out;
  // Each output pixel takes the source pixel at half its coordinates. Output (5, 3) reads index 3
  // / 2 * 16 + 5 / 2 = 18, which is source pixel (2, 1).
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 32; ++X) Out.push_back(Pixels[static_cast<size_t>(Y / 2 * 16 + X / 2)]);
  return Out;
}

// The program's icon on its windows, transparent where the picture has the key colour.
void SetProgramIcon() {
  TBitmap Icon;
  LoadProgramIcon(Icon);
  Application->SetIcon(&Icon);
}

// The names under which the form description's image lists find their pictures.
std::vector<std::string> ToolImageNames() { return Names("TOOL", 13); }
std::vector<std::string> ToolDisabledImageNames() { return Names("TOOLGRAY", 13); }
std::vector<std::string> TreeImageNames() { return Names("TREE", 2); }

}  // namespace

void LoadProgramIcon(TBitmap& Icon) {
  // The icon is 32 x 32, as the about box shows it.
  RegisterBitmapResource("MAINICON", 32, 32, Doubled(ToPixels(ProgramIcon())));
  // Loaded by the name registered just above, so the name in the two calls must match.
  Icon.LoadFromResourceName("MAINICON");
  Icon.SetTransparentColor(clFuchsia);  // KeyColour
}

void RegisterViewerResources() {
  std::vector<TArt> Tools = ToolArts();
  std::vector<std::string> Normal = ToolImageNames();
  std::vector<std::string> Gray = ToolDisabledImageNames();
  // Each tool art is registered twice: once as drawn, and once as its gray outline for the
  // disabled look.
  for (size_t I = 0; I < Tools.size(); ++I) {
    RegisterBitmapResource(Normal[I], 16, 16, ToPixels(Tools[I]));
    RegisterBitmapResource(Gray[I], 16, 16, ToPixels(GrayOutline(Tools[I])));
  }
  std::vector<std::string> Tree = TreeImageNames();
  RegisterBitmapResource(Tree[0], 16, 16, ToPixels(Folder()));
  RegisterBitmapResource(Tree[1], 16, 16, ToPixels(PicturePage()));
  // Runs after the tool and tree bitmaps are registered. LoadProgramIcon registers its own
  // MAINICON before loading it.
  SetProgramIcon();
  // The cursor art uses its own characters rather than the palette, so it goes to
  // RegisterCursorResource and not through ToPixels, whose lookup would reject them.
  RegisterCursorResource("Hand1", HandCursor, 8, 8);
}
