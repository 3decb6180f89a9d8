// A PDF document written page by page straight to a device, for the printer's jobs.
//
// Each picture is one image object whose rows are converted and compressed as they are
// read: lossless Flate, made by worker threads in independent pieces that form one zlib
// stream (raw deflate pieces ended by a sync flush, their Adler-32 sums combined), and
// written in order with few, large writes. Nothing but a piece per worker waits in memory.
#pragma once

#include <QIODevice>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TPdfWriter {
 public:
  // Rows of a picture: Row(Y, Out) writes row Y's samples (1 or 3 a pixel) to Out. It
  // is called from several threads at once, each time for a different row.
  using TRowReader = std::function<void(int Y, std::uint8_t* Out)>;

  // The uncompressed bytes of one piece of a picture's stream (whole rows, at least one).
  static constexpr size_t PieceBytes = size_t{1} << 20;

  // Writes to Out, which must be open for writing and stay so until Finish.
  explicit TPdfWriter(QIODevice* Out);
  ~TPdfWriter();
  TPdfWriter(const TPdfWriter&) = delete;
  TPdfWriter& operator=(const TPdfWriter&) = delete;

  // Starts a page of the size in points; its content is Content() when it ends.
  void BeginPage(const QSizeF& Points);
  // The page's content stream, to which drawing operators are appended.
  std::string& Content() { return FContent; }
  // Writes a picture of W x H with Components samples a pixel (1: gray, 3: RGB), and
  // SoftMask (an earlier picture of one component, 0 for none) as its opacity; its
  // name on the page for the operator Do.
  std::string AddImage(int W, int H, int Components, const TRowReader& Row, bool Interpolate, int SoftMask = 0);
  // The object number of the last picture written, to be another's SoftMask.
  int LastImageObject() const { return FLastImage; }
  void EndPage();
  // Ends the document with Title as its title; false when any write failed.
  bool Finish(const QString& Title);

  // A number as the document writes it: at most four decimals, no trailing zeros.
  static std::string Number(double V);

  // The worker threads a picture is compressed by: the processors this process may run on.
  static int Workers();

 private:
  int NewObject();  // a fresh object number
  void BeginObject(int Number);
  void Put(const void* Data, size_t Size);
  void Put(const std::string& S) { Put(S.data(), S.size()); }
  void Flush();

  QIODevice* FOut;
  bool FFailed = false;
  std::uint64_t FOffset = 0;  // bytes written so far
  std::vector<std::uint64_t> FObjects;  // offset of each object, by number - 1
  std::vector<char> FBuffer;
  std::vector<int> FPages;  // page object numbers
  std::string FContent;
  std::string FResources;
  QSizeF FPageSize;
  int FLastImage = 0;
  int FImages = 0;
};
