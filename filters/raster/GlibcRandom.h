#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orv::raster {

// The C library's rand() sequence (additive feedback generator of degree 31,
// separation 3, as glibc builds it from a seed), inline so the row loop pays
// no call and no lock per pixel. Unseeded rand() is this with seed 1.
class GlibcRandom {
public:
    explicit GlibcRandom(std::uint32_t seed = 1)
    {
        std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
        m_state[0] = static_cast<std::uint32_t>(word);
        for (std::size_t i = 1; i < kDegree; ++i) {
            // 16807 * word % (2^31 - 1) without overflow (Schrage's method).
            const std::int32_t hi = word / 127773;
            const std::int32_t lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0)
                word += 2147483647;
            m_state[i] = static_cast<std::uint32_t>(word);
        }
        for (int i = 0; i < 10 * static_cast<int>(kDegree); ++i)
            next();
    }

    // Next value, 0 to 2^31 - 1.
    std::int32_t next()
    {
        m_state[m_front] += m_state[m_rear];
        const std::int32_t result = static_cast<std::int32_t>(m_state[m_front] >> 1);
        if (++m_front == kDegree)
            m_front = 0;
        if (++m_rear == kDegree)
            m_rear = 0;
        return result;
    }

    // The next count values at once, as next() would give them one by one,
    // each before its halving (value >> 1 is what next() returns). A block
    // has no wrap test per value and keeps the three open sums in registers.
    void fillRaw(std::uint32_t* out, std::size_t count)
    {
        // The history, oldest first: word k is word k - 31 plus word k - 3.
        std::array<std::uint32_t, kDegree> history;
        for (std::size_t k = 0; k < kDegree; ++k)
            history[k] = m_state[(m_front + k) % kDegree];
        const auto word = [&](std::ptrdiff_t k) {
            return k < 0 ? history[static_cast<std::size_t>(k + static_cast<std::ptrdiff_t>(kDegree))]
                         : out[k];
        };
        const auto n = static_cast<std::ptrdiff_t>(count);
        constexpr auto degree = static_cast<std::ptrdiff_t>(kDegree);
        std::ptrdiff_t k = 0;
        for (; k < n && k < degree; ++k)
            out[k] = word(k - degree) + word(k - 3);
        if (k + 3 <= n) {
            std::uint32_t a = word(k - 3);
            std::uint32_t b = word(k - 2);
            std::uint32_t c = word(k - 1);
            for (; k + 3 <= n; k += 3) {
                out[k] = a += out[k - degree];
                out[k + 1] = b += out[k + 1 - degree];
                out[k + 2] = c += out[k + 2 - degree];
            }
        }
        for (; k < n; ++k)
            out[k] = out[k - degree] + out[k - 3];
        std::array<std::uint32_t, kDegree> newest;
        for (std::ptrdiff_t j = 0; j < degree; ++j)
            newest[static_cast<std::size_t>(j)] = word(n - degree + j);
        m_state = newest;
        m_front = 0;
        m_rear = kDegree - 3;
    }

private:
    static constexpr std::size_t kDegree = 31;
    std::array<std::uint32_t, kDegree> m_state{};
    std::size_t m_front = 3;
    std::size_t m_rear = 0;
};

} // namespace orv::raster
