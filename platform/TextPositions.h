// Positions in texts count characters (UTF-8 sequences), not bytes: the edits' caret and
// selection, and where a label breaks its lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// Whether C starts a character (is no continuation byte).
inline bool IsLeadByte(char C) { return (static_cast<unsigned char>(C) & 0xC0) != 0x80; }

inline int CharCount(const std::string& S) { return static_cast<int>(std::count_if(S.begin(), S.end(), IsLeadByte)); }

// The byte offset of character Index (the end when Index is past it).
inline size_t ByteOffset(const std::string& S, int Index) {
  int N = 0;
  for (size_t I = 0; I < S.size(); ++I) {
    if (!IsLeadByte(S[I])) continue;
    if (N == Index) return I;
    ++N;
  }
  return S.size();
}
