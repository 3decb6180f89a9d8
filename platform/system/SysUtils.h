// Exceptions of the class library and the text formatting they use.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "Types.h"

namespace sysutils_detail {
template <class T>
auto FormatArg(const T& V) {
  if constexpr (std::is_same_v<std::decay_t<T>, std::string>)
    return V.c_str();
  else
    return V;
}
}  // namespace sysutils_detail

// printf-style formatting of %s and %d with std::string arguments accepted for %s.
template <class... Args>
std::string Format(const std::string& Fmt, const Args&... A) {
  if constexpr (sizeof...(Args) == 0) {
    return Fmt;
  } else {
    int N = std::snprintf(nullptr, 0, Fmt.c_str(), sysutils_detail::FormatArg(A)...);
    if (N <= 0) return std::string();
    std::string S(static_cast<size_t>(N) + 1, '\0');
    std::snprintf(S.data(), S.size(), Fmt.c_str(), sysutils_detail::FormatArg(A)...);
    S.resize(static_cast<size_t>(N));
    return S;
  }
}

class Exception : public std::exception {
 public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  template <class... Args>
  static Exception CreateFmt(const std::string& Fmt, const Args&... A) {
    return Exception(Format(Fmt, A...));
  }
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string Msg) { FMessage = std::move(Msg); }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

#define MERLO_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {                \
   public:                                  \
    using Base::Base;                       \
  }

MERLO_DECLARE_EXCEPTION(EAbort, Exception);
MERLO_DECLARE_EXCEPTION(EConvertError, Exception);
MERLO_DECLARE_EXCEPTION(EOutOfMemory, Exception);
MERLO_DECLARE_EXCEPTION(EMathError, Exception);
MERLO_DECLARE_EXCEPTION(EZeroDivide, EMathError);
MERLO_DECLARE_EXCEPTION(EListError, Exception);
MERLO_DECLARE_EXCEPTION(EStreamError, Exception);
MERLO_DECLARE_EXCEPTION(EFOpenError, EStreamError);
MERLO_DECLARE_EXCEPTION(EFCreateError, EStreamError);
MERLO_DECLARE_EXCEPTION(EReadError, EStreamError);
MERLO_DECLARE_EXCEPTION(EInvalidOperation, Exception);
MERLO_DECLARE_EXCEPTION(EOSError, Exception);
MERLO_DECLARE_EXCEPTION(EIniFileException, Exception);

// An input/output error carries the system's error code beside its message.
class EInOutError : public Exception {
 public:
  EInOutError(std::string Msg, int Code) : Exception(std::move(Msg)), ErrorCode(Code) {}
  int ErrorCode;
};
