// The mesh builders' row kernels come in two builds: for the baseline
// processor, and for processors with AVX2 (MV_WIDE_TARGET), where the
// compiler takes eight floats at a time. Each build makes the same
// operations in the same order (no fused multiply-add), so both give the
// same bits; HasWideLanes, checked once, says which one runs.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define MV_WIDE_TARGET __attribute__((target("avx2")))
inline bool HasWideLanes() {
    static const bool wide = __builtin_cpu_supports("avx2") != 0;
    return wide;
}
#else
#define MV_WIDE_TARGET
inline bool HasWideLanes() {
    return false;
}
#endif
