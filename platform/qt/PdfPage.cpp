/*
 * Turns QPainter drawing into PDF page content. Constructing a TPdfPage begins a page with the
 * writer and works out a base matrix from printer pixels to points. For each primitive, the paint
 * engine reads pen, brush, transform and clip from the painter and hands content operators to
 * Draw, which wraps them in their own save and restore. Images go to the writer as image objects,
 * which Place then positions. End must follow the drawing to finish the page with the writer.
 */
#include "PdfPage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

std::string Num(double V) { return TPdfWriter::Number(V); }

// PDF's cm operands a b c d e f are, in order, QTransform's m11 m12 m21 m22 dx dy.
std::string Matrix(const QTransform& T) {
  return Num(T.m11()) + " " + Num(T.m12()) + " " + Num(T.m21()) + " " + Num(T.m22()) + " " + Num(T.dx()) + " " +
         Num(T.dy()) + " cm\n";
}

// Components are fractions from 0 to 1; the operator is rg for the fill colour or RG for the
// stroke colour.
std::string Colour(const QColor& C, const char* Operator) {
  const QColor R = C.toRgb();
  return Num(R.redF()) + " " + Num(R.greenF()) + " " + Num(R.blueF()) + " " + Operator + "\n";
}

// The path's segments as path-construction operators.
std::string PathOperators(const QPainterPath& P) {
  std::string S;
  for (int I = 0; I < P.elementCount(); ++I) {
    const QPainterPath::Element E = P.elementAt(I);
    if (E.isMoveTo()) {
      S += Num(E.x) + " " + Num(E.y) + " m\n";
    } else if (E.isLineTo()) {
      S += Num(E.x) + " " + Num(E.y) + " l\n";
    } else if (E.isCurveTo() && I + 2 < P.elementCount()) {
      const QPainterPath::Element C2 = P.elementAt(I + 1), End = P.elementAt(I + 2);
      S += Num(E.x) + " " + Num(E.y) + " " + Num(C2.x) + " " + Num(C2.y) + " " + Num(End.x) + " " + Num(End.y) +
           " c\n";
      I += 2;
    }
  }
  return S;
}

