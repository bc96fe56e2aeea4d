// RGB: splits a colour value 0x00BBGGRR into its red, green and blue bytes.
//
//   RGB c; c.Color(0x00FF8040);  // c.Red() 64, c.Green() 128, c.Blue() 255
#pragma once

#include <cstdint>

namespace velatra {

class RGB {
public:
    void Color(int32_t lColor) { color_ = lColor; }
    // The low byte of the value.
    uint8_t Red() const { return static_cast<uint8_t>(color_ & 0xFF); }
    // The low byte of the value / 256, truncated toward zero.
    uint8_t Green() const { return static_cast<uint8_t>((color_ / 256) & 0xFF); }
    // The low byte of the value / 65536, truncated toward zero.
    uint8_t Blue() const { return static_cast<uint8_t>((color_ / 65536) & 0xFF); }

private:
    int32_t color_ = 0;
};

}  // namespace velatra
