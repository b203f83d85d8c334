#pragma once

#include <cstdint>

// A colour as the program stores it: $00BBGGRR (blue, green and red bytes,
// red lowest).
using TColour = std::uint32_t;

constexpr TColour MakeColour(std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
    return TColour(Red) | TColour(Green) << 8 | TColour(Blue) << 16;
}
constexpr std::uint8_t RedOf(TColour Colour) {
    return Colour & 0xFF;
}
constexpr std::uint8_t GreenOf(TColour Colour) {
    return (Colour >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(TColour Colour) {
    return (Colour >> 16) & 0xFF;
}

constexpr TColour clWindowBackground = 0x00481D14; // RGB 20, 29, 72
constexpr TColour clEditBackground = 0x004F0000;   // RGB 0, 0, 79
constexpr TColour clFailureLine = 0x0000FBFB;      // yellow
constexpr TColour clSuccessLine = 0x0000FF01;      // green
constexpr TColour clWhite = 0x00FFFFFF;
