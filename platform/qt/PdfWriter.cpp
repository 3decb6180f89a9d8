/*
 * Writes a PDF file through a buffer that counts every byte, so each object's offset is known when
 * it begins and Finish can write the cross-reference table. Calls go in this order: the
 * constructor, then BeginPage, any AddImage calls and EndPage for each page, then Finish once.
 * Objects 1 and 2, the catalog and page tree, are reserved up front and written by Finish once
 * every page number is known. AddImage has TPieceCompressor instances deflate bands of rows on
 * worker threads, and the calling thread writes the bands in order as one zlib stream. Any failed
 * write or piece sets FFailed, which stops output and makes Finish return false.
 */
#include "PdfWriter.h"

#include <sched.h>
#include <zlib.h>

#include <QByteArray>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Writes are gathered into blocks of this size; a compressed piece goes out whole.
constexpr size_t BufferBytes = size_t{1} << 20;

// Deflate's fastest level; each row is stored as its difference from the row above
// (the PNG "Up" predictor), which halves a photo's size at that level for little work.
constexpr int Level = Z_BEST_SPEED;
// The filter-type byte put before every row; /Predictor 12 in the image dictionary tells a reader
// to undo, on each row, the PNG filter that byte names.
constexpr std::uint8_t UpPredictor = 2;

// A text string of the document: UTF-16 with its byte-order mark, in hexadecimal.
std::string TextString(const QString& S) {
  // For example "Ab" becomes <FEFF00410062>; each QChar is one UTF-16 unit, so a character outside
  // the basic plane comes out as its two surrogate units.
  std::string Hex = "<FEFF";
  char Digits[8];
  for (QChar C : S) {
    std::snprintf(Digits, sizeof Digits, "%04X", C.unicode());
    Hex += Digits;
  }
  return Hex + ">";
}

// One piece of a picture's stream: its rows deflated and ended on a byte boundary.
struct TPiece {
  std::vector<std::uint8_t> Data;
  // Adler-32 of the piece's uncompressed bytes (1 is the sum of no bytes); Raw is their count,
  // which adler32_combine needs to join the sums.
  uLong Adler = 1;
  size_t Raw = 0;
  bool Done = false;
  bool Failed = false;
};

// What one worker keeps between the pieces it compresses.
class TPieceCompressor {
 public:
  TPieceCompressor(size_t RowBytes, int RowsPerPiece)
      : FRowBytes(RowBytes), FIn((RowBytes + 1) * static_cast<size_t>(RowsPerPiece)), FPrev(RowBytes), FCur(RowBytes) {
    // Raw deflate (negative window bits) writes no zlib header or trailer, so pieces can be joined
    // end to end; AddImage writes the single header and the combined checksum itself.
    FReady = deflateInit2(&FZ, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~TPieceCompressor() {
    if (FReady) deflateEnd(&FZ);
  }
  TPieceCompressor(const TPieceCompressor&) = delete;
  TPieceCompressor& operator=(const TPieceCompressor&) = delete;

  // Rows [From, To) of H, the last piece ending the stream.
  void Compress(const TPdfWriter::TRowReader& Row, int From, int To, bool Last, TPiece& P) {
    // Resetting for each piece drops the history, so no piece refers back into another's data;
    // that is what lets pieces be compressed on different threads and then simply concatenated.
    if (!FReady || deflateReset(&FZ) != Z_OK) {
      P.Failed = true;
      return;
    }
    // A piece's first row is filtered against the row above it, which belongs to the previous
    // piece and is read again here; the picture's first row is filtered against zeros.
    if (From > 0)
      Row(From - 1, FPrev.data());
    else
      std::fill(FPrev.begin(), FPrev.end(), 0);
    std::uint8_t* Out = FIn.data();
    for (int Y = From; Y < To; ++Y) {
      Row(Y, FCur.data());
      *Out++ = UpPredictor;
      const std::uint8_t* C = FCur.data();
      const std::uint8_t* A = FPrev.data();
      // Differences wrap modulo 256: a sample of 10 under a sample of 250 stores 16.
      for (size_t I = 0; I < FRowBytes; ++I) Out[I] = static_cast<std::uint8_t>(C[I] - A[I]);
      Out += FRowBytes;
      FPrev.swap(FCur);
    }
    const auto N = static_cast<uInt>(Out - FIn.data());
    P.Raw = N;
    P.Adler = adler32(adler32(0, nullptr, 0), FIn.data(), N);
    // Room for all of it: a sync flush adds an empty stored block, 5 bytes.
    P.Data.resize(deflateBound(&FZ, N) + 16);
    FZ.next_in = FIn.data();
    FZ.avail_in = N;
    FZ.next_out = P.Data.data();
    FZ.avail_out = static_cast<uInt>(P.Data.size());
    // A single call must consume all the input. A sync flush ends the piece on a byte boundary so
    // the next piece's bytes follow directly, and Z_FINISH marks the last block as final.
    const int R = deflate(&FZ, Last ? Z_FINISH : Z_SYNC_FLUSH);
    if (FZ.avail_in != 0 || (Last ? R != Z_STREAM_END : R != Z_OK)) {
      P.Failed = true;
      return;
    }
    P.Data.resize(P.Data.size() - FZ.avail_out);
  }

 private:
  z_stream FZ{};
  bool FReady = false;
  size_t FRowBytes;
  std::vector<std::uint8_t> FIn, FPrev, FCur;
};

}  // namespace

// %.4f always prints a decimal point, so stripping trailing zeros never reaches the integer part.
// For example, 2.5 gives "2.5000" and then "2.5", 3 gives "3." and then "3", and -0.00001 becomes
// "-0.0000", then "-0", and finally "0".
std::string TPdfWriter::Number(double V) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.4f", V);
  std::string S = Text;
  S.erase(S.find_last_not_of('0') + 1);
  if (S.back() == '.') S.pop_back();
  return S == "-0" ? "0" : S;
}

