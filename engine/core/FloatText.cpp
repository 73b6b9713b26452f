/*
 * Turns a float or double into the shortest decimal text that parses back to the same value. Both
 * overloads go through one template, which uses std::to_chars, or under Emscripten the printf
 * routine; that routine finds the digits by trial and then lays them out in fixed or scientific
 * form.
 */
#include "engine/core/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dw {

namespace detail {

std::string ShortestTextPrintf(double value, bool asFloat) {
    // The fewest significant digits that read back the same value, in scientific form.
    char sci[64];
    const int maxDigits = asFloat ? 9 : 17;
    // Nine digits are enough for a finite float and seventeen for a finite double, so the last
    // round matches at the latest. 0.1f stops after one digit, since "1e-01" already reads back as
    // the same float.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        bool same = asFloat ? std::strtof(sci, nullptr) == static_cast<float>(value)
                            : std::strtod(sci, nullptr) == value;
        if (same)
            break;
    }
    // Split "-d.ddde+XX" into sign, digits without trailing zeros and exponent.
    const char* p = sci;
    std::string sign;
    if (*p == '-') {
        sign = "-";
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return sign + "0";

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1)
        scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;

    std::string fixed;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        // Digits 25 with exponent -3 need two zeros after the point: 0.0025.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        fixed = digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        // The point falls inside the digits: 12345 with exponent 2 gives 123.45.
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    }
    // A tie goes to the fixed form: 10000 stays as it is (five characters either way), while
    // 100000 becomes 1e+05.
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace detail

namespace {

template <class T>
std::string Shortest(T value) {
#if defined(__EMSCRIPTEN__)
    return detail::ShortestTextPrintf(static_cast<double>(value), sizeof(T) == sizeof(float));
#else
    char buffer[64];
    // to_chars writes no terminating zero, so result.ptr alone marks the end of the text.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}

std::string ShortestText(double value) {
    return Shortest(value);
}

}  // namespace dw