// The painter's drawing on a page: each primitive in printer pixels with the painter's
// transform applied, filled with the brush's and outlined in the pen's colour.
class TPdfPaintEngine final : public QPaintEngine {
 public:
  explicit TPdfPaintEngine(TPdfPage& Page)
      : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | PaintOutsidePaintEvent), FPage(Page) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}  // read from the painter when drawing
  Type type() const override { return User; }

  void drawPath(const QPainterPath& Path) override {
    const QPainter* P = painter();
    const bool Fill = P->brush().style() != Qt::NoBrush;
    const bool Stroke = P->pen().style() != Qt::NoPen;
    // A primitive with neither a brush nor a pen leaves nothing in the content.
    if (!Fill && !Stroke) return;
    const QTransform T = P->combinedTransform();
    std::string Ops;
    if (Fill) Ops += Colour(P->brush().color(), "rg");
    if (Stroke) {
      const QPen& Pen = P->pen();
      // A cosmetic pen is as wide in printer pixels whatever the transform.
      const double Scale = Pen.isCosmetic() ? 1.0 : std::sqrt(std::abs(T.determinant()));
      // Cap numbers for J are flat 0, round 1, square 2; join numbers for j are miter 0, round 1,
      // bevel 2.
      Ops += Colour(Pen.color(), "RG") + Num(std::max(1.0, Pen.widthF() * Scale)) + " w " +
             std::to_string(Pen.capStyle() == Qt::RoundCap ? 1 : Pen.capStyle() == Qt::SquareCap ? 2 : 0) + " J " +
             std::to_string(Pen.joinStyle() == Qt::RoundJoin ? 1 : Pen.joinStyle() == Qt::BevelJoin ? 2 : 0) + " j\n";
    }
    // Coordinates are mapped to printer pixels here; the base matrix that Draw adds takes them on
    // to points.
    Ops += PathOperators(T.map(Path));
    const bool EvenOdd = Path.fillRule() == Qt::OddEvenFill;
    // B fills and strokes, f only fills, S only strokes; the star forms use the even-odd rule.
    Ops += Fill && Stroke ? (EvenOdd ? "B*" : "B") : Fill ? (EvenOdd ? "f*" : "f") : "S";
    FPage.Draw(Clip(), Ops);
  }

  void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override {
    if (Count < 1) return;
    QPainterPath Path(Points[0]);
    for (int I = 1; I < Count; ++I) Path.lineTo(Points[I]);
    if (Mode == PolylineMode) {
      // An open line, never filled.
      QPainter* P = painter();
      const QBrush Old = P->brush();
      P->setBrush(Qt::NoBrush);
      drawPath(Path);
      P->setBrush(Old);
      return;
    }
    Path.closeSubpath();
    Path.setFillRule(Mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(Path);
  }
  using QPaintEngine::drawPolygon;

  void drawImage(const QRectF& R, const QImage& Image, const QRectF& Source, Qt::ImageConversionFlags) override {
    // Only the part of the source rectangle inside the image is kept; the image is copied only
    // when that part is smaller than the whole.
    const QRect Part = Source.toAlignedRect().intersected(Image.rect());
    if (Part.isEmpty() || R.isEmpty()) return;
    const QPainter* P = painter();
    FPage.StoreImage(Part == Image.rect() ? Image : Image.copy(Part), R, P->combinedTransform(), Clip(),
                     P->renderHints().testFlag(QPainter::SmoothPixmapTransform));
  }

  void drawPixmap(const QRectF& R, const QPixmap& Pixmap, const QRectF& Source) override {
    drawImage(R, Pixmap.toImage(), Source, Qt::AutoColor);
  }

 private:
  // The painter's clip in printer pixels; empty without one.
  QPainterPath Clip() const {
    const QPainter* P = painter();
    // An empty path means no clip, and Draw then writes none.
    if (!P->hasClipping()) return QPainterPath();
    QPainterPath C = P->combinedTransform().map(P->clipPath());
    // Nothing visible: a clip that leaves no area.
    if (C.isEmpty()) C.addRect(QRectF(0, 0, 0, 0));
    return C;
  }

  TPdfPage& FPage;
};

// The picture's samples: gray when every colour of an 8-bit picture's palette is a
// gray, else red, green and blue.
struct TRowsOf {
  const TPixelRows& Rows;
  bool Gray = false;

  explicit TRowsOf(const TPixelRows& R) : Rows(R) {
    if (R.BitCount != 8) return;
    // Gray starts true, and any palette entry whose red or green differs from its blue makes it
    // false; a gray picture then gives one byte per sample, taken from the low byte.
    Gray = true;
    for (std::uint32_t C : R.Colors)
      if (((C >> 16) & 0xFF) != (C & 0xFF) || ((C >> 8) & 0xFF) != (C & 0xFF)) Gray = false;
  }
  void operator()(int Y, std::uint8_t* Out) const {
    const BYTE* Src = Rows.Row(Y);
    const int W = Rows.Width;
    if (Rows.BitCount == 24) {
      for (int X = 0; X < W; ++X, Src += 3, Out += 3) {
        // The 24-bit rows hold blue, green, red; samples are written red, green, blue.
        Out[0] = Src[2];
        Out[1] = Src[1];
        Out[2] = Src[0];
      }
    } else if (Gray) {
      for (int X = 0; X < W; ++X) Out[X] = static_cast<std::uint8_t>(Rows.Colors[Src[X]]);
    } else {
      for (int X = 0; X < W; ++X, Out += 3) {
        const std::uint32_t C = Rows.Colors[Src[X]];
        Out[0] = static_cast<std::uint8_t>(C >> 16);
        Out[1] = static_cast<std::uint8_t>(C >> 8);
        Out[2] = static_cast<std::uint8_t>(C);
      }
    }
  }
};

}  // namespace

