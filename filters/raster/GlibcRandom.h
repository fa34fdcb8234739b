#pragma once

#include <array>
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

private:
    static constexpr std::size_t kDegree = 31;
    std::array<std::uint32_t, kDegree> m_state{};
    std::size_t m_front = 3;
    std::size_t m_rear = 0;
};

} // namespace orv::raster
