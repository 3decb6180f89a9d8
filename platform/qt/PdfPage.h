// A page of a PDF document as a paint device in printer pixels, for a print job's canvas.
//
// Its origin is the printable area's top-left corner. A picture drawn with
// StretchDIBits is stored at its own pixel size straight from the caller's rows; what a
// painter draws (paths, text as outlines, images) becomes the page's own operators.
#pragma once

#include <QPageLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>

#include <memory>
#include <string>

#include "DeviceContext.h"
#include "PdfWriter.h"

class TPdfPage final : public QPaintDevice, public TPictureSink {
 public:
  // Starts a page of Writer with the paper and margins of Layout at Resolution pixels
  // an inch.
  TPdfPage(TPdfWriter& Writer, const QPageLayout& Layout, int Resolution);
  ~TPdfPage() override;

  QPaintEngine* paintEngine() const override;
  void StorePicture(const TPixelRows& Rows, const QRectF& Target, bool Smooth) override;
  // Ends the page in the writer.
  void End();

  // Appends to the page's content: operators in printer pixels (Device transforms them
  // to points), clipped to Clip (in printer pixels) when it is not empty.
  void Draw(const QPainterPath& Clip, const std::string& Operators);
  // Stores Image on Target, mapped by Transform and clipped like Draw.
  void StoreImage(const QImage& Image, const QRectF& Target, const QTransform& Transform, const QPainterPath& Clip,
                  bool Smooth);

 protected:
  int metric(PaintDeviceMetric Metric) const override;

 private:
  void Place(const std::string& Name, const QRectF& Target, const QTransform& Transform, const QPainterPath& Clip);

  TPdfWriter& FWriter;
  QRect FPaint;  // the printable area in pixels, from the paper's top-left corner
  int FResolution;
  std::string FBase;  // the operator from printer pixels to the paper's points
  std::unique_ptr<QPaintEngine> FEngine;
};