int TPdfWriter::Workers() {
  cpu_set_t Set;
  // Counts only the processors this process may run on; hardware_concurrency, which can return 0,
  // is the fallback, and the result is at least 1.
  int Cores = sched_getaffinity(0, sizeof Set, &Set) == 0 ? CPU_COUNT(&Set) : 0;
  if (Cores <= 0) Cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, Cores);
}

// FObjects starts with two unwritten entries, so objects 1 and 2 are the catalog and page tree;
// pages refer to the tree as 2 0 R long before Finish writes it.
TPdfWriter::TPdfWriter(QIODevice* Out) : FOut(Out), FObjects(2, 0) {
  FBuffer.reserve(BufferBytes);
  // Binary bytes in the comment mark the file as binary for programs that guess.
  Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

TPdfWriter::~TPdfWriter() = default;

int TPdfWriter::NewObject() {
  FObjects.push_back(0);
  // Numbers are 1-based: the number returned is the new size, and the object's offset stays 0
  // until BeginObject records it.
  return static_cast<int>(FObjects.size());
}

void TPdfWriter::BeginObject(int Number) {
  FObjects[static_cast<size_t>(Number) - 1] = FOffset;
  Put(std::to_string(Number) + " 0 obj\n");
}

void TPdfWriter::Put(const void* Data, size_t Size) {
  // FOffset counts every byte even after a failure, so recorded offsets stay the ones the file
  // would have.
  FOffset += Size;
  if (FFailed) return;
  // Flushing first keeps the bytes in order, whether the data then joins the buffer or, at
  // BufferBytes or more, goes straight to the device.
  if (FBuffer.size() + Size > BufferBytes) Flush();
  if (Size < BufferBytes) {
    FBuffer.insert(FBuffer.end(), static_cast<const char*>(Data), static_cast<const char*>(Data) + Size);
    return;
  }
  if (!FFailed && FOut->write(static_cast<const char*>(Data), static_cast<qint64>(Size)) != static_cast<qint64>(Size))
    FFailed = true;
}

void TPdfWriter::Flush() {
  if (!FFailed && !FBuffer.empty() &&
      FOut->write(FBuffer.data(), static_cast<qint64>(FBuffer.size())) != static_cast<qint64>(FBuffer.size()))
    FFailed = true;
  FBuffer.clear();
}

void TPdfWriter::BeginPage(const QSizeF& Points) {
  FPageSize = Points;
  FContent.clear();
  FResources.clear();
}

std::string TPdfWriter::AddImage(int W, int H, int Components, const TRowReader& Row, bool Interpolate,
                                 int SoftMask) {
  const size_t RowBytes = static_cast<size_t>(W) * static_cast<size_t>(Components);
  // Rows per piece are as many whole filtered rows as fit in PieceBytes, at least one and at most
  // H. For example, with W 1000 and RGB, RowBytes is 3000 and 1048576 / 3001 is 349, so a 1000-row
  // picture makes 3 pieces of 349, 349 and 302 rows.
  const int RowsPerPiece = static_cast<int>(std::clamp<size_t>(PieceBytes / (RowBytes + 1), 1, static_cast<size_t>(H)));
  const int Pieces = (H + RowsPerPiece - 1) / RowsPerPiece;
  const int Object = NewObject();
  // The stream's length is known only after the stream is written, so an indirect Length object is
  // reserved now and filled in afterward.
  const int Length = NewObject();
  FLastImage = Object;
  BeginObject(Object);
  std::string Dict = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(W) + " /Height " +
                     std::to_string(H) + " /ColorSpace " + (Components == 1 ? "/DeviceGray" : "/DeviceRGB") +
                     " /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 12 /Colors " +
                     std::to_string(Components) + " /Columns " + std::to_string(W) + " >>";
  if (Interpolate) Dict += " /Interpolate true";
  if (SoftMask > 0) Dict += " /SMask " + std::to_string(SoftMask) + " 0 R";
  Put(Dict + " /Length " + std::to_string(Length) + " 0 R >>\nstream\n");
  const std::uint64_t Start = FOffset;
  // The zlib header: deflate with a 32 KB window, the fastest level.
  Put("\x78\x01", 2);

  std::vector<TPiece> Slots(static_cast<size_t>(Pieces));
  uLong Adler = adler32(0, nullptr, 0);
  bool Failed = false;
  // Pieces go out in order as they are done, each freed once written.
  auto Emit = [&](TPiece& P) {
    Failed = Failed || P.Failed;
    Put(P.Data.data(), P.Data.size());
    // adler32_combine gives the sum of the bytes so far followed by this piece, using the piece's
    // byte count; swapping with an empty vector frees the piece's memory at once.
    Adler = adler32_combine(Adler, P.Adler, static_cast<z_off_t>(P.Raw));
    std::vector<std::uint8_t>().swap(P.Data);
  };
  auto Range = [&](int K, int& From, int& To) {
    From = K * RowsPerPiece;
    To = std::min(H, From + RowsPerPiece);
  };
  // Workers take the next piece while it lies within a window ahead of the writing,
  // so that only a few finished pieces wait.
  std::mutex M;
  std::condition_variable Done, Room;
  int Next = 0, Written = 0;
  const int Threads = std::min(Workers(), Pieces);
  // The window bounds how far work runs ahead of writing: with 4 threads, pieces 0 to 7 may be in
  // work or waiting before piece 0 is written.
  const int Window = 2 * Threads;
  auto Work = [&] {
    TPieceCompressor C(RowBytes, RowsPerPiece);
    for (;;) {
      int K = 0;
      {
        std::unique_lock<std::mutex> L(M);
        Room.wait(L, [&] { return Next >= Pieces || Next < Written + Window; });
        if (Next >= Pieces) return;
        K = Next++;
      }
      int From = 0, To = 0;
      Range(K, From, To);
      TPiece P;
      C.Compress(Row, From, To, K == Pieces - 1, P);
      {
        std::lock_guard<std::mutex> L(M);
        Slots[static_cast<size_t>(K)] = std::move(P);
        Slots[static_cast<size_t>(K)].Done = true;
      }
      // Only the writing thread waits on Done, so waking one waiter is enough.
      Done.notify_one();
    }
  };
  std::vector<std::thread> Pool;
  if (Threads > 1) {
    Pool.reserve(static_cast<size_t>(Threads));
    try {
      for (int I = 0; I < Threads; ++I) Pool.emplace_back(Work);
    } catch (const std::system_error&) {
      // Fewer threads than asked for do the same work.
    }
  }
  // With one worker, or when no thread could be started, the calling thread compresses and writes
  // each piece in turn with a single compressor.
  if (Pool.empty()) {
    TPieceCompressor C(RowBytes, RowsPerPiece);
    for (int K = 0; K < Pieces; ++K) {
      int From = 0, To = 0;
      Range(K, From, To);
      C.Compress(Row, From, To, K == Pieces - 1, Slots[static_cast<size_t>(K)]);
      Emit(Slots[static_cast<size_t>(K)]);
    }
  } else {
    for (int K = 0; K < Pieces; ++K) {
      TPiece P;
      {
        std::unique_lock<std::mutex> L(M);
        // The writer takes pieces strictly in order and waits for piece K even when later pieces
        // are done; raising Written opens the window for the workers blocked on Room.
        Done.wait(L, [&] { return Slots[static_cast<size_t>(K)].Done; });
        P = std::move(Slots[static_cast<size_t>(K)]);
        Written = K + 1;
      }
      Room.notify_all();
      // Written outside the lock, so workers are not held up by the device.
      Emit(P);
    }
    for (std::thread& T : Pool) T.join();
  }
  // The combined Adler-32 of all filtered rows, most significant byte first, ends the zlib stream.
  const char Sum[4] = {static_cast<char>(Adler >> 24), static_cast<char>(Adler >> 16), static_cast<char>(Adler >> 8),
                       static_cast<char>(Adler)};
  Put(Sum, 4);
  const std::uint64_t Size = FOffset - Start;
  Put("\nendstream\nendobj\n");
  BeginObject(Length);
  Put(std::to_string(Size) + "\nendobj\n");
  FFailed = FFailed || Failed;

  // The counter runs over the whole document, so names are unique across pages; FResources
  // collects this page's /XObject entries.
  const std::string Name = "Im" + std::to_string(++FImages);
  FResources += "/" + Name + " " + std::to_string(Object) + " 0 R ";
  return Name;
}

// The content stream is written uncompressed with a direct Length, followed by the page object
// that points to it and to the images listed in FResources.
void TPdfWriter::EndPage() {
  const int Content = NewObject();
  BeginObject(Content);
  Put("<< /Length " + std::to_string(FContent.size()) + " >>\nstream\n");
  Put(FContent);
  Put("\nendstream\nendobj\n");
  const int Page = NewObject();
  BeginObject(Page);
  Put("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(FPageSize.width()) + " " +
      Number(FPageSize.height()) + "] /Resources << /ProcSet [/PDF /ImageB /ImageC] /XObject << " + FResources +
      ">> >> /Contents " + std::to_string(Content) + " 0 R >>\nendobj\n");
  FPages.push_back(Page);
  FContent.clear();
  FResources.clear();
}

bool TPdfWriter::Finish(const QString& Title) {
  BeginObject(1);
  Put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  BeginObject(2);
  std::string Kids;
  for (int P : FPages) Kids += std::to_string(P) + " 0 R ";
  Put("<< /Type /Pages /Kids [ " + Kids + "] /Count " + std::to_string(FPages.size()) + " >>\nendobj\n");
  const int Info = NewObject();
  BeginObject(Info);
  Put("<< /Title " + TextString(Title) + " /Producer (Merlo) >>\nendobj\n");
  // startxref must give the byte offset of the xref keyword.
  const std::uint64_t Xref = FOffset;
  // Entry 0 heads the free list, so the table has one entry more than there are objects; each
  // entry is exactly 20 bytes.
  std::string Table = "xref\n0 " + std::to_string(FObjects.size() + 1) + "\n0000000000 65535 f \n";
  char Entry[24];
  for (std::uint64_t Offset : FObjects) {
    std::snprintf(Entry, sizeof Entry, "%010llu 00000 n \n", static_cast<unsigned long long>(Offset));
    Table += Entry;
  }
  Put(Table);
  Put("trailer\n<< /Size " + std::to_string(FObjects.size() + 1) + " /Root 1 0 R /Info " + std::to_string(Info) +
      " 0 R >>\nstartxref\n" + std::to_string(Xref) + "\n%%EOF\n");
  Flush();
  return !FFailed;
}
