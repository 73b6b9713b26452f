#pragma once

#include <string>

namespace dw {

/// The shortest decimal text that reads back as exactly `value`, as std::to_chars writes it:
/// fixed or scientific, whichever is shorter ("1", "2.5", "2500", "1e+30"); finite values only.
std::string ShortestText(float value);
/// The shortest decimal text that reads back as exactly `value` (see the float overload).
std::string ShortestText(double value);

namespace detail {
/// The same text built with printf and strtod, for standard libraries without floating-point
/// to_chars (the web build's); `asFloat` reads the digits back in single precision.
std::string ShortestTextPrintf(double value, bool asFloat);
}  // namespace detail

}  // namespace dw
