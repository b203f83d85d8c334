#pragma once

#include <cstdint>

// A colour as the program stores it: $00BBGGRR (blue, green and red bytes,
// red lowest).
using TColor = std::uint32_t;

constexpr TColor MakeColor(std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
    return TColor(Red) | TColor(Green) << 8 | TColor(Blue) << 16;
}
constexpr std::uint8_t RedOf(TColor Colour) {
    return Colour & 0xFF;
}
constexpr std::uint8_t GreenOf(TColor Colour) {
    return (Colour >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(TColor Colour) {
    return (Colour >> 16) & 0xFF;
}

constexpr TColor clWindowBackground = 0x00481D14; // RGB 20, 29, 72
constexpr TColor clEditBackground = 0x004F0000;   // RGB 0, 0, 79
constexpr TColor clFailureLine = 0x0000FBFB;      // yellow
constexpr TColor clSuccessLine = 0x0000FF01;      // green
constexpr TColor clWhite = 0x00FFFFFF;
