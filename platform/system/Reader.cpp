/*
 * Reads a text description of a component tree into an existing root. A hand-written tokenizer
 * feeds ReadValue, and ReadObject walks nested object ... end blocks. For each child it creates it
 * through its class info, names it, binds it to a root field and passes each property to a setter,
 * which converts values with the typed helpers. FPos and FLine are the shared cursor, and every
 * error carries FDescName and a line. After the text is read, the fixups run while components
 * still load, then the root leaves reading state and Loaded is called on each loaded component,
 * root first.
 */
#include "Reader.h"

#include <cctype>
#include <cstdlib>

// Text and DescName are moved in, so the reader owns the text its cursor walks.
TReader::TReader(TComponent* Root, const TClassInfo& RootClass, std::string Text, std::string DescName)
    : FRoot(Root), FRootClass(RootClass), FText(std::move(Text)), FDescName(std::move(DescName)) {}

void ReadComponentDescription(TComponent* Root, const TClassInfo& RootClass, const std::string& Text,
                              const std::string& DescName) {
  // Each description is read by a fresh reader, so no cursor or loaded list carries over between
  // calls.
  TReader R(Root, RootClass, Text, DescName);
  R.ReadRootComponent();
}

// ---------------------------------------------------------------------------
// Tokenizer

void TReader::SkipSpace() {
  // Only '\n' advances FLine, so "\r\n" counts once. A "//" comment stops before its newline,
  // which the next pass then counts.
  while (FPos < FText.size()) {
    char C = FText[FPos];
    if (C == '\n') {
      ++FLine;
      ++FPos;
    } else if (C == ' ' || C == '\t' || C == '\r') {
      ++FPos;
    } else if (C == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
      while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
    } else {
      break;
    }
  }
}

bool TReader::AtEnd() {
  SkipSpace();
  return FPos >= FText.size();
}

