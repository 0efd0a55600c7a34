#include "lighting/effects/music/real_fft.h"

#include <cmath>
#include <utility>

namespace kv {

namespace {

constexpr int kComplexPoints = kRealFftPoints / 2;

// pi and 2*pi as the analysis has always taken them: from the arc tangent, in
// single precision.
const float kPi = 4.0f * std::atan(1.0f);
const float kTwoPi = 8.0f * std::atan(1.0f);

// In-place complex transform of n interleaved (re, im) points with the kernel
// e^(+2*pi*i*k*t/n): bit-reversal reordering, then butterflies whose twiddles
// follow the trigonometric recurrence.
void complex_fft(float *data, int n)
{
    for (int i = 0, j = 0; i < n; ++i) {
        if (j > i) {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
        int bit = n >> 1;
        while (bit >= 1 && j >= bit) {
            j -= bit;
            bit >>= 1;
        }
        j += bit;
    }
    for (int half = 1; half < n; half *= 2) {
        const int step = half * 2;
        const float theta = kTwoPi / static_cast<float>(step);
        const float s = std::sin(0.5f * theta);
        const float wpr = -2.0f * s * s;
        const float wpi = std::sin(theta);
        float wr = 1.0f;
        float wi = 0.0f;
        for (int m = 0; m < half; ++m) {
            for (int i = m; i < n; i += step) {
                const int j = i + half;
                const float tr = wr * data[2 * j] - wi * data[2 * j + 1];
                const float ti = wr * data[2 * j + 1] + wi * data[2 * j];
                data[2 * j] = data[2 * i] - tr;
                data[2 * j + 1] = data[2 * i + 1] - ti;
                data[2 * i] += tr;
                data[2 * i + 1] += ti;
            }
            const float previous = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + previous * wpi + wi;
        }
    }
}

} // namespace

void real_fft_512(float *data)
{
    const int n = kComplexPoints;
    complex_fft(data, n);

    // Split step: separates the transforms of the even and the odd samples
    // and joins them into the spectrum of the real sequence.
    const float theta = kPi / static_cast<float>(n);
    const float s = std::sin(0.5f * theta);
    const float wpr = -2.0f * s * s;
    const float wpi = std::sin(theta);
    float wr = 1.0f + wpr;
    float wi = wpi;
    for (int k = 1; k < n / 2; ++k) {
        const int a = 2 * k;
        const int b = 2 * (n - k);
        const float h1r = 0.5f * (data[a] + data[b]);
        const float h1i = 0.5f * (data[a + 1] - data[b + 1]);
        const float h2r = 0.5f * (data[a + 1] + data[b + 1]);
        const float h2i = -0.5f * (data[a] - data[b]);
        data[a] = h1r + wr * h2r - wi * h2i;
        data[a + 1] = h1i + wr * h2i + wi * h2r;
        data[b] = h1r - wr * h2r + wi * h2i;
        data[b + 1] = -h1i + wr * h2i + wi * h2r;
        const float previous = wr;
        wr = wr * wpr - wi * wpi + wr;
        wi = wi * wpr + previous * wpi + wi;
    }
    const float first = data[0];
    data[0] = first + data[1];
    data[1] = first - data[1];

    const float scale = 1.0f / static_cast<float>(kRealFftPoints);
    for (int i = 0; i < kRealFftPoints; ++i)
        data[i] *= scale;
}

} // namespace kv
