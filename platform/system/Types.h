// Basic value types of the class library: integer aliases, points, rectangles, sets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;
using Cardinal = std::uint32_t;
using Integer = std::int32_t;
using Int64 = std::int64_t;

// Texts are 8-bit strings; on this platform their code page is UTF-8.
using AnsiString = std::string;
using String = std::string;

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Right and Bottom are exclusive edges, so Width and Height are plain differences.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline TPoint Point(int X, int Y) { return TPoint{X, Y}; }
inline TRect Rect(int Left, int Top, int Right, int Bottom) { return TRect{Left, Top, Right, Bottom}; }
// Converts a size into edges: Bounds(10, 20, 30, 40) gives Right 40 and Bottom 60.
inline TRect Bounds(int Left, int Top, int Width, int Height) {
  return TRect{Left, Top, Left + Width, Top + Height};
}
inline bool PtInRect(const TRect& R, const TPoint& P) {
  // Half-open test: Rect(0, 0, 10, 10) holds (9, 9) but not (10, 5) or (5, 10).
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// A set of up to 64 members of an enumeration, in the manner of the class library's sets.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  // Each listed member ORs in its bit, so a duplicate member changes nothing.
  constexpr TSet(std::initializer_list<E> Members) {
    for (E M : Members) FBits |= Bit(M);
  }
  // Wraps a raw mask; the set operators below build their results through it.
  static constexpr TSet FromBits(std::uint64_t Bits) {
    TSet S;
    S.FBits = Bits;
    return S;
  }
  constexpr bool Contains(E M) const { return (FBits & Bit(M)) != 0; }
  // Adds one member; >> removes one. Both return the set, so calls can be chained.
  constexpr TSet& operator<<(E M) {
    FBits |= Bit(M);
    return *this;
  }
  constexpr TSet& operator>>(E M) {
    FBits &= ~Bit(M);
    return *this;
  }
  constexpr TSet operator+(const TSet& O) const { return FromBits(FBits | O.FBits); }
  // Difference keeps this set's bits that are absent from O; * keeps only the shared bits.
  constexpr TSet operator-(const TSet& O) const { return FromBits(FBits & ~O.FBits); }
  constexpr TSet operator*(const TSet& O) const { return FromBits(FBits & O.FBits); }
  constexpr bool operator==(const TSet& O) const { return FBits == O.FBits; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint64_t Bits() const { return FBits; }

 private:
  // The member's numeric value is its bit position, so values must lie in 0 to 63; a larger shift
  // is undefined in C++.
  static constexpr std::uint64_t Bit(E M) { return std::uint64_t{1} << static_cast<unsigned>(M); }
  std::uint64_t FBits = 0;
};
