// Lays out a small picture library for trying Merlo: a settings file in fixed-folder mode
// and a few picture folders with colourful made-up pictures, some with their reduced
// copies in a Preview folder. Running it again gives the same files.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Jpeg.h"

namespace {

// One picture: its pixel size and the seed that alone decides what is drawn, so the same seed and
// size give the same file.
struct TScene {
  int Width;
  int Height;
  unsigned Seed;
};

// WithPreviews adds a Preview subfolder holding a reduced copy of each picture under the same
// name.
struct TFolder {
  std::string Name;
  bool WithPreviews;
  std::vector<TScene> Scenes;
};

// A small deterministic generator, so every run draws the same pictures.
struct TRandom {
  unsigned State;
  unsigned Next() {
    // A linear congruential step; unsigned overflow wraps modulo 2^32, so the sequence is the same
    // on every run.
    State = State * 1103515245u + 12345u;
    return (State >> 8) & 0xFFFFFF;
  }
  // Both ends are included: Range(20, 120) takes Next() % 101, giving 0..100, then adds 20; Hi
  // must not be below Lo.
  int Range(int Lo, int Hi) { return Lo + static_cast<int>(Next() % static_cast<unsigned>(Hi - Lo + 1)); }
};

void Put(TBitmap& B, int X, int Y, int R, int G, int Bl) {
  // Writes three bytes per pixel, blue first, so the bitmap must hold 24-bit pixels and X, Y must
  // lie inside it.
  BYTE* P = static_cast<BYTE*>(B.ScanLine(Y)) + 3 * X;
  P[0] = static_cast<BYTE>(Bl);
  P[1] = static_cast<BYTE>(G);
  P[2] = static_cast<BYTE>(R);
}

// A landscape: a sky gradient, a sun, rolling hills and a few coloured discs.
void Paint(TBitmap& B, const TScene& S) {
  // Each value depends on how many Range calls came before, so reordering or adding a call changes
  // every picture.
  TRandom Rnd{S.Seed};
  const int W = S.Width;
  const int H = S.Height;
  const int TopR = Rnd.Range(20, 120), TopG = Rnd.Range(60, 160), TopB = Rnd.Range(150, 255);
  const int LowR = Rnd.Range(180, 255), LowG = Rnd.Range(120, 220), LowB = Rnd.Range(80, 200);
  const int HillR = Rnd.Range(20, 90), HillG = Rnd.Range(110, 200), HillB = Rnd.Range(20, 90);
  const double Phase = Rnd.Range(0, 628) / 100.0;
  const double Waves = Rnd.Range(2, 5);
  // For 640x480 the sun's centre lies at x 106..533 and y 60..160, with radius 34..60.
  const int SunX = Rnd.Range(W / 6, 5 * W / 6), SunY = Rnd.Range(H / 8, H / 3), SunR = Rnd.Range(H / 14, H / 8);
  struct TDisc { int X, Y, R, Cr, Cg, Cb; };
  std::vector<TDisc> Discs;
  // Disc centres fall in the lower half, and only hill pixels show them; X may reach W, just past
  // the right edge.
  for (int I = 0; I < 6; ++I)
    Discs.push_back({Rnd.Range(0, W), Rnd.Range(H / 2, H), Rnd.Range(H / 30, H / 12), Rnd.Range(150, 255),
                     Rnd.Range(40, 255), Rnd.Range(40, 255)});
  for (int Y = 0; Y < H; ++Y) {
    const double T = static_cast<double>(Y) / H;
    for (int X = 0; X < W; ++X) {
      int R = static_cast<int>(TopR + (LowR - TopR) * T);
      int G = static_cast<int>(TopG + (LowG - TopG) * T);
      int Bl = static_cast<int>(TopB + (LowB - TopB) * T);
      const int DX = X - SunX, DY = Y - SunY;
      if (DX * DX + DY * DY < SunR * SunR) R = 255, G = 230, Bl = 80;
      // The hill line lies between 0.54 and 0.70 of the height, rows 259..336 for H=480; across
      // the width the sine covers Waves half-turns.
      const double Hill = H * (0.62 + 0.08 * std::sin(Phase + Waves * 3.14159 * X / W));
      if (Y > Hill) {
        // Shade falls from 1 at the hill line towards 0.6 at the bottom: for H=480, Hill=300 and
        // Y=479 it is 1-0.4*179/181, about 0.60.
        const double Shade = 1.0 - 0.4 * (Y - Hill) / (H - Hill + 1);
        R = static_cast<int>(HillR * Shade), G = static_cast<int>(HillG * Shade), Bl = static_cast<int>(HillB * Shade);
        for (const TDisc& D : Discs) {
          const int EX = X - D.X, EY = Y - D.Y;
          if (EX * EX + EY * EY < D.R * D.R) R = D.Cr, G = D.Cg, Bl = D.Cb;
        }
      }
      Put(B, X, Y, R, G, Bl);
    }
  }
}

void SaveJpeg(TBitmap& B, const std::string& Path, int Quality, bool Progressive) {
  TJPEGImage J;
  J.Assign(&B);
  J.SetCompressionQuality(Quality);
  J.SetProgressiveEncoding(Progressive);
  J.SaveToFile(Path);
}

// The reduced copy a preview maker writes: a fifth of the size, progressive, quality 30.
void SavePreview(TBitmap& Full, const std::string& Path) {
  TBitmap Small;
  // Integer division drops the remainder, so 1024x768 gives 204x153; the top-left pixel of each
  // 5x5 block is taken, with no averaging.
  const int W = Full.Width() / 5, H = Full.Height() / 5;
  Small.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const BYTE* P = static_cast<const BYTE*>(Full.ScanLine(Y * 5)) + 3 * (X * 5);
      // The source bytes are blue, green, red, so passing them as red, green, blue makes Put write
      // them back unchanged.
      Put(Small, X, Y, P[2], P[1], P[0]);
    }
  SaveJpeg(Small, Path, 30, true);
}

