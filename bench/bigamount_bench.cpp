// The big amount operations of combat and the wallet, at amount sizes of early (20 digits), middle
// (100) and late (300) play, and the short notation of every on-screen amount.
#include "core/BigAmount.hpp"
#include "core/MoneySystem.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A fixed pseudo-random digit string of n digits (no leading zero).
std::string DigitsOf(std::size_t n, unsigned seed) {
    std::string s(n, '0');
    unsigned x = seed;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>('0' + (x >> 16) % 10);
    }
    if (s[0] == '0') s[0] = '7';
    return s;
}

BigAmount A(benchmark::State& st) {
    return BigAmount::Parse(DigitsOf(static_cast<std::size_t>(st.range(0)), 1));
}
BigAmount B(benchmark::State& st) {
    return BigAmount::Parse(DigitsOf(static_cast<std::size_t>(st.range(0)) - 2, 2));
}

void BM_Parse(benchmark::State& st) {
    const std::string text = DigitsOf(static_cast<std::size_t>(st.range(0)), 1);
    for (auto _ : st)
        benchmark::DoNotOptimize(BigAmount::Parse(text));
}
void BM_Print(benchmark::State& st) {
    const BigAmount a = A(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(a.ToString());
}
void BM_Add(benchmark::State& st) {
    const BigAmount a = A(st), b = B(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(a + b);
}
void BM_Multiply(benchmark::State& st) {
    const BigAmount a = A(st), b = B(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(a * b);
}
// A percentage of an amount: the commonest multiply in combat.
void BM_Percent(benchmark::State& st) {
    const BigAmount a = A(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(a * 37 / 100);
}
void BM_Divide(benchmark::State& st) {
    const BigAmount a = A(st) * A(st), b = B(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(a / b);
}
void BM_Compare(benchmark::State& st) {
    const BigAmount a = A(st), b = A(st) - 1;
    for (auto _ : st)
        benchmark::DoNotOptimize(a < b);
}
void BM_Fraction(benchmark::State& st) {
    const BigAmount a = B(st), b = A(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(BigAmount::Fraction(a, b));
}
void BM_ValueToUI(benchmark::State& st) {
    const std::string text = DigitsOf(static_cast<std::size_t>(st.range(0)), 1);
    for (auto _ : st)
        benchmark::DoNotOptimize(MoneySystem::ValueToUI(text));
}
// What a floating damage number costs end to end: print the amount, then shorten it.
void BM_PrintAndValueToUI(benchmark::State& st) {
    const BigAmount a = A(st);
    for (auto _ : st)
        benchmark::DoNotOptimize(MoneySystem::ValueToUI(a.ToString()));
}

#define SIZES Arg(20)->Arg(100)->Arg(300)
BENCHMARK(BM_Parse)->SIZES;
BENCHMARK(BM_Print)->SIZES;
BENCHMARK(BM_Add)->SIZES;
BENCHMARK(BM_Multiply)->SIZES;
BENCHMARK(BM_Percent)->SIZES;
BENCHMARK(BM_Divide)->SIZES;
BENCHMARK(BM_Compare)->SIZES;
BENCHMARK(BM_Fraction)->SIZES;
BENCHMARK(BM_ValueToUI)->SIZES;
BENCHMARK(BM_PrintAndValueToUI)->SIZES;

} // namespace
