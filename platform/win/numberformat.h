// Number texts, exactly as the C library's printf writes them in the "C"
// locale, with the decimal point then replaced by a chosen separator. The
// process-wide C locale never takes part, so numbers follow the user's
// decimal separator whatever GTK or anything else did to setlocale.
// Implements the conversions the system uses: "%i"/"%li"/"%d" and the
// floating conversions "%f", "%e", "%E", "%g", "%G" with a precision; not
// widths, flags other than "-" without width (which changes nothing), nor
// "%a".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// "%i", "%li", "%lli": the decimal text of value.
std::u16string FormatInteger(long long value);

// "%.*<conversion>" of value, conversion one of f e E g G; a negative
// precision means the default of 6, as in printf. Precisions above 800 are
// taken as 800: no double has more significant digits than that, so the "g"
// forms are unchanged, and the "f"/"e" forms would only gain zeros.
std::u16string FormatDouble(double value, char conversion, int precision,
                            std::u16string_view decimalSeparator);

// The most characters the "g"/"G" forms above return for any double at the
// given precision, with a separator of the given length: a sign, the
// significant digits, the separator and an exponent such as "E-308".
size_t GeneralFormatLengthLimit(int precision, size_t separatorLength);

// As above with the user's decimal separator (LOCALE_SDECIMAL of the user's
// default locale).
std::u16string FormatDouble(double value, char conversion, int precision);

// The shortest text that ScanDouble reads back as the very same value
// ("1.2345678", "1e+20", "-0.25"), with the given decimal separator.
std::u16string FormatShortestDouble(double value, std::u16string_view decimalSeparator);

// A whole text as a number: optional blanks, an optional sign, digits with
// at most one decimal separator (at least one digit), an optional exponent
// (e or E, an optional sign, digits), optional blanks. False, with value
// unchanged, for anything else ("inf", "0x1A", "1e", "").
bool ScanDouble(std::u16string_view text, std::u16string_view decimalSeparator, double& value);
