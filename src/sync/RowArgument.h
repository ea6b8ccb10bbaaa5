#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

// How every program reads a row it is given (the tools' command lines, the
// page's address): a plain decimal number such as 1552, 1552.5, -3 or 1e3.
// No spaces, hexadecimal, "inf" or "nan". Nothing when the text is not one.
inline std::optional<double> readRow(const std::string& text)
{
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > start;
    };
    if (at < text.size() && text[at] == '-') ++at;
    if (!digits()) return std::nullopt;
    if (at < text.size() && text[at] == '.' && (++at, !digits())) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (!digits()) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    const double row = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(row)) return std::nullopt;
    return row;
}

// A row not below 0. Throws std::invalid_argument with a message for the user.
inline double parseRowArgument(const std::string& text)
{
    const std::optional<double> row = readRow(text);
    if (!row || *row < 0.0) throw std::invalid_argument("not a row: " + text);
    return *row;
}

// Rows the show draws run from 0 up to `endRow`, where the run ends without
// a frame. Throws std::invalid_argument with a message for the user.
inline void requireShownRow(double row, double endRow)
{
    if (row >= 0.0 && row < endRow) return;
    std::ostringstream message;
    message << "row " << row << " is outside the show (0 to " << endRow << ')';
    throw std::invalid_argument(message.str());
}

// A row the show draws, as requireShownRow() says.
inline double parseShownRow(const std::string& text, double endRow)
{
    const std::optional<double> row = readRow(text);
    if (!row) throw std::invalid_argument("not a row: " + text);
    requireShownRow(*row, endRow);
    return *row;
}
