#pragma once
#include <QByteArray>
#include <QSize>

// Pictures built for tests without holding their pixels in memory.
namespace QpTestPictures {

// A valid PNG of `size` (8-bit RGB, every pixel black): about a thousandth of its pixels' bytes, made
// from one compressed stretch of rows repeated. The decompression bomb, or a big picture that still
// decodes.
QByteArray blankPng(const QSize& size);

}  // namespace QpTestPictures
