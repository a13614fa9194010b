// Number reading and writing on std::from_chars and std::to_chars, which never consult
// the locale (a German locale would otherwise turn "0.5" into 0 under sscanf).
#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips the blanks and the sign the C conversions accept; returns the index of the first
// character of the unsigned number and whether it was negative.
size_t SkipToNumber(std::string_view text, bool& negative)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

namespace Numbers {

bool ParseInt(std::string_view text, int& value)
{
    bool negative = false;
    const size_t start = SkipToNumber(text, negative);
    if (start >= text.size() || !IsDigit(text[start])) return false;
    // Parse the magnitude as a wider type so that INT_MIN, whose magnitude does not fit in
    // an int, still reads.
    long long magnitude = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, magnitude);
    if (error != std::errc()) return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool ParseFloat(std::string_view text, float& value)
{
    bool negative = false;
    const size_t start = SkipToNumber(text, negative);
    if (start >= text.size()) return false;
    if (!IsDigit(text[start]) && !(text[start] == '.' && start + 1 < text.size() && IsDigit(text[start + 1])))
        return false;
    double parsed = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Either far beyond the range or so small that it is zero. A tiny number has a
        // negative exponent, or no exponent and only zeros before the point.
        const std::string_view number(first, static_cast<size_t>(end - first));
        const size_t e = number.find_first_of("eE");
        const bool tiny = e == std::string_view::npos ? number.find_first_not_of('0') == number.find('.')
                                                      : e + 1 < number.size() && number[e + 1] == '-';
        if (!tiny) return false;
        parsed = 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed) || std::fabs(parsed) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    const float result = static_cast<float>(parsed);
    value = negative ? -result : result;
    return true;
}

float ToFloat(std::string_view text)
{
    float value = 0.0f;
    ParseFloat(text, value);
    return value;
}

bool ParseBool(std::string_view text, bool& value)
{
    int number = 0;
    if (ParseInt(text, number)) {
        value = number != 0;
        return true;
    }
    if (text == "true") {
        value = true;
        return true;
    }
    if (text == "false") {
        value = false;
        return true;
    }
    return false;
}

std::string FormatInt(int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFixedList(const float* values, int count, int decimals)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += FormatFixed(values[i], decimals);
    }
    return text;
}

std::string FormatFixedList(std::initializer_list<float> values, int decimals)
{
    return FormatFixedList(values.begin(), static_cast<int>(values.size()), decimals);
}

std::string FormatFloat(double value)
{
    // to_chars with a precision is defined to print exactly as printf does.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    // The largest double in fixed notation has 309 digits before the point.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace Numbers
