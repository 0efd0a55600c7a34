#pragma once
// The forward real transform of the music analysis: 512 real points, in place,
// in single precision, scaled by 1/512. With X_k = sum over t of
// x_t * e^(-2*pi*i*k*t/512), the result holds
//   data[0] = X_0 / 512, data[1] = X_256 / 512,
//   data[2k] = Re(X_k) / 512, data[2k+1] = -Im(X_k) / 512 for k = 1..255.
// Computed as a radix-2 complex transform of 256 points followed by the split
// step for real input.

namespace kv {

constexpr int kRealFftPoints = 512;

void real_fft_512(float *data);

} // namespace kv