bool WriteText(const std::string& Path, const std::string& Text) {
  std::FILE* F = std::fopen(Path.c_str(), "wb");
  if (F == nullptr) return false;
  bool Ok = std::fwrite(Text.data(), 1, Text.size(), F) == Text.size();
  return std::fclose(F) == 0 && Ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <demo folder>\n", argv[0]);
    return 2;
  }
  const std::string Out = argv[1];
  const std::string Root = Out + "/Photos";
  const std::vector<TFolder> Folders = {
      {"2024_春の旅", true, {{640, 480, 11}, {800, 600, 12}, {1024, 768, 13}, {480, 640, 14}, {1600, 1200, 15}}},
      {"Garden", true, {{800, 600, 21}, {600, 800, 22}, {640, 480, 23}}},
      {"夜景", false, {{1280, 720, 31}}},
      {"Family", false, {{640, 480, 41}, {1024, 768, 42}, {480, 640, 43}, {800, 600, 44}}},
  };
  try {
    for (const std::string& D : {Out, Root}) CreateDir(D);
    for (const TFolder& F : Folders) {
      const std::string Dir = Root + "/" + F.Name;
      CreateDir(Dir);
      if (F.WithPreviews) CreateDir(Dir + "/Preview");
      int N = 0;
      for (const TScene& S : F.Scenes) {
        char Name[32];
        std::snprintf(Name, sizeof Name, "IMG_%04d.jpg", ++N);
        TBitmap B;
        B.SetSize(S.Width, S.Height);
        Paint(B, S);
        SaveJpeg(B, Dir + "/" + Name, 85, false);
        if (F.WithPreviews) SavePreview(B, Dir + "/Preview/" + Name);
      }
    }
    // Only the first folder gets an html folder, for the album page written below.
    CreateDir(Root + "/" + Folders[0].Name + "/html");
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", E.what());
    return 1;
  }
  // The first folder's album page, which the album command opens in the desktop's
  // browser.
  std::string Album = "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" +
                      Folders[0].Name + "</title></head><body>\n<h1>" + Folders[0].Name + "</h1>\n";
  // Counts 1 to the scene count, matching the names saved for the first folder; the ../ links
  // reach them from html.
  for (size_t I = 1; I <= Folders[0].Scenes.size(); ++I) {
    char Name[32];
    std::snprintf(Name, sizeof Name, "IMG_%04zu.jpg", I);
    Album += std::string("<a href=\"../") + Name + "\"><img src=\"../" + Name + "\" width=\"160\" alt=\"" + Name +
             "\"></a>\n";
  }
  Album += "</body></html>\n";
  // Mode=1 puts the viewer in fixed-folder mode, and LoadSetPath names the Photos folder beside
  // merlo.ini.
  const std::string Ini =
      "[Setting]\nMode=1\nLoadSetPath=Photos\n[Form]\nTop=60\nLeft=80\n";
  const std::pair<std::string, std::string> Texts[] = {
      {Out + "/merlo.ini", Ini},
      {Root + "/" + Folders[0].Name + "/html/index.htm", Album},
  };
  for (const auto& [Path, Text] : Texts) {
    // The first file that cannot be written ends the run with exit code 1; merlo.ini is written
    // first.
    if (!WriteText(Path, Text)) {
      std::fprintf(stderr, "cannot write %s\n", Path.c_str());
      return 1;
    }
  }
  return 0;
}
