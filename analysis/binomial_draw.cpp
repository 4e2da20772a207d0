#include "binomial_draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veltrix::analysis {

namespace {

// Below this mean, inversion walks few steps and is faster than BTPE's set-up; BTPE also needs
// a mean of about this much for its regions to make sense.
constexpr double INVERSION_MEAN_BELOW = 30;

// p <= 1/2, n·p < 30. The walk stops ten standard deviations past the mean and starts again:
// the probability beyond is below 1e-20, under what the uniform can resolve, and rounding
// could otherwise let the walk run past n.
std::int64_t inversion(UnitDraw& draw, std::int64_t n, double p) {
    const double q = 1 - p;
    const double nd = static_cast<double>(n);
    const double pZero = std::exp(nd * std::log(q));
    const double mean = nd * p;
    const std::int64_t bound =
        std::min(n, static_cast<std::int64_t>(mean + 10 * std::sqrt(mean * q + 1)));
    for (;;) {
        std::int64_t x = 0;
        double px = pZero;
        double u = draw.next();
        while (u > px && x <= bound) {
            ++x;
            u -= px;
            px = (static_cast<double>(n - x + 1) * p * px) / (static_cast<double>(x) * q);
        }
        if (x <= bound) return x;
    }
}

// Stirling's series for log Gamma past its leading terms, at x: 1/(12x) - 1/(360x^3) +
// 1/(1260x^5) - 1/(1680x^7) + 1/(1188x^9), over the common denominator 166320.
double stirlingTail(double x) {
    const double x2 = x * x;
    return (13860. - (462. - (132. - (99. - 140. / x2) / x2) / x2) / x2) / x / 166320.;
}

// BTPE for p <= 1/2 and n·p >= 30, in the paper's steps: the mode's triangle (accepted at
// once), two parallelograms beside it and an exponential tail each side, then the acceptance
// test on f(y)/f(m), by recursion when y is near the mode, else by a squeeze and Stirling.
std::int64_t btpe(UnitDraw& draw, std::int64_t n, double p) {
    const double r = p, q = 1 - p;
    const double nd = static_cast<double>(n);
    const double fm = nd * r + r;
    const double md = std::floor(fm);
    const std::int64_t m = static_cast<std::int64_t>(md);
    const double npq = nd * r * q;
    const double p1 = std::floor(2.195 * std::sqrt(npq) - 4.6 * q) + 0.5;
    const double xm = md + 0.5;
    const double xl = xm - p1;
    const double xr = xm + p1;
    const double c = 0.134 + 20.5 / (15.3 + md);
    const double al = (fm - xl) / (fm - xl * r);
    const double laml = al * (1 + al / 2);
    const double ar = (xr - fm) / (xr * q);
    const double lamr = ar * (1 + ar / 2);
    const double p2 = p1 * (1 + 2 * c);
    const double p3 = p2 + c / laml;
    const double p4 = p3 + c / lamr;

    for (;;) {
        const double u = draw.next() * p4;
        double v = draw.next();
        std::int64_t y = 0;
        if (u <= p1) return static_cast<std::int64_t>(std::floor(xm - p1 * v + u));
        if (u <= p2) {
            const double x = xl + (u - p1) / c;
            v = v * c + 1 - std::abs(md - x + 0.5) / p1;
            if (v > 1) continue;
            y = static_cast<std::int64_t>(std::floor(x));
        } else if (u <= p3) {
            if (v <= 0) continue;  // log(0): no y to take
            const double left = std::floor(xl + std::log(v) / laml);
            if (left < 0) continue;
            y = static_cast<std::int64_t>(left);
            v = v * (u - p2) * laml;
        } else {
            if (v <= 0) continue;
            const double right = std::floor(xr - std::log(v) / lamr);
            if (right > nd) continue;
            y = static_cast<std::int64_t>(right);
            v = v * (u - p3) * lamr;
        }

        const std::int64_t k = y > m ? y - m : m - y;
        const double kd = static_cast<double>(k);
        if (k <= 20 || kd >= npq / 2 - 1) {
            // f(i)/f(i-1) = (n-i+1)p / (iq), from the mode to y.
            const double s = r / q;
            const double a = s * (nd + 1);
            double f = 1;
            for (std::int64_t i = m + 1; i <= y; ++i) f *= a / static_cast<double>(i) - s;
            for (std::int64_t i = y + 1; i <= m; ++i) f /= a / static_cast<double>(i) - s;
            if (v <= f) return y;
            continue;
        }
        // log f(y)/f(m) lies within rho of t.
        const double rho = (kd / npq) * ((kd * (kd / 3 + 0.625) + 1. / 6) / npq + 0.5);
        const double t = -kd * kd / (2 * npq);
        const double logV = std::log(v);
        if (logV < t - rho) return y;
        if (logV > t + rho) continue;
        // log f(y)/f(m) = log(m! (n-m)! / (y! (n-y)!)) + (y-m) log(p/q), each factorial by
        // Stirling's series: the corrections of m! and (n-m)! add, those of y! and (n-y)!
        // subtract.
        const double yd = static_cast<double>(y);
        const double x1 = yd + 1, f1 = md + 1, z = nd + 1 - md, w = nd - yd + 1;
        const double logRatio = xm * std::log(f1 / x1) + (nd - md + 0.5) * std::log(z / w) +
                                (yd - md) * std::log(w * r / (x1 * q)) + stirlingTail(f1) +
                                stirlingTail(z) - stirlingTail(x1) - stirlingTail(w);
        if (logV <= logRatio) return y;
    }
}

}  // namespace

std::uint64_t drawBinomial(UnitDraw& draw, std::uint64_t n, double p) {
    if (!(p >= 0 && p <= 1)) throw std::invalid_argument("binomial draw: p is not in [0, 1]");
    if (n > BINOMIAL_N_MAX) throw std::invalid_argument("binomial draw: n is past 2^53");
    if (n == 0 || p == 0) return 0;
    if (p == 1) return n;
    // Both methods want p <= 1/2: the failures of the other side are drawn instead.
    const bool flip = p > 0.5;
    const double r = flip ? 1 - p : p;
    const auto ni = static_cast<std::int64_t>(n);
    const std::int64_t y = static_cast<double>(n) * r < INVERSION_MEAN_BELOW
                               ? inversion(draw, ni, r)
                               : btpe(draw, ni, r);
    const auto drawn = static_cast<std::uint64_t>(y);
    return flip ? n - drawn : drawn;
}

}  // namespace veltrix::analysis