static bool IsWordChar(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

std::string TReader::PeekWord() {
  SkipSpace();
  size_t P = FPos;
  while (P < FText.size() && IsWordChar(FText[P])) ++P;
  // FPos moves only past the skipped space. The result is "" when the next character is not a word
  // character, such as '=' or the end of the text.
  return FText.substr(FPos, P - FPos);
}

std::string TReader::ReadWord() {
  std::string W = PeekWord();
  // An empty word is a syntax error, so a returned word always advanced FPos by at least one
  // character.
  if (W.empty()) SyntaxError("名前がありません");
  FPos += W.size();
  return W;
}

std::string TReader::ReadQualifiedName() {
  std::string N = ReadWord();
  // The dot must follow the word directly, while ReadWord skips space after it: "Font .Size" stops
  // at "Font", but "Font. Size" reads as "Font.Size".
  while (FPos < FText.size() && FText[FPos] == '.') {
    ++FPos;
    N += '.';
    N += ReadWord();
  }
  return N;
}

void TReader::Expect(char C) {
  SkipSpace();
  if (FPos >= FText.size() || FText[FPos] != C) SyntaxError(std::string("'") + C + "' がありません");
  ++FPos;
}

bool TReader::TryChar(char C) {
  SkipSpace();
  if (FPos < FText.size() && FText[FPos] == C) {
    ++FPos;
    return true;
  }
  return false;
}

// Encodes a code point as UTF-8: #13 gives one byte, #12354 three.
static void AppendUtf8(std::string& S, unsigned long Code) {
  if (Code < 0x80) {
    S += static_cast<char>(Code);
  } else if (Code < 0x800) {
    S += static_cast<char>(0xC0 | (Code >> 6));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    S += static_cast<char>(0xE0 | (Code >> 12));
    S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    S += static_cast<char>(0xF0 | (Code >> 18));
    S += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

// A string: runs of '...' and #N joined without separators, as in 'a'#13'b'.
std::string TReader::ReadStringLiteral() {
  std::string S;
  SkipSpace();
  bool Any = false;
  while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
    Any = true;
    if (FText[FPos] == '#') {
      ++FPos;
      size_t Start = FPos;
      while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
      if (Start == FPos) SyntaxError("# の後に数字がありません");
      AppendUtf8(S, std::strtoul(FText.substr(Start, FPos - Start).c_str(), nullptr, 10));
    } else {
      ++FPos;
      for (;;) {
        // A literal cannot span lines or run off the end of the text.
        if (FPos >= FText.size() || FText[FPos] == '\n') SyntaxError("文字列が閉じていません");
        if (FText[FPos] == '\'') {
          // A doubled quote inside a literal stands for one quote: 'it''s' reads as it's.
          if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
            S += '\'';
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
        S += FText[FPos++];
      }
    }
  }
  // Reached when the next character is neither a quote nor '#'.
  if (!Any) SyntaxError("文字列がありません");
  return S;
}

void TReader::SyntaxError(const std::string& What) const {
  throw EReadError(Format(Consts::SSyntaxError, FDescName, FLine, What));
}

// ---------------------------------------------------------------------------
// Values

TPropValue TReader::ReadValue() {
  SkipSpace();
  TPropValue V;
  // The line where the value starts, used later by every error about this value.
  V.Line = FLine;
  if (FPos >= FText.size()) SyntaxError("値がありません");
  char C = FText[FPos];
  if (C == '\'' || C == '#') {
    V.K = TPropValue::Kind::String;
    V.Str = ReadStringLiteral();
  } else if (C == '[') {
    ++FPos;
    V.K = TPropValue::Kind::Set;
    // "[]" is an empty set; otherwise the set holds plain words separated by commas.
    if (!TryChar(']')) {
      do {
        V.Items.push_back(ReadWord());
      } while (TryChar(','));
      Expect(']');
    }
  } else if (C == '(') {
    ++FPos;
    // List items are string literals with no separators. Text that ends before ')' fails inside
    // ReadStringLiteral.
    V.K = TPropValue::Kind::List;
    while (!TryChar(')')) V.Items.push_back(ReadStringLiteral());
  } else if (C == '<') {
    ++FPos;
    V.K = TPropValue::Kind::Collection;
    // Each collection item is "item", assignments, then "end", repeated until '>'. Values recurse
    // through ReadValue, so collections can nest.
    while (!TryChar('>')) {
      std::string W = ReadWord();
      if (!TCaseLess::Equal(W, "item")) SyntaxError("item がありません");
      std::vector<TPropAssign> Item;
      // At the end of the text PeekWord gives "", which is not "end", so ReadQualifiedName raises
      // the error.
      while (!TCaseLess::Equal(PeekWord(), "end")) {
        TPropAssign A;
        A.Name = ReadQualifiedName();
        Expect('=');
        A.Value = ReadValue();
        Item.push_back(std::move(A));
      }
      ReadWord();  // end
      V.Coll.push_back(std::move(Item));
    }
  } else if (C == '-' || C == '+' || std::isdigit(static_cast<unsigned char>(C)) || C == '$') {
    size_t Start = FPos;
    if (C == '-' || C == '+') ++FPos;
    bool Hex = false;
    if (FPos < FText.size() && FText[FPos] == '$') {
      Hex = true;
      ++FPos;
    }
    while (FPos < FText.size() &&
           (std::isxdigit(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '.' ||
            (!Hex && (FText[FPos] == 'e' || FText[FPos] == 'E'))))
      ++FPos;
    std::string Num = FText.substr(Start, FPos - Start);
    if (Hex) {
      // "-$10" sets Neg and parses "10" as 16, giving -16.
      bool Neg = Num[0] == '-';
      std::string Digits = Num.substr(Num.find('$') + 1);
      if (Digits.empty()) SyntaxError("数値が不正です");
      V.Int = static_cast<Int64>(std::strtoull(Digits.c_str(), nullptr, 16));
      if (Neg) V.Int = -V.Int;
      V.K = TPropValue::Kind::Integer;
    } else if (Num.find_first_of(".eE") != std::string::npos) {
      V.K = TPropValue::Kind::Float;
      V.Float = std::strtold(Num.c_str(), nullptr);
    } else {
      V.K = TPropValue::Kind::Integer;
      V.Int = std::strtoll(Num.c_str(), nullptr, 10);
    }
  } else if (IsWordChar(C)) {
    // Bare words such as True, enumeration names, method names and component names all become
    // identifiers.
    V.K = TPropValue::Kind::Ident;
    V.Str = ReadQualifiedName();
  } else {
    SyntaxError(std::string("値が不正です: ") + C);
  }
  return V;
}

// ---------------------------------------------------------------------------
// Helpers for setters

void TReader::Error(const TPropValue& /*V*/, const std::string& Msg) const { throw EReadError(Msg); }

void TReader::BadValue(const TPropValue& V, const std::string& PropName) const {
  // PropName is the expected kind, such as "integer", or for Bool the identifier that was found.
  // The line is the value's own line.
  Error(V, Format(Consts::SInvalidPropertyValue, FDescName, V.Line, PropName));
}

Int64 TReader::Int64Value(const TPropValue& V) const {
  if (V.K != TPropValue::Kind::Integer) BadValue(V, "integer");
  return V.Int;
}

int TReader::Int(const TPropValue& V) const { return static_cast<int>(Int64Value(V)); }

long double TReader::Float(const TPropValue& V) const {
  // An integer is accepted where a float is wanted: 3 becomes 3.0.
  if (V.K == TPropValue::Kind::Integer) return static_cast<long double>(V.Int);
  if (V.K != TPropValue::Kind::Float) BadValue(V, "float");
  return V.Float;
}

std::string TReader::Str(const TPropValue& V) const {
  if (V.K != TPropValue::Kind::String) BadValue(V, "string");
  return V.Str;
}

bool TReader::Bool(const TPropValue& V) const {
  // The value must be an identifier, so the string 'True' is rejected. The comparison ignores
  // case.
  const std::string& S = Ident(V);
  if (TCaseLess::Equal(S, "True")) return true;
  if (TCaseLess::Equal(S, "False")) return false;
  BadValue(V, S);
}

const std::string& TReader::Ident(const TPropValue& V) const {
  if (V.K != TPropValue::Kind::Ident) BadValue(V, "identifier");
  return V.Str;
}

std::vector<std::string> TReader::StrList(const TPropValue& V) const {
  if (V.K != TPropValue::Kind::List) BadValue(V, "list");
  return V.Items;
}

std::any TReader::MethodAny(const TPropValue& V) const {
  const std::string& N = Ident(V);
  // The method is looked up in the root's class by name, and its maker is applied to FRoot. The
  // setter unpacks the std::any.
  const TMethodMaker* M = FRootClass.FindMethod(N);
  if (M == nullptr) Error(V, Format(Consts::SUnknownMethod, FDescName, V.Line, N));
  return (*M)(FRoot);
}

TComponent* TReader::FindByName(const std::string& N) const {
  // The root's own name is matched first, ignoring case; other names go to the root's
  // FindComponent.
  if (TCaseLess::Equal(N, FRoot->Name())) return FRoot;
  return FRoot->FindComponent(N);
}

// ---------------------------------------------------------------------------
// Objects

void TReader::ApplyProperty(TComponent* Instance, const TClassInfo& Info, const TPropAssign& A) {
  const TPropSetter* S = Info.FindProp(A.Name);
  // Reports the line of the value.
  if (S == nullptr) Error(A.Value, Format(Consts::SUnknownProperty, FDescName, A.Value.Line, A.Name));
  (*S)(Instance, *this, A.Value);
}

void TReader::ReadObject(TComponent* Instance, const TClassInfo& Info, TComponent* /*ParentComp*/) {
  while (true) {
    std::string W = PeekWord();
    if (TCaseLess::Equal(W, "end")) {
      ReadWord();
      return;
    }
    if (TCaseLess::Equal(W, "object")) {
      ReadWord();
      // Errors about this child report the line of its name.
      int Line = FLine;
      std::string Name = ReadWord();
      Expect(':');
      std::string ClassName = ReadWord();
      const TClassInfo* CI = FindClassInfo(ClassName);
      if (CI == nullptr || !CI->Create)
        throw EReadError(Format(Consts::SUnknownClass, FDescName, Line, ClassName));
      // Create receives the root, while the parent is set to Instance, the object whose body is
      // being read.
      TComponent* Child = CI->Create(FRoot);
      // Both states are set before the child is named or given properties. FLoaded keeps it for
      // the Loaded pass at the end.
      Child->SetLoadingState(true);
      Child->SetReadingState(true);
      FLoaded.push_back(Child);
      Child->SetParentComponent(Instance);
      Child->SetName(Name);
      // A child whose name matches a root field is bound to it, and a refused binding is an error.
      // Names without a field need no binding.
      if (const TFieldSetter* F = FRootClass.FindField(Name)) {
        if (!(*F)(FRoot, Child))
          throw EReadError(Format(Consts::SUnknownReference, FDescName, Line, Name));
      }
      // The recursion consumes the child's body through its "end". Reading state ends here, while
      // loading state lasts until Loaded.
      ReadObject(Child, *CI, Instance);
      Child->SetReadingState(false);
      continue;
    }
    // An empty word at the end of the text means an "end" is missing; otherwise a name was
    // expected.
    if (W.empty()) SyntaxError(AtEnd() ? "end がありません" : "名前がありません");
    TPropAssign A;
    A.Name = ReadQualifiedName();
    Expect('=');
    A.Value = ReadValue();
    ApplyProperty(Instance, Info, A);
  }
}

void TReader::ReadRootComponent() {
  std::string W = ReadWord();
  if (!TCaseLess::Equal(W, "object")) SyntaxError("object がありません");
  std::string Name = ReadWord();
  Expect(':');
  // Taken after ':', so a class-name error reports the line of the class name.
  int Line = FLine;
  std::string ClassName = ReadWord();
  // The root class must match the class the reader was given, ignoring case.
  if (!TCaseLess::Equal(ClassName, FRootClass.Name))
    throw EReadError(Format(Consts::SUnknownClass, FDescName, Line, ClassName));
  FRoot->SetLoadingState(true);
  FRoot->SetReadingState(true);
  // Inserting at the front puts the root's Loaded call before all children.
  FLoaded.insert(FLoaded.begin(), FRoot);
  FRoot->SetName(Name);
  ReadObject(FRoot, FRootClass, nullptr);
  // Only space and comments may follow the root's "end".
  if (!AtEnd()) SyntaxError("end の後に余分なテキストがあります");
  // References are resolved while everything is still loading.
  for (auto& Fix : FFixups) Fix();
  FRoot->SetReadingState(false);
  // Loaded runs in the order components were read: root, then children depth-first.
  for (TComponent* C : FLoaded) C->Loaded();
}