TPdfPage::TPdfPage(TPdfWriter& Writer, const QPageLayout& Layout, int Resolution)
    : FWriter(Writer),
      FPaint(Layout.paintRectPixels(Resolution)),
      FResolution(Resolution),
      FEngine(std::make_unique<TPdfPaintEngine>(*this)) {
  const QSizeF Paper = Layout.fullRect(QPageLayout::Point).size();
  FWriter.BeginPage(Paper);
  // Pixels from the printable area's top-left corner, rows downwards; points from the
  // paper's bottom-left corner, upwards.
  const double K = 72.0 / Resolution;
  // Example at 300 pixels per inch: K is 0.24, a pixel at the printable area's top-left corner
  // maps to that corner in points, and each row down lowers y by 0.24 point.
  FBase = Matrix(QTransform(K, 0, 0, -K, FPaint.left() * K, Paper.height() - FPaint.top() * K));
}

TPdfPage::~TPdfPage() = default;

QPaintEngine* TPdfPage::paintEngine() const { return FEngine.get(); }

int TPdfPage::metric(PaintDeviceMetric Metric) const {
  switch (Metric) {
    case PdmWidth:
      return FPaint.width();
    case PdmHeight:
      return FPaint.height();
    case PdmWidthMM:
      return qRound(FPaint.width() * 25.4 / FResolution);
    case PdmHeightMM:
      return qRound(FPaint.height() * 25.4 / FResolution);
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return FResolution;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

void TPdfPage::Draw(const QPainterPath& Clip, const std::string& Operators) {
  std::string& C = FWriter.Content();
  // Each call is enclosed in q and Q so its matrix, clip and colours do not carry over to the
  // next; the clip comes after the base matrix, so it is in printer pixels.
  C += "q\n" + FBase;
  if (!Clip.isEmpty()) C += PathOperators(Clip) + (Clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
  C += Operators + "\nQ\n";
}

void TPdfPage::Place(const std::string& Name, const QRectF& Target, const QTransform& Transform,
                     const QPainterPath& Clip) {
  // The image's unit square onto Target, its first row at the top.
  const QTransform Unit = QTransform(Target.width(), 0, 0, -Target.height(), Target.left(), Target.bottom()) * Transform;
  Draw(Clip, Matrix(Unit) + "/" + Name + " Do");
}

void TPdfPage::StorePicture(const TPixelRows& Rows, const QRectF& Target, bool Smooth) {
  const TRowsOf Samples(Rows);
  Place(FWriter.AddImage(Rows.Width, Rows.Height, Samples.Gray ? 1 : 3, Samples, Smooth), Target, QTransform(),
        QPainterPath());
}

void TPdfPage::StoreImage(const QImage& Image, const QRectF& Target, const QTransform& Transform,
                          const QPainterPath& Clip, bool Smooth) {
  const int W = Image.width();
  // RGBA8888 gives four bytes per pixel in red, green, blue, alpha order, whatever the image's own
  // format.
  const QImage Pixels = Image.convertToFormat(QImage::Format_RGBA8888);
  int Mask = 0;
  if (Image.hasAlphaChannel()) {
    // The alpha channel as the picture's opacity.
    FWriter.AddImage(W, Image.height(), 1, [&](int Y, std::uint8_t* Out) {
      const uchar* Src = Pixels.constScanLine(Y);
      for (int X = 0; X < W; ++X) Out[X] = Src[4 * X + 3];
    }, Smooth);
    // The mask is added first so its object number can be passed as the Mask of the colour image;
    // Mask stays 0 for an image with no alpha channel.
    Mask = FWriter.LastImageObject();
  }
  const std::string Name = FWriter.AddImage(W, Image.height(), 3, [&](int Y, std::uint8_t* Out) {
    const uchar* Src = Pixels.constScanLine(Y);
    for (int X = 0; X < W; ++X, Out += 3) {
      Out[0] = Src[4 * X];
      Out[1] = Src[4 * X + 1];
      Out[2] = Src[4 * X + 2];
    }
  }, Smooth, Mask);
  Place(Name, Target, Transform, Clip);
}

void TPdfPage::End() { FWriter.EndPage(); }
