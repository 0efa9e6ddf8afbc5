/*
 * Splits the text of a bound call into object, type, operation and argument texts, without looking
 * any of them up. Parse finds the colon that separates the object from the call, then hands the
 * text between the outer parentheses to ParseCallArguments, which cuts it at top-level commas.
 * Both report malformed text by throwing CallSyntaxError. Arguments stay raw text: whether a piece
 * is valid JSON is not checked here.
 */
#include "runtime/call_expression.h"

#include <cctype>

#include "runtime/text_scan.h"

namespace tl {

namespace {

/// Length of the identifier starting at `at`, 0 if there is none.
size_t IdentLength(const std::string& text, size_t at) {
  if (at >= text.size() || !IsIdentStart(text[at])) return 0;
  size_t end = at + 1;
  while (end < text.size() && IsIdentChar(text[end])) ++end;
  return end - at;
}

char ClosingOf(char open) {
  switch (open) {
    case '(':
      return ')';
    case '[':
      return ']';
    default:
      return '}';
  }
}

}  // namespace

CallExpression CallExpression::Parse(const std::string& written) {
  const std::string text = Trim(written);
  const std::string form = "expected \"Object:Type.Operation(args)\"";
  // Object names may hold almost anything ("Panel (1)"), but the type and the
  // operation are identifiers: the first ':' followed by "Type.Operation(" splits.
  for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1)) {
    // In "Panel: A:Button.Press(1)" a blank follows the first colon, so no identifier starts there
    // and the search moves on to the second; the object becomes "Panel: A".
    size_t typeLength = IdentLength(text, colon + 1);
    if (typeLength == 0) continue;
    size_t dot = colon + 1 + typeLength;
    if (dot >= text.size() || text[dot] != '.') continue;
    size_t opLength = IdentLength(text, dot + 1);
    if (opLength == 0) continue;
    size_t open = dot + 1 + opLength;
    if (open >= text.size() || text[open] != '(') continue;

    CallExpression call;
    call.object = Trim(text.substr(0, colon));
    if (call.object.empty()) throw CallSyntaxError(form + ": no object before ':'");
    if (text.back() != ')') throw CallSyntaxError(form + ": the call does not end with ')'");
    call.type = text.substr(colon + 1, typeLength);
    call.operation = text.substr(dot + 1, opLength);
    // The length cannot drop below zero: text[open] is '(' and the last character is ')', so the
    // size is at least open + 2.
    call.args = ParseCallArguments(text.substr(open + 1, text.size() - open - 2));
    return call;
  }
  throw CallSyntaxError(form);
}

std::vector<std::string> ParseCallArguments(const std::string& text) {
  std::vector<std::string> args;
  if (Trim(text).empty()) return args;

  std::string nesting;  // the closing brackets still owed, innermost last
  bool inString = false;
  size_t pieceStart = 0;
  auto endPiece = [&](size_t end) {
    std::string piece = Trim(text.substr(pieceStart, end - pieceStart));
    // Reached for "1,,2" and also for a trailing comma, because the last piece is closed after the
    // loop as well.
    if (piece.empty()) throw CallSyntaxError("argument " + std::to_string(args.size() + 1) + " is empty");
    args.push_back(std::move(piece));
    pieceStart = end + 1;
  };

  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '(':
      case '[':
      case '{':
        nesting += ClosingOf(c);
        break;
      case ')':
      case ']':
      case '}':
        // A bracket has to close the innermost one still open, so "(]" fails at the ']'.
        if (nesting.empty() || nesting.back() != c)
          throw CallSyntaxError(std::string("unexpected '") + c + "' in the arguments");
        nesting.pop_back();
        break;
      case ',':
        if (nesting.empty()) endPiece(i);
        break;
      default:
        break;
    }
  }
  if (inString) throw CallSyntaxError("a text in the arguments is not closed with '\"'");
  if (!nesting.empty())
    throw CallSyntaxError(std::string("'") + nesting.back() + "' missing in the arguments");
  endPiece(text.size());
  return args;
}

}  // namespace tl
