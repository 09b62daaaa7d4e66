// Compiled with -mavx2 (see CMakeLists.txt); reached only after a processor check. Uses nothing but
// intrinsics and the loops of SoftBlitRows.hpp, so no shared inline code is built for AVX2 here.
#include "platform/sdl/SoftBlitRows.hpp"

#if defined(__AVX2__)
#include <immintrin.h>

namespace eng {
namespace {

struct Avx2 {
    using R = __m256i;
    static constexpr int kPixels = 8;
    static R Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const R*>(p)); }
    static void Store(std::uint32_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<R*>(p), v); }
    static R Zero() { return _mm256_setzero_si256(); }
    static R Set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static R Set16(std::uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static R Lanes(short b, short g, short r, short a) {
        return _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    }
    static R Lo(R v, R zero) { return _mm256_unpacklo_epi8(v, zero); }
    static R Hi(R v, R zero) { return _mm256_unpackhi_epi8(v, zero); }
    static R Pack(R lo, R hi) { return _mm256_packus_epi16(lo, hi); }
    static R Add(R a, R b) { return _mm256_add_epi16(a, b); }
    static R Sub(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R Mul(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static R Shr8(R a) { return _mm256_srli_epi16(a, 8); }
    static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    static R And(R a, R b) { return _mm256_and_si256(a, b); }
    static R Alpha(R px) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)),
                                      _MM_SHUFFLE(3, 3, 3, 3));
    }
    static bool AllEq32(R a, R b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }
};

} // namespace

int SoftBlitFillRowAvx2(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t a) {
    return FillRowV<Avx2>(d, n, colour, a);
}
int SoftBlitCopyRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n) {
    return CopyRowV<Avx2>(d, s, n);
}

} // namespace eng
#else
namespace eng {
// Without AVX2 in this build the caller never gets here; these keep the link whole.
int SoftBlitFillRowAvx2(std::uint32_t*, int, std::uint32_t, std::uint32_t) {
    return 0;
}
int SoftBlitCopyRowAvx2(std::uint32_t*, const std::uint32_t*, int) {
    return 0;
}
} // namespace eng
#endif
