/*
 * Transforms a complex vector in place with the iterative radix-2 method. It first puts the
 * samples into bit-reversed order, then merges neighbouring blocks of doubling length until one
 * block spans all the data.
 */
#include "Fft.h"

#include <numbers>
#include <stdexcept>
#include <utility>

namespace orv::audio {

void fft(std::vector<std::complex<double>>& data)
{
    const std::size_t n = data.size();
    // A power of two has a single set bit, so n & (n - 1) clears it to 0; zero itself needs its
    // own test.
    if (n == 0 || (n & (n - 1)) != 0) throw std::invalid_argument("FFT size must be a power of two");
    // j runs through the bit-reversed values of i: for n = 8 they are 4, 2, 6, 1, 5, 3, 7.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step =
            std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto a = data[start + k], b = data[start + k + length / 2] * w;
                data[start + k] = a + b;
                data[start + k + length / 2] = a - b;
                w *= step;
            }
        }
    }
}

}  // namespace orv::audio
